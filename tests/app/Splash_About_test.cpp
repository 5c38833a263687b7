/*
 * Checks how file versions are formatted and read, and what the splash and About windows show: the
 * version, the captions from the language file's [ABOUT-CAPTION] section and, for Russian, the
 * Cyrillic font on every child widget.
 */
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "About.h"
#include "Aspecto.h"
#include "Carpeta_Prueba.h"
#include "Splashsource.h"
#include "Unit_Mensajes.h"
#include "Version_Archivo.h"

namespace {

TEST(Version_Archivo, FormaDeLaVersion) {
  const std::pair<const char*, const char*> casos[] = {{"1.4.6.5", "1.46.00005"},
                                                       {"1.4.6.0", "1.46"},
                                                       {"2.10.3.12", "2.103.00012"},
                                                       {"1.0.0.123456", "1.00.123456"},
                                                       {"", ""}};
  for (const auto& [entrada, salida] : casos) EXPECT_EQ(Formatear_Version(entrada), salida) << entrada;
}

TEST(Version_Archivo, SoloElProgramaTieneVersion) {
  // Only the running program's file yields a FileVersion; an absent key, or a file without version
  // data, gives empty.
  EXPECT_FALSE(LeerVersionArchivo(Fichero_Programa(), "FileVersion").empty());
  EXPECT_EQ(LeerVersionArchivo(Fichero_Programa(), "Comments"), "");
  EXPECT_EQ(LeerVersionArchivo("/etc/hostname", "FileVersion"), "");
}

using Ventanas_Pequenas = Carpeta_Prueba;

TEST_F(Ventanas_Pequenas, SplashMuestraLaVersion) {
  TSplash s;
  EXPECT_EQ(Version_Aplicacion, LeerVersionArchivo(Fichero_Programa(), "FileVersion"));
  EXPECT_EQ(s.Label_version->text().toStdString(), "Ver.: " + Version_Aplicacion);
  EXPECT_EQ(s.height(), 400);
  EXPECT_TRUE(s.Image2->isHidden());
}

TEST_F(Ventanas_Pequenas, AboutSinSeccionDejaLosComentariosVacios) {
  TAboutBox a;
  EXPECT_EQ(a.windowTitle(), "About");
  EXPECT_EQ(a.OKButton->text(), "OK");
  EXPECT_EQ(a.Comments->text(), "");
  EXPECT_EQ(a.Label1->text(), "");
  EXPECT_EQ(a.ProductName->text(), "Quelto");
  EXPECT_EQ(a.OKButton->y(), 318);
}

TEST_F(Ventanas_Pequenas, AboutConSeccionYRuso) {
  // The ini file fills the Comments and Label1 captions, and "ru" must switch every child widget
  // of both windows to Familia_Cirilica.
  Escribir("Idioma.ini", "[ABOUT-CAPTION]\nComments=Hecho por\nLabel1=Nosotros\n");
  Codigo_Idioma = "ru";
  Version_Aplicacion = "1.00";
  TAboutBox a;
  EXPECT_EQ(a.Comments->text(), "Hecho por");
  EXPECT_EQ(a.Label1->text(), "Nosotros");
  EXPECT_EQ(a.InfoVersion->text(), "1.00");
  TSplash s;
  for (QWidget* ventana : std::initializer_list<QWidget*>{&a, &s})
    for (QWidget* w : ventana->findChildren<QWidget*>())
      EXPECT_EQ(w->font().family(), Familia_Cirilica) << w->objectName().toStdString();
}

}  // namespace
