/*
 * Builds the controls of a form at fixed spots. Each builder creates a Qt widget owned by the
 * given parent, passes it through Nombrado with the name read as Latin-1, and sets its geometry to
 * the given rectangle. Vista and Dato shape a report-style list and its colours, and Enlazar ties
 * a button's clicks and enabled state to an action.
 */
#include "Controles_Memos.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "Aspecto.h"

namespace {

// A picture that shows as it is also while its panel is locked for input (a disabled label
// would grey it).
class Imagen_Fija : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // Paints the pixmap itself, centred, instead of QLabel's own painting, so a disabled parent does
  // not change how it looks; with no pixmap nothing is drawn. A 60-pixel-wide picture in a
  // 100-pixel-wide label starts at x 20.
  void paintEvent(QPaintEvent*) override {
    const QPixmap imagen = pixmap();
    if (imagen.isNull()) return;
    QPainter pintor(this);
    pintor.drawPixmap((width() - imagen.width()) / 2, (height() - imagen.height()) / 2, imagen);
  }
};

}  // namespace

namespace Controles_Memos {

QLabel* Dibujo(QWidget* padre, const char* nombre, QRect zona) {
  auto* l = Nombrado(static_cast<QLabel*>(new Imagen_Fija(padre)), QString::fromLatin1(nombre));
  l->setGeometry(zona);
  return l;
}

QFrame* Marco(QWidget* padre, const char* nombre, QRect zona) {
  auto* f = Nombrado(new QFrame(padre), QString::fromLatin1(nombre));
  f->setFrameShape(QFrame::StyledPanel);
  f->setGeometry(zona);
  return f;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, QRect zona) {
  auto* l = Nombrado(new QLabel(padre), QString::fromLatin1(nombre));
  l->setGeometry(zona);
  return l;
}

QPushButton* Boton(QWidget* padre, const char* nombre, QRect zona) {
  auto* b = Nombrado(new QPushButton(padre), QString::fromLatin1(nombre));
  b->setGeometry(zona);
  return b;
}

QToolButton* Herramienta(QWidget* padre, const char* nombre, QAction* accion, QRect zona) {
  auto* b = Nombrado(new QToolButton(padre), QString::fromLatin1(nombre));
  b->setDefaultAction(accion);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setGeometry(zona);
  return b;
}

QTreeWidget* Vista(QWidget* padre, const char* nombre, int columnas, QRect zona) {
  auto* t = Nombrado(new QTreeWidget(padre), QString::fromLatin1(nombre));
  t->setColumnCount(columnas);
  t->setRootIsDecorated(false);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setGeometry(zona);
  t->header()->setSectionsMovable(false);
  return t;
}

void Dato(QTreeWidget* t) {
  QPalette p = t->palette();
  p.setColor(QPalette::Base, Color_Windows(Color_Dato));
  p.setColor(QPalette::Text, Qt::white);
  t->setPalette(p);
}

QAction* Accion(QObject* padre, const char* nombre) {
  auto* a = new QAction(padre);
  a->setObjectName(QString::fromLatin1(nombre));
  return a;
}

void Enlazar(QAbstractButton* boton, QAction* accion) {
  // A click reaches the action only while the action is enabled, so a button enabled by other code
  // still cannot run a disabled action.
  QObject::connect(boton, &QAbstractButton::clicked, accion, [accion] {
    if (accion->isEnabled()) accion->trigger();
  });
  QObject::connect(accion, &QAction::changed, boton, [boton, accion] { boton->setEnabled(accion->isEnabled()); });
  // QAction::changed fires only on later changes, so the button takes the action's current state
  // here.
  boton->setEnabled(accion->isEnabled());
}

}  // namespace Controles_Memos
