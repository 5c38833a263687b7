#include "Aviso_Lista.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "Ajuste_Ventanas.h"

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
  lista_ = new Lista_Entera(this);
  lista_->setObjectName(QStringLiteral("Lista_Aviso"));
  lista_->setUniformItemSizes(true);
  lista_->setSelectionMode(QAbstractItemView::NoSelection);
  lista_->addItems(lista);
  auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  botones->setObjectName(QStringLiteral("Botones_Aviso"));
  connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
  capa->addWidget(etiqueta);
  capa->addWidget(lista_, 1);
  capa->addWidget(botones);

  // The room on the screen, less the frame the window manager puts around a window there.
  const QWidget* ventana = padre ? padre->window() : nullptr;
  QScreen* pantalla = ventana && ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
  const QRect libre = pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1024, 768);
  const QMargins marco = ventana ? Margenes_Marco(ventana->geometry(), ventana->frameGeometry()) : Margenes_Marco({}, {});
  const QSize sitio = libre.size() - QSize(marco.left() + marco.right(), marco.top() + marco.bottom());

  // The text on lines of its own as far as the screen allows; it wraps beyond that.
  int linea = 0;
  for (const QString& l : texto.split(QLatin1Char('\n'))) linea = std::max(linea, etiqueta->fontMetrics().horizontalAdvance(l));
  const QMargins bordes = capa->contentsMargins();
  etiqueta->setMinimumWidth(std::min(linea + 1, sitio.width() - bordes.left() - bordes.right()));

  setMaximumSize(sitio);
  resize(sizeHint().boundedTo(sitio).expandedTo(minimumSizeHint()));
}
