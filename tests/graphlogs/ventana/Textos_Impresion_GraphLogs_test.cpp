// The text area under a printed graph and the overlays on its plot, on the recording canvas: the
// centre box and the lines under it, the measurement texts with their verdict-picture slots, the
// optical-power box, the reference lines and the marker symbols with their legends.
#include <cmath>
#include <cstring>

#include "Entorno_Ventana_GraphLogs.h"
#include "Impresion_GraphLogs.h"
#include "Lienzo_Grabado.h"
#include "Reloj.h"
#include "Reloj_Prueba.h"

using namespace prueba_graphlogs;

namespace {

// Truncates toward zero as int() does, so 2071.2 becomes 2071 and -1.5 becomes -1; every expected
// coordinate below is built in double and cut with this before it is compared with the canvas's
// integer points.
int T(double v) { return int(v); }

// A print job over a recording canvas at 600 dpi, with the measurement texts of the program's
// decoder (pictures drawn on the canvas).
struct Textos_Prueba {
  // Members are initialised in declaration order, so Lienzo and Interfaz exist before Trabajo
  // takes them and Salida exists before Decodificador does; reordering the fields would hand
  // half-built objects over. The model reaches both the job and the decoder's context, and the
  // canvas document is begun and the job started before any test calls ImprimirGrafica.
  explicit Textos_Prueba(std::string modelo = "Q7X", Dispositivo_Grabado dispositivo = {})
      : Lienzo(dispositivo),
        Trabajo(Lienzo, Interfaz, modelo, {}, {"Image2", nullptr}),
        Salida(Lienzo),
        Decodificador(Salida) {
    Decodificador.Contexto.Modelo = modelo;
    Conectar_Decodificador(Trabajo, Decodificador);
    Lienzo.BeginDoc();
    Trabajo.Empezar();
  }
  Lienzo_Grabado Lienzo;
  TDatalogs_interfaz Interfaz;
  TImpresion_GraphLogs Trabajo;
  Salida_Impresion Salida;
  TDecodificador_GraphLogs Decodificador;
};

// The samples and the held ones at 70 dBuV, without an optical reading.
Tipo_Grafica Grafica(uint8_t clase) {
  // Levels are stored in 32nds of a dB, so 70 dBuV is 2240; the vector fills both the samples and
  // the held trace.
  Tipo_Grafica g = Grafica_Prueba(clase, {}, std::vector<int>(512, 70 * 32));
  g.Datos_Extra[16] = 0xFF;  // no optical reading
  // Bytes 16 and 17 hold the optical reading low byte first, so the pair reads 0x7FFF, the value
  // the optical-box test's no-reading case writes as well.
  g.Datos_Extra[17] = 0x7F;
  return g;
}

// Texto returns null when the canvas recorded no call with exactly this text.
bool Hay_Texto(const Lienzo_Grabado& l, const std::string& t) { return l.Texto(t) != nullptr; }

// Keeps the polygons whose brush has the given colour, in drawing order; the marker tests index
// the result, so the order of symbols and legends matters.
std::vector<Llamada_Lienzo> Poligonos(const Lienzo_Grabado& l, uint32_t color) {
  std::vector<Llamada_Lienzo> r;
  for (const Llamada_Lienzo& c : l.De(Operacion_Lienzo::Polygon))
    if (c.Pincel.Color == color) r.push_back(c);
  return r;
}

}  // namespace

TEST(Textos_Impresion_GraphLogs, El_Texto_Central_Y_Las_Lineas_Bajo_La_Caja) {
  // The texts show the span in tenths of a MHz: 49 prints SP 4.9 MHz and the centre with three
  // decimals, while 50 prints SP 5 MHz with two. With the same rbw of 100 and unit byte 0, span 49
  // prints 100 HzW and span 50 prints 100 KHzW.
  const struct {
    const char* caso;
    const char* modelo;
    uint16_t span, rbw;
    uint8_t unidad_rbw, banda;
    std::vector<std::string> textos;
  } casos[] = {
      {"span 49", "Q7X", 49, 100, 0, 0, {"474.000", "MHz", "SP 4.9 MHz", "100 HzW"}},
      {"span 50", "Q7X", 50, 100, 0, 0, {"474.00", "MHz", "SP 5 MHz", "100 KHzW"}},
      {"span 9, first group", "Q7X TOPVIEW", 9, 0x8003, 1, 0, {"SP 900 KHz", "3 KHzW"}},
      {"span 9, others", "Q7X", 9, 0x8003, 1, 0, {"SPAN FULL"}},
      {"830 MHz, first group", "WKZ 1", 8300, 0x8002, 2, 0, {"SP 830 MHz", "2 MHzW"}},
      {"830 MHz, others", "Q7X", 8300, 0x8002, 2, 0, {"SPAN FULL", "2 MHzW"}},
      {"a single-cable band", "Q7X", 200, 0x8003, 0, 3, {"474.00", "SP 20 MHz", "3 HzW"}},
  };
  // Global edition name, set before the cases and not reset: "Q7X TOPVIEW" and "WKZ 1" print the
  // span as a value where plain "Q7X" prints SPAN FULL.
  Nombre_Edicion_Superior = "TOPVIEW";
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Textos_Prueba p(c.modelo);
    p.Trabajo.Textos_SCR = Tablas_SCR[0];
    Tipo_Grafica g = Grafica(0);
    g.Ajustes.Espectro.Span = c.span;
    g.Ajustes.Espectro.Ancho_Resolucion = c.rbw;
    // Byte 13 holds the band and byte 14 the rbw unit.
    g.Datos_Extra[13] = c.banda;
    g.Datos_Extra[14] = c.unidad_rbw;
    ASSERT_GT(p.Trabajo.ImprimirGrafica(1000, g), 0);
    for (const std::string& t : c.textos) EXPECT_TRUE(Hay_Texto(p.Lienzo, t)) << t;
    // A non-zero band replaces the MHz text with the band's name from the table set on Textos_SCR.
    if (c.banda) {
      EXPECT_FALSE(Hay_Texto(p.Lienzo, "MHz"));
      EXPECT_TRUE(Hay_Texto(p.Lienzo, Texto_Banda_SCR(Tablas_SCR[0], c.banda)));
    }
  }
  {
    SCOPED_TRACE("the meter's texts");
    Textos_Prueba p;
    Tipo_Grafica g = Grafica(0);
    g.Indicadores = 0x40;
    std::strncpy(g.Nombre_Canal, "CH 21 LONG NAME", sizeof g.Nombre_Canal);
    std::strncpy(g.Nombre_Plan, "EUROPA-PLAN-X", sizeof g.Nombre_Plan);
    ASSERT_GT(p.Trabajo.ImprimirGrafica(1000, g), 0);
    // The strncpy calls copy into the graph's fixed fields, and the printed centre text is cut to
    // 13 characters and the plan to 11.
    EXPECT_TRUE(Hay_Texto(p.Lienzo, "CH 21 LONG NA"));  // 13 characters
    EXPECT_TRUE(Hay_Texto(p.Lienzo, "EUROPA-PLAN"));    // 11 characters
    const Llamada_Lienzo* centro = p.Lienzo.Texto("CH 21 LONG NA");
    // The centre text is 25 points, bold, with a pen colour of 0xFF0000.
    EXPECT_EQ(centro->Fuente.Tamano, 25);
    EXPECT_TRUE(centro->Fuente.Negrita);
    EXPECT_EQ(centro->Pincel.Color, 0xFF0000u);
  }
}

TEST(Textos_Impresion_GraphLogs, Lineas_De_Ecos_MER_Y_Constelacion) {
  const struct {
    const char* caso;
    uint8_t clase;
    std::array<uint8_t, 4> bytes;  // settings bytes 112..115
    std::vector<std::string> textos;
  } casos[] = {
      {"echoes in microseconds", 6, {0, 3, 0, 0}, {"32 us"}},
      {"echoes in kilometres", 9, {1, 2, 0, 0}, {"33.6 Km"}},
      {"MER, full range", 7, {0, 1, 0x10, 0x00}, {"CENTER:16", "SP:FULL", "0", "6816"}},
      {"MER, 800 carriers", 7, {2, 1, 0xE8, 0x03}, {"CENTER:1000", "SP:800", "600", "1400"}},
      {"zoom 0", 4, {0, 0, 0, 0}, {"Zoom OFF"}},
      {"zoom 3", 4, {3, 0, 0, 0}, {"Zoom 3\xBA"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Textos_Prueba p;
    Tipo_Grafica g = Grafica(c.clase);
    // Ten settings bytes from byte 112 on: the case's four, four zeros and two 0xFF, decoded per
    // kind. For MER, bytes 2 and 3 are the centre carrier low byte first, so 0xE8,0x03 is 1000,
    // and an 800-carrier span prints 600 and 1400.
    uint8_t ajustes[10] = {c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3], 0, 0, 0, 0, 0xFF, 0xFF};
    Ajustes_De_Bytes(c.clase, ajustes, g.Ajustes);
    // Low byte first, 0x2C then 0x01 is 0x012C, 300 tenths of a dB.
    g.Datos_Medida[1] = 0x2C;  // a MER of 30.0 dB
    g.Datos_Medida[2] = 0x01;
    // Filled in every case so the constellation kind has its 192 × 192 samples.
    p.Interfaz.Muestras_Constelacion.assign(192 * 192, 0);
    ASSERT_GT(p.Trabajo.ImprimirGrafica(1000, g), 0);
    for (const std::string& t : c.textos) EXPECT_TRUE(Hay_Texto(p.Lienzo, t)) << t;
  }
  Textos_Prueba p;
  Tipo_Grafica g = Grafica(4);
  // A zoom value of 5, outside the cases above, prints none of the zoom texts checked.
  g.Ajustes.Constelacion.Valor1 = 5;
  p.Interfaz.Muestras_Constelacion.assign(192 * 192, 0);
  ASSERT_GT(p.Trabajo.ImprimirGrafica(1000, g), 0);
  for (const char* z : {"Zoom OFF", "Zoom 1\xBA", "Zoom 4\xBA"}) EXPECT_FALSE(Hay_Texto(p.Lienzo, z)) << z;
}

TEST(Textos_Impresion_GraphLogs, El_Recuadro_Del_Nombre_Siguiente_No_Tapa_Nada) {
  // Each kind followed by a spectrum where the job puts it: one millimetre below the result.
  for (uint8_t clase : {6, 9, 0, 1, 2, 7, 8, 10, 4}) {
    SCOPED_TRACE(int(clase));
    Textos_Prueba p;
    p.Interfaz.Muestras_Constelacion.assign(192 * 192, 0);
    Tipo_Grafica g = Grafica(clase);
    g.Ajustes.MER.Valores[0] = 3408;  // a MER graph's centre carrier
    g.Datos_Medida[1] = 0x2C;        // a MER of 30.0 dB
    g.Datos_Medida[2] = 0x01;
    // The returned value is the bottom of the printed graph, which must lie below the starting
    // 1000.
    const int abajo = p.Trabajo.ImprimirGrafica(1000, g);
    ASSERT_GT(abajo, 1000);
    // Calls recorded so far belong to the first graph; the next graph's calls start at this index.
    const size_t hechas = p.Lienzo.Llamadas.size();
    Tipo_Grafica siguiente = Grafica(0);
    std::strcpy(siguiente.Nombre, "NEXT");
    // The next graph starts one millimetre below the first one's returned bottom.
    ASSERT_GT(p.Trabajo.ImprimirGrafica(T(abajo + double(p.Trabajo.Pagina.Mm_Y)), siguiente), 0);
    // The next graph's first call must be its name box, so its top is the line nothing above may
    // cross.
    const Llamada_Lienzo& caja = p.Lienzo.Llamadas[hechas];
    ASSERT_EQ(caja.Operacion, Operacion_Lienzo::Rectangle);
    for (size_t k = 0; k < hechas; ++k) {
      const Llamada_Lienzo& c = p.Lienzo.Llamadas[k];
      int fondo = 0;
      if (c.Operacion == Operacion_Lienzo::TextOut) {
        // A fresh canvas given the call's font measures the text, since the recorded call keeps
        // only the font, the origin and the string.
        Lienzo_Grabado medida;
        medida.Fuente = c.Fuente;
        fondo = c.Punto.y + medida.TextExtent(c.Texto).cy;
      } else if (c.Operacion == Operacion_Lienzo::LineTo) {
        // A line's lower end is the larger of its end point and the start kept in Rect.Top.
        fondo = std::max(c.Punto.y, c.Rect.Top);
      } else if (c.Operacion == Operacion_Lienzo::Rectangle || c.Operacion == Operacion_Lienzo::StretchDraw) {
        fondo = c.Rect.Bottom;
      } else {
        continue;
      }
      EXPECT_LE(fondo, caja.Rect.Top) << "\"" << c.Texto << "\" call " << k;
    }
  }
}

TEST(Textos_Impresion_GraphLogs, Los_Huecos_De_Las_Imagenes_Por_Clase) {
  for (uint8_t clase : {0, 2, 6, 7, 4}) {
    SCOPED_TRACE(int(clase));
    Textos_Prueba p;
    p.Interfaz.Muestras_Constelacion.assign(192 * 192, 0);
    Tipo_Grafica g = Grafica(clase);
    if (clase == 7) {
      g.Ajustes.MER.Valores[0] = 3408;  // the centre carrier
      g.Datos_Medida[1] = 0x2C;        // a MER of 30.0 dB
      g.Datos_Medida[2] = 0x01;
    }
    // Slot 5 is preset so a kind that never sets it leaves these values; kinds 0 and 2 are
    // expected to do so.
    p.Trabajo.Rectangulos_Imagen[5] = {1, 2, 3, 4};
    ASSERT_GT(p.Trabajo.ImprimirGrafica(1000, g), 0);
    const auto& r = p.Trabajo.Rectangulos_Imagen;
    const Tipo_Pagina_Impresion_G& P = p.Trabajo.Pagina;
    // The plot's left edge and its 7 canvas units per point, as in the other tests; the box is 121
    // by 40 of these units.
    const int gL = 100, F = 7;
    // The box under the plot.
    const auto cajas = p.Lienzo.De(Operacion_Lienzo::Rectangle);
    const auto caja = std::find_if(cajas.begin(), cajas.end(), [](const Llamada_Lienzo& c) {
      return c.Pincel.Color == 0xFF0000u && c.Pincel.Estilo == Estilo_Pincel::Solido;
    });
    ASSERT_NE(caja, cajas.end());
    EXPECT_EQ(caja->Rect.Right - caja->Rect.Left, 121 * F);
    EXPECT_EQ(caja->Rect.Bottom - caja->Rect.Top, 40 * F);
    // Slots 1 to 3 stack down the box's left side, each the height of slot 1 and half a millimetre
    // below the one above; slot 4 begins two millimetres right of the box.
    const int h14 = r[1].Bottom - r[1].Top;
    EXPECT_EQ(r[1].Left, gL);
    EXPECT_EQ(r[1].Top, caja->Rect.Top);
    EXPECT_EQ(r[2].Top, T(0.5 * P.Mm_Y + r[1].Top + h14));
    EXPECT_EQ(r[3].Top, T(0.5 * P.Mm_Y + r[2].Top + h14));
    EXPECT_EQ(r[4].Left, T(caja->Rect.Right + 2.0 * P.Mm_X));
    if (clase == 0 || clase == 2)
      EXPECT_EQ(r[5], (Rect_Lienzo{1, 2, 3, 4}));  // left as it was
    else
      EXPECT_EQ(r[5].Top, T(1.5 * P.Mm_Y + r[4].Bottom));
  }
}

TEST(Textos_Impresion_GraphLogs, La_Caja_Optica) {
  const struct {
    const char* caso;
    int lectura, tipo, referencia;
    bool version3;
    std::string texto;  // empty: no box
  } casos[] = {
      {"dBm", -153, 0, 0, true, "-15.3dBm"},
      {"dBm below the range", -250, 0, 0, true, "<-20.0dBm"},
      {"dBm above the range", 80, 0, 0, true, ">7.2dBm"},
      {"relative, low", -300, 2, 0, true, "<-20dB"},
      {"relative, high", 100, 2, 0, true, ">5"
                                               "dB"},
      {"relative", -50, 2, 20, true, "-7.0dB"},
      {"no reading", 0x7FFF, 0, 0, true, ""},
      {"not version 3", -153, 0, 0, false, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Textos_Prueba p;
    // Without the version-3 flag no box is drawn whatever the reading.
    p.Trabajo.Version3_GLOG = c.version3;
    Tipo_Grafica g = Grafica(0);
    // Reading (tenths) at bytes 16-17 and reference at 20-21, both low byte first, with the type
    // at 19. In dBm, -153 prints -15.3dBm and the range runs from -20.0 to 7.2; relative readings
    // subtract the reference, so -50 with 20 prints -7.0dB.
    g.Datos_Extra[16] = uint8_t(c.lectura & 0xFF);
    g.Datos_Extra[17] = uint8_t((c.lectura >> 8) & 0xFF);
    g.Datos_Extra[19] = uint8_t(c.tipo);
    g.Datos_Extra[20] = uint8_t(c.referencia & 0xFF);
    g.Datos_Extra[21] = uint8_t((c.referencia >> 8) & 0xFF);
    const int abajo = p.Trabajo.ImprimirGrafica(1000, g);
    ASSERT_GT(abajo, 0);
    // The box's text is the TextRect call with a white, 16-point font.
    const auto blancos = [&] {
      std::vector<Llamada_Lienzo> r;
      for (const Llamada_Lienzo& t : p.Lienzo.De(Operacion_Lienzo::TextRect))
        if (t.Fuente.Color == 0xFFFFFFu && t.Fuente.Tamano == 16) r.push_back(t);
      return r;
    }();
    if (c.texto.empty()) {
      EXPECT_TRUE(blancos.empty());
      continue;
    }
    ASSERT_EQ(blancos.size(), 1u);
    EXPECT_EQ(blancos[0].Texto, c.texto);
    EXPECT_TRUE(blancos[0].Fuente.Negrita);
    // The box's text starts 55% across the 512 × 7 plot: 100 + 1971.2 truncates to 2071.
    EXPECT_EQ(blancos[0].Rect.Left, T(100 + 0.55 * 512 * 7));
  }
}

TEST(Textos_Impresion_GraphLogs, Marcadores_De_Espectro) {
  const int F = 7, gL = 100;
  {
    SCOPED_TRACE("no markers: a diamond on sample 256, no legend");
    Textos_Prueba p;
    Tipo_Grafica g = Grafica(0);
    g.Muestras[256] = int16_t(80 * 32);
    ASSERT_GT(p.Trabajo.ImprimirGrafica(1000, g), 0);
    const auto rombos = Poligonos(p.Lienzo, 0x00FFFF);
    ASSERT_EQ(rombos.size(), 1u);
    const Tipo_Pagina_Impresion_G& P = p.Trabajo.Pagina;
    // Top of the plot: 0.35 mm below the start line plus 100 and 15 units.
    const int arriba = T(0.35 * P.Mm_Y + (1000 + 100) + 15);
    // The plot is 250 × 7 units tall with 40 dB at its bottom and 5 points per dB, so 80 dB stands
    // (80 - 40) × 35 = 1400 units above the bottom; the symbol's top is 3 mm above that.
    const double y = (arriba + 250.0 * F) - (80 - 40) * 50.0 * F / 10 - 3 * P.Mm_Y;
    const double x = (512.0 * F - 3 * P.Mm_X) / 2 + gL;
    // Vertex 0 is the diamond's left tip, halfway down its 3 mm height, 1.5 mm left of the centre
    // column, and vertex 3 is its bottom.
    EXPECT_EQ(rombos[0].Puntos[0], (Punto_Lienzo{T(x), T(y + 1.5 * P.Mm_Y)}));
    EXPECT_EQ(rombos[0].Puntos[3].y, T(y + 3 * P.Mm_Y));
  }
  const struct {
    const char* caso;
    uint8_t clase, n;
    std::array<uint32_t, 3> marcadores;
    size_t amarillos, celestes, fucsias;
  } casos[] = {
      {"two markers", 0, 2, {470000, 480000, 0}, 3, 2, 0},
      {"three markers", 1, 3, {470000, 480000, 474000}, 3, 2, 2},
      {"kind 10 with three", 10, 3, {470000, 480000, 474000}, 3, 2, 0},
      // The delta of two markers shows two, as the window does.
      {"the delta of two", 0, 7, {470000, 480000, 474000}, 3, 2, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Textos_Prueba p;
    Tipo_Grafica g = Grafica(c.clase);
    // The high nibble of the scale byte gives the marker mode (2, 3, or 7 for the delta) and the
    // low nibble stays 10.
    g.Ajustes.Espectro.Escala = uint8_t(c.n << 4 | 10);
    // Three markers of four bytes each, low byte first, in kHz at Datos_Extra 0 to 11.
    for (size_t k = 0; k < 3; ++k)
      for (int b = 0; b < 4; ++b) g.Datos_Extra[4 * k + size_t(b)] = uint8_t(c.marcadores[k] >> (8 * b));
    // Marker 1 at 470 MHz: point 153.6 of 512 on the 464-484 MHz axis, which rounds to 154.
    g.Muestras[154] = int16_t(60 * 32);
    // The held trace follows the 512 samples; at point 154 it reads 85 dB against the live 60.
    g.Muestras[512 + 154] = int16_t(85 * 32);
    ASSERT_GT(p.Trabajo.ImprimirGrafica(1000, g), 0);
    // The symbols on the trace, then the legends (1 and 4 for marker 1, 2 and 3 for the others).
    EXPECT_EQ(Poligonos(p.Lienzo, 0x00FFFF).size(), c.amarillos);
    EXPECT_EQ(Poligonos(p.Lienzo, 0xF0CAA6).size(), c.celestes);
    EXPECT_EQ(Poligonos(p.Lienzo, 0xFF00FF).size(), c.fucsias);
    const auto& r = p.Trabajo.Rectangulos_Imagen;
    const auto amarillos = Poligonos(p.Lienzo, 0x00FFFF);
    // The second yellow polygon is marker 1's legend, its top tip at the top centre of slot 1; the
    // third starts at slot 4, and the second light-blue one sits at slot 2's top-left corner.
    EXPECT_EQ(amarillos[1].Puntos[1], (Punto_Lienzo{T(r[1].Left + (r[1].Right - r[1].Left) / 2.0), r[1].Top}));
    EXPECT_EQ(amarillos[2].Puntos[0].x, r[4].Left);
    EXPECT_EQ(Poligonos(p.Lienzo, 0xF0CAA6)[1].Puntos[0], (Punto_Lienzo{r[2].Left, r[2].Top}));
    // Marker 1 stands on the hold trace for kind 1.
    const Tipo_Pagina_Impresion_G& P = p.Trabajo.Pagina;
    const int arriba = T(0.35 * P.Mm_Y + (1000 + 100) + 15);
    const int nivel = c.clase == 1 ? 85 : 60;
    EXPECT_EQ(amarillos[0].Puntos[1].y, T((arriba + 250.0 * F) - (nivel - 40) * 50.0 * F / 10 - 3 * P.Mm_Y));
  }
}

TEST(Textos_Impresion_GraphLogs, Satelite_Fuera_De_Span_Y_Span_Cero) {
  {
    SCOPED_TRACE("satellite: the axis moves to the intermediate frequency");
    Textos_Prueba p;
    Tipo_Grafica g = Grafica(0);
    g.Indicadores = 0x40 | 0x20;  // satellite frequencies, not terrestrial
    std::strncpy(g.Nombre_Canal, "11000", sizeof g.Nombre_Canal);
    g.Frecuencia = 11000000;
    g.Ajustes.Espectro.Escala = 0x1A;
    // Marker 1 at 1 250 000 kHz is expected on point 256, the plot's middle, less half the
    // symbol's width.
    const uint32_t m1 = 1250000;
    for (int b = 0; b < 4; ++b) g.Datos_Extra[size_t(b)] = uint8_t(m1 >> (8 * b));
    ASSERT_GT(p.Trabajo.ImprimirGrafica(1000, g), 0);
    const auto rombos = Poligonos(p.Lienzo, 0x00FFFF);
    ASSERT_FALSE(rombos.empty());
    const Tipo_Pagina_Impresion_G& P = p.Trabajo.Pagina;
    EXPECT_EQ(rombos[0].Puntos[0].x, T(256.0 * 7 + 100 - 1.5 * P.Mm_X));  // the middle of the plot
  }
  {
    // As in the window: its legends, no symbol on the plot, neither beyond it nor mirrored into it.
    for (uint32_t m1 : {900000u, 454000u}) {  // far above 464-484 MHz; 10 MHz below it
      SCOPED_TRACE(testing::Message() << "a marker outside the span at " << m1 << " kHz");
      Textos_Prueba p;
      Tipo_Grafica g = Grafica(1);
      // 0x1A asks for one marker; only its two legends are drawn, at slots 1 and 4.
      g.Ajustes.Espectro.Escala = 0x1A;
      for (int b = 0; b < 4; ++b) g.Datos_Extra[size_t(b)] = uint8_t(m1 >> (8 * b));
      ASSERT_GT(p.Trabajo.ImprimirGrafica(1000, g), 0);
      const auto& r = p.Trabajo.Rectangulos_Imagen;
      const auto rombos = Poligonos(p.Lienzo, 0x00FFFF);
      ASSERT_EQ(rombos.size(), 2u);
      EXPECT_EQ(rombos[0].Puntos[0].x, r[1].Left);
      EXPECT_EQ(rombos[1].Puntos[0].x, r[4].Left);
    }
  }
  for (uint8_t indicadores : {uint8_t(0x00), uint8_t(0x10)}) {
    SCOPED_TRACE(testing::Message() << "a zero span, flags " << int(indicadores));
    Textos_Prueba p;
    Tipo_Grafica g = Grafica(0);
    g.Indicadores = indicadores;
    g.Ajustes.Espectro.Span = 0;
    g.Ajustes.Espectro.Escala = 0x1A;
    // A zero span makes the job return -1 with or without flag 0x10.
    EXPECT_EQ(p.Trabajo.ImprimirGrafica(1000, g), -1);
  }
}

TEST(Textos_Impresion_GraphLogs, Marcadores_De_MER_Y_Ecos) {
  const int F = 7, gL = 100;
  const struct {
    const char* caso;
    uint16_t marcador;
    int mer;  // tenths of dB
    int x;    // the purple line
    double nivel;  // the black line, as a fraction of the plot height
  } meres[] = {
      {"marker below the range", 0, 350, gL, 0.4},
      {"marker above the range", 5000, 349, gL + 448 * F, 0.24},
      {"marker on the range", 1100, 349, gL + 336 * F, 0.24},
      {"marker beyond the FFT mode's carriers", 7000, 349, -1, 0.24},
  };
  for (const auto& c : meres) {
    SCOPED_TRACE(c.caso);
    Textos_Prueba p;
    Tipo_Grafica g = Grafica(7);
    // Bytes 4 and 5 place the MER marker, low byte first.
    uint8_t ajustes[10] = {1, 1, 0xE8, 0x03, uint8_t(c.marcador), uint8_t(c.marcador >> 8), 0, 0, 0, 0};
    Ajustes_De_Bytes(7, ajustes, g.Ajustes);
    g.Datos_Medida[1] = uint8_t(c.mer);
    g.Datos_Medida[2] = uint8_t(c.mer >> 8);
    ASSERT_GT(p.Trabajo.ImprimirGrafica(1000, g), 0);
    const Tipo_Pagina_Impresion_G& P = p.Trabajo.Pagina;
    const int arriba = T(0.35 * P.Mm_Y + (1000 + 100) + 15);
    std::vector<Llamada_Lienzo> purpura, negra;
    for (const Llamada_Lienzo& l : p.Lienzo.De(Operacion_Lienzo::LineTo)) {
      if (l.Pluma.Color == 0x800080u) purpura.push_back(l);
      // Black, 3 wide and with its end's y equal to Rect.Top: the horizontal MER level line; the
      // last one is checked.
      if (l.Pluma.Color == 0 && l.Pluma.Ancho == 3 && l.Punto.y == l.Rect.Top) negra.push_back(l);
    }
    if (c.x < 0) {
      EXPECT_TRUE(purpura.empty());
    } else {
      ASSERT_EQ(purpura.size(), 1u);
      EXPECT_EQ(purpura[0].Punto.x, c.x);
    }
    ASSERT_FALSE(negra.empty());
    // A MER of 35.0 dB puts the line at 0.4 of the plot height from the top, 34.9 dB at 0.24.
    EXPECT_EQ(negra.back().Rect.Top, T(arriba + c.nivel * 250 * F));
  }
  {
    SCOPED_TRACE("echoes without a marker nor a window");
    Textos_Prueba p;
    Tipo_Grafica g = Grafica(6);
    // 0xFFFF in the marker's place draws neither the marker symbol nor fuchsia window lines.
    g.Ajustes.Ecos.Valores[2] = 0xFFFF;
    ASSERT_GT(p.Trabajo.ImprimirGrafica(1000, g), 0);
    EXPECT_TRUE(Poligonos(p.Lienzo, 0x00FFFF).empty());
    for (const Llamada_Lienzo& l : p.Lienzo.De(Operacion_Lienzo::LineTo)) EXPECT_NE(l.Pluma.Color, 0xFF00FFu);
  }
  {
    SCOPED_TRACE("echoes with a marker and a window");
    Textos_Prueba p;
    Tipo_Grafica g = Grafica(9);
    g.Indicadores = 0x10;  // channel mode: the window instead of the centre line
    g.Ajustes.Ecos.Valores[2] = 100;
    g.Ajustes.Ecos.Valores[1] = 20;
    g.Datos_Extra[2] = 1;
    g.Datos_Extra[4] = 50;
    g.Datos_Extra[6] = 10;
    ASSERT_GT(p.Trabajo.ImprimirGrafica(1000, g), 0);
    const Tipo_Pagina_Impresion_G& P = p.Trabajo.Pagina;
    const int arriba = T(0.35 * P.Mm_Y + (1000 + 100) + 15);
    const auto rombos = Poligonos(p.Lienzo, 0x00FFFF);
    ASSERT_EQ(rombos.size(), 1u);
    // Marker 100 at 0.003289 of the 512 × 7 plot per step: 1178.78 + 100, less 1.5 mm.
    EXPECT_EQ(rombos[0].Puntos[0].x, T(100 * 512.0 * F * 0.003289 + gL - 1.5 * P.Mm_X));
    // The marker's level counts down from the plot top in 7-unit steps: 20 × 7 = 140, less the
    // symbol's 3 mm.
    EXPECT_EQ(rombos[0].Puntos[1].y, T(double(F) * 20 + arriba - 3 * P.Mm_Y));
    std::vector<int> ventana;
    for (const Llamada_Lienzo& l : p.Lienzo.De(Operacion_Lienzo::LineTo))
      if (l.Pluma.Ancho == 1 && (l.Pluma.Color == 0xFF00FFu || l.Pluma.Color == 0x00FFFFu)) ventana.push_back(l.Rect.Left);
    ASSERT_EQ(ventana.size(), 2u);
    // The product is truncated before adding the left edge: 53 × 3584 × 0.003185 = 604.98, cut to
    // 604, giving 704.
    EXPECT_EQ(ventana[0], T(T(53 * 512.0 * F * 0.003185) + gL));  // fuchsia at the lower limit
    EXPECT_EQ(ventana[1], T(T(93 * 512.0 * F * 0.003185) + gL));
  }
}

// The measurement rows beside the centre box, on printers of 300, 600 and 1200 dpi with their own
// fonts: the longest readings the window shows (the delta of two satellite markers, three
// markers in dBmV, a field strength and its delta, echoes in either language) end before the box
// and the lines under it, each in its own place; rows that fit keep their 14 points.
TEST(Textos_Impresion_GraphLogs, Las_Filas_De_Medidas_Acaban_Antes_De_La_Caja) {
  const struct {
    const char* caso;
    uint8_t clase;
    Textos_Grafica textos;
    bool a_14_puntos;
  } casos[] = {
      {"the delta of two markers", 0,
       {"8888.88", "Delta(8888.88)", "", "8888.88", "-188.8 dBmV", "-188.8 dB", "", "-188.8 dBmV"}, false},
      {"three markers", 1,
       {"8888.88", "8888.88", "8888.88", "8888.88", "-188.8 dBmV", "-188.8 dBmV", "-188.8 dBmV", "-188.8 dBmV"},
       false},
      {"a field strength and its delta", 10,
       {"8888.88", "Delta(8888.88)", "", "8888.88", "188.8 dBuV/m", "-188.8 dB", "", "188.8 dBuV/m"}, false},
      {"echoes", 6, {"Posici\xF3n", "Nivel", "N. ecos", "CBER ", "-188.88 uS", "-88.8 dB", "88", "8.8E-8"}, false},
      {"echoes in English", 9,
       {"Position", "Level", "Num. Echoes", "CBER ", "-188.88 Km", "-88.8 dB", "88", "8.8E-8"}, false},
      {"a DVB-T channel", 0, {"Pwr", "C/N", "MER", "CBER", "79.0 dBuV", "28.5 dB", "31.2 dB", "2.3E-5"}, true},
  };
  for (int ppp : {300, 600, 1200})
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(c.caso) + " at " + std::to_string(ppp) + " dpi");
      // Each printer resolution gets its own canvas, and the canvas measures text the way
      // Medida_Qt does at that dpi.
      Textos_Prueba p("Q7X", Impresora_Qt_De(ppp));
      p.Lienzo.Medidas = Medida_Qt;
      // The job's text placement is replaced to return the case's texts, whatever graph it is
      // given.
      p.Trabajo.Colocar_Textos = [&](const Tipo_Grafica&, int) { return c.textos; };
      ASSERT_GT(p.Trabajo.ImprimirGrafica(1000, Grafica(c.clase)), 0);
      const auto cajas = p.Lienzo.De(Operacion_Lienzo::Rectangle);
      const auto caja = std::find_if(cajas.begin(), cajas.end(), [](const Llamada_Lienzo& x) {
        return x.Pincel.Color == 0xFF0000u && x.Pincel.Estilo == Estilo_Pincel::Solido;
      });
      ASSERT_NE(caja, cajas.end());
      // A row's rectangle runs from its origin across the width and height Medida_Qt gives at the
      // case's dpi.
      auto sitio = [&](const Llamada_Lienzo& x) {
        const Tamano_Texto t = Medida_Qt(x.Texto, x.Fuente, ppp);
        return Rect_Lienzo{x.Punto.x, x.Punto.y, x.Punto.x + t.cx, x.Punto.y + t.cy};
      };
      // Strict comparisons, so rectangles that only touch at an edge do not count as overlapping.
      auto cortan = [](const Rect_Lienzo& a, const Rect_Lienzo& b) {
        return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
      };
      // The lines under the box, and the rows.
      std::vector<Rect_Lienzo> lineas, filas;
      const Textos_Grafica& t = c.textos;
      // Each row is printed as its label, a space and its value; a lone space is ignored when the
      // rows are gathered.
      const std::string esperadas[3] = {t.Texto1 + " " + t.Medida1, t.Texto2 + " " + t.Medida2,
                                        t.Texto3 + " " + t.Medida3};
      for (const Llamada_Lienzo& x : p.Lienzo.De(Operacion_Lienzo::TextOut)) {
        // Ten-point texts below the box are the lines under it.
        if (x.Fuente.Tamano == 10 && x.Punto.y > caja->Rect.Bottom) lineas.push_back(sitio(x));
        if (x.Texto != " " && std::count(std::begin(esperadas), std::end(esperadas), x.Texto)) {
          filas.push_back(sitio(x));
          if (c.a_14_puntos) {
            EXPECT_EQ(x.Fuente.Tamano, 14) << x.Texto;
          }
        }
      }
      // An empty third label leaves two rows.
      ASSERT_EQ(filas.size(), t.Texto3.empty() ? 2u : 3u);
      ASSERT_FALSE(lineas.empty());
      for (size_t i = 0; i < filas.size(); ++i) {
        EXPECT_LT(filas[i].Right, caja->Rect.Left) << "row " << i + 1 << " runs under the box";
        for (const Rect_Lienzo& l : lineas) EXPECT_FALSE(cortan(filas[i], l)) << "row " << i + 1;
        for (size_t k = i + 1; k < filas.size(); ++k) EXPECT_FALSE(cortan(filas[i], filas[k])) << i + 1 << ", " << k + 1;
      }
    }
}
