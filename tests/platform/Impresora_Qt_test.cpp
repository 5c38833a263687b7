// The print dialog's answers (scripted and logged) and the QPainter canvas on a QPrinter writing
// PDF: a job that draws nothing writes no page, a drawn job its pages, in order.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <sys/stat.h>

#include "Carpeta_Prueba.h"
#include "Dialogos_Guion.h"
#include "Dialogos_Registro.h"
#include "Impresora_Qt.h"
#include "Salida_Poppler.h"

namespace {
bool Existe(const std::string& ruta) {
  struct stat st {};
  return stat(ruta.c_str(), &st) == 0;
}
}  // namespace

TEST(Impresora_Qt, El_Dialogo_Responde_Con_Un_PDF_O_Cancela) {
  Carpeta_Prueba carpeta;
  {
    SCOPED_TRACE("logged dialogs");
    Dialogos_Registro registro(carpeta.Fichero("dialogos.log"));
    carpeta.Escribir("dialogos.log.respuestas", carpeta.Fichero("a.pdf") + "\n\n");
    QPrinter impresora;
    std::string pdf;
    EXPECT_TRUE(registro.Imprimir(impresora, pdf));
    EXPECT_EQ(pdf, carpeta.Fichero("a.pdf"));
    EXPECT_FALSE(registro.Imprimir(impresora, pdf));
    EXPECT_EQ(carpeta.Leer("dialogos.log"),
              "Imprimir\t\t\t\t\t" + carpeta.Fichero("a.pdf") + "\nImprimir\t\t\t\t\t\n");
  }
  {
    SCOPED_TRACE("scripted dialogs, applied to the printer");
    Dialogos_Guion guion;
    Dialogos_Instalados instalados(guion);
    guion.Responder_Fichero(carpeta.Fichero("b.pdf"));
    QPrinter impresora;
    EXPECT_TRUE(Elegir_Impresora(impresora));
    EXPECT_EQ(impresora.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(impresora.outputFileName().toStdString(), carpeta.Fichero("b.pdf"));
    EXPECT_FALSE(Elegir_Impresora(impresora));  // nothing queued: cancelled
    ASSERT_EQ(guion.Llamadas().size(), 2u);
    EXPECT_EQ(guion.Llamadas()[0].tipo, Tipo_Dialogo::Imprimir);
  }
}

TEST(Impresora_Qt, Un_Trabajo_Sin_Dibujo_No_Imprime_Pagina) {
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  Carpeta_Prueba carpeta;
  const std::string vacio = carpeta.Fichero("vacio.pdf"), dibujado = carpeta.Fichero("dibujado.pdf");
  for (const std::string& f : {vacio, dibujado}) {
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(QString::fromStdString(f));
    Lienzo_Impresora_Qt lienzo(impresora);
    lienzo.Titulo = "Q7X LOGs";
    lienzo.BeginDoc();
    EXPECT_EQ(lienzo.Capacidad(LOGPIXELSX), impresora.resolution());
    EXPECT_GT(lienzo.PageWidth(), 0);
    if (f == dibujado) {
      lienzo.TextOut(100, 100, "Primera");
      lienzo.NewPage();
      lienzo.Poner_Color_Pincel(0x808080);
      lienzo.TextRect({100, 100, 2000, 300}, 120, 120, "Segunda");
    }
    lienzo.EndDoc();
  }
  EXPECT_FALSE(Existe(vacio));
  ASSERT_TRUE(Existe(dibujado));
  QString salida;
  ASSERT_TRUE(Salida_Poppler("pdfinfo", {QString::fromStdString(dibujado)}, salida));
  EXPECT_TRUE(salida.contains(QRegularExpression("Pages:\\s+2\\b"))) << salida.toStdString();
  EXPECT_TRUE(salida.contains("Q7X LOGs")) << salida.toStdString();
  QString texto;
  ASSERT_TRUE(Salida_Poppler("pdftotext", {QString::fromStdString(dibujado), "-"}, texto));
  const QStringList paginas = texto.split('\f');
  ASSERT_GE(paginas.size(), 2);
  EXPECT_TRUE(paginas[0].contains("Primera"));
  EXPECT_TRUE(paginas[1].contains("Segunda"));
}
