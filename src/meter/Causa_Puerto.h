// The line that tells the user which device a COM port is and why it cannot be used. The
// connecting and reading notices keep their own texts and get this line below them, so that
// "Connection error" says whether the cable was pulled out, another program holds the port or
// the user lacks the rights to it.
#pragma once
#include <string>

#include "Dispositivo_Serie.h"

// "COM<numero> (<device>): <cause>"; empty when the state names no cause.
std::string Linea_Causa_Puerto(int numero, const Estado_Serie& estado);
// The notice with that line below it; the notice alone when there is no cause to tell.
std::string Con_Causa_Puerto(const std::string& aviso, int numero, const Estado_Serie& estado);
// The same for the program's connection (Conexion.h): the cause its port keeps, if any.
std::string Con_Causa_Conexion(const std::string& aviso);
