// CargarDatosMedidor: the one pass that reads a connected meter.
#include "Beta2.h"

bool TVentanaPrincipal::CargarDatosMedidor() { return false; }
