// The certification settings dialog: the rules of the kind of report, the values it gives, and
// its state from one showing to the next.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "../app/Carpeta_Prueba.h"
#include "Comun_Informes.h"
#include "Unit_ict.h"

namespace {

using Datos_ICT = Carpeta_Prueba;

// The active WindowText colour is how the test tells a label drawn normally from one drawn greyed.
QColor Color_Texto(const QWidget* w) { return w->palette().color(QPalette::Active, QPalette::WindowText); }

TEST_F(Datos_ICT, ElTipoDeInformeGobiernaSateliteYFibra) {
  TVentana_ICT v;
  EXPECT_EQ(Ventana_ICT, &v);
  EXPECT_EQ(v.windowTitle(), "Datos ICT");
  EXPECT_EQ(v.size(), QSize(456, 328));
  EXPECT_EQ(Color_Forma(v.Shape1), QColor(0xF3, 0xD9, 0xA3));
  // The design state until the kind first changes.
  EXPECT_EQ(v.ComboBox2->currentText(), "ICT2");
  EXPECT_TRUE(v.RadioButton1->isChecked());
  EXPECT_TRUE(v.Panel1->isEnabled());
  EXPECT_TRUE(v.ComboBox4->isEnabled());
  for (QComboBox* c : {v.ComboBox1, v.ComboBox2, v.ComboBox3, v.ComboBox4}) EXPECT_FALSE(c->isEditable());
  EXPECT_EQ(v.ComboBox1->count(), 8);
  EXPECT_EQ(v.ComboBox3->itemText(7), "8");
  EXPECT_EQ(v.ComboBox4->itemText(0), "0");

  // The palette's disabled text colour. It must differ from black, or the colour checks below
  // could not tell the two states apart.
  const QColor gris = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
  ASSERT_NE(gris, QColor(Qt::black));
  struct {
    const char* tipo;
    bool satelite_habilitado;
    bool si;
    bool fibra_habilitada;
  } pasos[] = {
      {"TDT", false, false, false},
      {"ICT2", true, false, true},  // "No" stays after TDT
      {"ICT", true, false, false},
      {"TDT", false, false, false},
  };
  // Steps run in order on one window, so each starts from the state the previous one left. The
  // kind is chosen by its text, so the combo's item order does not matter here.
  for (const auto& p : pasos) {
    SCOPED_TRACE(p.tipo);
    v.ComboBox2->setCurrentIndex(v.ComboBox2->findText(p.tipo));
    EXPECT_EQ(v.Panel1->isEnabled(), p.satelite_habilitado);
    for (QWidget* w : std::initializer_list<QWidget*>{v.Label2, v.RadioButton1, v.RadioButton2})
      EXPECT_EQ(Color_Texto(w), p.satelite_habilitado ? QColor(Qt::black) : gris) << w->objectName().toStdString();
    EXPECT_EQ(v.RadioButton1->isChecked(), p.si);
    EXPECT_EQ(v.RadioButton2->isChecked(), !p.si);
    EXPECT_EQ(v.ComboBox4->isEnabled(), p.fibra_habilitada);
  }
  // With the question enabled again the answer can change back.
  v.ComboBox2->setCurrentIndex(1);
  v.RadioButton1->setChecked(true);
  // Valores is read straight from the widgets, so the new answer shows without the dialog being
  // accepted.
  EXPECT_TRUE(v.Valores().Tiene_Sat);
}

TEST_F(Datos_ICT, AceptarDaLosCincoValoresYLaSiguienteVezVuelvenLosMismos) {
  TVentana_ICT v;
  // A zero-delay timer runs once exec has started its event loop, so the clicks reach the dialog
  // while it is open and modal.
  QTimer::singleShot(0, &v, [&] {
    v.ComboBox1->setCurrentIndex(3);
    v.ComboBox3->setCurrentIndex(1);
    v.ComboBox4->setCurrentIndex(5);
    QTest::mouseClick(v.RadioButton2, Qt::LeftButton);
    QTest::mouseClick(v.BitBtn1, Qt::LeftButton);
  });
  ASSERT_EQ(v.exec(), QDialog::Accepted);
  Valores_ICT valores = v.Valores();
  // Index 3 of ComboBox1 is expected to give four branches, index 1 of ComboBox3 two antennas, and
  // index 5 of ComboBox4 five, since its item 0 is "0". The kind combo is not touched, so its
  // design state gives 0.
  EXPECT_EQ(valores.Tipo_Informe_ICT, 0);
  EXPECT_EQ(valores.Num_Ramales, 4);
  EXPECT_FALSE(valores.Tiene_Sat);
  EXPECT_EQ(valores.Num_Antenas_Cabecera, 2);
  EXPECT_EQ(valores.Num_Verticales_FO, 5);

  // The second certification opens with the first one's answers; Cancel and the title bar's
  // close give Cancel.
  Valores_ICT al_abrir;
  QTimer::singleShot(0, &v, [&] {
    // Read inside the timer, so these are the values the dialog opens with, before this round
    // changes anything.
    al_abrir = v.Valores();
    v.ComboBox2->setCurrentIndex(2);
    QTest::mouseClick(v.BitBtn2, Qt::LeftButton);
  });
  EXPECT_EQ(v.exec(), QDialog::Rejected);
  EXPECT_EQ(al_abrir.Num_Ramales, 4);
  EXPECT_FALSE(al_abrir.Tiene_Sat);
  EXPECT_EQ(al_abrir.Num_Antenas_Cabecera, 2);
  EXPECT_EQ(al_abrir.Num_Verticales_FO, 5);
  QTimer::singleShot(0, &v, [&] {
    al_abrir = v.Valores();
    v.close();
  });
  EXPECT_EQ(v.exec(), QDialog::Rejected);
  // The kind chosen in the cancelled round is still there when the dialog opens next, and the
  // fibre combo stays disabled with it.
  EXPECT_EQ(al_abrir.Tipo_Informe_ICT, 2);
  EXPECT_FALSE(v.ComboBox4->isEnabled());
}

}  // namespace
