/*
 * Builds the wait window for the word-processor report and drives its one visible bar through the
 * progress-transfer interface. Iniciar resets the window and shows it without blocking the caller.
 * Preparar_Barra and Avanzar act only on bar 0. Paso adds one to the bar, and Cerrar only hides
 * the window, so the same instance serves the next report. A second percentage gauge sits in a
 * hidden panel, and only SetProgress moves it.
 */
#include "Unit_word_progress.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>

#include "Aspecto.h"
#include "Comun_Informes.h"
#include "Dibujos_Informes.h"
#include "Comun_Progreso.h"
#include "Globales.h"
#include "Textos_Pantalla.h"

TVentanaInforme* VentanaInforme = nullptr;

namespace {
// Passed through Color_Windows to colour the hidden gauge's filled part.
constexpr uint32_t Color_Indicador = 0x60C7F0;

// Makes a named label that is centred horizontally and aligned to the top of its rectangle.
QLabel* Linea(QWidget* padre, const char* nombre, const QString& texto, const QRect& sitio) {
  auto* l = Nombrado(new QLabel(texto, padre), QString::fromLatin1(nombre));
  l->setGeometry(sitio);
  l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Poner_Fuente_Etiqueta(l, Pixeles_Fuente_Diseno, true);
  return l;
}
}  // namespace

TVentanaInforme::TVentanaInforme(QWidget* Owner)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
  VentanaInforme = this;
  setObjectName(QStringLiteral("VentanaInforme"));
  setWindowTitle(QStringLiteral("VentanaInforme"));
  setModal(false);
  Poner_Fuente_Diseno(this);
  setFixedSize(347, 133);

  Panel1 = Nombrado(new QFrame(this), QStringLiteral("Panel1"));
  Panel1->setGeometry(66, 5, 235, 27);
  CGauge1 = Nombrado(new QProgressBar(Panel1), QStringLiteral("CGauge1"));
  CGauge1->setGeometry(1, 1, 233, 25);
  CGauge1->setRange(0, 100);
  CGauge1->setValue(0);
  CGauge1->setStyleSheet(QStringLiteral("QProgressBar { border: none; font-weight: bold; }"
                                        "QProgressBar::chunk { background-color: %1; }")
                             .arg(Color_Windows(Color_Indicador).name()));
  // The panel, and with it CGauge1, stays hidden. SetProgress still moves the gauge.
  Panel1->hide();
  // Label1 and Label3 share a line; the driver shows one of them.
  Label3 = Linea(this, "Label3", QStringLiteral("El informe esta siendo enviado a la impresora"),
                 QRect(43, 32, 258, 13));
  Label2 = Linea(this, "Label2", QStringLiteral("Por favor, espere"), QRect(118, 64, 99, 13));
  Label1 = Linea(this, "Label1", QStringLiteral("Se esta generando el informe Word®"), QRect(67, 32, 210, 13));
  Image1 = Imagen(this, QStringLiteral("Image1"), QRect(11, 6, 32, 32), Dibujo_Documento(32, false));
  Image2 = Imagen(this, QStringLiteral("Image2"), QRect(11, 6, 24, 24), Dibujo_Documento(24, true));
  BarraProgreso = Nombrado(new QProgressBar(this), QStringLiteral("BarraProgreso"));
  BarraProgreso->setGeometry(56, 96, 233, 25);
  BarraProgreso->setRange(0, 100);
  BarraProgreso->setValue(0);
  BarraProgreso->setTextVisible(false);

  Poner_Fuentes_Idioma(this, Codigo_Idioma);
  // The labels are wider than the design's; they stay centred on the window.
  for (QLabel* l : {Label1, Label2, Label3}) l->setGeometry(0, l->y(), width(), l->sizeHint().height());
  Image1->show();
  Image2->hide();
  Label3->hide();
}

TVentanaInforme::~TVentanaInforme() {
  if (VentanaInforme == this) VentanaInforme = nullptr;
}

// Every run brings back the word-processor line and hides the printer line. The window is shown,
// not run modally.
void TVentanaInforme::Iniciar(const Inicio_Progreso& inicio) {
  Pintar_Barra(BarraProgreso);
  setWindowTitle(A_Pantalla(inicio.Titulo));
  Preparar_Rango(BarraProgreso, inicio.Maximo);
  SetProgress(0);
  Label1->show();
  Label3->hide();
  show();
  raise();
}

void TVentanaInforme::Preparar_Barra(int barra, int maximo) {
  // Only bar 0 exists. Any other index is ignored, and so it is in Avanzar.
  if (barra == 0) Preparar_Rango(BarraProgreso, maximo);
}

void TVentanaInforme::Avanzar(int posicion, int barra) {
  if (barra == 0) Poner_Posicion(BarraProgreso, posicion);
}

// Builds on the bar's current value, so stages must follow an Iniciar that reset it to 0.
void TVentanaInforme::Paso() { Poner_Posicion(BarraProgreso, BarraProgreso->value() + 1); }

// Only hides the window. Nothing is destroyed, and the next Iniciar shows it again.
void TVentanaInforme::Cerrar() { hide(); }

void TVentanaInforme::SetProgress(int porcentaje) { CGauge1->setValue(porcentaje); }

// The window has nothing to cancel: Escape leaves it where it is.
void TVentanaInforme::keyPressEvent(QKeyEvent* e) {
  // Accepting the key stops QDialog from handling Escape as reject(), which would hide the window
  // mid-report.
  if (e->key() == Qt::Key_Escape) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}
