// What every document window (data logs, graph logs, channel plans, memories and macros) offers
// to the frame that opens, saves and closes it. The frame hosts each one in a QMdiSubWindow; the
// window's caption (its windowTitle) is the path of its file, or its download caption.
#pragma once
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

class TDatalogs_interfaz;
class TVentana_Documento;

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
};
void Poner_Marco_Documentos(Marco_Documentos* marco);
Marco_Documentos* Marco_Documentos_Programa();  // null while no frame is installed

class TVentana_Documento : public QWidget {
  Q_OBJECT
 public:
  // Takes the window's own facade (each kind makes one) and tells the frame that a document exists.
  TVentana_Documento(int tag, const QString& caption, TDatalogs_interfaz* interfaz,
                     void (*liberar)(TDatalogs_interfaz*), QWidget* Owner = nullptr);
  ~TVentana_Documento() override;

  int Tag;  // Tipo_Documento
  int Tipo_Documento() const { return Tag; }
  TDatalogs_interfaz* Interfaz;

  uint8_t Es_Descarga = 0;   // holds a download not yet saved
  uint8_t Es_Fichero = 0;    // was filled from a file
  uint8_t Guardado_Como = 0; // a save-as has confirmed a file name
  uint8_t Modificado = 0;    // edited since the last save
  // Date, time, model, firmware version, unique id.
  std::array<std::string, 5> Textos_Cabecera;

  // The caption as the file system's bytes (a path or a download caption).
  std::string Caption() const;
  void Poner_Caption(const std::string& caption);

  // Activation, the question before closing (true lets it close) and the work before freeing.
  virtual void FormActivate();
  virtual bool FormCloseQuery();
  virtual void FormClose();

  // Windows of this program still open (every kind), for the last-window rule.
  static int Abiertas();

 protected:
  void closeEvent(QCloseEvent* e) override;
  // The question of a window holding unsaved data: Yes runs the frame's save-as on this window
  // and gives true when `guardado()` then holds; No gives true; Cancel gives false.
  template <typename F>
  bool Preguntar_Guardar(F guardado) {
    switch (Preguntar_Guardar_Respuesta()) {
      case 0: return true;
      case 1:
        if (Marco_Documentos* m = Marco_Documentos_Programa()) m->Guardar_Como(this);
        return guardado();
      default: return false;
    }
  }

 private:
  int Preguntar_Guardar_Respuesta();  // 0 No, 1 Yes, 2 Cancel
  void (*liberar_)(TDatalogs_interfaz*);
  bool cerrada_ = false;
};

// The model text as the header shows it: "D&V®" in front of a WKZ model.
std::string Modelo_Cabecera(const std::string& modelo);
// Writes the level unit to the settings, as the viewers do when they close.
void Guardar_Indice_Unidades();
