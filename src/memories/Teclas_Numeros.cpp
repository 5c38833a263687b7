/*
 * Key filters that return the key, a converted key, or 0 to drop it, judged against the entry's
 * current text.
 */
#include "Teclas_Numeros.h"

namespace {
constexpr char Retroceso = 8;
constexpr char Intro = 13;
bool Es_Digito(char c) { return c >= '0' && c <= '9'; }
}  // namespace

char Filtrar_Tecla_Decimal(const std::string& texto, char tecla, int decimales) {
  if (tecla == ',') tecla = '.';
  if (texto.empty()) return Es_Digito(tecla) ? tecla : 0;
  const size_t punto = texto.find('.');
  if (texto.size() == 1 || punto == std::string::npos)
    return Es_Digito(tecla) || tecla == Retroceso || tecla == Intro || tecla == '.' ? tecla : 0;
  if (tecla == Retroceso || tecla == Intro) return tecla;
  // With decimales 1 and the text "12.3", one decimal is already there, so a digit is refused;
  // backspace has already passed above.
  if (texto.size() - punto - 1 >= static_cast<size_t>(decimales)) return 0;
  return Es_Digito(tecla) ? tecla : 0;
}

char Filtrar_Tecla_Simbolos(char tecla) {
  return Es_Digito(tecla) || tecla == ' ' || tecla == Retroceso ? tecla : 0;
}
