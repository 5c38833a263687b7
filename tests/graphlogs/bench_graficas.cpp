// Speed of the graph model: interpreting, drawing and reading one graph of each kind, as a
// selection in the graph-log tree does. Target: under 10 ms a graph; exits 1 when one misses it.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Globales_GraphLogs.h"
#include "Modelo_GraphLogs.h"

namespace {

// A graph of the kind with settings a meter would store and a varied trace.
Tipo_Grafica Grafica_De(int clase) {
  Tipo_Grafica g{};
  g.Clase = uint8_t(clase);
  g.Indicadores = 0x48;
  g.Frecuencia = 666000;
  std::strcpy(g.Nombre_Canal, "C45");
  std::strcpy(g.Nombre_Plan, "EUROPA");
  uint8_t ajustes[Tam_Ajustes] = {};
  if (clase == 0 || clase == 1 || clase == 2 || clase == 10) {
    const uint8_t e[Tam_Ajustes] = {0xC8, 0, 100, 0, 0, 0, 0x40, 0x1F, 80, 0x1A};
    std::memcpy(ajustes, e, sizeof e);
  } else if (clase == 4) {
    ajustes[0] = 1;
    ajustes[1] = 2;
  } else if (clase == 6 || clase == 9) {
    const uint8_t e[Tam_Ajustes] = {0, 1, 1, 0, 50, 0, 120, 0, 100, 0};
    std::memcpy(ajustes, e, sizeof e);
  } else {
    const uint8_t e[Tam_Ajustes] = {2, 1, 0xB8, 0x0B, 0xAC, 0x0D, 0, 0, 0, 0};
    std::memcpy(ajustes, e, sizeof e);
  }
  Ajustes_De_Bytes(g.Clase, ajustes, g.Ajustes);
  g.Datos_Medida[1] = 0x6A;
  g.Datos_Medida[2] = 0x01;
  g.Datos_Extra[0] = 0x98;  // first marker at 666 MHz
  g.Datos_Extra[1] = 0x29;
  g.Datos_Extra[2] = 0x0A;
  g.Datos_Extra[12] = 60;
  for (int k = 0; k < 1024; ++k) g.Muestras[k] = int16_t(1600 + 400 * std::sin(k * 0.05));
  return g;
}

}  // namespace

int main() {
  Iniciar_Colores_GraphLogs();
  TModelo_GraphLogs modelo;
  modelo.Modelo = "Q7X";
  for (size_t k = 0; k < modelo.Muestras_Constelacion.size(); ++k) modelo.Muestras_Constelacion[k] = uint8_t(k % 7 % 4);
  const int clases[] = {0, 1, 2, 4, 6, 7, 8, 9, 10};
  constexpr int Vueltas = 200;
  bool bien = true;
  for (int clase : clases) {
    const Tipo_Grafica g = Grafica_De(clase);
    const auto inicio = std::chrono::steady_clock::now();
    for (int v = 0; v < Vueltas; ++v) {
      modelo.Grafica_Actual = g;
      modelo.InterpretaGrafica();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count() / Vueltas;
    std::printf("clase %2d: %.3f ms por grafica\n", clase, ms);
    bien = bien && ms < 10.0;
  }
  std::printf("%s (objetivo: menos de 10 ms por grafica)\n", bien ? "BIEN" : "LENTO");
  return bien ? 0 : 1;
}
