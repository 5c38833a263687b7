// Speed of the workbook layer. Targets: 50 worksheets of 10,000 formatted cells and 50 pictures,
// built through the object model and written as .xlsx, in under 3 s; a workbook of 1,000,000
// cells read back in under 10 s within 1 GB of memory. Exits 1 when a target is missed.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Excel.h"
#include "Libro_Ficheros.h"

namespace {

// Seconds on the monotonic clock since its own epoch; only the difference between two calls means
// anything.
double Ahora() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Peak resident size of this process so far, in MB, taking ru_maxrss as kilobytes. The value never
// falls, so a reading taken after Leer_Xlsx also covers whatever the process held before.
double Megas_Maximos() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return double(r.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  char plantilla[] = "/tmp/quelto-bench-libro-XXXXXX";
  if (!mkdtemp(plantilla)) return 1;
  std::string carpeta = plantilla;
  int resultado = 0;

  // The one-million-cell file is made by a child, so the reader's peak memory is its own.
  std::string grande = carpeta + "/millon.xlsx";
  // The child builds 20,000 rows x 50 columns = 1,000,000 cells. Odd columns hold numbers and even
  // columns hold text drawn from 500 distinct strings. It leaves with _exit so its memory and
  // destructors never reach the parent.
  pid_t hijo = fork();
  if (hijo == 0) {
    Libro libro;
    auto hoja = std::make_shared<Hoja>();
    hoja->nombre = "Datos";
    for (int f = 1; f <= 20000; ++f)
      for (int c = 1; c <= 50; ++c) {
        Celda celda;
        if (c % 2) {
          celda.tipo = Tipo_Valor::Numero;
          celda.numero = f * 0.25 + c;
        } else {
          celda.tipo = Tipo_Valor::Texto;
          celda.texto = "C" + std::to_string(f % 500);
        }
        hoja->celdas.emplace(Clave_Celda(f, c), std::move(celda));
      }
    libro.hojas.push_back(hoja);
    libro.activa = hoja;
    std::ofstream(grande, std::ios::binary) << Escribir_Xlsx(libro);
    _exit(0);
  }
  int estado = 0;
  // The parent must wait until the child has finished writing before it reads the file.
  waitpid(hijo, &estado, 0);

  double t0 = Ahora();
  auto leido = Leer_Xlsx(grande);
  double lectura = Ahora() - t0;
  double memoria = Megas_Maximos();
  size_t celdas = leido->hojas.front()->celdas.size();
  // The read workbook is dropped before the writing test so that its cells do not weigh on it.
  leido.reset();
  std::printf("read %zu cells: %.2f s, peak %.0f MB (targets 10 s, 1024 MB)\n", celdas, lectura, memoria);
  // A miss on any of the three only sets the exit code, so the writing test still runs.
  if (celdas != 1000000 || lectura > 10 || memoria > 1024) resultado = 1;

  // A small solid-colour BMP on disk is the picture placed once on every sheet.
  QImage imagen(120, 90, QImage::Format_RGB32);
  imagen.fill(Qt::darkGreen);
  std::string bmp = carpeta + "/Medida_OK.BMP";
  imagen.save(QString::fromStdString(bmp), "BMP");

  t0 = Ahora();
  std::string bytes;
  {
    auto excel = Excel::Crear_Aplicacion({.carpeta_libros = carpeta});
    // Add is evaluated only for its effect, and Item(1), the workbook just added, is kept.
    auto libro = (excel.Workbooks().Add(), excel.Workbooks().Item(1));
    auto hojas = libro.Worksheets();
    for (int n = 1; n <= 50; ++n) {
      // The first three sheets are taken from the new workbook as they are. Each further sheet is
      // added after the one before, so the names Log 1 to Log 50 stay in order.
      auto hoja = n <= 3 ? hojas.Item(n) : hojas.Add(Excel::Ausente, hojas.Item(n - 1));
      hoja.Name("Log " + std::to_string(n));
      std::vector<std::vector<std::string>> bloque(100, std::vector<std::string>(100));
      for (int f = 0; f < 100; ++f)
        for (int c = 0; c < 100; ++c) bloque[size_t(f)][size_t(c)] = c % 3 ? std::to_string(f * 100 + c) + ".5" : "C" + std::to_string(c);
      for (int f = 1; f <= 100; ++f) {
        std::string fila = std::to_string(f);
        // A to CV spans 100 columns. Odd rows get a two-decimal number format and even rows a text
        // format; each 10th row is also shaded and each 7th bolded.
        hoja.Range("A" + fila + ":CV" + fila).NumberFormat(f % 2 ? "0.00" : "@");
        hoja.Range("A" + fila + ":CV" + fila).Borders().LineStyle(1);
        if (f % 10 == 0) hoja.Range("A" + fila + ":CV" + fila).Interior().Color(12639424);
        if (f % 7 == 0) hoja.Range("A" + fila + ":CV" + fila).Font().Bold(true);
      }
      // The whole 100 x 100 block is written in one call after the rows are formatted.
      hoja.Range("A1").Resize(100, 100).Value(bloque);
      auto celda = hoja.Range("C17");
      hoja.Shapes().AddPicture(bmp, true, true, celda.Left() + 38, celda.Top() + 2, 10, 10);
    }
    bytes = Escribir_Xlsx(libro.Modelo());
    excel.Quit();
  }
  // The time is taken only after the block closes, so Quit and the teardown of the object model
  // count against the 3 s.
  double escritura = Ahora() - t0;
  std::printf("built and wrote 50 sheets of 10,000 formatted cells and 50 pictures: %.2f s, %zu bytes (target 3 s)\n",
              escritura, bytes.size());
  if (escritura > 3) resultado = 1;

  std::filesystem::remove_all(carpeta);
  return resultado;
}
