// Workbook files: the .xlsx writer and the readers, between the files and the in-memory model
// (Modelo_Libro.h). The object model calls them for Workbooks.Open and when a workbook is left to
// the user; tests call them directly to read back what was written.
#pragma once
#include <memory>
#include <string>

#include "Modelo_Libro.h"

// Limits for files from outside.
constexpr uint64_t Max_Parte_Libro = 50ull << 20;   // one part of a package, unpacked
constexpr uint64_t Max_Total_Libro = 200ull << 20;  // all parts together, unpacked

// The workbook as the bytes of an .xlsx package: cells with their values and formats, merged
// areas, pictures, chart sheets with their line charts, plot area layout and shapes.
std::string Escribir_Xlsx(const Libro& libro);

// Reads an .xlsx or .xls file, chosen by its first bytes. Errors: Fichero (cannot be read),
// Formato (not a workbook, damaged, bad XML), Limite (too big), No_Admitido (encrypted).
std::shared_ptr<Libro> Leer_Libro(const std::string& ruta);
std::shared_ptr<Libro> Leer_Xlsx(const std::string& ruta);
std::shared_ptr<Libro> Leer_Xls(const std::string& ruta);
