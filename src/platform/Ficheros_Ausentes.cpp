/*
 * Builds the missing-file lines of a message: a path counts as missing when stat fails, it is not
 * a regular file, or it cannot be read.
 */
#include "Ficheros_Ausentes.h"

#include <sys/stat.h>
#include <unistd.h>

#include "Idioma.h"

std::string Ficheros_Ausentes(const std::vector<std::string>& rutas) {
  std::string lineas;
  for (const std::string& r : rutas)
    if (struct stat st; !r.empty() && (stat(r.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(r.c_str(), R_OK) != 0))
      lineas += "\n" + Texto_Idioma("Falta el archivo", "Missing file") + ": " + r;
  return lineas;
}
