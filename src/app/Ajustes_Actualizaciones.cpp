#include "Ajustes_Actualizaciones.h"

#include "Fichero_Ini.h"
#include "Globales.h"

// Read on every call: the settings file may change while the program runs.
std::string Leer_Ajuste_Actualizaciones(const std::string& clave) {
  return Fichero_Ini(Fichero_Configuracion).Leer_Texto("Actualizaciones", clave, "");
}
