/*
 * Builds a fixed-size, non-modal dialog that stays on top and explains in four numbered sections
 * how to mark measuring points, view the tables and generate a report. Each section is a frame, a
 * large bold number, a bold title over the frame's top line, a memo of fixed lines and a drawn
 * picture. The constructor records itself in the global Form1, and Close stores the "don't show
 * again" box in the settings before closing.
 */
#include "Unit_guia_ict.h"

#include "Ajuste_Ventanas.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include "Aspecto.h"
#include "Comun_Informes.h"
#include "Dibujos_Informes.h"
#include "Dialogos.h"
#include "Fichero_Ini.h"
#include "Globales.h"

TForm1* Form1 = nullptr;

namespace {
// Pixel heights of the bold section numbers and of the heading at the top; section titles use the
// design font's size instead.
constexpr int Alto_Numero = 24;
constexpr int Alto_Titulo = 13;

QLabel* Etiqueta_Negrita(QWidget* padre, const char* nombre, const QString& texto, QPoint sitio, int pixeles) {
  QLabel* l = Etiqueta(padre, QString::fromLatin1(nombre), texto, sitio);
  Poner_Fuente_Etiqueta(l, pixeles, true);
  // Sized after the font change, so the label fits its bold text rather than the size it had at
  // the design font.
  l->adjustSize();
  return l;
}

// A section's title sits on its frame's line and hides it, as a group's title does.
QLabel* Titulo_Seccion(QWidget* padre, const char* nombre, const QString& texto, QPoint sitio) {
  QLabel* l = Etiqueta_Negrita(padre, nombre, texto, sitio, Pixeles_Fuente_Diseno);
  l->setAutoFillBackground(true);
  return l;
}

// The memos were written line by line for their width: each line keeps to one line of the memo,
// the font narrowing where the desktop's font is wider than the design's.
QPlainTextEdit* Memo_Guia(QWidget* padre, const char* nombre, const QRect& sitio, const QStringList& lineas) {
  QPlainTextEdit* m = Memo(padre, QString::fromLatin1(nombre), sitio);
  m->setFrameShape(QFrame::NoFrame);
  m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m->setLineWrapMode(QPlainTextEdit::NoWrap);
  m->document()->setDocumentMargin(2);
  QPalette p = m->palette();
  p.setColor(QPalette::Base, Qt::white);
  m->setPalette(p);
  QFont f = m->font();
  // The lines may use the memo's width less 8 pixels; Memo1 is 521 wide, so its lines must fit in
  // 513. The lambda captures f by reference, so each pass measures every line at the size the loop
  // just set. The font loses one pixel per pass until the widest line fits or the size reaches 8,
  // where it stops even if a line is still too wide.
  const int sitio_texto = sitio.width() - 8;
  auto mas_ancha = [&] {
    int ancho = 0;
    for (const QString& l : lineas) ancho = std::max(ancho, QFontMetrics(f).horizontalAdvance(l));
    return ancho;
  };
  while (mas_ancha() > sitio_texto && f.pixelSize() > 8) f.setPixelSize(f.pixelSize() - 1);
  m->setFont(f);
  Anadir_Lineas(m, lineas);
  return m;
}
}  // namespace

TForm1::TForm1(QWidget* Owner) : QDialog(Owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  // The global points at the newest guide; the destructor clears it only while it still points
  // here.
  Form1 = this;
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Guía informes"));
  setModal(false);
  Poner_Fuente_Diseno(this);
  setFixedSize(604, 821);
  move(295, 160);
  Poner_Color(this, Color_Fondo);

  Shape4 = Forma(this, QStringLiteral("Shape4"), QRect(24, 8, 553, 32), Color_Barras, 2, true, true);
  Label4 = Etiqueta_Negrita(this, "Label4", QStringLiteral("Guía para la generación de informes de ICT"),
                            QPoint(56, 16), Alto_Titulo);

  // 1. Choosing the measuring points.
  Shape1 = Forma(this, QStringLiteral("Shape1"), QRect(24, 64, 553, 193), Color_Barras, 3, true);
  // Each section's number sits 10 pixels left of and above its frame's corner (frame at 24,64,
  // number at 14,54). Its title sits 8 pixels above the frame's top edge (56 against 64), on the
  // line.
  Label5 = Etiqueta_Negrita(this, "Label5", QStringLiteral("1"), QPoint(14, 54), Alto_Numero);
  Label1 = Titulo_Seccion(this, "Label1", QStringLiteral("Selección de los puntos de medida de la ICT:"), QPoint(48, 56));
  Memo1 = Memo_Guia(
      this, "Memo1", QRect(48, 80, 521, 73),
      {QStringLiteral("Para generar el informe ICT o TDT, debe indicar qué tomas de la lista Logs se corresponden con los "),
       QStringLiteral("diferentes puntos de medida de la instalación (entrada y salida de la cabecera, mejor y peor toma, etc.)"),
       QStringLiteral("Para ello basta con seleccionar la toma que desee y pulsar el botón derecho del ratón."),
       QStringLiteral("Entonces aparecerá un submenú que le irá indicando los puntos necesarios para la instalación de manera "),
       QStringLiteral("ordenada, es decir, primero la entrada de la cabecera, a continuación la salida, y por último las tomas.")});
  Image1 = Imagen(this, QStringLiteral("Image1"), QRect(120, 146, 321, 105), Dibujo_Menu_Tomas(QSize(321, 105)));

  // 2. The certification tables.
  Shape2 = Forma(this, QStringLiteral("Shape2"), QRect(24, 280, 273, 305), Color_Barras, 3, true);
  Label6 = Etiqueta_Negrita(this, "Label6", QStringLiteral("2"), QPoint(14, 270), Alto_Numero);
  Label2 = Titulo_Seccion(this, "Label2", QStringLiteral("Visualización tablas ICT:"), QPoint(49, 272));
  Memo2 = Memo_Guia(this, "Memo2", QRect(48, 296, 241, 49),
                    {QStringLiteral("Usted podrá ver las medidas ordenadas de la "),
                     QStringLiteral("manera que exige la ICT pulsando simplemete el "),
                     QStringLiteral("botón vertical que se muestra en la imagen:")});
  Image3 = Imagen(this, QStringLiteral("Image3"), QRect(32, 344, 257, 233),
                  Dibujo_Boton_Vertical(QSize(257, 233), QStringLiteral("Ver tablas ICT"), true));

  // 3. An outlet's measurements.
  Shape3 = Forma(this, QStringLiteral("Shape3"), QRect(304, 280, 273, 305), Color_Barras, 3, true);
  Label7 = Etiqueta_Negrita(this, "Label7", QStringLiteral("3"), QPoint(294, 270), Alto_Numero);
  Label3 = Titulo_Seccion(this, "Label3", QStringLiteral("Visualización de medidas de la toma:"), QPoint(329, 272));
  Memo3 = Memo_Guia(this, "Memo3", QRect(320, 296, 249, 49),
                    {QStringLiteral("Podrá volver a visualizar las medidas de cada toma, "),
                     QStringLiteral("pulsando el botón vertical \"Ver tablas medidas\", que "),
                     QStringLiteral("se muestra en la imagen:")});
  Image2 = Imagen(this, QStringLiteral("Image2"), QRect(312, 344, 257, 233),
                  Dibujo_Boton_Vertical(QSize(257, 233), QStringLiteral("Ver tablas medidas"), false));

  // 4. Generating the report.
  Shape5 = Forma(this, QStringLiteral("Shape5"), QRect(32, 608, 553, 113), Color_Barras, 3, true);
  Label9 = Etiqueta_Negrita(this, "Label9", QStringLiteral("4"), QPoint(22, 598), Alto_Numero);
  Label8 = Titulo_Seccion(this, "Label8", QStringLiteral("Generación del informe:"), QPoint(57, 600));
  Memo4 = Memo_Guia(
      this, "Memo4", QRect(48, 624, 529, 41),
      {QStringLiteral("Una vez que haya indicado todos los puntos de medida correspondientes a la ICT, podrá generar el "),
       QStringLiteral("informe en formato Word®, o en formato XML compatible con la aplicación Fenitel.Digital pulsando el botón "),
       QStringLiteral("correspondiente")});
  Image4 = Imagen(this, QStringLiteral("Image4"), QRect(248, 664, 49, 49),
                  Dibujo_Boton_Informe(49, QStringLiteral("W"), QColor(0x2B, 0x57, 0x9A)));
  Image5 = Imagen(this, QStringLiteral("Image5"), QRect(296, 664, 49, 49),
                  Dibujo_Boton_Informe(49, QStringLiteral("XML"), QColor(0xC0, 0x50, 0x20)));

  CheckBox1 = Nombrado(new QCheckBox(QStringLiteral("No volver a mostrar esta ventana"), this), QStringLiteral("CheckBox1"));
  CheckBox1->setGeometry(32, 736, 185, 17);
  Ensanchar_A_Su_Texto(CheckBox1);
  CheckBox1->setChecked(false);
  SpeedButton1 = Boton_Rapido(this, "SpeedButton1", "Cerrar", QRect(232, 744, 129, 41));
  connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);

  // On a laptop's screen the four sections scroll; the box and Close stay in sight.
  Ajustar_Textos(this);
  // A larger font widens the box's text into Close, beside it: Close makes way.
  if (const int libre = CheckBox1->geometry().right() + 8; SpeedButton1->x() < libre)
    SpeedButton1->move(libre, SpeedButton1->y());
  // The second value is taken from the box's final place, after the text fitting and the move
  // above: 4 pixels above its top, 732 with the box at 736.
  Desplazar_Si_No_Cabe(this, 0, CheckBox1->y() - 4);
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::Mostrar() {
  show();
  // If the guide is already open behind other windows, raise and activateWindow bring it to the
  // front with the focus; show alone would leave it where it is.
  raise();
  activateWindow();
}

void TForm1::SpeedButton1Click() {
  // A ticked box stores "0" (do not show the guide again) and an unticked one "1"; the value is
  // written on every click, whether it changed or not.
  const char* valor = CheckBox1->isChecked() ? "0" : "1";
  // A failed write is reported, but the dialog still closes.
  if (!Fichero_Ini(Fichero_Configuracion).Escribir_Texto("Guia ICT", "Ver_guia", valor))
    ShowMessage("Unable to write to " + Fichero_Configuracion);
  close();
}
