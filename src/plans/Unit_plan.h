// The new-plan dialog: the name of a new plan and, optionally, the plan of the band it starts as a
// copy of. Made once and reused; the caller fills Planes_Existentes and Combo_Planes, shows it
// with Mostrar and, after OK, reads Edit_Nombre, RadioButton1 and Combo_Planes.
#pragma once
#include <QDialog>
#include <QString>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TVentana_Plan : public QDialog {
  Q_OBJECT
 public:
  explicit TVentana_Plan(QWidget* Owner = nullptr);
  ~TVentana_Plan() override;

  // The names of every plan of the window, a single space in each other place: a new name must
  // differ from all of them (exactly, letter case included).
  std::array<QString, 100> Planes_Existentes;

  // Shows the dialog modally over its owner; true after OK.
  bool Mostrar();

  void BitBtn1Click();  // OK
  void BitBtn2Click();  // Cancel
  void RadioButton1Click();
  // True when the name may be used; otherwise shows why.
  bool Corrige_Nombre();

  QFrame* Shape1;
  QLabel *Label1, *Label2, *Label3, *Label4;
  QLineEdit* Edit_Nombre;
  QRadioButton *RadioButton1, *RadioButton2;
  QComboBox* Combo_Planes;
  QPushButton *BitBtn1, *BitBtn2;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  std::string texto_vacio_, texto_en_uso_;
};

// The plans that cannot be the source of a copy.
bool Plan_Reservado(const QString& nombre);

// The dialog of the program, made at start-up; made on first use when nothing made it.
extern TVentana_Plan* Ventana_Plan;
TVentana_Plan& Dialogo_Plan(QWidget* dueno);
