// What a memory's bytes mean: its type, band and tuning, the texts of its plan, channel,
// frequency, powering and level unit, its parameter rows, and the three band writers. Each reader
// takes the memory's record and, where plan and channel numbers need it, the plans store those
// numbers refer to (null for none). The memories window shows these texts; the memory editor
// writes what they read.
//
// Parameter bytes are named Pn (byte n of Parametros); two-byte values are low byte first.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "Datalogs_memos.h"

class TDatalogs_planes;

// Measurement types (Medida, less the 128 that the editor adds for the digital types).
enum Tipo_Medida_Memoria {
  Medida_Analogica_Terrestre = 0,
  Medida_DVBT = 1,
  Medida_DVBC = 2,
  Medida_DVBS = 3,
  Medida_Analizador = 4,
  Medida_Analogica_Satelite = 5,
  Medida_Radio_FM = 6,
  Medida_DVBS2 = 7,
  Medida_Digital_Terrestre = 9,
  Medida_Digital_Satelite = 10,
  Medida_8PSK = 12,
  Medida_QAM = 15,
};

// Banda: 0 satellite, 1 terrestrial, 2 FM radio.
enum Banda_Memoria { Banda_Satelite = 0, Banda_Terrestre = 1, Banda_FM = 2 };

// The type: Medida less 128 when it is 128 or more.
int Modo_Actual(const Tipo_Memoria& m);
// 2 for FM radio; else 1 when Sintonia's bit 1 is set (terrestrial), 0 (satellite) when not.
int Banda(const Tipo_Memoria& m);
// Tuning: 1 by frequency (always for FM radio), 0 by plan and channel (Sintonia's bit 0).
int Modo(const Tipo_Memoria& m);
// The analyser's flags: P12 bit 7 a digital signal, P12 bit 0 a standard demodulated, P14 bit 0
// markers on.
bool Es_Digital(const Tipo_Memoria& m);
bool BER_ON(const Tipo_Memoria& m);
bool Tiene_Marcas(const Tipo_Memoria& m);

// Name of plan Plan (from 0): at most 11 characters; empty when the store has no such plan.
std::string Busca_Plan(const Tipo_Memoria& m, const TDatalogs_planes* planes);
// Name of the channel record Canal places after the first channel of plan Plan, over all the
// store's channels: at most 13 characters; empty past the store's channels.
std::string Busca_Canal(const Tipo_Memoria& m, const TDatalogs_planes* planes);
// Frecuencia in MHz with two decimals.
std::string Busca_Frecuencia(const Tipo_Memoria& m);
// "dBuV", "dBmV", "dBm" by Parametros_Medida's bits 0-1; code 3 is empty.
std::string Busca_Unidades(const Tipo_Memoria& m);
// The powering (Sintonia's bits 3-5) in the terrestrial table for a terrestrial memory, in the
// satellite table otherwise (FM radio included).
std::string Busca_Alimentacion(const Tipo_Memoria& m);
// "Off" or "On" by Sintonia's bit 6.
std::string Busca_Extra_Burst(const Tipo_Memoria& m);
// "Auto" when Parametros_Medida's bit 5 is clear, "Off" when set.
std::string Busca_Preamp(const Tipo_Memoria& m);
// Where the DiSEqC byte lies among the parameter bytes: P2 analogue satellite, P5 DVB-S, P4
// DVB-S2; for the analyser P27 with markers, else after the demodulated standard's parameters
// (DVB-T and DVB-C P19, DVB-S P18, DVB-S2 P17, another standard P0) or P15 with none; P0 for any
// other type.
int Indice_DiSEqC(const Tipo_Memoria& m);
// "---", "SAT A" to "SAT D" by the DiSEqC byte; a value above 4 reads as "---".
std::string Busca_DiSEqC(const Tipo_Memoria& m);

// The type whose parameter rows a memory shows: its own, but for the analyser the signal it
// looked at (9 or 10 digital, 0 or 5 analogue, by band) or the standard it demodulated (P12's
// high four bits).
int Tipo_Efectivo(const Tipo_Memoria& m);
// Number of parameter rows, by the effective type.
int Calcula_Num_Parametros(const Tipo_Memoria& m);

// The parameter rows: Num rows of a name and a value text. A row the memory's type defines no
// value for shows an empty text; a code past the end of its table shows the code as a number.
struct Parametros_Memoria {
  int Num = 0;
  std::array<std::string, 6> Nombres;
  std::array<std::string, 6> Valores;
};
Parametros_Memoria Busca_Parametros(const Tipo_Memoria& m);

// The frequency of the memory's plan channel (channel Canal of plan Plan) in MHz with two
// decimals; "0.00" when the store has no such channel.
std::string Buscar_Frecuencia(const Tipo_Memoria& m, const TDatalogs_planes* planes);
// A frequency text in MHz as whole kHz, cut toward zero; 0 when it is no number.
uint32_t Texto_MHz_A_kHz(const std::string& texto);

// The band writers: the memory moves to the band with the band's default measurement.
void Escribe_Terrestre(Tipo_Memoria& m);
// A memory tuned by channel takes the first channel of the first satellite plan; without one
// (no satellite plan, or one without channels) it is tuned by frequency to 10700000 kHz, as a
// memory tuned by frequency is.
void Escribe_Satelite(Tipo_Memoria& m, const TDatalogs_planes* planes);
void Escribe_FM(Tipo_Memoria& m);

// The names of the plans of the memory's band, in store order (none for FM radio); each at
// most 11 characters.
std::vector<std::string> Planes_Banda(const Tipo_Memoria& m, const TDatalogs_planes* planes);
// The names of the channels of the memory's plan, in order; each at most 12 characters.
std::vector<std::string> Canales_Plan(const Tipo_Memoria& m, const TDatalogs_planes* planes);
