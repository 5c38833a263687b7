/*
 * Helpers the three progress windows call on the widgets they are given: the bar's colour, its
 * range and clamped position, the percentage text, the language's font and the localised texts.
 * They keep no state of their own.
 */
#include "Comun_Progreso.h"

#include <QFont>
#include <algorithm>
#include <QPalette>
#include <QProgressBar>
#include <QWidget>

#include "Globales.h"
#include "Idioma.h"
#include "Textos_Pantalla.h"

void Pintar_Barra(QProgressBar* barra) {
  const QColor color = Color_Windows(Color_Barra_Progreso);
  QPalette paleta = barra->palette();
  paleta.setColor(QPalette::Highlight, color);
  barra->setPalette(paleta);
  // The palette alone is ignored by some desktop styles; the sheet holds everywhere.
  barra->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: %1; }")
                           .arg(color.name()));
}

void Preparar_Rango(QProgressBar* barra, int maximo) {
  // With a maximo of 0 or less the range becomes 0..1 at position 0, an empty bar. A 0..0 range
  // would make Qt draw its busy indicator.
  barra->setRange(0, maximo > 0 ? maximo : 1);
  barra->setValue(0);
}

void Poner_Posicion(QProgressBar* barra, int posicion) {
  // std::clamp reads the bar's current range, so Preparar_Rango must have set it first.
  barra->setValue(std::clamp(posicion, barra->minimum(), barra->maximum()));
}

QString Texto_Porcentaje(int64_t posicion, int64_t maximo) {
  // Whole division truncates: 37 of 100 gives "37%", 2 of 3 gives 200/3 = 66, "66%". A maximo of 0
  // or less gives "0%".
  const int64_t porcentaje = maximo > 0 ? posicion * 100 / maximo : 0;
  return QString::number(porcentaje) + QLatin1Char('%');
}

void Poner_Fuente_Idioma(QWidget* ventana) {
  QFont fuente = ventana->font();
  // Russian gets the Cyrillic family and every other language code gets the Western one.
  fuente.setFamily(QString::fromLatin1(Codigo_Idioma == "ru" ? Familia_Cirilica : Familia_Occidental));
  fuente.setStyleHint(QFont::SansSerif);  // for systems without the named family
  ventana->setFont(fuente);
}

QString Texto_Ventana(const std::string& espanol, const std::string& ingles) {
  return A_Pantalla(Texto_Idioma(espanol, ingles));
}
