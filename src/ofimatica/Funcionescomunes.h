// The header block that the spreadsheet exports put at the top of a worksheet, and the property
// setter they share:
//   Exportar_Logo           the company logo over the framed, merged area A1:C6
//   Exportar_Datos_Empresa  the company block: six merged rows of three columns, rows 2 to 4 the
//                           lines "DatosEmpresa1" to "DatosEmpresa3" of [ConfigPersonal]
//   Configurar_Celda        one property of a range or of one of its sub-objects, by name
//
// A plan export decides once, before its first sheet, whether the logo goes in (a logo the
// program will not take stays out of every sheet), then lays each sheet out as
//   Exportar_Datos_Empresa(hoja, con_logo ? 3 : 0, true) -> 8 or 0 rows;
//   with the logo: Exportar_Logo(hoja), 10 rows;
// then its table three rows below. The logo and the company lines are the program-wide personal
// data (Sin_Logo, Fichero_Logo in Globales.h; the settings file Fichero_Configuracion), read at
// every call. Every call of the spreadsheet program passes its failure to the caller as
// Error_Ofimatica; an export turns that into its "Error in export process".
#pragma once
#include <cstdint>
#include <string>
#include <variant>

#include "Excel.h"

// The fill of the company block: 0xC0DCC0 in the program's 0xBBGGRR, a light green.
constexpr int64_t Color_Empresa = 12639424;

// Merges A1:C6, frames it (LineStyle 1 on every edge) and lays the picture Fichero_Logo over it,
// linked to the file and saved with the workbook, stretched to the area's whole points.
void Exportar_Logo(const Excel::Worksheet& hoja);

// Draws the company block in columns A to C when Sin_Logo is set, else D to F, rows 1 to 6: each
// row's first cell text-formatted, left-aligned and filled with Color_Empresa, each row merged
// over its three columns; row 1 bold and empty, rows 2 to 4 the three company lines; row 1
// framed on every edge, rows 2 to 6 on the right edge, row 6 also at the bottom. Gives the rows
// the block takes in the layout, 8; with all three lines empty it writes nothing and gives 0.
int Exportar_Datos_Empresa(const Excel::Worksheet& hoja);
// The same block in columns A to C (`columna` 0) or D to F (3); without `con_formato` (a plain
// report) it has no fill and no frame.
int Exportar_Datos_Empresa(const Excel::Worksheet& hoja, int columna, bool con_formato);

// A value for Configurar_Celda: a flag, a whole number, a real or a text.
using Valor_Celda = std::variant<bool, int64_t, double, std::string>;

// Sets `propiedad` of the range `celda` ("D1", "D1:F1") of the sheet, or, when `objeto` is not
// empty, of that sub-object of the range. The members known are those of the object model:
//   ""          NumberFormat (text), HorizontalAlignment (number), Value (text or real)
//   "Font"      Bold (flag)
//   "Interior"  Color (number, 0xBBGGRR)
//   "Style"     VerticalAlignment (number)
// Another member, or a value of another kind, fails (No_Admitido / Argumento).
void Configurar_Celda(const std::string& celda, const std::string& objeto, const std::string& propiedad,
                      const Valor_Celda& valor, const Excel::Worksheet& hoja);
