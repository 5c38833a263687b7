// Finds the texts a window shows cut: a label, button, check box, radio button, group box title,
// tab or column head whose text needs more room than the control has, or than its parents leave
// visible, and a window larger than the screen it must fit. Every page of every tab widget and
// stacked widget is visited in turn. Each finding names the window, the control and both sizes.
#pragma once
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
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
  std::string Describir() const {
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

// The part of `w` that its ancestors leave visible, up to the window or a scrolled viewport
// (whose contents the user reaches by scrolling).
inline QSize Tamano_Visible(const QWidget* w) {
  QRect r = w->rect();
  const QWidget* hijo = w;
  for (const QWidget* p = w->parentWidget(); p; hijo = p, p = p->parentWidget()) {
    r.translate(hijo->pos());
    r &= p->rect();
    if (p->isWindow()) break;
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
      break;
  }
  return r.size().expandedTo(QSize(0, 0));
}

// What a control's text needs, measured as the window fitter measures it (the style's own hint
// included, so a style that elides below it is caught); an empty size when it shows no text.
inline QSize Necesita(const QWidget* w) { return Sitio_Del_Texto(w); }

// The size each tab asks for, which QTabBar keeps to itself: reached through a pointer to the
// member, which names it from a derived class but calls it on the tab bar as it is.
struct Pestanhas_Abiertas : QTabBar {
  static constexpr auto Tamano = &Pestanhas_Abiertas::tabSizeHint;
};
inline QSize Tamano_Pestanha(const QTabBar* b, int i) { return (b->*Pestanhas_Abiertas::Tamano)(i); }

class Buscador {
 public:
  Buscador(QWidget* ventana, QString nombre, QSize pantalla = QSize(1366, 768))
      : ventana_(ventana), nombre_(std::move(nombre)), pantalla_(pantalla) {}

  std::vector<Texto_Cortado> Buscar() {
    cortados_.clear();
    Procesar_Eventos();
    const QSize v = ventana_->frameGeometry().size();
    if (v.width() > pantalla_.width() || v.height() > pantalla_.height())
      Anotar(ventana_, "(window larger than the screen)", "", v, pantalla_);
    Recorrer(ventana_);
    return cortados_;
  }

 private:
  void Anotar(const QWidget* w, const QString& control, const QString& texto, QSize necesita, QSize tiene) {
    for (const Texto_Cortado& c : cortados_)
      if (c.control == control.toStdString() && c.texto == texto.toStdString()) return;
    cortados_.push_back({nombre_.toStdString(), control.toStdString(), texto.toStdString(), necesita, tiene});
    (void)w;
  }

  static QString Texto_De(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return {};
  }

  void Comprobar(const QWidget* w) {
    const QSize n = Necesita(w);
    if (n.isEmpty() && n.height() <= 0) return;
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
    if (total > disponible) {
      QStringList t;
      for (int i = 0; i < barra->count(); ++i) t << barra->tabText(i);
      Anotar(barra, Nombre_Control(barra) + " (tabs)", t.join(" | "), QSize(total, barra->height()),
             QSize(disponible, barra->height()));
    }
    for (int i = 0; i < barra->count(); ++i) {
      if (!barra->isTabVisible(i)) continue;
      const QSize n = Tamano_Pestanha(barra, i);
      const QRect r = barra->tabRect(i);
      if (r.height() < barra->fontMetrics().height())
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
        // What the list's width leaves of the column in sight.
        const int desde = h->sectionViewportPosition(i);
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
    for (QObject* o : w->children())
      if (auto* hijo = qobject_cast<QWidget*>(o)) Recorrer(hijo);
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
  QSize pantalla_;
  std::vector<Texto_Cortado> cortados_;
};

inline std::vector<Texto_Cortado> Textos_Cortados(QWidget* ventana, const QString& nombre,
                                                  QSize pantalla = QSize(1366, 768)) {
  return Buscador(ventana, nombre, pantalla).Buscar();
}

}  // namespace comprobar_textos
