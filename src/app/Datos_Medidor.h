// The meter-files frame docked at the right of the main window: what the last meter reading
// found, and the buttons that download it.
//
// Selection rules: each box selects or deselects every row of its list (the memories box enables
// the Download button); a selection change in the data-log or plan list enables the button when
// one of those two lists has a selected row, one in the graph-log list when any list has; a right
// press on the plan list selects every plan, since a plan download takes the whole set. Download
// opens, in this order, the data logs, plans and graph logs of the lists that have a selection and
// the memories when their box is ticked, through Abrir_Documento.
#pragma once
#include <QFrame>
#include <functional>
#include <vector>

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

  // Opens a document window filled from the last download: 1 data logs, 2 graph logs, 3 channel
  // plans, 4 memories and macros (the document kinds), with the rows chosen in the kind's list
  // (top to bottom, from 0; empty for plans and memories). Set by the main window.
  std::function<void(int tipo_documento, const std::vector<int>& filas)> Abrir_Documento;

  // Empties the three lists; unticks the data-log, plan and memories boxes.
  void Vaciar();

  // Handlers (the main window's DatosMedidor... handlers of the class library's frame).
  void SpeedButton8Click();
  void Descargar1Click();
  void CheckBox1Click();
  void CheckBox2Click();
  void CheckBox3Click();
  void CheckBox4Click();
  void TablaDataLogs_MedidorSelectItem();
  void TablaPlanes_MedidorSelectItem();
  void ListView1SelectItem();
  void TablaPlanes_MedidorMouseDown(Qt::MouseButton boton);
  void PopupMenu1Popup();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  // The panel keeps its design width unless its texts need more at the desktop's font.
  bool event(QEvent* e) override;

 private:
  // What a download opens: the chosen data-log and graph-log rows, whether plans are chosen,
  // whether the memories box is ticked.
  struct Seleccion_Descarga {
    std::vector<int> logs, glogs;
    bool planes = false;
    bool memos = false;
  };
  Seleccion_Descarga Leer_Seleccion() const;
  void Abrir_Seleccion(const Seleccion_Descarga& seleccion);
};
