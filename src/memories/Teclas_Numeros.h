// Key filters of the numeric entries of the memories and antenna windows: what a typed character
// becomes given the entry's whole text (0: the key is dropped). Backspace (8) and Enter (13) are
// characters here, as the keyboard gives them.
#pragma once
#include <string>

// A decimal number with at most `decimales` digits after its point: a comma becomes a point; an
// empty entry takes only a digit; one point; once the decimals are there only backspace and
// Enter pass (the decimals are counted over the whole text, wherever the caret stands).
char Filtrar_Tecla_Decimal(const std::string& texto, char tecla, int decimales);
// A symbol rate: digits, the blank and backspace.
char Filtrar_Tecla_Simbolos(char tecla);
