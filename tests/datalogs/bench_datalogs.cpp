// Selecting an outlet in the data-log window: a log of 1500 outlets of 60 channels of mixed types,
// read from a data-log file built from the layout; choosing an outlet fills its channel list (one
// verdict per channel), then the first channel's values and parameters. The budget is 100 ms per
// selection; the program says how long the slowest took and fails above it.
#include <QApplication>
#include <QMdiArea>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Abridor_Documentos.h"
#include "Constructor_Logs.h"
#include "Cronometro_Bench.h"
#include "Fichero_Grande.h"
#include "Globales.h"
#include "Limites_Prueba.h"
#include "Reloj.h"
#include "Reloj_Prueba.h"
#include "Ventana_DataLogs.h"

namespace {

constexpr int Tomas = 1500;
constexpr int Canales = 60;
constexpr double Presupuesto_Ms = 100.0;

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  Reloj_Prueba reloj;  // the window's animation pauses take no time
  Poner_Reloj(&reloj);
  Codigo_Idioma = "en";
  Limites_Configuracion = Limites_Prueba();
  char carpeta[] = "/tmp/quelto-bench-datalogs-XXXXXX";
  if (!mkdtemp(carpeta)) return 2;
  Fichero_Configuracion = std::string(carpeta) + "/Configuracion.ini";
  Fichero_Idioma = std::string(carpeta) + "/Idioma.ini";
  const std::string ruta = std::string(carpeta) + "/grande.Q7X";
  Escribir_Bytes_Fichero(ruta, bench_datalogs::Fichero_Grande(Tomas, Canales));

  QMdiArea area;
  Origen_Documento origen;
  origen.Fichero = ruta;
  auto* v = Abrir_Documento<TVentana_DataLogs>(area, origen);
  std::remove(ruta.c_str());
  auto* arbol = v ? v->findChild<QTreeWidget*>("Tree_DataLogs") : nullptr;
  if (!arbol || arbol->topLevelItem(0)->childCount() != 1 ||
      arbol->topLevelItem(0)->child(0)->childCount() != Tomas) {
    std::fprintf(stderr, "the log could not be opened\n");
    return 2;
  }
  QTreeWidgetItem* log = arbol->topLevelItem(0)->child(0);
  auto* canales = v->findChild<QTreeWidget*>("Lista_Canales");
  auto* medidas = v->findChild<QTreeWidget*>("Lista_Medidas");
  double peor = 0;
  for (int k : {Tomas - 1, 0, Tomas / 2, Tomas - 2}) {
    const double ms = bench::Milisegundos([&] { arbol->setCurrentItem(log->child(k)); });
    if (canales->topLevelItemCount() != Canales || medidas->topLevelItemCount() == 0) {
      std::fprintf(stderr, "outlet %d: the lists were not filled\n", k + 1);
      return 2;
    }
    peor = std::max(peor, ms);
  }
  std::printf("selecting an outlet of %d channels among %d: %.1f ms at worst (budget %.0f ms)\n",
              Canales, Tomas, peor, Presupuesto_Ms);
  delete v;
  std::remove(Fichero_Configuracion.c_str());
  rmdir(carpeta);
  return peor <= Presupuesto_Ms ? 0 : 1;
}
