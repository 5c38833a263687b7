// "Guía informes": a one-page guide to producing a certification report from the data logs. Its
// only button closes it and records in the settings whether to show it again (section
// "Guia ICT", key "Ver_guia": "0" no, "1" yes). Created once at start and kept for the run;
// closing hides it, and closing by the title bar records nothing.
#pragma once
#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QToolButton;

class TForm1 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* Owner = nullptr);
  ~TForm1() override;

  QFrame* Shape4;
  QLabel* Label4;
  QLabel* Label5;
  QFrame* Shape1;
  QLabel* Label1;
  QPlainTextEdit* Memo1;
  QLabel* Image1;
  QLabel* Label6;
  QFrame* Shape2;
  QLabel* Label2;
  QPlainTextEdit* Memo2;
  QLabel* Image3;
  QLabel* Label7;
  QFrame* Shape3;
  QLabel* Label3;
  QPlainTextEdit* Memo3;
  QLabel* Image2;
  QLabel* Label9;
  QFrame* Shape5;
  QLabel* Label8;
  QPlainTextEdit* Memo4;
  QLabel* Image4;
  QLabel* Image5;
  QCheckBox* CheckBox1;
  QToolButton* SpeedButton1;

  // Nothing in the program opens the guide yet; this shows it (not modal, on top).
  void Mostrar();
  void SpeedButton1Click();
};

extern TForm1* Form1;
