// The carrier axis of the MER-by-carrier graphs (kinds 7 and 8): the FFT modes the meter measures
// in, and the carriers and frequencies a graph's axis spans. The window's axis labels, the column
// readings (and so the marker panel, the workbook's carrier column and the XML rows), the printed
// axis and the printed measured-carrier line all take their carriers from here, so the three agree.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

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

// The carriers at the axis's left end, centre (the centre column) and right end: the whole channel
// of the mode, or Span_Portadoras x 400 carriers around the centre carrier; and the mode's spacing.
struct Eje_Portadoras {
  int Izquierda = 0, Centro = 0, Derecha = 0;
  double Separacion = 0;  // MHz

  // A carrier's frequency: the centre carrier reads the graph's centre frequency (MHz).
  double Frecuencia(double centro, int portadora) const {
    return centro + (portadora - Centro) * Separacion;
  }
  bool Contiene(int portadora) const { return portadora >= Izquierda && portadora <= Derecha; }
};

// The axis of a MER-by-carrier graph; none for an FFT mode the meter does not have, whose carriers
// and spacing are not known.
std::optional<Eje_Portadoras> Calcula_Eje_Portadoras(const Campos_Grafica& campos);
