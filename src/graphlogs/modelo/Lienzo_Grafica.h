// Painting the graph geometry onto a QImage with the conventions the drawings rely on: no
// antialiasing; a rectangle from (left, top) to (right, bottom) covers the columns left..right-1
// and the rows top..bottom-1, its one-pixel outline in the pen and its inside in the brush; a
// one-pixel line leaves out its end point, dotted lines go 3 pixels on and 3 off, dashed ones 18
// on and 6 off, each line starting its pattern afresh; wider lines are drawn whole, with round
// ends and joins. Anything outside the image is cut off.
#pragma once
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <vector>

#include "Geometria_Grafica.h"

enum class Estilo_Pluma { Solida, Punteada, Discontinua };

struct Pluma {
  QRgb Color = 0;
  int Ancho = 1;
  Estilo_Pluma Estilo = Estilo_Pluma::Solida;
};

// A new image of the size, black.
QImage Imagen_Negra(int ancho, int alto);

void Pintar_Rectangulo(QImage& imagen, int izquierda, int arriba, int derecha, int abajo, QRgb pluma,
                       QRgb brocha);
// One line; a Segmento that is Punteado is drawn dotted whatever the pen's style.
void Pintar_Linea(QImage& imagen, const Segmento& s, const Pluma& pluma);
void Pintar_Lineas(QImage& imagen, const std::vector<Segmento>& lineas, const Pluma& pluma);
// Lines from each point to the next.
void Pintar_Polilinea(QImage& imagen, const std::vector<QPoint>& puntos, const Pluma& pluma);
