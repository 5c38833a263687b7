// The memories-and-macros document window (kind 4): the memories and macros of one .M7X file or
// of one download, on two pages.
//
// The memories page lists the memories by name and shows the selected one, read only, in the
// settings panel Panel3 (band, plan and channel or frequency, powering rows, measurement picture,
// level unit, parameter rows); the macros page lists the macros, the members of the selected one,
// and the check list in which a macro's members are chosen. The window keeps its records in
// Memorias and Macros (sorted by name); the opener fills them from the store's slot images, and
// the save and the upload pack them back (Registro_Memoria.h). What the bytes of a memory mean is
// read by the functions of Lectura_Memoria.h; the list algorithms are in Listas_Memorias.h.
//
// The window's code is split by concern: Ventana_MemosMacros.cpp (construction, filling from a
// file or a download, closing), Formulario_MemosMacros.cpp (the controls), Vista_Memoria.cpp
// (the memory list and the settings panel, the band chooser), Lista_Memos.cpp (deleting and
// renaming memories, keys, page change, the clicks on the settings panel), Lista_Macros.cpp
// (the macro list and the macro editor), and the memory editor: Editor_Memoria.cpp (edit mode,
// adding a memory, the plan, channel, frequency, tuning-kind and measurement choosers),
// Parametros_Medida.cpp (the parameter, level-unit and powering panels) and
// Formulario_Editor.cpp (their controls). What the editor writes into a record is in
// Edicion_Memoria.h.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Datalogs_memos.h"
#include "Lectura_Memoria.h"
#include "Edicion_Memoria.h"
#include "Registro_Memoria.h"
#include "Ventana_Documento.h"

class QAbstractButton;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDatalogs_planes;

class TVentana_MemosMacros : public TVentana_Documento {
  Q_OBJECT
 public:
  static constexpr int Max_Memorias = 255;
  static constexpr int Max_Macros = 128;
  static constexpr int Max_Miembros = 250;  // members of one macro

  explicit TVentana_MemosMacros(QWidget* Owner = nullptr);
  ~TVentana_MemosMacros() override;

  // ---- The records ----------------------------------------------------------------------------
  std::array<Tipo_Memoria, Max_Memorias> Memorias{};  // sorted by name
  int Num_Memorias = 0;
  std::array<Tipo_Macro, Max_Macros> Macros{};
  int Num_Macros = 0;
  // Used memories and macros that the file or the meter reported.
  int Num_Memorias_Leidas = 0;
  int Num_Macros_Leidas = 0;
  // The template of a new memory, and the only memory of a download from a meter without any.
  Tipo_Memoria Plantilla_Memoria{};
  int Memoria_Actual = 0;  // index in Memorias of the memory shown
  int Macro_Actual = 0;    // index in Macros of the macro selected
  // The parameter rows of the memory shown (Nombres_Parametros, Valores_Parametros).
  Parametros_Memoria Parametros;
  // The list came from the meter and has not been saved; the list changed since opened or saved.
  uint8_t& Descarga_Sin_Guardar = Es_Descarga;
  uint8_t& Modificada = Modificado;

  // Appends when there is room; false when the list is full.
  bool Anhadir_Memoria(const Tipo_Memoria& memoria);
  bool Anhadir_Macro(const Tipo_Macro& macro);
  // The plans store that the memories' plan and channel numbers refer to (null for none).
  const TDatalogs_planes* Planes() const;

  // ---- The memory list and the settings panel --------------------------------------------------
  void CargarMemosExecute();
  // A selection change of Lista_Memos, Lista_MemosMacros or Lista_MemosTotal; `seleccion` when
  // the list that raised it has an item selected.
  void Lista_MemosSelectItem(bool seleccion);
  // The settings panel rebuilt from the current memory.
  void Configurar_Panel_FrecExecute();
  void Configurar_Panel_MedidasExecute();
  // Hides every chooser panel.
  void Quitar_Paneles();
  // The band chooser and its three writers, on the current memory.
  void Sel_BandaExecute();
  void Escribe_TerrestreExecute();
  void Escribe_SateliteExecute();
  void Escribe_FMExecute();
  // The plan chooser's list (the plans of the memory's band) and the channel chooser's list (the
  // channels of the memory's plan).
  void Cargar_Planes();
  void Cargar_Canales();
  // The number of the next default name of Lista_Memos ("MEM") or Lista_Macros ("MAC").
  int BuscaSiguienteLibre(QTreeWidget* lista) const;
  void Cambiar_Color_Fondo(QWidget* control, uint32_t color);
  void Cambiar_Color_Texto(QLabel* etiqueta, uint32_t color);
  void Label_TerrestreMouseEnter(QLabel* etiqueta);
  void Label_TerrestreMouseLeave(QLabel* etiqueta);

  // ---- Memories: delete, rename; the page change and the clicks on the settings panel ----------
  void OrdenaMemorias();
  void BorrarMemoExecute();
  void EditarNombreMemoExecute();
  void BitBtn10Click();
  bool RevisaNombreMemo(const std::string& nombre);
  void MemosMacrosChange();
  void Lista_AlimentacionClick();
  void Lista_ParametrosClick();
  void Label_UnidadesClick();
  // Name of the first memory with that id; empty when none has it.
  std::string Busca_Memo(uint16_t id) const;
  // Index of the first memory of that name; Num_Memorias when none.
  int Busca_Memo(const std::string& nombre) const;
  int BuscaIdMemoLibre() const;

  // ---- The memory editor: edit mode, adding, the choosers of the settings panel ----------------
  // Enters edit mode for the selected memory, or leaves it.
  void EditarMemoriaExecute();
  // A new memory "MEM nnn", a copy of the last memory in name order (of the template when there
  // is none), with the smallest free id; it becomes the selected one.
  void AnadirMemoriaExecute();
  // Plan chooser, its Ok and its writer.
  void Sel_PlanExecute();
  void BitBtn23Click();
  void Escribe_PlanExecute();
  // Opens the channel chooser, or the frequency entry for a memory tuned by frequency.
  void Label_CanalClick();
  void Escribe_CanalExecute();
  // Checks the frequency entry against the band's limits (warning boxes; the entry then shows
  // the limit passed); true when accepted, with the value in kHz.
  bool Corrige_Frecuencia(uint32_t& khz);
  void Escribe_FrecuenciaExecute();
  // The tuning switch: acts only in edit mode.
  void Escribe_ModoExecute();
  // Measurement chooser and its Ok.
  void Sel_MedidaExecute();
  void Escribe_MedidaExecute();

  // ---- The parameter, level-unit and powering panels -----------------------------------------
  // Opens the parameter panel of the current memory's type with its lists preselected; false
  // when the type has none.
  bool Sel_ParametrosTipoMedidaExecute();
  // The item to preselect in a parameter list for a row's value text.
  int Busca_IndiceCombo(const std::string& valor, QComboBox* lista);
  void Escribe_ParametrosTipoMedidaExecute();
  // A choice in a symbol-rate list opens or closes its entry; one in a powering list sets
  // whether a DiSEqC input can be chosen.
  void Combo_DVBC_SymbolRateSelect(QComboBox* Sender);
  void Combo_DVBS_SymbolRateSelect(QComboBox* Sender);
  void BitBtn17Click();
  void Combo_AT_AudioSelect();
  void BitBtn18Click();
  void Escribe_UnidadesExecute();
  void Escribe_PoweringExecute();

  // ---- Macros -----------------------------------------------------------------------------------
  void OrdenaMacros();
  void CargarMacrosExecute();
  void Lista_MacrosSelectItem();
  int Busca_Macro(const std::string& nombre) const;
  int BuscaIdMacroLibre() const;
  void AnadirMacroExecute();
  void EditarMacroExecute();
  void Lista_MemosTotalClick();
  void BitBtn8Click();
  void Escribe_MemosExecute();
  void BorrarMacroExecute();
  void EditarNombreMacroExecute();
  void BitBtn11Click();
  bool RevisaNombreMacro(const std::string& nombre);

  // ---- The document window --------------------------------------------------------------------
  // Save, save-as and close-file act on this window while it is active.
  void FormActivate() override;
  bool FormCloseQuery() override;
  Lectura Leer_Fichero(const Origen_Documento& origen) override;
  void Tomar_Descarga(const Origen_Documento& origen) override;
  bool Caption_De_Descarga() const override { return false; }
  // Sorted, both lists filled, the memories page in front.
  bool Cargar_Lista() override;
  bool Habilita_Guardar_Al_Abrir() const override { return true; }
  // Tells how many used memories the window has no room for.
  void Tras_Mostrar() override;

  // ---- Controls (found by their names) ----------------------------------------------------------
  QTabWidget* MemosMacros;
  QWidget *Memos, *Macromedidas;
  // Memories page.
  QFrame* ToolBar_Medidas;
  QToolButton* SpeedButton3;                     // Add memory
  QPushButton *BitBtn2, *BitBtn6, *BitBtn9;       // Edit memory, Delete memory, Rename
  QPushButton* BotonCargar;                      // Load memories and macros to the meter
  QTreeWidget* Lista_Memos;
  QFrame* Panel_NombreMemo;
  QLineEdit* Edit_NombreMemo;
  QPushButton* BitBtn10;
  QFrame* Panel3;
  QLabel* Label_Configuracion;  // Panel3's caption, seen when no panel covers it
  QFrame* Panel_Frec;
  QLabel *Image_Banda, *Label_Plan, *Label_Canal;
  QRadioButton *RadioButton_Channel, *RadioButton_Freq;
  QTreeWidget* Lista_Alimentacion;
  QFrame* Panel_Medidas;
  QLabel *Image_ModoActual, *Label_Analogico, *Label_Unidades, *Label2;
  QTreeWidget* Lista_Parametros;
  QFrame* Panel_Sel_Banda;
  QLabel *Label_Terrestre, *Label_Satelite, *Label_FM;
  QFrame *Panel_Planes, *Panel_Canales, *Panel_Frecuencia, *Panel_Seleccion_Medida;
  QTreeWidget *ListView_Planes, *ListView_Canales;
  QFrame *Panel_ConfigTerr, *Panel_ConfigSat, *Panel_Unidades;
  // The memory editor's controls.
  QPushButton *BitBtn23, *BitBtn3, *BitBtn4, *BitBtn5;  // Ok of plan, channel, frequency, measurement
  QLineEdit* Edit_Frecuencia;
  QTreeWidget* ListView_Medidas;
  QFrame *Panel_AT, *Panel_DVBT, *Panel_DVBC, *Panel_DVBS, *Panel_AS, *Panel_DVBS2;
  QComboBox *Combo_DVBC_SymbolRate, *Combo_DVBS_SymbolRate, *Combo_DVBS2_SymbolRate, *Combo_AT_Audio;
  QFrame *Panel_SymbolRate, *Panel_Audio;
  QLineEdit *Edit_SymbolRate, *Edit_Audio;
  QPushButton *BitBtn17, *BitBtn18;
  QComboBox* Combo_Unidades;
  QComboBox *Combo_LNBTerr, *Combo_PreampTerr, *Combo_BurstTerr;
  QComboBox *Combo_LNBSat, *Combo_PreampSat, *Combo_BurstSat, *Combo_Diseqc;
  // Macros page.
  QFrame* Panel1;
  QTreeWidget* Lista_Macros;
  QToolButton *SpeedButton5, *SpeedButton7, *SpeedButton8, *SpeedButton9;
  QFrame* Panel_NombreMacro;
  QLineEdit* Edit_NombreMacro;
  QPushButton* BitBtn11;
  QFrame* Panel2;
  QListWidget* Lista_MemosMacros;
  QFrame* Panel5;
  QTreeWidget* Lista_MemosTotal;
  QPushButton *BitBtn7, *BitBtn8;  // Ok, Select all
  // Actions.
  QAction *CargarMemos, *CargarMacros, *AnadirMemoria, *EditarMemoria, *BorrarMemo,
      *EditarNombreMemo, *AnadirMacro, *EditarMacro, *BorrarMacro, *EditarNombreMacro,
      *Escribe_Memos, *Sel_Banda, *Escribe_Terrestre, *Escribe_Satelite, *Escribe_FM,
      *Configurar_Panel_Frec, *Configurar_Panel_Medidas, *Escribe_Plan, *Escribe_Canal,
      *Sel_ParametrosTipoMedida, *Escribe_ParametrosTipoMedida, *Escribe_Unidades, *Escribe_Powering;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Construir_Formulario();
  void Construir_Pagina_Memos();
  void Construir_Panel3();
  void Construir_Pagina_Macros();
  void Construir_Editor();
  void Construir_Paneles_Parametros();
  void Construir_Paneles_Alimentacion();
  void Conectar_Acciones();
  void Poner_Textos();
  void Poner_Textos_Editor();
  void Conectar_Editor();

  // The list captions, top to bottom.
  std::vector<std::string> Captions(QTreeWidget* lista) const;
  // Selected items of a list, and the one selected when there is exactly one.
  QTreeWidgetItem* Seleccion_Unica(QTreeWidget* lista) const;
  // The item's picture of ImageList1 (0 being edited, 1 not), kept with it.
  void Poner_Imagen(QTreeWidgetItem* item, int imagen);
  static int Imagen(QTreeWidgetItem* item);
  // Runs an action as its button would: only while it is enabled.
  static void Ejecutar(QAction* accion);
  // AnadirMacro on or off; never on while the list holds Max_Macros macros.
  void Habilitar_AnadirMacro(bool habilitado);
  // The steps after a macro delete that the key path repeats.
  void Tras_Borrar_Macro();
  // The check list: one item per memory, ticked when `marcado` says so; each item keeps its
  // memory's id.
  void Llenar_Lista_MemosTotal(const std::function<bool(const Tipo_Memoria&)>& marcado);
  int Marcados() const;
  // While a macro's members are being chosen, the list rebuilds keep it selected and marked.
  bool Editando_Macro() const { return Id_Macro_Editada >= 0; }
  int Indice_Macro_Editada() const;
  void Mantener_Edicion_Macro();
  bool Filtrar_Tecla_Lista(QObject* objeto, QEvent* evento);
  // The key filters of the frequency, symbol-rate and audio entries.
  bool Filtrar_Tecla_Entrada(QObject* objeto, QEvent* evento);
  // The memory shown, or null when the list has none.
  Tipo_Memoria* Actual();
  // Edit mode holds while the settings panel takes input.
  bool Editando() const;
  // AnadirMemoria on or off; never on while the list holds Max_Memorias memories.
  void Habilitar_AnadirMemoria(bool habilitado);
  // The panels that open over the settings panel: the parameter panels and their entries, the
  // unit panel and the powering panels.
  std::vector<QFrame*> Paneles_Edicion() const;
  QFrame* Panel_De(const Panel_Parametros& panel) const;
  std::vector<QComboBox*> Listas_De(const Panel_Parametros& panel) const;
  // The panel whose symbol-rate list this is, or null.
  const Panel_Parametros* Panel_De_Lista(QComboBox* lista) const;
  // The powering and unit lists set from the current memory.
  void Preseleccionar_Alimentacion();
  void Preseleccionar_Unidades();
  Alimentacion_Elegida Alimentacion_En_Listas() const;

  int fuera_ = 0;               // used memories of the file or download beyond Max_Memorias
  int Id_Macro_Editada = -1;    // id of the macro whose members are being chosen
  bool llenando_ = false;       // a list is being filled: its signals are not the user's
  bool marca_modo_ = false;     // the tuning-kind handler is running
};

// The key filter of the name edits: lower case becomes upper case; digits, capitals, the blank,
// backspace and 127 pass; every other key (Enter and codes from 128 included) gives 0.
char Filtrar_Tecla_NombreMemo(char tecla);
