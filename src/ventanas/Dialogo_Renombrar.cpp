/*
 * A single file-local pointer, not owned here, that is set and then read back.
 */
#include "Dialogo_Renombrar.h"

namespace {
Dialogo_Renombrar* dialogo_ = nullptr;
}

void Poner_Dialogo_Renombrar(Dialogo_Renombrar* dialogo) { dialogo_ = dialogo; }
Dialogo_Renombrar* Dialogo_Renombrar_Programa() { return dialogo_; }
