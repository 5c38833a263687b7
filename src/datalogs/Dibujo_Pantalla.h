// Paints a panel of the meter-screen picture as its model leaves it, and the picture's own small
// drawings (verdict discs, the channel and source pictures, the chart's arrows).
#pragma once
#include <QRect>
#include <QSize>

#include "Modelo_Pantalla.h"

class QPainter;

// The panel's background, then every element that shows, from bottom to top.
void Dibujar_Panel(QPainter& g, const Panel_Pantalla& panel);
// Where a label's text lands as it is painted on a panel of size `panel` (its font, its alignment
// in its box, the box moved in so the text stays on the panel); empty for other elements and empty
// captions. What still lies outside the panel (a text wider than the panel) is cut.
QRect Sitio_Texto_Rotulo(const Elemento& e, const QSize& panel);
// One figure in its box; `imagen` is its index in its list (a verdict, an arrow's direction).
void Dibujar_Figura(QPainter& g, const QRect& caja, Figura figura, int imagen);
