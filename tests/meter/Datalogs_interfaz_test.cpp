// The data facade: the data-log download end to end against the simulated meter (channel names,
// frequencies, type-26 expansion), the 1-based accessors, the edits and deletes, the identity
// header, the meter's plan-table region, and the sharing of the plans store.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Constructor_Logs.h"
#include "Datalogs_interfaz.h"
#include "Entorno_Logs.h"
#include "Globales.h"
#include "apoyo_planes.h"

namespace {

Canal_Prueba Canal(uint32_t frecuencia, const std::string& nombre, uint16_t ancho = 8000,
                   uint16_t offset = 0) {
  return {frecuencia, nombre, 0, ancho, 0,
          {0, 0, 0, static_cast<uint8_t>(offset), static_cast<uint8_t>(offset >> 8)}};
}

// Plans laid out as the meter keeps them: blocks one after another from 0x1E0590, the last plan
// in bank 0x1F.
Conjunto_Prueba Conjunto(std::vector<Plan_Prueba> planes, uint8_t zona = 0) {
  Conjunto_Prueba c;
  c.version = 0x0175;
  c.zona = zona;
  uint32_t direccion = TDatalogs_planes::Direccion_Canales;
  for (size_t i = 0; i < planes.size(); ++i) {
    planes[i].direccion = i + 1 == planes.size() ? TDatalogs_planes::Direccion_Banco_1F : direccion;
    direccion += static_cast<uint32_t>(planes[i].canales.size()) * 26;
  }
  c.planes = std::move(planes);
  return c;
}

// The plans of the naming test: analogue channels with and without an offset, the North-American
// dish families, and a plan in bank 0x1F.
Conjunto_Prueba Planes_Nombres() {
  return Conjunto({
      {0, "EUROPA", 0, {Canal(474000, "E0", 8000, 16), Canal(482000, "E1", 7000)}, {0, 0}},
      {2, "Dish 500", 0, {Canal(12200000, "12R"), Canal(12300000, "12L")}, {0, 0}},
      {6, "DishPro", 0, {Canal(12400000, "R1"), Canal(12500000, "L1")}, {0, 0}},
      {0x0A, "DirTV Ka", 0, {Canal(19000000, "K1")}, {0, 0}},
      {2, "DirTV", 0, {Canal(12000000, "K2")}, {0, 0}},
      {2, "ASTRA", 0, {Canal(11700000, "A1")}, {0, 0}},
  });
}

// The measurement words a channel takes in the meter.
uint32_t Palabras(const Canal_Log_Prueba& c) {
  return Palabras_Canal_Descarga(c.tipo, c.indicadores, false);
}

Canal_Log_Prueba Por_Plan(uint8_t tipo, uint8_t plan, uint8_t canal) {
  Canal_Log_Prueba c;
  c.tipo = tipo;
  c.plan = plan;
  c.canal = canal;
  return c;
}

Canal_Log_Prueba Por_Frecuencia(uint8_t tipo, uint32_t frecuencia) {
  Canal_Log_Prueba c;
  c.indicadores = 0x01;
  c.tipo = tipo;
  c.frecuencia = frecuencia;
  return c;
}

// Meter with plans and data logs in memory, and a facade to download them.
using Facade_Medidor = Prueba_Medidor_Logs;

struct Caso_Nombre {
  Canal_Log_Prueba canal;
  const char* plan;
  const char* nombre;
  uint32_t frecuencia_usa;     // with Zona_USA
  uint32_t frecuencia_europa;  // without
};

}  // namespace

TEST_F(Facade_Medidor, DescargarLogsNombraLosCanalesYConvierteLasFrecuencias) {
  const Caso_Nombre casos[] = {
      // Analogue: vision carrier = channel + 1250 - bandwidth / 2 + offset, in both regions.
      {Por_Plan(0, 0, 0), "EUROPA", "E0", 474000 + 1250 - 4000 + 16, 474000 + 1250 - 4000 + 16},
      {Por_Plan(11, 0, 1), "EUROPA", "E1", 482000 + 1250 - 3500, 482000 + 1250 - 3500},
      // Dish, flag bit 2 clear: with "R" f - 11250000, else 14350000 - f.
      {Por_Plan(3, 1, 0), "Dish 500", "12R", 12200000 - 11250000, 12200000},
      {Por_Plan(5, 1, 1), "Dish 500", "12L", 14350000 - 12300000, 12300000},
      // Dish, flag bit 2 set: f - 10750000, or 13850000 - f.
      {Por_Plan(7, 2, 0), "DishPro", "R1", 12400000 - 10750000, 12400000},
      {Por_Plan(10, 2, 1), "DishPro", "L1", 13850000 - 12500000, 12500000},
      // DirTV: flag bit 3 set f - 18050000, clear f - 11250000.
      {Por_Plan(12, 3, 0), "DirTV Ka", "K1", 19000000 - 18050000, 19000000},
      {Por_Plan(14, 4, 0), "DirTV", "K2", 12000000 - 11250000, 12000000},
      // Neither family, and a type the rules leave alone.
      {Por_Plan(3, 5, 0), "ASTRA", "A1", 11700000, 11700000},
      {Por_Plan(1, 1, 0), "Dish 500", "12R", 12200000, 12200000},
      // A plan the meter does not have, and a channel past the plan's last one.
      {Por_Plan(3, 6, 0), "?", "?", 0, 0},
      {Por_Plan(3, 0, 2), "EUROPA", "?", 0, 0},
      // Given by frequency: no names, frequency as given.
      {Por_Frecuencia(3, 11000000), "-", "-", 11000000, 11000000},
  };
  Segmento_Log_Prueba seg;
  seg.nombre1 = "NOMBRES";
  uint32_t palabras = 0;
  for (const Caso_Nombre& c : casos) {
    seg.canales.push_back(c.canal);
    palabras += Palabras(c.canal);
  }
  seg.tomas = {{"0001", Palabras_Serie(palabras, 1), {}, 0, 0}};
  Servir_Planes(Planes_Nombres());
  Servir_Logs({seg});
  ASSERT_TRUE(Conectar_Medidor());

  for (bool usa : {true, false}) {
    SCOPED_TRACE(usa ? "USA" : "Europe");
    Zona_USA = usa;
    TDatalogs_interfaz facade;
    facade.Modelo = "Q7X TOPVIEW EXTRA";
    facade.Firmware = "1.30.00002";
    ASSERT_TRUE(facade.Descargar_Logs());
    EXPECT_EQ(facade.Falta_Plan, 1);
    EXPECT_EQ(facade.Planes->Num_Planes, 6u);
    ASSERT_EQ(facade.Numero_Logs(), 1);
    ASSERT_EQ(facade.Numero_Canales_Toma(1, 1), static_cast<int>(std::size(casos)));
    std::string fecha, hora, modelo, firmware, id;
    facade.Cabecera_Logs(fecha, hora, modelo, firmware, id);
    EXPECT_EQ(modelo, "Q7X TOPVIEW");  // cut to the field's 11 characters
    for (size_t i = 0; i < std::size(casos); ++i) {
      SCOPED_TRACE("channel " + std::to_string(i + 1));
      std::string plan, nombre;
      int frecuencia = -1;
      uint8_t tipo = 0xFF, ajuste = 0xFF, config[10];
      facade.Datos_Canal(1, 1, static_cast<int>(i + 1), plan, nombre, frecuencia, tipo, ajuste,
                         config);
      EXPECT_EQ(plan, casos[i].plan);
      EXPECT_EQ(nombre, casos[i].nombre);
      EXPECT_EQ(static_cast<uint32_t>(frecuencia),
                usa ? casos[i].frecuencia_usa : casos[i].frecuencia_europa);
      EXPECT_EQ(tipo, casos[i].canal.tipo);
    }
  }
}

TEST_F(Facade_Medidor, DescargarLogsSinPlanesNoLeeLosLogs) {
  Conjunto_Prueba c = Planes_Nombres();
  Bytes cabecera = c.Cabecera();
  cabecera[0] = 0, cabecera[1] = 201;  // more plans than a store holds
  Medidor->Poner_Memoria(0x1E, 0, cabecera);
  Segmento_Log_Prueba seg;
  seg.nombre1 = "X";
  seg.canales = {Por_Frecuencia(6, 1)};
  seg.tomas = {{"0001", {7}, {}, 0, 0}};
  Servir_Logs({seg});
  ASSERT_TRUE(Conectar_Medidor());
  TDatalogs_interfaz facade;
  EXPECT_FALSE(facade.Descargar_Logs());
  EXPECT_EQ(facade.Numero_Logs(), 0);
  EXPECT_EQ(facade.Logs->Num_Segmentos, 0u);
}

// ---- Type-26 expansion ---------------------------------------------------------------------------

namespace {

const Canal_Prueba Canales_MUX[] = {Canal(506000, "M0"), Canal(514000, "M1", 7000),
                                    Canal(522000, "MUX-22-LARGO")};

// Entry j of a type-26 measurement: analogue flag on odd entries, channels 0-2 of the plan and,
// last, a channel the plan lacks.
uint16_t Marca(int j) { return static_cast<uint16_t>(j % 2); }
uint16_t Numero(int j) { return static_cast<uint16_t>(j == 9 ? 7 : j % 3); }
uint16_t Valor(int canal, int toma, int j) {
  return static_cast<uint16_t>(0x4000 + 0x100 * canal + 0x10 * toma + j);
}

std::vector<uint16_t> Descargadas(int canal, int toma) {
  std::vector<uint16_t> v;
  for (int j = 0; j < 10; ++j) {
    v.push_back(static_cast<uint16_t>(Numero(j) << 8 | Marca(j)));
    v.push_back(Valor(canal, toma, j));
  }
  return v;
}

// The hundred words of the expansion, from the plan's channels.
std::vector<uint16_t> Expandidas(int canal, int toma) {
  std::vector<uint16_t> v;
  for (int j = 0; j < 10; ++j) {
    uint8_t nombre[13] = {'?'};
    uint32_t f = 0;
    if (Numero(j) < 3) {
      const Canal_Prueba& c = Canales_MUX[Numero(j)];
      std::memcpy(nombre, c.nombre.c_str(), c.nombre.size());
      f = c.frecuencia + (Marca(j) == 1 ? 1250 - c.ancho_banda / 2 : 0);
    }
    v.push_back(static_cast<uint16_t>(Marca(j) << 8 | nombre[0]));
    for (int i = 1; i <= 6; ++i) v.push_back(static_cast<uint16_t>(nombre[2 * i - 1] << 8 | nombre[2 * i]));
    v.push_back(static_cast<uint16_t>(f));
    v.push_back(static_cast<uint16_t>(f >> 16));
    v.push_back(Valor(canal, toma, j));
  }
  return v;
}

std::vector<uint16_t> Nombre_Toma(const std::string& nombre) {
  std::vector<uint16_t> v(15, 0);
  for (size_t i = 0; i < nombre.size(); ++i)
    v[i / 2] |= static_cast<uint16_t>(static_cast<uint8_t>(nombre[i]) << (i % 2 ? 8 : 0));
  return v;
}

void Anhadir(std::vector<uint16_t>& v, const std::vector<uint16_t>& w) {
  v.insert(v.end(), w.begin(), w.end());
}

}  // namespace

// A segment of two outlets whose second and third channels are type 26, followed by another
// segment: every outlet gets each type-26 channel expanded in place, and nothing after moves out
// of line. Saved and read back, the file keeps the expanded entries.
TEST_F(Facade_Medidor, ExpansionTipo26EnCadaTomaYEnSuPosicion) {
  const std::array<uint16_t, 3> fechas[] = {{0x0B02, 0x1218, 0x0005}, {0x0B03, 0x1318, 0x0106}};
  Segmento_Log_Prueba t26;
  t26.nombre1 = "T26";
  t26.indicadores = 0x02;  // time stamps
  t26.canales = {Por_Frecuencia(1, 474000), Por_Plan(26, 1, 0), Por_Plan(26, 1, 2)};
  for (int k = 0; k < 2; ++k) {
    std::vector<uint16_t> w = Palabras_Serie(4, static_cast<uint16_t>(0x10 + k));
    Anhadir(w, Descargadas(1, k));
    Anhadir(w, Descargadas(2, k));
    t26.tomas.push_back({"000" + std::to_string(k + 1), w, fechas[k], 0, 0});
  }
  Segmento_Log_Prueba otro;
  otro.nombre1 = "ZZ";
  otro.canales = {Por_Frecuencia(6, 1)};
  otro.tomas = {{"0101", {0x7771}, {}, 0, 0}, {"0102", {0x7772}, {}, 0, 0}};

  Servir_Planes(Conjunto({{0, "EUROPA", 0, {Canal(474000, "E0")}, {0, 0}},
                          {0, "MUX", 0, {std::begin(Canales_MUX), std::end(Canales_MUX)}, {0, 0}}}));
  Servir_Logs({t26, otro});
  ASSERT_TRUE(Conectar_Medidor());
  TDatalogs_interfaz facade;
  ASSERT_TRUE(facade.Descargar_Logs());
  EXPECT_EQ(facade.Falta_Plan, 0);  // an entry naming a channel the plan lacks only reads "?"
  ASSERT_EQ(facade.Numero_Logs(), 2);

  std::vector<std::vector<uint16_t>> bloques;
  for (int k = 0; k < 2; ++k) {
    std::vector<uint16_t> b = Nombre_Toma(t26.tomas[k].nombre);
    Anhadir(b, Palabras_Serie(4, static_cast<uint16_t>(0x10 + k)));
    Anhadir(b, Expandidas(1, k));
    Anhadir(b, Descargadas(1, k));
    Anhadir(b, Expandidas(2, k));
    Anhadir(b, Descargadas(2, k));
    Anhadir(b, {fechas[k].begin(), fechas[k].end()});
    bloques.push_back(b);
  }
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE("outlet " + std::to_string(k + 1));
    const uint16_t* w = facade.Medidas_Toma(1, k + 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(std::vector<uint16_t>(w, w + bloques[k].size()), bloques[k]);
    const uint16_t* f = facade.Fecha_Toma(1, k + 1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::vector<uint16_t>(f, f + 3), std::vector<uint16_t>(fechas[k].begin(), fechas[k].end()));
  }
  EXPECT_EQ(facade.Logs->Segmentos[0].Palabras_Toma, bloques[0].size());
  for (int k = 0; k < 2; ++k) {
    const uint16_t* w = facade.Medidas_Toma(2, k + 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w[15], 0x7771 + k);
  }
  // A second expansion finds nothing left to expand.
  const std::vector<uint16_t> antes = facade.Logs->Medidas;
  facade.Expandir_Medidas_Tipo26(1);
  EXPECT_EQ(facade.Logs->Medidas, antes);

  // The file carries 100 words for a type-26 channel: the expanded entries.
  Carpeta_Temporal carpeta;
  ASSERT_TRUE(facade.Guardar_Logs(carpeta.Ruta("t26.Q7X")));
  TDatalogs_interfaz leido;
  ASSERT_EQ(leido.Abrir_Logs(carpeta.Ruta("t26.Q7X")), 2);
  for (int k = 0; k < 2; ++k) {
    std::vector<uint16_t> b = Nombre_Toma(t26.tomas[k].nombre);
    Anhadir(b, Palabras_Serie(4, static_cast<uint16_t>(0x10 + k)));
    Anhadir(b, Expandidas(1, k));
    Anhadir(b, Expandidas(2, k));
    Anhadir(b, {fechas[k].begin(), fechas[k].end()});
    const uint16_t* w = leido.Medidas_Toma(1, k + 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(std::vector<uint16_t>(w, w + b.size()), b) << "outlet " << k + 1;
  }
}

// ---- Accessors -----------------------------------------------------------------------------------

namespace {

// A store parsed from a meter image, sorted and grouped as a download leaves it: log "A" of two
// segments (3 outlets of 2 channels, then 4 outlets of 1 channel), log "B" of one segment.
class Facade_Logs : public ::testing::Test {
 protected:
  void SetUp() override {
    Segmento_Log_Prueba a1;
    a1.nombre1 = "A";
    a1.indicadores = 0x03;  // position and time stamps
    a1.dia = 2, a1.mes = 11, a1.anho = 24, a1.hora = 9, a1.minuto = 5, a1.clase = 4;
    Canal_Log_Prueba c1 = Por_Frecuencia(0x83, 474000);
    c1.indicadores = 0x01 | 0x04 | 0x20;  // setting 2, bits 4-5 = 2
    for (uint8_t i = 0; i < 10; ++i) c1.config[i] = static_cast<uint8_t>(0xA0 + i);
    Canal_Log_Prueba c2 = Por_Frecuencia(0x03, 482000);
    c2.indicadores = 0x01 | 0x40;  // extra value
    a1.canales = {c1, c2};
    const uint32_t w1 = Palabras(c1) + Palabras(c2);
    a1.tomas = {{"0012", Palabras_Serie(w1, 1), {1, 2, 3}, 40000000, -3000000},
                {"", Palabras_Serie(w1, 2), {4, 5, 6}, 40000000, -3000000},
                {"0014", Palabras_Serie(w1, 3), {7, 8, 9}, 40000001, -3000001}};
    Segmento_Log_Prueba a2;
    a2.nombre1 = "A";
    a2.canales = {Por_Frecuencia(6, 1)};
    for (uint16_t k = 0; k < 4; ++k)
      a2.tomas.push_back({"01" + std::to_string(k), {static_cast<uint16_t>(0x5500 + k)}, {}, 0, 0});
    Segmento_Log_Prueba b;
    b.nombre1 = "B";
    b.canales = {Por_Frecuencia(6, 2)};
    b.tomas = {{"0200", {0x6600}, {}, 0, 0}};

    Memoria_Logs_Prueba memoria(Imagen_Medidor({a1, b, a2}));
    ASSERT_TRUE(facade.Logs->Descargar(memoria));
    facade.Logs->OrdenaLogs();
    facade.Logs->Indexar_Logs();
    ASSERT_EQ(facade.Numero_Logs(), 2);
  }
  TDatalogs_interfaz facade;
};

}  // namespace

TEST_F(Facade_Logs, ListasDeLogsYTomas) {
  int n = -1;
  const std::vector<std::string>* logs = facade.Lista_Logs(n);
  ASSERT_NE(logs, nullptr);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(*logs, std::vector<std::string>({"A", "B"}));

  const std::vector<std::string>* tomas = facade.Lista_Tomas(1, n, 1);
  ASSERT_NE(tomas, nullptr);
  EXPECT_EQ(*tomas, std::vector<std::string>({"0012", "0", "0014", "010", "011", "012", "013"}));
  EXPECT_EQ(n, 7);
  EXPECT_EQ(facade.Lista_Tomas(3, n, 1), nullptr);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(facade.Numero_Tomas(1), 7);
  EXPECT_EQ(facade.Numero_Tomas(2), 1);
  EXPECT_EQ(facade.Numero_Tomas(0), 0);
  EXPECT_EQ(facade.Clase_Log(1), 4);
  EXPECT_EQ(facade.Clase_Log(3), 0);
}

// Outlet numbers run on across the segments of a log.
TEST_F(Facade_Logs, BusquedaDeTomaEntreSegmentos) {
  struct Caso {
    int log, toma;
    int segmento, k;  // -1: out of range
    int canales;
  } casos[] = {
      {1, 1, 0, 0, 2}, {1, 3, 0, 2, 2}, {1, 4, 1, 0, 1}, {1, 5, 1, 1, 1}, {1, 7, 1, 3, 1},
      {1, 8, -1, 0, 0}, {1, 0, -1, 0, 0}, {2, 1, 2, 0, 1}, {2, 2, -1, 0, 0}, {0, 1, -1, 0, 0},
      {3, 1, -1, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE("log " + std::to_string(c.log) + " outlet " + std::to_string(c.toma));
    uint16_t* w = facade.Medidas_Toma(c.log, c.toma);
    EXPECT_EQ(facade.Numero_Canales_Toma(c.log, c.toma), c.canales);
    if (c.segmento < 0) {
      EXPECT_EQ(w, nullptr);
      EXPECT_EQ(facade.Fecha_Toma(c.log, c.toma), nullptr);
      continue;
    }
    EXPECT_EQ(w, facade.Logs->Toma(static_cast<uint32_t>(c.segmento), static_cast<uint32_t>(c.k)).Palabras);
  }
  const uint16_t* fecha = facade.Fecha_Toma(1, 2);
  ASSERT_NE(fecha, nullptr);
  EXPECT_EQ(std::vector<uint16_t>(fecha, fecha + 3), std::vector<uint16_t>({4, 5, 6}));
  EXPECT_EQ(facade.Medidas_Toma(1, 6)[15], 0x5502);
}

TEST_F(Facade_Logs, DatosDeCanalYDelSegmento) {
  std::string plan = "x", nombre = "x";
  int frecuencia = -1;
  uint8_t tipo = 0xFF, ajuste = 0xFF, config[10] = {};
  facade.Datos_Canal(1, 2, 1, plan, nombre, frecuencia, tipo, ajuste, config);
  EXPECT_EQ(plan, "-");
  EXPECT_EQ(nombre, "-");
  EXPECT_EQ(frecuencia, 474000);
  EXPECT_EQ(tipo, 0x83);
  EXPECT_EQ(ajuste, 2);
  EXPECT_EQ(config[9], 0xA9);
  uint8_t bits = 0xFF;
  facade.Bits_Canal(1, 2, 1, bits);
  EXPECT_EQ(bits, 2);
  EXPECT_EQ(facade.Valor_Extra_Canal(1, 2, 1), 0);
  EXPECT_EQ(facade.Valor_Extra_Canal(1, 2, 2), 1);

  // Channel 3 of a 2-channel segment: only frequency and type are touched.
  plan = "p", nombre = "n", ajuste = 7;
  facade.Datos_Canal(1, 2, 3, plan, nombre, frecuencia, tipo, ajuste, config);
  EXPECT_EQ(frecuencia, 0);
  EXPECT_EQ(tipo, 0);
  EXPECT_EQ(plan, "p");
  EXPECT_EQ(nombre, "n");
  EXPECT_EQ(ajuste, 7);
  bits = 9;
  facade.Bits_Canal(1, 2, 3, bits);
  EXPECT_EQ(bits, 9);

  EXPECT_EQ(facade.Fecha_Log(0), "2/11/24");
  EXPECT_EQ(facade.Hora_Log(0), "9:5");
  EXPECT_TRUE(facade.Tiene_GPS(0));
  EXPECT_FALSE(facade.Tiene_GPS(1));
  EXPECT_EQ(facade.Latitud_Log(0), 40000001);
  EXPECT_EQ(facade.Longitud_Log(0), -3000001);
  EXPECT_EQ(facade.Fecha_Log(3), "");
  EXPECT_EQ(facade.Latitud_Log(3), 0xFFFF);
}

// Bit 7 of the stored type stays as it was.
TEST_F(Facade_Logs, ModificarCanalConservaElBit7) {
  struct Caso {
    int canal;
    uint8_t antes, despues;
  } casos[] = {{1, 0x83, 0x85}, {2, 0x03, 0x05}};
  for (const Caso& c : casos) {
    std::string plan, nombre;
    int frecuencia;
    uint8_t tipo, ajuste, config[10];
    facade.Modificar_Canal(1, 1, c.canal, plan, nombre, frecuencia, tipo, ajuste, config, 5);
    EXPECT_EQ(tipo, c.antes);
    facade.Datos_Canal(1, 3, c.canal, plan, nombre, frecuencia, tipo, ajuste, config);
    EXPECT_EQ(tipo, c.despues);
  }
}

TEST_F(Facade_Logs, BorrarLogQuitaTodosSusSegmentos) {
  // Three consecutive segments of one name.
  facade.Logs->Segmentos.insert(facade.Logs->Segmentos.begin() + 1, facade.Logs->Segmentos[0]);
  facade.Logs->Num_Segmentos += 1;
  facade.Logs->Indexar_Logs();
  ASSERT_EQ(facade.Numero_Tomas(1), 10);
  facade.Borrar_Log("A");
  EXPECT_EQ(facade.Logs->Num_Segmentos, 1u);
  facade.Logs->Reindexar_Logs();
  int n;
  EXPECT_EQ(*facade.Lista_Logs(n), std::vector<std::string>({"B"}));
  EXPECT_EQ(facade.Medidas_Toma(1, 1)[15], 0x6600);
  facade.Borrar_Log("ninguno");
  EXPECT_EQ(facade.Logs->Num_Segmentos, 1u);
}

TEST_F(Facade_Logs, ListaLogsCortaElNombreEnTodosLosSegmentosDelLog) {
  // Two segments of one log whose name fields are full; the list shows 29 characters of each,
  // and every segment of the log keeps that one name.
  facade.Logs->Segmentos.insert(facade.Logs->Segmentos.begin() + 1, facade.Logs->Segmentos[0]);
  facade.Logs->Num_Segmentos += 1;
  facade.Logs->Indexar_Logs();
  for (uint32_t s : {0u, 1u}) {
    std::memset(facade.Logs->Segmentos[s].Nombre1, 'X', 30);
    std::memset(facade.Logs->Segmentos[s].Nombre2, 'Y', 30);
  }
  int n;
  EXPECT_EQ(facade.Lista_Logs(n)->at(0), std::string(29, 'X') + std::string(29, 'Y'));
  EXPECT_EQ(facade.Logs->Nombre_Segmento(1), facade.Logs->Nombre_Segmento(0));
  EXPECT_NE(facade.Logs->Nombre_Segmento(2), facade.Logs->Nombre_Segmento(0));
}

// ---- Graph-log deletes ---------------------------------------------------------------------------

namespace {
void Poner_GLog(TDatalogs_glogs& g, int i, const std::string& nombre, std::vector<uint8_t> claves) {
  Tipo_GLog& glog = g.Tabla_GLogs[i];
  std::memset(glog.Nombre, 0, sizeof glog.Nombre);
  std::memcpy(glog.Nombre, nombre.data(), nombre.size());
  std::memset(glog.Claves, Fin_Claves, sizeof glog.Claves);
  std::copy(claves.begin(), claves.end(), glog.Claves);
}
void Poner_Grafica(TDatalogs_glogs& g, int i, uint8_t clave, const std::string& nombre) {
  std::memset(g.Graficas[i].Nombre, 0, sizeof g.Graficas[i].Nombre);
  std::memcpy(g.Graficas[i].Nombre, nombre.data(), nombre.size());
  g.Graficas[i].Clave = clave;
}
std::vector<uint8_t> Claves(const Tipo_GLog& glog) {
  return {glog.Claves, glog.Claves + Numero_Claves(glog)};
}
}  // namespace

TEST(Facade_GLogs, BorrarGLogYGrafica) {
  TDatalogs_interfaz facade;
  TDatalogs_glogs& g = *facade.GLogs;
  Poner_GLog(g, 0, "A", {1, 2});
  Poner_GLog(g, 1, "A", {3});
  Poner_GLog(g, 2, "B", {1, 2, 3, 2});
  g.Num_GLogs = 3;
  facade.Borrar_GLOG("A");
  ASSERT_EQ(g.Num_GLogs, 1u);
  EXPECT_STREQ(g.Tabla_GLogs[0].Nombre, "B");

  Poner_Grafica(g, 0, 1, "uno");
  Poner_Grafica(g, 1, 2, "viejo");
  Poner_Grafica(g, 2, 2, "dos");  // the last graph with a key is the one that names it
  Poner_Grafica(g, 3, 3, "tres");
  g.Num_Graficas = 4;
  facade.Borrar_Grafica("B", "viejo");
  EXPECT_EQ(Claves(g.Tabla_GLogs[0]), std::vector<uint8_t>({1, 2, 3, 2}));
  facade.Borrar_Grafica("B", "dos");
  EXPECT_EQ(Claves(g.Tabla_GLogs[0]), std::vector<uint8_t>({1, 3}));
  facade.Borrar_Grafica("C", "uno");
  EXPECT_EQ(Claves(g.Tabla_GLogs[0]), std::vector<uint8_t>({1, 3}));
}

// A full key list whose last key goes: the list ends after 249 keys instead of finding the same
// key at its last place again and again.
TEST(Facade_GLogs, BorrarUltimaClaveDeUnaListaLlena) {
  TDatalogs_interfaz facade;
  TDatalogs_glogs& g = *facade.GLogs;
  std::vector<uint8_t> claves(Max_Claves);
  for (int i = 0; i < Max_Claves; ++i) claves[i] = static_cast<uint8_t>(i);
  Poner_GLog(g, 0, "LLENO", claves);
  g.Num_GLogs = 1;
  for (int i = 0; i < Max_Claves; ++i) Poner_Grafica(g, i, static_cast<uint8_t>(i), "g" + std::to_string(i));
  g.Num_Graficas = Max_Claves;
  facade.Borrar_Grafica("LLENO", "g249");
  claves.pop_back();
  EXPECT_EQ(Claves(g.Tabla_GLogs[0]), claves);
  facade.Borrar_Grafica("LLENO", "g0");
  claves.erase(claves.begin());
  EXPECT_EQ(Claves(g.Tabla_GLogs[0]), claves);
}

// ---- Channel plans -------------------------------------------------------------------------------

TEST(Facade_Planes, ListaDatosEdicionYBorrado) {
  Carpeta_Temporal carpeta;
  TDatalogs_interfaz facade;
  facade.Planes = Store_De(Conjunto_Dos_Bancos());  // EUROPA 3, MIO 2, ASTRA 2 in bank 0x1F
  int n;
  EXPECT_EQ(*facade.Lista_Planes(n), std::vector<std::string>({"EUROPA", "MIO", "ASTRA"}));
  EXPECT_EQ(n, 3);

  uint16_t canales = 0, indicadores = 0;
  uint8_t numero = 0, reservado[2] = {};
  std::string nombre;
  uint32_t direccion = 0;
  facade.Datos_Plan(3, canales, indicadores, numero, reservado, nombre, direccion);
  EXPECT_EQ(canales, 2);
  EXPECT_EQ(numero, 2);
  EXPECT_EQ(nombre, "ASTRA");
  EXPECT_EQ(direccion, 0x1F0000u);
  nombre = "sin tocar";
  facade.Datos_Plan(4, canales, indicadores, numero, reservado, nombre, direccion);
  EXPECT_EQ(nombre, "sin tocar");

  uint32_t frecuencia = 0;
  uint8_t alimentacion, orden;
  uint16_t ancho = 0;
  facade.Datos_Canal_Plan(3, 2, frecuencia, nombre, alimentacion, ancho, orden, reservado);
  EXPECT_EQ(frecuencia, 1108000u);
  EXPECT_EQ(nombre, "C1");
  EXPECT_EQ(ancho, 27500);
  facade.Datos_Canal_Plan(1, 1, frecuencia, nombre, alimentacion, ancho, orden, reservado);
  EXPECT_EQ(reservado[1], 2);  // first two bytes of the channel's reserved field
  EXPECT_EQ(nombre, "C0");

  // The plan in bank 0x1F: its channels are found by counting, not from its address.
  ASSERT_TRUE(facade.Editar_Canal(1, 3, 2, 12000000, "NUEVO", 1, 30000));
  EXPECT_STREQ(facade.Planes->Tabla_Canales[6].Nombre, "NUEVO");
  EXPECT_EQ(uint32_t{facade.Planes->Tabla_Canales[6].Frecuencia}, 12000000u);
  ASSERT_TRUE(facade.Borrar_Canal(1, 3, 1));
  EXPECT_EQ(facade.Planes->Num_Canales, 6u);
  facade.Datos_Canal_Plan(3, 1, frecuencia, nombre, alimentacion, ancho, orden, reservado);
  EXPECT_EQ(nombre, "NUEVO");
  EXPECT_FALSE(facade.Editar_Canal(1, 3, 2, 1, "X", 0, 1));  // ASTRA has one channel left
  EXPECT_FALSE(facade.Borrar_Canal(0, 0, 1));

  ASSERT_TRUE(facade.Anhadir_Canal(0, 1, "M9", 600000, 0, 8000, 0, 0, 0));
  EXPECT_EQ(uint16_t{facade.Planes->Tabla_Planes[1].Num_Canales}, 3);
  EXPECT_NE(facade.Borrar_Plan(0, 1), 0);
  EXPECT_EQ(*facade.Lista_Planes(n), std::vector<std::string>({"MIO", "ASTRA"}));
  EXPECT_EQ(facade.Borrar_Plan(0, 3), 0);
  ASSERT_TRUE(facade.Anhadir_Plan(1, "HOTBIRD"));
  EXPECT_EQ(*facade.Lista_Planes(n), std::vector<std::string>({"MIO", "ASTRA", "HOTBIRD"}));

  // Names as long as the records hold (11 and 13 characters, no terminator) come back whole.
  ASSERT_TRUE(facade.Anhadir_Plan(1, "ONCE_LETRAS_Y_MAS"));
  ASSERT_TRUE(facade.Anhadir_Canal(1, 3, "TRECE_LETRAS_Y_MAS", 11000000, 1, 27500, 0, 0, 3));
  facade.Datos_Plan(4, canales, indicadores, numero, reservado, nombre, direccion);
  EXPECT_EQ(nombre, "ONCE_LETRAS");
  EXPECT_EQ(facade.Lista_Planes(n)->back(), "ONCE_LETRAS");
  facade.Datos_Canal_Plan(4, 1, frecuencia, nombre, alimentacion, ancho, orden, reservado);
  EXPECT_EQ(nombre, "TRECE_LETRAS_");
  ASSERT_TRUE(facade.Editar_Canal(1, 4, 1, 11000000, "OTRO_NOMBRE_LARGO", 1, 27500));
  facade.Datos_Canal_Plan(4, 1, frecuencia, nombre, alimentacion, ancho, orden, reservado);
  EXPECT_EQ(nombre, "OTRO_NOMBRE_L");
}

// A window's facade takes the download facade's plans store; the store lives while either uses it.
TEST(Facade_Planes, AlmacenCompartidoSobreviveAlFacade) {
  auto descarga = std::make_unique<TDatalogs_interfaz>();
  descarga->Planes = Store_De(Conjunto_Dos_Bancos());
  TDatalogs_interfaz ventana;
  ventana.Planes = descarga->Planes;
  std::weak_ptr<TDatalogs_planes> compartido = descarga->Planes;
  descarga.reset();
  ASSERT_FALSE(compartido.expired());
  int n;
  EXPECT_EQ(ventana.Lista_Planes(n)->size(), 3u);
  EXPECT_FALSE(ventana.Abrir_Planes("/nonexistent/planes.C7X", ""));
  EXPECT_TRUE(compartido.expired());
  EXPECT_EQ(ventana.Planes->Num_Planes, 0u);
}

// ---- Identity header and files -------------------------------------------------------------------

TEST(Facade_Cabecera, CopiaSoloLosCaracteresDeCadaTexto) {
  TDatalogs_interfaz facade;
  facade.Poner_Cabecera(1, "01/02/2025", "10:45", "Q7X", "1.30.00002", "00112233445566");
  facade.Poner_Cabecera(1, "", "9:30", "Q7X TOPVIEW DE LUJO", "", "");
  std::string fecha, hora, modelo, firmware, id;
  facade.Cabecera_Logs(fecha, hora, modelo, firmware, id);
  EXPECT_EQ(fecha, "01/02/2025");
  EXPECT_EQ(hora, "9:305");  // the fifth byte stays
  EXPECT_EQ(modelo, "Q7X TOPVIEW");
  EXPECT_EQ(firmware, "1.30.00002");
  EXPECT_EQ(id, "00112233445566");

  facade.Poner_Cabecera(3, "03/04/2025", "11:00", "Q9X", "2.00.00001", "AABB");
  facade.Cabecera_Planes(fecha, hora, modelo, firmware, id);
  EXPECT_EQ(modelo, "Q9X");
  EXPECT_EQ(id, "AABB");
  facade.Poner_Cabecera(2, "05/06/2025", "", "G", "", "");
  EXPECT_STREQ(facade.GLogs->Identidad.Fecha, "05/06/2025");
  facade.Poner_Cabecera(4, "xx", "", "", "", "");  // no such store: nothing changes
  facade.Cabecera_Planes(fecha, hora, modelo, firmware, id);
  EXPECT_EQ(fecha, "03/04/2025");
}

TEST(Facade_Ficheros, AbrirLogsNoValidosYSinFichero) {
  Carpeta_Temporal carpeta;
  TDatalogs_interfaz facade;
  EXPECT_EQ(facade.Abrir_Logs(carpeta.Ruta("no_existe.Q7X")), 0);
  EXPECT_EQ(facade.Numero_Logs(), 0);
  std::vector<uint8_t> otro = Con_Magia("OTRA COSA 99").Cabecera();
  Escribir_Bytes_Fichero(carpeta.Ruta("otro.Q7X"), otro);
  EXPECT_EQ(facade.Abrir_Logs(carpeta.Ruta("otro.Q7X")), -1);
  EXPECT_EQ(facade.Logs->Num_Segmentos, 0u);
}

TEST(Facade_Ficheros, CadaFacadeRehaceElPlanDelMedidor) {
  TDatalogs_interfaz primero;
  const TDatalogs_planes* antes = Plan_Medidor.get();
  ASSERT_NE(antes, nullptr);
  TDatalogs_interfaz segundo;
  EXPECT_NE(Plan_Medidor.get(), nullptr);
  EXPECT_NE(Plan_Medidor.get(), antes);
}

// ---- Region and version of the meter's plan table -------------------------------------------------

TEST_F(Facade_Medidor, ZonaYVersionDelMedidorYLecturaFallida) {
  Servir_Planes(Planes_Nombres());
  Medidor->Poner_Memoria(0x1E, 4, {3});  // region byte: Russia
  ASSERT_TRUE(Conectar_Medidor());
  TDatalogs_interfaz facade;
  EXPECT_EQ(facade.Leer_Zona_Planes(), 3);
  EXPECT_EQ(facade.Leer_Version_Planes(), "3.73");

  // The meter stops answering: no stale region or version from the read before.
  Medidor->Poner_Fallo(Fallo::Silencio);
  EXPECT_EQ(facade.Leer_Zona_Planes(), -1);
  EXPECT_EQ(facade.Leer_Version_Planes(), "");
}
