// The program's read-only files that an action needed and did not find, named in that action's
// message, so that whoever installed the program knows what to put back:
//   ShowMessage(Error_Informe + Ficheros_Ausentes({plantilla}));
#pragma once
#include <string>
#include <vector>

// One line per file that cannot be read, each beginning with a line break: "Falta el archivo:
// <path>" ("Missing file: <path>"). Empty when every file is there; empty paths are skipped.
std::string Ficheros_Ausentes(const std::vector<std::string>& rutas);
