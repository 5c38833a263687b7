// Where the meter's stored markers, the channel's carriers and the measured echo fall on a graph:
// the pieces of the mark placement that the window, the exports and the printed report share.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct Campos_Grafica;
struct Tipo_Grafica;
class TDecodificador_GraphLogs;

// The markers the meter stored with a spectrum graph: their columns (-1 for none), their
// frequencies in MHz (0 for none) and the level texts of their measurements. The column readings
// give those columns the markers' own frequency and level.
struct Marcadores_Medidor {
  std::array<int, 3> Columnas{-1, -1, -1};
  std::array<double, 3> Frecuencias{};
  std::array<std::string, 3> Textos;
};

// The column of a frequency on the 512 columns of a span (tenths of MHz) that starts at
// `inicial` (MHz): the nearer column, halfway going to the higher one. Nothing for a span of 0.
std::optional<int> Columna_Frecuencia(double frecuencia, double inicial, uint16_t span);

// The graph's axis in MHz: its centre, start and stop.
struct Eje_Frecuencias {
  double Central = 0, Inicial = 0, Final = 0;
};

// A graph on a channel of a dish-reception plan (channel taken, not terrestrial, not the
// "DirTV_SWM8" plan) whose first stored marker is at most 2150 MHz: its markers are intermediate
// frequencies, so the axis moves down by the local oscillator.
bool Marcadores_En_FI(const Campos_Grafica& campos);
// The axis moved by the oscillator the centre falls under (10600, 9750 or 5150 MHz).
Eje_Frecuencias Eje_FI(double central, uint16_t span);

// The top, in panel coordinates, of a mark `alto_marca` high standing on spectrum sample `s` of
// the 512 x 300 image, kept from going below the trace area `alto_grafica`.
int Arriba_Marca_Espectro(int s, int nivel_referencia, int db_division, int alto_marca, int alto_grafica);

// The markers stored with a graph, on the axis `inicial` (MHz) its marks are placed on; the
// level texts come from the decoder's level measurement. A graph without stored markers gives
// none.
Marcadores_Medidor Calcula_Marcadores_Medidor(const Campos_Grafica& campos, double inicial,
                                              TDecodificador_GraphLogs& decodificador);
// The same for any spectrum graph, on the axis the window would place its marks on (for the
// exports, which read another graph than the window shows).
Marcadores_Medidor Marcadores_Medidor_Grafica(const Tipo_Grafica& grafica,
                                              TDecodificador_GraphLogs& decodificador);
