/*
 * Paints a panel of the screen model with Qt and draws the model's small vector figures.
 * Dibujar_Panel fills the background, then sends each visible element to the painter for its
 * class: shapes, labels or figures. Labels share their font, alignment flags and shifted box with
 * Sitio_Texto_Rotulo, so the place it reports is where the text is painted. Every figure is built
 * from its box's size, so it scales with the box. Each figure is drawn between save and restore
 * with antialiasing on.
 */
#include "Dibujo_Pantalla.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "Aspecto.h"
#include "Globales.h"
#include "Textos_Pantalla.h"

namespace {

void Dibujar_Forma(QPainter& g, const Elemento& e) {
  // A box with no width or no height draws nothing; the fill and the border are each drawn only
  // when their flag is set.
  if (e.Width <= 0 || e.Height <= 0) return;
  const QRect r(e.Left, e.Top, e.Width, e.Height);
  if (e.Con_Relleno) g.fillRect(r, Color_Windows(e.Relleno));
  if (e.Con_Borde) {
    g.setPen(QPen(Color_Windows(e.Borde), 1));
    g.setBrush(Qt::NoBrush);
    // A 1-pixel outline of a rectangle covers one pixel more in each direction, so shrinking it by
    // one keeps the border inside the element's box: a box at left 0 with width 10 is outlined on
    // pixels 0 to 9.
    g.drawRect(r.adjusted(0, 0, -1, -1));
  }
}

QFont Letra(const Elemento& e) {
  // Russian needs a family with Cyrillic letters; the others take the screen's own.
  QFont letra(QString::fromLatin1(Codigo_Idioma == "ru" ? Familia_Cirilica : e.Familia.c_str()));
  // The sans-serif hint guides Qt's choice when the named family is not installed.
  letra.setStyleHint(QFont::SansSerif);
  // The size is in pixels, to match the element's pixel-based box.
  letra.setPixelSize(e.Tam_Fuente);
  letra.setBold(e.Negrita);
  return letra;
}

int Colocacion(const Elemento& e) {
  const Qt::Alignment horizontal = e.Alineacion == Alineacion_Rotulo::Centro    ? Qt::AlignHCenter
                                   : e.Alineacion == Alineacion_Rotulo::Derecha ? Qt::AlignRight
                                                                                : Qt::AlignLeft;
  // Text is always centred vertically. TextDontClip lets a caption that is wider than its box
  // overflow it instead of being cut.
  return int(horizontal | Qt::AlignVCenter | Qt::TextDontClip);
}

// The label's box, moved so that its text stays inside the panel: a value wider than its box
// (an axis value at the panel's edge) shifts rather than losing its first or last letters.
QRect Caja_Texto(const Elemento& e, const QSize& panel) {
  const QRect caja(e.Left, e.Top, e.Width, e.Height);
  // The text's rectangle as laid out in the element's own box with the painting flags; because of
  // TextDontClip it can reach past the box.
  const QRect texto = QFontMetrics(Letra(e)).boundingRect(caja, Colocacion(e), A_Pantalla(e.Caption));
  // Gives the shift along one axis that brings the text inside 0..largo-1 without moving its start
  // below 0. With a panel 100 wide and text from 90 to 109, max(-90, 99-109) gives -10, so the
  // text ends at 99. With text from 10 to 150, max(-10, -51) gives -10: the text starts at 0 and
  // its right side is cut.
  auto dentro = [](int desde, int hasta, int largo) {
    if (desde < 0) return -desde;
    if (hasta >= largo) return std::max(-desde, largo - 1 - hasta);
    return 0;
  };
  return caja.translated(dentro(texto.left(), texto.right(), panel.width()),
                         dentro(texto.top(), texto.bottom(), panel.height()));
}

void Dibujar_Rotulo(QPainter& g, const Elemento& e, const QSize& panel) {
  const QRect r(e.Left, e.Top, e.Width, e.Height);
  // The background is filled even when the caption is empty.
  if (e.Con_Fondo) g.fillRect(r, Color_Windows(e.Fondo));
  if (e.Caption.empty()) return;
  g.setFont(Letra(e));
  g.setPen(Color_Windows(e.Color_Fuente));
  // This uses the same flags as the measurement in Caja_Texto, so the text lands in the measured
  // place.
  g.drawText(Caja_Texto(e, panel), Colocacion(e), A_Pantalla(e.Caption));
}

// estado 0 draws a green disc with a tick, 1 a red disc with a cross, and 2 a yellow disc with an
// exclamation mark. Any other value returns before the colour table is indexed and draws nothing.
void Veredicto(QPainter& g, const QRectF c, int estado) {
  static const QColor Relleno[] = {QColor(0, 170, 40), QColor(215, 20, 20), QColor(250, 205, 0)};
  if (estado < 0 || estado > 2) return;
  const QRectF disco = c.adjusted(1, 1, -1, -1);
  g.setPen(QPen(QColor(40, 40, 40), 1));
  g.setBrush(Relleno[estado]);
  g.drawEllipse(disco);
  // Every mark is placed in tenths of the disc's width, so it scales with the box. A 22-pixel box
  // gives a 20-pixel disc, u = 2 and a tick pen 3.2 wide.
  const double u = disco.width() / 10;
  const QPointF o = disco.topLeft();
  g.setBrush(Qt::NoBrush);
  if (estado == 0) {
    g.setPen(QPen(Qt::white, 1.6 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.drawPolyline(QPolygonF({o + QPointF(2.6 * u, 5.2 * u), o + QPointF(4.3 * u, 7 * u),
                              o + QPointF(7.5 * u, 3.2 * u)}));
  } else if (estado == 1) {
    g.setPen(QPen(Qt::white, 1.6 * u, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(o + QPointF(3.2 * u, 3.2 * u), o + QPointF(6.8 * u, 6.8 * u));
    g.drawLine(o + QPointF(6.8 * u, 3.2 * u), o + QPointF(3.2 * u, 6.8 * u));
  } else {
    g.setPen(QPen(Qt::black, 1.5 * u, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(o + QPointF(5 * u, 2.3 * u), o + QPointF(5 * u, 5.8 * u));
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::black);
    // The dot under the exclamation stroke, with a radius of 0.9 u.
    g.drawEllipse(o + QPointF(5 * u, 7.6 * u), 0.9 * u, 0.9 * u);
  }
}

// A television set with colour bars on its screen.
void Canal_TV(QPainter& g, const QRectF c) {
  // The body leaves 4 pixels on each side and 12 below for the two legs drawn at the end.
  const QRectF cuerpo(c.left() + 4, c.top() + 2, c.width() - 8, c.height() - 12);
  g.setPen(QPen(QColor(200, 200, 200), 2));
  g.setBrush(QColor(50, 50, 60));
  g.drawRoundedRect(cuerpo, 5, 5);
  const QRectF pantalla = cuerpo.adjusted(7, 7, -7, -7);
  static const QColor Barras[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green,
                                  Qt::magenta, Qt::red, Qt::blue};
  // Seven bars, each a seventh of the screen wide; each bar is drawn half a pixel wider than its
  // step, so it overlaps the next one.
  const double ancho = pantalla.width() / 7;
  for (int i = 0; i < 7; ++i)
    g.fillRect(QRectF(pantalla.left() + i * ancho, pantalla.top(), ancho + 0.5, pantalla.height()), Barras[i]);
  g.setPen(QPen(QColor(200, 200, 200), 3, Qt::SolidLine, Qt::RoundCap));
  g.drawLine(QPointF(cuerpo.left() + 14, cuerpo.bottom() + 1), QPointF(cuerpo.left() + 8, c.bottom() - 1));
  g.drawLine(QPointF(cuerpo.right() - 14, cuerpo.bottom() + 1), QPointF(cuerpo.right() - 8, c.bottom() - 1));
}

// A loudspeaker sending out waves.
void Portadora_Sonido(QPainter& g, const QRectF c) {
  // All the sizes are proportions of the box's height h, measured from a point 6 pixels inside the
  // left edge.
  const double cy = c.center().y(), x = c.left() + 6, h = c.height();
  QPainterPath altavoz;
  altavoz.moveTo(x, cy - h * 0.14);
  altavoz.lineTo(x + h * 0.18, cy - h * 0.14);
  altavoz.lineTo(x + h * 0.42, cy - h * 0.36);
  altavoz.lineTo(x + h * 0.42, cy + h * 0.36);
  altavoz.lineTo(x + h * 0.18, cy + h * 0.14);
  altavoz.lineTo(x, cy + h * 0.14);
  altavoz.closeSubpath();
  g.setPen(QPen(Qt::white, 2));
  g.setBrush(QColor(230, 230, 230));
  g.drawPath(altavoz);
  g.setBrush(Qt::NoBrush);
  g.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
  for (int i = 1; i <= 3; ++i) {
    const double r = h * 0.16 * i;
    // Qt angles are in sixteenths of a degree, so each arc spans -45° to +45° and opens to the
    // right. The radii are 0.16h, 0.32h and 0.48h, centred 4 pixels past the cone's mouth.
    g.drawArc(QRectF(x + h * 0.42 - r + 4, cy - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
  }
}

// One optical source, or two, each with its fibre.
void Fuentes(QPainter& g, const QRectF c, int cuantas) {
  // One source takes the height less 10. Two sources share the height less 8, with a 4-pixel gap:
  // a 40-pixel box gives two 16-pixel sources at top+3 and top+23.
  const double alto = cuantas == 1 ? c.height() - 10 : (c.height() - 8) / 2;
  for (int i = 0; i < cuantas; ++i) {
    const QRectF caja(c.left() + 2, c.top() + 3 + i * (alto + 4), c.width() * 0.42, alto);
    g.setPen(QPen(QColor(220, 220, 220), 1.5));
    g.setBrush(QColor(60, 60, 70));
    g.drawRoundedRect(caja, 3, 3);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 60, 40));
    g.drawEllipse(QPointF(caja.right() - 7, caja.center().y()), 3.5, 3.5);
    g.setPen(QPen(QColor(255, 200, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
    // The fibre runs from the source's right edge to 4 pixels short of the box's right side, level
    // with the red lamp.
    g.drawLine(QPointF(caja.right(), caja.center().y()), QPointF(c.right() - 4, caja.center().y()));
  }
}

// An arrow in its box pointing down or up.
void Flecha(QPainter& g, const QRectF c, bool arriba, const QColor& relleno) {
  // The head takes 55% of the height from the tip, and the shaft is 40% of the width, centred.
  // arriba puts the tip at the top.
  QPainterPath f;
  const double medio = c.center().x(), w = c.width(), h = c.height();
  if (arriba) {
    f.moveTo(medio, c.top());
    f.lineTo(c.right(), c.top() + h * 0.55);
    f.lineTo(medio + w * 0.2, c.top() + h * 0.55);
    f.lineTo(medio + w * 0.2, c.bottom());
    f.lineTo(medio - w * 0.2, c.bottom());
    f.lineTo(medio - w * 0.2, c.top() + h * 0.55);
    f.lineTo(c.left(), c.top() + h * 0.55);
  } else {
    f.moveTo(medio, c.bottom());
    f.lineTo(c.right(), c.bottom() - h * 0.55);
    f.lineTo(medio + w * 0.2, c.bottom() - h * 0.55);
    f.lineTo(medio + w * 0.2, c.top());
    f.lineTo(medio - w * 0.2, c.top());
    f.lineTo(medio - w * 0.2, c.bottom() - h * 0.55);
    f.lineTo(c.left(), c.bottom() - h * 0.55);
  }
  f.closeSubpath();
  g.setPen(QPen(Qt::black, 1));
  g.setBrush(relleno);
  g.drawPath(f);
}

}  // namespace

void Dibujar_Figura(QPainter& g, const QRect& caja, Figura figura, int imagen) {
  // Saving and restoring keeps the render hint, pen and brush set here from reaching the elements
  // painted after the figure.
  g.save();
  g.setRenderHint(QPainter::Antialiasing);
  const QRectF c(caja);
  switch (figura) {
    case Figura::Veredicto: Veredicto(g, c, imagen); break;
    case Figura::Canal_TV: Canal_TV(g, c); break;
    case Figura::Portadora_Sonido: Portadora_Sonido(g, c); break;
    case Figura::Fuente_Simple: Fuentes(g, c, 1); break;
    case Figura::Fuente_Doble: Fuentes(g, c, 2); break;
    case Figura::Flecha_Escala:
      // Only 0 (down) and 1 (up) are drawn; any other index leaves the box empty.
      if (imagen == 0 || imagen == 1) Flecha(g, c.adjusted(2, 0.5, -2, -0.5), imagen == 1, Qt::white);
      break;
    case Figura::Flecha_Amarilla: Flecha(g, c.adjusted(0.5, 0.5, -0.5, -0.5), false, Qt::yellow); break;
  }
  g.restore();
}

QRect Sitio_Texto_Rotulo(const Elemento& e, const QSize& panel) {
  // Shapes, figures and labels with no caption all give an empty QRect.
  if (e.Clase != Clase_Elemento::Rotulo || e.Caption.empty()) return {};
  // Measured with the same font, flags and shifted box as Dibujar_Rotulo.
  return QFontMetrics(Letra(e)).boundingRect(Caja_Texto(e, panel), Colocacion(e), A_Pantalla(e.Caption));
}

void Dibujar_Panel(QPainter& g, const Panel_Pantalla& panel) {
  g.fillRect(0, 0, panel.Width, panel.Height, Color_Windows(panel.Color));
  // Elements are painted in list order, so a later one covers an earlier one. Those for which
  // Se_Ve is false are skipped.
  for (const Elemento& e : panel.Elementos()) {
    if (!panel.Se_Ve(e)) continue;
    switch (e.Clase) {
      case Clase_Elemento::Forma: Dibujar_Forma(g, e); break;
      case Clase_Elemento::Rotulo: Dibujar_Rotulo(g, e, QSize(panel.Width, panel.Height)); break;
      case Clase_Elemento::Dibujo:
        Dibujar_Figura(g, QRect(e.Left, e.Top, e.Width, e.Height), e.Dibujo, e.Imagen);
        break;
    }
  }
}
