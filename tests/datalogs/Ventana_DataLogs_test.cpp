// The data-log window's construction and life cycle: its captions and texts in the program's
// language, the profile it takes from the settings, the close question and what closing stores.
#include <QApplication>
#include <QTimer>

#include "Aspecto.h"
#include "Entorno_DataLogs.h"
#include "Tipo_Limites.h"

using namespace prueba_datalogs;

namespace {
const std::vector<Segmento_Log_Prueba> Un_Log = {
    Segmento("EDIFICIO", "", {Canal_FM()}, Tomas_FM({"T1", "T2"}))};

// The captions of a new window that the language decides, by control name (column titles as
// "list:column").
QString Leyenda(QWidget* v, const QString& control) {
  const int dos_puntos = control.indexOf(':');
  if (dos_puntos > 0) {
    auto* lista = v->findChild<QTreeWidget*>(control.left(dos_puntos));
    return lista ? lista->headerItem()->text(control.mid(dos_puntos + 1).toInt()) : QString("?");
  }
  if (auto* a = v->findChild<QAction*>(control)) return a->text();
  if (auto* l = v->findChild<QLabel*>(control)) return l->text();
  if (auto* b = v->findChild<QAbstractButton*>(control)) return b->text();
  return QStringLiteral("?");
}
}  // namespace

TEST_F(Prueba_DataLogs, LeyendasYTextosEnElIdiomaDelPrograma) {
  struct Caso {
    const char* idioma;
    std::string fichero;  // "Idioma.ini"; empty: no file
    std::vector<std::pair<QString, QString>> leyendas;
    std::string raiz, borrar;
  } casos[] = {
      // Without a language file every text is the English one, whatever the language.
      {"es", "",
       {{"AbrirVentanaExcel", "Export"}, {"Eliminar_log", "Delete"}, {"Label10", "Select the quality Parameter Profil"},
        {"GuardarImagen", "Save wiht image format"}, {"Lista_Canales:4", "Meas num"},
        {"Lista_Medidas:1", "Measurement"}, {"Lista_Parametros:0", "Parameter"}, {"Label_FechaHora", "Time and Date the measure was made"}},
       "LOG list", "Are you sure you want to delete"},
      {"es",
       "[Borrar LOG]\r\nes=Borrar LOG\r\n[N\xBA medidas]\r\nes=N\xBA medidas\r\n"
       "[Lista de LOGs]\r\nes=Lista de LOGs\r\n[\xBF" "Est\xE1 seguro de que desea borrar]\r\n"
       "es=\xBF" "Est\xE1 seguro de que desea borrar\r\n",
       {{"Eliminar_log", "Borrar LOG"}, {"Lista_Canales:4", QString::fromUtf8("Nº medidas")},
        {"AbrirVentanaExcel", "Export"}},
       "Lista de LOGs", "\xBF" "Est\xE1 seguro de que desea borrar"},
      // Russian entries are character entities, shown through the Cyrillic code page.
      {"ru",
       "[Borrar LOG]\r\nru=&#1059;&#1076;&#1072;&#1083;&#1080;&#1090;&#1100;\r\n"
       "[Lista de LOGs]\r\nru=&#1057;&#1087;&#1080;&#1089;&#1086;&#1082;\r\n",
       {{"Eliminar_log", QString::fromUtf8("Удалить")}, {"Imprimir", "Print"}},
       "\xD1\xEF\xE8\xF1\xEE\xEA", "Are you sure you want to delete"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.idioma) + " " + c.fichero);
    Codigo_Idioma = c.idioma;
    std::remove(Fichero_Idioma.c_str());
    if (!c.fichero.empty()) Escribir(Fichero_Idioma, c.fichero);
    ASSERT_NE(Abrir(Un_Log), nullptr);
    for (const auto& [control, texto] : c.leyendas) EXPECT_EQ(Leyenda(V, control), texto) << control.toStdString();
    EXPECT_EQ(Textos_DataLogs.Texto_Raiz_Logs, c.raiz);
    EXPECT_EQ(Raiz()->text(0), A_Pantalla(c.raiz));
    EXPECT_EQ(Textos_DataLogs.Mensaje_Borrar, c.borrar);
    EXPECT_EQ(Textos_DataLogs.Titulo_Impresion, "Q7X LOGs");
    EXPECT_EQ(V->SaveDialog4.filtro, "BMP File|*.bmp|JPG File|*.jpg");
    // The certification mode is offered with the Spanish interface only.
    EXPECT_EQ(Control<QToolButton>("Boton_ICT")->isHidden(), std::string(c.idioma) != "es");
    EXPECT_EQ(Control<QLabel>("Label1")->font().family(),
              QString::fromLatin1(std::string(c.idioma) == "ru" ? Familia_Cirilica : Familia_Occidental));
  }
}

TEST_F(Prueba_DataLogs, UnaVentanaNuevaMuestraSoloLaVistaDeMedidas) {
  ASSERT_NE(Abrir(Un_Log), nullptr);
  EXPECT_EQ(V->width(), 777);
  EXPECT_EQ(V->height(), 643);
  EXPECT_EQ(V->Modo, 0);
  for (const char* oculto : {"ToolBar_ICT", "Panel_ICT", "Panel_GuiaICT", "PanelPerfiles",
                             "Panel_MapaGPS", "Lista_Canales", "Lista_Medidas", "Lista_Parametros"})
    EXPECT_TRUE(Control(oculto)->isHidden()) << oculto;
  for (const char* visible : {"ToolBar_Medidas", "Panel1", "Tree_DataLogs"})
    EXPECT_FALSE(Control(visible)->isHidden()) << visible;
  EXPECT_FALSE(V->GuardarImagen->isEnabled());
  EXPECT_FALSE(V->Generar_imagen->isEnabled());
  // The certification panel slid shut while the window was made.
  EXPECT_LE(Control("Panel_ICT")->width(), 1);
  EXPECT_EQ(Color_Windows(0xECF8FD), QColor("#FDF8EC"));
  EXPECT_EQ(V->palette().color(QPalette::Window), QColor("#FDF8EC"));
  EXPECT_EQ(Control("ToolBar_Medidas")->palette().color(QPalette::Window), QColor("#F3D9A3"));
  // The header: date in the region's form, the model, firmware and serial number.
  EXPECT_EQ(Control<QLineEdit>("Edit1")->text(), "25/12/2018 13:45");
  EXPECT_EQ(Control<QLineEdit>("Edit3")->text(), "1.90.00000");
  EXPECT_EQ(Control<QLineEdit>("Edit4")->text(), "0123456789ABCD");
}

// Making the window runs none of the program's other waiting work (a file a second start hands
// over, which would open inside this window's opening): the window is whole before anything else.
TEST_F(Prueba_DataLogs, HacerLaVentanaNoAtiendeOtroTrabajo) {
  bool atendido = false;
  QTimer::singleShot(0, [&] { atendido = true; });
  TVentana_DataLogs ventana;
  EXPECT_FALSE(atendido);
  EXPECT_LE(ventana.findChild<QWidget*>("Panel_ICT")->width(), 1);
}

TEST_F(Prueba_DataLogs, PerfilDeLosAjustes) {
  struct Caso {
    const char* ajuste;  // nullptr: no key
    int perfil;          // the window's profile
    int boton;           // radio button checked, -1 none
    const char* titulo;  // SpeedButton1
  } casos[] = {
      {"2", 2, 2, "PROFILE 3"},
      {"7", 7, -1, "CABECERA"},
      {nullptr, 0, 0, "OUTLET"},
      {"", 0, 0, "OUTLET"},
      {"dos", 0, 0, "OUTLET"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ajuste ? c.ajuste : "(none)");
    // The names are those in force, whatever the settings file holds under their keys.
    Configuracion(std::string("[Limites]\r\n") + (c.ajuste ? std::string("indice_perfil=") + c.ajuste + "\r\n" : "") +
                  "nombre_perfil_1=OTHER\r\nnombre_perfil_3=\r\n");
    ASSERT_NE(Abrir(Un_Log), nullptr);
    EXPECT_EQ(V->Indice_Perfil, c.perfil);
    for (int b = 0; b < 4; ++b)
      EXPECT_EQ(Control<QRadioButton>(("RadioButton" + std::to_string(b + 1)).c_str())->isChecked(), b == c.boton);
    EXPECT_EQ(Control<QToolButton>("SpeedButton1")->text(), c.titulo);
    EXPECT_EQ(Control<QRadioButton>("RadioButton2")->text(), "HEADEND");
    EXPECT_EQ(Nombres_Perfiles, (std::array<std::string, Num_Perfiles>{"OUTLET", "HEADEND", "PROFILE 3", "PROFILE 4"}));
  }
  // A profile outside 0..3 judges against profile 0 (all limits zero in the test tables: a
  // level of 45.0 dBuV is KO there, OK in profile 2).
  for (const char* ajuste : {"7", "2"}) {
    Configuracion(std::string("[Limites]\r\nindice_perfil=") + ajuste + "\r\n");
    ASSERT_NE(Abrir(Un_Log), nullptr);
    Elegir(Nodo_Toma(0, 0));
    EXPECT_EQ(Veredictos("Lista_Medidas"), std::vector<int>{std::string(ajuste) == "7" ? 1 : 0}) << ajuste;
  }
}

TEST_F(Prueba_DataLogs, CerrarUnaDescargaPregunta) {
  struct Caso {
    const char* nombre;
    Respuesta_Dialogo respuesta;
    bool guarda;   // the save-as writes the file
    bool cierra;
  } casos[] = {
      {"Yes, saved", Respuesta_Dialogo::Si, true, true},
      {"Yes, save cancelled", Respuesta_Dialogo::Si, false, false},
      {"No", Respuesta_Dialogo::No, false, true},
      {"Cancel", Respuesta_Dialogo::Cancelar, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Guion.Limpiar();
    ASSERT_NE(Abrir_Descarga(Un_Log, {0}), nullptr);
    QPointer<QMdiSubWindow> marco = Marco_De(V);
    const int antes = Marco.guardar_como;
    Marco.al_guardar_como = [&](TVentana_Documento* v) {
      if (!c.guarda) return;
      v->Es_Descarga = 0;
      v->Guardado_Como = 1;
    };
    Guion.Responder(c.respuesta);
    marco->close();
    ASSERT_EQ(Guion.Llamadas().size(), 1u);
    EXPECT_EQ(Guion.Ultima().texto, Textos_DataLogs.Mensaje_Guardar_Descarga);
    EXPECT_EQ(Guion.Ultima().titulo, "Info");
    EXPECT_EQ(Guion.Ultima().botones, Botones_Dialogo::Si_No_Cancelar);
    EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Informacion);
    EXPECT_EQ(Marco.guardar_como - antes, c.respuesta == Respuesta_Dialogo::Si ? 1 : 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(marco.isNull(), c.cierra);
    // The close query leaves the actions alone: a window that stays keeps them, and after a close
    // the frame gives them to whichever window is active then.
    if (!marco.isNull()) {
      EXPECT_TRUE(Marco.guardarcomo);
      EXPECT_TRUE(Marco.cerrar);
      static_cast<TVentana_DataLogs*>(Documento_De(marco))->FormActivate();
      EXPECT_TRUE(Marco.guardarcomo);
      EXPECT_TRUE(Marco.guardar);
      delete marco;
    }
  }
}

TEST_F(Prueba_DataLogs, CerrarGuardaLaUnidadYSinAjustesEscribiblesNoCierra) {
  ASSERT_NE(Abrir(Un_Log), nullptr);
  QPointer<QMdiSubWindow> marco = Marco_De(V);
  Indice_Unidades = 2;
  // A file opened from disk closes without a question.
  marco->close();
  EXPECT_TRUE(Guion.Llamadas().empty());
  EXPECT_NE(Leer(Fichero_Configuracion).find("[Unidades]\r\nindice_unidades=2\r\n"), std::string::npos);

  ASSERT_NE(Abrir(Un_Log), nullptr);
  marco = Marco_De(V);
  Fichero_Configuracion = Carpeta + "no_carpeta/Configuracion.ini";
  Escribir(Carpeta + "no_carpeta", "a file, not a folder");
  marco->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(marco.isNull());
  EXPECT_EQ(Guion.Ultima().texto, "Unable to write to " + Fichero_Configuracion);
  EXPECT_EQ(Textos_Hijos(Nodo_Log(0)), (QStringList{"T1", "T2"}));
}

TEST_F(Prueba_DataLogs, ActivarEnLaVistaDeCertificacionFijaDBuV) {
  ASSERT_NE(Abrir(Un_Log), nullptr);
  Indice_Unidades = 2;
  V->FormActivate();
  EXPECT_EQ(Control<QComboBox>("ComboBox_Unidades")->currentIndex(), 2);
  V->Modo = 1;
  V->FormActivate();
  EXPECT_EQ(Indice_Unidades, 0);
  EXPECT_EQ(Control<QComboBox>("ComboBox_Unidades")->currentIndex(), 0);
  // A file's window turns save off; its save-as and close-file on.
  EXPECT_FALSE(Marco.guardar);
  EXPECT_TRUE(Marco.guardarcomo);
  EXPECT_TRUE(Marco.cerrar);
}
