// What a poppler tool (pdfinfo, pdftotext, pdfimages) prints about a PDF the program wrote: the
// page count, the text and the pictures of a printout, read as a user's PDF viewer would see them.
//
//   QString texto;
//   ASSERT_TRUE(Salida_Poppler("pdftotext", {"-layout", pdf, "-"}, texto));
#pragma once
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

#include "Esperas_Prueba.h"

// False when the tool did not finish.
inline bool Salida_Poppler(const QString& programa, const QStringList& argumentos, QString& salida) {
  QProcess p;
  p.start(programa, argumentos);
  if (!p.waitForFinished(Limite_Espera_Ms)) return false;
  salida = QString::fromUtf8(p.readAllStandardOutput());
  return true;
}

// The size in pixels of every picture a PDF holds, as pdfimages lists them; empty when the tool
// did not finish.
inline std::vector<QSize> Imagenes_Pdf(const QString& pdf) {
  QString lista;
  std::vector<QSize> tamanos;
  if (!Salida_Poppler("pdfimages", {"-list", pdf}, lista)) return tamanos;
  // "page num type width height ...", two heading lines, then a line a picture.
  for (const QString& linea : lista.split('\n').mid(2)) {
    const QStringList c = linea.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    if (c.size() > 4 && c[2] == "image") tamanos.emplace_back(c[3].toInt(), c[4].toInt());
  }
  return tamanos;
}

// The pictures of a printout wider than `ancho` pixels: the logo of each page, not the verdict
// pictures or the footer's.
inline std::vector<QSize> Imagenes_Pdf_Mayores(const QString& pdf, int ancho) {
  std::vector<QSize> mayores;
  for (const QSize& t : Imagenes_Pdf(pdf))
    if (t.width() > ancho) mayores.push_back(t);
  return mayores;
}
