// Paints a panel of the meter-screen picture as its model leaves it, and the picture's own small
// drawings (verdict discs, the channel and source pictures, the chart's arrows).
#pragma once
#include <QRect>

#include "Modelo_Pantalla.h"

class QPainter;

// The panel's background, then every element that shows, from bottom to top.
void Dibujar_Panel(QPainter& g, const Panel_Pantalla& panel);
// One figure in its box; `imagen` is its index in its list (a verdict, an arrow's direction).
void Dibujar_Figura(QPainter& g, const QRect& caja, Figura figura, int imagen);
