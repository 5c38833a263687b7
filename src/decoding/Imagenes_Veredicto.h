// The three verdict pictures of the graph texts ("Icono_OK_Grande.bmp", "Icono_KO_Grande.bmp",
// "Icono_W_Grande.bmp"), read from a folder into memory. The build draws them into the program's
// folder; a picture that is missing or cannot be read (no regular file, larger than a picture of
// its kind can be, not a picture) stays empty, and whoever shows it leaves that picture out.
#pragma once
#include <QImage>
#include <array>
#include <string>

class Imagenes_Veredicto {
 public:
  static constexpr std::array<const char*, 3> Ficheros{"Icono_OK_Grande.bmp", "Icono_KO_Grande.bmp",
                                                       "Icono_W_Grande.bmp"};

  Imagenes_Veredicto() = default;
  // Reads the three files from `carpeta` (ending with "/").
  static Imagenes_Veredicto Cargar(const std::string& carpeta);

  // The picture of verdict 0 (OK), 1 (KO) or 2 (WARNING); nothing for any other verdict or a
  // picture that could not be read.
  const QImage* De(int estado) const;

  std::array<QImage, 3> Dibujos;
};

// The program's pictures, read through Fichero_Programa the first time they are asked for.
const Imagenes_Veredicto& Imagenes_Veredicto_Programa();
