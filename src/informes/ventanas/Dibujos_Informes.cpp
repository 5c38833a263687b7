/*
 * Paints the report windows' pictures in code: every public maker fills a fresh pixmap of the
 * asked size, draws on it with its own QPainter and returns it. The helpers give the canvas,
 * centred text, a schematic sheet grid, verdict dots and a spectrum trace, which Dibujo_Muestra
 * combines into a sample of each report kind under a common title strip and border. The icons
 * scale a fixed design grid by a unit taken from `lado`; the wider pictures place things at fixed
 * pixels.
 */
#include "Dibujos_Informes.h"

#include <QPainter>
#include <QPainterPath>

#include "Aspecto.h"

namespace {
QPixmap Lienzo(QSize tamano, QColor fondo = Qt::transparent) {
  // A new QPixmap's pixels are undefined until filled, hence the fill; transparent by default so
  // the icons keep no background.
  QPixmap p(tamano);
  p.fill(fondo);
  return p;
}

// Leaves its font and pen on the painter for whatever is drawn next.
void Texto_Centrado(QPainter& g, const QRect& sitio, const QString& texto, int pixeles, bool negrita,
                    QColor color) {
  QFont f = g.font();
  f.setPixelSize(pixeles);
  f.setBold(negrita);
  g.setFont(f);
  g.setPen(color);
  g.drawText(sitio, Qt::AlignCenter, texto);
}

// A sheet's grid: a header row in the bar colour and `filas` rows below it.
void Rejilla(QPainter& g, const QRect& sitio, int columnas, int filas, QColor cabecera) {
  // Rows and columns are whole pixels: 125 pixels high with 5 rows gives 20-pixel rows and leaves
  // 5 blank pixels below the grid.
  const int alto_fila = sitio.height() / (filas + 1);
  const int ancho_columna = sitio.width() / columnas;
  g.fillRect(QRect(sitio.left(), sitio.top(), sitio.width(), alto_fila), cabecera);
  g.setPen(QColor(0xB0, 0xB0, 0xB0));
  // Going from 0 to filas + 1 draws filas + 2 lines: the top, the header's foot and one under each
  // row.
  for (int f = 0; f <= filas + 1; ++f)
    g.drawLine(sitio.left(), sitio.top() + f * alto_fila, sitio.right(), sitio.top() + f * alto_fila);
  // The vertical lines stop at the last row's line, not at the foot of `sitio`.
  for (int c = 0; c <= columnas; ++c)
    g.drawLine(sitio.left() + c * ancho_columna, sitio.top(), sitio.left() + c * ancho_columna,
               sitio.top() + (filas + 1) * alto_fila);
  // Short grey strokes stand for the values in the cells.
  g.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
  for (int f = 1; f <= filas; ++f)
    for (int c = 0; c < columnas; ++c) {
      const int y = sitio.top() + f * alto_fila + alto_fila / 2;
      const int x = sitio.left() + c * ancho_columna + 3;
      // The stroke takes 2, 3 or 4 sixths of the column by (f + c) % 3, so neighbouring cells
      // differ: with 40-pixel columns, row 1 column 0 gives 20 and column 1 gives 26.
      g.drawLine(x, y, x + ancho_columna * ((f + c) % 3 + 2) / 6, y);
    }
}

void Marca_Veredicto(QPainter& g, QPoint centro, int radio, QColor color) {
  g.setPen(Qt::NoPen);
  g.setBrush(color);
  g.drawEllipse(centro, radio, radio);
  g.setBrush(Qt::NoBrush);
}

void Traza_Espectro(QPainter& g, const QRect& sitio) {
  g.fillRect(sitio, QColor(0x10, 0x20, 0x30));
  g.setPen(QColor(0x30, 0x50, 0x60));
  for (int i = 1; i < 5; ++i) {
    g.drawLine(sitio.left(), sitio.top() + i * sitio.height() / 5, sitio.right(),
               sitio.top() + i * sitio.height() / 5);
    g.drawLine(sitio.left() + i * sitio.width() / 5, sitio.top(), sitio.left() + i * sitio.width() / 5,
               sitio.bottom());
  }
  QPainterPath traza;
  for (int x = 0; x < sitio.width(); ++x) {
    // Two channels standing above a noise floor.
    const double u = double(x) / sitio.width();
    // Between 20 and 35 percent and between 60 and 78 percent of the width the trace stands at 0.6
    // of the height, elsewhere at 0.1.
    const double canal = (u > 0.2 && u < 0.35) || (u > 0.6 && u < 0.78) ? 0.6 : 0.1;
    // A fixed jitter, the same in every picture: (x * 7919) % 13 runs from 0 to 12, so at most
    // 0.04 * 12 / 13 of the height is added; x = 1 gives 2, about 0.006.
    const double ruido = 0.04 * ((x * 7919) % 13) / 13.0;
    const QPointF p(sitio.left() + x, sitio.bottom() - (canal + ruido) * sitio.height());
    if (x == 0) traza.moveTo(p);
    else traza.lineTo(p);
  }
  g.setPen(QPen(QColor(0xF0, 0xE0, 0x40), 1.5));
  g.drawPath(traza);
}
}  // namespace

QPixmap Dibujo_Ayuda(int lado) {
  QPixmap p = Lienzo(QSize(lado, lado));
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  QRadialGradient brillo(lado * 0.35, lado * 0.3, lado * 0.7);
  brillo.setColorAt(0, QColor(0x7F, 0xB2, 0xF0));
  brillo.setColorAt(1, QColor(0x1F, 0x55, 0xA8));
  g.setBrush(brillo);
  g.setPen(QPen(QColor(0x15, 0x3D, 0x7A), 1.5));
  g.drawEllipse(QRectF(1.5, 1.5, lado - 3, lado - 3));
  // The mark is two thirds of the side high: 16 pixels on a 24-pixel icon.
  Texto_Centrado(g, QRect(0, 0, lado, lado), QStringLiteral("?"), lado * 2 / 3, true, Qt::white);
  return p;
}

QPixmap Dibujo_Muestra(Muestra_Informe muestra, QSize tamano) {
  QPixmap p = Lienzo(tamano, Qt::white);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  const QColor barra = Color_Windows(Color_Barras);
  const QColor verde(0x2E, 0x9E, 0x48), rojo(0xD0, 0x30, 0x30), ambar(0xF0, 0xA0, 0x20);
  const int w = tamano.width(), h = tamano.height();
  // The spreadsheet program's frame: a title strip and column letters.
  g.fillRect(0, 0, w, 14, QColor(0x21, 0x73, 0x46));
  Texto_Centrado(g, QRect(0, 0, w, 14), QStringLiteral("Quelto"), 9, true, Qt::white);
  switch (muestra) {
    case Muestra_Informe::Excel_Basico:
      Rejilla(g, QRect(6, 22, w - 12, h - 30), 5, 10, barra);
      break;
    case Muestra_Informe::Excel_Completo: {
      g.fillRect(QRect(6, 20, 40, 26), QColor(0x1F, 0x55, 0xA8));  // the company logo
      Texto_Centrado(g, QRect(6, 20, 40, 26), QStringLiteral("LOGO"), 9, true, Qt::white);
      g.setPen(QColor(0x60, 0x60, 0x60));
      for (int i = 0; i < 3; ++i) g.drawLine(54, 25 + i * 8, 54 + 60 + i * 10, 25 + i * 8);
      // The sheet stops 18 pixels from the right edge to leave room for the verdict dots centred
      // 10 pixels in.
      const QRect rejilla(6, 52, w - 24, h - 60);
      Rejilla(g, rejilla, 4, 8, barra);
      // The same row height Rejilla computes for 8 rows plus its header, so each dot sits in the
      // middle of its row.
      const int alto_fila = rejilla.height() / 9;
      const QColor marcas[] = {verde, verde, rojo, verde, ambar, verde, verde, rojo};
      for (int f = 0; f < 8; ++f)
        Marca_Veredicto(g, QPoint(w - 10, rejilla.top() + (f + 1) * alto_fila + alto_fila / 2), 4, marcas[f]);
      break;
    }
    case Muestra_Informe::XML: {
      Rejilla(g, QRect(6, 22, w - 12, h / 2 - 10), 4, 5, barra);
      g.fillRect(QRect(6, h / 2 + 18, w - 12, h / 2 - 26), QColor(0xF4, 0xF4, 0xF4));
      QFont f = g.font();
      f.setFamily(QStringLiteral("monospace"));
      f.setPixelSize(10);
      g.setFont(f);
      g.setPen(QColor(0x20, 0x40, 0x90));
      const char* lineas[] = {"<Workbook>", " <Worksheet>", "  <Table>", "   <Row>...</Row>"};
      // drawText with a point takes the baseline, so the lines stand 12 pixels apart starting 30
      // below the middle.
      int y = h / 2 + 30;
      for (const char* l : lineas) {
        g.drawText(10, y, QString::fromLatin1(l));
        y += 12;
      }
      break;
    }
    case Muestra_Informe::Por_Tomas: {
      int y = 20;
      const QColor marcas[] = {verde, rojo, verde};
      for (int t = 0; t < 3; ++t) {
        g.fillRect(QRect(6, y, w - 12, 12), barra);
        g.setPen(Qt::black);
        QFont f = g.font();
        f.setPixelSize(9);
        f.setBold(true);
        g.setFont(f);
        g.drawText(QRect(10, y, w - 20, 12), Qt::AlignVCenter, QStringLiteral("Toma %1").arg(t + 1));
        Marca_Veredicto(g, QPoint(w - 14, y + 6), 4, marcas[t]);
        Rejilla(g, QRect(6, y + 14, w - 12, 36), 4, 2, QColor(0xEE, 0xEE, 0xEE));
        // Each of the three outlet blocks, a 12-pixel title bar over a 2-row grid, gets a third of
        // the height below the strip.
        y += (h - 20) / 3;
      }
      break;
    }
    case Muestra_Informe::Excel_Graficas:
      g.setPen(QColor(0x60, 0x60, 0x60));
      for (int i = 0; i < 3; ++i) g.drawLine(8, 22 + i * 7, 8 + 80 + i * 20, 22 + i * 7);
      Traza_Espectro(g, QRect(8, 46, w - 16, h - 54));
      break;
    case Muestra_Informe::XML_Graficas: {
      const QRect rejilla(6, 22, w - 12, h - 30);
      Rejilla(g, rejilla, 2, 10, barra);
      g.setPen(QColor(0x20, 0x20, 0x20));
      QFont f = g.font();
      f.setPixelSize(9);
      f.setBold(true);
      g.setFont(f);
      // 11 is Rejilla's 10 rows plus its header, so the units fill the two header cells: MHz over
      // the left column, dBµV over the right.
      const int alto_fila = rejilla.height() / 11;
      g.drawText(QRect(rejilla.left(), rejilla.top(), rejilla.width() / 2, alto_fila), Qt::AlignCenter,
                 QStringLiteral("MHz"));
      g.drawText(QRect(rejilla.center().x(), rejilla.top(), rejilla.width() / 2, alto_fila), Qt::AlignCenter,
                 QStringLiteral("dB\u00B5V"));
      break;
    }
  }
  g.setPen(QColor(0x90, 0x90, 0x90));
  g.setBrush(Qt::NoBrush);
  g.drawRect(QRect(0, 0, w - 1, h - 1));
  return p;
}

QPixmap Dibujo_Antena(int lado) {
  QPixmap p = Lienzo(QSize(lado, lado));
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  // The antenna is designed on a 40-unit square: lado 40 gives u = 1, lado 80 gives u = 2.
  const double u = lado / 40.0;
  g.setPen(QPen(QColor(0x50, 0x50, 0x58), 2 * u));
  g.drawLine(QPointF(20 * u, 10 * u), QPointF(20 * u, 38 * u));  // the mast
  g.setPen(QPen(QColor(0x30, 0x30, 0x38), 1.6 * u));
  for (int i = 0; i < 5; ++i) {  // the elements of a Yagi, shorter towards the front
    // Five elements from y = 8u to 24u, their half-length falling from 14u to 6u.
    const double y = 8 * u + i * 4 * u;
    const double m = (14 - i * 2) * u;
    g.drawLine(QPointF(20 * u - m, y), QPointF(20 * u + m, y));
  }
  // The dish beside it.
  g.setPen(QPen(QColor(0x1F, 0x55, 0xA8), 1.5 * u));
  g.setBrush(QColor(0xC8, 0xD8, 0xF0));
  // Qt takes chord angles in sixteenths of a degree: a half-ellipse starting at 45 degrees, cut
  // straight across.
  g.drawChord(QRectF(24 * u, 22 * u, 14 * u, 14 * u), 45 * 16, 180 * 16);
  return p;
}

QPixmap Dibujo_Documento(int lado, bool impresora) {
  QPixmap p = Lienzo(QSize(lado, lado));
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  const double u = lado / 32.0;
  // The printer is a rounded body with one sheet going in above and one coming out below, and
  // returns before any page is drawn.
  if (impresora) {
    g.setPen(QPen(QColor(0x40, 0x40, 0x40), u));
    g.setBrush(QColor(0xD0, 0xD0, 0xD0));
    g.drawRoundedRect(QRectF(3 * u, 12 * u, 26 * u, 12 * u), 2 * u, 2 * u);
    g.setBrush(Qt::white);
    g.drawRect(QRectF(8 * u, 4 * u, 16 * u, 9 * u));
    g.drawRect(QRectF(8 * u, 20 * u, 16 * u, 9 * u));
    return p;
  }
  // A page with its corner turned and the word processor's blue "W".
  QPainterPath pagina;
  pagina.moveTo(6 * u, 2 * u);
  pagina.lineTo(21 * u, 2 * u);
  pagina.lineTo(27 * u, 8 * u);
  pagina.lineTo(27 * u, 30 * u);
  pagina.lineTo(6 * u, 30 * u);
  pagina.closeSubpath();
  g.setPen(QPen(QColor(0x50, 0x50, 0x50), u));
  g.setBrush(Qt::white);
  g.drawPath(pagina);
  g.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), u));
  for (int i = 0; i < 4; ++i) g.drawLine(QPointF(9 * u, (20 + i * 2.5) * u), QPointF(24 * u, (20 + i * 2.5) * u));
  g.fillRect(QRectF(2 * u, 7 * u, 15 * u, 12 * u), QColor(0x2B, 0x57, 0x9A));
  Texto_Centrado(g, QRectF(2 * u, 7 * u, 15 * u, 12 * u).toRect(), QStringLiteral("W"), int(10 * u), true,
                 Qt::white);
  return p;
}

QPixmap Dibujo_Menu_Tomas(QSize tamano) {
  QPixmap p = Lienzo(tamano, Qt::white);
  QPainter g(&p);
  const int w = tamano.width(), h = tamano.height();
  QFont f = g.font();
  f.setPixelSize(10);
  g.setFont(f);
  // The outlet list on the left, one outlet selected.
  g.setPen(QColor(0x90, 0x90, 0x90));
  // The list takes the left third; its six 16-pixel rows need about 100 pixels of height to show.
  g.drawRect(QRect(2, 2, w / 3, h - 5));
  for (int i = 0; i < 6; ++i) {
    const QRect fila(4, 4 + i * 16, w / 3 - 4, 15);
    if (i == 2) g.fillRect(fila, QColor(0x31, 0x6A, 0xC5));
    g.setPen(i == 2 ? Qt::white : Qt::black);
    g.drawText(fila.adjusted(4, 0, 0, 0), Qt::AlignVCenter, QStringLiteral("Toma %1").arg(i + 1));
  }
  // The popup menu opened on it, offering the measuring points in order.
  const QRect menu(w / 3 - 10, 30, w * 2 / 3 - 4, h - 34);
  g.fillRect(menu.translated(3, 3), QColor(0, 0, 0, 60));
  g.fillRect(menu, QColor(0xF5, 0xF5, 0xF5));
  g.setPen(QColor(0x80, 0x80, 0x80));
  g.drawRect(menu);
  const char* entradas[] = {"Entrada de la cabecera", "Salida de la cabecera", "Mejor toma del ramal 1",
                            "Peor toma del ramal 1"};
  for (int i = 0; i < 4; ++i) {
    const QRect fila(menu.left() + 1, menu.top() + 2 + i * 17, menu.width() - 2, 16);
    if (i == 0) g.fillRect(fila, Color_Windows(Color_Barras));
    g.setPen(Qt::black);
    g.drawText(fila.adjusted(8, 0, 0, 0), Qt::AlignVCenter, QString::fromLatin1(entradas[i]));
  }
  return p;
}

QPixmap Dibujo_Boton_Vertical(QSize tamano, const QString& texto, bool tablas) {
  QPixmap p = Lienzo(tamano, Color_Windows(Color_Fondo));
  QPainter g(&p);
  const int w = tamano.width(), h = tamano.height();
  // The data-log window: its list of measurements, and the vertical button at its edge.
  g.fillRect(QRect(0, 0, w, 16), Color_Windows(Color_Barras));
  QFont f = g.font();
  f.setPixelSize(10);
  g.setFont(f);
  g.setPen(Qt::black);
  g.drawText(QRect(4, 0, w - 8, 16), Qt::AlignVCenter, tablas ? QStringLiteral("Tablas ICT") : QStringLiteral("Medidas de la toma"));
  const QRect lista(6, 22, w - 44, h - 28);
  g.fillRect(lista, Qt::white);
  g.setPen(QColor(0xB0, 0xB0, 0xB0));
  for (int y = lista.top() + 16; y < lista.bottom(); y += 16) g.drawLine(lista.left(), y, lista.right(), y);
  g.drawRect(lista);
  // With `tablas` the list gains column lines at its quarters: 156 pixels wide from x = 6 gives
  // lines at 45, 84 and 123.
  if (tablas)
    for (int x = lista.left() + lista.width() / 4; x < lista.right(); x += lista.width() / 4)
      g.drawLine(x, lista.top(), x, lista.bottom());
  // The button is 26 pixels wide at the right edge, 6 pixels clear of the list.
  const QRect boton(w - 32, 22, 26, h - 28);
  g.setPen(QColor(0x60, 0x60, 0x60));
  g.setBrush(QColor(0xE8, 0xE8, 0xE8));
  g.drawRoundedRect(boton, 3, 3);
  // A ring shows which button the text means.
  g.setPen(QPen(QColor(0xD0, 0x30, 0x30), 2));
  g.setBrush(Qt::NoBrush);
  g.drawRoundedRect(boton.adjusted(-3, -3, 3, 3), 5, 5);
  g.save();
  // Turned -90 degrees about the button's centre, the text reads bottom to top; the rectangle
  // swaps width and height around the new origin, and save/restore keeps the turn from lasting.
  g.translate(boton.center());
  g.rotate(-90);
  g.setPen(Qt::black);
  g.drawText(QRect(-boton.height() / 2, -boton.width() / 2, boton.height(), boton.width()), Qt::AlignCenter, texto);
  g.restore();
  return p;
}

QPixmap Dibujo_Boton_Informe(int lado, const QString& texto, QColor color) {
  QPixmap p = Lienzo(QSize(lado, lado));
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
  g.setBrush(QColor(0xEC, 0xEC, 0xEC));
  g.drawRoundedRect(QRectF(1.5, 1.5, lado - 3, lado - 3), 5, 5);
  g.setPen(Qt::NoPen);
  g.setBrush(color);
  g.drawRoundedRect(QRectF(lado * 0.2, lado * 0.2, lado * 0.6, lado * 0.6), 3, 3);
  // One character is drawn at half the side, a longer text at a quarter: on a 32-pixel icon "W" is
  // 16 pixels and "PDF" 8.
  Texto_Centrado(g, QRect(0, 0, lado, lado), texto, lado / (texto.size() > 1 ? 4 : 2), true, Qt::white);
  return p;
}
