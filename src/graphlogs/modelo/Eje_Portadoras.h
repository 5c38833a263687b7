// The carrier axis of the MER-by-carrier graphs (kinds 7 and 8): the FFT modes the meter measures
// in, which carrier each of the 448 columns reads, the column of a carrier and a carrier's
// frequency. The window's axis labels, the column readings (and so the marker panel, the
// workbook's carrier column and the XML rows), the printed axis and the printed measured-carrier
// line all take them from here, so the three agree:
//   if (const auto eje = Calcula_Eje_Portadoras(campos))
//     for (int k = 0; k < Filas_MER; ++k)
//       if (const auto p = eje->Portadora(k)) ... *p, eje->Frecuencia(centro_mhz, *p) ...
// Whatever a file stores for the centre carrier, the span and the measured carrier, a column
// reads a carrier of the graph's mode, in increasing order along the axis, at a frequency inside
// the channel, or nothing.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Muestras_MER.h"

struct Campos_Grafica;

// One FFT mode: its carriers run from 0 to Ultima_Portadora, Separacion MHz apart (DVB-T/T2 in an
// 8 MHz channel; the graph's record holds no channel width).
struct Modo_FFT {
  int Ultima_Portadora;
  double Separacion;
};

// The mode of a graph's mode byte (Rango): 0 2K, 1 8K, 2 4K, 3 1K, 4 16K, 5 32K; none for a mode
// the meter does not have.
std::optional<Modo_FFT> Modo_FFT_Grafica(uint8_t rango);

// The span text of the window and of paper: "SP:800", "SP:FULL".
std::string Texto_Span_Portadoras(const Campos_Grafica& campos);

// The columns whose carriers the axis labels name: its left end, middle and right end.
constexpr std::array<int, 3> Columnas_Etiquetadas = {0, 223, 447};

// The carriers the axis lays out at its left end, middle (column 223) and right end: the whole
// channel of the mode around its middle carrier, or Span_Portadoras x 400 carriers around the
// stored centre carrier, which may reach past either end of the mode.
struct Eje_Portadoras {
  int Izquierda = 0, Centro = 0, Derecha = 0;
  int Ultima = 0;          // the mode's last carrier
  double Separacion = 0;   // MHz
  bool Paso_Unico = false;  // 400 carriers: every column but the middle one steps from the left end

  bool Del_Modo(int portadora) const { return portadora >= 0 && portadora <= Ultima; }
  // The carrier column k (0 to 447) stands for, whether or not the mode has it.
  int Trazada(int k) const;
  // The carrier column k reads: none where the axis lies beyond the mode's carriers.
  std::optional<int> Portadora(int k) const;
  // Column k's axis label: its carrier, or empty.
  std::string Etiqueta(int k) const;

  // A carrier of the mode between the axis's ends.
  bool En_Eje(int portadora) const {
    return Del_Modo(portadora) && portadora >= Izquierda && portadora <= Derecha;
  }
  // The column that marks a (measured) carrier: on the axis its own, half the width from the left
  // end to the middle; a carrier of the mode off the axis, the edge it lies beyond (0, or 448 past
  // the drawn columns); a number that is no carrier of the mode, none.
  std::optional<int> Columna_Marca(int portadora) const;

  // A carrier's frequency: the mode's middle carrier reads the channel's centre frequency (MHz).
  double Frecuencia(double centro, int portadora) const {
    return centro + (portadora - Ultima / 2) * Separacion;
  }
};

// The axis of a MER-by-carrier graph; none for an FFT mode the meter does not have, whose carriers
// and spacing are not known.
std::optional<Eje_Portadoras> Calcula_Eje_Portadoras(const Campos_Grafica& campos);
