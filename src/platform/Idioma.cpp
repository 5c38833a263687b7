/*
 * Looks texts up in the language file, reading it again on every call, and records each pair asked
 * for while a recorder is set.
 */
#include "Idioma.h"

#include "Fichero_Ini.h"
#include "Globales.h"
#include "Textos.h"

namespace {
Pares_Buscados* Grabador = nullptr;
}

void Grabar_Busquedas(Pares_Buscados* grabador) { Grabador = grabador; }

std::string Texto_Idioma_Sin_Traducir(const std::string& espanol, const std::string& ingles) {
  // Recorded before the lookup, so the pair is kept even when the file lacks it.
  if (Grabador) Grabador->emplace(espanol, ingles);
  return Fichero_Ini(Fichero_Idioma).Leer_Texto(espanol, Codigo_Idioma, ingles);
}

std::string Texto_Idioma(const std::string& espanol, const std::string& ingles) {
  return Traduce(Codigo_Idioma, Texto_Idioma_Sin_Traducir(espanol, ingles));
}
