// What a graph reads at each column of its drawing (frequency, echo delay or carrier, and the
// level there), and its axis: centre, start and stop with the limits of what a spectrum shows.
// Both work from the graph they are given, so the window, the spreadsheet and XML exports and the
// printed report call them alike:
//   Lecturas_Grafica l;
//   CalcularPuntos(1, grafica, {.Item_UnidadesEcos = -1, .Marcadores = marcadores}, l);
// Modo: 0 the window (the echo unit is the window's choice), 1 the exports, 2 the printing (the
// echo unit is the graph's own). A spectrum reading also moves the program-wide marker limits.
#pragma once
#include <array>
#include <string>

#include "Marcas_Grafica.h"

struct Tipo_Grafica;
struct Campos_Grafica;

constexpr int Columnas_Lectura = 512;

struct Lecturas_Grafica {
  std::array<double, Columnas_Lectura> Valores_X{};  // MHz, microseconds or km by kind
  std::array<int, Columnas_Lectura> Portadoras{};    // MER kinds: the carrier of each column
  std::array<std::string, Columnas_Lectura> Textos_Nivel;       // "0.00"
  std::array<std::string, Columnas_Lectura> Textos_Nivel_Hold;  // the second trace, "0.00"
  double Inicio_Mostrado = 0, Final_Mostrado = 0;  // spectrum: the axis ends as shown, MHz
  // MER kinds: the measured carrier's column (0 before the axis, 448 beyond it); -1 for none.
  int Columna_Portadora_Medida = -1;
  // MER kinds: whether column k reads a carrier of the graph's FFT mode (and so its frequency).
  // It does not where the axis lies beyond the mode's carriers or the mode is not known.
  bool Con_Portadora(int k) const { return Portadoras[size_t(k)] != Sin_Portadora; }
  static constexpr int Sin_Portadora = -1;
};

struct Contexto_Lecturas {
  int Item_UnidadesEcos = 0;  // the window's echo unit in mode 0: 0 microseconds, 1 km
  Marcadores_Medidor Marcadores;
};

// Whether an echo graph reads in kilometres: in mode 0 unless the window's first unit is chosen,
// in the other modes when the graph's own unit is not microseconds.
bool Ecos_En_Kilometros(const Campos_Grafica& campos, int Modo, int item_unidades_ecos);

// Centre, start, stop, shown start and shown stop of the graph's axis (MHz; microseconds or km
// for echoes, whose shown values are left alone; carrier numbers for MER). What a kind does not
// define (another kind, an echo range beyond its table, layout 3) is left as the caller had it.
void Calcula_Frecuencias_Graficas(const Tipo_Grafica& grafica, int Modo, int item_unidades_ecos,
                                  double& Centro, double& Inicio, double& Final, double& Inicio_Mostrado,
                                  double& Final_Mostrado);

// Fills the readings of the graph's columns: 0 to 511 for spectrum, zoom and kind-9 echoes, 0 to
// 447 for kind-6 echoes and MER (later entries keep what they held). The constellation and the
// kinds not drawn leave everything as it was.
void CalcularPuntos(int Modo, const Tipo_Grafica& grafica, const Contexto_Lecturas& contexto,
                    Lecturas_Grafica& lecturas);
