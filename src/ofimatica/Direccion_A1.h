// A1 addresses of the spreadsheet: "A1", "$B$2", "A1:C6", columns A to XFD, rows 1 to 1048576.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

constexpr int Max_Filas_Hoja = 1048576;
constexpr int Max_Columnas_Hoja = 16384;

// A rectangle of cells, 1-based and inclusive, with fila1 <= fila2 and col1 <= col2.
struct Rango_Celdas {
  int fila1 = 1, col1 = 1, fila2 = 1, col2 = 1;
  int Filas() const { return fila2 - fila1 + 1; }
  int Columnas() const { return col2 - col1 + 1; }
  int64_t Celdas() const { return int64_t(Filas()) * Columnas(); }
  bool Contiene(int fila, int col) const { return fila >= fila1 && fila <= fila2 && col >= col1 && col <= col2; }
  bool Corta(const Rango_Celdas& o) const {
    return fila1 <= o.fila2 && o.fila1 <= fila2 && col1 <= o.col2 && o.col1 <= col2;
  }
  bool operator==(const Rango_Celdas&) const = default;
};

// "A1" or "A1:C6" (letters in either case, "$" allowed); a reversed pair is put in order. No
// value for anything else or beyond the sheet.
std::optional<Rango_Celdas> Leer_Direccion(std::string_view texto);
// 1 -> "A", 27 -> "AA", 16384 -> "XFD".
std::string Letras_Columna(int columna);
// "A1" for one cell, else "A1:C6".
std::string Texto_Direccion(const Rango_Celdas& rango);
// The key that orders cells row by row.
inline uint64_t Clave_Celda(int fila, int col) { return (uint64_t(fila) << 16) | uint64_t(col); }
inline int Fila_De_Clave(uint64_t clave) { return int(clave >> 16); }
inline int Columna_De_Clave(uint64_t clave) { return int(clave & 0xFFFF); }
