/*
 * Records each printer-canvas call as a Llamada_Lienzo stamped with the pen, brush, font, copy
 * mode and page in force when it was made. Drawing calls and NewPage go through Anotar, which runs
 * Al_Dibujar first; BeginDoc, EndDoc and Abort are appended directly and never reach the hook. The
 * query methods then filter the recorded list.
 */
#include "Lienzo_Grabado.h"

#include <set>

Llamada_Lienzo Lienzo_Grabado::Nueva(Operacion_Lienzo operacion) {
  Llamada_Lienzo l;
  l.Operacion = operacion;
  l.Pluma = Pluma;
  l.Pincel = Pincel;
  l.Fuente = Fuente;
  l.CopyMode = CopyMode;
  l.Pagina = Pagina;
  return l;
}

void Lienzo_Grabado::Anotar(Llamada_Lienzo llamada) {
  // The hook runs before push_back, so when it throws the failing call is not in Llamadas.
  if (Al_Dibujar) Al_Dibujar(llamada);
  Llamadas.push_back(std::move(llamada));
}

void Lienzo_Grabado::BeginDoc() {
  Empezado = true;
  // Pages count from 1; a call made before BeginDoc carries page 0.
  Pagina = 1;
  Llamadas.push_back(Nueva(Operacion_Lienzo::BeginDoc));
}

void Lienzo_Grabado::NewPage() {
  // Incremented first, so the NewPage call itself carries the new page number.
  ++Pagina;
  Anotar(Nueva(Operacion_Lienzo::NewPage));
}

void Lienzo_Grabado::EndDoc() {
  Terminado = true;
  Llamadas.push_back(Nueva(Operacion_Lienzo::EndDoc));
}

void Lienzo_Grabado::Abort() {
  Abortado = true;
  Llamadas.push_back(Nueva(Operacion_Lienzo::Abort));
}

int Lienzo_Grabado::Capacidad(Capacidad_Dispositivo indice) const {
  switch (indice) {
    case LOGPIXELSX: return Dispositivo.Ppp_X;
    case LOGPIXELSY: return Dispositivo.Ppp_Y;
    case PHYSICALOFFSETX: return Dispositivo.Desplazamiento_X;
    case PHYSICALOFFSETY: return Dispositivo.Desplazamiento_Y;
  }
  // Any other device index reads 0.
  return 0;
}

void Lienzo_Grabado::Rectangle(int x1, int y1, int x2, int y2) {
  Llamada_Lienzo l = Nueva(Operacion_Lienzo::Rectangle);
  l.Rect = {x1, y1, x2, y2};
  Anotar(std::move(l));
}

void Lienzo_Grabado::MoveTo(int x, int y) {
  Llamada_Lienzo l = Nueva(Operacion_Lienzo::MoveTo);
  l.Rect = {x, y, x, y};
  Anotar(std::move(l));
  Posicion = {x, y};
}

void Lienzo_Grabado::LineTo(int x, int y) {
  Llamada_Lienzo l = Nueva(Operacion_Lienzo::LineTo);
  l.Rect = {x, y, x, y};
  // Posicion is updated only after recording, so Punto holds where the line starts.
  l.Punto = Posicion;
  Anotar(std::move(l));
  Posicion = {x, y};
}

void Lienzo_Grabado::Polygon(const std::vector<Punto_Lienzo>& puntos) {
  Llamada_Lienzo l = Nueva(Operacion_Lienzo::Polygon);
  l.Puntos = puntos;
  Anotar(std::move(l));
}

void Lienzo_Grabado::TextOut(int x, int y, const std::string& texto) {
  Llamada_Lienzo l = Nueva(Operacion_Lienzo::TextOut);
  l.Punto = {x, y};
  l.Texto = texto;
  Anotar(std::move(l));
}

void Lienzo_Grabado::TextRect(const Rect_Lienzo& r, int x, int y, const std::string& texto) {
  Llamada_Lienzo l = Nueva(Operacion_Lienzo::TextRect);
  l.Rect = r;
  l.Punto = {x, y};
  l.Texto = texto;
  Anotar(std::move(l));
}

Tamano_Texto Lienzo_Grabado::TextExtent(const std::string& texto) {
  if (Medidas) return Medidas(texto, Fuente, Dispositivo.Ppp_Y);
  // Font size in points scaled to device pixels, rounded; e.g. size 10 at 600 ppp gives 6000/72 =
  // 83 high, and "abc" 3*83/2 = 124 wide. Width counts bytes, not characters.
  const int alto = MulDiv(Fuente.Tamano, Dispositivo.Ppp_Y, 72);
  return {int(texto.size()) * alto / 2, alto};
}

void Lienzo_Grabado::StretchDraw(const Rect_Lienzo& r, const Imagen_Lienzo& imagen) {
  Llamada_Lienzo l = Nueva(Operacion_Lienzo::StretchDraw);
  l.Rect = r;
  // Only the picture's origin is recorded, in Texto.
  l.Texto = imagen.Origen;
  Anotar(std::move(l));
}

std::vector<Llamada_Lienzo> Lienzo_Grabado::De(Operacion_Lienzo operacion) const {
  std::vector<Llamada_Lienzo> r;
  for (const Llamada_Lienzo& l : Llamadas)
    if (l.Operacion == operacion) r.push_back(l);
  return r;
}

std::vector<std::string> Lienzo_Grabado::Textos(int pagina) const {
  std::vector<std::string> r;
  for (const Llamada_Lienzo& l : Llamadas)
    if ((l.Operacion == Operacion_Lienzo::TextOut || l.Operacion == Operacion_Lienzo::TextRect) &&
        (pagina == 0 || l.Pagina == pagina))
      r.push_back(l.Texto);
  return r;
}

const Llamada_Lienzo* Lienzo_Grabado::Texto(const std::string& texto) const {
  for (const Llamada_Lienzo& l : Llamadas)
    if ((l.Operacion == Operacion_Lienzo::TextOut || l.Operacion == Operacion_Lienzo::TextRect) &&
        l.Texto == texto)
      return &l;
  return nullptr;
}

int Lienzo_Grabado::Paginas_Con_Dibujo() const {
  std::set<int> paginas;
  for (const Llamada_Lienzo& l : Llamadas)
    if (l.Operacion >= Operacion_Lienzo::Rectangle) paginas.insert(l.Pagina);
  return int(paginas.size());
}
