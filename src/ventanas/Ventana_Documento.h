// What every document window (data logs, graph logs, channel plans, memories and macros) offers
// to the frame that opens, saves and closes it, and the pieces they share: the header row, the
// level-unit list, the tree, the unreadable-file notice and the save question. The frame hosts
// each one in a QMdiSubWindow; the window's caption (its windowTitle) is the path of its file, or
// its download caption.
//
// A kind of window builds its pieces in its constructor and overrides what the opener calls to
// fill it (Abridor_Documentos.h): Leer_Fichero or Tomar_Descarga, then Mostrar_Cabecera and
// Cargar_Lista. The rest of its code is its own.
#pragma once
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TDatalogs_interfaz;
class TVentana_Documento;
struct Origen_Documento;

// Tipo_Documento: the kind of a document window, kept in its Tag.
enum Tipo_Documento : int {
  Documento_DataLogs = 1,
  Documento_GraphLogs = 2,
  Documento_PlanesCanales = 3,
  Documento_MemosMacros = 4
};

// The frame's side: the save-as that a close query runs, and its save and close actions, which
// the windows turn on and off. The main window installs it.
class Marco_Documentos {
 public:
  virtual ~Marco_Documentos() = default;
  virtual void Guardar_Como(TVentana_Documento* ventana) = 0;
  virtual void Habilitar_Guardar(bool habilitado) = 0;
  virtual void Habilitar_Guardarcomo(bool habilitado) = 0;
  virtual void Habilitar_CerrarArchivo(bool habilitado) = 0;
  // Cascade and minimise-all, which stay on once a document has been made.
  virtual void Habilitar_Ventanas() = 0;
  // A document window has closed; `quedan` more remain.
  virtual void Documento_Cerrado(int quedan) = 0;
  // Hides the meter-files frame when it shows (a window entering a view that needs the room).
  virtual void Ocultar_InfoMedidor() {}
  // The last work on a document window has ended (Uso_Documento.h): what waited for it may go on.
  virtual void Usos_Terminados() {}
  // The three company lines as the personal-data window last loaded or saved them, for the
  // headers of the exports (empty without a frame).
  virtual std::array<std::string, 3> Datos_Empresa() const { return {}; }
};
void Poner_Marco_Documentos(Marco_Documentos* marco);
Marco_Documentos* Marco_Documentos_Programa();  // null while no frame is installed

// What a document that could not be filled from its file says (the one text of every kind), and
// what a memories file of another meter says; both in the program's language.
std::string Texto_Fichero_Ilegible();
std::string Texto_Otro_Modelo();
// The question before closing a window that holds an unsaved download.
std::string Texto_Guardar_Descarga();
// The question before closing a window whose list was edited since it was opened or saved.
std::string Texto_Guardar_Cambios();
// What a window says when it is asked to close while its set is being sent to the meter.
std::string Texto_Carga_En_Curso();

class TVentana_Documento : public QWidget {
  Q_OBJECT
 public:
  // Makes the window's own facade and tells the frame that a document exists.
  TVentana_Documento(int tag, const QString& caption, QWidget* Owner = nullptr);
  ~TVentana_Documento() override;

  int Tag;  // Tipo_Documento
  int Tipo_Documento() const { return Tag; }
  // The window's own facade: its stores, files and lists.
  std::unique_ptr<TDatalogs_interfaz> Interfaz;

  uint8_t Es_Descarga = 0;   // holds a download not yet saved
  uint8_t Es_Fichero = 0;    // was filled from a file
  uint8_t Guardado_Como = 0; // a save-as has confirmed a file name
  uint8_t Modificado = 0;    // edited since the last save (Marcar_Modificado sets it)
  // The window's set is being sent to the meter: the upload reads the window and its stores to
  // its end, so the window refuses to close meanwhile (Carga_En_Curso sets and clears it).
  uint8_t Cargando_Medidor = 0;
  // Date, time, model, firmware version, unique id.
  std::array<std::string, 5> Textos_Cabecera;

  // The caption as the file system's bytes (a path or a download caption).
  std::string Caption() const;
  void Poner_Caption(const std::string& caption);

  // Activation, the question before closing (true lets it close) and the work before freeing
  // (false keeps the window open after all).
  virtual void FormActivate();
  virtual bool FormCloseQuery();
  virtual bool FormClose();
  // Closes the window without its question, which the closing main window has already asked.
  void Cerrar_Ya_Preguntada();
  // Closing now would lose something: a download not saved, or an edit since the last save.
  bool Cambios_Sin_Guardar() const { return Es_Descarga == 1 || Modificado == 1; }
  // Work runs on the window (Uso_Documento.h): a close asked for now waits for its end.
  bool En_Uso() const { return usos_ > 0; }

  // The tree of the window's logs, graph logs or plans; null for a window without one.
  QTreeWidget* Arbol() const { return arbol_; }

  // Windows of this program still open (every kind), for the last-window rule.
  static int Abiertas();

  // ---- What the opener calls to fill a new window, in this order --------------------------
  // Reads the file into the facade and the window's lists and sets Textos_Cabecera.
  enum class Lectura { Leido, Ilegible, Otro_Modelo };
  virtual Lectura Leer_Fichero(const Origen_Documento& origen) = 0;
  // Takes the download's stores into the facade and the window's lists. The opener sets the
  // flags, the caption and the header texts itself.
  virtual void Tomar_Descarga(const Origen_Documento& origen) = 0;
  // The caption of a window filled from a download; the memories window keeps its own.
  virtual bool Caption_De_Descarga() const { return true; }
  // The header row from Textos_Cabecera: date and time, model (with the brand in front of a WKZ
  // model), firmware, unique id. Nothing for a window without a header row.
  virtual void Mostrar_Cabecera(const Origen_Documento& origen);
  // Fills the tree or the lists; false after the window's own notice (nothing is shown then).
  virtual bool Cargar_Lista() = 0;
  // A window filled from a file turns the save actions on at once (else only a download does).
  virtual bool Habilita_Guardar_Al_Abrir() const { return false; }
  // After the window is shown (a notice that belongs on top of it).
  virtual void Tras_Mostrar() {}
  // Its view needs the whole document area (the certification mode): the meter panel does not
  // come back beside it on its own.
  virtual bool Ocupa_El_Area() const { return false; }

  // The level-unit list shows the program's unit (nothing without one).
  void Mostrar_Unidades();

 protected:
  void closeEvent(QCloseEvent* e) override;
  // The frame that hosts the window takes the size the view wants, Tamano_Vista, where the
  // window sets one (a form without a layout); else the widget's own.
  QSize sizeHint() const override;
  QSize Tamano_Vista;
  // Sets the width the view wants; hosted in a frame, the frame follows it.
  void Ancho_Ventana(int ancho);

  // ---- The pieces a kind of window builds in its constructor ----------------------------
  // The header fields Edit1 to Edit4, read only, side by side in row `fila` of `capa`.
  void Crear_Cabecera(QGridLayout* capa, int fila);
  // The level-unit list ComboBox_Unidades (dBuV, dBmV, dBm); choosing sets the program's unit.
  QComboBox* Crear_Unidades();
  // The window's tree, named `nombre`, without a header line.
  QTreeWidget* Crear_Arbol(const QString& nombre);

  // How deep the node lies: 0 for the root, 1 for a log or graph log, 2 for what it holds.
  static int Nivel(const QTreeWidgetItem* nodo);
  // The level-1 nodes of the tree (logs, graph logs) in display order.
  std::vector<QTreeWidgetItem*> Nodos_Nivel_1() const;
  // The unreadable-file notice; clears the tree first, as a half-filled tree must not show.
  void Avisar_Ilegible();
  // Turns on the frame's save-as and close actions and sets its save action.
  void Activar_Acciones(bool guardar);
  // Turns on the frame's save and save-as actions, after an edit.
  void Habilitar_Guardado();
  // An edit has changed the window's data: closing now asks (Preguntar_Si_Cambios); the save
  // actions go on.
  void Marcar_Modificado();
  // The close query of a window that must not lose its changes: without Cambios_Sin_Guardar it
  // lets the window close at once. Otherwise the window is shown and made active, and the user
  // is asked, with the download's text or the edit's: Yes runs the frame's save-as on this window
  // and lets it close only when nothing unsaved remains then (a cancelled or failed save keeps
  // it); No lets it close; Cancel keeps it.
  bool Preguntar_Si_Cambios();

  // The shared pieces, once built (null otherwise). Outside the window they are found by their
  // names with findChild.
  QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr;
  QComboBox* ComboBox_Unidades = nullptr;

 private:
  // The window's frame shown (restored when minimised) and made the area's active one.
  void Mostrar_Activa();
  // Closes the window through its frame, as its close button does.
  void Cerrar();
  QTreeWidget* arbol_ = nullptr;
  bool cerrada_ = false;
  bool preguntada_ = false;
  friend class Uso_Documento;
  int usos_ = 0;                // the works using the window now
  bool cierre_pedido_ = false;  // asked to close while in use
};

// Marks a window as being sent to the meter for the life of the object.
class Carga_En_Curso {
 public:
  explicit Carga_En_Curso(TVentana_Documento& ventana) : ventana_(ventana) {
    ventana_.Cargando_Medidor = 1;
  }
  ~Carga_En_Curso() { ventana_.Cargando_Medidor = 0; }
  Carga_En_Curso(const Carga_En_Curso&) = delete;
  Carga_En_Curso& operator=(const Carga_En_Curso&) = delete;

 private:
  TVentana_Documento& ventana_;
};

// The model text as the header shows it: "D&V®" in front of a WKZ model.
std::string Modelo_Cabecera(const std::string& modelo);
// Writes the level unit to the settings, as the viewers do when they close; false when the
// settings file cannot be written.
bool Guardar_Indice_Unidades();
