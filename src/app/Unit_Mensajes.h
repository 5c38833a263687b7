// A plain message form that the program creates at start and never shows.
#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

class TForm2 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* Owner = nullptr);

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Image1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
};

extern TForm2* Form2;
