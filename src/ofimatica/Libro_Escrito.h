// The read-back of a workbook the spreadsheet library has just written. The library writes every
// part into a temporary file of its own through a buffered stream and drops that stream's write
// errors: a disk full for a moment loses one buffer, a stretch from the middle of a part, and the
// part may still be well-formed XML. So the package is compared with what the writer asked for:
// its sheets, every cell with its value and the merged areas of each worksheet (read by the
// workbook reader, Lector_Libro.cpp), the shared strings, the pictures placed on worksheets, the
// points of the chart series, the lists of the styles and the content type of every XML part.
#pragma once
#include <string>
#include <vector>

#include "Modelo_Libro.h"

// What the writer handed the library besides the book's sheets, cells and merged areas.
struct Pedido_Xlsx {
  struct Rango_Serie {
    std::string hoja;  // the worksheet the chart reads, by name as the library finds it
    Rango_Celdas rango;
  };
  size_t imagenes = 0;                // pictures placed on worksheets
  size_t series = 0;                  // series of the charts
  std::vector<Rango_Serie> rangos{};  // the ranges of their categories and values
};

// Throws Error_Ofimatica (Fichero, "the workbook was not written whole: <part>: ...") when the
// package `bytes` does not hold what was asked.
void Comprobar_Libro_Escrito(const Libro& libro, const Pedido_Xlsx& pedido, const std::string& bytes);

// A cell's number as the library writes it ("%.16G") and a reader takes it back.
double Numero_Escrito(double numero);
// A cell's text as the library writes it: up to its first NUL, control characters other than tab
// and line feed as "_xHHHH_".
std::string Texto_Escrito(const std::string& texto);
