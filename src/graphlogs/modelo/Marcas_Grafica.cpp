/*
 * Places the markers a meter stored with a spectrum graph on the graph's 512 columns.
 * Marcadores_Medidor_Grafica rebuilds the axis start the window uses, and moves it down to
 * intermediate frequencies when Marcadores_En_FI holds. Calcula_Marcadores_Medidor then turns each
 * stored frequency into a column with Columna_Frecuencia and reads three level texts through the
 * decoder.
 */
#include "Marcas_Grafica.h"

#include <algorithm>
#include <cmath>

#include "Campos_Grafica.h"
#include "Datalogs_glogs.h"
#include "Decodificador_GraphLogs.h"
#include "Geometria_Grafica.h"

std::optional<int> Columna_Frecuencia(double f, double inicial, uint16_t span) {
  if (span == 0) return std::nullopt;
  // Far outside the image either way: held within int, still outside.
  const double x = std::clamp((f - inicial) * 512 / (span * 0.1), -1e9, 1e9);
  int c = static_cast<int>(x);
  // E.g. f 480, inicial 470 and span 1000 give x = 10 * 512 / 100 = 51.2, so column 51; an x of
  // 51.5 gives 52.
  if (x - c >= 0.5) ++c;
  return c;
}

bool Marcadores_En_FI(const Campos_Grafica& c) {
  return c.Nombre_Plan != "DirTV_SWM8" && !(c.Indicadores & 0x08) &&
         c.Frecuencias_Marcadores[0] * 0.001 <= 2150 && (c.Indicadores & Indicador_Plan_Canal);
}

Eje_Frecuencias Eje_FI(double central, uint16_t span) {
  Eje_Frecuencias e;
  // E.g. a centre of 11900 gives 1300, 10000 gives 250, and 9000 gives 3850.
  e.Central = central >= 11700 ? central - 10600 : central >= 9950 ? central - 9750 : central - 5150;
  // span * 0.05 is half the span in MHz, since span counts tenths.
  e.Inicial = e.Central - span * 0.05;
  e.Final = e.Central + span * 0.05;
  return e;
}

int Arriba_Marca_Espectro(int s, int nivel_referencia, int d, int alto_marca, int alto_grafica) {
  const double abajo = nivel_referencia - 6 * d;
  // The bottom line is six divisions under the reference, and each division is 50 rows. E.g. s
  // 1920 (level 60), reference 80 and 10 per division give 300 - 200 = 100, less the mark's
  // height.
  const int arriba = static_cast<int>(300 - (s / 32.0 - abajo) * 50 / d - alto_marca + Arriba_Image1);
  return arriba > alto_grafica ? alto_grafica + Arriba_Image1 - alto_marca : arriba;
}

Marcadores_Medidor Calcula_Marcadores_Medidor(const Campos_Grafica& c, double inicial,
                                              TDecodificador_GraphLogs& decodificador) {
  Marcadores_Medidor m;
  const int modo = c.Modo_Marcadores();
  if (modo == 0) return m;
  // Mode 1 stores one marker, 3 three; the others two.
  const int cuantos = modo == 1 ? 1 : c.Division >= 48 && c.Division <= 63 ? 3 : 2;
  for (int i = 0; i < cuantos; ++i) {
    m.Frecuencias[i] = c.Frecuencias_Marcadores[i] * 0.001;
    m.Columnas[i] = Columna_Frecuencia(m.Frecuencias[i], inicial, c.Span).value_or(-1);
  }
  for (int i = 0; i < 3; ++i) {
    // All three texts are read whatever the count, each call overwriting the decoder's
    // Ultima_Medida.
    decodificador.InterpretarMedida(0, c.Medidas[3 * i + 1], c.Medidas[3 * i + 2], 0);
    m.Textos[i] = decodificador.Ultima_Medida.Texto;
  }
  return m;
}

Marcadores_Medidor Marcadores_Medidor_Grafica(const Tipo_Grafica& grafica,
                                              TDecodificador_GraphLogs& decodificador) {
  const Campos_Grafica c = Leer_Campos(grafica);
  double central = c.Frecuencia * 0.001;
  if ((c.Indicadores & Indicador_Plan_Canal) && (c.Indicadores & 0x08) && !(c.Indicadores & 0x10))
    central = central - 4 + 1.25;
  double inicial = central - c.Span * 0.1 * 0.5;
  // The axis moves down only when the graph has stored markers.
  if (c.Modo_Marcadores() != 0 && Marcadores_En_FI(c)) inicial = Eje_FI(central, c.Span).Inicial;
  return Calcula_Marcadores_Medidor(c, inicial, decodificador);
}
