/*
 * Parses and writes A1 addresses. Leer_Celda consumes one cell from the front of a view, with an
 * optional $ before the letters and before the digits. Leer_Direccion takes one or two such cells
 * joined by ':' with nothing after. The writers print columns in base 26 without a zero digit,
 * never with $.
 */
#include "Direccion_A1.h"

namespace {

// One cell reference at the start of `t`; advances past it.
bool Leer_Celda(std::string_view& t, int& fila, int& col) {
  size_t i = 0;
  if (i < t.size() && t[i] == '$') ++i;
  int64_t c = 0;
  size_t letras = 0;
  while (i < t.size()) {
    char ch = t[i];
    if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
    if (ch < 'A' || ch > 'Z') break;
    c = c * 26 + (ch - 'A' + 1);
    // Three letters at most, checked as they come: "XFD" is 16384 and passes, while "XFE" is 16385
    // and fails the bound below.
    if (++letras > 3) return false;
    ++i;
  }
  if (letras == 0 || c > Max_Columnas_Hoja) return false;
  if (i < t.size() && t[i] == '$') ++i;
  int64_t f = 0;
  size_t cifras = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
    f = f * 10 + (t[i] - '0');
    if (++cifras > 7) return false;
    ++i;
  }
  if (cifras == 0 || f < 1 || f > Max_Filas_Hoja) return false;
  fila = int(f);
  col = int(c);
  t.remove_prefix(i);
  return true;
}

}  // namespace

std::optional<Rango_Celdas> Leer_Direccion(std::string_view texto) {
  Rango_Celdas r;
  if (!Leer_Celda(texto, r.fila1, r.col1)) return std::nullopt;
  r.fila2 = r.fila1;
  r.col2 = r.col1;
  if (!texto.empty()) {
    if (texto.front() != ':') return std::nullopt;
    texto.remove_prefix(1);
    if (!Leer_Celda(texto, r.fila2, r.col2) || !texto.empty()) return std::nullopt;
  }
  if (r.fila1 > r.fila2) std::swap(r.fila1, r.fila2);
  if (r.col1 > r.col2) std::swap(r.col1, r.col2);
  return r;
}

std::string Letras_Columna(int columna) {
  std::string t;
  while (columna > 0) {
    // Subtracting 1 first makes 26 "Z" and 27 "AA"; 0 or less gives an empty text.
    int resto = (columna - 1) % 26;
    t.insert(t.begin(), char('A' + resto));
    columna = (columna - 1) / 26;
  }
  return t;
}

std::string Texto_Direccion(const Rango_Celdas& r) {
  std::string t = Letras_Columna(r.col1) + std::to_string(r.fila1);
  if (r.fila2 != r.fila1 || r.col2 != r.col1) t += ":" + Letras_Columna(r.col2) + std::to_string(r.fila2);
  return t;
}
