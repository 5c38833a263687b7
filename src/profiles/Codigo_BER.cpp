/*
 * Converts BER codes between the integer kept in the tables and the mantissa-and-exponent text the
 * editors show, and filters and completes that text as it is typed. Cortar splits a code's decimal
 * text by position and serves both Leer_Codigo_BER and ArreglaBER. DesarreglaBER joins the last
 * character of a text to its scaled mantissa and parses the result. No function keeps state
 * between calls.
 */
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
  // Up to two characters after the first: a one-digit code gives an empty cut and a mantissa of 0,
  // so 3 reads as 0.0E-3.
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

namespace {
bool Es_Digito(char c) { return c >= '0' && c <= '9'; }
constexpr char Retroceso = 8;
constexpr char Intro = 13;
}  // namespace

std::optional<char> Filtrar_Tecla_Mantisa(std::string_view texto, char tecla) {
  // Either decimal separator is taken, and the point is what is passed on.
  if (tecla == ',') tecla = '.';
  const bool digito = Es_Digito(tecla);
  const bool retroceso_o_intro = tecla == Retroceso || tecla == Intro;
  const size_t punto = texto.find('.');
  const bool con_punto = punto != std::string_view::npos;
  bool pasa;
  if (texto.empty()) {
    pasa = digito;
  } else if (texto.size() == 1) {
    pasa = retroceso_o_intro || tecla == '.' || (digito && con_punto);
  } else if (con_punto) {
    // After "5." a digit still passes, after "5.0" none does: one decimal at most.
    if (tecla == '.') pasa = false;
    else if (punto + 1 < texto.size()) pasa = retroceso_o_intro;
    else pasa = digito || retroceso_o_intro;
  } else {
    pasa = digito || retroceso_o_intro || tecla == '.';
  }
  if (!pasa) return std::nullopt;
  return tecla;
}

std::string Completar_Mantisa(std::string_view texto, std::string_view al_entrar) {
  std::string t(texto);
  if (t.size() == 1) t += ".0";
  else if (t.size() == 2) t += "0";
  // Checked after the padding: only a text with no character above a space takes back al_entrar,
  // and an empty text always does.
  for (char c : t)
    if (static_cast<unsigned char>(c) > ' ') return t;
  return std::string(al_entrar);
}
