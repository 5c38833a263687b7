// Picture files built by code for the tests of the logo and of every place a picture goes: real
// JPEGs of any size written by libjpeg, and files whose header claims a size their bytes do not
// hold (a JPEG frame header rewritten, a BMP or a PNG header alone).
#pragma once
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

// A JPEG of `ancho` x `alto` in `componentes` components of `espacio`, written by libjpeg into
// memory: `escribir` sets up what differs from the defaults and hands the compressor what it
// compresses.
std::string JPEG_En_Memoria(int ancho, int alto, int componentes, J_COLOR_SPACE espacio,
                            const std::function<void(jpeg_compress_struct&)>& escribir);
// The picture libjpeg itself gives of a JPEG, reduced by libjpeg to `octavos` eighths, in RGB.
QImage JPEG_Por_Libjpeg(const std::string& jpeg, int octavos = 8);

// A JPEG of `ancho` x `alto` pixels, a colour gradient, baseline or progressive, coded with Huffman
// tables or arithmetically, written row by row (a 40-megapixel picture costs a row of memory). The same picture is made once a run.
const std::string& JPEG_Prueba(int ancho, int alto, bool progresivo = false, bool aritmetico = false);
// How a JPEG's colour is sampled: grey (one component), colour at a quarter (4:2:0), at half its
// width (4:2:2) or at full resolution (4:4:4).
enum class Muestreo { Gris, Color_420, Color_422, Color_444 };
// Sets a colour compressor's luma sampling against its chroma's one by one (grey has no chroma).
void Poner_Muestreo(jpeg_compress_struct& info, Muestreo muestreo);
// A progressive JPEG (libjpeg's own script of scans) of `ancho` x `alto` pixels, red in its top
// half and blue in its bottom half (grey: light above, dark below), so that a reading shows which
// way up it came. Flat colour: a 32-megapixel one is written in a moment and holds a few kilobytes.
// Coded with Huffman tables, or arithmetically. The same picture is made once a run.
const std::string& JPEG_Progresivo(int ancho, int alto, Muestreo muestreo, bool aritmetico = false);
// `jpeg`, progressive, with its last scan sent `veces` times more before its end, as a file made to
// keep a reader busy does (libjpeg's last scan refines every coefficient of every block); with
// `sin_datos`, only the scan's header is sent again, and an arithmetic decoder reads the scan's
// data as zeros.
std::string JPEG_Pasadas_Repetidas(const std::string& jpeg, int veces, bool sin_datos = false);
// A JPEG like a photograph (a gradient with grain) of `ancho` x `alto`, coded arithmetically:
// baseline, or progressive with libjpeg's own script. The same picture is made once a run.
const std::string& JPEG_Aritmetico(int ancho, int alto, Muestreo muestreo, bool progresivo);
// A grey JPEG like a photograph of `lado` x `lado`, coded arithmetically in three scans, as
// libjpeg's tool writes one from a script: its DC, its AC but for their last bit, and that bit (an
// AC refinement, which goes over every coefficient of every block up to its last nonzero one).
const std::string& JPEG_Tres_Pasadas(int lado);
// A grey progressive JPEG of `lado` x `lado` coded arithmetically that keeps a reader busy from a
// few kilobytes: a DC scan, then an AC scan in which each block holds only its last coefficient
// (the decoder decides on every place before it), that scan sent `veces` times in all.
std::string JPEG_Ultimo_Coeficiente(int lado, int veces);
// A baseline JPEG of 128 x 128 coded arithmetically whose every AC coefficient is 64, its header
// claiming `lado` x `lado`: past its data the decoder goes on reading zeros, which its adaptive
// coder takes for more such coefficients, each costing it the decisions of its magnitude.
std::string JPEG_Magnitudes_Sin_Datos(int lado);
// A grey progressive JPEG of `lado` x `lado` coded arithmetically: a DC scan, then an AC scan in
// which every coefficient is 16384 (its magnitude costs the decoder 30 decisions), its header
// saying that its values stand 13 bits up (a first pass of successive approximation): stored so,
// in 16 bits, nothing of them is left.
std::string JPEG_Magnitudes_Desplazadas(int lado);
// A scan of a grey JPEG: its band of coefficients (zigzag order) and its bits.
struct Pasada_Gris {
  int desde, hasta, bit_alto, bit_bajo;
};
// A grey JPEG of `ancho` x `alto` written from its DCT coefficients by libjpeg, as a transcoder
// writes one: `bloque` sets each block's (in natural order, 64 of them), and `pasadas` are its
// scans (a baseline picture when empty). Coded arithmetically or with Huffman tables. For the
// pictures no camera takes, whose coefficients make a decoder work as a file made for it does.
std::string JPEG_Coeficientes(int ancho, int alto, bool aritmetico, const std::vector<Pasada_Gris>& pasadas,
                              const std::function<void(int16_t* bloque)>& bloque);
// A scan of a script: its components (indices), its band of coefficients (zigzag order) and its
// bits.
jpeg_scan_info Pasada_JPEG(std::initializer_list<int> componentes, int desde, int hasta, int bit_alto, int bit_bajo);
// The scan of the DC coefficients of the first `componentes` components at once, with its bits.
jpeg_scan_info Pasada_DC_JPEG(int componentes, int bit_alto, int bit_bajo);
// A JPEG written by libjpeg from the DCT coefficients `bloque` gives (component, block column,
// block row, the 64 in natural order), in `componentes` components at full resolution (1 grey,
// 3 YCbCr, 4 CMYK), with the scans of `script` (a baseline picture when empty) and a restart
// every `reinicio` MCUs (0: none).
std::string JPEG_Desde_Coeficientes(int ancho, int alto, int componentes, bool aritmetico, int reinicio,
                                    const std::vector<jpeg_scan_info>& script,
                                    const std::function<void(int, JDIMENSION, JDIMENSION, JCOEF*)>& bloque);

// A JPEG cut into its scans: each scan's unit runs from the end of the scan before (the tables
// sent for it; for the first scan, from the end of the picture's own tables) through its header
// segment (`cabecera`) and its coded data (`datos`) to the next marker that is no stuffed byte nor
// a restart (`fin`).
struct Partes_JPEG {
  struct Unidad {
    size_t inicio, cabecera, datos, fin;
  };
  std::vector<Unidad> pasadas;
};
Partes_JPEG Partir_JPEG(const std::string& jpeg);

// A 24-bit BMP of `ancho` x `alto` stored top-down (a negative height in its header), red in its
// top half and blue in its bottom half.
std::string BMP_Arriba_Abajo(int ancho, int alto);
// `jpeg` with its frame header stating `ancho` x `alto`: the bytes still hold the pixels they held.
std::string JPEG_Con_Tamano(std::string jpeg, int ancho, int alto);
// An 8-bit run-length BMP header of `ancho` x `alto` and the end of its pixels right after it.
std::string BMP_Declarado(int ancho, int alto);
// A PNG whose header states `ancho` x `alto`, with a few bytes of pixels.
std::string PNG_Declarado(int ancho, int alto);

// Writes the bytes to `ruta`, replacing it; false when it cannot.
bool Escribir_Bytes(const std::string& ruta, const std::string& bytes);

// The logos users have, for the tests of every place a logo goes: each case writes its file to a
// path, and says why the program leaves it out (the reason of the notice, in English), or nothing
// when the logo goes in.
struct Logo_Usuario {
  const char* caso;
  std::function<bool(const std::string&)> escribir;
  std::string motivo;
  size_t coeficientes = 0;  // what a reading holds besides its place: a progressive JPEG's coefficients
};
std::vector<Logo_Usuario> Logos_Usuario();
// The one notice of a logo left out, as the program gives it in English.
std::string Aviso_Logo_Prueba(const std::string& fichero, const std::string& motivo);
