// The graph-log window's form: its controls at their design places, its actions and popup menu,
// and the colours its constructor gives them. The form is laid out for its full width (1443 x
// 695); the window shows 817, 969 or 1443 of it.
#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

#include "Aspecto.h"
#include "Comun_Informes.h"
#include "Controles_Formulario.h"
#include "Geometria_Grafica.h"
#include "Globales_GraphLogs.h"
#include "Iconos_Documentos.h"
#include "Textos_Pantalla.h"
#include "Ventana_GraphLogs.h"

namespace {
constexpr uint32_t Negro = 0x000000;

// A label on a black panel: transparent, in a colour, bold or not, at a pixel size.
QLabel* Texto_Grafica(QWidget* padre, const char* nombre, const QRect& sitio, QColor color, int pixeles = 11,
                      bool negrita = false) {
  QLabel* l = Rotulo(padre, nombre, "", sitio);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, color);
  l->setPalette(p);
  l->setAttribute(Qt::WA_TranslucentBackground);
  QFont f = l->font();
  f.setPixelSize(pixeles);
  f.setBold(negrita);
  l->setFont(f);
  l->setProperty("Fuente_Fija", true);
  l->setProperty("Pixeles", pixeles);
  return l;
}

// A picture holder: the graph images, the mark symbols, the verdict pictures.
QLabel* Dibujo(QWidget* padre, const char* nombre, const QRect& sitio) {
  QLabel* l = Nombrado(new QLabel(padre), QString::fromLatin1(nombre));
  l->setGeometry(sitio);
  l->setScaledContents(false);
  return l;
}

QFrame* Panel_Negro(QWidget* padre, const char* nombre, const QRect& sitio) {
  QFrame* f = Panel(padre, nombre, sitio);
  Poner_Color(f, Negro);
  return f;
}

QRadioButton* Radio(QWidget* padre, const char* nombre, const QRect& sitio) {
  auto* r = Nombrado(new QRadioButton(padre), QString::fromLatin1(nombre));
  r->setGeometry(sitio);
  return r;
}

// The mark symbols of the meter's stored markers: a triangle pointing down.
QPixmap Dibujo_Marca(QColor color, int alto) {
  QPixmap p(12, alto);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setBrush(color);
  g.setPen(Qt::NoPen);
  g.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(12, 0), QPointF(6, alto)}));
  return p;
}

// The delta sign in front of the second marker's tilt texts.
QPixmap Dibujo_Delta() {
  QPixmap p(25, 25);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(1, 67, 241), 2));
  g.drawPolygon(QPolygonF({QPointF(12.5, 4), QPointF(21, 20), QPointF(4, 20)}));
  return p;
}
}  // namespace

void TVentana_GraphLogs::Crear_Acciones() {
  auto accion = [this](const char* nombre) {
    auto* a = Nombrado(new QAction(QString::fromLatin1(nombre), this), QString::fromLatin1(nombre));
    addAction(a);
    return a;
  };
  // In the list's order: the popup menu takes them by position.
  Renombrar_GLOG = accion("Renombrar_GLOG");
  Renombrar_grafica = accion("Renombrar_grafica");
  Marcar_Excel = accion("Marcar_Excel");
  Marcar_Imprimir = accion("Marcar_Imprimir");
  Marcar_ExcelImprimir = accion("Marcar_ExcelImprimir");
  Desmarcar_Excel = accion("Desmarcar_Excel");
  Desmarcar_Imprimir = accion("Desmarcar_Imprimir");
  Desmarcar_ExcelImprimir = accion("Desmarcar_ExcelImprimir");
  Exportar_Excel = accion("Exportar_Excel");
  Imprimir = accion("Imprimir");
  ExportarXML = accion("ExportarXML");
  Borrar_GLOG = accion("Borrar_GLOG");
  Abrir_VentanaInformes = accion("Abrir_VentanaInformes");
  CambiarModo = accion("CambiarModo");
  Borrar_Grafica = accion("Borrar_Grafica");
  Guardar_como_imagen = accion("Guardar_como_imagen");

  Imprimir->setIcon(Icono_Glifo(Glifo::Imprimir));
  Abrir_VentanaInformes->setIcon(Icono_Glifo(Glifo::Exportar));
  // Nothing is marked yet.
  for (QAction* a : {Exportar_Excel, Imprimir, ExportarXML, Abrir_VentanaInformes}) a->setEnabled(false);

  connect(Renombrar_GLOG, &QAction::triggered, this, [this] { Renombrar_GLOGExecute(); });
  connect(Renombrar_grafica, &QAction::triggered, this, [this] { Renombrar_graficaExecute(); });
  connect(Marcar_Excel, &QAction::triggered, this, [this] { Marcar_ExcelExecute(); });
  connect(Marcar_Imprimir, &QAction::triggered, this, [this] { Marcar_ImprimirExecute(); });
  connect(Marcar_ExcelImprimir, &QAction::triggered, this, [this] { Marcar_ExcelImprimirExecute(); });
  connect(Desmarcar_Excel, &QAction::triggered, this, [this] { Desmarcar_ExcelExecute(); });
  connect(Desmarcar_Imprimir, &QAction::triggered, this, [this] { Desmarcar_ImprimirExecute(); });
  connect(Desmarcar_ExcelImprimir, &QAction::triggered, this, [this] { Desmarcar_ExcelImprimirExecute(); });
  connect(Borrar_GLOG, &QAction::triggered, this, [this] { Borrar_GLOGExecute(); });
  connect(Borrar_Grafica, &QAction::triggered, this, [this] { Borrar_GraficaExecute(); });
  connect(Abrir_VentanaInformes, &QAction::triggered, this, [this] { Abrir_VentanaInformesExecute(); });
  connect(Exportar_Excel, &QAction::triggered, this, [this] { Exportar_ExcelExecute(); });
  connect(ExportarXML, &QAction::triggered, this, [this] { ExportarXMLExecute(); });
  connect(CambiarModo, &QAction::triggered, this, [this] { CambiarModoExecute(); });
  connect(Guardar_como_imagen, &QAction::triggered, this, [this] { Guardar_como_imagenExecute(); });
  connect(Imprimir, &QAction::triggered, this, [this] { ImprimirExecute(); });

  PopupMenu1 = Nombrado(new QMenu(this), "PopupMenu1");
}

void TVentana_GraphLogs::Crear_Formulario() {
  resize(Ancho_Mapa, Alto_Ventana);

  // The tool bar: print, export, the marker buttons sharing a place, the profile.
  ToolBar_Medidas = Panel(this, "ToolBar_Medidas", {0, 0, 1427, 53});
  Panel2 = Panel(ToolBar_Medidas, "Panel2", {5, 2, 948, 45});
  SpeedButton7 = Boton(Panel2, "SpeedButton7", {0, 0, 70, 45});
  SpeedButton7->setDefaultAction(Imprimir);
  SpeedButton5 = Boton(Panel2, "SpeedButton5", {71, 0, 70, 45});
  SpeedButton5->setDefaultAction(Abrir_VentanaInformes);
  BotonPonerMarcador = Boton(Panel2, "BotonPonerMarcador", {143, 0, 70, 45});
  BotonPonerMarcador->setIcon(Icono_Glifo(Glifo::Abrir_Panel));
  BotonPonerMarcador->setText(QStringLiteral("Marcador"));
  connect(BotonPonerMarcador, &QToolButton::clicked, this, [this] { BotonPonerMarcadorClick(); });
  BotonQuitarMarcador = Boton(Panel2, "BotonQuitarMarcador", {143, 0, 70, 45});
  BotonQuitarMarcador->setDefaultAction(CambiarModo);
  SpeedButton1 = Boton(Panel2, "SpeedButton1", {215, 0, 65, 45});
  SpeedButton1->setIcon(Icono_Glifo(Glifo::Perfil));
  SpeedButton1->setText(QStringLiteral("CABECERA"));
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  SpeedButton3 = Boton(Panel2, "SpeedButton3", {282, 0, 65, 45});
  SpeedButton3->setDefaultAction(ExportarXML);
  SpeedButton4 = Boton(Panel2, "SpeedButton4", {349, 0, 65, 45});
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  SpeedButton3->hide();
  SpeedButton4->hide();

  // The header of the data: date and time, meter, firmware, serial number.
  Panel1 = Panel(this, "Panel1", {16, 64, 753, 65});
  Forma(Panel1, "Shape2", {0, 0, 753, 65}, Color_Barras, 2, true);
  Label1 = Rotulo(Panel1, "Label1", "Fecha", {10, 6, 170, 16});
  Label2 = Rotulo(Panel1, "Label2", "Medidor", {192, 6, 170, 16});
  Label3 = Rotulo(Panel1, "Label3", "Versi\xF3n del firmware", {374, 6, 170, 16});
  Label6 = Rotulo(Panel1, "Label6", "N\xFAmero de serie", {556, 6, 187, 16});
  Edit1 = Campo(Panel1, "Edit1", {10, 28, 170, 24});
  Edit2 = Campo(Panel1, "Edit2", {192, 28, 170, 24});
  Edit3 = Campo(Panel1, "Edit3", {374, 28, 170, 24});
  Edit4 = Campo(Panel1, "Edit4", {556, 28, 187, 24});

  // The tree of graph logs and graphs.
  Tree_GraphLogs = Crear_Arbol("Tree_GraphLogs");
  Tree_GraphLogs->setGeometry(16, 144, 193, 510);
  Tree_GraphLogs->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Tree_GraphLogs->setIconSize(QSize(16, 16));
  Tree_GraphLogs->setContextMenuPolicy(Qt::CustomContextMenu);
  Tree_GraphLogs->installEventFilter(this);
  Tree_GraphLogs->viewport()->installEventFilter(this);
  connect(Tree_GraphLogs, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* actual) { Tree_GraphLogsChange(actual); });
  connect(Tree_GraphLogs, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    if (!PopupMenu1->isEmpty()) PopupMenu1->popup(Tree_GraphLogs->viewport()->mapToGlobal(p));
  });

  // Date and time of the graph, its position with the map buttons, the level and echo units.
  Panel_FechaHora = Panel(this, "Panel_FechaHora", {240, 135, 161, 67});
  Forma(Panel_FechaHora, "Shape3", {0, 0, 161, 67}, Color_Barras, 2, true);
  Label_FechaHora = Rotulo(Panel_FechaHora, "Label_FechaHora", "", {6, 2, 151, 26});
  Label4 = Rotulo(Panel_FechaHora, "Label4", "Fecha", {6, 29, 46, 17});
  Label5 = Rotulo(Panel_FechaHora, "Label5", "Hora", {6, 47, 46, 17});
  Edit_Fecha = Campo(Panel_FechaHora, "Edit_Fecha", {52, 28, 104, 18});
  Edit_Hora = Campo(Panel_FechaHora, "Edit_Hora", {52, 46, 104, 18});

  Panel_Posicion = Panel(this, "Panel_Posicion", {400, 135, 209, 65});
  Forma(Panel_Posicion, "Shape4", {0, 0, 209, 65}, Color_Barras, 2, true);
  Label17 = Rotulo(Panel_Posicion, "Label17", "Datos GPS", {6, 2, 160, 20});
  Label20 = Rotulo(Panel_Posicion, "Label20", "Latitud", {6, 25, 62, 17});
  Label21 = Rotulo(Panel_Posicion, "Label21", "Longitud", {6, 43, 62, 17});
  Edit_Latitud = Campo(Panel_Posicion, "Edit_Latitud", {66, 24, 96, 18});
  Edit_Longitud = Campo(Panel_Posicion, "Edit_Longitud", {66, 42, 96, 18});
  for (QLabel* l : {Label_FechaHora, Label17}) {
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  SpeedButton8 = Boton(Panel_Posicion, "SpeedButton8", {165, 24, 28, 28});
  SpeedButton8->setToolButtonStyle(Qt::ToolButtonIconOnly);
  SpeedButton8->setIcon(Icono_Glifo(Glifo::Mapa));
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
  SpeedButton9 = Boton(Panel_Posicion, "SpeedButton9", {165, 24, 28, 28});
  SpeedButton9->setToolButtonStyle(Qt::ToolButtonIconOnly);
  SpeedButton9->setIcon(Icono_Glifo(Glifo::Mapa_Tachado));
  connect(SpeedButton9, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
  SpeedButton8->show();
  SpeedButton9->hide();

  Panel_Unidades = Panel(this, "Panel_Unidades", {600, 155, 177, 48});
  Forma(Panel_Unidades, "Shape5", {0, 0, 177, 48}, Color_Barras, 2, true);
  Label_Unidades = Rotulo(Panel_Unidades, "Label_Unidades", "Unidades", {8, 3, 160, 16});
  Label12 = Rotulo(Panel_Unidades, "Label12", "Seleccionar", {8, 23, 70, 18});
  QComboBox* unidades = Crear_Unidades();
  unidades->setParent(Panel_Unidades);
  unidades->setGeometry(86, 20, 82, 24);
  connect(unidades, &QComboBox::activated, this, [this] { ComboBox_UnidadesChange(); });

  Panel_UnidadesEcos = Panel(this, "Panel_UnidadesEcos", {600, 155, 179, 48});
  Forma(Panel_UnidadesEcos, "Shape8", {0, 0, 179, 48}, Color_Barras, 2, true);
  Label7 = Rotulo(Panel_UnidadesEcos, "Label7", "Unidades", {8, 3, 160, 16});
  Label8 = Rotulo(Panel_UnidadesEcos, "Label8", "Seleccionar", {8, 23, 70, 18});
  ComboBox_UnidadesEcos = Nombrado(new QComboBox(Panel_UnidadesEcos), "ComboBox_UnidadesEcos");
  ComboBox_UnidadesEcos->addItems({QStringLiteral("uS"), QStringLiteral("Km")});
  ComboBox_UnidadesEcos->setGeometry(86, 20, 82, 24);
  connect(ComboBox_UnidadesEcos, &QComboBox::activated, this, [this] { ComboBox_UnidadesEcosSelect(); });

  // The limit-profile chooser.
  PanelPerfiles = Panel(this, "PanelPerfiles", {-8, 136, 241, 201});
  PanelPerfiles->setFrameShape(QFrame::Box);
  PanelPerfiles->hide();
  Forma(PanelPerfiles, "Shape10", {0, 0, 241, 201}, Color_Barras, 2, true);
  Label10 = Rotulo(PanelPerfiles, "Label10", "", {14, 8, 215, 32});
  Label10->setWordWrap(true);
  for (int i = 0; i < 4; ++i) {
    RadioButtons[i] = Radio(PanelPerfiles, QStringLiteral("RadioButton%1").arg(i + 1).toLatin1().constData(),
                            {24, 44 + 30 * i, 200, 24});
    connect(RadioButtons[i], &QRadioButton::toggled, this, [this, b = RadioButtons[i]](bool marcado) {
      if (marcado) RadioButton1Click(b);
    });
  }
  SpeedButton2 = Boton(PanelPerfiles, "SpeedButton2", {80, 166, 80, 28});
  SpeedButton2->setToolButtonStyle(Qt::ToolButtonTextOnly);
  SpeedButton2->setAutoRaise(false);
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });

  // The marker chooser.
  Panel_Marcadores = Panel(this, "Panel_Marcadores", {8, 336, 241, 201});
  Panel_Marcadores->setFrameShape(QFrame::Box);
  Panel_Marcadores->hide();
  Label14 = Rotulo(Panel_Marcadores, "Label14", "", {11, 16, 220, 18});
  Forma(Panel_Marcadores, "Shape1_Marcadores", {11, 40, 217, 113}, Color_Barras, 1, true);
  RadioButton_SinMarcador = Radio(Panel_Marcadores, "RadioButton_SinMarcador", {40, 48, 170, 17});
  RadioButton_1Marcador = Radio(Panel_Marcadores, "RadioButton_1Marcador", {40, 74, 170, 17});
  RadioButton_2Marcadores = Radio(Panel_Marcadores, "RadioButton_2Marcadores", {40, 98, 170, 17});
  RadioButton_Delta = Radio(Panel_Marcadores, "RadioButton_Delta", {40, 125, 170, 17});
  SpeedButton6 = Boton(Panel_Marcadores, "SpeedButton6", {64, 168, 105, 22});
  SpeedButton6->setToolButtonStyle(Qt::ToolButtonTextOnly);
  SpeedButton6->setAutoRaise(false);
  connect(SpeedButton6, &QToolButton::clicked, CambiarModo, &QAction::trigger);

  // The graph and the marker panel.
  // The graph and its marker panel; as wide as the graph panel while the markers are off.
  PanelPrincipal = Panel_Negro(this, "PanelPrincipal", {232, 204, 726, 450});
  PanelGrafica = Panel_Negro(PanelPrincipal, "PanelGrafica", {0, 0, 541, 450});
  Panel_Marcador = Panel_Negro(PanelPrincipal, "Panel_Marcador", {541, 0, 185, 450});
  Crear_Panel_Grafica();
  Crear_Panel_Marcador();

  // The map page and the capture buffer.
  Panel_MapaGPS = Panel(this, "Panel_MapaGPS", {959, 64, 472, 590});
  Panel_MapaGPS->hide();
  Image_AuxGuardar = Dibujo(this, "Image_AuxGuardar", {0, 0, 726, 450});
  Image_AuxGuardar->hide();
  Label15->raise();
  installEventFilter(this);
}

void TVentana_GraphLogs::Crear_Panel_Grafica() {
  QWidget* p = PanelGrafica;
  const QColor blanco(255, 255, 255), amarillo(255, 255, 0), azul(166, 202, 240), fucsia(255, 0, 255);
  Image1 = Dibujo(p, "Image1", {15, 16, Ancho_Image1, Alto_Image1});
  Image2 = Dibujo(p, "Image2", {47, 16, Ancho_Image2, Alto_Image2});
  Image4 = Dibujo(p, "Image4", {88, 3, Ancho_Image4, Alto_Image4});
  for (QLabel* i : {Image1, Image2}) {
    i->setMouseTracking(true);
    i->installEventFilter(this);
  }
  Image2->hide();
  Image4->hide();

  // The level axis over the left of the trace, the zoom graph's two axes. Every label on the graph
  // widens to its text when a graph sets it ("-108" in dBm at 24 points).
  const char* const ref[6] = {"Label_ref1", "Label_ref1A", "Label_ref2", "Label_ref2A", "Label_ref3", "Label_ref3A"};
  const int arriba_ref[6] = {8, 50, 96, 150, 192, 250};
  for (int i = 0; i < 6; ++i) {
    const bool principal = i % 2 == 0;
    QLabel* l = Texto_Grafica(p, ref[i], {16, arriba_ref[i], 39, principal ? 37 : 29}, blanco, principal ? 24 : 12);
    if (!principal) l->hide();
  }
  const char* const zoom[4] = {"Label_zoom_ref1_1", "Label_zoom_ref2_1", "Label_zoom_ref1_2", "Label_zoom_ref2_2"};
  const int arriba_zoom[4] = {10, 80, 170, 240};
  for (int i = 0; i < 4; ++i) Texto_Grafica(p, zoom[i], {16, arriba_zoom[i], 23, 24}, blanco);

  // The time and carrier axes under the trace.
  QFrame* mer = Panel_Negro(p, "Panel_MER_EjeX", {2, 275, 513, 25});
  QFrame* ecos = Panel_Negro(p, "Panel_Ecos_EjeX", {2, 275, 513, 25});
  // The carrier axis: the first carrier under the left edge of Image2, the centre under its middle,
  // the last under its right edge (the axis panels start 2 pixels into the graph panel).
  Texto_Grafica(mer, "Label_MER_X1", {47 - 2, 4, 60, 16}, blanco);
  Texto_Grafica(mer, "Label_MER_X2", {47 - 2 + 224 - 30, 4, 60, 16}, blanco)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Texto_Grafica(mer, "Label_MER_X3", {47 - 2 + 448 - 60, 4, 60, 16}, blanco)->setAlignment(Qt::AlignRight | Qt::AlignTop);
  // The delay axes: kind 6's values centred under the grid lines of Image2 (every 56 pixels),
  // kind 9's starting on the grid lines of Image1 (every 64 pixels), at the foot of the trace.
  for (int i = 0; i < 7; ++i) {
    const QByteArray x = QStringLiteral("Label_x%1").arg(i + 1).toLatin1();
    Texto_Grafica(ecos, x.constData(), {47 - 2 + 56 * (i + 1) - 22, 4, 44, 16}, amarillo, 12, true)
        ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const QByteArray e = QStringLiteral("Label_Eco%1").arg(i + 1).toLatin1();
    Texto_Grafica(p, e.constData(), {79 + 64 * i, 290, 23, 24}, amarillo, 12, true);
  }
  mer->hide();
  ecos->hide();

  // Centre, unit, span, resolution bandwidth and the single-cable band.
  Texto_Grafica(p, "Label_Centro2", {15, 320, 150, 18}, blanco, 13, true);
  Texto_Grafica(p, "Label_Centro", {190, 318, 120, 20}, amarillo, 16, true);
  Texto_Grafica(p, "Label_Centro1", {310, 320, 110, 18}, amarillo, 13, true);
  Texto_Grafica(p, "Label_Centro3", {420, 320, 110, 18}, blanco, 13, true);
  Texto_Grafica(p, "Label_SCR", {310, 338, 110, 16}, azul);

  // The measurements: three rows of a caption and a value, and the main one. A verdict picture
  // and a stored marker's picture are never shown together, so they share their place in front of
  // the texts. Room for the longest texts at the sizes the graphs give them: "Num. Echoes" at 12
  // points (and the longest caption, Sitio_Filas_Medidas), "<-80.0 dBmV" at 16 points in a row
  // and at 18 points as the main value.
  const char* const textos[3] = {"Label_TextoMedida1", "Label_TextoMedida2", "Label_TextoMedida3"};
  const char* const medidas[3] = {"Label_Medida1", "Label_Medida2", "Label_Medida3"};
  const char* const veredictos[3] = {"Image_Medida1", "Image_Medida2", "Image_Medida3"};
  const char* const marcas[3] = {"Image_Marca1", "Image_Marca2", "Image_Marca3"};
  const QColor colores[3] = {amarillo, azul, fucsia};
  for (int i = 0; i < 3; ++i) {
    const int y = 358 + 28 * i;
    Dibujo(p, marcas[i], {12, y + 4, 12, 18})->hide();
    Dibujo(p, veredictos[i], {8, y + 1, 20, 20})->hide();
    Texto_Grafica(p, textos[i], {30, y, 122, 22}, colores[i], 13, true);
    Texto_Grafica(p, medidas[i], {154, y, 176, 22}, colores[i], 13, true);
  }
  Dibujo(p, "Image_MarcaPrincipal", {340, 362, 12, 18})->hide();
  Dibujo(p, "Image_MedidaPrincipal", {334, 358, 24, 24})->hide();
  Dibujo(p, "Image_ECOS", {334, 390, 24, 24})->hide();
  Texto_Grafica(p, "Label_TextoMedidaPrincipal", {362, 356, 176, 28}, amarillo, 15, true);
  Texto_Grafica(p, "Label_MedidaPrincipal", {362, 386, 176, 30}, amarillo, 24, true);

  // The constellation's texts: centre, two measurements, and the zoom step under them.
  QFrame* info = Panel_Negro(p, "Panel_InfoConstelacion", {2, 390, 537, 60});
  Texto_Grafica(info, "Label_CentroConstelacion", {10, 4, 140, 20}, amarillo, 15, true);
  Texto_Grafica(info, "Label_Texto_MedidaConstelacion1", {160, 2, 100, 18}, amarillo, 13, true);
  Texto_Grafica(info, "Label_MedidaConstelacion1", {262, 2, 140, 18}, amarillo, 13, true);
  Texto_Grafica(info, "Label_Texto_MedidaConstelacion2", {160, 21, 100, 18}, azul, 13, true);
  Texto_Grafica(info, "Label_MedidaConstelacion2", {262, 21, 140, 18}, azul, 13, true);
  Texto_Grafica(info, "Label_Zoom", {212, 40, 121, 16}, blanco, 13);
  info->hide();

  // The optical power, in the bottom right corner: below the main value and right of the
  // constellation's values, so that it covers no measurement of any kind.
  QFrame* optico = Panel_Negro(p, "PanelOptico", {420, 426, 119, 22});
  Texto_Grafica(optico, "LabelOptica", {2, 2, 115, 18}, amarillo, 13, true);
  optico->hide();

  // The symbols of the meter's stored markers, placed by each graph's run.
  Dibujo(p, "Marca1", {0, 0, 12, 18})->setPixmap(Dibujo_Marca(QColor(255, 0, 0), 18));
  Dibujo(p, "Marca2", {0, 0, 12, 9})->setPixmap(Dibujo_Marca(QColor(255, 255, 0), 9));
  Dibujo(p, "Marca3", {0, 0, 12, 9})->setPixmap(Dibujo_Marca(QColor(0, 255, 255), 9));
  for (const char* m : {"Marca1", "Marca2", "Marca3"}) p->findChild<QLabel*>(m)->hide();
  findChild<QLabel*>("Image_Marca1")->setPixmap(Dibujo_Marca(QColor(255, 0, 0), 18));
  findChild<QLabel*>("Image_MarcaPrincipal")->setPixmap(Dibujo_Marca(QColor(255, 0, 0), 18));
  findChild<QLabel*>("Image_Marca2")->setPixmap(Dibujo_Marca(QColor(255, 255, 0), 9));
  findChild<QLabel*>("Image_Marca3")->setPixmap(Dibujo_Marca(QColor(0, 255, 255), 9));

  // The model text, white and right-aligned on the graph; empty until a model without the brand
  // is shown.
  Label15 = Texto_Grafica(p, "Label15", {395, 20, 126, 16}, blanco, 12, true);
  Label15->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TVentana_GraphLogs::Sitio_Filas_Medidas() {
  // The captions start right of the verdict pictures (25 pixels wide from left 8); the values
  // start where the longest caption a graph gives ends: "Delta(2150.00)", the delta of two
  // satellite markers, at the 12 points of the marker rows, in the labels' own family. They end
  // before the main measurement's picture.
  constexpr int Izquierda_Textos = 36, Derecha_Valores = 332;
  for (int i = 1; i <= 3; ++i) {
    QLabel* texto = PanelGrafica->findChild<QLabel*>(QStringLiteral("Label_TextoMedida%1").arg(i));
    QLabel* medida = PanelGrafica->findChild<QLabel*>(QStringLiteral("Label_Medida%1").arg(i));
    if (!texto || !medida) continue;
    QFont f = texto->font();
    f.setPointSize(12);
    f.setBold(true);
    const int ancho = std::max(texto->width(), QFontMetrics(f).horizontalAdvance(QStringLiteral("Delta(8888.88)")) + 4);
    texto->setGeometry(Izquierda_Textos, texto->y(), ancho, texto->height());
    const int x = texto->x() + ancho + 2;
    medida->setGeometry(x, medida->y(), Derecha_Valores - x, medida->height());
  }
}

void TVentana_GraphLogs::Crear_Panel_Marcador() {
  QWidget* p = Panel_Marcador;
  const QColor rojo(242, 49, 0), azul(1, 67, 241), blanco(255, 255, 255), amarillo(255, 255, 0);
  const QColor nivel = QColor::fromRgb(Rgb_Windows(0xF0FBFF));
  const QColor info(243, 217, 163);
  // Marker 1's frame and rows; each reading two pixels lower than designed, clear of its caption's
  // line at these fonts.
  Forma(p, "Shape6", {7, 8, 170, 140}, 0x0031F2, 1, true);
  Texto_Grafica(p, "Label9", {19, 2, 80, 13}, rojo, 11, true);
  Texto_Grafica(p, "Label_TextoFrecMarcador", {19, 20, 150, 16}, rojo, 13, true);
  Texto_Grafica(p, "Label_FrecMarcador", {40, 40, 135, 20}, rojo, 16, true);
  Texto_Grafica(p, "Label_TextoNivelMarcador", {19, 60, 150, 16}, nivel, 13, true);
  Texto_Grafica(p, "Label_NivelMarcador", {40, 77, 135, 20}, nivel, 16, true);
  Texto_Grafica(p, "Label_TextoNivelHoldMarcador", {19, 105, 150, 16}, amarillo, 13, true);
  Texto_Grafica(p, "Label_FrecMarcadorHold", {40, 122, 135, 20}, amarillo, 16, true);
  // Marker 2's.
  QFrame* s9 = Forma(p, "Shape9", {7, 160, 170, 140}, 0xFF0000, 1, true);
  QLabel* l13 = Texto_Grafica(p, "Label13", {19, 154, 80, 13}, azul, 11, true);
  Texto_Grafica(p, "Label_TextoFrecMarcador2", {19, 172, 150, 16}, azul, 13, true);
  Texto_Grafica(p, "Label_FrecMarcador2", {40, 192, 135, 20}, azul, 16, true);
  Texto_Grafica(p, "Label_TextoNivelMarcador2", {19, 212, 150, 16}, blanco, 13, true);
  Texto_Grafica(p, "Label_NivelMarcador2", {40, 229, 135, 20}, blanco, 16, true);
  Texto_Grafica(p, "Label_TextoNivelHoldMarcador2", {19, 257, 150, 16}, amarillo, 13, true);
  Texto_Grafica(p, "Label_FrecMarcadorHold2", {40, 274, 135, 20}, amarillo, 16, true);
  for (const char* d : {"Delta1", "Delta2", "Delta3"}) Dibujo(p, d, {16, 0, 25, 25})->setPixmap(Dibujo_Delta());
  p->findChild<QLabel*>("Delta1")->move(16, 168);
  p->findChild<QLabel*>("Delta2")->move(16, 208);
  p->findChild<QLabel*>("Delta3")->move(16, 251);
  for (const char* d : {"Delta1", "Delta2", "Delta3"}) p->findChild<QLabel*>(d)->hide();
  s9->lower();
  l13->raise();

  // The band and axis information.
  Panel_Info = Panel_Negro(p, "Panel_Info", {6, 300, 175, 145});
  Forma(Panel_Info, "Shape7", {2, 10, 170, 135}, 0xA3D9F3, 1, true);
  Texto_Grafica(Panel_Info, "Label_TextoInfo", {17, 4, 60, 14}, info, 11, true)->setText(QStringLiteral("Info:"));
  Texto_Grafica(Panel_Info, "Label_TextoBanda", {17, 28, 70, 14}, info, 11, true);
  Texto_Grafica(Panel_Info, "Label_TextoFo", {17, 57, 70, 14}, info, 11, true);
  Texto_Grafica(Panel_Info, "Label_TextoFf", {17, 86, 70, 14}, info, 11, true);
  Texto_Grafica(Panel_Info, "Label_TextoFc", {17, 116, 70, 14}, info, 11, true);
  Texto_Grafica(Panel_Info, "Label_Banda", {87, 28, 84, 14}, info, 11, true);
  Texto_Grafica(Panel_Info, "Label_Fo", {87, 57, 84, 14}, info, 11, true);
  Texto_Grafica(Panel_Info, "Label_Ff", {87, 86, 84, 14}, info, 11, true);
  Texto_Grafica(Panel_Info, "Label_Fc", {87, 116, 84, 14}, info, 11, true);
}

void TVentana_GraphLogs::Poner_Colores() {
  Poner_Color(this, Color_Fondo);
  Poner_Color(ToolBar_Medidas, Color_Barras);
  Poner_Color(Panel2, Color_Barras, true);
  Poner_Color(PanelPerfiles, Color_Fondo);
  Poner_Color(Panel_Marcadores, Color_Fondo);
}
