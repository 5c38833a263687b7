/*
 * Filters keys typed into the limit edits, reads an edit's text as a scaled integer or a BER code,
 * and applies a typed text to a marker of a three- or five-zone bar. Filtrar_Tecla judges the key
 * against the whole current text. Valor_Carga picks the scale from the bar class and clamps the
 * result to 32 bits. Both Modificar_Texto overloads turn a blank text into "0", read it, and
 * either hand the value to the bar's update or return the bar's current text with nothing moved.
 */
#include "Entrada_Barras.h"

#include <cmath>
#include <limits>
#include <string>

#include "Codigo_BER.h"
#include "Numeros.h"

namespace {

bool Es_Digito(char c) { return c >= '0' && c <= '9'; }

// Clamps to the int32 range, so a very long number typed in an edit ends at the nearest limit
// instead of wrapping.
int32_t Saturar(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(v);
}

// The unit offsets are exact in hundredths (0, 60, 108.75).
int64_t Centesimas(double offset) { return std::llround(offset * 100); }

// Any byte at or below a space counts as blank; the unsigned cast keeps bytes of 0x80 and above
// from counting as blank.
bool Vacio(std::string_view t) {
  for (char c : t)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

// A typed five-zone value: (t + offset) × 10 kept with its fraction (−61.3 dBm is 474.5 tenths of
// a dBµV), read at a millionth and only then made a double.
std::optional<double> Valor_Cinco(std::string_view texto, double offset) {
  // Millionths keep the fraction of a hundredth-exact offset: "-61.3" with offset 108.75 gives
  // -61300000 + 108750000 = 47450000, divided by 1e5 gives 474.5 tenths.
  constexpr int Decimales = 6;
  auto t = Texto_A_Escalado(texto, Decimales);
  if (!t) return std::nullopt;
  const long double suma = static_cast<long double>(*t) + static_cast<long double>(std::llround(offset * 1e6));
  return double(suma / 1e5L);
}

}  // namespace

std::optional<char> Filtrar_Tecla(std::string_view texto, char tecla) {
  // The comma is turned into a point before any rule, so both separators are judged alike.
  if (tecla == ',') tecla = '.';
  const size_t l = texto.size();
  const bool digito = Es_Digito(tecla);
  const bool retroceso_o_intro = tecla == Tecla_Retroceso || tecla == Tecla_Intro;
  if (l == 0) {
    if (digito || tecla == '-') return tecla;
    return std::nullopt;
  }
  if (l == 1) {
    if (digito || retroceso_o_intro || tecla == '.') return tecla;
    return std::nullopt;
  }
  const size_t punto = texto.find('.');
  if (punto != std::string_view::npos) {
    if (tecla == '.') return std::nullopt;
    // Exactly one character after the point: "47.5" now takes only Backspace or Enter, while "47."
    // still takes a digit through the next line.
    if (l - punto - 1 == 1) return retroceso_o_intro ? std::optional<char>(tecla) : std::nullopt;
    if (digito || retroceso_o_intro) return tecla;
    return std::nullopt;
  }
  if (digito || retroceso_o_intro || tecla == '.') return tecla;
  return std::nullopt;
}

std::optional<int32_t> Valor_Carga(Clase_Barra clase, std::string_view texto, double offset) {
  std::optional<int64_t> v;
  switch (clase) {
    // A BER text gives its code directly, without the saturation below.
    case Clase_Barra::Tres_BER: return DesarreglaBER(texto);
    case Clase_Barra::Tres_HUM: v = Texto_A_Escalado_Truncado(texto, 2); break;
    // The offset goes in hundredths with two decimals, so 108.75 stays exact.
    case Clase_Barra::Cinco_Nivel: v = Texto_A_Escalado_Truncado(texto, 1, Centesimas(offset), 2); break;
    case Clase_Barra::Tres:
    case Clase_Barra::Cinco_Relacion: v = Texto_A_Escalado_Truncado(texto, 1); break;
  }
  if (!v) return std::nullopt;
  return Saturar(*v);
}

Cambio_Marca Modificar_Texto(Tipo_Barra_Tres& r, Clase_Barra clase, int k, std::string_view texto) {
  const std::string propio = Vacio(texto) ? std::string("0") : std::string(texto);
  std::optional<int32_t> v = Valor_Carga(clase, propio, 0);
  // A text that is no number restores the text of the value the bar holds, and the marker does not
  // move.
  if (!v) return {.Movida = false, .Al_Frente = false, .Texto = Texto_Valor(r, clase, k)};
  Cambio_Marca c = clase == Clase_Barra::Tres ? Actualizar_Barra_Tres_Numero(r, *v, k)
                                              : Actualizar_Barra_Tres_BER_Numero(r, *v, k, clase == Clase_Barra::Tres_HUM);
  // When the update supplies no text, the typed text stays as the edit's text.
  if (!c.Texto) c.Texto = propio;
  return c;
}

Cambio_Marca Modificar_Texto(Tipo_Barra_Cinco& r, Clase_Barra clase, int k, std::string_view texto, double offset) {
  const std::string propio = Vacio(texto) ? std::string("0") : std::string(texto);
  // Only a level bar shifts by the unit's offset; a ratio bar is read with no offset.
  std::optional<double> v = Valor_Cinco(propio, clase == Clase_Barra::Cinco_Nivel ? offset : 0.0);
  if (!v) return {.Movida = false, .Al_Frente = false, .Texto = Texto_Valor(r, clase, k, offset)};
  return Actualizar_Barra_Cinco_Numero(r, k, *v, clase, offset);
}
