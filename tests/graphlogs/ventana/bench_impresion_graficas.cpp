// The printed graph report of 30 graphs of every printed kind in three graph logs, everything
// marked, drawn into a PDF file through the print dialog's answer; the page furniture's pauses
// run on the test clock. The budget is 15 s. Then 100 graphs' plots, texts and marks drawn on the
// recording canvas, within 1 s. The program says how long each took and fails above a budget.
#include <QApplication>
#include <QMdiArea>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

#include "Abridor_Documentos.h"
#include "Constructor_Logs.h"
#include "Cronometro_Bench.h"
#include "Datalogs_interfaz.h"
#include "Dialogos_Guion.h"
#include "Impresion_GraphLogs.h"
#include "Lienzo_Grabado.h"
#include "Globales.h"
#include "Nodos_GraphLogs.h"
#include "Reloj.h"
#include "Reloj_Prueba.h"
#include "Ventana_GraphLogs.h"
#include "apoyo_glogs.h"

namespace {
constexpr int Graficas = 30;
constexpr double Presupuesto_S = 15.0;
constexpr double Presupuesto_Textos_S = 1.0;

// 100 graphs of the spectrum, hold, zoom and echo kinds with three markers each, drawn one after
// the other on a recording canvas; seconds taken.
double Textos_Y_Marcas() {
  Lienzo_Grabado lienzo;
  TDatalogs_interfaz interfaz;
  TImpresion_GraphLogs trabajo(lienzo, interfaz, "Q7X", {}, {"Image2", nullptr});
  Salida_Impresion salida(lienzo);
  TDecodificador_GraphLogs decodificador(salida);
  Conectar_Decodificador(trabajo, decodificador);
  lienzo.BeginDoc();
  trabajo.Empezar();
  const uint8_t clases[] = {0, 1, 2, 6, 9, 10};
  const auto inicio = std::chrono::steady_clock::now();
  for (int k = 0; k < 100; ++k) {
    Tipo_Grafica g;
    g.Clase = clases[k % std::size(clases)];
    g.Frecuencia = 474000;
    g.Indicadores = 0x10;
    g.Ajustes.Espectro.Span = 200;
    g.Ajustes.Espectro.Nivel_Referencia = 90;
    g.Ajustes.Espectro.Escala = 0x3A;
    g.Ajustes.Espectro.Valor4 = 8000;
    for (int m = 0; m < 3; ++m)
      for (int b = 0; b < 4; ++b) g.Datos_Extra[size_t(4 * m + b)] = uint8_t((470000 + 4000 * m) >> (8 * b));
    for (int i = 0; i < 1024; ++i) g.Muestras[i] = int16_t((i * 37 + k) % 2400);
    if (trabajo.ImprimirGrafica(1000, g) == -1) return -1;
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}
}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  Reloj_Prueba reloj;
  Poner_Reloj(&reloj);
  Codigo_Idioma = "en";
  char carpeta[] = "/tmp/quelto-bench-impresion-graficas-XXXXXX";
  if (!mkdtemp(carpeta)) return 2;
  Fichero_Configuracion = std::string(carpeta) + "/Configuracion.ini";
  Fichero_Idioma = std::string(carpeta) + "/Idioma.ini";
  const std::string ruta = std::string(carpeta) + "/graficas.G7X";
  const std::string pdf = std::string(carpeta) + "/graficas.pdf";

  // Spectrum, hold, zoom, echoes and MER kinds in turn, ten to a graph log.
  const uint8_t clases[] = {0, 1, 2, 6, 9, 10};
  std::vector<glogs_prueba::GLog> glogs(3);
  std::vector<glogs_prueba::Grafica> graficas;
  uint8_t clave = 1;
  for (int k = 0; k < Graficas; ++k) {
    glogs_prueba::Grafica g;
    g.nombre = "G" + std::to_string(k + 1);
    g.clave = clave;
    g.clase = clases[k % std::size(clases)];
    g.frecuencia = 474000;
    g.ajustes = {200, 0, 100, 0, 0, 0, 0x40, 0x1F, 90, 10};
    g.traza = glogs_prueba::Empaquetar(glogs_prueba::Muestras_Prueba(k));
    glogs[size_t(k / 10)].claves.push_back(clave);
    graficas.push_back(g);
    // A graph with a hold trace takes the next place too.
    clave = uint8_t(clave + (g.clase == 1 || g.clase == 2 ? 2 : 1));
    if (g.clase == 1 || g.clase == 2) {
      glogs_prueba::Grafica hold;
      hold.nombre = "HOLD";
      hold.clave = uint8_t(clave - 1);
      hold.clase = 3;
      hold.ajustes.fill(0xFF);
      hold.traza = glogs_prueba::Empaquetar(glogs_prueba::Muestras_Prueba(k + 100));
      graficas.push_back(hold);
    }
  }
  for (int i = 0; i < 3; ++i) glogs[size_t(i)].nombre = "GLOG" + std::to_string(i + 1);
  Escribir_Bytes_Fichero(ruta, glogs_prueba::Fichero_G7X("Q7XDATAGLOG2", 2, glogs, graficas));

  QMdiArea area;
  Origen_Documento origen;
  origen.Fichero = ruta;
  auto* v = Abrir_Documento<TVentana_GraphLogs>(area, origen);
  auto* arbol = v ? v->findChild<QTreeWidget*>("Tree_GraphLogs") : nullptr;
  if (!arbol) {
    std::fprintf(stderr, "the graph logs could not be opened\n");
    return 2;
  }
  int marcadas = 0;
  for (QTreeWidgetItemIterator i(arbol); *i; ++i) {
    Nodo_GraphLogs::Poner_Marca(*i, 2);
    if ((*i)->parent() && (*i)->parent()->parent()) ++marcadas;
  }
  Dialogos_Guion guion;
  Poner_Dialogos(&guion);
  guion.Responder_Fichero(pdf);
  const double s = bench::Segundos([&] { v->ImprimirExecute(); });
  struct stat st {};
  if (stat(pdf.c_str(), &st) != 0 || st.st_size == 0) {
    std::fprintf(stderr, "no PDF was written\n");
    return 2;
  }
  for (const Llamada_Dialogo& l : guion.Llamadas())
    if (l.tipo == Tipo_Dialogo::Mensaje) {
      std::fprintf(stderr, "the job said: %s\n", l.texto.c_str());
      return 2;
    }
  std::printf("printing %d graphs to PDF: %.2f s (budget %.0f s)\n", marcadas, s, Presupuesto_S);
  const double t = Textos_Y_Marcas();
  if (t < 0) {
    std::fprintf(stderr, "a graph could not be drawn\n");
    return 2;
  }
  std::printf("100 graphs with their texts and marks on the recording canvas: %.3f s (budget %.0f s)\n", t,
              Presupuesto_Textos_S);
  Poner_Dialogos(nullptr);
  delete v;
  std::remove(ruta.c_str());
  if (!std::getenv("QUELTO_BENCH_CONSERVAR")) std::remove(pdf.c_str());
  else std::printf("%s\n", pdf.c_str());
  rmdir(carpeta);
  return s <= Presupuesto_S && t <= Presupuesto_Textos_S ? 0 : 1;
}
