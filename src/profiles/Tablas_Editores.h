// What a limit editor window is built from: its pages, its threshold bars, the limits that pages
// of one profile share, and its built-in outlet and headend profiles. The window itself
// (ventanas/Ventana_Editor_Limites.h) builds every control from these tables and reads no other
// description of its standards; the edits of each bar are those of Edits_Limites.h.
//
// Each profile has an inner page control of nine pages. A bar <Meas> stands on one page, in a
// measurement panel of its own, with its edits Edit_<Meas>_<limit>, markers and zones named as the
// bar widget names them (Barra_Umbral.h), all with the profile suffix.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Tipo_Barras.h"
#include "Tipo_Limites.h"

inline constexpr int Num_Paginas_Editor = 9;

// A page of the inner page controls: its design caption and its tab sheet on each profile.
struct Pagina_Editor {
  std::string_view titulo;  // Windows-1252, as designed ("Anal\xF3gico terrestre", "DVBT")
  std::array<std::string_view, 4> hojas;  // TabSheet1, TabSheet1_1, ...
};

// One threshold bar of a profile, in the order Cargar_Barras loads them.
struct Barra_Editor {
  std::string_view medida;  // <Meas>: CN_DVBT, Potencia_DVBC, CTB
  Clase_Barra clase;
  int32_t minimo;           // the value at the bar's bottom (row 200)
  int32_t maximo;           // and at its top (row 0)
  int pagina;               // 0..8
  int orden;                // its place among the measurement panels of its page, from the left
  std::string_view titulo;  // the caption over the bar, as designed ("Nivel", "C/N")
  std::string_view titulo_perfiles = {};  // the caption on profiles 1 to 3 when it differs
  int ancho = 1;            // the panel's width in columns (a panel with an information box is wider)
};

// Limits that pages of a profile share: leaving page `pagina` (or confirming or dragging a limit
// of its bar `origen`) copies that bar's markers and limits into the bars `destinos`, in order.
struct Reparto_Editor {
  int pagina;
  std::string_view origen;
  std::array<std::string_view, 2> destinos;  // an empty one is no bar
};

// How a built-in figure is written into its edit.
enum class Tipo_Predefinido {
  Nivel,  // dBµV, written in the unit in use (the figure minus its offset)
  Plano,  // written as it is, in the edit's own unit
  BER,    // a BER code, written as its text (350 is "5.0E-3")
};

// One edit group of the built-in profiles: five-zone groups give KO_MIN, OK_MIN, OK_MAX, KO_MAX,
// the others KO, OK. The headend profile has its own figures where they differ.
struct Predefinido_Editor {
  std::string_view edit;  // the edits' stem: Edit_Nivel_FM
  Tipo_Predefinido tipo;
  std::array<double, 4> toma;
  std::array<double, 4> cabecera;
};
// The limit words of a built-in group, in the order of its figures.
std::span<const std::string_view> Limites_Predefinidos(bool cinco_zonas);

// What the built-in profiles write: a figure as text in the general number format ("47", "1.5",
// "-61.75"), BER codes as their text. `offset` is the offset of the unit in use.
std::string Texto_Predefinido(Tipo_Predefinido tipo, double valor, double offset);

// When a dragged five-zone marker carries its limits to the pages that share them.
enum class Reparto_Arrastre {
  Cada_Paso,  // after every step of the drag (European editor)
  Al_Soltar,  // when the marker is released (North-American editor)
};

struct Tablas_Editor {
  Juego_Limites juego;
  std::span<const Pagina_Editor> paginas;  // Num_Paginas_Editor of them, in tab order
  int pagina_inicial;                      // the page every inner page control opens on
  std::span<const Barra_Editor> barras;
  std::span<const Reparto_Editor> repartos;
  Reparto_Arrastre arrastre;
  std::span<const Predefinido_Editor> predefinidos;
};

// The European editor: DVB-T, DVB-C, DVB-S, DVB-S2 and DVB-T2 pages, 36 bars a profile.
const Tablas_Editor& Tablas_Europeas();
// The North-American editor: QAM, ATSC, DVBS/DSS, DVB-S2 and 8PSK pages, 33 bars a profile.
const Tablas_Editor& Tablas_Norteamericanas();

// Whether an editor's tables hold together: nine pages; every bar on a page with a place of its
// own there; a bar for every edit group of the editor (Edit_<Meas>, Edits_Limites.h) with as many
// limits, BER bars for the BER edits; a built-in group for every edit group; shared limits only
// from a bar on the page named, to bars of the same kind and range.
bool Tablas_Coherentes(const Tablas_Editor& tablas);
