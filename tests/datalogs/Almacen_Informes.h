// The data-log store the spreadsheet export tests share, built from the byte layouts:
//   "CASA", two records (the second continues the first, with a GPS position):
//     record 1: FM at 98 MHz, analogue at 175.25, QAM J.83 B at 306; outlets "T1" and a
//               thirty-character name;
//     record 2: QAM J.83 A at 314 with one extra word, FM-type at 482 right after it, optical
//               attenuation (type 21) and RF attenuation with optical power (type 23, bit 7)
//               asking for three points; outlets "T1" (a second outlet of that name) and "SAL".
//   "OTRO": FM at 98 MHz; outlets "A1" and "A2".
// In record 2 the channels of record 1 are missing, so the QAM channel is number 1 at its outlets
// while it is sixth in the log's channel table.
#pragma once
#include "Datalogs_logs.h"
#include "Entorno_DataLogs.h"

namespace prueba_datalogs {

// A channel's words at an outlet: as many as the file keeps for it, `primera`, `primera + 1`, ...
inline std::vector<uint16_t> Palabras_Canal_Prueba(const Canal_Log_Prueba& c, uint16_t primera) {
  std::vector<uint16_t> p(Palabras_Canal_Fichero(c.tipo, c.indicadores, false));
  for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint16_t>(primera + i);
  return p;
}

inline std::vector<uint16_t> Palabras_Toma(const std::vector<Canal_Log_Prueba>& canales,
                                           const std::vector<std::vector<uint16_t>>& propias) {
  std::vector<uint16_t> todas;
  for (size_t i = 0; i < canales.size(); ++i) {
    std::vector<uint16_t> p = i < propias.size() && !propias[i].empty()
                                  ? propias[i]
                                  : Palabras_Canal_Prueba(canales[i], uint16_t(300 + 10 * i));
    p.resize(Palabras_Canal_Fichero(canales[i].tipo, canales[i].indicadores, false));
    todas.insert(todas.end(), p.begin(), p.end());
  }
  return todas;
}

inline const std::string Toma_Treinta = "PLANTA BAJA IZQUIERDA 12345678";

inline std::vector<Segmento_Log_Prueba> Almacen_Informes() {
  const std::array<uint16_t, 3> sello{0x0C19, 0x0D12, 0x052D};
  std::vector<Canal_Log_Prueba> a = {
      Canal_FM(),
      Canal(0, 175250, {0x40, 0x1F, 0x7C, 0x15, 0, 0, 0, 0, 1, 0}),
      Canal(15, 306000, {0x02, 0x1A, 0x0B, 0x00, 0, 0, 17, 0, 0, 0}),
  };
  Canal_Log_Prueba qam = Canal(15, 314000, {0x02, 0x1A, 0x0B, 0x00, 0, 0, 0, 0, 0, 0});
  qam.indicadores |= 0x40;  // one extra word: the LCN
  std::vector<Canal_Log_Prueba> b = {
      qam,
      Canal(6, 482000),
      Canal(21, 0, {0x00, 0x01, 0x02, 0, 0, 0, 0, 0, 0, 0}),
      Canal(0x97, 0, {3, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}),
  };
  // Values: levels in tenths of dBuV, MER and CBER words; the attenuation channels' points.
  const std::vector<uint16_t> att_optica = {100, 120, 0x7FFF, 0x7FFF, 0, 0, 0, 0,
                                            -50 & 0xFFFF, -40 & 0xFFFF, 0, 0, 0, 0, 0, 0};
  const std::vector<uint16_t> att_rf = {470, 35, 600, 52, 790, 81};
  Segmento_Log_Prueba s1 = Segmento("CASA", "", a,
                                    {{"T1", Palabras_Toma(a, {{452}, {700, 450, 0}, {650, 320, 12, 0}}), sello, 0, 0},
                                     {Toma_Treinta, Palabras_Toma(a, {{463}, {}, {}}), sello, 0, 0}});
  Segmento_Log_Prueba s2 = Segmento("CASA", "", b,
                                    {{"T1", Palabras_Toma(b, {{610, 300, 9, 0, 25}, {555}, att_optica, att_rf}), sello, 41500000, -3700000},
                                     {"SAL", Palabras_Toma(b, {{620, 310, 9, 0, 26}, {566}, att_optica, att_rf}), sello, 41500000, -3700000}},
                                    0x03);
  s2.anho = 19;
  s2.dia = 28, s2.mes = 11, s2.hora = 17, s2.minuto = 3;
  Segmento_Log_Prueba s3 = Segmento("OTRO", "", {Canal_FM()}, Tomas_FM({"A1", "A2"}));
  s3.anho = 0;
  return {s1, s2, s3};
}

}  // namespace prueba_datalogs
