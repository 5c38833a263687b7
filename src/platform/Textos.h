// Conversions between the three kinds of 8-bit text of the program:
// - entity text: characters mixed with "&#<decimal code point>;" (the Russian entries of
//   "Idioma.ini" and names typed on the PC on their way to the meter);
// - PC text in Windows-1251, shown when the interface language is Russian;
// - meter text: the meter's own character set, Cyrillic at ISO/IEC 8859-5 positions
//   (code point - 864) and the numero sign at byte 240.
// None keeps state. A malformed entity ("&" not followed by "#", digits and ";", or a code point
// beyond Unicode) is copied as it stands.
#pragma once
#include <string>

// The text to show for a looked-up text: for "ru", a text that begins with "&" has its entities
// decoded into Windows-1251 (the result ends at a decoded byte 0); every other language code,
// known or not, gives the text unchanged.
std::string Traduce(const std::string& codigo_idioma, const std::string& texto);
int Busca_Caracter(int codigo);  // code point -> Windows-1251 byte (only the low 8 bits are kept)

// Windows-1251 text -> entity text, one entity per byte (ASCII included).
std::string Traduce_del_ruso(const std::string& texto);
int Busca_caracter_ruso(int byte);  // Windows-1251 byte -> code point

// Entity text -> meter text; entities are decoded wherever they stand.
std::string Traduce_al_medidor(const std::string& texto);
char Busca_caracter_medidor(int codigo);  // code point -> meter byte

// Meter text -> entity text when Codigo_Idioma is "ru", else the text unchanged.
std::string Traduce_del_medidor(const std::string& texto);
int Traduce_caracter_del_medidor(int byte);  // meter byte -> code point
