// The report progress window as the word-processor report drives it.
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include "../app/Carpeta_Prueba.h"
#include "Unit_word_progress.h"
#include "Esperas_Prueba.h"

namespace {

using Progreso_Informe = Carpeta_Prueba;

TEST_F(Progreso_Informe, VentanaSinCierreSiempreEncima) {
  TVentanaInforme v;
  EXPECT_EQ(VentanaInforme, &v);
  const Qt::WindowFlags banderas = v.windowFlags();
  EXPECT_TRUE(banderas & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(banderas & Qt::CustomizeWindowHint);
  EXPECT_FALSE(banderas & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(banderas & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(banderas & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(v.size(), QSize(347, 133));
  EXPECT_FALSE(v.Image1->isHidden());
  EXPECT_TRUE(v.Image2->isHidden());
  EXPECT_TRUE(v.Panel1->isHidden());  // the gauge is never seen

  v.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&v, Limite_Espera_Ms));
  v.close();  // closing only hides
  EXPECT_FALSE(v.isVisible());
  EXPECT_EQ(VentanaInforme, &v);
}

TEST_F(Progreso_Informe, ElInformeLaPreparaAvanzaYCierra) {
  TVentanaInforme v;
  v.Label3->show();
  v.Label1->hide();
  v.SetProgress(40);
  for (int informe = 0; informe < 2; ++informe) {
    SCOPED_TRACE(informe);
    v.Iniciar({.Titulo = "Generando informe Word\xAE...", .Maximo = 12, .Cancelable = false});
    EXPECT_TRUE(v.isVisible());
    EXPECT_FALSE(v.isModal());
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Generando informe Word®..."));
    EXPECT_EQ(v.BarraProgreso->minimum(), 0);
    EXPECT_EQ(v.BarraProgreso->maximum(), 12);
    EXPECT_EQ(v.BarraProgreso->value(), 0);  // the second report starts again from 0
    EXPECT_EQ(v.CGauge1->value(), 0);
    EXPECT_TRUE(v.Label1->isVisible());
    EXPECT_FALSE(v.Label3->isVisible());
    EXPECT_FALSE(v.Cancelado());
    // The first report fails half-way; the second runs every stage and one more.
    const int pasos = informe == 0 ? 5 : 13;
    for (int i = 0; i < pasos; ++i) v.Paso();
    EXPECT_EQ(v.BarraProgreso->value(), informe == 0 ? 5 : 12);
    // The bar is painted in the program's bar colour.
    const QImage barra = v.BarraProgreso->grab().toImage();
    EXPECT_EQ(barra.pixelColor(8, barra.height() / 2), QColor(0xF3, 0xD9, 0xA3));
    v.Cerrar();
    EXPECT_FALSE(v.isVisible());
  }
}

}  // namespace
