/*
 * Builds the channel-plan reading window with two bars, plans above and channels below. Barras
 * links each bar number to its bar, its percentage label, its total label and its maximum.
 * Preparar_Barra and Avanzar reach a bar through Barra_De, which silently ignores unknown numbers.
 * Iniciar sets cancel handling and resets only the plans bar; the channels bar waits for its own
 * Preparar_Barra call. The destructor removes the window from the Progreso registry and from the
 * global pointer.
 */
#include "Progreso_lectura_planes.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "Comun_Progreso.h"
#include "Eventos.h"

// Set back to nullptr by the destructor, but only when it points at the window being destroyed.
TForm_progreso_lectura_planes* Form_progreso_lectura_planes = nullptr;

namespace {

QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto) {
  auto* etiqueta = new QLabel(QString::fromLatin1(texto), padre);
  etiqueta->setObjectName(QString::fromLatin1(nombre));
  return etiqueta;
}

// The range of 0..100 holds until Preparar_Barra. The bar's own text is hidden because the
// percentage label shows it.
QProgressBar* Barra_Nueva(QWidget* padre, const char* nombre) {
  auto* barra = new QProgressBar(padre);
  barra->setObjectName(QString::fromLatin1(nombre));
  barra->setRange(0, 100);
  barra->setTextVisible(false);
  return barra;
}

}  // namespace

TForm_progreso_lectura_planes::TForm_progreso_lectura_planes(QWidget* principal)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Form_progreso_lectura_planes"));
  Poner_Fuente_Idioma(this);
  // Hourglass over the window, the usual arrow over the button that still works.
  setCursor(Qt::WaitCursor);

  Label1 = Etiqueta(this, "Label1", "Leyendo plan:");
  Label_nplan = Etiqueta(this, "Label_nplan", "");
  Label_nplan->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label3 = Etiqueta(this, "Label3", "/");
  Label_nplanes = Etiqueta(this, "Label_nplanes", "__");
  Label5 = Etiqueta(this, "Label5", "Leyendo canal:");
  Label_ncanal = Etiqueta(this, "Label_ncanal", "");
  Label_ncanal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label7 = Etiqueta(this, "Label7", "/");
  Label_ncanales = Etiqueta(this, "Label_ncanales", "____");
  // The "/" separators and the totals stay hidden. Preparar_Barra still writes the totals into
  // them.
  for (QLabel* oculta : {Label3, Label_nplanes, Label7, Label_ncanales}) oculta->hide();
  Button_diferencial_cancel = new QPushButton(this);
  Button_diferencial_cancel->setObjectName(QStringLiteral("Button_diferencial_cancel"));
  Button_diferencial_cancel->setCursor(Qt::ArrowCursor);
  connect(Button_diferencial_cancel, &QPushButton::clicked, this,
          &TForm_progreso_lectura_planes::Button_diferencial_cancelClick);
  Progress_planes = Barra_Nueva(this, "Progress_planes");
  Progress_canales = Barra_Nueva(this, "Progress_canales");
  // The entries are filled only after both bars and all labels exist. Their maximum of 100 matches
  // Barra_Nueva's range, so an Avanzar before Preparar_Barra still shows the right percentage.
  Barras[Barra_Planes] = {Progress_planes, Label_nplan, Label_nplanes, 100};
  Barras[Barra_Canales] = {Progress_canales, Label_ncanal, Label_ncanales, 100};

  auto* rejilla = new QGridLayout(this);
  rejilla->addWidget(Label1, 0, 0);
  rejilla->addWidget(Label_nplan, 0, 1);
  rejilla->addWidget(Label3, 0, 2);
  rejilla->addWidget(Label_nplanes, 0, 3);
  rejilla->addWidget(Progress_planes, 1, 0, 1, 4);
  rejilla->addWidget(Label5, 2, 0);
  rejilla->addWidget(Label_ncanal, 2, 1);
  rejilla->addWidget(Label7, 2, 2);
  rejilla->addWidget(Label_ncanales, 2, 3);
  rejilla->addWidget(Progress_canales, 3, 0, 1, 4);
  rejilla->addWidget(Button_diferencial_cancel, 4, 0, 1, 4, Qt::AlignHCenter);

  const QString leyendo = Texto_Ventana("Leyendo planes de canales", "Reading channel plans");
  setWindowTitle(leyendo + QStringLiteral("..."));
  Label1->setText(leyendo);
  Label5->setText(Texto_Ventana("Leyendo canales", "Reading channels"));
  Button_diferencial_cancel->setText(Texto_Ventana("Cancelar", "Cancel"));
}

TForm_progreso_lectura_planes::~TForm_progreso_lectura_planes() {
  // The registry entry is cleared only while it still points here.
  if (&Progreso(Ventana_Transferencia::Lectura_Planes) == this)
    Poner_Progreso(Ventana_Transferencia::Lectura_Planes, nullptr);
  if (Form_progreso_lectura_planes == this) Form_progreso_lectura_planes = nullptr;
}

TForm_progreso_lectura_planes::Barra* TForm_progreso_lectura_planes::Barra_De(int barra) {
  // Any other number, for example 2 or -1, gives nullptr, and the callers then return without
  // doing anything.
  return barra == Barra_Planes || barra == Barra_Canales ? &Barras[barra] : nullptr;
}

void TForm_progreso_lectura_planes::Iniciar(const Inicio_Progreso& inicio) {
  // A non-cancelable operation leaves Cancelado_ as it was.
  if (inicio.Cancelable) Cancelado_ = false;
  Button_diferencial_cancel->setVisible(inicio.Cancelable);
  // The channels bar keeps the state of the previous operation until Preparar_Barra(Barra_Canales,
  // ...) is called.
  Preparar_Barra(Barra_Planes, inicio.Maximo);
  show();
}

void TForm_progreso_lectura_planes::Preparar_Barra(int barra, int maximo) {
  Barra* b = Barra_De(barra);
  if (!b) return;
  Pintar_Barra(b->barra);
  Preparar_Rango(b->barra, maximo);
  // The unadjusted maximum is stored: 0 keeps the percentage at "0%" while the bar's range is
  // 0..1.
  b->maximo = maximo;
  b->porcentaje->setText(Texto_Porcentaje(0, maximo));
  b->total->setText(QString::number(maximo));
}

void TForm_progreso_lectura_planes::Avanzar(int posicion, int barra) {
  Barra* b = Barra_De(barra);
  if (!b) return;
  Poner_Posicion(b->barra, posicion);
  // The percentage uses the unclamped position, so it can pass 100% while the bar stays full.
  b->porcentaje->setText(Texto_Porcentaje(posicion, b->maximo));
}

void TForm_progreso_lectura_planes::Button_diferencial_cancelClick() {
  // The click only records the cancel, and the running operation reads it through Cancelado().
  Cancelado_ = true;
  Procesar_Eventos();
}
