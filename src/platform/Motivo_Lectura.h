// Why a file the program was given could not be read, told the user in the interface's language:
// the reason the one bounded reader gave (Abrir_Fichero_Lectura and Leer_Fichero_Entero in
// Carpetas.h, as errno) said of the file, with no technical line beside it.
//   if (!Leer_Fichero_Entero(ruta, bytes, maximo)) ShowMessage(Fichero_No_Leido(ruta, errno, maximo));
#pragma once
#include <cstddef>
#include <string>

// What is said of the file: "no es un archivo normal...", "es mayor de 10 MB", "no existe"...
// `maximo`, when it is given, is the bound the reader was held to, named in a refusal by size.
std::string Motivo_Lectura(int error, size_t maximo = 0);
// The whole sentence: "El archivo <ruta> <motivo>." (the path as the screen shows it).
std::string Fichero_No_Leido(const std::string& ruta, int error, size_t maximo = 0);
// The same sentence of any other reason said of the file.
std::string Frase_Fichero(const std::string& ruta, const std::string& motivo);
