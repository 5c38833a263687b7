/*
 * Holds the rules the plan and channel dialogs use to accept input: which keys a name field takes,
 * the frequency and bandwidth limits of a band, and how typed values are read and shown.
 * Leer_Campo first tries Texto_A_Escalado_Truncado. Only when that fails does it check whether the
 * text is still a number. Texto_Limite and Campo_Limite divide a scaled limit by Escala before
 * formatting it.
 */
#include "Campos_Dialogos.h"

#include <limits>

#include "Numeros.h"

namespace {
bool Es_Digito(char c) { return c >= '0' && c <= '9'; }
bool Es_Letra(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Builds 10^decimales by repeated multiplication, so 3 gives 1000, and 0 or a negative count gives
// 1.
double Escala(int decimales) {
  double e = 1;
  while (decimales-- > 0) e *= 10;
  return e;
}
}  // namespace

char Filtrar_Tecla_Nombre(char tecla) {
  const bool pasa = Es_Digito(tecla) || Es_Letra(tecla) || tecla == '_' || tecla == '-' ||
                    tecla == '.' || tecla == Tecla_Retroceso;
  return pasa ? tecla : 0;
}

Limites_Canal Limites_Banda(int banda, uint32_t primer, bool banda_c) {
  if (banda == 0) return {5000, 950000, 500, 800, banda_c};
  // A satellite plan's first channel picks its range. For example, 3000000 kHz lies within
  // 2950000..4200000 and gives the C limits with Banda_C true. An empty plan (0) falls through to
  // 2950000..12800000 with Banda_C false.
  if (primer >= uint32_t(Inicio_Banda_C) && primer <= uint32_t(Fin_Banda_C))
    return {Inicio_Banda_C, Fin_Banda_C, 200, 4050, true};
  if (primer >= uint32_t(Inicio_Banda_Ku) && primer <= uint32_t(Fin_Banda_Ku))
    return {Inicio_Banda_Ku, Fin_Banda_Ku, 200, 4050, false};
  return {Inicio_Banda_C, Fin_Banda_Ku, 200, 4050, false};
}

std::optional<int64_t> Leer_Campo(std::string_view texto, int decimales) {
  if (auto v = Texto_A_Escalado_Truncado(texto, decimales)) return v;
  // Only a number too long for the reading is left to tell from text that is no number.
  while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
  while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
  // The sign is noted before it is stripped, so "-99999999999999999999" reads as the smallest
  // int64_t.
  const bool negativo = !texto.empty() && texto.front() == '-';
  if (!texto.empty() && (texto.front() == '-' || texto.front() == '+')) texto.remove_prefix(1);
  int digitos = 0, puntos = 0;
  for (char c : texto) {
    if (c == '.') ++puntos;
    else if (Es_Digito(c)) ++digitos;
    else return std::nullopt;
  }
  // "." or "1.2.3" give no value. Digits with at most one dot count as a number too long.
  if (digitos == 0 || puntos > 1) return std::nullopt;
  return negativo ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

std::string Texto_Limite(int64_t valor, int decimales) {
  return Real_A_Texto(double(valor) / Escala(decimales));
}

std::string Campo_Limite(int64_t valor, int decimales) {
  // For example, 4050 at 2 is 40.5, shown as "40.5".
  return Formatear_Real(double(valor) / Escala(decimales), 1);
}
