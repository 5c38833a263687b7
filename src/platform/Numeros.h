// Numbers as texts. Every number the program writes or reads uses a point as decimal separator,
// whatever the user's locale; only the spreadsheet exports use the locale's separator.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text without the blanks and tabs around it.
std::string_view Sin_Blancos(std::string_view texto);

// A whole number in decimal with an optional sign; blanks around it are allowed. Anything else,
// and a value outside int, gives no value.
std::optional<int> Texto_A_Entero(std::string_view texto);

// A real number with a point ("12.5", "-3", "1E-5"); blanks around it are allowed.
std::optional<double> Texto_A_Real(std::string_view texto);

// A typed decimal read exactly into an integer scaled by 10^decimales, with no binary floating
// point in between: Texto_A_Escalado("8.2", 3) is 8200. Digits beyond `decimales` round half away
// from zero. Gives no value for anything but [sign]digits[.digits] or on overflow.
std::optional<int64_t> Texto_A_Escalado(std::string_view texto, int decimales);

// The same reading with the digits beyond `decimales` cut toward zero, after adding exactly
// sumando / 10^escala_sumando (a unit offset such as 108.75 is 10875 at scale 2):
// ("2.19", 1) is 21, ("-79.79", 1) is -797, ("-50.0", 1, 10875, 2) is 587 (587.5 cut) and
// ("-108.66", 1, 10875, 2) is 0. Gives no value where Texto_A_Escalado gives none.
std::optional<int64_t> Texto_A_Escalado_Truncado(std::string_view texto, int decimales,
                                                 int64_t sumando = 0, int escala_sumando = 0);

// The value with exactly `decimales` digits after the point, like the format "0.0" for 1:
// rounded first to 15 significant digits (which absorbs the binary error of values such as
// 2.675), then half away from zero; a result that rounds to zero never shows "-0".
std::string Formatear_Real(double valor, int decimales);

// The same rounding at `maximos` decimals, then trailing zeros dropped down to `minimos`
// decimals: the format "0.0#" is Formatear_Real_Variable(v, 1, 2) (2.675 gives 2.68, 2.5 gives
// 2.5, 3 gives 3.0).
std::string Formatear_Real_Variable(double valor, int minimos, int maximos);

// The value in scientific notation, like the format "0.0E+0" for 1: one digit, the point and
// `decimales` decimals, "E", the exponent's sign and its digits (0.0053 gives "5.3E-3", 12 gives
// "1.2E+1", 0 gives "0.0E+0"); rounded as Formatear_Real rounds.
std::string Formatear_Exponencial(double valor, int decimales);

// The shortest text of the value at 15 significant digits ("8.2", "0.0001", "1E-5", "1.5E20").
std::string Real_A_Texto(double valor);
