// The meter-files frame docked at the right of the main window: what the last meter reading
// found, and the buttons that download it.
#pragma once
#include <QFrame>

class QLabel;
class QToolButton;
class QGroupBox;
class QTreeWidget;
class QCheckBox;
class QMenu;
class QAction;

class TDatosMedidor : public QFrame {
  Q_OBJECT
 public:
  explicit TDatosMedidor(QWidget* Owner = nullptr);

  QLabel* Label1;
  QToolButton* SpeedButton8;
  QGroupBox* GroupBox2;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QTreeWidget* TablaDataLogs_Medidor;
  QTreeWidget* TablaGraphLogs_Medidor;
  QTreeWidget* TablaPlanes_Medidor;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox4;
  QMenu* PopupMenu1;
  QAction* Descargar1;
};
