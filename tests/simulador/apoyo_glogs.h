// Fixtures of the graph-log tests, built from the byte layouts of the meter slots and the .G7X
// file, independently of the code under test.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace glogs_prueba {

// 512 samples of 12 bits into the 768-byte packed trace.
std::vector<uint8_t> Empaquetar(const std::vector<int>& muestras);
// A ramp trace of 512 samples whose values depend on `semilla`.
std::vector<int> Muestras_Prueba(int semilla);

struct GLog {
  std::string nombre;
  uint8_t atributo = 0;
  std::array<uint8_t, 3> datos{};
  std::vector<uint8_t> claves;  // up to 250; the rest of the list is 0xFF
};

struct Grafica {
  std::string nombre;
  uint8_t clave = 0;
  uint8_t clase = 0;  // as stored: bit 7 = GPS
  uint8_t indicadores = 0;
  std::array<uint8_t, 5> reservado{};
  uint32_t frecuencia = 0;  // the four frequency bytes, least significant first
  std::string canal, plan;  // file only
  std::array<uint8_t, 10> ajustes{};
  std::array<uint8_t, 12> medida{};
  std::array<uint8_t, 22> extra{};
  std::vector<uint8_t> traza = std::vector<uint8_t>(768);
};

// The meter slots: 262 and 832 bytes.
std::vector<uint8_t> Slot_GLog(const GLog& g);
std::vector<uint8_t> Slot_Grafica(const Grafica& g);

// The identity header bytes used by every fixture file.
std::vector<uint8_t> Identidad_Prueba();

// A whole .G7X image: magic, identity, counts, records of `version` (1 or 2).
std::vector<uint8_t> Fichero_G7X(const std::string& magia, int version, const std::vector<GLog>& glogs,
                                 const std::vector<Grafica>& graficas);

// A varied set: spectrum with GPS, kind 1 with its hold, kind 3, an echo with GPS, a full key list.
std::vector<GLog> GLogs_Prueba();
std::vector<Grafica> Graficas_Prueba();

// Graphs as a meter takes them on a terrestrial installation, with values within what it measures:
//   "ESPECTRO" (kind 0)   570-650 MHz: DVB-T channels 34, 35, 38 and 40 (8 MHz wide) and the
//                         analogue channel 41 (vision carrier 631.25 MHz, sound 636.75) over a
//                         noise floor; two stored markers, on channels 35 (586 MHz) and 38 (610)
//   "MAXHOLD" (kind 1)    the same band with its maximum hold in "HOLD" (kind 3, not drawn),
//                         DVB-T measurements of channel 38
//   "ZOOM" (kind 2)       channel 38 over 20 MHz, two traces (the second in "ZOOM_B", kind 3)
//   "ESPEC_E" (kind 10)   the analogue channel 41 with its field strength
//   "ECOS" (kind 6)       echoes of channel 38 in us: main path at 0, echoes at 5.2 us (-12.3 dB)
//                         and 9.6 us (-18.5 dB); a GPS position
//   "ECOS_T2" (kind 9)    wide echo layout: main path at 0, echoes at +3.1 us and -1.6 us
//   "MER" (kind 7)        MER by carrier of an 8K DVB-T channel, about 30 dB with a few dips
//   "MER_HOLD" (kind 8)   the same with its hold trace in "MER_B" (kind 3)
//   "CONSTEL" (kind 4)    a 64-QAM constellation (64 clusters on the grid), its cells in the
//                         traces of "CONSTEL" and the eleven graphs after it ("CONST_2".."CONST_12")
//   "TIPO5" (kind 5), "TIPO12" (kind 12): kinds the program does not draw
// In the store's order (the hold and constellation traces follow their graph), keys from 10.
std::vector<Grafica> Graficas_Realistas();
// "ANTENA" with the spectrum graphs and "HOLD", "EDIFICIO" with the others, as a meter lists them.
std::vector<GLog> GLogs_Realistas();
// The realistic graph of `nombre` (one of the names above).
Grafica Grafica_Realista(const std::string& nombre);

}  // namespace glogs_prueba
