// The certification mode's rules over a data log, without a window: what each marking of an
// outlet and each confirmed guide step puts into the mode's tables and lists (Datos_Certificacion).
// The window part (ventanas/Modo_Certificacion.h) marks the tree, shows the lists, moves the guide
// and shows the messages; everything it decides from is here.
//
// A channel's values are read as the data-log window reads them: the log's channel table
// (CrearArrayCanalesLog), the channel's own number at the outlet, its words where the store's word
// walk puts them (Inicio_Medidas), decoded into Textos_Informe in the program's level unit, which
// the mode holds at dBuV. "Value k" below is the text of the channel's k-th value.
//
//   TCertificacion c(datos, decodificador, interfaz);
//   if (c.Marcar_CabeceraIN({log, toma})) { ... mark the node 4, enable step 1 ... }
//   c.Paso_Entrada();                     // step 1 ticked: tables and lists from the inputs
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Datos_Certificacion.h"
#include "Decodificador_DataLogs.h"
#include "Reglas_Certificacion.h"

class TDatalogs_interfaz;

// One channel measured at an outlet, as the walks hand it over, its values already decoded.
struct Canal_Toma {
  const Tipo_DatosCanal* Entrada;  // its entry in the log's channel table
  int Numero;                      // its number at the outlet, from 1
  uint8_t Tipo;                    // the stored type byte
  Clase_Canal Clase;
  std::string Frecuencia;          // "0.00" MHz
  std::string Nombre;              // the channel's name
  const std::vector<Fila_Informe>* Filas;  // its decoded values
  int Valores;                     // how many values it has; the decoder pads the rest with "0"

  // Value k of the channel ("" past the decoded rows; "0" in a padded slot).
  const std::string& Valor(int k) const;
  // Whether value k is one of the channel's own (a level-only channel has no BER).
  bool Tiene_Valor(int k) const { return k >= 0 && k < Valores; }
};

// An outlet node of the tree as the automatic detection visits it.
struct Toma_Arbol {
  int Log = 0;
  int Toma = 0;
  int Marca = 0;
  int Posicion = 0;  // place among all the tree's nodes, from 0
};

class TCertificacion {
 public:
  TCertificacion(Datos_Certificacion& datos, TDecodificador_DataLogs& decodificador,
                 TDatalogs_interfaz& interfaz);

  // ---- Markings (the tree's popup) -------------------------------------------------------------

  // Head-end input: refused (false, nothing changes) when no channel of a class the mode takes
  // was measured at the outlet; else recorded and counted.
  bool Marcar_CabeceraIN(const Toma_Marcada& toma);
  void Marcar_CabeceraOUT(const Toma_Marcada& toma);
  void Marcar_SimuladorFI(const Toma_Marcada& toma);
  // Removes the first equal pair from the list; true when the list is then empty.
  static bool Deseleccionar(std::vector<Toma_Marcada>& lista, const Toma_Marcada& toma);
  // The outlet's values into the best (or worst) columns of branch b + 1 of the tables, then the
  // level and BER lists refilled. The flags Marcada_Mejor / Marcada_Peor are set.
  void Marcar_MejorToma(const Toma_Marcada& toma, int b);
  void Marcar_PeorToma(const Toma_Marcada& toma, int b);

  // The fibre step: the optical attenuation readings of the outlet (its type-21 channels, at
  // their own words) at 1310, 1490 and 1550 nm into the best (or worst) column of vertical v's
  // three rows of Lista_AtenuacionFO, only where the cell still reads "---".
  void Marcar_Caso_Fibra(const Toma_Marcada& toma, int vertical, bool mejor);

  // ---- Copying a marked outlet into the head-end tables ----------------------------------------

  void AnadirCanalesEntrada(const Toma_Marcada& toma);
  void AnadirCanalesSalida(const Toma_Marcada& toma);
  void AnadirCanalesFI(const Toma_Marcada& toma);

  // ---- The guide's steps (false: the step's markings are missing, nothing changed) -------------

  bool Paso_Entrada();    // step 1: the head-end tables, Tabla_Tomas, Tabla_BER and the lists
  bool Paso_Salida();     // step 2: the head-end output columns
  bool Paso_FI();         // the IF-simulator step
  bool Paso_MejorPeor();  // the best/worst step: needs both a best and a worst outlet

  // ---- Deleting head-end rows (Lista_Amplis) ---------------------------------------------------

  // Removes the table row shown by list row `fila` of group `grupo`; false refuses. The group's
  // name goes on to its next row when the row was the group's first. When no head-end row is left
  // at the row's frequency, the channel's rows of Tabla_Tomas and Tabla_BER go too, with the rows
  // of the outlet and BER lists that show them.
  bool Borra_Canal_Lista(const std::string& grupo, int fila);
  // Deletes the selected rows of Lista_Amplis from the last up, each with its table rows, and
  // stops at the first refusal. A group whose first row goes keeps its name on its next row, in
  // the list and in the table. Gives the row to select afterwards, or nothing when nothing was
  // to be done or a refusal stopped it.
  std::optional<int> Borrar_Canales(const std::vector<int>& seleccionadas);

  // ---- The automatic best/worst suggestion -----------------------------------------------------

  // Candidate rows (one per analogue level row, FM row and digital row, keyed by frequency) and
  // one column per free outlet, tallied; the suggestion goes into Datos. False when fewer than two
  // outlets are free (nothing changes). `antes_de_cada_canal` lets the window's events run.
  bool MejorPeorToma(const std::vector<Toma_Arbol>& tomas,
                     const std::function<void()>& antes_de_cada_canal = {});
  // The tally over a table of value texts (rows: channels; columns: outlets). The winner of a row
  // is the column holding its largest value, the previous row's winner keeping a tie; the best
  // and worst columns (from 0) are those with the most and the fewest wins, the first on a tie.
  static std::pair<int, int> Elegir_Mejor_Peor(const Tabla_Filas& valores);

  // ---- The channels of an outlet ---------------------------------------------------------------

  // Builds the log's channel table and hands over each channel measured at the outlet, in the
  // table's order, with its values decoded.
  void Recorrer_Toma(const Toma_Marcada& toma, const std::function<void(const Canal_Toma&)>& f);
  // The same over a channel table already built for the log.
  void Recorrer_Canales(const Toma_Marcada& toma, const std::function<void(const Canal_Toma&)>& f);

  // ---- The lists filled from the tables --------------------------------------------------------

  // Lista_Amplis from Tabla_Analogica, Tabla_FM and Tabla_Digital: caption and columns 1-4, and
  // column 5 once the head-end output is in.
  void Llenar_Amplis(bool con_salida);
  // Lista_NivelTomasTerrestre: columns 0-3, the N best values, and the N worst ones or blanks.
  void Llenar_NivelTomas(bool con_peores);
  void Llenar_BERTomas();
  // Lista_NivelSatelite from every row of Tabla_Satelite: frequency, head-end (or IF-simulator)
  // values, the N best and the N worst (or blanks).
  void Llenar_NivelSatelite(bool con_peores);
  void Llenar_BERSatelite();

 private:
  int N() const { return Datos.Num_Ramales; }
  int Columnas_BER() const;
  // The rows of Tabla_Tomas and Tabla_BER at a frequency that no head-end row holds any more,
  // with the list rows that show them.
  void Quitar_Canal_Tomas(const std::string& frecuencia);

  Datos_Certificacion& Datos;
  TDecodificador_DataLogs& Decodificador;
  TDatalogs_interfaz& Interfaz;
};
