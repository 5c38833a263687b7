// A printout to a PDF with one of the logos users have (Imagenes_Prueba.h), checked as a user reading
// the file would see it: the job's pages; one logo a page, read for its place at the printer's
// resolution and not at the photograph's pixels, when the logo goes in; none when it is left out,
// and then the one notice that says why.
//
//   V->ImprimirExecute();  // answered with the PDF's name
//   Comprobar_Logo_Impreso(pdf, 2, logo, Guion);
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dialogos_Guion.h"
#include "Globales.h"
#include "Imagenes_Prueba.h"
#include "Salida_Poppler.h"

inline void Comprobar_Logo_Impreso(const std::string& pdf, int paginas, const Logo_Usuario& logo,
                                   const Dialogos_Guion& guion) {
  QString info;
  ASSERT_TRUE(Salida_Poppler("pdfinfo", {QString::fromStdString(pdf)}, info));
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+" + QString::number(paginas) + "\\b"))) << info.toStdString();
  // The verdict and footer pictures are small; a logo is wider than 500 pixels on paper.
  const std::vector<QSize> logos = Imagenes_Pdf_Mayores(QString::fromStdString(pdf), 500);
  EXPECT_EQ(logos.size(), logo.motivo.empty() ? size_t(paginas) : 0u);
  for (const QSize& t : logos) EXPECT_LT(t.width(), 3000);
  std::vector<std::string> avisos;
  for (const Llamada_Dialogo& l : guion.Llamadas())
    if (l.tipo == Tipo_Dialogo::Caja_Mensaje) avisos.push_back(l.texto);
  if (logo.motivo.empty())
    EXPECT_TRUE(avisos.empty());
  else
    EXPECT_EQ(avisos, std::vector<std::string>{Aviso_Logo_Prueba(Fichero_Logo, logo.motivo)});
}
