/*
 * Draws the small pictures of the memories window at run time: a 16 by 16 list icon, a 72 by 56
 * band picture and an 88 by 40 modulation badge. Each public function starts from a transparent
 * canvas made by Lienzo and draws on it with an antialiased QPainter. It picks its drawing from
 * the index it is given and returns the pixmap.
 */
#include "Imagenes_Memos.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <array>

namespace {

// These sizes match the Image_Banda and Image_ModoActual widgets of the settings panel.
constexpr int Ancho_Banda = 72, Alto_Banda = 56;
constexpr int Ancho_Modulacion = 88, Alto_Modulacion = 40;

QPixmap Lienzo(int ancho, int alto) {
  QPixmap p(ancho, alto);
  // The transparent fill lets only the drawn shapes show over the widget background.
  p.fill(Qt::transparent);
  return p;
}

void Satelite(QPainter& g) {
  // A dish facing up-right on its foot, the feed arm and the LNB at its focus.
  g.setPen(QPen(QColor(60, 60, 60), 2));
  g.setBrush(QColor(220, 224, 230));
  QPainterPath plato;
  plato.moveTo(14, 12);
  plato.quadTo(18, 44, 52, 44);
  plato.quadTo(30, 30, 14, 12);
  g.drawPath(plato);
  g.drawLine(33, 32, 50, 16);
  g.setBrush(QColor(40, 40, 40));
  g.drawRect(48, 12, 6, 6);
  g.drawLine(32, 42, 28, 54);
  g.drawLine(20, 54, 40, 54);
}

void Terrestre(QPainter& g) {
  // A mast with a directional antenna: boom and elements.
  g.setPen(QPen(QColor(60, 60, 60), 2));
  g.drawLine(36, 16, 36, 54);
  g.drawLine(10, 16, 64, 16);
  // The elements stand at x = 14, 22, …, 54 and shorten toward the far end. At x = 14 one runs
  // from y 8 to 24; at x = 54, (54-14)/8 = 5, so it runs from 13 to 19.
  for (int x = 14; x <= 60; x += 8) g.drawLine(x, 8 + (x - 14) / 8, x, 24 - (x - 14) / 8);
  g.drawLine(26, 54, 46, 54);
}

void Radio(QPainter& g) {
  // A radio set: its box, the speaker grille, the dial and the rod aerial.
  g.setPen(QPen(QColor(60, 60, 60), 2));
  g.drawLine(52, 20, 64, 4);
  g.setBrush(QColor(200, 120, 60));
  g.drawRoundedRect(8, 20, 56, 32, 5, 5);
  g.setBrush(QColor(240, 230, 200));
  g.drawEllipse(QPointF(24, 36), 9, 9);
  g.drawRect(40, 28, 18, 8);
  g.setFont(QFont(QStringLiteral("Sans"), 7, QFont::Bold));
  g.drawText(QRect(38, 38, 22, 12), Qt::AlignCenter, QStringLiteral("FM"));
}

}  // namespace

QPixmap Imagen_Lista(int indice) {
  QPixmap p = Lienzo(16, 16);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  // Index 0 gives the pencil; any other value gives the card.
  if (indice == 0) {
    // A pencil: being edited.
    g.setPen(QPen(QColor(120, 60, 0), 1));
    g.setBrush(QColor(250, 170, 40));
    QPolygonF lapiz;
    lapiz << QPointF(3, 13) << QPointF(4, 10) << QPointF(12, 2) << QPointF(14, 4) << QPointF(6, 12);
    g.drawPolygon(lapiz);
  } else {
    // A card with a row of settings.
    g.setPen(QPen(QColor(20, 60, 140), 1));
    g.setBrush(QColor(90, 150, 230));
    g.drawRoundedRect(QRectF(2.5, 3.5, 11, 9), 2, 2);
    g.setPen(QPen(Qt::white, 1));
    g.drawLine(5, 7, 11, 7);
    g.drawLine(5, 9, 9, 9);
  }
  return p;
}

QPixmap Imagen_Banda(int indice) {
  QPixmap p = Lienzo(Ancho_Banda, Alto_Banda);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  // 0 is the satellite dish, 1 the terrestrial mast, and any other value the radio.
  switch (indice) {
    case 0: Satelite(g); break;
    case 1: Terrestre(g); break;
    default: Radio(g); break;
  }
  return p;
}

QPixmap Imagen_Modulacion(int indice) {
  static const std::array<const char*, 7> textos{"DVB-T", "DVB-C", "DVB-S", "DVB-S2",
                                                 "DIGITAL", "QAM", "8PSK"};
  static const std::array<QColor, 7> colores{QColor(30, 120, 60),  QColor(150, 90, 20),
                                             QColor(30, 80, 170),  QColor(90, 40, 160),
                                             QColor(90, 90, 90),   QColor(170, 50, 50),
                                             QColor(20, 130, 140)};
  // An index outside 0..6, such as -1 or 7, falls back to 4, the grey DIGITAL badge.
  const int i = indice >= 0 && indice < 7 ? indice : 4;
  QPixmap p = Lienzo(Ancho_Modulacion, Alto_Modulacion);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(colores[i].darker(140), 2));
  g.setBrush(colores[i]);
  // The rectangle is inset 2 px so the 2 px border, drawn in the fill colour darkened, stays
  // inside the 88 by 40 canvas.
  g.drawRoundedRect(QRectF(2, 2, Ancho_Modulacion - 4, Alto_Modulacion - 4), 8, 8);
  g.setPen(Qt::white);
  g.setFont(QFont(QStringLiteral("Sans"), 12, QFont::Bold));
  g.drawText(p.rect(), Qt::AlignCenter, QString::fromLatin1(textos[i]));
  return p;
}
