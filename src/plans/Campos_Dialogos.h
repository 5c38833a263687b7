// What the new-plan and channel dialogs accept, without their windows: the key filters of their
// fields, the frequency and bandwidth limits of a band, and the reading of a typed value.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Teclas.h"  // Filtrar_Tecla_Decimal, the decimal fields' filter

// A key typed into a plan or channel name: digits, letters, "_", "-", "." and backspace pass
// (0 drops it). Letters pass as typed; the field shows them in upper case.
char Filtrar_Tecla_Nombre(char tecla);

// The limits of the channel dialog: frequencies in kHz, bandwidths in hundredths of MHz.
struct Limites_Canal {
  int Frecuencia_Minima;
  int Frecuencia_Maxima;
  int BW_Minimo;
  int BW_Maximo;
  bool Banda_C;  // the satellite plan lies in the C band: its powering is not checked
};
constexpr int Inicio_Banda_C = 2950000, Fin_Banda_C = 4200000;
constexpr int Inicio_Banda_Ku = 10600000, Fin_Banda_Ku = 12800000;
// Band 0 terrestrial (Banda_C is given back unchanged), 1 satellite: a plan keeps to the range of
// its first channel (0 when it has none); an empty plan, or one whose first channel lies in
// neither range, takes the whole satellite range.
Limites_Canal Limites_Banda(int banda, uint32_t frecuencia_primer_canal, bool banda_c);

// A typed value scaled by 10^decimales and cut toward zero, read exactly from its digits. A
// number too long to hold reads as the largest (or smallest) value, so it fails the range check;
// anything that is no number at all gives no value.
std::optional<int64_t> Leer_Campo(std::string_view texto, int decimales);
// A limit scaled by 10^decimales in its shortest decimal form: 950000 at 3 is "950", 4050 at 2
// is "40.5".
std::string Texto_Limite(int64_t valor, int decimales);
// The same limit with one decimal, as the field shows it after a refusal: "950.0", "5.0".
std::string Campo_Limite(int64_t valor, int decimales);
