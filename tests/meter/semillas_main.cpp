// quelto-semillas FOLDER: writes the seed corpus of every fuzz target, FOLDER/<target>/<seed>.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "apoyo_semillas.h"

int main(int argc, char** argv) {
  // Exactly one argument, the output folder; anything else prints the usage and returns 2, apart
  // from the 1 of a failed write.
  if (argc != 2) {
    std::cerr << "usage: quelto-semillas FOLDER\n";
    return 2;
  }
  for (Lector lector : Todos_Los_Lectores) {
    const std::filesystem::path carpeta = std::filesystem::path(argv[1]) / Nombre_Lector(lector);
    std::filesystem::create_directories(carpeta);
    for (const Semilla& s : Semillas(lector)) {
      // trunc rewrites a seed already in the folder, so running again refreshes the corpus in
      // place.
      std::ofstream f(carpeta / s.nombre, std::ios::binary | std::ios::trunc);
      f.write(reinterpret_cast<const char*>(s.bytes.data()), static_cast<std::streamsize>(s.bytes.size()));
      // The stream's state covers both a failed open and a failed write; the first failure stops
      // the run.
      if (!f) {
        std::cerr << "cannot write " << (carpeta / s.nombre) << "\n";
        return 1;
      }
    }
  }
  return 0;
}
