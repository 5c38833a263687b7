// The delay axis of the echo graphs (kinds 6 and 9): the range tables by kind, echo layout and
// range index, the seven division texts, the range text and the division values of layout 2.
// The column readings (Lecturas_Grafica.h) take their start and stop from the same tables.
#pragma once
#include <array>
#include <optional>
#include <string>

struct Campos_Grafica;

// One row of a range table in one unit: the range across the axis and the value of its first
// division (0 where the layout has none).
struct Rango_Ecos {
  double Rango = 0;
  double Primero = 0;
};

// The echo layout of a graph: 0 for kind 6 and the low two bits of Formato_Ecos for kind 9.
int Formato_Eje_Ecos(const Campos_Grafica& campos);

// The row of a graph's kind (6 or 9), layout (0 to 2) and range index in microseconds or
// kilometres; nothing for layout 3, another kind or an index beyond the table.
std::optional<Rango_Ecos> Rango_Eje_Ecos(int clase, int formato, int rango, bool kilometros);

struct Eje_Ecos {
  std::array<std::string, 7> Etiquetas;  // Label_x1..7 (kind 6) or Label_Eco1..7 (kind 9)
  std::string Texto_Rango;               // Label_Centro2: "4 us", "86.1 Km"
  // Layout 2: the values of the seven divisions in the unit, for the column readings.
  std::optional<std::array<float, 7>> Valores;
};

// The axis of an echo graph in microseconds or kilometres. A range index beyond its table and
// layout 3 give empty texts (the divisions of layout 2 come from Paso_Ecos and are still written).
Eje_Ecos Calcula_Eje_Ecos(const Campos_Grafica& campos, bool kilometros);
