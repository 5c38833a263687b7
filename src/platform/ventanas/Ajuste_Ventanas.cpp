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
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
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
#include <cmath>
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

// `w` is placed by `capa` or by a layout nested in it (a row of buttons in a grid).
bool En_Capa(const QLayout* capa, const QWidget* w) {
  if (!capa) return false;
  if (capa->indexOf(const_cast<QWidget*>(w)) >= 0) return true;
  for (int i = 0; i < capa->count(); ++i)
    if (En_Capa(capa->itemAt(i)->layout(), w)) return true;
  return false;
}

// Placed by the window's own coordinates: no layout and no managing parent moves it.
bool Por_Coordenadas(const QWidget* w) {
  if (w->isWindow() || w->objectName().startsWith(QLatin1String("qt_"))) return false;
  const QWidget* padre = w->parentWidget();
  if (!padre || Coloca_Sus_Hijos(padre)) return false;
  return !En_Capa(padre->layout(), w);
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

// What the fitter grew or moved carries this mark: a document window's view makes room for it.
const char* const Ajustado = "Ajuste_Ventanas_Ajustado";
void Marcar(QWidget* w) { w->setProperty(Ajustado, true); }

// What this fitting grew or moved: only their containers grow in turn, so panels a window keeps
// partly out of sight on purpose (a sliding panel) stay as they are.
using Crecidos = QSet<const QWidget*>;

// Moves the siblings that start at or past `desde` along the growth, on the same row (or column).
void Apartar_Vecinos(QWidget* w, int dx, int dy, const QRect& antes, Crecidos& crecidos) {
  QWidget* padre = w->parentWidget();
  for (QObject* o : padre->children()) {
    auto* v = qobject_cast<QWidget*>(o);
    if (!v || v == w || v->isWindow() || !Por_Coordenadas(v)) continue;
    const QRect g = v->geometry();
    if (dx > 0 && g.left() >= antes.right() - 1 && g.top() < antes.bottom() && g.bottom() > antes.top()) {
      v->move(g.x() + dx, g.y());
      Marcar(v);
      crecidos.insert(v);
    }
    if (dy > 0 && g.top() >= antes.bottom() - 1 && g.left() < antes.right() && g.right() > antes.left()) {
      v->move(v->x(), v->y() + dy);
      Marcar(v);
      crecidos.insert(v);
    }
  }
}

void Poner_Tamano(QWidget* w, QSize s) {
  if (w->minimumSize() == w->maximumSize()) w->setFixedSize(s);
  else {
    w->setMaximumSize(w->maximumSize().expandedTo(s));
    w->resize(s);
  }
}


// A memo box that cannot show its lines whole within `cabe` takes what it can and scrolls to the
// rest; a scroll bar one way takes room the other way.
QSize Desplazar_Memo(QPlainTextEdit* m, QSize quiere, QSize necesita, QSize cabe) {
  const int barra = m->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m);
  QSize tendra = quiere.boundedTo(cabe);
  const bool baja = tendra.height() < necesita.height();
  if (baja) tendra.setWidth(std::min(cabe.width(), std::max(tendra.width(), necesita.width() + barra)));
  const bool cruza = tendra.width() < necesita.width() + (baja ? barra : 0);
  if (cruza) tendra.setHeight(std::min(cabe.height(), std::max(tendra.height(), necesita.height() + barra)));
  if (cruza) m->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  if (baja || tendra.height() < necesita.height() + (cruza ? barra : 0))
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return tendra;
}

// A text of several lines reads from its top: more lines go below it.
bool Varias_Lineas(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->wordWrap() || l->text().contains(QLatin1Char('\n'));
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text().contains(QLatin1Char('\n'));
  return qobject_cast<const QPlainTextEdit*>(w) != nullptr;
}

void Crecer(QWidget* w, Crecidos& crecidos) {
  const QSize n = Necesita(w);
  QSize nuevo = w->size().expandedTo(n);
  auto* memo = qobject_cast<QPlainTextEdit*>(w);
  if (memo && memo->isHidden()) {
    // One shown later (a box of notes opened by a button) does not grow its panel: it stays
    // within it and scrolls beyond it.
    const QRect panel = w->parentWidget()->rect();
    nuevo = Desplazar_Memo(memo, nuevo, n, QSize(panel.right() + 1 - w->x(), panel.bottom() + 1 - w->y()));
  }
  if (nuevo == w->size()) return;
  crecidos.insert(w);
  Marcar(w);
  const QRect antes = w->geometry();
  const int dx = nuevo.width() - antes.width(), dy = nuevo.height() - antes.height();
  Qt::Alignment al = Qt::AlignLeft | Qt::AlignVCenter;
  if (auto* l = qobject_cast<QLabel*>(w)) al = l->alignment();
  else if (auto* e = qobject_cast<QLineEdit*>(w)) al = e->alignment();
  else if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) al = Qt::AlignCenter;
  if (Varias_Lineas(w)) al = (al & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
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
  Apartar_Vecinos(w, derecha > 0 ? derecha + 2 : 0, abajo > 0 ? abajo : 0, antes, crecidos);
}

// A container placed by coordinates grows to hold its children; one in a layout asks the layout.
// A panel that grew past the right edge of its window, where the window cannot grow that far
// within the screen, moves left into free room on its rows (a panel kept against the window's
// right edge).
void Hacia_La_Izquierda(QWidget* w) {
  QWidget* ventana = w->parentWidget();
  if (!ventana || !ventana->isWindow()) return;
  const int sobra = w->geometry().right() + 1 - (ventana->width() + std::max(0, Sitio_Libre_A_Lo_Ancho(ventana)));
  if (sobra <= 0) return;
  int izquierda = 0;
  for (QObject* o : ventana->children()) {
    auto* v = qobject_cast<QWidget*>(o);
    if (!v || v == w || v->isWindow() || v->isHidden() || !Por_Coordenadas(v)) continue;
    const QRect g = v->geometry();
    if (g.right() < w->x() && g.top() <= w->geometry().bottom() && g.bottom() >= w->y())
      izquierda = std::max(izquierda, g.right() + 1 + Holgura_Boton);
  }
  w->move(std::max(izquierda, w->x() - sobra), w->y());
}

// What spanned a container that grew (the frame drawn around it, a header strip across it) spans
// it still.
void Estirar_Lo_Que_Lo_Cubria(QWidget* w, QSize antes, const Crecidos& crecidos) {
  constexpr int Borde = 3;
  const int dx = w->width() - antes.width(), dy = w->height() - antes.height();
  for (QObject* o : w->children()) {
    auto* h = qobject_cast<QWidget*>(o);
    if (!h || h->isWindow() || !Por_Coordenadas(h) || crecidos.contains(h)) continue;
    const QRect g = h->geometry();
      const bool ancho = dx > 0 && g.left() <= Borde && g.right() >= antes.width() - 1 - Borde;
    const bool alto = dy > 0 && g.top() <= Borde && g.bottom() >= antes.height() - 1 - Borde;
    if (ancho || alto) Poner_Tamano(h, g.size() + QSize(ancho ? dx : 0, alto ? dy : 0));
  }
}

// After a window narrowed: what now reaches past its right edge moves left where it can.
void Recoger_A_La_Izquierda(QWidget* ventana) {
  for (QObject* o : ventana->children())
    if (auto* v = qobject_cast<QWidget*>(o); v && !v->isWindow() && !v->isHidden() && Por_Coordenadas(v) &&
                                              v->geometry().right() >= ventana->width())
      Hacia_La_Izquierda(v);
}

void Contener(QWidget* w, Crecidos& crecidos) {
  const bool vista_documento =
      w->parentWidget() && dynamic_cast<const Vista_Desplazable*>(w->parentWidget()->parentWidget());
  QRect hijos;
  for (QObject* o : w->children()) {
    auto* h = qobject_cast<QWidget*>(o);
    // Hidden panels too: one shown later in its place (a step of a guide, an editor's side panel)
    // must fit. A hidden control is placed when it shows.
    if (!h || h->isWindow() || !Por_Coordenadas(h) || !crecidos.contains(h)) continue;
    if (h->isHidden() && !h->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) continue;
    // A document window's view holds what shows: a panel the window shows later (the data-log
    // window's certification guide, its map) comes with the size the window asks for then.
    if (h->isHidden() && vista_documento) continue;
    hijos |= h->geometry();
  }
  if (hijos.isNull()) return;
  const QSize necesita(std::max(w->width(), hijos.right() + 1), std::max(w->height(), hijos.bottom() + 1));
  if (necesita == w->size()) return;
  crecidos.insert(w);
  Marcar(w);
  // The contents of a scrolled band grow too: the band scrolls to what grew.
  auto* area = w->parentWidget() ? qobject_cast<QScrollArea*>(w->parentWidget()->parentWidget()) : nullptr;
  if (w->isWindow() || Por_Coordenadas(w) || (area && area->widget() == w && !area->widgetResizable())) {
    const QSize antes = w->size();
    Poner_Tamano(w, necesita);
    Estirar_Lo_Que_Lo_Cubria(w, antes, crecidos);
    if (Por_Coordenadas(w)) Hacia_La_Izquierda(w);
  } else if (w->parentWidget() && En_Capa(w->parentWidget()->layout(), w)) {
    // Its layout gives it the room its children need.
    w->setMinimumSize(w->minimumSize().expandedTo(QSize(hijos.right() + 1, hijos.bottom() + 1)));
  }
}

// The width a column head's text needs (its longest line), with the head's margins.
int Ancho_Cabecera(const QHeaderView* h, int i) {
  const int margen = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
  const QFontMetrics fm(h->font());
  int ancho = 0;
  for (const QString& linea : h->model()->headerData(i, h->orientation()).toString().split('\n'))
    ancho = std::max(ancho, fm.horizontalAdvance(linea));
  return ancho + 2 * margen + 2;
}

void Cabeceras(QHeaderView* h, Crecidos& crecidos) {
  if (h->orientation() != Qt::Horizontal || !h->model()) return;
  int ultima = -1;
  for (int i = 0; i < h->count(); ++i)
    if (!h->isSectionHidden(h->logicalIndex(i))) ultima = h->logicalIndex(i);
  int total = 0;
  for (int i = 0; i < h->count(); ++i) {
    if (h->isSectionHidden(i) || h->sectionSize(i) == 0) continue;
    const int ancho = Ancho_Cabecera(h, i);
    const bool estirada = i == ultima && h->stretchLastSection();
    if (!estirada && h->sectionResizeMode(i) == QHeaderView::Interactive && h->sectionSize(i) < ancho)
      h->resizeSection(i, ancho);
    total += estirada ? ancho : std::max(ancho, h->sectionSize(i));
  }
  // Heads that no longer fit their list widen the list, as far as its panel leaves room; beyond
  // that the list scrolls across to them.
  auto* vista = qobject_cast<QAbstractItemView*>(h->parentWidget());
  int falta = vista ? total - vista->viewport()->width() : 0;
  if (!vista || falta <= 0) return;
  if (Por_Coordenadas(vista)) {
    const QWidget* panel = vista->parentWidget();
    if (!panel->isWindow()) falta = std::min(falta, std::max(0, panel->width() - vista->geometry().right() - 1));
    if (vista->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
      vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (falta > 0) {
      Poner_Tamano(vista, QSize(vista->width() + falta, vista->height()));
      crecidos.insert(vista);
      Marcar(vista);
    }
    if (total > vista->viewport()->width()) Ajustar_Columnas(vista);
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
  Marcar(w);
}

void Recorrer(QWidget* w, Crecidos& crecidos) {
  for (QObject* o : w->children())
    if (auto* h = qobject_cast<QWidget*>(o); h && !h->isWindow()) Recorrer(h, crecidos);
  if (auto* h = qobject_cast<QHeaderView*>(w)) Cabeceras(h, crecidos);
  if (Por_Coordenadas(w)) {
    Crecer(w, crecidos);
    Dar_Sitio_A_Su_Fila(w, crecidos);
  }
  // A button, an edit or a list box a layout places gets from it the room its text needs,
  // whatever its style suggests.
  if ((qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w) || qobject_cast<QLineEdit*>(w) ||
       qobject_cast<QComboBox*>(w)) &&
      !Por_Coordenadas(w) &&
      w->parentWidget() && En_Capa(w->parentWidget()->layout(), w)) {
    const int n = Necesita(w).width();
    if (n > w->sizeHint().width() && n > w->minimumWidth() && n <= w->maximumWidth()) w->setMinimumWidth(n);
  }
  // Tabs all in sight, without scroll arrows: a layout then gives a tab widget the room of all
  // its tabs; one placed by coordinates widens, as far as its panel leaves room and its window
  // stays within the screen's width, and scrolls its tabs beyond that.
  if (auto* t = qobject_cast<QTabWidget*>(w); t && !Por_Coordenadas(w)) t->tabBar()->setUsesScrollButtons(false);
  if (auto* t = qobject_cast<QTabWidget*>(w); t && Por_Coordenadas(w)) {
    // Also as wide as its pages grew.
    const int pestanhas = t->tabBar()->sizeHint().width() + 4;
    int ancho = std::max(pestanhas, t->minimumSizeHint().width());
    if (t->width() < ancho) {
      const int panel = t->parentWidget()->isWindow() ? ancho : t->parentWidget()->width() - t->x();
      const int cabe = std::max(t->width(), std::min(panel, t->width() + Sitio_Libre_A_Lo_Ancho(t->window())));
      if (ancho > cabe && pestanhas > cabe) {
        t->tabBar()->setUsesScrollButtons(true);
        ancho = std::max(cabe, t->width());
      }
      Poner_Tamano(t, QSize(ancho, t->height()));
      crecidos.insert(t);
      Marcar(t);
    }
  }
  if (!Coloca_Sus_Hijos(w)) Contener(w, crecidos);
}

QRect Area_Libre(const QWidget* w) {
  QScreen* pantalla = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  return pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1366, 768);
}

QMargins Margenes(const QWidget* w) { return Margenes_Marco(w->geometry(), w->frameGeometry()); }

QSize Marco(const QWidget* w) {
  const QMargins m = Margenes(w);
  return QSize(m.left() + m.right(), m.top() + m.bottom());
}

// The part of a window between two heights that scrolls where the window does not fit: its
// band, kept on the window so that each fit sizes the area again.
const char* const Banda_Arriba = "Ajuste_Ventanas_Banda_Arriba";
// The frame a window was last fitted for; the size a document window's frame had before its
// area shrank it; a document window's frame has been sized once.
const char* const Marco_Usado = "Ajuste_Ventanas_Marco_Usado";
const char* const Tamano_Querido = "Ajuste_Ventanas_Tamano_Querido";
const char* const Mostrado = "Ajuste_Ventanas_Mostrado";
// The size a top-level window had when it was last fitted into the screen.
const char* const Tamano_Encajado = "Ajuste_Ventanas_Tamano_Encajado";
const char* const Banda_Abajo = "Ajuste_Ventanas_Banda_Abajo";

void Poner_Tamano_Ventana(QWidget* ventana, QSize nuevo) {
  if (ventana->minimumSize() == ventana->maximumSize()) {
    ventana->setFixedSize(nuevo);
  } else {
    ventana->setMinimumSize(ventana->minimumSize().boundedTo(nuevo));
    ventana->resize(nuevo);
  }
}

QScrollArea* Crear_Banda(QWidget* ventana, int arriba, int abajo) {
  std::vector<QWidget*> dentro;
  for (QObject* o : ventana->children()) {
    auto* v = qobject_cast<QWidget*>(o);
    if (!v || v->isWindow() || !Por_Coordenadas(v)) continue;
    if (v->y() >= arriba && v->geometry().bottom() < abajo) dentro.push_back(v);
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
  contenido->resize(ventana->width(), abajo - arriba);
  for (QWidget* v : dentro) {
    const QPoint p = v->pos();
    const bool oculto = v->isHidden();
    v->setParent(contenido);
    v->move(p.x(), p.y() - arriba);
    v->setHidden(oculto);
  }
  area->setWidget(contenido);
  area->setGeometry(0, arriba, ventana->width(), abajo - arriba);
  area->lower();
  area->show();
  return area;
}

// Sizes the window's scrolled band for its screen and frame: the band shows whole where the
// window fits, else as much of it as makes the window fit, with a scroll bar beside it (and
// below it where the window is also wider than the screen).
void Ajustar_Banda(QWidget* ventana) {
  const QVariant arriba_v = ventana->property(Banda_Arriba), abajo_v = ventana->property(Banda_Abajo);
  if (!arriba_v.isValid() || !abajo_v.isValid()) return;
  const int arriba = arriba_v.toInt(), abajo = abajo_v.toInt();
  const QSize marco = Marco(ventana);
  const QSize libre = Area_Libre(ventana).size() - marco;
  auto* area = ventana->findChild<QScrollArea*>(QStringLiteral("Desplazable"), Qt::FindDirectChildrenOnly);
  if (!area) {
    const int sobra = ventana->height() - libre.height();
    if ((sobra <= 0 || abajo - arriba <= sobra) && ventana->width() <= libre.width()) return;
    area = Crear_Banda(ventana, arriba, abajo);
  }
  QWidget* contenido = area->widget();
  const int entera = contenido->height(), antes = area->height();
  const int resto = ventana->height() - antes;
  const int barra = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
  // Some of the band stays in sight however small the screen.
  const int minima = std::min(entera, 3 * ventana->fontMetrics().height());
  int alto = std::clamp(libre.height() - resto, minima, entera);
  int ancho = std::min(contenido->width() + (alto < entera ? barra : 0), libre.width());
  const bool cruza = ancho < contenido->width() + (alto < entera ? barra : 0);
  if (cruza) {
    // The bar below takes its height from the band.
    alto = std::clamp(libre.height() - resto - barra, minima, entera);
    ancho = std::min(contenido->width() + (alto < entera ? barra : 0), libre.width());
  }
  area->setHorizontalScrollBarPolicy(cruza ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  const int alto_area = alto + (cruza ? barra : 0);
  if (alto_area == antes && ancho == area->width()) return;
  const int debajo = area->geometry().bottom();
  for (QObject* o : ventana->children()) {
    auto* v = qobject_cast<QWidget*>(o);
    if (v && v != area && !v->isWindow() && Por_Coordenadas(v) && v->y() >= debajo)
      v->move(v->x(), v->y() + alto_area - antes);
  }
  area->setGeometry(0, arriba, ancho, alto_area);
  Poner_Tamano_Ventana(ventana, QSize(ancho, resto + alto_area));
  Recoger_A_La_Izquierda(ventana);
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
    // A button of icons only shows its text where it has no icon.
    if (t->text().isEmpty() || (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull())) return {};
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
  if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) {
    // Its lines, in the directions it does not scroll.
    auto* capa = qobject_cast<QPlainTextDocumentLayout*>(m->document()->documentLayout());
    const bool ancho_fijo =
        m->lineWrapMode() == QPlainTextEdit::NoWrap && m->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    const bool alto_fijo = m->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    if (!capa || m->document()->isEmpty() || (!ancho_fijo && !alto_fijo)) return {};
    const QFontMetricsF letra(m->font());
    const qreal bordes = 2 * (m->document()->documentMargin() + m->frameWidth());
    // Its lines laid out as the box lays them out at its width (wrapped where it wraps), not as
    // its own layout last saw them: a box in a panel not shown yet has not been laid out at its
    // width.
    QTextOption opcion = m->document()->defaultTextOption();
    opcion.setWrapMode(m->lineWrapMode() == QPlainTextEdit::NoWrap ? QTextOption::NoWrap : m->wordWrapMode());
    const qreal ancho_lineas = std::max<qreal>(1, m->width() - bordes);
    qreal ancho = 0, alto = 0;
    for (QTextBlock b = m->document()->begin(); b.isValid(); b = b.next()) {
      QTextLayout lineas(b.text(), m->font());
      lineas.setTextOption(opcion);
      lineas.beginLayout();
      for (QTextLine l = lineas.createLine(); l.isValid(); l = lineas.createLine()) {
        l.setLeadingIncluded(true);
        l.setLineWidth(ancho_lineas);
        alto += l.height();
      }
      lineas.endLayout();
      ancho = std::max(ancho, letra.horizontalAdvance(b.text()));
    }
    // A box that scrolls down gives its bar the room beside its lines.
    const bool baja = !alto_fijo && alto + bordes > m->height();
    const int barra = baja ? m->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m) : 0;
    return QSize(ancho_fijo ? int(std::ceil(ancho + bordes)) + 1 + barra : 0,
                 alto_fijo ? int(std::ceil(alto + bordes)) : 0);
  }
  if (auto* e = qobject_cast<const QLineEdit*>(w)) {
    // Its value whole, as the edit lays its line out inside its frame and margins; a value wider
    // than that is cut, and a read-only edit cannot even be scrolled to the rest.
    const QString texto = e->displayText();
    if (texto.isEmpty() || e->echoMode() != QLineEdit::Normal) return {};
    QStyleOptionFrame opcion;
    opcion.initFrom(e);
    opcion.rect = e->contentsRect();
    opcion.lineWidth = e->hasFrame() ? estilo->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, e) : 0;
    const QMargins margenes = e->textMargins();
    // The edit keeps two pixels on each side of its line and one for the cursor after the text.
    constexpr int Margen_Linea = 2, Cursor = 1;
    const int linea = estilo->subElementRect(QStyle::SE_LineEditContents, &opcion, e).width() - margenes.left() -
                      margenes.right() - 2 * Margen_Linea;
    const int texto_ancho = int(std::ceil(QFontMetricsF(e->font()).horizontalAdvance(texto))) + Cursor;
    return QSize(e->width() - linea + texto_ancho, 0);
  }
  if (auto* c = qobject_cast<const QComboBox*>(w)) {
    // Whichever of its items is chosen shows whole.
    if (c->count() == 0 || c->isEditable()) return {};
    int ancho = 0;
    for (int i = 0; i < c->count(); ++i) {
      int a = fm.horizontalAdvance(c->itemText(i));
      if (!c->itemIcon(i).isNull()) a += c->iconSize().width() + 4;
      ancho = std::max(ancho, a);
    }
    QStyleOptionComboBox opcion;
    opcion.initFrom(c);
    opcion.editable = false;
    opcion.frame = c->hasFrame();
    opcion.iconSize = c->iconSize();
    return QSize(estilo->sizeFromContents(QStyle::CT_ComboBox, &opcion, QSize(ancho, fm.height()), c).width(), 0);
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
  ventana->setProperty(Banda_Arriba, arriba);
  ventana->setProperty(Banda_Abajo, abajo);
  Ajustar_Banda(ventana);
}

QMargins Margenes_Marco(QRect ventana, QRect marco) {
  const QMargins medido = marco.contains(ventana) ? QMargins(ventana.left() - marco.left(), ventana.top() - marco.top(),
                                                             marco.right() - ventana.right(),
                                                             marco.bottom() - ventana.bottom())
                                                  : QMargins();
  // A frame with a title bar in it is the window manager's. Before one has framed the window, or
  // without one (the frame is the window, or the platform's own thin border), a usual title bar
  // and borders are counted around what the platform adds.
  constexpr int Barra_Titulo_Minima = 10;
  if (medido.top() >= Barra_Titulo_Minima) return medido;
  const QMargins usual(1, 29, 1, 1);
  return QMargins(std::max(medido.left(), usual.left()), usual.top(), std::max(medido.right(), usual.right()),
                  std::max(medido.bottom(), usual.bottom()));
}

void Encajar_En_Pantalla(QWidget* ventana) {
  if (!ventana) return;
  const QRect libre = Area_Libre(ventana);
  const QMargins m = Margenes(ventana);
  const QSize cabe = (libre.size() - QSize(m.left() + m.right(), m.top() + m.bottom())).boundedTo(ventana->size());
  if (cabe != ventana->size()) {
    ventana->setMinimumSize(ventana->minimumSize().boundedTo(cabe));
    ventana->resize(cabe);
    if (!ventana->layout()) Recoger_A_La_Izquierda(ventana);
  }
  // The window's own rectangle, then with the frame around it, moved into the free area.
  QRect g(ventana->geometry().topLeft(), ventana->size());
  QRect f = g.marginsAdded(m);
  if (f.right() > libre.right()) f.moveRight(libre.right());
  if (f.bottom() > libre.bottom()) f.moveBottom(libre.bottom());
  if (f.left() < libre.left()) f.moveLeft(libre.left());
  if (f.top() < libre.top()) f.moveTop(libre.top());
  const QPoint dentro = f.marginsRemoved(m).topLeft();
  // A window moves by its frame's corner: where the frame is not known yet (not shown under a
  // window manager), that corner is where the frame will be.
  const QPoint esquina = ventana->geometry().topLeft() - ventana->frameGeometry().topLeft();
  const QPoint a = dentro - (esquina.isNull() ? QPoint(m.left(), m.top()) : esquina);
  if (a != ventana->pos()) ventana->move(a);
}

QSize Tamano_Con_Ajustes(const QWidget* ventana, QSize vista) {
  const QRect dentro(QPoint(0, 0), vista);
  QRect r = dentro;
  for (QObject* o : ventana->children()) {
    auto* h = qobject_cast<QWidget*>(o);
    if (!h || h->isWindow() || h->isHidden() || !h->property(Ajustado).toBool()) continue;
    if (dentro.contains(h->geometry().topLeft())) r |= h->geometry();
  }
  return r.size();
}

int Sitio_Libre_A_Lo_Ancho(const QWidget* ventana) {
  if (!ventana) return 0;
  const QWidget* v = ventana->window();
  return Area_Libre(v).width() - Marco(v).width() - v->width();
}

void Ajustar_Columnas(QWidget* lista) {
  auto* vista = qobject_cast<QAbstractItemView*>(lista);
  auto* arbol = qobject_cast<QTreeView*>(lista);
  auto* tabla = qobject_cast<QTableView*>(lista);
  QHeaderView* h = arbol ? arbol->header() : tabla ? tabla->horizontalHeader() : nullptr;
  if (!vista || !h || !h->model()) return;
  int total = 0;
  for (int i = 0; i < h->count(); ++i) {
    if (h->isSectionHidden(i)) continue;
    total += std::max(h->sectionSize(i), Ancho_Cabecera(h, i));
  }
  // Where the heads take more than the list's width, the last column keeps its own width rather
  // than the little the others leave it.
  if (total > vista->viewport()->width()) h->setStretchLastSection(false);
  for (int i = 0; i < h->count(); ++i) {
    if (h->isSectionHidden(i) || h->sectionResizeMode(i) != QHeaderView::Interactive) continue;
    if (const int ancho = Ancho_Cabecera(h, i); h->sectionSize(i) < ancho) h->resizeSection(i, ancho);
  }
  if (vista->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
    vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void Encajar_En_Area(QMdiSubWindow* marco, int ancho) {
  if (!marco || !marco->mdiArea() || marco->isMinimized()) return;
  const QRect area = marco->mdiArea()->viewport()->rect();
  if (area.isEmpty()) return;
  // A maximised frame is its area, whatever its window asks for: the window fills it, or scrolls
  // within it.
  if (marco->isMaximized()) {
    if (marco->geometry() != area) marco->setGeometry(area);
    return;
  }
  // Back towards the size it had before an area too small for it shrank it.
  const QSize queria = marco->property(Tamano_Querido).toSize();
  QSize quiere = queria.isValid() ? queria : marco->size();
  if (ancho > 0) quiere.setWidth(ancho);
  QSize cabe = quiere.boundedTo(area.size());
  // Where its window scrolls one way, the scroll bar takes room the other way: the frame gives it
  // that room while the area has it.
  const int barra = marco->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, marco);
  if (cabe.height() < quiere.height() && cabe.width() == quiere.width())
    cabe.setWidth(std::min(area.width(), cabe.width() + barra));
  else if (cabe.width() < quiere.width() && cabe.height() == quiere.height())
    cabe.setHeight(std::min(area.height(), cabe.height() + barra));
  marco->setProperty(Tamano_Querido, cabe != quiere ? QVariant(quiere) : QVariant());
  QRect g(marco->pos(), cabe);
  if (cabe != marco->size()) marco->resize(cabe);
  if (g.right() > area.right()) g.moveRight(area.right());
  if (g.bottom() > area.bottom()) g.moveBottom(area.bottom());
  if (g.left() < 0) g.moveLeft(0);
  if (g.top() < 0) g.moveTop(0);
  if (g.topLeft() != marco->pos()) marco->move(g.topLeft());
}

Vista_Desplazable::Vista_Desplazable(QWidget* contenido, QWidget* padre) : QScrollArea(padre) {
  setObjectName(QStringLiteral("Vista_Desplazable"));
  setFrameShape(QFrame::NoFrame);
  setWidget(contenido);
  setWidgetResizable(false);
  setBackgroundRole(contenido->backgroundRole());
  // A frame around it shows the contents' caption and icon.
  setWindowTitle(contenido->windowTitle());
  setWindowIcon(contenido->windowIcon());
}

bool Vista_Desplazable::eventFilter(QObject* o, QEvent* e) {
  if (o == widget() && e->type() == QEvent::WindowTitleChange) setWindowTitle(widget()->windowTitle());
  if (o == widget() && e->type() == QEvent::WindowIconChange) setWindowIcon(widget()->windowIcon());
  return QScrollArea::eventFilter(o, e);
}

QSize Vista_Desplazable::Tamano_Contenido() const {
  const QWidget* c = widget();
  if (!c) return {};
  const QSize pide = c->sizeHint();
  return (pide.isValid() ? pide : c->size()).expandedTo(c->minimumSizeHint()).expandedTo(c->minimumSize());
}

void Vista_Desplazable::Colocar() {
  // The contents keep the size they ask for; the area gives them more when it has it.
  if (QWidget* c = widget()) {
    const QSize s = viewport()->size().expandedTo(Tamano_Contenido());
    if (s != c->size()) c->resize(s);
  }
}

QSize Vista_Desplazable::sizeHint() const {
  return widget() ? Tamano_Contenido() + QSize(2 * frameWidth(), 2 * frameWidth()) : QScrollArea::sizeHint();
}

QSize Vista_Desplazable::minimumSizeHint() const {
  // However small: the contents scroll.
  const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return QSize(3 * barra, 3 * barra);
}

void Vista_Desplazable::Ajustar() {
  updateGeometry();
  Colocar();
}

void Vista_Desplazable::closeEvent(QCloseEvent* e) {
  if (widget() && !widget()->close()) e->ignore();
  else e->accept();
}

Vista_Desplazable* Vista_De(const QWidget* contenido) {
  const QWidget* viewport = contenido ? contenido->parentWidget() : nullptr;
  auto* vista = viewport ? dynamic_cast<Vista_Desplazable*>(viewport->parentWidget()) : nullptr;
  return vista && vista->widget() == contenido ? vista : nullptr;
}

bool Vista_Desplazable::viewportEvent(QEvent* e) {
  const bool hecho = QScrollArea::viewportEvent(e);
  if (e->type() == QEvent::Resize) Colocar();
  // The contents asked for another size: they take it, and the frame learns the new hint.
  if (e->type() == QEvent::LayoutRequest) {
    updateGeometry();
    Colocar();
  }
  return hecho;
}

namespace {

// Fits every window as it first shows and again as its frame or screen changes; every document
// window's frame into its area as it shows and as the area changes.
class Ajuste_Al_Mostrar : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return false;
    switch (e->type()) {
      case QEvent::Show:
        if (auto* marco = qobject_cast<QMdiSubWindow*>(w)) {
          Mostrar_Documento(marco);
        } else if (Es_Ventana(w)) {
          Ajustar_Ventana(w, true);
          // A dialog places itself over its parent as it shows, after this: into the screen again.
          QTimer::singleShot(0, w, [w] {
            if (w->isVisible() && !w->isMaximized() && !w->isFullScreen()) Encajar(w);
          });
        }
        break;
      case QEvent::WindowStateChange:
        // Maximised, or restored: once the area has given the frame its new place, it is fitted.
        if (auto* marco = qobject_cast<QMdiSubWindow*>(w))
          QTimer::singleShot(0, marco, [marco] {
            if (marco->isVisible()) Dar_Tamano_Al_Marco(marco);
          });
        break;
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::ScreenChangeInternal:
        // The window manager has framed the window, or it went to another screen.
        if (Es_Ventana(w) && w->isVisible() && (e->type() == QEvent::ScreenChangeInternal ||
                                                w->property(Marco_Usado).toSize() != Marco(w)))
          Ajustar_Ventana(w, false);
        // A window that grows once placed (its texts filled in as it shows) stays inside the
        // screen: the window manager placed it for its smaller size. What the fitter itself
        // resizes is placed by the fitter, while the window manager may still be framing it.
        else if (e->type() == QEvent::Resize && Es_Ventana(w) && w->isVisible() && !w->isMaximized() &&
                 !w->isFullScreen() && ajustando_ == 0 && Crecio(w))
          Encajar(w);
        // The area of the document windows changed (the main window's size, a panel beside it).
        if (e->type() == QEvent::Resize)
          if (auto* area = qobject_cast<QMdiArea*>(w->parentWidget()); area && area->viewport() == w)
            for (QMdiSubWindow* s : area->subWindowList())
              if (s->isVisible()) Encajar_En_Area(s);
        break;
      default: break;
    }
    return false;
  }

 private:
  static bool Es_Ventana(const QWidget* w) {
    return w->isWindow() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog ||
                             w->windowType() == Qt::Tool || w->windowType() == Qt::SplashScreen);
  }

  static void Ajustar_Ventana(QWidget* w, bool textos) {
    ++ajustando_;
    if (textos) Ajustar_Textos(w);
    if (!w->isMaximized() && !w->isFullScreen()) {
      w->setProperty(Marco_Usado, Marco(w));
      Ajustar_Banda(w);
      Encajar_En_Pantalla(w);
      w->setProperty(Tamano_Encajado, w->size());
    }
    --ajustando_;
  }

  static void Encajar(QWidget* w) {
    ++ajustando_;
    Encajar_En_Pantalla(w);
    w->setProperty(Tamano_Encajado, w->size());
    --ajustando_;
  }

  // Wider or taller than when it was last fitted into the screen.
  static bool Crecio(const QWidget* w) {
    const QSize antes = w->property(Tamano_Encajado).toSize();
    return antes.isValid() && (w->width() > antes.width() || w->height() > antes.height());
  }

  // The fitter is placing a window: the resizes it makes are its own.
  static inline int ajustando_ = 0;

  static void Mostrar_Documento(QMdiSubWindow* marco) {
    // Its texts are fitted at the size its window asks for: fitted larger (in a maximised frame),
    // what its layouts stretched would stay the least it may take.
    auto* vista = dynamic_cast<Vista_Desplazable*>(marco->widget());
    if (QWidget* ventana = vista ? vista->widget() : nullptr) {
      ventana->resize(ventana->sizeHint().expandedTo(ventana->minimumSizeHint()));
      Ajustar_Textos(marco);
      vista->Ajustar();
    } else {
      Ajustar_Textos(marco);
    }
    Dar_Tamano_Al_Marco(marco);
  }

  // The frame of a document window, shown or no longer maximised, inside its area; a maximised
  // one fills it.
  static void Dar_Tamano_Al_Marco(QMdiSubWindow* marco) {
    if (marco->isMinimized()) return;
    if (!marco->isMaximized()) {
      // It opens at the size its window asks for, with what grew in it: the layouts learn the
      // new room first. One shown maximised first takes that size when it is restored.
      QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      if (marco->layout()) marco->layout()->activate();
      if (!marco->property(Mostrado).toBool()) {
        marco->setProperty(Mostrado, true);
        marco->resize(marco->sizeHint().expandedTo(marco->minimumSizeHint()));
      }
    }
    Encajar_En_Area(marco);
  }
};

}  // namespace

void Instalar_Ajuste_Ventanas() {
  static Ajuste_Al_Mostrar* filtro = nullptr;
  if (filtro || !qApp) return;
  filtro = new Ajuste_Al_Mostrar(qApp);
  qApp->installEventFilter(filtro);
}
