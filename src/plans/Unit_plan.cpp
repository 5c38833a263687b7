/*
 * Builds and runs the new-plan dialog. The constructor lays out the name field, a yes/no choice of
 * copying another plan and the source list, then registers the first instance in Ventana_Plan. The
 * radio buttons enable or disable the source list. OK refuses a reserved source plan first, then
 * rejects a blank name or one already in Planes_Existentes before accepting.
 */
#include "Unit_plan.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "Aspecto.h"
#include "Campos_Dialogos.h"
#include "Comun_Dialogos.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Idioma.h"
#include "Textos_Pantalla.h"

TVentana_Plan* Ventana_Plan = nullptr;

namespace {
constexpr int Max_Nombre_Plan = 10;
// Plan_Reservado compares against these names exactly, letter case included.
const char* const Reservados[] = {"DirTV_SWM8", "FCC STD", "FCC IRC", "FCC HRC"};
const char* const Texto_No_Permitido = "Channel plan not allowed";

QString Texto(const char* espanol, const char* ingles) {
  return A_Pantalla(Texto_Idioma(espanol, ingles));
}
}  // namespace

bool Plan_Reservado(const QString& nombre) {
  for (const char* r : Reservados)
    if (nombre == QLatin1String(r)) return true;
  return false;
}

TVentana_Plan::TVentana_Plan(QWidget* Owner) : QDialog(Owner) {
  setObjectName("Ventana_Plan");
  Shape1 = Preparar_Dialogo(this, 420, 250);
  const QString titulo = Texto("Nuevo plan", "New plan");
  setWindowTitle(titulo);
  Label1 = Nombrado(new QLabel(titulo, this), "Label1");
  Label1->setGeometry(20, 16, 380, 22);
  QFont grande = Label1->font();
  grande.setBold(true);
  Label1->setFont(grande);
  Label2 = Nombrado(new QLabel(Texto("Nombre", "Name"), this), "Label2");
  Label2->setGeometry(20, 50, 80, 22);
  Edit_Nombre = Nombrado(new QLineEdit(this), "Edit_Nombre");
  Edit_Nombre->setGeometry(100, 48, 150, 24);
  Preparar_Nombre(Edit_Nombre, Max_Nombre_Plan);
  Edit_Nombre->installEventFilter(this);
  Label3 = Nombrado(new QLabel(Texto("\xBF" "Desea crear el plan de canales a partir de otro plan "
                                     "de la lista?",
                                     "Do you want to create a channel plan starting from another "
                                     "plan of the list?"),
                               this),
                    "Label3");
  Label3->setWordWrap(true);
  Label3->setGeometry(20, 82, 380, 36);
  RadioButton1 = Nombrado(new QRadioButton(Texto("S\xED", "Yes"), this), "RadioButton1");
  RadioButton1->setGeometry(40, 122, 80, 22);
  RadioButton2 = Nombrado(new QRadioButton(Texto("No", "No"), this), "RadioButton2");
  RadioButton2->setGeometry(140, 122, 80, 22);
  Label4 = Nombrado(new QLabel(Texto("Seleccione el plan", "Select the plan"), this), "Label4");
  Label4->setGeometry(20, 156, 130, 22);
  Combo_Planes = Nombrado(new QComboBox(this), "Combo_Planes");
  Combo_Planes->setGeometry(150, 154, 150, 24);
  BitBtn1 = Nombrado(new QPushButton(Texto("Aceptar", "Ok"), this), "BitBtn1");
  BitBtn1->setGeometry(90, 196, 100, 30);
  BitBtn1->setDefault(true);
  BitBtn2 = Nombrado(new QPushButton(Texto("Cancelar", "Cancel"), this), "BitBtn2");
  BitBtn2->setGeometry(230, 196, 100, 30);
  texto_vacio_ = Texto_Idioma("Es necesario indicar el nombre del plan",
                              "Necessary to indicate the name of the plan");
  texto_en_uso_ =
      Texto_Idioma("Ya existe un plan con ese nombre. Por favor, introduzca otro nombre",
                   "The plan name is already in use. Please enter another name");
  // Every slot starts empty. An empty slot never blocks a name, because Corrige_Nombre rejects a
  // blank name before comparing.
  Planes_Existentes.fill(QString());

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  // Checking either button, by hand or by the caller, sets the source list.
  connect(RadioButton1, &QRadioButton::toggled, this, [this] { RadioButton1Click(); });
  connect(RadioButton2, &QRadioButton::toggled, this, [this] { RadioButton1Click(); });
  Fuentes_Dialogo(this);
  // Only the first dialog made becomes the program's.
  if (!Ventana_Plan) Ventana_Plan = this;
}

TVentana_Plan::~TVentana_Plan() {
  // A dialog that was never registered leaves the global untouched.
  if (Ventana_Plan == this) Ventana_Plan = nullptr;
}

bool TVentana_Plan::Mostrar() { return Mostrar_Modal(this); }

bool TVentana_Plan::eventFilter(QObject* objeto, QEvent* evento) {
  // With Russian every character passes, so Cyrillic names can be typed.
  if (objeto == Edit_Nombre && Codigo_Idioma != "ru")
    return Filtrar_Tecla(Edit_Nombre, evento, Filtrar_Tecla_Nombre);
  return QDialog::eventFilter(objeto, evento);
}

// A checked Yes enables the source list; No disables it.
void TVentana_Plan::RadioButton1Click() { Combo_Planes->setEnabled(RadioButton1->isChecked()); }

bool TVentana_Plan::Corrige_Nombre() {
  const QString nombre = Edit_Nombre->text();
  // Only spaces counts as empty, but the comparison below uses the untrimmed text, so "TV "
  // differs from "TV".
  if (nombre.trimmed().isEmpty()) {
    Aviso_Dialogo(texto_vacio_);
    return false;
  }
  for (const QString& existente : Planes_Existentes) {
    if (nombre == existente) {
      Aviso_Dialogo(texto_en_uso_);
      return false;
    }
  }
  return true;
}

void TVentana_Plan::BitBtn1Click() {
  // The reserved source is refused before the name is checked. With No chosen, the combo's text is
  // never looked at. The notice stays in English whatever the language.
  if (RadioButton1->isChecked() && Plan_Reservado(Combo_Planes->currentText())) {
    ShowMessage(Texto_No_Permitido);
    return;
  }
  if (Corrige_Nombre()) accept();
}

void TVentana_Plan::BitBtn2Click() { reject(); }

TVentana_Plan& Dialogo_Plan(QWidget* dueno) {
  // The constructor registers the new dialog in Ventana_Plan; dueno becomes its Qt parent.
  if (!Ventana_Plan) new TVentana_Plan(dueno);
  return *Ventana_Plan;
}
