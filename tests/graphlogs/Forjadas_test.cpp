// Graphs whose every setting byte is 0 or 255, of every kind, on every model family: the texts,
// the images and the readings are made without reading outside a table or a trace, and no number
// anywhere reads "-0".
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "Entorno_Modelo.h"

namespace {

using graficas_prueba::Grafica;

// Every text of the controls and of the readings with a negative zero in it.
std::vector<std::string> Menos_Cero(const TModelo_GraphLogs& m) {
  static const std::regex menos_cero(R"(^-0(\.0*)?$)");
  std::vector<std::string> r;
  auto mirar = [&](const std::string& donde, const std::string& texto) {
    std::istringstream palabras(texto);
    for (std::string p; palabras >> p;) {
      // "SP:-0", "MER:-0.0": the number after a caption.
      const size_t dos_puntos = p.rfind(':');
      if (dos_puntos != std::string::npos) p = p.substr(dos_puntos + 1);
      if (std::regex_match(p, menos_cero)) r.push_back(donde + ": " + texto);
    }
  };
  for (const auto& [control, estado] : m.Controles)
    if (estado.Texto) mirar(control, *estado.Texto);
  for (int c = 0; c < Columnas_Lectura; ++c) {
    mirar("Textos_Nivel", m.Lecturas.Textos_Nivel[c]);
    mirar("Textos_Nivel_Hold", m.Lecturas.Textos_Nivel_Hold[c]);
  }
  return r;
}

Tipo_Grafica Forjada(int clase, int relleno) {
  Grafica f(clase);
  f.Ajustes_Todos(relleno).Indicadores(relleno).Frecuencia_kHz(relleno ? 0xFFFFFFFF : 0);
  for (int k = 0; k < 22; ++k) f.Extra(k, relleno);
  for (int i = 0; i < 4; ++i) f.Medida(i, relleno, relleno * 0x101);
  Tipo_Grafica g = f.Muestras(relleno ? 32767 : 0).Muestras_2(relleno ? -32768 : 0);
  std::memset(g.Nombre_Canal, relleno, sizeof g.Nombre_Canal);
  std::memset(g.Nombre_Plan, relleno, sizeof g.Nombre_Plan);
  return g;
}

TEST(Forjadas, TodosLosBytesA0YA255) {
  const int clases[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 127, 128, 255};
  for (const char* modelo : {"Q7X", "Q9X", "Q7X DVBT2 WKZ"}) {
    for (int relleno : {0, 255}) {
      for (int clase : clases) {
        SCOPED_TRACE(std::string(modelo) + " byte " + std::to_string(relleno) + " clase " + std::to_string(clase));
        Entorno_Modelo e;
        e.modelo.Modelo = modelo;
        std::fill(e.modelo.Muestras_Constelacion.begin(), e.modelo.Muestras_Constelacion.end(), uint8_t(relleno));
        for (int unidades : {0, 2}) {
          Indice_Unidades = unidades;
          e.Mostrar(Forjada(clase, relleno));
          for (int item : {0, 1, -1}) {
            e.modelo.Item_UnidadesEcos = item;
            Unidad_Ecos_Elegida = true;
            e.modelo.InterpretaGrafica();
          }
        }
        EXPECT_EQ(e.modelo.Image1.size(), QSize(512, 300));
        EXPECT_EQ(e.modelo.Image2.size(), QSize(448, 250));
        EXPECT_EQ(e.modelo.Image4.size(), QSize(384, 384));
        EXPECT_EQ(e.modelo.Datos_Corruptos, clase == 3 || clase == 5 || clase > 10);
        EXPECT_EQ(Menos_Cero(e.modelo), std::vector<std::string>{});
        // The exports' and the printing's readings of the same graph.
        for (int modo : {1, 2}) {
          Lecturas_Grafica l;
          CalcularPuntos(modo, Forjada(clase, relleno), {}, l);
          Marcadores_Medidor_Grafica(Forjada(clase, relleno), e.modelo.Decodificador);
        }
      }
    }
  }
}

// A scale byte with markers but no dB per division (a file can hold one): drawn with 10 dB per
// division like a byte of 0, never divided by zero.
TEST(Forjadas, EscalaSinDecibeliosPorDivision) {
  Entorno_Modelo e;
  e.Mostrar(Grafica(0).Frecuencia_kHz(666000).Span(200).Referencia(80).Division(0x30).Marcador_kHz(0, 666000)
                .Muestras(graficas_prueba::Nivel(60)));
  EXPECT_EQ(e.Texto("Label_ref1A"), "70");
  EXPECT_EQ(e.modelo.Image1.pixel(300, 100), qRgb(255, 251, 240));
  EXPECT_EQ(e.modelo.Controles["Marca1"].Arriba, 100 - 18 + 16);
}

// The kind-6 axis in kilometres works out -5.55e-17 at its centre; like every other text it
// shows "0".
TEST(Forjadas, NingunMenosCeroEnLosEjes) {
  Entorno_Modelo e;
  e.modelo.Item_UnidadesEcos = 1;
  for (int rango = 0; rango < 8; ++rango) {
    SCOPED_TRACE(rango);
    // A delay of -0.2 us (0 km) and a level of 0 dB at the echo's column.
    e.modelo.Grafica_Actual = Grafica(6).Rango(rango).Unidad_Ecos(1).Marca_Eco(1).Retardo(-2).Nivel_Eco(0)
                                  .Posicion_Eco(100).Muestras(800);
    e.modelo.InterpretaGrafica();
    EXPECT_EQ(Menos_Cero(e.modelo), std::vector<std::string>{});
  }
  EXPECT_EQ(e.Texto("Label_x4"), "");
  e.modelo.Grafica_Actual = Grafica(6).Rango(0).Unidad_Ecos(1);
  e.modelo.InterpretaGrafica();
  EXPECT_EQ(e.Texto("Label_x4"), "0");
}

}  // namespace
