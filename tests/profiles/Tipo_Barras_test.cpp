/*
 * Exercises the bar records that place limit markers on a 200-row scale. The Cargar_Barra_*
 * loaders store the values, derive Escala and set each marker's top row. Zonas_Barra turns those
 * rows into colored zones, and Area_Marca and the name helpers place and label the markers. The
 * Actualizar_Barra_* functions move one marker by a pointer offset, keep it between its neighbours
 * and the bar's ends, and return the text to show. The builders below fix the ranges the editors
 * use, so the tests can compare exact row numbers.
 */
#include "Tipo_Barras.h"

#include <gtest/gtest.h>

#include <random>

#include "Estructurasdatos.h"

namespace {

// The editors' bars, with their ranges.
Tipo_Barra_Tres Tres(int32_t ok, int32_t ko, int32_t minimo = 10, int32_t maximo = 520) {
  Tipo_Barra_Tres r{};
  Cargar_Barra_Tres(r, ok, ko, minimo, maximo);
  return r;
}
// The minimum lies above the maximum because BER codes run backward on the bar: code 610 (1.0E-6
// by A_Decimales) is the bottom row and 299 (9.9E-2) is the top.
Tipo_Barra_Tres BER(int32_t ok, int32_t ko, int32_t minimo = 610, int32_t maximo = 299) {
  Tipo_Barra_Tres r{};
  Cargar_Barra_Tres_BER(r, ok, ko, minimo, maximo, false);
  return r;
}
// The HUM bar goes through the BER loader with the hum flag and a fixed range of 100..1000.
Tipo_Barra_Tres HUM(int32_t ok = 200, int32_t ko = 500) {
  Tipo_Barra_Tres r{};
  Cargar_Barra_Tres_BER(r, ok, ko, 100, 1000, true);
  return r;
}
// Four markers from the top down (KO_MAX 800, OK_MAX 750, OK_MIN 570, KO_MIN 470) over −200..1300,
// which puts them at rows 66, 73, 97 and 110.
Tipo_Barra_Cinco Nivel(int32_t ko_max = 800, int32_t ok_max = 750, int32_t ok_min = 570, int32_t ko_min = 470) {
  Tipo_Barra_Cinco r{};
  Cargar_Barra_Cinco(r, ko_max, ok_max, ok_min, ko_min, -200, 1300);
  return r;
}

// A unit offset from Offset_Unidades. The five-zone drag cases use it to show that only the text
// follows the unit while the stored value stays 805.
const double dBm = Offset_Unidades[2];

// A row is the distance from the bar's top value divided by Escala, truncated toward zero. C/N 265
// gives (520 − 265)/2.55 = 100, but the scale is a hair above 2.55, so it lands on row 99. Level
// 1350 gives −50/7.5 = −6.67 and lands on row −6, not −7. Values beyond the range give rows
// outside 0..200.
TEST(Tipo_Barras, FilaDeUnValorTruncadaHaciaCero) {
  enum Clase { Lineal, Cinco, Hum, Ber };
  struct {
    const char* barra;
    Clase clase;
    int32_t minimo, maximo, valor, fila;
  } casos[] = {
      // C/N: the extended scale is a hair above 2.55, so whole rows land one row higher.
      {"C/N", Lineal, 10, 520, 430, 35},  {"C/N", Lineal, 10, 520, 350, 66},
      {"C/N", Lineal, 10, 520, 265, 99},  {"C/N", Lineal, 10, 520, 10, 199},
      {"C/N", Lineal, 10, 520, 520, 0},   {"C/N", Lineal, 10, 520, 0, 203},
      {"link margin", Lineal, -10, 100, -10, 199},
      // Levels: the five-zone scale rounds to exactly 7.5.
      {"level", Cinco, -200, 1300, -200, 200}, {"level", Cinco, -200, 1300, 550, 100},
      {"level", Cinco, -200, 1300, 1350, -6},  {"level", Cinco, -200, 1300, 1310, -1},
      {"level", Cinco, -200, 1300, 1305, 0},   {"level", Cinco, -200, 1300, 800, 66},
      {"level", Cinco, -200, 1300, 750, 73},   {"level", Cinco, -200, 1300, 570, 97},
      {"level", Cinco, -200, 1300, 470, 110},
      // V/A: the double scale lies just below 1.45.
      {"V/A", Cinco, 10, 300, 10, 200},        {"V/A", Cinco, 10, 300, 155, 100},
      {"HUM", Hum, 100, 1000, 200, 177},       {"HUM", Hum, 100, 1000, 500, 111},
      {"HUM", Hum, 100, 1000, 100, 199},       {"HUM", Hum, 100, 1000, 1000, 0},
      {"C-BER", Ber, 610, 299, 610, 199},      {"C-BER", Ber, 610, 299, 350, 51},
      {"C-BER", Ber, 610, 299, 450, 91},       {"C-BER", Ber, 610, 299, 299, 0},
      {"C-BER", Ber, 610, 299, 35, 91},        // 0.5E-3 is 5E-4, as 450
      {"C-BER", Ber, 610, 299, 30, 200},       // a BER of 0 sits at the best end
      {"V-BER", Ber, 810, 310, 810, 199},
  };
  // A five-zone case loads the value into all four markers, so every Top_Marca must equal the
  // expected row. A linear case uses the minimum as KO and a BER case uses the maximum as KO, so
  // only marker 1 carries the value under test.
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.barra) + " " + std::to_string(c.valor));
    if (c.clase == Cinco) {
      Tipo_Barra_Cinco r{};
      Cargar_Barra_Cinco(r, c.valor, c.valor, c.valor, c.valor, c.minimo, c.maximo);
      for (int k = 1; k <= 4; ++k) EXPECT_EQ(Top_Marca(r, k), c.fila);
      EXPECT_EQ(r.Valor_Marca3, c.valor);
    } else {
      Tipo_Barra_Tres r{};
      if (c.clase == Lineal) Cargar_Barra_Tres(r, c.valor, c.minimo, c.minimo, c.maximo);
      else Cargar_Barra_Tres_BER(r, c.valor, c.maximo, c.minimo, c.maximo, c.clase == Hum);
      EXPECT_EQ(r.Top_Marca1, c.fila);
      EXPECT_EQ(r.Valor_Marca1, c.valor);
    }
  }
}

// Each Escala is the range spread over 200 rows. V/A stays just under 290/200 = 1.45, so 155
// truncates to row 100 and not 99. The level scale is exactly 1500/200 = 7.5 and HUM is 900/200 =
// 4.5.
TEST(Tipo_Barras, LaEscalaDeCadaRegistro) {
  Tipo_Barra_Cinco va{};
  Cargar_Barra_Cinco(va, 100, 90, 60, 50, 10, 300);
  EXPECT_LT(static_cast<long double>(va.Escala), 1.45L);
  EXPECT_EQ(Nivel().Escala, 7.5);
  EXPECT_GT(Tres(430, 350).Escala, 2.55L);
  // The BER scale equals (log10 0.099 − log10 1E-6)/200 = 4.9956/200, so BER rows follow the
  // logarithm. For example, 5E-3 is 1.297/0.02498 = 51.9 rows down, which is row 51.
  EXPECT_NEAR(double(BER(450, 350).Escala), 0.0249782, 1e-7);
  EXPECT_NEAR(double(HUM().Escala), 4.5, 1e-15);
}

// Codes map to BER figures: 350 is 5.0E-3, 590 is 9.0E-5 and 299 is 9.9E-2. The codes 30 and −5
// both give a BER of 0.
TEST(Tipo_Barras, ADecimales) {
  struct {
    int32_t codigo;
    double ber;
  } casos[] = {{210, 0.01}, {310, 0.001}, {590, 9e-5}, {35, 0.0005}, {350, 0.005},
               {299, 0.099}, {810, 1e-8}, {610, 1e-6}, {30, 0}, {-5, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_DOUBLE_EQ(A_Decimales(c.codigo), c.ber);
  }
}

// Compares the zones in order. A failed ASSERT leaves only this helper, so the count is checked
// before any indexing. Every zone must share the column at left 2, width 33.
void Espera_Zonas(const auto& zonas, std::initializer_list<std::tuple<const char*, Color_Zona, int, int>> esperadas) {
  ASSERT_EQ(zonas.size(), esperadas.size());
  size_t i = 0;
  for (const auto& [nombre, color, top, alto] : esperadas) {
    SCOPED_TRACE(nombre);
    const Zona_Barra& z = zonas[i++];
    EXPECT_EQ(z.Nombre, nombre);
    EXPECT_EQ(z.Color, color);
    EXPECT_EQ(z.Area.Left, 2);
    EXPECT_EQ(z.Area.Width, 33);
    EXPECT_EQ(z.Area.Top, top);
    EXPECT_EQ(z.Area.Height, alto);
  }
}

TEST(Tipo_Barras, ZonasDeLasTresDisposiciones) {
  using C = Color_Zona;
  {
    SCOPED_TRACE("five zones, the worked level bar");
    // Heights are the gaps between consecutive marker rows (0, 66, 73, 97, 110, 200); the first
    // zone starts its area at top 2 and keeps the full 66-row height.
    Espera_Zonas(Zonas_Barra(Nivel()), {{"Rojo1", C::Rojo, 2, 66},
                                        {"Amarillo1", C::Amarillo, 66, 7},
                                        {"Verde", C::Verde, 73, 24},
                                        {"Amarillo2", C::Amarillo, 97, 13},
                                        {"Rojo2", C::Rojo, 110, 90}});
  }
  {
    SCOPED_TRACE("red on top, the worked C-BER bar");
    Espera_Zonas(Zonas_Barra(BER(450, 350), Clase_Barra::Tres_BER),
                 {{"Rojo", C::Rojo, 2, 51}, {"Amarillo", C::Amarillo, 51, 40}, {"Verde", C::Verde, 91, 109}});
  }
  {
    SCOPED_TRACE("red on top, linear HUM");
    Espera_Zonas(Zonas_Barra(HUM(), Clase_Barra::Tres_HUM),
                 {{"Rojo", C::Rojo, 2, 111}, {"Amarillo", C::Amarillo, 111, 66}, {"Verde", C::Verde, 177, 23}});
  }
  {
    SCOPED_TRACE("green on top, OK below KO: the yellow zone is not drawn");
    auto zonas = Zonas_Barra(Tres(350, 430), Clase_Barra::Tres);
    // With OK at row 66 and KO above it at row 35, the yellow zone gets a height of 35 − 66 = −31,
    // and Se_Dibuja rejects it.
    Espera_Zonas(zonas, {{"Verde", C::Verde, 2, 66}, {"Amarillo", C::Amarillo, 66, -31}, {"Rojo", C::Rojo, 35, 165}});
    EXPECT_FALSE(Se_Dibuja(zonas[1].Area));
    EXPECT_TRUE(Se_Dibuja(zonas[0].Area));
  }
}

// Markers 1 and 3 sit at different x positions (0 and −3). Marker 4's area is 40 wide and 3 high
// at its row 110. The name helpers turn a marker index into an edit suffix, a limit kind and a
// component name.
TEST(Tipo_Barras, MarcasYNombres) {
  Tipo_Barra_Cinco c = Nivel();
  EXPECT_EQ(Area_Marca(c, 1).Left, 0);
  EXPECT_EQ(Area_Marca(c, 3).Left, -3);
  EXPECT_EQ(Area_Marca(c, 4).Top, 110);
  EXPECT_EQ(Area_Marca(c, 4).Width, 40);
  EXPECT_EQ(Area_Marca(c, 4).Height, 3);
  EXPECT_EQ(Area_Marca(Tres(430, 350), 2).Left, 0);
  EXPECT_EQ(Cola_Marca(Clase_Barra::Cinco_Nivel, 3), "_OK_MIN");
  EXPECT_EQ(Cola_Marca(Clase_Barra::Tres, 1), "");
  EXPECT_EQ(Limite_Marca(Clase_Barra::Tres_BER, 2), "KO");
  EXPECT_EQ(Limite_Marca(Clase_Barra::Cinco_Relacion, 1), "KO_MAX");
  EXPECT_EQ(Nombre_Marca(4), "marca4");
}

// A drag to pointer row `fila`: the pointer's row relative to the marker's top edge.
template <typename R, typename F>
Cambio_Marca Arrastrar(R& r, int k, int fila, F actualizar) {
  return actualizar(r, k, fila - Top_Marca(r, k));
}

// With OK at row 35 and KO at row 66, a drag sets the value to 520 − row·2.55, shown in tenths.
// Row 100 gives 265.0 ("26.5"), and row 66 gives 351.7 ("35.2"). Pointers past a neighbour or the
// bar stop at that row.
TEST(Tipo_Barras, ArrastreDeUnaBarraDeTresZonas) {
  auto paso = [](Tipo_Barra_Tres& r, int k, int y) { return Actualizar_Barra_Tres(r, k, y); };
  struct {
    const char* caso;
    int32_t ko;
    int k, puntero, fila;
    const char* texto;
  } casos[] = {
      {"OK to row 100", 100, 1, 100, 100, "26.5"},
      {"OK onto the KO marker: its own row's value", 350, 1, 66, 66, "35.2"},
      {"OK below KO stops on KO's row", 350, 1, 150, 66, "35.2"},
      {"OK above the top", 350, 1, -20, 0, "52.0"},
      {"KO to the bottom", 350, 2, 230, 200, "1.0"},
      {"KO above OK stops on OK's row: its own row's value", 350, 2, 10, 35, "43.1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Tipo_Barra_Tres r = Tres(430, c.ko);
    const Tipo_Barra_Tres antes = r;
    Cambio_Marca cambio = Arrastrar(r, c.k, c.puntero, paso);
    EXPECT_EQ(Top_Marca(r, c.k), c.fila);
    EXPECT_EQ(cambio.Texto, c.texto);
    EXPECT_TRUE(cambio.Al_Frente);
    // 3 − k is the other marker of the pair (1↔2).
    EXPECT_EQ(Top_Marca(r, 3 - c.k), Top_Marca(antes, 3 - c.k)) << "the other marker stays";
  }
  Tipo_Barra_Tres r = Tres(430, 350);
  Arrastrar(r, 1, 66, paso);
  // The dragged OK marker stores its row's value, 351.7, even on KO's row. KO keeps its own loaded
  // 350, because only the dragged marker is recomputed.
  EXPECT_DOUBLE_EQ(r.Valor_Marca1, 351.7);
  EXPECT_EQ(r.Valor_Marca2, 350) << "the KO marker still shows 35.0";
}

TEST(Tipo_Barras, ArrastreDeUnaBarraDeCincoZonas) {
  struct {
    const char* caso;
    Clase_Barra clase;
    double offset;
    int k, puntero, fila;
    double valor;
    const char* texto;
  } casos[] = {
      {"KO_MAX at row 66", Clase_Barra::Cinco_Nivel, 0, 1, 66, 66, 805, "80.5"},
      {"KO_MAX moved to row 1 jumps to 0", Clase_Barra::Cinco_Nivel, 0, 1, 1, 0, 1300, "130.0"},
      {"KO_MAX at row 2 stays", Clase_Barra::Cinco_Nivel, 0, 1, 2, 2, 1285, "128.5"},
      {"KO_MAX below OK_MAX takes its value", Clase_Barra::Cinco_Nivel, 0, 1, 90, 73, 750, "75.0"},
      {"OK_MAX above KO_MAX takes its value", Clase_Barra::Cinco_Nivel, 0, 2, 10, 66, 800, "80.0"},
      {"OK_MAX below OK_MIN takes its value", Clase_Barra::Cinco_Nivel, 0, 2, 99, 97, 570, "57.0"},
      {"OK_MIN above OK_MAX", Clase_Barra::Cinco_Nivel, 0, 3, 0, 73, 750, "75.0"},
      {"OK_MIN below KO_MIN", Clase_Barra::Cinco_Nivel, 0, 3, 150, 110, 470, "47.0"},
      {"KO_MIN above OK_MIN", Clase_Barra::Cinco_Nivel, 0, 4, 50, 97, 570, "57.0"},
      {"KO_MIN below the bar", Clase_Barra::Cinco_Nivel, 0, 4, 260, 200, -200, "-20.0"},
      {"KO_MIN at row 200", Clase_Barra::Cinco_Nivel, 0, 4, 200, 200, -200, "-20.0"},
      {"in dBm, halfway: the text that saves as 805 again", Clase_Barra::Cinco_Nivel, dBm, 1, 66, 66, 805, "-28.2"},
      {"V/A ignores the level unit", Clase_Barra::Cinco_Relacion, dBm, 1, 66, 66, 805, "80.5"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // A drag gives 1300 − row·7.5, so row 66 gives 805 and row 2 gives 1285. A marker pushed past
    // a neighbour takes that neighbour's row and its exact value (750 at row 73, not 752.5). Row 1
    // snaps to row 0 and 1300.
    Tipo_Barra_Cinco r = Nivel();
    Cambio_Marca cambio =
        Arrastrar(r, c.k, c.puntero, [&](Tipo_Barra_Cinco& b, int k, int y) {
          return Actualizar_Barra_Cinco(b, k, y, c.clase, c.offset);
        });
    EXPECT_EQ(Top_Marca(r, c.k), c.fila);
    EXPECT_DOUBLE_EQ(Valor_Marca(r, c.k), c.valor);
    EXPECT_EQ(cambio.Texto, c.texto);
    EXPECT_TRUE(cambio.Al_Frente);
  }
}

TEST(Tipo_Barras, ArrastreDeLasBarrasConElRojoArriba) {
  struct {
    const char* caso;
    bool hum;
    int k, puntero, fila;
    const char* texto;
  } casos[] = {
      {"C-BER KO at row 0", false, 2, 0, 0, "9.9E-2"},
      {"C-BER KO at row 51", false, 2, 51, 51, "5.3E-3"},
      {"C-BER KO at row 52", false, 2, 52, 52, "5.0E-3"},
      {"C-BER KO above the top", false, 2, -9, 0, "9.9E-2"},
      {"C-BER KO cannot pass below OK", false, 2, 150, 91, "5.3E-4"},
      {"C-BER OK at row 200", false, 1, 240, 200, "1.0E-6"},
      {"C-BER OK above KO stops on it", false, 1, 10, 51, "5.3E-3"},
      {"HUM KO at row 111", true, 2, 111, 111, "5.0"},
      {"HUM KO at row 2", true, 2, 2, 2, "9.9"},
      {"HUM KO at row 0", true, 2, 0, 0, "10.0"},
      {"HUM OK at the bottom", true, 1, 205, 200, "1.0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // BER(450, 350) puts OK at row 91 and KO at row 51; HUM() puts them at rows 177 and 111. Drags
    // on these bars never bring the marker to the front.
    Tipo_Barra_Tres r = c.hum ? HUM() : BER(450, 350);
    Cambio_Marca cambio = Arrastrar(r, c.k, c.puntero, [&](Tipo_Barra_Tres& b, int k, int y) {
      return Actualizar_Barra_Tres_BER(b, k, y, c.hum);
    });
    EXPECT_EQ(Top_Marca(r, c.k), c.fila);
    EXPECT_EQ(cambio.Texto, c.texto);
    EXPECT_FALSE(cambio.Al_Frente);
  }
  // The record keeps the code of the BER shown, so a typed limit weighs what the user sees.
  Tipo_Barra_Tres r = BER(450, 350);
  // An offset of 0 keeps KO on row 51, yet its code becomes 353, the 5.3E-3 that row shows, rather
  // than the loaded 350.
  Actualizar_Barra_Tres_BER(r, 2, 0, false);
  EXPECT_EQ(r.Valor_Marca2, 353);
}

// Whatever the drags, the markers stay in order and on the bar.
TEST(Tipo_Barras, LosArrastresMantienenElOrden) {
  // The fixed seed makes the 2000 drags repeatable. Offsets of ±120 rows can reach past both ends
  // of the 200-row bar.
  std::mt19937 azar(40);
  std::uniform_int_distribution<int> y(-120, 120), k4(1, 4), k2(1, 2);
  Tipo_Barra_Cinco cinco = Nivel();
  Tipo_Barra_Tres tres = Tres(430, 350), ber = BER(450, 350);
  for (int i = 0; i < 2000; ++i) {
    Actualizar_Barra_Cinco(cinco, k4(azar), y(azar), Clase_Barra::Cinco_Nivel, 0);
    ASSERT_TRUE(0 <= cinco.Top_Marca1 && cinco.Top_Marca1 <= cinco.Top_Marca2 &&
                cinco.Top_Marca2 <= cinco.Top_Marca3 && cinco.Top_Marca3 <= cinco.Top_Marca4 &&
                cinco.Top_Marca4 <= 200)
        << i;
    ASSERT_TRUE(cinco.Maximo >= cinco.Valor_Marca1 && cinco.Valor_Marca1 >= cinco.Valor_Marca2 &&
                cinco.Valor_Marca2 >= cinco.Valor_Marca3 && cinco.Valor_Marca3 >= cinco.Valor_Marca4 &&
                cinco.Valor_Marca4 >= cinco.Minimo)
        << i;
    Actualizar_Barra_Tres(tres, k2(azar), y(azar));
    ASSERT_TRUE(0 <= tres.Top_Marca1 && tres.Top_Marca1 <= tres.Top_Marca2 && tres.Top_Marca2 <= 200) << i;
    Actualizar_Barra_Tres_BER(ber, k2(azar), y(azar), false);
    // On the BER bar KO (marker 2) sits above OK, so the order of the two rows is reversed.
    ASSERT_TRUE(0 <= ber.Top_Marca2 && ber.Top_Marca2 <= ber.Top_Marca1 && ber.Top_Marca1 <= 200) << i;
  }
}

}  // namespace
