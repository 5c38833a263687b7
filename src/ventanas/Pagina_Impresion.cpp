/*
 * Lays out and draws the fixed furniture of a printed report page on a Lienzo_Impresion.
 * Calcular_Pagina_Impresion derives every margin and box position from the printer's resolution
 * and offsets. TImpresion_Pagina uses those values to draw the frame, header, company and
 * installer boxes, file data, section bands and side boxes. The page number is shared by reference
 * with the caller and advanced by Pagina_Nueva, which starts a new sheet and redraws the header.
 * Pen, brush and font live on the canvas, so each method sets the fields it uses before drawing.
 */
#include "Pagina_Impresion.h"

#include <QDate>
#include <QImage>
#include <cmath>
#include <cstdlib>

#include "Carpetas.h"
#include "Fichero_Ini.h"
#include "Globales.h"
#include "Reloj.h"
#include "Textos.h"
#include "Textos_Pantalla.h"

namespace {
// Each call opens the configuration file anew and reads one key from its ConfigPersonal section; a
// missing key reads as an empty string before Traduce converts it for the current language.
std::string Dato_Personal(const std::string& clave) {
  return Traduce(Codigo_Idioma, Fichero_Ini(Fichero_Configuracion).Leer_Texto("ConfigPersonal", clave, ""));
}
}  // namespace

// Mm_X and Mm_Y are printer pixels per unit: dots per inch times mm_por_ppp. With 600 dpi and
// mm_por_ppp = 1/25.4, Mm_X is about 23.6, one millimetre.
Tipo_Pagina_Impresion Calcular_Pagina_Impresion(Lienzo_Impresion& impresora, double mm_por_ppp) {
  const int ppp_x = impresora.Capacidad(LOGPIXELSX);
  const int ppp_y = impresora.Capacidad(LOGPIXELSY);
  const int desplazamiento_x = impresora.Capacidad(PHYSICALOFFSETX);
  const int desplazamiento_y = impresora.Capacidad(PHYSICALOFFSETY);
  Tipo_Pagina_Impresion p;
  p.Alto_Pagina = impresora.PageHeight();
  p.Ancho_Pagina = impresora.PageWidth();
  const double W = p.Ancho_Pagina, H = p.Alto_Pagina;
  p.Mm_X = float(ppp_x * mm_por_ppp);
  p.Mm_Y = float(ppp_y * mm_por_ppp);
  // A resolution of 0 would make the offsets infinite: no offset then.
  p.Offset_X = ppp_x > 0 ? float(std::ceil(desplazamiento_x * 25.4 / ppp_x)) : 0.f;
  p.Offset_Y = ppp_y > 0 ? float(std::ceil(desplazamiento_y * 25.4 / ppp_y)) : 0.f;
  // The right margin is two units in from the page width and the bottom margin four units up; the
  // left and top margins are two units in plus the offset.
  p.Borde_Derecho = float(W - 2.0 * p.Mm_X);
  p.Borde_Inferior = float(H - 4.0 * p.Mm_Y);
  p.Borde_Izquierdo = float(2.0 * p.Mm_X + p.Offset_X);
  p.Borde_Superior = float(2.0 * p.Mm_Y + p.Offset_Y);
  p.Ancho_Util = float(double(p.Borde_Derecho) - p.Offset_X);
  p.Alto_Util = float(double(p.Borde_Inferior) - p.Offset_Y);
  // The logo box takes the left fifth of the usable width, and its bottom is 0.7 of its right edge
  // less the offset. With a usable width of 4000 and an offset of 5, the right edge is 800 and the
  // bottom 556.5. The company box shares that bottom.
  p.Logo_Derecha = float(p.Ancho_Util * 0.2);
  p.Logo_Abajo = float((double(p.Logo_Derecha) - p.Offset_X) * 0.7);
  p.Empresa_Izquierda = float(double(p.Logo_Derecha) + p.Mm_X);
  p.Empresa_Arriba = float(double(p.Borde_Superior) + p.Mm_Y);
  p.Empresa_Derecha = float(double(p.Borde_Derecho) - p.Mm_X);
  p.Empresa_Abajo = p.Logo_Abajo;
  // The footer line sits four units above the bottom margin, and the footer text one unit below
  // that line.
  p.Linea_Pie = float(double(p.Borde_Inferior) - 4.0 * p.Mm_Y);
  p.Linea_Cabecera = float(double(p.Empresa_Abajo) + p.Mm_Y);
  p.Pie_Texto_Y = float(double(p.Linea_Pie) + p.Mm_Y);
  p.Pie_Fecha_X = float(double(p.Borde_Izquierdo) + p.Mm_X);
  // The page number goes at 85% of the usable width; it is truncated to an int here, while the
  // other fields stay floats.
  p.Pie_Pagina_X = Trunc(p.Ancho_Util * 0.85 + p.Offset_X);
  // The footer picture is 25 units wide and centred on the page. Its top is 15 pixels below the
  // footer line, and it is 6 units tall.
  p.Pie_Imagen_Izquierda = float((p.Ancho_Pagina / 2) - 12.5 * p.Mm_X);
  p.Pie_Imagen_Arriba = float(double(p.Linea_Pie) + 15);
  p.Pie_Imagen_Derecha = float(double(p.Pie_Imagen_Izquierda) + 25.0 * p.Mm_X);
  p.Pie_Imagen_Abajo = float(double(p.Pie_Imagen_Arriba) + 6.0 * p.Mm_Y);
  return p;
}

int Pixeles_Fuente_Impresora(Lienzo_Impresion& impresora) {
  // Converts points to device pixels as size * dpi / 72, rounded by MulDiv, so 9 pt at 600 dpi
  // gives 75; abs makes the result positive whatever the sign of Tamano.
  return std::abs(MulDiv(impresora.Fuente.Tamano, impresora.Capacidad(LOGPIXELSY), 72));
}

// The title style: white bold 18 pt text on a grey brush. Imprimir_Macro applies it again after a
// page break.
void Fuente_Titulo_Impresora(Lienzo_Impresion& impresora) {
  impresora.Fuente.Nombre = "Arial";
  impresora.Fuente.Tamano = 18;
  impresora.Fuente.Negrita = true;
  impresora.Pluma.Ancho = 2;
  impresora.Fuente.Color = Color_Blanco_Impresion;
  impresora.Poner_Color_Pincel(Color_Gris_Impresion);
}

// The cell style: 9 pt black text on a brush of the caller's colour.
void Fuente_Celda_Impresora(Lienzo_Impresion& impresora, uint32_t color) {
  impresora.Fuente.Nombre = "Arial";
  impresora.Fuente.Tamano = 9;
  impresora.Fuente.Negrita = false;
  impresora.Pluma.Ancho = 3;
  impresora.Fuente.Color = Color_Negro_Impresion;
  impresora.Poner_Color_Pincel(color);
}

std::string Fecha_Pie_Impresion() {
  const QDate hoy = QDate::currentDate();
  // Month first when Zona_USA is set, otherwise day first; left(10) keeps the text to at most ten
  // characters.
  return (Zona_USA ? hoy.toString(QStringLiteral("MM'/'dd'/'yyyy"))
                   : hoy.toString(QStringLiteral("dd'/'MM'/'yyyy")))
      .left(10)
      .toStdString();
}

Imagen_Lienzo Imagen_Fichero(const std::string& ruta) {
  // A page draws the logo or a program picture, never a file larger than a logo may be.
  std::string bytes;
  // The size limit is Tam_Maximo_Logo. A failed read, or bytes that QImage cannot decode, gives an
  // empty Imagen_Lienzo.
  if (!Leer_Fichero_Entero(ruta, bytes, Tam_Maximo_Logo)) return {};
  auto imagen = std::make_shared<QImage>(QImage::fromData(QByteArray::fromStdString(bytes)));
  if (imagen->isNull()) return {};
  return {ruta, std::move(imagen)};
}

// The page number is held by reference, so the caller and every page object share one counter; the
// furniture is moved in.
TImpresion_Pagina::TImpresion_Pagina(Lienzo_Impresion& impresora, const Tipo_Pagina_Impresion& pagina,
                                     int& numero_pagina, Mobiliario_Pagina mobiliario)
    : L(impresora),
      P(pagina),
      Numero_Pagina(numero_pagina),
      M(std::move(mobiliario)) {}

int TImpresion_Pagina::Imprimir_Cabecera() {
  // 1. The frame; its right and bottom sides fall at the page's edge. The furniture draws with a
  // pen of its own, whatever the content before it left (a dashed guide line).
  L.Pluma = {Color_Negro_Impresion, 14, Estilo_Pluma::Solido};
  L.Pincel.Estilo = Estilo_Pincel::Vacio;
  L.Rectangle(Trunc(P.Offset_X), Trunc(P.Offset_Y), P.Ancho_Pagina, P.Alto_Pagina);
  // 2. Header and footer lines.
  L.Pluma.Ancho = 6;
  L.MoveTo(Trunc(P.Offset_X), Trunc(P.Linea_Cabecera));
  L.LineTo(Trunc(P.Ancho_Pagina + double(P.Offset_X)), Trunc(P.Linea_Cabecera));
  L.MoveTo(Trunc(P.Offset_X), Trunc(P.Linea_Pie));
  L.LineTo(Trunc(P.Ancho_Pagina + double(P.Offset_X)), Trunc(P.Linea_Pie));
  // 3. The company logo, as the job took it: decided at the first header, once the page is known,
  // and read for the rectangle it is stretched into, no larger.
  if (!Logo_Decidido_) {
    // The logo's place runs from the top-left margin to Logo_Derecha and Logo_Abajo in whole
    // pixels; for example, Borde_Izquierdo 52 and Logo_Derecha 800 give a width of 748.
    Logo_ = Elegir_Logo_Informe(
        QSize(Trunc(P.Logo_Derecha) - Trunc(P.Borde_Izquierdo), Trunc(P.Logo_Abajo) - Trunc(P.Borde_Superior)));
    Logo_Decidido_ = true;
  }
  // Only a logo read for a place carries an image, so no logo, or a refused one, draws nothing
  // here.
  if (Logo_.Imagen.Imagen)
    L.StretchDraw({Trunc(P.Borde_Izquierdo), Trunc(P.Borde_Superior), Trunc(P.Logo_Derecha), Trunc(P.Logo_Abajo)},
                  Logo_.Imagen);
  // 4, 5. The company box.
  L.Pluma.Color = Color_Negro_Impresion;
  L.Pluma.Ancho = 1;
  L.Fuente.Tamano = 9;
  L.Fuente.Nombre = "Arial";
  L.Fuente.Negrita = false;
  std::string empresa[5];
  bool alguna = false;
  // The five company lines are read at every header. The box is drawn only when at least one is
  // non-empty, but then all five are written, empty ones included.
  for (int i = 0; i < 5; ++i) {
    empresa[i] = Dato_Personal("DatosEmpresa" + std::to_string(i + 1));
    alguna = alguna || !empresa[i].empty();
  }
  if (alguna) {
    L.Pluma.Ancho = 2;
    L.Pincel.Estilo = Estilo_Pincel::Vacio;
    L.Rectangle(Trunc(P.Empresa_Izquierda), Trunc(P.Empresa_Arriba), Trunc(P.Empresa_Derecha),
                Trunc(P.Empresa_Abajo));
    const int p9 = Pixeles_Fuente_Impresora(L);
    // Line i sits i times (font height + 20 pixels) below the box top plus three units; with a
    // 75-pixel font, the lines step 95 pixels apart.
    for (int i = 0; i < 5; ++i)
      L.TextOut(Trunc(double(P.Empresa_Izquierda) + 5.0 * P.Mm_X),
                Trunc(double(p9 + 20) * i + P.Empresa_Arriba + 3.0 * P.Mm_Y), empresa[i]);
  }
  // 6. Date and page number.
  L.Pluma.Color = Color_Negro_Impresion;
  L.Pluma.Ancho = 1;
  L.Fuente.Tamano = 8;
  L.Fuente.Nombre = "Arial";
  // A date supplier in the furniture overrides today's date, and M.Pausas adds one-second waits
  // between these steps.
  L.TextOut(Trunc(P.Pie_Fecha_X), Trunc(P.Pie_Texto_Y), M.Fecha ? M.Fecha() : Fecha_Pie_Impresion());
  if (M.Pausas) Pausar(1000);
  L.TextOut(P.Pie_Pagina_X, Trunc(P.Pie_Texto_Y), std::to_string(Numero_Pagina));
  // 7. The footer picture, centred under the footer line.
  L.CopyMode = Modo_Copia::Copia_Origen;
  L.Pluma.Color = Color_Negro_Impresion;
  L.StretchDraw({Trunc(P.Pie_Imagen_Izquierda), Trunc(P.Pie_Imagen_Arriba), Trunc(P.Pie_Imagen_Derecha),
                 Trunc(P.Pie_Imagen_Abajo)},
                M.Pie);
  if (M.Pausas) Pausar(1000);
  // Content starts three units below the header line; Pagina_Nueva returns this same value.
  return Trunc(double(P.Linea_Cabecera) + 3.0 * P.Mm_Y);
}

// When all three DatosInstalador values are empty, nothing is drawn and y comes back unchanged.
// Otherwise the box starts one text line plus one unit below the bold title at y and ends five
// lines below y. With p = 83 (10 pt at 600 dpi) and y = 1000, the box ends at 1415.
int TImpresion_Pagina::Imprimir_Datos_Instalador(int y) {
  L.Fuente.Tamano = 10;
  const int p = Pixeles_Fuente_Impresora(L);
  const int izquierda = Trunc(double(P.Borde_Izquierdo) + P.Mm_X);
  const int arriba = Trunc(double(y) + p + P.Mm_Y);
  const int derecha = Trunc(P.Empresa_Derecha);
  const int abajo = y + 5 * p;
  std::string lineas[3];
  bool alguna = false;
  for (int i = 0; i < 3; ++i) {
    lineas[i] = Dato_Personal("DatosInstalador" + std::to_string(i + 1));
    alguna = alguna || !lineas[i].empty();
  }
  if (!alguna) return y;
  L.Fuente.Negrita = true;
  L.TextOut(izquierda, y, M.Texto_Datos_Instalador);
  L.Fuente.Negrita = false;
  L.Rectangle(izquierda, arriba, derecha, abajo);
  for (int i = 0; i < 3; ++i)
    L.TextOut(Trunc(izquierda + 5.0 * P.Mm_X), Trunc(double(i) * p + arriba + P.Mm_Y), lineas[i]);
  // The next content starts two units below the box.
  return Trunc(abajo + 2.0 * P.Mm_Y);
}

// Writes the file name and the date on two lines starting three units below y, and returns the y
// two font lines further down.
int TImpresion_Pagina::Imprimir_DatosFichero(const std::string& fichero, const std::string& fecha, int y) {
  L.Pluma.Color = Color_Negro_Impresion;
  L.Pluma.Ancho = 1;
  L.Fuente.Tamano = 10;
  L.Fuente.Nombre = "Arial";
  const int x = Trunc(double(P.Borde_Izquierdo) + P.Mm_X);
  const int p = Pixeles_Fuente_Impresora(L);
  L.TextOut(x, Trunc(y + 3.0 * P.Mm_Y), M.Texto_Nombre_Fichero + ": " + fichero);
  L.TextOut(x, Trunc(double(p) + y + 3.0 * P.Mm_Y), M.Texto_Fecha + ": " + fecha);
  return Trunc(2.0 * p + y + 3.0 * P.Mm_Y);
}

// Draws a grey band with the label one unit in and the name Mm_Nombre_Banda units in. It then
// leaves a 10 pt black, non-bold font and an empty brush for the content that follows.
int TImpresion_Pagina::Imprimir_Macro(int y, const std::string& nombre) {
  L.Pluma.Estilo = Estilo_Pluma::Solido;
  const int x0 = Trunc(std::ceil(double(P.Borde_Izquierdo) + P.Mm_X));
  L.Fuente.Tamano = 18;
  L.Fuente.Negrita = true;
  L.Pluma.Ancho = 2;
  L.Poner_Color_Pincel(Color_Gris_Impresion);
  const int h = Trunc(Pixeles_Fuente_Impresora(L) + 2.0 * P.Mm_Y);
  const int w = Trunc(double(P.Empresa_Derecha) - P.Borde_Izquierdo - P.Mm_X);
  // When the band would cross the footer line, a new page is started first. The header redraw
  // changes the pen and font, so the title style is applied again.
  if (y + h > P.Linea_Pie) {
    y = Pagina_Nueva();
    Fuente_Titulo_Impresora(L);
  }
  const Rect_Lienzo banda{x0, y, x0 + w, y + h};
  L.Fuente.Color = Color_Negro_Impresion;
  L.TextRect(banda, Trunc(x0 + double(P.Mm_X)), Trunc(y + 2.0 * P.Mm_Y), M.Etiqueta_Banda);
  L.Fuente.Color = Color_Blanco_Impresion;
  L.Pincel.Estilo = Estilo_Pincel::Vacio;
  L.TextRect(banda, Trunc(x0 + M.Mm_Nombre_Banda * P.Mm_X), Trunc(y + 2.0 * P.Mm_Y), nombre);
  L.Pluma.Color = Color_Negro_Impresion;
  L.Pluma.Ancho = 1;
  L.Fuente.Tamano = 10;
  L.Fuente.Nombre = "Arial";
  L.Fuente.Negrita = false;
  L.Fuente.Color = Color_Negro_Impresion;
  L.Pincel.Color = Color_Blanco_Impresion;
  L.Pincel.Estilo = Estilo_Pincel::Vacio;
  return y + h;
}

// Grey boxes run down both sides between arriba and abajo. The left one spans from one unit past
// the offset to one unit past the left margin. The right one spans from the end of the band width
// to one unit past the right margin.
void TImpresion_Pagina::Imprimir_Cuadros_Lados(int arriba, int abajo) {
  L.Poner_Color_Pincel(Color_Gris_Impresion);
  L.Pluma.Color = Color_Gris_Impresion;
  const int derecha_izquierdo = Trunc(double(P.Borde_Izquierdo) + P.Mm_X);
  L.Rectangle(Trunc(double(P.Offset_X) + P.Mm_X), arriba, derecha_izquierdo, abajo);
  const double ancho = double(P.Empresa_Derecha) - P.Borde_Izquierdo - P.Mm_X;
  // M.Lados_Suma_Truncada chooses the rounding order of the right box's left edge. When it is set,
  // the brush is emptied afterwards; otherwise the grey brush stays for the caller.
  const int izquierda = M.Lados_Suma_Truncada ? Trunc(derecha_izquierdo + ancho) : derecha_izquierdo + Trunc(ancho);
  L.Rectangle(izquierda, arriba, Trunc(double(P.Borde_Derecho) + P.Mm_X), abajo);
  L.Pluma.Color = Color_Negro_Impresion;
  if (M.Lados_Suma_Truncada) L.Pincel.Estilo = Estilo_Pincel::Vacio;
}

void TImpresion_Pagina::Imprimir_Cuadro_Abajo(int y) {
  L.Poner_Color_Pincel(Color_Gris_Impresion);
  L.Pluma.Color = Color_Gris_Impresion;
  // The box is five units tall, but stops at the footer line when two units would already pass it:
  // with the footer at 6000, Mm_Y 24 and y 5960, it ends at 6000. Nothing is drawn once y reaches
  // the footer line.
  const int abajo = y + 2.0 * P.Mm_Y > P.Linea_Pie ? Trunc(P.Linea_Pie) : Trunc(y + 5.0 * P.Mm_Y);
  if (y < P.Linea_Pie)
    L.Rectangle(Trunc(double(P.Offset_X) + P.Mm_X), y, Trunc(double(P.Borde_Derecho) + P.Mm_X), abajo);
  L.Pluma.Color = Color_Negro_Impresion;
}

// The shared counter is advanced before the header is drawn, so the new page shows its own number;
// the first content y is returned.
int TImpresion_Pagina::Pagina_Nueva() {
  L.NewPage();
  ++Numero_Pagina;
  return Imprimir_Cabecera();
}
