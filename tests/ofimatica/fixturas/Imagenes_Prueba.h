// Picture files built by code for the tests of the logo and of every place a picture goes: real
// JPEGs of any size written by libjpeg, and files whose header claims a size their bytes do not
// hold (a JPEG frame header rewritten, a BMP or a PNG header alone).
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// A JPEG of `ancho` x `alto` pixels, a colour gradient, baseline or progressive, written row by
// row (a 40-megapixel picture costs a row of memory). The same picture is made once a run.
const std::string& JPEG_Prueba(int ancho, int alto, bool progresivo = false);
// How a JPEG's colour is sampled: grey (one component), colour at a quarter (4:2:0) or at full
// resolution (4:4:4).
enum class Muestreo { Gris, Color_420, Color_444 };
// A progressive JPEG (libjpeg's own script of scans) of `ancho` x `alto` pixels, red in its top
// half and blue in its bottom half (grey: light above, dark below), so that a reading shows which
// way up it came. Flat colour: a 32-megapixel one is written in a moment and holds a few kilobytes.
// The same picture is made once a run.
const std::string& JPEG_Progresivo(int ancho, int alto, Muestreo muestreo);
// `jpeg`, progressive, with its last scan sent `veces` times more before its end, as a file made to
// keep a reader busy does (libjpeg's last scan refines every coefficient of every block).
std::string JPEG_Pasadas_Repetidas(const std::string& jpeg, int veces);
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
