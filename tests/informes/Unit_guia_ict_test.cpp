// The certification guide: its page and the setting its button writes.
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "../app/Carpeta_Prueba.h"
#include "Comun_Informes.h"
#include "Unit_guia_ict.h"
#include "Esperas_Prueba.h"

namespace {

using Guia_ICT = Carpeta_Prueba;

// The test goes on after a failed read, but only with what was read.
std::string Leer(const std::string& ruta) {
  std::string datos;
  EXPECT_TRUE(Leer_Fichero_Entero(ruta, datos)) << ruta;
  return datos;
}

TEST_F(Guia_ICT, PaginaFija) {
  // Building the window is expected to point the global Form1 at it.
  TForm1 v;
  EXPECT_EQ(Form1, &v);
  EXPECT_EQ(v.windowTitle(), QStringLiteral("Guía informes"));
  EXPECT_TRUE(v.windowFlags() & Qt::WindowStaysOnTopHint);
  // Its design size where the screen holds it; on a smaller screen as tall as the screen's free
  // area allows, its middle part scrolling.
  if (QGuiApplication::primaryScreen()->availableGeometry().height() >= 821 + 40) {
    EXPECT_EQ(v.size(), QSize(604, 821));
  } else {
    // On a small screen the window must leave at least 30 pixels of the screen's free height, and
    // keep the design width.
    EXPECT_LE(v.height() + 30, QGuiApplication::primaryScreen()->availableGeometry().height());
    EXPECT_GE(v.width(), 604);
    EXPECT_NE(v.findChild<QScrollArea*>("Desplazable"), nullptr);
  }
  EXPECT_FALSE(v.isVisible());  // nothing shows it at start
  EXPECT_EQ(v.Label4->text(), QStringLiteral("Guía para la generación de informes de ICT"));
  // The section numbers are checked with their pixel size, not just their text.
  const std::pair<QLabel*, const char*> numeros[] = {{v.Label5, "1"}, {v.Label6, "2"}, {v.Label7, "3"}, {v.Label9, "4"}};
  for (const auto& [etiqueta, numero] : numeros) {
    EXPECT_EQ(etiqueta->text(), numero);
    EXPECT_EQ(etiqueta->font().pixelSize(), 24);
  }
  // The memo lines end with their blanks.
  EXPECT_EQ(Lineas(v.Memo1),
            QStringList({QStringLiteral("Para generar el informe ICT o TDT, debe indicar qué tomas de la lista Logs se "
                                        "corresponden con los "),
                         QStringLiteral("diferentes puntos de medida de la instalación (entrada y salida de la "
                                        "cabecera, mejor y peor toma, etc.)"),
                         QStringLiteral("Para ello basta con seleccionar la toma que desee y pulsar el botón derecho "
                                        "del ratón."),
                         QStringLiteral("Entonces aparecerá un submenú que le irá indicando los puntos necesarios "
                                        "para la instalación de manera "),
                         QStringLiteral("ordenada, es decir, primero la entrada de la cabecera, a continuación la "
                                        "salida, y por último las tomas.")}));
  EXPECT_EQ(Lineas(v.Memo2), QStringList({QStringLiteral("Usted podrá ver las medidas ordenadas de la "),
                                          QStringLiteral("manera que exige la ICT pulsando simplemete el "),
                                          QStringLiteral("botón vertical que se muestra en la imagen:")}));
  EXPECT_EQ(Lineas(v.Memo3),
            QStringList({QStringLiteral("Podrá volver a visualizar las medidas de cada toma, "),
                         QStringLiteral("pulsando el botón vertical \"Ver tablas medidas\", que "),
                         QStringLiteral("se muestra en la imagen:")}));
  // Only Memo4's line count and last line are pinned.
  EXPECT_EQ(Lineas(v.Memo4).size(), 3);
  EXPECT_EQ(Lineas(v.Memo4)[2], "correspondiente");
  EXPECT_FALSE(v.CheckBox1->isChecked());
  EXPECT_EQ(v.SpeedButton1->text(), "Cerrar");

  // Mostrar is what shows the window. The grab below is only taken once the window is exposed, or
  // its pixels would not be painted yet.
  v.Mostrar();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&v, Limite_Espera_Ms));
  const QImage pagina = v.grab().toImage();
  // The pixels are chosen to land on the page background, the title band and section 2's frame, so
  // a layout shift also shows as a colour change.
  EXPECT_EQ(pagina.pixelColor(5, 400), QColor(0xFD, 0xF8, 0xEC));   // the background
  EXPECT_EQ(pagina.pixelColor(560, 24), QColor(0xF3, 0xD9, 0xA3));  // the title's band
  EXPECT_EQ(pagina.pixelColor(25, 400), QColor(0xF3, 0xD9, 0xA3));  // section 2's frame
  // Every memo line fits on one line of its memo.
  for (QPlainTextEdit* m : {v.Memo1, v.Memo2, v.Memo3, v.Memo4})
    for (const QString& l : Lineas(m))
      EXPECT_LE(m->fontMetrics().horizontalAdvance(l), m->viewport()->width()) << l.toStdString();
}

TEST_F(Guia_ICT, CerrarGuardaSiVolverAMostrarla) {
  // Written with CRLF ends and a comment line, so the comparisons below also check that the
  // existing text is kept byte for byte.
  const std::string antes = "; ajustes\r\n[Idioma]\r\nIdioma=es\r\n\r\n[Unidades]\r\nindice_unidades=1\r\n";
  Escribir("Configuracion.ini", antes);
  TForm1 v;
  v.Mostrar();
  // The box starts clear, so this click ticks it and Cerrar is expected to store Ver_guia=0.
  QTest::mouseClick(v.CheckBox1, Qt::LeftButton);
  QTest::mouseClick(v.SpeedButton1, Qt::LeftButton);
  EXPECT_FALSE(v.isVisible());
  // The new section is expected after the existing text, with one blank line before it.
  const std::string con_cero = antes + "\r\n[Guia ICT]\r\nVer_guia=0\r\n";
  EXPECT_EQ(Leer(Fichero_Configuracion), con_cero);

  // Shown again with the box clear, over the stored "0".
  v.Mostrar();
  QTest::mouseClick(v.CheckBox1, Qt::LeftButton);
  EXPECT_FALSE(v.CheckBox1->isChecked());
  QTest::mouseClick(v.SpeedButton1, Qt::LeftButton);
  // The stored value is replaced in place; a second "[Guia ICT]" section would make this
  // comparison fail.
  EXPECT_EQ(Leer(Fichero_Configuracion), antes + "\r\n[Guia ICT]\r\nVer_guia=1\r\n");

  // The title bar's close writes nothing.
  Escribir("Configuracion.ini", con_cero);
  v.Mostrar();
  QTest::mouseClick(v.CheckBox1, Qt::LeftButton);
  // The box was ticked but only Cerrar saves, so the file must still hold what was written before.
  v.close();
  EXPECT_FALSE(v.isVisible());
  EXPECT_EQ(Leer(Fichero_Configuracion), con_cero);
  // No call is recorded on Guion in any of these rounds, so none of the saves above raised a
  // message.
  EXPECT_TRUE(Guion.Llamadas().empty());
}

TEST_F(Guia_ICT, UnAjusteQueNoSePuedeEscribirSeDice) {
  // A folder that does not exist makes the settings file impossible to write.
  Fichero_Configuracion = Carpeta + "no-existe/Configuracion.ini";
  TForm1 v;
  v.Mostrar();
  QTest::mouseClick(v.SpeedButton1, Qt::LeftButton);
  // Exactly one call, carrying the path in its text. The window still hides after the failure.
  ASSERT_EQ(Guion.Llamadas().size(), 1u);
  EXPECT_EQ(Guion.Ultima().texto, "Unable to write to " + Fichero_Configuracion);
  EXPECT_FALSE(v.isVisible());
}

}  // namespace
