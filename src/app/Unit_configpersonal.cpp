#include "Unit_configpersonal.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cerrno>

#include "Carpetas.h"
#include "Fichero_Ini.h"
#include "Globales.h"
#include "Idioma.h"
#include "Logo_Informes.h"
#include "Textos_Pantalla.h"

TVentana_Configuracion* Ventana_Configuracion = nullptr;

namespace {

// A stored value is cut at 2047 bytes; a Russian text takes up to seven bytes a character as
// entity text ("&#8470;"), so the edits stop where the stored text would be cut.
int Longitud_Maxima() {
  return Codigo_Idioma == "ru" ? int(Fichero_Ini::kLongitudMaxima / 7) : int(Fichero_Ini::kLongitudMaxima);
}

QString Texto(const std::string& espanol, const std::string& ingles) {
  return A_Pantalla(Texto_Idioma(espanol, ingles));
}

}  // namespace

TVentana_Configuracion::TVentana_Configuracion(QWidget* principal)
    : QDialog(principal, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  setObjectName("Ventana_Configuracion");
  setModal(false);

  PageControl_ConfigPersonal = new QTabWidget(this);
  PageControl_ConfigPersonal->setObjectName("PageControl_ConfigPersonal");

  Hoja_Logo = new QWidget;
  Hoja_Logo->setObjectName("Hoja_Logo");
  BotonLogo = new QPushButton(Hoja_Logo);
  BotonLogo->setObjectName("BotonLogo");
  CheckBox1 = new QCheckBox(Hoja_Logo);
  CheckBox1->setObjectName("CheckBox1");
  Panel1 = new QFrame(Hoja_Logo);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  Panel1->setFixedSize(280, 140);
  Image1 = new QLabel(Panel1);
  Image1->setObjectName("Image1");
  Image1->setAlignment(Qt::AlignCenter);
  auto* panel = new QVBoxLayout(Panel1);
  panel->setContentsMargins(2, 2, 2, 2);
  panel->addWidget(Image1);
  auto* logo = new QGridLayout(Hoja_Logo);
  logo->addWidget(BotonLogo, 0, 0);
  logo->addWidget(CheckBox1, 0, 1);
  logo->addWidget(Panel1, 1, 0, 1, 2, Qt::AlignCenter);

  const int longitud = Longitud_Maxima();
  auto nueva_edit = [&](QWidget* hoja, const char* nombre) {
    auto* edit = new QLineEdit(hoja);
    edit->setObjectName(nombre);
    edit->setMaxLength(longitud);
    return edit;
  };
  Hoja_Empresa = new QWidget;
  Hoja_Empresa->setObjectName("Hoja_Empresa");
  Edit_Empresa1 = nueva_edit(Hoja_Empresa, "Edit_Empresa1");
  Edit_Empresa2 = nueva_edit(Hoja_Empresa, "Edit_Empresa2");
  Edit_Empresa3 = nueva_edit(Hoja_Empresa, "Edit_Empresa3");
  Label1 = new QLabel(QStringLiteral("Zusatz 1"), Hoja_Empresa);
  Label2 = new QLabel(QStringLiteral("Zusatz 2"), Hoja_Empresa);
  Label3 = new QLabel(QStringLiteral("Zusatz 3"), Hoja_Empresa);
  Label1->setObjectName("Label1");
  Label2->setObjectName("Label2");
  Label3->setObjectName("Label3");
  auto* empresa = new QGridLayout(Hoja_Empresa);
  const std::array<QLabel*, 3> etiquetas{Label1, Label2, Label3};
  for (int i = 0; i < 3; ++i) {
    empresa->addWidget(etiquetas[i], i, 0);
    empresa->addWidget(Edits_Empresa()[i], i, 1);
  }
  empresa->setRowStretch(3, 1);

  Hoja_Instalador = new QWidget;
  Hoja_Instalador->setObjectName("Hoja_Instalador");
  Edit_Instalador1 = nueva_edit(Hoja_Instalador, "Edit_Instalador1");
  Edit_Instalador2 = nueva_edit(Hoja_Instalador, "Edit_Instalador2");
  Edit_Instalador3 = nueva_edit(Hoja_Instalador, "Edit_Instalador3");
  auto* instalador = new QVBoxLayout(Hoja_Instalador);
  for (QLineEdit* edit : Edits_Instalador()) instalador->addWidget(edit);
  instalador->addStretch(1);

  PageControl_ConfigPersonal->addTab(Hoja_Logo, QString());
  PageControl_ConfigPersonal->addTab(Hoja_Empresa, QString());
  PageControl_ConfigPersonal->addTab(Hoja_Instalador, QString());
  PageControl_ConfigPersonal->setCurrentWidget(Hoja_Empresa);

  SpeedButton1 = new QPushButton(this);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton2 = new QPushButton(this);
  SpeedButton2->setObjectName("SpeedButton2");
  // Return in an edit must not accept behind the user's back.
  SpeedButton1->setAutoDefault(false);
  SpeedButton2->setAutoDefault(false);
  BotonLogo->setAutoDefault(false);
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  botones->addWidget(SpeedButton1);
  botones->addWidget(SpeedButton2);
  auto* todo = new QVBoxLayout(this);
  todo->addWidget(PageControl_ConfigPersonal);
  todo->addLayout(botones);

  OpenPictureDialog1.filtro = "Bitmaps (*.bmp)|*.BMP|JPEG (*.jpg)|*.JPG";

  connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
  connect(BotonLogo, &QPushButton::clicked, this, [this] { BotonLogoClick(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });

  // The globals are filled here, at start-up, before any report needs them.
  Poner_Fuentes();
  Leer_Datos_Personales();
  for (QLabel* etiqueta : etiquetas) etiqueta->setVisible(Codigo_Idioma == "de");
  Buscar_Logo_Guardado();
  Poner_Textos();
}

TVentana_Configuracion::~TVentana_Configuracion() {
  if (Ventana_Configuracion == this) Ventana_Configuracion = nullptr;
}

void TVentana_Configuracion::Poner_Fuentes() {
  // Every control inherits the dialog's font: a Cyrillic-capable one for Russian.
  QFont fuente = font();
  fuente.setFamily(Codigo_Idioma == "ru" ? QStringLiteral("Arial") : QStringLiteral("MS Sans Serif"));
  fuente.setStyleHint(QFont::SansSerif);  // for systems without the named family
  setFont(fuente);
}

void TVentana_Configuracion::Poner_Textos() {
  setWindowTitle(Texto("Configurar informaci\xF3n personal", "Configure personal information"));
  PageControl_ConfigPersonal->setTabText(PageControl_ConfigPersonal->indexOf(Hoja_Logo), Texto("Logo", "Logo"));
  BotonLogo->setText(Texto("Buscar Logo", "Search Logo"));
  CheckBox1->setText(Texto("Sin Logo", "No Logo"));
  PageControl_ConfigPersonal->setTabText(PageControl_ConfigPersonal->indexOf(Hoja_Empresa),
                                         Texto("Datos empresa", "Company info"));
  PageControl_ConfigPersonal->setTabText(PageControl_ConfigPersonal->indexOf(Hoja_Instalador),
                                         Texto("Datos instalador", "Installer info"));
  SpeedButton1->setText(Texto("Aceptar", "OK"));
  SpeedButton2->setText(Texto("Cancelar", "Cancel"));
  Texto_Formato_No_Valido = Texto_Idioma("Formato no v\xE1lido", "Not valid format");
  Texto_Logo_No_Guardado = Texto_Idioma("No se pudo guardar el logo", "The logo could not be saved");
  Texto_Datos_No_Guardados =
      Texto_Idioma("No se pudieron guardar los datos personales", "The personal data could not be saved");
}

bool TVentana_Configuracion::event(QEvent* evento) {
  if (evento->type() == QEvent::WindowDeactivate) {
    QWidget* modal = QApplication::activeModalWidget();
    Volviendo_De_Modal_ = Dialogo_En_Curso_ > 0 || (modal && modal != this);
  } else if (evento->type() == QEvent::WindowActivate) {
    if (Volviendo_De_Modal_)
      Volviendo_De_Modal_ = false;
    else
      FormActivate();
  }
  return QDialog::event(evento);
}

void TVentana_Configuracion::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  if (QWidget* principal = parentWidget()) {
    QRect marco = frameGeometry();
    marco.moveCenter(principal->window()->frameGeometry().center());
    move(marco.topLeft());
  }
  // Also here, so the dialog never shows stale values where the window system does not
  // activate it.
  if (!evento->spontaneous()) {
    // A showing always reads the logo, even when the last one came without an activation.
    Logo_Leido_Al_Mostrar_.clear();
    FormActivate();
    Logo_Leido_Al_Mostrar_ = Sin_Logo == 1 ? std::string() : Fichero_Logo;
  }
}

void TVentana_Configuracion::FormActivate() {
  Leer_Datos_Personales();
  Buscar_Logo_Guardado();
  // From here Image1 shows the stored logo again, so an earlier choice is no longer pending.
  Logo_Elegido_.clear();
  CargaDatos();
}

void TVentana_Configuracion::CargaDatos() {
  for (int i = 0; i < 3; ++i) {
    Edits_Empresa()[i]->setText(A_Pantalla(Datos_Empresa[i]));
    Edits_Instalador()[i]->setText(A_Pantalla(Datos_Instalador[i]));
  }
  if (Sin_Logo == 1) {
    CheckBox1->setChecked(true);
    Image1->hide();
  } else {
    CheckBox1->setChecked(false);
    // A picture that cannot be loaded leaves the previous one; one refused only for what reading
    // it would cost (its bytes, pixels, scans or decoding work) is still the user's, which an
    // accept must not delete. The activation that comes with a showing finds the page as the showing just loaded
    // it, and does not read the same logo again.
    if (Fichero_Logo != Logo_Leido_Al_Mostrar_) {
      const Imagen_Acotada leida = Mostrar_Imagen(Fichero_Logo);
      Logo_Guardado_Por_Limite_ = leida.fallo == Imagen_Acotada::Fallo::Demasiados_Pixeles ||
                                  leida.fallo == Imagen_Acotada::Fallo::Demasiadas_Pasadas ||
                                  leida.fallo == Imagen_Acotada::Fallo::Demasiado_Trabajo ||
                                  (leida.fallo == Imagen_Acotada::Fallo::Fichero && leida.error == EFBIG);
    }
    Image1->show();
  }
  Logo_Leido_Al_Mostrar_.clear();
}

void TVentana_Configuracion::CheckBox1Click() {
  if (CheckBox1->isChecked()) {
    BotonLogo->setEnabled(false);
    Image1->hide();
    Sin_Logo = 1;
  } else {
    BotonLogo->setEnabled(true);
    Sin_Logo = 0;
  }
}

Imagen_Acotada TVentana_Configuracion::Mostrar_Imagen(const std::string& ruta) {
  // Read for the panel, whatever the picture's own size: a camera's photograph costs what the
  // panel shows of it, and a header that lies costs nothing.
  const qreal escala = devicePixelRatioF();
  const QSize caja = (Panel1->contentsRect().size() - QSize(4, 4)) * escala;
  Imagen_Acotada leida = Leer_Logo(ruta, caja);
  if (!leida) return leida;
  QPixmap pixmap = QPixmap::fromImage(std::move(leida.imagen));
  leida.imagen = {};
  leida.bytes.clear();
  if (pixmap.width() > caja.width() || pixmap.height() > caja.height())
    pixmap = pixmap.scaled(caja, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  pixmap.setDevicePixelRatio(escala);
  Image1->setPixmap(pixmap);
  return leida;
}

bool TVentana_Configuracion::Imagen_Cargada() const { return !Image1->pixmap().isNull(); }

void TVentana_Configuracion::BotonLogoClick() {
  if (CheckBox1->isChecked()) return;
  Logo_Leido_Al_Mostrar_.clear();
  ++Dialogo_En_Curso_;
  const std::string elegido = Dialogos_Programa().Abrir_Fichero(OpenPictureDialog1);
  --Dialogo_En_Curso_;
  if (elegido.empty()) return;
  OpenPictureDialog1.nombre_inicial = elegido;
  // Only a file of a logo's name is read at all; then the message names the true reason: a
  // photograph too large to take is no "format not valid".
  std::string mensaje = Texto_Formato_No_Valido;
  if (Tipo_Por_Extension(elegido) != Tipo_Logo::Ninguno) {
    const Imagen_Acotada leida = Mostrar_Imagen(elegido);
    if (leida) {
      // Only a picture that is shown is taken: what the accept stores is what the page shows.
      Logo_Elegido_ = elegido;
      Image1->show();
      return;
    }
    if (leida.fallo != Imagen_Acotada::Fallo::No_Imagen) mensaje = Motivo_Logo(elegido, leida);
  }
  ++Dialogo_En_Curso_;
  ShowMessage(mensaje);
  --Dialogo_En_Curso_;
  Sin_Logo = 1;
  CheckBox1->setChecked(true);
  Image1->hide();
}

void TVentana_Configuracion::SpeedButton1Click() {
  std::string empresa[3], instalador[3];
  for (int i = 0; i < 3; ++i) {
    empresa[i] = De_Pantalla(Edits_Empresa()[i]->text());
    instalador[i] = De_Pantalla(Edits_Instalador()[i]->text());
  }
  // Datos_Empresa and Datos_Instalador take the new texts at the next activation.
  const bool textos = Escribir_Datos_Personales(empresa, instalador);

  bool logo = true;
  if (CheckBox1->isChecked() || !Imagen_Cargada()) {
    // Both kinds go: a left-over of the other kind would bring the logo back at the next start.
    // A stored picture too costly to show (its bytes, pixels, scans or decoding work) is the one
    // exception: the page is empty only because the program will not read it, and accepting
    // other data must not delete the user's picture.
    if (CheckBox1->isChecked() || !Logo_Guardado_Por_Limite_) logo = Borrar_Logos();
    Sin_Logo = 1;
  } else if (!Logo_Elegido_.empty()) {
    logo = Reemplazar_Logo(Logo_Elegido_);
    // After a failed copy the old logo, if any, is still the one the reports must use.
    Buscar_Logo_Guardado();
  }
  Logo_Elegido_.clear();

  ++Dialogo_En_Curso_;
  if (!textos) ShowMessage(Texto_Datos_No_Guardados);
  if (!logo) ShowMessage(Texto_Logo_No_Guardado);
  --Dialogo_En_Curso_;
  accept();
}

void TVentana_Configuracion::SpeedButton2Click() { reject(); }

void TVentana_Configuracion::reject() {
  // Switching the logo off or on only takes effect through the accept: the reports go on with
  // the stored logo.
  Buscar_Logo_Guardado();
  Logo_Elegido_.clear();
  QDialog::reject();
}
