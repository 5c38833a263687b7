// What the report marks of the data-log tree choose, read from the tree once at the start of an
// export: the marked logs in tree order, each with its marked outlets in tree order. Logs and
// outlets are known by the numbers their nodes keep, never by their names, so two outlets (or
// logs) of one name each bring their own measurements.
#pragma once
#include <string>
#include <vector>

struct Toma_Informe {
  int Toma = 0;      // number in the log, from 1
  int Registro = 0;  // the store record holding it
  std::string Nombre;
};

struct Log_Informe {
  int Log = 0;  // from 1
  std::string Nombre;  // the node's text: the log's joined name
  std::vector<Toma_Informe> Tomas;
};

// Report marks: which of the tree's mark codes count for an export.
enum class Marca_Informe { Hoja, Impresion };
// Whether mark code `codigo` (0 none, 1 spreadsheet, 2 print, 3 both) carries that mark.
inline bool Tiene_Marca(int codigo, Marca_Informe marca) {
  return marca == Marca_Informe::Hoja ? (codigo == 1 || codigo == 3) : (codigo == 2 || codigo == 3);
}
