#include "Idioma.h"

#include "Fichero_Ini.h"
#include "Globales.h"
#include "Textos.h"

std::string Texto_Idioma(const std::string& espanol, const std::string& ingles) {
  std::string valor = Fichero_Ini(Fichero_Idioma).Leer_Texto(espanol, Codigo_Idioma, ingles);
  return Traduce(Codigo_Idioma, valor);
}
