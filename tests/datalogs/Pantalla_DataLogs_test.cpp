// The meter-screen picture in the data-log window: the picture view, the panel of each channel,
// what the panels paint, the chart's clicks and the capture of the panel as a picture file.
#include <QTest>
#include <cstdio>
#include <jpeglib.h>

#include "Aspecto.h"
#include "Entorno_Imagen.h"

using namespace prueba_datalogs;

namespace {

// Every test starts from the full log with outlet 0,0 selected, whose channel list holds six rows.
class Imagen_DataLogs : public Prueba_Imagen {
 protected:
  void SetUp() override {
    Prueba_Imagen::SetUp();
    ASSERT_NE(Abrir({Log_Completo()}), nullptr);
    Elegir(Nodo_Toma(0, 0));
    ASSERT_EQ(Control<QTreeWidget>("Lista_Canales")->topLevelItemCount(), 6);
  }
  // Renders the panel widget as it is painted and returns it as an image.
  QImage Captura(const char* panel) const { return Panel_Imagen(panel)->grab().toImage(); }
  // Converts a Windows-order 0xBBGGRR value. For example, 0xECF8FD becomes #FDF8EC.
  static QColor Color(uint32_t bgr) { return Color_Windows(bgr); }
};

TEST_F(Imagen_DataLogs, LaVistaDeImagenMuestraElPanelDeCadaCanal) {
  V->Generar_imagen->trigger();
  // Mode 2 is the picture view; mode 0 is the measurement view.
  ASSERT_EQ(V->Modo, 2);
  struct Caso {
    Fila_Canal fila;
    QStringList visibles;
    const char* marcado;  // the panel with Tag 1
  } casos[] = {
      {Fila_DVBT, {"Panel_Imagen_Digital"}, "Panel_Imagen_Digital"},
      {Fila_Analogico, {"Panel_Imagen_Analogico"}, "Panel_Imagen_Analogico"},
      {Fila_Optica, {"Panel_Imagen_AttOptica"}, "Panel_Imagen_AttOptica"},
      {Fila_Atenuacion, {"Panel_Imagen_AtenuacionRF"}, "Panel_Imagen_AtenuacionRF"},
      {Fila_Tilt, {"Panel_Imagen_AtenuacionRF"}, "Panel_Imagen_AtenuacionRF"},
      // A channel without a screen leaves what shows, and marks nothing.
      {Fila_Sin_Pantalla, {"Panel_Imagen_AtenuacionRF"}, nullptr},
      {Fila_DVBT, {"Panel_Imagen_Digital"}, "Panel_Imagen_Digital"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fila);
    Elegir_Canal(c.fila);
    EXPECT_EQ(Paneles_Visibles(), c.visibles);
    for (const char* n : {"Panel_Imagen_Analogico", "Panel_Imagen_Digital", "Panel_Imagen_AttOptica",
                          "Panel_Imagen_AtenuacionRF"})
      EXPECT_EQ(Panel_Imagen(n)->property("Tag").toInt(), c.marcado && std::string(n) == c.marcado) << n;
  }
  // The digital screen shows the DVB-T channel as the decoder read it.
  EXPECT_EQ(Modelo().Panel_Imagen_Digital["Label_estandar"].Caption, "DVBT");
  EXPECT_EQ(Modelo().Panel_Imagen_Digital["DMedida_1"].Caption, "65.2 dBuV");
  // The caption holds two trailing spaces after the value.
  EXPECT_EQ(Modelo().Panel_Imagen_Digital["DMedida_3"].Caption, "2.3E-5  ");
  EXPECT_EQ(Modelo().Panel_Imagen_Digital["DLabel_Canal"].Caption, "618.00Mhz");

  // The action toggles back to the measurement view, which hides the four panels.
  V->Generar_imagen->trigger();
  // The toggle remembers the view it left in Modo_Anterior and disables saving.
  EXPECT_EQ(V->Modo, 0);
  EXPECT_EQ(V->Modo_Anterior, 2);
  EXPECT_TRUE(Paneles_Visibles().isEmpty());
  EXPECT_FALSE(V->GuardarImagen->isEnabled());
  // The panels are filled in the measurement view as well, only not shown.
  Elegir_Canal(Fila_Analogico);
  // The analogue model is written while the panels are hidden, so a later switch to the picture
  // view shows current text.
  EXPECT_EQ(Modelo().Panel_Imagen_Analogico["Medida_Principal"].Caption, "75.3 dBuV");
  EXPECT_TRUE(Paneles_Visibles().isEmpty());
  // Entering the picture shows the marked panel; in the certification view the action does nothing.
  V->Generar_imagen->trigger();
  EXPECT_EQ(Paneles_Visibles(), QStringList{"Panel_Imagen_Analogico"});
  // Setting Modo directly and calling the handler checks that the handler itself refuses in mode
  // 1, whatever the action's state.
  V->Modo = 1;
  V->Generar_imagenExecute();
  EXPECT_EQ(V->Modo, 1);
}

TEST_F(Imagen_DataLogs, LosPanelesPintanSuModelo) {
  V->Generar_imagen->trigger();
  Elegir_Canal(Fila_Analogico);
  const Panel_Pantalla& a = Modelo().Panel_Imagen_Analogico;
  // 75.3 dBuV as tenths: 753 × 281 = 211593, and 211593 / 1300 truncates to 162.
  ASSERT_EQ(a["BarraMedida_A"].Width, 162);
  QImage imagen = Captura("Panel_Imagen_Analogico");
  ASSERT_EQ(imagen.size(), QSize(375, 385));
  EXPECT_EQ(imagen.pixelColor(2, 2), Qt::black);
  // The bar starts at x 48 in these checks, so x 198 lies inside its 162 pixels and x 218 lies
  // beyond them.
  EXPECT_EQ(imagen.pixelColor(48 + 150, 110), Color(a["BarraMedida_A"].Relleno));
  EXPECT_EQ(imagen.pixelColor(48 + 170, 110), Qt::black);  // past the bar's width
  EXPECT_EQ(imagen.pixelColor(60, 20), Color(Colores_Pantalla::Azul));

  Elegir_Canal(Fila_DVBT);
  const Panel_Pantalla& d = Modelo().Panel_Imagen_Digital;
  imagen = Captura("Panel_Imagen_Digital");
  EXPECT_EQ(imagen.pixelColor(0, 0), Color(Colores_Pantalla::Crema));
  // 2.3E-5 shows eight of the ten error-rate segments.
  const Elemento& b8 = d["B8"];
  const Elemento& b9 = d["B9"];
  ASSERT_TRUE(b8.Visible);
  ASSERT_FALSE(b9.Visible);
  EXPECT_EQ(imagen.pixelColor(b8.Left + 10, b8.Top + b8.Height / 2), Color(b8.Relleno));
  EXPECT_EQ(imagen.pixelColor(b9.Left + 10, b9.Top + b9.Height / 2), Color(Colores_Pantalla::Azul));

  Elegir_Canal(Fila_Tilt);
  const Panel_Pantalla& g = Modelo().Panel_Imagen_AtenuacionRF;
  imagen = Captura("Panel_Imagen_AtenuacionRF");
  ASSERT_EQ(imagen.size(), QSize(441, 385));
  const Elemento& c2 = g["C2"];
  EXPECT_EQ(imagen.pixelColor(c2.Left + 10, c2.Top + c2.Height / 2), Color(c2.Relleno));
  // The pilot line of the tilt, drawn whatever showed before.
  const Elemento& punto = g["punto" + std::to_string(g["C0"].Left + 20)];
  EXPECT_EQ(imagen.pixelColor(punto.Left, punto.Top), Color(Color_Medida));
}

TEST_F(Imagen_DataLogs, PulsarEnLaGraficaEligeElPunto) {
  V->Generar_imagen->trigger();
  Elegir_Canal(Fila_Atenuacion);
  auto* lienzo = Control<QWidget>("Lienzo_Panel_Imagen_AtenuacionRF");
  const Panel_Pantalla& g = Modelo().Panel_Imagen_AtenuacionRF;
  const Elemento& c3 = g["C3"];
  // A right click inside C3 near its foot selects the 300 MHz point. The yellow arrow moves to
  // C3's x, C3 gets a white border, and the labels show that point's frequency and attenuation.
  QTest::mouseClick(lienzo, Qt::RightButton, {}, QPoint(c3.Left + 5, c3.Top + c3.Height - 5));
  EXPECT_EQ(g["FlechaAmarilla"].Left, c3.Left);
  EXPECT_EQ(g["C3"].Borde, Colores_Pantalla::Blanco);
  EXPECT_EQ(g["Label_frec"].Caption, "300.000 MHz");
  EXPECT_EQ(g["att"].Caption, "6.2 dB");
  // 12.0 dB at 400 MHz lies above the scale: its arrow selects it too.
  const Elemento& flecha = g["Flecha4"];
  ASSERT_TRUE(flecha.Visible);
  // A click on an above-scale arrow selects its point as well. C3's border returns to black, and
  // C4 also stays black.
  QTest::mouseClick(lienzo, Qt::LeftButton, {}, QPoint(flecha.Left + 10, flecha.Top + 5));
  EXPECT_EQ(g["Label_frec"].Caption, "400.000 MHz");
  EXPECT_EQ(g["C3"].Borde, Colores_Pantalla::Negro);
  EXPECT_EQ(g["C4"].Borde, Colores_Pantalla::Negro);
  // The capture shows the marker where it went.
  const QImage imagen = Captura("Panel_Imagen_AtenuacionRF");
  const Elemento& marcador = g["FlechaAmarilla"];
  // The capture must show the yellow marker at its new place, so the painting follows the model.
  EXPECT_EQ(imagen.pixelColor(marcador.Left + 10, marcador.Top + 8), QColor(Qt::yellow));
}

// ---- Capture ------------------------------------------------------------------------------

struct Jpeg_Leido {
  // Set only when libjpeg finishes decoding every scanline.
  bool leido = false;
  bool base = false;  // a baseline frame (SOF0), not a progressive one
  int ancho = 0, alto = 0, componentes = 0;
};

// Looks for the SOF0 and SOF2 markers in the raw bytes, then decodes the whole image with libjpeg
// to prove the file is readable.
Jpeg_Leido Leer_Jpeg(const std::string& ruta) {
  Jpeg_Leido r;
  const std::string datos = [&] {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }();
  r.base = datos.find("\xFF\xC0") != std::string::npos && datos.find("\xFF\xC2") == std::string::npos;
  FILE* f = std::fopen(ruta.c_str(), "rb");
  // A file that cannot be opened yields a result with every field false or zero.
  if (!f) return r;
  jpeg_decompress_struct d;
  jpeg_error_mgr errores;
  d.err = jpeg_std_error(&errores);
  jpeg_create_decompress(&d);
  jpeg_stdio_src(&d, f);
  // TRUE requires an image, so a file holding only tables fails this check.
  if (jpeg_read_header(&d, TRUE) == JPEG_HEADER_OK) {
    jpeg_start_decompress(&d);
    r.ancho = int(d.output_width);
    r.alto = int(d.output_height);
    // Counts the file's own colour components, so a colour capture reports 3.
    r.componentes = d.num_components;
    // One row buffer is reused for every scanline; the pixels are discarded, because only a clean
    // decode matters.
    std::vector<unsigned char> fila(d.output_width * d.output_components);
    while (d.output_scanline < d.output_height) {
      JSAMPROW p = fila.data();
      jpeg_read_scanlines(&d, &p, 1);
    }
    r.leido = jpeg_finish_decompress(&d);
  }
  // The decompressor reads through f, so f is closed only after the decompressor is destroyed.
  jpeg_destroy_decompress(&d);
  std::fclose(f);
  return r;
}

struct Bmp_Leido {
  bool bm = false;
  int ancho = 0, alto = 0, bits = 0;
};

// Reads the 14-byte file header and the info header that follows it: width at byte 18, height at
// byte 22 and bits per pixel at byte 28, all little-endian. Input shorter than 54 bytes, such as
// the file "viejo", returns the defaults.
Bmp_Leido Leer_Bmp(const std::string& datos) {
  // The top byte is shifted as unsigned, so a negative height survives as two's complement. For
  // example, bytes 7F FE FF FF give 0xFFFFFE7F, which is -385.
  auto u32 = [&](size_t i) {
    return int(uint8_t(datos[i]) | uint8_t(datos[i + 1]) << 8 | uint8_t(datos[i + 2]) << 16 |
               uint32_t(uint8_t(datos[i + 3])) << 24);
  };
  Bmp_Leido b;
  if (datos.size() < 54) return b;
  b.bm = datos.compare(0, 2, "BM") == 0;
  b.ancho = u32(18);
  // A negative height marks a top-down bitmap, so only its size is compared.
  b.alto = std::abs(u32(22));
  b.bits = uint8_t(datos[28]) | uint8_t(datos[29]) << 8;
  return b;
}

TEST_F(Imagen_DataLogs, CapturaEnElFormatoDeLaEntradaElegida) {
  V->Generar_imagen->trigger();
  struct Caso {
    Fila_Canal fila;
    const char* nombre;
    int entrada;
    const char* fichero;
    bool jpeg;
    QSize tamano;
  } casos[] = {
      {Fila_DVBT, "foto", 1, "foto.bmp", false, {375, 385}},
      {Fila_DVBT, "foto", 2, "foto.jpg", true, {375, 385}},
      // A name with an extension keeps it, whatever the entry says.
      {Fila_Analogico, "foto.png", 1, "foto.png", false, {375, 385}},
      {Fila_Analogico, "foto.bmp", 2, "foto.bmp", true, {375, 385}},
      {Fila_Tilt, "grafica", 2, "grafica.jpg", true, {441, 385}},
      {Fila_Optica, "optica", 1, "optica.bmp", false, {375, 385}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero);
    Elegir_Canal(c.fila);
    Guion.Limpiar();
    // Queues the name and filter index that the next save dialog will return.
    Guion.Responder_Fichero(Carpeta + c.nombre, c.entrada);
    V->GuardarImagen->trigger();
    ASSERT_EQ(Guion.Llamadas().size(), 1u);
    EXPECT_EQ(Guion.Ultima().tipo, Tipo_Dialogo::Guardar_Fichero);
    EXPECT_EQ(Guion.Ultima().fichero.filtro, "BMP File|*.bmp|JPG File|*.jpg");
    EXPECT_EQ(Guion.Ultima().fichero.titulo, " ");
    const std::string ruta = Carpeta + c.fichero;
    if (c.jpeg) {
      const Jpeg_Leido j = Leer_Jpeg(ruta);
      EXPECT_TRUE(j.leido);
      EXPECT_TRUE(j.base);
      EXPECT_EQ(j.componentes, 3);
      EXPECT_EQ(QSize(j.ancho, j.alto), c.tamano);
    } else {
      const Bmp_Leido b = Leer_Bmp(Leer(ruta));
      EXPECT_TRUE(b.bm);
      EXPECT_EQ(b.bits, 24);
      EXPECT_EQ(QSize(b.ancho, b.alto), c.tamano);
      // What was painted is what was saved.
      const QImage guardada(QString::fromStdString(ruta), "BMP");
      // Pixel (1,1) of the saved file must match a fresh capture of the visible panel.
      EXPECT_EQ(guardada.pixelColor(1, 1), V->findChild<QFrame*>(Paneles_Visibles().value(0))->grab().toImage().pixelColor(1, 1));
    }
    // A later case reuses "foto.bmp", so leaving the file behind would add an overwrite question.
    std::remove(ruta.c_str());
  }
}

TEST_F(Imagen_DataLogs, SobrescribirPreguntaYUnNoVuelveAlDialogo) {
  V->Generar_imagen->trigger();
  Elegir_Canal(Fila_DVBT);
  Escribir(Carpeta + "foto.bmp", "viejo");
  // No: a new capture and the dialog again, where the user picks another name.
  Guion.Responder_Fichero(Carpeta + "foto");
  Guion.Responder(Respuesta_Dialogo::No);
  Guion.Responder_Fichero(Carpeta + "otra");
  V->GuardarImagen->trigger();
  ASSERT_EQ(Guion.Llamadas().size(), 3u);
  const Llamada_Dialogo& pregunta = Guion.Llamadas()[1];
  EXPECT_EQ(pregunta.tipo, Tipo_Dialogo::Caja_Mensaje);
  EXPECT_EQ(pregunta.titulo, "Aviso");
  EXPECT_EQ(pregunta.texto, "File name in use.  Do you want to overwrite it?");
  EXPECT_EQ(pregunta.botones, Botones_Dialogo::Si_No);
  EXPECT_EQ(pregunta.icono, Icono_Dialogo::Aviso);
  EXPECT_EQ(Guion.Llamadas()[2].tipo, Tipo_Dialogo::Guardar_Fichero);
  // After No, the existing file keeps its old contents.
  EXPECT_EQ(Leer(Carpeta + "foto.bmp"), "viejo");
  EXPECT_TRUE(Leer_Bmp(Leer(Carpeta + "otra.bmp")).bm);

  // Yes replaces it.
  Guion.Limpiar();
  // A name already ending in ".bmp" meets the existing file directly.
  Guion.Responder_Fichero(Carpeta + "foto.bmp");
  Guion.Responder(Respuesta_Dialogo::Si);
  V->GuardarImagen->trigger();
  EXPECT_EQ(Guion.Llamadas().size(), 2u);
  EXPECT_TRUE(Leer_Bmp(Leer(Carpeta + "foto.bmp")).bm);

  // Cancel writes nothing and asks nothing.
  Guion.Limpiar();
  // An empty name means the dialog was cancelled: no question follows and no ".bmp" file is
  // written.
  Guion.Responder_Fichero("");
  V->GuardarImagen->trigger();
  EXPECT_EQ(Guion.Llamadas().size(), 1u);
  EXPECT_FALSE(std::ifstream(Carpeta + ".bmp").good());

  // Without a picture panel showing there is nothing to capture.
  V->Generar_imagen->trigger();
  Guion.Limpiar();
  V->GuardarImagenExecute();
  EXPECT_TRUE(Guion.Llamadas().empty());
}

TEST_F(Imagen_DataLogs, UnFicheroQueNoSePuedeEscribirSeDice) {
  V->Generar_imagen->trigger();
  Elegir_Canal(Fila_DVBT);
  // The folder does not exist, so the save fails, and a second dialog must report the path.
  Guion.Responder_Fichero(Carpeta + "no/existe/foto.bmp");
  V->GuardarImagen->trigger();
  ASSERT_EQ(Guion.Llamadas().size(), 2u);
  EXPECT_EQ(Guion.Ultima().tipo, Tipo_Dialogo::Mensaje);
  EXPECT_NE(Guion.Ultima().texto.find("no/existe/foto.bmp"), std::string::npos);
}

TEST_F(Imagen_DataLogs, LaListaDeCanalesTraeLaVentanaAlFrente) {
  TVentana_DataLogs* primera = V;
  ASSERT_NE(Abrir({Log_Completo("LOG 2")}), nullptr);
  // Activating the second window first makes the later checks meaningful.
  Area.setActiveSubWindow(Marco_De(V));
  ASSERT_NE(Area.activeSubWindow(), Marco_De(primera));
  auto* lista = primera->findChild<QTreeWidget*>("Lista_Canales");
  const QRect fila = lista->visualItemRect(lista->topLevelItem(1));
  // A click on a row of the first window's channel list must bring that window to the front.
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, fila.center());
  EXPECT_EQ(Area.activeSubWindow(), Marco_De(primera));
  Area.setActiveSubWindow(Marco_De(V));
  // Moving through the list with the keyboard must also bring the window forward.
  QTest::keyClick(lista, Qt::Key_Down);
  EXPECT_EQ(Area.activeSubWindow(), Marco_De(primera));
}

}  // namespace
