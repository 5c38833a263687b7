#include "Codigo_BER.h"

#include "Numeros.h"

namespace {

// The exponent character and the mantissa digits of a code's decimal text, by position.
struct Texto_BER {
  char exponente;
  int mantisa;  // tenths
};

Texto_BER Cortar(int32_t codigo) {
  std::string t = std::to_string(codigo);
  std::string cifras = t.substr(1, 2);
  int mantisa = 0;
  for (char c : cifras) mantisa = mantisa * 10 + (c - '0');
  return {t[0], mantisa};
}

}  // namespace

std::optional<Partes_BER> Leer_Codigo_BER(int32_t codigo) {
  if (codigo < 0) return std::nullopt;
  Texto_BER t = Cortar(codigo);
  return Partes_BER{t.exponente - '0', t.mantisa};
}

std::string ArreglaBER(int32_t codigo) {
  Texto_BER t = Cortar(codigo);
  return std::to_string(t.mantisa / 10) + "." + std::to_string(t.mantisa % 10) + "E-" + t.exponente;
}

std::optional<int32_t> DesarreglaBER(std::string_view texto) {
  auto mantisa = Texto_A_Escalado_Truncado(texto.substr(0, 3), 1);
  if (!mantisa) return std::nullopt;
  std::string codigo(1, texto.back());
  codigo += std::to_string(*mantisa);
  return Texto_A_Entero(codigo);
}
