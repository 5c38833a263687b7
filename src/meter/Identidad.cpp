/*
 * Moves the five identity fields between the struct and the 50-byte file form, walking one table
 * of struct offsets and file widths. The table's order sets the layout: widths 10, 5, 11, 10 and
 * 14 follow each other with no gaps. Each struct array is one byte longer than its width, which
 * leaves room for a terminator. Numero_Version_Firmware turns a version text into a number that
 * orders the versions.
 */
#include "Identidad.h"

#include <cstring>

namespace {
struct Campo {
  size_t desplazamiento;  // offset of the field in Tipo_Identidad
  size_t ancho;           // width in the file
};
// The widths add up to 50, Tam_Identidad_Fichero; reordering rows would change the file layout.
constexpr Campo campos[] = {
    {offsetof(Tipo_Identidad, Fecha), 10},    {offsetof(Tipo_Identidad, Hora), 5},
    {offsetof(Tipo_Identidad, Modelo), 11},   {offsetof(Tipo_Identidad, Firmware), 10},
    {offsetof(Tipo_Identidad, Identificador), 14},
};

// Clears ancho + 1 bytes, so the terminator slot past the width is zeroed too.
void Copiar_Texto(char* destino, size_t ancho, const std::string& texto) {
  std::memset(destino, 0, ancho + 1);
  std::memcpy(destino, texto.data(), texto.size() < ancho ? texto.size() : ancho);
}
}  // namespace

void Identidad_A_Bytes(const Tipo_Identidad& identidad, uint8_t destino[Tam_Identidad_Fichero]) {
  const char* base = reinterpret_cast<const char*>(&identidad);
  size_t pos = 0;
  for (const Campo& c : campos) {
    const char* texto = base + c.desplazamiento;
    // A field that fills its width without a terminator stops at the width; the rest of each slot
    // is zero bytes.
    size_t n = strnlen(texto, c.ancho);
    std::memset(destino + pos, 0, c.ancho);
    std::memcpy(destino + pos, texto, n);
    pos += c.ancho;
  }
}

Tipo_Identidad Identidad_De_Bytes(const uint8_t origen[Tam_Identidad_Fichero]) {
  Tipo_Identidad identidad;
  char* base = reinterpret_cast<char*>(&identidad);
  size_t pos = 0;
  for (const Campo& c : campos) {
    // All ancho bytes are copied, including any zeros inside, then the terminator is set at the
    // width.
    std::memcpy(base + c.desplazamiento, origen + pos, c.ancho);
    base[c.desplazamiento + c.ancho] = 0;
    pos += c.ancho;
  }
  return identidad;
}

void Poner_Identidad(Tipo_Identidad& identidad, const std::string& fecha, const std::string& hora,
                     const std::string& modelo, const std::string& firmware,
                     const std::string& identificador) {
  Copiar_Texto(identidad.Fecha, 10, fecha);
  Copiar_Texto(identidad.Hora, 5, hora);
  Copiar_Texto(identidad.Modelo, 11, modelo);
  Copiar_Texto(identidad.Firmware, 10, firmware);
  Copiar_Texto(identidad.Identificador, 14, identificador);
}

std::optional<uint32_t> Numero_Version_Firmware(std::string_view firmware) {
  if (firmware.size() < 10) return std::nullopt;
  uint32_t numero = 0;
  // Positions 1 and 4 are skipped and not checked: "1.23.45678" gives 12345678. Characters past
  // the tenth are ignored.
  for (size_t i : {0, 2, 3, 5, 6, 7, 8, 9}) {
    const char c = firmware[i];
    if (c < '0' || c > '9') return std::nullopt;
    numero = numero * 10 + static_cast<uint32_t>(c - '0');
  }
  return numero;
}
