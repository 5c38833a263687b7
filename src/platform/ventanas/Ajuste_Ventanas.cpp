#include "Ajuste_Ventanas.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QAbstractItemView>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTableView>

#include <algorithm>
#include <vector>

namespace {

// A line of text may lose the blank its font keeps above accents and below descenders.
constexpr int Holgura_Alto = 2;

// Parents that place their children themselves, though not through a layout.
bool Coloca_Sus_Hijos(const QWidget* padre) {
  return qobject_cast<const QTabWidget*>(padre) || qobject_cast<const QTabBar*>(padre) ||
         qobject_cast<const QAbstractScrollArea*>(padre) || qobject_cast<const QToolBar*>(padre) ||
         qobject_cast<const QMenuBar*>(padre) || qobject_cast<const QStatusBar*>(padre) ||
         qobject_cast<const QComboBox*>(padre) || qobject_cast<const QAbstractSpinBox*>(padre) ||
         qobject_cast<const QMdiSubWindow*>(padre) || qobject_cast<const QSplitter*>(padre) ||
         qobject_cast<const QAbstractButton*>(padre) ||
         (padre->parentWidget() && qobject_cast<const QAbstractScrollArea*>(padre->parentWidget()));
}

// Placed by the window's own coordinates: no layout and no managing parent moves it.
bool Por_Coordenadas(const QWidget* w) {
  if (w->isWindow() || w->objectName().startsWith(QLatin1String("qt_"))) return false;
  const QWidget* padre = w->parentWidget();
  if (!padre || Coloca_Sus_Hijos(padre)) return false;
  return !padre->layout() || padre->layout()->indexOf(const_cast<QWidget*>(w)) < 0;
}

// What the fitter adds to a button's room, so that a text that just fits is not drawn against
// the frame.
constexpr int Holgura_Boton = 2;

QSize Necesita(const QWidget* w) {
  QSize n = Sitio_Del_Texto(w);
  if (!n.isEmpty() && (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w)))
    n.rwidth() += Holgura_Boton;
  return n;
}

// Moves the siblings that start at or past `desde` along the growth, on the same row (or column).
void Apartar_Vecinos(QWidget* w, int dx, int dy, const QRect& antes) {
  QWidget* padre = w->parentWidget();
  for (QObject* o : padre->children()) {
    auto* v = qobject_cast<QWidget*>(o);
    if (!v || v == w || v->isWindow() || !Por_Coordenadas(v)) continue;
    const QRect g = v->geometry();
    if (dx > 0 && g.left() >= antes.right() - 1 && g.top() < antes.bottom() && g.bottom() > antes.top())
      v->move(g.x() + dx, g.y());
    if (dy > 0 && g.top() >= antes.bottom() - 1 && g.left() < antes.right() && g.right() > antes.left())
      v->move(v->x(), v->y() + dy);
  }
}

void Poner_Tamano(QWidget* w, QSize s) {
  if (w->minimumSize() == w->maximumSize()) w->setFixedSize(s);
  else {
    w->setMaximumSize(w->maximumSize().expandedTo(s));
    w->resize(s);
  }
}

// What this fitting grew: only their containers grow in turn, so panels a window keeps partly out
// of sight on purpose (a sliding panel) stay as they are.
using Crecidos = QSet<const QWidget*>;

void Crecer(QWidget* w, Crecidos& crecidos) {
  const QSize n = Necesita(w);
  const QSize nuevo = w->size().expandedTo(n);
  if (nuevo == w->size()) return;
  crecidos.insert(w);
  const QRect antes = w->geometry();
  const int dx = nuevo.width() - antes.width(), dy = nuevo.height() - antes.height();
  Qt::Alignment al = Qt::AlignLeft | Qt::AlignVCenter;
  if (auto* l = qobject_cast<QLabel*>(w)) al = l->alignment();
  else if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) al = Qt::AlignCenter;
  int x = antes.x(), y = antes.y();
  if (al & Qt::AlignRight) x -= dx;
  else if (al & Qt::AlignHCenter) x -= dx / 2;
  if (al & Qt::AlignVCenter) y -= dy / 2;
  else if (al & Qt::AlignBottom) y -= dy;
  // Growing to the left stops at a neighbour on its row (a row of tool buttons): the rest of the
  // growth goes to the right, where the neighbours make way.
  if (x < antes.x())
    for (QObject* o : w->parentWidget()->children()) {
      auto* v = qobject_cast<QWidget*>(o);
      if (!v || v == w || v->isWindow() || v->isHidden() || !Por_Coordenadas(v)) continue;
      const QRect g = v->geometry();
      if (g.left() < antes.left() && g.right() >= x && g.top() < antes.bottom() && g.bottom() > antes.top())
        x = std::min(antes.x(), std::max(x, g.right() + 1 + Holgura_Boton));
    }
  x = std::max(0, x);
  y = std::max(0, y);
  Poner_Tamano(w, nuevo);
  w->move(x, y);
  // Neighbours on its row make way for a control that grew to the right; a centred one that grew
  // by more than its share pushes them too.
  const int derecha = (x + nuevo.width()) - antes.right() - 1;
  const int abajo = (y + nuevo.height()) - antes.bottom() - 1;
  Apartar_Vecinos(w, derecha > 2 ? derecha + 2 : 0, abajo > 2 ? abajo : 0, antes);
}

// A container placed by coordinates grows to hold its children; one in a layout asks the layout.
void Contener(QWidget* w, Crecidos& crecidos) {
  QRect hijos;
  for (QObject* o : w->children()) {
    auto* h = qobject_cast<QWidget*>(o);
    if (!h || h->isWindow() || h->isHidden() || !Por_Coordenadas(h) || !crecidos.contains(h)) continue;
    hijos |= h->geometry();
  }
  if (hijos.isNull()) return;
  const QSize necesita(std::max(w->width(), hijos.right() + 1), std::max(w->height(), hijos.bottom() + 1));
  if (necesita == w->size()) return;
  crecidos.insert(w);
  if (w->isWindow() || Por_Coordenadas(w)) {
    Poner_Tamano(w, necesita);
  } else if (w->parentWidget() && w->parentWidget()->layout()) {
    w->setMinimumSize(w->minimumSize().expandedTo(necesita));
  }
}

void Cabeceras(QHeaderView* h, Crecidos& crecidos) {
  if (h->orientation() != Qt::Horizontal || !h->model()) return;
  const int margen = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
  const QFontMetrics fm(h->font());
  int ultima = -1;
  for (int i = 0; i < h->count(); ++i)
    if (!h->isSectionHidden(h->logicalIndex(i))) ultima = h->logicalIndex(i);
  int total = 0;
  for (int i = 0; i < h->count(); ++i) {
    if (h->isSectionHidden(i) || h->sectionSize(i) == 0) continue;
    const QString t = h->model()->headerData(i, Qt::Horizontal).toString();
    int ancho = 0;
    for (const QString& linea : t.split('\n')) ancho = std::max(ancho, fm.horizontalAdvance(linea));
    ancho += 2 * margen + 2;
    const bool estirada = i == ultima && h->stretchLastSection();
    if (!estirada && h->sectionResizeMode(i) == QHeaderView::Interactive && h->sectionSize(i) < ancho)
      h->resizeSection(i, ancho);
    total += estirada ? ancho : std::max(ancho, h->sectionSize(i));
  }
  // Heads that no longer fit their list widen the list.
  auto* vista = qobject_cast<QAbstractItemView*>(h->parentWidget());
  const int falta = vista ? total - vista->viewport()->width() : 0;
  if (!vista || falta <= 0) return;
  if (Por_Coordenadas(vista)) {
    Poner_Tamano(vista, QSize(vista->width() + falta, vista->height()));
    crecidos.insert(vista);
  } else {
    vista->setMinimumWidth(std::max(vista->minimumWidth(), vista->width() + falta));
  }
}

// A bar placed by coordinates whose controls sit in a row grows to the room they ask for, counting
// those it shows only later (a button that appears once connected), rather than the row squeezing
// their texts (longer captions in another language).
void Dar_Sitio_A_Su_Fila(QWidget* w, Crecidos& crecidos) {
  auto* fila = qobject_cast<QBoxLayout*>(w->layout());
  if (!fila || (fila->direction() != QBoxLayout::LeftToRight && fila->direction() != QBoxLayout::RightToLeft))
    return;
  const QMargins m = fila->contentsMargins();
  int ancho = m.left() + m.right(), controles = 0;
  for (int i = 0; i < fila->count(); ++i) {
    QLayoutItem* item = fila->itemAt(i);
    if (QWidget* c = item->widget()) {
      // The row must not give a control less than its text needs, whatever its style suggests.
      const int necesita = Necesita(c).width();
      if (c->minimumWidth() < necesita && c->maximumWidth() >= necesita) c->setMinimumWidth(necesita);
      ancho += std::max({c->sizeHint().width(), c->minimumSizeHint().width(), c->minimumWidth()});
      ++controles;
    } else {
      // A stretch takes its gap too, so the row then fits whatever the style's spacing.
      ancho += item->sizeHint().width();
      ++controles;
    }
  }
  int hueco = fila->spacing();
  if (hueco < 0) hueco = w->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, w);
  if (hueco < 0) hueco = 6;
  if (controles > 1) ancho += (controles - 1) * hueco;
  if (ancho <= w->width()) return;
  Poner_Tamano(w, QSize(ancho, w->height()));
  crecidos.insert(w);
}

void Recorrer(QWidget* w, Crecidos& crecidos) {
  for (QObject* o : w->children())
    if (auto* h = qobject_cast<QWidget*>(o); h && !h->isWindow()) Recorrer(h, crecidos);
  if (auto* h = qobject_cast<QHeaderView*>(w)) Cabeceras(h, crecidos);
  if (Por_Coordenadas(w)) {
    Crecer(w, crecidos);
    Dar_Sitio_A_Su_Fila(w, crecidos);
  }
  // Tabs all in sight, without scroll arrows: a layout then gives a tab widget the room of all
  // its tabs; one placed by coordinates widens.
  if (auto* t = qobject_cast<QTabWidget*>(w); t && !Por_Coordenadas(w)) t->tabBar()->setUsesScrollButtons(false);
  if (auto* t = qobject_cast<QTabWidget*>(w); t && Por_Coordenadas(w)) {
    // Also as wide as its pages grew.
    const int ancho = std::max(t->tabBar()->sizeHint().width() + 4, t->minimumSizeHint().width());
    if (t->width() < ancho) {
      Poner_Tamano(t, QSize(ancho, t->height()));
      crecidos.insert(t);
    }
  }
  if (!Coloca_Sus_Hijos(w)) Contener(w, crecidos);
}

QRect Area_Libre(const QWidget* w) {
  QScreen* pantalla = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  return pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1366, 768);
}

// What the window manager adds around a window: measured once shown, else a usual title bar.
QSize Marco(const QWidget* w) {
  const QSize m = w->frameGeometry().size() - w->size();
  return w->isVisible() && m.height() > 0 ? m : QSize(2, 30);
}

}  // namespace

QSize Sitio_Del_Texto(const QWidget* w) {
  if (!w) return {};
  const QFontMetrics fm = w->fontMetrics();
  QStyle* estilo = w->style();
  const int marco = estilo->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    if (l->text().trimmed().isEmpty() || !l->pixmap().isNull()) return {};
    if (l->wordWrap()) return QSize(0, l->heightForWidth(l->width()) - Holgura_Alto);
    return l->sizeHint() - QSize(0, Holgura_Alto);
  }
  if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
    auto* b = static_cast<const QAbstractButton*>(w);
    if (b->text().isEmpty()) return {};
    const QSize texto = fm.size(Qt::TextShowMnemonic, b->text());
    const int indicador =
        estilo->pixelMetric(qobject_cast<const QCheckBox*>(w) ? QStyle::PM_IndicatorHeight
                                                              : QStyle::PM_ExclusiveIndicatorHeight,
                            nullptr, w);
    return QSize(b->sizeHint().width(), std::max(indicador, texto.height() - Holgura_Alto));
  }
  if (auto* t = qobject_cast<const QToolButton*>(w)) {
    if (t->text().isEmpty() || t->toolButtonStyle() == Qt::ToolButtonIconOnly) return {};
    const QSize texto = fm.size(Qt::TextShowMnemonic, t->text());
    const QSize icono = t->icon().isNull() ? QSize() : t->iconSize();
    QSize c = texto;
    if (t->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
      c = QSize(std::max(icono.width(), texto.width()), icono.height() + 4 + texto.height());
    else if (t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
      c = QSize(icono.width() + 4 + texto.width(), std::max(icono.height(), texto.height()));
    // A style that pads its tool buttons more than their frame elides the text below its own
    // width: that width counts too.
    return QSize(std::max(c.width() + 2 * marco, t->sizeHint().width()), c.height() + 2 * marco - Holgura_Alto);
  }
  if (auto* b = qobject_cast<const QPushButton*>(w)) {
    if (b->text().isEmpty()) return {};
    // The style's margins around the contents, without the minimum width it gives every button.
    QSize c = fm.size(Qt::TextShowMnemonic, b->text());
    if (!b->icon().isNull())
      c = QSize(c.width() + b->iconSize().width() + 4, std::max(c.height(), b->iconSize().height()));
    if (b->menu()) c.rwidth() += estilo->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, w);
    const int margen = estilo->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) + 2 * marco;
    return QSize(c.width() + margen, c.height() + 2 * marco - Holgura_Alto);
  }
  if (auto* g = qobject_cast<const QGroupBox*>(w)) {
    if (g->title().isEmpty()) return {};
    int ancho = fm.size(Qt::TextShowMnemonic, g->title()).width() + 2 * fm.averageCharWidth();
    if (g->isCheckable())
      ancho += estilo->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
               estilo->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
    return QSize(ancho, fm.height() - Holgura_Alto);
  }
  return {};
}

void Ajustar_Textos(QWidget* raiz) {
  if (!raiz) return;
  // Twice: a container grown on the first pass lets its neighbours' texts be measured in place.
  Crecidos crecidos;
  Recorrer(raiz, crecidos);
  Recorrer(raiz, crecidos);
}

void Desplazar_Si_No_Cabe(QWidget* ventana, int arriba, int abajo) {
  if (!ventana) return;
  const QRect libre = Area_Libre(ventana);
  const int sobra = ventana->height() + Marco(ventana).height() - libre.height();
  if (sobra <= 0 || abajo - arriba <= sobra) return;
  std::vector<QWidget*> dentro, debajo;
  for (QObject* o : ventana->children()) {
    auto* v = qobject_cast<QWidget*>(o);
    if (!v || v->isWindow() || !Por_Coordenadas(v)) continue;
    if (v->y() >= arriba && v->geometry().bottom() < abajo) dentro.push_back(v);
    else if (v->y() >= abajo) debajo.push_back(v);
  }
  auto* area = new QScrollArea(ventana);
  area->setObjectName(QStringLiteral("Desplazable"));
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setWidgetResizable(false);
  auto* contenido = new QWidget;
  contenido->setObjectName(QStringLiteral("Desplazable_Contenido"));
  contenido->setAutoFillBackground(false);
  area->viewport()->setAutoFillBackground(false);
  const int barra = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
  contenido->resize(ventana->width(), abajo - arriba);
  for (QWidget* v : dentro) {
    const QPoint p = v->pos();
    const bool oculto = v->isHidden();
    v->setParent(contenido);
    v->move(p.x(), p.y() - arriba);
    v->setHidden(oculto);
  }
  area->setWidget(contenido);
  area->setGeometry(0, arriba, ventana->width() + barra, abajo - arriba - sobra);
  area->lower();
  area->show();
  for (QWidget* v : debajo) v->move(v->x(), v->y() - sobra);
  const QSize nuevo(ventana->width() + barra, ventana->height() - sobra);
  if (ventana->minimumSize() == ventana->maximumSize()) ventana->setFixedSize(nuevo);
  else {
    ventana->setMinimumSize(ventana->minimumSize().boundedTo(nuevo));
    ventana->resize(nuevo);
  }
}

void Encajar_En_Pantalla(QWidget* ventana) {
  if (!ventana) return;
  const QRect libre = Area_Libre(ventana);
  const QSize marco = Marco(ventana);
  const QSize cabe = (libre.size() - marco).boundedTo(ventana->size());
  if (cabe != ventana->size()) {
    ventana->setMinimumSize(ventana->minimumSize().boundedTo(cabe));
    ventana->resize(cabe);
  }
  QRect f(ventana->pos(), ventana->size() + marco);
  if (f.right() > libre.right()) f.moveRight(libre.right());
  if (f.bottom() > libre.bottom()) f.moveBottom(libre.bottom());
  if (f.left() < libre.left()) f.moveLeft(libre.left());
  if (f.top() < libre.top()) f.moveTop(libre.top());
  if (f.topLeft() != ventana->pos()) ventana->move(f.topLeft());
}

void Encajar_En_Area(QMdiSubWindow* marco) {
  if (!marco || !marco->mdiArea() || marco->isMaximized() || marco->isMinimized()) return;
  const QRect area = marco->mdiArea()->viewport()->rect();
  QRect g = marco->geometry();
  if (g.width() > area.width() || g.height() > area.height()) {
    g.setSize(g.size().boundedTo(area.size()));
    marco->resize(g.size());
  }
  if (g.right() > area.right()) g.moveRight(area.right());
  if (g.bottom() > area.bottom()) g.moveBottom(area.bottom());
  if (g.left() < 0) g.moveLeft(0);
  if (g.top() < 0) g.moveTop(0);
  if (g.topLeft() != marco->pos()) marco->move(g.topLeft());
}

namespace {

// Fits every window as it first shows, and every document window's frame into its area.
class Ajuste_Al_Mostrar : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return false;
    if (auto* marco = qobject_cast<QMdiSubWindow*>(w)) {
      Ajustar_Textos(marco);
      // The frame holds what grew in its window.
      if (marco->layout()) marco->layout()->activate();
      marco->resize(marco->size().expandedTo(marco->minimumSizeHint()));
      Encajar_En_Area(marco);
    } else if (w->isWindow() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog ||
                                 w->windowType() == Qt::Tool || w->windowType() == Qt::SplashScreen)) {
      Ajustar_Textos(w);
      if (!w->isMaximized() && !w->isFullScreen()) Encajar_En_Pantalla(w);
    }
    return false;
  }
};

}  // namespace

void Instalar_Ajuste_Ventanas() {
  static Ajuste_Al_Mostrar* filtro = nullptr;
  if (filtro || !qApp) return;
  filtro = new Ajuste_Al_Mostrar(qApp);
  qApp->installEventFilter(filtro);
}
