// Speed and memory of reading a picture for its place (Imagen_Acotada.h), as the logo is read by
// the personal-data dialog, a workbook's sheet, a document's footer and a printed page. Each
// reading runs in a child of its own, so that its peak memory and its CPU time (every thread's)
// are its alone.
//
// The yardstick is the costliest photograph that the encoders' own tools write within the logo's
// size limit (10 MiB): the sweep of Barrido_Fotos.h (either coding, the deepest scripts of
// successive approximation, grey, 4:4:4 and the usual subsamplings, 32 megapixels and 5792 x 5792,
// contents from flat to grainy and finely textured, each at the highest quality within the limit)
// is made first, and the photograph priced highest is read beside the others at each place, again
// and again, so that its median follows what the machine does meanwhile. Every reading's CPU time
// is printed as a ratio to it at the same place.
//
// The rows, each read for the dialog panel, the workbook's logo area and a printed page at
// 1200 dpi: every photograph of the sweep; the pictures users have (cameras' photographs,
// progressive pictures, BMPs) and the files made to keep a reader busy that are known; then the
// sweep of shapes (Barrido_JPEG.h): every kind of scan (sequential, DC first, DC refinement, AC
// first, AC refinement) x coding x its bits (Al 0 and the deepest) x restart interval (none, every
// MCU) x components (1, 3, 4) x data (none, large values, each block's last coefficient, restart
// markers only), Huffman's without data also with codes of 16 bits, repeated up to the scan limit
// or 10 MB over the largest square picture taken; the same coded arithmetically without data over
// pictures of extreme proportions; and a few hundred bytes claiming extreme proportions.
//
// Targets, judged only by ratios: every photograph of the sweep taken, with the pixels libjpeg
// itself gives it; no reading above 1.25 times the yardstick's time (a reading past it is read
// three times more, each beside the yardstick, and judged by the median ratio); each peak under
// 100 MB above the process at rest besides what a progressive picture's coefficients take. Exits
// 1 when a target is missed.
//
//   build/quelto-bench-imagen              every row (about two hours, the sweep of photographs
//                                          made on every processor first)
//   build/quelto-bench-imagen FILTER       only the rows whose name holds FILTER (the photographs
//                                          of the costliest script are always made, to find the
//                                          yardstick)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Barrido_Fotos.h"
#include "Barrido_JPEG.h"
#include "Imagen_Acotada.h"
#include "Imagenes_Prueba.h"
#include "Trabajo_JPEG.h"

namespace {

constexpr size_t LIMITE_LOGO = size_t{10} << 20;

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

// A photograph read for a place of an eighth of its size, which libjpeg gives without any scaling
// afterwards: whether it is taken with the pixels libjpeg itself gives it, and its price (the same
// at every place).
struct Lectura_Foto {
  bool pixeles;
  double precio;
};
Lectura_Foto Leer_Foto(const std::string& jpeg, QSize tamano) {
  const Imagen_Acotada leida = Decodificar_Imagen_Acotada(jpeg, QSize(tamano.width() / 8, tamano.height() / 8));
  const QImage suya = JPEG_Por_Libjpeg(jpeg, 1);
  return {leida && leida.imagen.size() == suya.size() &&
              std::memcmp(leida.imagen.constBits(), suya.constBits(), size_t(suya.sizeInBytes())) == 0,
          double(leida.trabajo) / double(MAXIMO_TRABAJO_JPEG)};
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
  double coeficientes;  // MB a progressive picture holds while it is read
  bool foto = false;    // a photograph of the sweep: taken, with libjpeg's pixels
  std::optional<Forma_JPEG> forma = {};  // a shape of the sweep, made only when it is read
  Lectura_Foto lectura = {true, 0};      // a photograph's, as it was made
};

// The photographs of the sweep at the limit, made on every processor; those whose name does not
// hold `filtro` are left unmade, but for the costliest script's, among which the yardstick is.
std::vector<Caso> Fotos_Al_Limite(const std::string& filtro) {
  std::vector<Foto_Codificador> ajustes;
  for (const Foto_Codificador& f : Fotos_Barrido())
    if (f.Nombre().find(filtro) != std::string::npos || (f.guion == Guion_Foto::Ambos && f.aritmetico))
      ajustes.push_back(f);
  std::vector<Caso> fotos(ajustes.size());
  std::atomic<size_t> siguiente{0};
  std::vector<std::thread> hilos;
  for (unsigned h = 0; h < std::max(1u, std::thread::hardware_concurrency()); ++h)
    hilos.emplace_back([&] {
      for (size_t i; (i = siguiente++) < ajustes.size();) {
        const Foto_Codificador& f = ajustes[i];
        Foto_Limite foto = JPEG_Foto_Al_Limite(f, LIMITE_LOGO);
        const int componentes = f.muestreo == Muestreo::Gris ? 1 : 3;
        const bool progresiva = f.guion != Guion_Foto::Secuencial;
        const Lectura_Foto lectura = Leer_Foto(foto.jpeg, QSize(f.ancho, f.alto));
        fotos[i] = {f.Nombre() + " q" + std::to_string(foto.calidad), std::move(foto.jpeg),
                    progresiva ? double(f.ancho) * f.alto * componentes * 2 / 1e6 : 0, true, {}, lectura};
      }
    });
  for (std::thread& h : hilos) h.join();
  return fotos;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const std::string filtro = argc > 1 ? argv[1] : "";
  int resultado = 0;

  std::vector<Caso> fotos = Fotos_Al_Limite(filtro);
  // The yardstick: the photograph priced highest (its price is the same at every place).
  size_t costosa = 0;
  double precio_maximo = 0;
  for (size_t i = 0; i < fotos.size(); ++i) {
    std::printf("%-56s %9zu B  priced %5.3f%s\n", fotos[i].nombre.c_str(), fotos[i].bytes.size(), fotos[i].lectura.precio,
                fotos[i].lectura.pixeles ? "" : "  not libjpeg's pixels");
    if (fotos[i].lectura.precio > precio_maximo) {
      precio_maximo = fotos[i].lectura.precio;
      costosa = i;
    }
  }
  std::fflush(stdout);
  const std::string patron_bytes = fotos[costosa].bytes;
  std::printf("yardstick: %s, priced %.3f of the bound\n", fotos[costosa].nombre.c_str(), precio_maximo);
  std::fflush(stdout);
  std::vector<double> patron[std::size(LUGARES)];
  const auto medir_patron = [&] {
    for (size_t l = 0; l < std::size(LUGARES); ++l) patron[l].push_back(Medir(patron_bytes, LUGARES[l].tam).segundos);
  };
  const auto referencia = [&](size_t l) {
    std::vector<double> v = patron[l];
    std::nth_element(v.begin(), v.begin() + ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  for (int k = 0; k < 3; ++k) medir_patron();

  // The largest square progressive picture the toolkit decoded whole (its limit at four bytes a
  // pixel), in grey: the most blocks one scan of one component goes over.
  const int lado = int(std::sqrt(double(MAXIMO_BYTES_ENTERA / 4)));
  const double coef_lado = double(lado) * lado * 2 / 1e6;
  std::vector<Caso> casos;
  for (Caso& f : fotos)
    if (f.nombre.find(filtro) != std::string::npos) casos.push_back(std::move(f));
  fotos.clear();
  const std::vector<Caso> conocidos = {
      {"camera photograph 7296 x 5472", JPEG_Prueba(7296, 5472), 0},
      {"panorama 12000 x 8000", JPEG_Prueba(12000, 8000), 0},
      {"header claiming 16384 x 16384", JPEG_Con_Tamano(JPEG_Prueba(16, 16), 16384, 16384), 0},
      {"header claiming 30000 x 30000", JPEG_Con_Tamano(JPEG_Prueba(16, 16), 30000, 30000), 0},
      // Decoded by eighths wide enough to cover a page both ways (24563 x 1500), then scaled
      // through a copy of 32 bits a pixel.
      {"header claiming 65500 x 4000", JPEG_Con_Tamano(JPEG_Prueba(16, 16), 65500, 4000), 24563.0 * 1500 * 11 / 1e6},
      {"top-down BMP 1000 x 750", BMP_Arriba_Abajo(1000, 750), 0},
      {"progressive 4000 x 3000 4:4:4", JPEG_Progresivo(4000, 3000, Muestreo::Color_444), 4000.0 * 3000 * 6 / 1e6},
      {"progressive 6000 x 4000 4:2:0", JPEG_Progresivo(6000, 4000, Muestreo::Color_420), 6000.0 * 4000 * 3 / 1e6},
      {"progressive 6960 x 4640 4:2:0", JPEG_Progresivo(6960, 4640, Muestreo::Color_420), 6960.0 * 4640 * 3 / 1e6},
      {"1000 x 750, last scan 10,000 more", JPEG_Pasadas_Repetidas(JPEG_Progresivo(1000, 750, Muestreo::Color_420), 10000),
       0},
      {"grey " + std::to_string(lado) + "^2, last scan 500 more",
       JPEG_Pasadas_Repetidas(JPEG_Progresivo(lado, lado, Muestreo::Gris), MAXIMO_PASADAS_JPEG), coef_lado},
      {"arith. photograph 6000 x 4000 4:2:0", JPEG_Aritmetico(6000, 4000, Muestreo::Color_420, false), 0},
      {"arith. progressive 6000 x 4000 4:2:0", JPEG_Aritmetico(6000, 4000, Muestreo::Color_420, true),
       6000.0 * 4000 * 3 / 1e6},
      {"arith. progressive 4000 x 3000 4:4:4", JPEG_Aritmetico(4000, 3000, Muestreo::Color_444, true),
       4000.0 * 3000 * 6 / 1e6},
      {"arith. gradient 16384 x 16384", JPEG_Prueba(16384, 16384, false, true), 0},
      {"arith. grey 5792^2 in 3 scans", JPEG_Tres_Pasadas(5792), coef_lado},
      {"the same, refinement 30 more empty", JPEG_Pasadas_Repetidas(JPEG_Tres_Pasadas(5792), 30, true), coef_lado},
      {"arith. 17 KB, last coefficients x255", JPEG_Ultimo_Coeficiente(5792, 255), coef_lado},
      {"arith. 2 KB claiming 16384^2", JPEG_Magnitudes_Sin_Datos(16384), 0},
  };
  for (const Caso& c : conocidos)
    if (c.nombre.find(filtro) != std::string::npos) casos.push_back(c);
  for (const auto& [ancho, alto] : {std::pair{63488, 255}, std::pair{64512, 511}, std::pair{255, 63488},
                                    std::pair{65500, 65}, std::pair{8192, 4096}})
    casos.push_back({"few bytes claiming " + std::to_string(ancho) + " x " + std::to_string(alto) + " in CMYK",
                     JPEG_Proporcion_Extrema(ancho, alto), double(ancho) * alto * 4 * 2 / 1e6});
  const auto coeficientes = [](const Forma_JPEG& f) {
    return f.clase == Clase_Pasada::Secuencial && f.componentes == 1 ? 0.0
                                                                      : double(f.ancho) * f.alto * f.componentes * 2 / 1e6;
  };
  for (const Forma_JPEG& f : Formas_Barrido(lado, lado)) casos.push_back({f.Nombre(), {}, coeficientes(f), false, f});
  for (const auto& [ancho, alto] : {std::pair{65472, 512}, std::pair{512, 65472}})
    for (const Forma_JPEG& f : Formas_Barrido(ancho, alto))
      if (f.datos == Datos_Pasada::Ninguno && f.componentes != 3 && f.aritmetico && f.clase != Clase_Pasada::Secuencial)
        casos.push_back({f.Nombre(), {}, coeficientes(f), false, f});

  int hechas = 0;
  double peor = 0;
  std::string nombre_peor;
  for (Caso& c : casos) {
    if (c.nombre.find(filtro) == std::string::npos) continue;
    if (c.forma) c.bytes = JPEG_Forma(*c.forma, LIMITE_LOGO, MAXIMO_PASADAS_JPEG);
    const bool pixeles = c.lectura.pixeles;
    for (size_t l = 0; l < std::size(LUGARES); ++l) {
      const Medida m = Medir(c.bytes, LUGARES[l].tam);
      double razon = m.segundos / referencia(l);
      // Identical work varies by a quarter here from one minute to the next, the yardstick's
      // included: a reading past the target is read three times, each beside a reading of the
      // yardstick, and judged by the median of the three ratios.
      const bool otra_vez = razon > 1.25;
      if (otra_vez) {
        double r[3];
        for (double& ri : r) ri = Medir(c.bytes, LUGARES[l].tam).segundos / Medir(patron_bytes, LUGARES[l].tam).segundos;
        std::sort(std::begin(r), std::end(r));
        razon = r[1];
      }
      const bool bien = m.fallo >= 0 && razon <= 1.25 && (!c.foto || (m.fallo == 0 && pixeles)) &&
                        m.megas < 100.0 + c.coeficientes;
      if (razon > peor) {
        peor = razon;
        nombre_peor = c.nombre + ", " + LUGARES[l].nombre;
      }
      std::printf("%-56s %9zu B %-24s %7.3f s  x%5.2f  priced %5.3f %7.1f MB  %s%s%s%s\n", c.nombre.c_str(),
                  c.bytes.size(), LUGARES[l].nombre, m.segundos, razon, m.precio, m.megas, Veredicto(m.fallo),
                  pixeles ? "" : ", other pixels", otra_vez ? " (beside it: median of 3)" : "", bien ? "" : "  MISSED");
      std::fflush(stdout);
      if (!bien) resultado = 1;
    }
    c.bytes.clear();
    c.bytes.shrink_to_fit();
    // The yardstick again now and then, so that the ratios follow what the machine does meanwhile.
    if (++hechas % 25 == 0) medir_patron();
  }
  std::printf("yardstick (median of %zu readings): %.3f s, %.3f s, %.3f s; highest ratio x%.2f (%s)\n",
              patron[0].size(), referencia(0), referencia(1), referencia(2), peor, nombre_peor.c_str());
  return resultado;
}
