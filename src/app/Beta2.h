// The program's main window: an MDI frame with the toolbar, the menus, the meter-files frame and
// every document window. It owns the meter connection for the whole run.
#pragma once
#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Dialogos.h"
#include "K.h"

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QRadioButton;
class QToolBar;
class QToolButton;
class TDatosMedidor;
class TDatalogs_interfaz;
class TFicheros_Entregados;
class TActualizaciones;
struct Perfiles_Medidor;
struct Tipo_GLog;

class TVentanaPrincipal : public QMainWindow {
  Q_OBJECT
 public:
  explicit TVentanaPrincipal(QWidget* Owner = nullptr);
  ~TVentanaPrincipal() override;

  // Hand-over (a second start) and first show: the file joins the files waiting to open
  // (Ficheros_a_Abrir), the command line's first; two names of one file (Ruta_Unica) wait once.
  // `tratado` runs once it has been opened or refused (at once when there is nothing to open).
  void WMCopyData(uint32_t dwData, const std::string& lpData, std::function<void()> tratado = {});
  // Opens a file handed over from outside (a second start, the file manager, the command line):
  // the program comes to the front with the document active.
  void Abrir_Entregado(const std::string& fichero);
  void FormShow();
  // Whether something keeps a file handed over from opening now: a meter operation, an opening
  // under way, the interface off for an operation, the program's close (modal boxes are seen by
  // the queue itself).
  bool Ocupado_Para_Entregas() const;
  // A document's opening under way, from its question to its window shown or its notice: files
  // handed over meanwhile wait for its end. Openings may nest (a menu used during one).
  class Apertura {
   public:
    explicit Apertura(TVentanaPrincipal& principal);
    ~Apertura();
    Apertura(const Apertura&) = delete;
    Apertura& operator=(const Apertura&) = delete;

   private:
    TVentanaPrincipal& v_;
  };

  // Window events
  bool FormCloseQuery();
  void FormClose();
  // SIGTERM or SIGINT: the program ends now, whatever box or question is open. It writes the
  // settings a normal close writes, asks nothing and writes nothing else. During a meter
  // operation it is the end of Terminar_Programa.
  void Terminar_Por_Senal();
  // The program's end during a meter operation, by a signal or by a close of this window: an
  // upload that has begun writing runs to its end, then the program ends; any other operation is
  // cut now, the meter getting its leave frame. A close asks the document windows first, as any
  // close does; one that refuses keeps the program, and the operation, going.
  enum class Fin_Programa { Senal, Cierre };
  void Terminar_Programa(Fin_Programa fin);
  // How the process finally goes (tests replace it): the event loops of whatever boxes are open
  // are not returned to, since the code after a box would go on as if it had been answered.
  std::function<void()> Salir_Del_Programa = [] {
    std::fflush(nullptr);
    std::_Exit(0);
  };
  void FormResize();
  // A document window's view needs the whole document area (Ocupa_El_Area).
  bool Documento_Ocupa_El_Area() const;
  void FormMouseMove();

  // Actions of this window
  void CascadaExecute();
  void MinimizarExecute();
  void AboutExecute();
  void AyudaExecute();
  void VerManualExecute();
  void Mostrar_InfoMedidorExecute();
  void Ocultar_InfoMedidorExecute();
  void Configurarpuerto1Click();
  void ConfigPersonalExecute();
  void ConfigurarAntenaExecute();
  void Cerrar1Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton5Click();
  void RadioButton1Click();
  void RadioButton2Click();

  // Turns the interface off before a long operation and on again after it. Turned on again, it
  // gives the document window that was active when it went off (or one opened meanwhile) back the
  // activation and the keyboard focus, so that File > Save, Save as and Close act on it.
  void Cambiar_Estado_Menu(bool habilitado);

  // Opening documents
  void AbrirExecute();
  // Opens `nombre` by its file's one name (Ruta_Unica): that is its window's caption, and what an
  // open window of it is found by. Its kind is the one its extension, as given, says.
  void AbrirVentana(const std::string& nombre);
  void Abrir_DataLogs(const std::string& nombre);
  void Abrir_GraphLogs(const std::string& nombre);
  void Abrir_PlanesCanales(const std::string& nombre);
  void Abrir_MemosMacros(const std::string& nombre);

  // Operations that talk to the meter or to the update service
  void ConectarExecute();
  // Reads the connected meter into a fresh download facade and fills the meter-files frame;
  // false after its own notice (Lectura_Medidor.cpp).
  bool CargarDatosMedidor();
  void GuardarExecute();
  void GuardarcomoExecute();
  void CerrarArchivoExecute();
  void Hacer_BackupExecute();
  void Cargar_BackupExecute();
  void ConfigLimitesExecute();
  void ActualizarExecute();
  void Conectar_BDExecute();
  void ActualizarPlanesCanalesExecute();
  void RestaurarPlanesExecute();
  void CambiarZonaExecute();
  // The configuration block of the region change (Cambio_Zona.cpp). LeerConfiguracion is false
  // when a read failed or the block is not one that may be written back; CambiarConfiguracion
  // is false when the block was not valid or the meter never acknowledged it.
  bool LeerConfiguracion();
  bool CambiarConfiguracion(int codigo);

  // Data members
  // The facade of the last meter reading, and its graph logs (for the graph-log opener).
  std::unique_ptr<TDatalogs_interfaz> Interfaz;
  // The facade that the backup loader and the update action read into.
  std::unique_ptr<TDatalogs_interfaz> Interfaz_Auxiliar;
  // The update service: version queries, comparison and the update action.
  std::unique_ptr<TActualizaciones> Actualizaciones;
  // The two user antenna tables: the uploader and the image the antenna window fills for it.
  TAntenas Antenas;
  Tantena Antenas_Carga[Num_Antenas];
  // The meter's four limit profiles: the last read and the records of the last upload, which the
  // limit editors' download and upload share (made once the language is known: the reads and
  // writes show looked-up texts).
  std::unique_ptr<Perfiles_Medidor> Perfiles;
  const Tipo_GLog* GLogs_Medidor = nullptr;
  int Num_GLogs_Medidor = 0;
  // The files handed to the program, waiting in order until it is free to open them.
  TFicheros_Entregados* Ficheros_a_Abrir;
  uint8_t Configuracion_Medidor[255] = {};
  std::vector<std::string> Extensiones_Documento;

  // Layout
  QMdiArea* Area_Documentos;
  QToolBar* ToolBar2;
  QFrame* Panel1;
  QToolButton* BotonAbrir;
  QToolButton* BotonGuardar;
  QToolButton* BotonConectar;
  QToolButton* BotonConfig;
  QToolButton* BotonCascada;
  QToolButton* SpeedButton2;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton3;
  QToolButton* BotonAyuda;
  QToolButton* Boton_EsconderInfoEquipo;
  QToolButton* Boton_MostrarInfoEquipo;
  QLabel* Image_Logo;
  QLabel* Image2;
  TDatosMedidor* DatosMedidor;
  QFrame* Panel_Backup;
  QFrame* Shape3;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QToolButton* SpeedButton4;
  QToolButton* SpeedButton5;

  // File dialogs
  Dialogo_Fichero OpenDialog, OpenDialog1, SaveDialog1, SaveDialog2, SaveDialog3, SaveDialog4,
      SaveDialog5;

  // Menus
  QMenuBar* MainMenu1;
  QMenu* Archivo1;
  QAction *Abrir1, *Cerrar1, *Guardar1, *Guardarcomo1, *Salir1;
  QMenu* Configuraciones1;
  QAction *Configurarpuerto1, *Configuracinpersonal1, *Configurarlmites1, *Configuracinantena1;
  QMenu* Medidor1;
  QAction *Conectar1, *Update2, *Restaurarplanesdecanales1, *Cambiarzonaplanes1, *HacerBackup1,
      *CargarBackup1;
  QMenu* Ventana1;
  QAction *Cascada1, *Minimizartodas1;
  QMenu* Ayuda1;
  QAction *Acercade1, *Ayuda2;

  // Actions (ActionList1)
  QAction *Abrir, *CerrarArchivo, *Guardar, *Guardarcomo, *Conectar, *Actualizar, *RestaurarPlanes,
      *Hacer_Backup, *Cargar_Backup, *ConfigLimites, *ConfigPersonal, *Cascada, *Minimizar, *About,
      *Ayuda, *Mostrar_InfoMedidor, *Ocultar_InfoMedidor, *Conectar_BD, *ActualizarPlanesCanales,
      *CambiarZona, *ConfigurarAntena, *VerManual;

 signals:
  // The window has closed: the program ends.
  void Cerrada();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  // Asks every document window, then closes them all: false when one refused (none closed then).
  // Files handed over meanwhile wait: one opened now would close with the rest, unseen. Refused,
  // the close lets them open; done, the program is ending (Cerrando), and they go on with the
  // later starts that handed them over.
  bool Cerrar_Documentos();
  bool Preguntar_Y_Cerrar_Documentos();
  bool Cerrando = false;
  // The user has been told this run that the settings file cannot be read.
  bool Ajustes_Ilegibles_Avisados = false;
  void Construir_Acciones();
  void Construir_Barra();
  void Construir_Menus();
  void Construir_Panel_Backup();
  void Poner_Textos();
  void Colocar_Panel_Backup();
  // The left of a meter-info button: where the layout puts it, but never over the toolbar's
  // buttons before it.
  int Izquierda_Boton_Info(int deseada) const;
  bool mostrada_ = false;
  int aperturas_ = 0;  // openings under way (Apertura)
  // The interface is off, and the document window to give back when it is on again.
  bool Interfaz_Apagada = false;
  QPointer<QMdiSubWindow> Documento_Elegido;
  void Devolver_Documento_Elegido();

 public:
  // After an opening: the interface on, unless a meter operation runs.
  void Interfaz_Tras_Abrir();
};

// The main window while it exists.
extern TVentanaPrincipal* VentanaPrincipal;

// SIGTERM or SIGINT at any moment of the run, the start included: the main window's
// Terminar_Por_Senal once it exists (which lets an upload that has begun writing finish first);
// before that, the settings a close writes, and the end.
void Terminar_Programa_Por_Senal();

// The program's first command-line argument (a file to open), empty when none.
extern std::string Primer_Argumento;
