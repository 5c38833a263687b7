/*
 * Answers every read with its default, returns a program file's name unchanged as its path,
 * reports every write as done and finds no language entry.
 */
#include "Ajustes.h"

#include "Globales.h"

std::string Ruta_Programa(const std::string& nombre) { return nombre; }
std::string Leer_Ajuste(const std::string&, const std::string&, const std::string& defecto) {
  return defecto;
}
int Leer_Ajuste_Entero(const std::string&, const std::string&, int defecto) { return defecto; }
bool Escribir_Ajuste(const std::string&, const std::string&, const std::string&) { return true; }
std::string Leer_Idioma_Crudo(const std::string&, const std::string&) { return {}; }
