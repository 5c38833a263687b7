// Photographs as the encoders' own tools write them (cjpeg, or jpegtran from another JPEG: the same
// library, the same settings), at the highest quality that stays within the logo's size limit: the
// pictures whose reading the bound on a reading's work must always allow. A sweep over what those
// tools let a user choose: either coding, the deepest scripts of successive approximation they take
// (the AC coefficients' bits one by one, the DC coefficients' likewise, both), grey, full colour
// resolution and the usual subsamplings, 32 megapixels as a camera frames them and the largest
// square taken, and contents from flat to grainy and finely textured.
//
//   for (const Foto_Codificador& f : Fotos_Barrido()) {
//     const Foto_Limite foto = JPEG_Foto_Al_Limite(f, size_t{10} << 20);
//     ... foto.jpeg, foto.calidad ...
//   }
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "Imagenes_Prueba.h"

// What the photograph shows: a smooth sky-like shading; shading with a texture at a few scales and
// a sensor's grain; a natural scene's detail at every scale; a strong grain; a fine texture such
// as foliage or cloth.
enum class Contenido_Foto { Liso, Foto, Natural, Granulado, Textura_Fina };

// The scripts: baseline; the encoder's own progressive script; the AC coefficients' bits one scan
// at a time from the deepest the encoder takes (each component's AC first at Al 10, then its
// refinements from bit 10 down to 1: 34 scans in colour); the DC coefficients' likewise (DC first
// at Al 10, the AC whole, then ten DC refinements); and both (44 scans in colour).
enum class Guion_Foto { Secuencial, Progresivo, AC_Profundo, DC_Escalera, Ambos };

struct Foto_Codificador {
  Contenido_Foto contenido;
  Muestreo muestreo;
  Guion_Foto guion;
  bool aritmetico;  // otherwise Huffman, with tables made for the picture as the tools make them
  int ancho, alto;
  int reinicio = 0;  // MCUs between restart markers; 0 for none

  std::string Nombre() const;
};

// The photograph coded at `calidad` (1 to 100).
std::string JPEG_Foto(const Foto_Codificador& foto, int calidad);

// The photograph at the highest quality, up to 100, whose file holds no more than `limite` bytes.
struct Foto_Limite {
  int calidad = 0;
  std::string jpeg;
};
Foto_Limite JPEG_Foto_Al_Limite(const Foto_Codificador& foto, size_t limite);

// Every setting of the sweep: content x sampling x script x coding x size (6912 x 4608 and
// 5792 x 5792).
std::vector<Foto_Codificador> Fotos_Barrido();
