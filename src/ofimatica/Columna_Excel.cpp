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
