/*
 * Holds the one installed download window; nullptr until installed.
 */
#include "Progreso_Lectura.h"

namespace {
Progreso_Lectura* instalado = nullptr;
}

Progreso_Lectura* Progreso_Lectura_Logs() { return instalado; }
void Poner_Progreso_Lectura(Progreso_Lectura* progreso) { instalado = progreso; }
