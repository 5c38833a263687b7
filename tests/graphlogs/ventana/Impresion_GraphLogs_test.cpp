// The printed graph report on the recording canvas: the plot geometry of the page record, the
// name box and the plot of every kind (frame, grid, traces, labels, constellation cells and
// cross-hair), forged graphs, and the job's pages and failures through the graph-log window; one
// job into a PDF file read back with poppler's tools.
#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cmath>
#include <filesystem>

#include "Campos_Grafica.h"
#include "Entorno_Ventana_GraphLogs.h"
#include "Impresion_GraphLogs.h"
#include "Reimpresion_Disco_Lleno.h"
#include "Salida_Poppler.h"
#include "Lienzo_Grabado.h"
#include "Logo_Impreso.h"
#include "Progreso.h"
#include "Reloj.h"
#include "Reloj_Prueba.h"

using namespace prueba_graphlogs;

namespace {

int T(double v) { return int(v); }

struct Impresion_Prueba {
  explicit Impresion_Prueba(Dispositivo_Grabado d = {}, std::string modelo = "Q7X")
      : Lienzo(d), Trabajo(Lienzo, Interfaz, std::move(modelo), {}, {"Image2", nullptr}) {
    Lienzo.BeginDoc();
    Trabajo.Empezar();
  }
  Lienzo_Grabado Lienzo;
  TDatalogs_interfaz Interfaz;
  TImpresion_GraphLogs Trabajo;
};

// The plot's top: below the name box.
int Arriba_Grafica(const Tipo_Pagina_Impresion_G& p, int y, int ppp) {
  return T(0.35 * p.Mm_Y + (y + MulDiv(12, ppp, 72)) + 15);
}

std::vector<Llamada_Lienzo> Lineas(const Lienzo_Grabado& l, uint32_t color, int ancho) {
  std::vector<Llamada_Lienzo> r;
  for (const Llamada_Lienzo& c : l.De(Operacion_Lienzo::LineTo))
    if (c.Pluma.Color == color && c.Pluma.Ancho == ancho) r.push_back(c);
  return r;
}

}  // namespace

TEST(Impresion_GraphLogs_Pagina, Las_Escalas_Salen_De_La_Resolucion_Y_El_Modelo) {
  const struct {
    Dispositivo_Grabado d;
    const char* modelo;
    int izquierda, F, H, alto;
  } casos[] = {
      {{600, 600, 100, 100, 4760, 6814}, "Q7X", 100, 7, 9, 250},
      {{300, 300, 50, 50, 2380, 3407}, "Q7X", 53, 3, 4, 250},
      {{600, 600, 100, 100, 4760, 6814}, "Q9X", 100, 7, 9, 300},
      {{600, 600, 100, 100, 4760, 6814}, "Q7X TOPVIEW", 100, 7, 9, 300},
      {{600, 600, 100, 100, 4760, 6814}, "NQJ 5", 100, 7, 9, 300},
      // The window shows six divisions on this model: so does the paper.
      {{600, 600, 100, 100, 4760, 6814}, "Q7X DVBT2", 100, 7, 9, 300},
  };
  Nombre_Edicion_Superior = "TOPVIEW";
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.d.Ppp_X << " dpi " << c.modelo);
    Lienzo_Grabado l(c.d);
    int alto = 0;
    const Tipo_Pagina_Impresion_G p = Calcular_Puntos_Impresion_G(l, c.modelo, alto);
    EXPECT_EQ(p.Grafica_Izquierda, c.izquierda);
    // E, the right end of a 153.6 mm plot, gives both factors.
    const double E = std::floor(153.6 * p.Mm_X + p.Grafica_Izquierda);
    EXPECT_EQ(int(std::floor(E / 512)), c.F);
    EXPECT_EQ(p.Factor_Escala, c.F);
    EXPECT_EQ(p.Factor_Constelacion, c.H);
    EXPECT_EQ(alto, c.alto);
    EXPECT_FLOAT_EQ(p.Alto_Grafica, float(c.alto * c.F));
    EXPECT_FLOAT_EQ(p.Grafica_Derecha, float(512 * c.F + c.izquierda));
    EXPECT_FLOAT_EQ(p.Grafica_Derecha_Ecos, float(448 * c.F + c.izquierda));
    EXPECT_FLOAT_EQ(p.Alto_Grafica_Textos, float(85 * c.F + c.alto * c.F));
    EXPECT_FLOAT_EQ(p.Alto_Constelacion, float(200 * c.H));
    EXPECT_FLOAT_EQ(p.Constelacion_Derecha, float(192 * c.H + c.izquierda));
  }
  EXPECT_EQ(Calcular_Pagina_Impresion(*std::make_unique<Lienzo_Grabado>()).Offset_X, 5.f);
}

TEST(Impresion_GraphLogs_Dibujo, Espectro_Marco_Rejilla_Traza_Y_Etiquetas) {
  const struct {
    const char* modelo;
    uint8_t escala;
    int db, divisiones;
    bool medias;
  } casos[] = {{"Q7X", 10, 10, 5, false}, {"Q7X", 0, 10, 5, false}, {"Q7X", 0x30, 10, 5, false},
               {"Q7X", 5, 5, 5, false},   {"Q9X", 2, 2, 6, true},   {"Q7X DVBT2", 10, 10, 6, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.modelo << " scale byte " << int(c.escala));
    Impresion_Prueba i({}, c.modelo);
    // Sample 0 far above the reference, sample 3 far below the bottom, the others at 85 dBuV.
    std::vector<int> m(512, 85 * 32);
    m[0] = 200 * 32;
    m[3] = -100 * 32;
    Tipo_Grafica g = Grafica_Prueba(0, m);
    g.Ajustes.Espectro.Escala = c.escala;
    const int y = 1000;
    const int abajo = i.Trabajo.ImprimirGrafica(y, g);
    const Tipo_Pagina_Impresion_G& p = i.Trabajo.Pagina;
    const int F = 7, gL = 100, alto = c.divisiones == 6 ? 300 : 250;
    const int arriba = Arriba_Grafica(p, y, 600);
    EXPECT_GT(abajo, arriba + alto * F);  // the text area follows the plot
    // The name box.
    const Llamada_Lienzo* nombre = i.Lienzo.Texto("Graph");
    ASSERT_NE(nombre, nullptr);
    EXPECT_EQ(nombre->Fuente.Nombre, "MS Sans Serif");
    EXPECT_TRUE(nombre->Fuente.Negrita);
    EXPECT_EQ(nombre->Rect.Bottom, y + MulDiv(12, 600, 72) + 5);
    // The frame.
    const auto marcos = i.Lienzo.De(Operacion_Lienzo::Rectangle);
    ASSERT_GE(marcos.size(), 2u);
    EXPECT_EQ(marcos[1].Rect, (Rect_Lienzo{gL, arriba, gL + 512 * F, arriba + alto * F}));
    EXPECT_EQ(marcos[1].Pluma.Color, 0x00FF00u);
    // Five horizontal and ten vertical grid lines, and the half divisions of a Q9X.
    const auto rejilla = Lineas(i.Lienzo, 0x00FF00, 3);
    ASSERT_EQ(rejilla.size(), 15u);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(rejilla[size_t(k)].Rect.Top, arriba + 50 * F * (k + 1)) << k;
    for (int k = 0; k < 10; ++k) EXPECT_EQ(rejilla[size_t(5 + k)].Punto.x, gL + 51 * F * k) << k;
    EXPECT_EQ(Lineas(i.Lienzo, 0x00FF00, 1).size(), c.medias ? 6u : 0u);
    // The trace: samples 0, 3..511, clamped to the plot.
    const auto traza = Lineas(i.Lienzo, 0, 6);
    ASSERT_EQ(traza.size(), 509u);
    EXPECT_EQ(traza.front().Punto, (Punto_Lienzo{gL, arriba}));  // above the reference: top edge
    EXPECT_EQ(traza.front().Rect.Top, arriba + alto * F);       // below the bottom: bottom edge
    EXPECT_EQ(traza.back().Rect.Left, gL + 509 * F);
    const double fondo = 90.0 - c.db * c.divisiones;
    EXPECT_EQ(traza.back().Rect.Top, T((arriba + alto * F) - (85 - fondo) * 50 * F / c.db));
    // The level labels, none at the bottom edge.
    std::vector<std::string> esperadas{"90", std::to_string(90 - 2 * c.db), std::to_string(90 - 4 * c.db)};
    if (c.medias)
      for (int k : {1, 3, 5}) esperadas.push_back(std::to_string(90 - k * c.db));
    // The level labels are the first texts drawn in the plot; the text area's follow.
    std::vector<std::string> etiquetas;
    for (const Llamada_Lienzo& t : i.Lienzo.De(Operacion_Lienzo::TextOut))
      if (etiquetas.size() < esperadas.size()) etiquetas.push_back(t.Texto);
    EXPECT_EQ(etiquetas, esperadas);
    EXPECT_EQ(i.Lienzo.Texto("90")->Punto.y, T(arriba + double(p.Mm_Y)));
  }
}

TEST(Impresion_GraphLogs_Dibujo, Las_Alturas_De_Cada_Clase_Y_Lo_Que_Conservan) {
  Impresion_Prueba i;
  const int F = 7;
  const struct {
    uint8_t clase;
    double alto;      // plot height after this graph
    double textos;    // Alto_Grafica_Textos after it
    int unidades;
  } pasos[] = {
      {2, 288.75 * F, 335 * F, 250},  // zoom: the text height of the record (250 F plot) is kept
      {6, 250.0 * F, 335 * F, 250},
      {9, 300.0 * F, 385 * F, 300},
      {7, 250.0 * F, 385 * F, 300},  // kept from the kind-9 graph
      {0, 250.0 * F, 335 * F, 250},
  };
  for (const auto& paso : pasos) {
    SCOPED_TRACE(int(paso.clase));
    Tipo_Grafica g = Grafica_Prueba(paso.clase);
    g.Ajustes.MER.Valores[0] = 3408;  // the centre carrier of a MER graph
    if (paso.clase == 7) {
      i.Trabajo.Valor_MER = [](const Tipo_Grafica&) { return std::string("30.0 dB"); };
    }
    ASSERT_GT(i.Trabajo.ImprimirGrafica(1000, g), 0);
    EXPECT_FLOAT_EQ(i.Trabajo.Pagina.Alto_Grafica, float(paso.alto));
    EXPECT_FLOAT_EQ(i.Trabajo.Pagina.Alto_Grafica_Textos, float(paso.textos));
    EXPECT_EQ(i.Trabajo.Alto_Grafica_Unidades, paso.unidades);
  }
}

TEST(Impresion_GraphLogs_Dibujo, Zoom_Dos_Paneles) {
  Impresion_Prueba i;
  Tipo_Grafica g = Grafica_Prueba(2, std::vector<int>(512, 70 * 32), std::vector<int>(512, 1000 * 32));
  g.Datos_Extra[12] = 80;  // lower panel reference
  const int y = 1000, F = 7, gL = 100;
  ASSERT_GT(i.Trabajo.ImprimirGrafica(y, g), 0);
  const int arriba = Arriba_Grafica(i.Trabajo.Pagina, y, 600);
  const auto rejilla = Lineas(i.Lienzo, 0x00FF00, 3);
  ASSERT_EQ(rejilla.size(), 28u);
  EXPECT_EQ(rejilla[3].Rect.Top, arriba + 140 * F);
  const int inferior = T(arriba + 140 * F + 0.25 * 35 * F);
  EXPECT_EQ(rejilla[14].Rect.Top, inferior);
  const auto trazas = Lineas(i.Lienzo, 0, 6);
  ASSERT_EQ(trazas.size(), 1024u);
  EXPECT_EQ(trazas[511].Rect.Left, gL + 512 * F);
  // Upper: 70 dBuV with the reference 90: two divisions down from the top.
  EXPECT_EQ(trazas[0].Rect.Top, T((arriba + 4 * 35 * F) - (70 - 50) * 35 * F * 0.1));
  // Lower: far above its reference, held at the top of its own panel.
  EXPECT_EQ(trazas[600].Rect.Top, inferior);
  for (const char* t : {"90", "70", "80", "60"}) EXPECT_NE(i.Lienzo.Texto(t), nullptr) << t;
  EXPECT_EQ(i.Lienzo.Texto("80")->Punto.y, inferior);
}

TEST(Impresion_GraphLogs_Dibujo, Zoom_Con_Referencia_0_No_Sale_De_Sus_Paneles) {
  // Both reference bytes 0: every sample lies far above its panel's top.
  for (int nivel : {70, -40}) {
    SCOPED_TRACE(nivel);
    Impresion_Prueba i;
    Tipo_Grafica g = Grafica_Prueba(2, std::vector<int>(512, nivel * 32), std::vector<int>(512, nivel * 32));
    g.Ajustes.Espectro.Nivel_Referencia = 0;
    g.Datos_Extra[12] = 0;
    const int y = 1000, F = 7, gL = 100;
    ASSERT_GT(i.Trabajo.ImprimirGrafica(y, g), 0);
    const int arriba = Arriba_Grafica(i.Trabajo.Pagina, y, 600);
    const int base_superior = arriba + 140 * F;
    const int inferior = T(arriba + 140 * F + 0.25 * 35 * F), abajo = T(arriba + 288.75 * F);
    const auto trazas = Lineas(i.Lienzo, 0, 6);
    ASSERT_EQ(trazas.size(), 1024u);
    for (size_t k = 0; k < trazas.size(); ++k) {
      const bool superior = k < 512;
      const int alto = superior ? arriba : inferior, bajo = superior ? base_superior : abajo;
      for (const Punto_Lienzo& q : {trazas[k].Punto, Punto_Lienzo{trazas[k].Rect.Left, trazas[k].Rect.Top}}) {
        EXPECT_GE(q.y, alto) << k;
        EXPECT_LE(q.y, bajo) << k;
        EXPECT_GE(q.x, gL) << k;
        EXPECT_LE(q.x, gL + 512 * F) << k;
      }
    }
  }
}

TEST(Impresion_GraphLogs_Dibujo, Ecos_Y_MER) {
  {
    SCOPED_TRACE("kind 9: -10 dB lies on the second grid line");
    Impresion_Prueba i;
    Tipo_Grafica g = Grafica_Prueba(9, std::vector<int>(512, 960 - 320));
    g.Ajustes.Ecos.Bytes[0] = 0;  // microseconds
    g.Ajustes.Ecos.Bytes[1] = 0;
    ASSERT_GT(i.Trabajo.ImprimirGrafica(1000, g), 0);
    const int arriba = Arriba_Grafica(i.Trabajo.Pagina, 1000, 600);
    const auto traza = Lineas(i.Lienzo, 0, 6);
    ASSERT_EQ(traza.size(), 512u);
    EXPECT_EQ(traza[100].Rect.Top, arriba + 100 * 7);
    for (const char* t : {"-10.5", "-7", "-3.5", "0", "3.5", "7", "10.5", "-10", "-20"})
      EXPECT_NE(i.Lienzo.Texto(t), nullptr) << t;
  }
  const struct {
    const char* mer;
    int tope;
  } meres[] = {{"35.0 dB", 45}, {"34.9 dB", 40}};
  for (const auto& c : meres) {
    SCOPED_TRACE(c.mer);
    Impresion_Prueba i;
    const std::string mer = c.mer;
    i.Trabajo.Valor_MER = [mer](const Tipo_Grafica&) { return mer; };
    Tipo_Grafica g = Grafica_Prueba(7, std::vector<int>(512, 30 * 32));
    g.Ajustes.MER.Valores[0] = 3408;  // the centre carrier
    g.Ajustes.MER.Valor1 = 0;  // the whole channel
    g.Ajustes.MER.Valor2 = 1;  // 6817 carriers
    ASSERT_GT(i.Trabajo.ImprimirGrafica(1000, g), 0);
    const int arriba = Arriba_Grafica(i.Trabajo.Pagina, 1000, 600);
    EXPECT_EQ(i.Lienzo.Texto(std::to_string(c.tope))->Punto.y, arriba);
    EXPECT_NE(i.Lienzo.Texto(std::to_string(c.tope - 10)), nullptr);
    EXPECT_NE(i.Lienzo.Texto(std::to_string(c.tope - 20)), nullptr);
    EXPECT_NE(i.Lienzo.Texto("6816"), nullptr);
    const auto traza = Lineas(i.Lienzo, 0, 6);
    ASSERT_EQ(traza.size(), 445u);
    EXPECT_EQ(traza[0].Rect.Top, T(arriba + (c.tope - 30) * 250 * 7 * 0.04));
  }
  // A MER without a reading is drawn on the window's 40 dB scale, not dropped.
  for (const char* sin_lectura : {"--- dB", "---", ">45.0 dB", "<16.0 dB", ""}) {
    SCOPED_TRACE(sin_lectura);
    Impresion_Prueba i;
    const std::string mer = sin_lectura;
    i.Trabajo.Valor_MER = [mer](const Tipo_Grafica&) { return mer; };
    ASSERT_GT(i.Trabajo.ImprimirGrafica(1000, Grafica_Prueba(8, std::vector<int>(512, 30 * 32))), 1000);
    const int arriba = Arriba_Grafica(i.Trabajo.Pagina, 1000, 600);
    ASSERT_NE(i.Lienzo.Texto("40"), nullptr);
    EXPECT_EQ(i.Lienzo.Texto("40")->Punto.y, arriba);
    EXPECT_EQ(Lineas(i.Lienzo, 0, 6).size(), 445u);
    // Nothing of the plot leaves it: no reading, no MER line below the scale.
    for (const Llamada_Lienzo& c : i.Lienzo.De(Operacion_Lienzo::LineTo)) {
      EXPECT_GE(c.Rect.Top, arriba);
      EXPECT_LE(c.Rect.Top, arriba + 250 * 7);
    }
  }
  EXPECT_EQ(Tope_Escala_MER("35.0 dB"), 45);
  EXPECT_EQ(Tope_Escala_MER("34.9 dB"), 40);
}

TEST(Impresion_GraphLogs_Dibujo, Etiquetas_Del_Eje_De_Ecos) {
  // The window's axis of each kind and layout, in the graph's own unit.
  const struct {
    uint8_t clase, unidad, rango, formato;
    std::array<std::string, 7> etiquetas;
    std::string ancho;
  } casos[] = {
      {9, 0, 0, 0, {"-10.5", "-7", "-3.5", "0", "3.5", "7", "10.5"}, "28 us"},
      {9, 0, 2, 0, {"-42", "-28", "-14", "0", "14", "28", "42"}, "112 us"},
      {9, 1, 2, 0, {"-12.6", "-8.4", "-4.2", "0", "4.2", "8.4", "12.6"}, "33.6 Km"},
      {9, 1, 4, 0, {"-50.4", "-33.6", "-16.8", "0", "16.8", "33.6", "50.4"}, "134.4 Km"},
      // Kind 6 has a table of its own: 32 us across, from 0 (the window reads 0..24).
      {6, 0, 3, 0, {"0", "4", "8", "12", "16", "20", "24"}, "32 us"},
      {6, 0, 0, 0, {"-1.5", "-1", "-0.5", "0", "0.5", "1", "1.5"}, "4 us"},
      {6, 1, 3, 0, {"0", "1.2", "2.4", "3.6", "4.8", "6", "7.2"}, "9.6 Km"},
      {9, 0, 0, 1, {"0", "41", "82", "123", "164", "205", "246"}, "287 us"},
      {9, 2, 0, 0, {}, ""},
      {9, 0, 5, 0, {}, ""},
      {6, 0, 7, 0, {}, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << int(c.clase) << ": " << int(c.unidad) << "/" << int(c.rango) << "/"
                                    << int(c.formato));
    Campos_Grafica campos;
    campos.Clase = c.clase;
    campos.Unidad_Ecos = c.unidad;
    campos.Rango = c.rango;
    campos.Formato_Ecos = c.formato;
    const auto e = TImpresion_GraphLogs::Eje_Ecos(campos);
    EXPECT_EQ(e.Etiquetas, c.etiquetas);
    EXPECT_EQ(e.Ancho, c.ancho);
  }
  {
    SCOPED_TRACE("on paper, as the window shows it");
    Impresion_Prueba i;
    Tipo_Grafica g = Grafica_Prueba(6, std::vector<int>(512, 800));
    g.Ajustes.Ecos.Bytes[0] = 0;
    g.Ajustes.Ecos.Bytes[1] = 3;
    ASSERT_GT(i.Trabajo.ImprimirGrafica(1000, g), 1000);
    for (const char* t : {"4", "24", "32 us"}) EXPECT_NE(i.Lienzo.Texto(t), nullptr) << t;
    EXPECT_EQ(i.Lienzo.Texto("224 us"), nullptr);
    EXPECT_EQ(i.Lienzo.Texto("84"), nullptr);
  }
}

TEST(Impresion_GraphLogs_Dibujo, Constelacion_Celdas_Y_Cruz) {
  const struct {
    uint8_t zoom, modulacion;
    std::optional<std::array<int, 6>> cruz;
  } casos[] = {
      {0, 1, std::array<int, 6>{188, 0, 384, 0, 384, 189}},
      {0, 15, std::array<int, 6>{192, 0, 384, 0, 384, 193}},
      {2, 7, std::array<int, 6>{31, 0, 380, 10, 380, 352}},
      {3, 18, std::array<int, 6>{380, 0, 382, 0, 382, 1}},
      {4, 3, std::array<int, 6>{30, 0, 350, 0, 350, 35}},
      {1, 15, std::nullopt},
      {5, 1, std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << int(c.zoom) << "/" << int(c.modulacion));
    Impresion_Prueba i;
    i.Interfaz.Muestras_Constelacion.assign(192 * 192, 0);
    i.Interfaz.Muestras_Constelacion[0] = 1;
    i.Interfaz.Muestras_Constelacion[5 * 192 + 7] = 2;
    i.Interfaz.Muestras_Constelacion[191 * 192 + 191] = 3;
    Tipo_Grafica g = Grafica_Prueba(4);
    g.Ajustes.Constelacion.Valor1 = c.zoom;
    g.Ajustes.Constelacion.Valor2 = c.modulacion;
    const int y = 1000, H = 9, gL = 100;
    const int abajo = i.Trabajo.ImprimirGrafica(y, g);
    const int arriba = Arriba_Grafica(i.Trabajo.Pagina, y, 600);
    EXPECT_GT(abajo, arriba + 200 * H);  // the text area follows the cells
    // No frame; one square per cell that is not 0.
    for (const Llamada_Lienzo& r : i.Lienzo.De(Operacion_Lienzo::Rectangle)) EXPECT_NE(r.Pluma.Color, 0x00FF00u);
    const auto celdas = i.Lienzo.De(Operacion_Lienzo::Polygon);
    ASSERT_EQ(celdas.size(), 3u);
    EXPECT_EQ(celdas[0].Puntos, (std::vector<Punto_Lienzo>{{gL, arriba}, {gL + H - 1, arriba},
                                                           {gL + H - 1, arriba + H - 1}, {gL, arriba + H - 1}}));
    EXPECT_EQ(celdas[0].Pincel.Color, 0xFF0000u);
    EXPECT_EQ(celdas[1].Puntos[0], (Punto_Lienzo{gL + 7 * H, arriba + 5 * H}));
    EXPECT_EQ(celdas[1].Pincel.Color, 0x00FFFFu);
    EXPECT_EQ(celdas[2].Pluma.Color, 0x0000FFu);
    EXPECT_EQ(TImpresion_GraphLogs::Cruz_Constelacion(c.zoom, c.modulacion), c.cruz);
    const auto cruz = Lineas(i.Lienzo, 0, 3);
    if (!c.cruz) {
      EXPECT_TRUE(cruz.empty());
      continue;
    }
    ASSERT_EQ(cruz.size(), 2u);
    auto px = [&](int v) { return T(v * H * 0.5); };
    const auto [vx, vy1, vy2, hx1, hx2, hy] = *c.cruz;
    EXPECT_EQ(cruz[0].Punto, (Punto_Lienzo{gL + px(vx), arriba + px(vy1)}));
    EXPECT_EQ(cruz[0].Rect.Top, arriba + px(vy2));
    EXPECT_EQ(cruz[1].Punto, (Punto_Lienzo{gL + px(hx1), arriba + px(hy)}));
    EXPECT_EQ(cruz[1].Rect.Left, gL + px(hx2));
  }
}

TEST(Impresion_GraphLogs_Dibujo, Graficas_Forjadas_Se_Imprimen_O_Fallan_Limpiamente) {
  for (uint8_t relleno : {uint8_t(0), uint8_t(255)}) {
    for (uint8_t clase : {0, 1, 2, 4, 6, 7, 8, 9, 10, 3, 5, 200}) {
      SCOPED_TRACE(testing::Message() << "kind " << int(clase) << " bytes " << int(relleno));
      Impresion_Prueba i;
      i.Interfaz.Muestras_Constelacion.assign(192 * 192, relleno);
      i.Trabajo.Valor_MER = [](const Tipo_Grafica&) { return std::string(); };
      Tipo_Grafica g;
      std::memset(static_cast<void*>(&g), relleno, sizeof g);
      g.Clase = clase;
      const int r = i.Trabajo.ImprimirGrafica(1000, g);
      EXPECT_TRUE(r == -1 || r > 1000) << r;
      for (const Llamada_Lienzo& c : i.Lienzo.Llamadas)
        if (c.Operacion == Operacion_Lienzo::LineTo) {
          // Far off the page at worst (echo window limits of 0xFFFF), never past what a position holds.
          EXPECT_LT(std::abs(c.Rect.Left), 10000000);
          EXPECT_LT(std::abs(c.Rect.Top), 10000000);
        }
    }
  }
}

// ---- The job through the window -------------------------------------------------------------

class Impresion_Ventana_GraphLogs : public Prueba_GraphLogs {
 protected:
  void SetUp() override {
    Prueba_GraphLogs::SetUp();
    Poner_Reloj(&reloj_);  // the page furniture's pauses take no time
  }
  void TearDown() override {
    Poner_Reloj(nullptr);
    Prueba_GraphLogs::TearDown();
  }
  void Marcar(QTreeWidgetItem* nodo, int marca) { Nodo_GraphLogs::Poner_Marca(nodo, marca); }
  void Marcar_Todo() {
    Marcar(Raiz(), 2);
    for (int i = 0; i < Raiz()->childCount(); ++i) {
      Marcar(Nodo(i), 2);
      for (int k = 0; k < Nodo(i)->childCount(); ++k) Marcar(Nodo(i, k), 2);
    }
  }
  Lienzo_Grabado Imprimir(Dispositivo_Grabado d = {}) {
    Lienzo_Grabado l(d);
    EXPECT_TRUE(V->Imprimir_En(l));
    EXPECT_TRUE(l.Terminado);
    return l;
  }
  // The page each text went on.
  static int Pagina(const Lienzo_Grabado& l, const std::string& texto) {
    const Llamada_Lienzo* t = l.Texto(texto);
    return t ? t->Pagina : 0;
  }
  static std::vector<std::string> Graficas(const std::string& prefijo, int n) {
    std::vector<std::string> r;
    for (int k = 0; k < n; ++k) r.push_back(prefijo + std::to_string(k + 1));
    return r;
  }
  // A graph log of `n` spectrum graphs named prefix1..prefixN, keys from `clave`.
  void Anadir(std::vector<glogs_prueba::GLog>& glogs, std::vector<glogs_prueba::Grafica>& graficas,
              const std::string& nombre, int n, uint8_t clave) {
    std::vector<uint8_t> claves;
    for (int k = 0; k < n; ++k) {
      claves.push_back(uint8_t(clave + k));
      graficas.push_back(Espectro(nombre + std::to_string(k + 1), uint8_t(clave + k)));
    }
    glogs.push_back(GLog(nombre, claves));
  }
  // Two graph logs, "Tejado" of two graphs and "Sotano" of one, all marked: two pages.
  void Abrir_Tejado_Y_Sotano() {
    std::vector<glogs_prueba::GLog> glogs;
    std::vector<glogs_prueba::Grafica> graficas;
    Anadir(glogs, graficas, "Tejado", 2, 1);
    Anadir(glogs, graficas, "Sotano", 1, 20);
    Abrir(glogs, graficas);
    Marcar_Todo();
  }

 private:
  Reloj_Prueba reloj_;
};

TEST_F(Impresion_Ventana_GraphLogs, Cada_Registro_En_Su_Pagina_Y_Los_Saltos) {
  std::vector<glogs_prueba::GLog> glogs;
  std::vector<glogs_prueba::Grafica> graficas;
  Anadir(glogs, graficas, "A", 4, 1);
  Anadir(glogs, graficas, "B", 1, 20);
  Anadir(glogs, graficas, "C", 2, 30);
  Abrir(glogs, graficas);
  Marcar_Todo();
  Marcar(Nodo(2, 0), 0);  // C's graphs unmarked: its page head alone
  Marcar(Nodo(2, 1), 0);
  const Lienzo_Grabado l = Imprimir();
  // A: two graphs fit under the full page head; the third goes on page 2 under the header and the
  // band only, with the fourth below it.
  EXPECT_EQ(Pagina(l, "A1"), 1);
  EXPECT_EQ(Pagina(l, "A2"), 1);
  EXPECT_EQ(Pagina(l, "A3"), 2);
  EXPECT_EQ(Pagina(l, "A4"), 2);
  const auto pagina_2 = l.Textos(2);
  EXPECT_EQ(std::count(pagina_2.begin(), pagina_2.end(), "GLOG: "), 1);
  EXPECT_EQ(std::count(pagina_2.begin(), pagina_2.end(), "File name: " + V->Caption()), 0);
  // B and C begin pages of their own; nothing follows the last graph.
  EXPECT_EQ(Pagina(l, "B"), 3);
  EXPECT_EQ(Pagina(l, "B1"), 3);
  EXPECT_EQ(Pagina(l, "C"), 4);
  EXPECT_EQ(l.Pagina, 4);
  for (int p = 1; p <= 4; ++p) {
    const auto textos = l.Textos(p);
    EXPECT_NE(std::find(textos.begin(), textos.end(), std::to_string(p)), textos.end()) << p;
  }
  EXPECT_EQ(l.Titulo, "Q7X GLOGs");
}

TEST_F(Impresion_Ventana_GraphLogs, Sin_Pagina_Tras_La_Ultima_Grafica_Y_Fecha_USA) {
  Zona_USA = true;
  std::vector<glogs_prueba::GLog> glogs;
  std::vector<glogs_prueba::Grafica> graficas;
  Anadir(glogs, graficas, "A", 2, 1);
  Abrir(glogs, graficas);
  Marcar_Todo();
  // The second graph ends too low for another, but none remains: no page follows.
  const Lienzo_Grabado l = Imprimir();
  EXPECT_EQ(l.Pagina, 1);
  EXPECT_NE(l.Texto(QDate::currentDate().toString("MM/dd/yyyy").toStdString()), nullptr);
  // A graph log whose graphs are not marked: nothing of it is printed.
  Marcar(Nodo(0), 0);
  const Lienzo_Grabado vacio = Imprimir();
  EXPECT_EQ(vacio.Paginas_Con_Dibujo(), 0);
}

TEST_F(Impresion_Ventana_GraphLogs, Un_Fallo_Termina_El_Trabajo_Con_Error) {
  std::vector<glogs_prueba::GLog> glogs;
  std::vector<glogs_prueba::Grafica> graficas;
  Anadir(glogs, graficas, "A", 2, 1);
  Anadir(glogs, graficas, "B", 1, 20);
  Abrir(glogs, graficas);
  Marcar_Todo();
  {
    SCOPED_TRACE("a graph that cannot be drawn ends the document");
    Lienzo_Grabado l;
    l.Al_Dibujar = [](const Llamada_Lienzo& c) {
      if (c.Operacion == Operacion_Lienzo::TextRect && c.Texto == "A2") throw std::runtime_error("broken");
    };
    EXPECT_FALSE(V->Imprimir_En(l));
    EXPECT_TRUE(l.Terminado);
    EXPECT_FALSE(l.Abortado);
    EXPECT_EQ(l.Texto("B"), nullptr);
    EXPECT_EQ(Guion.Ultima().texto, "Error");
  }
  {
    SCOPED_TRACE("a printer that fails drops the job");
    Lienzo_Grabado l;
    l.Al_Dibujar = [](const Llamada_Lienzo& c) {
      if (c.Operacion == Operacion_Lienzo::NewPage) throw std::runtime_error("paper out");
    };
    EXPECT_FALSE(V->Imprimir_En(l));
    EXPECT_TRUE(l.Abortado);
    EXPECT_EQ(Guion.Ultima().texto, "Error");
  }
}

TEST_F(Impresion_Ventana_GraphLogs, Impreso_A_PDF_Por_El_Dialogo) {
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  Abrir_Tejado_Y_Sotano();
  const std::string pdf = Carpeta + "graficas.pdf";
  Guion.Responder_Fichero(pdf);
  V->ImprimirExecute();
  QString paginas;
  ASSERT_TRUE(Salida_Poppler("pdfinfo", {QString::fromStdString(pdf)}, paginas));
  EXPECT_TRUE(paginas.contains(QRegularExpression("Pages:\\s+2\\b"))) << paginas.toStdString();
  QString t;
  ASSERT_TRUE(Salida_Poppler("pdftotext", {"-layout", QString::fromStdString(pdf), "-"}, t));
  for (const char* s : {"GLOG:", "Tejado", "Sotano", "Tejado1", "Tejado2", "Sotano1"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;

  Comprobar_Reimpresion_Con_Disco_Lleno(pdf, Guion, [&] { V->ImprimirExecute(); });
}

// The logos users have, on the printed graphs: a camera's photograph is on every page, read no
// larger than the logo's place at the printer's resolution; one left out leaves every page without
// it and one notice says why. The printout is made either way.
TEST_F(Impresion_Ventana_GraphLogs, Los_Logos_De_Los_Usuarios_En_El_Informe_Impreso) {
  if (QStandardPaths::findExecutable("pdfimages").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  for (const Logo_Usuario& logo : Logos_Usuario()) {
    SCOPED_TRACE(logo.caso);
    Fichero_Logo = Carpeta + "ArchivoLOGO.JPG";
    ASSERT_TRUE(logo.escribir(Fichero_Logo));
    Sin_Logo = 0;
    Abrir_Tejado_Y_Sotano();
    const std::string pdf = Carpeta + "graficas.pdf";
    Guion.Limpiar();
    Guion.Responder_Fichero(pdf);
    V->ImprimirExecute();
    Comprobar_Logo_Impreso(pdf, 2, logo, Guion);
  }
  Fichero_Logo.clear();
}

TEST_F(Impresion_Ventana_GraphLogs, Un_MER_Sin_Lectura_No_Detiene_El_Informe) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  // A MER-by-carrier graph whose measurement words are all 0 reads "---".
  auto mer = [](const std::string& nombre, uint8_t clave) {
    glogs_prueba::Grafica g = Espectro(nombre, clave);
    g.clase = 7;
    g.ajustes = {0, 1, 0x50, 0x0D, 0, 0, 0, 0, 0xFF, 0xFF};  // full channel of 6817, centre 3408
    g.medida = {};
    return g;
  };
  std::vector<glogs_prueba::GLog> glogs;
  std::vector<glogs_prueba::Grafica> graficas = {Espectro("Antes", 1), mer("SinLectura", 2), Espectro("Medio", 3),
                                                  mer("OtroMER", 4), Espectro("Despues", 5)};
  glogs.push_back(GLog("Mastil", {1, 2, 3, 4, 5}));
  Abrir(glogs, graficas);
  Marcar_Todo();
  {
    SCOPED_TRACE("on the recording canvas");
    const Lienzo_Grabado l = Imprimir();
    for (const char* n : {"Antes", "SinLectura", "Medio", "OtroMER", "Despues"}) EXPECT_NE(l.Texto(n), nullptr) << n;
    EXPECT_TRUE(Guion.Llamadas().empty());  // no "Error"
  }
  const std::string pdf = Carpeta + "mer.pdf";
  Guion.Responder_Fichero(pdf);
  V->ImprimirExecute();
  QString paginas;
  ASSERT_TRUE(Salida_Poppler("pdfinfo", {QString::fromStdString(pdf)}, paginas));
  // Two graphs a page under the head: three pages for five graphs.
  EXPECT_TRUE(paginas.contains(QRegularExpression("Pages:\\s+3\\b"))) << paginas.toStdString();
  QString t;
  ASSERT_TRUE(Salida_Poppler("pdftotext", {"-layout", QString::fromStdString(pdf), "-"}, t));
  int desde = 0;
  for (const char* n : {"Antes", "SinLectura", "Medio", "OtroMER", "Despues"}) {
    const int donde = t.indexOf(QString::fromUtf8(n), desde);
    EXPECT_GE(donde, 0) << n << " is missing or out of order";
    if (donde >= 0) desde = donde;
  }
}

TEST_F(Impresion_Ventana_GraphLogs, Un_Dialogo_Cancelado_No_Imprime_Nada) {
  std::vector<glogs_prueba::GLog> glogs;
  std::vector<glogs_prueba::Grafica> graficas;
  Anadir(glogs, graficas, "A", 1, 1);
  Abrir(glogs, graficas);
  Marcar_Todo();
  V->ImprimirExecute();
  EXPECT_EQ(Guion.Ultima().tipo, Tipo_Dialogo::Imprimir);
  EXPECT_EQ(Guion.Ultima().respuesta, Respuesta_Dialogo::Cancelar);
}

TEST_F(Impresion_Ventana_GraphLogs, Cancelar_Termina_El_Documento_Con_Lo_Impreso) {
  std::vector<glogs_prueba::GLog> glogs;
  std::vector<glogs_prueba::Grafica> graficas;
  Anadir(glogs, graficas, "A", 1, 1);
  Anadir(glogs, graficas, "B", 1, 20);
  Abrir(glogs, graficas);
  Marcar_Todo();
  // The nodes in order: root, A, A1, B, B1. Cancel is pressed while A1's node is passed.
  Progreso_Sin_Ventana progreso;
  progreso.Al_Avanzar = [&](int posicion, int) {
    if (posicion == 2) progreso.Cancelar();
  };
  Poner_Progreso(Ventana_Transferencia::Progreso, &progreso);
  Lienzo_Grabado l;
  EXPECT_FALSE(V->Imprimir_En(l));  // ended, but not whole
  Poner_Progreso(Ventana_Transferencia::Progreso, nullptr);
  EXPECT_TRUE(l.Terminado);
  EXPECT_NE(l.Texto("A"), nullptr);
  EXPECT_EQ(l.Texto("B"), nullptr);
  EXPECT_EQ(progreso.Ultimo_Inicio.Ancho, 280);
  EXPECT_TRUE(progreso.Ultimo_Inicio.Cancelable);
  EXPECT_EQ(progreso.Maximo[0], 5);
  EXPECT_FALSE(progreso.Abierto);
}

// A report printed again under the name of an earlier one: a Cancel midway leaves the earlier PDF
// byte for byte, and no temporary beside it; the whole print replaces it.
TEST_F(Impresion_Ventana_GraphLogs, Un_PDF_Anterior_Solo_Cede_Ante_El_Informe_Entero) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  std::vector<glogs_prueba::GLog> glogs;
  std::vector<glogs_prueba::Grafica> graficas;
  Anadir(glogs, graficas, "Tejado", 2, 1);
  Anadir(glogs, graficas, "Sotano", 1, 20);
  Abrir(glogs, graficas);
  Marcar_Todo();
  const std::string pdf = Carpeta + "graficas.pdf";
  const std::string texto_anterior = "%PDF-1.4 the earlier report\n";
  const std::vector<uint8_t> anterior(texto_anterior.begin(), texto_anterior.end());
  Escribir_Bytes_Fichero(pdf, anterior);
  auto temporales = [&] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(Carpeta))
      if (e.path().filename().string().rfind(".graficas.pdf.", 0) == 0) ++n;
    return n;
  };
  // The nodes in order: root, Tejado, its two graphs, Sotano, its graph. Cancel comes when
  // Sotano's node is passed, Tejado's page drawn into the new file.
  Progreso_Sin_Ventana progreso;
  int en_curso = -1;
  progreso.Al_Avanzar = [&](int posicion, int) {
    if (posicion != 4) return;
    en_curso = temporales();
    progreso.Cancelar();
  };
  Poner_Progreso(Ventana_Transferencia::Progreso, &progreso);
  Guion.Responder_Fichero(pdf);
  V->ImprimirExecute();
  Poner_Progreso(Ventana_Transferencia::Progreso, nullptr);
  EXPECT_EQ(en_curso, 1) << "the print was not under way beside the file";
  EXPECT_EQ(Leer_Bytes_Fichero(pdf), anterior);
  EXPECT_EQ(temporales(), 0);
  EXPECT_EQ(Guion.Ultima().tipo, Tipo_Dialogo::Imprimir);  // no notice after it

  Guion.Responder_Fichero(pdf);
  V->ImprimirExecute();
  QString t;
  ASSERT_TRUE(Salida_Poppler("pdftotext", {"-layout", QString::fromStdString(pdf), "-"}, t));
  for (const char* g : {"Tejado1", "Tejado2", "Sotano1"}) EXPECT_TRUE(t.contains(QString::fromUtf8(g))) << g;
  EXPECT_EQ(temporales(), 0);
}
