// The control builders of the memories-and-macros window's form: each control named and placed
// at its spot of the design, in the window's colours.
#pragma once
#include <QRect>
#include <cstdint>

class QAbstractButton;
class QAction;
class QFrame;
class QLabel;
class QObject;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace Controles_Memos {

constexpr uint32_t Color_Dato = 0xFF0000;  // the blue of the fields that show the memory

// A picture that shows as it is also while its panel is locked for input.
QLabel* Dibujo(QWidget* padre, const char* nombre, QRect zona);
QFrame* Marco(QWidget* padre, const char* nombre, QRect zona);
QLabel* Etiqueta(QWidget* padre, const char* nombre, QRect zona);
QPushButton* Boton(QWidget* padre, const char* nombre, QRect zona);
QToolButton* Herramienta(QWidget* padre, const char* nombre, QAction* accion, QRect zona);
// A list view in report style: one selected row at a time, no tree lines.
QTreeWidget* Vista(QWidget* padre, const char* nombre, int columnas, QRect zona);
// A field that shows the memory: white text on the blue.
void Dato(QTreeWidget* t);
QAction* Accion(QObject* padre, const char* nombre);
// A push button that runs an action: enabled with it.
void Enlazar(QAbstractButton* boton, QAction* accion);

}  // namespace Controles_Memos
