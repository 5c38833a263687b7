// A large data-log file for the benchmarks, built from the layout: `logs` logs named "EDIFICIO" +
// the form's log name (numbered when there are several), each of `tomas` outlets of `canales`
// channels of the form's kinds taken in turn, every outlet with a time stamp. The default form
// mixes types (a tenth with one extra word, some with the optical power).
#pragma once
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Constructor_Logs.h"

namespace bench_datalogs {

struct Tipo_Bench {
  uint8_t tipo, indicadores;
  std::vector<uint16_t> palabras;
};
inline const Tipo_Bench Mezcla[] = {
    {1, 0x41, {600, 300, 0x9514, 260, 33}},
    {0x82, 0x01, {500, 300, 0x0514, 300, 20}},
    {3, 0x01, {600, 120, 0x0414, 120}},
    {0x87, 0x41, {600, 100, 168, 80, 20, 7}},
    {15, 0x01, {500, 300, 0x030A, 300}},
    {18, 0x41, {600, 250, 40, 260, 0x040A, 0x0809, 101}},
    {0, 0x01, {700, 0x8000 | 500, 120}},
    {16, 0x01, {700, 460, 100, 450, 750}},
    {28, 0x01, {600, 250, 40, 260, 0x040A, 0x0809, 0x00AB}},
    {24, 0x01, {700, 521, 32767}},
};

// What one benchmark's file has of its own.
struct Forma_Fichero {
  std::string modelo = "Q9X";
  std::string log = "GRANDE";
  std::vector<Tipo_Bench> mezcla{std::begin(Mezcla), std::end(Mezcla)};
  std::function<std::string(int)> toma = [](int k) { return "T" + std::to_string(10000 + k); };
};

inline std::vector<uint8_t> Fichero_Grande(int tomas, int canales, int logs = 1,
                                           const Forma_Fichero& forma = {}) {
  Fichero_Logs_Prueba cabecera;
  cabecera.modelo = forma.modelo;
  cabecera.firmware = "1.90.00000";
  std::vector<uint8_t> v = cabecera.Cabecera();
  for (int l = 0; l < logs; ++l) {
    const std::string segundo = logs == 1 ? forma.log : forma.log + std::to_string(l + 1);
    Anhadir_Cabecera_Log(v, "EDIFICIO", segundo, 0x02, uint16_t(canales), uint16_t(tomas), 1, 25, 1,
                         10, 0, 1);
    std::vector<uint16_t> palabras;
    for (int c = 0; c < canales; ++c) {
      const Tipo_Bench& t = forma.mezcla[size_t(c) % forma.mezcla.size()];
      Anhadir_Canal_Fichero(v, t.indicadores, t.tipo, 474000 + 8000 * uint32_t(c), "", "",
                            {0x40, 0x1F, 1, 2, 1, 3, 17, 0, 1, 0});
      palabras.insert(palabras.end(), t.palabras.begin(), t.palabras.end());
    }
    for (int k = 0; k < tomas; ++k) {
      for (uint16_t w : Nombre_Bloque(forma.toma(k))) Anhadir_U16(v, w);
      for (uint16_t w : palabras) Anhadir_U16(v, uint16_t(w + k % 7));
      for (uint16_t w : {0x0C19, 0x0D12, 0x052D}) Anhadir_U16(v, uint16_t(w));
    }
  }
  return v;
}

}  // namespace bench_datalogs
