// The lookup of user-visible texts in "Idioma.ini": section = the Spanish text, key = the
// language code, default = the English text; the value then passes through Traduce.
// The build writes "Idioma.ini" from the pairs of these calls found in the sources (idioma/), so
// a pair's Spanish text and English default are best written as literals at the call, in a table
// of pairs, or through a wrapper whose Spanish parameter is named `espanol`.
#pragma once
#include <set>
#include <string>
#include <utility>

std::string Texto_Idioma(const std::string& espanol, const std::string& ingles);
// The same lookup without Traduce, for the windows that show their texts as the file holds them
// (the North-American limit editor).
std::string Texto_Idioma_Sin_Traducir(const std::string& espanol, const std::string& ingles);

// Every pair looked up while a recorder is set goes into it (Spanish, English); null stops it.
// Tests walk the windows with one to check that the language file has every entry.
using Pares_Buscados = std::set<std::pair<std::string, std::string>>;
void Grabar_Busquedas(Pares_Buscados* grabador);
