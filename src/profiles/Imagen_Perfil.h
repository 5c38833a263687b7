// One limit profile as the meter keeps it: a record of 16-bit words, each carrying element p of
// one limit table in its own encoding. Which words a record holds depends on the profile-format
// version the meter reports; there is one layout for each set of standards.
//
// The upload builds a profile's words from set A (Construir_Imagen) and the download reads them
// into set B (Leer_Imagen) by walking the same layout table, so the two directions cannot drift
// apart. The version that selects the layout is the one the meter reported for profile 0, and it
// governs all four profiles in both directions.
#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "Perfiles.h"
#include "Tipo_Limites.h"

// How a value travels in a word.
enum class Codificacion_Palabra : uint8_t {
  S,     // sign and magnitude (Revisa_Negativo / Corrige_Negativo): levels and powers
  R,     // the low 16 bits of the value, read back as a signed 16-bit number
  M,     // a link margin: travels as R
  Cero,  // the upload sends 0; the download reads the word only into a table the row names
  Fija,  // the upload sends the row's fixed value encoded S; the download passes over it
};

// The profile-format versions that carry a word.
enum class Condicion_Version : uint8_t {
  Siempre,
  Solo_9,    // version 9: four zero words where later versions keep the optical limits
  Desde_10,  // version 10 on: the optical limits
  Desde_12,  // version 12 on: the second block; an older meter's download keeps set A's values
};

inline constexpr int16_t Sin_Tabla = -1;

struct Palabra_Perfil {
  Condicion_Version condicion = Condicion_Version::Siempre;
  Codificacion_Palabra codificacion = Codificacion_Palabra::Cero;
  int16_t subida = Sin_Tabla;  // the table of set A that is sent
  int16_t bajada = Sin_Tabla;  // the table of set B the decoded word goes into (none: passed over)
  int16_t fijo = 0;            // Fija: the value sent
};

// The words of a layout in record order, those of every version; a word is in a record when its
// condition holds for the version (Palabra_Presente).
std::span<const Palabra_Perfil> Disposicion_Perfil(Juego_Limites juego);
constexpr bool Palabra_Presente(Condicion_Version condicion, int version) {
  switch (condicion) {
    case Condicion_Version::Siempre: return true;
    case Condicion_Version::Solo_9: return version == 9;
    case Condicion_Version::Desde_10: return version >= 10;
    case Condicion_Version::Desde_12: return version >= 12;
  }
  return false;
}
// The number of words a record of that version holds (European 72, 76, 96; North-American 76,
// 80, 90 for versions below 9, 9 to 11, 12 on).
int Palabras_Perfil(Juego_Limites juego, int version);

// Encoding S: a negative value v gives |v| + 0x8000, others v, taken to 16 bits.
uint16_t Revisa_Negativo(int32_t valor);
// Decoding S: a word of 0x8000 or more gives 0x8000 − word (minus the magnitude), others the word.
int32_t Corrige_Negativo(uint16_t palabra);
// The word of a value; none when the encoding cannot carry it (S beyond ±32767, R and M outside
// −32768..32767), so that nothing is ever sent wrapped.
std::optional<uint16_t> Codificar_Palabra(Codificacion_Palabra codificacion, int32_t valor);
int32_t Decodificar_Palabra(Codificacion_Palabra codificacion, uint16_t palabra);

// The upload: fills perfil.Valores from element [p] of `limites` in the layout's order and sets
// Longitud to twice the words written. False, with the record left incomplete, at the first
// value its encoding cannot carry.
bool Construir_Imagen(Juego_Limites juego, const Tipo_Limites& limites, int perfil, int version,
                      Tperfil& imagen);

// The download: reads perfil.Valores into element [p] of `descargados`. The level and power
// maxima are limited to 1300. The tables a record of that version does not carry (the optical
// limits below version 10, the second block below 12) take the settings' values, `configuracion`.
void Leer_Imagen(Juego_Limites juego, const Tperfil& imagen, int perfil, int version,
                 const Tipo_Limites& configuracion, Tipo_Limites& descargados);
