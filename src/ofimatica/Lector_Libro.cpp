#include <cerrno>
#include <cstring>
#include <fstream>

#include "Error_Ofimatica.h"
#include "Libro_Ficheros.h"
#include "Zip.h"

std::shared_ptr<Libro> Leer_Libro(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) throw Error_Ofimatica(Clase_Error::Fichero, ruta + " cannot be read: " + std::strerror(errno));
  char inicio[8] = {};
  f.read(inicio, 8);
  std::string primeros(inicio, size_t(f.gcount()));
  if (Parece_Zip(primeros)) return Leer_Xlsx(ruta);
  if (primeros == std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return Leer_Xls(ruta);
  throw Error_Ofimatica(Clase_Error::Formato, ruta + " is not a workbook (neither .xlsx nor .xls)");
}

std::shared_ptr<Libro> Leer_Xlsx(const std::string& ruta) {
  throw Error_Ofimatica(Clase_Error::No_Admitido, ruta + ": not yet");
}
std::shared_ptr<Libro> Leer_Xls(const std::string& ruta) {
  throw Error_Ofimatica(Clase_Error::No_Admitido, ruta + ": not yet");
}
