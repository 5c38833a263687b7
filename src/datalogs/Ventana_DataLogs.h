// The data-log document window: one data-log file or one download, browsed as a tree of logs and
// outlets, with each outlet's channels, each channel's values and parameters, the marks for the
// exports and the printed report, renaming and deleting, and the choice of limit profile and level
// unit. It owns its own facade (the base's Interfaz) and the decoder over it.
//
// The class is split by concern, one unit each:
//   Ventana_DataLogs.cpp        construction, settings and the life-cycle handlers
//   Formulario_DataLogs.cpp     the form: controls, layout, actions, colours
//   Certificacion_Formulario.cpp  the certification controls (built here, driven elsewhere)
//   Certificacion_DataLogs.cpp  what the certification mode reaches of the window
//   Textos_DataLogs.cpp         captions and the window texts in the program's language
//   Arbol_DataLogs.cpp          the tree and the channel, value and parameter lists
//   Marcas_DataLogs.cpp         marks, the tree's popup menu and its painting
//   Modos_DataLogs.cpp          the three view modes
//   Edicion_DataLogs.cpp        renaming and deleting logs and outlets, the save order
//   Perfil_DataLogs.cpp         the limit profile and the level unit
//   Imagen_DataLogs.cpp         the picture view and its capture
//   Mapa_DataLogs.cpp           the GPS map page
//   Imprimir_DataLogs.cpp       the printed report (drawn by Impresion_DataLogs.h)
// The meter-screen picture fills its panels through the Pantalla_Medidor hook
// (Pantalla_DataLogs.h).
#pragma once
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "Datos_Certificacion.h"
#include "Dialogos.h"
#include "Modo_Certificacion.h"
#include "Navegador_Mapa.h"
#include "Pantalla_Medidor.h"
#include "Seleccion_Informe.h"
#include "Textos_DataLogs.h"
#include "Ventana_Documento.h"

class Lienzo_Impresion;
class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDecodificador_DataLogs;
namespace Excel {
class Worksheets;
}

// Tree nodes keep what they stand for in item data (Nodos_DataLogs.h): the mark code, and the log
// number, outlet number and record index in the window's store.

// Colour of the values on the meter-screen picture (Windows 0x00BBGGRR), set by every window.
extern uint32_t Color_Medida;

class TVentana_DataLogs : public TVentana_Documento, public Ventana_Certificacion {
  Q_OBJECT
 public:
  explicit TVentana_DataLogs(QWidget* Owner = nullptr);
  ~TVentana_DataLogs() override;

  // ---- Data ---------------------------------------------------------------------------------

  // The decoder over the window's facade: the current channel's configuration, parameters,
  // optical measurement and value texts, and the channel table of the reports.
  std::unique_ptr<TDecodificador_DataLogs> Decodificador;
  // The window's limit profile (0..3); the decoder judges with it. A value outside 0..3 judges
  // against profile 0.
  int& Indice_Perfil;

  uint8_t Version_Fichero = 2;  // 1: outlet names of 4 characters; 2: of 30 (files v2, downloads)
  int Num_Logs_Mostrados = 0;
  std::vector<int> Logs_Mostrados;          // 1-based log numbers the tree shows
  std::vector<uint32_t> Lista_IndicesReales;  // record indices in tree order, for a save
  std::string Nombre_Fichero;               // the file of the last save-as

  int Log_Actual = 0;
  uint16_t Toma_Actual = 0;   // 0: none
  uint16_t Canal_Actual = 0;  // 0: none
  int16_t Numero_Medidas = 0;
  int16_t Offset_Medidas = 0;
  int16_t Tipo_Canal_Actual = 0;

  int Modo = 0;           // 0 measurement view, 1 certification view, 2 meter-screen picture
  int Modo_Anterior = 0;  // 1 after leaving the certification view, 2 after leaving the picture

  // The certification mode: its data (settings, guide, tables, lists) and its window part.
  Datos_Certificacion Datos_ICT;
  std::unique_ptr<TModo_Certificacion> Modo_ICT;

  // What fills the meter-screen picture panels; by default nothing.
  std::unique_ptr<Pantalla_Medidor> Pantalla;

  // ---- Life cycle (the base's opener and frame call these) -----------------------------------

  void FormActivate() override;
  bool FormCloseQuery() override;
  bool FormClose() override;
  Lectura Leer_Fichero(const Origen_Documento& origen) override;
  void Tomar_Descarga(const Origen_Documento& origen) override;
  void Mostrar_Cabecera(const Origen_Documento& origen) override;
  bool Cargar_Lista() override { return CargarLogs(); }

  // ---- Tree and lists ----------------------------------------------------------------------

  bool CargarLogs();
  void Tree_DataLogsChange(QTreeWidgetItem* Node);
  void Actualizar_Log(int log, int toma);
  void Actualizar_Toma(int toma);
  void Lista_CanalesSelectItem(QTreeWidgetItem* Item, bool Selected);
  void Actualizar_Medidas();
  void Modifica_Toma(int log, int toma);

  // ---- Marks and popup -----------------------------------------------------------------------

  void CambiarImagen_Tree(int codigo, bool todos) override;
  void MarcarExcelExecute();
  void MarcarPrintExecute();
  void MarcarExcelPrintExecute();
  void DesmarcarExcelExecute();
  void DesmarcarPrintExecute();
  void DesmarcarExcelPrintExecute();
  // Rebuilds PopupMenu1 for a node of that mark code and tree level in that mode.
  void Configurar_popup(int codigo, int nivel, int modo);
  void Borrar_PopUp();
  void Tree_DataLogsMouseDown(Qt::MouseButton Button);
  // The export and print actions follow the marks: run after every change of a mark.
  void Tree_DataLogsCustomDraw();

  // ---- View modes ----------------------------------------------------------------------------

  void CambiarModo(int modo) override;
  void Boton_MedidasClick();
  void SpeedButton6Click();

  // ---- Renaming and deleting -----------------------------------------------------------------

  void Renombrar_logExecute();
  void Eliminar_logExecute();
  void Tree_DataLogsKeyDown(int Key);
  void Renombrar_tomaExecute();
  void Borrar_TomaExecute();
  void renombrar_toma();
  int Crear_ListaIndicesReales();

  // ---- Profile and unit ----------------------------------------------------------------------

  void SeleccionarPerfilExecute();
  void RadioButton1Click(QRadioButton* Sender);
  void CambiarPerfilExecute();
  void ComboBox_UnidadesChange();

  // ---- Meter-screen picture, capture and map page ---------------------------------------------

  void Generar_imagenExecute();
  void GuardarImagenExecute();
  // The channel list's events that bring the window to the front (its selection handler does
  // the list's work).
  void Lista_CanalesClick();
  void Lista_CanalesKeyDown();
  void Lista_CanalesKeyPress();
  void Lista_CanalesMouseDown();
  void Lista_CanalesChange();
  void SpeedButton19Click();
  void SpeedButton20Click();
  // Writes the map page of the position; false when it cannot be written.
  bool Generar_html(const std::string& latitud, const std::string& longitud,
                    const std::string& titulo);
  void GuardaLinea(const std::string& texto, std::ostream& fichero, int tabuladores);
  // The map page's file: one for every data-log window.
  static std::string Fichero_Mapa();
  // The map panel's browser, made when the map first shows.
  std::unique_ptr<Navegador_Mapa> Web;

  // ---- Spreadsheet exports and printing --------------------------------------------------------

  // The logs that carry the mark, each with its outlets that carry it, in tree order.
  std::vector<Log_Informe> Logs_Marcados(Marca_Informe marca) const;
  // The report chooser and the export it asks for; sets Estilo_Informe.
  void AbrirVentanaExcelExecute();
  // 0 basic, 1 complete, 2 SpreadsheetML, 3 per outlet.
  int Estilo_Informe = 0;
  // The basic or complete workbook.
  void ExportarExcelExecute();
  // The data-log SpreadsheetML file.
  void ExportarCSVExecute();
  // The information box, SaveDialog2 and the overwrite question; the name, or empty when the user
  // gave none. No to the question asks again when `repetir_si_no`, else gives empty.
  std::string Pedir_Fichero_XML(bool repetir_si_no);
  // What both SpreadsheetML exports do around their writer: the interface off, the file name
  // (Pedir_Fichero_XML), `escribir` and the message of its outcome, the interface on.
  void Exportar_XML(bool repetir_si_no, bool (TVentana_DataLogs::*escribir)(const std::string&));
  // Writes the data-log SpreadsheetML file whole or not at all; false when it cannot be written.
  bool Escribir_Hoja_XML(const std::string& ruta);
  // What every workbook export does around its worksheets: the interface off, the spreadsheet
  // program, the progress window over every tree node, a new workbook, `hoja_log` for each
  // marked log in tree order (the n-th from 1), and the endings for success, failure and cancel.
  void Exportar_Libro(const std::function<void(const Excel::Worksheets& hojas, int n,
                                               const Log_Informe& log)>& hoja_log);
  int Numero_Nodos() const;
  // Every node of the tree in display order (the root first).
  void Recorrer_Nodos(const std::function<void(QTreeWidgetItem*)>& f) const;
  // The per-outlet workbook and SpreadsheetML file.
  void ExportarAustraliaExecute();
  void ExportarAustraliaCSVExecute();
  bool Escribir_Tomas_XML(const std::string& ruta);

  // ---- The printed report (Imprimir_DataLogs.cpp) -------------------------------------------

  // The print dialog, then the report of the logs marked for printing.
  void ImprimirExecute();
  // The report on that canvas: the job from BeginDoc to EndDoc, with the progress window and
  // the interface off meanwhile; false when it failed ("Error" shown, the pages drawn so far
  // still printed on a printer; a printout to a file is put in place only when true).
  bool Imprimir_En(Lienzo_Impresion& impresora);

  // ---- What the certification mode reaches (Certificacion_DataLogs.cpp) ----------------------

  TDatalogs_interfaz& Interfaz_Datos() override { return *Interfaz; }
  TDecodificador_DataLogs& Decodificador_Datos() override { return *Decodificador; }
  Datos_Certificacion& Datos_Modo() override { return Datos_ICT; }
  std::optional<Toma_Marcada> Toma_Elegida() const override;
  void Poner_Modo_Ventana(int modo) override { Modo = modo; }
  bool Ocupa_El_Area() const override { return Modo == 1; }
  std::vector<Toma_Arbol> Tomas_Arbol() const override;
  void Anadir_Nota_Ramal(int ramal) override;
  void Redibujar_Arbol() override;

  // The save dialogs of the certification report, the XML files, the CSV files and the picture.
  Dialogo_Fichero SaveDialog1, SaveDialog2, SaveDialog3, SaveDialog4;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  // Construction pieces
  void Crear_Formulario();
  void Crear_Acciones();
  void Crear_Certificacion();
  void Poner_Colores();
  void Poner_Textos();
  void Poner_Fuentes();
  void Crear_Modo_Certificacion();

  // Tree helpers
  QTreeWidgetItem* Nodo_Seleccionado() const;
  QTreeWidgetItem* Raiz() const;
  void Ocultar_Paneles_Imagen();
  void Cerrar_Mapa();
  // The picture's panels, the actions of the picture and the map, the channel list's events.
  void Crear_Pantalla_Mapa();
  // Stops the browser and deletes the page file.
  void Cerrar_Pagina_Mapa();
  void Traer_Al_Frente();
  int Ancho_Medidas() const;
  void Quitar_Sufijos_Ramal();
  // Runs a change that re-sorts the store or removes records, then finds each node's numbers
  // again from where its data lie, and the shown logs with them.
  // `fuera`, a log node about to go, is left out.
  void Renumerar_Nodos(const std::function<void()>& cambio, const QTreeWidgetItem* fuera = nullptr);

  // Controls (found outside by their names)
  QFrame *ToolBar_Medidas, *Panel2, *ToolBar_ICT, *Panel_BotonesICT;
  QToolButton *SpeedButton7, *SpeedButton5, *SpeedButton10, *SpeedButton1, *Boton_ICT;
  QToolButton *BotonWord, *BotonFenitel, *SpeedButton3, *SpeedButton9, *Boton_Medidas;
  QLabel *Label_TipoInforme, *Label_NumRamales;
  QFrame *Panel1, *Shape2;
  QLabel *Label1, *Label2, *Label3, *Label6;
  QTreeWidget* Tree_DataLogs;
  QFrame *Panel_FechaHora, *Shape4;
  QLabel *Label_FechaHora, *Label4, *Label5;
  QLineEdit *Edit_Fecha, *Edit_Hora;
  QFrame* Panel_Posicion;
  QLabel *Label34, *Label38, *Label39;
  QLineEdit *Edit_Latitud, *Edit_Longitud;
  QToolButton *SpeedButton19, *SpeedButton20;
  QFrame *Panel_Unidades, *Shape5;
  QLabel *Label_Unidades, *Label12;
  QTreeWidget *Lista_Canales, *Lista_Medidas, *Lista_Parametros;
  QFrame *PanelPerfiles, *Shape3;
  QLabel* Label10;
  std::array<QRadioButton*, 4> RadioButtons{};
  QToolButton* SpeedButton2;
  QFrame *Panel_Imagen_Analogico, *Panel_Imagen_Digital, *Panel_Imagen_AttOptica,
      *Panel_Imagen_AtenuacionRF, *Panel_MapaGPS;
  QLabel *Image2, *ImageAux, *Image_AuxGuardar;

  // Certification controls
  QFrame* Panel_ICT;
  QGroupBox* GroupBox3;
  QLineEdit *Edit_NumRamales, *Edit_Parabolas;
  QTabWidget *PageControl1, *PageControl2;
  QTreeWidget *Lista_Amplis, *Lista_NivelTomasTerrestre, *Lista_BERTomasTerrestre,
      *Lista_NivelSatelite, *Lista_BERSatelite, *Lista_AtenuacionFO;
  QToolButton *SpeedButton6, *BotonICT;
  QFrame *Panel_GuiaICT, *Shape7, *Panel_Paso1, *Panel_Paso2, *Panel_Paso3, *Panel_Paso3B,
      *Panel_Paso4B, *Panel_Entradas, *Panel_Salidas, *Panel_AUTO, *Panel_AUTOB, *Panel_FO,
      *Panel_FIN, *Panel_FINB;
  QLabel* Label23;
  std::array<QCheckBox*, 6> Casillas_Guia{};  // Paso1, Paso2, Paso3, Paso3B, Paso4B, FO
  std::array<QLabel*, 5> Imagenes_Paso{};     // Image_Paso1, 2, 3, 3B, 4B

 public:
  // Actions of ActionList1
  QAction *MarcarExcel, *MarcarPrint, *MarcarExcelPrint, *DesmarcarExcel, *DesmarcarPrint,
      *DesmarcarExcelPrint;
  QAction *Marcar_CabeceraIN, *Marcar_CabeceraOUT, *Marcar_SimuladorFI, *Marcar_MejorToma,
      *Marcar_PeorToma, *DeseleccionarIN, *DeseleccionarOUT, *DeseleccionarFI,
      *Marcar_MejorCaso, *Marcar_PeorCaso, *MejorPeorToma, *BorrarCanal;
  QAction *ExportarWord, *ExportarFenitel, *ExportarFenie;
  QAction *ExportarExcel, *ExportarCSV, *ExportarAustralia, *ExportarAustraliaCSV,
      *AbrirVentanaExcel, *Imprimir;
  QAction *SeleccionarPerfil, *CambiarPerfil, *Renombrar_log, *Renombrar_toma, *Eliminar_log,
      *Borrar_Toma, *Generar_imagen, *GuardarImagen;
  QMenu *PopupMenu1, *PopupMenu2;
};
