/*
 * Builds the log-reading window: a label row, one bar and a cancel button. Iniciar stores the Tag,
 * whether cancel is allowed and the maximum, resets the bar through Preparar_Barra, then shows the
 * window. Every show runs FormShow, which picks the texts and the button's visibility from Tag and
 * Cancelable_. Avanzar moves the bar and updates the percentage against the Maximo_ kept by
 * Preparar_Barra. The destructor removes the window from the Progreso registry and from the global
 * pointer.
 */
#include "Progreso_lectura_logs.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <iterator>

#include "Comun_Progreso.h"
#include "Eventos.h"

// Set back to nullptr by the destructor, but only when it points at the window being destroyed.
TForm_progreso_lectura_logs* Form_progreso_lectura_logs = nullptr;

namespace {

struct Textos_Lectura {
  const char* espanol;
  const char* ingles;
};

// By Tag.
constexpr Textos_Lectura Textos_Tag[] = {
    {"Leyendo LOGs", "Reading LOGs"},
    {"Leyendo GLOGs", "Reading GLOGs"},
    {"Leyendo memorias", "Reading memories"},
};

// The index of the memories entry in Textos_Tag. For this Tag, Textos_Por_Tag hides the cancel
// button.
constexpr int Tag_Memorias = 2;

// The label is parented to padre, so Qt deletes it together with the window.
QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto) {
  auto* etiqueta = new QLabel(QString::fromLatin1(texto), padre);
  etiqueta->setObjectName(QString::fromLatin1(nombre));
  return etiqueta;
}

}  // namespace

TForm_progreso_lectura_logs::TForm_progreso_lectura_logs(QWidget* principal)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Form_progreso_lectura_logs"));
  Poner_Fuente_Idioma(this);
  // The hourglass over the window tells the user to wait; over the button the usual arrow
  // shows that Cancel still works.
  setCursor(Qt::WaitCursor);

  // These texts are overwritten at the end of the constructor and again by Textos_Por_Tag on each
  // show.
  Label1 = Etiqueta(this, "Label1", "Leyendo logs:");
  Label_nbytes_logs = Etiqueta(this, "Label_nbytes_logs", "__");
  Label_nbytes_logs->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label3 = Etiqueta(this, "Label3", "/");
  // The "/" and the total stay hidden, and Iniciar hides them again. Preparar_Barra still writes
  // the total into its hidden label.
  Label3->hide();
  Label_nlogs_totalbytes = Etiqueta(this, "Label_nlogs_totalbytes", "__");
  Label_nlogs_totalbytes->hide();
  Button_lectura_logs_cancel = new QPushButton(this);
  Button_lectura_logs_cancel->setObjectName(QStringLiteral("Button_lectura_logs_cancel"));
  Button_lectura_logs_cancel->setCursor(Qt::ArrowCursor);
  connect(Button_lectura_logs_cancel, &QPushButton::clicked, this,
          &TForm_progreso_lectura_logs::Button_lectura_logs_cancelClick);
  Progress_logs = new QProgressBar(this);
  Progress_logs->setObjectName(QStringLiteral("Progress_logs"));
  // Preparar_Barra replaces this range for each operation.
  Progress_logs->setRange(0, 100);
  Progress_logs->setTextVisible(false);

  auto* rejilla = new QGridLayout(this);
  rejilla->addWidget(Label1, 0, 0);
  rejilla->addWidget(Label_nbytes_logs, 0, 1);
  rejilla->addWidget(Label3, 0, 2);
  rejilla->addWidget(Label_nlogs_totalbytes, 0, 3);
  rejilla->addWidget(Progress_logs, 1, 0, 1, 4);
  rejilla->addWidget(Button_lectura_logs_cancel, 2, 0, 1, 4, Qt::AlignHCenter);

  const QString leyendo = Texto_Ventana("Leyendo LOGs", "Reading LOGs");
  setWindowTitle(leyendo + QStringLiteral("..."));
  Label1->setText(leyendo);
  Button_lectura_logs_cancel->setText(Texto_Ventana("Cancelar", "Cancel"));
}

TForm_progreso_lectura_logs::~TForm_progreso_lectura_logs() {
  // The registry entry is cleared only while it still points here, so a window registered for
  // Lectura_Logs later is kept.
  if (&Progreso(Ventana_Transferencia::Lectura_Logs) == this)
    Poner_Progreso(Ventana_Transferencia::Lectura_Logs, nullptr);
  if (Form_progreso_lectura_logs == this) Form_progreso_lectura_logs = nullptr;
}

void TForm_progreso_lectura_logs::Textos_Por_Tag() {
  // Nothing reads the cancel of a memories download, so its button is not offered.
  Button_lectura_logs_cancel->setVisible(Cancelable_ && Tag != Tag_Memorias);
  // The button's visibility is already set when this check runs. An out-of-range Tag keeps the
  // last texts: Tag 1 then Tag 3 still shows "Reading GLOGs".
  if (Tag < 0 || Tag >= static_cast<int>(std::size(Textos_Tag))) return;
  const QString leyendo = Texto_Ventana(Textos_Tag[Tag].espanol, Textos_Tag[Tag].ingles);
  setWindowTitle(leyendo + QStringLiteral("..."));
  Label1->setText(leyendo);
  Button_lectura_logs_cancel->setText(Texto_Ventana("Cancelar", "Cancel"));
}

void TForm_progreso_lectura_logs::FormShow() { Textos_Por_Tag(); }

void TForm_progreso_lectura_logs::showEvent(QShowEvent* evento) {
  // FormShow runs before the base handler, so the texts already match the Tag when the window
  // appears.
  FormShow();
  QDialog::showEvent(evento);
}

void TForm_progreso_lectura_logs::Iniciar(const Inicio_Progreso& inicio) {
  Tag = inicio.Tag;
  Cancelable_ = inicio.Cancelable;
  // A non-cancelable operation leaves Cancelado_ as it was, so a cancel pressed in an earlier
  // operation still reads true.
  if (inicio.Cancelable) Cancelado_ = false;
  Preparar_Barra(0, inicio.Maximo);
  Label_nbytes_logs->show();
  Label3->hide();
  Label_nlogs_totalbytes->hide();
  // Already visible (an earlier operation did not close it): the texts still follow the Tag.
  if (isVisible()) FormShow();
  show();
}

void TForm_progreso_lectura_logs::Preparar_Barra(int barra, int maximo) {
  // This window has only bar 0, and any other number is ignored.
  if (barra != 0) return;
  Pintar_Barra(Progress_logs);
  Preparar_Rango(Progress_logs, maximo);
  // Always "0%" at the start, since Texto_Porcentaje(0, maximo) truncates to 0.
  Label_nbytes_logs->setText(Texto_Porcentaje(0, maximo));
  Label_nlogs_totalbytes->setText(QString::number(maximo));
  // The unadjusted maximum is kept for Avanzar. With a maximo of 0 the bar's range is 0..1, but
  // the percentage stays "0%".
  Maximo_ = maximo;
}

void TForm_progreso_lectura_logs::Avanzar(int posicion, int barra) {
  if (barra != 0) return;
  Poner_Posicion(Progress_logs, posicion);
  // The percentage uses the unclamped position: 120 of 100 shows a full bar and "120%".
  Label_nbytes_logs->setText(Texto_Porcentaje(posicion, Maximo_));
}

void TForm_progreso_lectura_logs::Button_lectura_logs_cancelClick() {
  // The click only records the cancel, and the operation reads it through Cancelado().
  Cancelado_ = true;
  Procesar_Eventos();
}
