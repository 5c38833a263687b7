/*
 * Converts between entity text, Windows-1251 and the meter's set by mapping code points. Most
 * Cyrillic moves by a fixed offset (848 for Windows-1251, 864 for the meter), and a short table
 * holds the Windows-1251 exceptions. One shared reader parses entities, and both encoders emit one
 * entity per input byte.
 */
#include "Textos.h"

#include <optional>
#include <string_view>

#include "Globales.h"

namespace {

// The Windows-1251 bytes whose code points are not byte + 848, in the order they are checked.
struct Par_Ruso {
  int codigo, byte;
};
// Busca_Caracter checks this table first, so {1040, 192} maps U+0410 to 192 even though 1040 is
// below its 1041 offset bound.
constexpr Par_Ruso kTablaRusa[] = {
    {1025, 168}, {1028, 170}, {1031, 175}, {1030, 178}, {1110, 179}, {1169, 180}, {1105, 184},
    {8470, 185}, {1108, 186}, {1112, 188}, {1029, 189}, {1109, 190}, {1111, 191}, {1040, 192}};

constexpr int kMaximoUnicode = 0x10FFFF;

struct Entidad {
  int codigo;
  size_t longitud;  // from the "&" to the ";" inclusive
};

// The entity "&#<digits>;" at texto[i] (which holds "&"), if it is well formed.
std::optional<Entidad> Leer_Entidad(std::string_view texto, size_t i) {
  size_t p = i + 1;
  if (p >= texto.size() || texto[p] != '#') return std::nullopt;
  ++p;
  int codigo = 0;
  size_t inicio = p;
  while (p < texto.size() && texto[p] >= '0' && texto[p] <= '9') {
    codigo = codigo * 10 + (texto[p] - '0');
    // Checked after each digit, so the value stays at most 0x10FFFF * 10 + 9 and the int cannot
    // overflow on a long run of digits.
    if (codigo > kMaximoUnicode) return std::nullopt;
    ++p;
  }
  // No digits ("&#;"), a text that ends mid-entity, or a non-digit before ';' leaves the '&' to be
  // copied as a plain byte.
  if (p == inicio || p >= texto.size() || texto[p] != ';') return std::nullopt;
  return Entidad{codigo, p + 1 - i};
}

std::string Entidad_De(int codigo) { return "&#" + std::to_string(codigo) + ";"; }

}  // namespace

int Busca_Caracter(int codigo) {
  for (const auto& par : kTablaRusa)
    if (par.codigo == codigo) return par.byte;
  // Example: U+0416 (1046) gives 198. A code point below 1041 that is not in the table passes
  // through unchanged.
  if (codigo >= 1041) return codigo - 848;
  return codigo;
}

int Busca_caracter_ruso(int byte) {
  if (byte >= 0 && byte <= 126) return byte;
  if (byte >= 193 && byte <= 255) return byte + 848;
  for (const auto& par : kTablaRusa)
    if (par.byte == byte) return par.codigo;
  return byte;
}

char Busca_caracter_medidor(int codigo) {
  if (codigo == 8470) return char(240);
  // Example: U+0410 (1040) gives 176. Any other code point keeps only its low byte.
  if (codigo >= 1025 && codigo <= 1119) return char(codigo - 864);
  return char(codigo & 0xFF);
}

int Traduce_caracter_del_medidor(int byte) {
  if (byte == 240) return 8470;
  if (byte >= 161 && byte <= 255) return byte + 864;
  return byte;
}

std::string Traduce(const std::string& codigo_idioma, const std::string& texto) {
  // Only a text whose first byte is '&' is decoded. A text that starts with a plain letter stays
  // as written, entities and all.
  if (codigo_idioma != "ru" || texto.empty() || texto[0] != '&') return texto;
  std::string resultado;
  for (size_t i = 0; i < texto.size();) {
    char c = texto[i];
    size_t avance = 1;
    if (c == '&') {
      if (auto e = Leer_Entidad(texto, i)) {
        c = char(Busca_Caracter(e->codigo) & 0xFF);
        avance = e->longitud;
      }
    }
    if (c == '\0') break;  // the decoded text ends at its first byte 0
    resultado.push_back(c);
    i += avance;
  }
  return resultado;
}

std::string Traduce_del_ruso(const std::string& texto) {
  std::string resultado;
  for (unsigned char c : texto) resultado += Entidad_De(Busca_caracter_ruso(c));
  return resultado;
}

std::string Traduce_al_medidor(const std::string& texto) {
  std::string resultado;
  for (size_t i = 0; i < texto.size();) {
    if (texto[i] == '&') {
      if (auto e = Leer_Entidad(texto, i)) {
        resultado.push_back(Busca_caracter_medidor(e->codigo));
        i += e->longitud;
        continue;
      }
    }
    resultado.push_back(texto[i++]);
  }
  return resultado;
}

std::string Traduce_del_medidor(const std::string& texto) {
  if (Codigo_Idioma != "ru") return texto;
  std::string resultado;
  for (unsigned char c : texto) resultado += Entidad_De(Traduce_caracter_del_medidor(c));
  return resultado;
}
