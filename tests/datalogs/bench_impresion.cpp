// The printed data-log report of one log of 100 outlets of 40 channels of mixed types, every node
// marked for printing, drawn into a PDF file through the print dialog's answer. The budget is 20 s;
// the program says how long it took and fails above it.
#include <QApplication>
#include <QMdiArea>
#include <QTreeWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "Abridor_Documentos.h"
#include "Constructor_Logs.h"
#include "Dialogos_Guion.h"
#include "Globales.h"
#include "Limites_Prueba.h"
#include "Reloj.h"
#include "Reloj_Prueba.h"
#include "Ventana_DataLogs.h"

namespace {

constexpr int Tomas = 100;
constexpr int Canales = 40;
constexpr double Presupuesto_S = 20.0;

struct Tipo_Bench {
  uint8_t tipo, indicadores;
  std::vector<uint16_t> palabras;
};
const Tipo_Bench Mezcla[] = {
    {1, 0x41, {600, 300, 0x9514, 260, 33}},
    {0x82, 0x01, {500, 300, 0x0514, 300, 20}},
    {3, 0x01, {600, 120, 0x0414, 120}},
    {15, 0x01, {500, 300, 0x030A, 300}},
    {18, 0x41, {600, 250, 40, 260, 0x040A, 0x0809, 101}},
    {0, 0x01, {700, 0x8000 | 500, 120}},
    {16, 0x01, {700, 460, 100, 450, 750}},
    {24, 0x01, {700, 521, 32767}},
};

std::vector<uint8_t> Fichero() {
  Fichero_Logs_Prueba cabecera;
  cabecera.modelo = "Q7X";
  cabecera.firmware = "1.90.00000";
  std::vector<uint8_t> v = cabecera.Cabecera();
  Anhadir_Cabecera_Log(v, "EDIFICIO", "IMPRESO", 0x02, Canales, Tomas, 1, 25, 1, 10, 0, 1);
  std::vector<uint16_t> palabras;
  for (int c = 0; c < Canales; ++c) {
    const Tipo_Bench& t = Mezcla[c % std::size(Mezcla)];
    Anhadir_Canal_Fichero(v, t.indicadores, t.tipo, 474000 + 8000 * uint32_t(c), "", "",
                          {0x40, 0x1F, 1, 2, 1, 3, 17, 0, 1, 0});
    palabras.insert(palabras.end(), t.palabras.begin(), t.palabras.end());
  }
  for (int k = 0; k < Tomas; ++k) {
    for (uint16_t w : Nombre_Bloque("T" + std::to_string(100 + k))) Anhadir_U16(v, w);
    for (uint16_t w : palabras) Anhadir_U16(v, uint16_t(w + k % 7));
    for (uint16_t w : {0x0C19, 0x0D12, 0x052D}) Anhadir_U16(v, uint16_t(w));
  }
  return v;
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
  const auto inicio = std::chrono::steady_clock::now();
  v->ImprimirExecute();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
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
