// What a graph reads at each column: the spectrum's frequencies with the shown limits and the
// marker limits, the level texts, the stored markers, the echo positions and the echo column,
// the MER carriers, and the axis ends of every kind.
#include "Lecturas_Grafica.h"

#include <gtest/gtest.h>

#include "Campos_Grafica.h"
#include "Entorno_Modelo.h"

namespace {

using graficas_prueba::Grafica;
using graficas_prueba::Nivel;

Grafica Espectro(uint32_t centro_khz, int span, int clase = 0) {
  return Grafica(clase).Frecuencia_kHz(centro_khz).Span(span).Referencia(80).Division(10).Muestras(Nivel(50));
}

Lecturas_Grafica Leer(const Tipo_Grafica& g, int modo = 1, const Contexto_Lecturas& ctx = {}) {
  Lecturas_Grafica l;
  CalcularPuntos(modo, g, ctx, l);
  return l;
}

TEST(Lecturas, LimitesDelEspectroMostrado) {
  struct Caso {
    const char* nombre;
    uint32_t centro_khz;
    int span;
    double inicio_mostrado, final_mostrado;
    int limite_inferior, limite_superior;
    int columna;  // a column reading a limit, or -1
    double lectura;
  } casos[] = {
      // Below 5 MHz: the first 128 columns read 5 MHz (column 127 is 4.977 MHz, 128 5.016).
      {"empieza bajo 5 MHz", 10000, 200, 5.0, 20.0, 127, 511, 127, 5.0},
      {"termina sobre 2500 MHz", 2490000, 400, 2470.0, 2500.0, 0, 383, 408, 2500.0},
      {"banda de 10600 MHz", 12790000, 400, 12770.0, 12800.0, 0, 383, 511, 12800.0},
      {"entre 2500 y 9950 MHz sin limite", 5000000, 4000, 4800.0, 5200.0, 0, 511, 511, 5200.0},
      {"banda de 9750 MHz sin llegar a 12800", 9950000, 400, 9930.0, 9970.0, 0, 511, 511, 9970.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Entorno_Modelo e;
    Limite_Inferior_Marcador = 300;
    Limite_Superior_Marcador = 300;
    const Lecturas_Grafica l = Leer(Espectro(c.centro_khz, c.span));
    EXPECT_DOUBLE_EQ(l.Inicio_Mostrado, c.inicio_mostrado);
    EXPECT_DOUBLE_EQ(l.Final_Mostrado, c.final_mostrado);
    EXPECT_EQ(Limite_Inferior_Marcador, c.limite_inferior);
    EXPECT_EQ(Limite_Superior_Marcador, c.limite_superior);
    EXPECT_DOUBLE_EQ(l.Valores_X[c.columna], c.lectura);
    // The limit columns read the limit, the ones inside it more (or less).
    if (c.limite_inferior > 0) {
      EXPECT_GT(l.Valores_X[c.limite_inferior + 1], l.Valores_X[c.limite_inferior]);
    }
    if (c.limite_superior < 511) {
      EXPECT_LT(l.Valores_X[c.limite_superior - 1], l.Valores_X[c.limite_superior]);
    }
  }
}

TEST(Lecturas, FrecuenciasYNivelesDelEspectro) {
  Entorno_Modelo e;
  Indice_Unidades = 2;  // dBm: 108.75 below dBuV
  // A channel measured on its vision carrier: centre 663.25 MHz, span 20 MHz.
  Tipo_Grafica g = Grafica(1).Indicadores(0x48).Frecuencia_kHz(666000).Span(200).Referencia(80).Division(10)
                       .Muestras(Nivel(60)).Muestra(3, Nivel(80.5)).Muestra(511, Nivel(41)).Muestras_2(Nivel(70))
                       .Muestra_2(0, Nivel(71.25));
  const Lecturas_Grafica l = Leer(g);
  EXPECT_DOUBLE_EQ(l.Valores_X[0], 653.25);
  EXPECT_DOUBLE_EQ(l.Valores_X[51], 655.25);
  EXPECT_DOUBLE_EQ(l.Valores_X[255], 663.25);
  EXPECT_DOUBLE_EQ(l.Valores_X[459], 671.25);
  EXPECT_DOUBLE_EQ(l.Valores_X[511], 673.25);
  EXPECT_NEAR(l.Valores_X[52] - l.Valores_X[51], 20.0 / 512, 1e-12);
  // Column c reads sample c + 3; the last columns all read sample 511.
  EXPECT_EQ(l.Textos_Nivel[0], "-28.25");
  EXPECT_EQ(l.Textos_Nivel[1], "-48.75");
  EXPECT_EQ(l.Textos_Nivel[507], "-48.75");
  for (int c : {508, 509, 510, 511}) EXPECT_EQ(l.Textos_Nivel[c], "-67.75") << c;
  // The hold trace is read column for column.
  EXPECT_EQ(l.Textos_Nivel_Hold[0], "-37.50");
  EXPECT_EQ(l.Textos_Nivel_Hold[1], "-38.75");
}

TEST(Lecturas, MarcadoresGuardadosSustituyenSuColumna) {
  Entorno_Modelo e;
  Marcadores_Medidor m;
  m.Columnas = {100, 600, -1};  // the second falls outside the trace
  m.Frecuencias = {660.5, 700, 0};
  m.Textos = {"60.2", "55.0", "40.0"};
  struct Caso {
    int clase, division;
    bool nivel, retencion;
  } casos[] = {{0, 0x1A, true, false}, {1, 0x2A, false, true}, {10, 0x1A, false, false},
               {2, 0x3A, false, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clase);
    const Lecturas_Grafica l = Leer(Espectro(666000, 200, c.clase).Ajuste(9, c.division), 1, {0, m});
    const Lecturas_Grafica antes = Leer(Espectro(666000, 200, c.clase));
    EXPECT_DOUBLE_EQ(l.Valores_X[100], 660.5);
    EXPECT_EQ(l.Textos_Nivel[100] == "60.2", c.nivel);
    EXPECT_EQ(l.Textos_Nivel_Hold[100] == "60.2", c.retencion);
    EXPECT_DOUBLE_EQ(l.Valores_X[101], antes.Valores_X[101]);
  }
  // A graph stored without markers keeps its readings.
  const Lecturas_Grafica l = Leer(Espectro(666000, 200), 1, {0, m});
  EXPECT_NE(l.Valores_X[100], 660.5);
}

Grafica Eco6(int retardo, int nivel, int posicion) {
  return Grafica(6).Unidad_Ecos(0).Rango(2).Marca_Eco(1).Retardo(retardo).Nivel_Eco(nivel).Posicion_Eco(posicion)
      .Muestras(800 - 32 * 20);
}

TEST(Lecturas, EcosConSuColumnaDeEco) {
  Entorno_Modelo e;
  // 16 us over 448 columns from -2 us. Position 100: column 148.
  const Lecturas_Grafica l = Leer(Eco6(101, 123, 100));
  EXPECT_DOUBLE_EQ(l.Valores_X[0], -2.0);
  EXPECT_DOUBLE_EQ(l.Valores_X[447], 14.0);
  EXPECT_EQ(l.Textos_Nivel[147], "-20.00");
  EXPECT_EQ(l.Textos_Nivel[148], "-12.30");
  EXPECT_DOUBLE_EQ(l.Valores_X[148], 10.1);
  // After the echo every column reads at least its delay, up to the first that reads more.
  EXPECT_DOUBLE_EQ(l.Valores_X[149], 10.1);
  EXPECT_DOUBLE_EQ(l.Valores_X[338], 10.1);
  EXPECT_NEAR(l.Valores_X[339], -2 + 339 * 16.0 / 448, 1e-9);
  EXPECT_NEAR(l.Valores_X[147], -2 + 147 * 16.0 / 448, 1e-9);

  // No echo column without a level or a delay, or at position 0.
  for (const Tipo_Grafica& g : {Eco6(101, 0xFFFF, 100).Hecha(), Eco6(0xFFFF, 123, 100).Hecha(), Eco6(101, 123, 0).Hecha()}) {
    const Lecturas_Grafica sin = Leer(g);
    EXPECT_EQ(sin.Textos_Nivel[148], "-20.00");
    EXPECT_EQ(sin.Textos_Nivel[0], "-20.00");
  }

  // The delay in kilometres, cut after the first decimal.
  struct Caso {
    int retardo;
    double km;
  } casos[] = {{100, 3.0}, {65, 2.0}, {-50, -1.4}, {411, 12.3}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.retardo);
    const Lecturas_Grafica k = Leer(Eco6(c.retardo, 123, 100).Unidad_Ecos(1));
    EXPECT_DOUBLE_EQ(k.Valores_X[148], c.km);
  }
}

TEST(Lecturas, EcosDeClase9PorFormatoYUnidad) {
  Entorno_Modelo e;
  // Centred layout, 74 us: its divisions read the rounded steps of the graph's own Paso_Ecos,
  // also when the unit comes from the graph (the exports) rather than from the window.
  const Grafica centrados = Grafica(9).Formato_Ecos(2).Paso_Ecos(1234).Unidad_Ecos(0).Rango(1).Muestras(960);
  for (int modo : {0, 1, 2}) {
    SCOPED_TRACE(modo);
    const Lecturas_Grafica l = Leer(centrados, modo, {0, {}});
    EXPECT_DOUBLE_EQ(l.Valores_X[0], -37.0);
    EXPECT_DOUBLE_EQ(l.Valores_X[64], -37.0);
    EXPECT_DOUBLE_EQ(l.Valores_X[128], -25.0);
    EXPECT_DOUBLE_EQ(l.Valores_X[256], 0.0);
    EXPECT_DOUBLE_EQ(l.Valores_X[448], 37.0);
    EXPECT_NEAR(l.Valores_X[449], 37 + 74.0 / 512, 1e-4);
    EXPECT_DOUBLE_EQ(l.Valores_X[511], 37.0);
    EXPECT_EQ(l.Textos_Nivel[5], "0.00");
  }
  // In mode 0 the window's unit decides; in the others the graph's own.
  EXPECT_NEAR(Leer(centrados, 0, {1, {}}).Valores_X[64], -11.1, 1e-6);
  EXPECT_DOUBLE_EQ(Leer(centrados, 1, {1, {}}).Valores_X[64], -37.0);
  // From 0: -T/7 to T.
  const Lecturas_Grafica desde_0 = Leer(Grafica(9).Formato_Ecos(1).Unidad_Ecos(1).Rango(0));
  EXPECT_DOUBLE_EQ(desde_0.Valores_X[0], -86.1 / 7);
  EXPECT_DOUBLE_EQ(desde_0.Valores_X[511], 86.1);
  // The carry-over after the echo needs an echo mark on kind 9.
  Grafica eco = Grafica(9).Formato_Ecos(0).Unidad_Ecos(0).Rango(0).Retardo(50).Nivel_Eco(30).Posicion_Eco(100);
  const Lecturas_Grafica con_marca = Leer(eco.Marca_Eco(1));
  EXPECT_EQ(con_marca.Textos_Nivel[168], "-3.00");
  EXPECT_DOUBLE_EQ(con_marca.Valores_X[169], 5.0);
  EXPECT_DOUBLE_EQ(con_marca.Valores_X[170], 5.0);
  EXPECT_LT(Leer(eco.Marca_Eco(0)).Valores_X[170], 0.0);
}

Grafica MER(int span_portadoras, int central, int medida) {
  return Grafica(7).Frecuencia_kHz(666000).Span_Portadoras(span_portadoras).Rango(0).Portadora_Central(central)
      .Portadora_Medida(medida).Medida(0, 0, 300).Medida(1, 0, 287).Muestras(32 * 25).Muestras_2(32 * 30);
}

TEST(Lecturas, PortadorasDelMER) {
  Entorno_Modelo e;
  // 800 carriers around 1000 of 2K (carriers 0 to 1704, carrier 852 at the channel's centre).
  const Lecturas_Grafica l = Leer(MER(2, 1000, 800));
  EXPECT_EQ(l.Portadoras[0], 600);
  EXPECT_EQ(l.Portadoras[223], 1000);
  EXPECT_EQ(l.Portadoras[224], 1001);
  EXPECT_EQ(l.Portadoras[447], 1400);
  EXPECT_DOUBLE_EQ(l.Valores_X[0], 666.0 + (600 - 852) * 0.004464);
  EXPECT_DOUBLE_EQ(l.Valores_X[223], 666.0 + (1000 - 852) * 0.004464);
  EXPECT_DOUBLE_EQ(l.Valores_X[447], 666.0 + (1400 - 852) * 0.004464);
  EXPECT_EQ(l.Textos_Nivel[10], "25.00");
  EXPECT_EQ(l.Textos_Nivel_Hold[10], "30.00");
  // The measured carrier: half the width from the first carrier to the centre.
  EXPECT_EQ(l.Columna_Portadora_Medida, 112);
  EXPECT_EQ(l.Portadoras[112], 800);
  EXPECT_EQ(l.Textos_Nivel[112], "28.70");
}

// Whatever centre and span the graph stores, each column reads a carrier of the mode or none, in
// increasing order, and a carrier reads the same frequency in every graph of the channel; the
// measured carrier goes to its own column, the edge it lies beyond, or nowhere.
TEST(Lecturas, PortadorasDelMERFueraDelCentro) {
  Entorno_Modelo e;
  const struct {
    const char* caso;
    Grafica grafica;
    int izquierda, centro, derecha;  // the carriers of columns 0, 223 and 447; -1 none
    int columna_medida;              // -1 none, 0 or 448 the edges
  } casos[] = {
      {"whole channel, centred", MER(0, 852, 100), 0, 852, 1704, 26},
      {"whole channel, centre on the first carrier", MER(0, 0, 100), 0, 852, 1704, 26},
      {"whole channel, centre past the end", MER(0, 3704, 1704), 0, 852, 1704, 447},
      {"whole channel, measured carrier past the end", MER(0, 852, 1705), 0, 852, 1704, -1},
      {"800 around 100: from -300", MER(2, 100, 0), -1, 100, 500, 168},
      {"800 around 1604: to 2004", MER(2, 1604, 1704), 1204, 1604, -1, 280},
      {"800 around 3704: past the end", MER(2, 3704, 1000), -1, -1, -1, 0},
      {"800 around 1000, measured beyond it", MER(2, 1000, 1500), 600, 1000, 1400, 448},
      {"800 around 1000, measured before it", MER(2, 1000, 500), 600, 1000, 1400, 0},
      {"400 around 1000, one step", MER(1, 1000, 1100), 800, 1000, 1200, 336},
  };
  auto leida = [](const Lecturas_Grafica& l, int k) { return l.Con_Portadora(k) ? l.Portadoras[k] : -1; };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const Lecturas_Grafica l = Leer(c.grafica);
    EXPECT_EQ(leida(l, 0), c.izquierda);
    EXPECT_EQ(leida(l, 223), c.centro);
    EXPECT_EQ(leida(l, 447), c.derecha);
    int anterior = -1;
    for (int k = 0; k < 448; ++k) {
      if (!l.Con_Portadora(k)) continue;
      ASSERT_TRUE(l.Portadoras[k] >= anterior && l.Portadoras[k] <= 1704) << k;
      anterior = l.Portadoras[k];
      ASSERT_DOUBLE_EQ(l.Valores_X[k], 666.0 + (l.Portadoras[k] - 852) * 0.004464) << k;
    }
    EXPECT_EQ(l.Columna_Portadora_Medida, c.columna_medida);
    const int medida = Leer_Campos(c.grafica).Portadora_Medida;
    if (c.columna_medida > 0 && c.columna_medida < 448) {
      EXPECT_EQ(l.Portadoras[c.columna_medida], medida);
      EXPECT_EQ(l.Textos_Nivel[c.columna_medida], "28.70");
    } else {
      for (int k = 0; k < 448; ++k) ASSERT_NE(l.Textos_Nivel[k], "28.70") << k;
    }
  }
}

// An FFT mode the meter does not have: its MER values, but no carrier nor frequency, and nothing
// of the graph read before it.
TEST(Lecturas, MERDeUnModoFFTDesconocido) {
  Entorno_Modelo e;
  Lecturas_Grafica l;
  CalcularPuntos(1, MER(2, 1000, 800), {}, l);
  ASSERT_TRUE(l.Con_Portadora(0));
  CalcularPuntos(1, MER(2, 1000, 800).Rango(6), {}, l);
  for (int k = 0; k < 448; ++k) ASSERT_FALSE(l.Con_Portadora(k)) << k;
  EXPECT_EQ(l.Columna_Portadora_Medida, -1);
  EXPECT_EQ(l.Valores_X[223], 0.0);
  EXPECT_EQ(l.Textos_Nivel[112], "25.00");
}

TEST(Lecturas, ExtremosDelEjeDeCadaClase) {
  struct Caso {
    const char* nombre;
    Tipo_Grafica grafica;
    int modo, item;
    double centro, inicio, fin, inicio_mostrado, fin_mostrado;
  } casos[] = {
      {"ecos de 4 us", Grafica(6).Frecuencia_kHz(666000).Unidad_Ecos(0).Rango(0), 1, 0, 666, -2, 2, -1, -1},
      {"ecos de 1.2 km", Grafica(6).Frecuencia_kHz(666000).Unidad_Ecos(0).Rango(0), 0, 1, 666, -0.6, 0.6, -1, -1},
      {"ecos de 8.4 km", Grafica(9).Unidad_Ecos(1).Rango(0), 2, 0, 0, -3.1 - 1.05, -3.1 + 7.35, -1, -1},
      {"ecos de 598 us", Grafica(9).Formato_Ecos(2).Unidad_Ecos(0).Rango(4), 1, 0, 0, -299, 299, -1, -1},
      {"rango de ecos fuera de la tabla", Grafica(6).Unidad_Ecos(0).Rango(7), 1, 0, 0, -1, -1, -1, -1},
      {"ecos de formato 3", Grafica(9).Formato_Ecos(3).Rango(0), 1, 0, 0, -1, -1, -1, -1},
      {"MER 8K entero", Grafica(8).Frecuencia_kHz(474000).Rango(1), 1, 0, 474, 0, 6816, 0, 6816},
      {"constelacion", Grafica(4).Frecuencia_kHz(474000), 1, 0, -1, -1, -1, -1, -1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    double v[5] = {-1, -1, -1, -1, -1};
    Calcula_Frecuencias_Graficas(c.grafica, c.modo, c.item, v[0], v[1], v[2], v[3], v[4]);
    EXPECT_NEAR(v[0], c.centro, 1e-9);
    EXPECT_NEAR(v[1], c.inicio, 1e-9);
    EXPECT_NEAR(v[2], c.fin, 1e-9);
    EXPECT_EQ(v[3], c.inicio_mostrado);
    EXPECT_EQ(v[4], c.fin_mostrado);
  }
}

}  // namespace
