/*
 * Draws into QImage pixels: black RGB32 images, bordered rectangles, and pen lines and polylines.
 * One-pixel pens are walked by Bresenham through a pixel accessor that writes 32-bit images
 * directly and drops any point outside the image. Wider pens go through QPainter with round caps
 * and joins and no antialiasing. Dotted and dashed styles light pixels by their index along each
 * segment, so in a thin polyline the pattern restarts at every vertex.
 */
#include "Lienzo_Grafica.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdlib>

namespace {

// Direct access to the pixels of a 32-bit image (the model's are RGB32); any other format goes
// through QImage's own, slower, calls.
class Pixeles {
 public:
  // bits_ stays null for any depth other than 32; Punto only touches it when directo_ is set.
  explicit Pixeles(QImage& im)
      : im_(im), ancho_(im.width()), alto_(im.height()), directo_(im.depth() == 32),
        bits_(directo_ ? im.bits() : nullptr), bpl_(im.bytesPerLine()) {}
  int Ancho() const { return ancho_; }
  int Alto() const { return alto_; }
  void Punto(int x, int y, QRgb c) {
    if (x < 0 || y < 0 || x >= ancho_ || y >= alto_) return;
    if (directo_)
      reinterpret_cast<QRgb*>(bits_ + y * bpl_)[x] = c;
    else
      im_.setPixel(x, y, c);
  }

 private:
  QImage& im_;
  int ancho_, alto_;
  bool directo_;
  uchar* bits_;
  qsizetype bpl_;
};

// Whether the k-th pixel of a line (from 0) is lit.
bool Encendido(Estilo_Pluma estilo, int k) {
  switch (estilo) {
    // Dotted lights 3 pixels and skips 3; dashed lights 18 and skips 6, so pixel 20 of a dashed
    // line is dark.
    case Estilo_Pluma::Punteada: return k % 6 < 3;
    case Estilo_Pluma::Discontinua: return k % 24 < 18;
    default: return true;
  }
}

// One pixel wide, Bresenham from (x1, y1) up to but not including (x2, y2).
void Linea_Fina(QImage& imagen, int x1, int y1, int x2, int y2, QRgb c, Estilo_Pluma estilo) {
  Pixeles im(imagen);
  // Wholly beyond one edge: nothing to walk.
  if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= im.Ancho() && x2 >= im.Ancho()) ||
      (y1 >= im.Alto() && y2 >= im.Alto()))
    return;
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  // The end point is never plotted, so a line from a point to itself draws nothing and joined
  // segments do not paint their shared vertex twice.
  for (int k = 0; x1 != x2 || y1 != y2; ++k) {
    if (Encendido(estilo, k)) im.Punto(x1, y1, c);
    const int e2 = 2 * error;
    // When both tests pass in one step, x and y move together, giving a diagonal pixel.
    if (e2 >= dy) {
      error += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

}  // namespace

QImage Imagen_Negra(int ancho, int alto) {
  QImage im(ancho, alto, QImage::Format_RGB32);
  im.fill(qRgb(0, 0, 0));
  return im;
}

void Pintar_Rectangulo(QImage& imagen, int izq, int arr, int der, int aba, QRgb pluma, QRgb brocha) {
  if (der <= izq || aba <= arr) return;
  Pixeles im(imagen);
  const int x0 = std::max(izq, 0), x1 = std::min(der, im.Ancho());
  const int y0 = std::max(arr, 0), y1 = std::min(aba, im.Alto());
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // The border tests use the unclipped edges, so a side lying outside the image draws no
      // border inside it: with izq = -5 the first visible column gets the brush.
      const bool borde = x == izq || x == der - 1 || y == arr || y == aba - 1;
      im.Punto(x, y, borde ? pluma : brocha);
    }
}

void Pintar_Linea(QImage& im, const Segmento& s, const Pluma& p) {
  // A dotted segment overrides the pen's own style.
  const Estilo_Pluma estilo = s.Punteado ? Estilo_Pluma::Punteada : p.Estilo;
  if (p.Ancho <= 1) {
    Linea_Fina(im, s.X1, s.Y1, s.X2, s.Y2, p.Color, estilo);
    return;
  }
  // A wide segment is drawn as a two-point polyline by QPainter, keeping the chosen style.
  Pintar_Polilinea(im, {{s.X1, s.Y1}, {s.X2, s.Y2}}, Pluma{p.Color, p.Ancho, estilo});
}

void Pintar_Lineas(QImage& im, const std::vector<Segmento>& lineas, const Pluma& p) {
  for (const Segmento& s : lineas) Pintar_Linea(im, s, p);
}

void Pintar_Polilinea(QImage& im, const std::vector<QPoint>& puntos, const Pluma& p) {
  if (puntos.size() < 2) return;
  if (p.Ancho <= 1) {
    for (size_t i = 1; i < puntos.size(); ++i)
      Linea_Fina(im, puntos[i - 1].x(), puntos[i - 1].y(), puntos[i].x(), puntos[i].y(), p.Color, p.Estilo);
    return;
  }
  QPainter g(&im);
  g.setRenderHint(QPainter::Antialiasing, false);
  QPen pluma(QColor::fromRgb(p.Color), p.Ancho,
             p.Estilo == Estilo_Pluma::Punteada      ? Qt::DotLine
             : p.Estilo == Estilo_Pluma::Discontinua ? Qt::DashLine
                                                     : Qt::SolidLine,
             Qt::RoundCap, Qt::RoundJoin);
  g.setPen(pluma);
  g.drawPolyline(puntos.data(), int(puntos.size()));
}
