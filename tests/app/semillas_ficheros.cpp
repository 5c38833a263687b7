// quelto-semillas-ficheros FOLDER: writes the seed corpus of every fuzz target of the readers of
// files from elsewhere, FOLDER/<target>/<seed>; the crafted files join their reader's seeds.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "Ficheros_Hostiles.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: quelto-semillas-ficheros FOLDER\n";
    return 2;
  }
  auto escribir = [&](Lector_Fichero lector, const std::string& nombre, const std::string& bytes) {
    const std::filesystem::path carpeta = std::filesystem::path(argv[1]) / Nombre_Lector_Fichero(lector);
    std::filesystem::create_directories(carpeta);
    std::ofstream f(carpeta / nombre, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) std::cerr << "cannot write " << (carpeta / nombre) << "\n";
    return bool(f);
  };
  for (Lector_Fichero lector : Todos_Los_Lectores_Fichero)
    for (const Semilla_Fichero& s : Semillas_Fichero(lector))
      if (!escribir(lector, s.nombre, s.bytes)) return 1;
  int n = 0;
  for (const Caso_Hostil& c : Casos_Hostiles())
    if (c.bytes.size() <= (1u << 20) && !escribir(c.lector, "hostil" + std::to_string(n++), c.bytes)) return 1;
  return 0;
}
