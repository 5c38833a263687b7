#include "Error_Ofimatica.h"

const char* Nombre_Clase_Error(Clase_Error clase) {
  switch (clase) {
    case Clase_Error::Argumento: return "Argumento";
    case Clase_Error::Fuera_De_Rango: return "Fuera_De_Rango";
    case Clase_Error::Fichero: return "Fichero";
    case Clase_Error::Formato: return "Formato";
    case Clase_Error::Limite: return "Limite";
    case Clase_Error::No_Admitido: return "No_Admitido";
    case Clase_Error::Presentacion: return "Presentacion";
    case Clase_Error::Inyectado: return "Inyectado";
    case Clase_Error::Interno: return "Interno";
  }
  return "?";
}

Error_Ofimatica Error_Ofimatica::Del_Fichero(const std::string& fichero) const {
  Error_Ofimatica e = *this;
  if (e.rechazo_.causa != Causa_Rechazo::Ninguna && e.rechazo_.fichero.empty()) e.rechazo_.fichero = fichero;
  return e;
}
