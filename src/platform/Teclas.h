// Key filters of the numeric fields of the windows: what a typed character becomes given the
// field's whole text (0: the key is dropped). Backspace (8) and Enter (13) are characters here,
// as the keyboard gives them.
#pragma once
#include <string_view>

constexpr char Tecla_Retroceso = 8;
constexpr char Tecla_Intro = 13;

// A decimal number with at most `decimales` digits after its point: a comma becomes a point; an
// empty field takes only a digit; one point; once the decimals are there only backspace and
// Enter pass (the decimals are counted over the whole text, wherever the caret stands).
char Filtrar_Tecla_Decimal(std::string_view texto, char tecla, int decimales);
// A whole number that may hold blanks (a symbol rate): digits, the blank and backspace.
char Filtrar_Tecla_Simbolos(char tecla);
