/*
 * Makes the report windows' widgets: each maker creates a Qt control under `padre`, which owns it
 * as its Qt parent, places it at a fixed design rectangle and returns the raw pointer. Forma keeps
 * its colour in a dynamic property that Color_Forma reads back, and Crear_Panel_Ayuda builds a
 * help panel from Memo and Imagen.
 */
#include "Comun_Informes.h"

#include <QFontMetrics>
#include <QFrame>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "Aspecto.h"
#include "Textos_Pantalla.h"

namespace {
// Forma writes and Color_Forma reads the colour under this one property name, so both must use it.
const char* const Propiedad_Color = "quelto_color_forma";
}  // namespace

void Poner_Fuente_Diseno(QWidget* ventana) {
  QFont f = ventana->font();
  f.setFamily(QString::fromLatin1(Familia_Occidental));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(Pixeles_Fuente_Diseno);
  ventana->setFont(f);
}

void Poner_Fuente_Etiqueta(QLabel* etiqueta, int pixeles, bool negrita) {
  QFont f = etiqueta->font();
  f.setPixelSize(pixeles);
  f.setBold(negrita);
  etiqueta->setFont(f);
}

TImagen::TImagen(QWidget* padre) : QLabel(padre) { setCursor(Qt::PointingHandCursor); }

// Accepting the press too keeps it from the parent; Qt then sends the matching release to this
// picture.
void TImagen::mousePressEvent(QMouseEvent* e) { e->accept(); }

// The click is the picture's own: it does not reach the window under it.
void TImagen::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  // A press inside released outside the picture emits nothing, as with a push button, and so does
  // any other button.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Pulsada();
}

static void Preparar_Imagen(QLabel* l, const QString& nombre, const QRect& sitio, const QPixmap& dibujo) {
  l->setObjectName(nombre);
  l->setGeometry(sitio);
  l->setScaledContents(true);
  l->setPixmap(dibujo);
}

QLabel* Imagen(QWidget* padre, const QString& nombre, const QRect& sitio, const QPixmap& dibujo) {
  auto* l = new QLabel(padre);
  Preparar_Imagen(l, nombre, sitio, dibujo);
  return l;
}

TImagen* Imagen_Pulsable(QWidget* padre, const QString& nombre, const QRect& sitio, const QPixmap& dibujo) {
  auto* l = new TImagen(padre);
  Preparar_Imagen(l, nombre, sitio, dibujo);
  return l;
}

QRadioButton* Opcion(QWidget* padre, const char* nombre, const char* texto, const QRect& sitio) {
  auto* r = Nombrado(new QRadioButton(A_Pantalla(texto), padre), QString::fromLatin1(nombre));
  r->setGeometry(sitio);
  return r;
}

void Ensanchar_A_Su_Texto(QWidget* control) {
  // Only grows, and keeps the height: a 60-pixel control whose text asks for 75 becomes 75 wide,
  // one asking for 50 stays 60.
  control->resize(std::max(control->width(), control->sizeHint().width()), control->height());
}

QToolButton* Boton_Rapido(QWidget* padre, const char* nombre, const char* texto, const QRect& sitio) {
  auto* b = Nombrado(new QToolButton(padre), QString::fromLatin1(nombre));
  b->setText(QString::fromLatin1(texto));
  b->setGeometry(sitio);
  return b;
}

QFrame* Forma(QWidget* padre, const QString& nombre, const QRect& sitio, uint32_t color, int ancho,
              bool redondeada, bool relleno) {
  auto* f = Nombrado(new QFrame(padre), nombre);
  f->setGeometry(sitio);
  const QString c = Color_Windows(color).name();
  // The "#name" selector keeps the rule to this frame, so its children take no border; the corners
  // are 8 pixels when rounded, and the inside is transparent unless `relleno`.
  f->setStyleSheet(QStringLiteral("#%1 { border: %2px solid %3; border-radius: %4px; background: %5; }")
                       .arg(nombre)
                       .arg(ancho)
                       .arg(c)
                       .arg(redondeada ? 8 : 0)
                       .arg(relleno ? c : QStringLiteral("transparent")));
  f->setProperty(Propiedad_Color, Color_Windows(color));
  // The outline is only drawn; clicks go through to what lies under it.
  f->setAttribute(Qt::WA_TransparentForMouseEvents);
  return f;
}

// A frame not made by Forma has no such property and gives a default, invalid QColor.
QColor Color_Forma(const QFrame* forma) { return forma->property(Propiedad_Color).value<QColor>(); }

QPlainTextEdit* Memo(QWidget* padre, const QString& nombre, const QRect& sitio) {
  auto* m = Nombrado(new QPlainTextEdit(padre), nombre);
  m->setGeometry(sitio);
  m->setReadOnly(true);
  m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  return m;
}

void Anadir_Lineas(QPlainTextEdit* memo, const QStringList& lineas) {
  for (const QString& l : lineas) memo->appendPlainText(l);
  // The view goes back to the first line rather than staying on the last one appended.
  memo->moveCursor(QTextCursor::Start);
}

QStringList Lineas(const QPlainTextEdit* memo) {
  const QString texto = memo->toPlainText();
  // An empty memo gives an empty list, not a list of one empty line as splitting would.
  return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
}

QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto, QPoint sitio) {
  auto* l = Nombrado(new QLabel(texto, padre), nombre);
  l->move(sitio);
  l->adjustSize();
  return l;
}

void Alinear_A_La_Derecha(QLabel* etiqueta, int derecha, int izquierda_minima) {
  QFont f = etiqueta->font();
  const int sitio = derecha - izquierda_minima;
  // With `izquierda_minima` 120 and `derecha` 200, a text 95 pixels wide loses a pixel of height
  // at a time until it measures 80 or less, or the font is down to 8 pixels.
  while (QFontMetrics(f).horizontalAdvance(etiqueta->text()) > sitio && f.pixelSize() > 8)
    f.setPixelSize(f.pixelSize() - 1);
  etiqueta->setFont(f);
  // Two pixels of slack but never past the room, so a text still too wide at 8 pixels is cut; a
  // 60-pixel text ending at 200 starts at 138.
  const int ancho = std::min(QFontMetrics(f).horizontalAdvance(etiqueta->text()) + 2, sitio);
  etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  etiqueta->setGeometry(derecha - ancho, etiqueta->y(), ancho, etiqueta->sizeHint().height());
}

Panel_Ayuda Crear_Panel_Ayuda(QWidget* padre, const QString& panel, const QString& memo,
                              const QString& imagen, const QString& boton, const QRect& sitio,
                              const QPixmap& muestra) {
  Panel_Ayuda p;
  p.Panel = Nombrado(new QFrame(padre), panel);
  p.Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  p.Panel->setLineWidth(1);
  p.Panel->setAutoFillBackground(true);
  p.Panel->setGeometry(sitio);
  // A click on the panel is the panel's, not the window's.
  p.Panel->setAttribute(Qt::WA_NoMousePropagation);
  // Positions are inside the panel; the close button reaches 443 by 225, so the panel needs at
  // least that size to show it whole.
  p.Memo = Memo(p.Panel, memo, QRect(8, 8, 209, 217));
  p.Imagen = Imagen(p.Panel, imagen, QRect(224, 8, 217, 185), muestra);
  p.Cerrar = Nombrado(new QPushButton(QStringLiteral("Cerrar"), p.Panel), boton);
  p.Cerrar->setGeometry(400, 200, 43, 25);
  p.Cerrar->setAutoDefault(false);  // Enter does not close a panel behind the user's back
  QWidget::setTabOrder(p.Memo, p.Cerrar);
  p.Panel->hide();
  return p;
}
