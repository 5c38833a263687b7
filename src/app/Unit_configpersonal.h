// The personal-data dialog: the firm's and the installer's lines and the firm's logo that the
// reports carry. Created once at start-up (its constructor loads the data for the reports) and
// shown without blocking the main window; it closes itself with either button.
#pragma once
#include <QDialog>
#include <array>
#include <string>

#include "Datos_Personales.h"
#include "Dialogos.h"
#include "Imagen_Acotada.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

class TVentana_Configuracion : public QDialog {
  Q_OBJECT

 public:
  explicit TVentana_Configuracion(QWidget* principal = nullptr);
  ~TVentana_Configuracion() override;

  QTabWidget* PageControl_ConfigPersonal;
  QWidget* Hoja_Logo;
  QPushButton* BotonLogo;
  QCheckBox* CheckBox1;
  QFrame* Panel1;
  QLabel* Image1;
  QWidget* Hoja_Empresa;
  QLineEdit* Edit_Empresa1;
  QLineEdit* Edit_Empresa2;
  QLineEdit* Edit_Empresa3;
  QLabel* Label1;  // "Zusatz 1" to "Zusatz 3", shown in German only
  QLabel* Label2;
  QLabel* Label3;
  QWidget* Hoja_Instalador;
  QLineEdit* Edit_Instalador1;
  QLineEdit* Edit_Instalador2;
  QLineEdit* Edit_Instalador3;
  QPushButton* SpeedButton1;      // accept
  QPushButton* SpeedButton2;      // cancel
  // The picture dialog: its filter, and the last file chosen, which it opens on next time.
  Dialogo_Fichero OpenPictureDialog1;

  // Reloads the stored data into the globals and the controls; runs whenever the dialog becomes
  // the active window, so anything typed and not accepted is dropped.
  void FormActivate();
  void CheckBox1Click();
  void BotonLogoClick();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void CargaDatos();

  // Whether Image1 holds a picture.
  bool Imagen_Cargada() const;
  // The picture chosen since the dialog last loaded the stored data; the accept stores it.
  const std::string& Logo_Elegido() const { return Logo_Elegido_; }

  void reject() override;

 protected:
  bool event(QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  void Poner_Fuentes();
  void Poner_Textos();
  // Shows the logo file in Image1, read no larger than the panel; the reading, to tell why not.
  Imagen_Acotada Mostrar_Imagen(const std::string& ruta);
  std::array<QLineEdit*, 3> Edits_Empresa() const { return {Edit_Empresa1, Edit_Empresa2, Edit_Empresa3}; }
  std::array<QLineEdit*, 3> Edits_Instalador() const {
    return {Edit_Instalador1, Edit_Instalador2, Edit_Instalador3};
  }

  std::string Logo_Elegido_;
  // The stored logo was last refused for what reading it would cost alone (bytes, pixels or
  // scans), not for what it holds.
  bool Logo_Guardado_Por_Limite_ = false;
  // Set when the dialog loses the focus to one of the program's own modal boxes (a message or
  // the picture dialog): coming back from those is not a new activation, or the reload would
  // throw away the picture just chosen.
  bool Volviendo_De_Modal_ = false;
  int Dialogo_En_Curso_ = 0;  // inside a call to the program's dialogs
  // The stored logo a showing has just read onto the page, until the next load: the activation
  // that comes with the showing, which need not read it again.
  std::string Logo_Leido_Al_Mostrar_;
  std::string Texto_Logo_No_Guardado;
  std::string Texto_Datos_No_Guardados;
};

extern TVentana_Configuracion* Ventana_Configuracion;
