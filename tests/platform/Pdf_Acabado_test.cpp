// The judgement of a PDF on disk: a file the toolkit's writer made whole is taken; one cut short
// anywhere, or missing a stretch where writes failed and later ones went on, is not.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>
#include <fcntl.h>
#include <unistd.h>

#include "Carpeta_Prueba.h"
#include "Pdf_Acabado.h"

namespace {

// A two-page PDF of the toolkit's writer, as a printout makes it: text (an embedded font), lines
// and a picture.
std::string Pdf_Del_Escritor(const Carpeta_Prueba& carpeta) {
  const std::string ruta = carpeta.Fichero("escrito.pdf");
  {
    QPdfWriter escritor(QString::fromStdString(ruta));
    escritor.setResolution(600);
    QPainter p(&escritor);
    p.drawText(QPoint(200, 200), "Medidas de la toma 1");
    p.drawLine(0, 300, 3000, 300);
    QImage imagen(64, 48, QImage::Format_RGB32);
    imagen.fill(Qt::darkCyan);
    p.drawImage(QRect(200, 400, 640, 480), imagen);
    escritor.newPage();
    p.drawText(QPoint(200, 200), "Segunda");
  }
  return carpeta.Leer("escrito.pdf");
}

bool Acabado(const Carpeta_Prueba& carpeta, const std::string& bytes) {
  carpeta.Escribir("juzgado.pdf", bytes);
  const int fd = open(carpeta.Fichero("juzgado.pdf").c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_GE(fd, 0);
  const bool acabado = Pdf_Acabado(fd);
  close(fd);
  return acabado;
}

}  // namespace

TEST(Pdf_Acabado, Se_Toma_Entero_Y_Se_Rechaza_Cortado_O_Con_Un_Tramo_Perdido) {
  Carpeta_Prueba carpeta;
  const std::string entero = Pdf_Del_Escritor(carpeta);
  ASSERT_GT(entero.size(), 2000u);
  EXPECT_TRUE(Acabado(carpeta, entero));
  // Without the line end after "%%EOF" it is still whole.
  const size_t eof = entero.rfind("%%EOF"), tabla = entero.rfind("\nxref\n") + 1;
  ASSERT_NE(eof, std::string::npos);
  ASSERT_NE(tabla, 0u);
  EXPECT_TRUE(Acabado(carpeta, entero.substr(0, eof + 5)));

  {
    SCOPED_TRACE("cut short: every length in the table and trailer, and a spread elsewhere");
    for (size_t n = 0; n < eof + 5; n += n + 1 >= tabla - 64 ? 1 : 37)
      EXPECT_FALSE(Acabado(carpeta, entero.substr(0, n))) << "cut at " << n << " of " << entero.size();
  }
  {
    SCOPED_TRACE("a stretch lost where writes failed, and later writes went on");
    const struct {
      const char* donde;
      size_t desde, largo;
    } casos[] = {
        {"the header", 9, 64},
        {"an early object", entero.find(" obj") + 20, 512},
        {"the middle of the file", entero.size() / 2, 4096 < entero.size() / 4 ? 4096 : entero.size() / 4},
        {"just before the table", tabla - 1, 1},
        {"inside the table", tabla + 40, 20},
        {"the trailer", entero.find("trailer") + 9, 8},
    };
    for (const auto& c : casos) {
      SCOPED_TRACE(c.donde);
      std::string perdido = entero;
      perdido.erase(c.desde, c.largo);
      EXPECT_FALSE(Acabado(carpeta, perdido));
    }
  }
  {
    SCOPED_TRACE("no PDF at all");
    EXPECT_FALSE(Acabado(carpeta, ""));
    EXPECT_FALSE(Acabado(carpeta, "%PDF-1.4\n%%EOF\n"));
    EXPECT_FALSE(Acabado(carpeta, std::string(entero.size(), '\0')));
    std::string otro = entero;
    otro.replace(0, 5, "%!PS-");
    EXPECT_FALSE(Acabado(carpeta, otro));
  }
}
