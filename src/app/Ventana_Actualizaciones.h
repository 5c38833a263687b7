// The updates window: one line each for the program, the meter's channel plans and its firmware,
// with an "Update" button enabled only while that item has an update pending.
#pragma once
#include <QDialog>
#include <functional>
#include <string>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class TActualizaciones;

class TVentana_Actualizaciones : public QDialog {
  Q_OBJECT
 public:
  // `actualizaciones` recomputes the statuses after the channel-plan button.
  explicit TVentana_Actualizaciones(TActualizaciones* actualizaciones, QWidget* padre = nullptr);

  // Shows the window without waiting for it, or brings it to the front when it is visible.
  void Mostrar();

  // The main window's online plan update (ActualizarPlanesCanalesExecute).
  std::function<void()> ActualizarPlanesCanales;

  QFrame* Shape1;
  QFrame* Panel1;
  QLabel* Label_Software;
  QToolButton* Boton_Software;
  QLabel* Label_PlanesCanales;
  QToolButton* Boton_PlanesCanales;
  QLabel* Label_Firmware;
  QToolButton* Boton_Firmware;
  QPushButton* BitBtn1;

 public slots:
  void FormShow();
  void Boton_SoftwareClick();
  void Boton_PlanesCanalesClick();
  void Boton_FirmwareClick();
  void BitBtn1Click();

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  TActualizaciones* Actualizaciones;
  std::string Direccion_Web;
  std::string Texto_Software_Al_Dia, Texto_Software_Atrasado, Texto_Bajar_Software;
  std::string Texto_Planes_Al_Dia, Texto_Planes_Atrasados;
  std::string Texto_Firmware_Al_Dia, Texto_Firmware_Atrasado, Texto_Bajar_Firmware;
  std::string Texto_Pregunta_Planes;
};

// The one updates window, created at start-up after the main window.
extern TVentana_Actualizaciones* Ventana_Actualizaciones;
