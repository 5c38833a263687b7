// The runtime folder (XDG_RUNTIME_DIR) of a program a test starts: private to the test, so the
// program hands over to no program another test started, and short wherever TMPDIR points
// (directly in /tmp), so the program's socket in it is the one the test expects.
//
//   Carpeta_Ejecucion ejecucion;
//   entorno.insert("XDG_RUNTIME_DIR", QString::fromStdString(ejecucion.Ruta()));
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

class Carpeta_Ejecucion {
 public:
  Carpeta_Ejecucion() {
    // mkdtemp makes it 0700, as a runtime folder is; only if /tmp refuses does TMPDIR serve.
    std::string plantilla = "/tmp/qr-XXXXXX";
    if (!mkdtemp(plantilla.data())) {
      plantilla = (std::filesystem::temp_directory_path() / "qr-XXXXXX").string();
      if (!mkdtemp(plantilla.data())) plantilla.clear();
    }
    ruta_ = plantilla;
  }
  ~Carpeta_Ejecucion() {
    std::error_code e;
    if (!ruta_.empty()) std::filesystem::remove_all(ruta_, e);
  }
  Carpeta_Ejecucion(const Carpeta_Ejecucion&) = delete;
  Carpeta_Ejecucion& operator=(const Carpeta_Ejecucion&) = delete;

  bool Valida() const { return !ruta_.empty(); }
  const std::string& Ruta() const { return ruta_; }
  // The socket the program listens on there when no display is set.
  std::string Socket() const { return ruta_ + "/quelto-instancia-sin_pantalla"; }

 private:
  std::string ruta_;
};
