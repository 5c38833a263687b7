/*
 * Looks up texts in the constant tables by stored code; a code outside the table gives an empty
 * string, and SCR user bands count from one.
 */
#include "Estructurasdatos.h"

std::string Texto_Parametro(Tabla_Textos tabla, int codigo) {
  if (codigo < 0 || static_cast<size_t>(codigo) >= tabla.size()) return {};
  return std::string(tabla[codigo]);
}

Tabla_Textos Textos_SCR_Idioma(const std::string& codigo_idioma) {
  if (codigo_idioma == "it") return Tablas_SCR[1];
  if (codigo_idioma == "de") return Tablas_SCR[2];
  return Tablas_SCR[0];
}

std::string Texto_Banda_SCR(Tabla_Textos textos_scr, int banda) {
  return Texto_Parametro(textos_scr, banda - 1);
}
