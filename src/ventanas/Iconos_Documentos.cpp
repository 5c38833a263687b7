/*
 * Paints every icon at run time into a transparent pixmap with QPainter, each case a fixed recipe
 * of rectangles, lines and paths in the canvas's pixel coordinates. The anonymous-namespace
 * painters return the pixmap, and the public Icono_ functions wrap it in a QIcon, turning an
 * out-of-range code into an empty icon. Logo_Programa differs: it fills an opaque canvas of the
 * requested size with the bars' colour and writes a bold name centred on it.
 */
#include "Iconos_Documentos.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "Aspecto.h"

namespace {
// The fill with transparent is needed because a new QPixmap's contents are undefined; anything not
// painted stays see-through.
QPixmap Lienzo(int ancho, int alto) {
  QPixmap p(ancho, alto);
  p.fill(Qt::transparent);
  return p;
}

// Draws a right-pointing arrow that fills r: a shaft one third of r's height tall runs from the
// left edge to the centre, then a head spans the full height from the centre to the right edge.
// For r = (2, 3, 12, 10) the shaft runs from y 6.33 to 9.67 and the tip sits at (14, 8).
void Flecha(QPainter& g, QRectF r, const QColor& color) {
  QPainterPath f;
  f.moveTo(r.left(), r.center().y() - r.height() / 6);
  f.lineTo(r.center().x(), r.center().y() - r.height() / 6);
  f.lineTo(r.center().x(), r.top());
  f.lineTo(r.right(), r.center().y());
  f.lineTo(r.center().x(), r.bottom());
  f.lineTo(r.center().x(), r.center().y() + r.height() / 6);
  f.lineTo(r.left(), r.center().y() + r.height() / 6);
  f.closeSubpath();
  g.fillPath(f, color);
}

QPixmap Dibujo_Marca(int codigo) {
  QPixmap p = Lienzo(16, 16);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  const QColor verde(0, 160, 0), rojo(210, 0, 0), gris(150, 150, 150);
  switch (codigo) {
    case 0: Flecha(g, QRectF(2, 3, 12, 10), verde); break;
    case 1:  // a spreadsheet page
      g.fillRect(2, 1, 12, 14, Qt::white);
      g.setPen(QColor(0, 120, 0));
      g.drawRect(2, 1, 11, 13);
      // Grid rows at y 4, 7, 10 and 13 plus one column at x 7.
      for (int y = 4; y < 14; y += 3) g.drawLine(3, y, 13, y);
      g.drawLine(7, 2, 7, 14);
      break;
    case 2:  // a printer
      g.fillRect(4, 1, 8, 5, Qt::white);
      g.setPen(Qt::black);
      g.drawRect(4, 1, 7, 5);
      g.fillRect(1, 6, 14, 6, QColor(90, 90, 90));
      g.fillRect(4, 10, 8, 5, Qt::white);
      g.drawRect(4, 10, 7, 4);
      break;
    case 3:  // a grey page with a small printer
      g.fillRect(1, 1, 10, 13, gris);
      g.setPen(Qt::black);
      g.drawRect(1, 1, 9, 12);
      g.fillRect(7, 8, 8, 5, QColor(60, 60, 60));
      g.fillRect(9, 6, 4, 2, Qt::white);
      break;
    case 4: case 5: case 6: {  // head-end units with a green arrow
      // Code 4 is a blue-grey box, 5 a darker one with white lines and 6 a near-black one; the
      // arrow overlaps the box's right edge in all three.
      const QColor caja = codigo == 4 ? QColor(120, 140, 200) : codigo == 5 ? QColor(100, 100, 120)
                                                                             : QColor(40, 40, 40);
      g.fillRect(1, 3, 9, 11, caja);
      if (codigo == 5) {
        g.setPen(Qt::white);
        for (int y = 6; y < 14; y += 3) g.drawLine(2, y, 8, y);
      }
      Flecha(g, QRectF(8, 4, 8, 8), verde);
      break;
    }
    case 7: case 8:  // an outlet with green bars, or with a red bar
      g.setPen(Qt::black);
      g.setBrush(QColor(235, 235, 235));
      g.drawRoundedRect(1, 1, 9, 14, 2, 2);
      g.setBrush(Qt::black);
      g.drawEllipse(QPointF(5.5, 8), 2, 2);
      if (codigo == 7) {
        // Three bars rising to the right: i = 0, 1, 2 gives x 10, 12, 14 and heights 4, 8, 12,
        // each ending at y 14.
        for (int i = 0; i < 3; ++i) g.fillRect(11 + i * 2 - 1, 14 - (i + 1) * 4, 2, (i + 1) * 4, verde);
      } else {
        g.fillRect(12, 4, 3, 11, rojo);
      }
      break;
    case 9: {  // coloured bands in a blue frame
      g.fillRect(1, 1, 14, 14, QColor(0, 0, 200));
      g.fillRect(3, 3, 10, 3, rojo);
      g.fillRect(3, 6, 10, 4, QColor(240, 220, 0));
      g.fillRect(3, 10, 10, 3, verde);
      break;
    }
    case 10: case 11: {  // a fibre connector
      const QColor c = codigo == 10 ? verde : rojo;
      g.fillRect(2, 5, 8, 6, c);
      g.fillRect(10, 7, 5, 2, Qt::black);
      g.fillRect(0, 7, 2, 2, Qt::black);
      break;
    }
    // An unknown code returns a null pixmap and the drawing is thrown away; Icono_Marca turns that
    // null pixmap into an empty QIcon.
    default: return {};
  }
  return p;
}

QPixmap Dibujo_Estado(int estado) {
  QPixmap p = Lienzo(14, 14);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  // Any estado other than 0 or 1 takes the yellow branch; Icono_Estado lets only 2 through.
  const QColor fondo = estado == 0 ? QColor(0, 160, 0) : estado == 1 ? QColor(210, 0, 0)
                                                                      : QColor(240, 200, 0);
  g.setBrush(fondo);
  g.setPen(Qt::NoPen);
  g.drawEllipse(QRectF(0.5, 0.5, 13, 13));
  // Black is used only on the yellow disc, and white on the green and red ones.
  g.setPen(QPen(estado == 2 ? Qt::black : Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
  if (estado == 0) {
    g.drawLine(QPointF(3.5, 7), QPointF(6, 10));
    g.drawLine(QPointF(6, 10), QPointF(10.5, 4));
  } else if (estado == 1) {
    g.drawLine(QPointF(4, 4), QPointF(10, 10));
    g.drawLine(QPointF(10, 4), QPointF(4, 10));
  } else {
    g.drawLine(QPointF(7, 3), QPointF(7, 8));
    g.drawPoint(QPointF(7, 11));
  }
  return p;
}

QPixmap Dibujo_Glifo(Glifo glifo) {
  QPixmap p = Lienzo(24, 24);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 1.5));
  switch (glifo) {
    case Glifo::Imprimir:
      g.drawRect(6, 2, 12, 7);
      g.setBrush(QColor(90, 90, 90));
      g.drawRect(2, 9, 20, 9);
      g.setBrush(Qt::white);
      g.drawRect(6, 15, 12, 7);
      break;
    case Glifo::Exportar:
      g.setBrush(Qt::white);
      g.drawRect(3, 2, 16, 20);
      for (int y = 7; y < 22; y += 5) g.drawLine(3, y, 19, y);
      g.drawLine(11, 2, 11, 22);
      break;
    case Glifo::Imagen:
      g.setBrush(Qt::black);
      g.drawRoundedRect(2, 3, 20, 16, 2, 2);
      g.setPen(QPen(QColor(255, 128, 0), 2));
      g.drawLine(5, 15, 10, 9);
      g.drawLine(10, 9, 14, 12);
      g.drawLine(14, 12, 19, 6);
      break;
    case Glifo::Perfil:
      for (int i = 0; i < 3; ++i) {
        g.drawLine(3, 5 + i * 7, 21, 5 + i * 7);
        g.setBrush(QColor(0, 90, 200));
        g.drawEllipse(QPointF(7 + i * 5, 5 + i * 7), 3, 3);
      }
      break;
    case Glifo::Informe:
    // Informe and Word share the page drawing; only the line colour differs, blue for Word.
    case Glifo::Word:
      g.setBrush(Qt::white);
      g.drawRect(4, 2, 16, 20);
      g.setPen(QPen(glifo == Glifo::Word ? QColor(0, 60, 170) : Qt::black, 1.5));
      for (int y = 7; y < 20; y += 3) g.drawLine(7, y, 17, y);
      break;
    case Glifo::Volver:
    // Volver and Atras draw the same left-pointing arrow.
    case Glifo::Atras: {
      QPainterPath f;
      f.moveTo(3, 12);
      f.lineTo(11, 4);
      f.lineTo(11, 9);
      f.lineTo(21, 9);
      f.lineTo(21, 15);
      f.lineTo(11, 15);
      f.lineTo(11, 20);
      f.closeSubpath();
      g.fillPath(f, QColor(0, 140, 0));
      break;
    }
    case Glifo::Mapa:
    case Glifo::Mapa_Tachado: {
      QPainterPath f;
      f.addEllipse(QPointF(12, 9), 6, 6);
      f.moveTo(7, 12);
      f.lineTo(12, 22);
      f.lineTo(17, 12);
      // Without simplified(), the path's default odd-even fill would leave the area where the
      // circle and the triangle overlap unfilled; merged, they fill as one pin shape.
      g.fillPath(f.simplified(), QColor(210, 0, 0));
      g.setBrush(Qt::white);
      g.drawEllipse(QPointF(12, 9), 2, 2);
      if (glifo == Glifo::Mapa_Tachado) {
        g.setPen(QPen(QColor(40, 40, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(4, 4), QPointF(20, 20));
      }
      break;
    }
    case Glifo::Abrir_Panel:
    case Glifo::Cerrar_Panel: {
      QPainterPath f;
      const bool abrir = glifo == Glifo::Abrir_Panel;
      // Abrir_Panel points right with its tip at x 16, and Cerrar_Panel points left with its tip
      // at x 8; both span y 4 to 20.
      f.moveTo(abrir ? 8 : 16, 4);
      f.lineTo(abrir ? 16 : 8, 12);
      f.lineTo(abrir ? 8 : 16, 20);
      f.closeSubpath();
      g.fillPath(f, Qt::black);
      break;
    }
  }
  return p;
}
}  // namespace

QIcon Icono_Marca(int codigo) {
  const QPixmap p = Dibujo_Marca(codigo);
  // A null pixmap marks an unknown code, and it becomes an empty icon rather than an icon wrapping
  // a null pixmap.
  return p.isNull() ? QIcon() : QIcon(p);
}

QIcon Icono_Estado(int estado) {
  // The range is checked here because Dibujo_Estado would draw the yellow icon for any other
  // value.
  if (estado < 0 || estado > 2) return {};
  return QIcon(Dibujo_Estado(estado));
}

QIcon Icono_Glifo(Glifo glifo) { return QIcon(Dibujo_Glifo(glifo)); }

QPixmap Logo_Programa(int ancho, int alto) {
  QPixmap p(ancho, alto);
  // The background is opaque, in the bars' colour. The font's pixel size is half the height, so a
  // 40-pixel-high logo gets 20-pixel text.
  p.fill(Color_Windows(Color_Barras));
  QPainter g(&p);
  g.setPen(Qt::black);
  QFont f = g.font();
  f.setBold(true);
  f.setPixelSize(alto / 2);
  g.setFont(f);
  g.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("Quelto"));
  return p;
}
