// What a memory's bytes read as, on records unpacked from slots built from the slot layout.
#include "Lectura_Memoria.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "Carpetas.h"
#include "Datalogs_planes.h"
#include "Globales.h"
#include "Registro_Memoria.h"
#include "Textos_Memos.h"
#include "apoyo_memorias.h"
#include "apoyo_planes.h"

namespace {

// A record as the window gets it: the slot's bytes through the reading mapping.
Tipo_Memoria Registro(const Memoria_Prueba& m) {
  // Builds the slot bytes, copies them to the start of the image, which is slot 0, and reads slot
  // 0 back, so each case passes through both the slot layout and Leer_Slot_Memoria.
  auto memos = std::make_unique<TDatalogs_memos>();
  const Bytes slot = Slot_Memoria(m);
  std::memcpy(memos->Imagen_Memorias, slot.data(), slot.size());
  return Leer_Slot_Memoria(*memos, 0);
}

Bytes Bytes_De(const Tipo_Memoria& r) {
  auto memos = std::make_unique<TDatalogs_memos>();
  memos->Poner_Memoria(0, r);
  return Bytes(memos->Imagen_Memorias, memos->Imagen_Memorias + 64);
}

constexpr uint8_t Terrestre = 0x02, Por_Frecuencia = 0x01;

class Lectura : public ::testing::Test {
 protected:
  void SetUp() override {
    Reiniciar_Globales();
    Iniciar_Carpetas();  // no language file in the temporary folder: the English texts
    // Loaded after Iniciar_Carpetas so the texts come from the folder just set; the row names
    // expected below, such as "BW (MHz)", are these texts.
    Cargar_Textos_Memos();
  }
  Carpeta_Temporal carpeta;
};

}  // namespace

TEST_F(Lectura, LaPlantillaEsMem000A455MHzAnalogicaTerrestre) {
  // Fields are little-endian: frequency bytes 10-12 give 0x58 + 0xF1*256 + 0x06*65536 = 455000,
  // the carrier bytes 24-25 give 124 + 21*256 = 5500, and byte 18 is 3, Terrestre |
  // Por_Frecuencia.
  Bytes esperado(64, 0);
  std::memcpy(esperado.data(), "MEM 000", 7);
  esperado[10] = 0x58, esperado[11] = 0xF1, esperado[12] = 0x06;  // 455000 kHz
  esperado[17] = 5;                                                  // screen
  esperado[18] = 3;                                                  // by frequency, terrestrial
  esperado[21 + 3] = 124, esperado[21 + 4] = 21;                     // audio carrier 5500 kHz
  EXPECT_EQ(Bytes_De(Plantilla_Memoria()), esperado);

  // The by-frequency bit makes Modo 1, 455000 kHz prints as "455.00", and the second row of this
  // analog memory is the 5500 kHz audio carrier, "5.50".
  const Tipo_Memoria p = Plantilla_Memoria();
  EXPECT_EQ(Nombre_Memoria(p.Nombre), "MEM 000");
  EXPECT_EQ(Banda(p), Banda_Terrestre);
  EXPECT_EQ(Modo(p), 1);
  EXPECT_EQ(Busca_Frecuencia(p), "455.00");
  EXPECT_EQ(Busca_Parametros(p).Valores[1], "5.50");
}

TEST_F(Lectura, DesempaquetarYEmpaquetarDejaCadaSlotIgual) {
  // Every slot of whole images of arbitrary bytes, with a measurement byte of at most 128 (a
  // greater one is read less 128 on purpose).
  std::mt19937 azar(35);
  // The fixed seed makes the image the same on every run.
  auto origen = std::make_unique<TDatalogs_memos>();
  for (uint8_t& b : origen->Imagen_Memorias) b = uint8_t(azar());
  for (uint8_t& b : origen->Imagen_Macros) b = uint8_t(azar());
  // Byte 16 of each slot is the measurement; s % 129 cycles it through 0 to 128, the range that
  // packs back unchanged.
  for (uint32_t s = 0; s < TDatalogs_memos::Num_Slots_Memorias; ++s)
    origen->Imagen_Memorias[s * 64 + 16] = uint8_t(s % 129);
  auto destino = std::make_unique<TDatalogs_memos>();
  // Every memory and macro slot is unpacked from origen and packed into destino, then both whole
  // images are compared byte for byte.
  for (uint32_t s = 0; s < TDatalogs_memos::Num_Slots_Memorias; ++s)
    destino->Poner_Memoria(s, Leer_Slot_Memoria(*origen, s));
  for (uint32_t s = 0; s < TDatalogs_memos::Num_Slots_Macros; ++s)
    destino->Poner_Macro(s, Leer_Slot_Macro(*origen, s));
  EXPECT_EQ(0, std::memcmp(origen->Imagen_Memorias, destino->Imagen_Memorias, sizeof origen->Imagen_Memorias));
  EXPECT_EQ(0, std::memcmp(origen->Imagen_Macros, destino->Imagen_Macros, sizeof origen->Imagen_Macros));

  // The measurement byte: 129 reads as 1, 128 stays 128 and reads as type 0, 255 as 127.
  const struct {
    uint8_t byte;
    int medida, tipo;
  } casos[] = {{129, 1, 1}, {128, 128, 0}, {135, 7, 7}, {255, 127, 127}, {6, 6, 6}};
  for (const auto& c : casos) {
    SCOPED_TRACE(int(c.byte));
    Memoria_Prueba m;
    m.medida = c.byte;
    const Tipo_Memoria r = Registro(m);
    EXPECT_EQ(r.Medida, c.medida);
    EXPECT_EQ(Modo_Actual(r), c.tipo);
  }
  // A name of exactly 8 characters is those 8.
  Memoria_Prueba ocho;
  ocho.nombre = "ABCDEFGH";
  EXPECT_EQ(Nombre_Memoria(Registro(ocho).Nombre), "ABCDEFGH");
}

// ---- Parameter rows ----

struct Caso_Filas {
  const char* caso;
  Memoria_Prueba memoria;
  std::vector<std::pair<std::string, std::string>> filas;  // name, value
};

// Sintonia defaults to Terrestre alone, a terrestrial memory tuned by channel; passing 0 makes it
// a satellite one.
Memoria_Prueba Tipo(uint8_t medida, uint8_t sintonia = Terrestre) {
  Memoria_Prueba m;
  m.medida = medida;
  m.sintonia = sintonia;
  return m;
}

// For measurement 4 the P12 byte picks the rows, 0x21, 0x11, 0x31 and 0x71 giving DVB-C, DVB-T,
// DVB-S and DVB-S2 as the case names say, with their values read from P15 onward; 0x01 and 0x91
// give rows with empty values. Types 11, 13, 14 and 16 give rows with no texts, and 6, 8 and 20
// give none.
TEST_F(Lectura, FilasDeParametrosPorTipo) {
  const std::string bw = "BW (MHz)", audio = "Audio carr", portadoras = "Carrier num",
                    guarda = "Guard Intrv", inversion = "Spect. Invr", simbolos = "Symbol Rate",
                    modulacion = "Modulation";
  // Bandwidth reads as P1 halved in MHz, so 16 gives "8.00" and 60 gives "30.00", and it reads
  // "Auto" when P1 is 0 outside analyzer standards 0 and 9; the audio carrier in P16(3) reads 5500
  // as "5.50" and 256 and 512 as "NICAM A" and "NICAM B"; a symbol rate of 0 reads "Auto"; codes
  // outside a table print as their number.
  const Caso_Filas casos[] = {
      {"analogico con linea", Tipo(0).P(0, 3).P(1, 16).P16(3, 256).P16(5, 625),
       {{bw, "8.00"}, {audio, "NICAM A"}, {"Linea", "625"}}},
      {"analogico sin linea", Tipo(0).P(0, 1).P16(3, 5500).P16(5, 625),
       {{bw, "Auto"}, {audio, "5.50"}, {"Linea", "-"}}},
      {"medida 128 es analogico", Tipo(128).P16(3, 512), {{bw, "Auto"}, {audio, "NICAM B"}, {"Linea", "-"}}},
      {"DVB-T", Tipo(129).P(1, 14).P(2, 1).P(3, 2).P(4, 5).P(5, 5),
       {{bw, "7.00"}, {portadoras, "8K"}, {guarda, "19/128"}, {inversion, "Auto"}, {"Offset", "-1/8"}}},
      {"DVB-T codigos fuera de tabla", Tipo(1).P(2, 7).P(3, 3).P(4, 8).P(5, 10),
       {{bw, "Auto"}, {portadoras, "7"}, {guarda, "8"}, {inversion, "3"}, {"Offset", "10"}}},
      {"DVB-C", Tipo(130).P(2, 3).P(3, 1).P16(4, 6900),
       {{bw, "Auto"}, {simbolos, "6900"}, {inversion, "Off"}, {modulacion, "64 QAM"}}},
      {"DVB-S", Tipo(131, 0).P(1, 60).P(2, 3).P16(3, 27500),
       {{bw, "30.00"}, {simbolos, "27500"}, {"Code Rate", "3/4"}}},
      {"DVB-S2 automatico", Tipo(135, 0), {{bw, "Auto"}, {simbolos, "Auto"}}},
      {"satelite analogico", Tipo(5, 0).P(1, 20), {{bw, "10.00"}}},
      {"digital terrestre", Tipo(9).P(1, 16), {{bw, "8.00"}}},
      {"digital satelite", Tipo(10, 0), {{bw, "Auto"}}},
      {"8-PSK", Tipo(140, 0).P(2, 9).P16(3, 0),
       {{bw, "Auto"}, {simbolos, "Auto"}, {modulacion, "9"}, {"Sincro", ""}}},
      {"QAM", Tipo(15).P(1, 12).P(2, 9).P(3, 2).P16(4, 5057).P(6, 2).P(7, 1),
       {{bw, "6.00"}, {simbolos, "5057"}, {inversion, "Auto"}, {modulacion, "9"}, {"Standard", "J.83-B"}, {"DFE", "ON"}}},
      {"analizador DVB-C", Tipo(4).P(12, 0x21).P(1, 16).P(15, 0).P(16, 5).P16(17, 6875).P16(4, 1),
       {{bw, "8.00"}, {simbolos, "6875"}, {inversion, "On"}, {modulacion, "256 QAM"}}},
      {"analizador DVB-T", Tipo(4).P(12, 0x11).P(15, 0).P(16, 1).P(17, 2).P(18, 0),
       {{bw, "Auto"}, {portadoras, "2K"}, {guarda, "1/8"}, {inversion, "Off"}, {"Offset", "0"}}},
      {"analizador DVB-S", Tipo(4, 0).P(12, 0x31).P(15, 1).P16(16, 22000),
       {{bw, "Auto"}, {simbolos, "22000"}, {"Code Rate", "1/2"}}},
      {"analizador DVB-S2", Tipo(4, 0).P(12, 0x71).P16(15, 1500), {{bw, "Auto"}, {simbolos, "1500"}}},
      {"analizador analogico terrestre", Tipo(4).P(0, 3).P16(10, 512).P16(3, 256).P16(5, 7),
       {{bw, "Auto"}, {audio, "NICAM B"}, {"Linea", "-"}}},
      {"analizador analogico satelite", Tipo(4, 0).P(1, 2), {{bw, "1.00"}}},
      {"analizador digital terrestre", Tipo(4).P(12, 0x80), {{bw, "Auto"}}},
      {"analizador digital satelite", Tipo(4, 0).P(12, 0x80).P(1, 54), {{bw, "27.00"}}},
      {"analizador estandar 9 sin valores", Tipo(4).P(12, 0x91).P(1, 16), {{bw, ""}}},
      {"analizador estandar 0 sin valores", Tipo(4).P(12, 0x01).P16(3, 5500),
       {{bw, ""}, {audio, ""}, {"Linea", ""}}},
      {"tipo 11 sin textos", Tipo(11).P(1, 16), {{"", ""}, {"", ""}}},
      {"tipo 13 sin textos", Tipo(13), {{"", ""}}},
      {"tipo 14 sin textos", Tipo(14), {{"", ""}, {"", ""}, {"", ""}}},
      {"tipo 16 sin textos", Tipo(16), {{"", ""}, {"", ""}}},
      {"radio FM", Tipo(6), {}},
      {"tipo 8", Tipo(8), {}},
      {"tipo 20 fuera de la tabla", Tipo(20), {}},
  };
  // ASSERT on the count ends the test at the first mismatch, so the loop below never indexes past
  // c.filas.
  for (const Caso_Filas& c : casos) {
    SCOPED_TRACE(c.caso);
    const Tipo_Memoria r = Registro(c.memoria);
    const Parametros_Memoria p = Busca_Parametros(r);
    ASSERT_EQ(p.Num, int(c.filas.size()));
    EXPECT_EQ(Calcula_Num_Parametros(r), p.Num);
    for (int i = 0; i < p.Num; ++i) {
      EXPECT_EQ(p.Nombres[i], c.filas[i].first) << i;
      EXPECT_EQ(p.Valores[i], c.filas[i].second) << i;
    }
  }
}

// Power comes from sintonia bits 3-5: 0 reads "Off", 1 "13V", 2 "18V", 3 "24V", 7 "5V" and 6
// "Auto" for DVB-S; code 4 reads " " on the terrestrial table and "13V 22KHz" on the satellite
// one, which radio FM uses whatever its band bit; bit 0x40 turns burst "On".
TEST_F(Lectura, UnidadesAlimentacionBurstPreampYDiSEqC) {
  const struct {
    const char* caso;
    Memoria_Prueba m;
    uint8_t parametros_medida;
    const char *unidades, *alimentacion, *burst, *preamp, *diseqc;
  } casos[] = {
      {"terrestre dBmV, 24V", Tipo(1, Terrestre | 3 << 3).P(0, 2), 1, "dBmV", "24V", "Off", "Auto", "SAT B"},
      {"terrestre 5V, burst, preamp off", Tipo(0, Terrestre | 7 << 3 | 0x40), 0x20, "dBuV", "5V", "On", "Off", "---"},
      {"terrestre codigo 4 es un blanco", Tipo(0, Terrestre | 4 << 3), 0, "dBuV", " ", "Off", "Auto", "---"},
      {"satelite codigo 4, unidad 3 vacia", Tipo(5, 4 << 3).P(2, 3), 3, "", "13V 22KHz", "Off", "Auto", "SAT C"},
      {"DVB-S auto, SAT B en P5", Tipo(131, 6 << 3).P(5, 2).P(2, 4), 2, "dBm", "Auto", "Off", "Auto", "SAT B"},
      {"DVB-S2 en P4, 7 es ---", Tipo(135, 1 << 3).P(4, 7), 0, "dBuV", "13V", "Off", "Auto", "---"},
      {"analizador con marcas en P27", Tipo(4, 2 << 3).P(14, 1).P(27, 4).P(15, 1), 0, "dBuV", "18V", "Off", "Auto", "SAT D"},
      {"analizador DVB-C en P19", Tipo(4, 0).P(12, 0x21).P(19, 1), 0, "dBuV", "Off", "Off", "Auto", "SAT A"},
      {"analizador DVB-S en P18", Tipo(4, 0).P(12, 0x31).P(18, 2), 0, "dBuV", "Off", "Off", "Auto", "SAT B"},
      {"analizador DVB-S2 en P17", Tipo(4, 0).P(12, 0x71).P(17, 3), 0, "dBuV", "Off", "Off", "Auto", "SAT C"},
      {"analizador otro estandar en P0", Tipo(4, 0).P(12, 0x51).P(0, 1), 0, "dBuV", "Off", "Off", "Auto", "SAT A"},
      {"analizador sin estandar en P15", Tipo(4, 0).P(15, 4), 0, "dBuV", "Off", "Off", "Auto", "SAT D"},
      {"radio FM: tabla de satelite", Tipo(6, Terrestre | 4 << 3), 0, "dBuV", "13V 22KHz", "Off", "Auto", "---"},
  };
  // Units follow parametros_medida: 0 reads "dBuV", 1 "dBmV", 2 "dBm" and 3 reads empty; with 0x20
  // set, preamp reads "Off", otherwise "Auto". DiSEqC values 1 to 4 read "SAT A" to "SAT D" and 0
  // or 7 read "---". They come from a parameter that moves with the type: P0 for type 1, P2 for
  // type 5, P5 for DVB-S and P4 for DVB-S2. For the analyzer it is P0, P15, P17, P18, P19 or P27,
  // depending on its standard. The DVB-S case also sets P2 to 4, showing that P2 is not read
  // there.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Tipo does not take parametros_medida, so each case sets it on a copy.
    Memoria_Prueba m = c.m;
    m.parametros_medida = c.parametros_medida;
    const Tipo_Memoria r = Registro(m);
    EXPECT_EQ(Busca_Unidades(r), c.unidades);
    EXPECT_EQ(Busca_Alimentacion(r), c.alimentacion);
    EXPECT_EQ(Busca_Extra_Burst(r), c.burst);
    EXPECT_EQ(Busca_Preamp(r), c.preamp);
    EXPECT_EQ(Busca_DiSEqC(r), c.diseqc);
  }
}

TEST_F(Lectura, PlanCanalYFrecuencia) {
  const std::unique_ptr<TDatalogs_planes> planes = Store_De(Conjunto_Dos_Bancos());
  // EUROPA: C0-C2 from 474000 kHz; MIO: C0, C1 from 500000; ASTRA (satellite): C0, C1.
  Memoria_Prueba m = Tipo(1);
  // Plan 1 is MIO, and its C1 reads 508.00, 8 MHz above its C0 at 500. Busca_Frecuencia reads the
  // stored 474250 instead. Planes_Banda lists only the terrestrial plans, leaving ASTRA out.
  m.plan = 1, m.canal = 1, m.frecuencia = 474250;
  Tipo_Memoria r = Registro(m);
  EXPECT_EQ(Busca_Plan(r, planes.get()), "MIO");
  EXPECT_EQ(Busca_Canal(r, planes.get()), "C1");
  EXPECT_EQ(Buscar_Frecuencia(r, planes.get()), "508.00");
  EXPECT_EQ(Busca_Frecuencia(r), "474.25");
  EXPECT_EQ(Planes_Banda(r, planes.get()), (std::vector<std::string>{"EUROPA", "MIO"}));
  EXPECT_EQ(Canales_Plan(r, planes.get()), (std::vector<std::string>{"C0", "C1"}));

  // Past the store: no plan, no channel, "0.00".
  r.Plan = 3;
  EXPECT_EQ(Busca_Plan(r, planes.get()), "");
  EXPECT_EQ(Busca_Canal(r, planes.get()), "");
  EXPECT_EQ(Buscar_Frecuencia(r, planes.get()), "0.00");
  EXPECT_TRUE(Canales_Plan(r, planes.get()).empty());
  EXPECT_EQ(Busca_Plan(r, nullptr), "");

  // Two decimals, half away from zero.
  r.Frecuencia = 474005;
  EXPECT_EQ(Busca_Frecuencia(r), "474.01");
  EXPECT_EQ(Texto_MHz_A_kHz("474.25"), 474250u);
  EXPECT_EQ(Texto_MHz_A_kHz("10700.00"), 10700000u);
}

TEST_F(Lectura, UnaMemoriaDeRadioFM) {
  const std::unique_ptr<TDatalogs_planes> planes = Store_De(Conjunto_Dos_Bancos());
  Memoria_Prueba m = Tipo(6, 0);  // tuned by channel on the satellite band, as the bits say
  const Tipo_Memoria r = Registro(m);
  // Measurement 6 reads as the FM band, and Modo reads as 1 even though the by-frequency bit is
  // clear; no plan is listed for it.
  EXPECT_EQ(Banda(r), Banda_FM);
  EXPECT_EQ(Modo(r), 1);
  EXPECT_TRUE(Planes_Banda(r, planes.get()).empty());
}

TEST_F(Lectura, LosEscritoresDeBanda) {
  const std::shared_ptr<TDatalogs_planes> con_satelite = Store_De(Conjunto_Dos_Bancos());
  Conjunto_Prueba solo_terrestres = Conjunto_Dos_Bancos();
  // Drops the last plan, ASTRA, leaving only the two terrestrial ones.
  solo_terrestres.planes.pop_back();
  const std::shared_ptr<TDatalogs_planes> sin_satelite = Store_De(solo_terrestres);

  // A DVB-T memory tuned by channel 2 of plan 1, powering 18V, burst, low band, preamp off.
  Memoria_Prueba base = Tipo(129, Terrestre | 0x80 | 0x40 | 2 << 3 | 0x04);
  base.plan = 1, base.canal = 2, base.frecuencia = 490000, base.visualizacion = 9;
  base.parametros_medida = 0x21, base.reservado = 7;
  // P0 to P42 hold 0xA0 + i so each check can tell a kept byte from a rewritten one, as P4 = 0xA4
  // shows.
  for (int i = 0; i < 43; ++i) base.p[i] = uint8_t(0xA0 + i);

  struct Esperado {
    uint8_t medida, visualizacion, sintonia, plan, canal, pm, reservado;
    uint32_t frecuencia;
  };
  auto comprobar = [](const Tipo_Memoria& r, const Esperado& e) {
    EXPECT_EQ(r.Medida, e.medida);
    EXPECT_EQ(r.Visualizacion, e.visualizacion);
    EXPECT_EQ(r.Sintonia, e.sintonia);
    EXPECT_EQ(r.Plan, e.plan);
    EXPECT_EQ(r.Canal, e.canal);
    EXPECT_EQ(r.Parametros_Medida, e.pm);
    EXPECT_EQ(r.Reservado, e.reservado);
    EXPECT_EQ(uint32_t{r.Frecuencia}, e.frecuencia);
  };
  {
    SCOPED_TRACE("satelite por canal: primer canal del primer plan de satelite");
    // On a channel-tuned memory, Escribe_Satelite sets measurement and display to 5 and clears
    // sintonia, parametros_medida and reservado. It points the memory at channel 0 of plan 2,
    // ASTRA, with frequency 1100000 kHz.
    Tipo_Memoria r = Registro(base);
    Escribe_Satelite(r, con_satelite.get());
    comprobar(r, {5, 5, 0x00, 2, 0, 0, 0, 1100000});
    EXPECT_EQ(Busca_Plan(r, con_satelite.get()), "ASTRA");
    EXPECT_EQ(Busca_Canal(r, con_satelite.get()), "C0");
    EXPECT_EQ(r.Parametros[3], 0);
    EXPECT_EQ(r.Parametros[4], 0xA4);  // from P4 on the parameters stay
  }
  {
    SCOPED_TRACE("satelite por canal sin planes de satelite: por frecuencia a 10700 MHz");
    Tipo_Memoria r = Registro(base);
    // With no satellite plan it falls back to by-frequency tuning at 10700000 kHz; the plan reads
    // 2 with the store and 0 with none.
    Escribe_Satelite(r, sin_satelite.get());
    comprobar(r, {5, 5, 0x01, 2, 0, 0, 0, 10700000});
    EXPECT_EQ(Modo(r), 1);
    Tipo_Memoria sin_store = Registro(base);
    Escribe_Satelite(sin_store, nullptr);
    comprobar(sin_store, {5, 5, 0x01, 0, 0, 0, 0, 10700000});
  }
  {
    SCOPED_TRACE("satelite por frecuencia");
    Memoria_Prueba f = base;
    f.sintonia |= Por_Frecuencia;
    // Already tuned by frequency: channel 2 stays, the plan becomes 2 and the frequency 10700000
    // kHz, with sintonia left at Por_Frecuencia alone.
    Tipo_Memoria r = Registro(f);
    Escribe_Satelite(r, con_satelite.get());
    comprobar(r, {5, 5, 0x01, 2, 2, 0, 0, 10700000});
  }
  {
    SCOPED_TRACE("terrestre por canal y por frecuencia");
    Memoria_Prueba s = Tipo(131, 0x80 | 6 << 3);
    s.plan = 2, s.canal = 1, s.frecuencia = 11000000, s.parametros_medida = 0x05;
    // On a satellite DVB-S memory, Escribe_Terrestre sets measurement 0, display 5, sintonia
    // Terrestre alone, and plan and channel 0. It keeps parametros_medida 0x05 and the frequency.
    // The parameters become the analog set, with P3 and P4 = 124 and 21, the 5500 kHz carrier.
    Tipo_Memoria r = Registro(s);
    Escribe_Terrestre(r);
    comprobar(r, {0, 5, Terrestre, 0, 0, 0x05, 0, 11000000});
    const uint8_t analogico[9] = {0, 0, 0, 124, 21, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(r.Parametros, analogico, 9));
    s.sintonia |= Por_Frecuencia;
    // By frequency, the channel becomes 1 and the frequency 455000 instead of keeping 11000000.
    r = Registro(s);
    Escribe_Terrestre(r);
    comprobar(r, {0, 5, Terrestre | Por_Frecuencia, 0, 1, 0x05, 0, 455000});
  }
  {
    SCOPED_TRACE("radio FM");
    // Escribe_FM keeps plan, channel, parametros_medida, reservado and the 0x80 and Terrestre
    // bits. It drops the burst, power and 0x04 bits, and sets measurement 6, display 1 and 95000
    // kHz.
    Tipo_Memoria r = Registro(base);
    Escribe_FM(r);
    comprobar(r, {6, 1, Terrestre | 0x80, 1, 2, 0x21, 7, 95000});
    EXPECT_EQ(Busca_Frecuencia(r), "95.00");
  }
}
