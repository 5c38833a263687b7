#include "Eje_Portadoras.h"

#include <array>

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

}  // namespace

std::optional<Modo_FFT> Modo_FFT_Grafica(uint8_t rango) {
  if (rango >= Modos.size()) return std::nullopt;
  return Modos[rango];
}

std::string Texto_Span_Portadoras(const Campos_Grafica& c) {
  if (c.Span_Portadoras == 0) return "SP:FULL";
  return "SP:" + std::to_string(c.Span_Portadoras * Portadoras_Por_Paso_Span);
}

std::optional<Eje_Portadoras> Calcula_Eje_Portadoras(const Campos_Grafica& c) {
  const std::optional<Modo_FFT> modo = Modo_FFT_Grafica(c.Rango);
  if (!modo) return std::nullopt;
  Eje_Portadoras e;
  e.Centro = c.Portadora_Central;
  e.Separacion = modo->Separacion;
  if (c.Span_Portadoras == 0) {
    e.Izquierda = 0;
    e.Derecha = modo->Ultima_Portadora;
  } else {
    const int w = c.Span_Portadoras * Portadoras_Por_Paso_Span;
    e.Izquierda = static_cast<int>(c.Portadora_Central - w * 0.5);
    e.Derecha = static_cast<int>(c.Portadora_Central + w * 0.5);
  }
  return e;
}
