// Memory images for the simulated meter, as quelto-imagenes-medidor names them: options
// "--memoria BANK:OFFSET=FILE" (bank and offset in hex).
//
//   Medidor_Simulado m;
//   Cargar_Imagenes_Medidor(m, QUELTO_IMAGENES, carpeta);  // the realistic meter, files in carpeta
#pragma once
#include <string>

#include "Medidor_Simulado.h"

// Loads one "BANK:OFFSET=FILE" image. False when the text or the file is not usable.
bool Cargar_Imagen_Memoria(Medidor_Simulado& medidor, const std::string& opcion);

// Runs the image tool `programa` with `carpeta` (where it writes its files) and loads every image
// it names. False when the tool fails, names none, or one cannot be loaded.
bool Cargar_Imagenes_Medidor(Medidor_Simulado& medidor, const std::string& programa,
                             const std::string& carpeta);
