// The rules every measurement decoder is built from: how a stored word becomes a number (value
// forms), how that number becomes a display text (level, bounded and BER texts), and how it is
// judged against one profile's limits (the verdicts). Both the data-log decoder and the
// graph-log decoder compose their kinds from these, with the constants of each kind.
//
// Every comparison is made on integers: levels and ratios in tenths, hum in hundredths, BER
// mantissas in tenths. Only the shown text is scaled, through the number formats of Numeros.h
// (point as decimal separator, halves away from zero, never the locale).
//
// Typical use for a ratio kind:
//   Texto_Cota t = Texto_Acotado(v, {10, 300, 0.1, "<1.0", Estado_KO, ">30.0", Estado_OK});
//   int estado = t.Estado ? *t.Estado : Veredicto_Dos(v, limites);
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Codigo_BER.h"

// ---- Verdicts (Estado_Medida) ------------------------------------------------------------------

constexpr int Estado_Sin_Veredicto = -1;  // a value that is only shown
constexpr int Estado_OK = 0;
constexpr int Estado_KO = 1;
constexpr int Estado_WARNING = 2;

// One decoded value: its display text and its verdict.
struct Resultado_Medida {
  std::string Texto;
  int Estado = Estado_Sin_Veredicto;
};

// A demodulator without lock.
inline constexpr std::string_view Texto_Sin_Enganche = "Unlock";
// A value that was not measured.
inline constexpr std::string_view Texto_Sin_Medida = "---";

// ---- Value forms --------------------------------------------------------------------------------

// Level word: signed tenths of dBuV; a word above 32768 stands for word - 65536, while 32768
// itself stays +32768.
int Palabra_Nivel(int palabra);
// The word read as a signed 16-bit number (32768 is -32768).
int Palabra_Con_Signo(int palabra);

// Marked ratio word: tenths of dB in bits 0-14, bit 15 a marker.
struct Razon_Marcada {
  int Valor = 0;  // bits 0-14
  bool Marca = false;
};
Razon_Marcada Leer_Razon_Marcada(int palabra);

// An error rate m x 10^-e with the mantissa in tenths (m = Mantisa x 0.1): the same two parts
// a BER limit code holds.
using Tasa_BER = Partes_BER;
// BER word: bits 8-11 the exponent, bits 0-7 the mantissa in tenths. (The word 0 means no lock;
// that is the caller's test, since some kinds judge the lock by another word.)
Tasa_BER Leer_Palabra_BER(int palabra);
// The rate of a BER limit code of the profiles (e x 100 + m x 10: 350 is 5.0E-3), read by the
// code reader the limit editors use, so that a code shows and judges alike: 0 (a profile without
// BER limits) is 0.0E-0, a one-digit code 0.0E-digit. A negative code, which holds no exponent
// digit, reads as 0.
Tasa_BER Tasa_Codigo_BER(int32_t codigo);

// ---- Number texts -------------------------------------------------------------------------------

// v x 0.1 in "0.0", exactly (v in tenths).
std::string Texto_Decimas(int64_t v);

// The text a text rule gives; Estado holds the bound's verdict when the value lies beyond a
// bound or cut, and is empty when the kind's verdict rule is to judge the value.
struct Texto_Cota {
  std::string Texto;
  std::optional<int> Estado;
};

// Level text, bounds -200 and 1300 tenths of dBuV: "<" with -20.0 - offset, ">" with
// 130.0 - offset (verdict `estado_mayor`, which the kind chooses), else v x 0.1 - offset, all in
// "0.0". `offset` is Offset_Unidades of the selected unit.
Texto_Cota Texto_Nivel(int v, double offset, int estado_mayor);

// The shown range of a bounded text and its two fixed bound texts.
struct Cotas_Texto {
  int Menor;      // lowest value shown, in the word's unit
  int Mayor;      // highest value shown
  double Escala;  // 0.1, or 0.01 for hum
  std::string_view Texto_Menor;
  int Estado_Menor;
  std::string_view Texto_Mayor;
  int Estado_Mayor;
};
// Below Menor the lower text, above Mayor the upper one, else v x Escala in "0.0".
Texto_Cota Texto_Acotado(int v, const Cotas_Texto& cotas);

// The cuts of a BER text.
struct Cortes_BER {
  int E_Bajo;                   // at or below 1.0E-E_Bajo the text is "<1.0E-E_Bajo", OK
  int E_Alto;                   // above M_Alto x 10^-E_Alto the text is Texto_Corte, KO
  int M_Alto;                   // in tenths
  std::string_view Texto_Corte; // ">1.0E-2" and the like
  bool Mantisa_General = false; // the mantissa in the general number form ("3", "2.5")
};
// "<1.0E-E_Bajo", the cut text, or the mantissa in "0.0" (or the general form), "E-" and the
// exponent; inside the cuts the BER verdict is to judge the rate.
Texto_Cota Texto_BER(Tasa_BER tasa, const Cortes_BER& cortes);

// ---- Verdict rules ------------------------------------------------------------------------------

// The limits of one quantity at one profile. Wide integers, so that a constellation step added
// to a limit of any stored value cannot overflow.
struct Limites_Cuatro {
  int64_t Ok_Min, Ok_Max, Ko_Min, Ko_Max;
};
struct Limites_Dos {
  int64_t Ok, Ko;
};

// KO outside the KO band, WARNING outside the OK band, else OK; a limit counts as inside.
int Veredicto_Cuatro(int64_t v, const Limites_Cuatro& l);
// OK inside the OK band first, then KO outside the KO band, else WARNING.
int Veredicto_Cuatro_OK_Primero(int64_t v, const Limites_Cuatro& l);
// Bands closed below and open above: KO from KO_MAX, WARNING from OK_MAX, OK from OK_MIN,
// WARNING from KO_MIN, KO below.
int Veredicto_Cuatro_Semiabierto(int64_t v, const Limites_Cuatro& l);
// Higher is better: OK at or above OK, KO below KO, else WARNING.
int Veredicto_Dos(int64_t v, const Limites_Dos& l);
// Higher is better, OK only above OK.
int Veredicto_Dos_Estricto(int64_t v, const Limites_Dos& l);
// Lower is better, on the magnitudes of the limits: OK at or below |OK|, WARNING below |KO|,
// else KO.
int Veredicto_Menor_Mejor(int64_t v, const Limites_Dos& l);
// Lower is better, strict: KO above KO, OK below OK, else WARNING.
int Veredicto_Menor_Mejor_Estricto(int64_t v, const Limites_Dos& l);

// A measured rate against two limit rates: OK at or below the OK limit, KO above the KO limit,
// else WARNING. A larger exponent is a smaller rate.
int Veredicto_BER(Tasa_BER medida, Tasa_BER limite_ok, Tasa_BER limite_ko);
// The same with the limits as stored BER limit codes.
int Veredicto_BER(Tasa_BER medida, int32_t codigo_ok, int32_t codigo_ko);
// A rate given as a step text ("2.5E-8", "<1.0E-8", ">1.0E-3"): "<" is OK, ">" is KO, a text of
// the form d.dE-d is judged by the BER verdict, and any other text is KO.
int Veredicto_Texto_BER(std::string_view texto, int32_t codigo_ok, int32_t codigo_ko);

// ---- The meter that recorded the data -----------------------------------------------------------

// Whether the meter writes the DVB-T frequency offset as a code of the table with eighths: a Q9X
// with firmware 1.85.00000 or later. A Q7X (also a model text naming both), another model, or a
// firmware text that is not a version text: false.
bool VersionFirmNuevosOffsets(std::string_view modelo, std::string_view firmware);
// Whether the meter writes optical power words with range flags in bits 14-15: a Q9X with
// firmware later than 1.87.00000, under the same rules.
bool VersionNuevaPotOptica(std::string_view modelo, std::string_view firmware);
// Whether the model text names the Q9X (its number "9X" without the letter).
bool Es_Modelo_Q9X(std::string_view modelo);
