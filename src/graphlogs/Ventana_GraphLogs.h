// The graph-log document window: one graph-log file or one download, browsed as a tree of graph
// logs and graphs; the selected graph drawn with its texts, marks and the user's markers; the
// marks for the exports and the printed report, renaming and deleting, picture captures, the map
// page of a graph's position, and the choice of limit profile and level unit. It owns its own
// facade (the base's Interfaz) and the graph model that draws the selected graph.
//
// The class is split by concern, one unit each:
//   Ventana_GraphLogs.cpp        construction, settings and the life-cycle handlers
//   Formulario_GraphLogs.cpp     the form: controls at their places, actions, colours
//   Rotulos_GraphLogs.cpp        captions and window texts in the program's language
//   Arbol_GraphLogs.cpp          building the tree, selecting a node, the save order
//   Marcas_GraphLogs.cpp         marks, the popup menu, the export chooser
//   Edicion_GraphLogs.cpp        renaming and deleting graph logs and graphs
//   Grafica_GraphLogs.cpp        the selected graph: the model's run copied onto the controls
//   Marcadores_GraphLogs.cpp     the marker chooser, modes and dragging
//   Captura_GraphLogs.cpp        saving the shown graph as a picture
//   Mapa_GraphLogs.cpp           the map page of the graph's position
//   Exportar_GraphLogs.cpp       the marked graphs into a workbook and into a SpreadsheetML file
//   Imprimir_GraphLogs.cpp       the printed report (drawn by Impresion_GraphLogs.h)
#pragma once
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Dialogos.h"
#include "Diseno_Controles.h"
#include "Marcadores_Usuario.h"
#include "Modelo_GraphLogs.h"
#include "Rotulos_GraphLogs.h"
#include "Ventana_Documento.h"

class Lienzo_Impresion;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class Navegador_Mapa;
struct Textos_Hoja_Grafica;

class TVentana_GraphLogs : public TVentana_Documento {
  Q_OBJECT
 public:
  static constexpr int Max_Mostrados = 255;
  static constexpr int Ancho_Normal = 817, Ancho_Marcadores = 969, Ancho_Mapa = 1443;
  static constexpr int Alto_Ventana = 695;

  explicit TVentana_GraphLogs(QWidget* Owner = nullptr);
  ~TVentana_GraphLogs() override;

  // ---- Data ---------------------------------------------------------------------------------

  int GLogs_Mostrados[Max_Mostrados];  // store indices of the graph logs shown; -1 free
  int Num_GLogs_Mostrados = 0;
  int Indices_Reales[Max_Mostrados];   // store index of each graph-log node in tree order
  int Total_GLogs = 0;                 // graph logs in the store
  uint8_t GLOG3 = 0;                   // the store's version-3 flag as opened
  uint8_t GPS = 0;
  std::string Nombre_Fichero;          // the file of the last save-as

  int Indice_GLOG_Actual = 0;     // store index of the selected graph's graph log
  int Indice_Grafica_Actual = 0;  // the selected graph's place in its key list
  int Alto_Grafica = 250;

  // The selected graph, drawn by the model; the decoder's profile is the window's.
  TModelo_GraphLogs Modelo;
  Tipo_Grafica& Grafica_Actual;
  int& Indice_Perfil;

  // The window texts in the program's language.
  Textos_Ventana_GraphLogs Textos;

  // The browser of the map panel.
  std::unique_ptr<Navegador_Mapa> Web;

  // ---- Life cycle (the base's opener and frame call these) -----------------------------------

  void FormActivate() override;
  bool FormCloseQuery() override;
  bool FormClose() override;
  Lectura Leer_Fichero(const Origen_Documento& origen) override;
  void Tomar_Descarga(const Origen_Documento& origen) override;
  void Mostrar_Cabecera(const Origen_Documento& origen) override;
  bool Cargar_Lista() override { return CargarLogs("0") == 1; }

  // ---- Tree ----------------------------------------------------------------------------------

  // Fills the tree and the date field; 1, or 0 after the unreadable-file notice.
  int CargarLogs(const std::string& texto);
  void Tree_GraphLogsChange(QTreeWidgetItem* Node);
  // Entry k: the store index of the k-th graph-log node of the tree.
  void Crear_ListaIndicesReales();
  std::vector<QTreeWidgetItem*> Nodos_GLogs() const { return Nodos_Nivel_1(); }

  // ---- Marks and popup -----------------------------------------------------------------------

  void CambiarImagen_Tree(int marca);
  void Marcar_ExcelExecute();
  void Marcar_ImprimirExecute();
  void Marcar_ExcelImprimirExecute();
  void Desmarcar_ExcelExecute();
  void Desmarcar_ImprimirExecute();
  void Desmarcar_ExcelImprimirExecute();
  void Configurar_popup(int marca, int nivel);
  void Borrar_PopUp();
  void Tree_GraphLogsMouseDown(Qt::MouseButton Button);
  void Tree_GraphLogsCustomDraw();
  void Abrir_VentanaInformesExecute();

  // ---- Renaming and deleting -----------------------------------------------------------------

  void Renombrar_GLOGExecute();
  void Renombrar_graficaExecute();
  void Borrar_GLOGExecute();
  void Borrar_GraficaExecute();
  void Tree_GraphLogsKeyDown(int Key);

  // ---- The selected graph --------------------------------------------------------------------

  void InterpretaGrafica();
  void Adaptar_ComboUnidades();
  void ComboBox_UnidadesChange();
  void ComboBox_UnidadesEcosSelect();
  void ComboBox_UnidadesEcosChange();

  // ---- Markers -------------------------------------------------------------------------------

  void BotonPonerMarcadorClick();
  void CambiarModoExecute();
  void Image1MouseDown(int x);
  void Image1MouseMove(int x);
  void Image1MouseUp();
  void Actualizar_Info_Marcador();

  // ---- Captures and the map ------------------------------------------------------------------

  // The picture of PanelPrincipal, as the capture saves it.
  QImage Capturar_Panel();
  void Guardar_como_imagenExecute();
  void SpeedButton4Click();
  void SpeedButton8Click();
  void SpeedButton9Click();
  // Writes the map page; false (after a notice) when it cannot be written.
  bool Generar_html(const std::string& latitud, const std::string& longitud, const std::string& titulo);

  // ---- Spreadsheet exports ------------------------------------------------------------------

  // Every graph marked for the spreadsheet (under a graph log so marked) into a new workbook: a
  // worksheet of its points and a chart sheet each, constellations left out; left to the user.
  void Exportar_ExcelExecute();
  // What a graph's chart sheet says: the window's texts and captions, the model text, the
  // single-cable band texts and the personal data.
  Textos_Hoja_Grafica Textos_Hoja() const;
  // The same graphs, constellations included, into a SpreadsheetML file the user names: one
  // worksheet of points each. A file of that name is replaced only after a Yes, and only whole.
  void ExportarXMLExecute();

  // ---- The printed report (Imprimir_GraphLogs.cpp) ------------------------------------------

  // The print dialog, then every graph marked for printing.
  void ImprimirExecute();
  // The report on that canvas, from BeginDoc to EndDoc; the interface stays enabled and Cancel
  // ends the document with what is printed. True when the report was printed whole; false after
  // a Cancel, or after the "Error" notice (a graph that could not be printed ends the document; a
  // failure of the printer drops the job). A printout to a file is put in place only when true.
  bool Imprimir_En(Lienzo_Impresion& impresora);

  // ---- Profile -------------------------------------------------------------------------------

  void SpeedButton1Click();
  void RadioButton1Click(QRadioButton* Sender);
  void SpeedButton2Click();

  // The capture's save dialog.
  Dialogo_Fichero SaveDialog1;
  // The SpreadsheetML file's save dialog; it keeps the last name chosen.
  Dialogo_Fichero SaveDialog2{.filtro = "Archivo XML|*.xml", .extension_defecto = "xml"};

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Crear_Acciones();
  void Crear_Formulario();
  void Crear_Panel_Grafica();
  void Crear_Panel_Marcador();
  // The measurement rows' captions and values side by side with room for the longest caption,
  // once the labels have their family.
  void Sitio_Filas_Medidas();
  void Poner_Colores();
  void Poner_Textos();

  // The graph nodes of a graph log, in the order of its key list, unmarked.
  void Anadir_Graficas(QTreeWidgetItem* nodo, const Tipo_GLog& glog);
  QTreeWidgetItem* Nodo_Seleccionado() const;
  QTreeWidgetItem* Raiz() const;
  void Al_Frente();
  void Ocultar_Grafica();
  void Ocultar_Mapa();
  void Redibujar();
  void Aplicar(const Controles_Grafica& controles);
  // The graph panel's layout as built, restored before every graph.
  Diseno_Controles Diseno_Grafica;
  void Mostrar_Imagenes();
  // The graph logs shown, by store index, after the store changed under them.
  void Reindexar_Mostrados(const std::vector<int>& nuevo_indice);
  // After an export has worked out other graphs' points: the shown graph's again.
  void Restaurar_Puntos();
  // The SpreadsheetML file of the marked graphs in place of `ruta`; false when it cannot be written.
  bool Escribir_XML(const std::string& ruta);
  std::string Modelo_Identidad() const { return Textos_Cabecera[2]; }

 public:
  // Controls (found outside by their names)
  QFrame *ToolBar_Medidas, *Panel2;
  QToolButton *SpeedButton7, *SpeedButton5, *SpeedButton1, *SpeedButton3, *SpeedButton4;
  QToolButton *BotonPonerMarcador, *BotonQuitarMarcador;
  QFrame* Panel1;
  QLabel *Label1, *Label2, *Label3, *Label6;
  QTreeWidget* Tree_GraphLogs;
  QFrame* Panel_FechaHora;
  QLabel *Label_FechaHora, *Label4, *Label5;
  QLineEdit *Edit_Fecha, *Edit_Hora;
  QFrame* Panel_Posicion;
  QLabel *Label17, *Label20, *Label21;
  QLineEdit *Edit_Latitud, *Edit_Longitud;
  QToolButton *SpeedButton8, *SpeedButton9;
  QFrame *Panel_Unidades, *Panel_UnidadesEcos;
  QLabel *Label_Unidades, *Label12, *Label7, *Label8;
  QComboBox* ComboBox_UnidadesEcos;
  QFrame* PanelPerfiles;
  QLabel* Label10;
  std::array<QRadioButton*, 4> RadioButtons{};
  QToolButton* SpeedButton2;
  QFrame *PanelPrincipal, *PanelGrafica, *Panel_Marcador, *Panel_Info;
  QLabel *Image1, *Image2, *Image4, *Label15;
  QFrame* Panel_Marcadores;
  QLabel* Label14;
  QRadioButton *RadioButton_SinMarcador, *RadioButton_1Marcador, *RadioButton_Delta,
      *RadioButton_2Marcadores;
  QToolButton* SpeedButton6;
  QFrame* Panel_MapaGPS;
  QLabel* Image_AuxGuardar;

  // Actions of ActionList1, in the list's order.
  QAction *Renombrar_GLOG, *Renombrar_grafica, *Marcar_Excel, *Marcar_Imprimir, *Marcar_ExcelImprimir,
      *Desmarcar_Excel, *Desmarcar_Imprimir, *Desmarcar_ExcelImprimir, *Exportar_Excel, *Imprimir,
      *ExportarXML, *Borrar_GLOG, *Abrir_VentanaInformes, *CambiarModo, *Borrar_Grafica,
      *Guardar_como_imagen;
  QMenu* PopupMenu1;
};
