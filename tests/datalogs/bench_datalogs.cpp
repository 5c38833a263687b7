// Selecting an outlet in the data-log window: a log of 1500 outlets of 60 channels of mixed types,
// read from a data-log file built from the layout; choosing an outlet fills its channel list (one
// verdict per channel), then the first channel's values and parameters. The budget is 100 ms per
// selection; the program says how long the slowest took and fails above it.
#include <QApplication>
#include <QMdiArea>
#include <QTreeWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Abridor_Documentos.h"
#include "Constructor_Logs.h"
#include "Globales.h"
#include "Limites_Prueba.h"
#include "Reloj.h"
#include "Reloj_Prueba.h"
#include "Ventana_DataLogs.h"

namespace {

constexpr int Tomas = 1500;
constexpr int Canales = 60;
constexpr double Presupuesto_Ms = 100.0;

struct Tipo_Bench {
  uint8_t tipo, indicadores;
  std::vector<uint16_t> palabras;
};
const Tipo_Bench Mezcla[] = {
    {1, 0x41, {600, 300, 0x9514, 260, 33}},
    {0x82, 0x01, {500, 300, 0x0514, 300, 20}},
    {3, 0x01, {600, 120, 0x0414, 120}},
    {0x87, 0x41, {600, 100, 168, 80, 20, 7}},
    {15, 0x01, {500, 300, 0x030A, 300}},
    {18, 0x41, {600, 250, 40, 260, 0x040A, 0x0809, 101}},
    {0, 0x01, {700, 0x8000 | 500, 120}},
    {16, 0x01, {700, 460, 100, 450, 750}},
    {28, 0x01, {600, 250, 40, 260, 0x040A, 0x0809, 0x00AB}},
    {24, 0x01, {700, 521, 32767}},
};

std::vector<uint8_t> Fichero_Grande() {
  Fichero_Logs_Prueba cabecera;
  cabecera.modelo = "Q9X";
  cabecera.firmware = "1.90.00000";
  std::vector<uint8_t> v = cabecera.Cabecera();
  Anhadir_Cabecera_Log(v, "EDIFICIO", "GRANDE", 0x02, Canales, Tomas, 1, 25, 1, 10, 0, 1);
  std::vector<uint16_t> palabras;
  for (int c = 0; c < Canales; ++c) {
    const Tipo_Bench& t = Mezcla[c % std::size(Mezcla)];
    Anhadir_Canal_Fichero(v, t.indicadores, t.tipo, 474000 + 8000 * uint32_t(c), "", "",
                          {0x40, 0x1F, 1, 2, 1, 3, 17, 0, 1, 0});
    palabras.insert(palabras.end(), t.palabras.begin(), t.palabras.end());
  }
  for (int k = 0; k < Tomas; ++k) {
    const std::string nombre = "T" + std::to_string(10000 + k);
    for (uint16_t w : Nombre_Bloque(nombre)) Anhadir_U16(v, w);
    for (uint16_t w : palabras) Anhadir_U16(v, uint16_t(w + k % 7));
    for (uint16_t w : {0x0C19, 0x0D12, 0x052D}) Anhadir_U16(v, uint16_t(w));
  }
  return v;
}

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
  Escribir_Bytes_Fichero(ruta, Fichero_Grande());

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
    const auto inicio = std::chrono::steady_clock::now();
    arbol->setCurrentItem(log->child(k));
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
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
