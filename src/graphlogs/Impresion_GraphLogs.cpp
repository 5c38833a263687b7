/*
 * Prints one stored graph onto a printer page. Calcular_Puntos_Impresion_G turns the printer's
 * millimetre size into the page layout, and Empezar must run first so that Pagina and the page
 * count are set. ImprimirGrafica draws the name box, rewrites the layout fields for the graph's
 * kind, and hands the drawing to Espectro, Zoom, Ecos_MER or Constelacion before Area_Textos.
 * Pagina, Alto_Grafica_Unidades and Texto_Eje are shared state: a kind's drawing reads what
 * Dibujar set and leaves axis text for Area_Textos. Conectar_Decodificador installs the callbacks
 * that fetch texts, MER values and optical readings from a decoder.
 */
#include "Impresion_GraphLogs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <QImage>
#include <stdexcept>

#include "Campos_Grafica.h"
#include "Datalogs_interfaz.h"
#include "Eje_Ecos.h"
#include "Eje_Portadoras.h"
#include "Estructurasdatos.h"
#include "Globales.h"
#include "Modelo_GraphLogs.h"
#include "Numeros.h"
#include "Posiciones_Impresion.h"

using namespace impresion_graficas;

namespace {
constexpr uint32_t Lima = 0x00FF00, Negro = 0x000000, Blanco = 0xFFFFFF, Azul = 0xFF0000,
                   Amarillo = 0x00FFFF, Rojo = 0x0000FF, Gris_Medio = 0xA4A0A0;
// Both traces sit back to back in Muestras, so reads go up to twice Num_Muestras.
constexpr int Muestras_Trazas = 2 * Num_Muestras;

// An empty search string never matches.
bool Contiene(const std::string& texto, const std::string& buscado) {
  return !buscado.empty() && texto.find(buscado) != std::string::npos;
}

// The name array may fill its whole size without a terminator, so strnlen bounds the copy to the
// array.
std::string Nombre_Grafica(const Tipo_Grafica& g) { return std::string(g.Nombre, strnlen(g.Nombre, sizeof g.Nombre)); }

// Sample k of the main trace (0..511) or of the second trace (512..1023).
int Muestra(const Tipo_Grafica& g, int k) { return g.Muestras[std::clamp(k, 0, Muestras_Trazas - 1)]; }
}  // namespace

// Worked example with Mm_X 10 and Borde_Izquierdo 50: Grafica_Izquierda = ceil(20 + 50) = 70; E =
// floor(1536 + 70) = 1606; F = floor(1606 / 512) = 3 and H = floor(1606 × 0.00260416) = 4;
// Grafica_Derecha = 512 × 3 + 70 = 1606 and Grafica_Derecha_Ecos = 448 × 3 + 70 = 1414. Every plot
// size below is a whole number of F or H pixels.
Tipo_Pagina_Impresion_G Calcular_Puntos_Impresion_G(Lienzo_Impresion& impresora, const std::string& modelo,
                                                    int& alto_unidades) {
  Tipo_Pagina_Impresion_G p;
  static_cast<Tipo_Pagina_Impresion&>(p) = Calcular_Pagina_Impresion(impresora, Milimetros_Por_Ppp_G);
  p.Grafica_Izquierda = float(std::ceil(2.0 * p.Mm_X + p.Borde_Izquierdo));
  const double E = std::floor(153.6 * p.Mm_X + p.Grafica_Izquierda);
  const int F = int(std::floor(E * 0.001953125));
  const int H = int(std::floor(E * 0.00260416));
  alto_unidades = Alto_Trazas(modelo);
  p.Factor_Escala = F;
  p.Factor_Constelacion = H;
  p.Grafica_Derecha = float(512.0 * F + p.Grafica_Izquierda);
  p.Grafica_Derecha_Ecos = float(448.0 * F + p.Grafica_Izquierda);
  p.Alto_Grafica = float(double(alto_unidades) * F);
  p.Division_X = float(51.0 * F);
  p.Division_Y = float(50.0 * F);
  p.Alto_Grafica_Textos = float(85.0 * F + p.Alto_Grafica);
  p.Alto_Constelacion = float(200.0 * H);
  p.Alto_Constelacion_Textos = float(85.0 * H + p.Alto_Constelacion);
  p.Constelacion_Derecha = float(192.0 * H + p.Grafica_Izquierda);
  return p;
}

Mobiliario_Pagina Mobiliario_GraphLogs(const Textos_Impresion_GraphLogs& textos, Imagen_Lienzo pie) {
  Mobiliario_Pagina m;
  m.Etiqueta_Banda = "GLOG: ";
  m.Mm_Nombre_Banda = 26;
  m.Pausas = true;
  m.Lados_Suma_Truncada = true;
  m.Pie = std::move(pie);
  m.Texto_Datos_Instalador = textos.Datos_Instalador;
  m.Texto_Nombre_Fichero = textos.Nombre_Fichero;
  m.Texto_Fecha = textos.Fecha;
  return m;
}

// The furniture gets references to Pagina and Numero_Pagina_G, so it sees the values Empezar and
// Dibujar later write.
TImpresion_GraphLogs::TImpresion_GraphLogs(Lienzo_Impresion& impresora, TDatalogs_interfaz& interfaz,
                                           std::string modelo, const Textos_Impresion_GraphLogs& textos,
                                           Imagen_Lienzo pie)
    : Mobiliario(impresora, Pagina, Numero_Pagina_G, Mobiliario_GraphLogs(textos, std::move(pie))),
      L(impresora),
      Interfaz(interfaz),
      Modelo(std::move(modelo)) {}

// Must run before the first graph: it resets the page count to 1 and recomputes the layout and
// Alto_Grafica_Unidades.
void TImpresion_GraphLogs::Empezar() {
  Numero_Pagina_G = 1;
  Pagina = Calcular_Puntos_Impresion_G(L, Modelo, Alto_Grafica_Unidades);
}

void TImpresion_GraphLogs::Linea(int x1, int y1, int x2, int y2) {
  L.MoveTo(x1, y1);
  L.LineTo(x2, y2);
}

// The graph is taken by value, so changes Dibujar makes to it, such as the scale written back by
// Espectro, touch only this copy. Any std::exception, including the one thrown for an unknown
// kind, makes the result -1.
int TImpresion_GraphLogs::ImprimirGrafica(int y, Tipo_Grafica grafica) {
  try {
    return Dibujar(y, grafica);
  } catch (const std::exception&) {
    return -1;
  }
}

int TImpresion_GraphLogs::Dibujar(int y, Tipo_Grafica& g) {
  const Tipo_Pagina_Impresion_G& P = Pagina;
  // 1. The name box.
  const int x0 = Tr(std::ceil(double(P.Borde_Izquierdo) + P.Mm_X));
  const int W = Tr(double(P.Empresa_Derecha) - P.Borde_Izquierdo - P.Mm_X);
  L.Fuente.Tamano = 12;
  // The box is sized by the 12-point font height even though the name itself is written in 8
  // points.
  const int h12 = Pixeles_Fuente_Impresora(L);
  L.Fuente.Tamano = 8;
  L.Fuente.Nombre = "MS Sans Serif";
  L.Fuente.Negrita = true;
  L.Pluma.Color = Negro;
  L.Fuente.Color = Negro;
  L.Poner_Color_Pincel(Blanco);
  L.Pluma.Estilo = Estilo_Pluma::Solido;
  const Rect_Lienzo caja{x0, y, x0 + W, y + h12 + 5};
  L.Rectangle(caja);
  // The name over the box's fill, without filling it again over the inner half of its frame.
  L.Pincel.Estilo = Estilo_Pincel::Vacio;
  L.TextRect(caja, Tr(x0 + double(P.Mm_X)), Tr(y + double(P.Mm_Y)), Nombre_Grafica(g));
  L.Poner_Color_Pincel(Blanco);
  L.Fuente.Tamano = 8;
  L.Fuente.Negrita = false;
  // The plot starts 10 pixels plus 0.35 mm below the name box, whose bottom is y + h12 + 5.
  const int arriba = Tr(0.35 * P.Mm_Y + (y + h12) + 15);

  // 2. The plot fields of the kind.
  const int F = P.Factor_Escala;
  // Kinds 0, 1 and 10 recompute from the model each time, so a kind 9 graph that set 300 units
  // leaves nothing behind. With F = 3, kind 2 gets divisions 105 high and a height of 8.25 × 105 =
  // 866.25; kinds 6 to 8 get 150 and 750. Kind 4 leaves the layout untouched.
  switch (g.Clase) {
    case 0: case 1: case 10:
      // The window's trace area: six divisions wherever the window shows six.
      Alto_Grafica_Unidades = Alto_Trazas(Modelo);
      Pagina.Alto_Grafica = float(double(Alto_Grafica_Unidades) * F);
      Pagina.Division_X = float(51.0 * F);
      Pagina.Division_Y = float(50.0 * F);
      Pagina.Alto_Grafica_Textos = float(85.0 * F + Pagina.Alto_Grafica);
      break;
    case 2:
      Pagina.Division_X = float(51.0 * F);
      Pagina.Division_Y = float(35.0 * F);
      Pagina.Alto_Grafica = float(8.25 * Pagina.Division_Y);
      break;
    case 6: case 7: case 8:
      Pagina.Division_X = float(56.0 * F);
      Pagina.Division_Y = float(50.0 * F);
      Pagina.Alto_Grafica = float(5.0 * Pagina.Division_Y);
      break;
    case 9:
      Alto_Grafica_Unidades = 300;
      Pagina.Alto_Grafica = float(300.0 * F);
      Pagina.Division_X = float(64.0 * F);
      Pagina.Division_Y = float(50.0 * F);
      Pagina.Alto_Grafica_Textos = float(85.0 * F + Pagina.Alto_Grafica);
      break;
    case 4:
      break;
    default:
      throw std::invalid_argument("a kind of graph without a printed layout");
  }

  const Campos_Grafica campos = Leer_Campos(g);
  // The band text is filled only when the graph's fields carry a band.
  const std::string texto_banda = campos.Con_Banda_SCR() ? Texto_Banda_SCR(Textos_SCR, campos.Banda_SCR) : "";
  // Cleared so only Ecos_MER, which sets it, passes axis text on to Area_Textos.
  Texto_Eje.clear();
  // A constellation has no frame or grid; it goes straight from its cells to the text area.
  if (g.Clase == 4) {
    Constelacion(arriba, g);
    return Area_Textos(arriba, g, texto_banda, Texto_Eje);
  }
  // 3. The frame.
  const int gL = Tr(P.Grafica_Izquierda);
  // Kinds 6 to 8 frame 448 × F wide; the rest reach Grafica_Derecha, 512 × F from the left edge.
  const int derecha = (g.Clase == 6 || g.Clase == 7 || g.Clase == 8) ? gL + 448 * F : Tr(P.Grafica_Derecha);
  L.Pluma.Color = Lima;
  L.Pluma.Ancho = 3;
  L.Pluma.Estilo = Estilo_Pluma::Solido;
  L.Poner_Color_Pincel(Blanco);
  L.Rectangle(gL, arriba, derecha, Tr(arriba + double(P.Alto_Grafica)));
  switch (g.Clase) {
    case 0: case 1: case 10: Espectro(arriba, g); break;
    case 2: Zoom(arriba, g); break;
    default: Ecos_MER(arriba, g); break;
  }
  return Area_Textos(arriba, g, texto_banda, Texto_Eje);
}

void TImpresion_GraphLogs::Espectro(int arriba, Tipo_Grafica& g) {
  const Tipo_Pagina_Impresion_G& P = Pagina;
  const int F = P.Factor_Escala;
  const bool q9x = Contiene(Modelo, "Q9X");
  const bool grande = Alto_Trazas(Modelo) == 300;
  const double gL = P.Grafica_Izquierda, gR = P.Grafica_Derecha, AG = P.Alto_Grafica;
  const int h8 = Pixeles_Fuente_Impresora(L);
  // Horizontal grid and the label places.
  int l[6] = {arriba, 0, 0, 0, 0, 0};
  int yi = arriba;
  for (int i = 1; i <= 5; ++i) {
    yi = Tr(yi + double(P.Division_Y));
    Linea(Tr(gL), yi, Tr(gR), yi);
    l[i] = Tr(yi - h8 / 2.0);
  }
  // Q9X models also get a dotted line halfway through each division.
  if (q9x) {
    L.Pluma.Ancho = 1;
    L.Pluma.Estilo = Estilo_Pluma::Puntos;
    int ym = Tr(arriba + P.Division_Y / 2.0);
    for (int i = 0; i < 6; ++i) {
      Linea(Tr(gL), ym, Tr(gR), ym);
      ym = Tr(ym + double(P.Division_Y));
    }
  }
  L.Pluma.Estilo = Estilo_Pluma::Solido;
  L.Pluma.Ancho = 3;
  int x = Tr(gL);
  for (int i = 0; i < 10; ++i) {
    Linea(x, arriba, x, Tr(arriba + AG));
    x = Tr(x + double(P.Division_X));
  }
  // The scale: a dB-per-division nibble of 0 counts as 10, written into this copy so that the
  // markers drawn later use the same scale.
  Campos_Grafica c = Leer_Campos(g);
  int db_division = c.Division & 0x0F;
  if (db_division == 0) {
    db_division = 10;
    Poner_Division(g, uint8_t((c.Division & 0xF0) | 10));
  }
  const int divisiones = grande ? 6 : 5;
  // Worked example: reference 80, 10 dB per division and 5 divisions give fondo 30. A sample of
  // 1920 is 60 dB, so y_de puts it 3 divisions above the bottom. Values outside the range are
  // clamped onto the frame.
  const double fondo = double(c.Nivel_Referencia) - double(db_division) * divisiones;
  const int abajo = Tr(arriba + AG);
  auto y_de = [&](int s) {
    const int y = Tr((arriba + AG) - (s / 32.0 - fondo) * P.Division_Y / db_division);
    return std::clamp(y, arriba, abajo);
  };
  L.Pluma.Color = Negro;
  L.Pluma.Ancho = 6;
  x = Tr(gL);
  // The trace starts at sample 0 and then continues from sample 3, moving one F per sample.
  L.MoveTo(x, y_de(Muestra(g, 0)));
  for (int k = 3; k < Num_Muestras; ++k) {
    x += F;
    L.LineTo(x, y_de(Muestra(g, k)));
  }
  // Kind 1 adds the second trace in grey, from samples Num_Muestras + k, beginning at the main
  // trace's first point.
  if (g.Clase == 1) {
    L.Pluma.Color = Gris_Medio;
    x = Tr(gL);
    L.MoveTo(x, y_de(Muestra(g, 0)));
    for (int k = 3; k < Num_Muestras; ++k) {
      x += F;
      L.LineTo(x, y_de(Muestra(g, Num_Muestras + k)));
    }
  }
  // Level labels.
  L.Fuente.Color = (c.Etiquetas_Rojas & 1) ? Rojo : Negro;
  L.Fuente.Tamano = 10;
  const int xl = Tr(gL + double(P.Mm_X));
  const int desplazamiento = Offset_Unidades_Enteros[size_t(std::clamp(Indice_Unidades, 0, 2))];
  auto etiqueta = [&](int k) {
    return std::to_string(int(c.Nivel_Referencia) - k * db_division - desplazamiento);
  };
  L.TextOut(xl, Tr(arriba + double(P.Mm_Y)), etiqueta(0));
  L.TextOut(xl, l[2], etiqueta(2));
  L.TextOut(xl, l[4], etiqueta(4));
  if (q9x) {
    L.TextOut(xl, l[1], etiqueta(1));
    L.TextOut(xl, l[3], etiqueta(3));
    L.TextOut(xl, l[5], etiqueta(5));
  }
}

// Draws two panels, each 4 divisions high and a quarter division apart, 8.25 divisions in all, to
// match the height Dibujar set for kind 2. Each panel has its own reference and a fixed 10 dB per
// division, spanning reference − 40 to reference.
void TImpresion_GraphLogs::Zoom(int arriba, const Tipo_Grafica& g) {
  const Tipo_Pagina_Impresion_G& P = Pagina;
  const int F = P.Factor_Escala;
  const double gL = P.Grafica_Izquierda, gR = P.Grafica_Derecha, dY = P.Division_Y, AG = P.Alto_Grafica;
  int yi = arriba;
  for (int i = 0; i < 4; ++i) {
    yi = Tr(yi + dY);
    Linea(Tr(gL), yi, Tr(gR), yi);
  }
  int x = Tr(gL);
  for (int i = 0; i < 10; ++i) {
    Linea(x, arriba, x, Tr(arriba + 4 * dY));
    x = Tr(x + double(P.Division_X));
  }
  // The lower panel starts a quarter division below the upper panel's last line.
  const int inferior = Tr(yi + 0.25 * dY);
  yi = inferior;
  for (int i = 0; i < 4; ++i) {
    Linea(Tr(gL), yi, Tr(gR), yi);
    yi = Tr(yi + dY);
  }
  x = Tr(gL);
  for (int i = 0; i < 10; ++i) {
    Linea(x, inferior, x, Tr(inferior + 4 * dY));
    x = Tr(x + double(P.Division_X));
  }
  const Campos_Grafica c = Leer_Campos(g);
  const double fondo1 = double(c.Nivel_Referencia) - 40, fondo2 = double(c.Nivel_Referencia_2) - 40;
  const int base1 = Tr(arriba + 4 * dY), abajo = Tr(arriba + AG);
  // Worked example: with reference 50, fondo1 is 10, so a sample of 1280 (40 dB) lies 30 dB above
  // the floor and is drawn 3 divisions up.
  auto y1 = [&](int s) { return std::clamp(Tr((arriba + 4 * dY) - (s / 32.0 - fondo1) * dY * 0.1), arriba, base1); };
  // Each trace stays inside its own panel, whatever the reference byte says.
  auto y2 = [&](int s) { return std::clamp(Tr((arriba + AG) - (s / 32.0 - fondo2) * dY * 0.1), inferior, abajo); };
  L.Pluma.Color = Negro;
  L.Pluma.Ancho = 6;
  L.Pluma.Estilo = Estilo_Pluma::Solido;
  x = Tr(gL);
  L.MoveTo(x, y1(Muestra(g, 0)));
  for (int k = 0; k < Num_Muestras; ++k) {
    x += F;
    L.LineTo(x, y1(Muestra(g, k)));
  }
  x = Tr(gL);
  L.MoveTo(x, y2(Muestra(g, Num_Muestras)));
  for (int k = 0; k < Num_Muestras; ++k) {
    x += F;
    L.LineTo(x, y2(Muestra(g, Num_Muestras + k)));
  }
  L.Fuente.Tamano = 10;
  L.Fuente.Color = (c.Etiquetas_Rojas & 1) ? Rojo : Negro;
  const int xl = Tr(gL + double(P.Mm_X));
  const int d = Offset_Unidades_Enteros[size_t(std::clamp(Indice_Unidades, 0, 2))];
  L.TextOut(xl, Tr(arriba + double(P.Mm_Y)), Real_A_Texto(double(c.Nivel_Referencia) - d));
  // 70 × F is two divisions of 35 × F, so the second label of each panel sits on its middle line,
  // 20 dB below the reference.
  L.TextOut(xl, arriba + 70 * F, Real_A_Texto(double(c.Nivel_Referencia) - 20 - d));
  L.TextOut(xl, inferior, Real_A_Texto(double(c.Nivel_Referencia_2) - d));
  L.TextOut(xl, inferior + 70 * F, Real_A_Texto(double(c.Nivel_Referencia_2) - 20 - d));
}

TImpresion_GraphLogs::Eje_Ecos_Impreso TImpresion_GraphLogs::Eje_Ecos(const Campos_Grafica& campos) {
  // The window's axis for the graph's kind and layout, in the unit the graph was stored with.
  Eje_Ecos_Impreso e;
  // Units above 1 give an empty axis, with no labels and no range text.
  if (campos.Unidad_Ecos > 1) return e;
  const ::Eje_Ecos eje = Calcula_Eje_Ecos(campos, campos.Unidad_Ecos == 1);
  e.Etiquetas = eje.Etiquetas;
  e.Ancho = eje.Texto_Rango;
  return e;
}

void TImpresion_GraphLogs::Ecos_MER(int arriba, const Tipo_Grafica& g) {
  const Tipo_Pagina_Impresion_G& P = Pagina;
  const int F = P.Factor_Escala;
  const double gL = P.Grafica_Izquierda, AG = P.Alto_Grafica;
  // Kind 9 has 5 horizontal lines and columns 64 × F apart, reaching Grafica_Derecha; the other
  // kinds have 4 lines and columns 56 × F apart, in a frame 448 × F wide.
  const bool nueve = g.Clase == 9;
  const int lineas_h = nueve ? 5 : 4;
  const int derecha = nueve ? Tr(P.Grafica_Derecha) : Tr(gL + 448.0 * F);
  const int paso_x = nueve ? 64 * F : 56 * F;
  int l2 = 0, l4 = 0, yi = arriba;
  for (int i = 1; i <= lineas_h; ++i) {
    yi = Tr(yi + double(P.Division_Y));
    Linea(Tr(gL), yi, derecha, yi);
    if (i == 2) l2 = yi;
    if (i == 4) l4 = yi;
  }
  // xs keeps each column's x so the axis labels can be written under the columns.
  std::array<int, 8> xs{};
  int x = Tr(gL);
  for (int i = 0; i < 8; ++i) {
    xs[size_t(i)] = x;
    Linea(x, arriba, x, Tr(arriba + AG));
    x += paso_x;
  }
  const int abajo = Tr(arriba + AG);
  auto recortar = [&](double y) { return std::clamp(Tr(y), arriba, abajo); };
  L.Pluma.Color = Negro;
  L.Pluma.Ancho = 6;
  L.Pluma.Estilo = Estilo_Pluma::Solido;
  const Campos_Grafica c = Leer_Campos(g);
  int tope = 40;
  if (g.Clase == 6) {
    // One unit is 0.04 of the height, so each 50-high division of a 250 height holds 5 units. A
    // sample of 800 sits at the top (0), and a sample of 480 is 10 units down, which puts it 2
    // divisions down on the −10 line.
    auto y_de = [&](int s) { return recortar(arriba - 0.04 * AG * ((s - 800) / 32.0)); };
    x = Tr(gL);
    L.MoveTo(x, y_de(Muestra(g, 0)));
    for (int k = 3; k < 448; ++k) {
      x += F;
      L.LineTo(x, y_de(Muestra(g, k)));
    }
  } else if (nueve) {
    // 10 × F per unit, with divisions 50 × F high, gives 5 units per division, matching the 0, −10
    // and −20 labels. trunc drops partial units toward zero.
    auto y_de = [&](int s) { return recortar(arriba - 10.0 * F * std::trunc((s - 960) / 32.0)); };
    x = Tr(gL);
    L.MoveTo(x, y_de(Muestra(g, 0)));
    for (int k = 0; k < Num_Muestras; ++k) {
      x += F;
      L.LineTo(x, y_de(Muestra(g, k)));
    }
  } else {
    // The top of the scale from the graph's MER value; a graph without a reading ("---",
    // ">45.0 dB") keeps the window's 40 dB scale, and one that was not measured has no trace.
    const std::string mer = Valor_MER ? Valor_MER(g) : std::string();
    tope = Tope_Escala_MER(mer);
    // 400 carriers spread over 448 points.
    std::array<int, 448> puntos{}, hold{};
    int i = 0, cuenta = 0;
    for (int m = 0; m < 448; ++m) {
      puntos[size_t(m)] = Muestra(g, i);
      hold[size_t(m)] = Muestra(g, Num_Muestras + i);
      if (cuenta == 19) {
        i -= 1;
        cuenta = 0;
      } else if (i == 399) {
        cuenta += 1;
      } else {
        i += 1;
        cuenta += 1;
      }
    }
    // v/32 equal to tope lands on the top line, and each 5 units drop one division. With tope 40,
    // v = 960 gives 30, 2 divisions down on the tope − 10 label line.
    auto y_de = [&](int v) { return recortar(arriba + (tope - v / 32.0) * AG * 0.04); };
    auto traza = [&](const std::array<int, 448>& t) {
      int xt = Tr(gL);
      L.MoveTo(xt, y_de(t[0]));
      for (int k = 3; k < 448; ++k) {
        xt += F;
        L.LineTo(xt, y_de(t[size_t(k)]));
      }
    };
    // Con_Traza_MER decides whether the main trace is drawn, but kind 8 draws its hold trace in
    // grey either way.
    if (Con_Traza_MER(g.Clase, mer)) traza(puntos);
    if (g.Clase == 8) {
      L.Pluma.Color = Gris_Medio;
      traza(hold);
    }
  }
  // Level labels.
  L.Pluma.Color = Negro;
  L.Fuente.Tamano = 10;
  L.Fuente.Color = Negro;
  const int xl = Tr(gL + double(P.Mm_X));
  if (g.Clase == 6 || nueve) {
    L.TextOut(xl, Tr(l2 + double(P.Mm_Y)), "-10");
    L.TextOut(xl, l4, "-20");
    L.TextOut(xl, arriba, "0");
  } else {
    L.TextOut(xl, Tr(l2 + double(P.Mm_Y)), std::to_string(tope - 10));
    L.TextOut(xl, l4, std::to_string(tope - 20));
    L.TextOut(xl, arriba, std::to_string(tope));
  }
  // Axis labels under the traces.
  L.Fuente.Tamano = 8;
  const int h8 = Pixeles_Fuente_Impresora(L);
  const int ye = Tr(arriba + AG - h8 - P.Mm_Y);
  if (g.Clase == 6 || nueve) {
    const Eje_Ecos_Impreso e = Eje_Ecos(c);
    // Seven labels go under columns 1 to 7; column 0 is the frame's left edge.
    for (size_t k = 0; k < 7; ++k) L.TextOut(xs[k + 1], ye, e.Etiquetas[k]);
    Texto_Eje = e.Ancho;
  } else {
    // The window's carrier axis: a place without a carrier of the mode, and every place of an FFT
    // mode the meter does not have, prints no label.
    Texto_Eje = Texto_Span_Portadoras(c);
    if (const std::optional<Eje_Portadoras> eje = Calcula_Eje_Portadoras(c)) {
      const int w = L.TextExtent("88889888").cx;
      // Three label places: just inside the left edge, the middle column, and the right end moved
      // in by the width of a sample string so the text stays inside the frame.
      const std::array<int, 3> xe = {Tr(gL + 0.5 * P.Mm_Y), xs[4], Tr(gL + 448.0 * F - w)};
      for (size_t k = 0; k < xe.size(); ++k) {
        const std::string etiqueta = eje->Etiqueta(Columnas_Etiquetadas[k]);
        if (!etiqueta.empty()) L.TextOut(xe[k], ye, etiqueta);
      }
    }
  }
}

// The six values are a vertical line at x vx from vy1 to vy2 and a horizontal line at y hy from
// hx1 to hx2, in half-cell units. Any zoom or modulation that has no entry gives nullopt, and no
// cross is drawn.
std::optional<std::array<int, 6>> TImpresion_GraphLogs::Cruz_Constelacion(uint8_t zoom, uint8_t modulacion) {
  // Modulation groups: 1; 2; 18; 7 or 3; and, at zoom 0 only, 2, 15, 18, 7 or 3 together.
  const int m = modulacion;
  const bool siete_tres = m == 7 || m == 3;
  switch (zoom) {
    case 0:
      if (m == 1) return std::array<int, 6>{188, 0, 384, 0, 384, 189};
      if (m == 2 || m == 15 || m == 18 || siete_tres) return std::array<int, 6>{192, 0, 384, 0, 384, 193};
      break;
    case 1:
      if (m == 1) return std::array<int, 6>{296, 0, 350, 0, 350, 294};
      if (m == 2) return std::array<int, 6>{352, 0, 380, 0, 380, 352};
      if (m == 18) return std::array<int, 6>{380, 0, 380, 0, 380, 380};
      if (siete_tres) return std::array<int, 6>{353, 0, 380, 0, 380, 353};
      break;
    case 2:
      if (m == 1) return std::array<int, 6>{81, 0, 350, 10, 350, 294};
      if (m == 2) return std::array<int, 6>{30, 0, 380, 0, 380, 352};
      if (m == 18) return std::array<int, 6>{0, 0, 380, 0, 380, 380};
      if (siete_tres) return std::array<int, 6>{31, 0, 380, 10, 380, 352};
      break;
    case 3:
      if (m == 1) return std::array<int, 6>{296, 10, 350, 0, 350, 81};
      if (m == 2) return std::array<int, 6>{352, 0, 380, 0, 380, 23};
      if (m == 18) return std::array<int, 6>{380, 0, 382, 0, 382, 1};
      if (siete_tres) return std::array<int, 6>{352, 0, 350, 0, 380, 35};
      break;
    case 4:
      if (m == 1) return std::array<int, 6>{81, 10, 350, 0, 350, 81};
      if (m == 2) return std::array<int, 6>{30, 0, 380, 0, 380, 23};
      if (m == 18) return std::array<int, 6>{0, 0, 380, 0, 380, 1};
      if (siete_tres) return std::array<int, 6>{30, 0, 350, 0, 350, 35};
      break;
  }
  return std::nullopt;
}

void TImpresion_GraphLogs::Constelacion(int arriba, const Tipo_Grafica& g) {
  const Tipo_Pagina_Impresion_G& P = Pagina;
  const int H = P.Factor_Constelacion;
  const double gL = P.Grafica_Izquierda;
  L.Pluma.Ancho = 1;
  L.Pluma.Estilo = Estilo_Pluma::Solido;
  L.Pincel.Estilo = Estilo_Pincel::Solido;
  const std::vector<uint8_t>& celdas = Interfaz.Muestras_Constelacion;
  constexpr uint32_t colores[4] = {0, Azul, Amarillo, Rojo};
  // The grid is 192 by 192 cells stored row by row, so the cell at row 2 and column 5 is index
  // 389. Cells past the end of the data count as 0, and only values 1 to 3 are drawn, each as an
  // H-square filled in its colour.
  for (int r = 0; r < 192; ++r)
    for (int c = 0; c < 192; ++c) {
      const size_t i = size_t(r) * 192 + size_t(c);
      const int v = i < celdas.size() ? celdas[i] : 0;
      if (v < 1 || v > 3) continue;
      L.Pluma.Color = colores[v];
      L.Poner_Color_Pincel(colores[v]);
      const int x = Tr(c * H + gL);
      const int yc = arriba + r * H;
      L.Polygon({{x, yc}, {x + H - 1, yc}, {x + H - 1, yc + H - 1}, {x, yc + H - 1}});
    }
  const Campos_Grafica campos = Leer_Campos(g);
  const auto cruz = Cruz_Constelacion(campos.Zoom_Constelacion, campos.Tipo_Constelacion);
  if (!cruz) return;
  // Half-cell units times H/2, so 384 spans the grid's 192-cell width.
  auto px = [&](int v) { return Tr(v * H * 0.5); };
  const auto& [vx, vy1, vy2, hx1, hx2, hy] = *cruz;
  L.Pluma.Color = Negro;
  L.Pluma.Ancho = 3;
  Linea(Tr(gL + px(vx)), arriba + px(vy1), Tr(gL + px(vx)), arriba + px(vy2));
  Linea(Tr(gL + px(hx1)), arriba + px(hy), Tr(gL + px(hx2)), arriba + px(hy));
}

void Salida_Impresion::Dibujar_Imagen(const QImage& dibujo, const Rectangulo_Icono& r) {
  // The image is copied into a shared pointer and stretched over the icon rectangle.
  L.StretchDraw({r.Izquierda, r.Arriba, r.Derecha, r.Abajo},
                {"Icono_Veredicto", std::make_shared<QImage>(dibujo)});
}

void Conectar_Decodificador(TImpresion_GraphLogs& trabajo, TDecodificador_GraphLogs& decodificador) {
  // The lambdas hold references, so the job and the decoder must both outlive every call. Before
  // each call, image rectangles 1 to 5 are copied into the decoder's icon rectangles 0 to 4.
  trabajo.Colocar_Textos = [&trabajo, &decodificador](const Tipo_Grafica& g, int dibujar) {
    for (size_t k = 0; k < 5; ++k) {
      const Rect_Lienzo& r = trabajo.Rectangulos_Imagen[k + 1];
      decodificador.Contexto.Rectangulos_Iconos[k] = {r.Left, r.Top, r.Right, r.Bottom};
    }
    // The texts of the graph as the window shows it, its echoes in the unit it was taken in.
    return Textos_Mostrados(g, decodificador, 2, dibujar, Leer_Campos(g).Unidad_Ecos_Propia());
  };
  // Runs the decoder's text placement in mode 2 on an empty text set and keeps only the first
  // measurement as the MER value.
  trabajo.Valor_MER = [&decodificador](const Tipo_Grafica& g) {
    Textos_Grafica t;
    decodificador.ColocarTextos(2, t, g, 0);
    return t.Medida1;
  };
  // Writes the unit and reference into the decoder's shared context before correcting the reading,
  // then returns the value and unit text that the correction left there.
  trabajo.Medida_Optica = [&decodificador](int lectura, int tipo, int referencia) {
    decodificador.Contexto.Unidad_Optica = tipo;
    decodificador.Contexto.Referencia_Optica = referencia;
    decodificador.Corrige_Medida_Optica(lectura);
    return Lectura_Optica{decodificador.Contexto.Valor_Optico, decodificador.Contexto.Texto_Unidad_Optica};
  };
}
