// The region chooser of the region change: Europe (30) or Australia/New Zealand (34). After OK
// its Tag holds the chosen code; the choice stays checked for the next showing.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

class TVentana_Zona : public QDialog {
  Q_OBJECT
 public:
  explicit TVentana_Zona(QWidget* Owner = nullptr);
  ~TVentana_Zona() override;

  void BitBtn1Click();  // OK
  void BitBtn2Click();  // Cancel
  // Shows the chooser modally, centred on its owner; true when OK was pressed.
  bool Elegir();

  int Tag = 0;
  QLabel* Label1;
  QRadioButton* RadioButton1;  // Australia/New Zeland, Tag 34
  QRadioButton* RadioButton2;  // Europe, Tag 30
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
};

// The chooser while it exists.
extern TVentana_Zona* Ventana_Zona;
