/*
 * Factory functions that create a Qt control as a child of the given parent, name it through
 * Nombrado, place it at a fixed rectangle and set its look. Ownership passes to the parent through
 * Qt's parent-child tree. Lista_Informe also installs a grid-drawing delegate, which the list
 * owns.
 */
#include "Controles_Formulario.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>

#include "Aspecto.h"
#include "Textos_Pantalla.h"

namespace {
// Grid lines between the cells, as a report view draws them.
class Rejilla : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The default painting comes first so the grid lines land on top of the item's background and
  // selection. Each cell draws only its right and bottom edges, so neighbouring cells share one
  // line and no edge is drawn twice.
  void paint(QPainter* g, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
    QStyledItemDelegate::paint(g, opcion, indice);
    // save and restore keep the grey pen from carrying over into whatever the view paints next
    // with the same painter.
    g->save();
    g->setPen(QColor(0xD0, 0xD0, 0xD0));
    g->drawLine(opcion.rect.topRight(), opcion.rect.bottomRight());
    g->drawLine(opcion.rect.bottomLeft(), opcion.rect.bottomRight());
    g->restore();
  }
};
}  // namespace

QFrame* Panel(QWidget* padre, const char* nombre, const QRect& sitio) {
  auto* p = Nombrado(new QFrame(padre), QString::fromLatin1(nombre));
  p->setGeometry(sitio);
  return p;
}

QLabel* Rotulo(QWidget* padre, const char* nombre, const char* texto, const QRect& sitio) {
  auto* l = Nombrado(new QLabel(A_Pantalla(texto), padre), QString::fromLatin1(nombre));
  l->setGeometry(sitio);
  return l;
}

QLineEdit* Campo(QWidget* padre, const char* nombre, const QRect& sitio) {
  auto* e = Nombrado(new QLineEdit(padre), QString::fromLatin1(nombre));
  e->setReadOnly(true);
  e->setGeometry(sitio);
  return e;
}

QToolButton* Boton(QWidget* padre, const char* nombre, const QRect& sitio) {
  auto* b = Nombrado(new QToolButton(padre), QString::fromLatin1(nombre));
  b->setGeometry(sitio);
  b->setAutoRaise(true);
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setIconSize(QSize(24, 24));
  return b;
}

QTreeWidget* Lista_Informe(QWidget* padre, const char* nombre, const QRect& sitio,
                           const QStringList& columnas) {
  auto* l = Nombrado(new QTreeWidget(padre), QString::fromLatin1(nombre));
  l->setGeometry(sitio);
  // Without root decoration the items draw as flat rows, with no expand indent.
  l->setRootIsDecorated(false);
  l->setUniformRowHeights(true);
  l->setAllColumnsShowFocus(true);
  l->setSelectionBehavior(QAbstractItemView::SelectRows);
  l->setEditTriggers(QAbstractItemView::NoEditTriggers);
  l->setColumnCount(static_cast<int>(columnas.size()));
  l->setHeaderLabels(columnas);
  // Every column sizes to its contents and the last one then stretches to fill the rest of the
  // width, so no blank strip is left at the right.
  l->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  l->header()->setStretchLastSection(true);
  l->setIconSize(QSize(14, 14));
  // The delegate is parented to the list, so it is destroyed with it.
  l->setItemDelegate(new Rejilla(l));
  return l;
}

