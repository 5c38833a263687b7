// The identity header that every file of the program carries after its magic: date, time,
// model, firmware and unique id, 50 bytes of fixed-width fields in the files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Tipo_Identidad {
  char Fecha[11] = {};          // "dd/mm/yyyy"
  char Hora[6] = {};            // "hh:nn"
  char Modelo[12] = {};         // identity text, at most 11 characters
  char Firmware[11] = {};       // firmware version, at most 10 characters
  char Identificador[15] = {};  // 14 hexadecimal digits
};

constexpr size_t Tam_Identidad_Fichero = 50;

// Writes the five fields with widths 10, 5, 11, 10 and 14, each padded with zero bytes.
void Identidad_A_Bytes(const Tipo_Identidad& identidad, uint8_t destino[Tam_Identidad_Fichero]);
// Reads the 50 bytes back; every field gets its terminator.
Tipo_Identidad Identidad_De_Bytes(const uint8_t origen[Tam_Identidad_Fichero]);
// Sets the fields from texts, each cut to its width.
void Poner_Identidad(Tipo_Identidad& identidad, const std::string& fecha, const std::string& hora,
                     const std::string& modelo, const std::string& firmware,
                     const std::string& identificador);

// A firmware version text "x.yy.zzzzz" as the eight-digit number xyyzzzzz, which orders the
// versions. A text shorter than ten characters or with a non-digit at one of those eight places
// is not a version text and gives no number.
std::optional<uint32_t> Numero_Version_Firmware(std::string_view firmware);
