// Every window of the program, page and state, on a laptop's 1024 x 768 and 1366 x 768 screens and
// on a 1920 x 1080 one, at the desktop's fonts from 9 to 14 pt, with a window manager's frame
// around the windows: no text is cut, no control is drawn over another, nothing lies outside its
// window or the screen where it cannot scroll. The windows are the ones the program makes at
// start, the main window connected to a meter with its panel full, and a document window of each
// kind over the files of a realistic meter, the data-log window also in its meter-screen picture
// and in every step of its certification mode, the limit editors also with their information
// boxes opened by their buttons and the BER entry panel over each BER edit, the questions the
// program asks with buttons of their own, and documents opened into a maximised area.
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "../Entorno_Conexion.h"
#include "Comprobar_Textos.h"
#include "Datos_Medidor.h"
#include "Imagenes_Medidor.h"
#include "Dibujo_Pantalla.h"
#include "Pantalla_DataLogs.h"
#include "Imagenes_Identidad.h"
#include "Constructor_Logs.h"
#include "About.h"
#include "Abridor_Documentos.h"
#include "Ajuste_Ventanas.h"
#include "Barra_Umbral.h"
#include "Arranque.h"
#include "Cargar_Limites.h"
#include "Dialogos_Qt.h"
#include "Globales.h"
#include "Idioma_Biblioteca.h"
#include "Textos_Principal.h"
#include "Log_rename.h"
#include "Progreso_lectura_logs.h"
#include "Progreso_lectura_planes.h"
#include "Splashsource.h"
#include "Unit_Mensajes.h"
#include "Unit_canal.h"
#include "Unit_configpersonal.h"
#include "Unit_configpuerto.h"
#include "Unit_guia_ict.h"
#include "Unit_ict.h"
#include "Unit_informes.h"
#include "Unit_informes_graficas.h"
#include "Unit_limites.h"
#include "Unit_limites_USA.h"
#include "Unit_log_errores.h"
#include "Unit_plan.h"
#include "Unit_progreso.h"
#include "Unit_word_progress.h"
#include "Unit_zona.h"
#include "Ventana_Actualizaciones.h"
#include "Ventana_Antenas.h"
#include "Ventana_DataLogs.h"
#include "Ventana_PlanesCanales.h"
#include "apoyo_glogs.h"

using comprobar_textos::Texto_Cortado;
using comprobar_textos::Textos_Cortados;

namespace {

struct Caso {
  // The screen the case runs on (the test program is run once for each screen).
  QSize pantalla;
  int puntos;
  const char* idioma;
  // Another of Qt's styles pads its controls otherwise than the default one.
  const char* estilo = nullptr;
};

std::string Nombre_Caso(const ::testing::TestParamInfo<Caso>& i) {
  return std::to_string(i.param.pantalla.width()) + "x" + std::to_string(i.param.pantalla.height()) + "_" +
         std::to_string(i.param.puntos) + "pt_" + i.param.idioma +
         (i.param.estilo ? std::string("_") + i.param.estilo : "");
}

void PrintTo(const Caso& c, std::ostream* os) { *os << Nombre_Caso({c, 0}); }

class Textos_Ventanas : public Entorno_Conexion, public ::testing::WithParamInterface<Caso> {
 protected:
  void SetUp() override {
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    if (libre.size() != GetParam().pantalla) GTEST_SKIP() << "another screen's case";
    Escritorio_.libre = libre;
    fuente_ = QApplication::font();
    estilo_ = QApplication::style()->name();
    if (GetParam().estilo) {
      ASSERT_NE(QApplication::setStyle(QString::fromLatin1(GetParam().estilo)), nullptr);
    }
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(GetParam().puntos);
    QApplication::setFont(f);
    Entorno_Conexion::SetUp();
    Instalar_Ajuste_Ventanas();
    // The main window reads the language from the settings and its file from the user's folder.
    std::ofstream(Carpeta + "Configuracion.ini") << "[ConfigPuerto]\r\nNumPuerto=3\r\n[Idioma]\r\nIdioma="
                                                 << GetParam().idioma << "\r\n";
    std::filesystem::copy_file(QUELTO_FICHERO_IDIOMA, Carpeta + "Idioma.ini",
                               std::filesystem::copy_options::overwrite_existing);
    Codigo_Idioma = GetParam().idioma;
    // The toolkit's own words (the questions' standard buttons) in the interface's language.
    Poner_Idioma_Biblioteca(Codigo_Idioma);
    Imagenes = Carpeta + "imagenes";
    std::filesystem::create_directories(Imagenes);
    ASSERT_TRUE(Cargar_Imagenes_Medidor(*Medidor, QUELTO_IMAGENES, Imagenes));
    Identidad_Actual id;
    id.version = "1.52.00000";
    Poner_Identidad_Actual(*Medidor, id);
  }
  void TearDown() override {
    if (IsSkipped()) return;
    if (Ventana)
      for (QMdiSubWindow* s : Ventana->Area_Documentos->subWindowList()) delete s;
    for (auto t : {Ventana_Transferencia::Lectura_Planes, Ventana_Transferencia::Lectura_Logs,
                   Ventana_Transferencia::Progreso})
      Poner_Progreso(t, nullptr);
    delete Form2;
    Form2 = nullptr;
    Entorno_Conexion::TearDown();
    QApplication::setFont(fuente_);
    if (GetParam().estilo) QApplication::setStyle(estilo_);
  }

  // The main window and the windows the program keeps for the whole run, as it makes them.
  TVentanaPrincipal& Crear_Todo() {
    TVentanaPrincipal& v = Crear_Ventana();
    Form_progreso_lectura_planes = new TForm_progreso_lectura_planes(&v);
    Poner_Progreso(Ventana_Transferencia::Lectura_Planes, Form_progreso_lectura_planes);
    Form_progreso_lectura_logs = new TForm_progreso_lectura_logs(&v);
    Poner_Progreso(Ventana_Transferencia::Lectura_Logs, Form_progreso_lectura_logs);
    Ventana_ICT = new TVentana_ICT(&v);
    Ventana_Configuracion = new TVentana_Configuracion(&v);
    Ventana_Progreso = new TVentana_Progreso(&v);
    Poner_Progreso(Ventana_Transferencia::Progreso, Ventana_Progreso);
    Ventana_Actualizaciones = new TVentana_Actualizaciones(v.Actualizaciones.get(), &v);
    AboutBox = new TAboutBox(&v);
    Crear_Form_logrename(&v);
    // As at start: the limits the settings lack are written first, so the editors show them.
    Completar_Limites_Ausentes();
    Ventana_Limites = new TVentana_Limites(v.Perfiles.get(), &v);
    Ventana_Limites_USA = new TVentana_Limites_USA(v.Perfiles.get(), &v);
    Ventana_Informes = new TVentana_Informes(&v);
    Ventana_InformesGraficas = new TVentana_InformesGraficas(&v);
    VentanaInforme = new TVentanaInforme(&v);
    Form1 = new TForm1(&v);
    Form2 = new TForm2;
    Ventana_Plan = new TVentana_Plan(&v);
    Ventana_Canal = new TVentana_Canal(&v);
    Ventana_LogErrores = new TVentana_LogErrores(&v);
    Ventana_Antenas = new TVentana_Antenas(v.Antenas, v.Antenas_Carga, &v);
    v.showMaximized();
    comprobar_textos::Procesar_Eventos();
    Maximizar_En_Su_Marco(v);
    return v;
  }

  // As a window manager maximises the main window: inside its frame, after it has shown.
  void Maximizar_En_Su_Marco(TVentanaPrincipal& v) {
    v.setWindowState(Qt::WindowNoState);
    v.setGeometry(Escritorio_.libre.marginsRemoved(Escritorio_.marco));
    comprobar_textos::Procesar_Eventos();
  }

  // Shows the window as the program would, looks, and hides it again.
  void Mirar(QWidget* w, const QString& nombre) {
    ASSERT_NE(w, nullptr) << nombre.toStdString();
    const bool visible = w->isVisible();
    if (!visible) w->show();
    comprobar_textos::Procesar_Eventos();
    for (const Texto_Cortado& c : Textos_Cortados(w, nombre, Escritorio_)) Cortados.push_back(c.Describir());
    Capturar(w, nombre);
    if (!visible) w->hide();
  }

  // A limit editor as above, then with every information box opened by its button (closed again
  // after), then with the BER entry panel opened over each BER edit of its first profile.
  void Mirar_Editor(Ventana_Editor_Limites* editor, const QString& nombre) {
    Mirar(editor, nombre);
    // A bar is drawn by the editor itself: its limit edits stand beside it, never over it.
    for (Barra_Umbral* barra : editor->findChildren<Barra_Umbral*>())
      for (QLineEdit* e : barra->parentWidget()->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        if (e->geometry().intersects(barra->geometry()))
          Cortados.push_back(nombre.toStdString() + " / " + e->objectName().toStdString() + " \"" +
                             e->text().toStdString() + "\": drawn over its bar " + barra->objectName().toStdString());
    std::vector<QLabel*> botones;
    for (QLabel* l : editor->findChildren<QLabel*>())
      if (l->objectName().startsWith(QLatin1String("Label_Info"))) botones.push_back(l);
    EXPECT_FALSE(botones.empty()) << nombre.toStdString();
    // Opened in the window as it shows, as the user opens them: nothing fits the window again.
    editor->show();
    comprobar_textos::Procesar_Eventos();
    for (QLabel* l : botones) QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(3, 3));
    Mirar(editor, nombre + ", information boxes open");
    for (QLabel* l : botones) QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(3, 3));

    QTabWidget* paginas = editor->ControlBarras[0];
    const int antes = paginas->currentIndex();
    auto* banda = editor->findChild<QScrollArea*>(QStringLiteral("Desplazable"), Qt::FindDirectChildrenOnly);
    for (int i = 0; i < paginas->count(); ++i) {
      paginas->setCurrentIndex(i);
      comprobar_textos::Procesar_Eventos();
      for (QLineEdit* e : paginas->widget(i)->findChildren<QLineEdit*>()) {
        if (!e->isReadOnly()) continue;
        // As the user reaches it: in sight in the scrolled band, then entered.
        if (banda) banda->ensureWidgetVisible(e, 0, 0);
        comprobar_textos::Procesar_Eventos();
        editor->Edit_CBER_DVBT_KOEnter(e);
        const QString donde = nombre + ", BER entry over " + e->objectName();
        for (const Texto_Cortado& c : Textos_Cortados(editor->Panel_Edicion_BER, donde))
          Cortados.push_back(c.Describir());
        Capturar(editor, donde);
        editor->Panel_Edicion_BER->hide();
      }
    }
    paginas->setCurrentIndex(antes);
    if (banda) banda->verticalScrollBar()->setValue(0);
    editor->hide();
  }

  // A question or notice as the program shows it, looked at (and given to `ademas`) while it
  // waits for its answer, then left by its way out.
  void Mirar_Pregunta(const QString& nombre, const std::function<void(Dialogos&)>& preguntar,
                      const std::function<void(QDialog&)>& ademas = {}) {
    Dialogos_Qt dialogos;
    dialogos.Poner_Ventana(Ventana.get());
    bool vista = false;
    QTimer::singleShot(0, [&] {
      auto* caja = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!caja) return;
      vista = true;
      Mirar(caja, nombre);
      if (ademas) ademas(*caja);
      caja->done(QDialog::Rejected);
    });
    preguntar(dialogos);
    EXPECT_TRUE(vista) << nombre.toStdString();
  }

  TVentana_Documento* Abrir(const std::string& fichero) {
    const qsizetype antes = Ventana->Area_Documentos->subWindowList().size();
    Ventana->AbrirVentana(fichero);
    comprobar_textos::Procesar_Eventos();
    const auto lista = Ventana->Area_Documentos->subWindowList();
    EXPECT_EQ(lista.size(), antes + 1) << fichero;
    if (lista.size() != antes + 1) return nullptr;
    return Documento_De(lista.back());
  }

  // The document window as its frame in the document area shows it; it must lie inside the area.
  void Mirar_Documento(TVentana_Documento* d, const QString& nombre) {
    ASSERT_NE(d, nullptr) << nombre.toStdString();
    QWidget* marco = d->parentWidget();
    while (marco && !qobject_cast<QMdiSubWindow*>(marco)) marco = marco->parentWidget();
    ASSERT_NE(marco, nullptr);
    Ventana->Area_Documentos->setActiveSubWindow(static_cast<QMdiSubWindow*>(marco));
    comprobar_textos::Procesar_Eventos();
    const QRect area = Ventana->Area_Documentos->viewport()->rect();
    if (!area.contains(marco->geometry()))
      Cortados.push_back(nombre.toStdString() + " / (window) reaches past the document area: " +
                         std::to_string(marco->width()) + "x" + std::to_string(marco->height()) + " at " +
                         std::to_string(marco->x()) + "," + std::to_string(marco->y()) + ", area " +
                         std::to_string(area.width()) + "x" + std::to_string(area.height()));
    for (const Texto_Cortado& c : Textos_Cortados(marco, nombre)) Cortados.push_back(c.Describir());
    Mirar_Textos_Pintados(marco, nombre);
    Capturar(marco, nombre);
  }

  // The meter-screen picture paints its texts itself: each one in sight must lie inside its panel.
  void Mirar_Textos_Pintados(QWidget* ventana, const QString& nombre) {
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
      auto* lienzo = dynamic_cast<Lienzo_Pantalla*>(w);
      if (!lienzo) continue;
      if (!lienzo->isVisibleTo(ventana)) continue;
      const Panel_Pantalla& panel = lienzo->Modelo_Panel();
      const QRect dentro(0, 0, panel.Width, panel.Height);
      for (const Elemento& e : panel.Elementos()) {
        if (!panel.Se_Ve(e)) continue;
        const QRect texto = Sitio_Texto_Rotulo(e, dentro.size());
        if (texto.isEmpty()) continue;
        if (!dentro.contains(texto))
          Cortados.push_back(nombre.toStdString() + " / " + panel.Nombre + "." + e.Nombre + " \"" + e.Caption +
                             "\": painted at " + std::to_string(texto.x()) + "," + std::to_string(texto.y()) + " " +
                             std::to_string(texto.width()) + "x" + std::to_string(texto.height()) +
                             ", panel " + std::to_string(panel.Width) + "x" + std::to_string(panel.Height));
      }
    }
  }

  // With QUELTO_CAPTURAS naming a folder, each window looked at is saved there as a picture, a
  // limit editor with each page of its first profile in turn.
  void Capturar(QWidget* w, const QString& nombre) {
    const char* carpeta = std::getenv("QUELTO_CAPTURAS");
    if (!carpeta) return;
    auto guardar = [&](const QString& n) {
      QString fichero = QString::fromStdString(Nombre_Caso({GetParam(), 0})) + "_" + n + ".png";
      fichero.replace(QRegularExpression("[^A-Za-z0-9_.-]+"), "_");
      w->grab().save(QString::fromLocal8Bit(carpeta) + "/" + fichero);
    };
    guardar(nombre);
    auto* paginas = w->findChild<QTabWidget*>(QStringLiteral("ControlBarras"));
    if (!paginas) return;
    const int antes = paginas->currentIndex();
    for (int i = 0; i < paginas->count(); ++i) {
      paginas->setCurrentIndex(i);
      comprobar_textos::Procesar_Eventos();
      guardar(nombre + " page " + paginas->tabText(i));
    }
    paginas->setCurrentIndex(antes);
    comprobar_textos::Procesar_Eventos();
  }

  std::string Imagenes;
  std::vector<std::string> Cortados;
  comprobar_textos::Escritorio Escritorio_;

 private:
  QFont fuente_;
  QString estilo_;
};

// The guide's step panels in turn, each in front as the mode shows it.
void Cada_Paso(QWidget* guia, const std::function<void(const QString&)>& mirar) {
  std::vector<QWidget*> pasos;
  for (QObject* o : guia->children())
    if (auto* w = qobject_cast<QWidget*>(o); w && w->objectName().startsWith("Panel_")) pasos.push_back(w);
  std::vector<bool> ocultos;
  for (QWidget* p : pasos) ocultos.push_back(p->isHidden());
  for (QWidget* p : pasos) {
    for (QWidget* q : pasos) q->setVisible(q == p);
    p->raise();
    mirar(p->objectName());
  }
  for (size_t i = 0; i < pasos.size(); ++i) pasos[i]->setHidden(ocultos[i]);
}

}  // namespace

TEST_P(Textos_Ventanas, TodoEnteroEnSuVentanaYEnLaPantalla) {
  TVentanaPrincipal& v = Crear_Todo();
  Mirar(&v, "main window");
  v.ConectarExecute();
  ASSERT_FALSE(v.DatosMedidor->isHidden());
  Mirar(&v, "main window, connected");

  for (auto [w, n] : std::initializer_list<std::pair<QWidget*, const char*>>{
           {Form_progreso_lectura_planes, "plans reading progress"},
           {Form_progreso_lectura_logs, "logs reading progress"},
           {Ventana_ICT, "Datos ICT"},
           {Ventana_Configuracion, "personal settings"},
           {Ventana_Progreso, "progress"},
           {Ventana_Actualizaciones, "updates"},
           {AboutBox, "about"},
           {Form_logrename, "rename"},
           {Ventana_Informes, "reports"},
           {Ventana_InformesGraficas, "graph reports"},
           {VentanaInforme, "report progress"},
           {Form1, "certification guide"},
           {Form2, "messages"},
           {Ventana_Plan, "plan"},
           {Ventana_Canal, "channel"},
           {Ventana_LogErrores, "error list"},
           {Ventana_Antenas, "antennas"}})
    Mirar(w, n);
  // The updates window grows as it shows its statuses, after it has been placed: it stays inside
  // the screen.
  Estado_Aplicacion = Estado_Planes = Estado_Firmware = "1";
  Mirar(Ventana_Actualizaciones, "updates, everything pending");
  Estado_Aplicacion = Estado_Planes = Estado_Firmware = "";
  Mirar_Editor(Ventana_Limites, "European limit editor");
  Mirar_Editor(Ventana_Limites_USA, "North-American limit editor");
  // The questions with buttons of their own or of the toolkit: the memories question of the plan
  // restore and upload, the offline plans question, a window's save question.
  Mirar_Pregunta("memories question", [](Dialogos& d) {
    d.Pregunta_Dos_Botones(Texto_Memorias_Asociadas, Texto_Borrar_Memorias, Texto_Cambiar_Modo_Frecuencia);
  });
  Mirar_Pregunta("included plans question", [](Dialogos& d) {
    d.Caja_Mensaje(Texto_Cargar_Planes_Incluidos, "Confirmacion", Botones_Dialogo::Si_No, Icono_Dialogo::Pregunta);
  });
  Mirar_Pregunta("save question", [](Dialogos& d) {
    d.Caja_Mensaje(Texto_Guardar_Antes, "Aviso", Botones_Dialogo::Si_No_Cancelar, Icono_Dialogo::Aviso);
  });
  {
    TVentana_ConfigPuerto puerto(&v);
    Mirar(&puerto, "port");
    TVentana_Zona zona(&v);
    Mirar(&zona, "region");
    TSplash splash;
    Mirar(&splash, "splash");
  }

  // A document window of each kind.
  const std::string g7x = Carpeta + "graficas.G7X";
  Escribir_Bytes_Fichero(g7x, glogs_prueba::Fichero_G7X("Q7XDATAGLOG2", 2, glogs_prueba::GLogs_Prueba(),
                                                        glogs_prueba::Graficas_Prueba()));
  // The data-log window with each outlet of the log with a channel of every kind, and the
  // meter-screen picture of each of its channels.
  if (auto* edificio = qobject_cast<TVentana_DataLogs*>(Abrir(Imagenes + "/Edificio.Q7X"))) {
    Mirar_Documento(edificio, "data-log window");
    auto* arbol = edificio->findChild<QTreeWidget*>("Tree_DataLogs");
    ASSERT_NE(arbol, nullptr);
    arbol->expandAll();
    for (QTreeWidgetItemIterator it(arbol); *it; ++it) {
      if ((*it)->childCount() > 0) continue;
      arbol->setCurrentItem(*it);
      Mirar_Documento(edificio, "data-log window, outlet " + (*it)->text(0));
      auto* canales = edificio->findChild<QTreeWidget*>("Lista_Canales");
      if (!canales) continue;
      // As a user does: the channel chosen, then the picture asked for.
      for (int c = 0; c < canales->topLevelItemCount(); ++c) {
        canales->setCurrentItem(canales->topLevelItem(c));
        edificio->CambiarModo(2);
        Mirar_Documento(edificio, "data-log window, picture of channel " + QString::number(c + 1) + " " +
                                      canales->topLevelItem(c)->text(3));
        edificio->CambiarModo(0);
      }
    }
  }
  Mirar_Documento(Abrir(g7x), "graph-log window");
  // Every graph of the realistic meter's graph logs, each as it shows.
  if (TVentana_Documento* graficas = Abrir(Imagenes + "/Graficas.G7X")) {
    auto* arbol = graficas->findChild<QTreeWidget*>("Tree_GraphLogs");
    ASSERT_NE(arbol, nullptr);
    arbol->expandAll();
    for (QTreeWidgetItemIterator it(arbol); *it; ++it) {
      if ((*it)->childCount() > 0) continue;
      arbol->setCurrentItem(*it);
      Mirar_Documento(graficas, "graph-log window, graph " + (*it)->parent()->text(0) + "/" + (*it)->text(0));
    }
  }
  Mirar_Documento(Abrir(Imagenes + "/Planes.C7X"), "channel-plan window");
  // The memories window, then while a memory is edited each of its side panels in turn, in
  // front as the editor shows them one at a time.
  if (TVentana_Documento* memos = Abrir(Imagenes + "/Memorias.M7X")) {
    Mirar_Documento(memos, "memories and macros window");
    auto* lista = memos->findChild<QTreeWidget*>("Lista_Memos");
    ASSERT_NE(lista, nullptr);
    ASSERT_GT(lista->topLevelItemCount(), 0);
    lista->setCurrentItem(lista->topLevelItem(0));
    memos->findChild<QAction*>("EditarMemoria")->trigger();
    comprobar_textos::Procesar_Eventos();
    Mirar_Documento(memos, "memories and macros window, editing");
    for (const char* nombre :
         {"Panel_NombreMemo", "Panel_Sel_Banda", "Panel_Planes", "Panel_Canales", "Panel_Frecuencia",
          "Panel_Seleccion_Medida", "Panel_ConfigTerr", "Panel_ConfigSat", "Panel_Unidades", "Panel_AT",
          "Panel_DVBT", "Panel_DVBC", "Panel_DVBS", "Panel_AS", "Panel_DVBS2", "Panel_SymbolRate",
          "Panel_Audio"}) {
      auto* panel = memos->findChild<QWidget*>(nombre);
      EXPECT_NE(panel, nullptr) << nombre;
      if (!panel) continue;
      const bool oculto = panel->isHidden();
      panel->show();
      panel->raise();
      Mirar_Documento(memos, QStringLiteral("memories and macros window, editing, ") + nombre);
      panel->setHidden(oculto);
    }
  }

  // The data-log window's other views: the meter-screen picture, then the certification mode
  // and each step of its guide.
  auto* logs = qobject_cast<TVentana_DataLogs*>(Abrir(Imagenes + "/Vivienda.Q7X"));
  ASSERT_NE(logs, nullptr);
  Mirar_Documento(logs, "data-log window (certification log)");
  logs->CambiarModo(2);
  Mirar_Documento(logs, "data-log window, meter-screen picture");
  logs->CambiarModo(0);
  logs->Modo_ICT->Pedir_Datos_ICT = [] { return std::optional<Valores_ICT>(Valores_ICT{0, 1, true, 1, 1}); };
  logs->findChild<QToolButton*>("Boton_ICT")->click();
  comprobar_textos::Procesar_Eventos();
  ASSERT_EQ(logs->Modo, 1);
  Mirar_Documento(logs, "data-log window, certification mode");
  // The certification panel, slid open over the lists, each of its pages in turn.
  logs->findChild<QToolButton*>("BotonICT")->click();
  comprobar_textos::Procesar_Eventos();
  Mirar_Documento(logs, "data-log window, certification panel");
  logs->findChild<QToolButton*>("SpeedButton6")->click();
  comprobar_textos::Procesar_Eventos();
  if (QWidget* guia = logs->findChild<QWidget*>("Panel_GuiaICT"))
    Cada_Paso(guia, [&](const QString& paso) {
      Mirar_Documento(logs, "data-log window, certification step " + paso);
    });
  Mirar(Form1, "certification guide, in the mode");

  std::string lista;
  for (const std::string& c : Cortados) lista += "\n  " + c;
  EXPECT_TRUE(Cortados.empty()) << Cortados.size() << " cut:" << lista;
}

// The plan import's limit notice with the sheets it did not take, as many as the window holds
// plans and as few as a laptop's screen shows at a large font, each named with 31 characters (the
// most a sheet's name holds), with and without spaces: the notice lies whole inside the screen
// with its title bar, and each sheet's name, scrolled to, is in sight whole.
TEST_P(Textos_Ventanas, AvisoDelLimiteDePlanesCabeYCadaHojaSeLee) {
  TVentanaPrincipal& v = Crear_Ventana();
  v.showMaximized();
  comprobar_textos::Procesar_Eventos();
  Maximizar_En_Su_Marco(v);
  TVentana_PlanesCanales planes;  // the window whose import gives the notice
  for (int n : {64, 22}) {
    for (bool espacios : {false, true}) {
      const QString nombre = QStringLiteral("plan limit notice, %1 sheets%2").arg(n).arg(espacios ? " with spaces" : "");
      SCOPED_TRACE(nombre.toStdString());
      std::vector<std::string> hojas;
      for (int i = 0; i < n; ++i) {
        char hoja[32];
        std::snprintf(hoja, sizeof hoja, espacios ? "PLAN %02d TERRESTRE OBRAS GARCIAM" : "PLAN_%02d_TERRESTRE_OBRAS_GARCIAM", i + 1);
        hojas.push_back(hoja);
      }
      ASSERT_EQ(hojas.front().size(), 31u);
      // Each name, scrolled to, lies whole in the list's sight.
      auto cada_hoja = [&](QDialog& aviso) {
        auto* lista = aviso.findChild<QListWidget*>(QStringLiteral("Lista_Aviso"));
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->count(), n);
        for (int i = 0; i < lista->count(); ++i) {
          QListWidgetItem* fila = lista->item(i);
          EXPECT_EQ(fila->text().toStdString(), hojas[size_t(i)]);
          lista->scrollToItem(fila);
          comprobar_textos::Procesar_Eventos();
          const QRect sitio = lista->visualItemRect(fila);
          const int texto = lista->fontMetrics().horizontalAdvance(fila->text());
          if (!lista->viewport()->rect().contains(sitio) || sitio.width() < texto)
            Cortados.push_back(nombre.toStdString() + " / sheet \"" + hojas[size_t(i)] + "\" out of sight: " +
                               comprobar_textos::Texto_Rect(sitio) + ", its text " + std::to_string(texto) +
                               " wide, in a list of " + comprobar_textos::Texto_Tamano(lista->viewport()->size()));
        }
      };
      Mirar_Pregunta(nombre, [&](Dialogos& d) {
        const Dialogos_Instalados instalados(d);
        planes.Avisar_Limite(hojas);
      }, cada_hoja);
    }
  }
  std::string lista;
  for (const std::string& c : Cortados) lista += "\n  " + c;
  EXPECT_TRUE(Cortados.empty()) << Cortados.size() << " cut:" << lista;
}

constexpr QSize Pequena(1024, 768), Portatil(1366, 768), Grande(1920, 1080);

INSTANTIATE_TEST_SUITE_P(Fuentes, Textos_Ventanas,
                         ::testing::Values(Caso{Pequena, 9, "es"}, Caso{Pequena, 11, "es"}, Caso{Pequena, 14, "es"},
                                           Caso{Portatil, 9, "es"}, Caso{Portatil, 11, "es"}, Caso{Portatil, 14, "es"},
                                           Caso{Grande, 9, "es"}, Caso{Grande, 11, "es"}, Caso{Grande, 14, "es"},
                                           Caso{Portatil, 9, "en"}, Caso{Portatil, 11, "en"},
                                           Caso{Portatil, 11, "es", "Windows"}),
                         Nombre_Caso);

// The document windows' frames in the main window on each screen, as the area they are in
// changes under them.
class Area_Documentos : public Textos_Ventanas {
 protected:
  // Every frame lies inside the document area, and a window larger than its frame scrolls to
  // what the frame does not show.
  void Enteras(const char* cuando) {
    SCOPED_TRACE(cuando);
    const QRect area = Ventana->Area_Documentos->viewport()->rect();
    for (QMdiSubWindow* s : Ventana->Area_Documentos->subWindowList()) {
      if (!s->isVisible()) continue;
      EXPECT_TRUE(area.contains(s->geometry())) << s->windowTitle().toStdString();
      // A maximised frame fills the area, whatever its window asks for.
      if (s->isMaximized()) {
        EXPECT_EQ(s->geometry(), area) << s->windowTitle().toStdString();
      }
      // Where the area has the room, the frame shows its window whole.
      const QSize quiere = s->sizeHint().boundedTo(area.size());
      EXPECT_GE(s->width(), quiere.width()) << s->windowTitle().toStdString();
      EXPECT_GE(s->height(), quiere.height()) << s->windowTitle().toStdString();
      auto* vista = qobject_cast<QScrollArea*>(s->widget());
      ASSERT_NE(vista, nullptr);
      // What the window asks for: its size hint, never below the least its layouts allow.
      const QSize pide = vista->widget()->sizeHint().expandedTo(vista->widget()->minimumSizeHint());
      // The window keeps the size it asks for; what the frame lacks, its bars scroll to.
      EXPECT_GE(vista->widget()->width(), pide.width());
      EXPECT_GE(vista->widget()->height(), pide.height());
      // And no more than that: a panel it shows only later takes no room now, so a frame with
      // the room shows no bars.
      EXPECT_LE(vista->widget()->width(), std::max(vista->viewport()->width(), pide.width()))
          << s->windowTitle().toStdString();
      EXPECT_LE(vista->widget()->height(), std::max(vista->viewport()->height(), pide.height()))
          << s->windowTitle().toStdString();
      if (vista->viewport()->width() < pide.width()) {
        EXPECT_TRUE(vista->horizontalScrollBar()->isVisible());
      }
      if (vista->viewport()->height() < pide.height()) {
        EXPECT_TRUE(vista->verticalScrollBar()->isVisible());
      }
    }
  }
  TVentanaPrincipal& Mostrar_Principal() {
    TVentanaPrincipal& v = Crear_Ventana();
    v.showMaximized();
    comprobar_textos::Procesar_Eventos();
    return v;
  }
  TVentana_DataLogs* Certificar(const std::string& fichero) {
    auto* logs = qobject_cast<TVentana_DataLogs*>(Abrir(fichero));
    EXPECT_NE(logs, nullptr);
    if (!logs) return nullptr;
    logs->Modo_ICT->Pedir_Datos_ICT = [] { return std::optional<Valores_ICT>(Valores_ICT{0, 1, true, 1, 1}); };
    logs->findChild<QToolButton*>("Boton_ICT")->click();
    comprobar_textos::Procesar_Eventos();
    EXPECT_EQ(logs->Modo, 1);
    return logs;
  }
};

TEST_P(Area_Documentos, CadaVentanaCabeEnSuAreaCuandoElAreaCambia) {
  TVentanaPrincipal& v = Mostrar_Principal();
  // Opened before the window manager has framed the main window, as a file named at start.
  ASSERT_NE(Abrir(Imagenes + "/Graficas.G7X"), nullptr);
  Enteras("opened");
  Maximizar_En_Su_Marco(v);
  Enteras("the main window framed by the window manager");
  ASSERT_NE(Abrir(Imagenes + "/Edificio.Q7X"), nullptr);
  Enteras("a second window");
  v.ConectarExecute();
  ASSERT_FALSE(v.DatosMedidor->isHidden());
  Enteras("the meter panel beside them");
  v.CascadaExecute();
  comprobar_textos::Procesar_Eventos();
  Enteras("cascaded");
  // The area grows back: a frame shrunk for it grows back towards the size it had.
  QMdiSubWindow* marco = v.Area_Documentos->subWindowList().front();
  const QSize encogido = marco->size();
  v.Ocultar_InfoMedidorExecute();
  comprobar_textos::Procesar_Eventos();
  Enteras("the meter panel hidden");
  EXPECT_GE(marco->width(), encogido.width());
  EXPECT_GE(marco->height(), encogido.height());
}

TEST_P(Area_Documentos, ElPanelDelMedidorNoVuelveDuranteLaCertificacion) {
  TVentanaPrincipal& v = Mostrar_Principal();
  Maximizar_En_Su_Marco(v);
  v.ConectarExecute();
  ASSERT_FALSE(v.DatosMedidor->isHidden());
  TVentana_DataLogs* logs = Certificar(Imagenes + "/Vivienda.Q7X");
  ASSERT_NE(logs, nullptr);
  EXPECT_TRUE(v.DatosMedidor->isHidden());
  // A new reading fills the panel but leaves it hidden, its button there to show it.
  v.ConectarExecute();
  comprobar_textos::Procesar_Eventos();
  EXPECT_TRUE(v.DatosMedidor->isHidden());
  EXPECT_FALSE(v.Boton_MostrarInfoEquipo->isHidden());
  EXPECT_TRUE(v.Boton_EsconderInfoEquipo->isHidden());
  EXPECT_GT(v.DatosMedidor->TablaDataLogs_Medidor->topLevelItemCount(), 0);
  Enteras("certifying");
  // The user may still show it: the window scrolls beside it.
  v.Mostrar_InfoMedidorExecute();
  comprobar_textos::Procesar_Eventos();
  EXPECT_FALSE(v.DatosMedidor->isHidden());
  Enteras("certifying, the panel shown by hand");
  // Back in the measurement view a reading shows it again.
  logs->findChild<QToolButton*>("Boton_Medidas")->click();
  v.Ocultar_InfoMedidorExecute();
  v.ConectarExecute();
  comprobar_textos::Procesar_Eventos();
  EXPECT_FALSE(v.DatosMedidor->isHidden());
  Enteras("measuring");
}

// Windows opened while the document windows are maximised come up maximised and fill the area,
// however little their window asks for; the certification mode's guide then lies in sight, or
// the view scrolls to it where the area is narrower than the mode.
TEST_P(Area_Documentos, UnaVentanaAbiertaEnElAreaMaximizadaLaLlena) {
  TVentanaPrincipal& v = Mostrar_Principal();
  Maximizar_En_Su_Marco(v);
  ASSERT_NE(Abrir(Imagenes + "/Graficas.G7X"), nullptr);
  v.Area_Documentos->subWindowList().back()->showMaximized();
  comprobar_textos::Procesar_Eventos();
  Enteras("the first window maximised");
  for (const char* fichero : {"/Planes.C7X", "/Vivienda.Q7X"}) {
    SCOPED_TRACE(fichero);
    ASSERT_NE(Abrir(Imagenes + fichero), nullptr);
    QMdiSubWindow* marco = v.Area_Documentos->subWindowList().back();
    EXPECT_TRUE(marco->isMaximized());
    Enteras("opened into the maximised area");
  }
  auto* logs = qobject_cast<TVentana_DataLogs*>(Documento_De(v.Area_Documentos->subWindowList().back()));
  ASSERT_NE(logs, nullptr);
  logs->Modo_ICT->Pedir_Datos_ICT = [] { return std::optional<Valores_ICT>(Valores_ICT{0, 1, true, 1, 1}); };
  logs->findChild<QToolButton*>("Boton_ICT")->click();
  comprobar_textos::Procesar_Eventos();
  ASSERT_EQ(logs->Modo, 1);
  Enteras("certifying, maximised");
  Mirar_Documento(logs, "data-log window maximised, certification mode");
  QWidget* guia = logs->findChild<QWidget*>("Panel_GuiaICT");
  ASSERT_NE(guia, nullptr);
  ASSERT_TRUE(guia->isVisible());
  Vista_Desplazable* vista = Vista_De(logs);
  ASSERT_NE(vista, nullptr);
  const QRect en_vista(guia->mapTo(vista->viewport(), QPoint(0, 0)), guia->size());
  if (vista->horizontalScrollBar()->isVisible()) {
    EXPECT_GE(vista->horizontalScrollBar()->maximum(), en_vista.right() + 1 - vista->viewport()->width());
  } else {
    EXPECT_TRUE(vista->viewport()->rect().contains(en_vista)) << comprobar_textos::Texto_Rect(en_vista);
  }
  // The meter panel beside the area, then hidden again: the maximised frames follow the area.
  v.ConectarExecute();
  comprobar_textos::Procesar_Eventos();
  Enteras("certifying, maximised, after a reading");
  v.Mostrar_InfoMedidorExecute();
  comprobar_textos::Procesar_Eventos();
  Enteras("the meter panel shown beside the maximised windows");
  v.Ocultar_InfoMedidorExecute();
  comprobar_textos::Procesar_Eventos();
  Enteras("the meter panel hidden again");
  std::string lista;
  for (const std::string& c : Cortados) lista += "\n  " + c;
  EXPECT_TRUE(Cortados.empty()) << Cortados.size() << " cut:" << lista;
}

INSTANTIATE_TEST_SUITE_P(Pantallas, Area_Documentos,
                         ::testing::Values(Caso{Pequena, 9, "es"}, Caso{Pequena, 11, "es"}, Caso{Pequena, 14, "es"},
                                           Caso{Portatil, 9, "es"}, Caso{Portatil, 11, "es"}, Caso{Portatil, 14, "es"},
                                           Caso{Grande, 9, "es"}, Caso{Grande, 11, "es"}, Caso{Grande, 14, "es"}),
                         Nombre_Caso);
