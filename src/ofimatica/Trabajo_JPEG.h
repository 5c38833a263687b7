// What taking in a JPEG costs a reader, priced piece by piece while libjpeg does it, so that a
// file made to keep a reader busy is stopped once it has cost what the costliest photograph that
// encoders write costs:
//
//   if (!Proceso_Contado(datos, tam)) ...   // a coding the count does not know: not read at all
//   Trabajo_JPEG trabajo;            // lives as long as the decompression, which may jump past it
//   jpeg_read_header(&info, TRUE);
//   ...                              // the output's scale and colour chosen
//   trabajo.Vigilar(info, octavos);  // before jpeg_start_decompress, which then sets its own scale
//   ...                              // past the bound, libjpeg's error_exit is called
//   if (trabajo.exceso != Trabajo_JPEG::Exceso::Ninguno) ...
//
// Every piece of the reading has its price (Precio_JPEG), in picoseconds of the processor the
// prices were measured on, so that a piece whose cost differs in kind is charged for what it
// costs and not for what another piece costs:
//   - what the picture's size fixes, charged before anything is decoded: the coefficients a
//     multi-scan picture holds (libjpeg zeroes them and the kernel pages them in), the blocks
//     and samples of the inverse DCT at a scale, the pixels put out, and their scaling down to
//     their place afterwards;
//   - each scan, charged when it begins, before any of its blocks is read: a visit of each of its
//     blocks, whose price depends on the coding and the kind of scan (a refinement looks at every
//     place of its band; a visit of a picture larger than the processor's caches costs the
//     memory's time, which the prices take), each row of its blocks (a narrow picture has many)
//     and each restart interval it begins;
//   - arithmetic coding's decisions, counted after each MCU from what its blocks hold (the
//     adaptive coder makes a run of likely decisions cost next to nothing in the file, and it
//     goes on with zeros where the data ends, so neither bytes nor blocks bound them): at most
//     one MCU's decisions are made past the bound;
//   - Huffman coding's symbols decoded where the data has run out: within the data a symbol
//     costs at least a bit of the file, but at the end of a restart interval's data libjpeg
//     decodes the rest of the MCU from zero bits, and starts again after the next restart
//     marker, so a scan of nothing but restart markers is decoded whole from zeros, through
//     whatever code all zeros are in the tables. An MCU that ran out is charged after it, as if
//     each of its blocks took a symbol of the longest code at every place of its band. A real
//     photograph runs out at most once, where it is cut.
// The count's own work is in the prices of the visits it makes. Either way a picture of more
// scans than MAXIMO_PASADAS_JPEG is stopped at the one past it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

// The most scans a JPEG may have: the limit libjpeg-turbo's own tools offer for this and its
// fuzzers use; no encoder writes more than a few hundred.
constexpr int MAXIMO_PASADAS_JPEG = 500;

// The pieces of the work, each priced apart.
enum class Pieza_JPEG {
  // A block taken into a scan, by coding and kind: a sequential scan (all of a block's
  // coefficients at once), a progressive scan's first look at the DC or the AC coefficients or its
  // refinement of them. An arithmetic first look at AC values stored some bits up is visited by
  // the count too (Desplazada).
  Visita_Huffman_Secuencial,
  Visita_Huffman_DC,
  Visita_Huffman_DC_Refino,
  Visita_Huffman_AC,
  Visita_Huffman_AC_Refino,
  Visita_Aritmetica_Secuencial,
  Visita_Aritmetica_DC,
  Visita_Aritmetica_DC_Refino,
  Visita_Aritmetica_AC,
  Visita_Aritmetica_AC_Desplazada,
  Visita_Aritmetica_AC_Refino,
  Lugar_Refino,       // a place of a refinement's band, in each block it visits
  Fila_Pasada,        // a row of a scan's blocks (MCUs): fetched, set out, the monitor called
  Reinicio,           // a restart interval begun
  Decision,           // an arithmetic decoder's binary decision in a sequential scan or a first look
  Decision_Refino,    // one in a refinement, where most go by a coefficient already known
  Simbolo_Relleno,    // a Huffman symbol decoded from the zero bits past a restart interval's data
  Byte_Coeficientes,  // a byte of the coefficients a multi-scan picture holds
  Bloque_Salida,      // a block put out through the inverse DCT
  Muestra_Salida,     // a sample that inverse DCT gives at the chosen scale
  Pixel_Salida,       // a pixel put out: upsampling, colour conversion, the picture's row
  Pixel_Reducido,     // a pixel of the decoded picture scaled down to its place afterwards
  Cuantas
};

// The price of each piece, in picoseconds.
uint64_t Precio_JPEG(Pieza_JPEG pieza);

// What a reading may cost, in picoseconds: as much as the costliest photograph that the encoders'
// tools write within the logo's size limit, and a margin for contents beyond those tried. Found by
// a sweep of their settings (the picture benchmark's): that photograph is of the largest square
// taken, at full colour resolution, coded arithmetically with the deepest script of successive
// approximation of both the DC and the AC coefficients, at the highest quality within the limit.
constexpr uint64_t MAXIMO_TRABAJO_JPEG = uint64_t{5'200'000'000'000};

// Whether the JPEG's frame is of a process the count knows: baseline, extended or progressive
// DCT, with either coding. Another (lossless, hierarchical) is not read at all, whatever the
// installed libjpeg may decode. The markers are walked up to the frame's as libjpeg walks them.
bool Proceso_Contado(const unsigned char* datos, size_t tam);

struct Trabajo_JPEG {
  // libjpeg's view of this count, first so that libjpeg hands it back to the monitor and to the
  // block decoder as the whole count.
  jpeg_progress_mgr base{};

  enum class Exceso { Ninguno, Pasadas, Trabajo };

  // Watches the decompression of `info` from here on: after jpeg_read_header and the choice of the
  // output's colour, before jpeg_start_decompress. What the picture's size fixes is priced as
  // decoded at `octavos` eighths and then scaled down (the scale is left so: the caller sets its
  // own). Past a bound it sets `exceso` and ends the decompression through info.err->error_exit,
  // which must not return (it jumps back to the decoder's caller).
  void Vigilar(jpeg_decompress_struct& info, int octavos);

  Exceso exceso = Exceso::Ninguno;
  int pasada = 0;        // the scans begun
  uint64_t trabajo = 0;  // picoseconds, as priced, so far

  void Sumar(Pieza_JPEG pieza, uint64_t cuantas) { trabajo += cuantas * Precio_JPEG(pieza); }

  boolean (*decodificar_mcu)(j_decompress_ptr, JBLOCKROW*) = nullptr;  // libjpeg's own
  boolean (*leer_reinicio)(j_decompress_ptr) = nullptr;                // libjpeg's own
  bool reanudada = false;      // a restart marker let the Huffman decoder take data again
  unsigned mcu = 0;            // MCUs of the scan decoded, for its restart intervals
  int dc_anterior[MAX_COMPS_IN_SCAN] = {};  // each component's DC, as the decoder predicts it
  uint64_t banda = 0;          // the scan's AC band, as a bit for each coefficient's place
  int desde = 0;               // the band's first coefficient, in zigzag order
};
