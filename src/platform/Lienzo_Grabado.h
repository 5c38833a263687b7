// A printer canvas that draws nothing and records every call, with the state in force, so tests
// can check what a report would put on paper. The device values and the text metrics are the
// test's to set.
#pragma once
#include <functional>

#include "Lienzo_Impresion.h"

enum class Operacion_Lienzo {
  BeginDoc, NewPage, EndDoc, Abort,
  Rectangle, MoveTo, LineTo, Polygon, TextOut, TextRect, StretchDraw
};

struct Llamada_Lienzo {
  Operacion_Lienzo Operacion;
  Rect_Lienzo Rect{};           // Rectangle, TextRect, StretchDraw; MoveTo/LineTo in Left, Top
  Punto_Lienzo Punto{};         // TextOut, TextRect: where the text goes; LineTo: where it came from
  std::vector<Punto_Lienzo> Puntos;
  std::string Texto;            // the text, or the picture's origin
  Pluma_Lienzo Pluma;
  Pincel_Lienzo Pincel;
  Fuente_Lienzo Fuente;
  Modo_Copia CopyMode = Modo_Copia::Copia_Origen;
  int Pagina = 0;               // from 1 once BeginDoc has run
};

struct Dispositivo_Grabado {
  int Ppp_X = 600, Ppp_Y = 600;
  int Desplazamiento_X = 100, Desplazamiento_Y = 100;  // physical offsets, pixels
  int Ancho = 4760, Alto = 6814;
};

class Lienzo_Grabado : public Lienzo_Impresion {
 public:
  explicit Lienzo_Grabado(Dispositivo_Grabado dispositivo = {}) : Dispositivo(dispositivo) {}

  Dispositivo_Grabado Dispositivo;
  // Width and height of a text in the font; by default every character is half as wide as
  // the font is high, and the height is the font's size in pixels.
  std::function<Tamano_Texto(const std::string&, const Fuente_Lienzo&, int ppp)> Medidas;
  // Called before every recorded drawing call: a test throws from it to make the canvas fail.
  std::function<void(const Llamada_Lienzo&)> Al_Dibujar;

  std::vector<Llamada_Lienzo> Llamadas;
  int Pagina = 0;
  bool Empezado = false, Terminado = false, Abortado = false;

  void BeginDoc() override;
  void NewPage() override;
  void EndDoc() override;
  void Abort() override;
  int Capacidad(Capacidad_Dispositivo indice) const override;
  int PageWidth() const override { return Dispositivo.Ancho; }
  int PageHeight() const override { return Dispositivo.Alto; }

  void Rectangle(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Polygon(const std::vector<Punto_Lienzo>& puntos) override;
  void TextOut(int x, int y, const std::string& texto) override;
  void TextRect(const Rect_Lienzo& r, int x, int y, const std::string& texto) override;
  Tamano_Texto TextExtent(const std::string& texto) override;
  void StretchDraw(const Rect_Lienzo& r, const Imagen_Lienzo& imagen) override;

  // ---- What tests ask -------------------------------------------------------------------------
  std::vector<Llamada_Lienzo> De(Operacion_Lienzo operacion) const;
  // The texts drawn (TextOut and TextRect), in order; with a page, of that page only.
  std::vector<std::string> Textos(int pagina = 0) const;
  // The first call that drew this text, or null.
  const Llamada_Lienzo* Texto(const std::string& texto) const;
  // The number of pages that got something drawn.
  int Paginas_Con_Dibujo() const;

 private:
  Llamada_Lienzo Nueva(Operacion_Lienzo operacion);
  void Anotar(Llamada_Lienzo llamada);
  Punto_Lienzo Posicion{};
};
