// The user's markers of the graph-log windows, without a window: their program-wide state, the
// guide lines and markers drawn on a graph's images, and the texts of the marker panel. The window
// keeps the state up to date from the mouse and copies the texts onto its labels:
//
//   modelo.PintarMarcadores = [&] { PintarMarcadores(modelo); };
//   Aplicar(Info_Marcadores(modelo, palabras, item_unidades_ecos));
//
// One set of markers serves every graph-log window, as the mode chooser does.
#pragma once
#include <string>

#include "Modelo_GraphLogs.h"

struct Marcador {
  int Desplazamiento = 0;     // the last move, in columns
  int Columna_Anterior = 255; // where the next move is counted from
  int Columna = 255;          // its column on the graph image
};

extern bool Marcadores_Activos;
extern bool Modo_Un_Marcador;
extern bool Modo_Dos_Marcadores;
extern bool Modo_Delta;
extern Marcador Marcador1, Marcador2;
extern int Marcador_Cogido;  // 1 or 2 while dragging
extern bool Arrastrando;
extern int Columna_Marcador_Movido;

// What a graph-log window's construction does to the shared markers: off, nothing held.
void Reiniciar_Marcadores();
// Both markers back on the middle column, as a new graph is selected.
void Centrar_Marcadores();

// The modes of the chooser: 0 off, 1 one marker, 2 two markers, 3 tilt.
void Poner_Modo_Marcadores(int modo);

// A marker within 9 columns of `x` is held (marker 1 first) and a drag starts; false when none.
bool Coger_Marcador(int x);
// The held marker moved to `x`, kept within the marker limits.
void Mover_Marcador(int x);
// The pointer shows the hand within 9 columns of either marker.
bool Cerca_De_Marcador(int x);
// The marker limits of the kinds whose readings do not set them: 0-447 for kinds 6, 7 and 8,
// 0-511 for kind 9.
void Limites_Marcador_Clase(int clase);

// Draws the graph's guide lines and, while the markers are on, the markers, on the model's images.
void PintarMarcadores(TModelo_GraphLogs& modelo);

// The words of the marker panel, in the interface language.
struct Palabras_Marcadores {
  std::string Frecuencia = "Frequency", Nivel = "Level", Posicion = "Position", Port = "Carrier",
              Frec = "Freq.", Terrestre = "Terrestrial", Satelital = "Satellite";
};

// The marker panel's texts, colours and visibility for the graph the model shows, with the
// markers' present columns. `Marcador_Cogido` during a drag changes a few tilt texts.
// A constellation (kind 4) gives nothing: the window switches the markers off.
Controles_Grafica Info_Marcadores(const TModelo_GraphLogs& modelo, const Palabras_Marcadores& p,
                                  int item_unidades_ecos);
