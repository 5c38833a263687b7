// A temporary folder for one test, removed with everything in it at the end.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Owns one folder made at construction and deleted with everything in it at destruction; copying
// is deleted so that two objects never remove the same folder.
class Carpeta_Prueba {
 public:
  Carpeta_Prueba() {
    std::string plantilla = (std::filesystem::temp_directory_path() / "quelto-prueba-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in the buffer with a unique suffix and creates the
    // folder, so tests that run at once get folders of their own.
    ruta_ = mkdtemp(plantilla.data());
  }
  ~Carpeta_Prueba() {
    std::error_code e;
    // The error_code overload keeps the destructor from throwing; a folder that cannot be removed
    // is left behind.
    std::filesystem::remove_all(ruta_, e);
  }
  Carpeta_Prueba(const Carpeta_Prueba&) = delete;
  Carpeta_Prueba& operator=(const Carpeta_Prueba&) = delete;

  // The folder, ending with "/".
  std::string Ruta() const { return ruta_ + "/"; }
  std::string Fichero(const std::string& nombre) const { return Ruta() + nombre; }

  void Escribir(const std::string& nombre, const std::string& bytes) const {
    std::ofstream(Fichero(nombre), std::ios::binary) << bytes;
  }
  std::string Leer(const std::string& nombre) const {
    std::ifstream f(Fichero(nombre), std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }
  size_t Numero_Ficheros() const {
    size_t n = 0;
    // Counts the folder's direct entries only; a subfolder counts as one entry.
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(ruta_)) ++n;
    return n;
  }

 private:
  std::string ruta_;
};
