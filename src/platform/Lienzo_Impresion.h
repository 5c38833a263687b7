// The printer canvas the printed reports draw on, with the drawing semantics the reports are laid
// out for: positions in printer pixels, texts placed by their top-left corner, a rectangle drawn
// with the pen and filled with the brush, a clipped text that fills its rectangle first when the
// brush is solid. Colours are Windows 0x00BBGGRR values.
//
// The canvas is also the print job: Titulo, BeginDoc, NewPage, EndDoc, Abort, and the device
// values the page geometry is worked out from.
//
//   lienzo.Titulo = "Q7X LOGs";
//   lienzo.BeginDoc();
//   lienzo.Pluma.Ancho = 3; lienzo.Poner_Color_Pincel(0xFFFFFF);
//   lienzo.Rectangle(x1, y1, x2, y2);
//   ... lienzo.NewPage(); ...
//   lienzo.EndDoc();          // or Abort() after a failure
//
// Two implementations: QPainter on a QPrinter (Impresora_Qt.h) and a recording canvas for tests
// (Lienzo_Grabado.h).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QImage;

enum class Estilo_Pluma { Solido, Rayas, Puntos };
enum class Estilo_Pincel { Solido, Vacio };

struct Pluma_Lienzo {
  uint32_t Color = 0;
  int Ancho = 1;
  Estilo_Pluma Estilo = Estilo_Pluma::Solido;
  bool operator==(const Pluma_Lienzo&) const = default;
};

struct Pincel_Lienzo {
  uint32_t Color = 0xFFFFFF;
  Estilo_Pincel Estilo = Estilo_Pincel::Solido;
  bool operator==(const Pincel_Lienzo&) const = default;
};

struct Fuente_Lienzo {
  std::string Nombre = "Arial";
  int Tamano = 10;  // points
  bool Negrita = false;
  uint32_t Color = 0;
  bool operator==(const Fuente_Lienzo&) const = default;
};

struct Punto_Lienzo {
  int x = 0, y = 0;
  bool operator==(const Punto_Lienzo&) const = default;
};

struct Rect_Lienzo {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const Rect_Lienzo&) const = default;
};

struct Tamano_Texto {
  int cx = 0, cy = 0;
};

// A picture to stretch onto the page: where it came from (a file's path or a name) and its
// pixels. A canvas that only records keeps the origin.
struct Imagen_Lienzo {
  std::string Origen;
  std::shared_ptr<const QImage> Imagen;
};

// How a picture is combined with the page; only plain copying is used.
enum class Modo_Copia { Copia_Origen };

// The device capabilities the page geometry reads, by their Windows indexes.
enum Capacidad_Dispositivo : int {
  LOGPIXELSX = 88,
  LOGPIXELSY = 90,
  PHYSICALOFFSETX = 112,
  PHYSICALOFFSETY = 113,
};

class Lienzo_Impresion {
 public:
  virtual ~Lienzo_Impresion() = default;

  // The state every drawing call uses.
  Pluma_Lienzo Pluma;
  Pincel_Lienzo Pincel;
  Fuente_Lienzo Fuente;
  Modo_Copia CopyMode = Modo_Copia::Copia_Origen;
  // Giving the brush a colour makes it solid, as on the class library's canvas.
  void Poner_Color_Pincel(uint32_t color) {
    Pincel.Color = color;
    Pincel.Estilo = Estilo_Pincel::Solido;
  }

  // ---- The job -------------------------------------------------------------------------------
  std::string Titulo;
  virtual void BeginDoc() = 0;
  virtual void NewPage() = 0;
  virtual void EndDoc() = 0;
  virtual void Abort() = 0;
  virtual int Capacidad(Capacidad_Dispositivo indice) const = 0;
  virtual int PageWidth() const = 0;   // printable width, pixels
  virtual int PageHeight() const = 0;  // printable height, pixels

  // ---- Drawing -------------------------------------------------------------------------------
  // Outline with the pen, inside filled with the brush unless it is clear; right and bottom
  // are the edges just outside the rectangle.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  void Rectangle(const Rect_Lienzo& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual void Polygon(const std::vector<Punto_Lienzo>& puntos) = 0;
  // The text with its top-left corner at (x, y), in the font; the background is left alone.
  virtual void TextOut(int x, int y, const std::string& texto) = 0;
  // The text at (x, y) clipped to r; r is filled with the brush first when it is solid.
  virtual void TextRect(const Rect_Lienzo& r, int x, int y, const std::string& texto) = 0;
  virtual Tamano_Texto TextExtent(const std::string& texto) = 0;
  virtual void StretchDraw(const Rect_Lienzo& r, const Imagen_Lienzo& imagen) = 0;
};

// number × numerador / denominador rounded half away from zero (0 and -1 on a zero
// denominator, as the system call gives).
int MulDiv(int numero, int numerador, int denominador);
