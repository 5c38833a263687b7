// Reading an XML Spreadsheet 2003 file back with parsers of their own, for the tests of the writer
// and of the exports that write such files: whether xmllint takes it as well-formed, and the text
// of every cell of every worksheet as an XML reader sees it (CDATA sections joined, entities
// resolved), back in the program's 8-bit texts (Windows-1252).
#pragma once
#include <string>
#include <vector>

struct Hoja_Leida {
  std::string nombre;
  std::vector<std::vector<std::string>> filas;
};

// xmllint's complaint about the bytes, or "" when they are well-formed.
std::string Errores_Xmllint(const std::string& bytes);

// The worksheets in order; a file that does not parse gives what was read before the error and
// sets `error`.
std::vector<Hoja_Leida> Leer_SpreadsheetML(const std::string& bytes, std::string* error = nullptr);

// The 50 lines that every file of the program starts with, each ended by CR LF, as the tests
// expect them (written out here on their own, not taken from the writer).
std::string Cabecera_SpreadsheetML_Esperada();
