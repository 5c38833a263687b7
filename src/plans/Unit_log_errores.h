// The import error list: the channels a spreadsheet import of channel plans left out, one row per
// channel with its plan, its name and why. Created at start as Ventana_LogErrores and kept; the
// import fills Log and shows it modeless, and it keeps its rows until the next import clears them.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

class TVentana_LogErrores : public QDialog {
  Q_OBJECT
 public:
  explicit TVentana_LogErrores(QWidget* Owner = nullptr);
  ~TVentana_LogErrores() override;

  QLabel* Label3;
  QTreeWidget* Log;  // columns "Plan", "Channel", "Error"
  QPushButton* BitBtn1;

  void BitBtn1Click();
};

extern TVentana_LogErrores* Ventana_LogErrores;
