// The attenuation and tilt charts of the meter-screen picture and the clicks on them.
#include "Entorno_Pantalla.h"

using namespace prueba_pantalla;
using namespace Colores_Pantalla;

namespace {

// Builds element names by appending the index to a prefix, so N("C", 3) gives "C3" and N("punto",
// 120) gives "punto120".
std::string N(const char* prefijo, int k) { return prefijo + std::to_string(k); }

// Fixture whose helpers feed a whole attenuation or tilt channel to the screen in one step, then
// read back the scale labels and the dots of the line between pilots.
class Graficas : public Prueba_Pantalla {
 protected:
  // An attenuation channel as the window places it: one call per point, frequencies in MHz.
  void Atenuacion(std::initializer_list<uint8_t> parametros, const std::vector<std::pair<int, const char*>>& puntos) {
    // The channel parameters are set before any point is sent. For attenuation they are the point
    // count, the top of the scale, the mode (0 absolute, 1 relative) and the division code, as in
    // {10, 10, 0, 2}.
    Parametros(parametros);
    // Points go in order from index 0, each call carrying the total count. Type 23 is the
    // attenuation chart, and the text becomes "47.0 MHz" from 47. Because point 0 comes first,
    // each new channel clears the arrows an earlier one left.
    for (size_t i = 0; i < puntos.size(); ++i)
      Valor(23, int(i), 0, int(puntos.size()), std::to_string(puntos[i].first) + ".0 MHz", puntos[i].second, "dB");
  }
  // One tilt pilot. A khz of 474000 shows as "474.000 MHz", and a nivel of 700 is 70.0 dBuV.
  struct Piloto {
    uint32_t khz;
    int nivel;  // tenths of dBuV, as stored
    // Classes 0 and 1 draw a narrow column with a sound bar beside it, while class 2 draws a wide
    // column with no sound bar. A selected class 0 pilot is named "Level" and a class 2 pilot
    // "Power".
    int clase = 2;
    std::string nombre = "";
  };
  // For a tilt the parameters are the pilot count, the top of the scale (bit 0x80 means
  // automatic), the division code, and the two pilots the line joins.
  void Tilt(std::initializer_list<uint8_t> parametros, const std::vector<Piloto>& pilotos,
            const std::string& valor = "10.0") {
    Parametros(parametros);
    // The fourth and fifth parameter bytes choose the two pilots. With {3, 90, 0, 0, 2}, the line
    // runs from pilot 0 to pilot 2.
    D.Piloto_1 = D.Parametros_Canal[3];
    D.Piloto_2 = D.Parametros_Canal[4];
    for (size_t k = 0; k < pilotos.size(); ++k) {
      D.Frecuencia_Puntos[k] = int32_t(pilotos[k].khz);
      D.Nivel_Puntos[k] = pilotos[k].nivel;
      D.Tipo_Puntos[k] = pilotos[k].clase;
      // An empty name falls back to "CH" and the index, so pilot 4 is labelled "CH4".
      D.Nombre_Puntos[k] = pilotos[k].nombre.empty() ? "CH" + std::to_string(k) : pilotos[k].nombre;
    }
    // One call of type 26 draws the whole tilt chart from the pilot arrays, and the value text is
    // shown as "<valor> dB".
    Valor(26, 0, -1, 1, "Tilt", valor, "dB");
  }
  // Reads labels A6 down to A0, so the list runs from the top of the scale to the bottom.
  QStringList Etiquetas() const {
    QStringList l;
    for (int k = 6; k >= 0; --k) l << QString::fromStdString(G[N("A", k)].Caption);
    return l;
  }
  int Puntos_Linea() const {
    int n = 0;
    // rfind with position 0 only matches at the start, so this counts the elements whose name
    // begins with "punto".
    for (const Elemento& e : G.Elementos()) n += e.Nombre.rfind("punto", 0) == 0 ? 1 : 0;
    return n;
  }
};

// Values picked to fall on each colour limit and on both sides of the scale, so that one channel
// exercises every arrow and colour case.
const std::vector<std::pair<int, const char*>> Diez_Puntos = {
    {47, "3.0"}, {100, "5.0"}, {200, "5.0"}, {300, "12.0"}, {400, "-5.0"},
    {500, "-3.0"}, {600, "15.0"}, {700, "-15.0"}, {800, "0.0"}, {862, "-20.0"}};

// Top +10 with 2 dB divisions gives a scale from +10 to -2: 12 dB over 240 pixels, with the bottom
// at pixel 346. A value of 12.0 would need 280 pixels, so it is cut to 241 with an up arrow. A
// value under -2 gets 10 pixels and a down arrow.
TEST_F(Graficas, AtenuacionAbsoluta) {
  Atenuacion({10, 10, 0, 2}, Diez_Puntos);
  EXPECT_EQ(Etiquetas(), (QStringList{"+10", "+8", "+6", "+4", "+2", "0", "-2"}));
  EXPECT_EQ(G["EjeX"].Top, 306);
  EXPECT_TRUE(G["EjeX"].Visible);
  EXPECT_EQ(G["Label_EjeY"].Caption, "At.(dB)");
  EXPECT_EQ(G["Label_Titulo"].Caption, "Attenuation");
  EXPECT_EQ(G["Label_Titulo"].Color_Fuente, Blanco);
  EXPECT_FALSE(G["Label_Valor"].Visible);
  EXPECT_FALSE(G["Label_MaxMin"].Visible);
  EXPECT_FALSE(G["Label_Auto"].Visible);
  struct Columna {
    int alto, top;
    uint32_t color;
    int flecha;  // -1 none, 0 down, 1 up
  } columnas[] = {
      {100, 246, Verde, -1},    // (3 - (-2)) x 240 / 12
      {140, 206, Amarillo, -1}, // exactly 5.0 dB: yellow on column 1 only
      {140, 206, Verde, -1},
      {241, 105, Amarillo, 1},  // 280 pixels: above the scale
      {10, 336, Amarillo, 0},   // -5.0 dB: below the scale, yellow as it is not above -5
      {10, 336, Verde, 0},      // -3.0 dB
      {241, 105, Amarillo, 1},  // 15.0 dB is not above 15
      {10, 336, Rojo, 0},
      {40, 306, Verde, -1},
      {10, 336, Rojo, 0},
  };
  // Ten points give columns 40 pixels apart starting at pixel 45, and each frequency label sits 10
  // pixels to the left of its column.
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    const Elemento& c = G[N("C", k)];
    EXPECT_EQ(c.Left, 45 + 40 * k);
    EXPECT_EQ(G[N("F", k)].Left, c.Left - 10);
    EXPECT_EQ(G[N("F", k)].Caption, std::to_string(Diez_Puntos[k].first));
    EXPECT_EQ(c.Height, columnas[k].alto);
    EXPECT_EQ(c.Top, columnas[k].top);
    EXPECT_EQ(c.Relleno, columnas[k].color);
    EXPECT_TRUE(c.Visible);
    const Elemento& f = G[N("Flecha", k)];
    EXPECT_EQ(f.Visible, columnas[k].flecha >= 0);
    if (columnas[k].flecha >= 0) {
      EXPECT_EQ(f.Imagen, columnas[k].flecha);
      EXPECT_EQ(f.Left, c.Left);
      EXPECT_EQ(f.Top, c.Top);
    }
  }
  // Point 0 selected.
  EXPECT_EQ(G["FlechaAmarilla"].Left, 45);
  // The selection arrow sits 40 pixels above the top of its column: 246 - 40 = 206.
  EXPECT_EQ(G["FlechaAmarilla"].Top, 246 - 30 - 10);
  EXPECT_EQ(G["C0"].Borde, Blanco);
  EXPECT_EQ(G["C1"].Borde, Negro);
  EXPECT_EQ(G["Label_frec"].Caption, "47.000 MHz");
  EXPECT_EQ(G["att"].Caption, "3.0 dB");
  EXPECT_EQ(G["Nombre_att"].Caption, "Attenuation");
  EXPECT_EQ(G["Nombre_frec"].Caption, "Frec.");
}

TEST_F(Graficas, ColoresDeLaAtenuacionEnLaColumnaUnoYEnLasDemas) {
  struct Caso {
    const char* texto;
    uint32_t en_uno, en_otra;
  } casos[] = {{"15.1", Rojo, Rojo},       {"15.0", Rojo, Amarillo},     {"5.0", Amarillo, Verde},
               {"4.9", Verde, Verde},      {"-5.0", Verde, Amarillo},    {"-15.0", Amarillo, Rojo},
               {"-15.1", Rojo, Rojo},      {"5.1", Amarillo, Amarillo}};
  // Column 1 shifts where equality falls. In other columns green covers -5 < v <= 5, yellow up to
  // 15 on either side, and red from -15 down. In column 1, 5.0 and -15.0 already move up a colour,
  // while -5.0 stays green and 15.0 is red.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    Atenuacion({5, 10, 0, 2}, {{47, c.texto}, {100, c.texto}, {200, c.texto}, {300, "0.0"}, {400, "0.0"}});
    EXPECT_EQ(G["C1"].Relleno, c.en_uno);
    EXPECT_EQ(G["C0"].Relleno, c.en_otra);
    EXPECT_EQ(G["C2"].Relleno, c.en_otra);
  }
}

TEST_F(Graficas, AtenuacionRelativaDesdeLaLineaCero) {
  Atenuacion({10, 10, 1, 2}, Diez_Puntos);
  // h = a x 40 / d: -3.0 dB goes 60 pixels down from the zero line, 12.0 dB 240 up, no arrows.
  EXPECT_EQ(G["C5"].Height, 60);
  EXPECT_EQ(G["C5"].Top, 306);
  EXPECT_EQ(G["C0"].Height, 60);
  EXPECT_EQ(G["C0"].Top, 246);
  EXPECT_EQ(G["C3"].Height, 240);
  EXPECT_EQ(G["C3"].Top, 66);
  for (int k = 0; k < 10; ++k) EXPECT_FALSE(G[N("Flecha", k)].Visible) << k;
}

TEST_F(Graficas, EscalaSinCeroYEscalaAutomatica) {
  // Top 7 with 5 dB divisions: no label reads 0, the line goes where 0 would be.
  Atenuacion({5, 7, 0, 1}, {{47, "1.0"}, {100, "1.0"}, {200, "1.0"}, {300, "1.0"}, {400, "1.0"}});
  EXPECT_EQ(Etiquetas(), (QStringList{"+7", "+2", "-3", "-8", "-13", "-18", "-23"}));
  EXPECT_EQ(G["EjeX"].Top, 346 - 160);
  // The automatic top comes from the decoder's reference.
  D.Referencia_Auto = 20;
  // Bit 0x80 on the top byte makes the top automatic and the low bits are ignored. Division code 0
  // means 10 dB steps, so the labels run 20, 10, 0 and the zero line is the third label at 106 + 2
  // × 40 = 186.
  Atenuacion({5, 0x80 | 7, 0, 0}, {{47, "1.0"}, {100, "1.0"}, {200, "1.0"}, {300, "1.0"}, {400, "1.0"}});
  EXPECT_TRUE(G["Label_Auto"].Visible);
  EXPECT_EQ(Etiquetas(), (QStringList{"+20", "+10", "0", "-10", "-20", "-30", "-40"}));
  EXPECT_EQ(G["EjeX"].Top, 186);
}

TEST_F(Graficas, CuentasYCodigosFueraDeLaTablaSeAcotan) {
  struct Caso {
    int puntos, separacion;
  } casos[] = {{1, 80}, {4, 80}, {5, 80}, {6, 70}, {7, 60}, {8, 50}, {9, 45}, {10, 40}, {11, 40}, {255, 40}};
  // Spacing by count: up to 5 points gives 80 pixels, then 70, 60, 50 and 45, and 10 points or
  // more give 40. Columns from the count onward are hidden.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.puntos);
    Parametros({uint8_t(c.puntos), 10, 0, 2});
    Valor(23, 0, 0, c.puntos, "47.0 MHz", "1.0", "dB");
    EXPECT_EQ(G["C1"].Left - G["C0"].Left, c.separacion);
    EXPECT_EQ(G["C9"].Left - G["C8"].Left, c.separacion);
    for (int k = 5; k < 10; ++k) EXPECT_EQ(G[N("C", k)].Visible, c.puntos > k) << k;
    // A point past the tenth column draws nothing.
    EXPECT_NO_THROW(Valor(23, 10, 0, c.puntos, "900.0 MHz", "1.0", "dB"));
  }
  // A division code above 2 is 2 dB.
  Atenuacion({5, 10, 0, 9}, {{47, "1.0"}, {100, "1.0"}, {200, "1.0"}, {300, "1.0"}, {400, "1.0"}});
  EXPECT_EQ(Etiquetas(), (QStringList{"+10", "+8", "+6", "+4", "+2", "0", "-2"}));
  // In a tilt the division code is the third byte, and 7 there also falls back to 2 dB steps from
  // the top of 80.
  Tilt({3, 80, 7, 0, 2}, {{474000, 700}, {666000, 705}, {858000, 710}});
  EXPECT_EQ(Etiquetas(), (QStringList{"+80", "+78", "+76", "+74", "+72", "+70", "+68"}));
}

TEST_F(Graficas, PulsarColumnaYFlecha) {
  Atenuacion({10, 10, 0, 2}, Diez_Puntos);
  // One handler serves every column and takes the column index, so this selects point 3, whose
  // value is 300 MHz and 12.0 dB.
  M.C0MouseDown(3);
  EXPECT_EQ(G["FlechaAmarilla"].Left, G["C3"].Left);
  EXPECT_EQ(G["FlechaAmarilla"].Top, G["C3"].Top - 40);
  EXPECT_EQ(G["C3"].Borde, Blanco);
  EXPECT_EQ(G["Audio3"].Borde, Blanco);
  EXPECT_EQ(G["C0"].Borde, Negro);
  EXPECT_EQ(G["Nombre_frec"].Caption, "Freq.");
  EXPECT_EQ(G["Label_frec"].Caption, "300.000 MHz");
  EXPECT_EQ(G["att"].Caption, "12.0 dB");

  M.C0MouseDown(1);
  M.Flecha0MouseDown(3);
  EXPECT_EQ(G["FlechaAmarilla"].Left, G["Flecha3"].Left);
  EXPECT_EQ(G["FlechaAmarilla"].Top, G["Flecha3"].Top - 40);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(G[N("C", k)].Borde, Negro) << k;
  EXPECT_EQ(G["Audio1"].Borde, Blanco);  // the sound bars keep theirs
  EXPECT_EQ(G["Label_frec"].Caption, "300.000 MHz");
  EXPECT_EQ(G["att"].Caption, "12.0 dB");

  // What lies under a point: the arrow above its column, the column, nothing beside them.
  const Elemento& c3 = G["C3"];
  // The arrow is drawn at its column's top, so 3 pixels down hits the arrow for point 3 and 100
  // pixels down hits the column itself. Thirty pixels to the right, or the window's corner, hits
  // nothing.
  auto pulsar = [&](int x, int y) { return M.Pulsar(x, y); };
  ASSERT_TRUE(pulsar(c3.Left + 5, c3.Top + 3));
  EXPECT_TRUE(pulsar(c3.Left + 5, c3.Top + 3)->Flecha);
  EXPECT_EQ(pulsar(c3.Left + 5, c3.Top + 3)->Punto, 3);
  ASSERT_TRUE(pulsar(c3.Left + 5, c3.Top + 100));
  EXPECT_FALSE(pulsar(c3.Left + 5, c3.Top + 100)->Flecha);
  EXPECT_EQ(pulsar(c3.Left + 5, c3.Top + 100)->Punto, 3);
  EXPECT_FALSE(pulsar(c3.Left + 30, c3.Top + 100));
  EXPECT_FALSE(pulsar(5, 5));
}

TEST_F(Graficas, LasFlechasSeBorranConElPrimerPuntoYConUnCanalNuevo) {
  Atenuacion({10, 10, 0, 2}, Diez_Puntos);
  ASSERT_TRUE(G["Flecha3"].Visible);
  // The later calls keep what earlier ones drew.
  Valor(23, 4, 0, 10, "400.0 MHz", "1.0", "dB");
  EXPECT_TRUE(G["Flecha3"].Visible);
  Valor(23, 0, 0, 10, "47.0 MHz", "1.0", "dB");
  EXPECT_FALSE(G["Flecha3"].Visible);
  Atenuacion({10, 10, 0, 2}, Diez_Puntos);
  M.Ocultar_Flechas();
  for (int k = 0; k < 10; ++k) EXPECT_FALSE(G[N("Flecha", k)].Visible) << k;
}

TEST_F(Graficas, TiltConReferenciaAutomatica) {
  // Levels of 62.4, 75.8 and 71.0 dBuV give an automatic top of 80. In dBuV no label reads 0, so
  // the zero line stays hidden.
  Tilt({3, 0x80, 0, 0, 2}, {{474000, 624}, {666000, 758}, {858000, 710}}, "8.6");
  EXPECT_EQ(D.Referencia_Auto, 80);
  EXPECT_TRUE(G["Label_Auto"].Visible);
  EXPECT_EQ(Etiquetas(), (QStringList{"+80", "+70", "+60", "+50", "+40", "+30", "+20"}));
  EXPECT_FALSE(G["EjeX"].Visible);
  EXPECT_EQ(G["Label_Titulo"].Caption, "Tilt");
  EXPECT_EQ(G["Label_Titulo"].Color_Fuente, Color_Medida);
  EXPECT_EQ(G["Label_Valor"].Caption, "8.6 dB");
  EXPECT_TRUE(G["Label_Valor"].Visible);
  EXPECT_EQ(G["Label_EjeY"].Caption, "Level(dBuV)");
  // A tie keeps the lower step; a level word above 32768 counts as negative here.
  Tilt({2, 0x80, 0, 0, 1}, {{474000, 650}, {858000, 65536 - 10}});
  EXPECT_EQ(D.Referencia_Auto, 60);
  Tilt({2, 0x80, 0, 0, 1}, {{474000, 1050}, {858000, 400}});
  EXPECT_EQ(D.Referencia_Auto, 100);
  // A fixed top leaves the reference alone.
  Tilt({2, 75, 1, 0, 1}, {{474000, 700}, {858000, 700}});
  EXPECT_EQ(D.Referencia_Auto, 100);
  EXPECT_FALSE(G["Label_Auto"].Visible);
}

TEST_F(Graficas, TiltEnLasTresUnidades) {
  struct Caso {
    int unidad;
    QStringList etiquetas;
    int cero;  // top of the zero line, -1 hidden
    const char* maxmin;
    const char* seleccion;
  } casos[] = {
      {0, {"+80", "+70", "+60", "+50", "+40", "+30", "+20"}, -1,
       "Max   76.5 dBuV       Min   62.4 dBuV", "62.4 dBuV"},
      {1, {"+20", "+10", "0", "-10", "-20", "-30", "-40"}, 186,
       "Max   16.5 dBmV       Min   2.4 dBmV", "2.4 dBmV"},
      {2, {"-28", "-38", "-48", "-58", "-68", "-78", "-88"}, -1,
       "Max   -32.3 dBm       Min   -46.4 dBm", "-46.4 dBm"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.unidad);
    // The unit is set before drawing. The labels shift by 60 for dBmV (80 becomes 20) and by 108
    // for dBm (80 becomes -28). The maximum of 76.5 dBuV reads 16.5 dBmV and -32.3 dBm. The
    // selection defaults to pilot 0.
    Indice_Unidades = c.unidad;
    Tilt({3, 80, 0, 0, 2}, {{474000, 624, 0}, {666000, 765, 2}, {858000, 710, 1}});
    EXPECT_EQ(Etiquetas(), c.etiquetas);
    EXPECT_EQ(G["EjeX"].Visible, c.cero >= 0);
    if (c.cero >= 0) { EXPECT_EQ(G["EjeX"].Top, c.cero); }
    EXPECT_EQ(G["Label_MaxMin"].Caption, c.maxmin);
    EXPECT_TRUE(G["Label_MaxMin"].Visible);
    EXPECT_EQ(G["att"].Caption, c.seleccion);
    EXPECT_EQ(G["Label_frec"].Caption, "474.000 MHz");
    EXPECT_EQ(G["Nombre_att"].Caption, "Level");
  }
}

TEST_F(Graficas, ColumnasDelTilt) {
  // Top 80, 5 dB divisions: the bottom label is 50 dBuV.
  Tilt({5, 80, 1, 0, 4},
       {{474000, 700, 2}, {482000, 850, 2}, {490000, 400, 2}, {498000, 650, 0}, {506000, 760, 1}});
  // Pilot 1 at 85.0 is above 80, so it is cut to 241 pixels with an up arrow. Pilot 2 at 40.0 is
  // under 50, so it gets 10 pixels and a down arrow.
  EXPECT_EQ(G["C0"].Height, 160);  // (70 - 50) x 240 / 30
  EXPECT_EQ(G["C0"].Top, 186);
  EXPECT_FALSE(G["Flecha0"].Visible);
  EXPECT_EQ(G["C1"].Height, 241);
  EXPECT_EQ(G["Flecha1"].Imagen, 1);
  EXPECT_TRUE(G["Flecha1"].Visible);
  EXPECT_EQ(G["C2"].Height, 10);
  EXPECT_EQ(G["C2"].Top, 336);
  EXPECT_EQ(G["Flecha2"].Imagen, 0);
  // Analogue pilots: narrow columns with their sound carrier beside them.
  EXPECT_EQ(G["C3"].Width, 10);
  EXPECT_EQ(G["Audio3"].Width, 8);
  EXPECT_EQ(G["Audio3"].Left, G["C3"].Left + 12);
  // The sound bar is 70% of its column: pilot 3 at 65.0 gives (65 - 50) × 8 = 120 pixels, and the
  // bar is 84 pixels with its top at 346 - 84.
  EXPECT_EQ(G["Audio3"].Height, 120 * 7 / 10);
  EXPECT_EQ(G["Audio3"].Top, 346 - 84);
  EXPECT_TRUE(G["Audio3"].Visible);
  EXPECT_EQ(G["Audio3"].Relleno, G["C3"].Relleno);
  EXPECT_TRUE(G["Audio4"].Visible);
  EXPECT_EQ(G["C0"].Width, 20);
  EXPECT_FALSE(G["Audio0"].Visible);
  EXPECT_EQ(G["F4"].Caption, "CH4");
  for (int k = 5; k < 10; ++k) {
    EXPECT_FALSE(G[N("C", k)].Visible) << k;
    EXPECT_FALSE(G[N("F", k)].Visible) << k;
  }
  EXPECT_EQ(G["C1"].Left - G["C0"].Left, 80);
}

TEST_F(Graficas, DesviacionDeCadaPilotoSobreLaRecta) {
  struct Caso {
    int nivel_medio;
    uint32_t color;
  } casos[] = {{705, Amarillo}, {740, Verde}, {720, Verde}, {690, Amarillo}, {675, Rojo}, {650, Rojo}, {750, Verde}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nivel_medio);
    // 70.0 at 474 MHz to 80.0 at 858 MHz: 75.0 expected at 666 MHz.
    Tilt({3, 90, 0, 0, 2}, {{474000, 700}, {666000, c.nivel_medio, 0}, {858000, 800}});
    EXPECT_EQ(G["C1"].Relleno, c.color);
    EXPECT_EQ(G["Audio1"].Relleno, c.color);
    EXPECT_EQ(G["C0"].Relleno, Verde);
    EXPECT_EQ(G["C2"].Relleno, Verde);
  }
}

TEST_F(Graficas, LineaEntreLosDosPilotos) {
  Tilt({3, 90, 0, 0, 2}, {{474000, 700}, {666000, 750}, {858000, 800}});
  // From the middle of C0 to the middle of C2, a 2 x 2 dot every two pixels.
  const int x1 = G["C0"].Left + 10, x2 = G["C2"].Left + 10;
  ASSERT_EQ(x2 - x1, 160);
  // Both columns are 20 pixels wide, so the line runs between their centres: 160 pixels with one
  // dot every 2 pixels gives 80 dots. Each dot is named by its x, starting at x1 and stopping
  // before x2.
  EXPECT_EQ(Puntos_Linea(), 80);
  const Elemento& primero = G[N("punto", x1)];
  EXPECT_EQ(primero.Top, G["C0"].Top);
  EXPECT_EQ(primero.Width, 2);
  EXPECT_EQ(primero.Height, 2);
  EXPECT_EQ(primero.Relleno, Color_Medida);
  EXPECT_EQ(primero.Borde, Color_Medida);
  // Half way the line has risen by half the difference of the two tops.
  EXPECT_EQ(G[N("punto", x1 + 80)].Top, (G["C0"].Top + G["C2"].Top) / 2);
  EXPECT_FALSE(G.Existe(N("punto", x2)));
  EXPECT_FALSE(G.Existe(N("punto", x1 + 1)));

  // A pilot past the count, or a slope without a frequency span, draws no line.
  Tilt({3, 90, 0, 0, 3}, {{474000, 700}, {666000, 750}, {858000, 800}});
  EXPECT_EQ(Puntos_Linea(), 0);
  // Pilot 2 has the same 474000 kHz as pilot 0, so the line would have no frequency span. No line
  // is drawn and every column stays green.
  Tilt({3, 90, 0, 0, 2}, {{474000, 700}, {666000, 850}, {474000, 800}});
  EXPECT_EQ(Puntos_Linea(), 0);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(G[N("C", k)].Relleno, Verde) << k;
  // Pilots in the other order: the line runs only from left to right.
  Tilt({3, 90, 0, 2, 0}, {{474000, 700}, {666000, 750}, {858000, 800}});
  EXPECT_EQ(Puntos_Linea(), 0);

  // An attenuation chart takes the line away, and shows again the columns the tilt's three
  // pilots hid.
  Tilt({3, 90, 0, 0, 2}, {{474000, 700}, {666000, 750}, {858000, 800}});
  ASSERT_GT(Puntos_Linea(), 0);
  ASSERT_FALSE(G["C3"].Visible);
  // Six points show columns 0 to 5 again, and remove the dots left by the tilt.
  Atenuacion({6, 10, 0, 2}, {{47, "1.0"}});
  EXPECT_EQ(Puntos_Linea(), 0);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(G[N("C", k)].Visible, k < 6) << k;
    EXPECT_EQ(G[N("F", k)].Visible, k < 6) << k;
  }
}

TEST_F(Graficas, PulsarUnPilotoDelTilt) {
  Tilt({3, 90, 0, 0, 2}, {{474000, 700, 2, "21"}, {175250, 750, 0, "E5"}, {858000, 800, 2, "66"}});
  Indice_Unidades = 1;
  // The unit changes after drawing and the click formats in the new unit: 75.0 dBuV reads 15.0
  // dBmV. A named pilot shows "CH" and its name in brackets.
  M.C0MouseDown(1);
  EXPECT_EQ(G["Nombre_frec"].Caption, "Freq.(CHE5)");
  EXPECT_EQ(G["Label_frec"].Caption, "175.250 MHz");
  EXPECT_EQ(G["Nombre_att"].Caption, "Level");
  EXPECT_EQ(G["att"].Caption, "15.0 dBmV");
  EXPECT_EQ(G["Audio1"].Borde, Blanco);
  M.Flecha0MouseDown(2);
  EXPECT_EQ(G["Nombre_frec"].Caption, "Freq.(CH66)");
  EXPECT_EQ(G["Nombre_att"].Caption, "Power");
  EXPECT_EQ(G["att"].Caption, "20.0 dBmV");
}

}  // namespace
