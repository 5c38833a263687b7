// The text area under a printed graph (the centre box with the lines under it, the measurement
// texts with their verdict pictures, the optical-power box) and the overlays drawn on the plot:
// reference lines, marker symbols and their legend symbols.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "Campos_Grafica.h"
#include "Eje_Portadoras.h"
#include "Globales.h"
#include "Impresion_GraphLogs.h"
#include "Lecturas_Grafica.h"
#include "Modelo_GraphLogs.h"
#include "Numeros.h"
#include "Posiciones_Impresion.h"
#include "Textos.h"

using namespace impresion_graficas;

namespace {
constexpr uint32_t Negro = 0x000000, Blanco = 0xFFFFFF, Azul = 0xFF0000, Amarillo = 0x00FFFF,
                   Purpura = 0x800080, Fucsia = 0xFF00FF, Azul_Cielo = 0xF0CAA6;

// Reads a fixed char field that need not end in a terminator. It stops at the first NUL, or after
// min(n, usados) characters; the channel name keeps at most 13 and the plan name 11.
std::string Texto_Campo(const char* campo, size_t n, size_t usados) {
  return std::string(campo, strnlen(campo, std::min(n, usados)));
}

bool Contiene(const std::string& texto, const char* buscado) { return texto.find(buscado) != std::string::npos; }

// The smallest the measurement rows are printed to fit beside the centre box (points).
constexpr int Tamano_Minimo_Filas = 6;
}  // namespace

// The span is stored in tenths of MHz. At or above 1 MHz the text is given in MHz, from 1 kHz in
// KHz, and below that in Hz. A span of 5 is 0.5 MHz and prints as KHz; 8300 is 830 MHz, which is
// "SPAN FULL" on a model with the narrower limit. The limit only matters in MHz, since smaller
// units always stay under it.
std::string Texto_Span_Impreso(uint16_t span, const std::string& modelo) {
  const double S = span * 0.1;
  const double hz = S * 1000000;
  std::string unidad = "Hz";
  double numero = hz;
  if (hz >= 1000000) {
    unidad = "MHz";
    numero = S;
  } else if (hz >= 1000) {
    unidad = "KHz";
    numero = hz * 0.001;
  }
  // Models whose name contains the upper edition's name, or one of the three listed strings, go
  // full only at 2495 MHz.
  const bool amplia = Contiene(modelo, Nombre_Edicion_Superior.c_str()) || Contiene(modelo, "DVBT2") ||
                      Contiene(modelo, "NQJ") || Contiene(modelo, "WKZ");
  if (numero >= (amplia ? 2495 : 830)) return "SPAN FULL";
  return "SP " + Formatear_Real_Variable(numero, 0, 1) + " " + unidad;
}

// The text is always centred across caja. With con_caja it is also centred down it and clipped to
// it by TextRect, and y is ignored. Without con_caja it is drawn unclipped at y.
void TImpresion_GraphLogs::Texto_Centrado(const Rect_Lienzo& caja, int y, const std::string& texto,
                                          bool con_caja) {
  const Tamano_Texto t = L.TextExtent(texto);
  const int x = Tr(caja.Left + (caja.Right - caja.Left) * 0.5 - t.cx / 2.0);
  if (con_caja) {
    L.TextRect(caja, x, Tr(caja.Top + (caja.Bottom - caja.Top) * 0.5 - t.cy / 2.0), texto);
  } else {
    L.TextOut(x, y, texto);
  }
}

// Draws the text area under the plot whose top is arriba, and returns the lowest y the next graph
// may use, or -1 when Imprimir_Marcas fails. A throw from Tr here is not caught in this function.
// The font, pen and brush are left as its last step set them.
int TImpresion_GraphLogs::Area_Textos(int arriba, Tipo_Grafica& g, const std::string& texto_banda,
                                      const std::string& texto_eje) {
  const Tipo_Pagina_Impresion_G& P = Pagina;
  const int F = P.Factor_Escala, H = P.Factor_Constelacion;
  const int clase = g.Clase;
  const bool espectro = clase == 0 || clase == 1 || clase == 2 || clase == 10;
  const bool ecos = clase == 6 || clase == 9;
  const bool mer = clase == 7 || clase == 8;
  const bool constelacion = clase == 4;
  const Campos_Grafica c = Leer_Campos(g);
  if (constelacion) arriba += 10;
  const double gL = P.Grafica_Izquierda, gR = P.Grafica_Derecha;

  // 1. Centre text and the lines under the box.
  std::string centro, unidad;
  const bool con_banda = c.Con_Banda_SCR();
  // Indicator bit 0x40 prints the channel's name, with the plan's name or the band text under it.
  // Otherwise the centre frequency, stored in kHz as a signed value, is printed in MHz: 474000
  // gives 474 with two decimals, or three on a spectrum whose span is under 5 MHz (span below 50).
  if (g.Indicadores & 0x40) {
    centro = Traduce(Codigo_Idioma, Traduce_del_medidor(Texto_Campo(g.Nombre_Canal, sizeof g.Nombre_Canal, 13)));
    unidad = con_banda ? texto_banda
                       : Traduce(Codigo_Idioma, Traduce_del_medidor(Texto_Campo(g.Nombre_Plan, sizeof g.Nombre_Plan, 11)));
  } else {
    const double mhz = int32_t(g.Frecuencia) * 0.001;
    centro = Formatear_Real(mhz, espectro && c.Span < 50 ? 3 : 2);
    unidad = con_banda ? texto_banda : "MHz";
  }
  std::vector<std::string> lineas;
  // The lines under the box: spectra have unit, span and RBW; echoes have unit and axis text; MER
  // has unit, centre carrier and axis text; every other kind has one zoom line, which is empty for
  // a zoom above 4.
  if (espectro) {
    lineas = {unidad, Texto_Span_Impreso(c.Span, Modelo), Texto_RBW(c.RBW, c.Unidad_RBW, c.Span)};
  } else if (ecos) {
    lineas = {unidad, texto_eje};
  } else if (mer) {
    lineas = {unidad, "CENTER:" + std::to_string(int16_t(c.Portadora_Central)), texto_eje};
  } else {
    static const char* const zoom[5] = {"Zoom OFF", "Zoom 1\xBA", "Zoom 2\xBA", "Zoom 3\xBA", "Zoom 4\xBA"};
    lineas = {c.Zoom_Constelacion <= 4 ? zoom[c.Zoom_Constelacion] : ""};
  }

  // 4. The box.
  double m;
  // The box is centred on m: the constellation plot's middle, the middle of the 448-unit-wide plot
  // for kind 6 and MER, or otherwise the graph's middle. It is 121·F wide and 40·F tall. With F =
  // 5 and m = 1000, bx1 = 700 and bx2 = 1305.
  if (constelacion)
    m = gL + 0.5 * (double(P.Constelacion_Derecha) - gL);
  else if (clase == 6 || mer)
    m = gL + 0.5 * 448 * F;
  else
    m = gL + 0.5 * (gR - gL);
  const int bx1 = constelacion ? Tr(std::ceil(m - 50.0 * H)) : Tr(std::ceil(m - 60.0 * F));
  const int bx2 = bx1 + 121 * F;
  // The box's top lies one millimetre under the plot, or under the constellation plot.
  const int by1 = constelacion ? Tr(arriba + double(P.Alto_Constelacion) + P.Mm_Y)
                               : Tr(arriba + double(P.Alto_Grafica) + P.Mm_Y);
  const int by2 = by1 + 40 * F;
  const Rect_Lienzo caja{bx1, by1, bx2, by2};
  L.Poner_Color_Pincel(Azul);
  L.Pluma.Color = Azul;
  L.Rectangle(caja);
  L.Pluma.Color = Amarillo;
  L.Fuente.Color = Amarillo;
  L.Fuente.Tamano = 25;
  L.Fuente.Negrita = true;
  L.Fuente.Nombre = "Arial";
  Texto_Centrado(caja, 0, centro, true);
  L.Pincel.Color = Blanco;
  L.Pincel.Estilo = Estilo_Pincel::Vacio;
  L.Fuente.Tamano = 10;
  L.Fuente.Negrita = false;
  L.Fuente.Color = Negro;
  std::vector<int> y_lineas, alto_lineas;
  // The measurement rows end one millimetre before the box and the lines under it.
  int limite_filas = bx1;
  int yl = Tr(by2 + 0.3 * P.Mm_Y);
  for (const std::string& linea : lineas) {
    Texto_Centrado(caja, yl, linea, false);
    const Tamano_Texto t = L.TextExtent(linea);
    limite_filas = std::min(limite_filas, Tr(caja.Left + (caja.Right - caja.Left) * 0.5 - t.cx / 2.0));
    y_lineas.push_back(yl);
    alto_lineas.push_back(t.cy);
    // Each line starts 0.3 mm below the one before; y_lineas and alto_lineas keep every line's top
    // and height for the result.
    yl = Tr(0.3 * P.Mm_Y + yl + t.cy);
  }
  limite_filas = Tr(limite_filas - double(P.Mm_X));

  // 5. Picture rectangles, set before the measurement texts draw into them. The constellation's
  // go under its box like every other kind's.
  L.Fuente.Tamano = 14;
  // The verdict pictures are squares as tall as 14-pt text. Squares 1 to 3 are stacked half a
  // millimetre apart at the graph's left, starting at the box's top. Square 4 sits 2 mm right of
  // the box, around its bottom edge. Square 5 goes under square 4 only for echoes, MER and
  // constellations. Imprimir_Marcas draws its legends into squares 1 to 4.
  const int h14 = L.TextExtent("Nivel").cy;
  L.Fuente.Tamano = 18;
  const int h18 = L.TextExtent("Nivel").cy;
  auto cuadro = [](int x, int y, int lado) { return Rect_Lienzo{x, y, x + lado, y + lado}; };
  Rectangulos_Imagen[1] = cuadro(Tr(gL), by1, h14);
  Rectangulos_Imagen[2] = cuadro(Tr(gL), Tr(0.5 * P.Mm_Y + Rectangulos_Imagen[1].Top + h14), h14);
  Rectangulos_Imagen[3] = cuadro(Tr(gL), Tr(0.5 * P.Mm_Y + Rectangulos_Imagen[2].Top + h14), h14);
  Rectangulos_Imagen[4] = cuadro(Tr(bx2 + 2.0 * P.Mm_X), Tr(by2 - h18 / 2.0), h14);
  if (ecos || mer || constelacion)
    Rectangulos_Imagen[5] = cuadro(Rectangulos_Imagen[4].Left, Tr(1.5 * P.Mm_Y + Rectangulos_Imagen[4].Bottom), h14);

  // 6. Measurement texts.
  Textos_Grafica t;
  // With no Colocar_Textos callback, every name and value stays empty.
  if (Colocar_Textos) t = Colocar_Textos(g, 1);
  L.Pincel.Color = Blanco;
  L.Pincel.Estilo = Estilo_Pincel::Vacio;
  L.Fuente.Color = Negro;
  L.Fuente.Negrita = false;
  int resultado = 0;
  const std::string nombres[4] = {t.Texto1, t.Texto2, t.Texto3, t.Texto_Principal};
  const std::string valores[4] = {t.Medida1, t.Medida2, t.Medida3, t.Medida_Principal};
  // A constellation prints two name/value pairs in 8 pt, one at the graph's left and one 10 mm
  // right of the box, and ends one millimetre under the last line below the box.
  if (constelacion) {
    L.Fuente.Tamano = 8;
    const int y2 = Tr(0.5 * P.Mm_Y + by1 + h14);
    L.TextOut(Tr(gL), by1, nombres[0]);
    L.TextOut(Tr(gL), y2, valores[0]);
    const int x = Tr(bx2 + 10.0 * P.Mm_X);
    L.TextOut(x, by1, nombres[1]);
    L.TextOut(x, y2, valores[1]);
    resultado = Tr(y_lineas.back() + double(alto_lineas.back()) + P.Mm_Y);
  } else {
    const std::string filas[3] = {nombres[0] + " " + valores[0], nombres[1] + " " + valores[1],
                                  nombres[2] + " " + valores[2]};
    const int tamano = mer ? 8 : 14;
    // Echo rows start at the graph's left; other kinds start 10 mm in.
    const int x = ecos ? Tr(gL) : Tr(gL + 10.0 * P.Mm_X);
    // A row the graph does not have (the third of two stored markers) keeps its place empty.
    bool tiene[3];
    for (int k = 0; k < 3; ++k) tiene[k] = !nombres[k].empty() || !valores[k].empty();
    // Rows too long for their room (the delta of two satellite markers, "Delta(1310.00) -0.3 dB")
    // are printed smaller, all three alike, so none runs under the box; the last resort cuts them
    // at its edge.
    L.Fuente.Tamano = tamano;
    const int alto_fila = L.TextExtent(filas[0]).cy;
    auto ancho_filas = [&] {
      int ancho = 0;
      for (int k = 0; k < 3; ++k)
        if (tiene[k]) ancho = std::max(ancho, L.TextExtent(filas[k]).cx);
      return ancho;
    };
    while (L.Fuente.Tamano > Tamano_Minimo_Filas && x + ancho_filas() > limite_filas) --L.Fuente.Tamano;
    const bool cortar = x + ancho_filas() > limite_filas;
    // The rows keep their places beside the verdict pictures, each centred on its own.
    int y = by1;
    for (int k = 0; k < 3; ++k) {
      // MER rows line up with the tops of pictures 1 to 3; other rows step down from the box's
      // top.
      if (mer) y = Rectangulos_Imagen[size_t(k + 1)].Top;
      const int alto = L.TextExtent(filas[k]).cy;
      const int y_texto = y + (alto_fila - alto) / 2;
      if (tiene[k] && cortar)
        L.TextRect({x, y_texto, limite_filas, y_texto + alto}, x, y_texto, filas[k]);
      else if (tiene[k])
        L.TextOut(x, y_texto, filas[k]);
      y = Tr(0.5 * P.Mm_Y + y + alto_fila);
    }
    // The main measurement is set in 18 pt, 10 mm right of the box: its name is centred on the
    // box's bottom edge and its value starts half a millimetre below.
    L.Fuente.Tamano = 18;
    const int xp = Tr(bx2 + 10.0 * P.Mm_X);
    const int hp = L.TextExtent(nombres[3]).cy;
    const int yp = Tr(by2 - hp / 2.0);
    const int yv = Tr(0.5 * P.Mm_Y + yp + hp);
    const int hv = L.TextExtent(valores[3]).cy;
    L.TextOut(xp, yp, nombres[3]);
    L.TextOut(xp, yv, valores[3]);

    // 7. Markers and marks.
    if (espectro || ecos || mer) Imprimir_Marcadores(arriba, g);
    // Marks are drawn for kinds 0, 1 and 10 and for echoes; their failure ends the whole graph
    // with -1.
    if (clase == 0 || clase == 1 || clase == 10 || ecos)
      if (Imprimir_Marcas(arriba, g) == -1) return -1;

    // 8. The result: below the main measurement's value for echoes, below the lines under the
    // box for the others; never above a text of the area, so the next graph's name box cannot
    // cover one.
    if (ecos) resultado = Tr(yv + double(hp) + P.Mm_Y);
    else resultado = Tr(y_lineas[2] + double(alto_lineas[1]) + P.Mm_Y);
    // y is already past the last row slot here, so no measurement row can fall below the result.
    const int abajo = std::max({yv + hv, y_lineas.back() + alto_lineas.back(), y});
    resultado = std::max(resultado, Tr(abajo + double(P.Mm_Y)));
  }

  // 9. The optical-power box, drawn last.
  const uint16_t lectura = uint16_t(g.Datos_Extra[16] | g.Datos_Extra[17] << 8);
  if (lectura != 0x7FFF && Version3_GLOG && Medida_Optica) {
    const int tipo = g.Datos_Extra[19];
    const int referencia = g.Datos_Extra[20] | g.Datos_Extra[21] << 8;
    const int valor = int16_t(lectura);
    std::string texto;
    // Type 2 limits the converted value to the range -20 to 5. Other types first limit the raw
    // reading to -200..72 and then convert the limit: a raw -250 is printed as "<" with the
    // converted -200.
    if (tipo == 2) {
      const Lectura_Optica o = Medida_Optica(valor, tipo, referencia);
      texto = o.Valor < -20 ? "<-20" : o.Valor > 5 ? ">5" : Formatear_Real(o.Valor, 1);
      texto += o.Unidad;
    } else if (valor < -200) {
      const Lectura_Optica o = Medida_Optica(-200, tipo, referencia);
      texto = "<" + Formatear_Real(o.Valor, 1) + o.Unidad;
    } else if (valor >= 73) {
      const Lectura_Optica o = Medida_Optica(72, tipo, referencia);
      texto = ">" + Formatear_Real(o.Valor, 1) + o.Unidad;
    } else {
      const Lectura_Optica o = Medida_Optica(valor, tipo, referencia);
      texto = Formatear_Real(o.Valor, 1) + o.Unidad;
    }
    L.Fuente.Tamano = 16;
    L.Fuente.Negrita = true;
    const Tamano_Texto t_opt = L.TextExtent(texto);
    // The box starts at 55% of the graph's width, one millimetre below arriba, and is one
    // millimetre larger than its text each way. It is white bold on blue and drawn last, so it
    // lies over the plot.
    const int x55 = Tr(gL + 0.55 * (gR - gL));
    const int top = Tr(arriba + double(P.Mm_Y));
    const Rect_Lienzo optica{x55, top, Tr(x55 + t_opt.cx + double(P.Mm_X)), Tr(top + t_opt.cy + double(P.Mm_Y))};
    L.Poner_Color_Pincel(Azul);
    L.Pluma.Color = Azul;
    L.Rectangle(optica);
    L.Pluma.Color = Blanco;
    L.Fuente.Color = Blanco;
    Texto_Centrado(optica, 0, texto, true);
    L.Fuente.Negrita = false;
    L.Fuente.Color = Negro;
  }
  return resultado;
}

// Draws the reference lines on the plot whose top is y. A failing Tr or Dividir throws out of this
// function.
void TImpresion_GraphLogs::Imprimir_Marcadores(int y, const Tipo_Grafica& g) {
  const Tipo_Pagina_Impresion_G& P = Pagina;
  const double gL = P.Grafica_Izquierda, AG = P.Alto_Grafica, DY = P.Division_Y;
  const double W512 = double(P.Grafica_Derecha) - gL, W448 = double(P.Grafica_Derecha_Ecos) - gL;
  const Campos_Grafica c = Leer_Campos(g);
  auto vertical = [&](int x, int y1, int y2) {
    L.MoveTo(x, y1);
    L.LineTo(x, y2);
  };
  // MER draws a purple 3-px line at the carrier's column of Filas_MER across the 448-unit width,
  // then a black line at the MER in dB. The scale's top is 45 for 35 dB and more, otherwise 40, at
  // 4% of the height per dB: 30 dB lies 0.4·AG below the top. A value past either edge draws no
  // line.
  if (g.Clase == 7 || g.Clase == 8) {
    L.Pluma = {Purpura, 3, Estilo_Pluma::Solido};
    // The measured carrier on the window's column, or the edge it lies beyond; none for a number
    // that is no carrier of the mode, or on an axis that is not known.
    if (const std::optional<Eje_Portadoras> eje = Calcula_Eje_Portadoras(c))
      if (const std::optional<int> k = eje->Columna_Marca(c.Portadora_Medida)) {
        const int x = Tr(gL + W448 * *k / Filas_MER);
        vertical(x, y, Tr(y + AG));
      }
    L.Pluma = {Negro, 3, Estilo_Pluma::Solido};
    const int v = Tr(c.Valor_Medida(0) * 0.1);  // bytes 125..126
    const int tope = v >= 35 ? 45 : 40;
    const int yl = Tr(y + (tope - v) * AG * 0.04);
    // A MER off the scale (none read: 0) has no line on the plot, as on the window's picture.
    if (yl < y || yl > Tr(y + AG)) return;
    L.MoveTo(Tr(gL), yl);
    L.LineTo(Tr(gL + W448), yl);
    return;
  }
  // Without bit 0x10, one dashed yellow line marks the centre. With it, lines mark both channel
  // edges, at half of Ancho_Canal (in kHz) either side of centre, mapped across the span. With
  // centre 474, span 8 and width 8000, the edges 470 and 478 fall on gL and gL + W512.
  L.Pluma = {Amarillo, 1, Estilo_Pluma::Rayas};
  double centro = 0, inicio = 0, fin = 0, inicio_m = 0, fin_m = 0;
  Calcula_Frecuencias_Graficas(g, 2, 0, centro, inicio, fin, inicio_m, fin_m);
  const double span = c.Span * 0.1;
  if (!(g.Indicadores & 0x10)) {
    vertical(Tr(W512 * 0.5 + gL), y, Tr(y + AG));
    return;
  }
  const double s0 = centro - span / 2;
  const double hb = c.Ancho_Canal * 0.001 * 0.5;
  const double lo = centro - hb, hi = centro + hb;
  auto x_de = [&](double f) { return Tr(Dividir((f - s0) * W512, span) + gL); };
  // Kind 2 puts the edges on the upper four divisions at the stored span. The lower part, from a
  // quarter division below, uses a fixed 20 MHz span (terrestrial, bit 0x08) or 50 MHz.
  if (g.Clase == 2) {
    vertical(x_de(lo), y, Tr(y + 4 * DY));
    vertical(x_de(hi), y, Tr(y + 4 * DY));
    const bool terrestre = g.Indicadores & 0x08;
    const double span2 = terrestre ? 20 : 50, s2 = centro - (terrestre ? 10 : 25);
    auto x2 = [&](double f) { return Tr((f - s2) * W512 / span2 + gL); };
    vertical(x2(lo), Tr(y + 4 * DY + 0.25 * DY), Tr(y + AG));
    vertical(x2(hi), Tr(y + 4 * DY + 0.25 * DY), Tr(y + AG));
  } else if (g.Clase == 6 || g.Clase == 9) {
    // Bit 0 of byte 2 turns the two echo lines on. Their positions are little-endian in bytes 4 to
    // 7 and run from -43 to about 271 across the plot, since (271 + 43) · 0.003185 ≈ 1. The
    // leftmost one is fuchsia and solid, the other yellow and dashed, whichever was stored first.
    if (!(g.Datos_Extra[2] & 1)) return;
    const int l1 = g.Datos_Extra[4] | g.Datos_Extra[5] << 8, l2 = g.Datos_Extra[6] | g.Datos_Extra[7] << 8;
    const int a = Tr((l1 + 43) * W512 * 0.003185), b = Tr((l2 + 43) * W512 * 0.003185);
    L.Pluma = {Fucsia, 1, Estilo_Pluma::Solido};
    vertical(Tr(std::min(a, b) + gL), y, Tr(y + AG));
    L.Pluma = {Amarillo, 1, Estilo_Pluma::Rayas};
    vertical(Tr(std::max(a, b) + gL), y, Tr(y + AG));
  } else {
    vertical(x_de(lo), y, Tr(y + AG));
    vertical(x_de(hi), y, Tr(y + AG));
  }
}

// Fills with the outline's colour. The pen's colour and style stay set for whatever draws next.
void TImpresion_GraphLogs::Simbolo(uint32_t color, std::vector<Punto_Lienzo> puntos) {
  L.Pluma.Color = color;
  L.Pluma.Estilo = Estilo_Pluma::Solido;
  L.Poner_Color_Pincel(color);
  L.Polygon(puntos);
}

// A diamond 3 mm square with its box's top-left corner at (x, y).
void TImpresion_GraphLogs::Rombo(uint32_t color, double x, double y) {
  const Tipo_Pagina_Impresion_G& P = Pagina;
  Simbolo(color, {{Tr(x), Tr(y + 1.5 * P.Mm_Y)}, {Tr(x + 1.5 * P.Mm_X), Tr(y)},
                  {Tr(x + 3.0 * P.Mm_X), Tr(y + 1.5 * P.Mm_Y)}, {Tr(x + 1.5 * P.Mm_X), Tr(y + 3.0 * P.Mm_Y)}});
}

// A triangle 3 mm wide and 1.5 mm tall pointing down from y, so its tip marks the level.
void TImpresion_GraphLogs::Triangulo(uint32_t color, double x, double y) {
  const Tipo_Pagina_Impresion_G& P = Pagina;
  Simbolo(color, {{Tr(x), Tr(y)}, {Tr(x + 3.0 * P.Mm_X), Tr(y)}, {Tr(x + 1.5 * P.Mm_X), Tr(y + 1.5 * P.Mm_Y)}});
}

// The legend symbols fill the given picture rectangle instead of a fixed millimetre size.
void TImpresion_GraphLogs::Rombo_Leyenda(uint32_t color, const Rect_Lienzo& r) {
  const int w = r.Right - r.Left, h = r.Bottom - r.Top;
  Simbolo(color, {{r.Left, Tr(r.Top + h / 2.0)}, {Tr(r.Left + w / 2.0), r.Top}, {r.Left + w, Tr(r.Top + h / 2.0)},
                  {Tr(r.Left + w / 2.0), r.Top + h}});
}

void TImpresion_GraphLogs::Triangulo_Leyenda(uint32_t color, const Rect_Lienzo& r) {
  const int w = r.Right - r.Left, h = r.Bottom - r.Top;
  Simbolo(color, {{r.Left, r.Top}, {Tr(r.Left + w / 2.0), r.Top + h}, {r.Left + w, r.Top}});
}

// Returns 0, or -1 when any std::exception escapes, as a position Tr cannot hold or a zero span or
// division. Symbols already drawn stay on the page.
int TImpresion_GraphLogs::Imprimir_Marcas(int y, const Tipo_Grafica& g) {
  try {
    const Tipo_Pagina_Impresion_G& P = Pagina;
    const double gL = P.Grafica_Izquierda, AG = P.Alto_Grafica, DY = P.Division_Y;
    const double W512 = double(P.Grafica_Derecha) - gL, W448 = double(P.Grafica_Derecha_Ecos) - gL;
    const Campos_Grafica c = Leer_Campos(g);
    // Samples are read from the trace in use only: the main trace, or the hold trace of kind 1.
    auto principal = [&](int i) { return int(g.Muestras[std::clamp(i, 0, Num_Muestras - 1)]); };
    auto retenida = [&](int i) { return int(g.Muestras[Num_Muestras + std::clamp(i, 0, Num_Muestras - 1)]); };
    if (g.Clase == 0 || g.Clase == 1 || g.Clase == 10) {
      // The low nibble of Division is the dB per division; 0 makes Dividir throw. With reference
      // 80, 10 dB and 5 divisions, the floor is 30. A sample of 1600 (in 1/32 dB, so 50 dB) lies 2
      // divisions up, and the symbol is lifted k above that point, but never lower than the plot's
      // bottom.
      const int d = c.Division & 0x0F;
      const int divisiones = Alto_Trazas(Modelo) == 300 ? 6 : 5;
      const double fondo = double(c.Nivel_Referencia) - double(d) * divisiones;
      auto Y = [&](int s, double k) {
        const double v = (y + AG) - (s / 32.0 - fondo) * Dividir(DY, d) - k;
        return std::min(Finito(v), y + AG);
      };
      const int n = c.Modo_Marcadores();
      double centro = 0, inicio = 0, fin = 0, inicio_m = 0, fin_m = 0;
      Calcula_Frecuencias_Graficas(g, 2, 0, centro, inicio, fin, inicio_m, fin_m);
      const double span = c.Span * 0.1;
      if (n == 0) {
        // With markers off, a diamond marks the centre column, sample 256. A kind-10 terrestrial
        // graph with a span of at least 5 MHz also shows a sky-blue triangle at the offset stored
        // in marker 0's low 16 bits.
        Rombo(Amarillo, (W512 - 3.0 * P.Mm_X) / 2 + gL, Y(principal(256), 3.0 * P.Mm_Y));
        if (g.Clase == 10 && (g.Indicadores & 0x08) && !(g.Indicadores & 0x10) && span >= 5) {
          const double f2 = (c.Frecuencias_Marcadores[0] & 0xFFFF) * 0.001;  // bytes 136..137
          const double i = 254 + 512 * Dividir(f2, span);
          const double x2 = W512 * 0.5 + gL + W512 * Dividir(f2, span) - 1.5 * P.Mm_X;
          Triangulo(Azul_Cielo, x2, Y(principal(Tr(std::clamp(i, -1e6, 1e6)) + 3), 1.5 * P.Mm_Y));
        }
        return 0;
      }
      // On a satellite channel graph whose first marker is at or below 2150 MHz, the centre is
      // lowered by 5150, 9750 or 10600, chosen by its range, so it shares the markers' scale:
      // 11000 becomes 1250.
      if (!(g.Indicadores & 0x08) && (g.Indicadores & 0x40) && c.Frecuencias_Marcadores[0] * 0.001 <= 2150) {
        if (centro < 9950) centro -= 5150;
        else if (centro < 11700) centro -= 9750;
        else centro -= 10600;
      }
      const double s0 = centro - span / 2;
      const uint32_t colores[3] = {Amarillo, Azul_Cielo, Fucsia};
      // The markers the window shows: one, three for the three-marker modes (but on a kind-10
      // graph), two for the others (the delta of two among them).
      const int marcas = n == 1 ? 1 : n >= 3 && n <= 6 && g.Clase != 10 ? 3 : 2;
      for (int k = 0; k < marcas; ++k) {
        const double m = c.Frecuencias_Marcadores[size_t(k)] * 0.001;
        // exacto is the marker's column out of 512. It is clamped, cut toward zero and rounded up
        // from a half, so 100.6 reads sample 101.
        const double exacto = (m - s0) * 512 * Dividir(1, span);
        // A marker off the span has its legend but no symbol on the plot, as in the window.
        const bool en_grafica = exacto >= 0 && exacto < 512;
        int i = Tr(std::clamp(exacto, 0.0, 511.0));
        if (exacto - i >= 0.5) ++i;
        const double x = (m - s0) * W512 * Dividir(1, span) + gL - 1.5 * P.Mm_X;
        // Kind 1 reads the hold trace; the second marker of kind 10 reads the next sample.
        int muestra = g.Clase == 1 ? retenida(i) : principal(i);
        if (k == 1 && g.Clase == 10) muestra = principal(i + 1);
        // The first marker is a yellow diamond with legends in pictures 1 and 4; the others are
        // triangles with legends in pictures 2 and 3.
        if (k == 0) {
          if (en_grafica) Rombo(colores[0], x, Y(muestra, 3.0 * P.Mm_Y));
          Rombo_Leyenda(colores[0], Rectangulos_Imagen[1]);
          Rombo_Leyenda(colores[0], Rectangulos_Imagen[4]);
        } else {
          if (en_grafica) Triangulo(colores[k], x, Y(muestra, 1.5 * P.Mm_Y));
          Triangulo_Leyenda(colores[k], Rectangulos_Imagen[size_t(k + 1)]);
        }
      }
      return 0;
    }
    if (g.Clase == 6 || g.Clase == 9) {
      // 0xFFFF means no echo marker. The scale reaches the plot's right edge at a position of 304
      // (304 · 0.003289 ≈ 1). The plot is 448 units wide for kind 6 and 512 for kind 9.
      const uint16_t e = c.Posicion_Eco;  // bytes 120..121
      if (e == 0xFFFF) return 0;
      const double ancho = g.Clase == 6 ? W448 : W512;
      const double x = e * ancho * 0.003289 + gL - 1.5 * P.Mm_X;
      double yd;
      if (g.Clase == 6) {
        // Kind 6 takes its height from the trace at 1.48 samples per position, above an offset of
        // 800. Kind 9 takes it from the stored height times the page's scale factor.
        const int i = Tr(e * 1.48);
        yd = y - AG * 0.04 * (principal(i) - 800) / 32.0 - 3.0 * P.Mm_Y;
      } else {
        const int alto = c.Nivel_Eco;  // bytes 118..119: the marker's height
        yd = double(P.Factor_Escala) * alto + y - 3.0 * P.Mm_Y;
      }
      // Keeps the diamond's bottom on or above the plot's bottom.
      if (yd + 3.0 * P.Mm_Y > y + AG) yd = y + AG - 3.0 * P.Mm_Y;
      Rombo(Amarillo, x, yd);
    }
    return 0;
  } catch (const std::exception&) {
    return -1;
  }
}
