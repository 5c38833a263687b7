/*
 * Turns numeric entities back into single meter bytes, copying other characters as they are.
 */
#include "Textos_Planes.h"

#ifdef QUELTO_TEXTOS_PLANES_LOCAL
#include <cstdlib>

std::string Traduce_al_medidor(const std::string& texto) {
  std::string resultado;
  for (size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] != '&') {
      resultado += texto[i];
      continue;
    }
    size_t fin = texto.find(';', i + 2);
    // An '&' with no ';' after it ends the result there.
    if (fin == std::string::npos) break;
    long punto = std::strtol(texto.substr(i + 2, fin - i - 2).c_str(), nullptr, 10);
    // "&#1040;" gives 1040 − 864 = 176; other values keep their low 8 bits.
    int byte = punto == 8470 ? 240 : (punto >= 1025 && punto <= 1119 ? punto - 864 : punto);
    resultado += static_cast<char>(byte & 0xFF);
    i = fin;
  }
  return resultado;
}
#endif
