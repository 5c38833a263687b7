// The two report choosers: sizes and help panels, the chosen kind, texts and fonts.
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "../app/Carpeta_Prueba.h"
#include "Aspecto.h"
#include "Comun_Informes.h"
#include "Unit_informes.h"
#include "Unit_informes_graficas.h"
#include "Esperas_Prueba.h"

namespace {

using Elegir_Informe = Carpeta_Prueba;

// The one panel that shows, or "" when none does.
QString Panel_Visible(const QWidget& ventana) {
  // The names of all visible panels are joined, so two panels shown at once give a string that
  // matches no single expected name.
  QString visible;
  for (const char* nombre : {"Panel_Basico", "Panel_Completo", "Panel_XML", "Panel_Tomas", "Panel_Excel"})
    if (auto* p = ventana.findChild<QFrame*>(QString::fromLatin1(nombre)); p && p->isVisible())
      visible += QString::fromLatin1(nombre);
  return visible;
}

// A click as the user makes it, through the window: whatever lies on top at that point takes it.
// Radio buttons are clicked on their mark, left of every help panel.
void Pulsar(QWidget* w) {
  const QPoint punto = qobject_cast<QRadioButton*>(w) ? QPoint(6, w->height() / 2) : w->rect().center();
  QTest::mouseClick(w, Qt::LeftButton, {}, punto);
}

// Waits until the window is active: the later focus steps and window clicks depend on it having
// focus.
void Mostrar_Activa(QWidget& ventana) {
  ventana.show();
  ventana.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana, Limite_Espera_Ms));
}

struct Paso {
  const char* que;
  std::function<void()> hacer;
  int ancho;
  const char* panel;
};

// Runs the steps in order on one window, each building on the state left by the last. Every step
// must keep the height fixed and leave at most the expected panel showing, at the expected width.
void Recorrer(const QWidget& ventana, int alto, const std::vector<Paso>& pasos) {
  for (const Paso& p : pasos) {
    SCOPED_TRACE(p.que);
    p.hacer();
    EXPECT_EQ(ventana.width(), p.ancho);
    EXPECT_EQ(ventana.height(), alto);
    EXPECT_EQ(Panel_Visible(ventana), QString::fromLatin1(p.panel));
  }
}

TEST_F(Elegir_Informe, LogsAbreEstrechoYCadaAyudaLoEnsanchaHastaQueAlgoLaCierra) {
  Codigo_Idioma = "en";
  TVentana_Informes v;
  EXPECT_EQ(Ventana_Informes, &v);
  EXPECT_FALSE(v.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(Color_Forma(v.Shape2), QColor(0xF3, 0xD9, 0xA3));
  // Called before showing; the window is then expected to open with the first option checked.
  v.Preparar_Apertura();
  Mostrar_Activa(v);
  EXPECT_TRUE(v.RadioButton1->isChecked());
  for (QToolButton* b : {v.SpeedButton1, v.SpeedButton2}) {
    // Both buttons sit at y 440 and must end within the window's height of 536, the same in the
    // narrow and the wide form.
    EXPECT_EQ(b->y(), 440);
    EXPECT_TRUE(b->isVisible());
    EXPECT_LE(b->geometry().bottom(), v.height());
  }
  // Each helper returns a callable bound to one widget, so the step list can hold actions that run
  // only when Recorrer reaches them.
  auto pulsar = [](QWidget* w) { return [w] { Pulsar(w); }; };
  auto foco = [](QWidget* w) { return [w] { w->setFocus(Qt::OtherFocusReason); }; };
  // 355 is the narrow form and 531 the form with a help panel open; the height stays 536
  // throughout.
  Recorrer(v, 536,
           {{"opened", [] {}, 355, ""},
            {"basic help", pulsar(v.Image1), 531, "Panel_Basico"},
            {"same picture again", pulsar(v.Image1), 531, "Panel_Basico"},
            {"another picture", pulsar(v.Image2), 531, "Panel_Completo"},
            {"its close button", pulsar(v.BitBtn2), 355, ""},
            {"spreadsheet file help", pulsar(v.Image3), 531, "Panel_XML"},
            {"radio button 2", pulsar(v.RadioButton2), 355, ""},
            {"outlet help", pulsar(v.Image7), 531, "Panel_Tomas"},
            {"radio button 5 has no handler",
             [&v] {
               Pulsar(v.RadioButton5);
               EXPECT_TRUE(v.RadioButton5->isChecked());
             },
             531, "Panel_Tomas"},
            {"radio button 4", pulsar(v.RadioButton4), 355, ""},
            {"basic help", pulsar(v.Image1), 531, "Panel_Basico"},
            {"a click on the window", [&v] { QTest::mouseClick(&v, Qt::LeftButton, {}, QPoint(340, 500)); }, 355, ""},
            {"complete help", pulsar(v.Image2), 531, "Panel_Completo"},
            {"a click on the panel is not one on the window",
             [&v] { QTest::mouseClick(v.Panel_Completo, Qt::LeftButton, {}, QPoint(300, 215)); }, 531,
             "Panel_Completo"},
            {"focus into its memo", foco(v.Memo2), 531, "Panel_Completo"},
            {"focus within the panel", foco(v.BitBtn2), 531, "Panel_Completo"},
            {"focus leaves the panel", foco(v.RadioButton3), 355, ""},
            {"complete help again", pulsar(v.Image2), 531, "Panel_Completo"},
            {"focus into its memo", foco(v.Memo2), 531, "Panel_Completo"},
            // The focused panel hides for another one: that is no leaving by the user.
            {"another picture while the memo has the focus", pulsar(v.Image1), 531, "Panel_Basico"},
            {"its close button", pulsar(v.BitBtn1), 355, ""},
            {"spreadsheet file help", pulsar(v.Image3), 531, "Panel_XML"},
            {"its close button", pulsar(v.BitBtn3), 355, ""},
            {"outlet help", pulsar(v.Image7), 531, "Panel_Tomas"},
            {"its close button", pulsar(v.BitBtn4), 355, ""},
            {"basic help", pulsar(v.Image1), 531, "Panel_Basico"},
            {"radio button 1", pulsar(v.RadioButton1), 355, ""},
            {"spreadsheet file help", pulsar(v.Image3), 531, "Panel_XML"},
            {"radio button 3", pulsar(v.RadioButton3), 355, ""}});
}

TEST_F(Elegir_Informe, LogsAceptarDaLaPrimeraOpcionMarcadaYCancelarNoCambiaNada) {
  TVentana_Informes v;
  EXPECT_EQ(v.Tipo_Informe, 0);
  QRadioButton* opciones[] = {v.RadioButton1, v.RadioButton2, v.RadioButton3, v.RadioButton4, v.RadioButton5};
  // Goes from the last option to the first. Each round runs after Preparar_Apertura, which checks
  // RadioButton1 again, so each choice must be made fresh and reported as its index.
  for (int i = 4; i >= 0; --i) {
    SCOPED_TRACE(i);
    v.Preparar_Apertura();
    QTimer::singleShot(0, &v, [&] {
      opciones[i]->click();
      v.SpeedButton1->click();
    });
    EXPECT_EQ(v.exec(), QDialog::Accepted);
    EXPECT_EQ(v.Tipo_Informe, i);
  }
  // A help panel left open by Aceptar stays open until the opener hides it.
  v.Preparar_Apertura();
  QTimer::singleShot(0, &v, [&] {
    v.RadioButton4->click();
    v.Image2Click();
    v.SpeedButton1->click();
  });
  EXPECT_EQ(v.exec(), QDialog::Accepted);
  EXPECT_EQ(v.Tipo_Informe, 3);
  EXPECT_EQ(v.width(), 531);
  EXPECT_FALSE(v.Panel_Completo->isHidden());
  // Preparar_Apertura is expected to hide the panel, bring back the narrow width and check
  // RadioButton1 again.
  v.Preparar_Apertura();
  EXPECT_EQ(v.width(), 355);
  EXPECT_TRUE(v.Panel_Completo->isHidden());
  EXPECT_TRUE(v.RadioButton1->isChecked());

  QTimer::singleShot(0, &v, [&] {
    v.RadioButton2->click();
    v.SpeedButton2->click();
  });
  EXPECT_EQ(v.exec(), QDialog::Rejected);
  // Cancel leaves the last accepted kind, 3, as it was.
  EXPECT_EQ(v.Tipo_Informe, 3);
  EXPECT_TRUE(v.RadioButton2->isChecked());  // kept for the next showing, until the opener resets it
}

TEST_F(Elegir_Informe, GraficasSoloDaCeroODos) {
  TVentana_InformesGraficas v;
  EXPECT_EQ(Ventana_InformesGraficas, &v);
  EXPECT_EQ(Color_Forma(v.Shape2), QColor(0xF3, 0xD9, 0xA3));
  // This chooser has no RadioButton2, and its options give only kinds 0 and 2.
  EXPECT_EQ(v.findChild<QRadioButton*>("RadioButton2"), nullptr);
  struct {
    QRadioButton* opcion;
    int tipo;
  } casos[] = {{v.RadioButton3, 2}, {v.RadioButton1, 0}, {v.RadioButton3, 2}};
  for (const auto& c : casos) {
    v.Preparar_Apertura();
    QTimer::singleShot(0, &v, [&] {
      c.opcion->click();
      v.SpeedButton1->click();
    });
    EXPECT_EQ(v.exec(), QDialog::Accepted);
    EXPECT_EQ(v.Tipo_Informe, c.tipo);
  }
  v.Preparar_Apertura();
  QTimer::singleShot(0, &v, [&] { v.SpeedButton2->click(); });
  EXPECT_EQ(v.exec(), QDialog::Rejected);
  // Cancel keeps the 2 accepted in the last round.
  EXPECT_EQ(v.Tipo_Informe, 2);
}

TEST_F(Elegir_Informe, GraficasAyudasYSusCierres) {
  TVentana_InformesGraficas v;
  v.Preparar_Apertura();
  Mostrar_Activa(v);
  EXPECT_TRUE(v.RadioButton1->isChecked());
  EXPECT_LE(v.SpeedButton1->geometry().bottom(), v.height());
  // Height 217 throughout; a click on an empty spot of the window is expected to change nothing
  // while no panel is open.
  const std::vector<Paso> estrechos = {{"opened", [] {}, 355, ""},
                                       {"a click on the window does nothing",
                                        [&v] { QTest::mouseClick(&v, Qt::LeftButton, {}, QPoint(340, 200)); }, 355, ""}};
  Recorrer(v, 217, estrechos);
  // Each closer is tried on a freshly opened panel. BitBtn2 closes the XML panel that Image2
  // opens, and the others close the Excel panel from Image1. All must bring back 355 × 217.
  const std::pair<const char*, QWidget*> cierres[] = {
      {"radio button 1", v.RadioButton1}, {"radio button 3", v.RadioButton3}, {"close 1", v.BitBtn1}, {"close 2", v.BitBtn2}};
  for (const auto& [que, cierre] : cierres) {
    SCOPED_TRACE(que);
    Pulsar(cierre == v.BitBtn2 ? v.Image2 : v.Image1);
    EXPECT_EQ(v.size(), QSize(515, 371));
    EXPECT_EQ(Panel_Visible(v), cierre == v.BitBtn2 ? "Panel_XML" : "Panel_Excel");
    if (cierre == v.RadioButton1) {  // the other picture swaps the panels
      Pulsar(v.Image2);
      EXPECT_EQ(Panel_Visible(v), "Panel_XML");
    }
    Pulsar(cierre);
    EXPECT_EQ(v.size(), QSize(355, 217));
    EXPECT_EQ(Panel_Visible(v), "");
  }
}

TEST_F(Elegir_Informe, TextosInglesesPorDefecto) {
  // English is picked without any language file, so every text below is the built-in English one.
  Codigo_Idioma = "en";
  TVentana_Informes v;
  EXPECT_EQ(v.windowTitle(), "Reports");
  EXPECT_EQ(v.Label1->text(), "Select");
  EXPECT_EQ(v.RadioButton1->text(), QStringLiteral(" Excel® report basic"));
  EXPECT_EQ(v.RadioButton2->text(), QStringLiteral("Report Excel® complete"));
  EXPECT_EQ(v.RadioButton3->text(), "XML report");
  EXPECT_EQ(v.RadioButton4->text(), "Outlet report");
  EXPECT_EQ(v.RadioButton5->text(), "XML Outlet report");
  EXPECT_EQ(v.SpeedButton1->text(), "OK");
  EXPECT_EQ(v.SpeedButton2->text(), "Cancel");
  for (QPushButton* b : {v.BitBtn1, v.BitBtn2, v.BitBtn3}) EXPECT_EQ(b->text(), "Close");
  EXPECT_EQ(v.BitBtn4->text(), "Cerrar");
  // Blank " " lines separate the paragraphs and are counted as lines of the memo.
  EXPECT_EQ(Lineas(v.Memo1),
            QStringList({QStringLiteral("It generates an Excel® file with the basic information of the LOGs "
                                        "selected on the list."),
                         " ",
                         QStringLiteral("In this report you will see several Excel® sheets (one for each LOG), and "
                                        "inside of every sheet there will be a channel list indicating the kind of "
                                        "channel it is, as well as the parameters of the same."),
                         " ",
                         "After the channel information, all LOG wires that include this channel will be listed, "
                         "as well as the measures of each of them."}));
  EXPECT_EQ(Lineas(v.Memo2).size(), 5);
  EXPECT_EQ(Lineas(v.Memo3).size(), 3);
  EXPECT_EQ(Lineas(v.Memo4), QStringList({"Note: this process can take some minutes"}));
  EXPECT_EQ(Lineas(v.Memo5),
            QStringList({QStringLiteral("The outlet report generates an Excel® file with the information of the "
                                        "selected LOGs organized by outlets.")}));

  TVentana_InformesGraficas g;
  EXPECT_EQ(g.windowTitle(), "Reports");
  EXPECT_EQ(g.RadioButton1->text(), QStringLiteral("Report Excel®"));
  EXPECT_EQ(g.RadioButton3->text(), "XML report");
  for (QPushButton* b : {g.BitBtn1, g.BitBtn2}) EXPECT_EQ(b->text(), "Close");
  const QStringList memo1 = Lineas(g.Memo1);
  ASSERT_EQ(memo1.size(), 5);
  EXPECT_EQ(memo1[0], QStringLiteral("Generates an Excel File® where you can find a graph in every sheet."));
  EXPECT_EQ(memo1[4], QStringLiteral("If the application has stored the Company information (see Personal "
                                     "Configuration) in the headline of every Excel sheet®, you will see the "
                                     "company logo and its information."));
  EXPECT_EQ(Lineas(g.Memo2).size(), 3);
}

TEST_F(Elegir_Informe, TextosDelFicheroDeIdioma) {
  // Sections are the Spanish texts, in the language file's own code page.
  Escribir("Idioma.ini",
           "[Seleccione el tipo de informe que desea realizar:]\r\nes=Seleccione el tipo de informe que desea "
           "realizar:\r\nen=Choose the report\r\n"
           "[Informe Excel\xAE b\xE1sico]\r\nes=Informe Excel\xAE b\xE1sico\r\n"
           "[Cerrar]\r\nes=Cerrar\r\nen=Close it\r\n"
           "[Informe Excel\xAE]\r\nes=Informe Excel\xAE\r\n"
           "[Nota: este proceso puede durar unos minutos]\r\nes=Nota: este proceso puede durar unos minutos\r\n"
           "[Genera un archivo Excel\xAE en el que aparece una gr\xE1" "fica en cada hoja.]\r\n"
           "es=Genera un archivo Excel\xAE en el que aparece una gr\xE1" "fica en cada hoja.\r\n");
  // With "es", each text is looked up by the section named after its Spanish text. RadioButton2
  // has no section and is expected to keep its English text.
  Codigo_Idioma = "es";
  {
    TVentana_Informes v;
    EXPECT_EQ(v.Label1->text(), "Seleccione el tipo de informe que desea realizar:");
    EXPECT_EQ(v.RadioButton1->text(), QStringLiteral("Informe Excel® básico"));
    EXPECT_EQ(v.RadioButton2->text(), QStringLiteral("Report Excel® complete"));  // no entry: English
    EXPECT_EQ(v.BitBtn1->text(), "Cerrar");
    EXPECT_EQ(Lineas(v.Memo4), QStringList({"Nota: este proceso puede durar unos minutos"}));
    TVentana_InformesGraficas g;
    EXPECT_EQ(g.RadioButton1->text(), QStringLiteral("Informe Excel®"));
    EXPECT_EQ(Lineas(g.Memo1)[0], QStringLiteral("Genera un archivo Excel® en el que aparece una gráfica en cada hoja."));
    EXPECT_EQ(Lineas(g.Memo1)[1], " ");
  }
  // The same file under "en": a section with an "en" key gives that value, and a text with no
  // section keeps the English default.
  Codigo_Idioma = "en";
  TVentana_Informes v;
  EXPECT_EQ(v.Label1->text(), "Choose the report");
  EXPECT_EQ(v.BitBtn3->text(), "Close it");
  EXPECT_EQ(v.BitBtn4->text(), "Cerrar");  // never looked up
  EXPECT_EQ(v.RadioButton5->text(), "XML Outlet report");
}

}  // namespace
