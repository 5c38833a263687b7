// The meter's profile record written out word by word from the layouts of both sets of
// standards, independently of the program's layout tables: the frames an upload must send and
// the set B a download must give, for the tests of the image and of the transfers.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Entorno_Limites.h"
#include "Perfiles.h"
#include "Tipo_Limites.h"

struct Palabra_Esperada {
  char bloque;         // 'A' every version, '9' version 9 only, 'O' version 10 on, '2' version 12 on
  char codigo;         // 'S' sign and magnitude, 'R' raw, 'M' link margin, '0' zero, 'F' fixed
  std::string subida;  // the set-A table sent ("" for 0 and F)
  std::string bajada;  // the set-B table the download fills ("" passed over)
  int fijo = 0;        // F: the value sent
};

// The words of a record of that version, in order.
inline std::vector<Palabra_Esperada> Palabras_Esperadas(Juego_Limites juego, int version) {
  std::vector<Palabra_Esperada> w;
  auto una = [&](char bloque, char codigo, const std::string& tabla) { w.push_back({bloque, codigo, tabla, tabla}); };
  auto cinco = [&](const std::string& raiz, char codigo) {
    for (const char* l : {"_OK_MIN", "_OK_MAX", "_KO_MIN", "_KO_MAX"}) una('A', codigo, raiz + l);
  };
  auto par = [&](const std::string& raiz, char bloque = 'A', char codigo = 'R') {
    una(bloque, codigo, raiz + "_OK");
    una(bloque, codigo, raiz + "_KO");
  };
  const bool usa = juego == Juego_Limites::USA;

  cinco("AnalogicoT_Nivel", 'S');
  par("AnalogicoT_CN");
  cinco("AnalogicoT_VA", 'R');
  par("AnalogicoT_SN");
  cinco("DigitalT_Potencia", 'S');
  par("DigitalT_CN");
  cinco("AnalogicoS_Nivel", 'S');
  par("AnalogicoS_CN");
  cinco("QPSK_Potencia", 'S');
  cinco("FM_Nivel", 'S');
  una('A', 'R', "Reservado_1");
  una('A', 'R', "Reservado_2");
  if (usa) {
    par("COFDM_CN");
    par("ATSC_VBER");
    w.push_back({'A', 'R', "ATSC_SNR_OK", "Reservado_5"});
    w.push_back({'A', 'R', "ATSC_SNR_KO", "Reservado_6"});
    w.push_back({'A', '0', "", "COFDM_MER_OK"});
    w.push_back({'A', '0', "", "COFDM_MER_KO"});
  } else {
    for (const char* r : {"COFDM_CN", "COFDM_CBER", "COFDM_VBER", "COFDM_MER"}) par(r);
  }
  for (const char* r : {"QAM_CN", "QAM_CBER", "QAM_MER", "QPSK_CN", "QPSK_CBER", "QPSK_VBER", "QPSK_MER", "DVBS2_CN"})
    par(r);
  una('A', 'M', "DVBS2_LM_KO");
  una('A', 'M', "DVBS2_LM_OK");
  for (const char* r : {"DVBS2_CBER", "DVBS2_CHBER", "DVBS2_MER"}) par(r);
  una('A', 'R', "Reservado_3");
  una('A', 'R', "Reservado_4");
  if (usa) {
    par("PSK8_VBER");
    w.push_back({'A', 'R', "PSK8_SNR_OK", "Reservado_7"});
    w.push_back({'A', 'R', "PSK8_SNR_KO", "Reservado_8"});
  }
  for (int i = 0; i < 4; ++i) w.push_back({'9', '0', "", ""});
  par("POTENCIA_OPTICA", 'O');
  par("ATENUACION_OPTICA", 'O');
  for (int f : {670, 850, 570, 900}) w.push_back({'A', 'F', "", "", f});
  if (!usa) {
    for (const char* r : {"DVBT2_CN", "DVBT2_LDPCBER", "DVBT2_BCHBER", "DVBT2_MER"}) par(r, '2');
    una('2', 'M', "DVBT2_LM_KO");
    una('2', 'M', "DVBT2_LM_OK");
  }
  una('2', 'R', "OK_MINIMO_ATENUACION_RF");
  una('2', 'R', "OK_MAXIMO_ATENUACION_RF");
  una('2', 'R', "KO_MINIMO_ATENUACION_RF");
  una('2', 'R', "KO_MAXIMO_ATENUACION_RF");
  for (const char* r : {"CTB", "CSO", "HUM"}) par(r, '2');

  std::vector<Palabra_Esperada> presentes;
  for (const Palabra_Esperada& p : w) {
    const bool esta = p.bloque == 'A' || (p.bloque == '9' && version == 9) ||
                      (p.bloque == 'O' && version >= 10) || (p.bloque == '2' && version >= 12);
    if (esta) presentes.push_back(p);
  }
  return presentes;
}

inline int32_t& Elemento(Tipo_Limites& l, const std::string& tabla, int perfil) {
  return l.Tabla(*Numero_Tabla(tabla))[perfil];
}
inline int32_t Elemento(const Tipo_Limites& l, const std::string& tabla, int perfil) {
  return l.Tabla(*Numero_Tabla(tabla))[perfil];
}

// A word as the meter receives it: S is the magnitude with bit 15 for the sign, R and M the
// low 16 bits.
inline uint16_t Palabra_Enviada(const Palabra_Esperada& p, const Tipo_Limites& a, int perfil) {
  switch (p.codigo) {
    case 'F': return uint16_t(p.fijo);
    case '0': return 0;
    case 'S': {
      int32_t v = Elemento(a, p.subida, perfil);
      return uint16_t(v < 0 ? (-v | 0x8000) : v);
    }
    default: return uint16_t(Elemento(a, p.subida, perfil));
  }
}

// The configuration-record frame of profile p: frame head with the record's address, then 0xBA,
// the data length + 14, 0, the version byte, the name in 8 bytes, the words low byte first,
// 0xCA and the XOR of the record.
inline std::vector<uint8_t> Trama_Perfil_Esperada(Juego_Limites juego, int version, const Tipo_Limites& a,
                                                  int perfil, const std::string& nombre, uint8_t byte_version) {
  const std::vector<Palabra_Esperada> palabras = Palabras_Esperadas(juego, version);
  std::vector<uint8_t> r = {0xBA, uint8_t(2 * palabras.size() + 14), 0, byte_version};
  for (size_t i = 0; i < 8; ++i) r.push_back(i < nombre.size() ? uint8_t(nombre[i]) : 0);
  for (const Palabra_Esperada& p : palabras) {
    const uint16_t w = Palabra_Enviada(p, a, perfil);
    r.push_back(uint8_t(w));
    r.push_back(uint8_t(w >> 8));
  }
  r.push_back(0xCA);
  uint8_t x = 0;
  for (uint8_t b : r) x ^= b;
  r.push_back(x);
  const uint16_t direccion = uint16_t(768 + 256 * perfil);
  std::vector<uint8_t> trama = {0x02, uint8_t(r.size() + 5), 'P', 'R', 0x08, uint8_t(direccion >> 8),
                                uint8_t(direccion & 0xFF)};
  for (uint8_t b : r) trama.push_back(b);
  return trama;
}

// Set B after a download of records built from `subido` by a meter of that version, when set B
// held `antes` and the editor holds the settings' limits `vigente`: every table a word carries
// comes back (0 words as 0), the level and power maxima no higher than 1300, and the tables the
// version does not carry (the optical ones below 10, the second block below 12) from `vigente`.
inline Tipo_Limites Descarga_Esperada(Juego_Limites juego, int version, const Tipo_Limites& subido,
                                      const Tipo_Limites& vigente, const Tipo_Limites& antes) {
  Tipo_Limites b = antes;
  for (int p = 0; p < Num_Perfiles; ++p) {
    for (const Palabra_Esperada& w : Palabras_Esperadas(juego, version))
      if (!w.bajada.empty()) Elemento(b, w.bajada, p) = w.codigo == '0' ? 0 : Elemento(subido, w.subida, p);
    for (const char* t : {"AnalogicoT_Nivel_OK_MAX", "AnalogicoT_Nivel_KO_MAX", "DigitalT_Potencia_OK_MAX",
                          "DigitalT_Potencia_KO_MAX", "AnalogicoS_Nivel_OK_MAX", "AnalogicoS_Nivel_KO_MAX",
                          "QPSK_Potencia_OK_MAX", "QPSK_Potencia_KO_MAX", "FM_Nivel_OK_MAX", "FM_Nivel_KO_MAX"})
      Elemento(b, t, p) = std::min(Elemento(b, t, p), 1300);
    for (const Palabra_Esperada& w : Palabras_Esperadas(juego, 12))
      if ((w.bloque == '2' && version < 12) || (w.bloque == 'O' && version < 10))
        Elemento(b, w.bajada, p) = Elemento(vigente, w.bajada, p);
  }
  return b;
}

// Every element in which two sets differ, as "table[p]: actual != expected", for readable failures.
inline std::vector<std::string> Diferencias(const Tipo_Limites& actual, const Tipo_Limites& esperado) {
  std::vector<std::string> d;
  for (int t = 0; t < Num_Tablas_Limites; ++t)
    for (int p = 0; p < Num_Perfiles; ++p)
      if (actual.Tabla(t)[p] != esperado.Tabla(t)[p])
        d.push_back(std::string(Raices_Limites[t]) + "[" + std::to_string(p) + "]: " +
                    std::to_string(actual.Tabla(t)[p]) + " != " + std::to_string(esperado.Tabla(t)[p]));
  return d;
}

// A set A to send: the sample values of both signs with the RF-attenuation constants the European
// saver puts back, level maxima and a minimum of 140.0 dBuV, link margins of 30.0 dB and a DVB-C
// C/N shown below 12.0 dB (stored negative).
inline Tipo_Limites Limites_Subida() {
  Tipo_Limites a = Limites_Muestra();
  for (int p = 0; p < Num_Perfiles; ++p) {
    a.OK_MINIMO_ATENUACION_RF[p] = -50;
    a.OK_MAXIMO_ATENUACION_RF[p] = 50;
    a.KO_MINIMO_ATENUACION_RF[p] = -150;
    a.KO_MAXIMO_ATENUACION_RF[p] = 150;
  }
  a.AnalogicoT_Nivel_OK_MAX[0] = 1400;
  a.AnalogicoT_Nivel_OK_MIN[0] = 1400;
  a.FM_Nivel_KO_MAX[3] = 1400;
  a.DVBS2_LM_OK[0] = 300;
  a.DVBT2_LM_KO[1] = 300;
  a.QAM_CN_KO[2] = -50;
  return a;
}
