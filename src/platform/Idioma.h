// The lookup of user-visible texts in "Idioma.ini": section = the Spanish text, key = the
// language code, default = the English text; the value then passes through Traduce.
#pragma once
#include <string>

std::string Texto_Idioma(const std::string& espanol, const std::string& ingles);
