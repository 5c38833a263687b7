#include "Eje_Portadoras.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Campos_Grafica.h"

namespace {

// DVB-T/T2 carriers in their normal carrier mode, 0 to K-1, and the spacing in an 8 MHz channel
// (64/7 MHz sampling over the FFT size), kept at the precision the 2K and 8K readings always used.
constexpr std::array<Modo_FFT, 6> Modos = {{
    {1704, 0.004464},   // 2K
    {6816, 0.001116},   // 8K
    {3408, 0.002232},   // 4K
    {852, 0.008928},    // 1K
    {13632, 0.000558},  // 16K
    {27264, 0.000279},  // 32K
}};

constexpr int Portadoras_Por_Paso_Span = 400;
constexpr int Columna_Central = 223;

}  // namespace

std::optional<Modo_FFT> Modo_FFT_Grafica(uint8_t rango) {
  if (rango >= Modos.size()) return std::nullopt;
  return Modos[rango];
}

std::string Texto_Span_Portadoras(const Campos_Grafica& c) {
  if (c.Span_Portadoras == 0) return "SP:FULL";
  return "SP:" + std::to_string(c.Span_Portadoras * Portadoras_Por_Paso_Span);
}

// The left half steps from the left end, the right half from the middle carrier, by one 448th of
// the axis; the ends and the middle read exactly. Below 0 the step rounds down, so that no column
// reads carrier 0 before its place.
int Eje_Portadoras::Trazada(int k) const {
  if (k <= 0) return Izquierda;
  if (k >= Filas_MER - 1) return Derecha;
  if (k == Columna_Central) return Centro;
  const double paso = (Derecha - Izquierda) / double(Filas_MER);
  return Paso_Unico || k < Columna_Central ? int(std::floor(Izquierda + k * paso))
                                           : int(std::floor(Centro + (k - Columna_Central) * paso));
}

std::optional<int> Eje_Portadoras::Portadora(int k) const {
  const int p = Trazada(k);
  if (!Del_Modo(p)) return std::nullopt;
  return p;
}

std::string Eje_Portadoras::Etiqueta(int k) const {
  const std::optional<int> p = Portadora(k);
  return p ? std::to_string(*p) : std::string();
}

std::optional<int> Eje_Portadoras::Columna_Marca(int p) const {
  if (!Del_Modo(p)) return std::nullopt;
  if (p < Izquierda) return 0;
  if (p > Derecha) return Filas_MER;
  const int64_t k = (int64_t(p) - Izquierda) * (Columna_Central + 1) / (int64_t(Centro) - Izquierda);
  return int(std::min<int64_t>(k, Filas_MER - 1));
}

std::optional<Eje_Portadoras> Calcula_Eje_Portadoras(const Campos_Grafica& c) {
  const std::optional<Modo_FFT> modo = Modo_FFT_Grafica(c.Rango);
  if (!modo) return std::nullopt;
  Eje_Portadoras e;
  e.Ultima = modo->Ultima_Portadora;
  e.Separacion = modo->Separacion;
  if (c.Span_Portadoras == 0) {
    // The whole channel lies around the mode's middle carrier, whatever centre the file stores.
    e.Izquierda = 0;
    e.Centro = e.Ultima / 2;
    e.Derecha = e.Ultima;
  } else {
    const int w = c.Span_Portadoras * Portadoras_Por_Paso_Span;
    e.Centro = c.Portadora_Central;
    e.Izquierda = e.Centro - w / 2;
    e.Derecha = e.Centro + w / 2;
    e.Paso_Unico = c.Span_Portadoras == 1;
  }
  return e;
}
