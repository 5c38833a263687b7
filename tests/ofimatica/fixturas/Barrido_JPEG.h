// JPEG files of every shape a reader's work can take, made to find what each shape costs: one kind
// of scan sent again and again over the largest picture taken, in either coding, at each end of its
// bits, with a restart after every MCU or none, in one, three or four components, with its coded
// data or without; and pictures of extreme proportions.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The kinds of scan: a sequential picture's (each component's coefficients whole, a component a
// scan), and a progressive JPEG's: the DC coefficients' first look and refinement, the AC
// coefficients' first look and refinement.
enum class Clase_Pasada { Secuencial, DC_Primera, DC_Refino, AC_Primera, AC_Refino };
// What the repeated scans carry: no coded data (only their headers, so that the decoder reads
// past the end of the data), or the data of blocks whose every coefficient is large, or of blocks
// that hold only their last coefficient, or nothing but their restart markers (each interval's
// data run out before it begins).
enum class Datos_Pasada { Ninguno, Plenos, Ultimo, Reinicios };

struct Forma_JPEG {
  Clase_Pasada clase;
  bool aritmetico;
  bool al_maximo;   // the scans' successive approximation at the deepest the decoder takes
  int reinicio;     // MCUs between restart markers; 0 for none
  int componentes;  // 1 grey, 3 YCbCr, 4 CMYK; each at full resolution
  Datos_Pasada datos;
  int ancho, alto;
  // Huffman tables whose every code is 16 bits long, the one of all zeros standing for a value at
  // every place of a block: what a decoder reads from zero bits costs it the most.
  bool codigos_16 = false;

  std::string Nombre() const;
};

// A progressive JPEG of the shape: its first scans once, then the shape's scans (one of each
// component for an AC kind) again and again, until `maximo_pasadas` scans or `maximo_bytes` bytes;
// a single scan's data larger than the bytes left is cut there, as a file cut short. Without data,
// the first scans hold blocks of zeros and the others only their headers.
std::string JPEG_Forma(const Forma_JPEG& forma, size_t maximo_bytes, int maximo_pasadas);

// Every shape of the sweep, over a picture of `ancho` x `alto`: each kind of scan x coding x
// successive approximation x restart interval x components x data, and Huffman's without data
// also with codes of 16 bits.
std::vector<Forma_JPEG> Formas_Barrido(int ancho, int alto);

// A baseline JPEG coded with Huffman tables whose codes are all 16 bits long, claiming `lado` x
// `lado` in `componentes` components at full resolution, with a restart after every MCU and one
// scan that holds nothing but its restart markers: two bytes an MCU, each interval decoded from
// zero bits.
std::string JPEG_Solo_Reinicios(int lado, int componentes);

// A few hundred bytes of a progressive four-component (CMYK) JPEG coded arithmetically whose header
// claims `ancho` x `alto`: a picture of extreme proportions, which is decoded large enough to
// cover its place both ways, and holds all its coefficients while it is read.
std::string JPEG_Proporcion_Extrema(int ancho, int alto);
