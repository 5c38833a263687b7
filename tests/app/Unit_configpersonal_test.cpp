#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <jpeglib.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>
#include <set>

#include "Carpetas.h"
#include "Coste_Lectura.h"
#include "Datos_Personales.h"
#include "Dialogos_Guion.h"
#include "Fichero_Ini.h"
#include "Globales.h"
#include "Imagenes_Prueba.h"
#include "Logo_Informes.h"
#include "Unit_configpersonal.h"
#include "Esperas_Prueba.h"

namespace fs = std::filesystem;

namespace {

// A GIF of one pixel: the program must refuse it whatever its content.
const std::string kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                       "\x21\xf9\x04\x01\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                       "\x02\x02\x44\x01\x00\x3b",
                       43);

void Escribir(const std::string& ruta, const std::string& datos) {
  std::ofstream(ruta, std::ios::binary) << datos;
}

std::string Leer(const std::string& ruta) {
  std::string datos;
  EXPECT_TRUE(Leer_Fichero_Entero(ruta, datos)) << ruta;
  return datos;
}

// A JPEG written by libjpeg itself, in any of its colour spaces (rows of `componentes` bytes).
void Escribir_JPEG(const std::string& ruta, int ancho, int alto, int componentes, J_COLOR_SPACE espacio,
                   const std::vector<uint8_t>& pixeles) {
  FILE* f = std::fopen(ruta.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  jpeg_compress_struct info;
  jpeg_error_mgr errores;
  info.err = jpeg_std_error(&errores);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, f);
  info.image_width = JDIMENSION(ancho);
  info.image_height = JDIMENSION(alto);
  info.input_components = componentes;
  info.in_color_space = espacio;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW fila = const_cast<JSAMPLE*>(pixeles.data() + info.next_scanline * ancho * componentes);
    jpeg_write_scanlines(&info, &fila, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(f);
}

// Lets the window system's events run until the window is the active one (the bound only ends a
// test that would hang: a busy machine may stall this thread for a while).
bool Esperar_Activa(QWidget* ventana) {
  QElapsedTimer reloj;
  reloj.start();
  while (QApplication::activeWindow() != ventana && reloj.elapsed() < Limite_Espera_Ms)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  return QApplication::activeWindow() == ventana;
}

QImage Imagen_Lisa(int ancho, int alto, QColor color) {
  QImage imagen(ancho, alto, QImage::Format_RGB32);
  imagen.fill(color);
  return imagen;
}

class ConfigPersonal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(carpeta_.isValid());
    setenv("QUELTO_CARPETA", carpeta_.path().toLocal8Bit().constData(), 1);
    Reiniciar_Globales();
    Iniciar_Carpetas();
    Codigo_Idioma = "en";
    Fichero_Logo.clear();
    Sin_Logo = 0;
    for (auto& t : Datos_Empresa) t.clear();
    for (auto& t : Datos_Instalador) t.clear();
    // Pictures to choose live outside the data folder, as on a user's disk.
    ASSERT_TRUE(fuera_.isValid());
  }
  void TearDown() override {
    unsetenv("QUELTO_CARPETA");
    Reiniciar_Globales();
  }

  std::string Datos(const std::string& nombre) const { return Carpeta_Datos() + nombre; }
  std::string Fuera(const std::string& nombre) const { return fuera_.path().toStdString() + "/" + nombre; }

  // A picture saved by Qt under the given name outside the data folder.
  std::string Imagen(const std::string& nombre, const char* formato, QColor color = Qt::red) {
    const std::string ruta = Fuera(nombre);
    EXPECT_TRUE(Imagen_Lisa(40, 20, color).save(QString::fromStdString(ruta), formato));
    return ruta;
  }

  // The names in the data folder, apart from the settings file.
  std::set<std::string> Ficheros_Datos() const {
    std::set<std::string> nombres;
    for (const auto& e : fs::directory_iterator(carpeta_.path().toStdString()))
      if (e.path().filename() != "Configuracion.ini") nombres.insert(e.path().filename().string());
    return nombres;
  }

  // Opens the dialog as the main window does and chooses `ruta` in the picture dialog.
  void Elegir(TVentana_Configuracion& v, const std::string& ruta) {
    guion_.Responder_Fichero(ruta);
    v.BotonLogo->click();
  }

  QTemporaryDir carpeta_;
  QTemporaryDir fuera_;
  Dialogos_Guion guion_;
  Dialogos_Instalados instalados_{guion_};
};

// ---- Construction and a fresh installation ----

TEST_F(ConfigPersonal, InstalacionNueva) {
  TVentana_Configuracion v;
  EXPECT_EQ(Sin_Logo, 1);  // the constructor already knows, before the dialog is ever shown
  v.show();
  for (QLineEdit* e : v.findChildren<QLineEdit*>()) EXPECT_TRUE(e->text().isEmpty());
  EXPECT_TRUE(v.CheckBox1->isChecked());
  EXPECT_FALSE(v.BotonLogo->isEnabled());
  EXPECT_FALSE(v.Image1->isVisible());
  EXPECT_FALSE(v.Imagen_Cargada());
  EXPECT_TRUE(Fichero_Logo.empty());
  EXPECT_EQ(v.PageControl_ConfigPersonal->currentWidget(), v.Hoja_Empresa);
  EXPECT_TRUE(Ficheros_Datos().empty());  // showing writes nothing
}

TEST_F(ConfigPersonal, NombresYTextos) {
  TVentana_Configuracion v;
  for (const char* nombre :
       {"PageControl_ConfigPersonal", "Hoja_Logo", "BotonLogo", "CheckBox1", "Panel1", "Image1", "Hoja_Empresa",
        "Edit_Empresa1", "Edit_Empresa2", "Edit_Empresa3", "Label1", "Label2", "Label3", "Hoja_Instalador",
        "Edit_Instalador1", "Edit_Instalador2", "Edit_Instalador3", "SpeedButton1", "SpeedButton2"})
    EXPECT_NE(v.findChild<QWidget*>(nombre), nullptr) << nombre;
  EXPECT_EQ(v.windowTitle(), "Configure personal information");
  EXPECT_EQ(v.PageControl_ConfigPersonal->tabText(v.PageControl_ConfigPersonal->indexOf(v.Hoja_Logo)), "Logo");
  EXPECT_EQ(v.PageControl_ConfigPersonal->tabText(v.PageControl_ConfigPersonal->indexOf(v.Hoja_Empresa)),
            "Company info");
  EXPECT_EQ(v.PageControl_ConfigPersonal->tabText(v.PageControl_ConfigPersonal->indexOf(v.Hoja_Instalador)),
            "Installer info");
  EXPECT_EQ(v.BotonLogo->text(), "Search Logo");
  EXPECT_EQ(v.CheckBox1->text(), "No Logo");
  EXPECT_EQ(v.SpeedButton1->text(), "OK");
  EXPECT_EQ(v.SpeedButton2->text(), "Cancel");
  EXPECT_EQ(Texto_Formato_No_Valido, "Not valid format");
  EXPECT_EQ(v.OpenPictureDialog1.filtro, "Bitmaps (*.bmp)|*.BMP|JPEG (*.jpg)|*.JPG");
}

TEST_F(ConfigPersonal, EtiquetasZusatzSoloEnAleman) {
  for (const char* idioma : {"de", "en", "es", "ru"}) {
    Codigo_Idioma = idioma;
    TVentana_Configuracion v;
    for (QLabel* l : {v.Label1, v.Label2, v.Label3}) EXPECT_EQ(!l->isHidden(), Codigo_Idioma == "de") << idioma;
    EXPECT_EQ(v.Label3->text(), "Zusatz 3");
  }
}

// ---- The texts ----

TEST_F(ConfigPersonal, TextosIdaYVuelta) {
  {
    TVentana_Configuracion v;
    v.show();
    const QString textos[6] = {"Antenas N\u00fa\u00f1ez S.L.", "C/ Mayor 1", "", "Ana", "Carnet 123", "x=\"a\""};
    QLineEdit* edits[6] = {v.Edit_Empresa1,    v.Edit_Empresa2,    v.Edit_Empresa3,
                           v.Edit_Instalador1, v.Edit_Instalador2, v.Edit_Instalador3};
    for (int i = 0; i < 6; ++i) edits[i]->setText(textos[i]);
    v.SpeedButton1->click();
    EXPECT_FALSE(v.isVisible());
    // The globals follow only at the next activation.
    EXPECT_EQ(Datos_Empresa[0], "");
  }
  const Fichero_Ini ini(Fichero_Configuracion);
  EXPECT_EQ(ini.Leer_Texto("ConfigPersonal", "DatosEmpresa1", "?"), "Antenas N\xFA\xF1" "ez S.L.");  // Windows-1252
  EXPECT_EQ(ini.Leer_Texto("ConfigPersonal", "DatosEmpresa3", "?"), "");
  EXPECT_EQ(ini.Leer_Texto("ConfigPersonal", "DatosInstalador3", "?"), "x=\"a\"");

  TVentana_Configuracion v;
  EXPECT_EQ(Datos_Empresa[0], "Antenas N\xFA\xF1" "ez S.L.");
  EXPECT_EQ(Datos_Instalador[1], "Carnet 123");
  v.show();
  EXPECT_EQ(v.Edit_Empresa1->text(), "Antenas N\u00fa\u00f1ez S.L.");
  EXPECT_EQ(v.Edit_Empresa2->text(), "C/ Mayor 1");
  EXPECT_EQ(v.Edit_Instalador1->text(), "Ana");
  EXPECT_EQ(v.Edit_Instalador3->text(), "x=\"a\"");
}

TEST_F(ConfigPersonal, TextosEnRusoComoEntidades) {
  Codigo_Idioma = "ru";
  {
    TVentana_Configuracion v;
    v.show();
    v.Edit_Empresa1->setText(QString::fromUtf8("\u0418\u0432"));  // two Cyrillic letters
    v.Edit_Instalador2->setText(QString::fromUtf8("A\u2116"));    // ASCII too becomes an entity
    v.SpeedButton1->click();
  }
  const Fichero_Ini ini(Fichero_Configuracion);
  EXPECT_EQ(ini.Leer_Texto("ConfigPersonal", "DatosEmpresa1", "?"), "&#1048;&#1074;");
  EXPECT_EQ(ini.Leer_Texto("ConfigPersonal", "DatosInstalador2", "?"), "&#65;&#8470;");
  EXPECT_EQ(ini.Leer_Texto("ConfigPersonal", "DatosEmpresa2", "?"), "");
  {
    TVentana_Configuracion v;
    EXPECT_EQ(Datos_Empresa[0], "\xC8\xE2");  // Windows-1251
    v.show();
    EXPECT_EQ(v.Edit_Empresa1->text(), QString::fromUtf8("\u0418\u0432"));
    EXPECT_EQ(v.Edit_Instalador2->text(), QString::fromUtf8("A\u2116"));
  }
  // The same stored value in another language shows as it is stored.
  Codigo_Idioma = "es";
  TVentana_Configuracion v;
  v.show();
  EXPECT_EQ(v.Edit_Empresa1->text(), "&#1048;&#1074;");
}

TEST_F(ConfigPersonal, TextosNoGuardadosSeAvisan) {
  fs::create_directory(Fichero_Configuracion);  // the settings file cannot be written
  TVentana_Configuracion v;
  v.show();
  v.Edit_Empresa1->setText("Antenas");
  v.SpeedButton1->click();
  ASSERT_EQ(guion_.Llamadas().size(), 1u);
  EXPECT_EQ(guion_.Ultima().texto, "The personal data could not be saved");
}

// Six texts that do not all fit in a settings file near its size limit: none is written (the
// first would have fitted alone), the file stays as it was and the user is told.
TEST_F(ConfigPersonal, TextosQueNoCabenTodosNoSeGuardaNinguno) {
  const std::string cabecera = "[ConfigPersonal]\r\nDatosEmpresa1=A\r\n\r\n[Relleno]\r\n";
  const std::string casi_lleno = cabecera + std::string(Fichero_Ini::kTamanoMaximo - 30 - cabecera.size(), '\n');
  std::ofstream(Fichero_Configuracion, std::ios::binary) << casi_lleno;
  TVentana_Configuracion v;
  v.show();
  v.Edit_Empresa1->setText("Antenas Norte");  // 12 bytes more: fits alone
  v.Edit_Empresa2->setText("C/ Mayor 1");
  v.Edit_Instalador1->setText("Ana");
  v.SpeedButton1->click();
  ASSERT_EQ(guion_.Llamadas().size(), 1u);
  EXPECT_EQ(guion_.Ultima().texto, "The personal data could not be saved");
  std::ifstream f(Fichero_Configuracion, std::ios::binary);
  EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(f), {}) == casi_lleno);
}

TEST_F(ConfigPersonal, LoTecleadoSinAceptarSePierdeAlVolver) {
  Fichero_Ini(Fichero_Configuracion).Escribir_Texto("ConfigPersonal", "DatosEmpresa1", "Guardado");
  QWidget principal;
  principal.show();
  TVentana_Configuracion v(&principal);
  v.show();
  v.activateWindow();
  ASSERT_TRUE(Esperar_Activa(&v));
  v.Edit_Empresa1->setText("Tecleado");
  principal.activateWindow();
  ASSERT_TRUE(Esperar_Activa(&principal));
  EXPECT_EQ(v.Edit_Empresa1->text(), "Tecleado");
  v.activateWindow();
  ASSERT_TRUE(Esperar_Activa(&v));
  EXPECT_EQ(v.Edit_Empresa1->text(), "Guardado");
}

TEST_F(ConfigPersonal, CancelarNoEscribeNada) {
  TVentana_Configuracion v;
  v.show();
  v.Edit_Empresa1->setText("No guardar");
  v.CheckBox1->setChecked(false);
  EXPECT_EQ(Sin_Logo, 0);
  Elegir(v, Imagen("logo.bmp", "BMP"));
  v.SpeedButton2->click();
  EXPECT_FALSE(v.isVisible());
  EXPECT_FALSE(fs::exists(Fichero_Configuracion));
  EXPECT_TRUE(Ficheros_Datos().empty());
  EXPECT_EQ(Sin_Logo, 1);  // the reports go on without a logo
  // Opening again shows the stored state, and a later accept has no pending picture.
  v.show();
  EXPECT_TRUE(v.Logo_Elegido().empty());
  EXPECT_TRUE(v.CheckBox1->isChecked());
  EXPECT_TRUE(v.Edit_Empresa1->text().isEmpty());
}

// ---- The logo ----

TEST_F(ConfigPersonal, BmpYLuegoJpegDejanUnSoloLogo) {
  const std::string bmp = Imagen("Empresa.Bmp", "BMP");
  const std::string jpg = Imagen("Empresa.jpg", "JPG", Qt::blue);
  TVentana_Configuracion v;
  v.show();
  v.CheckBox1->setChecked(false);
  EXPECT_TRUE(v.BotonLogo->isEnabled());
  Elegir(v, bmp);
  EXPECT_EQ(guion_.Ultima().tipo, Tipo_Dialogo::Abrir_Fichero);
  EXPECT_EQ(guion_.Ultima().fichero.filtro, "Bitmaps (*.bmp)|*.BMP|JPEG (*.jpg)|*.JPG");
  EXPECT_TRUE(v.Imagen_Cargada());
  EXPECT_FALSE(v.Image1->isHidden());
  v.SpeedButton1->click();
  EXPECT_EQ(Ficheros_Datos(), std::set<std::string>{"ArchivoLOGO.BMP"});
  EXPECT_EQ(Leer(Datos("ArchivoLOGO.BMP")), Leer(bmp));
  EXPECT_EQ(Fichero_Logo, Datos("ArchivoLOGO.BMP"));
  EXPECT_EQ(Sin_Logo, 0);

  v.show();
  EXPECT_FALSE(v.CheckBox1->isChecked());
  EXPECT_TRUE(v.Imagen_Cargada());
  Elegir(v, jpg);
  EXPECT_EQ(guion_.Ultima().fichero.nombre_inicial, bmp);  // the dialog opens on the last choice
  v.SpeedButton1->click();
  EXPECT_EQ(Ficheros_Datos(), std::set<std::string>{"ArchivoLOGO.JPG"});
  EXPECT_EQ(Leer(Datos("ArchivoLOGO.JPG")), Leer(jpg));
  EXPECT_EQ(Fichero_Logo, Datos("ArchivoLOGO.JPG"));
  EXPECT_EQ(Sin_Logo, 0);
  EXPECT_EQ(guion_.Llamadas().size(), 2u);  // no message on the way
}

TEST_F(ConfigPersonal, ConLosDosLogosGanaElBmpYUnNuevoLogoLosSustituye) {
  ASSERT_TRUE(Imagen_Lisa(8, 8, Qt::green).save(QString::fromStdString(Datos("ArchivoLOGO.BMP")), "BMP"));
  ASSERT_TRUE(Imagen_Lisa(8, 8, Qt::blue).save(QString::fromStdString(Datos("ArchivoLOGO.JPG")), "JPG"));
  TVentana_Configuracion v;
  EXPECT_EQ(Fichero_Logo, Datos("ArchivoLOGO.BMP"));
  EXPECT_EQ(Sin_Logo, 0);
  v.show();
  EXPECT_FALSE(v.CheckBox1->isChecked());
  ASSERT_TRUE(v.Imagen_Cargada());
  EXPECT_EQ(v.Image1->pixmap().toImage().pixelColor(4, 4), QColor(Qt::green));

  // A JPEG over both: the JPG is replaced, not skipped, and the BMP that would win goes.
  const std::string jpg = Imagen("nuevo.JPG", "JPG", Qt::yellow);
  Elegir(v, jpg);
  v.SpeedButton1->click();
  EXPECT_EQ(Ficheros_Datos(), std::set<std::string>{"ArchivoLOGO.JPG"});
  EXPECT_EQ(Leer(Datos("ArchivoLOGO.JPG")), Leer(jpg));
  EXPECT_EQ(Fichero_Logo, Datos("ArchivoLOGO.JPG"));
}

TEST_F(ConfigPersonal, ElegirElPropioLogoLoConserva) {
  ASSERT_TRUE(Imagen_Lisa(8, 8, Qt::green).save(QString::fromStdString(Datos("ArchivoLOGO.BMP")), "BMP"));
  const std::string antes = Leer(Datos("ArchivoLOGO.BMP"));
  TVentana_Configuracion v;
  v.show();
  Elegir(v, Datos("ArchivoLOGO.BMP"));
  v.SpeedButton1->click();
  EXPECT_EQ(Ficheros_Datos(), std::set<std::string>{"ArchivoLOGO.BMP"});
  EXPECT_EQ(Leer(Datos("ArchivoLOGO.BMP")), antes);
}

TEST_F(ConfigPersonal, FormatoNoValido) {
  Escribir(Fuera("logo.gif"), kGif);
  Escribir(Fuera("roto.BMP"), "esto no es un mapa de bits");
  Escribir(Fuera("roto.jpg"), "\xFF\xD8\xFF\xE0 y nada m\xE1s");
  Imagen("foto.jpeg", "JPG");
  Imagen("png_disfrazado.bmp", "PNG");
  // A picture larger than a report can hold (10 MiB) is refused before it is read: a 3 GiB file
  // chosen by mistake costs nothing.
  for (const char* nombre : {"grande.BMP", "grande.JPG"})
    ASSERT_TRUE(Crear_Fichero_Disperso(Fuera(nombre), uint64_t{3} << 30));
  // What the message says: the format, or the true reason a picture of a logo's kind is refused.
  for (const char* nombre : {"logo.gif", "roto.BMP", "roto.jpg", "foto.jpeg", "png_disfrazado.bmp", "grande.BMP",
                             "grande.JPG"}) {
    const std::string mensaje = std::string(nombre).rfind("grande", 0) == 0
                                    ? "The file " + Fuera(nombre) + " is larger than 10 MB."
                                    : "Not valid format";
    TVentana_Configuracion v;
    v.show();
    v.CheckBox1->setChecked(false);
    guion_.Limpiar();
    Elegir(v, Fuera(nombre));
    ASSERT_EQ(guion_.Llamadas().size(), 2u) << nombre;
    EXPECT_EQ(guion_.Ultima().tipo, Tipo_Dialogo::Mensaje) << nombre;
    EXPECT_EQ(guion_.Ultima().texto, mensaje) << nombre;
    EXPECT_TRUE(v.CheckBox1->isChecked()) << nombre;
    EXPECT_FALSE(v.BotonLogo->isEnabled()) << nombre;
    EXPECT_TRUE(v.Image1->isHidden()) << nombre;
    EXPECT_EQ(Sin_Logo, 1) << nombre;
    EXPECT_TRUE(v.Logo_Elegido().empty()) << nombre;
  }
  // Nor is it ever copied.
  for (const char* nombre : {"grande.BMP", "grande.JPG"}) EXPECT_FALSE(Reemplazar_Logo(Fuera(nombre))) << nombre;
  EXPECT_TRUE(Ficheros_Datos().empty());
}

// The logos users have, chosen with "Search Logo" and then kept: a camera's photograph is shown
// and stored, read no larger than the panel, so the dialog comes up at once and costs what it
// shows (the program's peak grows by far less than the photograph's pixels); a header that claims
// more pixels than are ever decoded, or a file too large, is refused with its true reason.
TEST_F(ConfigPersonal, LosLogosDeLosUsuariosSeMuestranOSeRechazanConSuMotivo) {
  const auto pico = [] {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return size_t(uso.ru_maxrss) * 1024;
  };
  for (const Logo_Usuario& logo : Logos_Usuario()) {
    SCOPED_TRACE(logo.caso);
    const std::string elegido = Fuera("logo.JPG");
    ASSERT_TRUE(logo.escribir(elegido));
    ASSERT_TRUE(Borrar_Logos());
    const size_t antes = pico();
    {
      TVentana_Configuracion v;
      v.show();
      v.CheckBox1->setChecked(false);
      guion_.Limpiar();
      Elegir(v, elegido);
      if (logo.motivo.empty()) {
        EXPECT_EQ(guion_.Llamadas().size(), 1u);  // the picture dialog alone
        ASSERT_TRUE(v.Imagen_Cargada());
        EXPECT_LE(v.Image1->pixmap().width(), v.Panel1->width());
        EXPECT_LE(v.Image1->pixmap().height(), v.Panel1->height());
        v.SpeedButton1->click();
        EXPECT_EQ(Fichero_Logo, Datos("ArchivoLOGO.JPG"));
        EXPECT_EQ(Sin_Logo, 0);
      } else {
        ASSERT_EQ(guion_.Llamadas().size(), 2u);
        EXPECT_EQ(guion_.Ultima().texto, "The file " + elegido + " " + logo.motivo + ".");
        EXPECT_TRUE(v.CheckBox1->isChecked());
        EXPECT_FALSE(v.Imagen_Cargada());
      }
    }
    if (logo.motivo.empty()) {
      // The stored photograph is shown again whenever the dialog comes up.
      TVentana_Configuracion v;
      v.show();
      EXPECT_TRUE(v.Imagen_Cargada());
    }
    EXPECT_LT(pico() - antes, (size_t{100} << 20) + logo.coeficientes);
  }
}

// The times the program opens a file from now on, as the kernel tells them. Its closes are watched
// too: the kernel merges an event with the one before it when they are the same, so two opens
// would come as one.
class Aperturas_Fichero {
 public:
  explicit Aperturas_Fichero(const std::string& ruta) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(inotify_add_watch(fd_, ruta.c_str(), IN_OPEN | IN_CLOSE), 0) << ruta;
  }
  ~Aperturas_Fichero() { close(fd_); }
  int Cuenta() {
    alignas(inotify_event) char eventos[4096];
    for (ssize_t n; (n = read(fd_, eventos, sizeof eventos)) > 0;)
      for (ssize_t p = 0; p < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(eventos + p);
        if (e->mask & IN_OPEN) ++cuenta_;
        p += ssize_t(sizeof(inotify_event) + e->len);
      }
    return cuenta_;
  }

 private:
  int fd_;
  int cuenta_ = 0;
};

// Each showing of the dialog reads the stored logo once, whatever the logo: the showing loads the
// page, and the activation that comes with it finds it loaded. Coming back to it from the main
// window loads it again, as every activation does.
TEST_F(ConfigPersonal, CadaMuestraLeeElLogoUnaVez) {
  QWidget principal;
  principal.show();
  for (const Logo_Usuario& logo : Logos_Usuario()) {
    SCOPED_TRACE(logo.caso);
    ASSERT_TRUE(Borrar_Logos());
    const std::string guardado = Datos("ArchivoLOGO.JPG");
    ASSERT_TRUE(logo.escribir(guardado));
    Aperturas_Fichero aperturas(guardado);
    TVentana_Configuracion v(&principal);
    for (int muestra = 1; muestra <= 2; ++muestra) {
      // Shown from the main window's action, as the user does.
      v.hide();
      principal.activateWindow();
      ASSERT_TRUE(Esperar_Activa(&principal));
      v.show();
      v.activateWindow();
      ASSERT_TRUE(Esperar_Activa(&v));
      EXPECT_EQ(aperturas.Cuenta(), muestra);
      EXPECT_EQ(v.Imagen_Cargada(), logo.motivo.empty());
      EXPECT_FALSE(v.CheckBox1->isChecked());
    }
    principal.activateWindow();
    ASSERT_TRUE(Esperar_Activa(&principal));
    v.activateWindow();
    ASSERT_TRUE(Esperar_Activa(&v));
    EXPECT_EQ(aperturas.Cuenta(), 3);
    EXPECT_EQ(v.Imagen_Cargada(), logo.motivo.empty());
  }
}

// A stored logo the dialog will not show for what reading it would cost alone (too many pixels,
// bytes or scans) is still the user's: accepting other data keeps it.
TEST_F(ConfigPersonal, UnLogoGuardadoQueNoSeMuestraPorSuTamanoSeConserva) {
  for (const Logo_Usuario& logo : Logos_Usuario()) {
    if (logo.motivo.empty()) continue;
    SCOPED_TRACE(logo.caso);
    ASSERT_TRUE(logo.escribir(Datos("ArchivoLOGO.JPG")));
    TVentana_Configuracion v;
    v.show();
    EXPECT_FALSE(v.CheckBox1->isChecked());
    EXPECT_FALSE(v.Imagen_Cargada());
    v.Edit_Empresa1->setText("Antenas Sur");
    v.SpeedButton1->click();
    EXPECT_EQ(Ficheros_Datos(), std::set<std::string>{"ArchivoLOGO.JPG"});
  }
}

TEST_F(ConfigPersonal, UnFormatoRechazadoNoSustituyeAlLogoGuardado) {
  ASSERT_TRUE(Imagen_Lisa(8, 8, Qt::green).save(QString::fromStdString(Datos("ArchivoLOGO.BMP")), "BMP"));
  const std::string antes = Leer(Datos("ArchivoLOGO.BMP"));
  Escribir(Fuera("logo.gif"), kGif);
  TVentana_Configuracion v;
  v.show();
  Elegir(v, Fuera("logo.gif"));
  ASSERT_TRUE(v.CheckBox1->isChecked());
  // The user changes their mind: the page still holds the stored logo, and so does the folder.
  v.CheckBox1->setChecked(false);
  v.SpeedButton1->click();
  EXPECT_EQ(Ficheros_Datos(), std::set<std::string>{"ArchivoLOGO.BMP"});
  EXPECT_EQ(Leer(Datos("ArchivoLOGO.BMP")), antes);
  EXPECT_EQ(Sin_Logo, 0);
}

TEST_F(ConfigPersonal, SinLogoBorraLosDosFicheros) {
  ASSERT_TRUE(Imagen_Lisa(8, 8, Qt::green).save(QString::fromStdString(Datos("ArchivoLOGO.BMP")), "BMP"));
  ASSERT_TRUE(Imagen_Lisa(8, 8, Qt::blue).save(QString::fromStdString(Datos("ArchivoLOGO.JPG")), "JPG"));
  TVentana_Configuracion v;
  v.show();
  v.CheckBox1->setChecked(true);
  EXPECT_FALSE(v.BotonLogo->isEnabled());
  v.SpeedButton1->click();
  EXPECT_TRUE(Ficheros_Datos().empty());
  EXPECT_EQ(Sin_Logo, 1);
  TVentana_Configuracion otra;  // and it stays so at the next start
  EXPECT_EQ(Sin_Logo, 1);
}

TEST_F(ConfigPersonal, AceptarSinElegirImagen) {
  // Fresh install, "No Logo" unchecked, nothing chosen: nothing to carry.
  {
    TVentana_Configuracion v;
    v.show();
    v.CheckBox1->setChecked(false);
    EXPECT_EQ(Sin_Logo, 0);
    v.SpeedButton1->click();
    EXPECT_TRUE(Ficheros_Datos().empty());
    EXPECT_EQ(Sin_Logo, 1);
  }
  // A stored logo shown and nothing chosen: it stays.
  ASSERT_TRUE(Imagen_Lisa(8, 8, Qt::green).save(QString::fromStdString(Datos("ArchivoLOGO.JPG")), "JPG"));
  TVentana_Configuracion v;
  v.show();
  EXPECT_FALSE(v.CheckBox1->isChecked());
  v.SpeedButton1->click();
  EXPECT_EQ(Ficheros_Datos(), std::set<std::string>{"ArchivoLOGO.JPG"});
  EXPECT_EQ(Fichero_Logo, Datos("ArchivoLOGO.JPG"));
  EXPECT_EQ(Sin_Logo, 0);
}

// A camera's picture put into the data folder as the logo is too large for the page to show;
// accepting the typed data keeps it (the exports leave it out with their notice), and only
// "No Logo" removes it.
TEST_F(ConfigPersonal, UnLogoGuardadoDemasiadoGrandeNoSeBorraAlAceptar) {
  ASSERT_TRUE(Crear_Fichero_Disperso(Datos("ArchivoLOGO.JPG"), 19'700'000));
  {
    TVentana_Configuracion v;
    v.show();
    EXPECT_FALSE(v.CheckBox1->isChecked());
    v.Edit_Empresa1->setText("Antenas Sur");
    v.SpeedButton1->click();
    EXPECT_EQ(Ficheros_Datos(), std::set<std::string>{"ArchivoLOGO.JPG"});
    EXPECT_EQ(fs::file_size(Datos("ArchivoLOGO.JPG")), 19'700'000u);
  }
  TVentana_Configuracion v;
  v.show();
  v.CheckBox1->setChecked(true);
  v.SpeedButton1->click();
  EXPECT_TRUE(Ficheros_Datos().empty());
  EXPECT_EQ(Sin_Logo, 1);
}

TEST_F(ConfigPersonal, CopiaFallidaSeAvisaYConservaElLogoAnterior) {
  struct Caso {
    const char* nombre;
    void (*estropear)(const std::string& elegido, const std::string& carpeta);
  } casos[] = {
      // The chosen file is gone by the time of the accept (a removed stick).
      {"origen desaparecido", [](const std::string& elegido, const std::string&) { fs::remove(elegido); }},
      // The new logo's name is taken by something that cannot be replaced.
      {"destino ocupado",
       [](const std::string&, const std::string& carpeta) { fs::create_directory(carpeta + "ArchivoLOGO.JPG"); }},
  };
  for (const Caso& c : casos) {
    fs::remove_all(Datos("ArchivoLOGO.JPG"));
    ASSERT_TRUE(Imagen_Lisa(8, 8, Qt::green).save(QString::fromStdString(Datos("ArchivoLOGO.BMP")), "BMP"));
    const std::string antes = Leer(Datos("ArchivoLOGO.BMP"));
    const std::string jpg = Imagen("nuevo.jpg", "JPG", Qt::blue);
    TVentana_Configuracion v;
    v.show();
    Elegir(v, jpg);
    ASSERT_TRUE(v.Imagen_Cargada()) << c.nombre;
    c.estropear(jpg, Carpeta_Datos());
    guion_.Limpiar();
    v.SpeedButton1->click();
    ASSERT_EQ(guion_.Llamadas().size(), 1u) << c.nombre;
    EXPECT_EQ(guion_.Ultima().texto, "The logo could not be saved") << c.nombre;
    EXPECT_TRUE(fs::is_regular_file(Datos("ArchivoLOGO.BMP"))) << c.nombre;
    EXPECT_EQ(Leer(Datos("ArchivoLOGO.BMP")), antes) << c.nombre;
    EXPECT_EQ(Fichero_Logo, Datos("ArchivoLOGO.BMP")) << c.nombre;
    EXPECT_EQ(Sin_Logo, 0) << c.nombre;
    // No temporary left behind.
    for (const std::string& n : Ficheros_Datos())
      EXPECT_TRUE(n == "ArchivoLOGO.BMP" || n == "ArchivoLOGO.JPG") << c.nombre << ": " << n;
  }
}

TEST_F(ConfigPersonal, CopiaFallidaSinLogoAnteriorDejaSinLogo) {
  const std::string bmp = Imagen("nuevo.bmp", "BMP");
  TVentana_Configuracion v;
  v.show();
  v.CheckBox1->setChecked(false);
  Elegir(v, bmp);
  fs::remove(bmp);
  v.SpeedButton1->click();
  EXPECT_EQ(guion_.Ultima().texto, "The logo could not be saved");
  EXPECT_TRUE(Ficheros_Datos().empty());
  EXPECT_EQ(Sin_Logo, 1);  // nothing for the reports to carry
}

// A picture dialog that, like the real one, is a modal window of its own and takes the focus.
class Dialogos_Modales : public Dialogos_Guion {
 public:
  std::string Abrir_Fichero(Dialogo_Fichero& dialogo) override {
    QDialog modal;
    QTimer::singleShot(0, &modal, [&modal] {
      activada = Esperar_Activa(&modal);
      modal.accept();
    });
    modal.exec();
    return Dialogos_Guion::Abrir_Fichero(dialogo);
  }
  static inline bool activada = false;
};

TEST_F(ConfigPersonal, VolverDelDialogoDeImagenNoRecargaLaPagina) {
  Dialogos_Modales modales;
  Dialogos_Instalados instalados(modales);
  QWidget principal;
  principal.show();
  TVentana_Configuracion v(&principal);
  v.show();
  v.activateWindow();
  ASSERT_TRUE(Esperar_Activa(&v));
  v.CheckBox1->setChecked(false);
  v.Edit_Empresa1->setText("Tecleado");
  modales.Responder_Fichero(Imagen("logo.bmp", "BMP"));
  v.BotonLogo->click();
  EXPECT_TRUE(Dialogos_Modales::activada);
  v.activateWindow();  // the window system gives the focus back
  ASSERT_TRUE(Esperar_Activa(&v));
  EXPECT_TRUE(v.Imagen_Cargada());
  EXPECT_FALSE(v.Logo_Elegido().empty());
  EXPECT_FALSE(v.CheckBox1->isChecked());
  EXPECT_EQ(v.Edit_Empresa1->text(), "Tecleado");
}

// ---- JPEG reading ----

TEST_F(ConfigPersonal, LecturaJpeg) {
  struct Caso {
    const char* nombre;
    int componentes;
    J_COLOR_SPACE espacio;
    std::vector<uint8_t> pixel;  // one pixel, repeated
    QColor esperado;
  } casos[] = {
      {"color", 3, JCS_RGB, {200, 40, 90}, QColor(200, 40, 90)},
      {"gris", 1, JCS_GRAYSCALE, {77}, QColor(77, 77, 77)},
      // Adobe CMYK holds inverted inks: this is pure red.
      {"cmyk", 4, JCS_CMYK, {255, 0, 0, 255}, QColor(255, 0, 0)},
  };
  for (const Caso& c : casos) {
    std::vector<uint8_t> pixeles;
    for (int i = 0; i < 16 * 8; ++i) pixeles.insert(pixeles.end(), c.pixel.begin(), c.pixel.end());
    const std::string ruta = Fuera(std::string(c.nombre) + ".jpg");
    Escribir_JPEG(ruta, 16, 8, c.componentes, c.espacio, pixeles);
    const QImage imagen = Leer_Logo(ruta, QSize(16, 8)).imagen;
    ASSERT_FALSE(imagen.isNull()) << c.nombre;
    EXPECT_EQ(imagen.size(), QSize(16, 8)) << c.nombre;
    const QColor p = imagen.pixelColor(5, 3);
    EXPECT_NEAR(p.red(), c.esperado.red(), 3) << c.nombre;
    EXPECT_NEAR(p.green(), c.esperado.green(), 3) << c.nombre;
    EXPECT_NEAR(p.blue(), c.esperado.blue(), 3) << c.nombre;
  }
  Escribir(Fuera("basura.jpg"), kGif);
  EXPECT_TRUE(Leer_Logo(Fuera("basura.jpg"), QSize(16, 8)).imagen.isNull());
  EXPECT_TRUE(Leer_Logo(Fuera("no_existe.jpg"), QSize(16, 8)).imagen.isNull());
}

}  // namespace
