// A picture file read for a place of known size, in bounded memory and time whatever its header
// claims: a camera's 40-megapixel photograph used as a logo an inch wide, or a 10 KB file that
// says it is 30000 x 30000. The picture comes out no larger than its place needs (scaled down,
// keeping its proportions, until it just covers the place; never scaled up).
//
//   Imagen_Acotada logo = Leer_Imagen_Acotada(ruta, Caja_Puntos(64, 45.5));
//   if (logo) ... logo.imagen ...; else ... logo.fallo, logo.error ...
//
// Whether a file is taken does not depend on the place it is read for: a picture read small to
// judge it reads at any other size too, so whoever judges a picture once and hands its file on
// never sees it fail where it is used. What the toolkit's own reader decoded within its
// allocation limit (MAXIMO_BYTES_ENTERA) is always taken:
//   - JPEG (libjpeg): decoded already scaled by libjpeg's own reduction (1/8 to 8/8), so a large
//     photograph costs its bytes and a few rows, not its pixels; at most MAXIMO_PIXELES_JPEG by its
//     header. A progressive or multi-scan picture must hold all its coefficients until its last
//     scan: it is taken when the toolkit would have decoded it whole (its pixels within
//     MAXIMO_BYTES_ENTERA), and pays for its coefficients while it is read (about 3 bytes a pixel
//     at 4:2:0, 6 at 4:4:4). What reading it costs is priced piece by piece while it is decoded,
//     for either coding and however many scans, and what its size fixes as for the largest place
//     it may be read for (Trabajo_JPEG.h): a picture of more scans than encoders write, or whose
//     reading would cost more than the costliest photograph encoders write, is refused once it
//     has cost that bound; one of a process the count does not know (lossless, hierarchical) is
//     no picture here.
//   - BMP (the toolkit's reader, right way up whichever way its rows are stored): decoded whole
//     within MAXIMO_BYTES_ENTERA, and reduced a piece at a time when it is of 1 or 8 bits a pixel;
//     PNG and GIF, decoded whole too: at most MAXIMO_PIXELES_ENTERA.
// Any other kind of file is no picture here.
#pragma once
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <string>

struct Imagen_Acotada {
  enum class Fallo {
    Ninguno,
    Fichero,             // not read: `error` says why (EFBIG over the bound, a FIFO, no permission...)
    No_Imagen,           // no picture of the kinds taken, or one whose data cannot be decoded
    Demasiados_Pixeles,  // more pixels than are ever decoded (`tamano` says how many)
    Demasiadas_Pasadas,  // a JPEG of more scans than are ever read (`pasadas` says how many were)
    Demasiado_Trabajo    // a JPEG whose coded data asks for more work than any picture needs
  };
  QImage imagen;        // no larger than the place asked for; null on a failure
  std::string bytes;    // the file as read (empty when it was not)
  std::string formato;  // "jpeg", "bmp", "png" or "gif", by the file's content
  QSize tamano;         // the picture's own size, as its header states
  Fallo fallo = Fallo::No_Imagen;
  int error = 0;
  int pasadas = 0;      // the scans of a JPEG begun before it was refused
  uint64_t trabajo = 0; // what reading a JPEG was priced at, in picoseconds (Trabajo_JPEG.h)

  explicit operator bool() const { return fallo == Fallo::Ninguno; }
  // The picture came out smaller than the file holds it.
  bool Reducida() const { return !imagen.isNull() && imagen.size() != tamano; }
};

constexpr int64_t MAXIMO_PIXELES_JPEG = int64_t{256} << 20;
// The toolkit's allocation limit (QImageReader::allocationLimit() of Qt 6.4, 128 MB): it decodes a
// picture whole only when the picture would take no more at four bytes a pixel, whatever its kind
// (32 Mi pixels).
constexpr int64_t MAXIMO_BYTES_ENTERA = int64_t{128} << 20;
constexpr int64_t MAXIMO_PIXELES_ENTERA = int64_t{16} << 20;

// The file `ruta`, refused unread when it is larger than `maximo` bytes or no regular file, read
// for a place of `caja` pixels.
Imagen_Acotada Leer_Imagen_Acotada(const std::string& ruta, QSize caja, size_t maximo);
// The same of a file's bytes already read.
Imagen_Acotada Decodificar_Imagen_Acotada(std::string bytes, QSize caja);

// The pixels of a place given in points, at the resolution a printed page needs (300 dots per inch).
QSize Caja_Puntos(double ancho, double alto);
