// Where the plan store writes its temporaries: the data folder.
#pragma once
#include <string>

// Full path of `nombre` in the data folder.
std::string Ruta_Carpeta_Datos(const std::string& nombre);
