// The channel-plan window's form: the tool bar, the header fields, the two pages with their lists
// and buttons, the actions and the pop-up menu of the channel lists.
#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

#include "Aspecto.h"
#include "Datalogs_interfaz.h"
#include "Textos_Pantalla.h"
#include "Ventana_PlanesCanales.h"

namespace {

// The page tabs are filled with the window's colour; the page shown stands out by its height.
constexpr uint32_t Color_Ventana = Color_Fondo;

// Short form of A_Pantalla, used for every caption that Poner_Textos sets.
QString Q(const std::string& texto) { return A_Pantalla(texto); }

// The action is owned by padre and is destroyed with it. It gets only its object name here; its
// caption is set later by Poner_Textos.
QAction* Accion(QObject* padre, const char* nombre) {
  auto* a = new QAction(padre);
  a->setObjectName(QString::fromLatin1(nombre));
  return a;
}

// setDefaultAction makes the button follow the action's caption, enabled state and trigger, so the
// terrestrial and satellite buttons bound to one action always agree. The 110 by 26 size is a
// minimum, and the layouts may make the button wider.
QToolButton* Boton_Accion(QWidget* padre, const char* nombre, QAction* accion) {
  auto* b = Nombrado(new QToolButton(padre), QString::fromLatin1(nombre));
  b->setDefaultAction(accion);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setMinimumHeight(26);
  b->setMinimumWidth(110);
  return b;
}

// A report-style list: whole rows, grid lines, read only, the selection kept visible when the
// list loses the focus.
QTreeWidget* Lista(QWidget* padre, const char* nombre, int columnas, std::initializer_list<int> anchos,
                   bool varias) {
  auto* l = Nombrado(new QTreeWidget(padre), QString::fromLatin1(nombre));
  l->setColumnCount(columnas);
  l->setRootIsDecorated(false);
  l->setUniformRowHeights(true);
  l->setAllColumnsShowFocus(true);
  l->setSelectionBehavior(QAbstractItemView::SelectRows);
  l->setSelectionMode(varias ? QAbstractItemView::ExtendedSelection
                             : QAbstractItemView::SingleSelection);
  l->setEditTriggers(QAbstractItemView::NoEditTriggers);
  l->header()->setSectionsMovable(false);
  l->header()->setStretchLastSection(true);
  // anchos sets the widths of the first columns in order, so a shorter list leaves the remaining
  // columns at their default width. The last column stretches whatever width it is given.
  int c = 0;
  for (int ancho : anchos) l->setColumnWidth(c++, ancho);
  // The selection looks the same with or without the focus.
  l->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; "
                                  "border-bottom: 1px solid #d0d0d0; }"
                                  "QTreeView::item:selected { background: #0078d7; color: white; }"));
  return l;
}

// The glyphs of the tool bar, drawn here: a worksheet for the exports, a chip with an arrow
// into it for sending the plans to the meter.
QIcon Icono_Hoja() {
  // A 24 by 24 pixmap on a transparent fill: a framed sheet with a filled band 4 high across its
  // top, then two horizontal and two vertical grid lines below the band. The .5 offsets put the
  // 1-pixel lines on pixel centres.
  QPixmap p(24, 24);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(0x1D, 0x6F, 0x42), 1.5));
  g.setBrush(Qt::white);
  g.drawRect(QRectF(3.5, 3.5, 17, 17));
  g.fillRect(QRectF(4, 4, 16, 4), QColor(0x1D, 0x6F, 0x42));
  g.setPen(QPen(QColor(0x1D, 0x6F, 0x42), 1));
  for (double y : {12.5, 16.5}) g.drawLine(QPointF(4, y), QPointF(20, y));
  for (double x : {9.5, 14.5}) g.drawLine(QPointF(x, 8), QPointF(x, 20));
  return QIcon(p);
}

// The chip body spans y 11.5 to 21.5. The arrow's shaft runs from y 1 to 6, and its head ends in a
// tip at (12, 12), just over the chip's top edge.
QIcon Icono_Cargar() {
  QPixmap p(24, 24);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
  g.setBrush(QColor(0x60, 0x60, 0x60));
  g.drawRoundedRect(QRectF(5.5, 11.5, 13, 10), 2, 2);
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(0x1E, 0x6F, 0xD9));
  QPainterPath flecha;
  flecha.moveTo(9, 1);
  flecha.lineTo(15, 1);
  flecha.lineTo(15, 6);
  flecha.lineTo(19, 6);
  flecha.lineTo(12, 12);
  flecha.lineTo(5, 6);
  flecha.lineTo(9, 6);
  flecha.closeSubpath();
  g.drawPath(flecha);
  return QIcon(p);
}

// A menu entry of its own name that runs an action and follows its caption and state.
QAction* Entrada_Menu(QMenu* menu, const char* nombre, QAction* accion) {
  // The entry is a separate action owned by the menu rather than the shared action itself, so it
  // can carry an object name of its own.
  auto* e = Accion(menu, nombre);
  auto seguir = [e, accion] {
    e->setText(accion->text());
    e->setEnabled(accion->isEnabled());
  };
  // The state is copied once now and again on every changed signal of the action. That covers
  // captions set later by Poner_Textos and any later enable or disable.
  seguir();
  QObject::connect(accion, &QAction::changed, e, seguir);
  // The shared action is triggered only while it is enabled, so its handler runs under the same
  // rule as when a button triggers it.
  QObject::connect(e, &QAction::triggered, accion, [accion] {
    if (accion->isEnabled()) accion->trigger();
  });
  menu->addAction(e);
  return e;
}

}  // namespace

void TVentana_PlanesCanales::Crear_Acciones() {
  AnhadirPlan = Accion(this, "AnhadirPlan");
  BorrarPlan = Accion(this, "BorrarPlan");
  AnhadirCanal = Accion(this, "AnhadirCanal");
  BorrarCanal = Accion(this, "BorrarCanal");
  Copiar = Accion(this, "Copiar");
  Pegar = Accion(this, "Pegar");
  EditarCanal = Accion(this, "EditarCanal");
  Cargar_al_Medidor = Accion(this, "Cargar_al_Medidor");
  ExportarExcel_Terrestre = Accion(this, "ExportarExcel_Terrestre");
  ExportarExcel_Satelite = Accion(this, "ExportarExcel_Satelite");
  Importar_Plan = Accion(this, "Importar_Plan");
  // Its handler comes with the upload.
  Cargar_al_Medidor->setEnabled(false);

  // Each handler is reached through Ejecutar_Edicion, so any edit it makes to the plan store marks
  // the window modified. Cargar_al_Medidor is not in this table and so gets no handler here.
  const std::pair<QAction*, void (TVentana_PlanesCanales::*)()> manejadores[] = {
      {AnhadirPlan, &TVentana_PlanesCanales::AnhadirPlanExecute},
      {BorrarPlan, &TVentana_PlanesCanales::BorrarPlanExecute},
      {AnhadirCanal, &TVentana_PlanesCanales::AnhadirCanalExecute},
      {BorrarCanal, &TVentana_PlanesCanales::BorrarCanalExecute},
      {Copiar, &TVentana_PlanesCanales::CopiarExecute},
      {Pegar, &TVentana_PlanesCanales::PegarExecute},
      {EditarCanal, &TVentana_PlanesCanales::EditarCanalExecute},
      {ExportarExcel_Terrestre, &TVentana_PlanesCanales::ExportarExcel_TerrestreExecute},
      {ExportarExcel_Satelite, &TVentana_PlanesCanales::ExportarExcel_SateliteExecute},
      {Importar_Plan, &TVentana_PlanesCanales::Importar_PlanExecute},
  };
  // m holds a copy of the member pointer, so each lambda calls its own handler.
  for (auto [accion, manejador] : manejadores)
    connect(accion, &QAction::triggered, this, [this, m = manejador] { Ejecutar_Edicion(m); });
}

void TVentana_PlanesCanales::Ejecutar_Edicion(void (TVentana_PlanesCanales::*manejador)()) {
  // The store counts the edits it accepted: whichever path of the action changed the set (a
  // dialog confirmed, an import of some worksheets, a paste), closing now asks.
  const std::shared_ptr<TDatalogs_planes> planes = Interfaz->Planes;
  // A missing store counts as 0 edits. For example, Ediciones 7 before the handler and 8 after
  // marks the window. 7 and 7 does not, unless Interfaz->Planes now points at another store.
  const uint32_t antes = planes ? planes->Ediciones : 0;
  // The QPointer becomes null if the handler destroyed the window, and then no member is touched
  // afterwards.
  const QPointer<TVentana_PlanesCanales> ventana(this);
  (this->*manejador)();
  // The local shared_ptr keeps the old store alive, so comparing both the pointer and the count
  // stays valid even when the handler replaced Interfaz->Planes.
  if (ventana && (Interfaz->Planes != planes || (planes && planes->Ediciones != antes)))
    Marcar_Modificado();
}

QWidget* TVentana_PlanesCanales::Crear_Pagina(int banda) {
  // banda 1 builds the satellite page and any other value builds the terrestrial one.
  // Conectar_Listas and Poner_Textos use the members filled at the end, so both pages must exist
  // before either of them runs.
  const bool sat = banda == 1;
  auto* pagina = Nombrado(new QWidget, sat ? "Pagina_Satelite" : "Pagina_Terrestre");
  Poner_Color(pagina, Color_Ventana);
  // The plan list has two columns and single selection. The channel list below has five columns
  // and extended selection, which allows several rows at once.
  auto* planes = Lista(pagina, sat ? "ListaPlanes_Satelite" : "ListaPlanes_Terrestre", 2, {130, 100},
                       false);
  auto* canales = Lista(pagina, sat ? "ListaCanales_Satelite" : "ListaCanales_Terrestre", 5,
                        {55, 110, 120, 110, 60}, true);
  // With CustomContextMenu, a right click makes the list emit customContextMenuRequested, which
  // Conectar_Listas routes to PopupMenu1.
  canales->setContextMenuPolicy(Qt::CustomContextMenu);
  // The channel list keeps its place while it is hidden (no plan selected).
  QSizePolicy politica = canales->sizePolicy();
  politica.setRetainSizeWhenHidden(true);
  canales->setSizePolicy(politica);
  canales->hide();
  planes->setMinimumWidth(250);
  canales->setMinimumWidth(470);

  auto* add_plan = Boton_Accion(pagina, sat ? "Boton_AddPlan_Satelite" : "Boton_AddPlan_Terrestre",
                                AnhadirPlan);
  auto* borrar_plan = Boton_Accion(
      pagina, sat ? "Boton_BorrarPlan_Satelite" : "Boton_BorrarPlan_Terrestre", BorrarPlan);
  auto* add_canal = Boton_Accion(
      pagina, sat ? "Boton_AddCanal_Satelite" : "Boton_AddCanal_Terrestre", AnhadirCanal);
  auto* borrar_canal = Boton_Accion(
      pagina, sat ? "Boton_BorrarCanal_Satelite" : "Boton_BorrarCanal_Terrestre", BorrarCanal);
  auto* importar = Boton_Accion(pagina, sat ? "SpeedButton1" : "SpeedButton2", Importar_Plan);

  // Row 0 holds the two lists side by side and row 1 their button rows. Column 1 takes all extra
  // width, so the plan list stays near its 250 minimum.
  auto* rejilla = new QGridLayout(pagina);
  rejilla->setContentsMargins(5, 5, 5, 5);
  rejilla->addWidget(planes, 0, 0);
  rejilla->addWidget(canales, 0, 1);
  auto* botones_planes = new QHBoxLayout;
  botones_planes->addWidget(add_plan);
  botones_planes->addWidget(borrar_plan);
  botones_planes->addStretch();
  auto* botones_canales = new QHBoxLayout;
  botones_canales->addWidget(add_canal);
  botones_canales->addWidget(borrar_canal);
  botones_canales->addStretch();
  botones_canales->addWidget(importar);
  rejilla->addLayout(botones_planes, 1, 0);
  rejilla->addLayout(botones_canales, 1, 1);
  rejilla->setColumnStretch(1, 1);

  (sat ? ListaPlanes_Satelite : ListaPlanes_Terrestre) = planes;
  (sat ? ListaCanales_Satelite : ListaCanales_Terrestre) = canales;
  (sat ? Boton_AddPlan_Satelite : Boton_AddPlan_Terrestre) = add_plan;
  (sat ? Boton_BorrarPlan_Satelite : Boton_BorrarPlan_Terrestre) = borrar_plan;
  (sat ? Boton_AddCanal_Satelite : Boton_AddCanal_Terrestre) = add_canal;
  (sat ? Boton_BorrarCanal_Satelite : Boton_BorrarCanal_Terrestre) = borrar_canal;
  (sat ? SpeedButton1 : SpeedButton2) = importar;
  return pagina;
}

void TVentana_PlanesCanales::Crear_Formulario() {
  Poner_Color(this, Color_Fondo);

  // Tool bar: the export button of the page shown at left 5, the upload at left 225.
  ToolBar_Medidas = Nombrado(new QFrame(this), "ToolBar_Medidas");
  ToolBar_Medidas->setFixedHeight(46);
  Poner_Color(ToolBar_Medidas, Color_Barras);
  // The icon is set on the action, so every widget showing that action shows it too. Every tool
  // bar button starts at (5, 5) with a size of 210 by 36.
  auto boton_barra = [this](const char* nombre, QAction* accion, const QIcon& icono) {
    auto* b = Nombrado(new QToolButton(ToolBar_Medidas), QString::fromLatin1(nombre));
    accion->setIcon(icono);
    b->setDefaultAction(accion);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    b->setGeometry(5, 5, 210, 36);
    return b;
  };
  Boton_ExportarTerrestre = boton_barra("Boton_ExportarTerrestre", ExportarExcel_Terrestre, Icono_Hoja());
  Boton_ExportarSatelite = boton_barra("Boton_ExportarSatelite", ExportarExcel_Satelite, Icono_Hoja());
  BotonCargar = boton_barra("BotonCargar", Cargar_al_Medidor, Icono_Cargar());
  // 225 is 5 + 210 + a 10-pixel gap, which places the upload button just right of the export
  // buttons' shared place.
  BotonCargar->move(225, 5);
  Boton_ExportarSatelite->hide();

  // Header: date and time, model, plan-table version and region, unique id.
  Panel_Cabecera = Nombrado(new QFrame(this), "Panel_Cabecera");
  Shape1 = Nombrado(new QFrame(Panel_Cabecera), "Shape1");
  // The border colour is the tool bar's colour, in the form a style sheet accepts.
  Shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 2px solid %1; }")
                            .arg(Color_Windows(Color_Barras).name()));
  auto* marco = new QVBoxLayout(Panel_Cabecera);
  marco->setContentsMargins(5, 2, 5, 2);
  marco->addWidget(Shape1);
  auto* cabecera = new QGridLayout(Shape1);
  cabecera->setContentsMargins(8, 4, 8, 6);
  cabecera->setVerticalSpacing(2);
  Label1 = Nombrado(new QLabel(Shape1), "Label1");
  Label2 = Nombrado(new QLabel(Shape1), "Label2");
  Label3 = Nombrado(new QLabel(Shape1), "Label3");
  Label6 = Nombrado(new QLabel(Shape1), "Label6");
  int columna = 0;
  // Row 0 holds the four captions in columns 0 to 3, and Crear_Cabecera fills row 1 below them.
  for (QLabel* l : {Label1, Label2, Label3, Label6}) cabecera->addWidget(l, 0, columna++);
  Crear_Cabecera(cabecera, 1);

  PageControl = Nombrado(new QTabWidget(this), "PageControl");
  PageControl->setDocumentMode(false);
  // arg replaces every %1 with the same colour name, so the pane and all tabs share one fill.
  PageControl->setStyleSheet(
      QStringLiteral("QTabWidget::pane { border: 1px solid #a0a0a0; background: %1; }"
                     "QTabBar::tab { background: %1; border: 1px solid #a0a0a0; border-bottom: none;"
                     " padding: 4px 18px; min-width: 80px; }"
                     "QTabBar::tab:!selected { margin-top: 3px; }")
          .arg(Color_Windows(Color_Ventana).name()));
  Pagina_Terrestre = Crear_Pagina(0);
  Pagina_Satelite = Crear_Pagina(1);
  // Tab 0 is terrestrial and tab 1 is satellite; Poner_Textos sets captions by these indices. The
  // tabs have no text until Poner_Textos runs.
  PageControl->addTab(Pagina_Terrestre, QString());
  PageControl->addTab(Pagina_Satelite, QString());

  PopupMenu1 = Nombrado(new QMenu(this), "PopupMenu1");
  // The three entries follow Copiar, Pegar and EditarCanal, which Crear_Acciones must have created
  // before this point.
  Entrada_Menu(PopupMenu1, "Copiar1", Copiar);
  Entrada_Menu(PopupMenu1, "Pegar1", Pegar);
  Entrada_Menu(PopupMenu1, "Editar1", EditarCanal);

  // Only PageControl has a stretch of 1, so the tool bar, fixed at 46, and the header keep their
  // heights while the pages take the rest.
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(0, 0, 0, 4);
  capa->setSpacing(4);
  capa->addWidget(ToolBar_Medidas);
  capa->addWidget(Panel_Cabecera);
  capa->addWidget(PageControl, 1);
}

void TVentana_PlanesCanales::Poner_Textos() {
  // Every widget and action is dereferenced here, so Crear_Acciones and Crear_Formulario must come
  // first. Each call overwrites all captions.
  const auto& t = Textos;
  Label1->setText(Q(t.Fecha));
  Label2->setText(Q(t.Medidor));
  Label3->setText(Q(t.Version_Planes));
  Label6->setText(Q(t.Numero_Serie));
  PageControl->setTabText(0, Q(t.Terrestre));
  PageControl->setTabText(1, Q(t.Satelite));
  for (QTreeWidget* l : {ListaPlanes_Terrestre, ListaPlanes_Satelite})
    l->setHeaderLabels({Q(t.Plan), Q(t.Numero_Canales)});
  for (QTreeWidget* l : {ListaCanales_Terrestre, ListaCanales_Satelite})
    l->setHeaderLabels({Q(t.Indice), Q(t.Canal), Q(t.Frecuencia_Central), Q(t.Alimentacion),
                        QStringLiteral("BW")});
  ExportarExcel_Terrestre->setText(Q(t.Exportar));
  ExportarExcel_Satelite->setText(Q(t.Exportar));
  Importar_Plan->setText(Q(t.Importar));
  AnhadirPlan->setText(Q(t.Anhadir_Plan));
  BorrarPlan->setText(Q(t.Borrar_Plan));
  AnhadirCanal->setText(Q(t.Anhadir_Canal));
  BorrarCanal->setText(Q(t.Borrar_Canal));
  Cargar_al_Medidor->setText(Q(t.Cargar_Planes));
  Copiar->setText(Q(t.Copiar));
  Pegar->setText(Q(t.Pegar));
  EditarCanal->setText(Q(t.Editar));
}

void TVentana_PlanesCanales::Conectar_Listas() {
  // manejador is deduced as a member-function pointer. The handler receives the first selected row
  // and true, or null and false when nothing is selected.
  auto seleccion_plan = [this](QTreeWidget* lista, auto manejador) {
    connect(lista, &QTreeWidget::itemSelectionChanged, this, [this, lista, manejador] {
      const QList<QTreeWidgetItem*> filas = lista->selectedItems();
      (this->*manejador)(filas.isEmpty() ? nullptr : filas.first(), !filas.isEmpty());
    });
  };
  seleccion_plan(ListaPlanes_Terrestre, &TVentana_PlanesCanales::ListaPlanes_TerrestreSelectItem);
  seleccion_plan(ListaPlanes_Satelite, &TVentana_PlanesCanales::ListaPlanes_SateliteSelectItem);
  for (QTreeWidget* l : {ListaCanales_Terrestre, ListaCanales_Satelite}) {
    // Both channel lists, the satellite one included, feed the same handler,
    // ListaCanales_TerrestreSelectItem.
    connect(l, &QTreeWidget::itemSelectionChanged, this,
            &TVentana_PlanesCanales::ListaCanales_TerrestreSelectItem);
    connect(l, &QWidget::customContextMenuRequested, this,
            [this, l](const QPoint& p) { PopupMenu1->popup(l->viewport()->mapToGlobal(p)); });
  }
  for (QTreeWidget* l : {ListaPlanes_Terrestre, ListaPlanes_Satelite, ListaCanales_Terrestre,
                         ListaCanales_Satelite}) {
    // An item view's mouse events reach its viewport and its key events reach the view itself, so
    // both are filtered for the window's event filter to see.
    l->installEventFilter(this);
    l->viewport()->installEventFilter(this);
  }
  // A page change calls PageControlChange with the new tab index, 0 for terrestrial and 1 for
  // satellite.
  connect(PageControl, &QTabWidget::currentChanged, this, &TVentana_PlanesCanales::PageControlChange);
}
