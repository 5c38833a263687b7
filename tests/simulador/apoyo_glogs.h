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

}  // namespace glogs_prueba
