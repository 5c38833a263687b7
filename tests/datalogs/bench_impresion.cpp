// The printed data-log report of one log of 100 outlets of 40 channels of mixed types, every node
// marked for printing, drawn into a PDF file through the print dialog's answer. The budget is 20 s;
// the program says how long it took and fails above it.
#include <QApplication>
#include <QMdiArea>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "Abridor_Documentos.h"
#include "Constructor_Logs.h"
#include "Cronometro_Bench.h"
#include "Dialogos_Guion.h"
#include "Fichero_Grande.h"
#include "Globales.h"
#include "Limites_Prueba.h"
#include "Reloj.h"
#include "Reloj_Prueba.h"
#include "Ventana_DataLogs.h"

namespace {

constexpr int Tomas = 100;
constexpr int Canales = 40;
constexpr double Presupuesto_S = 20.0;

// The mix without the kinds 0x87 and 28, outlets "T100" on.
std::vector<uint8_t> Fichero() {
  bench_datalogs::Forma_Fichero forma{.modelo = "Q7X", .log = "IMPRESO", .mezcla = {}};
  for (const bench_datalogs::Tipo_Bench& t : bench_datalogs::Mezcla)
    if (t.tipo != 0x87 && t.tipo != 28) forma.mezcla.push_back(t);
  forma.toma = [](int k) { return "T" + std::to_string(100 + k); };
  return bench_datalogs::Fichero_Grande(Tomas, Canales, 1, forma);
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  Reloj_Prueba reloj;
  Poner_Reloj(&reloj);
  Codigo_Idioma = "en";
  Limites_Configuracion = Limites_Prueba();
  char carpeta[] = "/tmp/quelto-bench-impresion-XXXXXX";
  if (!mkdtemp(carpeta)) return 2;
  Fichero_Configuracion = std::string(carpeta) + "/Configuracion.ini";
  Fichero_Idioma = std::string(carpeta) + "/Idioma.ini";
  const std::string ruta = std::string(carpeta) + "/impreso.Q7X";
  const std::string pdf = std::string(carpeta) + "/impreso.pdf";
  Escribir_Bytes_Fichero(ruta, Fichero());

  QMdiArea area;
  Origen_Documento origen;
  origen.Fichero = ruta;
  auto* v = Abrir_Documento<TVentana_DataLogs>(area, origen);
  auto* arbol = v ? v->findChild<QTreeWidget*>("Tree_DataLogs") : nullptr;
  if (!arbol || arbol->topLevelItem(0)->child(0)->childCount() != Tomas) {
    std::fprintf(stderr, "the log could not be opened\n");
    return 2;
  }
  arbol->setCurrentItem(arbol->topLevelItem(0));
  v->MarcarPrintExecute();
  Dialogos_Guion guion;
  Poner_Dialogos(&guion);
  guion.Responder_Fichero(pdf);
  const double s = bench::Segundos([&] { v->ImprimirExecute(); });
  struct stat st {};
  if (stat(pdf.c_str(), &st) != 0 || st.st_size == 0) {
    std::fprintf(stderr, "no PDF was written\n");
    return 2;
  }
  std::printf("printing %d outlets of %d channels to PDF: %.2f s (budget %.0f s)\n", Tomas, Canales, s,
              Presupuesto_S);
  Poner_Dialogos(nullptr);
  delete v;
  std::remove(ruta.c_str());
  std::remove(pdf.c_str());
  std::remove(Fichero_Configuracion.c_str());
  rmdir(carpeta);
  return s <= Presupuesto_S ? 0 : 1;
}
