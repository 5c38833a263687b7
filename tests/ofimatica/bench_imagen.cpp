// Speed and memory of reading a picture for its place (Imagen_Acotada.h), as the logo is read by
// the personal-data dialog, a workbook's sheet, a document's footer and a printed page. Each
// reading runs in a child of its own, so that its peak memory and its CPU time (every thread's)
// are its alone.
//
// The yardstick is the costliest photograph that encoders write at the largest size taken: 32
// megapixels at full colour resolution, coded arithmetically with the deepest script of
// successive approximation (6912 x 4608 at quality 90), read at the same place in the same run.
// Every reading's CPU time is printed as a ratio to it. It and its siblings (6912 x 4608 at
// quality 85, 5792 x 5792 at 90) must be taken, with the pixels libjpeg itself gives them.
//
// The rows: the pictures users have (cameras' photographs of 40 and 96 megapixels, progressive
// pictures, arithmetic photographs, BMPs) and the files made to keep a reader busy that are
// known; then the sweep: every kind of scan (DC first, DC refinement, AC first, AC refinement) x
// coding x its bits (Al 0 and the deepest) x restart interval (none, every MCU) x components (1, 3,
// 4) x data (none, large values, each block's last coefficient), repeated up to the scan limit or
// 10 MB over the largest square picture taken; the same coded arithmetically without data over
// pictures of extreme proportions; and a few hundred bytes claiming extreme proportions.
//
// Targets: no reading above 1.25 times the yardstick's time (a reading past it is read three times
// more beside the yardstick, and judged by the median ratio); a picture users have that is taken
// under 1 s (a progressive, multi-scan or arithmetic one under 2 s, the photographs of the deep
// script excepted); each peak under 100 MB above the process at rest besides what a progressive
// picture's coefficients take. Exits 1 when a target is missed.
//
//   build/quelto-bench-imagen              every row, the sweep included (about half an hour)
//   build/quelto-bench-imagen FILTER       only the rows whose name holds FILTER (the yardstick
//                                          is always read)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Barrido_JPEG.h"
#include "Imagen_Acotada.h"
#include "Imagenes_Prueba.h"
#include "Trabajo_JPEG.h"

namespace {

double Segundos_CPU() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + 1e-6 * double(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
}

double Megas_Maximos() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return double(r.ru_maxrss) / 1024.0;
}

struct Medida {
  double segundos = 0, megas = 0, precio = 0;  // CPU time; peak rise; priced work as a share of the bound
  int fallo = -1;
  bool pixeles = true;  // the picture libjpeg itself gives, where it was compared
};

// One reading in a child: its CPU time and how far its peak rose above what it held before.
Medida Medir(const std::string& bytes, QSize lugar) {
  int tubo[2];
  if (pipe(tubo) != 0) return {};
  const pid_t hijo = fork();
  if (hijo == 0) {
    close(tubo[0]);
    const double antes = Megas_Maximos();
    const double t = Segundos_CPU();
    const Imagen_Acotada leida = Decodificar_Imagen_Acotada(bytes, lugar);
    Medida m{Segundos_CPU() - t, Megas_Maximos() - antes, double(leida.trabajo) / double(MAXIMO_TRABAJO_JPEG),
             int(leida.fallo)};
    _exit(write(tubo[1], &m, sizeof m) == ssize_t(sizeof m) ? 0 : 1);
  }
  close(tubo[1]);
  Medida m;
  if (read(tubo[0], &m, sizeof m) != ssize_t(sizeof m)) m = {};
  close(tubo[0]);
  waitpid(hijo, nullptr, 0);
  return m;
}

const char* Veredicto(int fallo) {
  switch (Imagen_Acotada::Fallo(fallo)) {
    case Imagen_Acotada::Fallo::Ninguno: return "read";
    case Imagen_Acotada::Fallo::Demasiados_Pixeles: return "too many pixels";
    case Imagen_Acotada::Fallo::Demasiadas_Pasadas: return "too many scans";
    case Imagen_Acotada::Fallo::Demasiado_Trabajo: return "too much work";
    default: return fallo < 0 ? "no answer" : "refused";
  }
}

struct Lugar {
  const char* nombre;
  QSize tam;
};
const Lugar LUGARES[] = {{"dialog panel", {276, 136}},
                         {"workbook logo area", Caja_Puntos(144, 90)},
                         {"printed page at 1200 dpi", {1900, 1330}}};

struct Caso {
  std::string nombre;
  std::string bytes;
  double segundos;      // the target when it is taken (0: only the ratio)
  double coeficientes;  // MB a progressive picture holds while it is read
  bool todos_lugares;   // read at every place, or only the dialog's
  std::optional<Forma_JPEG> forma = {};  // a shape of the sweep, made only when it is read
};

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const std::string filtro = argc > 1 ? argv[1] : "";
  int resultado = 0;

  // The yardstick and its siblings, at every place: taken, with libjpeg's own pixels (read for a
  // place of an eighth of their size, which libjpeg gives without any scaling afterwards).
  const struct {
    const char* nombre;
    int ancho, alto, calidad;
  } fotos[] = {{"deep-script photograph 6912 x 4608 q90", 6912, 4608, 90},
               {"deep-script photograph 6912 x 4608 q85", 6912, 4608, 85},
               {"deep-script photograph 5792 x 5792 q90", 5792, 5792, 90}};
  std::vector<double> patron[std::size(LUGARES)];
  const auto medir_patron = [&] {
    const std::string& foto = JPEG_Foto_Guion_Profundo(6912, 4608, 90);
    for (size_t l = 0; l < std::size(LUGARES); ++l) patron[l].push_back(Medir(foto, LUGARES[l].tam).segundos);
  };
  const auto referencia = [&](size_t l) {
    std::vector<double> v = patron[l];
    std::nth_element(v.begin(), v.begin() + ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  medir_patron();
  for (const auto& f : fotos) {
    const std::string& jpeg = JPEG_Foto_Guion_Profundo(f.ancho, f.alto, f.calidad);
    const Imagen_Acotada leida = Decodificar_Imagen_Acotada(jpeg, QSize(f.ancho / 8, f.alto / 8));
    const QImage suya = JPEG_Por_Libjpeg(jpeg, 1);
    const bool pixeles = leida && leida.imagen.size() == suya.size() &&
                         std::memcmp(leida.imagen.constBits(), suya.constBits(), size_t(suya.sizeInBytes())) == 0;
    for (size_t l = 0; l < std::size(LUGARES); ++l) {
      const Medida m = Medir(jpeg, LUGARES[l].tam);
      const bool bien = m.fallo == 0 && pixeles;
      std::printf("%-56s %9zu B %-24s %7.3f s  x%5.2f  priced %4.2f %7.1f MB  %s%s%s\n", f.nombre, jpeg.size(),
                  LUGARES[l].nombre, m.segundos, m.segundos / referencia(l), m.precio, m.megas, Veredicto(m.fallo),
                  pixeles ? "" : ", other pixels", bien ? "" : "  MISSED");
      if (!bien) resultado = 1;
    }
  }

  // The largest square progressive picture the toolkit decoded whole (its limit at four bytes a
  // pixel), in grey: the most blocks one scan of one component goes over.
  const int lado = int(std::sqrt(double(MAXIMO_BYTES_ENTERA / 4)));
  const double coef_lado = double(lado) * lado * 2 / 1e6;
  std::vector<Caso> casos = {
      {"camera photograph 7296 x 5472", JPEG_Prueba(7296, 5472), 1, 0, true},
      {"panorama 12000 x 8000", JPEG_Prueba(12000, 8000), 1, 0, true},
      {"header claiming 16384 x 16384", JPEG_Con_Tamano(JPEG_Prueba(16, 16), 16384, 16384), 1, 0, true},
      {"header claiming 30000 x 30000", JPEG_Con_Tamano(JPEG_Prueba(16, 16), 30000, 30000), 1, 0, true},
      // Decoded by eighths wide enough to cover a page both ways (24563 x 1500), then scaled
      // through a copy of 32 bits a pixel.
      {"header claiming 65500 x 4000", JPEG_Con_Tamano(JPEG_Prueba(16, 16), 65500, 4000), 0, 24563.0 * 1500 * 11 / 1e6,
       true},
      {"top-down BMP 1000 x 750", BMP_Arriba_Abajo(1000, 750), 1, 0, true},
      {"progressive 4000 x 3000 4:4:4", JPEG_Progresivo(4000, 3000, Muestreo::Color_444), 2, 4000.0 * 3000 * 6 / 1e6,
       true},
      {"progressive 6000 x 4000 4:2:0", JPEG_Progresivo(6000, 4000, Muestreo::Color_420), 2, 6000.0 * 4000 * 3 / 1e6,
       true},
      {"progressive 6960 x 4640 4:2:0", JPEG_Progresivo(6960, 4640, Muestreo::Color_420), 2, 6960.0 * 4640 * 3 / 1e6,
       true},
      {"1000 x 750, last scan 10,000 more", JPEG_Pasadas_Repetidas(JPEG_Progresivo(1000, 750, Muestreo::Color_420), 10000),
       0, 0, true},
      {"grey " + std::to_string(lado) + "^2, last scan 500 more",
       JPEG_Pasadas_Repetidas(JPEG_Progresivo(lado, lado, Muestreo::Gris), MAXIMO_PASADAS_JPEG), 0, coef_lado, true},
      {"arith. photograph 6000 x 4000 4:2:0", JPEG_Aritmetico(6000, 4000, Muestreo::Color_420, false), 2, 0, true},
      {"arith. progressive 6000 x 4000 4:2:0", JPEG_Aritmetico(6000, 4000, Muestreo::Color_420, true), 2,
       6000.0 * 4000 * 3 / 1e6, true},
      {"arith. progressive 4000 x 3000 4:4:4", JPEG_Aritmetico(4000, 3000, Muestreo::Color_444, true), 2,
       4000.0 * 3000 * 6 / 1e6, true},
      {"arith. gradient 16384 x 16384", JPEG_Prueba(16384, 16384, false, true), 2, 0, true},
      {"arith. grey 5792^2 in 3 scans", JPEG_Tres_Pasadas(5792), 2, coef_lado, true},
      {"the same, refinement 30 more empty", JPEG_Pasadas_Repetidas(JPEG_Tres_Pasadas(5792), 30, true), 0, coef_lado,
       true},
      {"arith. 17 KB, last coefficients x255", JPEG_Ultimo_Coeficiente(5792, 255), 0, coef_lado, true},
      {"arith. 2 KB claiming 16384^2", JPEG_Magnitudes_Sin_Datos(16384), 0, 0, true},
  };
  for (const auto& [ancho, alto] : {std::pair{63488, 255}, std::pair{64512, 511}, std::pair{255, 63488},
                                    std::pair{65500, 65}, std::pair{8192, 4096}})
    casos.push_back({"few bytes claiming " + std::to_string(ancho) + " x " + std::to_string(alto) + " in CMYK",
                     JPEG_Proporcion_Extrema(ancho, alto), 0, double(ancho) * alto * 4 * 2 / 1e6, true});
  const auto coeficientes = [](const Forma_JPEG& f) { return double(f.ancho) * f.alto * f.componentes * 2 / 1e6; };
  for (const Forma_JPEG& f : Formas_Barrido(lado, lado))
    casos.push_back({f.Nombre(), {}, 0, coeficientes(f), false, f});
  for (const auto& [ancho, alto] : {std::pair{65472, 512}, std::pair{512, 65472}})
    for (const Forma_JPEG& f : Formas_Barrido(ancho, alto))
      if (f.datos == Datos_Pasada::Ninguno && f.componentes != 3 && f.aritmetico)
        casos.push_back({f.Nombre(), {}, 0, coeficientes(f), true, f});

  int hechas = 0;
  for (Caso& c : casos) {
    if (c.nombre.find(filtro) == std::string::npos) continue;
    if (c.forma) c.bytes = JPEG_Forma(*c.forma, size_t{10} << 20, MAXIMO_PASADAS_JPEG);
    for (size_t l = 0; l < (c.todos_lugares ? std::size(LUGARES) : 1); ++l) {
      const Medida m = Medir(c.bytes, LUGARES[l].tam);
      double razon = m.segundos / referencia(l);
      // Identical work varies by a quarter here from one minute to the next, the yardstick's
      // included: a reading past the target is read three times, each beside a reading of the
      // yardstick, and judged by the median of the three ratios.
      const bool otra_vez = razon > 1.25;
      if (otra_vez) {
        const std::string& foto = JPEG_Foto_Guion_Profundo(6912, 4608, 90);
        double r[3];
        for (double& ri : r) ri = Medir(c.bytes, LUGARES[l].tam).segundos / Medir(foto, LUGARES[l].tam).segundos;
        std::sort(std::begin(r), std::end(r));
        razon = r[1];
      }
      const bool bien = m.fallo >= 0 && razon <= 1.25 && (m.fallo != 0 || c.segundos == 0 || m.segundos < c.segundos) &&
                        m.megas < 100.0 + c.coeficientes;
      std::printf("%-56s %9zu B %-24s %7.3f s  x%5.2f  priced %4.2f %7.1f MB  %s%s%s\n", c.nombre.c_str(), c.bytes.size(),
                  LUGARES[l].nombre, m.segundos, razon, m.precio, m.megas, Veredicto(m.fallo),
                  otra_vez ? " (beside it: median of 3)" : "", bien ? "" : "  MISSED");
      std::fflush(stdout);
      if (!bien) resultado = 1;
    }
    c.bytes.clear();
    c.bytes.shrink_to_fit();
    // The yardstick again now and then, so that the ratios follow what the machine does meanwhile.
    if (++hechas % 25 == 0) medir_patron();
  }
  std::printf("yardstick (median of %zu readings): %.3f s, %.3f s, %.3f s\n", patron[0].size(), referencia(0),
              referencia(1), referencia(2));
  return resultado;
}
