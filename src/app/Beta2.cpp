#include "Beta2.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QHBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

#include "About.h"
#include "Abrir_Documentos.h"
#include "Actualizaciones.h"
#include "Lectura_Actualizacion.h"
#include "Unit_configpersonal.h"
#include "Aspecto.h"
#include "Operacion_Medidor.h"
#include "Uso_Documento.h"
#include "Abridor_Documentos.h"
#include "Ventana_Documento.h"
#include "Ajuste_Ventanas.h"
#include "Backup.h"
#include "Cambio_Zona.h"
#include "Carpetas.h"
#include "Ficheros_Ausentes.h"
#include "Conexion.h"
#include "Conectar_Medidor.h"
#include "Ajustes_Ilegibles.h"
#include "Configuracion_Inicial.h"
#include "Fichero_Ini.h"
#include "Ficheros_Entregados.h"
#include "Datalogs_interfaz.h"
#include "Datos_Medidor.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Guardar_Documentos.h"
#include "Iconos_Documentos.h"
#include "Idioma.h"
#include "Idioma_Biblioteca.h"
#include "Planes_Online.h"
#include "Reloj.h"
#include "Splashsource.h"
#include "Cierre_Senales.h"
#include "Textos_Pantalla.h"
#include "Textos_Principal.h"
#include "Transferencia_Perfiles.h"
#include "Unit_configpuerto.h"
#include "Ventana_Antenas.h"

TVentanaPrincipal* VentanaPrincipal = nullptr;
std::string Primer_Argumento;

namespace {
QString Texto(const char* espanol, const char* ingles) {
  return A_Pantalla(Texto_Idioma(espanol, ingles));
}

// A control linked to an action follows its enabled state and, when the action's caption
// changes, takes the new caption, as the class library's action links do. Menu items also follow
// its visibility; the toolbar buttons' visibility is the window's business.
void Enlazar(QAction* accion, QAction* item) {
  item->setEnabled(accion->isEnabled());
  item->setVisible(accion->isVisible());
  auto texto = std::make_shared<QString>(accion->text());
  QObject::connect(item, &QAction::triggered, accion, [accion] { accion->trigger(); });
  QObject::connect(accion, &QAction::changed, item, [accion, item, texto] {
    item->setEnabled(accion->isEnabled());
    item->setVisible(accion->isVisible());
    if (accion->text() != *texto) item->setText(*texto = accion->text());
  });
}

void Enlazar(QAction* accion, QToolButton* boton) {
  boton->setEnabled(accion->isEnabled());
  auto texto = std::make_shared<QString>(accion->text());
  QObject::connect(boton, &QToolButton::clicked, accion, [accion] { accion->trigger(); });
  QObject::connect(accion, &QAction::changed, boton, [accion, boton, texto] {
    boton->setEnabled(accion->isEnabled());
    if (accion->text() != *texto) boton->setText(*texto = accion->text());
  });
}

QIcon Icono(QStyle::StandardPixmap p) { return QApplication::style()->standardIcon(p); }

bool Existe_Fichero(const std::string& nombre) {
  struct stat st {};
  return !nombre.empty() && stat(nombre.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}
}  // namespace

TVentanaPrincipal::TVentanaPrincipal(QWidget* Owner) : QMainWindow(Owner) {
  VentanaPrincipal = this;
  setObjectName("VentanaPrincipal");
  setWindowTitle("Zarnel");
  if (QScreen* pantalla = QGuiApplication::primaryScreen()) resize(pantalla->availableGeometry().size());
  setWindowState(Qt::WindowMaximized);

  // 1. The form's design.
  auto* centro = new QWidget(this);
  auto* capa = new QHBoxLayout(centro);
  capa->setContentsMargins(0, 0, 0, 0);
  capa->setSpacing(0);
  Area_Documentos = Nombrado(new QMdiArea(centro), "Area_Documentos");
  capa->addWidget(Area_Documentos, 1);
  DatosMedidor = new TDatosMedidor(centro);
  capa->addWidget(DatosMedidor);
  setCentralWidget(centro);
  Construir_Acciones();
  Construir_Barra();
  Construir_Menus();
  Construir_Panel_Backup();
  Image2 = Nombrado(new QLabel(this), "Image2");
  Image2->setFixedSize(146, 42);
  Image2->hide();

  // 2. Members.
  Ficheros_a_Abrir = new TFicheros_Entregados([this] { return Ocupado_Para_Entregas(); },
                                              [this](const std::string& f) { Abrir_Entregado(f); }, this);
  Ficheros_a_Abrir->Nombre_Unico = Ruta_Unica;
  Extensiones_Documento.clear();

  // 3. The locale's decimal separator, kept for the spreadsheet exports.
  Separador_Decimal_Local = QLocale::system().decimalPoint().left(15).toStdString();

  // 4. The caption by which a second start finds this window.
  setWindowTitle("Uelto");

  // 5.
  Fichero_Idioma = Fichero_Programa("Idioma.ini");

  // 6, 7.
  Image_Logo->hide();
  Nombre_Edicion_Superior = "TOPVIEW";
  Nombre_DVBT2 = "DVBT2";

  // 8.
  Extensiones_Documento = {".Q7X", ".G7X", ".C7X", ".q7x", ".g7x", ".c7x", ".M7X", ".m7x"};

  // 9.
  Codigo_Aplicacion = 10;
  Codigo_Firmware = 20;

  // 10-12. Toolbar pictures (the disabled look comes with the icon).
  const std::pair<QToolButton*, QStyle::StandardPixmap> dibujos[] = {
      {BotonAbrir, QStyle::SP_DialogOpenButton},
      {BotonGuardar, QStyle::SP_DialogSaveButton},
      {BotonConectar, QStyle::SP_ComputerIcon},
      {BotonConfig, QStyle::SP_FileDialogInfoView},
      {BotonCascada, QStyle::SP_TitleBarNormalButton},
      {SpeedButton2, QStyle::SP_FileDialogListView},
      {SpeedButton1, QStyle::SP_BrowserReload},
      {BotonAyuda, QStyle::SP_DialogHelpButton},
      {Boton_EsconderInfoEquipo, QStyle::SP_ArrowRight},
      {Boton_MostrarInfoEquipo, QStyle::SP_ArrowLeft},
      {DatosMedidor->SpeedButton8, QStyle::SP_ArrowDown},
      {SpeedButton3, QStyle::SP_DriveHDIcon}};
  for (const auto& [boton, dibujo] : dibujos) {
    boton->setIcon(Icono(dibujo));
    boton->setIconSize(QSize(24, 24));
  }
  Image2->setPixmap(Logo_Programa(146, 42));

  // 13. Colours.
  Poner_Color(DatosMedidor, Color_Barras, true);
  Color_Barra_Progreso = Color_Barras;
  Poner_Color(ToolBar2, Color_Barras);
  Poner_Color(Panel1, Color_Barras, true);
  Poner_Color(this, Color_Fondo);
  Area_Documentos->setBackground(Color_Windows(Color_Fondo));
  Poner_Color(Panel_Backup, Color_Fondo);
  Shape3->setStyleSheet(QStringLiteral("#Shape3 { border: 2px solid %1; border-radius: 8px; }")
                            .arg(Color_Windows(Color_Barras).name()));

  // 14. The region change stays hidden for the whole run.
  CambiarZona->setVisible(false);

  // 15.
  Panel1->resize(std::max(0, width() - 10), 45);
  Boton_MostrarInfoEquipo->hide();
  Boton_EsconderInfoEquipo->hide();

  // 16.
  Cancelar = false;
  Estado_Firmware = "0";
  Estado_Planes = "0";

  // 17. Settings.
  // The same reading as at start-up, with its range rules; 19 comes with it.
  Leer_Configuracion_Inicial();
  // The toolkit's own words and dates follow the language read.
  Poner_Idioma_Biblioteca(Codigo_Idioma);

  // 18. Fonts by language.
  Poner_Fuentes_Idioma(this, Codigo_Idioma);

  // 20. Texts of the controls, then the program-wide texts.
  Poner_Textos();
  Leer_Textos_Principal();

  // 22. Nothing to act on yet.
  for (QAction* a : {Cascada, Minimizar, Guardar, Guardarcomo, CerrarArchivo}) a->setEnabled(false);
  DatosMedidor->SpeedButton8->setEnabled(false);

  // 23. Leave the splash on the screen for a moment; a signal cuts it short (the start then
  // ends).
  if (Splash) Esperar_Senal_De_Cierre(1000);

  // 24.
  Conectado = false;

  // 25. The meter connection, owned for the whole run, the auxiliary facade and the update
  // service.
  if (!Conexion) Conexion = new TConexion;
  Interfaz_Auxiliar = std::make_unique<TDatalogs_interfaz>();
  Perfiles = std::make_unique<Perfiles_Medidor>();
  Actualizaciones = std::make_unique<TActualizaciones>();
  Actualizaciones->Leer_Medidor = [this] {
    return Leer_Medidor_Actualizacion([this] {
      Version_Planes = Interfaz_Auxiliar->Leer_Version_Planes();
      Zona_Medidor = Interfaz_Auxiliar->Leer_Zona_Planes();
    });
  };

  // 26. Real numbers are written and read with a point whatever the locale: the program's own
  // conversions never use the locale's separator.

  // 27.
  DatosMedidor->hide();

  // 28. Dialog filters.
  OpenDialog.filtro = Filtro_Abrir;
  SaveDialog1.filtro = Filtro_DataLogs;
  SaveDialog2.filtro = Filtro_GraphLogs;
  SaveDialog3.filtro = Filtro_Planes;
  SaveDialog4.filtro = Filtro_Backup;
  SaveDialog5.filtro = Filtro_MemosMacros;
  OpenDialog1.filtro = Filtro_Backup;
  // Each save dialog gives a name typed without the kind's extension that extension: what is saved
  // is listed by the open dialogs and opened by its kind again.
  SaveDialog1.extension_defecto = "Q7X";
  SaveDialog2.extension_defecto = "G7X";
  SaveDialog3.extension_defecto = "C7X";
  SaveDialog4.extension_defecto = "B7X";
  SaveDialog5.extension_defecto = "M7X";

  // 29. The start-up splash goes.
  if (Splash) {
    delete Splash;
    Splash = nullptr;
  }
  // A settings file that cannot be read gave the defaults: it is named to the user once, now that
  // no splash stands over the box.
  Comprobar_Ajustes_Legibles(Ajustes_Ilegibles_Avisados);

  setMouseTracking(true);
  centro->setMouseTracking(true);

  // The meter operations drive this window's cursor and interface; the frame opens documents.
  Enganchar_Ventana_Principal(*this);
}

TVentanaPrincipal::~TVentanaPrincipal() {
  Desenganchar_Ventana_Principal(*this);
  if (VentanaPrincipal == this) VentanaPrincipal = nullptr;
}

void TVentanaPrincipal::Construir_Acciones() {
  struct Definicion {
    QAction** accion;
    const char* nombre;
    const char* texto;
    void (TVentanaPrincipal::*ejecutar)();
  };
  const Definicion acciones[] = {
      {&Abrir, "Abrir", "Abrir", &TVentanaPrincipal::AbrirExecute},
      {&CerrarArchivo, "CerrarArchivo", "Cerrar", &TVentanaPrincipal::CerrarArchivoExecute},
      {&Guardar, "Guardar", "Guardar", &TVentanaPrincipal::GuardarExecute},
      {&Guardarcomo, "Guardarcomo", "Guardar como", &TVentanaPrincipal::GuardarcomoExecute},
      {&Conectar, "Conectar", "Conectar", &TVentanaPrincipal::ConectarExecute},
      {&Actualizar, "Actualizar", "Actualizar", &TVentanaPrincipal::ActualizarExecute},
      {&RestaurarPlanes, "RestaurarPlanes", "Restaurar planes de canales",
       &TVentanaPrincipal::RestaurarPlanesExecute},
      {&Hacer_Backup, "Hacer_Backup", "Guardar backup", &TVentanaPrincipal::Hacer_BackupExecute},
      {&Cargar_Backup, "Cargar_Backup", "Cargar backup", &TVentanaPrincipal::Cargar_BackupExecute},
      {&ConfigLimites, "ConfigLimites", "Perfiles", &TVentanaPrincipal::ConfigLimitesExecute},
      {&ConfigPersonal, "ConfigPersonal", "Config", &TVentanaPrincipal::ConfigPersonalExecute},
      {&Cascada, "Cascada", "Cascada", &TVentanaPrincipal::CascadaExecute},
      {&Minimizar, "Minimizar", "Minimizar todas", &TVentanaPrincipal::MinimizarExecute},
      {&About, "About", "Acerca de", &TVentanaPrincipal::AboutExecute},
      {&Ayuda, "Ayuda", "Ayuda", &TVentanaPrincipal::AyudaExecute},
      {&Mostrar_InfoMedidor, "Mostrar_InfoMedidor", "Info medidor",
       &TVentanaPrincipal::Mostrar_InfoMedidorExecute},
      {&Ocultar_InfoMedidor, "Ocultar_InfoMedidor", "Info medidor",
       &TVentanaPrincipal::Ocultar_InfoMedidorExecute},
      {&Conectar_BD, "Conectar_BD", "Conectar_BD", &TVentanaPrincipal::Conectar_BDExecute},
      {&ActualizarPlanesCanales, "ActualizarPlanesCanales", "ActualizarPlanesCanales",
       &TVentanaPrincipal::ActualizarPlanesCanalesExecute},
      {&CambiarZona, "CambiarZona", "Cambiar zona planes", &TVentanaPrincipal::CambiarZonaExecute},
      {&ConfigurarAntena, "ConfigurarAntena", "Config. antenna",
       &TVentanaPrincipal::ConfigurarAntenaExecute},
      {&VerManual, "VerManual", "Ver manual", &TVentanaPrincipal::VerManualExecute},
  };
  for (const Definicion& d : acciones) {
    QAction* a = Nombrado(new QAction(QString::fromUtf8(d.texto), this), d.nombre);
    connect(a, &QAction::triggered, this, d.ejecutar);
    *d.accion = a;
  }
  ConfigurarAntena->setVisible(false);
}

void TVentanaPrincipal::Construir_Barra() {
  ToolBar2 = Nombrado(new QToolBar(this), "ToolBar2");
  ToolBar2->setMovable(false);
  ToolBar2->setFloatable(false);
  ToolBar2->setFixedHeight(53);
  ToolBar2->setContextMenuPolicy(Qt::PreventContextMenu);
  addToolBar(Qt::TopToolBarArea, ToolBar2);
  Panel1 = Nombrado(new QFrame(ToolBar2), "Panel1");
  Panel1->setFrameShape(QFrame::NoFrame);
  // Placed by hand, not by the toolbar's layout, so that its width follows the window's.
  Panel1->setGeometry(4, 4, 0, 45);

  auto boton = [this](const char* nombre, int x, int ancho) {
    auto* b = Nombrado(new QToolButton(Panel1), nombre);
    b->setGeometry(x, 0, ancho, 45);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  BotonAbrir = boton("BotonAbrir", 5, 55);
  BotonGuardar = boton("BotonGuardar", 60, 55);
  BotonConectar = boton("BotonConectar", 123, 55);
  BotonConfig = boton("BotonConfig", 186, 55);
  BotonCascada = boton("BotonCascada", 249, 55);
  SpeedButton2 = boton("SpeedButton2", 312, 55);
  SpeedButton1 = boton("SpeedButton1", 375, 55);
  SpeedButton3 = boton("SpeedButton3", 438, 55);
  BotonAyuda = boton("BotonAyuda", 502, 55);
  Boton_EsconderInfoEquipo = boton("Boton_EsconderInfoEquipo", 1046, 80);
  Boton_MostrarInfoEquipo = boton("Boton_MostrarInfoEquipo", 1192, 80);
  Image_Logo = Nombrado(new QLabel(Panel1), "Image_Logo");
  Image_Logo->setGeometry(0, 0, 177, 50);

  const std::pair<QToolButton*, QAction*> enlaces[] = {
      {BotonAbrir, Abrir},       {BotonGuardar, Guardar},      {BotonConectar, Conectar},
      {BotonConfig, ConfigPersonal}, {BotonCascada, Cascada},  {SpeedButton2, ConfigLimites},
      {SpeedButton1, Actualizar}, {BotonAyuda, Ayuda},
      {Boton_EsconderInfoEquipo, Ocultar_InfoMedidor},
      {Boton_MostrarInfoEquipo, Mostrar_InfoMedidor}};
  for (const auto& [b, a] : enlaces) {
    b->setText(a->text());
    Enlazar(a, b);
  }
  connect(SpeedButton3, &QToolButton::clicked, this, &TVentanaPrincipal::SpeedButton3Click);
}

void TVentanaPrincipal::Construir_Menus() {
  MainMenu1 = Nombrado(menuBar(), "MainMenu1");
  auto menu = [this](const char* nombre, const char* texto) {
    return Nombrado(MainMenu1->addMenu(QString::fromUtf8(texto)), nombre);
  };
  auto item = [](QMenu* m, const char* nombre, QAction* accion) {
    QAction* i = Nombrado(m->addAction(accion->text()), nombre);
    i->setIcon(accion->icon());
    Enlazar(accion, i);
    return i;
  };
  Archivo1 = menu("Archivo1", "Archivo");
  Abrir1 = item(Archivo1, "Abrir1", Abrir);
  Cerrar1 = item(Archivo1, "Cerrar1", CerrarArchivo);
  Archivo1->addSeparator();
  Guardar1 = item(Archivo1, "Guardar1", Guardar);
  Guardarcomo1 = item(Archivo1, "Guardarcomo1", Guardarcomo);
  Archivo1->addSeparator();
  Salir1 = Nombrado(Archivo1->addAction(QStringLiteral("Salir")), "Salir1");
  connect(Salir1, &QAction::triggered, this, &TVentanaPrincipal::Cerrar1Click);

  Configuraciones1 = menu("Configuraciones1", "Configuración");
  Configurarpuerto1 =
      Nombrado(Configuraciones1->addAction(QStringLiteral("Configurar puerto")), "Configurarpuerto1");
  connect(Configurarpuerto1, &QAction::triggered, this, &TVentanaPrincipal::Configurarpuerto1Click);
  Configuraciones1->addSeparator();
  Configuracinpersonal1 = item(Configuraciones1, "Configuracinpersonal1", ConfigPersonal);
  Configuraciones1->addSeparator();
  Configurarlmites1 = item(Configuraciones1, "Configurarlmites1", ConfigLimites);
  Configuraciones1->addSeparator();
  Configuracinantena1 = item(Configuraciones1, "Configuracinantena1", ConfigurarAntena);

  Medidor1 = menu("Medidor1", "Medidor");
  Conectar1 = item(Medidor1, "Conectar1", Conectar);
  Medidor1->addSeparator();
  Update2 = item(Medidor1, "Update2", Actualizar);
  Medidor1->addSeparator();
  Restaurarplanesdecanales1 = item(Medidor1, "Restaurarplanesdecanales1", RestaurarPlanes);
  Cambiarzonaplanes1 = item(Medidor1, "Cambiarzonaplanes1", CambiarZona);
  Medidor1->addSeparator();
  HacerBackup1 = item(Medidor1, "HacerBackup1", Hacer_Backup);
  CargarBackup1 = item(Medidor1, "CargarBackup1", Cargar_Backup);

  Ventana1 = menu("Ventana1", "Ventana");
  Cascada1 = item(Ventana1, "Cascada1", Cascada);
  Minimizartodas1 = item(Ventana1, "Minimizartodas1", Minimizar);

  Ayuda1 = menu("Ayuda1", "Ayuda");
  Acercade1 = item(Ayuda1, "Acercade1", About);
  Ayuda1->addSeparator();
  Ayuda2 = item(Ayuda1, "Ayuda2", Ayuda);

  Abrir1->setIcon(Icono(QStyle::SP_DialogOpenButton));
  Guardar1->setIcon(Icono(QStyle::SP_DialogSaveButton));
  Conectar1->setIcon(Icono(QStyle::SP_ComputerIcon));
  Ayuda2->setIcon(Icono(QStyle::SP_DialogHelpButton));
  Salir1->setIcon(Icono(QStyle::SP_DialogCloseButton));
}

void TVentanaPrincipal::Construir_Panel_Backup() {
  Panel_Backup = Nombrado(new QFrame(this), "Panel_Backup");
  Panel_Backup->setFrameShape(QFrame::Panel);
  Panel_Backup->setFrameShadow(QFrame::Raised);
  Panel_Backup->resize(185, 137);
  Shape3 = Nombrado(new QFrame(Panel_Backup), "Shape3");
  Shape3->setGeometry(5, 16, 175, 73);
  RadioButton1 = Nombrado(new QRadioButton(QStringLiteral("Guardar backup"), Panel_Backup), "RadioButton1");
  RadioButton1->move(32, 24);
  RadioButton2 = Nombrado(new QRadioButton(QStringLiteral("Cargar backup"), Panel_Backup), "RadioButton2");
  RadioButton2->move(32, 56);
  SpeedButton4 = Nombrado(new QToolButton(Panel_Backup), "SpeedButton4");
  SpeedButton4->setGeometry(8, 107, 73, 22);
  SpeedButton4->setText(QStringLiteral("Aceptar"));
  SpeedButton5 = Nombrado(new QToolButton(Panel_Backup), "SpeedButton5");
  SpeedButton5->setGeometry(104, 107, 73, 22);
  SpeedButton5->setText(QStringLiteral("Cancelar"));
  connect(RadioButton1, &QRadioButton::clicked, this, &TVentanaPrincipal::RadioButton1Click);
  connect(RadioButton2, &QRadioButton::clicked, this, &TVentanaPrincipal::RadioButton2Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TVentanaPrincipal::SpeedButton4Click);
  connect(SpeedButton5, &QToolButton::clicked, this, &TVentanaPrincipal::SpeedButton5Click);
  Panel_Backup->hide();
}

void TVentanaPrincipal::Poner_Textos() {
  const QString info = Texto("Info medidor", "Meter info");
  Boton_EsconderInfoEquipo->setText(info);
  Boton_MostrarInfoEquipo->setText(info);
  Archivo1->setTitle(Texto("Archivo", "File"));
  Abrir1->setText(Texto("Abrir", "Open"));
  Salir1->setText(Texto("Salir", "Exit"));
  Guardar1->setText(Texto("Guardar", "Save"));
  Guardarcomo1->setText(Texto("Guardar como", "Save as"));
  Cerrar1->setText(Texto("Cerrar", "Close"));
  Configuraciones1->setTitle(Texto("Configuraci\xF3n", "Configuration"));
  Configurarpuerto1->setText(Texto("Configurar puerto", "Configure port"));
  Configuracinpersonal1->setText(
      Texto("Configurar informaci\xF3n personal", "Configure personal information"));
  Configurarlmites1->setText(Texto("Configurar perfiles", "Configure profiles"));
  Medidor1->setTitle(Texto("Medidor", "Meter"));
  Conectar1->setText(Texto("Conectar", "Connect"));
  Ventana1->setTitle(Texto("Ventana", "Window"));
  Cascada1->setText(Texto("Cascada", "Cascade"));
  Minimizartodas1->setText(Texto("Minimizar todas", "Minimize all"));
  Ayuda1->setTitle(Texto("Ayuda", "Help"));
  Acercade1->setText(Texto("Acerca de", "About"));
  Ayuda2->setText(Texto("Ayuda", "Help"));
  Actualizar->setText(Texto("Actualizar", "Update"));
  Minimizar->setText(Texto("Minimizar todas", "Minimise all"));
  Update2->setText(Texto("Actualizar", "Update"));
  BotonAbrir->setText(Texto("Abrir", "Open"));
  BotonCascada->setText(Texto("Cascada", "Cascade"));
  BotonConectar->setText(Texto("Conectar", "Connect"));
  BotonConfig->setText(Texto("Config", "Config") + QLatin1Char('.'));
  BotonGuardar->setText(Texto("Guardar", "Save"));
  BotonAyuda->setText(Texto("Ayuda", "Help"));
  SpeedButton2->setText(Texto("Perfiles", "Profiles"));
  Restaurarplanesdecanales1->setText(Texto("Restaurar planes de canales", "Restore channel plans"));
  SpeedButton3->setText(Texto("Backup", "Backup"));
  DatosMedidor->Label1->setText(Texto("Informaci\xF3n del medidor", "Meter information"));
  DatosMedidor->Label6->setText(Texto("Planes de canales", "Channel plans"));
  DatosMedidor->GroupBox2->setTitle(Texto("Archivos del medidor", "Equipment files"));
  DatosMedidor->CheckBox1->setText(Texto("Seleccionar todos los DATA LOGs", "Select all DATA LOGs"));
  DatosMedidor->CheckBox2->setText(Texto("Descargar los planes de canales", "Download channel plans"));
  DatosMedidor->CheckBox3->setText(Texto("Seleccionar todos los GRAPH LOGs", "Select all GRAPH LOGs"));
  DatosMedidor->SpeedButton8->setText(Texto("Descargar", "Download"));
  DatosMedidor->Descargar1->setText(Texto("Descargar", "Download"));
  DatosMedidor->CheckBox4->setText(
      Texto("Descargar memorias y macros", "Download memories and macros"));
  DatosMedidor->TablaDataLogs_Medidor->setHeaderLabels(
      {Texto("Nombre", "Name"), Texto("N\xFAmero de tomas", "Number of outlets")});
  DatosMedidor->TablaGraphLogs_Medidor->setHeaderLabels(
      {Texto("Nombre", "Name"), Texto("N\xFAmero de gr\xE1""ficas", "Number of graphs")});
  DatosMedidor->TablaPlanes_Medidor->setHeaderLabels({Texto("Plan", "Plan"), Texto("Banda", "Band")});
  SpeedButton4->setText(Texto("Aceptar", "OK"));
  SpeedButton5->setText(Texto("Cancelar", "Cancel"));
  RadioButton1->setText(Texto("Guardar backup", "Save backup"));
  RadioButton2->setText(Texto("Cargar backup", "Load backup"));
  HacerBackup1->setText(Texto("Guardar backup", "Save backup"));
  CargarBackup1->setText(Texto("Cargar backup", "Load backup"));
}

// ---- Start and hand-over ----

void TVentanaPrincipal::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  Colocar_Panel_Backup();
  if (!mostrada_) {
    mostrada_ = true;
    // After the show has finished, so that a question of the opening has a window to sit on.
    QTimer::singleShot(0, this, &TVentanaPrincipal::FormShow);
  }
}

void TVentanaPrincipal::FormShow() {
  // Later starts are heard only from now on (Atender): the command line's file is the first.
  Ficheros_a_Abrir->Entregar(Primer_Argumento);
  if (Splash) {
    delete Splash;
    Splash = nullptr;
  }
}

void TVentanaPrincipal::WMCopyData(uint32_t dwData, const std::string& lpData, std::function<void()> tratado) {
  if (dwData != 700) {
    if (tratado) tratado();
    return;
  }
  // Whatever the program is doing (a meter operation, a notice, the same-file question, another
  // opening), the file waits its turn behind those handed over before it.
  Ficheros_a_Abrir->Entregar(lpData, std::move(tratado));
}

bool TVentanaPrincipal::Ocupado_Para_Entregas() const {
  return Operacion_Medidor::En_Curso() || Interfaz_Apagada || aperturas_ > 0 || Pregunta_Fichero_Abierto ||
         Uso_Documento::En_Curso() || Cerrando;
}

TVentanaPrincipal::Apertura::Apertura(TVentanaPrincipal& principal) : v_(principal) { ++v_.aperturas_; }

TVentanaPrincipal::Apertura::~Apertura() {
  if (--v_.aperturas_ == 0) v_.Ficheros_a_Abrir->Revisar();
}

void TVentanaPrincipal::Abrir_Entregado(const std::string& fichero) {
  if (isMinimized()) showMaximized();
  raise();
  activateWindow();
  AbrirVentana(fichero);
  // The activation comes later from the desktop, and gives the keyboard focus back to the widget
  // that last had it: inside another document window, that one would become the active one
  // again. The focus waits in the document now active, the one just opened.
  if (QMdiSubWindow* activa = Area_Documentos->activeSubWindow()) activa->setFocus();
}

// ---- Closing ----

void TVentanaPrincipal::closeEvent(QCloseEvent* e) {
  // During a meter operation, or work on a document window, the close is the program's end: it
  // does not come back here.
  if (Operacion_Medidor::En_Curso() || Uso_Documento::En_Curso()) {
    e->ignore();
    Terminar_Programa(Fin_Programa::Cierre);
    return;
  }
  if (!Cerrar_Documentos()) {
    Cancelar = false;
    e->ignore();
    return;
  }
  FormClose();
  e->accept();
  emit Cerrada();
}

bool TVentanaPrincipal::Cerrar_Documentos() {
  Cerrando = true;
  if (Preguntar_Y_Cerrar_Documentos()) return true;
  Cerrando = false;
  Ficheros_a_Abrir->Revisar();
  return false;
}

bool TVentanaPrincipal::Preguntar_Y_Cerrar_Documentos() {
  // Every document window is asked before any of them closes: one that refuses keeps them all,
  // and the program, open.
  std::vector<QPointer<TVentana_Documento>> documentos;
  for (QMdiSubWindow* s : Area_Documentos->subWindowList())
    if (auto* d = Documento_De(s)) documentos.emplace_back(d);
  for (const auto& d : documentos)
    if (d && !d->FormCloseQuery()) return false;
  for (QMdiSubWindow* s : Area_Documentos->subWindowList()) {
    auto* d = Documento_De(s);
    if (d)
      d->Cerrar_Ya_Preguntada();
    else if (!s->close())  // a window of another kind, which asks as it closes
      return false;
  }
  return FormCloseQuery();
}

bool TVentanaPrincipal::FormCloseQuery() { return true; }

namespace {
// Port, region and connected flag into the settings file; false when it cannot be written.
// One replacement of the file for the three: a signal's end waits for it.
bool Guardar_Ajustes_Cierre() {
  return Fichero_Ini(Fichero_Configuracion)
      .Escribir_Lote({{"ConfigPuerto", "NumPuerto", std::to_string(NumPuerto)},
                      {"Idioma", "USA", Zona_USA ? "1" : "0"},
                      {"Idioma", "Conectado", Modelo_Identificado ? "1" : "0"}});
}

// The end a signal brings: the settings, then out. Not back through the event loops of whatever
// box is open: the code after a box would go on as if it had been answered, and might ask or
// write more.
[[noreturn]] void Salir_Por_Senal() {
  Guardar_Ajustes_Cierre();
  std::fflush(nullptr);
  std::_Exit(0);
}
}  // namespace

void TVentanaPrincipal::FormClose() {
  // No file opens any more, not even behind the notice below: the later starts that handed files
  // over go on with them once this program has ended.
  Ficheros_a_Abrir->Abandonar();
  // The program still ends: the settings are only what this run would have remembered. A file
  // that cannot be read was named at start and is left as it is.
  if (!Guardar_Ajustes_Cierre() && Comprobar_Ajustes_Legibles(Ajustes_Ilegibles_Avisados))
    ShowMessage("Unable to write to " + Fichero_Configuracion);
  Cancelar = true;
}

void TVentanaPrincipal::Terminar_Por_Senal() { Terminar_Programa(Fin_Programa::Senal); }

void TVentanaPrincipal::Terminar_Programa(Fin_Programa fin) {
  // An upload that has begun goes on to a whole set in the meter: the end comes after it.
  if (Operacion_Medidor::Escribiendo()) {
    Operacion_Medidor::Terminar_Programa_Al_Final([this, fin] { Terminar_Programa(fin); });
    return;
  }
  // Work on a document window ends whole first: the close follows it, with its questions.
  if (fin == Fin_Programa::Cierre && Uso_Documento::En_Curso()) {
    Uso_Documento::Al_Terminar(this, [this, fin] { Terminar_Programa(fin); });
    return;
  }
  if (fin == Fin_Programa::Cierre && !Cerrar_Documentos()) {
    Cancelar = false;
    return;
  }
  // Whatever the operation was doing stops here; a meter in link mode is left first.
  if (Operacion_Medidor::En_Curso()) Operacion_Medidor::Abandonar_Medidor();
  if (fin == Fin_Programa::Cierre) {
    FormClose();
    emit Cerrada();
  } else {
    Ficheros_a_Abrir->Abandonar();
    // A file still being written (a print to a file that lets events run) is never finished: its
    // temporary goes, and the user's file stays as it was.
    Borrar_Temporales_En_Curso();
    // What the windows' own closes would write: the level unit of an open viewer, then the
    // program's settings.
    for (QMdiSubWindow* s : Area_Documentos->subWindowList()) {
      const auto* d = Documento_De(s);
      if (d && (d->Tag == Documento_DataLogs || d->Tag == Documento_GraphLogs)) {
        Guardar_Indice_Unidades();
        break;
      }
    }
    Guardar_Ajustes_Cierre();
  }
  Salir_Del_Programa();
}

void Terminar_Programa_Por_Senal() {
  if (VentanaPrincipal) {
    VentanaPrincipal->Terminar_Por_Senal();
    return;
  }
  // A start cut short: no window yet, so no viewer's level unit either.
  Salir_Por_Senal();
}

void TVentanaPrincipal::Cerrar1Click() { close(); }

// ---- Layout ----

void TVentanaPrincipal::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  FormResize();
  Colocar_Panel_Backup();
}

void TVentanaPrincipal::FormResize() {
  // As tall as its buttons at the desktop's font, and the toolbar with it.
  int alto = 45;
  for (const QToolButton* b : Panel1->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
    alto = std::max(alto, b->geometry().bottom() + 1);
  Panel1->resize(std::max(0, width() - 10), alto);
  ToolBar2->setFixedHeight(std::max(53, Panel1->height() + 8));
  if (!Boton_MostrarInfoEquipo->isHidden()) {
    Boton_MostrarInfoEquipo->move(Izquierda_Boton_Info(width() - Boton_MostrarInfoEquipo->width() - 10),
                                  Boton_MostrarInfoEquipo->y());
    Image_Logo->move(Boton_MostrarInfoEquipo->x() - Image_Logo->width() - 30, Image_Logo->y());
  } else if (!Boton_EsconderInfoEquipo->isHidden()) {
    Boton_EsconderInfoEquipo->move(Izquierda_Boton_Info(DatosMedidor->x()), Boton_EsconderInfoEquipo->y());
    Image_Logo->move(Boton_EsconderInfoEquipo->x() - Image_Logo->width() - 30, Image_Logo->y());
  } else {
    Image_Logo->move(width() - Image_Logo->width() - 30, Image_Logo->y());
  }
}

int TVentanaPrincipal::Izquierda_Boton_Info(int deseada) const {
  int tras = 0;
  for (const QToolButton* b : {BotonAbrir, BotonGuardar, BotonConectar, BotonConfig, BotonCascada, SpeedButton2,
                               SpeedButton1, SpeedButton3, BotonAyuda})
    tras = std::max(tras, b->geometry().right() + 1);
  return std::max(deseada, tras + 1);
}

bool TVentanaPrincipal::Documento_Ocupa_El_Area() const {
  for (QMdiSubWindow* s : Area_Documentos->subWindowList())
    if (const TVentana_Documento* d = Documento_De(s); d && d->Ocupa_El_Area()) return true;
  return false;
}

void TVentanaPrincipal::Colocar_Panel_Backup() {
  const int arriba = menuBar()->isVisible() ? menuBar()->height() : 0;
  Panel_Backup->move(496, arriba + 48);
  Panel_Backup->raise();
}

void TVentanaPrincipal::mouseMoveEvent(QMouseEvent* e) {
  QMainWindow::mouseMoveEvent(e);
  FormMouseMove();
}

void TVentanaPrincipal::FormMouseMove() {
  if (Operacion_En_Curso)
    setCursor(Qt::WaitCursor);
  else
    unsetCursor();
}

void TVentanaPrincipal::Mostrar_InfoMedidorExecute() {
  Boton_EsconderInfoEquipo->show();
  DatosMedidor->show();
  Boton_MostrarInfoEquipo->hide();
  if (centralWidget() && centralWidget()->layout()) centralWidget()->layout()->activate();
  FormResize();
}

void TVentanaPrincipal::Ocultar_InfoMedidorExecute() {
  if (DatosMedidor->isHidden()) return;
  Boton_MostrarInfoEquipo->show();
  DatosMedidor->hide();
  Boton_EsconderInfoEquipo->hide();
  FormResize();
}

void TVentanaPrincipal::CascadaExecute() {
  Area_Documentos->cascadeSubWindows();
  for (QMdiSubWindow* s : Area_Documentos->subWindowList())
    if (s) {
      s->showNormal();
      // The cascade gives each window the size it asks for, from its place down the area.
      Encajar_En_Area(s);
    }
}

void TVentanaPrincipal::MinimizarExecute() {
  const QList<QMdiSubWindow*> hijas = Area_Documentos->subWindowList();
  for (auto i = hijas.rbegin(); i != hijas.rend(); ++i) (*i)->showMinimized();
}

// ---- Small dialogs and help ----

void TVentanaPrincipal::AboutExecute() {
  if (AboutBox) AboutBox->exec();
}

void TVentanaPrincipal::AyudaExecute() {
  const std::string pagina = Fichero_Programa("HLP/ConjuntoMarcos_Introduccion_1.html");
  const std::string falta = Ficheros_Ausentes({pagina});
  if (!falta.empty()) {
    ShowMessage(falta.substr(1));
    return;
  }
  Dialogos_Programa().Abrir_URL(pagina);
}

void TVentanaPrincipal::VerManualExecute() {
  // There is no CD drive to look for: the manual is looked for beside the program.
  Dialogos_Programa().Abrir_URL(Fichero_Programa("DOCS/IT/01031010_000_IT.pdf"));
}

void TVentanaPrincipal::SpeedButton3Click() {
  SpeedButton4->setEnabled(RadioButton1->isChecked() || RadioButton2->isChecked());
  Colocar_Panel_Backup();
  Panel_Backup->show();
  Panel_Backup->raise();
}

void TVentanaPrincipal::RadioButton1Click() {
  SpeedButton4->setEnabled(RadioButton1->isChecked() || RadioButton2->isChecked());
}

void TVentanaPrincipal::RadioButton2Click() { RadioButton1Click(); }

void TVentanaPrincipal::SpeedButton4Click() {
  Panel_Backup->hide();
  if (RadioButton1->isChecked())
    Hacer_BackupExecute();
  else if (RadioButton2->isChecked())
    Cargar_BackupExecute();
}

void TVentanaPrincipal::SpeedButton5Click() { Panel_Backup->hide(); }

namespace {
// The document window in front: the active one, or while another window is active the one used
// last.
QMdiSubWindow* Documento_Al_Frente(QMdiArea* area) {
  if (QMdiSubWindow* actual = area->currentSubWindow()) return actual;
  const QList<QMdiSubWindow*> usadas = area->subWindowList(QMdiArea::ActivationHistoryOrder);
  for (auto s = usadas.rbegin(); s != usadas.rend(); ++s)
    if ((*s)->isVisible()) return *s;
  return nullptr;
}
}  // namespace

void TVentanaPrincipal::Cambiar_Estado_Menu(bool habilitado) {
  // Turning the document windows off lets the area, and the keyboard focus, move on to another
  // one: the user's window is noted first.
  if (!habilitado && !Interfaz_Apagada) Documento_Elegido = Documento_Al_Frente(Area_Documentos);
  const bool volver = habilitado && Interfaz_Apagada;
  Interfaz_Apagada = !habilitado;
  Panel1->setEnabled(habilitado);
  DatosMedidor->setEnabled(habilitado);
  for (QMdiSubWindow* s : Area_Documentos->subWindowList()) s->setEnabled(habilitado);
  // The windows beside this one: the updates window, the limit editors, the small dialogs.
  Cambiar_Estado_Ventanas_Seguidas(habilitado);
  if (!habilitado) return;
  if (volver) Devolver_Documento_Elegido();
  Ficheros_a_Abrir->Revisar();
}

void TVentanaPrincipal::Devolver_Documento_Elegido() {
  QMdiSubWindow* elegido = std::exchange(Documento_Elegido, nullptr);
  if (!elegido || !elegido->isVisible() || !Area_Documentos->subWindowList().contains(elegido)) return;
  if (Area_Documentos->currentSubWindow() != elegido) Area_Documentos->setActiveSubWindow(elegido);
  // The focus too: when this window is active again (after a notice, or from the desktop) it goes
  // back to the widget that last had it, and the window holding that widget becomes the active one.
  if (QWidget* foco = focusWidget(); !foco || !elegido->isAncestorOf(foco)) elegido->setFocus();
}

// ---- Opening documents ----

// An opening ends with the interface on, unless a meter operation runs (File > Open stays in the
// menu, and a file can be handed over): that operation's ending turns it on, and its flag stays.
void TVentanaPrincipal::Interfaz_Tras_Abrir() {
  if (!Operacion_Medidor::En_Curso()) Cambiar_Estado_Menu(true);
}

void TVentanaPrincipal::AbrirVentana(const std::string& nombre) {
  const Apertura apertura(*this);
  // By its one name: its window's caption, and what a window already open for it is found by.
  const std::string fichero = Ruta_Unica(nombre);
  if (!Existe_Fichero(fichero)) {
    ShowMessage(Texto_No_Existe);
    Interfaz_Tras_Abrir();
    return;
  }
  const QString titulo = Ruta_A_Pantalla(fichero);
  QMdiSubWindow* abierta = nullptr;
  const QList<QMdiSubWindow*> hijas = Area_Documentos->subWindowList();
  for (auto i = hijas.rbegin(); i != hijas.rend(); ++i)
    if ((*i)->widget() && (*i)->widget()->windowTitle() == titulo) abierta = *i;
  // Its window is in use (Uso_Documento.h): the question waits for the work's end, with the files
  // handed over meanwhile.
  if (abierta && Documento_De(abierta) && Documento_De(abierta)->En_Uso()) {
    Ficheros_a_Abrir->Entregar(fichero);
    Interfaz_Tras_Abrir();
    return;
  }
  if (abierta) {
    Pregunta_Fichero_Abierto = true;
    const Respuesta_Dialogo r = Dialogos_Programa().Caja_Mensaje(
        Texto_Volver_Version, "Confirmacion", Botones_Dialogo::Si_No, Icono_Dialogo::Pregunta);
    Pregunta_Fichero_Abierto = false;
    // A window that refuses to close keeps its file: a second copy of it is not opened.
    if (r != Respuesta_Dialogo::Si || !abierta->close()) {
      Interfaz_Tras_Abrir();
      return;
    }
  }
  // Its kind is the one the name as given says: a link keeps the extension its user gave it.
  const size_t punto = nombre.rfind('.');
  const size_t barra = nombre.rfind('/');
  const std::string extension =
      punto == std::string::npos || (barra != std::string::npos && punto < barra) ? std::string()
                                                                                 : nombre.substr(punto);
  size_t i = 0;
  while (i < Extensiones_Documento.size() && Extensiones_Documento[i] != extension) ++i;
  const QList<QMdiSubWindow*> antes = Area_Documentos->subWindowList();
  switch (i) {
    case 0: case 3: Abrir_DataLogs(fichero); break;
    case 1: case 4: Abrir_GraphLogs(fichero); break;
    case 2: case 5: Abrir_PlanesCanales(fichero); break;
    case 6: case 7: Abrir_MemosMacros(fichero); break;
    default:
      // Whichever way it came (the open dialog, the command line, a second start), a file of
      // another kind is named with the kinds the program opens.
      ShowMessage(De_Pantalla(Ruta_A_Pantalla(nombre.substr(barra == std::string::npos ? 0 : barra + 1))) +
                  "\n\n" + Texto_Clase_No_Abierta);
      break;
  }
  // A document opened (File > Open) while an operation has the interface off is off with it, and
  // is the window given back at the end: the last one the user chose.
  if (Interfaz_Apagada)
    for (QMdiSubWindow* s : Area_Documentos->subWindowList())
      if (!antes.contains(s)) {
        s->setEnabled(false);
        Documento_Elegido = s;
      }
  Interfaz_Tras_Abrir();
}

// Operations of the meter, the document windows and the update service.
void TVentanaPrincipal::AbrirExecute() {
  OpenDialog.filtro = Filtro_Abrir;
  const std::string fichero = Dialogos_Programa().Abrir_Fichero(OpenDialog);
  if (!fichero.empty()) AbrirVentana(fichero);
}
void TVentanaPrincipal::Abrir_DataLogs(const std::string& nombre) { ::Abrir_DataLogs(*this, nombre); }
void TVentanaPrincipal::Abrir_GraphLogs(const std::string& nombre) { ::Abrir_GraphLogs(*this, nombre); }
void TVentanaPrincipal::Abrir_PlanesCanales(const std::string& nombre) {
  ::Abrir_PlanesCanales(*this, nombre);
}
void TVentanaPrincipal::Abrir_MemosMacros(const std::string& nombre) {
  ::Abrir_MemosMacros(*this, nombre);
}
void TVentanaPrincipal::ConectarExecute() { Conectar_Medidor(*this); }
void TVentanaPrincipal::GuardarExecute() { ::Guardar(*this, Documento_Activo(*this)); }
void TVentanaPrincipal::GuardarcomoExecute() { Guardar_Como(*this, Documento_Activo(*this)); }
void TVentanaPrincipal::CerrarArchivoExecute() { Cerrar_Archivo(Documento_Activo(*this)); }
void TVentanaPrincipal::Hacer_BackupExecute() { Hacer_Backup_Medidor(*this); }
void TVentanaPrincipal::Cargar_BackupExecute() { Cargar_Backup_Medidor(*this); }
void TVentanaPrincipal::ConfigLimitesExecute() { Configurar_Limites(*this); }
void TVentanaPrincipal::ActualizarExecute() { Actualizaciones->ActualizarExecute(); }
void TVentanaPrincipal::Conectar_BDExecute() { Actualizaciones->Conectar_BDExecute(); }
void TVentanaPrincipal::ActualizarPlanesCanalesExecute() { Actualizar_Planes_Canales(*this); }
void TVentanaPrincipal::RestaurarPlanesExecute() { Restaurar_Planes(*this); }
void TVentanaPrincipal::CambiarZonaExecute() { Cambiar_Zona(*this); }
void TVentanaPrincipal::Configurarpuerto1Click() {
  if (!Ventana_ConfigPuerto) Seguir_Estado_Menu(new TVentana_ConfigPuerto(this));
  Ventana_ConfigPuerto->show();
  Ventana_ConfigPuerto->raise();
}
void TVentanaPrincipal::ConfigPersonalExecute() {
  if (!Ventana_Configuracion) return;
  Ventana_Configuracion->show();
  Ventana_Configuracion->raise();
  Ventana_Configuracion->activateWindow();
}
void TVentanaPrincipal::ConfigurarAntenaExecute() {
  if (!Ventana_Antenas) return;
  Ventana_Antenas->show();
  Ventana_Antenas->raise();
  Ventana_Antenas->activateWindow();
}
