#include "Columna_Excel.h"

namespace {
// The values as an array of n rows and one column, put in one call into the range resized from
// its first cell.
template <class T>
void Escribir_Columna(const std::vector<T>& valores, int n, Excel::Range rango, const char* que) {
  if (n < 1 || size_t(n) > valores.size())
    throw Error_Ofimatica(Clase_Error::Argumento, "a column of " + std::to_string(n) + " values from " +
                                                      std::to_string(valores.size()) + " " + que);
  std::vector<std::vector<T>> columna(static_cast<size_t>(n));
  for (size_t i = 0; i < size_t(n); ++i) columna[i] = {valores[i]};
  rango = rango.Resize(n, 1);
  rango.Value(columna);
}
}  // namespace

void Escribir_Columna_Excel(const std::vector<std::string>& valores, int n, Excel::Range rango) {
  Escribir_Columna(valores, n, std::move(rango), "texts");
}

void Escribir_Columna_Reales(const std::vector<double>& valores, int n, Excel::Range rango) {
  Escribir_Columna(valores, n, std::move(rango), "numbers");
}

void Escribir_Fila_Hoja(const std::vector<std::string>& textos, int n, Excel::Range rango) {
  if (n < 1 || size_t(n) > textos.size())
    throw Error_Ofimatica(Clase_Error::Argumento, "a row of " + std::to_string(n) + " values from " +
                                                      std::to_string(textos.size()) + " texts");
  rango = rango.Resize(1, n);
  rango.Value(std::vector<std::string>(textos.begin(), textos.begin() + n));
}

void Escribir_Bloque_Hoja(const std::vector<std::vector<std::string>>& bloque, int c, int r,
                          Excel::Range rango) {
  if (r < 1 || c < 1 || size_t(r) > bloque.size())
    throw Error_Ofimatica(Clase_Error::Argumento, "a block of " + std::to_string(r) + " rows from " +
                                                      std::to_string(bloque.size()));
  std::vector<std::vector<std::string>> valores(static_cast<size_t>(r));
  for (size_t i = 0; i < size_t(r); ++i) {
    if (bloque[i].size() < size_t(c))
      throw Error_Ofimatica(Clase_Error::Argumento, "a block row shorter than " + std::to_string(c));
    valores[i].assign(bloque[i].begin(), bloque[i].begin() + c);
  }
  rango = rango.Resize(r, c);
  rango.Value(valores);
}
