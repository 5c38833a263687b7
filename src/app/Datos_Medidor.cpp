/*
 * Builds the meter-files frame and keeps its lists, boxes and Download button in step. The boxes
 * drive the lists' selection through `toggled`, and each selection change recomputes whether the
 * button is enabled. Download, from the button or the context menu, takes the selection into a
 * `Seleccion_Descarga`, unticks the boxes and passes each chosen kind to `Abrir_Documento`. On
 * every layout request the frame widens each list to its column heads and itself to its layout,
 * never narrower than the design width.
 */
#include "Datos_Medidor.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Aspecto.h"
#include "Fichero_Ini.h"
#include "Globales.h"

namespace {
bool Con_Seleccion(const QTreeWidget* t) { return !t->selectedItems().isEmpty(); }

// The selected rows of a list, top to bottom, from 0.
std::vector<int> Filas_Seleccionadas(const QTreeWidget* t) {
  std::vector<int> filas;
  for (int i = 0; i < t->topLevelItemCount(); ++i)
    if (t->topLevelItem(i)->isSelected()) filas.push_back(i);
  return filas;
}

// `selectAll` and `clearSelection` emit `itemSelectionChanged` when the selection changes, so
// ticking or unticking a box also re-runs the button's enable rule.
void Seleccionar_Todo(QTreeWidget* t, bool si) {
  if (si)
    t->selectAll();
  else
    t->clearSelection();
}

// A flat, read-only, two-column list with row-wise extended selection. Its custom context-menu
// policy lets the frame show its own shared menu instead of the default one.
QTreeWidget* Lista(QWidget* padre, const char* nombre, const QString& c0, const QString& c1) {
  auto* t = Nombrado(new QTreeWidget(padre), nombre);
  t->setColumnCount(2);
  t->setHeaderLabels({c0, c1});
  t->setRootIsDecorated(false);
  t->setSelectionMode(QAbstractItemView::ExtendedSelection);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setContextMenuPolicy(Qt::CustomContextMenu);
  return t;
}
// The width the frame starts with and never goes below.
constexpr int Ancho_Diseno = 246;
}  // namespace

bool TDatosMedidor::event(QEvent* e) {
  // The base handling runs first, and its result is returned unchanged whatever the widening below
  // does.
  const bool r = QFrame::event(e);
  if (e->type() == QEvent::LayoutRequest && layout()) {
    // Each list as wide as its column heads need, so none hides behind a scroll bar.
    for (QTreeWidget* lista : findChildren<QTreeWidget*>()) {
      // The sum starts from the frame on both sides. For example, a frame width of 2, a first
      // column of 120 (hint 90) and a last-column hint of 80 give 4 + 120 + 80 = 204.
      int cabeceras = 2 * lista->frameWidth();
      const QHeaderView* h = lista->header();
      for (int c = 0; c < h->count(); ++c)
        cabeceras += c + 1 < h->count() ? std::max(h->sectionSize(c), h->sectionSizeHint(c)) : h->sectionSizeHint(c);
      // Set only on a change, so that an unchanged width does not start yet another layout
      // request.
      if (lista->minimumWidth() != cabeceras) lista->setMinimumWidth(cabeceras);
    }
    // A layout minimum of 230 gives 246; one of 300 gives 300.
    const int ancho = std::max(Ancho_Diseno, layout()->minimumSize().width());
    if (ancho != width()) setFixedWidth(ancho);
  }
  return r;
}

// Fixed at the design width until the first layout request recomputes it.
TDatosMedidor::TDatosMedidor(QWidget* Owner) : QFrame(Owner) {
  setObjectName("DatosMedidor");
  setFixedWidth(Ancho_Diseno);
  auto* capa = new QVBoxLayout(this);
  Label1 = Nombrado(new QLabel(QString::fromUtf8("Información del medidor"), this), "Label1");
  QFont negrita = Label1->font();
  negrita.setBold(true);
  Label1->setFont(negrita);
  capa->addWidget(Label1);

  GroupBox2 = Nombrado(new QGroupBox(QStringLiteral("Archivos del medidor:"), this), "GroupBox2");
  auto* grupo = new QVBoxLayout(GroupBox2);
  Label4 = Nombrado(new QLabel(QStringLiteral("Data Logs:"), GroupBox2), "Label4");
  TablaDataLogs_Medidor =
      Lista(GroupBox2, "TablaDataLogs_Medidor", "Nombre", QString::fromUtf8("Nº de tomas"));
  CheckBox1 =
      Nombrado(new QCheckBox(QStringLiteral("Seleccionar todos los DataLogs"), GroupBox2), "CheckBox1");
  Label5 = Nombrado(new QLabel(QStringLiteral("Graph Logs:"), GroupBox2), "Label5");
  TablaGraphLogs_Medidor =
      Lista(GroupBox2, "TablaGraphLogs_Medidor", "Nombre", QString::fromUtf8("Nº de gráficas"));
  CheckBox3 =
      Nombrado(new QCheckBox(QStringLiteral("Seleccionar todos los GraphLogs"), GroupBox2), "CheckBox3");
  Label6 = Nombrado(new QLabel(QStringLiteral("Planes de canales:"), GroupBox2), "Label6");
  TablaPlanes_Medidor = Lista(GroupBox2, "TablaPlanes_Medidor", "Nombre plan", "Banda");
  CheckBox2 =
      Nombrado(new QCheckBox(QStringLiteral("Descargar los planes de canales"), GroupBox2), "CheckBox2");
  CheckBox4 =
      Nombrado(new QCheckBox(QStringLiteral("Descargar memorias y macros"), GroupBox2), "CheckBox4");
  // Hidden, yet its state still feeds `Leer_Seleccion` and `Vaciar` still unticks it.
  CheckBox4->setVisible(false);
  for (QWidget* w : std::initializer_list<QWidget*>{Label4, TablaDataLogs_Medidor, CheckBox1, Label5,
                                                     TablaGraphLogs_Medidor, CheckBox3, Label6,
                                                     TablaPlanes_Medidor, CheckBox2, CheckBox4})
    grupo->addWidget(w);
  // A stretch of 1 lets the group box take whatever height the frame has spare.
  capa->addWidget(GroupBox2, 1);

  SpeedButton8 = Nombrado(new QToolButton(this), "SpeedButton8");
  SpeedButton8->setText(QStringLiteral("Descargar"));
  SpeedButton8->setAutoRaise(true);
  SpeedButton8->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Stays disabled until a selection or the memories box enables it.
  SpeedButton8->setEnabled(false);
  capa->addWidget(SpeedButton8, 0, Qt::AlignHCenter);

  PopupMenu1 = Nombrado(new QMenu(this), "PopupMenu1");
  Descargar1 = Nombrado(PopupMenu1->addAction(QStringLiteral("Descargar")), "Descargar1");

  // Ticking or unticking a box runs its handler, also when the program changes it.
  connect(CheckBox1, &QCheckBox::toggled, this, &TDatosMedidor::CheckBox1Click);
  connect(CheckBox2, &QCheckBox::toggled, this, &TDatosMedidor::CheckBox2Click);
  connect(CheckBox3, &QCheckBox::toggled, this, &TDatosMedidor::CheckBox3Click);
  connect(CheckBox4, &QCheckBox::toggled, this, &TDatosMedidor::CheckBox4Click);
  connect(TablaDataLogs_Medidor, &QTreeWidget::itemSelectionChanged, this,
          &TDatosMedidor::TablaDataLogs_MedidorSelectItem);
  connect(TablaPlanes_Medidor, &QTreeWidget::itemSelectionChanged, this,
          &TDatosMedidor::TablaPlanes_MedidorSelectItem);
  connect(TablaGraphLogs_Medidor, &QTreeWidget::itemSelectionChanged, this,
          &TDatosMedidor::ListView1SelectItem);
  connect(SpeedButton8, &QToolButton::clicked, this, &TDatosMedidor::SpeedButton8Click);
  connect(Descargar1, &QAction::triggered, this, &TDatosMedidor::Descargar1Click);
  connect(PopupMenu1, &QMenu::aboutToShow, this, &TDatosMedidor::PopupMenu1Popup);
  // All three lists share one menu. The request position is in viewport coordinates, hence the
  // mapping from the viewport to global coordinates.
  for (QTreeWidget* t : {TablaDataLogs_Medidor, TablaGraphLogs_Medidor, TablaPlanes_Medidor})
    connect(t, &QTreeWidget::customContextMenuRequested, this,
            [this, t](const QPoint& p) { PopupMenu1->popup(t->viewport()->mapToGlobal(p)); });
  // Presses land on the list's viewport, not on the list itself, so the filter goes there.
  TablaPlanes_Medidor->viewport()->installEventFilter(this);

  // The frame reads the language itself: it is built before the main window reads its settings.
  Poner_Fuentes_Idioma(this, Fichero_Ini(Fichero_Configuracion).Leer_Texto("Idioma", "Idioma", "es"));
}

bool TDatosMedidor::eventFilter(QObject* objeto, QEvent* evento) {
  // Runs before the viewport handles the press and does not consume it.
  if (objeto == TablaPlanes_Medidor->viewport() && evento->type() == QEvent::MouseButtonPress)
    TablaPlanes_MedidorMouseDown(static_cast<QMouseEvent*>(evento)->button());
  return QFrame::eventFilter(objeto, evento);
}

void TDatosMedidor::Vaciar() {
  TablaDataLogs_Medidor->clear();
  TablaGraphLogs_Medidor->clear();
  TablaPlanes_Medidor->clear();
  // `setChecked(false)` emits `toggled` only for a box that was ticked, so an unticked box runs no
  // handler here.
  CheckBox1->setChecked(false);
  CheckBox2->setChecked(false);
  CheckBox4->setChecked(false);
}

TDatosMedidor::Seleccion_Descarga TDatosMedidor::Leer_Seleccion() const {
  // Plans are taken as a flag, not rows, since the plans document is opened with no rows.
  return {Filas_Seleccionadas(TablaDataLogs_Medidor), Filas_Seleccionadas(TablaGraphLogs_Medidor),
          Con_Seleccion(TablaPlanes_Medidor), CheckBox4->isChecked()};
}

void TDatosMedidor::Abrir_Seleccion(const Seleccion_Descarga& s) {
  // Without an opener nothing opens, although the callers have already unticked the boxes.
  if (!Abrir_Documento) return;
  if (!s.logs.empty()) Abrir_Documento(1, s.logs);
  if (s.planes) Abrir_Documento(3, {});
  if (!s.glogs.empty()) Abrir_Documento(2, s.glogs);
  if (s.memos) Abrir_Documento(4, {});
}

// The selection is taken and cleared before any window opens: an opener processes events, and a
// second click that comes meanwhile must find nothing left to open.
void TDatosMedidor::SpeedButton8Click() {
  const Seleccion_Descarga s = Leer_Seleccion();
  // Only boxes that were ticked emit `toggled`. Calling every handler directly afterwards clears
  // the data-log, plan and graph-log lists even when their rows were picked by hand, and that
  // clearing disables the button through the selection handlers. `CheckBox4Click` does nothing for
  // an unticked box.
  for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4}) c->setChecked(false);
  CheckBox1Click();
  CheckBox2Click();
  CheckBox3Click();
  CheckBox4Click();
  Abrir_Seleccion(s);
  // `window()` is the frame's top-level window; its cursor is reset after the documents have
  // opened.
  if (QWidget* w = window()) w->unsetCursor();
}

void TDatosMedidor::Descargar1Click() {
  const Seleccion_Descarga s = Leer_Seleccion();
  // Unlike the button, the handlers are not called here and the graph-log box is left alone. Only
  // lists whose boxes were ticked lose their selection, through `toggled`.
  for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox4}) c->setChecked(false);
  Abrir_Seleccion(s);
}

void TDatosMedidor::CheckBox1Click() { Seleccionar_Todo(TablaDataLogs_Medidor, CheckBox1->isChecked()); }
void TDatosMedidor::CheckBox2Click() { Seleccionar_Todo(TablaPlanes_Medidor, CheckBox2->isChecked()); }
void TDatosMedidor::CheckBox3Click() { Seleccionar_Todo(TablaGraphLogs_Medidor, CheckBox3->isChecked()); }

void TDatosMedidor::CheckBox4Click() {
  // Unticking leaves the button as it is.
  if (CheckBox4->isChecked()) SpeedButton8->setEnabled(true);
}

void TDatosMedidor::TablaDataLogs_MedidorSelectItem() {
  // The graph-log list is not counted here, so a selection change in this list or the plan list
  // disables the button even when graph logs are still selected.
  SpeedButton8->setEnabled(Con_Seleccion(TablaDataLogs_Medidor) || Con_Seleccion(TablaPlanes_Medidor));
}

void TDatosMedidor::TablaPlanes_MedidorSelectItem() { TablaDataLogs_MedidorSelectItem(); }

void TDatosMedidor::ListView1SelectItem() {
  SpeedButton8->setEnabled(Con_Seleccion(TablaDataLogs_Medidor) || Con_Seleccion(TablaPlanes_Medidor) ||
                           Con_Seleccion(TablaGraphLogs_Medidor));
}

void TDatosMedidor::TablaPlanes_MedidorMouseDown(Qt::MouseButton boton) {
  // Other buttons leave the selection to the list's own handling.
  if (boton == Qt::RightButton) TablaPlanes_Medidor->selectAll();
}

// Nothing is adjusted before the menu shows.
void TDatosMedidor::PopupMenu1Popup() {}
