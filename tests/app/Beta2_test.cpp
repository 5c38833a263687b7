/*
 * Tests of the main window TVentanaPrincipal, run on the Carpeta_Prueba fixture. Each test writes
 * its input files with Escribir, builds a fresh window with Crear, acts on it, and then checks the
 * shared globals (NumPuerto, Zona_USA, Cancelar and others), widget state, the bytes of the
 * settings file and the dialogs that Guion records. Settings and language files are read when the
 * window is built, so they must be written before Crear. Settings are written when the window
 * closes. Dialog answers are set with Guion.Responder before the call that asks, and Guion.Limpiar
 * clears the record between cases that share one test.
 */
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QToolBar>
#include <QCloseEvent>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <iostream>

#include "Aspecto.h"
#include "Beta2.h"
#include "Carpeta_Prueba.h"
#include "Datos_Medidor.h"
#include "Esperas_Prueba.h"
#include "Ficheros_Entregados.h"
#include "Textos_Principal.h"
#include "Ventana_Antenas.h"

namespace {

// A document window that refuses to close, as one with an unsaved download does on Cancel.
class Ventana_Terca : public QWidget {
 protected:
  // Ignoring the event makes the main window's close return false, which is what
  // UnaHijaQueNoCierraDejaAbiertoYNoEscribeNada depends on.
  void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

class Ventana_Principal_Prueba : public Carpeta_Prueba {
 protected:
  // make_unique builds the new window before the assignment destroys the old one, so in a loop the
  // previous window still exists while the next one reads the settings.
  TVentanaPrincipal& Crear() {
    ventana_ = std::make_unique<TVentanaPrincipal>();
    return *ventana_;
  }
  // Passing no widget gives a plain QWidget. show is needed because a subwindow added to an area
  // that is already visible does not show by itself.
  QMdiSubWindow* Hija(TVentanaPrincipal& v, QWidget* w = nullptr) {
    QMdiSubWindow* s = v.Area_Documentos->addSubWindow(w ? w : new QWidget);
    s->show();
    return s;
  }
  // Keeps the window alive until the next Crear or until the fixture is torn down.
  std::unique_ptr<TVentanaPrincipal> ventana_;
};

// With no settings or language file in the folder, every global and every caption takes its
// built-in value.
TEST_F(Ventana_Principal_Prueba, SinAjustesArrancaConLosValoresPorDefecto) {
  TVentanaPrincipal& v = Crear();
  EXPECT_EQ(v.windowTitle(), "Uelto");
  EXPECT_EQ(NumPuerto, 4);
  EXPECT_EQ(Codigo_Idioma, "es");
  EXPECT_EQ(Indice_Unidades, 0);
  EXPECT_FALSE(Zona_USA);
  EXPECT_FALSE(Modelo_Identificado);
  // No language file: the English defaults, also for Spanish.
  EXPECT_EQ(v.BotonAbrir->text(), "Open");
  EXPECT_EQ(v.BotonConfig->text(), "Config.");
  EXPECT_EQ(v.Archivo1->title(), "File");
  EXPECT_EQ(v.DatosMedidor->GroupBox2->title(), "Equipment files");
  EXPECT_EQ(Texto_No_Existe, "The specificied file does not exist");
  // The filter is a description, a '|' and then the patterns separated by ';'.
  EXPECT_EQ(v.OpenDialog.filtro, "Quelto Files|*.Q7X;*.G7X;*.C7X;*.M7X");
  EXPECT_EQ(v.OpenDialog1.filtro, "Backup File (*.B7X)|*.B7X");
  // Each save dialog gives a name its kind's extension.
  EXPECT_EQ(v.SaveDialog1.extension_defecto, "Q7X");
  EXPECT_EQ(v.SaveDialog2.extension_defecto, "G7X");
  EXPECT_EQ(v.SaveDialog3.extension_defecto, "C7X");
  EXPECT_EQ(v.SaveDialog4.extension_defecto, "B7X");
  EXPECT_EQ(v.SaveDialog5.extension_defecto, "M7X");
  // The update button takes its caption from its action; the menu item of minimise all takes
  // the action's caption, set after its own.
  EXPECT_EQ(v.SpeedButton1->text(), "Update");
  EXPECT_EQ(v.Minimizartodas1->text(), "Minimise all");

  // No document window is open yet, so the save, close, cascade and minimise commands start
  // disabled, while open and connect start enabled.
  for (QAction* a : {v.Guardar, v.Guardarcomo, v.CerrarArchivo, v.Cascada, v.Minimizar})
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_FALSE(v.Guardar1->isEnabled());
  EXPECT_FALSE(v.BotonGuardar->isEnabled());
  EXPECT_FALSE(v.BotonCascada->isEnabled());
  EXPECT_TRUE(v.Abrir->isEnabled());
  EXPECT_TRUE(v.BotonConectar->isEnabled());
  EXPECT_FALSE(v.DatosMedidor->SpeedButton8->isEnabled());
  EXPECT_TRUE(v.DatosMedidor->isHidden());
  EXPECT_TRUE(v.Boton_MostrarInfoEquipo->isHidden());
  EXPECT_TRUE(v.Boton_EsconderInfoEquipo->isHidden());
  EXPECT_TRUE(v.Panel_Backup->isHidden());
  EXPECT_FALSE(v.CambiarZona->isVisible());
  EXPECT_FALSE(v.Cambiarzonaplanes1->isVisible());
  EXPECT_FALSE(v.Configuracinantena1->isVisible());
  // The lowercase forms are listed too, with the M7X pair last.
  EXPECT_EQ(v.Extensiones_Documento,
            (std::vector<std::string>{".Q7X", ".G7X", ".C7X", ".q7x", ".g7x", ".c7x", ".M7X", ".m7x"}));
}

// USA=5 reads as true, so any nonzero value counts. Idioma.ini keys each caption by language code
// under its section.
TEST_F(Ventana_Principal_Prueba, LeeAjustesYTextosDelIdioma) {
  Escribir("Configuracion.ini",
           "[ConfigPuerto]\nNumPuerto=7\n[Idioma]\nIdioma=en\nUSA=5\nConectado=1\n"
           "[Unidades]\nindice_unidades=2\n");
  Escribir("Idioma.ini", "[Config]\nen=Setup\n[Archivo]\nen=Fichier\n");
  TVentanaPrincipal& v = Crear();
  EXPECT_EQ(NumPuerto, 7);
  EXPECT_EQ(Indice_Unidades, 2);
  EXPECT_TRUE(Zona_USA);
  EXPECT_TRUE(Modelo_Identificado);
  // The button adds a '.' after the looked-up text, turning "Setup" into "Setup.". BotonAbrir has
  // no entry, so it keeps its English default.
  EXPECT_EQ(v.BotonConfig->text(), "Setup.");
  EXPECT_EQ(v.Archivo1->title(), "Fichier");
  EXPECT_EQ(v.BotonAbrir->text(), "Open");
}

TEST_F(Ventana_Principal_Prueba, FuentesPorIdioma) {
  for (const char* idioma : {"ru", "es"}) {
    Escribir("Configuracion.ini", std::string("[Idioma]\nIdioma=") + idioma + "\n");
    TVentanaPrincipal& v = Crear();
    const QString familia = idioma == std::string("ru") ? Familia_Cirilica : Familia_Occidental;
    // Every child widget, not only the main window, carries the font family chosen for the
    // language.
    for (QWidget* w : v.findChildren<QWidget*>())
      EXPECT_EQ(w->font().family(), familia) << idioma << " " << w->objectName().toStdString();
    EXPECT_EQ(v.font().family() == Familia_Cirilica, idioma == std::string("ru"));
  }
}

TEST_F(Ventana_Principal_Prueba, ColoresDeLaVentana) {
  TVentanaPrincipal& v = Crear();
  v.resize(900, 600);
  v.show();
  QApplication::processEvents();
  const QImage imagen = v.grab().toImage();
  // A point 20 px in from Panel1's right edge and 20 px down is sampled, in main-window
  // coordinates, because the grab covers the whole window.
  const QPoint en_panel = v.Panel1->mapTo(&v, QPoint(v.Panel1->width() - 20, 20));
  EXPECT_EQ(imagen.pixelColor(en_panel), QColor(0xF3, 0xD9, 0xA3));
  const QPoint en_fondo = v.Area_Documentos->mapTo(&v, QPoint(50, 50));
  EXPECT_EQ(imagen.pixelColor(en_fondo), QColor(0xFD, 0xF8, 0xEC));
}

TEST_F(Ventana_Principal_Prueba, CerrarEscribeLosTresAjustes) {
  // The file holds only the units value. The close adds the port, USA and Conectado keys and
  // leaves indice_unidades as it was.
  Escribir("Configuracion.ini", "; mine\n[Unidades]\nindice_unidades=1\n");
  TVentanaPrincipal& v = Crear();
  NumPuerto = 9;
  Zona_USA = true;
  EXPECT_TRUE(v.close());
  EXPECT_EQ(Ajuste("ConfigPuerto", "NumPuerto"), "9");
  EXPECT_EQ(Ajuste("Idioma", "USA"), "1");
  // Conectado is written as 0 because Modelo_Identificado starts false when the file has no
  // Conectado key.
  EXPECT_EQ(Ajuste("Idioma", "Conectado"), "0");
  EXPECT_EQ(Ajuste("Unidades", "indice_unidades"), "1");
  // A close that succeeds leaves Cancelar true and raises no dialog.
  EXPECT_TRUE(Cancelar);
  EXPECT_TRUE(Guion.Llamadas().empty());
}

// A settings file the program cannot read gives the defaults and is named once, at start, with the
// reason; the close leaves it byte for byte as it was and says nothing more.
TEST_F(Ventana_Principal_Prueba, AjustesIlegiblesSeNombranUnaVezYQuedanComoEstaban) {
  const std::string ajustes = "[ConfigPuerto]\r\nNumPuerto=9\r\n[Idioma]\r\nIdioma=en\r\n";
  // A UTF-16LE copy: the FF FE mark, then each ASCII byte followed by a zero byte.
  std::string utf16 = "\xFF\xFE";
  for (char c : ajustes) utf16 += std::string{c, '\0'};
  std::string cr = ajustes;
  // Each CRLF loses its LF, at p + 1. The search then resumes at p, which now holds the next
  // character.
  for (size_t p = cr.find("\r\n"); p != std::string::npos; p = cr.find("\r\n", p)) cr.erase(p + 1, 1);
  const struct {
    const char* caso;
    std::string bytes;
    const char* motivo;
  } casos[] = {
      {"CR-only line ends", cr, "its lines end in CR alone"},
      {"UTF-16", utf16, "it is in UTF-16, not in 8-bit text"},
      {"over 1 MB", ajustes + std::string(Fichero_Ini::kTamanoMaximo, '\n'), "it is larger than 1 MB"},
      {"marked as UTF-8, in Windows-1252", "\xEF\xBB\xBF" + ajustes + "[ConfigPersonal]\r\nDatosEmpresa1=N\xFA\xF1" "ez\r\n",
       "it is marked as UTF-8 but is not UTF-8 or holds characters outside Windows-1252"},
  };
  const std::string ruta = Carpeta + "Configuracion.ini";
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Escribir("Configuracion.ini", c.bytes);
    Guion.Limpiar();
    TVentanaPrincipal& v = Crear();
    EXPECT_EQ(NumPuerto, 4);
    // Exactly one warning is shown, while the window is being built.
    ASSERT_EQ(Guion.Llamadas().size(), 1u);
    EXPECT_EQ(Guion.Ultima().texto, "The settings file cannot be read\n" + ruta + "\n(" + c.motivo +
                                        ").\nThe program uses its defaults and leaves the file as it is.");
    EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Aviso);
    // NumPuerto is changed so that the close would have something to write. The file must still
    // come back unchanged and no second dialog may appear.
    NumPuerto = 7;
    EXPECT_TRUE(v.close());
    EXPECT_EQ(Guion.Llamadas().size(), 1u);
    std::ifstream f(ruta, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), c.bytes);
  }
  // Nor is a folder in its place written over.
  std::filesystem::remove(ruta);
  // A directory named like the settings file gives the "cannot be opened" reason, and close still
  // returns true.
  std::filesystem::create_directory(ruta);
  Guion.Limpiar();
  EXPECT_TRUE(Crear().close());
  ASSERT_EQ(Guion.Llamadas().size(), 1u);
  EXPECT_NE(Guion.Ultima().texto.find("(it cannot be opened)"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(ruta));
}

// A settings file an editor saved as UTF-8 with a byte-order mark is read as its text says (its
// first section, the language, included), and the close writes into it in place, keeping the mark:
// no second section is appended after the user's.
TEST_F(Ventana_Principal_Prueba, AjustesEnUtf8ConMarcaSeLeenYSeGuardanConElla) {
  const std::string marca = "\xEF\xBB\xBF";
  Escribir("Configuracion.ini", marca + "[Idioma]\r\nIdioma=en\r\n\r\n[ConfigPuerto]\r\nNumPuerto=9\r\n");
  TVentanaPrincipal& v = Crear();
  EXPECT_TRUE(Guion.Llamadas().empty());
  EXPECT_EQ(Codigo_Idioma, "en");
  EXPECT_EQ(NumPuerto, 9);
  NumPuerto = 7;
  EXPECT_TRUE(v.close());
  std::ifstream f(Carpeta + "Configuracion.ini", std::ios::binary);
  const std::string guardado(std::istreambuf_iterator<char>(f), {});
  // rfind with position 0 is a starts-with check: the mark and the first section stay at the
  // front.
  EXPECT_EQ(guardado.rfind(marca + "[Idioma]\r\nIdioma=en\r\n", 0), 0u) << guardado;
  // Searching from 4 skips the first header, which starts at byte 3 right after the 3-byte mark.
  // Any hit would be a second [Idioma] section.
  EXPECT_EQ(guardado.find("[Idioma]", 4), std::string::npos) << guardado;
  EXPECT_NE(guardado.find("[ConfigPuerto]\r\nNumPuerto=7\r\n"), std::string::npos) << guardado;
}

// A settings file at the size limit: the close writes what fits in place, and the file reads
// again; what would take it past the limit is refused and said, and the file stays as it was.
TEST_F(Ventana_Principal_Prueba, AjustesAlLimiteSeGuardanSinPasarlo) {
  const std::string ruta = Carpeta + "Configuracion.ini";
  // The header already holds every key the close writes, so the close replaces values rather than
  // adding lines. [Relleno] takes the padding.
  const std::string cabecera = "[ConfigPuerto]\r\nNumPuerto=3\r\n[Idioma]\r\nUSA=0\r\nConectado=0\r\n[Relleno]\r\n";
  // The newlines fill the file to exactly kTamanoMaximo bytes.
  const std::string al_limite = cabecera + std::string(Fichero_Ini::kTamanoMaximo - cabecera.size(), '\n');
  Escribir("Configuracion.ini", al_limite);
  {
    TVentanaPrincipal& v = Crear();
    // 3→5 and 0→1 keep each value one character long, so the rewritten file stays at the limit.
    NumPuerto = 5;
    Zona_USA = true;
    EXPECT_TRUE(v.close());
    EXPECT_TRUE(Guion.Llamadas().empty());
    ASSERT_TRUE(Lectura_Ini(ruta).Legible());
    EXPECT_EQ(Ajuste("ConfigPuerto", "NumPuerto"), "5");
    EXPECT_EQ(Ajuste("Idioma", "USA"), "1");
  }
  NumPuerto = 12;
  const std::string antes = [&] {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }();
  // The first close left the file at exactly the limit.
  EXPECT_EQ(antes.size(), Fichero_Ini::kTamanoMaximo);
  TVentanaPrincipal& v = Crear();
  // Crear has reloaded NumPuerto as 5 from the file, so it is set again here. 12 needs one byte
  // more than 5, which would pass the limit.
  NumPuerto = 12;
  EXPECT_TRUE(v.close());
  ASSERT_EQ(Guion.Llamadas().size(), 1u);
  EXPECT_EQ(Guion.Ultima().texto, "Unable to write to " + ruta);
  std::ifstream f(ruta, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), antes);
}

// One subwindow refuses to close, so the main window stays open, writes no settings file and
// leaves Cancelar false.
TEST_F(Ventana_Principal_Prueba, UnaHijaQueNoCierraDejaAbiertoYNoEscribeNada) {
  TVentanaPrincipal& v = Crear();
  v.show();
  QMdiSubWindow* libre = Hija(v);
  Hija(v, new Ventana_Terca);
  EXPECT_FALSE(v.close());
  EXPECT_TRUE(v.isVisible());
  EXPECT_FALSE(std::filesystem::exists(Carpeta + "Configuracion.ini"));
  EXPECT_FALSE(Cancelar);
  (void)libre;
}

TEST_F(Ventana_Principal_Prueba, CascadaDejaTodasNormalesYMinimizarLasMinimiza) {
  TVentanaPrincipal& v = Crear();
  v.resize(900, 700);
  v.show();
  QMdiSubWindow* a = Hija(v);
  QMdiSubWindow* b = Hija(v);
  a->showMinimized();
  b->showMaximized();
  // Cascade brings the minimised window and the maximised window back to the normal state.
  // MinimizarExecute then minimises each subwindow.
  v.CascadaExecute();
  EXPECT_FALSE(a->isMinimized() || a->isMaximized());
  EXPECT_FALSE(b->isMinimized() || b->isMaximized());
  v.MinimizarExecute();
  EXPECT_TRUE(a->isMinimized());
  EXPECT_TRUE(b->isMinimized());
}

TEST_F(Ventana_Principal_Prueba, PanelDeBackup) {
  TVentanaPrincipal& v = Crear();
  v.show();
  // SpeedButton3 shows the panel. SpeedButton4 stays disabled until a choice such as RadioButton2
  // is made, and both SpeedButton5 and SpeedButton4 hide the panel.
  v.SpeedButton3->click();
  EXPECT_TRUE(v.Panel_Backup->isVisible());
  EXPECT_FALSE(v.SpeedButton4->isEnabled());
  v.RadioButton2->click();
  EXPECT_TRUE(v.SpeedButton4->isEnabled());
  v.SpeedButton5->click();
  EXPECT_FALSE(v.Panel_Backup->isVisible());
  // The choice stays for the next show.
  v.SpeedButton3->click();
  EXPECT_TRUE(v.SpeedButton4->isEnabled());
  v.SpeedButton4->click();
  EXPECT_FALSE(v.Panel_Backup->isVisible());
}

TEST_F(Ventana_Principal_Prueba, MarcoDeInformacionYReglasDeTamano) {
  TVentanaPrincipal& v = Crear();
  v.setWindowState(Qt::WindowNoState);
  v.resize(1000, 700);
  v.show();
  QApplication::processEvents();
  // Panel1 is 10 px narrower than the window, so a width of 1000 gives 990.
  EXPECT_EQ(v.Panel1->width(), 990);
  // With no show button on screen, the logo sits 177 + 30 px from the right edge: 1000 − 207 =
  // 793.
  EXPECT_EQ(v.Image_Logo->x(), 1000 - 177 - 30);

  v.Ocultar_InfoMedidorExecute();  // already hidden: nothing happens
  EXPECT_TRUE(v.Boton_MostrarInfoEquipo->isHidden());

  v.Mostrar_InfoMedidorExecute();
  QApplication::processEvents();
  EXPECT_TRUE(v.DatosMedidor->isVisible());
  EXPECT_FALSE(v.Boton_EsconderInfoEquipo->isHidden());
  EXPECT_TRUE(v.Boton_MostrarInfoEquipo->isHidden());

  v.Ocultar_InfoMedidorExecute();
  EXPECT_FALSE(v.DatosMedidor->isVisible());
  EXPECT_TRUE(v.Boton_EsconderInfoEquipo->isHidden());
  EXPECT_FALSE(v.Boton_MostrarInfoEquipo->isHidden());
  v.resize(1200, 700);
  QApplication::processEvents();
  EXPECT_EQ(v.Panel1->width(), 1190);
  // The show button sits 80 + 10 px from the right edge (1110 at width 1200), and the logo moves
  // 207 px to the left of it, to 903.
  EXPECT_EQ(v.Boton_MostrarInfoEquipo->x(), 1200 - 80 - 10);
  EXPECT_EQ(v.Image_Logo->x(), v.Boton_MostrarInfoEquipo->x() - 177 - 30);
}

TEST_F(Ventana_Principal_Prueba, AyudaAbreLaPaginaDeLaCarpetaDelPrograma) {
  // The folder named by QUELTO_CARPETA holds a page of its own, which replaces the program's.
  std::filesystem::create_directories(Carpeta + "HLP");
  Escribir("HLP/ConjuntoMarcos_Introduccion_1.html", "<p>Ayuda</p>");
  TVentanaPrincipal& v = Crear();
  // Help and the manual both open through a dialog of type Abrir_URL. The manual's path is built
  // from Carpeta_Programa(), not from the test folder.
  v.Ayuda->trigger();
  ASSERT_EQ(Guion.Llamadas().size(), 1u);
  EXPECT_EQ(Guion.Ultima().tipo, Tipo_Dialogo::Abrir_URL);
  EXPECT_EQ(Guion.Ultima().texto, Carpeta + "HLP/ConjuntoMarcos_Introduccion_1.html");
  v.VerManual->trigger();
  EXPECT_EQ(Guion.Ultima().texto, Carpeta_Programa() + "DOCS/IT/01031010_000_IT.pdf");
}

// A file handed over opens in a round of events of its own; another dwData, or an empty text,
// opens nothing.
TEST_F(Ventana_Principal_Prueba, EntregaDeUnFichero) {
  TVentanaPrincipal& v = Crear();
  // The handler accepts only dwData 700 with a non-empty text, so the first two calls queue
  // nothing.
  v.WMCopyData(701, Carpeta + "otro.Q7X");
  v.WMCopyData(700, "");
  v.WMCopyData(700, Carpeta + "no_existe.Q7X");
  // The existing file is not opened during the call: it waits in Ficheros_a_Abrir until events are
  // processed.
  EXPECT_TRUE(Guion.Llamadas().empty());
  // Events are processed repeatedly until the queue is empty. Only then does the missing-file
  // message appear, and it appears once.
  ASSERT_TRUE(Esperar_Hasta([&] {
    QApplication::processEvents();
    return v.Ficheros_a_Abrir->Pendientes().empty();
  }));
  ASSERT_EQ(Guion.Llamadas().size(), 1u);
  EXPECT_EQ(Guion.Ultima().texto, "The specificied file does not exist");
}

TEST_F(Ventana_Principal_Prueba, UnFicheroYaAbiertoPreguntaAntes) {
  Escribir("datos.Q7X", "x");
  TVentanaPrincipal& v = Crear();
  v.show();
  QWidget* documento = new QWidget;
  // The document is matched to the file by its window title holding the full path.
  documento->setWindowTitle(QString::fromStdString(Carpeta + "datos.Q7X"));
  QMdiSubWindow* s = Hija(v, documento);
  // Answering No keeps the open document and leaves Pregunta_Fichero_Abierto false. Answering Yes
  // hides the existing subwindow.
  Guion.Responder(Respuesta_Dialogo::No);
  v.AbrirVentana(Carpeta + "datos.Q7X");
  ASSERT_EQ(Guion.Llamadas().size(), 1u);
  EXPECT_EQ(Guion.Ultima().titulo, "Confirmacion");
  EXPECT_EQ(Guion.Ultima().texto, "Return to the saved version?");
  EXPECT_EQ(Guion.Ultima().botones, Botones_Dialogo::Si_No);
  EXPECT_TRUE(s->isVisible());
  EXPECT_FALSE(Pregunta_Fichero_Abierto);
  Guion.Responder(Respuesta_Dialogo::Si);
  v.AbrirVentana(Carpeta + "datos.Q7X");
  EXPECT_FALSE(s->isVisible());
}

TEST_F(Ventana_Principal_Prueba, CambiarEstadoMenu) {
  TVentanaPrincipal& v = Crear();
  QMdiSubWindow* s = Hija(v);
  // Passing false disables the panel, the meter data and every document window, but the menu bar
  // stays usable. Passing true turns them back on.
  v.Cambiar_Estado_Menu(false);
  EXPECT_FALSE(v.Panel1->isEnabled());
  EXPECT_FALSE(v.DatosMedidor->isEnabled());
  EXPECT_FALSE(s->isEnabled());
  EXPECT_TRUE(v.MainMenu1->isEnabled());
  v.Cambiar_Estado_Menu(true);
  EXPECT_TRUE(v.Panel1->isEnabled());
  EXPECT_TRUE(s->isEnabled());
}

TEST_F(Ventana_Principal_Prueba, LaAccionOcultaMuestraLaVentanaDeAntenasSobreLaPrincipal) {
  TVentanaPrincipal& v = Crear();
  v.show();
  // Building TVentana_Antenas registers it in the global Ventana_Antenas, and deleting it sets
  // that global back to nullptr.
  auto* antenas = new TVentana_Antenas(v.Antenas, v.Antenas_Carga, &v);
  ASSERT_EQ(Ventana_Antenas, antenas);
  EXPECT_TRUE(antenas->isHidden());
  v.ConfigurarAntena->trigger();
  EXPECT_TRUE(antenas->isVisible());
  // A window of its own that stays over the main window, not a document window.
  EXPECT_TRUE(antenas->isWindow());
  EXPECT_EQ(antenas->windowType(), Qt::Tool);
  EXPECT_EQ(antenas->parentWidget(), &v);
  EXPECT_TRUE(v.Area_Documentos->subWindowList().isEmpty());
  // Close only hides it: what was entered stays for the next showing.
  antenas->Edit1->setText("MINE");
  antenas->BitBtn7->click();
  EXPECT_TRUE(antenas->isHidden());
  // Both the hidden action and the direct ConfigurarAntenaExecute call show the same instance, so
  // the text typed into Edit1 survives.
  v.ConfigurarAntenaExecute();
  EXPECT_TRUE(antenas->isVisible());
  EXPECT_EQ(antenas->Edit1->text(), "MINE");
  delete antenas;
  EXPECT_EQ(Ventana_Antenas, nullptr);
}

}  // namespace
