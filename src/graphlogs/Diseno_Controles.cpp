/*
 * Snapshots and restores the state of a window's named controls, and resizes one-line labels to
 * fit their text. Recordar replaces the stored list with every named control it finds, and
 * Restaurar sets each recorded control that still exists back to that state, so Recordar must run
 * first. Ajustar_A_Texto and Encajar_Texto each work on a single label and share no state with the
 * class.
 */
#include "Diseno_Controles.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

void Diseno_Controles::Recordar(std::initializer_list<QWidget*> raices, std::initializer_list<QWidget*> sueltos,
                                std::initializer_list<QWidget*> excepto) {
  estados_.clear();
  auto recordar = [&](QWidget* w) {
    if (w->objectName().isEmpty() || std::find(excepto.begin(), excepto.end(), w) != excepto.end()) return;
    Estado e{w, w->isHidden(), w->geometry(), w->font(), w->palette(), {}, {}};
    if (auto* l = qobject_cast<QLabel*>(w)) {
      e.texto = l->text();
      e.dibujo = l->pixmap();
    }
    estados_.push_back(std::move(e));
  };
  for (QWidget* raiz : raices)
    for (QWidget* w : raiz->findChildren<QWidget*>()) recordar(w);
  for (QWidget* w : sueltos) recordar(w);
}

void Diseno_Controles::Restaurar() const {
  for (const Estado& e : estados_) {
    QWidget* w = e.control;
    // A control destroyed since Recordar reads as null through its QPointer and is skipped.
    if (!w) continue;
    w->setGeometry(e.sitio);
    w->setFont(e.fuente);
    w->setPalette(e.paleta);
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (!e.dibujo.isNull())
        l->setPixmap(e.dibujo);
      else
        l->setText(e.texto);
    }
    w->setHidden(e.oculto);
  }
}

void Ajustar_A_Texto(QLabel* l) {
  if (!l || l->wordWrap() || !l->pixmap().isNull() || l->text().isEmpty()) return;
  const QSize s = l->sizeHint();
  QRect r = l->geometry();
  // A text needing 60 pixels in a label 39 wide gives mas 21: a right-aligned label moves its left
  // edge 21 left, a centred one moves it 10 left and widens to 60, a left-aligned one just widens;
  // none ever shrinks.
  if (s.width() > r.width()) {
    const int mas = s.width() - r.width();
    const Qt::Alignment a = l->alignment();
    if (a & Qt::AlignRight)
      r.setLeft(r.left() - mas);
    else if (a & Qt::AlignHCenter)
      r.setLeft(r.left() - mas / 2), r.setWidth(s.width());
    else
      r.setWidth(s.width());
  }
  if (s.height() > r.height()) r.setHeight(s.height());
  l->setGeometry(r);
}

void Encajar_Texto(QLabel* l, int derecha) {
  const int diseno = l ? l->property("Pixeles").toInt() : 0;
  if (diseno <= 0 || l->wordWrap() || l->text().isEmpty()) return;
  QFont f = l->font();
  const int sitio = derecha - l->x();
  int pixeles = diseno;
  // A text that fits at the design size breaks out on the first pass, so the label gets its design
  // font back.
  for (;; --pixeles) {
    f.setPixelSize(pixeles);
    if (pixeles <= 8 || QFontMetrics(f).horizontalAdvance(l->text()) + 2 * l->margin() <= sitio) break;
  }
  l->setFont(f);
  const int necesario = l->sizeHint().width();
  l->resize(std::max(necesario, std::min(l->width(), sitio)), std::max(l->height(), l->sizeHint().height()));
}
