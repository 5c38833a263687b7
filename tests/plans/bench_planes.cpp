// Rebuilding both pages of the channel-plan window for a full plan set, as every edit does: 64
// plans (50 terrestrial, 14 satellite) with as many channels as the meter's two banks hold, the
// plan shown on each page holding 256. One rebuild clears and refills both plan lists, then
// selects the 256-channel plan of each page, which refills its channel list. The budget is 50 ms
// per rebuild; the program prints the median and the slowest and fails above the budget.
#include <QApplication>
#include <QMdiArea>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Abridor_Documentos.h"
#include "Ventana_PlanesCanales.h"
#include "apoyo_planes.h"

namespace {

constexpr double Presupuesto_ms = 50.0;
constexpr int Repeticiones = 30;

Conjunto_Prueba Conjunto_Lleno() {
  Conjunto_Prueba c;
  auto plan = [&](uint16_t indicadores, int n, uint32_t base, const std::string& nombre) {
    Plan_Prueba p{indicadores, nombre, 0, {}, {0, 0}};
    for (int i = 0; i < n; ++i)
      p.canales.push_back({base + 1000 * uint32_t(i), "CH" + std::to_string(i), uint8_t(i % 3),
                           8000, uint8_t(i), {0, 0, 0, 0, 0}});
    c.planes.push_back(p);
  };
  for (int i = 0; i < 50; ++i) plan(1, i == 0 ? 256 : 70, 100000, "T" + std::to_string(i));
  for (int i = 0; i < 14; ++i) plan(3, i == 0 ? 256 : 70, 10700000, "S" + std::to_string(i));
  Disponer_Direcciones(c);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  Carpeta_Temporal carpeta;
  const std::string fichero = carpeta.Ruta("lleno.C7X");
  Escribir_Fichero(fichero, Bytes_C7X(Conjunto_Lleno(), Bytes_Identidad("01/01/2024", "10:00",
                                                                         "Q7X SMPL", "1.52.00000",
                                                                         "0123456789ABCD")));
  QMdiArea area;
  area.resize(1100, 900);
  area.show();
  Origen_Documento origen;
  origen.Fichero = fichero;
  auto* v = Abrir_Documento<TVentana_PlanesCanales>(area, origen);
  if (!v || v->Total_Planes != 64) {
    std::fprintf(stderr, "the plan set did not open\n");
    return 2;
  }

  std::vector<double> tiempos;
  for (int r = 0; r < Repeticiones; ++r) {
    const auto inicio = std::chrono::steady_clock::now();
    for (QTreeWidget* l : {v->ListaPlanes_Terrestre, v->ListaPlanes_Satelite}) {
      l->clearSelection();
      l->clear();
    }
    v->CargarPlanes();
    for (int banda : {0, 1}) {
      v->PageControl->setCurrentIndex(banda);
      QTreeWidget* l = banda ? v->ListaPlanes_Satelite : v->ListaPlanes_Terrestre;
      l->setCurrentItem(l->topLevelItem(0));
    }
    QApplication::processEvents();
    tiempos.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
    if (v->ListaCanales_Satelite->topLevelItemCount() != 256 ||
        v->ListaCanales_Terrestre->topLevelItemCount() != 256) {
      std::fprintf(stderr, "the channel lists were not filled\n");
      return 2;
    }
  }
  std::sort(tiempos.begin(), tiempos.end());
  const double mediana = tiempos[tiempos.size() / 2];
  std::printf("Rebuilding both pages (64 plans, 256 channels shown on each page): median %.2f ms, "
              "slowest %.2f ms (budget %.0f ms)\n",
              mediana, tiempos.back(), Presupuesto_ms);
  return mediana <= Presupuesto_ms ? 0 : 1;
}
