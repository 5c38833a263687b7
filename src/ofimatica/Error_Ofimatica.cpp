/*
 * Names the error classes for messages, fills in the file of a refusal after the fact, and turns
 * an opener's errno into the thrown error.
 */
#include "Error_Ofimatica.h"

#include <cerrno>
#include <cstring>

#include "Carpetas.h"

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
  // Only a refusal naming no file yet is filled; an error with causa Ninguna, or one already
  // naming a file, comes back unchanged.
  if (e.rechazo_.causa != Causa_Rechazo::Ninguna && e.rechazo_.fichero.empty()) e.rechazo_.fichero = fichero;
  return e;
}

void Fallo_Apertura(const std::string& ruta, int error) {
  // EFBIG alone is a Limite refusal; any other errno is Fichero, with Error_No_Regular given its
  // own words instead of strerror's.
  if (error == EFBIG)
    throw Error_Ofimatica(Clase_Error::Limite, ruta + " is larger than the reader takes",
                          {Causa_Rechazo::Demasiado_Grande, ruta, {}, 0, {}, error});
  throw Error_Ofimatica(Clase_Error::Fichero,
                        ruta + " cannot be read: " +
                            (error == Error_No_Regular ? std::string("it is no regular file") : std::strerror(error)),
                        {Causa_Rechazo::Ilegible, ruta, {}, 0, {}, error});
}
