// The settings block of a graph, built from the stored record, checked byte by byte against the
// meter's graph slot: from the slot through the download's interpretation, the conversion and
// Obtener_Grafica to the block the graph texts read.
#include <gtest/gtest.h>

#include <memory>

#include "Conversion_glogs.h"
#include "Datalogs_glogs.h"
#include "Decodificador_GraphLogs.h"
#include "Globales.h"
#include "Limites_Prueba.h"
#include "Salida_Grabada.h"
#include "apoyo_glogs.h"

using namespace glogs_prueba;

namespace {

constexpr std::array<uint8_t, 12> Medida_Prueba{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

std::array<uint8_t, 22> Extra_Prueba() {
  std::array<uint8_t, 22> e{};
  for (int i = 0; i < 22; ++i) e[i] = static_cast<uint8_t>(101 + i);
  return e;
}

// The graph as the windows get it from a meter slot.
std::unique_ptr<Tipo_Grafica> Grafica_De_Slot(const Grafica& g) {
  auto s = std::make_unique<TDatalogs_glogs>();
  s->Num_GLogs = 1;
  s->Num_Graficas = 1;
  Interpretar_Slot_Grafica(Slot_Grafica(g).data(), s->Graficas_Medidor[0]);
  uint8_t falta = 0;
  Asignar_Canales_GLOGs(*s, nullptr, falta);
  auto r = std::make_unique<Tipo_Grafica>();
  EXPECT_EQ(Obtener_Grafica(*s, g.clave, *r, nullptr), 1);
  return r;
}

}  // namespace

TEST(Bloque_Ajustes_Grafica, OffsetsPorClaseDesdeElSlot) {
  struct Caso {
    const char* nombre;
    uint8_t clase;
    std::array<uint8_t, 10> ajustes;  // slot bytes 20-29
    std::array<uint8_t, 12> bloque;   // block bytes 0-11
  } casos[] = {
      // Span, resolution bandwidth, third value, fourth value, reference level, scale byte in
      // slot order; the block keeps the reference level at 6 and the scale byte at 10.
      {"spectrum", 0, {0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A, 0xF0, 0xDE, 0x11, 0x3A},
       {0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A, 0x11, 0, 0xF0, 0xDE, 0x3A, 0}},
      {"zoom", 2, {0x50, 0x00, 1, 2, 3, 4, 5, 6, 7, 0x7B},
       {0x50, 0x00, 1, 2, 3, 4, 7, 0, 5, 6, 0x7B, 0}},
      // The standard code of a constellation at byte 1.
      {"constellation", 4, {1, 7, 0x22, 0x33, 4, 5, 6, 7, 8, 9}, {1, 7, 0x22, 0x33, 4, 5, 6, 7, 8, 9, 0, 0}},
      {"kind 5", 5, {0x10, 0x20, 3, 4, 5, 6, 7, 8, 9, 10}, {0x10, 0x20, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0}},
      // Echoes: unit byte 0, count byte 2, position word 4, level word 6.
      {"echoes", 9, {1, 2, 3, 4, 0x64, 0x00, 0x19, 0x00, 0xAA, 0xBB},
       {1, 2, 3, 4, 0x64, 0x00, 0x19, 0x00, 0xAA, 0xBB, 0, 0}},
      // MER by carrier: the carriers at words 4, 6 and 8.
      {"MER by carrier", 8, {1, 2, 0xA9, 0x06, 0x2C, 0x03, 0x03, 0x00, 0x10, 0x20},
       {1, 2, 0xA9, 0x06, 0x2C, 0x03, 0x03, 0x00, 0x10, 0x20, 0, 0}},
      // A kind without settings keeps none.
      {"no settings", 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Grafica g;
    g.clave = 9;
    g.clase = c.clase;
    g.ajustes = c.ajustes;
    g.medida = Medida_Prueba;
    g.extra = Extra_Prueba();
    const Bloque_Grafica b = Bloque_Ajustes_Grafica(*Grafica_De_Slot(g));
    for (int k = 0; k < 12; ++k) EXPECT_EQ(b[k], c.bloque[k]) << "byte " << k;
    // The measurement bytes (slot 30-41) at 12-23, the further bytes (slot 42-63) at 24-45.
    for (int k = 0; k < 12; ++k) EXPECT_EQ(b[12 + k], Medida_Prueba[k]) << "byte " << 12 + k;
    for (int k = 0; k < 22; ++k) EXPECT_EQ(b[24 + k], 101 + k) << "byte " << 24 + k;
  }
}

// A graph from the meter with its texts: two markers of a spectrum, and an echo graph's
// signalling, read where the slot puts them.
TEST(Bloque_Ajustes_Grafica, TextosDeGraficasDelMedidor) {
  Salida_Grabada salida;
  Imagenes_Veredicto imagenes = Imagenes_Prueba();
  Tipo_Limites limites = Limites_Prueba();
  TDecodificador_GraphLogs d(salida, imagenes, limites);
  d.Contexto.Indice_Perfil = Perfil_Prueba;
  const int unidades = Indice_Unidades;
  Indice_Unidades = 0;

  Grafica espectro;
  espectro.clave = 4;
  espectro.clase = 0;
  espectro.indicadores = 0x08;
  espectro.ajustes = {80, 0, 0, 0, 0, 0, 0, 0, 0, 0x2A};  // 8 MHz, two markers
  espectro.medida = {0, 0xC5, 0x01, 0, 0x91, 0x01, 0, 0x7C, 0x01, 0xFF, 0, 0};
  espectro.extra = {0x80, 0x1A, 0x06, 0x00, 0x8A, 0x3C, 0x07, 0x00, 0x87, 0xD6, 0x12, 0x00};
  auto g = Grafica_De_Slot(espectro);
  d.Contexto.Grafica_Seleccionada(*g);
  EXPECT_EQ(d.Contexto.Clase_Grafica_Actual, 0);
  EXPECT_EQ(d.Contexto.Byte10_Grafica_Actual, 0x2A);
  Textos_Grafica t;
  d.ColocarTextos(1, t, *g, 1);
  // Two markers give two rows in the workbook and on paper as on the screen; three give three.
  EXPECT_EQ(t, (Textos_Grafica{"400.00", "474.25", "", "400.00", "45.3 dBuV", "40.1 dBuV", "", "45.3 dBuV"}));
  espectro.ajustes[9] = 0x3A;
  g = Grafica_De_Slot(espectro);
  for (int modo : {0, 1, 2}) {
    SCOPED_TRACE(modo);
    t = {};
    d.Contexto.Grafica_Seleccionada(*g);
    d.ColocarTextos(modo, t, *g, 0);
    EXPECT_EQ(t, (Textos_Grafica{"400.00", "474.25", "1234.57", "400.00", "45.3 dBuV", "40.1 dBuV",
                                 "38.0 dBuV", "45.3 dBuV"}));
  }

  Grafica eco;
  eco.clave = 5;
  eco.clase = 9;
  eco.ajustes = {0, 0, 2, 0, 0x64, 0x00, 0x19, 0x00, 0, 0};
  eco.extra[2] = 0x11;  // signalling known
  eco.extra[3] = 0x15;
  g = Grafica_De_Slot(eco);
  t = {};
  d.ColocarTextos(2, t, *g, 0);
  EXPECT_EQ(t, (Textos_Grafica{"Position", "Level", "Num. Echoes", "GI    1/4", "10.0", "-2.5", "2",
                               "8MHz   8K"}));
  Indice_Unidades = unidades;
}
