// The small rules of the certification mode that need no data log: which channels it takes, the
// intermediate frequency of a satellite channel, and the number in a level text.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

enum class Clase_Canal { Ninguna, Analogica, FM, Digital, Satelite };

// The type a channel is handled as: the low 7 bits of its stored type byte, and a type 9 at
// 950 MHz or above counted as type 10.
int Tipo_Certificacion(uint8_t tipo_guardado, uint32_t frecuencia_khz);
// Analogue TV 0, 11; FM 6; digital terrestrial 1, 2, 18, 20, 27, 28; satellite 3, 5, 10 (and 9
// from 950 MHz); every other type is left out of the certification.
Clase_Canal Clase_De_Canal(uint8_t tipo_guardado, uint32_t frecuencia_khz);

// A satellite frequency (MHz) brought down to the intermediate frequency: above 2150 MHz, less
// 9750 below 11700 and less 10600 from 11700 on; anything else unchanged.
double Convertir_FI(double mhz);

// The frequency texts of the tables: MHz with two decimals, and the same after Convertir_FI.
std::string Texto_Frecuencia(uint32_t frecuencia_khz);
std::string Texto_FI(uint32_t frecuencia_khz);

// A level text without the "<" or ">" that marks a value off the meter's range: the text less
// its first character when it holds either anywhere, else the text itself ("<20.0" gives "20.0",
// a lone "<" an empty text).
std::string Numero(const std::string& texto);
// The number of a value text as the best/worst detection compares it; nothing for a text that
// holds no number ("Unlock", "---", empty), which loses to any number.
std::optional<double> Valor_Numerico(const std::string& texto);
