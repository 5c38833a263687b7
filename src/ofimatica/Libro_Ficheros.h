// Workbook files: the .xlsx writer and the readers, between the files and the in-memory model
// (Modelo_Libro.h). The object model calls them for Workbooks.Open and when a workbook is left to
// the user; tests call them directly to read back what was written.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "Modelo_Libro.h"
#include "Zip.h"

// Limits for files from outside.
constexpr uint64_t Max_Parte_Libro = 50ull << 20;   // one part of a package, unpacked
constexpr uint64_t Max_Total_Libro = 200ull << 20;  // all parts together, unpacked
constexpr Limites_Zip Limites_Paquete_Libro{Max_Parte_Libro, Max_Total_Libro, 20000};
constexpr size_t Max_Celdas = 1u << 20;             // cells of one workbook
// Elements in the XML of one workbook: several per cell (value, formula, inline runs), so that
// the work stays bounded when a package unpacks to little else than empty elements.
constexpr uint64_t Max_Elementos_Libro = 8ull * Max_Celdas;
constexpr int Max_Hojas = 4096;                     // sheets of one workbook

// What one .xlsx workbook read may hold besides its package's sizes. Files from outside keep to
// Limites_Libro_Ajeno; the writer reads back the workbook it has just written within the bounds
// of what it asked to write, which may pass these.
struct Limites_Libro {
  uint64_t celdas = Max_Celdas;                 // cells of the workbook
  uint64_t elementos = Max_Elementos_Libro;     // elements of its XML parts together
  size_t combinadas = 2000;                     // merged areas of one sheet: each merge looks at those before it
  int64_t celdas_combinada = int64_t(1) << 20;  // a larger merged area is not kept as merged
  size_t hojas = size_t(Max_Hojas);             // sheets
};
constexpr Limites_Libro Limites_Libro_Ajeno{};

// The largest workbook file read: an .xlsx package whose parts keep within Limites_Paquete_Libro,
// an .xls of no more than Max_Total_Libro bytes.
uint64_t Max_Fichero_Libro();

// The workbook as the bytes of an .xlsx package: cells with their values and formats, merged
// areas, pictures, chart sheets with their line charts, plot area layout and shapes.
std::string Escribir_Xlsx(const Libro& libro);

// Reads an .xlsx or .xls file, chosen by its first bytes. Errors: Fichero (cannot be read, or no
// regular file: a FIFO, a device), Formato (not a workbook, damaged, bad XML), Limite (too big),
// No_Admitido (encrypted). A file that cannot be opened is refused at once, before a byte is read,
// with the reason in its refusal (Fallo_Apertura).
std::shared_ptr<Libro> Leer_Libro(const std::string& ruta);
std::shared_ptr<Libro> Leer_Xlsx(const std::string& ruta);
// The same over the bytes of a package (the fuzz target's way in).
std::shared_ptr<Libro> Leer_Xlsx_Bytes(std::string bytes);
// The workbook of an open package within `limites` (the package's sizes are the zip's own), named
// `nombre` in errors. When `cadenas` is given, it gets the shared strings as the package holds them.
std::shared_ptr<Libro> Leer_Paquete_Xlsx(Lector_Zip& zip, const std::string& nombre, const Limites_Libro& limites,
                                         std::vector<Texto_Celda_Compartido>* cadenas = nullptr);

// .xls files are read by libfreexl, which a damaged file can crash or make read out of bounds: it
// runs in a child process with a memory and a time limit, which hands the cells back through a
// pipe in the layout of Respuesta_Xls. A child that crashes, runs out of its limits or answers
// out of that layout is an unreadable workbook (Formato or Limite), never the program's fault.
std::shared_ptr<Libro> Leer_Xls(const std::string& ruta);

// What the child writes, one record after another, numbers little-endian:
//   'H' u32 name length, name bytes            a worksheet begins
//   'N' u32 row, u16 col (both from 1), f64     a number
//   'T' u32 row, u16 col, u32 length, bytes     a text
//   'F'                                         the workbook is complete
//   'E' u8 error class, u32 length, bytes       the child's own refusal
// Decoded with the same bounds as a file (sheets, cells, rows and columns of an .xls sheet).
std::shared_ptr<Libro> Libro_De_Respuesta_Xls(std::string_view respuesta);
