// The print dialog's answers (scripted and logged) and the QPainter canvas on a QPrinter writing
// PDF: a job that draws nothing writes no page, a drawn job its pages, in order; a printout over
// an earlier file replaces it only once whole.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "Carpeta_Prueba.h"
#include "Carpetas.h"
#include "Dialogos_Guion.h"
#include "Dialogos_Registro.h"
#include "Fallos_Escritura.h"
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
    EXPECT_TRUE(lienzo.Entregar());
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

// A printout to a file that already exists (a report printed again under the same name): only a
// job that ended whole and is delivered replaces it; every other end leaves the earlier file byte
// for byte, and no temporary beside it. A disk that fills during the job (the PDF writer drops
// its write errors) fails the delivery, also where there was no earlier file.
TEST(Impresora_Qt, Un_Fichero_Se_Reemplaza_Solo_Con_El_Trabajo_Entero) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  enum class Fin { Entero, Terminado_Sin_Entregar, Abortado, Abandonado, Fin_Del_Programa, Sin_Dibujo, Disco_Lleno };
  const struct {
    const char* nombre;
    Fin fin;
    bool con_anterior = true;
  } casos[] = {
      {"whole and delivered", Fin::Entero},
      {"ended but not whole (a failure, a Cancel)", Fin::Terminado_Sin_Entregar},
      {"aborted", Fin::Abortado},
      {"dropped midway", Fin::Abandonado},
      {"the program ends midway", Fin::Fin_Del_Programa},
      {"nothing drawn", Fin::Sin_Dibujo},
      {"the disk fills during the job", Fin::Disco_Lleno},
      {"the disk fills during the job, no earlier file", Fin::Disco_Lleno, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Carpeta_Prueba carpeta;
    const std::string pdf = carpeta.Fichero("informe.pdf");
    if (c.con_anterior) {
      QPrinter impresora(QPrinter::HighResolution);
      impresora.setOutputFormat(QPrinter::PdfFormat);
      impresora.setOutputFileName(QString::fromStdString(pdf));
      Lienzo_Impresora_Qt lienzo(impresora);
      lienzo.TextOut(100, 100, "Anterior");
      lienzo.EndDoc();
      ASSERT_TRUE(lienzo.Entregar());
    }
    if (c.con_anterior) {
      ASSERT_EQ(chmod(pdf.c_str(), 0640), 0);
    }
    const std::string anterior = c.con_anterior ? carpeta.Leer("informe.pdf") : "";
    ASSERT_EQ(anterior.empty(), !c.con_anterior);
    const size_t ficheros_antes = c.con_anterior ? 1 : 0;
    {
      QPrinter impresora(QPrinter::HighResolution);
      impresora.setOutputFormat(QPrinter::PdfFormat);
      impresora.setOutputFileName(QString::fromStdString(pdf));
      Lienzo_Impresora_Qt lienzo(impresora);
      // Room for the new file's first few kilobytes only, well short of what it needs.
      std::optional<Disco_Lleno> lleno;
      if (c.fin == Fin::Disco_Lleno) lleno.emplace(4096);
      lienzo.BeginDoc();
      if (c.fin != Fin::Sin_Dibujo) {
        lienzo.TextOut(100, 100, "Nueva");
        lienzo.NewPage();
        lienzo.TextOut(100, 100, "Segunda");
        // The new printout is under way beside the earlier file, which is still whole.
        EXPECT_EQ(carpeta.Numero_Ficheros(), ficheros_antes + 1);
        EXPECT_TRUE(carpeta.Leer("informe.pdf") == anterior);
      }
      switch (c.fin) {
        case Fin::Entero:
        case Fin::Sin_Dibujo:
          lienzo.EndDoc();
          EXPECT_TRUE(lienzo.Entregar());
          break;
        case Fin::Terminado_Sin_Entregar: lienzo.EndDoc(); break;
        case Fin::Abortado: lienzo.Abort(); break;
        case Fin::Abandonado: break;
        case Fin::Fin_Del_Programa:
          // What the program's end by a signal does before the process goes.
          Borrar_Temporales_En_Curso();
          EXPECT_EQ(carpeta.Numero_Ficheros(), 1u);
          // Were the process to live on, the job could not put its file in place any more.
          lienzo.EndDoc();
          EXPECT_FALSE(lienzo.Entregar());
          break;
        case Fin::Disco_Lleno:
          lienzo.EndDoc();
          EXPECT_FALSE(lienzo.Entregar());
          EXPECT_EQ(errno, EIO);
          break;
      }
    }
    EXPECT_EQ(carpeta.Numero_Ficheros(), c.fin == Fin::Entero ? 1u : ficheros_antes)
        << "a temporary is left beside the file";
    if (c.fin != Fin::Entero) {
      // Without an earlier file, none is left.
      EXPECT_TRUE(carpeta.Leer("informe.pdf") == anterior) << "the earlier file changed";
      continue;
    }
    QString texto;
    ASSERT_TRUE(Salida_Poppler("pdftotext", {QString::fromStdString(pdf), "-"}, texto));
    EXPECT_TRUE(texto.contains("Nueva") && texto.contains("Segunda")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Anterior"));
    struct stat st {};
    ASSERT_EQ(stat(pdf.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // the replaced file keeps who may read it
  }
}
