// Workbook files built by hand for the tests of the readers and of the plan import: an .xlsx
// package from its sheets' XML, and an .xls file (a compound file holding a BIFF8 workbook
// stream) from its cells. Both follow the published layouts byte by byte; nothing is copied from
// a file made elsewhere.
#pragma once
#include <string>
#include <vector>

// A worksheet "Hoja" of channel rows 1 to `filas` (C<row>, 474, Off, 8 in columns A to D) whose
// column `columna` (1 to 4) is, in every row, the one shared string `compartida`: the workbook
// where a single text of a file reaches every row of the plan import.
std::string Xlsx_Texto_Compartido(int filas, int columna, const std::string& compartida);
// One worksheet named `nombre` (UTF-8) with one channel row (C1, 474, Off, 8): the workbook where
// a sheet's name is as long as a file makes it.
std::string Xlsx_Nombre_Hoja(const std::string& nombre);
// The workbook of Xlsx_Nombre_Hoja("PLAN") followed by `vacias` empty parts stored under names
// of one to five letters and digits (2.7 million of them fill 229 MB, under the largest workbook
// file read), its count stated by the zip64 end record or, as some writers do, modulo 65536 by
// the end record alone.
std::string Xlsx_Partes_Vacias(size_t vacias, bool zip64);

// ---- .xlsx
struct Hoja_Xlsx {
  std::string nombre;      // UTF-8
  std::string sheet_data;  // the <row>s, written inside <sheetData>
  bool grafico = false;    // a chart sheet (no cells)
};
// A package with the workbook, its relationships, the shared strings (when any) and the sheets;
// `extra` parts are added as they are (to damage or extend the package).
std::string Construir_Xlsx(const std::vector<Hoja_Xlsx>& hojas, const std::vector<std::string>& compartidas = {},
                           const std::vector<std::pair<std::string, std::string>>& extra = {});

// ---- .xls
struct Celda_Xls {
  enum Tipo { Texto, Numero, Rk } tipo = Texto;  // Texto through the shared string table
  int fila = 0, col = 0;                         // from 0
  std::string texto{};                           // UTF-8
  double numero = 0;                             // Rk: a whole number written as an RK value
};
struct Hoja_Xls {
  std::string nombre;  // UTF-8
  std::vector<Celda_Xls> celdas;
};
// The BIFF8 workbook stream: globals (BOF, code page, fonts, formats, sheets, shared strings) and
// a substream per sheet (BOF, dimensions, cells, EOF). `cifrado` adds a FILEPASS record.
std::string Flujo_Biff8(const std::vector<Hoja_Xls>& hojas, bool cifrado = false);
// A compound file (version 3, 512-byte sectors) holding one stream named "Workbook".
std::string Fichero_Compuesto(const std::string& flujo);
// Both together: the bytes of an .xls file.
std::string Construir_Xls(const std::vector<Hoja_Xls>& hojas, bool cifrado = false);
