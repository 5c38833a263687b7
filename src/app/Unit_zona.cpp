/*
 * A modal chooser between two channel-plan regions, each radio button carrying its zone code in a
 * "Tag" property. Elegir centres the dialog on its owner and runs it. OK copies the checked
 * button's code into Tag and accepts; Cancel rejects and leaves Tag unchanged.
 */
#include "Unit_zona.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "Configuracion_Medidor.h"

TVentana_Zona* Ventana_Zona = nullptr;

namespace {
const char* const Propiedad_Tag = "Tag";
}

TVentana_Zona::TVentana_Zona(QWidget* Owner) : QDialog(Owner) {
  setObjectName("Ventana_Zona");
  setWindowTitle("Channel plan zones");
  setFixedSize(279, 260);
  Label1 = new QLabel("Select the new region:", this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(24, 24, 231, 20);
  RadioButton1 = new QRadioButton("Australia/New Zeland", this);
  RadioButton1->setObjectName("RadioButton1");
  RadioButton1->setProperty(Propiedad_Tag, Codigo_Zona_Australia);
  RadioButton1->setGeometry(40, 64, 200, 24);
  RadioButton2 = new QRadioButton("Europe", this);
  RadioButton2->setObjectName("RadioButton2");
  RadioButton2->setProperty(Propiedad_Tag, Codigo_Zona_Europa);
  RadioButton2->setGeometry(40, 104, 200, 24);
  BitBtn1 = new QPushButton("Ok", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setGeometry(32, 184, 96, 30);
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton("Cancel", this);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->setGeometry(150, 184, 96, 30);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  RadioButton2->setChecked(true);
  RadioButton1->setChecked(false);
  // Only the first instance becomes the global one, and the destructor clears it only for that
  // instance.
  if (!Ventana_Zona) Ventana_Zona = this;
}

TVentana_Zona::~TVentana_Zona() {
  if (Ventana_Zona == this) Ventana_Zona = nullptr;
}

void TVentana_Zona::BitBtn1Click() {
  // Australia's code when its button is checked, otherwise Europe's.
  Tag = (RadioButton1->isChecked() ? RadioButton1 : RadioButton2)->property(Propiedad_Tag).toInt();
  accept();
}

void TVentana_Zona::BitBtn2Click() { reject(); }

bool TVentana_Zona::Elegir() {
  if (QWidget* duenho = parentWidget()) {
    const QRect marco = duenho->frameGeometry();
    // Aligns the centres. For this 279 by 260 dialog rect().center() is (139, 129), so an owner
    // frame centred at (500, 400) puts the dialog at (361, 271).
    move(marco.center() - rect().center());
  }
  return exec() == QDialog::Accepted;
}
