/*
 * Lets the user pick the meter's COM port. Each showing rebuilds the drop-down from the system's
 * port list, or, when that list cannot be read, by probing COM1 to COM32. Picking an entry writes
 * its number to the global NumPuerto at once. Picking the "Other" entry reveals a grid of twelve
 * radio buttons whose clicks also set NumPuerto. OK writes NumPuerto to the configuration file and
 * closes the dialog.
 */
#include "Unit_configpuerto.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "Aspecto.h"
#include "Busqueda_Puerto.h"
#include "Dialogos.h"
#include "Fichero_Ini.h"
#include "Globales.h"
#include "Idioma.h"
#include "Puertos_COM.h"
#include "Textos_Pantalla.h"

// Filled in by the constructor in the current language. FormShow appends it as the last entry and
// Combo_PuertoSelect compares the chosen text with it, both through A_Pantalla, so the two match.
std::string Texto_Otro;
TVentana_ConfigPuerto* Ventana_ConfigPuerto = nullptr;

namespace {
// Highest number probed with Puerto_COM_Existe when the system's list cannot be read.
constexpr int Ultimo_Puerto_Sin_Lista = 32;

QFrame* Marco(QWidget* padre, const char* nombre, const QRect& sitio) {
  auto* f = Nombrado(new QFrame(padre), QString::fromLatin1(nombre));
  f->setGeometry(sitio);
  f->setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; }")
                       .arg(QString::fromLatin1(nombre), Color_Windows(Color_Barras).name()));
  return f;
}

int Numero_Entrada(const QString& entrada) { return Numero_Puerto_De_Nombre(entrada.toStdString()); }

// "COM5 (usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0)": the number, and the device beside it
// so the user can tell which one is the cable.
QString Entrada_Puerto(int numero) {
  QString entrada = QStringLiteral("COM") + QString::number(numero);
  const std::string dispositivo = Descripcion_Puerto_COM(numero);
  if (!dispositivo.empty()) entrada += QStringLiteral(" (") + QString::fromStdString(dispositivo) + ')';
  return entrada;
}
}  // namespace

// The title bar has no system buttons and the dialog stays above other windows. The constructor
// publishes itself in Ventana_ConfigPuerto.
TVentana_ConfigPuerto::TVentana_ConfigPuerto(QWidget* Owner)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowStaysOnTopHint) {
  Ventana_ConfigPuerto = this;
  setObjectName("Ventana_ConfigPuerto");
  setWindowTitle("Configuracion puerto");
  setFixedSize(300, 250);

  Shape1 = Marco(this, "Shape1", QRect(8, 8, 284, 234));
  Image1 = Nombrado(new QLabel(this), "Image1");
  Image1->setGeometry(20, 20, 32, 32);
  Image1->setPixmap(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
  Label1 = Nombrado(new QLabel(QStringLiteral("Seleccione el puerto:"), this), "Label1");
  QFont negrita = Label1->font();
  negrita.setBold(true);
  Label1->setFont(negrita);
  Label1->setGeometry(64, 28, 210, 20);
  Combo_Puerto = Nombrado(new QComboBox(this), "Combo_Puerto");
  Combo_Puerto->setEditable(false);
  Combo_Puerto->setGeometry(64, 56, 214, 24);  // room for the device beside the number
  Combo_Puerto->addItem(QStringLiteral("Seleccione el puerto"));
  Shape2 = Marco(this, "Shape2", QRect(20, 90, 260, 100));
  Panel1 = Nombrado(new QFrame(this), "Panel1");
  Panel1->setFrameShape(QFrame::NoFrame);
  Panel1->setGeometry(24, 94, 252, 92);
  // Twelve buttons, four per row: button i goes to column i % 4 and row i / 4, so RadioButton6 (i
  // = 5) sits at (66, 32). The names end in the port number, which RadioButton1Click reads back.
  for (int i = 0; i < 12; ++i) {
    const QString n = QString::number(i + 1);
    RadioButton[i] = Nombrado(new QRadioButton(QStringLiteral("COM") + n, Panel1),
                              QStringLiteral("RadioButton") + n);
    RadioButton[i]->move(4 + (i % 4) * 62, 4 + (i / 4) * 28);
    connect(RadioButton[i], &QRadioButton::clicked, this, &TVentana_ConfigPuerto::RadioButton1Click);
  }
  BotonOK = Nombrado(new QPushButton(QStringLiteral("OK"), this), "BotonOK");
  BotonOK->setGeometry(110, 205, 80, 26);
  connect(BotonOK, &QPushButton::clicked, this, &TVentana_ConfigPuerto::BotonOKClick);
  connect(Combo_Puerto, &QComboBox::currentIndexChanged, this,
          &TVentana_ConfigPuerto::Combo_PuertoChange);
  // activated fires only on a choice by the user, so the clearing and selecting in FormShow leave
  // NumPuerto as it is.
  connect(Combo_Puerto, &QComboBox::activated, this, &TVentana_ConfigPuerto::Combo_PuertoSelect);

  Poner_Fuentes_Idioma(this, Codigo_Idioma);
  Label1->setText(A_Pantalla(Texto_Idioma("Seleccione el puerto", "Select port")));
  setWindowTitle(A_Pantalla(Texto_Idioma("Configurar puerto", "Configure port")));
  Texto_Otro = Texto_Idioma("Otro", "Other");
  Panel1->hide();
  Shape2->hide();
}

TVentana_ConfigPuerto::~TVentana_ConfigPuerto() {
  if (Ventana_ConfigPuerto == this) Ventana_ConfigPuerto = nullptr;
}

// Runs on every show event, so the port list is rebuilt each time the dialog appears.
void TVentana_ConfigPuerto::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TVentana_ConfigPuerto::FormShow() {
  Combo_Puerto->clear();
  if (std::optional<std::vector<std::string>> lista = Leer_Lista_Puertos()) {
    int elegida = 0;
    for (const std::string& nombre : *lista) {
      // Entries not starting with "COM" are left out of the list.
      if (nombre.compare(0, 3, "COM") != 0) continue;
      const int n = Numero_Puerto_De_Nombre(nombre);
      Combo_Puerto->addItem(Entrada_Puerto(n));
      // The whole number is compared, so ports of three digits are found too.
      if (n == NumPuerto) elegida = Combo_Puerto->count() - 1;
    }
    // With no COM entry the combo is empty and nothing is selected (-1). Otherwise the stored
    // port's entry is selected, or the first entry.
    Combo_Puerto->setCurrentIndex(Combo_Puerto->count() ? elegida : -1);
  } else {
    int elegida = 0;
    bool presente = false;
    for (int n = 1; n <= Ultimo_Puerto_Sin_Lista; ++n) {
      if (!Puerto_COM_Existe(n)) continue;
      Combo_Puerto->addItem(Entrada_Puerto(n));
      if (n == NumPuerto) {
        elegida = Combo_Puerto->count() - 1;
        presente = true;
      }
    }
    // When probing did not find the stored port, it is appended after the ports found.
    if (!presente) Combo_Puerto->addItem(Entrada_Puerto(NumPuerto));
    Combo_Puerto->setCurrentIndex(elegida);
    // Without the system's list, a port can still be chosen by number.
    Combo_Puerto->addItem(A_Pantalla(Texto_Otro));
  }
  // A USB adapter's long name shows whole in the open list.
  Combo_Puerto->view()->setMinimumWidth(Combo_Puerto->view()->sizeHintForColumn(0) + 8);
  // Each showing starts with the radio grid hidden; only choosing "Other" reveals it.
  Panel1->hide();
  Shape2->hide();
}

void TVentana_ConfigPuerto::Combo_PuertoChange() {}

void TVentana_ConfigPuerto::Combo_PuertoSelect() {
  const QString entrada = Combo_Puerto->currentText();
  if (entrada == A_Pantalla(Texto_Otro)) {
    Panel1->show();
    Shape2->show();
    return;
  }
  NumPuerto = Numero_Entrada(entrada);
}

void TVentana_ConfigPuerto::RadioButton1Click() {
  auto* boton = qobject_cast<QRadioButton*>(sender());
  // sender() is null or not a radio button when this is called directly; an unchecked button
  // changes nothing.
  if (!boton || !boton->isChecked()) return;
  const QString nombre = boton->objectName();
  // The number follows the first 'n' of the object name: for "RadioButton7" that 'n' is at index
  // 10, so mid(11) is "7" and NumPuerto becomes 7.
  NumPuerto = nombre.mid(nombre.indexOf(QLatin1Char('n')) + 1).toInt();
}

// NumPuerto was already changed by the choice; this only stores it under ConfigPuerto/NumPuerto. A
// failed write is reported, and the dialog closes either way.
void TVentana_ConfigPuerto::BotonOKClick() {
  if (!Fichero_Ini(Fichero_Configuracion).Escribir_Entero("ConfigPuerto", "NumPuerto", NumPuerto))
    ShowMessage("Unable to write to " + Fichero_Configuracion);
  close();
}
