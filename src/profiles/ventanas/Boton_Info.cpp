#include "Boton_Info.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVariant>

#include "Aspecto.h"

#include <algorithm>

namespace {

constexpr uint32_t Relleno_Info = 0x77BBFF;  // the circle
constexpr uint32_t Naranja_Info = 0x0080FF;  // its outline, its plus sign and its label

class Circulo_Info : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Color_Windows(Naranja_Info), 1));
    g.setBrush(Color_Windows(Relleno_Info));
    g.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
};

}  // namespace

Boton_Info Crear_Boton_Info(QWidget* padre, const Nombres_Boton_Info& n, const QString& texto,
                            const QString& texto_abierto, int x, int y, int ancho, QObject* filtro,
                            bool lineas_pulsables) {
  Boton_Info b;
  b.panel = Nombrado(new QFrame(padre), n.panel);
  b.panel->setGeometry(x, y, ancho, 25);
  b.panel->setCursor(Qt::PointingHandCursor);
  b.circulo = Nombrado(new Circulo_Info(b.panel), n.circulo);
  b.circulo->setGeometry(2, 4, 17, 17);
  b.mas = Nombrado(new QWidget(b.panel), n.mas);
  b.mas->setGeometry(10, 7, 2, 11);
  b.menos = Nombrado(new QWidget(b.panel), n.menos);
  b.menos->setGeometry(5, 12, 12, 2);
  for (QWidget* linea : {b.mas, b.menos}) {
    Poner_Color(linea, Naranja_Info);
    if (lineas_pulsables) linea->installEventFilter(filtro);
    else linea->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  b.etiqueta = Nombrado(new QLabel(texto_abierto, b.panel), n.etiqueta);
  QFont cursiva = b.etiqueta->font();
  cursiva.setItalic(true);
  b.etiqueta->setFont(cursiva);
  // Either text whole at the desktop's font: the label changes as the box opens and closes.
  const int abierto = b.etiqueta->sizeHint().width();
  b.etiqueta->setText(texto);
  const int ancho_texto = std::max({ancho - 25, abierto, b.etiqueta->sizeHint().width()});
  b.panel->resize(23 + ancho_texto + 2, b.panel->height());
  b.etiqueta->setGeometry(23, 4, ancho_texto, 17);
  QPalette naranja = b.etiqueta->palette();
  naranja.setColor(QPalette::WindowText, Color_Windows(Naranja_Info));
  b.etiqueta->setPalette(naranja);
  for (QWidget* w : {static_cast<QWidget*>(b.panel), b.circulo, static_cast<QWidget*>(b.etiqueta)})
    w->installEventFilter(filtro);
  return b;
}

namespace {

// The sibling a panel lay behind before it came to the front, so that it goes back there.
const char* const Delante_De = "Boton_Info_Delante_De";

void Traer_Delante(QWidget* panel) {
  QWidget* padre = panel->parentWidget();
  if (!padre) return;
  const QObjectList& hermanos = padre->children();
  QWidget* siguiente = nullptr;
  for (qsizetype i = hermanos.indexOf(panel) + 1; i < hermanos.size() && !siguiente; ++i)
    if (auto* w = qobject_cast<QWidget*>(hermanos[i]); w && !w->isWindow()) siguiente = w;
  panel->setProperty(Delante_De, QVariant::fromValue(QPointer<QWidget>(siguiente)));
  panel->raise();
}

void Devolver_Atras(QWidget* panel) {
  const QVariant v = panel->property(Delante_De);
  if (!v.isValid()) return;
  if (QWidget* siguiente = v.value<QPointer<QWidget>>()) panel->stackUnder(siguiente);
  panel->setProperty(Delante_De, QVariant());
}

}  // namespace

void Alternar_Info(const Boton_Info& boton, QWidget* caja, const QString& mas_info, const QString& ocultar_info) {
  QWidget* panel = caja->parentWidget();
  if (caja->isHidden()) {
    // A box taller or wider than its panel at the desktop's font: the panel grows over its
    // neighbours while the box shows, and takes back its size when it hides.
    if (panel && !panel->rect().contains(caja->geometry())) {
      if (!panel->property("Tamano_Sin_Caja").isValid()) panel->setProperty("Tamano_Sin_Caja", panel->size());
      panel->resize(panel->size().expandedTo(QSize(caja->geometry().right() + 1, caja->geometry().bottom() + 1)));
    }
    // The box lies over its neighbours (the next bar and its edits) whatever the font, which may
    // have grown its panel over them already; the panel goes back behind them when the box
    // closes, so that they take their clicks again.
    if (panel && !panel->isWindow()) Traer_Delante(panel);
    caja->raise();
    caja->show();
    boton.etiqueta->setText(ocultar_info);
    boton.mas->hide();
  } else {
    caja->hide();
    if (panel && panel->property("Tamano_Sin_Caja").isValid()) panel->resize(panel->property("Tamano_Sin_Caja").toSize());
    if (panel) Devolver_Atras(panel);
    boton.etiqueta->setText(mas_info);
    boton.mas->show();
  }
}

int Perfil_De_Nombre(const QObject* control, qsizetype posicion) {
  const QString n = control ? control->objectName() : QString();
  if (posicion < 0) posicion = n.size() - 1;
  if (posicion < 0 || posicion >= n.size()) return -1;
  const int d = n.at(posicion).digitValue();
  return d >= 0 && d < 4 ? d : -1;
}

QPlainTextEdit* Crear_Memo(QWidget* padre, const QString& nombre, const QStringList& lineas) {
  auto* m = Nombrado(new QPlainTextEdit(padre), nombre);
  m->setReadOnly(true);
  m->setPlainText(lineas.join(QLatin1Char('\n')));
  m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return m;
}
