// The real boxes and dialogs, answered once they are on screen: `accion` gets the modal window of
// the kind asked for as soon as it is the active one.
#pragma once
#include <QApplication>
#include <QTimer>

template <typename Ventana, typename Accion>
void Cuando_Aparezca(Accion accion) {
  QTimer::singleShot(0, [accion] {
    for (int i = 0; i < 200; ++i) {
      if (auto* v = qobject_cast<Ventana*>(QApplication::activeModalWidget())) {
        accion(v);
        return;
      }
      QApplication::processEvents();
    }
  });
}
