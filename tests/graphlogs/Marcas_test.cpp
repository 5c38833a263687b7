// The marks on a drawn graph: the meter's stored markers (columns, rounding, the intermediate
// frequency view, what they record for the readings), the carriers of a channel and the echo.
#include <gtest/gtest.h>

#include "Entorno_Modelo.h"
#include "Marcas_Grafica.h"

namespace {

using graficas_prueba::Grafica;
using graficas_prueba::Nivel;

TEST(Marcas, ColumnaDeUnaFrecuencia) {
  // A span of 64 MHz from 0: 8 columns per MHz.
  struct Caso {
    double f;
    int columna;
  } casos[] = {{12.5, 100}, {12.55, 100}, {12.5625, 101}, {12.57, 101}, {-1.0, -8}, {-1.1, -8}};
  for (const Caso& c : casos) EXPECT_EQ(Columna_Frecuencia(c.f, 0, 640), c.columna) << c.f;
  EXPECT_EQ(Columna_Frecuencia(12.5, 0, 0), std::nullopt);
}

// Reference 80 dBuV, 10 dB per division, 60 dBuV everywhere: row 100.
Grafica Espectro(int clase, int division) {
  return Grafica(clase).Frecuencia_kHz(666000).Span(640).Referencia(80).Division(division)
      .Muestras(Nivel(60)).Muestras_2(Nivel(70));
}

TEST(Marcas, MarcadoresGuardados) {
  Entorno_Modelo e;
  // Axis from 634 MHz, 8 columns per MHz; marker levels 60.2 and 55.0 dBuV.
  const Grafica base = Grafica(Espectro(0, 0x2A)).Marcador_kHz(0, 646500).Marcador_kHz(1, 660000)
                           .Marcador_kHz(2, 650000).Medida(0, 0, 602).Medida(1, 0, 550);
  e.Mostrar(base);
  const Marcadores_Medidor& m = e.modelo.Marcadores;
  EXPECT_EQ(m.Columnas, (std::array<int, 3>{100, 208, -1}));
  EXPECT_DOUBLE_EQ(m.Frecuencias[0], 646.5);
  EXPECT_DOUBLE_EQ(m.Frecuencias[2], 0.0);
  EXPECT_EQ(m.Textos[0], "60.2");
  EXPECT_EQ(m.Textos[1], "55.0");
  // Marks centred on their columns, their feet on the trace (row 100 of the image at top 16).
  EXPECT_EQ(e.modelo.Controles["Marca1"].Izquierda, 15 + 100 - 6);
  EXPECT_EQ(e.modelo.Controles["Marca1"].Arriba, 100 - 18 + 16);
  EXPECT_EQ(e.modelo.Controles["Marca2"].Arriba, 100 - 9 + 16);
  EXPECT_EQ(e.Visible("Marca1"), true);
  EXPECT_EQ(e.Visible("Marca2"), true);
  EXPECT_EQ(e.Visible("Marca3"), false);  // two markers
  EXPECT_EQ(e.Visible("Image_Medida1"), false);
  EXPECT_EQ(e.Visible("Image_Marca2"), true);
  // The readings at the marker's column are the marker's own.
  EXPECT_DOUBLE_EQ(e.modelo.Lecturas.Valores_X[100], 646.5);
  EXPECT_EQ(e.modelo.Lecturas.Textos_Nivel[100], "60.2");

  // Three markers on a hold graph: the marks stand on the hold trace (row 50).
  Tipo_Grafica tres = Grafica(base).Ajuste(9, 0x3A);
  tres.Clase = 1;
  e.Mostrar(tres);
  EXPECT_EQ(e.modelo.Marcadores.Columnas[2], 128);
  EXPECT_EQ(e.modelo.Controles["Marca3"].Izquierda, 15 + 128 - 6);
  EXPECT_EQ(e.modelo.Controles["Marca3"].Arriba, 50 - 9 + 16);
  EXPECT_EQ(e.Visible("Marca3"), true);
  EXPECT_EQ(e.modelo.Lecturas.Textos_Nivel_Hold[100], "60.2");

  // A marker beyond the axis records its column but shows no mark.
  e.Mostrar(Grafica(base).Marcador_kHz(0, 700000));
  EXPECT_EQ(e.modelo.Marcadores.Columnas[0], 528);
  EXPECT_EQ(e.Visible("Marca1"), false);
}

TEST(Marcas, VistaEnFrecuenciaIntermedia) {
  // A satellite channel at 11000 MHz, 64 MHz wide, its marker at 1240 MHz: the axis moves down
  // by 9750 MHz, except on the "DirTV_SWM8" plan.
  const Grafica sat = Grafica(0).Indicadores(0x40).Frecuencia_kHz(11000000).Span(640).Referencia(80)
                          .Division(0x1A).Muestras(Nivel(60)).Marcador_kHz(0, 1240000);
  {
    Entorno_Modelo e;
    e.Mostrar(Grafica(sat).Canal("S1", "ASTRA"));
    EXPECT_DOUBLE_EQ(e.modelo.Frecuencia_Central, 1250.0);
    EXPECT_DOUBLE_EQ(e.modelo.Frecuencia_Inicial, 1218.0);
    EXPECT_EQ(e.modelo.Marcadores.Columnas[0], 176);
    EXPECT_EQ(e.Visible("Marca1"), true);
    EXPECT_EQ(Marcadores_Medidor_Grafica(Grafica(sat).Canal("S1", "ASTRA"), e.modelo.Decodificador).Columnas[0], 176);
  }
  {
    Entorno_Modelo e;
    e.Mostrar(Grafica(sat).Canal("S1", "DirTV_SWM8"));
    EXPECT_DOUBLE_EQ(e.modelo.Frecuencia_Central, 11000.0);
    EXPECT_LT(e.modelo.Marcadores.Columnas[0], 0);
    EXPECT_EQ(e.Visible("Marca1"), false);
  }
}

TEST(Marcas, PortadorasSinMarcadoresYEco) {
  Entorno_Modelo e;
  // The channel's carrier in the middle, its foot on the bottom of the area when the level is
  // below it; an analogue channel's second carrier 5.5 MHz up (span 20 MHz: 140.8 columns).
  e.Mostrar(Grafica(0).Indicadores(0x08).Frecuencia_kHz(666000).Span(200).Referencia(80).Division(10)
                .Muestras(Nivel(60)).Muestra(256, Nivel(0)).Marcador_kHz(0, 5500));
  EXPECT_EQ(e.modelo.Controles["Marca1"].Izquierda, 15 + 256 - 6);
  EXPECT_EQ(e.modelo.Controles["Marca1"].Arriba, 250 + 16 - 18);
  EXPECT_EQ(e.modelo.Controles["Marca2"].Izquierda, 404);
  EXPECT_EQ(e.modelo.Controles["Marca2"].Arriba, 100 - 9 + 16);
  EXPECT_EQ(e.Visible("Marca2"), true);
  EXPECT_EQ(e.modelo.Marcadores.Columnas, (std::array<int, 3>{-1, -1, -1}));
  // An offset beyond the trace, a digital channel, or kind 10: no second mark.
  e.Mostrar(Grafica(0).Indicadores(0x08).Span(200).Division(10).Marcador_kHz(0, 20000));
  EXPECT_EQ(e.Visible("Marca2"), false);
  e.Mostrar(Grafica(0).Indicadores(0x18).Span(200).Division(10).Marcador_kHz(0, 5500));
  EXPECT_EQ(e.Visible("Marca2"), false);
  e.Mostrar(Grafica(10).Indicadores(0x08).Span(200).Division(10).Marcador_kHz(0, 5500));
  EXPECT_EQ(e.Visible("Marca1"), false);
  EXPECT_EQ(e.Visible("Marca2"), false);

  // Echoes: kind 6 on the trace, kind 9 at the stored level; none without a mark or a delay.
  const Grafica eco6 = Grafica(6).Rango(0).Marca_Eco(1).Retardo(30).Nivel_Eco(120).Posicion_Eco(100).Muestras(800 - 320);
  e.Mostrar(eco6);
  EXPECT_EQ(e.modelo.Controles["Marca1"].Izquierda, 47 + 148 - 6);
  EXPECT_EQ(e.modelo.Controles["Marca1"].Arriba, 100 - 18 + 16);
  EXPECT_EQ(e.Visible("Marca1"), true);
  const Grafica eco9 = Grafica(9).Rango(0).Marca_Eco(1).Retardo(30).Nivel_Eco(120).Posicion_Eco(100);
  e.Mostrar(eco9);
  EXPECT_EQ(e.modelo.Controles["Marca1"].Izquierda, 15 + 169 - 6);
  EXPECT_EQ(e.modelo.Controles["Marca1"].Arriba, 120);
  e.Mostrar(Grafica(eco9).Nivel_Eco(400));
  EXPECT_EQ(e.modelo.Controles["Marca1"].Arriba, 300 + 16 - 18);
  for (const Tipo_Grafica& sin : {Grafica(eco9).Marca_Eco(0).Hecha(), Grafica(eco9).Marca_Eco(255).Hecha(),
                                  Grafica(eco6).Retardo(0xFFFF).Hecha(), Grafica(eco6).Posicion_Eco(400).Hecha()}) {
    e.Mostrar(eco9);
    e.Mostrar(sin);
    EXPECT_EQ(e.Visible("Marca1"), false);
  }
}

}  // namespace
