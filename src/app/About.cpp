/*
 * Builds the fixed-size About dialog: a sunken panel filled with a gradient picture, white labels
 * over it, and an OK button below. The constructor lays out every widget, sets the language's
 * fonts and the fixed texts, then calls FormCreate. FormCreate fills in the translated title, the
 * button, the two captions from the language file's ABOUT-CAPTION section and the program's
 * version. Each showing runs FormActivate, and OK closes the dialog with accept.
 */
#include "About.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "Fichero_Ini.h"
#include "Aspecto.h"
#include "Globales.h"
#include "Idioma.h"
#include "Textos_Pantalla.h"

// Starts null and is never assigned in this file.
TAboutBox* AboutBox = nullptr;

namespace {
constexpr int Ancho_Panel = 380;
constexpr int Alto_Panel = 300;
}  // namespace

TAboutBox::TAboutBox(QWidget* Owner) : QDialog(Owner) {
  setObjectName("AboutBox");
  setWindowTitle("About");
  // The width is the panel plus an 8-pixel margin on each side (380 + 16 = 396). The height of 352
  // leaves room for the button at y 318, which ends at 343.
  setFixedSize(Ancho_Panel + 16, 352);
  Panel1 = Nombrado(new QFrame(this), "Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  Panel1->setGeometry(8, 8, Ancho_Panel, Alto_Panel);
  Poner_Color(Panel1, 0xFFFFFF);
  Image1 = Nombrado(new QLabel(Panel1), "Image1");
  ProgramIcon = Nombrado(new QLabel(Panel1), "ProgramIcon");
  ProgramIcon->setGeometry(0, 0, Ancho_Panel, Alto_Panel);
  ProgramIcon->setPixmap(Fondo_Degradado(Ancho_Panel, Alto_Panel));
  // A label's height follows its point size: 20 points gives 46 pixels and 9 points gives 24.
  auto etiqueta = [this](const char* nombre, const QString& texto, int y, int puntos) {
    auto* l = Nombrado(new QLabel(texto, Panel1), nombre);
    l->setGeometry(20, y, Ancho_Panel - 40, puntos * 2 + 6);
    QFont f = l->font();
    f.setPointSize(puntos);
    l->setFont(f);
    return l;
  };
  ProductName = etiqueta("ProductName", "Product Name", 30, 20);
  Version = etiqueta("Version", "Version:", 90, 9);
  InfoVersion = etiqueta("InfoVersion", "InfoVersion", 90, 9);
  // Sits on the same row as the "Version:" caption, shifted to x 90 so it appears beside it.
  InfoVersion->move(90, 90);
  Copyright = etiqueta("Copyright", "", 120, 9);
  Comments = etiqueta("Comments", QStringLiteral("Desarrollado por:"), 170, 9);
  Label1 = etiqueta("Label1", "", 200, 9);
  Label1->setWordWrap(true);
  Label1->resize(Label1->width(), 60);
  Image2 = Nombrado(new QLabel(Panel1), "Image2");
  Image3 = Nombrado(new QLabel(Panel1), "Image3");
  OKButton = Nombrado(new QPushButton("OK", this), "OKButton");
  // Centred horizontally, (396 - 75) / 2 = 160. The y of 0 is replaced below.
  OKButton->setGeometry((width() - 75) / 2, 0, 75, 25);
  connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

  Poner_Fuentes_Idioma(this, Codigo_Idioma);
  Image1->hide();
  Image2->hide();
  Image3->hide();
  ProgramIcon->show();
  ProductName->setText(QStringLiteral("Quelto"));
  // The literal is split after "\xF1" because a hex escape would otherwise swallow the following
  // "a", which is a hex digit.
  Copyright->setText(A_Pantalla(Texto_Idioma("Programa para los medidores de se\xF1" "al Q7X y Q9X",
                                             "Software for the Q7X and Q9X signal meters")));
  // White text keeps the labels readable over the gradient.
  for (QLabel* l : {Comments, Copyright, InfoVersion, Label1, ProductName, Version}) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
  }
  OKButton->move(OKButton->x(), 318);
  FormCreate();
}

void TAboutBox::FormCreate() {
  setWindowTitle(A_Pantalla(Texto_Idioma("Acerca de", "About")));
  OKButton->setText(A_Pantalla(Texto_Idioma("Aceptar", "OK")));
  // These two are shown as the language file has them, without the language's conversion.
  Comments->setText(A_Pantalla(Fichero_Ini(Fichero_Idioma).Leer_Texto("ABOUT-CAPTION", "Comments", "")));
  // When the key is missing, the empty default leaves the label blank.
  Label1->setText(A_Pantalla(Fichero_Ini(Fichero_Idioma).Leer_Texto("ABOUT-CAPTION", "Label1", "")));
  InfoVersion->setText(A_Pantalla(Version_Aplicacion));
}

// FormActivate runs on every showing, after the base class has handled the event.
void TAboutBox::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

void TAboutBox::FormActivate() {}

void TAboutBox::OKButtonClick() { accept(); }
