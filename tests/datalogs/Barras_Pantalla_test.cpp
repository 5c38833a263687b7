// The bar graphs of the meter-screen picture, worked out from the value texts beside them.
#include "Entorno_Pantalla.h"

using namespace prueba_pantalla;
using namespace Colores_Pantalla;

namespace {

TEST_F(Prueba_Pantalla, BarraDeNivelEnLasTresUnidades) {
  struct Caso {
    int unidad;
    const char* texto;
    int ancho;
  } casos[] = {
      {0, "75.3", 162},   {1, "15.3", 162},    {2, "-33.4", 162},   // the same 75.3 dBuV
      {0, ">130.0", 281}, {1, ">70.0", 281},   {0, "130.0", 281},
      {0, "0.0", 0},      {0, "<-20.0", -43},  {2, "<-128.8", -43},  // below 0 dBuV: no bar
      {0, "12.9", 27},    {1, "-47.1", 27},    {2, "-95.8", 27},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.unidad) + " " + c.texto);
    Indice_Unidades = c.unidad;
    Valor(0, 0, 0, 3, "Level", c.texto, "dBuV");
    EXPECT_EQ(A["BarraMedida_A"].Width, c.ancho);
    EXPECT_EQ(A["BarraMedida_A"].Relleno, Lima);
  }
  // Coloured by the verdict; any other verdict keeps the colour.
  const std::pair<int, uint32_t> colores[] = {{1, Rojo}, {2, Amarillo}, {-1, Amarillo}, {3, Amarillo}, {0, Lima}};
  for (const auto& [estado, color] : colores) {
    Valor(0, 0, estado, 3, "Level", "60.0", "dBuV");
    EXPECT_EQ(A["BarraMedida_A"].Relleno, color) << estado;
  }
}

TEST_F(Prueba_Pantalla, BarraDeTasaDeError) {
  struct Caso {
    int tipo;
    const char* texto;
    int segmentos;
  } casos[] = {
      {1, "2.3E-5", 8},  {1, "1.0E-8", 10}, {1, ">1.0E-2", 1}, {1, "<1.0E-8", 10},
      {1, "Unlock", 0},  {20, "5.0E-3", 3}, {3, "1.0E-2", 2},  {27, "9.9E-9", 10},
      {2, "9.9E-2", 1},  {2, "1.0E-8", 10}, {2, "5.0E-4", 4},  {15, "2.0E-3", 4},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.tipo) + " " + c.texto);
    Dg["Panel_BarraLKM"].Visible = true;
    Valor(c.tipo, 2, 2, 5, "CBER", c.texto);
    EXPECT_FALSE(Dg["Panel_BarraLKM"].Visible);
    EXPECT_EQ(Mostrados(Dg, "B", 10), c.segmentos);
    // The shown segments are the first ones; every segment takes the verdict's colour.
    for (int k = 1; k <= 10; ++k) {
      EXPECT_EQ(Dg["B" + std::to_string(k)].Visible, k <= c.segmentos) << k;
      EXPECT_EQ(Dg["B" + std::to_string(k)].Relleno, Amarillo) << k;
    }
  }
}

TEST_F(Prueba_Pantalla, BarraDeMargenDeEnlace) {
  struct Caso {
    int tipo;
    const char* texto;
    int segmentos;
  } casos[] = {
      {18, "12.5", 6},   {18, "-5.0", 1},   {18, "0.0", 0},    {18, "35.0", 10},
      {19, "-5.1", 1},   {28, "29.9", 10},  {28, "<-5.0", 1},  {19, ">30.0", 10},
      {7, "4.5", 6},     {7, "Unlock", 0},  {13, "15.0", 1},   {13, "27.5", 6},
      {12, "22.0", 10},  {12, "5.1", 0},  // just above the range's foot: no segment
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.tipo) + " " + c.texto);
    Valor(c.tipo, 2, 1, 6, "LM", c.texto, "dB");
    EXPECT_TRUE(Dg["Panel_BarraLKM"].Visible);
    EXPECT_EQ(Mostrados(Dg, "L", 10), c.segmentos);
    EXPECT_EQ(Dg["L10"].Relleno, Rojo);
  }
  // The error-rate bar's panel hides again for an error-rate type.
  Valor(1, 2, 0, 5, "CBER", "2.3E-5");
  EXPECT_FALSE(Dg["Panel_BarraLKM"].Visible);
  EXPECT_FALSE(Dg.Se_Ve(Dg["L1"]));
  EXPECT_TRUE(Dg.Se_Ve(Dg["B1"]));
}

TEST_F(Prueba_Pantalla, BarrasOpticas) {
  struct Caso {
    const char* texto;
    int segmentos;
    uint32_t color;  // with a WARNING verdict
  } casos[] = {
      {"0.0", 9, Amarillo}, {"2.0", 7, Amarillo}, {"5.9", 1, Amarillo}, {"6.0", 1, Rojo},
      {"11.5", 1, Rojo},    {"<0.0", 9, Lima},    {"---", 1, Rojo},     {">12.0", 1, Rojo},
      {"-0.5", 9, Amarillo}, {"0.7", 9, Amarillo}, {"0.8", 8, Amarillo},
  };
  for (int onda = 0; onda < 3; ++onda) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::to_string(onda) + " " + c.texto);
      Valor(21, onda, 2, 3, "nm", c.texto, "dB", "-3.0");
      const std::string prefijo = "A" + std::to_string(onda) + "_";
      EXPECT_EQ(Mostrados(O, prefijo, 9), c.segmentos);
      EXPECT_EQ(O[prefijo + "1"].Relleno, c.color);
      EXPECT_EQ(O[prefijo + "9"].Relleno, c.color);
    }
  }
  // A verdict outside 0..2 leaves the colour a number had.
  Valor(21, 1, 1, 3, "nm", "1.0", "dB", "-3.0");
  Valor(21, 1, -1, 3, "nm", "3.0", "dB", "-3.0");
  EXPECT_EQ(O["A1_1"].Relleno, Rojo);
  EXPECT_EQ(Mostrados(O, "A1_", 9), 5);
}

}  // namespace
