// The data-log file (.Q7X): byte-exact writing against files built from the layout, reading of
// both versions and all six magics, and refusal of truncated or forged files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Constructor_Logs.h"
#include "Datalogs_logs.h"
#include "Progreso.h"

namespace {

// Distinct bytes 1..10 make any moved or dropped configuration byte visible in a comparison.
const std::array<uint8_t, 10> Config_1_10 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// Starts the log-reading progress before parsing, copies the image into the store's fixed buffer
// and sets Bytes_Totales to its length. The buffer must already be at least as large as the image,
// because std::copy does not check its bounds.
bool Interpretar(TDatalogs_logs& logs, const std::vector<uint8_t>& imagen) {
  Progreso(Ventana_Transferencia::Lectura_Logs).Iniciar({});
  std::copy(imagen.begin(), imagen.end(), logs.Imagen.begin());
  logs.Bytes_Totales = static_cast<uint32_t>(imagen.size());
  return logs.Interpretar_Imagen();
}

void Anhadir_Palabras(std::vector<uint8_t>& v, const std::vector<uint16_t>& palabras) {
  for (uint16_t w : palabras) Anhadir_U16(v, w);
}

// The 15 name words of a store block from a 4-character meter name.
std::vector<uint16_t> Nombre_15(const std::string& nombre) {
  // Packs two characters per word, low byte first: "0001" gives 0x3030, 0x3130, then 13 zero
  // words. At most 30 characters fit.
  std::vector<uint16_t> v(15, 0);
  for (size_t i = 0; i < nombre.size() && i < 30; ++i)
    v[i / 2] |= static_cast<uint16_t>(uint8_t(nombre[i]) << (i % 2 ? 8 : 0));
  return v;
}

// Concatenates the word lists in the order given.
std::vector<uint16_t> Unir(std::initializer_list<std::vector<uint16_t>> partes) {
  std::vector<uint16_t> v;
  for (const auto& p : partes) v.insert(v.end(), p.begin(), p.end());
  return v;
}

// The segment of the example: 2 outlets, channels of type 0 and of type 3 with bit 7, time
// stamps; plus a GPS position and a type-16 channel in a second segment.
std::vector<Segmento_Log_Prueba> Segmentos_Ejemplo() {
  Segmento_Log_Prueba a;
  a.nombre1 = "EDIFICIO";
  a.nombre2 = "SUR";
  a.mes = 3, a.anho = 24, a.dia = 5, a.hora = 10, a.minuto = 30, a.clase = 1;
  a.indicadores = 0x02, a.reservado = 9;
  // The second channel is type 3 with bit 7 (0x83), with channel and plan names 7 and 1; in the
  // file these become one-byte names.
  a.canales = {{0x01, 0, 474000, 0, 0, Config_1_10}, {0x00, 0x83, 0, 7, 1, Config_1_10}};
  // Each outlet holds 8 measure words, then three time-stamp words, and no position.
  a.tomas = {{"0001", Palabras_Serie(3 + 5, 1), {0x0305, 0x0A18, 0x1E00}, 0, 0},
             {"0002", Palabras_Serie(3 + 5, 2), {0x0305, 0x0A18, 0x1E01}, 0, 0}};
  Segmento_Log_Prueba b;
  b.nombre1 = "AZOTEA";
  b.indicadores = 0x01;
  b.canales = {{0x01, 16, 11000000, 0, 0, Config_1_10}};
  // Segment b carries the GPS flag (0x01), so its single outlet carries a position.
  b.tomas = {{"0001", Palabras_Serie(5, 3), {}, 41500000, -3700000}};
  return {a, b};
}

// The same two segments as the .Q7X layout lays them out (version 2).
std::vector<uint8_t> Fichero_Ejemplo(const Fichero_Logs_Prueba& cabecera) {
  std::vector<uint8_t> v = cabecera.Cabecera();
  Anhadir_Cabecera_Log(v, "EDIFICIO", "SUR", 0x02, 2, 2, 3, 24, 5, 10, 30, 1, 9);
  Anhadir_Canal_Fichero(v, 0x01, 0, 474000, "", "", Config_1_10);
  Anhadir_Canal_Fichero(v, 0x00, 0x83, 0, "\x07", "\x01", Config_1_10);
  // A 62-byte file header, a 72-byte segment header and two 76-byte channel records: 286 bytes
  // before the outlets.
  EXPECT_EQ(v.size(), 62u + 72 + 2 * 76);
  const size_t area = v.size();
  Anhadir_Palabras(v, Unir({Nombre_15("0001"), Palabras_Serie(8, 1), {0x0305, 0x0A18, 0x1E00}}));
  Anhadir_Palabras(v, Unir({Nombre_15("0002"), Palabras_Serie(8, 2), {0x0305, 0x0A18, 0x1E01}}));
  EXPECT_EQ(v.size() - area, 52u * 2);  // 2 × (15 + 3 + 5 + 3) words
  Anhadir_Cabecera_Log(v, "AZOTEA", "", 0x01, 1, 1);
  // For type 16 the file holds the configuration bytes in another arrangement than the store's
  // Config_1_10; LeerVersion2 checks how reading spreads them back.
  Anhadir_Canal_Fichero(v, 0x01, 16, 11000000, "", "", {1, 2, 3, 4, 0, 0, 5, 6, 7, 8});
  Anhadir_Palabras(v, Unir({Nombre_15("0001"), Palabras_Serie(5, 3)}));
  // The position follows the outlet as two 32-bit values; the negative longitude is written as its
  // two's-complement bit pattern.
  Anhadir_U32(v, 41500000);
  Anhadir_U32(v, static_cast<uint32_t>(-3700000));
  return v;
}

Fichero_Logs_Prueba Cabecera_Completa() {
  Fichero_Logs_Prueba f;
  f.fecha = "05/03/2024";
  f.hora = "10:31";
  f.modelo = "WKZ 710 USA";
  f.firmware = "4.10.00002";
  f.identificador = "0123456789ABCD";
  return f;
}

}  // namespace

TEST(Fichero_Logs, GuardarEsExactoAlByte) {
  TDatalogs_logs logs;
  ASSERT_TRUE(Interpretar(logs, Imagen_Medidor(Segmentos_Ejemplo())));
  Poner_Identidad(logs.Identidad, "05/03/2024", "10:31", "WKZ 710 USA", "4.10.00002",
                  "0123456789ABCD");
  const std::string ruta = Fichero_Temporal("ejemplo.Q7X");
  // The store is written in full and compared byte for byte with the hand-built layout.
  ASSERT_TRUE(logs.Guardar_Fichero(ruta));
  EXPECT_EQ(Leer_Bytes_Fichero(ruta), Fichero_Ejemplo(Cabecera_Completa()));

  // Short identity texts are padded with zero bytes in their fixed widths.
  TDatalogs_logs corto;
  // A store with identity but no segments writes nothing but the file header.
  Poner_Identidad(corto.Identidad, "1/1/2024", "9:05", "Q7X", "1.2", "AB");
  ASSERT_TRUE(corto.Guardar_Fichero(ruta));
  Fichero_Logs_Prueba f;
  f.fecha = "1/1/2024", f.hora = "9:05", f.modelo = "Q7X", f.firmware = "1.2", f.identificador = "AB";
  EXPECT_EQ(Leer_Bytes_Fichero(ruta), f.Cabecera());
}

TEST(Fichero_Logs, GuardarSeleccionEnElOrdenDado) {
  TDatalogs_logs logs;
  std::vector<Segmento_Log_Prueba> segs = Segmentos_Ejemplo();
  Segmento_Log_Prueba c;
  c.nombre1 = "ZAGUAN";
  c.canales = {{0x01, 6, 1000, 0, 0, {}}};
  c.tomas = {{"0009", {0x0999}, {}, 0, 0}};
  segs.push_back(c);
  ASSERT_TRUE(Interpretar(logs, Imagen_Medidor(segs)));
  const std::string ruta = Fichero_Temporal("seleccion.Q7X");
  // Segment 2 (ZAGUAN) is written first and then segment 0; index 7 is past the three segments and
  // contributes nothing.
  const uint32_t lista[] = {2, 0, 7};  // an index past the store is skipped
  ASSERT_TRUE(logs.Guardar_Seleccion(ruta, 3, lista));

  std::vector<uint8_t> esperado = Fichero_Logs_Prueba{}.Cabecera();
  Anhadir_Cabecera_Log(esperado, "ZAGUAN", "", 0, 1, 1);
  Anhadir_Canal_Fichero(esperado, 0x01, 6, 1000, "", "", {});
  Anhadir_Palabras(esperado, Unir({Nombre_15("0009"), {0x0999}}));
  const std::vector<uint8_t> ejemplo = Fichero_Ejemplo(Fichero_Logs_Prueba{});
  // 72 + 152 + 104 = 328 bytes from offset 62 cover the whole first segment of the example: its
  // header, both channels and both outlets.
  esperado.insert(esperado.end(), ejemplo.begin() + 62, ejemplo.begin() + 62 + 72 + 152 + 104);
  EXPECT_EQ(Leer_Bytes_Fichero(ruta), esperado);

  TDatalogs_logs leido;
  // Opening returns the file's version, here 2.
  ASSERT_EQ(leido.Abrir_Fichero(ruta), 2);
  ASSERT_EQ(leido.Num_Segmentos, 2u);
  EXPECT_EQ(leido.Nombre_Segmento(0), "ZAGUAN");
  // Reading keeps the file order; OrdenaLogs then puts EDIFICIOSUR, its two names joined, ahead of
  // ZAGUAN.
  leido.OrdenaLogs();
  leido.Indexar_Logs();
  EXPECT_EQ(leido.Nombre_Segmento(0), "EDIFICIOSUR");
  EXPECT_EQ(leido.Num_Logs, 2u);
  EXPECT_EQ(leido.Toma(0, 1).Nombre(), "0002");
  // Word 15 is the first measure word after the 15 name words.
  EXPECT_EQ(leido.Toma(1, 0).Palabras[15], 0x0999);

  // Saving into a missing folder returns false.
  EXPECT_FALSE(logs.Guardar_Fichero(Fichero_Temporal("no/existe/aqui.Q7X")));
}

// A version-2 file read back gives the store it was written from.
TEST(Fichero_Logs, LeerVersion2) {
  const std::string ruta = Fichero_Temporal("v2.Q7X");
  Escribir_Bytes_Fichero(ruta, Fichero_Ejemplo(Cabecera_Completa()));
  TDatalogs_logs original;
  ASSERT_TRUE(Interpretar(original, Imagen_Medidor(Segmentos_Ejemplo())));

  TDatalogs_logs logs;
  ASSERT_EQ(logs.Abrir_Fichero(ruta), 2);
  EXPECT_STREQ(logs.Identidad.Fecha, "05/03/2024");
  EXPECT_STREQ(logs.Identidad.Hora, "10:31");
  EXPECT_STREQ(logs.Identidad.Modelo, "WKZ 710 USA");
  EXPECT_STREQ(logs.Identidad.Firmware, "4.10.00002");
  EXPECT_STREQ(logs.Identidad.Identificador, "0123456789ABCD");
  ASSERT_EQ(logs.Num_Segmentos, 2u);
  for (uint32_t s = 0; s < 2; ++s) {
    const Tipo_Log& a = original.Segmentos[s];
    const Tipo_Log& b = logs.Segmentos[s];
    // All 30 bytes of each name are compared, zero padding included.
    EXPECT_EQ(0, std::memcmp(a.Nombre1, b.Nombre1, 30));
    EXPECT_EQ(0, std::memcmp(a.Nombre2, b.Nombre2, 30));
    EXPECT_EQ(std::vector<int>({a.Mes, a.Anho, a.Dia, a.Hora, a.Minuto, a.Clase, a.Indicadores,
                                a.Reservado}),
              std::vector<int>({b.Mes, b.Anho, b.Dia, b.Hora, b.Minuto, b.Clase, b.Indicadores,
                                b.Reservado}));
    EXPECT_EQ(a.Num_Canales, b.Num_Canales);
    EXPECT_EQ(a.Num_Tomas, b.Num_Tomas);
    EXPECT_EQ(a.Palabras_Toma, b.Palabras_Toma);
    EXPECT_EQ(a.Latitud, b.Latitud);
    EXPECT_EQ(a.Longitud, b.Longitud);
  }
  EXPECT_EQ(logs.Segmentos[1].Latitud, 41500000);
  EXPECT_EQ(logs.Segmentos[0].Latitud, 0);
  // The measure words read from the file must equal those interpreted from the meter image.
  EXPECT_EQ(logs.Medidas, original.Medidas);
  // The second channel has indicator bit 0 clear, so its one-byte names are read back.
  EXPECT_EQ(logs.Canales[1].Nombre_Canal[0], 7);
  EXPECT_EQ(logs.Canales[1].Nombre_Plan[0], 1);
  const uint8_t config16[10] = {1, 2, 3, 4, 0, 0, 0, 0, 5, 6};  // file bytes 4-9 spread again
  EXPECT_EQ(0, std::memcmp(logs.Canales[2].Configuracion, config16, 10));
  EXPECT_EQ(logs.Canales[2].Configuracion_Extra[0], 7);
}

// Every magic reads as its version; version 1 holds the meter's 4-character names and no
// position, and counts 7 words for types 18 and 19 under the new firmware.
TEST(Fichero_Logs, SeisMagiasYDosVersiones) {
  struct {
    const char* magia;
    int version;
  } magias[] = {{"Q7X DATALOGS", 1}, {"WKZ DATALOGS", 1}, {"NQJ DATALOGS", 1},
                {"Q7X DATALOG2", 2}, {"WKZ DATALOG2", 2}, {"NQJ DATALOG2", 2}};
  for (const auto& m : magias) {
    for (bool nueva : {false, true}) {
      SCOPED_TRACE(std::string(m.magia) + (nueva ? " new firmware" : ""));
      Fichero_Logs_Prueba cab;
      cab.magia = m.magia;
      cab.modelo = "WKZ 610";
      cab.firmware = nueva ? "4.10.00002" : "4.10.00001";
      // Channels of types 18 and 9 (bit 6), time stamps and GPS flag, two outlets.
      const uint32_t n18 = (m.version == 1 && nueva) ? 7 : 6;
      std::vector<uint8_t> v = cab.Cabecera();
      // Indicators 0x03 give time stamps and the GPS flag, for two channels and two outlets.
      Anhadir_Cabecera_Log(v, "LOG", "", 0x03, 2, 2);
      Anhadir_Canal_Fichero(v, 0x01, 18, 650000, "x", "y", {});
      Anhadir_Canal_Fichero(v, 0x41, 9, 658000, "", "", {});
      std::vector<std::vector<uint16_t>> medidas;
      for (uint16_t k = 1; k <= 2; ++k) {
        // Each outlet holds n18 words for type 18, three for type 9 and three time stamps.
        std::vector<uint16_t> w = Unir({Palabras_Serie(n18, k), {0x0AAA, 0x0BBB, 0x0CCC}});
        w.push_back(0x1F00 + k);
        w.push_back(0x2F00 + k);
        w.push_back(0x3F00 + k);
        medidas.push_back(w);
        const std::string nombre = "000" + std::to_string(k);
        const std::vector<uint16_t> nombre15 = Nombre_15(nombre);
        // Version 1 stores only the first two name words; the reader still gives each outlet 15
        // name words.
        if (m.version == 1)  // the meter's 2 name words
          Anhadir_Palabras(v, Unir({{nombre15[0], nombre15[1]}, w}));
        else
          Anhadir_Palabras(v, Unir({nombre15, w}));
      }
      // Only version 2 has the position after the outlets; from version 1 the position reads as
      // zero.
      if (m.version == 2) {
        Anhadir_U32(v, 7);
        Anhadir_U32(v, 8);
      }
      const std::string ruta = Fichero_Temporal("magia.Q7X");
      Escribir_Bytes_Fichero(ruta, v);

      TDatalogs_logs logs;
      ASSERT_EQ(logs.Abrir_Fichero(ruta), m.version);
      ASSERT_EQ(logs.Num_Segmentos, 1u);
      EXPECT_STREQ(logs.Identidad.Modelo, "WKZ 610");
      const Tipo_Log& seg = logs.Segmentos[0];
      // For example, a version-1 file from the new firmware gives 15 + 7 + 3 + 3 = 28 words.
      EXPECT_EQ(seg.Palabras_Toma, 15 + n18 + 3 + 3);
      EXPECT_EQ(seg.Latitud, m.version == 2 ? 7 : 0);
      EXPECT_EQ(seg.Longitud, m.version == 2 ? 8 : 0);
      EXPECT_STREQ(logs.Canales[0].Nombre_Canal, "");  // frequency-coded: names not read
      for (uint32_t k = 0; k < 2; ++k) {
        Tipo_Toma t = logs.Toma(0, k);
        EXPECT_EQ(t.Nombre(), "000" + std::to_string(k + 1));
        EXPECT_EQ(std::vector<uint16_t>(t.Palabras + 15, t.Palabras + t.Num_Palabras), medidas[k]);
      }
    }
  }
}

// Names are read back for plan-coded channels and for type 26 even when it has a frequency.
TEST(Fichero_Logs, NombresDeCanalLeidos) {
  std::vector<uint8_t> v = Fichero_Logs_Prueba{}.Cabecera();
  // Three channels and no outlets: only the channel records are tested.
  Anhadir_Cabecera_Log(v, "N", "", 0, 3, 0);
  Anhadir_Canal_Fichero(v, 0x01, 5, 1, "C21", "PLAN", {});
  Anhadir_Canal_Fichero(v, 0x01, 26, 1, "C22", "PLAN", {});
  Anhadir_Canal_Fichero(v, 0x00, 5, 1, "C23", "PLAN", {});
  const std::string ruta = Fichero_Temporal("nombres.Q7X");
  Escribir_Bytes_Fichero(ruta, v);
  TDatalogs_logs logs;
  ASSERT_EQ(logs.Abrir_Fichero(ruta), 2);
  // Type 5 with indicator bit 0 set keeps no name; type 26 with the same bit does, and bit 0 clear
  // gives the plan name.
  EXPECT_STREQ(logs.Canales[0].Nombre_Canal, "");
  EXPECT_STREQ(logs.Canales[1].Nombre_Canal, "C22");
  EXPECT_STREQ(logs.Canales[2].Nombre_Plan, "PLAN");
}

TEST(Fichero_Logs, Version1ConMasDe999Tomas) {
  std::vector<uint8_t> v = Con_Magia("Q7X DATALOGS").Cabecera();
  Anhadir_Cabecera_Log(v, "MIL", "", 0, 1, 1200);
  Anhadir_Canal_Fichero(v, 0x01, 6, 1, "", "", {});
  for (uint32_t k = 1; k <= 1200; ++k) {
    char nombre[5] = {};
    // The file holds three digits of k % 1000 in four bytes, so outlet 1000 is stored as "000" and
    // outlet 1200 as "200".
    std::snprintf(nombre, sizeof nombre, "%03u", k % 1000);
    Anhadir_Texto(v, nombre, 4);
    Anhadir_U16(v, static_cast<uint16_t>(k));
  }
  const std::string ruta = Fichero_Temporal("mil.Q7X");
  Escribir_Bytes_Fichero(ruta, v);
  TDatalogs_logs logs;
  ASSERT_EQ(logs.Abrir_Fichero(ruta), 1);
  // The reader rebuilds four-digit names from the outlet's position: index 999 reads "0000" and
  // index 1199 reads "1200".
  EXPECT_EQ(logs.Toma(0, 0).Nombre(), "0001");
  EXPECT_EQ(logs.Toma(0, 999).Nombre(), "0000");
  EXPECT_EQ(logs.Toma(0, 1199).Nombre(), "1200");
  // Word 15 is the outlet's single type-6 measure word.
  EXPECT_EQ(logs.Toma(0, 1199).Palabras[15], 1200);
}

TEST(Fichero_Logs, CabecerasYMagiasAjenas) {
  struct {
    const char* caso;
    std::vector<uint8_t> datos;
    int resultado;
  } casos[] = {
      {"header only", Con_Magia("WKZ DATALOG2").Cabecera(), 2},
      {"graph-log magic", Con_Magia("Q7XDATAGLOG3").Cabecera(), -1},
      {"lower case", Con_Magia("q7x datalog2").Cabecera(), -1},
      {"61 bytes", {}, 0},
      {"empty", {}, 0},
  };
  // Replaces the placeholder with a header one byte short, 61 bytes.
  casos[3].datos = Con_Magia("Q7X DATALOG2").Cabecera();
  casos[3].datos.pop_back();
  for (auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string ruta = Fichero_Temporal("cabecera.Q7X");
    Escribir_Bytes_Fichero(ruta, c.datos);
    TDatalogs_logs logs;
    EXPECT_EQ(logs.Abrir_Fichero(ruta), c.resultado);
    EXPECT_EQ(logs.Num_Segmentos, 0u);
  }
  TDatalogs_logs logs;
  EXPECT_EQ(logs.Abrir_Fichero(Fichero_Temporal("no_existe.Q7X")), 0);
  // A missing path and a directory path both return 0.
  EXPECT_EQ(logs.Abrir_Fichero(std::filesystem::temp_directory_path().string()), 0);
}

// Cut at every length: a cut header drops the incomplete last segment; any other cut leaves counts
// that do not fit the file, which is refused as unreadable with an empty store.
TEST(Fichero_Logs, FicheroCortadoEnCualquierByte) {
  const std::vector<uint8_t> entero = Fichero_Ejemplo(Cabecera_Completa());
  // 62 + 72 + 152 + 104 = 390, the end of the first segment.
  const size_t fin_primero = 62 + 72 + 2 * 76 + 104;
  for (size_t n = 62; n < entero.size(); ++n) {
    SCOPED_TRACE(n);
    const std::string ruta = Fichero_Temporal("cortado.Q7X");
    Escribir_Bytes_Fichero(ruta, std::vector<uint8_t>(entero.begin(), entero.begin() + n));
    TDatalogs_logs logs;
    const int8_t r = logs.Abrir_Fichero(ruta);
    // Below 134 bytes the first segment header is cut, so the file reads as version 2 with no
    // segments.
    if (n < 62 + 72) {
      EXPECT_EQ(r, 2);
      EXPECT_EQ(logs.Num_Segmentos, 0u);
    } else if (n >= fin_primero && n < fin_primero + 72) {
      EXPECT_EQ(r, 2);
      ASSERT_EQ(logs.Num_Segmentos, 1u);
      EXPECT_EQ(logs.Nombre_Segmento(0), "EDIFICIOSUR");
    } else {
      // Any other cut leaves counts longer than the file, and the refusal must leave every vector
      // empty.
      EXPECT_EQ(r, 0);
      EXPECT_EQ(logs.Num_Segmentos, 0u);
      EXPECT_TRUE(logs.Segmentos.empty() && logs.Canales.empty() && logs.Medidas.empty());
    }
  }
}

TEST(Fichero_Logs, CuentasFalsificadas) {
  struct {
    const char* caso;
    uint16_t canales, tomas;
    uint8_t indicadores;
  } casos[] = {{"channels", 65535, 1, 0}, {"outlets", 1, 65535, 0}, {"both", 65535, 65535, 3}};
  for (const auto& c : casos) {
    for (const char* magia : {"Q7X DATALOGS", "Q7X DATALOG2"}) {
      SCOPED_TRACE(std::string(c.caso) + " " + magia);
      std::vector<uint8_t> v = Con_Magia(magia).Cabecera();
      Anhadir_Cabecera_Log(v, "F", "", c.indicadores, c.canales, c.tomas);
      for (int i = 0; i < 3; ++i) Anhadir_Canal_Fichero(v, 0x41, 26, 0, "", "", {});
      // The 4000 zero bytes hold some of the counted records but not all, so the refusal rests on
      // the counts.
      v.resize(v.size() + 4000, 0);
      const std::string ruta = Fichero_Temporal("falso.Q7X");
      Escribir_Bytes_Fichero(ruta, v);
      TDatalogs_logs logs;
      EXPECT_EQ(logs.Abrir_Fichero(ruta), 0);
      EXPECT_EQ(logs.Num_Segmentos, 0u);
    }
  }
}

// ---- Writing channels whose words in the store differ from the file's ---------------------

// Downloaded channels of an unknown type with bit 7 (11 words in the store, 1 in the file) and
// of type 21 with bit 7 (16 in the store, 17 in the file) do not shift the channels after them.
TEST(Fichero_Logs, GuardarCanalesDeOtraLongitud) {
  Segmento_Log_Prueba s;
  s.nombre1 = "RAROS";
  s.indicadores = 0x02;
  // 0x84 is an unknown type with bit 7 (11 words in the store, 1 in the file); 0x95 is type 21
  // with bit 7 (16 in the store, 17 in the file).
  s.canales = {{0x01, 0x84, 1, 0, 0, {}}, {0x01, 0x95, 2, 0, 0, {}}, {0x01, 3, 3, 0, 0, {}}};
  const std::vector<uint16_t> raro = Palabras_Serie(11, 0x11), t21 = Palabras_Serie(16, 0x21),
                              t3 = Palabras_Serie(4, 0x03);
  s.tomas = {{"0001", Unir({raro, t21, t3}), {1, 2, 3}, 0, 0}};
  TDatalogs_logs logs;
  ASSERT_TRUE(Interpretar(logs, Imagen_Medidor({s})));
  const std::string ruta = Fichero_Temporal("raros.Q7X");
  ASSERT_TRUE(logs.Guardar_Fichero(ruta));

  std::vector<uint8_t> esperado = Fichero_Logs_Prueba{}.Cabecera();
  Anhadir_Cabecera_Log(esperado, "RAROS", "", 0x02, 3, 1);
  Anhadir_Canal_Fichero(esperado, 0x01, 0x84, 1, "", "", {});
  Anhadir_Canal_Fichero(esperado, 0x01, 0x95, 2, "", "", {});
  Anhadir_Canal_Fichero(esperado, 0x01, 3, 3, "", "", {});
  // The file keeps only raro[0], pads type 21 with one zero word, and then places type 3 and the
  // time stamps unshifted.
  Anhadir_Palabras(esperado, Unir({Nombre_15("0001"), {raro[0]}, t21, {0}, t3, {1, 2, 3}}));
  EXPECT_EQ(Leer_Bytes_Fichero(ruta), esperado);
}

// Types 18 and 19 of a version-1 file under the new firmware hold 7 words; the version-2 file
// keeps the first 6 and the next channel's words where they belong.
TEST(Fichero_Logs, GuardarTipo18DeVersion1Nueva) {
  Fichero_Logs_Prueba cab{"WKZ DATALOGS", "", "", "WKZ 710", "4.20.00000", ""};
  std::vector<uint8_t> v = cab.Cabecera();
  Anhadir_Cabecera_Log(v, "V1", "", 0, 2, 1);
  Anhadir_Canal_Fichero(v, 0x01, 19, 1, "", "", {});
  Anhadir_Canal_Fichero(v, 0x01, 6, 2, "", "", {});
  // The version-1 outlet name is four bytes of text, followed by 7 type-19 words and one type-6
  // word.
  Anhadir_Texto(v, "0001", 4);
  Anhadir_Palabras(v, Unir({Palabras_Serie(7, 0x19), {0x0606}}));
  const std::string ruta = Fichero_Temporal("v1.Q7X");
  Escribir_Bytes_Fichero(ruta, v);
  TDatalogs_logs logs;
  ASSERT_EQ(logs.Abrir_Fichero(ruta), 1);
  const std::string salida = Fichero_Temporal("v2.Q7X");
  ASSERT_TRUE(logs.Guardar_Fichero(salida));

  // The saved file takes the Q7X DATALOG2 magic but keeps the model and firmware it was read with.
  std::vector<uint8_t> esperado = Fichero_Logs_Prueba{"Q7X DATALOG2", "", "", "WKZ 710", "4.20.00000", ""}.Cabecera();
  Anhadir_Cabecera_Log(esperado, "V1", "", 0, 2, 1);
  Anhadir_Canal_Fichero(esperado, 0x01, 19, 1, "", "", {});
  Anhadir_Canal_Fichero(esperado, 0x01, 6, 2, "", "", {});
  std::vector<uint16_t> seis = Palabras_Serie(6, 0x19);
  // The seventh type-19 word is dropped, and 0x0606 follows the first six.
  Anhadir_Palabras(esperado, Unir({Nombre_15("0001"), seis, {0x0606}}));
  EXPECT_EQ(Leer_Bytes_Fichero(salida), esperado);
}

// A type-26 channel after its expansion holds 120 words per outlet (the 100 inserted, then the
// 20 downloaded); the file holds the first 100, and the channel after it is not shifted. The
// expansion may or may not have recorded its words in Palabras_Medida.
TEST(Fichero_Logs, GuardarTipo26Expandido) {
  for (bool registrado : {true, false}) {
    SCOPED_TRACE(registrado);
    TDatalogs_logs logs;
    Tipo_Log seg;
    std::strcpy(seg.Nombre1, "T26");
    seg.Num_Canales = 2;
    seg.Num_Tomas = 1;
    // 15 name words, then 120 type-26 words, then one type-6 word.
    seg.Palabras_Toma = 15 + 120 + 1;
    logs.Segmentos.push_back(seg);
    logs.Num_Segmentos = 1;
    Tipo_CanalLog c26;
    c26.Tipo = 26;
    // Whether the expansion recorded 120 words or left 20, the written file must be the same.
    c26.Palabras_Medida = registrado ? 120 : 20;
    std::strcpy(c26.Nombre_Plan, "PLAN");
    Tipo_CanalLog c6;
    c6.Indicadores = 1;
    c6.Tipo = 6;
    c6.Palabras_Medida = 1;
    logs.Canales = {c26, c6};
    logs.Medidas = Unir({Nombre_15("0001"), Palabras_Serie(120, 0x26), {0x0606}});
    const std::string ruta = Fichero_Temporal("t26.Q7X");
    ASSERT_TRUE(logs.Guardar_Fichero(ruta));

    std::vector<uint8_t> esperado = Fichero_Logs_Prueba{}.Cabecera();
    Anhadir_Cabecera_Log(esperado, "T26", "", 0, 2, 1);
    Anhadir_Canal_Fichero(esperado, 0, 26, 0, "", "PLAN", {});
    Anhadir_Canal_Fichero(esperado, 1, 6, 0, "", "", {});
    // Only the first 100 of the 120 type-26 words are written, and 0x0606 follows them directly.
    Anhadir_Palabras(esperado, Unir({Nombre_15("0001"), Palabras_Serie(100, 0x26), {0x0606}}));
    EXPECT_EQ(Leer_Bytes_Fichero(ruta), esperado);
  }
}
