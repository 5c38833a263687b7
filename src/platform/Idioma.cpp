#include "Idioma.h"

#include "Fichero_Ini.h"
#include "Globales.h"
#include "Textos.h"

std::string Texto_Idioma_Sin_Traducir(const std::string& espanol, const std::string& ingles) {
  return Fichero_Ini(Fichero_Idioma).Leer_Texto(espanol, Codigo_Idioma, ingles);
}

std::string Texto_Idioma(const std::string& espanol, const std::string& ingles) {
  return Traduce(Codigo_Idioma, Texto_Idioma_Sin_Traducir(espanol, ingles));
}
