// The data-log decoder: one stored 16-bit word of a channel, with the kind number that says what
// it measures, becomes its display text and its verdict against the selected profile.
//
// The decoder keeps nothing between calls; everything it reads besides its arguments comes in a
// context: the limit tables and the selected profile, the level unit, the model and firmware
// texts of the meter that recorded the data, the current channel's parameters and its optical
// measurement. Kind numbers are those of the data-log channel types (42 the optical power, 120 an
// optical attenuation, 300 a plain number such as the LCN); they are not the graph-log kinds.
//
//   Contexto_Medida c{Limites_Configuracion, perfil, Indice_Unidades, modelo, firmware,
//                     parametros, optica};
//   int estado;
//   std::string texto = ArreglaMedida(13, palabra_mer, palabra_cber, estado, clase_log, c);
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Tipo_Limites.h"

// The optical measurement of the current channel.
struct Tipo_MedidaOptica {
  double Valor = 0.0;   // left by Corrige_Medida_Optica
  std::string Unidad;   // "dBm", "mW", "uW" or "dB"
  uint8_t Modo = 0;     // 0 dBm, 1 mW or uW, 2 dB relative to Referencia (the channel's flag bits)
  int32_t Referencia = 0;  // tenths of dBm, as the 16-bit word of the channel's parameters
};

// Everything the decoder reads besides the word.
struct Contexto_Medida {
  const Tipo_Limites& Limites;
  int Indice_Perfil;    // 0..3; any other value judges against profile 0
  int Indice_Unidades;  // 0 dBuV, 1 dBmV, 2 dBm; any other value shows dBuV
  std::string_view Modelo;    // model text of the meter that recorded the data
  std::string_view Firmware;  // its firmware version text, x.yy.zzzzz
  const std::array<uint8_t, 12>& Parametros_Canal;  // P5 constellation, P6 QAM standard
  Tipo_MedidaOptica& Medida_Optica;                 // written by the optical kinds
};

// The Viterbi step 15's text.
inline constexpr std::string_view Texto_BER_Limite = ">1.0E-3";

// The text and verdict of `palabra` (the stored word, zero-extended; for kind 120 the attenuation
// in tenths of dB) as kind `clase`. `pareja` is the partner word the kind needs (the lock word,
// the source power of kind 120, -1 for an unlocked kind 25). `estado` becomes -1, then at most
// one verdict. An unknown kind gives an empty text and -1. The caller adds the unit text; the
// optical kinds leave theirs in Medida_Optica.
std::string ArreglaMedida(int clase, int palabra, int pareja, int& estado, uint8_t clase_log,
                          const Contexto_Medida& contexto);

// The error-rate text of a Viterbi step (0..15) and of a BCH step; a Viterbi step out of range
// shows "-".
std::string BuscavBER(int paso);
std::string BuscaCHBER(int paso);

// Converts a power in tenths of dBm into the optical display mode of `optica`: the value and
// unit text. Mode 2 takes a reference stored above 32768 as negative and keeps it so; a mode
// without a conversion (3) leaves value and unit as they were.
void Corrige_Medida_Optica(int valor, Tipo_MedidaOptica& optica);
