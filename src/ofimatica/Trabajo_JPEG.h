// The work libjpeg does taking in a JPEG's coded data, counted while it does it, so that a file
// made to keep a reader busy is stopped once it has cost what no picture needs:
//
//   Trabajo_JPEG trabajo;            // lives as long as the decompression, which may jump past it
//   jpeg_read_header(&info, TRUE);
//   trabajo.Vigilar(info);           // before jpeg_start_decompress
//   ...                              // past a bound, libjpeg's error_exit is called
//   if (trabajo.exceso != Trabajo_JPEG::Exceso::Ninguno) ...
//
// How the work is counted depends on the coding, because the two codings cost differently:
//   - Huffman: a symbol costs at least a bit of the file, so a picture of one scan works in
//     proportion to its bytes and is not watched. The scans of a multi-scan picture can go over
//     every block again without a byte (a run of empty blocks is one symbol): each scan is
//     counted before it is read, by its blocks, an AC refinement scan as 1 + its band / 8 a block
//     (it looks at every coefficient of its band), against MAXIMO_TRABAJO_JPEG.
//   - Arithmetic: the adaptive coder makes a long run of likely decisions cost next to nothing in
//     the file, and it goes on with zeros where the data ends, so neither bytes nor blocks bound
//     its work. Every scan, of one or many, is counted by the binary decisions the decoder makes
//     in it, worked out from what each block holds once it is decoded (a zero where a coefficient
//     might stand, each bit of a magnitude, a sign), with each block's visit besides (an AC
//     refinement's as a Huffman one), against MAXIMO_TRABAJO_ARITMETICO: at most one MCU's
//     decisions are made past it. The count stands in for libjpeg's block decoder to see each
//     MCU as it is decoded; a first pass of successive approximation, which libjpeg would store
//     shifted into 16 bits and so cut off a large value's magnitude, has it store its values
//     whole, and shifts them itself as libjpeg does.
// Either way a picture of more scans than MAXIMO_PASADAS_JPEG is stopped at the one past it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

// The most scans a JPEG may have: the limit libjpeg-turbo's own tools offer for this and its
// fuzzers use; no encoder writes more than a few hundred.
constexpr int MAXIMO_PASADAS_JPEG = 500;
// The block visits libjpeg may make while it takes in a Huffman-coded multi-scan picture's scans:
// about a second. Real encoders' scripts visit a block 5 to 10 times: the largest progressive
// picture taken (32 Mi pixels in four components, CMYK at full resolution) needs about a third.
constexpr uint64_t MAXIMO_TRABAJO_JPEG = uint64_t{128} << 20;
// The decisions an arithmetic decoder may make over a picture's scans, a block's visit counted as
// DECISIONES_VISITA: about a second where they cost least (a run of likely ones), two where each
// refines a coefficient or reads the file. A progressive photograph coded arithmetically as large
// as a logo file may be (10 MB) takes about two thirds of it, the largest progressive picture
// taken, flat, about a fifth.
constexpr uint64_t MAXIMO_TRABAJO_ARITMETICO = uint64_t{320} << 20;
// What taking a block into a scan costs an arithmetic decoder besides its decisions, in decisions.
constexpr uint64_t DECISIONES_VISITA = 2;

struct Trabajo_JPEG {
  // libjpeg's view of this count, first so that libjpeg hands it back to the monitor and to the
  // block decoder as the whole count.
  jpeg_progress_mgr base{};

  enum class Exceso { Ninguno, Pasadas, Trabajo };

  // Watches the decompression of `info` from here on: after jpeg_read_header, before
  // jpeg_start_decompress. Past a bound it sets `exceso` and ends the decompression through
  // info.err->error_exit, which must not return (it jumps back to the decoder's caller).
  void Vigilar(jpeg_decompress_struct& info);

  Exceso exceso = Exceso::Ninguno;
  int pasada = 0;         // the scans begun
  uint64_t trabajo = 0;   // block visits (Huffman) or decisions (arithmetic) so far

  boolean (*decodificar_mcu)(j_decompress_ptr, JBLOCKROW*) = nullptr;  // libjpeg's own
  unsigned mcu = 0;            // MCUs of the scan decoded, for its restart intervals
  int dc_anterior[MAX_COMPS_IN_SCAN] = {};  // each component's DC, as the decoder predicts it
  uint64_t banda = 0;          // the scan's AC band, as a bit for each coefficient's place
  int desde = 0;               // the band's first coefficient, in zigzag order
};
