/*
 * Prints through a QPrinter behind the program's canvas interface. Each drawing call first turns
 * the canvas's pen, brush and font into QPainter settings, and the painter is begun only at the
 * first page or drawing. When the printer writes to a file, output goes to a temporary file from
 * Escritura_Atomica, and Entregar confirms it after the painter has ended. The expected order is
 * BeginDoc, then pages and drawing, then EndDoc or Abort, and last Entregar. Elegir_Impresora
 * shows the print dialog first.
 */
#include "Impresora_Qt.h"

#include <QFontMetrics>
#include <algorithm>
#include <cerrno>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <stdexcept>

#include "Carpetas.h"
#include "Dialogos.h"
#include "Pdf_Acabado.h"
#include "Textos_Pantalla.h"

namespace {
QColor Color_Qt(uint32_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

Qt::PenStyle Estilo_Qt(Estilo_Pluma estilo) {
  switch (estilo) {
    case Estilo_Pluma::Rayas: return Qt::DashLine;
    case Estilo_Pluma::Puntos: return Qt::DotLine;
    case Estilo_Pluma::Solido: break;
  }
  return Qt::SolidLine;
}
}  // namespace

// The pen width in dots is the largest of three values: the width given (at least 1), that width
// scaled up from 600 dpi, and 3 dots at 600 dpi scaled, all rounded up. For width 1 at 1200 dpi
// the values are 1, 2 and 6, so the result is 6. At 300 dpi they are 1, 1 and 2, so the result is
// 2.
int Ancho_Pluma_Impresora(int ancho, int ppp) {
  const int a = std::max(1, ancho);
  return std::max({a, (a * ppp + 599) / 600, (3 * ppp + 599) / 600});
}

// Fichero_ keeps the output name as it was given. An empty name means no file, and
// Preparar_Fichero then does nothing.
Lienzo_Impresora_Qt::Lienzo_Impresora_Qt(QPrinter& impresora)
    : Impresora(impresora), Fichero_(Ruta_De_Pantalla(impresora.outputFileName())) {}

// A job never delivered leaves its temporary behind only until here: Escritura_Atomica removes it.
Lienzo_Impresora_Qt::~Lienzo_Impresora_Qt() {
  if (Pintor_.isActive()) Pintor_.end();
}

// Must run before the painter begins, because begin opens the output named at that moment. The
// first call makes the temporary and points the printer at it, and later calls only check it
// again.
void Lienzo_Impresora_Qt::Preparar_Fichero() {
  if (Fichero_.empty()) return;
  if (!Escritura_) {
    Escritura_ = std::make_unique<Escritura_Atomica>(Fichero_);
    if (Escritura_->Abierta()) Impresora.setOutputFileName(Ruta_A_Pantalla(Escritura_->Ruta_Temporal()));
  }
  // Never the user's file itself, even when no temporary could be made beside it.
  if (!Escritura_->Abierta()) throw std::runtime_error("the file cannot be written");
}

QPainter& Lienzo_Impresora_Qt::Pintor() {
  if (!Pintor_.isActive()) {
    Preparar_Fichero();
    if (!Pintor_.begin(&Impresora)) throw std::runtime_error("the printer cannot be opened");
  }
  return Pintor_;
}

bool Lienzo_Impresora_Qt::Entregar() {
  if (!Escritura_) return true;
  // The painter's end writes the file's tail and closes it. The PDF writer drops its own write
  // errors (a disk that fills midway), so the file is judged by what reached the disk.
  if (Pintor_.isActive()) Pintor_.end();
  const bool hecho = Escritura_->Confirmar(Pdf_Acabado);
  // Destroying the writer may change errno, so the value Confirmar left is put back for the caller
  // to report.
  const int error = errno;
  Escritura_.reset();
  errno = error;
  return hecho;
}

void Lienzo_Impresora_Qt::BeginDoc() { Impresora.setDocName(A_Pantalla(Titulo)); }

// newPage needs an active painter, so one is begun here if none is.
void Lienzo_Impresora_Qt::NewPage() {
  Pintor();
  if (!Impresora.newPage()) throw std::runtime_error("the printer cannot start a page");
}

void Lienzo_Impresora_Qt::EndDoc() {
  if (Pintor_.isActive()) Pintor_.end();
}

void Lienzo_Impresora_Qt::Abort() {
  if (Pintor_.isActive()) {
    Impresora.abort();
    Pintor_.end();
  }
}

// The physical offsets are the top-left corner of the printable area in printer dots. Any other
// index gives 0.
int Lienzo_Impresora_Qt::Capacidad(Capacidad_Dispositivo indice) const {
  const int ppp = Impresora.resolution();
  const QRect pintable = Impresora.pageLayout().paintRectPixels(ppp);
  switch (indice) {
    case LOGPIXELSX:
    case LOGPIXELSY: return ppp;
    case PHYSICALOFFSETX: return pintable.left();
    case PHYSICALOFFSETY: return pintable.top();
  }
  return 0;
}

int Lienzo_Impresora_Qt::PageWidth() const {
  return Impresora.pageLayout().paintRectPixels(Impresora.resolution()).width();
}
int Lienzo_Impresora_Qt::PageHeight() const {
  return Impresora.pageLayout().paintRectPixels(Impresora.resolution()).height();
}

QFont Lienzo_Impresora_Qt::Fuente_Qt() const {
  QFont f(A_Pantalla(Fuente.Nombre));
  f.setPointSize(std::max(1, Fuente.Tamano));
  f.setBold(Fuente.Negrita);
  return f;
}

// Runs before every drawing because the canvas state may have changed since the last call. It also
// begins the painter, so the callers can then use Pintor_ directly.
void Lienzo_Impresora_Qt::Aplicar_Estado(bool con_pincel) {
  QPainter& p = Pintor();
  QPen pluma(Color_Qt(Pluma.Color));
  pluma.setWidth(Ancho_Pluma_Impresora(Pluma.Ancho, Impresora.resolution()));
  // As on the class library's canvas, only a hairline pen draws dashes or dots.
  pluma.setStyle(Pluma.Ancho > 1 ? Qt::SolidLine : Estilo_Qt(Pluma.Estilo));
  pluma.setJoinStyle(Qt::MiterJoin);
  p.setPen(pluma);
  if (con_pincel && Pincel.Estilo == Estilo_Pincel::Solido)
    p.setBrush(Color_Qt(Pincel.Color));
  else
    p.setBrush(Qt::NoBrush);
  p.setFont(Fuente_Qt());
}

void Lienzo_Impresora_Qt::Rectangle(int x1, int y1, int x2, int y2) {
  Aplicar_Estado(true);
  // The right and bottom edges are exclusive. Rectangle(0,0,10,10) covers dots 0 to 9, which is 10
  // dots wide.
  Pintor_.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void Lienzo_Impresora_Qt::MoveTo(int x, int y) { Posicion = {x, y}; }

void Lienzo_Impresora_Qt::LineTo(int x, int y) {
  Aplicar_Estado(false);
  Pintor_.drawLine(Posicion, QPoint(x, y));
  Posicion = {x, y};
}

void Lienzo_Impresora_Qt::Polygon(const std::vector<Punto_Lienzo>& puntos) {
  Aplicar_Estado(true);
  QPolygon poligono;
  for (const Punto_Lienzo& q : puntos) poligono << QPoint(q.x, q.y);
  Pintor_.drawPolygon(poligono);
}

// y is the top of the text, while drawText takes the baseline, hence the added ascent. The pen
// becomes the font colour after Aplicar_Estado has set the canvas pen.
void Lienzo_Impresora_Qt::TextOut(int x, int y, const std::string& texto) {
  Aplicar_Estado(false);
  const QString t = A_Pantalla(texto);
  const QFontMetrics m(Pintor_.font(), &Impresora);
  const QRect caja(x, y, m.horizontalAdvance(t), m.height());
  // As on the class library's canvas, a solid brush is the text's background.
  if (Pincel.Estilo == Estilo_Pincel::Solido) Pintor_.fillRect(caja, Color_Qt(Pincel.Color));
  Pintor_.setPen(Color_Qt(Fuente.Color));
  Pintor_.drawText(QPoint(x, y + m.ascent()), t);
}

void Lienzo_Impresora_Qt::TextRect(const Rect_Lienzo& r, int x, int y, const std::string& texto) {
  Aplicar_Estado(false);
  const QRect caja(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
  // save and restore keep the clip from applying to later drawing.
  Pintor_.save();
  Pintor_.setClipRect(caja);
  if (Pincel.Estilo == Estilo_Pincel::Solido) Pintor_.fillRect(caja, Color_Qt(Pincel.Color));
  Pintor_.setPen(Color_Qt(Fuente.Color));
  const QFontMetrics m(Pintor_.font(), &Impresora);
  Pintor_.drawText(QPoint(x, y + m.ascent()), A_Pantalla(texto));
  Pintor_.restore();
}

// Measures with the printer's metrics, so it works before the painter has begun.
Tamano_Texto Lienzo_Impresora_Qt::TextExtent(const std::string& texto) {
  const QFontMetrics m(Fuente_Qt(), &Impresora);
  return {m.horizontalAdvance(A_Pantalla(texto)), m.height()};
}

void Lienzo_Impresora_Qt::StretchDraw(const Rect_Lienzo& r, const Imagen_Lienzo& imagen) {
  // A missing or empty image draws nothing and does not begin the painter.
  if (!imagen.Imagen || imagen.Imagen->isNull()) return;
  Pintor().drawImage(QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)), *imagen.Imagen);
}

// Returns false when the dialog is cancelled. When the dialog names a file, the printer switches
// to PDF output into that file.
bool Elegir_Impresora(QPrinter& impresora) {
  std::string fichero_pdf;
  if (!Dialogos_Programa().Imprimir(impresora, fichero_pdf)) return false;
  if (!fichero_pdf.empty()) {
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(QString::fromLocal8Bit(fichero_pdf.c_str()));
  }
  return true;
}
