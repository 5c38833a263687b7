/*
 * Builds the shared progress window: a label, one bar and a cancel button in a column. Iniciar
 * sets cancel handling, the width, the caption and the label, then colours and resets the bar. It
 * picks the window to attach to through Ventana_Para, reparents and centres over it with
 * Colocar_Sobre, and finally shows and raises. Avanzar moves bar 0. Cerrar hides the window and
 * gives it back to the main window.
 */
#include "Unit_progreso.h"

#include "Textos_Pantalla.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "Comun_Progreso.h"

TVentana_Progreso* Ventana_Progreso = nullptr;

namespace {
// The width used when Inicio_Progreso.Ancho is zero or negative.
constexpr int Ancho_Ventana = 205;
// These flags are passed again with every setParent, because a setParent without flags would drop
// them.
const Qt::WindowFlags Marco_Sin_Iconos = Qt::Dialog | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowStaysOnTopHint;
}  // namespace

TVentana_Progreso::TVentana_Progreso(QWidget* principal)
    : QDialog(principal, Marco_Sin_Iconos), Principal(principal) {
  setObjectName(QStringLiteral("Ventana_Progreso"));
  // Each Iniciar replaces this caption.
  setWindowTitle(QStringLiteral("Ventana_Progreso"));
  Poner_Fuente_Idioma(this);

  Label_Texto = new QLabel(this);
  Label_Texto->setObjectName(QStringLiteral("Label_Texto"));
  BarraProgreso = new QProgressBar(this);
  BarraProgreso->setObjectName(QStringLiteral("BarraProgreso"));
  BarraProgreso->setRange(0, 100);
  BarraProgreso->setTextVisible(false);
  Button_lectura_logs_cancel = new QPushButton(this);
  Button_lectura_logs_cancel->setObjectName(QStringLiteral("Button_lectura_logs_cancel"));
  Button_lectura_logs_cancel->setText(Texto_Ventana("Cancelar", "Cancel"));
  connect(Button_lectura_logs_cancel, &QPushButton::clicked, this,
          &TVentana_Progreso::Button_lectura_logs_cancelClick);

  auto* columna = new QVBoxLayout(this);
  columna->addWidget(Label_Texto);
  columna->addWidget(BarraProgreso);
  columna->addWidget(Button_lectura_logs_cancel, 0, Qt::AlignHCenter);
  Cancelado_ = false;
}

TVentana_Progreso::~TVentana_Progreso() {
  if (&Progreso(Ventana_Transferencia::Progreso) == this)
    Poner_Progreso(Ventana_Transferencia::Progreso, nullptr);
  if (Ventana_Progreso == this) Ventana_Progreso = nullptr;
}

void TVentana_Progreso::Poner_Anclaje(Anclaje_Progreso rol, std::vector<QWidget*> ventanas) {
  // operator[] creates the list for a new role, and a later call replaces the list rather than
  // adding to it. The entries are QPointers, so a deleted window reads null and Ventana_Para skips
  // it.
  auto& lista = Anclajes[rol];
  lista.clear();
  for (QWidget* v : ventanas) lista.emplace_back(v);
}

QWidget* TVentana_Progreso::Ventana_Para(Anclaje_Progreso rol) const {
  auto encontrado = Anclajes.find(rol);
  // The order decides: with {A, B}, A hidden and B visible gives B, and both hidden gives
  // Principal.
  if (encontrado != Anclajes.end())
    for (const auto& v : encontrado->second)
      if (v && v->isVisible()) return v;
  return Principal;
}

void TVentana_Progreso::Colocar_Sobre(QWidget* ventana) {
  // A parent makes the window stay with that window; it is given back to the main window when
  // the operation ends, so the window never dies with a passing parent.
  if (parentWidget() != ventana) setParent(ventana, Marco_Sin_Iconos);
  if (ventana && ventana->isVisible()) {
    // For an anchor centred at (500, 400) and a 205×80 dialog, the window moves to (500-102,
    // 400-40) = (398, 360).
    const QPoint centro = ventana->mapToGlobal(ventana->rect().center());
    move(centro - QPoint(width() / 2, height() / 2));
  } else if (QScreen* pantalla = screen()) {
    move(pantalla->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  }
}

void TVentana_Progreso::Iniciar(const Inicio_Progreso& inicio) {
  if (inicio.Cancelable) Cancelado_ = false;
  Button_lectura_logs_cancel->setVisible(inicio.Cancelable);
  // The height comes from sizeHint, so it follows whether the cancel button was just shown or
  // hidden.
  resize(inicio.Ancho > 0 ? inicio.Ancho : Ancho_Ventana, sizeHint().height());
  setWindowTitle(A_Pantalla(inicio.Titulo));
  Label_Texto->setText(A_Pantalla(inicio.Texto));
  Label_Texto->show();
  Pintar_Barra(BarraProgreso);
  Preparar_Rango(BarraProgreso, inicio.Maximo);
  // This runs after the resize, so the centring uses the new width and height.
  Colocar_Sobre(Ventana_Para(inicio.Anclaje));
  show();
  // Above the window it belongs to, also when both stay on top of the others.
  raise();
}

void TVentana_Progreso::Preparar_Barra(int barra, int maximo) {
  // This window has only bar 0, and any other number is ignored.
  if (barra != 0) return;
  Pintar_Barra(BarraProgreso);
  Preparar_Rango(BarraProgreso, maximo);
}

void TVentana_Progreso::Avanzar(int posicion, int barra) {
  if (barra == 0) Poner_Posicion(BarraProgreso, posicion);
}

void TVentana_Progreso::Cerrar() {
  hide();
  if (parentWidget() != Principal) setParent(Principal, Marco_Sin_Iconos);
}

void TVentana_Progreso::Poner_Texto(const std::string& texto) {
  // Only the label changes; the caption stays as Iniciar set it.
  Label_Texto->setText(A_Pantalla(texto));
}

// Only remembers the cancel: the operation's loop, which runs the events, reads it.
void TVentana_Progreso::Button_lectura_logs_cancelClick() { Cancelado_ = true; }
