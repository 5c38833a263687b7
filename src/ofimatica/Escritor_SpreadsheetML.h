// The writer of the program's XML Spreadsheet 2003 files (the data-log file, the per-outlet file and
// the graph-log file): one fixed head with three styles, worksheets whose rows hold String cells of
// style "s64", and "</Workbook>" as the last bytes of the file. Every line goes through GuardaLinea
// (UTF-8, CR LF) without indentation, as it is produced; nothing is kept in memory.
//
//   Escritor_SpreadsheetML hoja(fichero);      // any std::ostream, e.g. Escritura_Atomica::Flujo()
//   hoja.Cabecera();
//   hoja.Abrir_Hoja(nombre_log, 100000);
//   hoja.Fila({"Plan=CCIR", "Canal=21"});
//   hoja.Fila_Separadora();
//   hoja.Cerrar_Hoja();
//   hoja.Fin();
//
// Texts are the program's 8-bit texts. Whatever they hold, the file stays well-formed and reads back
// as those texts: the sheet name is escaped as an attribute value, a cell text goes into a CDATA
// section (split where it holds "]]>"), and bytes XML cannot carry are dropped. Ordinary texts are
// written byte for byte.
#pragma once
#include <ostream>
#include <string>
#include <vector>

class Escritor_SpreadsheetML {
 public:
  // Rows declared by the worksheets of the data-log and per-outlet files, and of the graph file.
  static constexpr int kFilas_Datalogs = 100000;
  static constexpr int kFilas_Graficas = 600;

  explicit Escritor_SpreadsheetML(std::ostream& fichero) : fichero_(fichero) {}

  // The 50 lines that open every file: declaration, namespaces, properties, window and styles.
  void Cabecera();
  // The five lines that open a worksheet; 600 columns and `filas_declaradas` rows are declared
  // whatever the sheet comes to hold.
  void Abrir_Hoja(const std::string& nombre, int filas_declaradas);
  // One row of String cells (a row with no cell is its start and end lines).
  void Fila(const std::vector<std::string>& celdas);
  // A row written cell by cell, for rows built as they go.
  void Empezar_Fila();
  void Celda(const std::string& texto);
  void Terminar_Fila();
  // The row of one empty cell between two channel blocks.
  void Fila_Separadora();
  // The eight lines that close a worksheet.
  void Cerrar_Hoja();
  // "</Workbook>", with no line end after it.
  void Fin();

 private:
  void Linea(const std::string& texto);
  std::ostream& fichero_;
};
