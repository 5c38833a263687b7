/*
 * Builds the "Datos ICT" dialog, which asks for the report type, the branches, the fibre
 * verticals, satellite reception and the head-end antennas, and hands them back through Valores as
 * one Valores_ICT. The constructor records itself in the global Ventana_ICT and connects the
 * buttons and lists. Choosing the report type enables or greys the satellite question and the
 * fibre-verticals list, and Valores reads those controls in whatever state they were left.
 */
#include "Unit_ict.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include "Aspecto.h"
#include "Comun_Informes.h"
#include "Dibujos_Informes.h"

TVentana_ICT* Ventana_ICT = nullptr;

namespace {
// Fills the list with the numbers desde..hasta in order, so index i shows desde + i. The first is
// selected: 0 for ComboBox4 (0..8), 1 for the others (1..8).
QComboBox* Lista(QWidget* padre, const char* nombre, int desde, int hasta, const QRect& sitio) {
  auto* c = Nombrado(new QComboBox(padre), QString::fromLatin1(nombre));
  c->setEditable(false);
  for (int n = desde; n <= hasta; ++n) c->addItem(QString::number(n));
  c->setGeometry(sitio);
  c->setCurrentIndex(0);
  return c;
}

QFrame* Panel_Liso(QWidget* padre, const char* nombre, const QRect& sitio) {
  auto* p = Nombrado(new QFrame(padre), QString::fromLatin1(nombre));
  p->setFrameShape(QFrame::NoFrame);
  p->setGeometry(sitio);
  return p;
}

// Sets the colour in the active, inactive and disabled groups alike, so the chosen colour shows
// whether or not the widget is enabled.
void Poner_Color_Texto(QWidget* w, const QColor& color) {
  QPalette p = w->palette();
  for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(grupo, QPalette::WindowText, color);
    p.setColor(grupo, QPalette::ButtonText, color);
  }
  w->setPalette(p);
}

// The desktop's colour for text that cannot be used.
QColor Color_Texto_Gris() { return QApplication::palette().color(QPalette::Disabled, QPalette::WindowText); }

// Reads the shown text, not the index: at index 3, ComboBox4 gives 3 and ComboBox1 gives 4.
int Numero(const QComboBox* lista) { return lista->currentText().toInt(); }
}  // namespace

TVentana_ICT::TVentana_ICT(QWidget* Owner) : QDialog(Owner) {
  Ventana_ICT = this;
  setObjectName(QStringLiteral("Ventana_ICT"));
  setWindowTitle(QStringLiteral("Datos ICT"));
  Poner_Fuente_Diseno(this);
  setFixedSize(456, 328);
  move(928, 118);

  Image1 = Imagen(this, QStringLiteral("Image1"), QRect(0, 8, 41, 41), Dibujo_Antena(41));
  Shape1 = Forma(this, QStringLiteral("Shape1"), QRect(8, 32, 433, 209), Color_Barras, 3, false);
  // The picture was made before the frame, which as a later sibling would cover it; raising puts
  // the picture back on top.
  Image1->raise();
  Label4 = Etiqueta(this, QStringLiteral("Label4"), QStringLiteral("Información ICT:"), QPoint(48, 24));
  Poner_Fuente_Etiqueta(Label4, Pixeles_Fuente_Diseno, true);
  Label4->adjustSize();
  Label4->setAutoFillBackground(true);  // over the frame's line, as a group's title

  Panel2 = Panel_Liso(this, "Panel2", QRect(16, 56, 417, 177));
  // Each label ends just before its list; the lists stand in one column.
  Label1 = Etiqueta(Panel2, QStringLiteral("Label1"), QStringLiteral("Tipo de informe:"), QPoint(224, 10));
  ComboBox2 = Nombrado(new QComboBox(Panel2), QStringLiteral("ComboBox2"));
  ComboBox2->addItems({QStringLiteral("ICT2"), QStringLiteral("ICT"), QStringLiteral("TDT")});
  ComboBox2->setGeometry(320, 8, 57, 21);
  ComboBox2->setCurrentIndex(0);
  // Each right edge is 4 pixels short of its list's x: 320 gives 316 here, 322 gives 318 below,
  // and 314 gives 310 in Panel3.
  Alinear_A_La_Derecha(Label1, 316);
  Label3 = Etiqueta(Panel2, QStringLiteral("Label3"), QStringLiteral("Número de ramales de la instalación:"),
                    QPoint(136, 40));
  ComboBox1 = Lista(Panel2, "ComboBox1", 1, 8, QRect(322, 36, 55, 21));
  Alinear_A_La_Derecha(Label3, 318);
  // Panel3 sits 8 pixels into Panel2, so its list at 314 lands at 322 in Panel2, the same x as
  // ComboBox1 and ComboBox3; all four lists end at 377.
  Panel3 = Panel_Liso(Panel2, "Panel3", QRect(8, 64, 369, 41));
  Label6 = Etiqueta(Panel3, QStringLiteral("Label6"), QStringLiteral("Número de verticales de fibra óptica:"),
                    QPoint(128, 8));
  ComboBox4 = Lista(Panel3, "ComboBox4", 0, 8, QRect(314, 4, 55, 21));
  Alinear_A_La_Derecha(Label6, 310);
  Panel1 = Panel_Liso(Panel2, "Panel1", QRect(2, 104, 413, 25));
  Label2 = Etiqueta(Panel1, QStringLiteral("Label2"),
                    QStringLiteral("¿La instalación tiene sistemas de captación de señales satélite?"), QPoint(8, 4));
  RadioButton1 = Nombrado(new QRadioButton(QStringLiteral("Si"), Panel1), QStringLiteral("RadioButton1"));
  RadioButton1->setGeometry(321, 2, 36, 21);
  RadioButton2 = Nombrado(new QRadioButton(QStringLiteral("No"), Panel1), QStringLiteral("RadioButton2"));
  RadioButton2->setGeometry(357, 2, 44, 21);
  RadioButton1->setChecked(true);
  Alinear_A_La_Derecha(Label2, 318, 4);
  Label5 = Etiqueta(Panel2, QStringLiteral("Label5"), QStringLiteral("Número de antenas a la entrada de la cabecera:"),
                    QPoint(80, 140));
  ComboBox3 = Lista(Panel2, "ComboBox3", 1, 8, QRect(322, 136, 55, 21));
  Alinear_A_La_Derecha(Label5, 318);

  BitBtn1 = Nombrado(new QPushButton(QStringLiteral("Aceptar"), this), QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(16, 256, 75, 25);
  BitBtn2 = Nombrado(new QPushButton(QStringLiteral("Cancelar"), this), QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(360, 256, 75, 25);
  for (QPushButton* b : {BitBtn1, BitBtn2}) b->setAutoDefault(false);

  // Tab runs Aceptar, report type, branches, the Si answer, head-end antennas, fibre verticals,
  // then Cancelar. The fibre list comes after the antennas although it stands above them.
  setTabOrder(BitBtn1, ComboBox2);
  setTabOrder(ComboBox2, ComboBox1);
  setTabOrder(ComboBox1, RadioButton1);
  setTabOrder(RadioButton1, ComboBox3);
  setTabOrder(ComboBox3, ComboBox4);
  setTabOrder(ComboBox4, BitBtn2);

  connect(BitBtn1, &QPushButton::clicked, this, &TVentana_ICT::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TVentana_ICT::BitBtn2Click);
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TVentana_ICT::ComboBox2Change);
  connect(RadioButton2, &QRadioButton::clicked, this, &TVentana_ICT::RadioButton2Click);
  connect(ComboBox3, &QComboBox::currentIndexChanged, this, &TVentana_ICT::ComboBox3Change);
}

TVentana_ICT::~TVentana_ICT() {
  if (Ventana_ICT == this) Ventana_ICT = nullptr;
}

Valores_ICT TVentana_ICT::Valores() const {
  // Tipo_Informe_ICT is the list index (0 ICT2, 1 ICT, 2 TDT), and Tiene_Sat is true only while Si
  // is checked.
  return {.Tipo_Informe_ICT = ComboBox2->currentIndex(),
          .Num_Ramales = Numero(ComboBox1),
          .Tiene_Sat = RadioButton1->isChecked(),
          .Num_Antenas_Cabecera = Numero(ComboBox3),
          .Num_Verticales_FO = Numero(ComboBox4)};
}

void TVentana_ICT::BitBtn1Click() { done(QDialog::Accepted); }

// Closing a dialog that is showing rejects it.
void TVentana_ICT::BitBtn2Click() { close(); }

void TVentana_ICT::ComboBox2Change() {
  const int tipo = ComboBox2->currentIndex();
  // TDT (index 2) disables the satellite row, greys its texts and forces No. Any other type
  // enables the row and turns its texts black but keeps the checked answer, so after leaving TDT
  // the answer stays No until changed.
  const bool tdt = tipo == 2;
  Panel1->setEnabled(!tdt);
  const QColor texto = tdt ? Color_Texto_Gris() : QColor(Qt::black);
  for (QWidget* w : std::initializer_list<QWidget*>{Label2, RadioButton1, RadioButton2}) Poner_Color_Texto(w, texto);
  if (tdt) {
    RadioButton2->setChecked(true);
    RadioButton1->setChecked(false);
  }
  // Only ICT2 (index 0) lets the fibre verticals be chosen; the list keeps its value while
  // disabled, and Valores still reads it.
  ComboBox4->setEnabled(tipo == 0);
}
