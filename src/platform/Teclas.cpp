/*
 * Decides each typed key from the field's whole text, by whether that text is empty, has no point
 * yet, or has a point and some decimals.
 */
#include "Teclas.h"

namespace {
bool Es_Digito(char c) { return c >= '0' && c <= '9'; }
}  // namespace

char Filtrar_Tecla_Decimal(std::string_view texto, char tecla, int decimales) {
  if (tecla == ',') tecla = '.';
  if (texto.empty()) return Es_Digito(tecla) ? tecla : 0;
  const size_t punto = texto.find('.');
  if (texto.size() == 1 || punto == std::string_view::npos)
    return Es_Digito(tecla) || tecla == Tecla_Retroceso || tecla == Tecla_Intro || tecla == '.' ? tecla : 0;
  if (tecla == Tecla_Retroceso || tecla == Tecla_Intro) return tecla;
  // "3.14" with 2 decimals: 4 - 1 - 1 = 2, so every further key is dropped.
  if (texto.size() - punto - 1 >= static_cast<size_t>(decimales)) return 0;
  return Es_Digito(tecla) ? tecla : 0;
}

char Filtrar_Tecla_Simbolos(char tecla) {
  return Es_Digito(tecla) || tecla == ' ' || tecla == Tecla_Retroceso ? tecla : 0;
}
