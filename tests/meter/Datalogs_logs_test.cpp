// The data-log store on memory images built in code: word counts, parsing, the download steps,
// sorting and grouping.
#include "Datalogs_logs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Constructor_Logs.h"
#include "Progreso.h"

namespace {

// Parses an image as the download does after its reads.
bool Interpretar(TDatalogs_logs& logs, const std::vector<uint8_t>& imagen) {
  // Restarting the reading window's progress clears any cancel set earlier, since a cancel
  // requested during parsing makes Interpretar_Imagen fail (see MapaVacioYFallos).
  Progreso(Ventana_Transferencia::Lectura_Logs).Iniciar({});  // no cancel left from before
  // The image is copied to the start of logs.Imagen, so it must be no larger than that buffer.
  std::copy(imagen.begin(), imagen.end(), logs.Imagen.begin());
  // Bytes_Totales bounds the parse. A header or outlet count that reaches past it makes
  // Interpretar_Imagen return false.
  logs.Bytes_Totales = static_cast<uint32_t>(imagen.size());
  return logs.Interpretar_Imagen();
}

// Returns a copy of the words of outlet k in segment s, with Num_Palabras entries. In these tests
// the channel words start at index 15.
std::vector<uint16_t> Bloque(const TDatalogs_logs& logs, uint32_t s, uint32_t k) {
  Tipo_Toma t = logs.Toma(s, k);
  return {t.Palabras, t.Palabras + t.Num_Palabras};
}


// One row of the tables. It holds the counts expected from Palabras_Canal_Descarga and
// Palabras_Canal_Fichero, each called with the third argument false and then true.
struct Caso_Palabras {
  uint8_t tipo, indicadores;
  uint32_t descarga, descarga_nueva, fichero, fichero_v1_nueva;
};

}  // namespace

// Every row of both tables, with the flag bits where they count and where they do not.
TEST(Datalogs_Palabras, TablasDescargaYFichero) {
  // Only the rows for 18 and 0x93 change with the third argument: 6 becomes 7, and 8 becomes 9.
  // Some rows need more words in the file than in the download: 0x95 and 0x97 take one more, and
  // 26 takes 100 against 20. Types 4, 8, 22, 29 and 127 take 10 download words and no file words.
  const Caso_Palabras casos[] = {
      {0, 0, 3, 3, 3, 3},        {0, 0x40, 3, 3, 3, 3},     {0x80, 0, 4, 4, 4, 4},
      {24, 0, 3, 3, 3, 3},       {25, 0x40, 3, 3, 3, 3},
      {1, 0, 4, 4, 4, 4},        {2, 0x40, 5, 5, 5, 5},     {0x83, 0x40, 6, 6, 6, 6},
      {7, 0, 4, 4, 4, 4},        {12, 0, 4, 4, 4, 4},       {15, 0x40, 5, 5, 5, 5},
      {5, 0x40, 2, 2, 2, 2},     {0x85, 0, 3, 3, 3, 3},     {6, 0, 1, 1, 1, 1},
      {9, 0x40, 3, 3, 3, 3},     {0x8A, 0x40, 4, 4, 4, 4},  {11, 0x40, 4, 4, 4, 4},
      {16, 0x40, 5, 5, 5, 5},    {0x90, 0, 6, 6, 6, 6},     {18, 0, 6, 7, 6, 7},
      {0x93, 0x40, 8, 9, 8, 9},  {20, 0x40, 7, 7, 7, 7},    {21, 0, 16, 16, 16, 16},
      {0x95, 0x40, 16, 16, 17, 17}, {23, 0x40, 20, 20, 20, 20}, {0x97, 0, 20, 20, 21, 21},
      {26, 0, 20, 20, 100, 100}, {0x9A, 0x40, 20, 20, 101, 101},
      {27, 0x40, 8, 8, 8, 8},    {0x9C, 0x40, 9, 9, 9, 9},
      {4, 0, 10, 10, 0, 0},      {8, 0x40, 11, 11, 0, 0},   {0x91, 0x40, 12, 12, 1, 1},
      {22, 0, 10, 10, 0, 0},     {29, 0, 10, 10, 0, 0},     {127, 0, 10, 10, 0, 0},
  };
  for (const Caso_Palabras& c : casos) {
    // The bytes are cast to int so the trace prints numbers rather than characters.
    SCOPED_TRACE(testing::Message() << "tipo " << int(c.tipo) << " ind " << int(c.indicadores));
    EXPECT_EQ(Palabras_Canal_Descarga(c.tipo, c.indicadores, false), c.descarga);
    EXPECT_EQ(Palabras_Canal_Descarga(c.tipo, c.indicadores, true), c.descarga_nueva);
    EXPECT_EQ(Palabras_Canal_Fichero(c.tipo, c.indicadores, false), c.fichero);
    EXPECT_EQ(Palabras_Canal_Fichero(c.tipo, c.indicadores, true), c.fichero_v1_nueva);
  }
}

TEST(Datalogs_Version, EsVersionNueva) {
  // The rows fix the rule. WKZ 610 and WKZ 710 count as new from firmware 4.10.00002, and a suffix
  // such as "HD" is accepted. Other models are never new. A version that is short, empty, or has a
  // non-digit or space where a digit belongs reads as old.
  struct {
    const char* modelo;
    const char* firmware;
    bool nueva;
  } casos[] = {
      {"WKZ 710", "4.10.00001", false}, {"WKZ 710", "4.10.00002", true},
      {"WKZ 610", "5.00.00000", true},  {"WKZ 610 HD", "4.10.00002", true},
      {"Q7X", "9.99.99999", false},     {"WKZ 510", "9.99.99999", false},
      {"WKZ 710", "4.10.0002", false},  {"WKZ 710", "", false},
      {"WKZ 710", "4.1x.00002", false}, {"WKZ 710", "4.10.0000 ", false},
      {"WKZ 710", "4-10-00002", true},  // only the digit positions are read
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.modelo) + " " + c.firmware);
    EXPECT_EQ(Es_Version_Nueva(c.modelo, c.firmware), c.nueva);
  }
}

// One segment of every kind of field: names, date, kind-and-flags, plan- and frequency-coded
// channels, type-16 spread, an unknown type, time stamps and GPS.
TEST(Datalogs_Interpretar, SegmentoCompleto) {
  Segmento_Log_Prueba s;
  s.nombre1 = "PORTAL";
  s.nombre2 = "NORTE";
  s.mes = 7, s.anho = 23, s.dia = 14, s.hora = 9, s.minuto = 41;
  s.clase = 2, s.indicadores = 0x03, s.reservado = 0x77;
  // The 20 channel words are 5 for this plan-coded channel, 5 for type 16 with flag 0x40 and 10
  // for type 4, which agree with the table rows for 16/0x40 and 4.
  Canal_Log_Prueba plan{0x20, 0x83, 0, 5, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
  // Type 16 spreads its ten configuration bytes. Bytes 1–4 stay in place, two zeros follow, bytes
  // 5–8 come next, and bytes 9 and 10 go to Configuracion_Extra, as checked below.
  Canal_Log_Prueba tipo16{0x01 | 0x40, 16, 538000, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
  // Type 4 has no file words in the table. Its configuration is expected to read back as all
  // zeros.
  Canal_Log_Prueba raro{0x01, 4, 100, 0, 0, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}};
  s.canales = {plan, tipo16, raro};
  const uint32_t palabras = 5 + 5 + 10;
  // Each outlet has a different word series, time stamp and position, so the checks can tell the
  // outlets apart.
  for (int k = 0; k < 3; ++k)
    s.tomas.push_back({"T00" + std::to_string(k + 1), Palabras_Serie(palabras, uint16_t(k + 1)),
                       {uint16_t(0x0714 + k), 0x0917, 0x1029}, 40000000 + k, -3000000 - k});

  TDatalogs_logs logs;
  ASSERT_TRUE(Interpretar(logs, Imagen_Medidor({s})));
  ASSERT_EQ(logs.Num_Segmentos, 1u);
  const Tipo_Log& seg = logs.Segmentos[0];
  EXPECT_STREQ(seg.Nombre1, "PORTAL");
  EXPECT_STREQ(seg.Nombre2, "NORTE");
  // The segment name is Nombre1 followed by Nombre2.
  EXPECT_EQ(logs.Nombre_Segmento(0), "PORTALNORTE");
  EXPECT_EQ(std::vector<int>({seg.Mes, seg.Anho, seg.Dia, seg.Hora, seg.Minuto}),
            std::vector<int>({7, 23, 14, 9, 41}));
  EXPECT_EQ(seg.Clase, 2);
  EXPECT_EQ(seg.Indicadores, 3);
  EXPECT_EQ(seg.Reservado, 0x77);
  EXPECT_EQ(seg.Num_Canales, 3u);
  EXPECT_EQ(seg.Num_Tomas, 3u);
  // 15 header words, plus 20 channel words, plus 3 time-stamp words, gives 38 words per outlet.
  EXPECT_EQ(seg.Palabras_Toma, 15 + palabras + 3);
  EXPECT_EQ(seg.Latitud, 40000002);  // the last outlet's position
  EXPECT_EQ(seg.Longitud, -3000002);

  // Canales holds the channels of all segments in one list. Segments index into it through
  // Primer_Canal.
  ASSERT_EQ(logs.Canales.size(), 3u);
  EXPECT_EQ(logs.Canales_Usados, 3u);
  const Tipo_CanalLog& c0 = logs.Canales[0];
  EXPECT_EQ(c0.Tipo, 0x83);
  EXPECT_EQ(c0.Frecuencia, 0u);
  EXPECT_EQ(c0.Nombre_Canal[0], 5);
  EXPECT_EQ(c0.Nombre_Plan[0], 2);
  EXPECT_EQ(c0.Configuracion[9], 10);
  const Tipo_CanalLog& c1 = logs.Canales[1];
  EXPECT_EQ(c1.Frecuencia, 538000u);
  EXPECT_EQ(c1.Nombre_Canal[0], 0);
  const uint8_t esperada16[10] = {1, 2, 3, 4, 0, 0, 5, 6, 7, 8};
  EXPECT_EQ(0, std::memcmp(c1.Configuracion, esperada16, 10));
  EXPECT_EQ(c1.Configuracion_Extra[0], 9);
  EXPECT_EQ(c1.Configuracion_Extra[1], 10);
  const uint8_t ceros[10] = {};
  EXPECT_EQ(0, std::memcmp(logs.Canales[2].Configuracion, ceros, 10));

  for (uint32_t k = 0; k < 3; ++k) {
    std::vector<uint16_t> b = Bloque(logs, 0, k);
    ASSERT_EQ(b.size(), seg.Palabras_Toma);
    EXPECT_EQ(logs.Toma(0, k).Nombre(), "T00" + std::to_string(k + 1));
    // Words 2 to 14 of each block come out as zero in this image.
    EXPECT_EQ(std::vector<uint16_t>(b.begin() + 2, b.begin() + 15), std::vector<uint16_t>(13, 0));
    EXPECT_EQ(std::vector<uint16_t>(b.begin() + 15, b.begin() + 15 + palabras),
              Palabras_Serie(palabras, uint16_t(k + 1)));
    EXPECT_EQ(std::vector<uint16_t>(b.end() - 3, b.end()),
              std::vector<uint16_t>({uint16_t(0x0714 + k), 0x0917, 0x1029}));
  }
  // Three outlets of 38 words is 114. Medidas is sized to exactly the words used.
  EXPECT_EQ(logs.Palabras_Usadas, 3 * seg.Palabras_Toma);
  EXPECT_EQ(logs.Medidas.size(), logs.Palabras_Usadas);
}

// The next segment starts at the next 32-byte boundary: 28 bytes later after a segment that
// ends 4 bytes past one, at once after one that ends on it. Outlet areas follow in order.
TEST(Datalogs_Interpretar, AlineacionA32Bytes) {
  Segmento_Log_Prueba a;  // 28 + 16 + 1 * (4 + 2*2) = 52: ends 20 past a boundary
  a.nombre1 = "A";
  a.canales = {{0x01, 9, 1000, 0, 0, {}}};
  a.tomas = {{"0001", {0x1111, 0x2222}, {}, 0, 0}};
  Segmento_Log_Prueba b;  // 28 + 0 channels + 1 outlet of 4 bytes = 32: ends on the boundary
  b.nombre1 = "B";
  b.tomas = {{"0002", {}, {}, 0, 0}};
  Segmento_Log_Prueba c;  // 28 + 16 + 2 * (4 + 1*2 + 8) = 72: ends 8 past a boundary
  c.nombre1 = "C";
  // Flag bit 0x01 adds 8 position bytes to each outlet. Latitud then takes the last outlet's
  // value, 3.
  c.indicadores = 0x01;
  c.canales = {{0x01, 6, 2000, 0, 0, {}}};
  c.tomas = {{"0003", {0x3333}, {}, 1, 2}, {"0004", {0x4444}, {}, 3, 4}};
  Segmento_Log_Prueba d;
  d.nombre1 = "D";
  d.canales = {{0x01, 6, 3000, 0, 0, {}}};
  d.tomas = {{"0005", {0x5555}, {}, 0, 0}};
  std::vector<uint8_t> imagen = Imagen_Medidor({a, b, c, d});
  // Each segment is rounded up to 32 bytes. a: 52 becomes 64. b: 32 stays 32. c: 72 becomes 96. d:
  // 28 + 16 + 6 = 50 becomes 64. The total is 256.
  ASSERT_EQ(imagen.size(), 64u + 32 + 96 + 64);

  TDatalogs_logs logs;
  ASSERT_TRUE(Interpretar(logs, imagen));
  ASSERT_EQ(logs.Num_Segmentos, 4u);
  for (uint32_t s = 0; s < 4; ++s)
    EXPECT_EQ(logs.Nombre_Segmento(s), std::string(1, char('A' + s)));
  EXPECT_EQ(logs.Segmentos[2].Latitud, 3);
  // Index 15 is the first channel word, so 16 is the second word of a's only outlet.
  EXPECT_EQ(Bloque(logs, 0, 0)[16], 0x2222);
  EXPECT_EQ(Bloque(logs, 2, 1)[15], 0x4444);
  EXPECT_EQ(Bloque(logs, 3, 0)[15], 0x5555);
  // a has one channel, b none and c one, so d's channels start at index 2.
  EXPECT_EQ(logs.Segmentos[3].Primer_Canal, 2u);
  // a contributes one outlet of 17 words, b one of 15, and c two of 16, so d starts at word 64.
  EXPECT_EQ(logs.Segmentos[3].Primera_Palabra, 17u + 15 + 2 * 16);
}

// A segment of more than 999 outlets names them "0..." up to outlet 1000, "1..." from 1001.
TEST(Datalogs_Interpretar, MasDe999Tomas) {
  Segmento_Log_Prueba s;
  s.nombre1 = "GRANDE";
  s.canales = {{0x01, 6, 1000, 0, 0, {}}};
  for (uint32_t k = 1; k <= 1001; ++k) {
    char nombre[4] = {};
    // With a 4-byte buffer the stored names have three digits. Outlet 1000 is stored as "000" and
    // outlet 1001 as "001", so only the leading digit the parser adds tells them apart.
    std::snprintf(nombre, sizeof nombre, "%03u", k % 1000);
    s.tomas.push_back({nombre, {uint16_t(k)}, {}, 0, 0});
  }
  Segmento_Log_Prueba pequeno;
  pequeno.nombre1 = "PEQUENO";
  pequeno.canales = s.canales;
  pequeno.tomas = {{"0007", {7}, {}, 0, 0}};

  TDatalogs_logs logs;
  ASSERT_TRUE(Interpretar(logs, Imagen_Medidor({s, pequeno})));
  EXPECT_EQ(logs.Toma(0, 0).Nombre(), "0001");
  EXPECT_EQ(logs.Toma(0, 233).Nombre(), "0234");
  EXPECT_EQ(logs.Toma(0, 999).Nombre(), "0000");   // outlet 1000
  EXPECT_EQ(logs.Toma(0, 1000).Nombre(), "1001");  // outlet 1001
  EXPECT_EQ(Bloque(logs, 0, 1000)[15], 1001);
  // A segment of 999 outlets or fewer keeps the four-character name stored in its outlets.
  EXPECT_EQ(logs.Toma(1, 0).Nombre(), "0007");     // up to 999 outlets: the meter's name
}

// Counts that run past the data in use end the download with nothing stored.
TEST(Datalogs_Interpretar, SegmentoQueSePasaDeLosDatos) {
  Segmento_Log_Prueba s;
  s.nombre1 = "A";
  s.canales = {{0x01, 9, 1000, 0, 0, {}}};
  s.tomas = {{"0001", {1, 2}, {}, 0, 0}};
  const std::vector<uint8_t> bueno = Imagen_Medidor({s, s});

  struct {
    const char* caso;
    size_t byte;      // byte of the second segment's header to change
    uint16_t valor;
  } casos[] = {{"channels", 24, 60}, {"outlets", 26, 900}, {"outlets just past the edge", 26, 3}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    std::vector<uint8_t> imagen = bueno;
    imagen[32 * 2 + c.byte] = uint8_t(c.valor);
    imagen[32 * 2 + c.byte + 1] = uint8_t(c.valor >> 8);
    TDatalogs_logs logs;
    // Even though the first segment is valid, a failure leaves no segment stored.
    EXPECT_FALSE(Interpretar(logs, imagen));
    EXPECT_EQ(logs.Num_Segmentos, 0u);
    EXPECT_TRUE(logs.Segmentos.empty());
  }
  // A header cut by the end of the data.
  TDatalogs_logs logs;
  std::vector<uint8_t> imagen = bueno;
  std::copy(imagen.begin(), imagen.begin() + 64, logs.Imagen.begin());
  // 80 bytes in use leave only 16 bytes of the second segment's 28-byte header.
  logs.Bytes_Totales = 64 + 16;
  std::copy(imagen.begin() + 64, imagen.begin() + 80, logs.Imagen.begin() + 64);
  EXPECT_FALSE(logs.Interpretar_Imagen());
  EXPECT_EQ(logs.Num_Segmentos, 0u);
}

// Types 18 and 19 take a seventh word under the new firmware of the WKZ 610 and 710.
TEST(Datalogs_Interpretar, Tipo18SegunFirmware) {
  for (bool nueva : {false, true}) {
    SCOPED_TRACE(nueva);
    const uint32_t n = nueva ? 7 : 6;
    Segmento_Log_Prueba s;
    s.nombre1 = "X";
    s.canales = {{0x01, 18, 1, 0, 0, {}}, {0x01, 6, 2, 0, 0, {}}};
    std::vector<uint16_t> palabras = Palabras_Serie(n, 1);
    // The second channel is type 6, which the table gives one word. 0xBEEF lands right after the
    // type-18 words only if those words were counted correctly.
    palabras.push_back(0xBEEF);
    s.tomas = {{"0001", palabras, {}, 0, 0}};
    TDatalogs_logs logs;
    // The identity is set before parsing because the word count of types 18 and 19 depends on the
    // model and firmware.
    Poner_Identidad(logs.Identidad, "", "", "WKZ 710", nueva ? "4.10.00002" : "4.10.00001", "");
    ASSERT_TRUE(Interpretar(logs, Imagen_Medidor({s})));
    EXPECT_EQ(logs.Segmentos[0].Palabras_Toma, 15 + n + 1);
    EXPECT_EQ(Bloque(logs, 0, 0)[15 + n], 0xBEEF);
  }
}

TEST(Datalogs_Interpretar, LeerImagenConDireccionDelMedidor) {
  TDatalogs_logs logs;
  // Image byte 0 is bank 0x24 offset 0x400, and bank 0x25 offset 0 is image byte 0xFC00. Words are
  // read little-endian, so bytes 0x34 and 0x12 give 0x1234.
  logs.Imagen[0] = 0x34, logs.Imagen[1] = 0x12;
  logs.Imagen[0x10000 - 0x400] = 0x78, logs.Imagen[0x10000 - 0x400 + 1] = 0x56;
  uint16_t w[1] = {};
  EXPECT_TRUE(logs.Leer_Imagen(0x400, w, 0x24, 2));
  EXPECT_EQ(w[0], 0x1234);
  EXPECT_TRUE(logs.Leer_Imagen(0, w, 0x25, 2));
  EXPECT_EQ(w[0], 0x5678);
  // Offsets below 0x400 in bank 0x24 fall before the image, so the read returns false.
  EXPECT_FALSE(logs.Leer_Imagen(0x3FE, w, 0x24, 2));
  EXPECT_FALSE(logs.Leer_Imagen(0xFFFE, w, 0x28, 4));
}

// ---- The download through a memory served directly -----------------------------------------

namespace {
// The reading window's display for one test.
struct Progreso_Enganchado : Progreso_Sin_Ventana {
  // Hooks this object in as the display of the log-reading window. The destructor unhooks it so
  // later progress calls do not reach a destroyed object.
  Progreso_Enganchado() { Poner_Progreso(Ventana_Transferencia::Lectura_Logs, this); }
  ~Progreso_Enganchado() override { Poner_Progreso(Ventana_Transferencia::Lectura_Logs, nullptr); }
};

// Each segment has two channels of 4 words each and the given number of outlets of 8 words. Names
// repeat every seven segments.
std::vector<uint8_t> Imagen_De(size_t segmentos, uint32_t tomas) {
  std::vector<Segmento_Log_Prueba> lista;
  for (size_t i = 0; i < segmentos; ++i) {
    Segmento_Log_Prueba s;
    s.nombre1 = "S" + std::to_string(i % 7);
    s.canales = {{0x01, 1, 474000, 0, 0, {}}, {0x01, 0x80, 482000, 0, 0, {}}};
    for (uint32_t k = 0; k < tomas; ++k)
      s.tomas.push_back({"0001", Palabras_Serie(8, uint16_t(i)), {}, 0, 0});
    lista.push_back(s);
  }
  return Imagen_Medidor(lista);
}
}  // namespace

TEST(Datalogs_Descarga, PeticionesSegunFirmware) {
  // Each segment takes 28 + 32 + 40 × 20 = 860 bytes, padded to 864. 100 segments make 86400
  // bytes, more than the 0xFC00 bytes left in bank 0x24.
  const std::vector<uint8_t> imagen = Imagen_De(100, 40);  // runs past bank 0x24
  ASSERT_GT(imagen.size() + 0x400, 0x10000u);
  for (const char* version : {"1.20.00009", "1.24.00001", "", "2.00.00000"}) {
    SCOPED_TRACE(version);
    // An empty version sorts before "1.24.00001", so it uses the short 240-byte requests.
    const bool larga = std::string(version) >= "1.24.00001";
    const uint32_t tam = larga ? 1024 : 240;
    Memoria_Logs_Prueba memoria(imagen, version);
    Progreso_Enganchado progreso;
    int ultima = 0;
    progreso.Al_Avanzar = [&](int posicion, int) { ultima = std::max(ultima, posicion); };
    TDatalogs_logs logs;
    ASSERT_TRUE(logs.Descargar(memoria));
    EXPECT_EQ(logs.Bytes_Totales, imagen.size());
    EXPECT_EQ(logs.Num_Segmentos, 100u);
    EXPECT_EQ(std::vector<uint8_t>(logs.Imagen.begin(), logs.Imagen.begin() + imagen.size()),
              imagen);

    // 16 requests of the allocation map, then the image in one run.
    ASSERT_GT(memoria.peticiones.size(), 16u);
    // The map reads start at offset 4 for 60 bytes, so the first read ends at 64. The sixteenth
    // starts at 960 = 15 × 64.
    EXPECT_EQ(memoria.peticiones[0].offset, 4);
    EXPECT_EQ(memoria.peticiones[0].bytes, 60);
    EXPECT_EQ(memoria.peticiones[15].offset, 960);
    // The image reads start at bank 0x24 offset 0x400 and follow each other without gaps.
    uint32_t leidos = 0, banco = 0x24, offset = 0x400;
    for (size_t i = 16; i < memoria.peticiones.size(); ++i) {
      const auto& p = memoria.peticiones[i];
      EXPECT_EQ(p.banco, banco);
      EXPECT_EQ(p.offset, offset);
      const bool ultima = i + 1 == memoria.peticiones.size();
      if (!ultima) EXPECT_EQ(p.bytes, tam);
      else EXPECT_LE(p.bytes, tam);
      leidos += p.bytes;
      offset += p.bytes;
      // With 1024-byte requests, 0x400 + 63 × 1024 reaches 0x10000, so the next request goes to
      // bank 0x25 at offset 0.
      if (offset > 0xFFFF) banco += 1, offset &= 0xFFFF;
    }
    EXPECT_EQ(leidos, imagen.size());
    EXPECT_EQ(progreso.Veces_Iniciado, 1);
    EXPECT_EQ(progreso.Ultimo_Inicio.Tag, 0);
    // The window's maximum and the last reported position both equal the image size. The window is
    // started once and closed at the end.
    EXPECT_EQ(progreso.Maximo[0], int(imagen.size()));
    EXPECT_EQ(ultima, int(imagen.size()));
    EXPECT_FALSE(progreso.Abierto);
  }
}

TEST(Datalogs_Descarga, MapaVacioYFallos) {
  {  // every bit set: nothing in use
    // With nothing in use, only the 16 map requests are made. The window still opens with a
    // maximum of 0, and the download succeeds with no segments.
    Memoria_Logs_Prueba memoria({});
    Progreso_Enganchado progreso;
    TDatalogs_logs logs;
    EXPECT_TRUE(logs.Descargar(memoria));
    EXPECT_EQ(logs.Num_Segmentos, 0u);
    EXPECT_EQ(memoria.peticiones.size(), 16u);
    EXPECT_EQ(progreso.Veces_Iniciado, 1);
    EXPECT_EQ(progreso.Maximo[0], 0);
    EXPECT_FALSE(progreso.Abierto);
  }
  const std::vector<uint8_t> imagen = Imagen_De(3, 2);
  {  // the map cannot be read: no window
    Memoria_Logs_Prueba memoria(imagen);
    // Request 5 is one of the map reads, so the download fails before the window is started.
    memoria.fallar_en = 5;
    Progreso_Enganchado progreso;
    TDatalogs_logs logs;
    EXPECT_FALSE(logs.Descargar(memoria));
    EXPECT_EQ(progreso.Veces_Iniciado, 0);
  }
  {  // the image cannot be read: the window closes, no segment
    Memoria_Logs_Prueba memoria(imagen);
    // Request 16 is the first image read.
    memoria.fallar_en = 16;
    Progreso_Enganchado progreso;
    TDatalogs_logs logs;
    EXPECT_FALSE(logs.Descargar(memoria));
    EXPECT_EQ(progreso.Veces_Iniciado, 1);
    EXPECT_FALSE(progreso.Abierto);
    EXPECT_EQ(logs.Num_Segmentos, 0u);
  }
  {  // cancelled while parsing (the third step: the image, a header, a channel)
    Memoria_Logs_Prueba memoria(imagen);
    Progreso_Enganchado progreso;
    int pasos = 0;
    progreso.Al_Avanzar = [&](int, int) {
      // A cancel during parsing makes Descargar return false and store no segment, even though the
      // whole image was read.
      if (++pasos == 3) progreso.Cancelar();
    };
    TDatalogs_logs logs;
    EXPECT_FALSE(logs.Descargar(memoria));
    EXPECT_EQ(pasos, 3);
    EXPECT_FALSE(progreso.Abierto);
    EXPECT_EQ(logs.Num_Segmentos, 0u);
  }
}

// ---- Sorting and grouping -------------------------------------------------------------------

namespace {
// Builds segments that have only names. Primera_Palabra holds the input position so the order can
// be read back after sorting.
TDatalogs_logs Con_Nombres(const std::vector<std::pair<std::string, std::string>>& nombres) {
  TDatalogs_logs logs;
  for (size_t i = 0; i < nombres.size(); ++i) {
    Tipo_Log s;
    std::strncpy(s.Nombre1, nombres[i].first.c_str(), 29);
    std::strncpy(s.Nombre2, nombres[i].second.c_str(), 29);
    s.Primera_Palabra = static_cast<uint32_t>(i);  // identifies the record after sorting
    logs.Segmentos.push_back(s);
  }
  logs.Num_Segmentos = static_cast<uint32_t>(nombres.size());
  return logs;
}

std::vector<uint32_t> Orden(const TDatalogs_logs& logs) {
  std::vector<uint32_t> v;
  for (uint32_t i = 0; i < logs.Num_Segmentos; ++i) v.push_back(logs.Segmentos[i].Primera_Palabra);
  return v;
}
}  // namespace

TEST(Datalogs_Ordenar, OrdenDelIntercambioPorSaltos) {
  struct {
    std::vector<std::pair<std::string, std::string>> nombres;
    std::vector<uint32_t> orden;
  } casos[] = {
      {{{"B", ""}, {"B", ""}, {"A", ""}}, {2, 0, 1}},
      // Equal names change their order through other swaps: the second B comes first.
      {{{"C", ""}, {"B", ""}, {"B", ""}, {"A", ""}}, {3, 2, 1, 0}},
      // The key is Nombre1 then Nombre2, compared unsigned.
      {{{"AB", "Z"}, {"A", "BA"}, {"\xE9", ""}, {"z", ""}}, {1, 0, 3, 2}},
      {{}, {}},
      {{{"X", ""}}, {0}},
  };
  for (auto& c : casos) {
    TDatalogs_logs logs = Con_Nombres(c.nombres);
    EXPECT_TRUE(logs.OrdenaLogs());
    EXPECT_EQ(Orden(logs), c.orden);
  }
}

TEST(Datalogs_Agrupar, SegmentosConsecutivosDelMismoNombre) {
  // "AB" + "" and "A" + "B" are the same joined name.
  TDatalogs_logs logs = Con_Nombres({{"B", ""}, {"AB", ""}, {"C", ""}, {"A", "B"}, {"B", ""}});
  // After sorting, the order is A+B, AB, B, B, C. The joined names give the groups "AB", "BB" and
  // "C", starting at 0, 2 and 4. Continua is 1 on each segment whose next segment shares its name.
  logs.OrdenaLogs();
  logs.Indexar_Logs();
  ASSERT_EQ(logs.Num_Logs, 3u);
  EXPECT_EQ(logs.Primer_Segmento, std::vector<uint32_t>({0, 2, 4}));
  std::vector<int> continua;
  for (const Tipo_Log& s : logs.Segmentos) continua.push_back(s.Continua);
  EXPECT_EQ(continua, std::vector<int>({1, 0, 1, 0, 0}));

  // After a rename and a regrouping the log splits.
  std::strcpy(logs.Segmentos[1].Nombre1, "AC");
  logs.Reindexar_Logs();
  EXPECT_EQ(logs.Num_Logs, 4u);
  EXPECT_EQ(logs.Segmentos[0].Continua, 0);
}

// Both names fill 30 bytes with no terminator.
TEST(Datalogs_Agrupar, NombresSinTerminadorSeCortanEn29) {
  TDatalogs_logs logs = Con_Nombres({{"", ""}, {"", ""}});
  std::memset(logs.Segmentos[0].Nombre1, 'N', 30);
  std::memset(logs.Segmentos[1].Nombre1, 'N', 30);
  logs.Segmentos[1].Nombre1[29] = 'M';  // differs only in the byte that becomes the terminator
  // Mismo_Nombre writes a terminator at byte 29. This changes the stored name, so the 'M' is lost
  // and the two names compare equal.
  EXPECT_TRUE(logs.Mismo_Nombre(0, 1));
  EXPECT_EQ(logs.Segmentos[1].Nombre1[29], 0);
}
