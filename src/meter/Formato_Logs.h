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

// The data-log file's head: the 12-character magic and the identity.
constexpr size_t Tam_Cabecera_Fichero_Logs = 12 + Tam_Identidad_Fichero;  // 62

// The largest data-log file: a full meter saved. No meter byte takes more room in the file than
// an outlet's 4-byte name, which becomes 15 words there (a channel record grows from 16 bytes to
// 76, a segment header from 28 to 72, a measurement at most from 20 words to 101); so the largest
// is the head and one segment of outlets without channels: its 72-byte header and 30 bytes for
// each of the (261,120 - 28) / 4 outlets the memory holds. 1,958,324 bytes.
constexpr uint32_t Tomas_Maximas_Fichero_Logs =
    (Bytes_Logs_Medidor - Cabecera_Log_Medidor.Tam()) / 4;
constexpr size_t Tam_Maximo_Fichero_Logs = Tam_Cabecera_Fichero_Logs + Cabecera_Log_Fichero.Tam() +
                                           size_t{2 * Palabras_Nombre_Toma} * Tomas_Maximas_Fichero_Logs;
static_assert(Tomas_Maximas_Fichero_Logs <= 0xFFFF, "a segment counts its outlets in 16 bits");
static_assert(Tam_Maximo_Fichero_Logs == 1958324);
