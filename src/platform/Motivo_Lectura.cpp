/*
 * Turns an errno-style read failure into a reason in the interface's language, then into a full
 * sentence around the path as the screen shows it; Fichero_No_Leido feeds Motivo_Lectura into
 * Frase_Fichero.
 */
#include "Motivo_Lectura.h"

#include <cerrno>

#include "Carpetas.h"
#include "Idioma.h"
#include "Textos_Pantalla.h"

std::string Motivo_Lectura(int error, size_t maximo) {
  switch (error) {
    case Error_No_Regular:
      return Texto_Idioma("no es un archivo normal, sino una FIFO, un dispositivo o una carpeta",
                          "is not a regular file but a FIFO, a device or a folder");
    case EFBIG:
      // Names the bound in whole megabytes, rounded down, only from 1 MB up: 10485760 gives "10
      // MB"; a zero or smaller bound gets the plain wording.
      if (maximo >= (size_t{1} << 20))
        return Texto_Idioma("es mayor de", "is larger than") + " " + std::to_string(maximo >> 20) + " MB";
      return Texto_Idioma("es demasiado grande", "is too large");
    case ENOENT:
    case ENOTDIR: return Texto_Idioma("no existe", "does not exist");
    case EACCES:
    case EPERM: return Texto_Idioma("no se puede leer: no hay permiso", "cannot be read: permission denied");
    default: return Texto_Idioma("no se puede leer", "cannot be read");
  }
}

std::string Frase_Fichero(const std::string& ruta, const std::string& motivo) {
  return Texto_Idioma("El archivo", "The file") + " " + De_Pantalla(Ruta_A_Pantalla(ruta)) + " " + motivo + ".";
}

std::string Fichero_No_Leido(const std::string& ruta, int error, size_t maximo) {
  return Frase_Fichero(ruta, Motivo_Lectura(error, maximo));
}
