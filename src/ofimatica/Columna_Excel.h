// Writing a column of texts into a worksheet in one call of the spreadsheet program, however long
// the column: the channel-plan export writes each of its four columns with it, the graph-log
// export its columns of 512, 448 and 192 values.
//
//   std::vector<std::string> frecuencias = {"Frequency", "474.00", "482.00"};
//   Escribir_Columna_Excel(frecuencias, 3, hoja.Range("B13"));   // B13, B14, B15
//
// Only the range's first cell matters: the range is resized to n rows and one column from it, and
// the n texts are assigned to its Value as one array of n rows. The texts are cell values, never
// formulas; a text that reads as a number becomes a number unless its cell is formatted "@", as
// the spreadsheet program does. Failures of the calls pass to the caller as Error_Ofimatica.
#pragma once
#include <string>
#include <vector>

#include "Excel.h"

// valores[0] goes into the first cell, valores[i] i rows below it; n is at least 1 and at most
// valores.size().
void Escribir_Columna_Excel(const std::vector<std::string>& valores, int n, Excel::Range rango);

// The same for one row and for a block, as the data-log workbooks write their rows: n texts from
// the range's first cell along its row (Resize(1, n), one Value put), and r rows of c texts from
// it (Resize(r, c), one Value put of the r × c block).
void Escribir_Fila_Hoja(const std::vector<std::string>& textos, int n, Excel::Range rango);
// Every row of `bloque` holds at least c texts; r is at least 1 and at most bloque.size().
void Escribir_Bloque_Hoja(const std::vector<std::vector<std::string>>& bloque, int c, int r,
                          Excel::Range rango);
