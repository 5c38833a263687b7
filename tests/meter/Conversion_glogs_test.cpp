// The conversion of downloaded graphs: plan and channel names, missing plans, GPS positions.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Conversion_glogs.h"
#include "Datalogs_glogs.h"
#include "Datalogs_planes.h"
#include "apoyo_glogs.h"
#include "apoyo_planes.h"

using namespace glogs_prueba;

namespace {

// Two plans: "EUROPA" with channels C21 to C23, then "SATELITE" with S1 and S2, laid out from
// the first channel address.
std::unique_ptr<TDatalogs_planes> Planes_Prueba() {
  auto p = std::make_unique<TDatalogs_planes>();
  const char* nombres[] = {"C21", "C22", "C23", "S1", "S2"};
  const uint32_t frecuencias[] = {474000, 482000, 490000, 10744000, 10773000};
  for (int i = 0; i < 5; ++i) {
    p->Tabla_Canales[i].Frecuencia = frecuencias[i];
    std::strcpy(p->Tabla_Canales[i].Nombre, nombres[i]);
  }
  p->Num_Canales = 5;
  p->Num_Planes = 2;
  p->Tabla_Planes[0].Num_Canales = 3;
  std::strcpy(p->Tabla_Planes[0].Nombre, "EUROPA");
  p->Tabla_Planes[0].Direccion = 0x1E0590;
  p->Tabla_Planes[1].Num_Canales = 2;
  std::strcpy(p->Tabla_Planes[1].Nombre, "SATELITE");
  p->Tabla_Planes[1].Direccion = 0x1E0590 + 3 * 26;
  return p;
}

// A store whose meter graph k carries plan index p and channel index c.
std::unique_ptr<TDatalogs_glogs> Store_Con(const std::vector<std::pair<int, int>>& canales) {
  auto s = std::make_unique<TDatalogs_glogs>();
  s->Num_GLogs = 1;
  s->Num_Graficas = static_cast<uint32_t>(canales.size());
  for (size_t k = 0; k < canales.size(); ++k) {
    Grafica g;
    g.nombre = "G" + std::to_string(k);
    g.clave = static_cast<uint8_t>(k);
    g.indicadores = Indicador_Plan_Canal;
    g.frecuencia = static_cast<uint32_t>(canales[k].first | (canales[k].second << 8));
    Interpretar_Slot_Grafica(Slot_Grafica(g).data(), s->Graficas_Medidor[k]);
  }
  return s;
}

}  // namespace

TEST(GLogs_Conversion, NombresDePlanYCanalOInterrogacion) {
  struct Caso {
    int plan, canal;
    const char* nombre_plan;
    const char* nombre_canal;
    uint32_t frecuencia;
    bool falta;
  };
  const Caso casos[] = {
      {0, 0, "EUROPA", "C21", 474000, false},
      {0, 2, "EUROPA", "C23", 490000, false},
      {1, 1, "SATELITE", "S2", 10773000, false},
      {2, 0, "?", "?", 0x30, true},   // plan index equal to the plan count
      {0, 3, "", "?", 0x30, true},    // channel index equal to the plan's channel count
      {200, 9, "?", "?", 0x30, true},
  };
  auto planes = Planes_Prueba();
  for (const Caso& c : casos) {
    auto s = Store_Con({{c.plan, c.canal}});
    uint8_t falta = 0;
    Asignar_Canales_GLOGs(*s, planes.get(), falta);
    const Tipo_Grafica& g = s->Graficas[0];
    EXPECT_STREQ(g.Nombre_Plan, c.nombre_plan) << c.plan << "," << c.canal;
    EXPECT_STREQ(g.Nombre_Canal, c.nombre_canal) << c.plan << "," << c.canal;
    EXPECT_EQ(g.Frecuencia, c.frecuencia) << c.plan << "," << c.canal;
    EXPECT_EQ(falta, c.falta ? 1 : 0) << c.plan << "," << c.canal;
  }
}

TEST(GLogs_Conversion, CanalDeUnPlanEnElBanco1FTomaSuPropioNombre) {
  // Two terrestrial plans in bank 0x1E (3 and 2 channels), then "ASTRA" whose block starts at
  // 0x1F0000: its channel 1 is the store's channel 6, though its address says (0x1F0000 -
  // 0x1E0590) / 26 + 1 = 2466.
  Conjunto_Prueba conjunto = Conjunto_Dos_Bancos();
  for (Plan_Prueba& plan : conjunto.planes)  // names that tell every channel apart
    for (size_t i = 0; i < plan.canales.size(); ++i) plan.canales[i].nombre = plan.nombre + std::to_string(i);
  auto planes = Store_De(conjunto);
  ASSERT_EQ(uint32_t{planes->Tabla_Planes[2].Direccion}, 0x1F0000u);
  auto s = Store_Con({{2, 1}, {1, 0}});
  uint8_t falta = 0;
  Asignar_Canales_GLOGs(*s, planes.get(), falta);
  EXPECT_EQ(falta, 0);
  EXPECT_STREQ(s->Graficas[0].Nombre_Plan, "ASTRA");
  EXPECT_EQ(s->Graficas[0].Nombre_Canal, conjunto.planes[2].canales[1].nombre);
  EXPECT_EQ(s->Graficas[0].Frecuencia, conjunto.planes[2].canales[1].frecuencia);
  EXPECT_STREQ(s->Graficas[1].Nombre_Plan, "MIO");
  EXPECT_EQ(s->Graficas[1].Nombre_Canal, conjunto.planes[1].canales[0].nombre);
  EXPECT_EQ(s->Graficas[1].Frecuencia, conjunto.planes[1].canales[0].frecuencia);
}

TEST(GLogs_Conversion, CanalesQueElStoreNoTieneSonCanalesQueFaltan) {
  auto planes = Planes_Prueba();
  // A plan address outside the channel area changes nothing: the place among the channels counts.
  for (uint32_t direccion : {0x1000u, 0x1F0000u, 0xFFFFFFFFu}) {
    planes->Tabla_Planes[1].Direccion = direccion;
    auto s = Store_Con({{1, 1}});
    uint8_t falta = 0;
    Asignar_Canales_GLOGs(*s, planes.get(), falta);
    EXPECT_STREQ(s->Graficas[0].Nombre_Canal, "S2") << std::hex << direccion;
    EXPECT_EQ(s->Graficas[0].Frecuencia, 10773000u);
    EXPECT_EQ(falta, 0);
  }
  // Plan channel counts that run past the channels the store holds: "?" and Falta_Plan.
  planes->Num_Canales = 4;
  auto s = Store_Con({{1, 1}});
  uint8_t falta = 0;
  Asignar_Canales_GLOGs(*s, planes.get(), falta);
  EXPECT_STREQ(s->Graficas[0].Nombre_Canal, "?");
  EXPECT_EQ(s->Graficas[0].Frecuencia, 0x30u);
  EXPECT_EQ(falta, 1);

  // No plans store at all.
  s = Store_Con({{0, 0}});
  falta = 0;
  Asignar_Canales_GLOGs(*s, nullptr, falta);
  EXPECT_STREQ(s->Graficas[0].Nombre_Plan, "?");
  EXPECT_EQ(falta, 1);
}

TEST(GLogs_Conversion, CamposTrazaYPosicionGPS) {
  auto s = std::make_unique<TDatalogs_glogs>();
  const auto graficas = Graficas_Prueba();  // spectrum and echoes carry positions
  s->Num_Graficas = static_cast<uint32_t>(graficas.size());
  for (size_t k = 0; k < graficas.size(); ++k)
    Interpretar_Slot_Grafica(Slot_Grafica(graficas[k]).data(), s->Graficas_Medidor[k]);
  uint8_t falta = 0;
  Asignar_Canales_GLOGs(*s, nullptr, falta);
  EXPECT_EQ(falta, 0);  // no graph names a plan
  EXPECT_TRUE(s->Con_GPS);
  const Tipo_Grafica& e = s->Graficas[0];
  EXPECT_STREQ(e.Nombre, "ESPECTRO");
  EXPECT_EQ(e.Clase, 0);
  EXPECT_EQ(e.GPS, 1);
  EXPECT_EQ(e.Frecuencia, 474000u);
  EXPECT_EQ(e.Reservado[2], 3);
  EXPECT_EQ(e.Latitud, 0x15141312);
  EXPECT_EQ(e.Longitud, 0x19181716);
  EXPECT_EQ(e.Ajustes.Espectro.Span, 0x2710);
  EXPECT_EQ(e.Datos_Medida[0], 0xA0);
  for (int i = 0; i < Bytes_Traza; ++i) ASSERT_EQ(e.Muestras[i], graficas[0].traza[i]);
  EXPECT_EQ(s->Graficas[3].Latitud, 0x4B4A4948);
  EXPECT_EQ(s->Graficas[1].GPS, 0);
  EXPECT_EQ(s->Graficas[1].Latitud, 0);
}
