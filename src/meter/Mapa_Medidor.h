// Where the meter keeps what the connection and the meter checks read: its identity, firmware
// version and unique id, its option words, the supply reading and the control word. Bank and
// offset as the read requests give them; the simulated meter lays its memory out from the same
// names.
#pragma once
#include <cstdint>

namespace Mapa_Medidor {

constexpr uint8_t Banco_Sistema = 0x00;
// 7 bytes of unique id (in a 16-byte area), shown as 14 hexadecimal digits.
constexpr uint16_t Identificador = 0x6000;
constexpr uint16_t Tam_Identificador = 7;
// The older family's edition text (8 bytes).
constexpr uint16_t Edicion = 0x6008;
// The option bytes (32 from here). In the byte at Byte_GLOG3, bit 7 clear: the graph logs
// have the third format.
constexpr uint16_t Opciones = 0x6010;
constexpr uint16_t Tam_Opciones = 32;
constexpr uint16_t Byte_GLOG3 = 0x602A;
constexpr uint8_t Bit_Sin_GLOG3 = 0x80;
// The option word of the plan upload: bit Bit_Sin_Retorno set, the meter has no return option.
constexpr uint16_t Opcion_Retorno = 0x6028;
constexpr uint16_t Bit_Sin_Retorno = 0x400;
// The edition code (bits 0-1: 1 "SMPL", 2 "MIDLINE") or, in the older family, the HD bit (bit 0);
// the next byte's bit 2 marks the current family.
constexpr uint16_t Codigo_Edicion = 0x6030;
constexpr uint16_t Familia = 0x6031;
constexpr uint8_t Bit_Familia_Actual = 0x04;
// The supply reading (its low byte) and the control word (bit 5 cleared by the reset).
constexpr uint16_t Tension = 0xFEA0;
constexpr uint16_t Control = 0xFFCC;
constexpr uint16_t Bit_Control_Reinicio = 0x20;

constexpr uint8_t Banco_Identidad = 0x18;
// The older family's model text (8 bytes) and serial text (7 bytes).
constexpr uint16_t Modelo = 0x0000;
constexpr uint16_t Serie = 0x000C;
constexpr uint16_t Tam_Serie = 7;
// The firmware version's two 6-byte texts, joined by a '.'.
constexpr uint16_t Version_1 = 0x0010;
constexpr uint16_t Version_2 = 0x0016;
constexpr uint16_t Tam_Version = 6;

}  // namespace Mapa_Medidor
