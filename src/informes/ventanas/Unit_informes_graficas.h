// The graph-log report chooser: a workbook (0) or a SpreadsheetML file (2). Created once at start
// and kept for the run; the graph-log window's report action prepares it with Preparar_Apertura,
// shows it modally and, on QDialog::Accepted, reads Tipo_Informe.
#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TImagen;

class TVentana_InformesGraficas : public QDialog {
  Q_OBJECT
 public:
  explicit TVentana_InformesGraficas(QWidget* Owner = nullptr);
  ~TVentana_InformesGraficas() override;

  // 0 workbook, 2 SpreadsheetML file; there is no 1. Kept from one showing to the next.
  int Tipo_Informe = 0;

  QFrame* Shape2;
  QLabel* Label1;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton3;
  TImagen* Image1;
  TImagen* Image2;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QFrame* Panel_Excel;
  QFrame* Panel_XML;
  QPlainTextEdit* Memo1;
  QPlainTextEdit* Memo2;
  QLabel* Image4;
  QLabel* Image3;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

  // What the opener does before showing it: the list-only size, no help panel, the first kind.
  void Preparar_Apertura();

  void Image1Click();  // widen, the workbook's help
  void Image2Click();  // widen, the SpreadsheetML file's help
  // The radio buttons and both close buttons narrow it and hide both panels.
  void RadioButton1Click();
  void RadioButton3Click();
  void BitBtn2Click();
  void SpeedButton1Click();  // Aceptar
  void SpeedButton2Click();  // Cancelar

 private:
  void Mostrar_Panel(QFrame* panel);
};

extern TVentana_InformesGraficas* Ventana_InformesGraficas;
