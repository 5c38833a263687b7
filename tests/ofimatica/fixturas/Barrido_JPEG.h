// JPEG files of every shape a reader's work can take, made to find what each shape costs: one kind
// of scan sent again and again over the largest picture taken, in either coding, at each end of its
// bits, with a restart after every MCU or none, in one, three or four components, with its coded
// data or without; pictures of extreme proportions; and photographs as real encoders write them
// with their deepest scripts.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The kinds of scan a progressive JPEG has: the DC coefficients' first look and refinement, the
// AC coefficients' first look and refinement.
enum class Clase_Pasada { DC_Primera, DC_Refino, AC_Primera, AC_Refino };
// What the repeated scans carry: no coded data (only their headers, so that the decoder reads
// past the end of the data), or the data of blocks whose every coefficient is large, or of blocks
// that hold only their last coefficient.
enum class Datos_Pasada { Ninguno, Plenos, Ultimo };

struct Forma_JPEG {
  Clase_Pasada clase;
  bool aritmetico;
  bool al_maximo;   // the scans' successive approximation at the deepest the decoder takes
  int reinicio;     // MCUs between restart markers; 0 for none
  int componentes;  // 1 grey, 3 YCbCr, 4 CMYK; each at full resolution
  Datos_Pasada datos;
  int ancho, alto;

  std::string Nombre() const;
};

// A progressive JPEG of the shape: its first scans once, then the shape's scans (one of each
// component for an AC kind) again and again, until `maximo_pasadas` scans or `maximo_bytes` bytes;
// a single scan's data larger than the bytes left is cut there, as a file cut short. Without data,
// the first scans hold blocks of zeros and the others only their headers.
std::string JPEG_Forma(const Forma_JPEG& forma, size_t maximo_bytes, int maximo_pasadas);

// Every shape of the sweep, over a picture of `ancho` x `alto`: each kind of scan x coding x
// successive approximation x restart interval x components x data.
std::vector<Forma_JPEG> Formas_Barrido(int ancho, int alto);

// A few hundred bytes of a progressive four-component (CMYK) JPEG coded arithmetically whose header
// claims `ancho` x `alto`: a picture of extreme proportions, which is decoded large enough to
// cover its place both ways, and holds all its coefficients while it is read.
std::string JPEG_Proporcion_Extrema(int ancho, int alto);

// A photograph-like picture of `ancho` x `alto` coded as an encoder's tool writes it with the
// deepest script of successive approximation it allows, at full colour resolution: the DC scan,
// each component's AC at Al 10, then each component's AC refinement for every bit from 10 down to
// 1 (34 scans), coded arithmetically. The same picture is made once a run.
const std::string& JPEG_Foto_Guion_Profundo(int ancho, int alto, int calidad);
