// The images as painted: the drawing conventions, then a few pixels of each kind (background,
// grid, trace colours, constellation cells).
#include <gtest/gtest.h>

#include "Entorno_Modelo.h"
#include "Lienzo_Grafica.h"
#include "Marcadores_Usuario.h"

namespace {

using graficas_prueba::Grafica;
using graficas_prueba::Nivel;

constexpr QRgb Negro = qRgb(0, 0, 0), Verde = qRgb(0, 255, 0), Blanco = qRgb(255, 255, 255),
               Espectro_Color = qRgb(255, 251, 240), Banda_SCR_Color = qRgb(166, 202, 240),
               Amarillo = qRgb(255, 255, 0), Ecos_Color = qRgb(0, 128, 255), Azul = qRgb(0, 0, 255),
               Rojo = qRgb(255, 0, 0);

std::string Hex(QRgb c) {
  char t[8];
  std::snprintf(t, sizeof t, "%06X", c & 0xFFFFFF);
  return t;
}
#define EXPECT_PIXEL(imagen, x, y, color) EXPECT_EQ(Hex((imagen).pixel(x, y)), Hex(color)) << "(" << x << ", " << y << ")"

TEST(Dibujo, ConvencionesDelLienzo) {
  QImage im = Imagen_Negra(40, 20);
  Pintar_Rectangulo(im, 2, 3, 12, 8, Rojo, Azul);
  EXPECT_PIXEL(im, 2, 3, Rojo);
  EXPECT_PIXEL(im, 11, 7, Rojo);   // right and bottom edges are the last inside
  EXPECT_PIXEL(im, 12, 7, Negro);
  EXPECT_PIXEL(im, 11, 8, Negro);
  EXPECT_PIXEL(im, 6, 5, Azul);
  // A line leaves out its end point.
  Pintar_Linea(im, {0, 10, 5, 10}, Pluma{Blanco});
  EXPECT_PIXEL(im, 4, 10, Blanco);
  EXPECT_PIXEL(im, 5, 10, Negro);
  Pintar_Linea(im, {30, 0, 30, 5}, Pluma{Blanco});
  EXPECT_PIXEL(im, 30, 4, Blanco);
  EXPECT_PIXEL(im, 30, 5, Negro);
  // Dotted: 3 on, 3 off; dashed: 18 on, 6 off.
  Pintar_Linea(im, {0, 15, 40, 15, true}, Pluma{Blanco});
  for (int x = 0; x < 12; ++x) EXPECT_PIXEL(im, x, 15, x % 6 < 3 ? Blanco : Negro);
  Pintar_Linea(im, {0, 17, 40, 17}, Pluma{Blanco, 1, Estilo_Pluma::Discontinua});
  for (int x : {0, 17, 24, 39}) EXPECT_PIXEL(im, x, 17, Blanco);
  for (int x : {18, 23}) EXPECT_PIXEL(im, x, 17, Negro);
}

// Reference 80 dBuV, 10 dB per division: 60 dBuV is row 100, 70 dBuV row 50.
Grafica Espectro(int clase) {
  return Grafica(clase).Frecuencia_kHz(666000).Span(200).Referencia(80).Division(10).Muestras(Nivel(60))
      .Muestras_2(Nivel(70));
}

TEST(Dibujo, EspectroFondoRejillaYTrazas) {
  Entorno_Modelo e;
  e.Mostrar(Espectro(1));
  const QImage& im = e.modelo.Image1;
  ASSERT_EQ(im.size(), QSize(512, 300));
  EXPECT_EQ(e.modelo.Alto_Grafica, 250);
  EXPECT_EQ(e.Visible("Image1"), true);
  EXPECT_EQ(e.Visible("Image2"), false);
  EXPECT_PIXEL(im, 20, 20, Negro);
  // The frame of the trace area, the grid rows and columns; the columns stop above row 250.
  EXPECT_PIXEL(im, 0, 0, Verde);
  EXPECT_PIXEL(im, 511, 20, Verde);
  EXPECT_PIXEL(im, 20, 249, Verde);
  EXPECT_PIXEL(im, 20, 150, Verde);
  EXPECT_PIXEL(im, 102, 20, Verde);
  EXPECT_PIXEL(im, 102, 249, Verde);
  EXPECT_PIXEL(im, 102, 260, Negro);
  EXPECT_PIXEL(im, 20, 275, Negro);  // no dotted rows on a Q7X
  // The trace and, over the grid row 50, the hold trace.
  EXPECT_PIXEL(im, 300, 100, Espectro_Color);
  EXPECT_PIXEL(im, 300, 50, Amarillo);
  EXPECT_PIXEL(im, 300, 150, Verde);

  // A single-cable band; a Q9X with its dotted rows and the tall area.
  e.Mostrar(Espectro(0).Banda_SCR(3));
  EXPECT_PIXEL(e.modelo.Image1, 300, 100, Banda_SCR_Color);
  e.modelo.Modelo = "Q9X";
  e.Mostrar(Espectro(0).Banda_SCR(9));
  EXPECT_PIXEL(e.modelo.Image1, 300, 100, Espectro_Color);
  EXPECT_PIXEL(e.modelo.Image1, 1, 275, Verde);
  EXPECT_PIXEL(e.modelo.Image1, 4, 275, Negro);
  // The Q9X's traces reach row 300, its grid columns stop at 250 as on a Q7X.
  EXPECT_PIXEL(e.modelo.Image1, 102, 260, Negro);
  EXPECT_EQ(e.modelo.Alto_Grafica, 300);
  e.modelo.Modelo = "Q7X DVBT2";
  e.Mostrar(Espectro(0));
  EXPECT_PIXEL(e.modelo.Image1, 102, 260, Verde);
  EXPECT_PIXEL(e.modelo.Image1, 1, 275, Negro);
}

TEST(Dibujo, ZoomEcosYMER) {
  Entorno_Modelo e;
  // Zoom: the lower trace held on row 299 when far below; the lower panel's grid from row 158.
  e.Mostrar(Espectro(2).Referencia(90).Referencia_2(60).Muestras(Nivel(70)).Muestras_2(Nivel(-50)).Banda_SCR(2));
  EXPECT_PIXEL(e.modelo.Image1, 200, 70, Banda_SCR_Color);
  EXPECT_PIXEL(e.modelo.Image1, 200, 299, Banda_SCR_Color);
  EXPECT_PIXEL(e.modelo.Image1, 200, 158, Verde);
  EXPECT_PIXEL(e.modelo.Image1, 200, 150, Negro);

  // Echoes of kind 6 on the second image: grid every 56 columns, the trace 10 dB down on row 100.
  e.Mostrar(Grafica(6).Rango(0).Muestras(800 - 320));
  EXPECT_EQ(e.Visible("Image2"), true);
  EXPECT_EQ(e.Visible("Image1"), false);
  EXPECT_PIXEL(e.modelo.Image2, 56, 20, Verde);
  EXPECT_PIXEL(e.modelo.Image2, 200, 100, Ecos_Color);
  EXPECT_PIXEL(e.modelo.Image2, 200, 20, Negro);
  // Echoes of kind 9 on the first: columns every 64.
  e.Mostrar(Grafica(9).Rango(0).Muestras(960 - 320));
  EXPECT_PIXEL(e.modelo.Image1, 64, 20, Verde);
  EXPECT_PIXEL(e.modelo.Image1, 51, 20, Negro);
  EXPECT_PIXEL(e.modelo.Image1, 200, 100, Ecos_Color);

  // MER: 28 dB under a top of 40 is row 120; no trace without a measured MER; kind 8's hold.
  const Grafica mer = Grafica(7).Rango(1).Portadora_Central(3000).Medida(0, 0, 300).Muestras(28 * 32);
  e.Mostrar(mer);
  EXPECT_PIXEL(e.modelo.Image2, 200, 120, Espectro_Color);
  e.Mostrar(Grafica(mer).Medida(0, 0, 0));
  EXPECT_PIXEL(e.modelo.Image2, 200, 120, Negro);
  e.Mostrar(Grafica(8).Rango(1).Portadora_Central(3000).Medida(0, 0, 300).Muestras(28 * 32).Muestras_2(23 * 32));
  EXPECT_PIXEL(e.modelo.Image2, 200, 120, Espectro_Color);
  EXPECT_PIXEL(e.modelo.Image2, 200, 170, Blanco);
}

TEST(Dibujo, ConstelacionYClasesSinDibujo) {
  Entorno_Modelo e;
  std::fill(e.modelo.Muestras_Constelacion.begin(), e.modelo.Muestras_Constelacion.end(), 0);
  e.modelo.Muestras_Constelacion[0] = 1;
  e.modelo.Muestras_Constelacion[192 * 5 + 7] = 3;
  e.modelo.Muestras_Constelacion[192 * 100 + 20] = 2;
  e.Mostrar(Grafica(4).Zoom(0).Tipo_Constelacion(2));
  const QImage& im = e.modelo.Image4;
  EXPECT_EQ(e.Visible("Image4"), true);
  EXPECT_PIXEL(im, 0, 0, Azul);
  EXPECT_PIXEL(im, 1, 1, Azul);
  EXPECT_PIXEL(im, 2, 2, Negro);
  EXPECT_PIXEL(im, 15, 11, Rojo);
  EXPECT_PIXEL(im, 40, 200, Amarillo);
  // The axes over the cells.
  EXPECT_PIXEL(im, 192, 100, Blanco);
  EXPECT_PIXEL(im, 100, 193, Blanco);
  EXPECT_PIXEL(im, 193, 100, Negro);
  // A code its zoom step does not list: cells without axes.
  e.Mostrar(Grafica(4).Zoom(1).Tipo_Constelacion(15));
  EXPECT_PIXEL(e.modelo.Image4, 0, 0, Azul);
  for (int i = 0; i < 384; ++i) {
    ASSERT_NE(e.modelo.Image4.pixel(i, 352), Blanco) << i;
    ASSERT_NE(e.modelo.Image4.pixel(353, i), Blanco) << i;
  }

  // A kind that is not drawn leaves the first image black.
  e.Mostrar(Espectro(0));
  e.Mostrar(Grafica(3));
  for (int y = 0; y < 300; y += 7)
    for (int x = 0; x < 512; x += 7) ASSERT_EQ(e.modelo.Image1.pixel(x, y), Negro) << x << "," << y;
}

// Switching the markers on (or dragging one) redraws the graph as a selection with the markers
// on draws it: the same frame, traces and guide lines on every model's layout, and no trace for
// a MER by carrier that was not measured.
TEST(Dibujo, LosMarcadoresRedibujanLaGraficaComoAlElegirla) {
  Entorno_Modelo e;
  e.modelo.PintarMarcadores = [&e] { PintarMarcadores(e.modelo); };
  const Grafica medido = Grafica(7).Rango(1).Portadora_Central(3000).Portadora_Medida(2900).Medida(0, 0, 300)
                             .Muestras(28 * 32);
  const struct {
    const char* nombre;
    Tipo_Grafica grafica;
  } graficas[] = {
      {"spectrum", Espectro(0).Muestra(200, Nivel(75))},
      {"hold", Espectro(1)},
      {"field strength", Espectro(10).Indicadores(0x08)},
      {"zoom", Espectro(2).Referencia(90).Referencia_2(60).Indicadores(0x18).Ancho_Canal(8000)},
      {"echoes", Grafica(6).Rango(0).Muestras(800 - 320)},
      {"wide echoes, layout 1", Grafica(9).Rango(0).Formato_Ecos(1).Paso_Ecos(100).Muestras(960 - 320)},
      {"MER", medido},
      {"MER not measured", Grafica(medido).Medida(0, 0, 0)},
      {"MER hold", Grafica(8).Rango(1).Portadora_Central(3000).Medida(0, 0, 300).Muestras(28 * 32).Muestras_2(23 * 32)},
  };
  for (const char* modelo : {"Q7X", "Q9X", "Q7X DVBT2", "Q7X TOPVIEW"})
    for (const auto& g : graficas)
      for (int modo : {1, 2, 3}) {
        SCOPED_TRACE(std::string(modelo) + " " + g.nombre + " mode " + std::to_string(modo));
        e.modelo.Modelo = modelo;
        Centrar_Marcadores();
        Marcador2.Columna = 100;
        Poner_Modo_Marcadores(modo);
        e.Mostrar(g.grafica);
        const QImage con1 = e.modelo.Image1, con2 = e.modelo.Image2;
        Poner_Modo_Marcadores(0);
        e.Mostrar(g.grafica);
        Poner_Modo_Marcadores(modo);
        e.modelo.Redibujar();
        EXPECT_TRUE(e.modelo.Image1 == con1) << "the first image differs";
        EXPECT_TRUE(e.modelo.Image2 == con2) << "the second image differs";
        // Drawn twice, the same.
        e.modelo.Redibujar();
        EXPECT_TRUE(e.modelo.Image1 == con1 && e.modelo.Image2 == con2);
      }
  Poner_Modo_Marcadores(0);
  Centrar_Marcadores();

  // A MER by carrier without its MER: not a pixel of the trace colour, markers on or off, even
  // while a marker is dragged over it.
  e.modelo.Modelo = "Q7X";
  for (int modo : {0, 1}) {
    Poner_Modo_Marcadores(modo);
    e.Mostrar(Grafica(medido).Medida(0, 0, 0));
    EXPECT_FALSE(e.modelo.Con_Traza());
    for (bool arrastre : {false, true}) {
      e.modelo.Redibujar(arrastre);
      for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 448; ++x) ASSERT_NE(e.modelo.Image2.pixel(x, y), Espectro_Color) << x << "," << y;
    }
  }
  Poner_Modo_Marcadores(0);
}

}  // namespace
