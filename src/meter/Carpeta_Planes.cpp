/*
 * Builds a path inside the data folder: the QUELTO_CARPETA environment value when it is set and
 * not empty, else the running executable's directory read from /proc/self/exe, else ".".
 */
#include "Carpeta_Planes.h"

#include <unistd.h>

#include <cstdlib>

// The data folder is $QUELTO_CARPETA when set, else the executable's folder.
std::string Ruta_Carpeta_Datos(const std::string& nombre) {
  std::string carpeta;
  if (const char* entorno = std::getenv("QUELTO_CARPETA"); entorno && *entorno) {
    carpeta = entorno;
  } else {
    char ruta[4096];
    ssize_t n = ::readlink("/proc/self/exe", ruta, sizeof ruta - 1);
    if (n > 0) {
      carpeta.assign(ruta, static_cast<size_t>(n));
      // Cutting at the last slash drops the file name, so "/opt/q/bin/app" becomes "/opt/q/bin". A
      // name with no slash is cut to nothing and ends as ".".
      carpeta.erase(carpeta.find_last_of('/') == std::string::npos ? 0 : carpeta.find_last_of('/'));
    }
    if (carpeta.empty()) carpeta = ".";
  }
  if (carpeta.back() != '/') carpeta += '/';
  return carpeta + nombre;
}
