// What a poppler tool (pdfinfo, pdftotext) prints about a PDF the program wrote: the page count
// and the text of a printout, read as a user's PDF viewer would see them.
//
//   QString texto;
//   ASSERT_TRUE(Salida_Poppler("pdftotext", {"-layout", pdf, "-"}, texto));
#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

#include "Esperas_Prueba.h"

// False when the tool did not finish.
inline bool Salida_Poppler(const QString& programa, const QStringList& argumentos, QString& salida) {
  QProcess p;
  p.start(programa, argumentos);
  if (!p.waitForFinished(Limite_Espera_Ms)) return false;
  salida = QString::fromUtf8(p.readAllStandardOutput());
  return true;
}
