// A plain notice with a list under its text: the text ("Texto_Aviso"), a list of one entry a line
// ("Lista_Aviso") and OK ("Botones_Aviso"). The notice is as tall as its list up to two thirds of
// the screen, whatever the font; a longer list scrolls, so that every entry can be read and the
// notice, title bar included, fits the screen.
#pragma once
#include <QDialog>
#include <QStringList>

class Aviso_Lista : public QDialog {
 public:
  // Its text's width is bounded by the screen of `padre` (the primary one without it).
  Aviso_Lista(const QString& texto, const QStringList& lista, QWidget* padre);
};
