// The about box, shown modally from the Help menu.
#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// Every widget is created with a parent in the constructor and freed through it. The members are
// public so that code outside the class can reach them.
class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* Owner = nullptr);
  void FormCreate();
  void FormActivate();
  void OKButtonClick();

  QFrame* Panel1;
  QLabel* Image1;
  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* Version;
  QLabel* Copyright;
  QLabel* Comments;
  QLabel* Label1;
  QLabel* InfoVersion;
  QLabel* Image2;
  QLabel* Image3;
  QPushButton* OKButton;

 protected:
  void showEvent(QShowEvent* e) override;
};

extern TAboutBox* AboutBox;
