// Speed of the data-log window's spreadsheet exports on large logs, each against its budget:
//   the SpreadsheetML file of one log of 1500 outlets of 60 channels: under 5 s, the process
//   growing by far less than the file (the rows are written as they are made);
//   the complete workbook of two logs of 200 outlets of 40 channels: under 10 s;
//   the per-outlet workbook of one log of 300 outlets of 60 channels: under 10 s, and its
//   SpreadsheetML file: under 3 s.
// The workbooks are built on the spreadsheet layer's model and saved as .xlsx, as an export
// leaves them to the user.
// The program says how long each took and fails when one misses its budget.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "Abridor_Documentos.h"
#include "Cronometro_Bench.h"
#include "Dialogos_Guion.h"
#include "Excel.h"
#include "Fichero_Grande.h"
#include "Globales.h"
#include "Limites_Prueba.h"
#include "Nodos_DataLogs.h"
#include "Reloj.h"
#include "Tablas_DataLogs.h"
#include "Reloj_Prueba.h"
#include "Ventana_DataLogs.h"

namespace {

long Memoria_Maxima_KiB() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return uso.ru_maxrss;
}

// A window over a data-log file of those sizes, every log and outlet marked for the spreadsheet.
TVentana_DataLogs* Abrir(QMdiArea& area, const std::string& carpeta, int tomas, int canales, int logs) {
  const std::string ruta = carpeta + "/grande.Q7X";
  Escribir_Bytes_Fichero(ruta, bench_datalogs::Fichero_Grande(tomas, canales, logs));
  Origen_Documento origen;
  origen.Fichero = ruta;
  auto* v = Abrir_Documento<TVentana_DataLogs>(area, origen);
  std::remove(ruta.c_str());
  if (!v) return nullptr;
  auto* raiz = v->findChild<QTreeWidget*>("Tree_DataLogs")->topLevelItem(0);
  for (int i = 0; i < raiz->childCount(); ++i) {
    Nodo_DataLogs::Poner_Marca(raiz->child(i), 1);
    for (int k = 0; k < raiz->child(i)->childCount(); ++k)
      Nodo_DataLogs::Poner_Marca(raiz->child(i)->child(k), 1);
  }
  return v;
}

Dialogos_Guion* Guion = nullptr;

bool Medir(const char* que, double segundos, double presupuesto) {
  for (const Llamada_Dialogo& l : Guion->Llamadas())
    if (l.texto.rfind("Error in export process", 0) == 0 || l.texto == "Cannot find Excel") {
      std::printf("%s: failed (%s)\n", que, l.texto.c_str());
      return false;
    }
  std::printf("%s: %.2f s (budget %.0f s)\n", que, segundos, presupuesto);
  return segundos <= presupuesto;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  Reloj_Prueba reloj;
  Poner_Reloj(&reloj);
  Codigo_Idioma = "en";
  Limites_Configuracion = Limites_Prueba();
  char plantilla[] = "/tmp/quelto-bench-informes-XXXXXX";
  if (!mkdtemp(plantilla)) return 2;
  const std::string carpeta = plantilla;
  // The program's folder, with verdict pictures of our own.
  setenv("QUELTO_CARPETA", carpeta.c_str(), 1);
  for (const char* f : {"/Medida_OK.BMP", "/Medida_KO.BMP", "/Medida_WARNING.BMP"}) {
    QImage imagen(16, 16, QImage::Format_RGB32);
    imagen.fill(Qt::green);
    imagen.save(QString::fromStdString(carpeta + f), "BMP");
  }
  Fichero_Configuracion = carpeta + "/Configuracion.ini";
  Fichero_Idioma = carpeta + "/Idioma.ini";
  Dialogos_Guion guion;
  Guion = &guion;
  Poner_Dialogos(&guion);
  QMdiArea area;
  bool bien = true;

  {
    TVentana_DataLogs* v = Abrir(area, carpeta, 1500, 60, 1);
    if (!v) return 2;
    const std::string fichero = carpeta + "/datalogs.xml";
    guion.Responder_Fichero(fichero);
    const long antes = Memoria_Maxima_KiB();
    const double s = bench::Segundos([&] { v->ExportarCSVExecute(); });
    const long crecimiento = Memoria_Maxima_KiB() - antes;
    const auto bytes = std::filesystem::file_size(fichero);
    std::printf("SpreadsheetML file of 1500 outlets x 60 channels: %.1f MB written, process grew %.1f MB\n",
                double(bytes) / 1e6, crecimiento / 1024.0);
    bien = Medir("SpreadsheetML file, 1500 x 60", s, 5) && bien;
    bien = crecimiento * 1024.0 < double(bytes) / 4 && bien;
    std::remove(fichero.c_str());
    delete v->parentWidget();
  }

  Excel::Parametros_Instalados excel(Excel::Parametros_Excel{.carpeta_libros = carpeta + "/libros"});
  {
    TVentana_DataLogs* v = Abrir(area, carpeta, 200, 40, 2);
    if (!v) return 2;
    v->Estilo_Informe = 1;
    Sin_Logo = 1;
    bien = Medir("complete workbook, 2 logs of 200 x 40", bench::Segundos([&] { v->ExportarExcelExecute(); }), 10) && bien;
    delete v->parentWidget();
  }
  {
    TVentana_DataLogs* v = Abrir(area, carpeta, 300, 60, 1);
    if (!v) return 2;
    bien = Medir("per-outlet workbook, 300 x 60", bench::Segundos([&] { v->ExportarAustraliaExecute(); }), 10) && bien;
    guion.Responder_Fichero(carpeta + "/tomas.xml");
    bien = Medir("per-outlet SpreadsheetML file, 300 x 60", bench::Segundos([&] { v->ExportarAustraliaCSVExecute(); }), 3) && bien;
    delete v->parentWidget();
  }

  Poner_Dialogos(nullptr);
  std::filesystem::remove_all(carpeta);
  return bien ? 0 : 1;
}
