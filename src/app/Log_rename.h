// The rename dialog of the data-log and graph-log windows: a new name for a log, an outlet, a
// graph log or a graph, checked against the other names of the same level, typed only with the
// characters the meter's names can hold. Pasting is not possible in any way.
#pragma once
#include <QDialog>
#include <QLineEdit>
#include <string>

class QLabel;
class QPushButton;
class TForm_logrename;

// The dialog's edit: upper case, at most 30 characters, every key through the dialog's filter,
// and no way in for pasted text (keyboard, context menu, drag and drop, middle-click selection).
class TEdit_Nombrelog : public QLineEdit {
  Q_OBJECT
 public:
  TEdit_Nombrelog(TForm_logrename* dialogo, QWidget* padre);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;

 private:
  // Types one character as the keyboard would, after the filter; false when dropped.
  bool Teclear(const QString& caracter);
  TForm_logrename* dialogo_;
};

class TForm_logrename : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_logrename(QWidget* Owner = nullptr);

  // The result: the edit's text after a successful OK, empty after Cancel or a close by the frame.
  std::string Nombre_Nuevo;

  void But_OkClick();
  void But_CancelClick();
  // The character filter: `Key` (a byte of the language's code page, 13 Enter, 8 Backspace)
  // becomes 0 when the character is dropped.
  void nombrelogKeyPress(char& Key);

  QLabel* Label1;
  TEdit_Nombrelog* nombrelog;
  QPushButton* But_Ok;
  QPushButton* But_Cancel;

  std::string Texto_Log_Vacio, Texto_Log_En_Uso, Texto_Toma_Vacia, Texto_Toma_En_Uso,
      Texto_GLog_Vacio, Texto_GLog_En_Uso, Texto_Grafica_Vacia, Texto_Grafica_En_Uso;

 public slots:
  void reject() override;  // Escape and the frame's close count as Cancel
};

// Created once at start; lives for the whole run.
extern TForm_logrename* Form_logrename;
// Creates Form_logrename and installs it as the document windows' rename dialog.
void Crear_Form_logrename(QWidget* Owner);
