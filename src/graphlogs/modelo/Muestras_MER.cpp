/*
 * Builds the 448-entry index table once, on first call, and copies a trace's samples through it,
 * one per column.
 */
#include "Muestras_MER.h"

#include <algorithm>

const std::array<int, Filas_MER>& Indices_MER() {
  static const std::array<int, Filas_MER> indices = [] {
    std::array<int, Filas_MER> r{};
    int i = 0, k = 0;
    for (int m = 0; m < Filas_MER; ++m) {
      r[m] = i;
      // After nineteen steps forward the twentieth column steps back by one, so columns 19 and 20
      // take samples 19 and 18.
      if (k == 19) {
        --i;
        k = 0;
      } else {
        i = std::min(i + 1, 399);
        ++k;
      }
    }
    return r;
  }();
  return indices;
}

std::array<int16_t, Filas_MER> Remuestrear_MER(const int16_t* traza) {
  std::array<int16_t, Filas_MER> filas{};
  const auto& indices = Indices_MER();
  // The table never goes past index 399, so the trace must hold 400 samples.
  for (int r = 0; r < Filas_MER; ++r) filas[r] = traza[indices[r]];
  return filas;
}
