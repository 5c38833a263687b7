// The data-log report chooser: which spreadsheet report to make. Created once at start and kept
// for the run; the data-log window's report action prepares it with Preparar_Apertura, shows it
// modally and, on QDialog::Accepted, reads Tipo_Informe.
#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TImagen;

class TVentana_Informes : public QDialog {
  Q_OBJECT
 public:
  explicit TVentana_Informes(QWidget* Owner = nullptr);
  ~TVentana_Informes() override;

  // 0 basic workbook, 1 complete workbook, 2 SpreadsheetML file, 3 per-outlet workbook,
  // 4 per-outlet SpreadsheetML file. Kept from one showing to the next.
  int Tipo_Informe = 0;

  QFrame* Shape2;
  QLabel* Label1;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QRadioButton* RadioButton3;
  QRadioButton* RadioButton4;
  QRadioButton* RadioButton5;
  TImagen* Image1;
  TImagen* Image2;
  TImagen* Image3;
  TImagen* Image7;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QFrame* Panel_Basico;
  QFrame* Panel_Completo;
  QFrame* Panel_XML;
  QFrame* Panel_Tomas;
  QPlainTextEdit* Memo1;
  QPlainTextEdit* Memo2;
  QPlainTextEdit* Memo3;
  QPlainTextEdit* Memo4;
  QPlainTextEdit* Memo5;
  QLabel* Image4;
  QLabel* Image5;
  QLabel* Image6;
  QLabel* Image8;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;

  // What the opener does before showing it: the list-only size, no help panel, the first kind.
  void Preparar_Apertura();

  // The help pictures widen the window and show their panel, hiding the others.
  void Image1Click();
  void Image2Click();
  void Image3Click();
  void Image7Click();
  // Every close button, a panel losing the focus, the radio buttons (but the fifth) and a click
  // on the window narrow it again and hide every panel.
  void BitBtn1Click();
  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton3Click();
  void FormClick();
  void SpeedButton1Click();  // Aceptar
  void SpeedButton2Click();  // Cancelar

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void Mostrar_Panel(QFrame* panel);
  void Foco_Cambiado(QWidget* antes, QWidget* ahora);

  bool Cambiando_Paneles = false;
};

extern TVentana_Informes* Ventana_Informes;
