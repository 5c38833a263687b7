/*
 * Checks the counts and row lengths before any call of the spreadsheet program, so a bad argument
 * throws Argumento with nothing written. Each function then resizes the range from its first cell
 * to the data's shape and puts all the values in one Value call.
 */
#include "Columna_Excel.h"

void Escribir_Columna_Excel(const std::vector<std::string>& valores, int n, Excel::Range rango) {
  if (n < 1 || size_t(n) > valores.size())
    throw Error_Ofimatica(Clase_Error::Argumento, "a column of " + std::to_string(n) + " values from " +
                                                      std::to_string(valores.size()) + " texts");
  // A column goes over as n rows of one text each: n = 3 gives {{"Frequency"}, {"474.00"},
  // {"482.00"}}.
  std::vector<std::vector<std::string>> columna(static_cast<size_t>(n));
  for (size_t i = 0; i < size_t(n); ++i) columna[i] = {valores[i]};
  rango = rango.Resize(n, 1);
  rango.Value(columna);
}

void Escribir_Fila_Hoja(const std::vector<std::string>& textos, int n, Excel::Range rango) {
  if (n < 1 || size_t(n) > textos.size())
    throw Error_Ofimatica(Clase_Error::Argumento, "a row of " + std::to_string(n) + " values from " +
                                                      std::to_string(textos.size()) + " texts");
  rango = rango.Resize(1, n);
  // Only the first n texts go over, as one flat row; any after them are left out.
  rango.Value(std::vector<std::string>(textos.begin(), textos.begin() + n));
}

void Escribir_Bloque_Hoja(const std::vector<std::vector<std::string>>& bloque, int c, int r,
                          Excel::Range rango) {
  if (r < 1 || c < 1 || size_t(r) > bloque.size())
    throw Error_Ofimatica(Clase_Error::Argumento, "a block of " + std::to_string(r) + " rows from " +
                                                      std::to_string(bloque.size()));
  std::vector<std::vector<std::string>> valores(static_cast<size_t>(r));
  for (size_t i = 0; i < size_t(r); ++i) {
    // Every row is checked before Resize, so a short second row throws with nothing written.
    if (bloque[i].size() < size_t(c))
      throw Error_Ofimatica(Clase_Error::Argumento, "a block row shorter than " + std::to_string(c));
    // Longer rows are cut to c: with c = 2, {"a", "b", "c"} becomes {"a", "b"}.
    valores[i].assign(bloque[i].begin(), bloque[i].begin() + c);
  }
  rango = rango.Resize(r, c);
  rango.Value(valores);
}
