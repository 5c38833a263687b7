// A plain notice with a list under its text: the text, a list of one entry a line, and OK. The
// notice is as large as its list where the screen has the room; on a smaller screen it takes the
// screen's free height, the window manager's frame included, and its list scrolls, so that every
// entry can be read and the title bar stays on the screen.
#pragma once
#include <QDialog>
#include <QStringList>

class QListWidget;

class Aviso_Lista : public QDialog {
 public:
  // Sized for the screen of `padre` (the primary one without it) and the frame the window manager
  // gives `padre`'s window.
  Aviso_Lista(const QString& texto, const QStringList& lista, QWidget* padre);

  QListWidget* Lista() const { return lista_; }

 private:
  QListWidget* lista_;
};
