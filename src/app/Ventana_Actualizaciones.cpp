/*
 * Shows whether the program, the meter's channel plans and its firmware are up to date, with one
 * label and one "Update" button per item. Each non-spontaneous showing reads the three global
 * status strings through Mostrar_Estado. The program and firmware buttons show a message and open
 * the web address read at construction. The plan button asks for confirmation and runs the
 * ActualizarPlanesCanales callback; it then has TActualizaciones recompute the statuses and
 * refreshes the lines. Closing only hides the window, so Mostrar can show it again.
 */
#include "Ventana_Actualizaciones.h"

#include "Actualizaciones.h"
#include "Ajustes_Actualizaciones.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Idioma.h"
#include "Aspecto.h"
#include "Textos_Pantalla.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

TVentana_Actualizaciones* Ventana_Actualizaciones = nullptr;

namespace {
// One status line: "0" and "2" up to date, "1" pending, anything else leaves the line alone.
void Mostrar_Estado(const std::string& estado, QLabel* etiqueta, QToolButton* boton,
                    const std::string& actualizado, const std::string& no_actualizado) {
  // An up-to-date item has its button disabled. With an unknown status the label keeps its earlier
  // text and the button its earlier state.
  if (estado == "0" || estado == "2") {
    etiqueta->setText(A_Pantalla(actualizado));
    boton->setEnabled(false);
  } else if (estado == "1") {
    etiqueta->setText(A_Pantalla(no_actualizado));
    boton->setEnabled(true);
  }
}
}  // namespace

// The title bar has no system buttons and the window stays on top, so the Close button is the
// visible way to hide it.
TVentana_Actualizaciones::TVentana_Actualizaciones(TActualizaciones* actualizaciones, QWidget* padre)
    : QDialog(padre,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      Actualizaciones(actualizaciones) {
  setObjectName("Ventana_Actualizaciones");
  setModal(false);
  setWindowTitle("Informacion sobre actualizaciones");

  Shape1 = new QFrame(this);
  Shape1->setObjectName("Shape1");
  // The frame's outline in the program's panel colour (BGR 0xA3D9F3).
  Shape1->setStyleSheet(QString("QFrame#Shape1 { border: 1px solid %1; background: transparent; }")
                            .arg(Color_Windows(Color_Barras).name()));
  Panel1 = new QFrame(Shape1);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::NoFrame);

  // Builds one label-and-button pair inside Panel1 and stores the two widgets in the members
  // through the reference parameters. The label says "actualizada" until FormShow sets its text.
  auto linea = [&](const char* etiqueta, const char* boton, QLabel*& l, QToolButton*& b) {
    l = new QLabel("actualizada", Panel1);
    l->setObjectName(etiqueta);
    b = new QToolButton(Panel1);
    b->setObjectName(boton);
    b->setText("Update");  // never translated
  };
  linea("Label_Software", "Boton_Software", Label_Software, Boton_Software);
  linea("Label_PlanesCanales", "Boton_PlanesCanales", Label_PlanesCanales, Boton_PlanesCanales);
  linea("Label_Firmware", "Boton_Firmware", Label_Firmware, Boton_Firmware);
  BitBtn1 = new QPushButton("Cerrar", this);
  BitBtn1->setObjectName("BitBtn1");

  // Labels go in column 0 and buttons in column 1, one row per item in the order software, plans,
  // firmware.
  auto* rejilla = new QGridLayout(Panel1);
  rejilla->addWidget(Label_Software, 0, 0);
  rejilla->addWidget(Boton_Software, 0, 1);
  rejilla->addWidget(Label_PlanesCanales, 1, 0);
  rejilla->addWidget(Boton_PlanesCanales, 1, 1);
  rejilla->addWidget(Label_Firmware, 2, 0);
  rejilla->addWidget(Boton_Firmware, 2, 1);
  auto* marco = new QVBoxLayout(Shape1);
  marco->addWidget(Panel1);
  auto* general = new QVBoxLayout(this);
  general->addWidget(Shape1);
  auto* abajo = new QHBoxLayout;
  abajo->addStretch();
  abajo->addWidget(BitBtn1);
  general->addLayout(abajo);

  // All texts are picked once here, in the language Texto_Idioma gives at construction.
  Texto_Software_Al_Dia = Texto_Idioma(
      "La versi\xF3n de la aplicaci\xF3n Quelto est\xE1 actualizada", "The Quelto version is updated");
  Texto_Software_Atrasado =
      Texto_Idioma("La versi\xF3n de la aplicaci\xF3n Quelto no est\xE1 actualizada",
                   "The Quelto version is not updated");
  Texto_Bajar_Software =
      Texto_Idioma("Puede bajar la \xFAltima versi\xF3n del Quelto de nuestra web",
                   "You can download the last version of the Quelto from our website");
  Texto_Planes_Al_Dia =
      Texto_Idioma("La versi\xF3n de los planes de canales de su medidor est\xE1 actualizada",
                   "The version of the channel plans is updated");
  Texto_Planes_Atrasados =
      Texto_Idioma("La versi\xF3n de los planes de canales de su medidor no est\xE1 actualizada",
                   "The version of the channel plans is not updated");
  Texto_Firmware_Al_Dia =
      Texto_Idioma("La versi\xF3n de firmware de su medidor est\xE1 actualizada",
                   "The firmware version of the meter is updated");
  Texto_Firmware_Atrasado =
      Texto_Idioma("La versi\xF3n de firmware de su medidor no est\xE1 actualizada",
                   "The firmware version of the meter is not updated");
  Texto_Bajar_Firmware = Texto_Idioma(
      "Puede bajar la \xFAltima versi\xF3n del firmware de su medidor Q7X de nuestra web",
      "You can download the last version of the Q7X firmware from our website");
  Texto_Pregunta_Planes = Texto_Idioma(
      "Aseg\xFArese de que ha descargado los DataLogs y GraphLogs de su medidor y los ha guardado "
      "en PC antes de realizar esta operaci\xF3n. \xBF"
      "Desea realizar la actualizacion ahora?",
      "Before making this operation, please ensure that you have downloaded the DataLogs and "
      "raphLogs from your meter and that you have saved them in the PC.  Do you want to execute "
      "the upgrade now?");

  // The address is chosen once, with the region flag of start-up.
  Direccion_Web = Leer_Ajuste_Actualizaciones(Zona_USA ? "Web_USA" : "Web");
  setWindowTitle(A_Pantalla(Texto_Idioma("Informaci\xF3n sobre actualizaciones", "Information about updates")));
  BitBtn1->setText(A_Pantalla(Texto_Idioma("Cerrar", "Close")));

  Poner_Fuentes_Idioma(this, Codigo_Idioma);

  connect(Boton_Software, &QToolButton::clicked, this, &TVentana_Actualizaciones::Boton_SoftwareClick);
  connect(Boton_PlanesCanales, &QToolButton::clicked, this,
          &TVentana_Actualizaciones::Boton_PlanesCanalesClick);
  connect(Boton_Firmware, &QToolButton::clicked, this, &TVentana_Actualizaciones::Boton_FirmwareClick);
  connect(BitBtn1, &QPushButton::clicked, this, &TVentana_Actualizaciones::BitBtn1Click);
}

// show() does nothing new on a visible window; raise and activateWindow bring it to the front and
// give it the focus.
void TVentana_Actualizaciones::Mostrar() {
  show();
  raise();
  activateWindow();
}

void TVentana_Actualizaciones::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // Spontaneous show events come from the window system, such as restoring a minimised window.
  // Only a show() from the program rereads the statuses.
  if (!evento->spontaneous()) FormShow();
}

void TVentana_Actualizaciones::FormShow() {
  Mostrar_Estado(Estado_Aplicacion, Label_Software, Boton_Software, Texto_Software_Al_Dia,
                 Texto_Software_Atrasado);
  Mostrar_Estado(Estado_Planes, Label_PlanesCanales, Boton_PlanesCanales, Texto_Planes_Al_Dia,
                 Texto_Planes_Atrasados);
  Mostrar_Estado(Estado_Firmware, Label_Firmware, Boton_Firmware, Texto_Firmware_Al_Dia,
                 Texto_Firmware_Atrasado);
}

void TVentana_Actualizaciones::Boton_SoftwareClick() {
  ShowMessage(Texto_Bajar_Software);
  // The message runs first and waits. The browser opens only when an address was configured.
  if (!Direccion_Web.empty()) Dialogos_Programa().Abrir_URL(Direccion_Web);
}

void TVentana_Actualizaciones::Boton_FirmwareClick() {
  ShowMessage(Texto_Bajar_Firmware);
  if (!Direccion_Web.empty()) Dialogos_Programa().Abrir_URL(Direccion_Web);
}

void TVentana_Actualizaciones::Boton_PlanesCanalesClick() {
  // Asks with Yes and No buttons; the warning stresses saving the meter's logs before the plan
  // update.
  const auto respuesta = Dialogos_Programa().Caja_Mensaje(Texto_Pregunta_Planes, "Aviso",
                                                          Botones_Dialogo::Si_No, Icono_Dialogo::Aviso);
  if (respuesta == Respuesta_Dialogo::Si) {
    // With no callback set, Yes does nothing beyond the refresh below.
    if (ActualizarPlanesCanales) ActualizarPlanesCanales();
  } else {
    // Answering No hides the window. The statuses are still recomputed and the lines refreshed,
    // even though the window is hidden.
    hide();
  }
  if (Actualizaciones) Actualizaciones->CompararDatos();
  FormShow();
}

// Hides rather than closes, so the single instance stays for later calls to Mostrar.
void TVentana_Actualizaciones::BitBtn1Click() { hide(); }
