/*
 * Builds the splash window: a frameless, always-on-top 520x400 widget whose first image label
 * shows a pixmap drawn in code (a gradient, a bottom bar and two lines of white text), with the
 * program's file version shown on top of it. The other three image labels are created hidden. A
 * wait cursor is set at construction and again each time the window is shown. Splash starts null,
 * and this file never assigns it.
 */
#include "Splashsource.h"

#include <QLabel>
#include <QPainter>

#include "Aspecto.h"
#include "Globales.h"
#include "Textos_Pantalla.h"
#include "Version_Archivo.h"

TSplash* Splash = nullptr;

namespace {
// These sizes are shared by the window, the drawn pixmap and each full-size label.
constexpr int Ancho = 520;
constexpr int Alto = 400;

QPixmap Dibujo_Splash() {
  QPixmap p = Fondo_Degradado(Ancho, Alto);
  QPainter g(&p);
  // The bar fills the last 60 pixels, from y 340 to 400.
  g.fillRect(QRect(0, Alto - 60, Ancho, 60), Color_Windows(Color_Barras));
  g.setPen(Qt::white);
  QFont f = g.font();
  f.setPixelSize(64);
  f.setBold(true);
  g.setFont(f);
  g.drawText(QRect(0, 90, Ancho, 120), Qt::AlignCenter, QStringLiteral("Quelto"));
  f.setPixelSize(16);
  f.setBold(false);
  g.setFont(f);
  g.drawText(QRect(0, 190, Ancho, 30), Qt::AlignCenter, QStringLiteral("Q7X · Q9X"));
  return p;
}

// The label is parented to the window, so Qt deletes it with the window.
QLabel* Imagen(QWidget* padre, const char* nombre) {
  auto* l = new QLabel(padre);
  l->setObjectName(QString::fromLatin1(nombre));
  l->setGeometry(0, 0, Ancho, Alto);
  return l;
}
}  // namespace

TSplash::TSplash(QWidget* Owner)
    : QWidget(Owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("Splash");
  resize(Ancho, Alto);
  Poner_Color(this, 0xFFFFFF);
  Image1 = Imagen(this, "Image1");
  Image2 = Imagen(this, "Image2");
  Image3 = Imagen(this, "Image3");
  // Image3 alone is cut down to a 120x40 area at the top left.
  Image3->setGeometry(0, 0, 120, 40);
  Image4 = Imagen(this, "Image4");
  Label_version = new QLabel(QStringLiteral("Version 1.00"), this);
  Label_version->setObjectName("Label_version");
  Label_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  Poner_Fuentes_Idioma(this, Codigo_Idioma);
  // This sets the shared Version_Aplicacion as a side effect; it must run before the label text
  // below uses it.
  Version_Aplicacion = LeerVersionArchivo(Fichero_Programa(), "FileVersion");
  Image1->setPixmap(Dibujo_Splash());
  Image1->show();
  Image2->hide();
  Image3->hide();
  Image4->hide();
  resize(Ancho, Alto);
  QPalette p = Label_version->palette();
  p.setColor(QPalette::WindowText, Qt::white);
  Label_version->setPalette(p);
  Label_version->setText("Ver.: " + A_Pantalla(Version_Aplicacion));
  // adjustSize fits the label to the new text before it is placed at (294, 260), over Image1.
  Label_version->adjustSize();
  Label_version->move(294, 260);
  Label_version->raise();
  setCursor(Qt::WaitCursor);
}

void TSplash::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Each time the window is shown, the wait cursor is set again.
  FormShow();
}

void TSplash::FormShow() { setCursor(Qt::WaitCursor); }
