// A picture is read no larger than its place needs, in bounded memory, whatever its header claims;
// and whether it is taken does not depend on the place it is read for, so a judgement made once
// at a small size holds wherever the picture is then used: a workbook's sheet, a document's
// footer.
#include <gtest/gtest.h>

#include <QBuffer>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <time.h>

#include "Barrido_Fotos.h"
#include "Barrido_JPEG.h"
#include "Carpeta_Prueba.h"
#include "Coste_Lectura.h"
#include "Error_Lanzado.h"
#include "Excel.h"
#include "Imagen_Acotada.h"
#include "Imagenes_Prueba.h"
#include "Inspeccion_Xlsx.h"
#include "Trabajo_JPEG.h"
#include "Word.h"

namespace {

using Fallo = Imagen_Acotada::Fallo;

// What a reading of a picture may take above the program: the file's bytes (at most 10 MB), the
// rows libjpeg holds and what is decoded for a place.
constexpr size_t Memoria_Lectura = size_t{100} << 20;

struct Caso_Imagen {
  const char* caso;
  std::string bytes;
  Fallo fallo;
  QSize tamano;  // as the header states (not checked when empty)
  // What its reading holds besides, as the toolkit's reader did: a progressive JPEG's coefficients
  // until its last scan, a bitmap decoded whole.
  size_t pagado = 0;
};

// A 1-bit BMP as the toolkit writes it, white in its top half and black in its bottom half: a
// scanned drawing of 30 megapixels holds under 4 MB.
std::string BMP_Monocromo(int ancho, int alto) {
  QImage imagen(ancho, alto, QImage::Format_Mono);
  imagen.fill(0);
  for (int y = 0; y < alto / 2; ++y) std::memset(imagen.scanLine(y), 0xFF, size_t(imagen.bytesPerLine()));
  imagen.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  QByteArray bmp;
  QBuffer b(&bmp);
  b.open(QIODevice::WriteOnly);
  imagen.save(&b, "BMP");
  return bmp.toStdString();
}

std::vector<Caso_Imagen> Casos() {
  QByteArray bmp;
  {
    QBuffer b(&bmp);
    b.open(QIODevice::WriteOnly);
    QImage imagen(300, 200, QImage::Format_RGB32);
    imagen.fill(Qt::blue);
    imagen.save(&b, "BMP");
  }
  return {
      {"a camera's 40-megapixel photograph, over what the toolkit decodes", JPEG_Prueba(7296, 5472), Fallo::Ninguno,
       {7296, 5472}},
      {"a progressive photograph", JPEG_Prueba(800, 600, true), Fallo::Ninguno, {800, 600}},
      {"a small bitmap", bmp.toStdString(), Fallo::Ninguno, {300, 200}},
      {"a JPEG of 16 x 16 whose header claims 12000 x 12000", JPEG_Con_Tamano(JPEG_Prueba(16, 16), 12000, 12000),
       Fallo::Ninguno, {12000, 12000}},
      {"a JPEG of 16 x 16 whose header claims 30000 x 30000", JPEG_Con_Tamano(JPEG_Prueba(16, 16), 30000, 30000),
       Fallo::Demasiados_Pixeles, {30000, 30000}},
      {"a progressive JPEG whose header claims 8000 x 8000",
       JPEG_Con_Tamano(JPEG_Prueba(16, 16, true), 8000, 8000), Fallo::Demasiados_Pixeles, {8000, 8000}},
      // Progressive pictures the toolkit decoded whole (its 128 MB at 4 bytes a pixel, whatever
      // the kind), and one just past it.
      {"a progressive JPEG of 12 megapixels at 4:4:4", JPEG_Progresivo(4000, 3000, Muestreo::Color_444),
       Fallo::Ninguno, {4000, 3000}, size_t{4000} * 3000 * 6},
      {"a progressive JPEG of 24 megapixels at 4:2:0", JPEG_Progresivo(6000, 4000, Muestreo::Color_420),
       Fallo::Ninguno, {6000, 4000}, size_t{6000} * 4000 * 3},
      {"a progressive JPEG of 32 megapixels at 4:2:0", JPEG_Progresivo(6960, 4640, Muestreo::Color_420),
       Fallo::Ninguno, {6960, 4640}, size_t{6960} * 4640 * 3},
      {"a grey progressive JPEG whose header claims 5792 x 5792",
       JPEG_Con_Tamano(JPEG_Progresivo(16, 16, Muestreo::Gris), 5792, 5792), Fallo::Ninguno, {5792, 5792},
       size_t{5792} * 5792 * 2},
      {"a grey progressive JPEG whose header claims 5793 x 5793",
       JPEG_Con_Tamano(JPEG_Progresivo(16, 16, Muestreo::Gris), 5793, 5793), Fallo::Demasiados_Pixeles,
       {5793, 5793}},
      // Scans sent again and again, beyond what encoders write, or beyond the work a reading may do
      // over a large picture's blocks.
      {"a progressive JPEG whose last scan is sent 10,000 times more",
       JPEG_Pasadas_Repetidas(JPEG_Progresivo(1000, 750, Muestreo::Color_420), 10000), Fallo::Demasiadas_Pasadas,
       {1000, 750}},
      {"a grey progressive JPEG of 4096 x 4096 whose last scan is sent 400 times more",
       JPEG_Pasadas_Repetidas(JPEG_Progresivo(4096, 4096, Muestreo::Gris), 400), Fallo::Demasiado_Trabajo,
       {4096, 4096}, size_t{4096} * 4096 * 2},
      // Arithmetic coding, whose decisions cost next to nothing in the file where they are likely,
      // and go on past its data: what real encoders write is read, up to the largest size taken;
      // what only keeps the decoder deciding is not.
      {"a photograph of 12 megapixels coded arithmetically", JPEG_Aritmetico(4000, 3000, Muestreo::Color_420, false),
       Fallo::Ninguno, {4000, 3000}},
      {"a progressive photograph of 12 megapixels at 4:4:4 coded arithmetically",
       JPEG_Aritmetico(4000, 3000, Muestreo::Color_444, true), Fallo::Ninguno, {4000, 3000}, size_t{4000} * 3000 * 6},
      {"a baseline colour gradient of 16384 x 16384 coded arithmetically", JPEG_Prueba(16384, 16384, false, true),
       Fallo::Ninguno, {16384, 16384}},
      {"a grey photograph of 5792 x 5792 coded arithmetically in three scans", JPEG_Tres_Pasadas(5792), Fallo::Ninguno,
       {5792, 5792}, size_t{5792} * 5792 * 2},
      {"the same, its refinement scan sent 30 times more without data",
       JPEG_Pasadas_Repetidas(JPEG_Tres_Pasadas(5792), 30, true), Fallo::Demasiado_Trabajo, {5792, 5792},
       size_t{5792} * 5792 * 2},
      {"a grey progressive JPEG of 17 KB coded arithmetically, its blocks holding only their last coefficient "
       "in 255 scans",
       JPEG_Ultimo_Coeficiente(5792, 255), Fallo::Demasiado_Trabajo, {5792, 5792}, size_t{5792} * 5792 * 2},
      {"a baseline JPEG of 2 KB coded arithmetically whose header claims 16384 x 16384, of large coefficients "
       "past its data",
       JPEG_Magnitudes_Sin_Datos(16384), Fallo::Demasiado_Trabajo, {16384, 16384}},
      {"a 24-bit BMP stored top-down", BMP_Arriba_Abajo(1000, 750), Fallo::Ninguno, {1000, 750}},
      {"a BMP header of -2147483648 rows", BMP_Declarado(100, std::numeric_limits<int>::min()), Fallo::No_Imagen,
       {}},
      {"a BMP header claiming 10000 x 10000", BMP_Declarado(10000, 10000), Fallo::Demasiados_Pixeles,
       {10000, 10000}},
      // An 8-bit bitmap as large as the toolkit decoded, and one just past it.
      {"a BMP header claiming 5792 x 5792", BMP_Declarado(5792, 5792), Fallo::Ninguno, {5792, 5792},
       size_t{5792} * 5792},
      {"a BMP header claiming 5793 x 5793", BMP_Declarado(5793, 5793), Fallo::Demasiados_Pixeles, {5793, 5793}},
      {"a 1-bit BMP of 30 megapixels", BMP_Monocromo(6000, 5000), Fallo::Ninguno, {6000, 5000},
       size_t{6000} * 5000 / 8},
      {"a PNG header claiming 30000 x 30000", PNG_Declarado(30000, 30000), Fallo::Demasiados_Pixeles,
       {30000, 30000}},
      {"text", "esto no es una imagen", Fallo::No_Imagen, {}},
      {"a JPEG's first bytes and nothing else", "\xFF\xD8\xFF\xE0 y nada m\xE1s", Fallo::No_Imagen, {}},
  };
}

TEST(Imagen_Acotada, SeLeeAlTamanoDeSuLugarYElVeredictoNoDependeDeEl) {
  for (const Caso_Imagen& c : Casos()) {
    for (const QSize caja : {QSize(1, 1), QSize(64, 64), Caja_Puntos(90, 62), QSize(2000, 1000)}) {
      SCOPED_TRACE(std::string(c.caso) + ", read for " + std::to_string(caja.width()) + " x " +
                   std::to_string(caja.height()));
      const Imagen_Acotada leida = Decodificar_Imagen_Acotada(c.bytes, caja);
      EXPECT_EQ(leida.fallo, c.fallo);
      if (!c.tamano.isEmpty()) {
        EXPECT_EQ(leida.tamano, c.tamano);
      }
      if (!leida) {
        EXPECT_TRUE(leida.imagen.isNull());
        continue;
      }
      // It covers the place, and no more: one side fits it, unless the picture is smaller still.
      const QSize tam = leida.imagen.size();
      EXPECT_LE(tam.width(), c.tamano.width());
      EXPECT_LE(tam.height(), c.tamano.height());
      EXPECT_GE(tam.width(), std::min(caja.width(), c.tamano.width()));
      EXPECT_GE(tam.height(), std::min(caja.height(), c.tamano.height()));
      if (tam != c.tamano) {
        EXPECT_TRUE(tam.width() <= caja.width() + 1 || tam.height() <= caja.height() + 1);
      }
    }
  }
}

TEST(Imagen_Acotada, UnaFotoReducidaConservaSusColores) {
  // The gradient runs from no red on the left to full red on the right, from no green at the top
  // to full green at the bottom.
  const Imagen_Acotada leida = Decodificar_Imagen_Acotada(JPEG_Prueba(7296, 5472), QSize(200, 150));
  ASSERT_TRUE(leida);
  const QImage& i = leida.imagen;
  const QColor arriba_izquierda = i.pixelColor(1, 1), abajo_derecha = i.pixelColor(i.width() - 2, i.height() - 2);
  EXPECT_LT(arriba_izquierda.red(), 16);
  EXPECT_LT(arriba_izquierda.green(), 16);
  EXPECT_GT(abajo_derecha.red(), 240);
  EXPECT_GT(abajo_derecha.green(), 240);
  EXPECT_NEAR(abajo_derecha.blue(), 0x80, 12);
}

// Pictures stored in other ways than the usual ones come out as a viewer shows them: red above,
// blue below (grey: light above, dark below).
TEST(Imagen_Acotada, CadaFormaDeGuardarlaSaleDelDerechoYEnSusColores) {
  const struct {
    const char* caso;
    std::string bytes;
    QColor arriba, abajo;
  } casos[] = {
      {"a 24-bit BMP stored top-down", BMP_Arriba_Abajo(1000, 750), Qt::red, Qt::blue},
      {"a 1-bit BMP of 30 megapixels", BMP_Monocromo(6000, 5000), Qt::white, Qt::black},
      {"a progressive JPEG at 4:4:4", JPEG_Progresivo(400, 300, Muestreo::Color_444), Qt::red, Qt::blue},
      {"a progressive JPEG at 4:2:0", JPEG_Progresivo(400, 300, Muestreo::Color_420), Qt::red, Qt::blue},
      {"a grey progressive JPEG", JPEG_Progresivo(400, 300, Muestreo::Gris), QColor(0xE0, 0xE0, 0xE0),
       QColor(0x20, 0x20, 0x20)},
      {"a progressive JPEG coded arithmetically", JPEG_Progresivo(400, 300, Muestreo::Color_420, true), Qt::red,
       Qt::blue},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const Imagen_Acotada leida = Decodificar_Imagen_Acotada(c.bytes, QSize(80, 60));
    ASSERT_TRUE(leida);
    const QImage& i = leida.imagen;
    for (const auto& [y, color] : {std::pair{2, c.arriba}, std::pair{i.height() - 3, c.abajo}}) {
      const QColor visto = i.pixelColor(i.width() / 2, y);
      EXPECT_NEAR(visto.red(), color.red(), 12) << y;
      EXPECT_NEAR(visto.green(), color.green(), 12) << y;
      EXPECT_NEAR(visto.blue(), color.blue(), 12) << y;
    }
  }
}

// A picture whose coded data would keep a decoder busy is refused, for what it would cost, in no
// more of the processor's time than the costliest photograph that encoders write takes to be
// read, however large it says it is and however it is coded. The photographs encoders write at
// the logo's size limit with their deepest scripts are taken, and so is every picture as large as
// is taken, coded either way. Each table is read beside a photograph of its own, in a test of its
// own, so that a busy machine runs them side by side.
struct Lectura_Acotada {
  const char* caso;
  std::string bytes;
  Fallo fallo;
  int minimo, maximo;  // the scans begun when it is refused
  QSize lugar = QSize(64, 64);
};

double Segundos_Hilo() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Reads `foto`, a photograph at the limit, which must be taken; then each case, in about the
// photograph's time at most: twice that, so that a machine busy with other work while one of
// them is read never fails it.
void Leer_Junto_A_Foto(const std::string& foto, const std::vector<Lectura_Acotada>& casos) {
  ASSERT_LE(foto.size(), size_t{10} << 20);
  const double antes_foto = Segundos_Hilo();
  const Imagen_Acotada leida_foto = Decodificar_Imagen_Acotada(foto, QSize(64, 64));
  const double patron = Segundos_Hilo() - antes_foto;
  ASSERT_TRUE(leida_foto) << int(leida_foto.fallo);
  for (const Lectura_Acotada& c : casos) {
    SCOPED_TRACE(c.caso);
    const double antes = Segundos_Hilo();
    const Imagen_Acotada leida = Decodificar_Imagen_Acotada(c.bytes, c.lugar);
    EXPECT_LT(Segundos_Hilo() - antes, 2 * patron + 0.25);
    EXPECT_EQ(leida.fallo, c.fallo);
    if (c.fallo == Fallo::Ninguno) continue;
    EXPECT_GE(leida.pasadas, c.minimo);
    EXPECT_LE(leida.pasadas, c.maximo);
  }
}

// Scans sent again and again, past the count no encoder reaches or, over a large picture, past the
// work any encoder's script asks for; each kind of scan priced by what it costs (a refinement of
// the DC coefficients, whose visit of a large picture's blocks costs the memory's time; a first
// pass whose values the count stores whole and shifts itself; a restart before every block). The
// photograph beside them: the largest square taken at quality 92, coded arithmetically at full
// colour resolution with the AC coefficients' bits one scan at a time, as cjpeg writes it, a notch
// above the quality the count was first measured on.
TEST(Imagen_Acotada, UnJPEGDePasadasRepetidasSeRechazaEnElTiempoDeUnaFoto) {
  Leer_Junto_A_Foto(
      JPEG_Foto({Contenido_Foto::Foto, Muestreo::Color_444, Guion_Foto::AC_Profundo, true, 5792, 5792}, 92),
      {
          {"1000 x 750, its last scan sent 10,000 times more",
           JPEG_Pasadas_Repetidas(JPEG_Progresivo(1000, 750, Muestreo::Color_420), 10000), Fallo::Demasiadas_Pasadas,
           MAXIMO_PASADAS_JPEG + 1, MAXIMO_PASADAS_JPEG + 1},
          {"4096 x 4096 grey, its last scan sent 400 times more",
           JPEG_Pasadas_Repetidas(JPEG_Progresivo(4096, 4096, Muestreo::Gris), 400), Fallo::Demasiado_Trabajo, 7,
           MAXIMO_PASADAS_JPEG},
          {"17 KB coded arithmetically, each block's last coefficient in 255 scans", JPEG_Ultimo_Coeficiente(5792, 255),
           Fallo::Demasiado_Trabajo, 2, 255},
          {"a photograph of 5792 x 5792 coded arithmetically, its refinement sent 30 times more without data",
           JPEG_Pasadas_Repetidas(JPEG_Tres_Pasadas(5792), 30, true), Fallo::Demasiado_Trabajo, 3, 32},
          {"1 KB coded arithmetically, 5792 x 5792 in colour, 68 DC refinements without data",
           JPEG_Forma({Clase_Pasada::DC_Refino, true, false, 0, 3, Datos_Pasada::Ninguno, 5792, 5792},
                      size_t{10} << 20, 69),
           Fallo::Demasiado_Trabajo, 2, 69},
          {"5 KB coded arithmetically, grey 5792 x 5792, its AC first pass 13 bits up sent 499 times without data",
           JPEG_Forma({Clase_Pasada::AC_Primera, true, true, 0, 1, Datos_Pasada::Ninguno, 5792, 5792},
                      size_t{10} << 20, MAXIMO_PASADAS_JPEG),
           Fallo::Demasiado_Trabajo, 2, MAXIMO_PASADAS_JPEG},
          {"coded arithmetically, 5792 x 5792 in four components, a restart before every MCU, DC refinements "
           "without data",
           JPEG_Forma({Clase_Pasada::DC_Refino, true, false, 1, 4, Datos_Pasada::Ninguno, 5792, 5792},
                      size_t{10} << 20, MAXIMO_PASADAS_JPEG),
           Fallo::Demasiado_Trabajo, 2, MAXIMO_PASADAS_JPEG},
      });
}

// Data a decoder makes up where the file's runs out or says little: arithmetically coded decisions
// that cost next to nothing in the file and go on past its data, values stored so far up that
// nothing of them is left; Huffman data decoded from zero bits through codes of 16 bits looked up
// one bit at a time, in every restart interval of a scan of nothing but restart markers
// (sequential, or a progressive picture's AC first looks); pixels put out for a picture of extreme
// proportions. Pictures as large as are taken, coded either way, are read. The photograph beside
// them: 32 megapixels at quality 90, coded arithmetically at full colour resolution with the bits
// of both the DC and the AC coefficients one scan at a time.
TEST(Imagen_Acotada, UnJPEGDeDatosQueElDecodificadorSuponeSeRechazaEnElTiempoDeUnaFoto) {
  Leer_Junto_A_Foto(
      JPEG_Foto({Contenido_Foto::Foto, Muestreo::Color_444, Guion_Foto::Ambos, true, 6912, 4608}, 90),
      {
          {"2 KB baseline coded arithmetically claiming 16384 x 16384, large coefficients past its data",
           JPEG_Magnitudes_Sin_Datos(16384), Fallo::Demasiado_Trabajo, 1, 1},
          {"4 MB progressive coded arithmetically, large coefficients stored 13 bits up",
           JPEG_Magnitudes_Desplazadas(5792), Fallo::Demasiado_Trabajo, 2, 2},
          {"8 MB baseline Huffman claiming 16384 x 16384 in four components, a scan of restart markers only",
           JPEG_Solo_Reinicios(16384, 4), Fallo::Demasiado_Trabajo, 1, 1},
          {"10 MB progressive Huffman, 5792 x 5792 in colour, AC first looks of restart markers only",
           JPEG_Forma({Clase_Pasada::AC_Primera, false, false, 1, 3, Datos_Pasada::Reinicios, 5792, 5792, true},
                      size_t{10} << 20, MAXIMO_PASADAS_JPEG),
           Fallo::Demasiado_Trabajo, 2, MAXIMO_PASADAS_JPEG},
          {"a few hundred bytes coded arithmetically claiming 64,512 x 511 in four components, read for a page",
           JPEG_Proporcion_Extrema(64512, 511), Fallo::Ninguno, 0, 0, QSize(1900, 1330)},
          {"a baseline colour gradient of 16384 x 16384 coded arithmetically", JPEG_Prueba(16384, 16384, false, true),
           Fallo::Ninguno, 0, 0},
          {"a photograph of 12 megapixels at 4:4:4 coded arithmetically, progressive",
           JPEG_Aritmetico(4000, 3000, Muestreo::Color_444, true), Fallo::Ninguno, 0, 0},
      });
}

// A photograph cut short runs out of data once, where it is cut: every restart interval after the
// cut is left grey, not decoded from zero bits, and costs no more than the whole photograph's.
TEST(Imagen_Acotada, UnaFotoCortadaSeQuedaSinDatosSoloDondeSeCorta) {
  for (Guion_Foto guion : {Guion_Foto::Secuencial, Guion_Foto::Progresivo}) {
    SCOPED_TRACE(guion == Guion_Foto::Secuencial ? "baseline" : "progressive");
    const std::string entera =
        JPEG_Foto({Contenido_Foto::Foto, Muestreo::Color_420, guion, false, 1600, 1200, 1}, 90);
    const Imagen_Acotada leida_entera = Decodificar_Imagen_Acotada(entera, QSize(64, 64));
    const Imagen_Acotada cortada = Decodificar_Imagen_Acotada(entera.substr(0, entera.size() * 3 / 10), QSize(64, 64));
    ASSERT_TRUE(leida_entera);
    ASSERT_TRUE(cortada);
    // At most one MCU of 4:2:0 (six blocks) decoded from zero bits.
    EXPECT_LE(cortada.trabajo, leida_entera.trabajo + 6 * DCTSIZE2 * Precio_JPEG(Pieza_JPEG::Simbolo_Relleno));
  }
}

// A JPEG of a process whose work the count does not know (lossless, hierarchical) is not read at
// all, whatever the installed libjpeg would decode; the processes it knows are read, found behind
// whatever libjpeg skips before a frame.
TEST(Imagen_Acotada, UnaCodificacionQueLaCuentaNoConoceNoSeLee) {
  const std::string base = JPEG_Prueba(16, 16);
  const size_t trama = base.find("\xFF\xC0");
  ASSERT_NE(trama, std::string::npos);
  const auto con_trama = [&](uint8_t marca, const std::string& antes = "") {
    std::string jpeg = base;
    jpeg[trama + 1] = char(marca);
    return jpeg.insert(trama, antes);
  };
  const struct {
    const char* caso;
    std::string bytes;
    bool contado;
  } casos[] = {
      {"baseline", base, true},
      {"extended, Huffman", con_trama(0xC1), true},
      {"progressive, Huffman", con_trama(0xC2), true},
      {"extended, arithmetic", con_trama(0xC9), true},
      {"progressive, arithmetic", con_trama(0xCA), true},
      {"lossless, Huffman", con_trama(0xC3), false},
      {"lossless, arithmetic", con_trama(0xCB), false},
      {"hierarchical, differential", con_trama(0xC5), false},
      {"hierarchical, differential lossless, arithmetic", con_trama(0xCF), false},
      {"lossless behind stray bytes and fill bytes", con_trama(0xC3, std::string("\x12\x00\xFF\x00\xFF\xFF", 6)),
       false},
      {"baseline behind stray bytes and fill bytes", con_trama(0xC0, std::string("\x12\x00\xFF\x00\xFF\xFF", 6)),
       true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    EXPECT_EQ(Proceso_Contado(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()), c.contado);
    if (!c.contado) {
      EXPECT_EQ(Decodificar_Imagen_Acotada(c.bytes, QSize(64, 64)).fallo, Fallo::No_Imagen);
    }
  }
  EXPECT_TRUE(Decodificar_Imagen_Acotada(casos[std::size(casos) - 1].bytes, QSize(64, 64)));
}

// Counting the decoder's work while it decodes changes nothing of the picture it makes, whatever
// the scans: a first pass of successive approximation, a refinement, one scan sent again.
TEST(Imagen_Acotada, ContarElTrabajoNoCambiaLaImagen) {
  const struct {
    const char* caso;
    std::string bytes;
  } casos[] = {
      {"arithmetic, baseline", JPEG_Aritmetico(400, 300, Muestreo::Color_444, false)},
      {"arithmetic, progressive", JPEG_Aritmetico(400, 300, Muestreo::Color_420, true)},
      {"arithmetic, in three scans", JPEG_Tres_Pasadas(256)},
      {"arithmetic, progressive, its last scan sent twice more",
       JPEG_Pasadas_Repetidas(JPEG_Aritmetico(200, 150, Muestreo::Gris, true), 2)},
      {"Huffman, progressive", JPEG_Prueba(400, 300, true)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const Imagen_Acotada leida = Decodificar_Imagen_Acotada(c.bytes, QSize(4000, 4000));
    ASSERT_TRUE(leida);
    const QImage esperada = JPEG_Por_Libjpeg(c.bytes);
    ASSERT_EQ(leida.imagen.size(), esperada.size());
    ASSERT_EQ(leida.imagen.format(), esperada.format());
    for (int y = 0; y < esperada.height(); ++y)
      ASSERT_EQ(std::memcmp(leida.imagen.constScanLine(y), esperada.constScanLine(y), size_t(esperada.width()) * 3), 0)
          << "row " << y;
  }
}

TEST(Imagen_Acotada, LeerCuestaLaMemoriaDelLugarNoLaDeSuCabecera) {
  Carpeta_Prueba carpeta;
  for (const Caso_Imagen& c : Casos()) {
    SCOPED_TRACE(c.caso);
    const std::string ruta = carpeta.Fichero("imagen");
    ASSERT_TRUE(Escribir_Bytes(ruta, c.bytes));
    const Coste_Lectura coste = Medir_Lectura(
        [&] { return int(Leer_Imagen_Acotada(ruta, Caja_Puntos(144, 90), size_t{10} << 20).fallo); },
        Memoria_Lectura + c.pagado);
    EXPECT_TRUE(coste.terminada) << coste.fallo;
    EXPECT_EQ(coste.resultado, int(c.fallo));
  }
}

TEST(Imagen_Acotada, UnFicheroQueNoSeLeeDiceElPorQue) {
  Carpeta_Prueba carpeta;
  const std::string grande = carpeta.Fichero("grande.jpg");
  ASSERT_TRUE(Crear_Fichero_Disperso(grande, (size_t{10} << 20) + 1));
  const Imagen_Acotada demasiado = Leer_Imagen_Acotada(grande, QSize(64, 64), size_t{10} << 20);
  EXPECT_EQ(demasiado.fallo, Fallo::Fichero);
  EXPECT_EQ(demasiado.error, EFBIG);
  const Imagen_Acotada falta = Leer_Imagen_Acotada(carpeta.Fichero("falta.jpg"), QSize(64, 64), size_t{10} << 20);
  EXPECT_EQ(falta.fallo, Fallo::Fichero);
  EXPECT_EQ(falta.error, ENOENT);
}

// The places of the office layers: a judged-good picture goes in reduced to its place, and one
// with more pixels than are ever read is refused there too, for the same reason.
TEST(Imagen_Acotada, ElLibroYElDocumentoLaLeenAlTamanoDeSuLugar) {
  Carpeta_Prueba carpeta;
  const std::string foto = carpeta.Fichero("foto.jpg"), mentira = carpeta.Fichero("mentira.jpg");
  ASSERT_TRUE(Escribir_Bytes(foto, JPEG_Prueba(7296, 5472)));
  ASSERT_TRUE(Escribir_Bytes(mentira, JPEG_Con_Tamano(JPEG_Prueba(16, 16), 30000, 30000)));

  Excel::Application excel = Excel::Crear_Aplicacion({.carpeta_libros = carpeta.Ruta()});
  Excel::Workbook libro = excel.Workbooks().Add();
  const Excel::Shapes formas = libro.Worksheets().Item(1).Shapes();
  formas.AddPicture(foto, true, true, 0, 0, 144, 90);
  EXPECT_EQ(Error_De([&] { formas.AddPicture(mentira, true, true, 0, 0, 144, 90); }), Clase_Error::Limite);
  const auto& colocadas = libro.Modelo().hojas.front()->formas;
  ASSERT_EQ(colocadas.size(), 1u);
  const QSize lugar = Caja_Puntos(144, 90);
  EXPECT_LE(colocadas[0].ancho_px, lugar.width() + 1);
  EXPECT_GE(colocadas[0].ancho_px, lugar.width());
  EXPECT_EQ(colocadas[0].ancho, 144);

  Word::Documento documento = Word::Abrir(std::string(QUELTO_CARPETA_PLANTILLAS) + "Plantilla_TDT.docx");
  EXPECT_EQ(Error_De([&] { documento.Anhadir_Imagen_Pie(mentira, 0, -65, 90, 62); }), Clase_Error::Limite);
  documento.Anhadir_Imagen_Pie(foto, 0, -65, 90, 62);
  const std::string informe = carpeta.Fichero("informe.docx");
  documento.Guardar(informe);
  // The footer's picture is the photograph reduced to the footer's place, as a PNG.
  const std::string png = Inspeccion_Xlsx(informe).Parte("word/media/logotipo1.png");
  QImage puesta;
  ASSERT_TRUE(puesta.loadFromData(reinterpret_cast<const uchar*>(png.data()), qsizetype(png.size())));
  const QSize pie = Caja_Puntos(90, 62);
  EXPECT_TRUE(puesta.width() <= pie.width() + 1 || puesta.height() <= pie.height() + 1);
  EXPECT_GE(puesta.width(), pie.width());
  EXPECT_GE(puesta.height(), pie.height());
}

}  // namespace
