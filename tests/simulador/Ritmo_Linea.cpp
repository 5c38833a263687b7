/*
 * Credit, capped at margen_, grows with elapsed time; Hora_Para waits out the shortfall at
 * us_por_byte_, and Enviados spends bytes without moving hora_ backwards.
 */
#include "Ritmo_Linea.h"

#include <algorithm>
#include <cmath>

double Ritmo_Linea::Credito(int64_t hora_us) const {
  return std::min(margen_, credito_ + double(hora_us - hora_) / us_por_byte_);
}

int64_t Ritmo_Linea::Hora_Para(size_t n) const {
  const double falta = double(n) - std::min(margen_, credito_);
  if (falta <= 0) return hora_;
  return hora_ + int64_t(std::ceil(falta * us_por_byte_));
}

void Ritmo_Linea::Enviados(size_t n, int64_t hora_us) {
  credito_ = Credito(std::max(hora_us, hora_)) - double(n);
  hora_ = std::max(hora_us, hora_);
}
