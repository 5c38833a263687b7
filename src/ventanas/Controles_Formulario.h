// The kinds of control the document windows' forms are made of, each named and placed at its
// design position in its parent.
#pragma once
#include <QRect>
#include <QStringList>

class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QWidget;

QFrame* Panel(QWidget* padre, const char* nombre, const QRect& sitio);
// Captions are 8-bit texts of the design (Windows-1252).
QLabel* Rotulo(QWidget* padre, const char* nombre, const char* texto, const QRect& sitio);
QLineEdit* Campo(QWidget* padre, const char* nombre, const QRect& sitio);  // read only
// A flat tool button, its caption under its glyph.
QToolButton* Boton(QWidget* padre, const char* nombre, const QRect& sitio);
// A report-style list: columns with titles, whole-row selection, grid lines, columns sized to
// their contents, read only.
QTreeWidget* Lista_Informe(QWidget* padre, const char* nombre, const QRect& sitio,
                           const QStringList& columnas);
