// The certification mode of the data-log window, its window part: entering the mode, the marking
// commands of the tree's popup, the guide's steps, the lists of the certification panel, the
// panel's slide, its tabs and the deletion of head-end rows. The rules and the data are below, in
// Certificacion.h and Datos_Certificacion.h; the data-log window lies above and is reached through
// Ventana_Certificacion, which it implements, and the controls it hands over.
//
//   Modo_ICT = std::make_unique<TModo_Certificacion>(*this, controles, this);
//   // connects the start button, the actions, the guide's boxes and the lists itself
#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <iosfwd>
#include <optional>
#include <vector>

#include "Certificacion.h"
#include "Dialogos.h"
#include "Unit_ict.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QPainter;
class QRect;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// What the mode needs of the data-log window.
class Ventana_Certificacion {
 public:
  virtual ~Ventana_Certificacion() = default;
  virtual TDatalogs_interfaz& Interfaz_Datos() = 0;
  virtual TDecodificador_DataLogs& Decodificador_Datos() = 0;
  virtual Datos_Certificacion& Datos_Modo() = 0;
  // The outlet of the tree's selected node (Log_Actual, Toma_Actual); nothing unless it is one.
  virtual std::optional<Toma_Marcada> Toma_Elegida() const = 0;
  // The mark of the selected node (picture and data); with `todos` every node's.
  virtual void CambiarImagen_Tree(int codigo, bool todos) = 0;
  // Switches the view's controls (the caller sets the view first with Poner_Modo_Ventana).
  virtual void CambiarModo(int modo) = 0;
  virtual void Poner_Modo_Ventana(int modo) = 0;
  // The outlet nodes of the tree in tree order, with their marks and places.
  virtual std::vector<Toma_Arbol> Tomas_Arbol() const = 0;
  // " *Ramal " and the branch number appended to the selected node's text.
  virtual void Anadir_Nota_Ramal(int ramal) = 0;
  virtual void Redibujar_Arbol() = 0;
};

// The window's controls that the mode drives, found by the window in its own form.
struct Controles_Certificacion {
  QToolButton *Boton_ICT, *BotonICT;
  QFrame *Panel_ICT, *Panel_Unidades;
  QTabWidget *PageControl1, *PageControl2, *PageControl3;
  QWidget* TabSheet_FO;
  QTreeWidget *Lista_Amplis, *Lista_NivelTomasTerrestre, *Lista_BERTomasTerrestre,
      *Lista_NivelSatelite, *Lista_BERSatelite, *Lista_AtenuacionFO;
  QFrame *Panel_GuiaICT, *Panel_Paso1, *Panel_Paso2, *Panel_Paso3, *Panel_Paso3B, *Panel_Paso4B,
      *Panel_FO, *Panel_FIN, *Panel_FINB;
  QCheckBox *CheckBox_Paso1, *CheckBox_Paso2, *CheckBox_Paso3, *CheckBox_Paso3B,
      *CheckBox_Paso4B, *CheckBox_FO;
  QLabel *Image_Paso1, *Image_Paso2, *Image_Paso3, *Image_Paso3B, *Image_Paso4B;
  QAction *Marcar_CabeceraIN, *Marcar_CabeceraOUT, *Marcar_SimuladorFI, *DeseleccionarIN,
      *DeseleccionarOUT, *DeseleccionarFI, *Marcar_MejorToma, *Marcar_PeorToma,
      *Marcar_MejorCaso, *Marcar_PeorCaso, *MejorPeorToma, *BorrarCanal;
  QAction *ExportarWord, *ExportarFenitel, *ExportarFenie;
  Dialogo_Fichero* SaveDialog2;  // the window's XML save dialog
  Dialogo_Fichero* SaveDialog1;  // the window's report save dialog
};

class TModo_Certificacion : public QObject {
  Q_OBJECT
 public:
  TModo_Certificacion(Ventana_Certificacion& ventana, const Controles_Certificacion& controles,
                      QObject* padre = nullptr);
  ~TModo_Certificacion() override;

  Datos_Certificacion& Datos;
  TCertificacion Reglas;

  // The settings dialog shown modally: its values on OK, nothing on cancel. By default "Datos
  // ICT" (Ventana_ICT); tests put their own answers here.
  std::function<std::optional<Valores_ICT>()> Pedir_Datos_ICT;

  // ---- Entering the mode and its panel ---------------------------------------------------------

  void SpeedButton8Click();  // "Generar informe ICT"
  void BotonICTClick();      // slides Panel_ICT open

  // ---- The popup's commands (for the selected outlet) ------------------------------------------

  void Marcar_CabeceraINExecute();
  void Marcar_CabeceraOUTExecute();
  void Marcar_SimuladorFIExecute();
  void DeseleccionarINExecute();
  void DeseleccionarOUTExecute();
  void DeseleccionarFIExecute();
  // The branch is the last character of the item's caption ("Mejor toma - Ramal 3").
  void Marcar_MejorTomaExecute(const QString& item);
  void Marcar_PeorTomaExecute(const QString& item);
  void MejorPeorTomaExecute();
  void BorrarCanalExecute();
  // The fibre step ("Mejor caso - Vertical v", "Peor caso - Vertical v"; the entry carries v):
  // the tree mark 10 or 11 of the selected node (every node with the root or nothing selected, a
  // log and its outlets with a log), and the selected outlet's optical readings into the fibre
  // table. A vertical below 1 does nothing.
  void Marcar_MejorCasoExecute(int vertical);
  void Marcar_PeorCasoExecute(int vertical);

  // ---- The files ---------------------------------------------------------------------------------

  // The FENIE file: the information box, SaveDialog2, the overwrite question (No starts again),
  // the file written atomically, then the notice; a cancelled dialog ends silently, a file that
  // cannot be written shows why and leaves what was there.
  void ExportarFenieExecute();
  // The two Fenitel-Digital files, each asked for with its information box, SaveDialog2 and the
  // overwrite question (No asks again), written atomically: the terrestrial file, then the
  // satellite (or IF-simulator) file, then the end notice. A cancelled terrestrial dialog ends it
  // all; a cancelled satellite dialog skips only that file. A file that cannot be written is
  // told with its path, what was there stays, and the export ends.
  void ExportarFenitelExecute();
  // The word-processor report: the template for the installation, SaveDialog1, the checks of an
  // existing target (open in a word processor: a notice and nothing more; else the overwrite
  // question), the progress window, the report filled and saved atomically, the notice and the
  // report opened with the desktop's program. Any failure hides the progress window and shows the
  // one error message, with the file on a second line when a file caused it (the template, the
  // logo, the target); the target is then left as it was.
  void ExportarWordExecute();

  // ---- The guide's boxes: each runs whenever its box changes state -----------------------------

  void CheckBox_Paso1Click();
  void CheckBox_Paso2Click();
  void CheckBox_Paso3BClick();
  void CheckBox_Paso3Click();
  void CheckBox_Paso4BClick();
  void CheckBox_FOClick();

  // ---- The lists ---------------------------------------------------------------------------------

  // An analogue channel's level row and its V/A row are selected together.
  void Lista_NivelTomasTerrestreClick(QTreeWidget* lista, QTreeWidgetItem* fila);
  void Lista_NivelTomasTerrestreSelectItem(QTreeWidget* lista, QTreeWidgetItem* fila);
  // The six lists as the data holds them.
  void Mostrar_Listas();
  // The guide at its first step, the later steps' panels put away (entering the mode again).
  void Guia_Al_Principio();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Conectar();
  void Mostrar_Lista(QTreeWidget* lista, const Tabla_Filas& filas);
  void Paso_MejorPeor(QCheckBox* casilla, QLabel* imagen, QFrame* fin);
  // Brings a guide panel to the front at its place in the guide's stack of steps.
  void Al_Frente(QFrame* panel, int lugar);
  void Habilitar_Exportaciones();
  enum class Fichero_XML { Escrito, Cancelado, Fallido };
  // One XML file: the information box, SaveDialog2 with its title, the overwrite question (No
  // starts again from the box), the file written atomically; a failure is told with the path.
  Fichero_XML Guardar_XML(const char* aviso, const char* titulo,
                          void (*escribir)(const Datos_Certificacion&, std::ostream&));
  Fichero_XML ExportarFenitelSatelite();
  void Exportar_a_Word();
  void Marcar_Caso(int vertical, bool mejor);
  static int Ramal_De(const QString& item);

  Ventana_Certificacion& Ventana;
  Controles_Certificacion C;
  bool Detectando = false;
};

// A tab of the certification panel's page controls: the panel colour 0xA3D9F3 and the caption
// centred on one line.
void PageControl1DrawTab(QPainter& g, const QRect& rectangulo, const QString& titulo);
