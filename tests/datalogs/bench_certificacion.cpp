// Entering the certification mode and confirming its first step on a large data log: 200 outlets
// of 60 channels of every kind the mode takes, two of them marked as head-end inputs. The budget
// is half a second from the start button to the filled lists; the program says how long it took
// and fails above it.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Abridor_Documentos.h"
#include "Constructor_Logs.h"
#include "Cronometro_Bench.h"
#include "Globales.h"
#include "Limites_Prueba.h"
#include "Reloj.h"
#include "Reloj_Prueba.h"
#include "Ventana_DataLogs.h"

namespace {

// Outlets in the generated log; the check after opening requires exactly this many children under
// the log node.
constexpr int Tomas = 200;
constexpr int Canales = 60;
// Compared with the timed span at the end: exit code 1 above it, 0 at or below.
constexpr double Presupuesto_Ms = 500.0;

// One channel kind: its type byte, a base frequency, the step added on each pass through the mix,
// and the words it stores in every outlet.
struct Tipo_Bench {
  uint8_t tipo;
  uint32_t frecuencia_base, paso;
  std::vector<uint16_t> palabras;
};
// Eight kinds cycled over the channels. The kind with 0x80 set takes one word more than type 18
// does in the decoder tests, matching the extra optical-power word that test adds for that bit.
const Tipo_Bench Mezcla[] = {
    {0, 45250, 8000, {700, 0x8000 | 500, 120}},
    {6, 87500, 200, {650}},
    {27, 474000, 8000, {600, 300, 0x9514, 260, 0, 0, 0x00AB}},
    {1, 478000, 8000, {600, 300, 0x9514, 260}},
    {2, 306000, 8000, {500, 300, 0x0514, 300}},
    {3, 10700000, 20000, {600, 120, 0x0414, 120}},
    {9, 1000000, 10000, {600, 120}},
    {0x80 | 18, 482000, 8000, {600, 250, 40, 260, 0x040A, 0x0809, 20}},
};

std::vector<uint8_t> Fichero_Grande() {
  Fichero_Logs_Prueba cabecera;
  cabecera.modelo = "Q7X";
  cabecera.firmware = "1.90.00000";
  std::vector<uint8_t> v = cabecera.Cabecera();
  Anhadir_Cabecera_Log(v, "EDIFICIO", "ICT", 0x02, Canales, Tomas, 1, 25, 1, 10, 0, 2);
  std::vector<uint16_t> palabras;
  for (int c = 0; c < Canales; ++c) {
    // Channel c takes kind c % 8 on pass c / 8, so no two channels of one kind share a frequency:
    // channel 19 is kind 3 (type 1) on pass 2, at 478000 + 2 * 8000 = 494000.
    const Tipo_Bench& t = Mezcla[c % std::size(Mezcla)];
    const uint32_t vuelta = uint32_t(c / int(std::size(Mezcla)));
    Anhadir_Canal_Fichero(v, 0x01, t.tipo, t.frecuencia_base + t.paso * vuelta, "", "",
                          {0x40, 0x1F, 0x7C, 0x15, 1, 3, 17, 0, 1, 0});
    // The channels' words are gathered once, in channel order, and form the body of every outlet.
    palabras.insert(palabras.end(), t.palabras.begin(), t.palabras.end());
  }
  for (int k = 0; k < Tomas; ++k) {
    for (uint16_t w : Nombre_Bloque("T" + std::to_string(1000 + k))) Anhadir_U16(v, w);
    // Each outlet's words are shifted by k % 7 so the outlets differ: outlet 10 adds 3 to every
    // word.
    for (uint16_t w : palabras) Anhadir_U16(v, uint16_t(w + k % 7));
    for (uint16_t w : {0x0C19, 0x0D12, 0x052D}) Anhadir_U16(v, uint16_t(w));
  }
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  Reloj_Prueba reloj;  // the window's pauses take no time
  Poner_Reloj(&reloj);
  Codigo_Idioma = "es";
  Limites_Configuracion = Limites_Prueba();
  // mkdtemp fills in the XXXXXX. Exit code 2 marks a setup failure, kept apart from 1, which only
  // a missed budget returns.
  char carpeta[] = "/tmp/quelto-bench-certificacion-XXXXXX";
  if (!mkdtemp(carpeta)) return 2;
  Fichero_Configuracion = std::string(carpeta) + "/Configuracion.ini";
  Fichero_Idioma = std::string(carpeta) + "/Idioma.ini";
  const std::string ruta = std::string(carpeta) + "/grande.Q7X";
  Escribir_Bytes_Fichero(ruta, Fichero_Grande());

  QMdiArea area;
  Origen_Documento origen;
  origen.Fichero = ruta;
  auto* v = Abrir_Documento<TVentana_DataLogs>(area, origen);
  // The file is deleted right after opening; everything after this works through the window alone.
  std::remove(ruta.c_str());
  auto* arbol = v ? v->findChild<QTreeWidget*>("Tree_DataLogs") : nullptr;
  // A missing window or tree, or a log without exactly Tomas outlets, stops the run before
  // anything is timed.
  if (!arbol || arbol->topLevelItem(0)->child(0)->childCount() != Tomas) {
    std::fprintf(stderr, "the log could not be opened\n");
    return 2;
  }
  QTreeWidgetItem* log = arbol->topLevelItem(0)->child(0);
  // The mode's request for installation data is answered with fixed values, so starting the mode
  // needs no one to type them.
  v->Modo_ICT->Pedir_Datos_ICT = [] {
    return std::optional<Valores_ICT>(Valores_ICT{.Tipo_Informe_ICT = 1, .Num_Ramales = 4,
                                                  .Tiene_Sat = true, .Num_Antenas_Cabecera = 2,
                                                  .Num_Verticales_FO = 0});
  };

  // Only this span is timed: start the mode, mark outlets 1 and 2 (children 0 and 1) as head-end
  // inputs, then confirm step 1. The marks come before the confirmation because the step is
  // confirmed over the outlets already marked.
  const double ms = bench::Milisegundos([&] {
    v->findChild<QToolButton*>("Boton_ICT")->click();
    for (int k : {0, 1}) {
      arbol->setCurrentItem(log->child(k));
      v->Marcar_CabeceraIN->trigger();
    }
    v->findChild<QCheckBox*>("CheckBox_Paso1")->click();
  });

  const auto* amplis = v->findChild<QTreeWidget*>("Lista_Amplis");
  // Success needs mode 1, the entry step flagged as done and a non-empty head-end list; otherwise
  // exit code 2, whatever the time.
  if (v->Modo != 1 || !v->Datos_ICT.Hecho_Entrada || amplis->topLevelItemCount() == 0) {
    std::fprintf(stderr, "the first step was not confirmed\n");
    return 2;
  }
  std::printf("entering the mode and confirming step 1 with %d outlets of %d channels: %.1f ms "
              "(budget %.0f ms), %d head-end rows\n",
              Tomas, Canales, ms, Presupuesto_Ms, amplis->topLevelItemCount());
  // The window is destroyed before its configuration file is removed and the folder deleted.
  delete v;
  std::remove(Fichero_Configuracion.c_str());
  rmdir(carpeta);
  return ms <= Presupuesto_Ms ? 0 : 1;
}
