// Real values of the graph printing on their way to printer pixels: a value that is not finite
// or does not fit a position ends the graph (its drawing gives -1), and so does a division that
// the record's values make impossible.
#pragma once
#include <cmath>
#include <stdexcept>

namespace impresion_graficas {
inline double Finito(double v) {
  if (!std::isfinite(v)) throw std::range_error("a position out of range");
  return v;
}
// Toward zero, as every position of the printed graphs.
inline int Tr(double v) {
  Finito(v);
  if (v >= 2147483647.0 || v <= -2147483648.0) throw std::range_error("a position out of range");
  return static_cast<int>(v);
}
inline double Dividir(double a, double b) {
  if (b == 0) throw std::domain_error("a division by zero");
  return Finito(a / b);
}
}  // namespace impresion_graficas
