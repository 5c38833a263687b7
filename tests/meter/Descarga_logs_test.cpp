// The data-log download end to end: a memory image served by the simulated meter through the
// real serial code, parsed, sorted, grouped and saved as a .Q7X file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>

#include "Constructor_Logs.h"
#include "Datalogs_logs.h"
#include "Entorno_Medidor.h"
#include "Progreso.h"

namespace {

struct Firmware {
  const char* nombre;
  const char* version;  // of the connected meter
  const char* modelo;
  bool corta;           // 240-byte short requests
  bool nueva;           // Es_Version_Nueva: types 18 and 19 take 7 words
};

void PrintTo(const Firmware& f, std::ostream* os) { *os << f.nombre << " " << f.version; }

const Firmware Firmwares[] = {
    {"antiguo", "1.20.00001", "WKZ 710", true, false},
    {"nuevo", "4.10.00002", "WKZ 710", false, true},
};

// Channels of every word-count class, with and without the two extra-word bits; plan-coded and
// frequency-coded.
std::vector<Canal_Log_Prueba> Canales_De_Todas_Las_Clases() {
  const std::pair<uint8_t, uint8_t> tipos[] = {
      {0x01, 0x00}, {0x41, 0x98}, {0x41, 0x83}, {0x00, 0x0F}, {0x01, 0x85}, {0x41, 0x06},
      {0x41, 0x0A}, {0x01, 0x89}, {0x41, 0x0B}, {0x41, 0x90}, {0x41, 0x92}, {0x01, 0x13},
      {0x41, 0x14}, {0x41, 0x95}, {0x01, 0x17}, {0x00, 0x1A}, {0x41, 0x9B}, {0x01, 0x1C},
      {0x41, 0x84}, {0x01, 0x1D}, {0x11, 0x16},
  };
  std::vector<Canal_Log_Prueba> v;
  uint8_t n = 0;
  for (auto [ind, tipo] : tipos) {
    Canal_Log_Prueba c;
    c.indicadores = ind;
    c.tipo = tipo;
    c.frecuencia = 100000u + n * 8000u;
    c.canal = n;
    c.plan = uint8_t(n % 3);
    for (uint8_t i = 0; i < 10; ++i) c.config[i] = uint8_t(n * 16 + i);
    v.push_back(c);
    ++n;
  }
  return v;
}

uint32_t Palabras_Toma_Medidor(const Segmento_Log_Prueba& s, bool nueva) {
  uint32_t n = 0;
  for (const Canal_Log_Prueba& c : s.canales) n += Palabras_Canal_Descarga(c.tipo, c.indicadores, nueva);
  return n;
}

Toma_Log_Prueba Toma(const std::string& nombre, uint32_t palabras, uint16_t semilla, int32_t lat = 0,
                 int32_t lon = 0) {
  return {nombre, Palabras_Serie(palabras, semilla),
          {uint16_t(0x0300 + semilla), 0x0B18, uint16_t(0x2D00 + semilla)}, lat, lon};
}

// Four segments in meter order: every class with GPS and time stamps; a small one without
// either; one of 1001 outlets large enough to run across banks 0x24 to 0x26; and one that
// shares the second one's joined name with the parts split elsewhere.
std::vector<Segmento_Log_Prueba> Segmentos_Medidor(bool nueva) {
  Segmento_Log_Prueba todos;
  todos.nombre1 = "TODOS";
  todos.nombre2 = "CLASES";
  todos.mes = 11, todos.anho = 24, todos.dia = 2, todos.hora = 18, todos.minuto = 5;
  todos.clase = 3, todos.indicadores = 0x03, todos.reservado = 0x40;
  todos.canales = Canales_De_Todas_Las_Clases();
  const uint32_t w = Palabras_Toma_Medidor(todos, nueva);
  todos.tomas = {Toma("0001", w, 1, 40416775, -3703790), Toma("0002", w, 2, 40416800, -3703800)};

  Segmento_Log_Prueba sin;
  sin.nombre1 = "SIN";
  sin.nombre2 = "GPS";
  sin.canales = {{0x01, 0x03, 474000, 0, 0, {}}, {0x00, 0x92, 0, 4, 1, {}}};
  for (uint16_t k = 1; k <= 3; ++k)
    sin.tomas.push_back(Toma("00" + std::to_string(10 + k), Palabras_Toma_Medidor(sin, nueva),
                             uint16_t(0x10 + k)));

  Segmento_Log_Prueba mil;
  mil.nombre1 = "MIL";
  mil.indicadores = 0x02;
  mil.canales = {{0x01, 23, 500000, 0, 0, {}},
                 {0x01, 0x97, 508000, 0, 0, {}},
                 {0x01, 23, 516000, 0, 0, {}},
                 {0x01, 23, 524000, 0, 0, {}},
                 {0x01, 6, 1, 0, 0, {}}};
  for (uint32_t k = 1; k <= 1001; ++k) {
    char nombre[4] = {};
    std::snprintf(nombre, sizeof nombre, "%03u", k % 1000);
    mil.tomas.push_back(Toma(nombre, Palabras_Toma_Medidor(mil, nueva), uint16_t(k)));
  }

  Segmento_Log_Prueba otra = sin;
  otra.nombre1 = "SING";
  otra.nombre2 = "PS";
  otra.tomas = {Toma("0020", Palabras_Toma_Medidor(sin, nueva), 0x20)};
  return {todos, sin, mil, otra};
}

// The store's block of an outlet from the meter's data: the name grown to 15 words (with the
// numbering of segments of more than 999 outlets), the words, the time stamp.
std::vector<uint16_t> Bloque_Esperado(const Segmento_Log_Prueba& s, size_t k) {
  std::vector<uint16_t> v(15, 0);
  std::string nombre = s.tomas[k].nombre;
  if (s.tomas.size() > 999) nombre = (k + 1 <= 1000 ? "0" : "1") + nombre.substr(0, 3);
  for (size_t i = 0; i < nombre.size() && i < 4; ++i)
    v[i / 2] |= uint16_t(uint8_t(nombre[i]) << (i % 2 ? 8 : 0));
  v.insert(v.end(), s.tomas[k].palabras.begin(), s.tomas[k].palabras.end());
  if (s.indicadores & 2) v.insert(v.end(), s.tomas[k].fecha.begin(), s.tomas[k].fecha.end());
  return v;
}

// The .Q7X file of the segments in the given order, from the file layout: each channel's words
// by the file's table, the first ones the store holds and zeros after them.
std::vector<uint8_t> Fichero_Esperado(const std::vector<Segmento_Log_Prueba>& segs, bool nueva,
                                      const Fichero_Logs_Prueba& cabecera) {
  std::vector<uint8_t> v = cabecera.Cabecera();
  for (const Segmento_Log_Prueba& s : segs) {
    Anhadir_Cabecera_Log(v, s.nombre1, s.nombre2, s.indicadores, uint16_t(s.canales.size()),
                         uint16_t(s.tomas.size()), s.mes, s.anho, s.dia, s.hora, s.minuto,
                         s.clase, s.reservado);
    for (const Canal_Log_Prueba& c : s.canales) {
      Tipo_CanalLog guardado;
      guardado.Tipo = c.tipo;
      Poner_Configuracion(guardado, c.config.data());
      std::array<uint8_t, 10> config;
      std::memcpy(config.data(), guardado.Configuracion, 10);
      const bool frecuencia = c.indicadores & 1;
      Anhadir_Canal_Fichero(v, c.indicadores, c.tipo, frecuencia ? c.frecuencia : 0,
                            frecuencia ? "" : std::string(1, char(c.canal)),
                            frecuencia ? "" : std::string(1, char(c.plan)), config);
    }
    for (size_t k = 0; k < s.tomas.size(); ++k) {
      const std::vector<uint16_t> bloque = Bloque_Esperado(s, k);
      for (size_t i = 0; i < 15; ++i) Anhadir_U16(v, bloque[i]);
      size_t p = 15;
      for (const Canal_Log_Prueba& c : s.canales) {
        const uint32_t en_fichero = Palabras_Canal_Fichero(c.tipo, c.indicadores, false);
        const uint32_t en_almacen = Palabras_Canal_Descarga(c.tipo, c.indicadores, nueva);
        for (uint32_t i = 0; i < en_fichero; ++i)
          Anhadir_U16(v, i < en_almacen ? bloque[p + i] : 0);
        p += en_almacen;
      }
      for (; p < bloque.size(); ++p) Anhadir_U16(v, bloque[p]);
    }
    if (s.indicadores & 1) {
      Anhadir_U32(v, uint32_t(s.tomas.back().latitud));
      Anhadir_U32(v, uint32_t(s.tomas.back().longitud));
    }
  }
  return v;
}

std::vector<uint8_t> Mapa_Imagen(const std::vector<uint8_t>& imagen) {
  return Mapa_Ocupacion(uint32_t(imagen.size() / 32));
}

}  // namespace

class Descarga_Logs : public Prueba_Medidor, public ::testing::WithParamInterface<Firmware> {};

TEST_P(Descarga_Logs, DescargaOrdenaAgrupaYGuarda) {
  const Firmware& f = GetParam();
  const std::vector<Segmento_Log_Prueba> segs = Segmentos_Medidor(f.nueva);
  const std::vector<uint8_t> imagen = Imagen_Medidor(segs);
  ASSERT_GT(imagen.size() + 0x400, 2u * 0x10000);  // runs into bank 0x26
  Medidor->Poner_Memoria(0x24, 4, Mapa_Imagen(imagen));
  Medidor->Poner_Memoria(0x24, 0x400, imagen);
  ASSERT_TRUE(Conectar());
  Conexion->Version_Medidor = f.version;
  Medidor->Borrar_Tramas();

  TDatalogs_logs logs;
  Poner_Identidad(logs.Identidad, "02/11/2024", "18:30", f.modelo, f.version, "00112233445566");
  ASSERT_TRUE(logs.Descargar());
  Desconectar();
  EXPECT_EQ(logs.Bytes_Totales, imagen.size());

  // The reads: 16 of the allocation map, then the image in requests of 240 or 1024 bytes.
  std::vector<std::vector<uint8_t>> lecturas;
  for (const auto& t : Medidor->Tramas())
    if (!t.empty() && (t[0] == 0x01 || t[0] == 0x11)) lecturas.push_back(t);
  ASSERT_GT(lecturas.size(), 17u);
  uint32_t total = 0;
  std::set<uint8_t> bancos;
  bool tras_fin_de_banco = false;  // a request across a bank end goes as two frames
  for (size_t i = 16; i < lecturas.size(); ++i) {
    const auto& t = lecturas[i];
    EXPECT_EQ(t[0], f.corta ? 0x01 : 0x11);
    const uint32_t offset = t[2] | t[3] << 8;
    const uint32_t n = f.corta ? t[4] : uint32_t(t[4]) << 8 | t[5];
    const bool fin_de_banco = offset + n == 0x10000;
    if (i + 1 < lecturas.size() && !fin_de_banco && !tras_fin_de_banco) {
      EXPECT_EQ(n, f.corta ? 240u : 1024u) << "request " << i;
    }
    tras_fin_de_banco = fin_de_banco;
    total += n;
    bancos.insert(t[1]);
  }
  EXPECT_EQ(total, imagen.size());
  EXPECT_EQ(bancos, std::set<uint8_t>({0x24, 0x25, 0x26}));

  // Sorted by joined name and grouped: MIL | SINGPS SINGPS | TODOSCLASES.
  ASSERT_TRUE(logs.OrdenaLogs());
  logs.Indexar_Logs();
  ASSERT_EQ(logs.Num_Segmentos, 4u);
  const std::vector<Segmento_Log_Prueba> ordenados = {segs[2], segs[1], segs[3], segs[0]};
  for (uint32_t s = 0; s < 4; ++s)
    EXPECT_EQ(logs.Nombre_Segmento(s), ordenados[s].nombre1 + ordenados[s].nombre2);
  EXPECT_STREQ(logs.Segmentos[2].Nombre1, "SING");  // the later one in meter order stays second
  ASSERT_EQ(logs.Num_Logs, 3u);
  EXPECT_EQ(logs.Primer_Segmento, std::vector<uint32_t>({0, 1, 3}));
  EXPECT_EQ(logs.Segmentos[1].Continua, 1);

  for (uint32_t s = 0; s < 4; ++s) {
    SCOPED_TRACE(logs.Nombre_Segmento(s));
    const Tipo_Log& seg = logs.Segmentos[s];
    const Segmento_Log_Prueba& p = ordenados[s];
    EXPECT_EQ(seg.Num_Tomas, p.tomas.size());
    EXPECT_EQ(seg.Latitud, (p.indicadores & 1) ? p.tomas.back().latitud : 0);
    for (uint32_t k = 0; k < seg.Num_Tomas; ++k) {
      Tipo_Toma t = logs.Toma(s, k);
      ASSERT_EQ(std::vector<uint16_t>(t.Palabras, t.Palabras + t.Num_Palabras), Bloque_Esperado(p, k))
          << "outlet " << k;
    }
  }
  EXPECT_EQ(logs.Toma(0, 1000).Nombre(), "1001");
  // Time stamp words of the first outlet of the all-classes segment: day, month, year, hour...
  Tipo_Toma t = logs.Toma(3, 0);
  EXPECT_EQ(t.Palabras[t.Num_Palabras - 3], 0x0301);

  const std::string ruta = Fichero_Temporal(std::string(f.nombre) + ".Q7X");
  ASSERT_TRUE(logs.Guardar_Fichero(ruta));
  Fichero_Logs_Prueba cab;
  cab.fecha = "02/11/2024", cab.hora = "18:30", cab.modelo = f.modelo, cab.firmware = f.version;
  cab.identificador = "00112233445566";
  EXPECT_EQ(Leer_Bytes_Fichero(ruta), Fichero_Esperado(ordenados, f.nueva, cab));

  // Read back: the same logs.
  TDatalogs_logs leido;
  ASSERT_EQ(leido.Abrir_Fichero(ruta), 2);
  leido.OrdenaLogs();
  leido.Indexar_Logs();
  EXPECT_EQ(leido.Num_Logs, 3u);
  EXPECT_EQ(leido.Toma(0, 1000).Nombre(), "1001");
  EXPECT_EQ(leido.Segmentos[3].Longitud, segs[0].tomas.back().longitud);
}

INSTANTIATE_TEST_SUITE_P(Firmware, Descarga_Logs, ::testing::ValuesIn(Firmwares),
                         [](const auto& i) { return std::string(i.param.nombre); });

// Without data in use: no image request, the window opens and closes, no segment.
TEST_F(Prueba_Medidor, DescargaLogsSinDatos) {
  Medidor->Poner_Memoria(0x24, 4, std::vector<uint8_t>(1020, 0xFF));
  ASSERT_TRUE(Conectar());
  Conexion->Version_Medidor = "1.30.00000";
  Medidor->Borrar_Tramas();
  Progreso_Sin_Ventana progreso;
  Poner_Progreso(Ventana_Transferencia::Lectura_Logs, &progreso);
  TDatalogs_logs logs;
  EXPECT_TRUE(logs.Descargar());
  Poner_Progreso(Ventana_Transferencia::Lectura_Logs, nullptr);
  EXPECT_EQ(logs.Num_Segmentos, 0u);
  EXPECT_EQ(progreso.Veces_Iniciado, 1);
  EXPECT_FALSE(progreso.Abierto);
  size_t lecturas = 0;
  for (const auto& t : Medidor->Tramas()) lecturas += !t.empty() && t[0] == 0x11;
  EXPECT_EQ(lecturas, 16u);
}

// A meter that stops answering in the middle of the image: false, nothing stored.
TEST_F(Prueba_Medidor, DescargaLogsCortadaPorElMedidor) {
  const std::vector<uint8_t> imagen = Imagen_Medidor(Segmentos_Medidor(false));
  Medidor->Poner_Memoria(0x24, 4, Mapa_Imagen(imagen));
  Medidor->Poner_Memoria(0x24, 0x400, imagen);
  ASSERT_TRUE(Conectar());
  Conexion->Version_Medidor = "1.30.00000";
  Medidor->Poner_Fallo(Fallo::Corte_Tras_Bytes, 20000);
  TDatalogs_logs logs;
  EXPECT_FALSE(logs.Descargar());
  EXPECT_EQ(logs.Num_Segmentos, 0u);
}
