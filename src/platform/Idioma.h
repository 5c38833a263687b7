// The lookup of user-visible texts in "Idioma.ini": section = the Spanish text, key = the
// language code, default = the English text; the value then passes through Traduce.
#pragma once
#include <string>

std::string Texto_Idioma(const std::string& espanol, const std::string& ingles);
// The same lookup without Traduce, for the windows that show their texts as the file holds them
// (the North-American limit editor).
std::string Texto_Idioma_Sin_Traducir(const std::string& espanol, const std::string& ingles);
