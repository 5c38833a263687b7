#include "Aviso_Lista.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A list that asks for the room to show every entry whole, beside the bar it scrolls with when it
// gets less.
class Lista_Entera : public QListWidget {
 public:
  using QListWidget::QListWidget;
  QSize sizeHint() const override {
    const int marco = 2 * frameWidth();
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int filas = count() > 0 ? count() * sizeHintForRow(0) : 0;
    return {sizeHintForColumn(0) + marco + barra, filas + marco};
  }
  // A few entries, whatever the screen.
  QSize minimumSizeHint() const override {
    const int filas = std::min(count(), Filas_Minimas) * (count() > 0 ? sizeHintForRow(0) : 0);
    return {QListWidget::minimumSizeHint().width(), filas + 2 * frameWidth()};
  }

 private:
  static constexpr int Filas_Minimas = 3;
};

}  // namespace

Aviso_Lista::Aviso_Lista(const QString& texto, const QStringList& lista, QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("Aviso_Lista"));
  setWindowTitle(QApplication::applicationDisplayName());
  auto* capa = new QVBoxLayout(this);
  auto* etiqueta = new QLabel(texto, this);
  etiqueta->setObjectName(QStringLiteral("Texto_Aviso"));
  etiqueta->setTextFormat(Qt::PlainText);
  etiqueta->setWordWrap(true);
  auto* entradas = new Lista_Entera(this);
  entradas->setObjectName(QStringLiteral("Lista_Aviso"));
  entradas->setUniformItemSizes(true);
  entradas->setSelectionMode(QAbstractItemView::NoSelection);
  entradas->addItems(lista);
  auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  botones->setObjectName(QStringLiteral("Botones_Aviso"));
  connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
  capa->addWidget(etiqueta);
  capa->addWidget(entradas, 1);
  capa->addWidget(botones);
  // As in any notice, Return answers it; the list scrolls with the mouse, or takes the keys once
  // clicked.
  botones->button(QDialogButtonBox::Ok)->setFocus();

  // The text's lines whole where the screen has the width (they wrap beyond it). As a window,
  // the notice then opens at the size its list asks for, to two thirds of the screen at most,
  // which leaves room for any frame: a longer list scrolls.
  const QWidget* ventana = padre ? padre->window() : nullptr;
  QScreen* pantalla = ventana && ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
  const int ancho_libre = pantalla ? pantalla->availableGeometry().width() * 2 / 3 : 640;
  int linea = 0;
  for (const QString& l : texto.split(QLatin1Char('\n')))
    linea = std::max(linea, etiqueta->fontMetrics().horizontalAdvance(l));
  etiqueta->setMinimumWidth(std::min(linea + 1, ancho_libre));
}
