// The 448 columns of a MER-by-carrier graph from the 400 carriers its trace holds: the drawing,
// the workbook's rows and the SpreadsheetML file's rows all take their samples by this rule.
#pragma once
#include <array>
#include <cstdint>

constexpr int Filas_MER = 448;

// The sample each column or row takes: 0 to 19 first, then every 20 the index steps back by one
// (20 takes 18, 21 takes 19, 38 and 39 take 36 and 37, 40 takes 36), never passing 399, so the
// last ones repeat it.
const std::array<int, Filas_MER>& Indices_MER();

// The trace's samples row by row.
std::array<int16_t, Filas_MER> Remuestrear_MER(const int16_t* traza);
