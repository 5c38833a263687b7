// The verdict pictures: what the build draws into the program's folder, and how a folder with a
// missing or unreadable picture is read.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "Coste_Lectura.h"
#include "Imagenes_Veredicto.h"

namespace {

int Pixeles(const QImage& dibujo, bool (*criterio)(QColor)) {
  int n = 0;
  for (int y = 0; y < dibujo.height(); ++y)
    for (int x = 0; x < dibujo.width(); ++x) n += criterio(dibujo.pixelColor(x, y)) ? 1 : 0;
  return n;
}

}  // namespace

// A green tile with a white tick, a red one with a white cross, a yellow one with a black
// exclamation mark, 25 x 25 pixels.
TEST(Imagenes_Veredicto, LasDibujaLaConstruccion) {
  const Imagenes_Veredicto imagenes = Imagenes_Veredicto::Cargar(QUELTO_CARPETA_CONSTRUCCION);
  struct {
    int estado;
    bool (*fondo)(QColor);
    bool (*signo)(QColor);
  } casos[] = {
      {0, [](QColor c) { return c.green() > 120 && c.red() < 80 && c.blue() < 100; },
       [](QColor c) { return c.red() > 230 && c.green() > 230 && c.blue() > 230; }},
      {1, [](QColor c) { return c.red() > 180 && c.green() < 80 && c.blue() < 80; },
       [](QColor c) { return c.red() > 230 && c.green() > 230 && c.blue() > 230; }},
      {2, [](QColor c) { return c.red() > 200 && c.green() > 160 && c.blue() < 60; },
       [](QColor c) { return c.red() < 40 && c.green() < 40 && c.blue() < 40; }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.estado);
    const QImage* dibujo = imagenes.De(c.estado);
    ASSERT_NE(dibujo, nullptr);
    EXPECT_EQ(dibujo->size(), QSize(25, 25));
    EXPECT_GT(Pixeles(*dibujo, c.fondo), 300);
    EXPECT_GT(Pixeles(*dibujo, c.signo), 20);
  }
}

TEST(Imagenes_Veredicto, FaltaOIlegibleQuedaVacia) {
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  QImage verde(25, 25, QImage::Format_RGB32);
  verde.fill(Qt::green);
  ASSERT_TRUE(verde.save(carpeta.filePath("Icono_OK_Grande.bmp"), "BMP"));
  QFile basura(carpeta.filePath("Icono_W_Grande.bmp"));
  ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
  basura.write("BM not a picture");
  basura.close();
  const Imagenes_Veredicto imagenes = Imagenes_Veredicto::Cargar(carpeta.path().toStdString() + "/");
  ASSERT_NE(imagenes.De(0), nullptr);
  EXPECT_EQ(imagenes.De(0)->pixelColor(3, 3), QColor(Qt::green));
  EXPECT_EQ(imagenes.De(1), nullptr);  // missing
  EXPECT_EQ(imagenes.De(2), nullptr);  // unreadable
  EXPECT_EQ(imagenes.De(-1), nullptr);
  EXPECT_EQ(imagenes.De(3), nullptr);
}

// A FIFO, a device or a file of 3 GiB in a picture's place leaves that picture out at once,
// without a byte of it read; the reading runs in a child process the test waits for, so that a
// reader that blocked would fail the test at its time-out.
TEST(Imagenes_Veredicto, FifoDispositivoOFicheroEnormeQuedanVaciosSinLeerlos) {
  QTemporaryDir temporal;
  ASSERT_TRUE(temporal.isValid());
  const std::string carpeta = temporal.path().toStdString() + "/";
  const std::vector<Fichero_Trampa> trampas = Ficheros_Trampa(carpeta, "trampa.bmp");
  ASSERT_EQ(trampas.size(), Imagenes_Veredicto::Ficheros.size());
  for (size_t i = 0; i < trampas.size(); ++i) {
    ASSERT_FALSE(trampas[i].ruta.empty()) << trampas[i].caso;
    ASSERT_EQ(std::rename(trampas[i].ruta.c_str(), (carpeta + Imagenes_Veredicto::Ficheros[i]).c_str()), 0);
  }
  const Coste_Lectura coste = Medir_Lectura(
      [&] {
        const Imagenes_Veredicto imagenes = Imagenes_Veredicto::Cargar(carpeta);
        return int(imagenes.De(0) != nullptr) + int(imagenes.De(1) != nullptr) + int(imagenes.De(2) != nullptr);
      },
      size_t{64} << 20);
  ASSERT_TRUE(coste.terminada) << coste.fallo;
  EXPECT_EQ(coste.resultado, 0);
  EXPECT_LE(coste.bytes_leidos, 4096u);
}
