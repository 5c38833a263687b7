/*
 * Turns graph settings and raw sample arrays into plain lists of line segments, trace points and
 * lit cells in image pixels. Grids are fixed patterns of rows and columns built with Filas. Traces
 * map each sample to a row on a linear dB scale, truncate it and clamp it to the image. The MER
 * trace first sends its columns through a cached column-to-sample table. The constellation parts
 * read a grid of values and a fixed table of axis positions keyed by zoom step and constellation
 * code.
 */
#include "Geometria_Grafica.h"

#include <algorithm>

namespace {

// Truncates toward zero: -0.7 becomes 0 and 2.9 becomes 2.
int Truncar(double v) { return static_cast<int>(v); }

std::vector<Segmento> Filas(std::initializer_list<int> filas, int ancho, bool punteado = false) {
  std::vector<Segmento> r;
  // Every row spans the whole width, starting at x 0.
  for (int y : filas) r.push_back({0, y, ancho, y, punteado});
  return r;
}

void Anhadir(std::vector<Segmento>& a, const std::vector<Segmento>& b) { a.insert(a.end(), b.begin(), b.end()); }

}  // namespace

std::vector<Segmento> Rejilla_Image1(int clase, bool q9x, int alto) {
  std::vector<Segmento> r = Filas({50, 100, 150, 200, 250}, Ancho_Image1);
  if (q9x && (clase == 0 || clase == 1 || clase == 10))
    Anhadir(r, Filas({25, 75, 125, 175, 225, 275}, Ancho_Image1, true));
  const int paso = clase == 9 ? 64 : 51;
  // Columns start at k=1, so no vertical line is added at x 0.
  for (int k = 1; k <= 9; ++k) r.push_back({k * paso, 0, k * paso, alto});
  return r;
}

std::vector<Segmento> Rejilla_Image2(int alto) {
  std::vector<Segmento> r = Filas({50, 100, 150, 200}, Ancho_Image2);
  for (int k = 1; k <= 7; ++k) r.push_back({k * 56, 0, k * 56, alto});
  return r;
}

std::vector<Segmento> Rejilla_Zoom() {
  std::vector<Segmento> r = Filas({0, 35, 70, 105, 140}, Ancho_Image1);
  // Unlike the other grids, the zoom grid includes the column at x 0 and the one at x 510.
  for (int k = 0; k <= 10; ++k) r.push_back({k * 51, 0, k * 51, 140});
  for (int k = 0; k <= 5; ++k) r.push_back({0, 158 + 35 * k, Ancho_Image1, 158 + 35 * k});
  for (int k = 0; k <= 10; ++k) r.push_back({k * 51, 158, k * 51, 300});
  return r;
}

std::vector<QPoint> Traza_Espectro(const int16_t* m, int nivel_referencia, int d, int alto) {
  // The bottom of the scale lies six divisions below the reference: reference 80 at 10 dB per
  // division puts 20 dB on row 300, and a sample of 1920 (60 dB) lands on 300 - (60-20)*50/10 =
  // 100.
  const double abajo = nivel_referencia - 6 * d;
  auto fila = [&](int s) { return std::min(Truncar(300 - (s / 32.0 - abajo) * 50 / d), alto); };
  // The trace opens at the bottom-left corner and rises to sample 3; column 1 shows sample 3 too,
  // and samples 0 to 2 are never drawn.
  std::vector<QPoint> r{{0, alto}, {0, fila(m[3])}};
  for (int c = 1; c <= 508; ++c) r.push_back({c, fila(m[c + 2])});
  return r;
}

std::vector<QPoint> Traza_Ecos(const int16_t* m, int clase) {
  const bool ancha = clase == 9;
  // The sample value `cero` lies on row 0, and every 32 below it moves 10 rows down: 480 on kind 6
  // gives -((480-800)*10/32) = 100.
  const int cero = ancha ? 960 : 800, alto = ancha ? Alto_Image1 : Alto_Image2;
  const int ultima = ancha ? Ancho_Image1 - 1 : Ancho_Image2 - 1;
  auto fila = [&](int s) { return std::min(Truncar(-((s - cero) * 10 / 32.0)), alto); };
  std::vector<QPoint> r{{0, alto}, {0, fila(m[0])}};
  // Column c draws sample c - 1, so columns 0 and 1 both show sample 0.
  for (int c = 1; c <= ultima; ++c) r.push_back({c, fila(m[c - 1])});
  return r;
}

const std::array<int, Ancho_Image2>& Estiramiento_MER() {
  // Built once, on the first call, and reused by every later call.
  static const std::array<int, Ancho_Image2> indices = [] {
    std::array<int, Ancho_Image2> r{};
    int i = 0, k = 0;
    // Following the loop, columns 18 to 21 read samples 18, 19, 18, 19 and columns 38 to 41 read
    // 36, 37, 36, 37: after every twenty columns the index steps back one, so each block of twenty
    // advances 18 samples, and from column 444 on it stays at the cap of 399.
    for (int m = 0; m < Ancho_Image2; ++m) {
      r[m] = i;
      if (k == 19) {
        --i;
        k = 0;
      } else {
        i = std::min(i + 1, 399);
        ++k;
      }
    }
    // Column 0 takes column 1's sample (1), so sample 0 is never shown.
    r[0] = r[1];
    return r;
  }();
  return indices;
}

std::vector<QPoint> Traza_MER(const int16_t* m, int referencia) {
  const auto& e = Estiramiento_MER();
  // The row is (referencia - dB) * 10: reference 40 and a sample of 960 (30 dB) give row 100; only
  // rows past 250 are clamped.
  auto fila = [&](int c) { return std::min(Truncar((referencia - m[e[c]] / 32.0) * 10), Alto_Image2); };
  // Both opening points sit at column 0 with column 1's row, and column c then draws the table
  // entry of column c - 1.
  std::vector<QPoint> r{{0, fila(1)}, {0, fila(1)}};
  for (int c = 1; c < Ancho_Image2; ++c) r.push_back({c, fila(c - 1)});
  return r;
}

std::vector<QPoint> Traza_Zoom_Superior(const int16_t* m, int referencia) {
  // A sample at the reference falls on row 0 and one 40 dB below on row 140: reference 60 and a
  // sample of 1600 (50 dB) give 140 - 30*3.5 = 35; only the bottom is clamped.
  auto fila = [&](int s) { return std::min(Truncar(140 - (s / 32.0 - (referencia - 40)) * 3.5), 140); };
  std::vector<QPoint> r{{0, fila(m[3])}};
  // Samples 3 to 511 go to columns 1 to 509, and column 0 repeats sample 3.
  for (int i = 3; i < 512; ++i) r.push_back({i - 2, fila(m[i])});
  return r;
}

std::vector<QPoint> Traza_Zoom_Inferior(const int16_t* m, int referencia) {
  auto fila = [&](int s) {
    // The same scale moved 160 rows down, but clamped on both sides to the lower panel.
    return std::clamp(Truncar(300 - (s / 32.0 - (referencia - 40)) * 3.5), 158, 299);
  };
  std::vector<QPoint> r{{0, fila(m[3])}};
  for (int i = 3; i < 512; ++i) r.push_back({i - 2, fila(m[i])});
  return r;
}

std::vector<Celda> Celdas_Constelacion(const uint8_t* valores, size_t tam) {
  std::vector<Celda> r;
  // Reads no more than 192*192 values and no more than `tam`, so a short buffer gives fewer cells.
  const size_t n = std::min(tam, size_t(Celdas_Lado * Celdas_Lado));
  for (size_t k = 0; k < n; ++k) {
    const int v = valores[k];
    if (v < 1 || v > 3) continue;
    // Value k sits at column k%192 and row k/192, each doubled into pixels: k=193 gives (2, 2).
    r.push_back({int(k % Celdas_Lado) * 2, int(k / Celdas_Lado) * 2, v});
  }
  return r;
}

namespace {
struct Fila_Ejes {
  int zoom;
  std::initializer_list<int> tipos;
  // (x, y1)-(x, y2) is the vertical axis and (x1, y)-(x2, y) the horizontal one.
  int x, y1, y2, x1, x2, y;
};
const Fila_Ejes Tabla_Ejes[] = {
    {0, {1}, 188, 0, 384, 0, 384, 189},          {0, {2, 3, 7, 15, 18}, 192, 0, 384, 0, 384, 193},
    {1, {1}, 296, 0, 350, 0, 350, 294},          {1, {2}, 352, 0, 380, 0, 380, 352},
    {1, {18}, 380, 0, 380, 0, 380, 380},         {1, {3, 7}, 353, 0, 380, 0, 380, 353},
    {2, {1}, 81, 0, 350, 10, 350, 294},          {2, {2}, 30, 0, 380, 0, 380, 352},
    {2, {18}, 0, 0, 380, 0, 380, 380},           {2, {3, 7}, 31, 0, 380, 10, 380, 352},
    {3, {1}, 296, 10, 350, 0, 350, 81},          {3, {2}, 352, 0, 380, 0, 380, 23},
    {3, {18}, 380, 0, 382, 0, 382, 1},           {3, {3, 7}, 352, 0, 350, 0, 380, 35},
    {4, {1}, 81, 10, 350, 0, 350, 81},           {4, {2}, 30, 0, 380, 0, 380, 23},
    {4, {18}, 0, 0, 380, 0, 380, 1},             {4, {3, 7}, 30, 0, 350, 0, 350, 35},
};
}  // namespace

std::vector<Segmento> Ejes_Constelacion(int zoom, int tipo) {
  for (const Fila_Ejes& f : Tabla_Ejes) {
    // No two rows share both a zoom step and a code, so at most one row matches.
    if (f.zoom != zoom || std::find(f.tipos.begin(), f.tipos.end(), tipo) == f.tipos.end()) continue;
    return {{f.x, f.y1, f.x, f.y2}, {f.x1, f.y, f.x2, f.y}};
  }
  return {};
}

std::string Texto_Zoom_Constelacion(int zoom) {
  if (zoom == 0) return "Zoom OFF";
  if (zoom >= 1 && zoom <= 4) return "Zoom " + std::to_string(zoom) + "\xBA";
  return "";
}
