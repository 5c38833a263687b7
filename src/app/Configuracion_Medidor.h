// The meter's configuration block (bank 'B', 0x42, from 0x0200): its length in bytes 1 and 2
// (low byte first), four region bytes at 53 to 56 and an XOR check byte last. The region change
// reads it, rewrites the region bytes and sends it back as one configuration-record frame, which
// the meter acknowledges with the byte 0x20.
#pragma once
#include <cstdint>
#include <vector>

constexpr int Tam_Configuracion = 255;
constexpr uint8_t Banco_Configuracion = 0x42;  // 'B'
constexpr uint16_t Direccion_Configuracion = 0x0200;
// The frame's count byte carries L + 5, and bytes 53 to 56 must come before the check byte.
constexpr int Min_Longitud_Configuracion = 58;
constexpr int Max_Longitud_Configuracion = 249;
constexpr uint8_t Confirmacion_Configuracion = 0x20;
constexpr int Intentos_Configuracion = 5;
constexpr int Espera_Confirmacion_Ms = 1000;
constexpr int Pausa_Intento_Ms = 500;
constexpr int Pausa_Final_Configuracion_Ms = 1000;

// Region codes of the chooser, also the plan-set codes of the update service.
constexpr int Codigo_Zona_Europa = 30;
constexpr int Codigo_Zona_Australia = 34;

using Bloque_Configuracion = uint8_t[Tam_Configuracion];

// Reads the block from the connected meter: byte k is bank byte 0x202 + k, where the meter keeps
// the block written for 0x200. False when any read failed (the block is then partly read and
// must not be written back).
bool Leer_Bloque_Configuracion(Bloque_Configuracion& bloque);
// L from bytes 1 and 2.
int Longitud_Configuracion(const Bloque_Configuracion& bloque);
// XOR of bytes 0 to longitud - 2.
uint8_t Control_Configuracion(const Bloque_Configuracion& bloque, int longitud);
// A block that may be written back: L within 58 to 249 and its check byte right.
bool Configuracion_Valida(const Bloque_Configuracion& bloque);
// Writes the region bytes of the code (30 Europe, 34 Australia/New Zealand; any other code leaves
// them) and recomputes the check byte. False, block untouched, for a block that is not valid.
bool Poner_Zona_Configuracion(Bloque_Configuracion& bloque, int codigo);
// The frame that carries the block: 0x02, L + 5, 'P', 'R', 0x08, 0x02, 0x00, the L bytes.
std::vector<uint8_t> Trama_Configuracion(const Bloque_Configuracion& bloque);
// Sends a valid block: up to five tries, each waiting 1000 ms (monotonic clock, events running)
// for the acknowledgement and pausing 500 ms after it, then a 1000 ms pause. True when a try was
// acknowledged; false at once, nothing sent, for a block that is not valid.
bool Enviar_Configuracion(const Bloque_Configuracion& bloque);
