// The printer canvas on a QPrinter, drawn with QPainter. The painter begins at the first drawing
// call, so a job that draws nothing prints no page. The device values come from the printer's
// resolution and from where its paint rectangle lies on the paper.
//
// A printout to a file (the printer's output file, a PDF chosen in the print dialog) is written
// like every other file of the user's: into a temporary beside it, which only Entregar puts in
// its place, once the job has ended whole and the PDF on disk is whole too (the writer drops its
// own write errors: a disk that fills midway leaves a short file). A job that fails, is
// cancelled, or is cut short by the program's end or a full disk leaves the user's file as it
// was, and no temporary.
//
//   QPrinter impresora(QPrinter::HighResolution);
//   if (!Elegir_Impresora(impresora)) return;   // the print dialog, through Dialogos
//   Lienzo_Impresora_Qt lienzo(impresora);
//   ... draw on lienzo ... lienzo.EndDoc();
//   if (whole && !lienzo.Entregar()) ...;       // errno tells why; the user's file is as it was
// A printer (or a file) that cannot be opened or given a new page throws std::runtime_error.
#pragma once
#include <QPainter>
#include <memory>
#include <string>

#include "Lienzo_Impresion.h"

class Escritura_Atomica;

class QPrinter;

class Lienzo_Impresora_Qt : public Lienzo_Impresion {
 public:
  explicit Lienzo_Impresora_Qt(QPrinter& impresora);
  ~Lienzo_Impresora_Qt() override;

  // After EndDoc of a job that printed all it should: a printout to a file takes the user's
  // file's place. True with nothing to do for a printer or a job that drew nothing; false, with
  // errno set and the user's file as it was, when the file could not be put in place or is not
  // a whole PDF on disk.
  bool Entregar();

  void BeginDoc() override;
  void NewPage() override;
  void EndDoc() override;
  void Abort() override;
  int Capacidad(Capacidad_Dispositivo indice) const override;
  int PageWidth() const override;
  int PageHeight() const override;

  void Rectangle(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Polygon(const std::vector<Punto_Lienzo>& puntos) override;
  void TextOut(int x, int y, const std::string& texto) override;
  void TextRect(const Rect_Lienzo& r, int x, int y, const std::string& texto) override;
  Tamano_Texto TextExtent(const std::string& texto) override;
  void StretchDraw(const Rect_Lienzo& r, const Imagen_Lienzo& imagen) override;

 private:
  QPainter& Pintor();  // begun on first use, with the canvas state applied
  void Aplicar_Estado(bool con_pincel);
  QFont Fuente_Qt() const;
  void Preparar_Fichero();  // the temporary a printout to a file goes into
  QPrinter& Impresora;
  std::string Fichero_;  // the user's file the printer was given, or empty for a printer
  std::unique_ptr<Escritura_Atomica> Escritura_;
  QPainter Pintor_;
  QPoint Posicion;
};

// The width in device pixels of a pen of `ancho` printer pixels on a printer of `ppp` dots per
// inch. The reports' pens are laid out for a 300 to 600 dpi printer; on a fine page (a 1200-dpi PDF)
// they would be hairlines that a 300-dpi office printer drops. A pen is never thinner than at
// 600 dpi, nor than one and a half dots at 300 dpi; width 0 counts as 1, as on the class
// library's canvas.
int Ancho_Pluma_Impresora(int ancho, int ppp);

// Shows the print dialog through Dialogos over the printer; an answer naming a file makes the
// printer write PDF there. False when the user cancels.
bool Elegir_Impresora(QPrinter& impresora);
