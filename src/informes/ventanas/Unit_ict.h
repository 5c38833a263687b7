// "Datos ICT": the installer describes the installation before the data-log window enters its
// certification mode. Created once at start and kept for the run; its controls keep their state
// from one showing to the next. It calculates and stores nothing; it only keeps its controls
// consistent with the kind of report. The certification start shows it modally and, on
// QDialog::Accepted, takes Valores().
#pragma once
#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

// What the certification start takes from the dialog.
struct Valores_ICT {
  int Tipo_Informe_ICT = 0;      // 0 ICT2, 1 ICT, 2 TDT
  int Num_Ramales = 1;           // 1 to 8
  bool Tiene_Sat = true;
  int Num_Antenas_Cabecera = 1;  // 1 to 8
  int Num_Verticales_FO = 0;     // 0 to 8
};

class TVentana_ICT : public QDialog {
  Q_OBJECT
 public:
  explicit TVentana_ICT(QWidget* Owner = nullptr);
  ~TVentana_ICT() override;

  QLabel* Image1;
  QLabel* Label4;
  QFrame* Shape1;
  QFrame* Panel2;
  QLabel* Label1;
  QComboBox* ComboBox2;  // kind of report
  QLabel* Label3;
  QComboBox* ComboBox1;  // branches
  QFrame* Panel3;
  QLabel* Label6;
  QComboBox* ComboBox4;  // fibre verticals
  QFrame* Panel1;
  QLabel* Label2;
  QRadioButton* RadioButton1;  // "Si"
  QRadioButton* RadioButton2;  // "No"
  QLabel* Label5;
  QComboBox* ComboBox3;  // antennas at the head-end input
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

  Valores_ICT Valores() const;

  void BitBtn1Click();  // Aceptar
  void BitBtn2Click();  // Cancelar: closes, the caller reads nothing
  // TDT has no satellite question and no fibre; ICT has no fibre.
  void ComboBox2Change();
  void RadioButton2Click() {}
  void ComboBox3Change() {}
};

extern TVentana_ICT* Ventana_ICT;
