// The parts the .xlsx writer adds to a chart sheet's chart after libxlsxwriter, which draws no
// shapes on charts: the plot area's manual layout, and a drawing of the chart's shapes
// (rectangles, rounded rectangles, texts, pictures) in the order they were added, placed by their
// points on the chart's page.
#pragma once
#include <string>
#include <vector>

#include "Modelo_Libro.h"

// The chart's page in points, less its margins: the page is A4 landscape.
struct Tamanho_Grafico {
  double ancho = 0, alto = 0;
};
Tamanho_Grafico Tamanho_De(const Grafico& grafico);
constexpr double Ancho_Pagina_Grafico = 842, Alto_Pagina_Grafico = 595;
// Margins a chart sheet has when they are not set, in points (left, top, right, bottom).
constexpr double Margenes_Grafico_Defecto[4] = {50.4, 54, 50.4, 54};

// The <c:layout> of the plot area with its manual layout in fractions of the chart, or "" when
// none of its measures was set.
std::string Xml_Disposicion_Area(const Grafico& grafico);

// The chart-shapes drawing part; picture i of the shapes refers to relationship "rIdImagen<i>".
std::string Xml_Formas_Grafico(const Hoja& hoja);
