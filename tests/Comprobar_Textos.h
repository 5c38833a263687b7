// Finds what a window does not show whole: a label, button, check box, radio button, group box
// title, tab or column head whose text needs more room than the control has, or than its parents
// leave visible; an edit field whose value is wider than its field (a cut value) and a list box
// narrower than an item it may show; a memo box whose lines are wider or taller than its box
// where it cannot scroll; a
// control drawn over another; a control cut at the edge of its window or panel, or of a scrolled
// area whose bar is off; and a window that, with the window manager's frame around it, reaches
// outside the screen's free area. Every page of every tab widget and stacked widget is visited in
// turn. Each finding names the window, the control and both sizes.
#pragma once
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTextBlock>
#include <QTextEdit>
#include <QRadioButton>
#include <QRegion>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include "Ajuste_Ventanas.h"

#include <algorithm>
#include <string>
#include <vector>

namespace comprobar_textos {

struct Texto_Cortado {
  std::string ventana, control, texto;
  QSize necesita, tiene;
  // What is wrong, when it is not a text wider than its room.
  std::string nota = {};
  std::string Describir() const {
    if (!nota.empty())
      return ventana + " / " + control + (texto.empty() ? "" : " \"" + texto + "\"") + ": " + nota;
    return ventana + " / " + control + " \"" + texto + "\": needs " + std::to_string(necesita.width()) +
           "x" + std::to_string(necesita.height()) + ", has " + std::to_string(tiene.width()) + "x" +
           std::to_string(tiene.height());
  }
};

inline void Procesar_Eventos() {
  for (int i = 0; i < 3; ++i) {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
  }
}

inline QString Nombre_Control(const QWidget* w) {
  QString n = w->objectName();
  if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
  // The nearest named ancestor tells which of several unnamed controls it is.
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_"))) {
      n = p->objectName() + "." + n;
      break;
    }
  return n;
}

// The part of `r` (in `w`'s coordinates) that the ancestors of `w` leave visible, in the
// coordinates of `w`: up to the window, or up to a scrolled viewport (whose contents the user
// reaches by scrolling) unless `hasta_la_ventana`.
inline QRect Parte_Visible(const QWidget* w, QRect r, bool hasta_la_ventana = false) {
  QPoint desde;
  const QWidget* hijo = w;
  for (const QWidget* p = w->parentWidget(); p && !hijo->isWindow(); hijo = p, p = p->parentWidget()) {
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
        !hasta_la_ventana && area && area->viewport() == p)
      break;
    desde += hijo->pos();
    r.translate(hijo->pos());
    r &= p->rect();
    if (p->isWindow()) break;
  }
  return r.translated(-desde);
}

inline QSize Tamano_Visible(const QWidget* w) { return Parte_Visible(w, w->rect()).size().expandedTo(QSize(0, 0)); }

// What a control's text needs, measured as the window fitter measures it (the style's own hint
// included, so a style that elides below it is caught); an empty size when it shows no text.
inline QSize Necesita(const QWidget* w) { return Sitio_Del_Texto(w); }

// The size each tab asks for, which QTabBar keeps to itself: reached through a pointer to the
// member, which names it from a derived class but calls it on the tab bar as it is.
struct Pestanhas_Abiertas : QTabBar {
  static constexpr auto Tamano = &Pestanhas_Abiertas::tabSizeHint;
};
inline QSize Tamano_Pestanha(const QTabBar* b, int i) { return (b->*Pestanhas_Abiertas::Tamano)(i); }

// The desktop a window is looked at on: the screen's free area, and what a window manager adds
// around a top-level window (a title bar and thin borders) where the platform itself adds less.
struct Escritorio {
  QRect libre{0, 0, 1366, 768};
  QMargins marco{1, 20, 1, 1};
};

inline std::string Texto_Tamano(QSize s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); }

inline std::string Texto_Rect(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
         std::to_string(r.y());
}

// A control the user reads or works: what shows a text or a picture or takes input. Panels,
// frames, pages and scrolled areas only hold controls.
inline bool Es_Control(const QWidget* w) {
  if (w->objectName().startsWith(QLatin1String("qt_"))) return false;
  if (qobject_cast<const QScrollArea*>(w) || qobject_cast<const QMdiArea*>(w)) return false;
  if (auto* l = qobject_cast<const QLabel*>(w)) return !l->text().trimmed().isEmpty() || !l->pixmap().isNull();
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QGroupBox*>(w) ||
         qobject_cast<const QTabBar*>(w) || qobject_cast<const QProgressBar*>(w) ||
         qobject_cast<const QSlider*>(w);
}

// Controls whose insides are their own (a list's viewport and bars, a drop-down's edit): the walk
// looks at them whole.
inline bool Es_Compuesto(const QWidget* w) {
  return (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QScrollArea*>(w) &&
          !qobject_cast<const QMdiArea*>(w)) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// The part of a control where it draws: a label's text where its alignment puts it, a check
// box's or radio button's box and text from its left; the whole control otherwise.
inline QRect Parte_Dibujada(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w); l && l->pixmap().isNull() && !l->wordWrap()) {
    const QSize texto = l->sizeHint().boundedTo(l->contentsRect().size());
    return QStyle::alignedRect(l->layoutDirection(), QStyle::visualAlignment(l->layoutDirection(), l->alignment()),
                               texto, l->contentsRect());
  }
  if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
    const QSize s = w->sizeHint();
    return QRect(0, std::max(0, (w->height() - s.height()) / 2), std::min(s.width(), w->width()),
                 std::min(s.height(), w->height()));
  }
  return w->rect();
}

// A picture, or a text the window paints over a picture of its own (a graph's readings), lies
// over what is under it on purpose.
inline bool Va_Encima(const QWidget* w) {
  auto* l = qobject_cast<const QLabel*>(w);
  return l && (!l->pixmap().isNull() || l->property("Fuente_Fija").toBool());
}

// What a widget paints over whatever lies under it: all of it where it fills its background (by
// its palette or its style sheet), else what its children paint so.
inline QRegion Region_Opaca(const QWidget* w) {
  if (w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent) ||
      (w->testAttribute(Qt::WA_StyledBackground) && w->styleSheet().contains(QLatin1String("background"))))
    return QRegion(w->rect());
  QRegion r;
  for (QObject* o : w->children())
    if (auto* h = qobject_cast<const QWidget*>(o); h && !h->isWindow() && h->isVisibleTo(w))
      r += Region_Opaca(h).translated(h->pos()) & w->rect();
  return r;
}

// The part of `w` (in its coordinates) that no sibling in front of it, nor in front of one of
// its ancestors, covers.
inline QRegion Sin_Tapar(const QWidget* w) {
  QRegion r(w->rect());
  QPoint desde;
  for (const QWidget* h = w; h && !h->isWindow() && h->parentWidget(); h = h->parentWidget()) {
    const QObjectList& hermanos = h->parentWidget()->children();
    for (qsizetype i = hermanos.indexOf(const_cast<QWidget*>(h)) + 1; i < hermanos.size(); ++i)
      if (auto* delante = qobject_cast<const QWidget*>(hermanos[i]);
          delante && !delante->isWindow() && delante->isVisibleTo(h->parentWidget()))
        r -= Region_Opaca(delante).translated(delante->pos() - h->pos() - desde);
    desde += h->pos();
  }
  return r;
}

class Buscador {
 public:
  Buscador(QWidget* ventana, QString nombre, Escritorio escritorio = {})
      : ventana_(ventana), nombre_(std::move(nombre)), escritorio_(escritorio) {}

  std::vector<Texto_Cortado> Buscar() {
    cortados_.clear();
    dibujados_.clear();
    Procesar_Eventos();
    // A maximised window is the window manager's to place.
    if (ventana_->isWindow() && !ventana_->isMaximized()) Comprobar_Ventana();
    Recorrer(ventana_);
    return cortados_;
  }

 private:
  void Anotar(const QWidget* w, const QString& control, const QString& texto, QSize necesita, QSize tiene,
              const std::string& nota = {}) {
    for (const Texto_Cortado& c : cortados_)
      if (c.control == control.toStdString() && c.texto == texto.toStdString() && c.nota == nota) return;
    cortados_.push_back(
        {nombre_.toStdString(), control.toStdString(), texto.toStdString(), necesita, tiene, nota});
    (void)w;
  }

  // The window with the window manager's frame around it (the platform's own frame where it is
  // wider) lies inside the screen's free area.
  void Comprobar_Ventana() {
    const QRect g = ventana_->geometry(), f = ventana_->frameGeometry();
    // A window manager frames no splash window nor a window without a frame of its own.
    const bool sin_marco = ventana_->windowType() == Qt::SplashScreen ||
                           ventana_->windowFlags().testFlag(Qt::FramelessWindowHint);
    const QMargins m = sin_marco ? QMargins() : escritorio_.marco;
    const QMargins marco(std::max(g.left() - f.left(), m.left()), std::max(g.top() - f.top(), m.top()),
                         std::max(f.right() - g.right(), m.right()), std::max(f.bottom() - g.bottom(), m.bottom()));
    const QRect fuera = g.marginsAdded(marco);
    if (!escritorio_.libre.contains(fuera))
      Anotar(ventana_, "(window)", "", fuera.size(), escritorio_.libre.size(),
             "with its frame, " + Texto_Rect(fuera) + ", reaches outside the screen's free area, " +
                 Texto_Rect(escritorio_.libre));
  }

  // A control that its window, its panel or a scrolled area that cannot scroll that way cuts.
  // One wholly out of sight (a panel beyond a window's narrowed width) is not cut.
  void Comprobar_Borde(const QWidget* w) {
    const QRect dibujo = Parte_Dibujada(w);
    const QRect visible = Parte_Visible(w, dibujo);
    if (visible.isEmpty() || visible == dibujo) return;
    Anotar(w, Nombrado_Para(w), Texto_De(w), dibujo.size(), visible.size(),
           "cut at the edge of its window or panel: " + Texto_Rect(visible) + " in sight of " + Texto_Rect(dibujo));
  }

  // A scrolled area's contents are reachable: where they are larger than its viewport, it
  // scrolls that way.
  void Comprobar_Desplazable(const QScrollArea* a) {
    const QWidget* c = a->widget();
    if (!c) return;
    const QSize v = a->viewport()->size();
    if (c->width() > v.width() + 1 && a->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
      Anotar(a, Nombrado_Para(a), "", c->size(), v,
             "its contents, " + Texto_Tamano(c->size()) + ", are wider than it, " + Texto_Tamano(v) +
                 ", and it does not scroll across");
    if (c->height() > v.height() + 1 && a->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
      Anotar(a, Nombrado_Para(a), "", c->size(), v,
             "its contents, " + Texto_Tamano(c->size()) + ", are taller than it, " + Texto_Tamano(v) +
                 ", and it does not scroll down");
  }

  // A control drawn over another that shows at the same time: where neither is hidden behind a
  // panel in front of it (the pages of a tab widget take turns, a raised panel covers what lies
  // under it).
  void Anotar_Dibujado(const QWidget* w) {
    if (Va_Encima(w)) return;
    const QPoint en_ventana = w->mapTo(ventana_, QPoint(0, 0));
    const QRegion dibujo =
        (Sin_Tapar(w) & Parte_Visible(w, Parte_Dibujada(w), true)).translated(en_ventana);
    if (dibujo.isEmpty()) return;
    for (const auto& [otro, ro] : dibujados_) {
      const QRect comun = (dibujo & ro).boundingRect();
      if (comun.width() < 2 || comun.height() < 2) continue;
      if (!otro->isVisibleTo(ventana_) || otro->isAncestorOf(w) || w->isAncestorOf(otro)) continue;
      Anotar(w, Nombrado_Para(otro) + " and " + Nombrado_Para(w), Texto_De(otro) + " | " + Texto_De(w),
             ro.boundingRect().size(), dibujo.boundingRect().size(),
             "drawn one over the other: " + Texto_Rect(ro.boundingRect()) + " and " + Texto_Rect(dibujo.boundingRect()));
    }
    dibujados_.push_back({w, dibujo});
  }

  static QString Nombrado_Para(const QWidget* w) { return Nombre_Control(w); }

  static QString Texto_De(const QWidget* w) {
    if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) return m->document()->firstBlock().text() + "...";
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return {};
  }

  void Comprobar(const QWidget* w) {
    const QSize n = Necesita(w);
    if (n.width() <= 0 && n.height() <= 0) return;
    QSize tiene = w->size();
    if (qobject_cast<const QGroupBox*>(w)) tiene.setHeight(std::max(tiene.height(), n.height()));
    const QSize visible = Tamano_Visible(w);
    const QSize room = tiene.boundedTo(visible);
    if (n.width() > room.width() || n.height() > room.height())
      Anotar(w, Nombre_Control(w), Texto_De(w), n, room);
  }

  void Comprobar_Pestanhas(const QTabBar* barra) {
    if (!barra->isVisibleTo(ventana_) || barra->count() == 0) return;
    int total = 0;
    for (int i = 0; i < barra->count(); ++i)
      if (barra->isTabVisible(i)) total += Tamano_Pestanha(barra, i).width();
    const QSize visible = Tamano_Visible(barra);
    const int ancho = std::min(barra->width(), visible.width());
    QWidget* padre = barra->parentWidget();
    int disponible = ancho;
    if (auto* tw = qobject_cast<QTabWidget*>(padre)) {
      disponible = tw->width();
      for (Qt::Corner c : {Qt::TopLeftCorner, Qt::TopRightCorner})
        if (QWidget* esquina = tw->cornerWidget(c); esquina && esquina->isVisible()) disponible -= esquina->width();
      disponible = std::min(disponible, Tamano_Visible(tw).width());
    }
    // A bar with scroll arrows brings each tab into sight in turn.
    if (total > disponible && !barra->usesScrollButtons()) {
      QStringList t;
      for (int i = 0; i < barra->count(); ++i) t << barra->tabText(i);
      Anotar(barra, Nombre_Control(barra) + " (tabs)", t.join(" | "), QSize(total, barra->height()),
             QSize(disponible, barra->height()));
    }
    for (int i = 0; i < barra->count(); ++i) {
      if (!barra->isTabVisible(i)) continue;
      const QSize n = Tamano_Pestanha(barra, i);
      const QRect r = barra->tabRect(i);
      if (r.height() < barra->fontMetrics().height() || (barra->usesScrollButtons() && n.width() > disponible))
        Anotar(barra, Nombre_Control(barra) + " (tab)", barra->tabText(i), n, r.size());
    }
  }

  void Comprobar_Cabecera(const QHeaderView* h) {
    if (!h->isVisibleTo(ventana_) || !h->model()) return;
    const int n = h->count();
    for (int i = 0; i < n; ++i) {
      if (h->isSectionHidden(i) || h->sectionSize(i) == 0) continue;
      const QString texto = h->model()->headerData(i, h->orientation()).toString();
      if (texto.isEmpty()) continue;
      // Text plus the style's margins on both sides, as the header paints it.
      const int margen = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
      QFont f = h->font();
      const QVariant vf = h->model()->headerData(i, h->orientation(), Qt::FontRole);
      if (vf.isValid()) f = vf.value<QFont>();
      const QFontMetrics fm(f);
      QSize necesita(0, fm.height() + margen);
      for (const QString& linea : texto.split('\n'))
        necesita.setWidth(std::max(necesita.width(), fm.horizontalAdvance(linea) + 2 * margen));
      necesita.setHeight(fm.height() * int(texto.split('\n').size()) + margen);
      if (h->orientation() == Qt::Horizontal) {
        // What the list's width leaves of the column in sight; a list that scrolls across
        // brings each column into sight whole.
        auto* lista = qobject_cast<const QAbstractScrollArea*>(h->parentWidget());
        const bool desplaza = lista && lista->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        const int desde = desplaza ? 0 : h->sectionViewportPosition(i);
        const int hasta = std::min(desde + h->sectionSize(i), h->width());
        const QSize tiene(std::max(0, hasta - std::max(desde, 0)), h->height());
        if (necesita.width() > tiene.width() || necesita.height() > tiene.height())
          Anotar(h, Nombre_Control(h) + " column " + QString::number(i), texto, necesita, tiene);
      } else {
        const QSize tiene(h->width(), h->sectionSize(i));
        if (necesita.width() > tiene.width() || fm.height() > tiene.height())
          Anotar(h, Nombre_Control(h) + " row " + QString::number(i), texto, necesita, tiene);
      }
    }
  }

  void Recorrer(QWidget* w) {
    // Every page of a tab widget or stacked widget in turn, with the one shown first restored.
    if (auto* s = qobject_cast<QStackedWidget*>(w); s && s->count() > 1 && !qobject_cast<QTabWidget*>(s->parentWidget())) {
      Recorrer_Paginas(s, s->count(), [s](int i) { s->setCurrentIndex(i); }, [s] { return s->currentIndex(); },
                       [s](int i) { return s->widget(i); });
      Comprobar_Hijos_Salvo_Paginas(w, s);
      return;
    }
    if (auto* t = qobject_cast<QTabWidget*>(w)) {
      if (t->isVisibleTo(ventana_) && !dentro_compuesto_) {
        Comprobar_Borde(t);
        Anotar_Dibujado(t);
      }
      Recorrer_Paginas(t, t->count(), [t](int i) { t->setCurrentIndex(i); }, [t] { return t->currentIndex(); },
                       [t](int i) { return t->widget(i); });
      Comprobar_Pestanhas(t->tabBar());
      return;
    }
    if (w != ventana_ && w->isWindow()) return;
    if (!w->isVisibleTo(ventana_) && w != ventana_) return;
    if (auto* b = qobject_cast<QTabBar*>(w)) Comprobar_Pestanhas(b);
    if (auto* h = qobject_cast<QHeaderView*>(w)) Comprobar_Cabecera(h);
    // A toolbar whose buttons do not fit hides the last ones behind its extension arrow.
    if (auto* b = qobject_cast<QToolBar*>(w))
      if (auto* ext = b->findChild<QWidget*>("qt_toolbar_ext_button"); ext && ext->isVisibleTo(ventana_))
        Anotar(b, Nombre_Control(b) + " (buttons behind the extension arrow)", "", b->sizeHint(), b->size());
    Comprobar(w);
    if (!dentro_compuesto_ && w != ventana_) {
      if (Es_Control(w)) {
        Comprobar_Borde(w);
        Anotar_Dibujado(w);
      }
      if (auto* a = qobject_cast<QScrollArea*>(w)) Comprobar_Desplazable(a);
    }
    const bool compuesto = Es_Compuesto(w);
    dentro_compuesto_ += compuesto;
    for (QObject* o : w->children())
      if (auto* hijo = qobject_cast<QWidget*>(o)) Recorrer(hijo);
    dentro_compuesto_ -= compuesto;
  }

  template <typename Poner, typename Actual, typename Pagina>
  void Recorrer_Paginas(QWidget* contenedor, int cuantas, Poner poner, Actual actual, Pagina pagina) {
    if (!contenedor->isVisibleTo(ventana_)) return;
    const int antes = actual();
    for (int i = 0; i < cuantas; ++i) {
      QWidget* p = pagina(i);
      if (!p) continue;
      poner(i);
      Procesar_Eventos();
      if (p->isVisibleTo(ventana_)) Recorrer(p);
    }
    poner(antes);
    Procesar_Eventos();
  }

  void Comprobar_Hijos_Salvo_Paginas(QWidget* w, QStackedWidget* s) {
    for (QObject* o : w->children())
      if (auto* hijo = qobject_cast<QWidget*>(o); hijo && s->indexOf(hijo) < 0) Recorrer(hijo);
  }

  QWidget* ventana_;
  QString nombre_;
  Escritorio escritorio_;
  std::vector<Texto_Cortado> cortados_;
  // The controls looked at so far, with where they draw in the window's coordinates.
  std::vector<std::pair<const QWidget*, QRegion>> dibujados_;
  int dentro_compuesto_ = 0;
};

inline std::vector<Texto_Cortado> Textos_Cortados(QWidget* ventana, const QString& nombre, Escritorio escritorio = {}) {
  return Buscador(ventana, nombre, escritorio).Buscar();
}

}  // namespace comprobar_textos
