// The update service's settings: section [Actualizaciones] of "Configuracion.ini".
#pragma once
#include <string>

// The value of `clave` in [Actualizaciones] ("URL", "Clave", "Web", "Web_USA"); empty when absent.
std::string Leer_Ajuste_Actualizaciones(const std::string& clave);
