#include "Lecturas_Grafica.h"

#include <algorithm>

#include "Campos_Grafica.h"
#include "Datalogs_glogs.h"
#include "Eje_Ecos.h"
#include "Eje_Portadoras.h"
#include "Estructurasdatos.h"
#include "Geometria_Grafica.h"
#include "Globales.h"
#include "Globales_GraphLogs.h"
#include "Muestras_MER.h"
#include "Numeros.h"

namespace {

constexpr uint16_t Sin_Valor = 0xFFFF;

std::string Dos_Decimales(double v) { return Formatear_Real(v, 2); }

double Offset_Nivel() {
  return Indice_Unidades >= 0 && Indice_Unidades < int(Offset_Unidades.size())
             ? Offset_Unidades[Indice_Unidades]
             : 0.0;
}

void Espectro(const Campos_Grafica& c, const int16_t* m, const int16_t* m2, const Contexto_Lecturas& ctx,
              double C, double S, double E, double S2, double E2, Lecturas_Grafica& l) {
  l.Inicio_Mostrado = S2;
  l.Final_Mostrado = E2;
  auto& x = l.Valores_X;
  x[0] = S;
  x[511] = E;
  for (int k = 1; k <= 510; ++k) {
    if (k == 255)
      x[k] = C;
    else if (k % 51 == 0)
      x[k] = S + (k / 51) * c.Span * 0.01;
    else
      x[k] = x[k - 1] + c.Span * 0.1 / 512;
  }
  const double offset = Offset_Nivel();
  for (int k = 0; k < 512; ++k) l.Textos_Nivel[k] = Dos_Decimales(m[k <= 508 ? k + 3 : 511] / 32.0 - offset);
  if (c.Clase == 1 || c.Clase == 2)
    for (int k = 0; k < 512; ++k) l.Textos_Nivel_Hold[k] = Dos_Decimales(m2[k] / 32.0 - offset);

  if (E2 == E) Limite_Superior_Marcador = 511;
  if (S2 == S) Limite_Inferior_Marcador = 0;
  if (S2 != S)
    for (int k = 0; k < 512; ++k)
      if (x[k] <= S2) {
        x[k] = S2;
        Limite_Inferior_Marcador = k;
      }
  if (E2 != E)
    for (int k = 511; k >= 1; --k)
      if (x[k] >= E2) {
        x[k] = E2;
        Limite_Superior_Marcador = k;
      }

  if (c.Modo_Marcadores() == 0) return;
  for (int i = 0; i < 3; ++i) {
    const int col = ctx.Marcadores.Columnas[i];
    if (col < 0 || col > 511) continue;
    x[col] = ctx.Marcadores.Frecuencias[i];
    if (c.Clase == 0) l.Textos_Nivel[col] = ctx.Marcadores.Textos[i];
    if (c.Clase == 1) l.Textos_Nivel_Hold[col] = ctx.Marcadores.Textos[i];
  }
}

void Ecos(const Campos_Grafica& c, const int16_t* m, bool km, double S, double E, Lecturas_Grafica& l) {
  const bool ancha = c.Clase == 9;
  const int columnas = ancha ? Ancho_Image1 : Ancho_Image2;
  const int cero = ancha ? 960 : 800;
  auto& x = l.Valores_X;

  // Positions: equal steps from the start; the centred layout's divisions read exactly their
  // values, worked out from this graph's own step.
  std::optional<std::array<float, 7>> divisiones;
  if (ancha && Formato_Eje_Ecos(c) == 2) divisiones = Calcula_Eje_Ecos(c, km).Valores;
  const double paso = (E - S) / columnas;
  std::array<double, Columnas_Lectura> p{};
  p[0] = S;
  for (int k = 1; k < columnas; ++k)
    p[k] = divisiones && k % 64 == 0 && k <= 448 ? (*divisiones)[k / 64 - 1] : p[k - 1] + paso;
  p[columnas - 1] = E;

  const bool con_retardo = uint16_t(c.Retardo_Eco) != Sin_Valor;
  int e = static_cast<int>(c.Posicion_Eco * (ancha ? 1.6842 : 1.48));
  if (c.Nivel_Eco == Sin_Valor || !con_retardo) e = 0;
  // The echo's delay in the unit: microseconds to two decimals; kilometres cut toward zero
  // after the first decimal.
  const double valor = km ? (3 * c.Retardo_Eco + 5) / 10 / 10.0
                          : Texto_A_Real(Dos_Decimales(c.Retardo_Eco / 10.0)).value_or(0);
  for (int k = 0; k < columnas; ++k) {
    if (e != 0 && k == e) {
      l.Textos_Nivel[k] = Dos_Decimales(-(c.Nivel_Eco / 10.0));
      x[k] = valor;
    } else {
      l.Textos_Nivel[k] = Dos_Decimales((m[k] - cero) / 32.0);
      x[k] = p[k];
    }
  }
  // The columns after the echo read at least its delay.
  if (con_retardo && (!ancha || c.Marca_Eco != 0))
    for (int k = e + 1; k < columnas && valor > x[k]; ++k) x[k] = valor;
}

void MER(const Campos_Grafica& c, const int16_t* m, const int16_t* m2, double C, Lecturas_Grafica& l) {
  const auto& estirar = Estiramiento_MER();
  for (int k = 0; k < Filas_MER; ++k) {
    l.Textos_Nivel[k] = Dos_Decimales(m[estirar[k]] / 32.0);
    l.Textos_Nivel_Hold[k] = Dos_Decimales(m2[estirar[k]] / 32.0);
  }
  l.Columna_Portadora_Medida = -1;
  auto& p = l.Portadoras;
  auto& x = l.Valores_X;
  // A column without a carrier of the mode (or of a mode the meter does not have) reads nothing,
  // and nothing of an earlier graph.
  std::fill_n(p.begin(), Filas_MER, Lecturas_Grafica::Sin_Portadora);
  std::fill_n(x.begin(), Filas_MER, 0.0);
  const std::optional<Eje_Portadoras> eje = Calcula_Eje_Portadoras(c);
  if (!eje) return;
  for (int k = 0; k < Filas_MER; ++k) p[k] = eje->Portadora(k).value_or(Lecturas_Grafica::Sin_Portadora);

  // The measured carrier: on the axis it stays on its column and reads its MER there; a carrier
  // of the mode off the axis only marks the edge it lies beyond (column 0, or 448 past the drawn
  // columns) and reads nowhere; a number that is no carrier of the mode marks nothing.
  const int medida = c.Portadora_Medida;
  if (const std::optional<int> k = eje->Columna_Marca(medida)) {
    l.Columna_Portadora_Medida = *k;
    if (eje->En_Eje(medida)) {
      p[*k] = medida;
      l.Textos_Nivel[*k] = Dos_Decimales(c.Valor_Medida(1) / 10.0);
    }
  }

  // Each column reads its carrier's frequency.
  for (int n = 0; n < Filas_MER; ++n)
    if (l.Con_Portadora(n)) x[n] = eje->Frecuencia(C, p[n]);
}

}  // namespace

bool Ecos_En_Kilometros(const Campos_Grafica& c, int Modo, int item) {
  return Modo == 0 ? item != 0 : c.Unidad_Ecos != 0;
}

void Calcula_Frecuencias_Graficas(const Tipo_Grafica& g, int Modo, int item, double& Centro, double& Inicio,
                                  double& Final, double& Inicio_Mostrado, double& Final_Mostrado) {
  const Campos_Grafica c = Leer_Campos(g);
  const double centro = c.Frecuencia * 0.001;
  if (Es_Espectro(c.Clase)) {
    Centro = centro;
    if ((c.Indicadores & Indicador_Plan_Canal) && (c.Indicadores & 0x08) && !(c.Indicadores & 0x10))
      Centro = Centro - 4 + 1.25;
    Inicio = Centro - c.Span * 0.05;
    Final = Centro + c.Span * 0.05;
    Inicio_Mostrado = Inicio;
    Final_Mostrado = Final;
    if (Inicio < 5) Inicio_Mostrado = 5.0;
    if (Final > 2500) {
      if (Centro <= 2500)
        Final_Mostrado = 2500.0;
      else if (Centro >= 9950 && Final > 12800)  // the 9750 and 10600 MHz oscillator bands
        Final_Mostrado = 12800.0;
    }
  } else if (c.Clase == 6 || c.Clase == 9) {
    Centro = centro;
    const int formato = Formato_Eje_Ecos(c);
    const auto r = Rango_Eje_Ecos(c.Clase, formato, c.Rango, Ecos_En_Kilometros(c, Modo, item));
    if (!r) return;
    const double T = r->Rango;
    if (formato == 0) {
      Inicio = r->Primero - T / 8;
      Final = r->Primero + 7 * T / 8;
    } else if (formato == 1) {
      Inicio = -T / 7;
      Final = T;
    } else {
      Inicio = -T / 2;
      Final = T / 2;
    }
  } else if (c.Clase == 7 || c.Clase == 8) {
    Centro = centro;
    const std::optional<Eje_Portadoras> eje = Calcula_Eje_Portadoras(c);
    if (!eje) return;
    Inicio = Inicio_Mostrado = eje->Izquierda;
    Final = Final_Mostrado = eje->Derecha;
  }
}

void CalcularPuntos(int Modo, const Tipo_Grafica& g, const Contexto_Lecturas& ctx, Lecturas_Grafica& l) {
  double C = 0, S = 0, E = 0, S2 = 0, E2 = 0;
  Calcula_Frecuencias_Graficas(g, Modo, ctx.Item_UnidadesEcos, C, S, E, S2, E2);
  const Campos_Grafica c = Leer_Campos(g);
  if (Es_Espectro(c.Clase))
    Espectro(c, Muestras(g), Muestras_2(g), ctx, C, S, E, S2, E2, l);
  else if (c.Clase == 6 || c.Clase == 9)
    Ecos(c, Muestras(g), Ecos_En_Kilometros(c, Modo, ctx.Item_UnidadesEcos), S, E, l);
  else if (c.Clase == 7 || c.Clase == 8)
    MER(c, Muestras(g), Muestras_2(g), C, l);
}
