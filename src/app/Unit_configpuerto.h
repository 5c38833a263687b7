// The port dialog: the user chooses the meter's COM port. A choice takes effect at once in
// NumPuerto; OK also stores it in the settings. Created hidden at start, shown modeless.
#pragma once
#include <QDialog>
#include <string>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

// The last entry of the port list, "Otro" / "Other", looked up by the dialog's constructor.
extern std::string Texto_Otro;

class TVentana_ConfigPuerto : public QDialog {
  Q_OBJECT
 public:
  explicit TVentana_ConfigPuerto(QWidget* Owner = nullptr);
  ~TVentana_ConfigPuerto() override;

  QFrame* Shape1;
  QLabel* Image1;
  QLabel* Label1;
  QComboBox* Combo_Puerto;
  QFrame* Panel1;
  QRadioButton* RadioButton[12];  // RadioButton1 to RadioButton12
  QFrame* Shape2;
  QPushButton* BotonOK;

  // Rebuilds the port list: the ports the system lists, in its order, then "Other"; when the
  // list cannot be read, COM1 to COM32 that exist, the stored port when missing, then "Other".
  // Selects the stored port's entry, else the first.
  void FormShow();
  void Combo_PuertoChange();
  void Combo_PuertoSelect();
  void RadioButton1Click();
  void BotonOKClick();

 protected:
  void showEvent(QShowEvent* e) override;
};

extern TVentana_ConfigPuerto* Ventana_ConfigPuerto;
