// BER limits as the limit tables, the profile files and the meter keep them.
//
// A BER of m × 10^-e (mantissa m with one decimal, exponent e one digit) is kept as the integer
// written by the digit e followed by the digits of m × 10: 350 is 5.0E-3, 810 is 1.0E-8, and a
// mantissa below 1.0 gives two digits (35 is 0.5E-3, 30 is 0.0E-3). The editors show it as the
// text mantissa, "E-", exponent.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Partes_BER {
  int Exponente;  // 0..9
  int Mantisa;    // in tenths, 0..99: 50 is a mantissa of 5.0
};

// The exponent and the mantissa of a code, read from its decimal text: the first digit is the
// exponent, the next two the mantissa in tenths (a two-digit code has a one-digit mantissa: 35 is
// 0.5E-3; a one-digit code a mantissa of 0); further digits are ignored (1050 is 0.5E-1). No value
// for a negative code, whose text has no exponent digit.
std::optional<Partes_BER> Leer_Codigo_BER(int32_t codigo);

// The text of a code: 350 gives "5.0E-3", 35 "0.5E-3", 3 "0.0E-3". A negative code is cut by
// position like any other text (-350 gives "3.5E--").
std::string ArreglaBER(int32_t codigo);

// The code of a text: its first three characters read as a number with a point, times 10 and cut
// toward zero, written after its last character: "5.0E-3" gives 350, "0.5E-3" 35, "5.25E-3" 352,
// "5" 550. No value when the first three characters are no number (an empty text, "abc") or the
// result is no 32-bit integer.
std::optional<int32_t> DesarreglaBER(std::string_view texto);

// ---- The editors' BER entry panel: a mantissa edit, a fixed "E" and an exponent list ----

// The key filter of the mantissa edit: the key that typing `tecla` into an edit holding `texto`
// passes on, or none. A comma becomes a point. Into an empty edit only a digit; after one
// character Backspace, Enter or the point (a digit only when that character is a point); in a
// longer text with a point no second point and, once a character follows the point, only
// Backspace and Enter; in a longer text without a point digits, Backspace, Enter and the point.
// The whole text is judged, not the caret or a selection.
std::optional<char> Filtrar_Tecla_Mantisa(std::string_view texto, char tecla);

// The mantissa as it is left: one character gets ".0" (7 is 7.0), two get "0" (7 and a point is
// 7.0); an empty or blank one takes back the text it had when it was entered.
std::string Completar_Mantisa(std::string_view texto, std::string_view al_entrar);
