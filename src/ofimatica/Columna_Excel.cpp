#include "Columna_Excel.h"

void Escribir_Columna_Excel(const std::vector<std::string>& valores, int n, Excel::Range rango) {
  if (n < 1 || size_t(n) > valores.size())
    throw Error_Ofimatica(Clase_Error::Argumento, "a column of " + std::to_string(n) + " values from " +
                                                      std::to_string(valores.size()) + " texts");
  std::vector<std::vector<std::string>> columna(static_cast<size_t>(n));
  for (size_t i = 0; i < size_t(n); ++i) columna[i] = {valores[i]};
  rango = rango.Resize(n, 1);
  rango.Value(columna);
}
