// What the certification mode of a data-log window holds: the installation described in "Datos
// ICT", how far the guide has gone, the outlets marked in the tree, the text tables the markings
// fill and the rows of the six lists of the certification panel. The report and the XML files read
// only this (the lists as shown, the tables, the settings), so they are written without a window.
//
// Every text is 8-bit (Windows-1252), as the meter and the files keep them; a window converts it
// when it shows it. Tables are rows of columns, counted from 0. A list row is its caption followed
// by its sub-items. N below is Num_Ramales, b a branch index from 0 (branch b + 1).
//
// Entering the mode fills the settings and calls Reiniciar; the guide's steps and the markings
// (Certificacion.h) fill the rest.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using Tabla_Filas = std::vector<std::vector<std::string>>;

// An outlet marked in the tree: log and outlet numbers of the data-log facade, both from 1.
struct Toma_Marcada {
  int Log = 0;
  int Toma = 0;
  bool operator==(const Toma_Marcada&) const = default;
};

// The tree marks of the certification (picture and data of the outlet's node).
enum Marca_Certificacion : int {
  Marca_Libre = 0,
  Marca_Entrada = 4,      // head-end input
  Marca_Salida = 5,       // head-end output
  Marca_FI = 6,           // IF-simulator output
  Marca_Mejor = 7,        // best outlet of a branch
  Marca_Peor = 8,         // worst outlet of a branch
  Marca_Mejor_Caso = 10,  // best case of a fibre vertical
  Marca_Peor_Caso = 11,   // worst case of a fibre vertical
};

struct Datos_Certificacion {
  // ---- The installation, from the settings dialog ---------------------------------------------
  int Num_Ramales = 0;       // branches, 1 to 8
  bool Hay_Satelite = false;  // satellite reception
  int Tipo_Informe_ICT = 0;  // 0 "ICT2", 1 "ICT", 2 "TDT"
  int Num_Verticales = 0;    // fibre verticals, 0 to 8
  bool Hay_FibraOptica = false;  // ICT2 with at least one vertical: the fibre step and table
  int Num_Antenas = 0;       // only the outlet-count check uses it; entering sets it back to 0
  bool Mostrar_Guia = false;  // "Guia ICT"/"Ver_guia" is 1 and the interface is Spanish

  // ---- The guide's steps and the markings (cleared on entering) ---------------------------------
  bool Hecho_Entrada = false;  // step 1 (head-end input) confirmed
  bool Hecho_Salida = false;   // step 2 (head-end output) confirmed
  bool Hecho_FI = false;       // the IF-simulator step confirmed
  bool Hecho_Mejor = false;    // the best/worst step confirmed
  bool Hecho_Peor = false;
  bool Marcada_Entrada = false;  // an outlet was marked head-end input (an undo keeps it)
  bool Marcada_Salida = false;
  bool Marcada_Mejor = false;
  bool Marcada_Peor = false;
  bool Marcada_FI = false;

  // ---- Counters and the automatic best/worst suggestion ----------------------------------------
  int Num_Filas_Analogicas = 0;  // rows of Tabla_Analogica (two per analogue channel)
  int Num_Filas_FM = 0;
  int Num_Filas_Digitales = 0;
  int Num_Filas_Satelite = 0;    // filled rows of Tabla_Satelite and Tabla_BER_Satelite
  int Num_Entradas_Marcadas = 0;  // head-end-input markings since entering, never decreased
  bool Canales_Repetidos = false;  // step 1 found two rows with the same frequency
  bool Sugerencia_Activa = false;
  int Toma_Mejor_Sugerida = -1;  // place of the node among all the tree's nodes, from 0
  int Toma_Peor_Sugerida = -1;

  // ---- The marked outlets, in the order of marking ---------------------------------------------
  std::vector<Toma_Marcada> Tomas_Entrada, Tomas_Salida, Tomas_FI;

  // ---- The text tables ---------------------------------------------------------------------------
  // Head-end channels, 6 columns: group text (on the group's first row, else " "), channel name
  // and a blank, frequency ("0.00" MHz), "Nivel"/"V/A"/"Radio FM"/"Potencia", value at the
  // head-end input, value at the head-end output. Analogue and FM only for kinds 1 and 2.
  Tabla_Filas Tabla_Analogica;  // a level row and its V/A row per channel
  Tabla_Filas Tabla_FM;
  Tabla_Filas Tabla_Digital;
  // The terrestrial channels without repeated frequencies, 2N + 4 columns: columns 0-3 of the
  // head-end row, then 4 + b the value at the best outlet of branch b + 1, 4 + N + b at the worst.
  Tabla_Filas Tabla_Tomas;
  // One row per digital row taken into Tabla_Tomas (a repeated frequency gives none). Column 0
  // the frequency; kinds 1 and 2: 1 + b the BER at the worst outlet; kind 0: 1 + 2b the BER and
  // 2 + 2b the MER.
  Tabla_Filas Tabla_BER;
  // Satellite layout (Capa_Satelite): 2N + 3 columns: intermediate frequency, value at the
  // head-end input, at its output, 3 + b best, 3 + N + b worst. IF layout: 2N + 2 columns:
  // intermediate frequency, value at the IF-simulator output, 2 + b best, 2 + N + b worst.
  Tabla_Filas Tabla_Satelite;
  // Satellite layout only, rows parallel to Tabla_Satelite: intermediate frequency, then 1 + b
  // the BER at the worst outlet of branch b + 1 (Sin_BER for a channel without BER).
  Tabla_Filas Tabla_BER_Satelite;

  // ---- The lists of the certification panel, as shown (caption, then sub-items) ----------------
  Tabla_Filas Lista_Amplis;               // "Señales en los amplificadores"
  Tabla_Filas Lista_NivelTomasTerrestre;  // "Niveles de señal en tomas"
  Tabla_Filas Lista_BERTomasTerrestre;    // "BER en tomas"
  Tabla_Filas Lista_NivelSatelite;        // satellite "Niveles de señal"
  Tabla_Filas Lista_BERSatelite;          // satellite "BER"
  Tabla_Filas Lista_AtenuacionFO;         // "Atenuación óptica": vertical, wavelength, best, worst

  // The satellite layout of the tables, and the guide's satellite path (no IF-simulator step):
  // satellite reception, or a report of kind TDT.
  bool Capa_Satelite() const { return Hay_Satelite || Tipo_Informe_ICT == 2; }

  // The rows the counters give, never more than the table holds.
  size_t Filas_Analogicas() const { return Filas_Contadas(Tabla_Analogica, Num_Filas_Analogicas); }
  size_t Filas_Digitales() const { return Filas_Contadas(Tabla_Digital, Num_Filas_Digitales); }
  size_t Filas_Satelite() const { return Filas_Contadas(Tabla_Satelite, Num_Filas_Satelite); }

  // What entering the mode clears: the flags, counters, suggestion, marked outlets, tables and
  // lists. The settings stay.
  void Reiniciar();
  // The fibre table's first state: three rows per vertical (1310, 1490, 1550 nm), "---" for the
  // attenuations not yet marked.
  static Tabla_Filas Filas_Fibra(int verticales);

 private:
  static size_t Filas_Contadas(const Tabla_Filas& tabla, int cuenta) {
    return cuenta <= 0 ? 0 : std::min(tabla.size(), size_t(cuenta));
  }
};

// The BER cell of a channel measured for its level only (a satellite channel without BER): the
// window and the report show it; the XML files leave the value empty.
inline const std::string Sin_BER = "---";

// Removes row r of a table (nothing past its end). When the row carried its group's name and the
// next row is the group's (a blank caption), that row takes the name.
void Quitar_Fila_Grupo(Tabla_Filas& tabla, size_t r);

// A table's cell, or an empty text past the end of the table or of the row: no table is read
// past its end.
const std::string& Celda(const Tabla_Filas& tabla, size_t fila, size_t columna);
// The first row whose column holds the text, or -1.
int Primera_Fila(const Tabla_Filas& tabla, size_t columna, const std::string& texto);

// Set while the data-log window switches into the certification mode: the guide's check-box
// handlers then do nothing.
extern uint8_t Cambiando_Modo;
