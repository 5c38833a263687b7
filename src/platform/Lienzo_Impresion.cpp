/*
 * Windows-style MulDiv: numero*numerador/denominador in 64 bits, rounded half away from zero, -1
 * for a zero divisor or a result outside int.
 */
#include "Lienzo_Impresion.h"

#include <cstdlib>

int MulDiv(int numero, int numerador, int denominador) {
  if (denominador == 0) return -1;
  const int64_t producto = int64_t{numero} * numerador;
  const int64_t d = denominador < 0 ? -int64_t{denominador} : denominador;
  const int64_t p = denominador < 0 ? -producto : producto;
  const int64_t mitad = d / 2;
  // E.g. 10*600/72 = 83.33 gives 83; -7/2 gives -4.
  const int64_t r = p >= 0 ? (p + mitad) / d : -((-p + mitad) / d);
  if (r > INT32_MAX || r < INT32_MIN) return -1;
  return static_cast<int>(r);
}
