// Speed of the channel-plan window's spreadsheet exchange.
//  1. Export: 50 terrestrial plans, the first of 256 channels and the others of 93 (all that the
//     meter's two banks hold beside it), from the button to the saved workbook.
//  2. The same writing at the full size the meter allows per plan: 50 sheets of 256 channels
//     through the export's column writer and the .xlsx writer. Budget for 1 and 2: 2 s.
//  3. Import: 50 worksheets of 253 channel rows into an empty window, from the button to the end,
//     without the import's own pauses (2 s, then 200 ms a plan), which a clock of its own skips;
//     the plan store fills up after some 19 worksheets and the rest are refused row by row,
//     each giving no plan.
//     Budget: 15 s.
// The program prints each time and fails above a budget.
#include <QApplication>
#include <QMdiArea>
#include <QTabWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Abridor_Documentos.h"
#include "Columna_Excel.h"
#include "Cronometro_Bench.h"
#include "Datalogs_interfaz.h"
#include "Dialogos_Guion.h"
#include "Excel.h"
#include "Globales.h"
#include "Libro_Ficheros.h"
#include "Reloj.h"
#include "Reloj_Sin_Pausas.h"
#include "Ventana_PlanesCanales.h"
#include "apoyo_planes.h"

namespace {

constexpr double Presupuesto_Exportar_s = 2.0;
constexpr double Presupuesto_Importar_s = 15.0;

// A new workbook of `n` sheets, each filled by `llenar(hoja, number from 1)`, as .xlsx bytes.
std::string Libro_De_Hojas(int n, const std::function<void(Excel::Worksheet, int)>& llenar) {
  Excel::Application app_excel = Excel::Crear_Aplicacion();
  Excel::Workbooks libros = app_excel.Workbooks();
  libros.Add();
  Excel::Worksheets hojas = libros.Item(1).Worksheets();
  for (int i = 3; i < n; ++i) hojas.Add();
  for (int i = 1; i <= n; ++i) llenar(hojas.Item(i), i);
  const std::string bytes = Escribir_Xlsx(libros.Item(1).Modelo());
  app_excel.Quit();
  return bytes;
}

TVentana_PlanesCanales* Abrir(QMdiArea& area, const Carpeta_Temporal& carpeta, const Conjunto_Prueba& c,
                              const std::string& nombre) {
  const std::string fichero = carpeta.Ruta(nombre);
  Escribir_Fichero(fichero, Bytes_C7X(c, Bytes_Identidad("01/01/2024", "10:00", "Q7X SMPL", "1.52.00000",
                                                         "0123456789ABCD")));
  Origen_Documento origen;
  origen.Fichero = fichero;
  return Abrir_Documento<TVentana_PlanesCanales>(area, origen);
}

// 253 rows of channels 1 MHz apart.
std::string Hoja_Llena(Excel::Worksheet hoja) {
  std::vector<std::string> columnas[4];
  for (int r = 0; r < 253; ++r) {
    columnas[0].push_back("CH" + std::to_string(r));
    columnas[1].push_back(std::to_string(474 + r) + ".00");
    columnas[2].push_back("Off");
    columnas[3].push_back("8.00");
  }
  const char* letras[4] = {"A", "B", "C", "D"};
  for (int c = 0; c < 4; ++c) Escribir_Columna_Excel(columnas[c], 253, hoja.Range(std::string(letras[c]) + "1"));
  return hoja.Name();
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  Carpeta_Temporal carpeta;
  Dialogos_Guion guion;
  Poner_Dialogos(&guion);
  Reloj_Sin_Pausas reloj;
  Poner_Reloj(&reloj);
  Sin_Logo = 1;
  Excel::Parametros_Instalados excel({.carpeta_libros = carpeta.Ruta("libros")});
  QMdiArea area;
  area.resize(1100, 900);
  area.show();
  bool bien = true;

  // 1. Export through the window.
  Conjunto_Prueba c;
  for (int i = 0; i < 50; ++i) c.planes.push_back({1, "T" + std::to_string(i), 0, Canales_Prueba(i == 0 ? 256 : 93), {0, 0}});
  Disponer_Direcciones(c);
  TVentana_PlanesCanales* v = Abrir(area, carpeta, c, "exportar.C7X");
  if (!v || v->Planes_Terrestres != 50) {
    std::fprintf(stderr, "the plan set did not open\n");
    return 2;
  }
  const double exportar = bench::Segundos([&] { v->ExportarExcel_Terrestre->trigger(); });
  if (guion.Llamadas().empty() || guion.Ultima().tipo != Tipo_Dialogo::Abrir_URL) {
    std::fprintf(stderr, "the export left no workbook\n");
    return 2;
  }
  std::printf("export of 50 plans (256 + 49 x 93 channels): %.3f s (budget %.1f s)\n", exportar, Presupuesto_Exportar_s);
  bien = bien && exportar < Presupuesto_Exportar_s;

  // 2. 50 sheets of 256 channels through the column writer and the file writer.
  const double escribir = bench::Segundos([&] {
    const std::string bytes = Libro_De_Hojas(50, [](Excel::Worksheet hoja, int i) {
      hoja.Name("P" + std::to_string(i));
      std::vector<std::string> columna = {"Frequency"};
      for (int k = 0; k < 256; ++k) columna.push_back(std::to_string(474 + k) + ".00");
      for (const char* letra : {"A13", "B13", "C13", "D13"}) Escribir_Columna_Excel(columna, 257, hoja.Range(letra));
    });
    if (bytes.size() < 1000) bien = false;
  });
  std::printf("50 sheets of 256 channels written and packed: %.3f s (budget %.1f s)\n", escribir, Presupuesto_Exportar_s);
  bien = bien && escribir < Presupuesto_Exportar_s;

  // 3. Import of 50 full worksheets.
  const std::string libro = carpeta.Ruta("cincuenta.xlsx");
  {
    const std::string bytes = Libro_De_Hojas(50, [](Excel::Worksheet hoja, int i) {
      hoja.Name("H" + std::to_string(i));
      Hoja_Llena(hoja);
    });
    Escribir_Fichero(libro, Bytes(bytes.begin(), bytes.end()));
  }
  TVentana_PlanesCanales* w = Abrir(area, carpeta, Conjunto_Prueba{}, "importar.C7X");
  if (!w) {
    std::fprintf(stderr, "the empty plan set did not open\n");
    return 2;
  }
  guion.Limpiar();
  guion.Responder_Fichero(libro);
  guion.Responder(Respuesta_Dialogo::No);
  const double importar = bench::Segundos([&] { w->Importar_Plan->trigger(); });
  std::printf("import of 50 worksheets of 253 rows: %.3f s besides %.1f s of pauses (budget %.1f s); "
              "%d plans, %u channels, %zu rows refused\n",
              importar, reloj.Milisegundos() / 1000.0, Presupuesto_Importar_s, w->Planes_Importados,
              w->Interfaz->Planes->Num_Canales, w->Errores_Importacion.size());
  // Every plan of the window came from a sheet and every row was taken or listed.
  const TDatalogs_planes& planes = *w->Interfaz->Planes;
  bien = bien && importar < Presupuesto_Importar_s && w->Planes_Importados == int(planes.Num_Planes) &&
         planes.Num_Canales + w->Errores_Importacion.size() == 50 * 253;

  Poner_Reloj(nullptr);
  Poner_Dialogos(nullptr);
  return bien ? 0 : 1;
}
