// A text box on a chart of the spreadsheet layer, with neither outline nor background: the texts
// the graph spreadsheet export puts beside each chart.
#pragma once
#include <string>

#include "Excel.h"

// Adds a shape of `tipo` (Excel::msoShapeRectangle, ...) at `izquierda`, `arriba` with `ancho` x
// `alto` (points) to the chart's shapes, with the text (lines separated by "\n") in `tamanho`
// points, its line and its fill fully transparent. Fails as the layer fails (Error_Ofimatica).
void Poner_Cuadro_Texto(const std::string& texto, int tipo, int tamanho, int alto, int ancho, int arriba,
                        int izquierda, const Excel::Shapes& formas);
