// The data-log window's form: its controls at their design places, its actions and menus, and the
// colours its constructor gives them. The window is laid out for its design size (1246 x 647);
// the constructor then narrows it to the measurement view.
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

#include "Aspecto.h"
#include "Comun_Informes.h"
#include "Controles_DataLogs.h"
#include "Iconos_DataLogs.h"
#include "Nodos_DataLogs.h"
#include "Textos_Pantalla.h"
#include "Iconos_Documentos.h"
#include "Ventana_DataLogs.h"

// Every action is given its name and added to the window, so its shortcut reaches the window. Only
// the actions connected below get a handler in this method.
void TVentana_DataLogs::Crear_Acciones() {
  auto accion = [this](const char* nombre, const char* texto) {
    auto* a = Nombrado(new QAction(A_Pantalla(texto), this), QString::fromLatin1(nombre));
    addAction(a);
    return a;
  };
  MarcarExcel = accion("MarcarExcel", "Marcar Excel");
  MarcarPrint = accion("MarcarPrint", "Marcar para imprimir");
  MarcarExcelPrint = accion("MarcarExcelPrint", "Marcar para Excel y para imprimir");
  DesmarcarExcel = accion("DesmarcarExcel", "Desmarcar Excel");
  DesmarcarPrint = accion("DesmarcarPrint", "Desmarcar imprimir");
  DesmarcarExcelPrint = accion("DesmarcarExcelPrint", "Desmarcar");
  Marcar_CabeceraIN = accion("Marcar_CabeceraIN", "Se\xF1" "ales a la entrada de la cabecera");
  Marcar_CabeceraOUT = accion("Marcar_CabeceraOUT", "Se\xF1" "ales a la salida de la cabecera");
  Marcar_SimuladorFI = accion("Marcar_SimuladorFI", "Se\xF1" "ales a la salida del simulador de FI");
  Marcar_MejorToma = accion("Marcar_MejorToma", "Mejor toma");
  Marcar_PeorToma = accion("Marcar_PeorToma", "Peor toma");
  DeseleccionarIN = accion("DeseleccionarIN", "Deseleccionar");
  DeseleccionarOUT = accion("DeseleccionarOUT", "Deseleccionar");
  DeseleccionarFI = accion("DeseleccionarFI", "Deseleccionar");
  Marcar_MejorCaso = accion("Marcar_MejorCaso", "Mejor caso");
  Marcar_PeorCaso = accion("Marcar_PeorCaso", "Peor caso");
  MejorPeorToma = accion("MejorPeorToma", "Mejor y peor toma");
  BorrarCanal = accion("BorrarCanal", "Borrar canal");
  ExportarWord = accion("ExportarWord", "ExportarWord");
  ExportarFenitel = accion("ExportarFenitel", "ExportarFenitel");
  ExportarFenie = accion("ExportarFenie", "ExportarFenie");
  ExportarExcel = accion("ExportarExcel", "Excel");
  ExportarCSV = accion("ExportarCSV", "ExportarCSV");
  ExportarAustralia = accion("ExportarAustralia", "ExportarAustralia");
  ExportarAustraliaCSV = accion("ExportarAustraliaCSV", "ExportarAustraliaCSV");
  AbrirVentanaExcel = accion("AbrirVentanaExcel", "Hojas calculo");
  Imprimir = accion("Imprimir", "Imprimir");
  SeleccionarPerfil = accion("SeleccionarPerfil", "Perfil");
  CambiarPerfil = accion("CambiarPerfil", "Perfil");
  Renombrar_log = accion("Renombrar_log", "Renombrar");
  Renombrar_toma = accion("Renombrar_toma", "Renombrar toma");
  Eliminar_log = accion("Eliminar_log", "Eliminar");
  Borrar_Toma = accion("Borrar_Toma", "Borrar_Toma");
  Generar_imagen = accion("Generar_imagen", "Screen view");
  GuardarImagen = accion("GuardarImagen", "GuardarImagen");

  // Buttons that take these actions as default actions show the same glyphs.
  Imprimir->setIcon(Icono_Glifo(Glifo::Imprimir));
  AbrirVentanaExcel->setIcon(Icono_Glifo(Glifo::Exportar));
  Generar_imagen->setIcon(Icono_Glifo(Glifo::Imagen));
  SeleccionarPerfil->setIcon(Icono_Glifo(Glifo::Perfil));

  // Each action calls its Execute handler through a lambda bound to the window, so the connection
  // ends with the window.
  connect(MarcarExcel, &QAction::triggered, this, [this] { MarcarExcelExecute(); });
  connect(MarcarPrint, &QAction::triggered, this, [this] { MarcarPrintExecute(); });
  connect(MarcarExcelPrint, &QAction::triggered, this, [this] { MarcarExcelPrintExecute(); });
  connect(DesmarcarExcel, &QAction::triggered, this, [this] { DesmarcarExcelExecute(); });
  connect(DesmarcarPrint, &QAction::triggered, this, [this] { DesmarcarPrintExecute(); });
  connect(DesmarcarExcelPrint, &QAction::triggered, this, [this] { DesmarcarExcelPrintExecute(); });
  connect(Renombrar_log, &QAction::triggered, this, [this] { Renombrar_logExecute(); });
  connect(Eliminar_log, &QAction::triggered, this, [this] { Eliminar_logExecute(); });
  connect(Renombrar_toma, &QAction::triggered, this, [this] { Renombrar_tomaExecute(); });
  connect(Borrar_Toma, &QAction::triggered, this, [this] { Borrar_TomaExecute(); });
  connect(SeleccionarPerfil, &QAction::triggered, this, [this] { SeleccionarPerfilExecute(); });
  connect(CambiarPerfil, &QAction::triggered, this, [this] { CambiarPerfilExecute(); });
  connect(ExportarCSV, &QAction::triggered, this, [this] { ExportarCSVExecute(); });
  connect(ExportarExcel, &QAction::triggered, this, [this] { ExportarExcelExecute(); });
  connect(AbrirVentanaExcel, &QAction::triggered, this, [this] { AbrirVentanaExcelExecute(); });
  connect(ExportarAustralia, &QAction::triggered, this, [this] { ExportarAustraliaExecute(); });
  connect(ExportarAustraliaCSV, &QAction::triggered, this, [this] { ExportarAustraliaCSVExecute(); });
  connect(Imprimir, &QAction::triggered, this, [this] { ImprimirExecute(); });

  // PopupMenu1 starts empty, and the tree shows it only once something has filled it. PopupMenu2
  // carries GuardarImagen and opens over the channel list.
  PopupMenu1 = Nombrado(new QMenu(this), "PopupMenu1");
  PopupMenu2 = Nombrado(new QMenu(this), "PopupMenu2");
  PopupMenu2->addAction(GuardarImagen);
}

// Must run after Crear_Acciones: the tool-bar buttons take Imprimir, AbrirVentanaExcel,
// Generar_imagen, SeleccionarPerfil and CambiarPerfil as they exist then. All places are in
// design-size pixels.
void TVentana_DataLogs::Crear_Formulario() {
  resize(1246, 647);

  // The measurement view's tool bar.
  ToolBar_Medidas = Panel(this, "ToolBar_Medidas", {0, 0, 1230, 53});
  // Panel2 fills the tool bar exactly and holds its buttons.
  Panel2 = Panel(ToolBar_Medidas, "Panel2", {0, 0, 1230, 53});
  SpeedButton7 = Boton(Panel2, "SpeedButton7", {4, 4, 70, 45});
  SpeedButton7->setDefaultAction(Imprimir);
  SpeedButton5 = Boton(Panel2, "SpeedButton5", {78, 4, 70, 45});
  SpeedButton5->setDefaultAction(AbrirVentanaExcel);
  SpeedButton10 = Boton(Panel2, "SpeedButton10", {152, 4, 80, 45});
  SpeedButton10->setDefaultAction(Generar_imagen);
  // Copies SeleccionarPerfil's icon and triggers that action on click, but keeps its own caption
  // instead of taking the action as default action.
  SpeedButton1 = Boton(Panel2, "SpeedButton1", {236, 4, 150, 45});
  SpeedButton1->setIcon(SeleccionarPerfil->icon());
  SpeedButton1->setText(QStringLiteral("CABECERA"));
  connect(SpeedButton1, &QToolButton::clicked, SeleccionarPerfil, &QAction::trigger);
  // The ICT report button gets a glyph and caption here but no connection.
  Boton_ICT = Boton(Panel2, "Boton_ICT", {390, 4, 130, 45});
  Boton_ICT->setIcon(Icono_Glifo(Glifo::Informe));
  Boton_ICT->setText(QStringLiteral("Generar informe ICT"));

  // The header of the data: date and time, meter, firmware, serial number.
  Panel1 = Panel(this, "Panel1", {16, 64, 745, 65});
  Shape2 = Forma(Panel1, "Shape2", {0, 0, 745, 65}, Color_Barras, 2, true);
  Label1 = Rotulo(Panel1, "Label1", "Fecha descarga:", {10, 6, 170, 16});
  Label2 = Rotulo(Panel1, "Label2", "Modelo equipo:", {190, 6, 170, 16});
  Label3 = Rotulo(Panel1, "Label3", "Version firmware:", {370, 6, 170, 16});
  Label6 = Rotulo(Panel1, "Label6", "No serie medidor:", {550, 6, 185, 16});
  Edit1 = Campo(Panel1, "Edit1", {10, 28, 170, 24});
  Edit2 = Campo(Panel1, "Edit2", {190, 28, 170, 24});
  Edit3 = Campo(Panel1, "Edit3", {370, 28, 170, 24});
  Edit4 = Campo(Panel1, "Edit4", {550, 28, 185, 24});

  // The tree of logs and outlets.
  Tree_DataLogs = Crear_Arbol("Tree_DataLogs");
  Tree_DataLogs->setGeometry(16, 160, 193, 433);
  // No edit triggers, so names change only through the rename actions; the tree sorts on column 0,
  // ascending.
  Tree_DataLogs->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Tree_DataLogs->setIconSize(QSize(16, 16));
  Tree_DataLogs->setContextMenuPolicy(Qt::CustomContextMenu);
  Tree_DataLogs->header()->setSortIndicator(0, Qt::AscendingOrder);
  Tree_DataLogs->setSortingEnabled(true);
  // The filter goes on both the tree and its viewport, because in a scroll area the mouse events
  // go to the viewport.
  Tree_DataLogs->installEventFilter(this);
  // Node drawing reads the ICT suggestion state: whether a suggestion is active and which outlets
  // are suggested as worst and best.
  Instalar_Dibujo_Nodos(Tree_DataLogs, Datos_ICT.Sugerencia_Activa, Datos_ICT.Toma_Peor_Sugerida,
                        Datos_ICT.Toma_Mejor_Sugerida);
  connect(Tree_DataLogs, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* actual) { Tree_DataLogsChange(actual); });
  // The requested point is in viewport coordinates, so it is mapped from the viewport to the
  // screen.
  connect(Tree_DataLogs, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    if (!PopupMenu1->isEmpty()) PopupMenu1->popup(Tree_DataLogs->viewport()->mapToGlobal(p));
  });
  Tree_DataLogs->viewport()->installEventFilter(this);

  // Date and time of the outlet's measurement, its position and the level unit.
  // The fields are shorter than the design's so that the two-line caption fits above them.
  Panel_FechaHora = Panel(this, "Panel_FechaHora", {240, 136, 161, 70});
  Shape4 = Forma(Panel_FechaHora, "Shape4", {0, 0, 161, 70}, Color_Barras, 2, true);
  Label_FechaHora = Rotulo(Panel_FechaHora, "Label_FechaHora", "Fecha y hora", {6, 2, 151, 26});
  Label4 = Rotulo(Panel_FechaHora, "Label4", "Fecha", {6, 29, 46, 18});
  Label5 = Rotulo(Panel_FechaHora, "Label5", "Hora", {6, 49, 46, 18});
  Edit_Fecha = Campo(Panel_FechaHora, "Edit_Fecha", {52, 28, 104, 19});
  Edit_Hora = Campo(Panel_FechaHora, "Edit_Hora", {52, 48, 104, 19});

  Panel_Posicion = Panel(this, "Panel_Posicion", {400, 136, 209, 70});
  Forma(Panel_Posicion, "Shape_Posicion", {0, 0, 209, 70}, Color_Barras, 2, true);
  Label34 = Rotulo(Panel_Posicion, "Label34", "Datos GPS", {6, 2, 160, 26});
  Label38 = Rotulo(Panel_Posicion, "Label38", "Latitud", {6, 29, 62, 18});
  Label39 = Rotulo(Panel_Posicion, "Label39", "Longitud", {6, 49, 62, 18});
  Edit_Latitud = Campo(Panel_Posicion, "Edit_Latitud", {68, 28, 104, 19});
  Edit_Longitud = Campo(Panel_Posicion, "Edit_Longitud", {68, 48, 104, 19});
  // Both group titles wrap and sit top-left, so their two-line captions fit in the 26-pixel height
  // above the fields.
  for (QLabel* l : {Label_FechaHora, Label34}) {
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  // SpeedButton19 and SpeedButton20 share the same rectangle beside the position fields.
  SpeedButton19 = Boton(Panel_Posicion, "SpeedButton19", {176, 28, 28, 28});
  SpeedButton19->setToolButtonStyle(Qt::ToolButtonIconOnly);
  SpeedButton19->setIcon(Icono_Glifo(Glifo::Mapa));
  SpeedButton20 = Boton(Panel_Posicion, "SpeedButton20", {176, 28, 28, 28});
  SpeedButton20->setToolButtonStyle(Qt::ToolButtonIconOnly);
  SpeedButton20->setIcon(Icono_Glifo(Glifo::Atras));

  Panel_Unidades = Panel(this, "Panel_Unidades", {608, 155, 148, 48});
  Shape5 = Forma(Panel_Unidades, "Shape5", {0, 0, 148, 48}, Color_Barras, 2, true);
  Label_Unidades = Rotulo(Panel_Unidades, "Label_Unidades", "Unidades", {6, 3, 136, 16});
  Label12 = Rotulo(Panel_Unidades, "Label12", "Seleccionar", {6, 23, 60, 18});
  // Crear_Unidades builds the combo, which is then moved into the units panel. activated fires
  // only on a user's choice, not when code changes the index.
  QComboBox* unidades = Crear_Unidades();
  unidades->setParent(Panel_Unidades);
  unidades->setGeometry(66, 20, 76, 24);
  connect(unidades, &QComboBox::activated, this, [this] { ComboBox_UnidadesChange(); });

  // The channels of the outlet, the values and the parameters of the channel.
  Lista_Canales = Lista_Informe(this, "Lista_Canales", {240, 208, 513, 241},
                                {"Plan", "Canal", "Frecuencia", "Tipo", "No medidas"});
  Lista_Canales->setSelectionMode(QAbstractItemView::SingleSelection);
  Lista_Canales->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Lista_Canales, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    PopupMenu2->popup(Lista_Canales->viewport()->mapToGlobal(p));
  });
  // The old item is deselected before the new one is selected; either may be null, on the first
  // selection or when the list is cleared.
  connect(Lista_Canales, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* actual, QTreeWidgetItem* anterior) {
            if (anterior) Lista_CanalesSelectItem(anterior, false);
            if (actual) Lista_CanalesSelectItem(actual, true);
          });
  Lista_Medidas = Lista_Informe(this, "Lista_Medidas", {240, 472, 273, 113},
                                {"Tipo medida", "Medida", "Unidades"});
  Lista_Parametros =
      Lista_Informe(this, "Lista_Parametros", {536, 472, 217, 113}, {"Parametro", "Valor"});

  // The limit-profile chooser.
  PanelPerfiles = Panel(this, "PanelPerfiles", {-40, 184, 241, 201});
  PanelPerfiles->setFrameShape(QFrame::Box);
  PanelPerfiles->hide();
  Shape3 = Forma(PanelPerfiles, "Shape3", {0, 0, 241, 201}, Color_Barras, 2, true);
  Label10 = Rotulo(PanelPerfiles, "Label10", "Seleccione el perfil", {10, 8, 221, 32});
  Label10->setWordWrap(true);
  // Four radio buttons 30 pixels apart: y 44, 74, 104 and 134.
  for (int i = 0; i < 4; ++i) {
    const QString nombre = QStringLiteral("RadioButton%1").arg(i + 1);
    RadioButtons[i] = Nombrado(new QRadioButton(PanelPerfiles), nombre);
    RadioButtons[i]->setGeometry(20, 44 + 30 * i, 200, 24);
    // toggled also fires for the button turning off, so only the one turning on calls the handler,
    // passing itself.
    connect(RadioButtons[i], &QRadioButton::toggled, this,
            [this, b = RadioButtons[i]](bool marcado) {
              if (marcado) RadioButton1Click(b);
            });
  }
  // Below the last radio button (134 + 24 = 158), wired to CambiarPerfil.
  SpeedButton2 = Boton(PanelPerfiles, "SpeedButton2", {80, 166, 80, 28});
  SpeedButton2->setToolButtonStyle(Qt::ToolButtonTextOnly);
  SpeedButton2->setAutoRaise(false);
  SpeedButton2->setDefaultAction(CambiarPerfil);

  // The meter-screen picture (filled through the picture hook) and the map page.
  Panel_Imagen_Analogico = Panel(this, "Panel_Imagen_Analogico", {760, 216, 375, 385});
  Panel_Imagen_Digital = Panel(this, "Panel_Imagen_Digital", {760, 216, 375, 385});
  Panel_Imagen_AttOptica = Panel(this, "Panel_Imagen_AttOptica", {760, 216, 375, 385});
  Panel_Imagen_AtenuacionRF = Panel(this, "Panel_Imagen_AtenuacionRF", {760, 216, 441, 385});
  for (QFrame* p : {Panel_Imagen_Analogico, Panel_Imagen_Digital, Panel_Imagen_AttOptica})
    p->hide();
  // The map page covers the right-hand area from the header down, disabled and hidden until shown.
  Panel_MapaGPS = Panel(this, "Panel_MapaGPS", {760, 64, 472, 541});
  Panel_MapaGPS->setEnabled(false);
  Panel_MapaGPS->hide();

  // Hidden labels used only to hold pictures.
  Image2 = Nombrado(new QLabel(this), "Image2");
  ImageAux = Nombrado(new QLabel(this), "ImageAux");
  Image_AuxGuardar = Nombrado(new QLabel(this), "Image_AuxGuardar");
  for (QLabel* l : {Image2, ImageAux, Image_AuxGuardar}) l->hide();
  Image2->setPixmap(Logo_Programa(146, 41));  // the printed report's footer picture

  // Runs last, after every control above exists.
  Crear_Certificacion();
}

// Uses ToolBar_ICT, Panel_BotonesICT and Panel_ICT, which Crear_Formulario does not create, so it
// must run once those exist.
void TVentana_DataLogs::Poner_Colores() {
  Poner_Color(this, Color_Fondo);
  Poner_Color(PanelPerfiles, Color_Fondo);
  Poner_Color(Panel_Imagen_Digital, Color_Fondo);
  // The third argument is true only for Panel2, Panel_BotonesICT and Panel_ICT, and false for the
  // two tool bars.
  for (QFrame* f : {ToolBar_Medidas, Panel2, ToolBar_ICT, Panel_BotonesICT, Panel_ICT})
    Poner_Color(f, Color_Barras, f == Panel2 || f == Panel_BotonesICT || f == Panel_ICT);
}
