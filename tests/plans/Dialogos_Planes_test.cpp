// The new-plan and channel dialogs: what their fields let through as typed, the limits by band
// with the messages and the field set to the crossed limit, the powering rules, the exact
// reading of typed decimals, and what the channel dialog remembers between showings.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "Campos_Dialogos.h"
#include "Dialogos_Guion.h"
#include "Globales.h"
#include "Unit_canal.h"
#include "Unit_plan.h"
#include "Esperas_Prueba.h"

namespace {

// Each test starts from reset globals with the scripted dialogs installed, so a box the code under
// test would show is noted in Guion, where the test reads it through Llamadas() and Ultima().
class Dialogos_Planes : public ::testing::Test {
 protected:
  void SetUp() override {
    Reiniciar_Globales();
    Poner_Dialogos(&Guion);
  }
  void TearDown() override {
    // The dialogs are unhooked before the globals are reset, the reverse of SetUp, so no later
    // test sees this fixture's script.
    Poner_Dialogos(nullptr);
    Reiniciar_Globales();
  }
  Dialogos_Guion Guion;
};

// Satellite powering-list positions.
enum { Off = 0, V13 = 1, V18 = 2, V13_22K = 3, V18_22K = 4 };

}  // namespace

// Filtrar_Tecla_Decimal gives back the key to insert, or 0 to drop it, judged against the text
// already in the field and the decimals allowed. A comma comes back as a point, and a '.' is
// refused in an empty field or where a point already stands.
TEST(Campos_Dialogos, LasTeclasDeUnCampoDecimalSeJuzganContraTodoSuTexto) {
  struct Caso {
    const char* texto;
    char tecla;
    int decimales;
    char resultado;
  };
  // A third decimal is refused ("474.25" + '9' gives 0), while backspace (8) and Enter (13) pass
  // on such text. Yet on "" backspace gives 0, and with one decimal "8.5" + '1' gives 0.
  const Caso casos[] = {
      {"", '4', 2, '4'},     {"", '.', 2, 0},       {"", 8, 2, 0},         {"4", '.', 2, '.'},
      {"4", 'a', 2, 0},      {"47", ',', 2, '.'},   {"474", 13, 2, 13},    {"474.", '2', 2, '2'},
      {"474.2", '5', 2, '5'}, {"474.25", '9', 2, 0}, {"474.25", 8, 2, 8},   {"474.2", '.', 2, 0},
      {"8.5", '1', 1, 0},    {"8.", '5', 1, '5'},   {"8.5", 13, 1, 13},    {"474", '-', 2, 0},
  };
  for (const Caso& c : casos) {
    // The key is traced as a number because 8 and 13 do not print.
    SCOPED_TRACE(std::string(c.texto) + " + " + std::to_string(int(c.tecla)));
    EXPECT_EQ(Filtrar_Tecla_Decimal(c.texto, c.tecla, c.decimales), c.resultado);
  }
}

TEST_F(Dialogos_Planes, LosCamposDeLosDialogosFiltranLoQueSeTeclea) {
  TVentana_Canal canal;
  // Traced: 'a' is dropped, "474" passes, ',' becomes '.', "25" fills both decimals, and '6' and
  // '7' are dropped, giving "474.25".
  QTest::keyClicks(canal.Edit_Frecuencia, "a474,2567");
  EXPECT_EQ(canal.Edit_Frecuencia->text(), "474.25");
  // The bandwidth field takes one decimal, so the second '5' is dropped.
  QTest::keyClicks(canal.Edit_BW, "8.55");
  EXPECT_EQ(canal.Edit_BW->text(), "8.5");
  // Space and '!' are dropped and letters go upper case. The name stops at eight characters:
  // "C21-B.X_", and 'y' and 'z' never enter.
  QTest::keyClicks(canal.Edit_Nombre, "c 21!-b.x_yz");
  EXPECT_EQ(canal.Edit_Nombre->text(), "C21-B.X_");  // upper case, eight at most

  TVentana_Plan plan;
  QTest::keyClicks(plan.Edit_Nombre, "mi plan #1 largo");
  // Spaces and '#' are dropped: M I P L A N 1 L A R makes the ten.
  EXPECT_EQ(plan.Edit_Nombre->text(), "MIPLAN1LAR");  // ten at most
  // Pasted text passes no key filter; it still shows in upper case.
  plan.Edit_Nombre->clear();
  plan.Edit_Nombre->insert("abc");
  // The test emits textEdited itself, so that the upper-casing slot runs as it would after a
  // paste.
  emit plan.Edit_Nombre->textEdited(plan.Edit_Nombre->text());
  EXPECT_EQ(plan.Edit_Nombre->text(), "ABC");
}

TEST_F(Dialogos_Planes, ElCanalSeCompruebaContraLosLimitesDeSuBanda) {
  struct Caso {
    const char* nombre_caso;
    int banda;
    uint32_t primer_canal;  // kHz, 0 for an empty plan
    const char* frecuencia;
    const char* ancho;
    const char* nombre;
    int alimentacion;  // list position
    const char* mensaje;  // empty when accepted
    const char* frecuencia_despues;
    const char* ancho_despues;
  };
  // The "after" columns show the field set to the crossed limit with one decimal ("950.01" becomes
  // "950.0"), while unreadable text is left as typed. On the satellite page the first channel's
  // frequency picks the limits: 3700000 kHz gives an upper limit of 4200, 11000000 gives a lower
  // limit of 10600, and 5000000 gives an upper limit of 12800.
  const Caso casos[] = {
      {"terrestrial top", 0, 0, "950.00", "8", "C21", 0, "", "950.00", "8"},
      {"terrestrial above", 0, 0, "950.01", "8", "C21", 0, "The frequency can't be higher than 950",
       "950.0", "8"},
      {"terrestrial below", 0, 0, "4.99", "8", "C21", 0, "The frequency can't be lower than 5", "5.0",
       "8"},
      {"narrow", 0, 0, "474", "4", "C21", 0, "The bandwidth can't be lower than5", "474", "5.0"},
      {"wide", 0, 0, "474", "8.01", "C21", 0, "The bandwidth can't be higher than8", "474", "8.0"},
      {"no frequency", 0, 0, "  ", "8", "C21", 0, "Necessary to indicate the frequency", "  ", "8"},
      {"pasted text", 0, 0, "12a", "8", "C21", 0, "Necessary to indicate the frequency", "12a", "8"},
      {"pasted huge", 0, 0, "99999999999999999999999", "8", "C21", 0,
       "The frequency can't be higher than 950", "950.0", "8"},
      {"no bandwidth", 0, 0, "474", "", "C21", 0, "Necessary to indicate the bandwidth", "474", ""},
      {"pasted bandwidth", 0, 0, "474", "8,2", "C21", 0, "Necessary to indicate the bandwidth", "474",
       "8,2"},
      {"no name", 0, 0, "474", "8", "   ", 0, "Necessary to indicate the name of the channel", "474",
       "8"},
      {"C band plan", 1, 3700000, "11000", "27", "S1", V13_22K,
       "The frequency can't be higher than 4200", "4200.0", "27"},
      {"C band any powering", 1, 3700000, "3800", "27", "S1", Off, "", "3800", "27"},
      {"Ku band plan", 1, 11000000, "3800", "27", "S1", V13, "The frequency can't be lower than 10600",
       "10600.0", "27"},
      {"satellite wide", 1, 0, "11000", "40.6", "S1", V13, "The bandwidth can't be higher than40.5",
       "11000", "40.5"},
      {"satellite narrow", 1, 0, "11000", "1.9", "S1", V13, "The bandwidth can't be lower than2",
       "11000", "2.0"},
      {"low band with tone", 1, 0, "11200", "27", "S1", V13_22K, "Incorrect powering", "11200", "27"},
      {"low band 18V", 1, 0, "11200", "27", "S1", V18, "", "11200", "27"},
      {"overlap Off", 1, 0, "11700", "27", "S1", Off, "Incorrect powering", "11700", "27"},
      {"overlap with tone", 1, 0, "11700", "27", "S1", V13_22K, "", "11700", "27"},
      {"high band Off", 1, 0, "12100", "27", "S1", Off, "Incorrect powering", "12100", "27"},
      {"C band typed into an empty plan", 1, 0, "3800", "27", "S1", Off, "", "3800", "27"},
      {"first channel in neither band", 1, 5000000, "12700", "27", "S1", V18_22K, "", "12700", "27"},
      {"neither band, above", 1, 5000000, "12801", "27", "S1", V18_22K,
       "The frequency can't be higher than 12800", "12800.0", "27"},
  };
  TVentana_Canal d;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre_caso);
    Guion.Limpiar();
    // A showing with other limits comes first: nothing of it may carry over.
    d.Banda = 1;
    d.Frecuencia_Primer_Canal = 3700000;
    d.Editando = false;
    d.FormShow();

    d.Banda = c.banda;
    d.Frecuencia_Primer_Canal = c.primer_canal;
    d.Banda_C = false;
    d.Editando = true;
    // The powering list is refilled for the band, so that the case's list position means that
    // band's choice.
    if (c.banda == 1)
      Llenar_Alimentacion_Satelite(d.Combo_Alimentacion);
    else
      Llenar_Alimentacion_Terrestre(d.Combo_Alimentacion);
    d.Combo_Alimentacion->setCurrentIndex(c.alimentacion);
    d.Edit_Frecuencia->setText(c.frecuencia);
    d.Edit_BW->setText(c.ancho);
    d.Edit_Nombre->setText(c.nombre);
    // The result is set to Rejected before each click, so an Accepted afterwards can only come
    // from this BitBtn1Click.
    d.setResult(QDialog::Rejected);
    d.FormShow();
    d.BitBtn1Click();
    if (*c.mensaje) {
      EXPECT_EQ(d.result(), QDialog::Rejected);
      // A refused click shows exactly one box: no title, a warning icon and a single OK button.
      ASSERT_EQ(Guion.Llamadas().size(), 1u);
      const Llamada_Dialogo& l = Guion.Ultima();
      EXPECT_EQ(l.texto, c.mensaje);
      EXPECT_EQ(l.tipo, Tipo_Dialogo::Caja_Mensaje);
      EXPECT_EQ(l.titulo, "");
      EXPECT_EQ(l.icono, Icono_Dialogo::Aviso);
      EXPECT_EQ(l.botones, Botones_Dialogo::Aceptar);
    } else {
      EXPECT_EQ(d.result(), QDialog::Accepted);
      EXPECT_TRUE(Guion.Llamadas().empty()) << Guion.Ultima().texto;
    }
    // The fields are checked in both branches. An accepted channel leaves its text as typed, and a
    // refused one may have had a field set to its limit.
    EXPECT_EQ(d.Edit_Frecuencia->text().toStdString(), c.frecuencia_despues);
    EXPECT_EQ(d.Edit_BW->text().toStdString(), c.ancho_despues);
  }
}

// Each click corrects one crossed limit and refuses. The first sets the frequency to 950.0 and the
// second the bandwidth to 5.0, and the third accepts the corrected values: 950000 kHz and 5000
// kHz, after exactly two boxes.
TEST_F(Dialogos_Planes, UnLimiteCruzadoPasaAlPulsarDeNuevo) {
  TVentana_Canal d;
  d.Banda = 0;
  d.FormShow();
  d.Edit_Frecuencia->setText("950.01");
  d.Edit_BW->setText("4");
  d.Edit_Nombre->setText("C69");
  d.BitBtn1Click();  // the frequency
  d.BitBtn1Click();  // the bandwidth
  EXPECT_EQ(d.result(), QDialog::Rejected);
  d.BitBtn1Click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.Frecuencia_kHz(), 950000u);
  EXPECT_EQ(d.Ancho_Banda_kHz(), 5000);
  EXPECT_EQ(Guion.Llamadas().size(), 2u);
}

// The digits are read as decimal text, not through a binary double: "8.2" gives 8200 kHz and 82
// tenths. Digits past the kept precision are cut: "7.99" gives 7990 kHz but remembers 79 tenths.
// Spaces around a number are ignored.
TEST_F(Dialogos_Planes, LosDecimalesTecleadosSeLeenExactamenteYSeCortan) {
  struct Caso {
    int banda;
    const char* frecuencia;
    const char* ancho;
    uint32_t khz;
    uint16_t ancho_khz;
    int decimas;  // the bandwidth the dialog remembers, tenths of MHz
  };
  const Caso casos[] = {
      {0, "474.25", "7.9", 474250, 7900, 79},
      {1, "3700.25", "8.2", 3700250, 8200, 82},  // 8.2 × 100 in binary would be 819
      {0, "474.2599", "7.99", 474259, 7990, 79},  // pasted past the filter: cut, never rounded up
      {1, "3999.999", "40.5", 3999999, 40500, 405},
      {0, "  177.5 ", "7.0", 177500, 7000, 70},
  };
  TVentana_Canal d;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.frecuencia);
    d.Banda = c.banda;
    d.Frecuencia_Primer_Canal = 0;
    d.Editando = true;
    d.FormShow();
    d.Edit_Frecuencia->setText(c.frecuencia);
    d.Edit_BW->setText(c.ancho);
    d.Edit_Nombre->setText("C1");
    d.setResult(QDialog::Rejected);
    d.BitBtn1Click();
    // A refusal streams the box's text, so the failing case says why.
    ASSERT_EQ(d.result(), QDialog::Accepted) << (Guion.Llamadas().empty() ? "" : Guion.Ultima().texto);
    EXPECT_EQ(d.Frecuencia_kHz(), c.khz);
    EXPECT_EQ(d.Ancho_Banda_kHz(), c.ancho_khz);
    // Each band remembers its own last bandwidth, in tenths of MHz.
    EXPECT_EQ(c.banda ? d.BW_Satelite : d.BW_Terrestre, c.decimas);
  }
}

TEST_F(Dialogos_Planes, UnCanalNuevoEmpiezaConLoUltimoAceptadoEnSuBanda) {
  TVentana_Canal d;
  // Before any acceptance the new-channel bandwidths are 80 and 320 tenths, shown as "8.0" and
  // "32.0".
  EXPECT_EQ(d.BW_Terrestre, 80);
  EXPECT_EQ(d.BW_Satelite, 320);
  // Editando false is a new channel, whose bandwidth and powering come from the band's memory.
  auto mostrar = [&](int banda) {
    d.Banda = banda;
    d.Frecuencia_Primer_Canal = 0;
    d.Editando = false;
    if (banda == 1) Llenar_Alimentacion_Satelite(d.Combo_Alimentacion);
    else Llenar_Alimentacion_Terrestre(d.Combo_Alimentacion);
    d.Combo_Alimentacion->setCurrentIndex(0);
    d.FormShow();
  };
  mostrar(0);
  EXPECT_EQ(d.Edit_BW->text(), "8.0");
  mostrar(1);
  EXPECT_EQ(d.Edit_BW->text(), "32.0");
  EXPECT_EQ(d.Combo_Alimentacion->currentIndex(), 0);

  d.Edit_Frecuencia->setText("11200");
  d.Edit_BW->setText("27.5");
  d.Edit_Nombre->setText("S1");
  d.Combo_Alimentacion->setCurrentIndex(V18);
  d.BitBtn1Click();
  ASSERT_EQ(d.result(), QDialog::Accepted);

  // The accepted 27.5 MHz at V18 is remembered for the satellite band only. The terrestrial
  // showing that follows still offers "8.0" at position 0.
  mostrar(1);
  EXPECT_EQ(d.Edit_BW->text(), "27.5");
  EXPECT_EQ(d.Combo_Alimentacion->currentIndex(), V18);
  mostrar(0);
  EXPECT_EQ(d.Edit_BW->text(), "8.0");
  EXPECT_EQ(d.Combo_Alimentacion->currentIndex(), 0);
  // A refused or cancelled channel is not remembered.
  mostrar(1);
  d.Edit_Frecuencia->setText("11200");
  d.Edit_BW->setText("12");
  d.Combo_Alimentacion->setCurrentIndex(Off);
  d.BitBtn1Click();
  // BitBtn2Click cancels. Whatever the first click did, the next satellite showing still offers
  // 27.5.
  d.BitBtn2Click();
  mostrar(1);
  EXPECT_EQ(d.Edit_BW->text(), "27.5");
}

TEST_F(Dialogos_Planes, LaListaDeAlimentacionDelSateliteSaltaLosCodigosTerrestres) {
  // The satellite list's five positions map to codes 0, 1, 2, 5 and 6. Codes 3 and 4 have no
  // position of their own, and the mapping is checked both ways.
  const int codigos[] = {0, 1, 2, 5, 6};
  for (int posicion = 0; posicion < 5; ++posicion) {
    SCOPED_TRACE(posicion);
    EXPECT_EQ(Codigo_Alimentacion_Satelite(posicion), codigos[posicion]);
    EXPECT_EQ(Posicion_Alimentacion_Satelite(codigos[posicion]), posicion);
  }
  QComboBox lista;
  Llenar_Alimentacion_Satelite(&lista);
  EXPECT_EQ(lista.itemText(V13_22K), "13V + 22KHz");
  EXPECT_EQ(lista.itemText(V18_22K), "18V + 22KHz");
  EXPECT_EQ(Posicion_Alimentacion_Satelite(3), 3);    // 24V shows as the fourth choice
  // Any code outside the list falls back to position 0 (Off).
  EXPECT_EQ(Posicion_Alimentacion_Satelite(200), 0);  // a code the list cannot show
}

TEST_F(Dialogos_Planes, ElNombreDelPlanNuevo) {
  struct Caso {
    const char* nombre_caso;
    const char* idioma;
    const char* nombre;
    bool copia;
    const char* fuente;
    const char* mensaje;  // empty when accepted
    bool notice;          // a plain notice rather than the warning box
  };
  // A reserved source plan ("FCC STD" or "DirTV_SWM8") refuses only when copying is chosen, and
  // then with a plain notice rather than the warning box. A name already in the existing list is
  // refused whichever band that plan belongs to.
  const Caso casos[] = {
      {"new name", "en", "NUEVO", true, "EUROPA", "", false},
      {"empty", "en", "", false, "EUROPA", "Necessary to indicate the name of the plan", false},
      {"spaces only", "ru", "   ", false, "EUROPA", "Necessary to indicate the name of the plan",
       false},
      {"in use, other band", "en", "ASTRA", false, "EUROPA",
       "The plan name is already in use. Please enter another name", false},
      {"reserved source", "en", "NUEVO", true, "FCC STD", "Channel plan not allowed", true},
      {"reserved source, no copy", "en", "NUEVO", false, "FCC STD", "", false},
      {"reserved source DirecTV", "en", "NUEVO", true, "DirTV_SWM8", "Channel plan not allowed",
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre_caso);
    // The language is set per case, because it changes which name keys the field takes.
    Codigo_Idioma = c.idioma;
    Guion.Limpiar();
    TVentana_Plan d;
    // Every slot holds " " except the three names, so only EUROPA, FCC STD and ASTRA count as
    // taken.
    d.Planes_Existentes.fill(" ");
    d.Planes_Existentes[0] = "EUROPA";
    d.Planes_Existentes[1] = "FCC STD";
    d.Planes_Existentes[2] = "ASTRA";
    d.Combo_Planes->addItems({"EUROPA", "FCC STD", "DirTV_SWM8"});
    d.Combo_Planes->setCurrentText(c.fuente);
    d.RadioButton1->setChecked(c.copia);
    d.RadioButton2->setChecked(!c.copia);
    // The source list is enabled exactly when copying is chosen.
    EXPECT_EQ(d.Combo_Planes->isEnabled(), c.copia);
    d.Edit_Nombre->setText(c.nombre);
    d.BitBtn1Click();
    if (*c.mensaje) {
      EXPECT_EQ(d.result(), QDialog::Rejected);
      ASSERT_EQ(Guion.Llamadas().size(), 1u);
      EXPECT_EQ(Guion.Ultima().texto, c.mensaje);
      EXPECT_EQ(Guion.Ultima().tipo, c.notice ? Tipo_Dialogo::Mensaje : Tipo_Dialogo::Caja_Mensaje);
    } else {
      EXPECT_EQ(d.result(), QDialog::Accepted);
      EXPECT_TRUE(Guion.Llamadas().empty());
    }
  }
}

TEST_F(Dialogos_Planes, EnRusoElNombreDelPlanDejaPasarCualquierTecla) {
  Codigo_Idioma = "ru";
  TVentana_Plan d;
  for (QChar c : QString::fromUtf8("пл 1")) {
    // Each key event carries Key_A with the Cyrillic character as its text. In Russian the field
    // upper-cases it and keeps the space, which the English filter drops.
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
    QApplication::sendEvent(d.Edit_Nombre, &tecla);
  }
  EXPECT_EQ(d.Edit_Nombre->text(), QString::fromUtf8("ПЛ 1"));
}

TEST_F(Dialogos_Planes, IntroEnUnCampoPulsaElBotonPorDefecto) {
  TVentana_Plan d;
  d.Planes_Existentes.fill(" ");
  // Choosing no copy skips the source check, and the " " slots leave the name "NUEVO" free, so
  // Return should lead to acceptance.
  d.RadioButton2->setChecked(true);
  d.show();
  QSignalSpy aceptado(&d, &QDialog::accepted);
  QTest::keyClicks(d.Edit_Nombre, "nuevo");
  QTest::keyClick(d.Edit_Nombre, Qt::Key_Return);
  EXPECT_TRUE(aceptado.count() == 1 || aceptado.wait(Limite_Espera_Ms));  // the default button's click is animated
}
