// Byte layouts of the data logs, shared by the download from the meter's data-log memory (bank
// 0x24 from 0x400), the .Q7X file reader and the file writer: the segment header and the word
// count of a channel's measurement. Numbers least significant byte first.
#pragma once
#include <cstddef>
#include <cstdint>

#include "Datalogs_logs.h"

// The segment header: the second name, the first name, month, year, day, hour, minute, kind,
// flags, reserved byte, channel count (16 bits), outlet count (16 bits). The meter stores each
// name in 8 bytes (a 28-byte header), the file in 30 (72 bytes).
struct Disposicion_Cabecera_Log {
  size_t Ancho_Nombre;
  constexpr size_t Nombre2() const { return 0; }
  constexpr size_t Nombre1() const { return Ancho_Nombre; }
  constexpr size_t Mes() const { return 2 * Ancho_Nombre; }  // then Anho, Dia, Hora, Minuto
  constexpr size_t Clase() const { return Mes() + 5; }       // then Indicadores, Reservado
  constexpr size_t Num_Canales() const { return Clase() + 3; }
  constexpr size_t Num_Tomas() const { return Num_Canales() + 2; }
  constexpr size_t Tam() const { return Num_Tomas() + 2; }
};
constexpr Disposicion_Cabecera_Log Cabecera_Log_Medidor{8};
constexpr Disposicion_Cabecera_Log Cabecera_Log_Fichero{30};
static_assert(Cabecera_Log_Medidor.Tam() == 28 && Cabecera_Log_Fichero.Tam() == 72);

// Reads the header's fields into the segment; its other fields stay as they were, and so do the
// name bytes past the layout's width.
void Cabecera_Log_De_Bytes(const uint8_t* origen, const Disposicion_Cabecera_Log& d, Tipo_Log& seg);
// Writes the header's Tam() bytes from the segment (the counts cut to 16 bits).
void Cabecera_Log_A_Bytes(const Tipo_Log& seg, const Disposicion_Cabecera_Log& d, uint8_t* destino);
