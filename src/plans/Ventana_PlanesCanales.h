// The channel-plan document window: one channel-plan set (a .C7X file or the plans last
// downloaded from the meter) on a terrestrial and a satellite page, each with the list of the
// band's plans and the channels of the selected plan, and the edits of plans and channels. It owns
// its own facade (the base's Interfaz); the lists are views of its plan store, rebuilt from it
// after every change.
//
// Plans are numbered over both bands from 1, the terrestrial plans first: the terrestrial plan at
// list row i is plan i + 1, the satellite plan at row i is plan Planes_Terrestres + i + 1.
//
// The class is split by concern, one unit each:
//   Ventana_PlanesCanales.cpp    construction, filling from the opener, activation
//   Formulario_PlanesCanales.cpp the form: controls, pages, actions, colours, pop-up menu
//   Textos_PlanesCanales.cpp     captions and messages in the program's language
//   Listas_PlanesCanales.cpp     the plan and channel lists, selection, page change, the enabled
//                                state of the actions, keys and mouse
//   Edicion_PlanesCanales.cpp    copy and paste, adding and deleting plans and channels, editing
//   Exportar_PlanesCanales.cpp   the plans of a band to a new spreadsheet workbook
//   Importar_PlanesCanales.cpp   worksheets of a workbook as new user plans, with the error list
//   Carga_PlanesCanales.cpp      the checks of the set before it is sent to the meter
// Every action of the window runs through Ejecutar_Edicion: an action after which the plan store
// has counted an edit marks the window modified (the base's Modificado), so that closing it asks
// whether to save; a save clears the mark.
// The upload to the meter needs the main window (its connection, its meter reading): the
// program's opener gives the action Cargar_al_Medidor its handler and enables it; a window made
// on its own keeps it disabled. The import marks the channel lists busy (Poner_Ocupado) while it
// runs.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Datalogs_planes.h"
#include "Dialogos.h"
#include "Textos_PlanesCanales.h"
#include "Ventana_Documento.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace Excel {
class Worksheet;
}

class TVentana_PlanesCanales : public TVentana_Documento {
  Q_OBJECT
 public:
  explicit TVentana_PlanesCanales(QWidget* Owner = nullptr);
  ~TVentana_PlanesCanales() override;

  static constexpr int Max_Canales_Plan = 256;
  static constexpr int Max_Planes_Banda = 50;
  static constexpr int Max_Planes_Ventana = 64;
  static constexpr uint32_t Max_Frecuencia_Terrestre = 950000;  // kHz

  // ---- Data ---------------------------------------------------------------------------------

  QTreeWidget* Lista_Planes_Actual;    // plan list of the page shown
  QTreeWidget* Lista_Canales_Actual;   // channel list of the page shown
  uint8_t& Descarga_Medidor;  // an unsaved download from the meter (the base's Es_Descarga)
  uint8_t& Desde_Fichero;     // opened from a channel-plan file (the base's Es_Fichero)
  int Planes_Terrestres = 0;
  int Planes_Satelite = 0;
  int Total_Planes = 0;
  int Planes_Usuario_Terrestres = 0;  // plans with flags bit 0 set, counted by CargarPlanes
  int Planes_Usuario_Satelite = 0;
  int Plan_Actual = 0;  // number of the plan whose channels are shown
  // Date, time, model, firmware version, unique id of the set (the base's Textos_Cabecera).
  std::array<std::string, 5>& Cabecera;
  // The channels last copied, whole records as the store keeps them.
  std::vector<Tipo_Canal> Portapapeles;
  int Canales_Copiados = 0;
  int Banda_Copiada = 0;  // 0 terrestrial, 1 satellite
  int Banda_Actual = 0;   // band of the page shown
  Tipo_Textos_PlanesCanales Textos;

  // ---- Life cycle ---------------------------------------------------------------------------

  void FormActivate() override;
  // A set edited since it was opened or saved, or a download not saved, asks before closing.
  bool FormCloseQuery() override;
  Lectura Leer_Fichero(const Origen_Documento& origen) override;
  // The window keeps a copy of the download's plans: its edits must not reach the download.
  void Tomar_Descarga(const Origen_Documento& origen) override;
  // The header row; the firmware field shows the plan table's version and region instead.
  void Mostrar_Cabecera(const Origen_Documento& origen) override;
  bool Cargar_Lista() override;
  QSize sizeHint() const override { return {777, 652}; }  // the window's design size

  // ---- Lists (Listas_PlanesCanales.cpp) -----------------------------------------------------

  // Fills both plan lists from the store (callers clear them first) and the date field.
  void CargarPlanes();
  // Fills the band's channel list with channels 1 to `cuenta` of Plan_Actual.
  void CargarCanales(int banda, int cuenta);
  void Config_Botones();
  void ListaPlanes_TerrestreSelectItem(QTreeWidgetItem* Item, bool Selected);
  void ListaPlanes_SateliteSelectItem(QTreeWidgetItem* Item, bool Selected);
  void ListaCanales_TerrestreSelectItem();
  void PageControlChange();
  void ListaPlanes_TerrestreKeyDown(int Key);
  void ListaCanales_TerrestreKeyDown(int Key, Qt::KeyboardModifiers Shift);
  void ListaCanales_TerrestreDblClick();
  void ListaCanales_TerrestreMouseDown();
  void ListaCanales_SateliteMouseDown();

  // The busy mark (the Tag of both channel lists): 1 while the spreadsheet import runs.
  void Poner_Ocupado(bool ocupado);
  bool Listas_Ocupadas() const;

  // ---- Edits (Edicion_PlanesCanales.cpp) ----------------------------------------------------

  void CopiarExecute();
  void PegarExecute();
  void AnhadirPlanExecute();
  void AnhadirCanalExecute();
  void BorrarCanalExecute();
  void BorrarPlanExecute();
  void EditarCanalExecute();
  // False when a copied channel lies above the terrestrial band's top frequency.
  bool Revisa_Frecuencias_Clipboard() const;

  // ---- Spreadsheet export (Exportar_PlanesCanales.cpp) ---------------------------------------

  void ExportarExcel_TerrestreExecute();
  void ExportarExcel_SateliteExecute();

  // ---- Spreadsheet import (Importar_PlanesCanales.cpp) ---------------------------------------

  struct Error_Importacion_Canal {
    std::string Plan, Canal, Error;
  };
  // The import's state, emptied when an import starts: the factory plans' names as the lists show
  // them, the channels left out (the error list), the channel names taken from the worksheet
  // being read, and the plans added.
  std::vector<std::string> Nombres_Planes_Fijos;
  std::vector<Error_Importacion_Canal> Errores_Importacion;
  std::vector<std::string> Canales_Hoja;
  int Planes_Importados = 0;
  Dialogo_Fichero OpenDialog1{"", "Excel Files|*.XLS;*.XLSX"};

  void Importar_PlanExecute();
  // Whether a worksheet name (its first 11 characters) may become a new plan: not a factory plan's
  // name, not blank (told), not a user plan's name.
  bool Revisa_Nombre_Plan(int banda, const std::string& nombre);
  // Whether its first 11 characters, in upper case, name a factory plan.
  bool Es_Nombre_Fijo(const std::string& nombre) const;
  // Only spaces, "-", "_", digits and capitals.
  static bool Revisa_Caracteres(const std::string& texto);
  // Adds the plan (its first 11 characters) to the band and makes it Plan_Actual.
  void Anhadir_Plan_Excel(int banda, const std::string& nombre);
  // Terrestrial: 0. Satellite: the code of the powering text, -1 for none.
  static int Buscar_indice_alimentacion(int banda, const std::string& texto);
  // The channel checks (name, frequency in kHz, powering, bandwidth in hundredths of MHz); a
  // failure appends its record to Errores_Importacion.
  bool Revisa_Canal(int banda, const std::string& canal, int alimentacion, int64_t ancho, int64_t frecuencia,
                    const std::string& plan);
  // Whether an earlier row of the worksheet gave this channel name.
  bool CanalRepetido(const std::string& nombre) const;
  // Adds the channel to Plan_Actual and keeps that plan chosen; false when the store is full.
  bool Anhadir_Canal_Excel(int banda, const std::string& nombre, int alimentacion, int ancho, uint32_t frecuencia);
  // Shows or hides the lists and their buttons while an import runs.
  void Visible(bool visible);
  // The notice that the plan limits stopped an import, with the sheets not taken (their names as
  // the import read them) in a list under it.
  void Avisar_Limite(const std::vector<std::string>& hojas) const;

  // ---- Checks before the upload (Carga_PlanesCanales.cpp) ------------------------------------

  // True when every plan (numbers 1 to Total_Planes) has at least one channel.
  bool Comprobar_Planes() const;
  // The middle edition's frequency check, given the return-path reading (0 none, 1 present):
  // with a terrestrial user plan in the set, every channel of the last terrestrial plan must lie
  // outside 880-950 MHz (both ends excluded) and, without a return path, at 47 MHz or above.
  bool Comprobar_Frecuencias(int retorno) const;

  // ---- Controls (found outside by their names) ----------------------------------------------

  QFrame *ToolBar_Medidas, *Panel_Cabecera, *Shape1;
  QToolButton *Boton_ExportarTerrestre, *Boton_ExportarSatelite, *BotonCargar;
  QLabel *Label1, *Label2, *Label3, *Label6;
  QTabWidget* PageControl;
  QWidget *Pagina_Terrestre, *Pagina_Satelite;
  QTreeWidget *ListaPlanes_Terrestre, *ListaCanales_Terrestre;
  QTreeWidget *ListaPlanes_Satelite, *ListaCanales_Satelite;
  QToolButton *Boton_AddPlan_Terrestre, *Boton_BorrarPlan_Terrestre;
  QToolButton *Boton_AddCanal_Terrestre, *Boton_BorrarCanal_Terrestre;
  QToolButton *Boton_AddPlan_Satelite, *Boton_BorrarPlan_Satelite;
  QToolButton *Boton_AddCanal_Satelite, *Boton_BorrarCanal_Satelite;
  QToolButton *SpeedButton1, *SpeedButton2;  // import: satellite page, terrestrial page
  QMenu* PopupMenu1;
  QAction *AnhadirPlan, *BorrarPlan, *AnhadirCanal, *BorrarCanal, *Copiar, *Pegar, *EditarCanal;
  QAction *Cargar_al_Medidor, *ExportarExcel_Terrestre, *ExportarExcel_Satelite, *Importar_Plan;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  // Construction pieces (Formulario_PlanesCanales.cpp)
  void Crear_Formulario();
  void Crear_Acciones();
  QWidget* Crear_Pagina(int banda);
  void Poner_Textos();
  void Conectar_Listas();
  // Runs an action's handler; when the store accepted an edit meanwhile, the window is modified.
  void Ejecutar_Edicion(void (TVentana_PlanesCanales::*manejador)());

  // List helpers (Listas_PlanesCanales.cpp)
  QTreeWidget* Lista_Planes(int banda) const;
  QTreeWidget* Lista_Canales(int banda) const;
  // A plan row of the band's list selected (or, with Selected false, left).
  void Plan_Elegido(int banda, QTreeWidgetItem* Item, bool Selected);
  // Shows the band's page without running the page-change handler.
  void Mostrar_Pagina(int banda);
  // Selects row `fila` of the current plan list (the selection handler refills the channels).
  void Seleccionar_Plan(int fila, bool desplazar);
  void Limpiar_Planes();
  QTreeWidgetItem* Plan_Seleccionado() const;
  bool Es_Plan_Usuario(const QTreeWidgetItem* fila) const;
  int Filas_Seleccionadas(const QTreeWidget* lista) const;
  // Runs an action as a key or a double-click does: nothing while it is disabled.
  static void Ejecutar(QAction* accion);

  // Edit helpers (Edicion_PlanesCanales.cpp)
  // Re-sort Plan_Actual, rebuild the lists, select plan row `fila`, enable the save actions.
  void Recargar(int fila);
  // The channel dialog prepared for Plan_Actual on the current band.
  void Preparar_Canal();
  int Codigo_Elegido(int codigo_guardado, bool editando) const;
  // The add-plan buttons of both pages, by the plan limits.
  void Habilitar_Anhadir_Planes();

  // Export and import helpers
  void Exportar_Banda(int banda);
  // Plan `plan` of the store (from 1), row `fila` of its band's list, on the sheet: its company
  // header (with the logo when the export took one) and its channel table.
  void Exportar_Plan(const Excel::Worksheet& hoja, int plan, int fila, int banda, bool con_logo);
  struct Canal_Leido;
  struct Hoja_Leida;
  // Steps of the import after the file was chosen; false when it ended without its last notice.
  bool Importar_Libro(int banda, const std::string& fichero);
  // The sheet's name, its last row and its channel rows, judged for the band; nothing changes.
  Hoja_Leida Leer_Hoja(int banda, const Excel::Worksheet& hoja);
  // The sheet as a new plan of the band, in place of the plans at the band's rows `filas` (last
  // first); `filas_originales` follows the band's rows. When the store takes none of its
  // channels, the window stays as it was.
  void Tomar_Hoja(int banda, const Hoja_Leida& hoja, const std::vector<int>& filas,
                  std::vector<int>& filas_originales);
  // Appends a record to the error list, with the names cut to what the list shows of them.
  void Anotar_Error(const std::string& plan, const std::string& canal, const char* error);
  void Ofrecer_Errores();
  void Terminar_Importacion();
};
