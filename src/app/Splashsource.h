// The splash window shown while the program starts.
#pragma once
#include <QWidget>

class QLabel;

class TSplash : public QWidget {
  Q_OBJECT
 public:
  explicit TSplash(QWidget* Owner = nullptr);
  void FormShow();

  QLabel* Image1;
  QLabel* Image2;
  QLabel* Image3;
  QLabel* Image4;
  QLabel* Label_version;

 protected:
  void showEvent(QShowEvent* e) override;
};

// The splash window while one exists.
extern TSplash* Splash;
