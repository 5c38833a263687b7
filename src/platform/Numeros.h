// Numbers as texts. Every number the program writes or reads uses a point as decimal separator,
// whatever the user's locale; only the spreadsheet exports use the locale's separator.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A whole number in decimal with an optional sign; blanks around it are allowed. Anything else,
// and a value outside int, gives no value.
std::optional<int> Texto_A_Entero(std::string_view texto);

// A real number with a point ("12.5", "-3", "1E-5"); blanks around it are allowed.
std::optional<double> Texto_A_Real(std::string_view texto);

// A typed decimal read exactly into an integer scaled by 10^decimales, with no binary floating
// point in between: Texto_A_Escalado("8.2", 3) is 8200. Digits beyond `decimales` round half away
// from zero. Gives no value for anything but [sign]digits[.digits] or on overflow.
std::optional<int64_t> Texto_A_Escalado(std::string_view texto, int decimales);
// The same exact reading, but digits beyond `decimales` are cut toward zero, as a typed value that
// is "multiplied and cut" must be: Texto_A_Escalado_Truncado("100.19", 1) is 1001, "-0.19" is -1.
std::optional<int64_t> Texto_A_Escalado_Truncado(std::string_view texto, int decimales);

// The value with exactly `decimales` digits after the point, like the format "0.0" for 1:
// rounded first to 15 significant digits (which absorbs the binary error of values such as
// 2.675), then half away from zero; a result that rounds to zero never shows "-0".
std::string Formatear_Real(double valor, int decimales);

// The shortest text of the value at 15 significant digits ("8.2", "0.0001", "1E-5", "1.5E20").
std::string Real_A_Texto(double valor);
