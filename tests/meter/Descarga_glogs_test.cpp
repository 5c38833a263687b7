// The graph-log download against the simulated meter, through the real serial code: full
// bitmaps, slots across banks 0x29 to 0x2C, the request sequence for both firmware families,
// a failed bitmap read and a cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <tuple>

#include "Conversion_glogs.h"
#include "Datalogs_glogs.h"
#include "Datalogs_planes.h"
#include "Entorno_Medidor.h"
#include "Progreso.h"
#include "apoyo_glogs.h"

using namespace glogs_prueba;

namespace {

// The kinds in the order a meter stores them, with the places each takes: a hold trace takes
// the next place, a constellation twelve.
const std::vector<std::pair<uint8_t, int>> Ciclo_Clases = {
    {0, 1}, {1, 2}, {2, 2}, {3, 1}, {4, 12}, {5, 1}, {6, 1}, {7, 1}, {8, 2}, {9, 1}, {10, 1}};

struct Memoria_GLogs {
  std::vector<Grafica> graficas;  // every place, holds and constellation traces included
  std::vector<uint8_t> clases_principales;  // kind of the first graph of each group, by place
  std::vector<GLog> glogs;
};

// G graph logs named in reverse order and N graph places filled with groups of every kind.
// Graph k has key k % 255 and the trace Muestras_Prueba(k).
Memoria_GLogs Construir(int G, int N) {
  Memoria_GLogs m;
  int k = 0;
  while (k < N) {
    for (auto [clase, lugares] : Ciclo_Clases) {
      for (int j = 0; j < lugares && k < N; ++j, ++k) {
        Grafica g;
        g.nombre = "GR" + std::to_string(k);
        g.clave = static_cast<uint8_t>(k % 255);
        g.clase = j == 0 ? clase : 3;
        g.indicadores = (k % 3 == 0) ? Indicador_Offset_Negativo : 0;
        g.frecuencia = 100000u + static_cast<uint32_t>(k);
        for (int b = 0; b < 10; ++b) g.ajustes[b] = static_cast<uint8_t>(k + b);
        for (int b = 0; b < 22; ++b) g.extra[b] = static_cast<uint8_t>(b * 3 + k);
        g.traza = Empaquetar(Muestras_Prueba(k));
        m.graficas.push_back(g);
        m.clases_principales.push_back(j == 0 ? clase : 0xFF);
      }
      if (k >= N) break;
    }
  }
  for (int i = 0; i < G; ++i) {
    GLog g;
    char nombre[9];
    std::snprintf(nombre, sizeof nombre, "L%03d", G - 1 - i);
    g.nombre = nombre;
    g.atributo = 0x80 | static_cast<uint8_t>(i % 4);
    g.claves = {static_cast<uint8_t>((i + 7) % 255), static_cast<uint8_t>(i % 255), 0xFF};
    m.glogs.push_back(g);
  }
  return m;
}

class Descarga_GLogs : public Prueba_Medidor {
 protected:
  // Bitmaps with `libres` cleared bits (from bit 7 of byte 0 on), then the slots.
  void Cargar(const Memoria_GLogs& m, int bits_glogs, int bits_graficas) {
    std::vector<uint8_t> area(Inicio_Slots_GLogs, 0xFF);
    for (int b = 0; b < bits_glogs; ++b) area[b / 8] &= static_cast<uint8_t>(~(0x80 >> (b % 8)));
    for (const GLog& g : m.glogs) {
      auto s = Slot_GLog(g);
      area.insert(area.end(), s.begin(), s.end());
    }
    Medidor->Poner_Memoria(Banco_GLogs, 0, area);
    area.assign(Inicio_Slots_Graficas, 0xFF);
    for (int b = 0; b < bits_graficas; ++b) area[b / 8] &= static_cast<uint8_t>(~(0x80 >> (b % 8)));
    for (const Grafica& g : m.graficas) {
      auto s = Slot_Grafica(g);
      area.insert(area.end(), s.begin(), s.end());
    }
    Medidor->Poner_Memoria(Banco_Graficas, 0, area);
  }

  bool Conectar_Con(const std::string& firmware) {
    if (!Conectar()) return false;
    Conexion->Version_Medidor = firmware;
    Medidor->Borrar_Tramas();
    return true;
  }

  // The read requests the meter received, as (bank, offset, count).
  std::vector<std::tuple<int, int, int>> Lecturas(bool larga) const {
    std::vector<std::tuple<int, int, int>> v;
    for (const auto& t : Medidor->Tramas()) {
      if (t[0] == 0x11 && t.size() == 6) {
        EXPECT_TRUE(larga);
        v.emplace_back(t[1], t[2] | (t[3] << 8), (t[4] << 8) | t[5]);
      } else if (t[0] == 0x01 && t.size() == 5) {
        EXPECT_FALSE(larga);
        v.emplace_back(t[1], t[2] | (t[3] << 8), t[4]);
      }
    }
    return v;
  }

  static Progreso_Sin_Ventana& Display() {
    return static_cast<Progreso_Sin_Ventana&>(Progreso(Ventana_Transferencia::Lectura_Logs));
  }
  void TearDown() override {
    Display().Al_Avanzar = nullptr;
    Prueba_Medidor::TearDown();
  }
};

// The requests expected for `total` bytes from bank:offset in requests of `tam`: each split at
// the end of its bank.
void Esperadas(std::vector<std::tuple<int, int, int>>& v, int banco, int offset, int total, int tam) {
  while (total > 0) {
    const int n = std::min(tam, total);
    const int primera = std::min(n, 0x10000 - offset);
    v.emplace_back(banco, offset, primera);
    if (primera < n) v.emplace_back(banco + 1, 0, n - primera);
    total -= n;
    offset += n;
    if (offset > 0xFFFF) {
      offset -= 0x10000;
      ++banco;
    }
  }
}

}  // namespace

TEST_F(Descarga_GLogs, BitmapsLlenosYTodasLasClasesConPeticionesLargas) {
  const auto m = Construir(250, 315);
  Cargar(m, 256, 320);  // the bits past the slots are cleared too: they do not count
  ASSERT_TRUE(Conectar_Con("1.30.00002"));

  auto s = std::make_unique<TDatalogs_glogs>();
  ASSERT_TRUE(s->Descargar());
  ASSERT_EQ(s->Num_GLogs, 250u);
  ASSERT_EQ(s->Num_Graficas, 315u);

  // Bitmaps, then the graph-log slots in 240-byte requests, then the graphs in 1024-byte ones.
  std::vector<std::tuple<int, int, int>> esperadas = {{0x28, 0, 32}, {0x29, 0, 40}};
  Esperadas(esperadas, 0x28, 0x24, 250 * 262, 240);
  Esperadas(esperadas, 0x29, 0x40, 315 * 832, 1024);
  EXPECT_EQ(Lecturas(true), esperadas);
  EXPECT_EQ(std::get<0>(esperadas.back()), 0x2C);
  EXPECT_EQ(std::get<1>(esperadas.back()) + std::get<2>(esperadas.back()), 0x10000);

  // Every slot where the layout puts it, including those across bank ends and the last ones.
  for (int i : {0, 1, 249}) {
    EXPECT_EQ(std::string(s->Tabla_GLogs[i].Nombre), m.glogs[i].nombre) << i;
    EXPECT_EQ(s->Tabla_GLogs[i].Atributo, i % 4) << i;
  }
  for (int k = 0; k < 315; ++k) {
    const Tipo_Grafica_Medidor& g = s->Graficas_Medidor[k];
    ASSERT_EQ(std::string(g.Nombre), m.graficas[k].nombre) << k;
    ASSERT_EQ(g.Clave, m.graficas[k].clave) << k;
    ASSERT_EQ(0, std::memcmp(g.Traza, m.graficas[k].traza.data(), Bytes_Traza)) << k;
    ASSERT_EQ(g.Datos_Extra[21], m.graficas[k].extra[21]) << k;
  }
}

TEST_F(Descarga_GLogs, FirmwareAntiguoPideDe240EnFormaCorta) {
  const auto m = Construir(3, 100);
  Cargar(m, 3, 100);
  ASSERT_TRUE(Conectar_Con("1.20.00001"));
  auto s = std::make_unique<TDatalogs_glogs>();
  ASSERT_TRUE(s->Descargar());
  EXPECT_EQ(s->Num_Graficas, 100u);
  std::vector<std::tuple<int, int, int>> esperadas = {{0x28, 0, 32}, {0x29, 0, 40}};
  Esperadas(esperadas, 0x28, 0x24, 3 * 262, 240);
  Esperadas(esperadas, 0x29, 0x40, 100 * 832, 240);
  EXPECT_EQ(Lecturas(false), esperadas);
  EXPECT_EQ(0, std::memcmp(s->Graficas_Medidor[99].Traza, m.graficas[99].traza.data(), Bytes_Traza));
}

TEST_F(Descarga_GLogs, DescargaConvierteOrdenaYDaMuestrasConSusOffsets) {
  auto m = Construir(250, 315);
  // Graph 0 names channel 1 of plan 0; graph 5 a plan the meter does not have.
  m.graficas[0].indicadores |= Indicador_Plan_Canal;
  m.graficas[0].frecuencia = 0x0100;
  m.graficas[5].indicadores |= Indicador_Plan_Canal;
  m.graficas[5].frecuencia = 0x0001;
  m.graficas[1].clase |= Bit_GPS_Clase;
  Cargar(m, 250, 315);
  ASSERT_TRUE(Conectar_Con("1.30.00002"));

  auto planes = std::make_unique<TDatalogs_planes>();
  planes->Num_Planes = 1;
  planes->Num_Canales = 2;
  planes->Tabla_Planes[0] = Tipo_Plan{2, 0, 0, {0, 0}, "EUROPA", 0x1E0590};
  planes->Tabla_Canales[1].Frecuencia = 482000;
  std::strcpy(planes->Tabla_Canales[1].Nombre, "C22");

  auto s = std::make_unique<TDatalogs_glogs>();
  uint8_t falta = 0;
  ASSERT_TRUE(Descargar_GLOGs(*s, planes.get(), falta));
  EXPECT_EQ(falta, 1);
  EXPECT_STREQ(s->Graficas[0].Nombre_Canal, "C22");
  EXPECT_STREQ(s->Graficas[0].Nombre_Plan, "EUROPA");
  EXPECT_EQ(s->Graficas[0].Frecuencia, 482000u);
  EXPECT_STREQ(s->Graficas[5].Nombre_Plan, "?");
  EXPECT_TRUE(s->Con_GPS);
  EXPECT_EQ(s->Graficas[1].GPS, 1);
  EXPECT_EQ(s->Graficas[1].Clase, 1);

  // Graph logs sorted by name: slot 249 holds "L000"; its keys sorted by graph name.
  EXPECT_STREQ(s->Tabla_GLogs[0].Nombre, "L000");
  EXPECT_STREQ(s->Tabla_GLogs[249].Nombre, "L249");
  // Slot 249 lists keys 1 and 249. Key 1 stands for its last graph, "GR256", which sorts
  // after "GR249".
  EXPECT_EQ(s->Tabla_GLogs[0].Claves[0], 249);
  EXPECT_EQ(s->Tabla_GLogs[0].Claves[1], 1);
  EXPECT_EQ(s->Tabla_GLogs[0].Claves[2], 0xFF);

  // Every kind of the first group through Obtener_Grafica.
  std::vector<uint8_t> constelacion(Tam_Muestras_Constelacion);
  for (int k = 0; k < 25; ++k) {
    const uint8_t clase = m.clases_principales[k];
    if (clase == 0xFF) continue;
    auto r = std::make_unique<Tipo_Grafica>();
    ASSERT_EQ(Obtener_Grafica(*s, static_cast<uint8_t>(k), *r, constelacion.data()), 1) << k;
    ASSERT_EQ(r->Clase, clase) << k;
    if (clase == 4) {
      // Twelve traces from this place on, four 2-bit values per byte, low bits first.
      const auto& ultima = m.graficas[k + 11].traza;
      EXPECT_EQ(constelacion[0], m.graficas[k].traza[0] & 3);
      EXPECT_EQ(constelacion[(11 * 768 + 767) * 4 + 3], (ultima[767] >> 6) & 3);
      continue;
    }
    const int negativo = (m.graficas[k].indicadores & Indicador_Offset_Negativo) ? 1 : 0;
    const int offset = Es_Espectro(clase) ? (negativo ? -960 : 320) : 0;
    const auto muestras = Muestras_Prueba(k);
    for (int i = 0; i < 512; ++i) ASSERT_EQ(r->Muestras[i], muestras[i] + offset) << k << " " << i;
    if (Tiene_Retencion(clase)) {
      const auto retencion = Muestras_Prueba(k + 1);
      const int offset_retencion = clase == 8 ? 0 : offset;
      for (int i = 0; i < 512; ++i)
        ASSERT_EQ(r->Muestras[512 + i], retencion[i] + offset_retencion) << k << " " << i;
    }
  }
}

TEST_F(Descarga_GLogs, FalloDelBitmapDeGraficasEsUnFallo) {
  const auto m = Construir(2, 4);
  Cargar(m, 2, 4);
  ASSERT_TRUE(Conectar_Con("1.30.00002"));
  const int iniciados = Display().Veces_Iniciado;
  // The first bitmap's answer (3 header bytes and 32 data bytes) goes out; then silence.
  Medidor->Poner_Fallo(Fallo::Corte_Tras_Bytes, 35);
  auto s = std::make_unique<TDatalogs_glogs>();
  uint8_t falta = 0;
  EXPECT_FALSE(Descargar_GLOGs(*s, nullptr, falta));
  EXPECT_EQ(s->Num_GLogs, 2u);
  EXPECT_EQ(s->Num_Graficas, 0u);
  EXPECT_EQ(Display().Veces_Iniciado, iniciados);  // no progress display for a failed start
}

TEST_F(Descarga_GLogs, FalloDelPrimerBitmapYCorteEnLosSlots) {
  const auto m = Construir(5, 30);
  Cargar(m, 5, 30);
  ASSERT_TRUE(Conectar_Con("1.30.00002"));
  Medidor->Poner_Fallo(Fallo::Silencio);
  auto s = std::make_unique<TDatalogs_glogs>();
  EXPECT_FALSE(s->Descargar());
  EXPECT_EQ(s->Num_GLogs, 0u);

  // A cut in the middle of the graph slots: failure, and the display is closed.
  Medidor->Poner_Fallo(Fallo::Corte_Tras_Bytes, 35 + 43 + 5 * 262 + 3000);
  s = std::make_unique<TDatalogs_glogs>();
  EXPECT_FALSE(s->Descargar());
  EXPECT_FALSE(Display().Abierto);
}

TEST_F(Descarga_GLogs, CancelarEnLasGraficasConvierteSinOrdenar) {
  const int G = 4, N = 10;
  const auto m = Construir(G, N);
  Cargar(m, G, N);
  ASSERT_TRUE(Conectar_Con("1.30.00002"));
  const int leidos = 262 * G + 832 * N;
  std::vector<int> posiciones;
  Display().Al_Avanzar = [&](int posicion, int) {
    posiciones.push_back(posicion);
    if (posicion == leidos + G + 2) Display().Cancelar();
  };
  auto s = std::make_unique<TDatalogs_glogs>();
  uint8_t falta = 0;
  EXPECT_FALSE(Descargar_GLOGs(*s, nullptr, falta));
  EXPECT_EQ(Display().Ultimo_Inicio.Tag, 1);
  EXPECT_EQ(Display().Ultimo_Inicio.Maximo, 263 * G + 833 * N);
  EXPECT_FALSE(Display().Abierto);
  // The reads move the bar by their bytes, then one step per record until the cancel.
  ASSERT_FALSE(posiciones.empty());
  EXPECT_EQ(posiciones.back(), leidos + G + 2);
  EXPECT_EQ(posiciones[posiciones.size() - G - 3], leidos);
  // Converted (graph logs were counted) but not sorted: slot order stays.
  EXPECT_STREQ(s->Tabla_GLogs[0].Nombre, "L003");
  EXPECT_STREQ(s->Graficas[0].Nombre, "GR0");
}
