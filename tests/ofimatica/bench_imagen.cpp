// Speed and memory of reading a picture for its place (Imagen_Acotada.h), as the logo is read by
// the personal-data dialog, a workbook's sheet, a document's footer and a printed page: each
// reading of a camera's photograph of 40 and of 96 megapixels, of a baseline JPEG header claiming
// 256 megapixels and of a JPEG header claiming 30000 x 30000, of a top-down BMP, of progressive
// JPEGs of 12 megapixels at 4:4:4 and of 24 and 32 at 4:2:0, of a JPEG whose last scan comes
// 10,000 times more, and of the largest square grey progressive picture taken with its last scan
// sent 500 times more; coded arithmetically, of photographs of 24 megapixels (baseline and
// progressive) and 12 (progressive at 4:4:4), of a gradient of 256 megapixels, of a three-scan
// grey picture of 32 megapixels and the same with its refinement sent 30 times more without data,
// of 17 KB whose blocks hold only their last coefficient in 255 scans, and of 2 KB claiming
// 256 megapixels of large coefficients past its data; each in a child of its own so that its peak
// memory is its alone. Targets: each under 1 s (a progressive picture, one of many scans, or one
// coded arithmetically, under 2 s; the three-scan picture with its empty refinements, 3 s),
// each peak under 100 MB above the process at rest besides what a progressive picture's
// coefficients take. Exits 1 when a target is missed.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "Imagen_Acotada.h"
#include "Trabajo_JPEG.h"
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
  // The largest square progressive picture the toolkit decoded whole (its limit at four bytes a
  // pixel), in grey: the most blocks one scan of one component goes over.
  const int lado_gris = int(std::sqrt(double(MAXIMO_BYTES_ENTERA / 4)));
  const struct {
    std::string caso;
    std::string bytes;
    double segundos;
    double coeficientes;  // MB a progressive picture holds while it is read
  } casos[] = {
      {"camera photograph 7296 x 5472", JPEG_Prueba(7296, 5472), 1, 0},
      {"panorama 12000 x 8000", JPEG_Prueba(12000, 8000), 1, 0},
      {"header claiming 16384 x 16384", JPEG_Con_Tamano(JPEG_Prueba(16, 16), 16384, 16384), 1, 0},
      {"header claiming 30000 x 30000", JPEG_Con_Tamano(JPEG_Prueba(16, 16), 30000, 30000), 1, 0},
      {"top-down BMP 1000 x 750", BMP_Arriba_Abajo(1000, 750), 1, 0},
      {"progressive 4000 x 3000 4:4:4", JPEG_Progresivo(4000, 3000, Muestreo::Color_444), 2, 4000.0 * 3000 * 6 / 1e6},
      {"progressive 6000 x 4000 4:2:0", JPEG_Progresivo(6000, 4000, Muestreo::Color_420), 2, 6000.0 * 4000 * 3 / 1e6},
      {"progressive 6960 x 4640 4:2:0", JPEG_Progresivo(6960, 4640, Muestreo::Color_420), 2, 6960.0 * 4640 * 3 / 1e6},
      {"1000 x 750, last scan 10,000 more",
       JPEG_Pasadas_Repetidas(JPEG_Progresivo(1000, 750, Muestreo::Color_420), 10000), 2, 0},
      {"grey " + std::to_string(lado_gris) + "^2, last scan 500 more",
       JPEG_Pasadas_Repetidas(JPEG_Progresivo(lado_gris, lado_gris, Muestreo::Gris), MAXIMO_PASADAS_JPEG), 2,
       double(lado_gris) * lado_gris * 2 / 1e6},
      // Coded arithmetically: what encoders write, up to the largest sizes taken, and files made
      // to keep the decoder deciding.
      {"arith. photograph 6000 x 4000 4:2:0", JPEG_Aritmetico(6000, 4000, Muestreo::Color_420, false), 2, 0},
      {"arith. progressive 6000 x 4000 4:2:0", JPEG_Aritmetico(6000, 4000, Muestreo::Color_420, true), 2,
       6000.0 * 4000 * 3 / 1e6},
      {"arith. progressive 4000 x 3000 4:4:4", JPEG_Aritmetico(4000, 3000, Muestreo::Color_444, true), 2,
       4000.0 * 3000 * 6 / 1e6},
      {"arith. gradient 16384 x 16384", JPEG_Prueba(16384, 16384, false, true), 2, 0},
      {"arith. grey 5792^2 in 3 scans", JPEG_Tres_Pasadas(5792), 2, 5792.0 * 5792 * 2 / 1e6},
      // Its three scans cost what a 6.5 MB photograph coded arithmetically costs (1.5 s or more),
      // then the empty ones what the bound lets them.
      {"the same, refinement 30 more empty", JPEG_Pasadas_Repetidas(JPEG_Tres_Pasadas(5792), 30, true), 3,
       5792.0 * 5792 * 2 / 1e6},
      {"arith. 17 KB, last coefficients x255", JPEG_Ultimo_Coeficiente(5792, 255), 2, 5792.0 * 5792 * 2 / 1e6},
      {"arith. 2 KB claiming 16384^2", JPEG_Magnitudes_Sin_Datos(16384), 2, 0},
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
      const bool bien = m.fallo >= 0 && m.segundos < c.segundos && m.megas < 100.0 + c.coeficientes;
      const char* veredicto = m.fallo == 0   ? "read"
                              : m.fallo == 3 ? "too many pixels"
                              : m.fallo == 4 ? "too many scans"
                              : m.fallo == 5 ? "too much work"
                                             : "refused";
      std::printf("%-38s %9zu B %-26s %7.3f s %7.1f MB peak  %s%s\n", c.caso.c_str(), c.bytes.size(), l.nombre,
                  m.segundos, m.megas, veredicto, bien ? "" : "  MISSED");
      if (!bien) resultado = 1;
    }
  return resultado;
}
