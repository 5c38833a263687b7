// Speed and memory of reading a picture for its place (Imagen_Acotada.h), as the logo is read by
// the personal-data dialog, a workbook's sheet, a document's footer and a printed page: each
// reading of a camera's photograph of 40 and of 96 megapixels, of a baseline JPEG header claiming
// 256 megapixels and of a JPEG header claiming 30000 x 30000, in a child of its own so that its
// peak memory is its alone. Targets: each under 1 s, each peak under 100 MB above the process at
// rest. Exits 1 when a target is missed.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <string>

#include "Imagen_Acotada.h"
#include "Imagenes_Prueba.h"

namespace {

double Ahora() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double Megas_Maximos() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return double(r.ru_maxrss) / 1024.0;
}

struct Medida {
  double segundos = 0, megas = 0;
  int fallo = -1;
};

// One reading in a child: its time and how far its peak rose above what it held before.
Medida Medir(const std::string& bytes, QSize lugar) {
  int tubo[2];
  if (pipe(tubo) != 0) return {};
  const pid_t hijo = fork();
  if (hijo == 0) {
    close(tubo[0]);
    const double antes = Megas_Maximos();
    const double t = Ahora();
    const Imagen_Acotada leida = Decodificar_Imagen_Acotada(bytes, lugar);
    Medida m{Ahora() - t, Megas_Maximos() - antes, int(leida.fallo)};
    _exit(write(tubo[1], &m, sizeof m) == ssize_t(sizeof m) ? 0 : 1);
  }
  close(tubo[1]);
  Medida m;
  if (read(tubo[0], &m, sizeof m) != ssize_t(sizeof m)) m = {};
  close(tubo[0]);
  waitpid(hijo, nullptr, 0);
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const struct {
    const char* caso;
    std::string bytes;
  } casos[] = {
      {"camera photograph 7296 x 5472", JPEG_Prueba(7296, 5472)},
      {"panorama 12000 x 8000", JPEG_Prueba(12000, 8000)},
      {"header claiming 16384 x 16384", JPEG_Con_Tamano(JPEG_Prueba(16, 16), 16384, 16384)},
      {"header claiming 30000 x 30000", JPEG_Con_Tamano(JPEG_Prueba(16, 16), 30000, 30000)},
  };
  const struct {
    const char* nombre;
    QSize lugar;
  } lugares[] = {{"dialog panel", {276, 136}},
                 {"workbook logo area", Caja_Puntos(144, 90)},
                 {"printed page at 1200 dpi", {1900, 1330}}};
  int resultado = 0;
  for (const auto& c : casos)
    for (const auto& l : lugares) {
      const Medida m = Medir(c.bytes, l.lugar);
      const bool bien = m.fallo >= 0 && m.segundos < 1.0 && m.megas < 100.0;
      std::printf("%-32s %-26s %7.3f s %7.1f MB peak  %s%s\n", c.caso, l.nombre, m.segundos, m.megas,
                  m.fallo == 0 ? "read" : m.fallo == 3 ? "too many pixels" : "refused", bien ? "" : "  MISSED");
      if (!bien) resultado = 1;
    }
  return resultado;
}
