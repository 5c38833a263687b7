/*
 * Helpers that windows call as they are built to set colours and fonts. Colours kept as Windows
 * 0x00BBGGRR values become QColor, a widget's background is filled with one, every widget of a
 * window gets the font family for a language, and a fixed vertical gradient is painted into a
 * pixmap. They share no state.
 */
#include "Aspecto.h"

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

const char* const Familia_Cirilica = "DejaVu Sans";
const char* const Familia_Occidental = "Sans Serif";

// Reverses the byte order. Color_Fondo 0xECF8FD gives red 0xFD, green 0xF8 and blue 0xEC.
QColor Color_Windows(uint32_t bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void Poner_Color(QWidget* w, uint32_t bgr, bool texto_negro) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, Color_Windows(bgr));
  if (texto_negro) p.setColor(QPalette::WindowText, Qt::black);
  w->setPalette(p);
  // Without this, a child widget does not paint its palette's Window colour, and its parent shows
  // through.
  w->setAutoFillBackground(true);
  // A frame placed on a toolbar is painted by the toolbar's style, which ignores the palette.
  if (!w->objectName().isEmpty() && w->inherits("QFrame") && !w->inherits("QAbstractScrollArea"))
    w->setStyleSheet(QStringLiteral("#%1 { background-color: %2; }")
                         .arg(w->objectName(), Color_Windows(bgr).name()));
}

static void Cambiar_Familia(QWidget* w, const char* familia) {
  QFont f = w->font();
  f.setFamily(QString::fromLatin1(familia));
  w->setFont(f);
}

// Children always get a family, the western one when the language is not "ru". findChildren
// reaches every descendant, nested windows included.
void Poner_Fuentes_Idioma(QWidget* ventana, const std::string& idioma) {
  const bool ruso = idioma == "ru";
  const char* familia = ruso ? Familia_Cirilica : Familia_Occidental;
  if (ruso) Cambiar_Familia(ventana, familia);
  for (QWidget* w : ventana->findChildren<QWidget*>()) Cambiar_Familia(w, familia);
}

QPixmap Fondo_Degradado(int ancho, int alto) {
  QPixmap p(ancho, alto);
  QPainter g(&p);
  QLinearGradient degradado(0, 0, 0, alto);
  degradado.setColorAt(0, QColor(0x1F, 0x3A, 0x5F));
  degradado.setColorAt(1, QColor(0x0B, 0x16, 0x26));
  g.fillRect(p.rect(), degradado);
  return p;
}
