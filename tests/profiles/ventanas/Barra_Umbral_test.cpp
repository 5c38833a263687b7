#include "Barra_Umbral.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "Globales.h"

namespace {

// A measurement's panel as the editors lay it out: the bar at the panel's top edge, the limit
// edits to its right.
struct Panel_Medida {
  QWidget panel;
  Barra_Umbral* barra;
  std::vector<QLineEdit*> edits;

  template <typename R>
  Panel_Medida(R& registro, Clase_Barra clase, const QString& medida, int perfil,
               std::initializer_list<const char*> textos) {
    panel.resize(120, 240);
    barra = new Barra_Umbral(registro, clase, medida, perfil, &panel);
    barra->move(10, 0);
    int k = 1;
    for (const char* t : textos) {
      auto* e = new QLineEdit(QString::fromUtf8(t), &panel);
      const std::string_view limite = Limite_Marca(clase, k);
      e->setObjectName("Edit_" + medida + "_" + QString::fromLatin1(limite.data(), qsizetype(limite.size())) +
                       (perfil > 0 ? QStringLiteral("_%1").arg(perfil) : QString()));
      e->setGeometry(50, 0, 33, 21);
      barra->Enlazar_Edit(k++, e);
      edits.push_back(e);
    }
  }
  template <typename T = QWidget>
  T* Control(const QString& nombre) const {
    T* w = panel.findChild<T*>(nombre);
    EXPECT_NE(w, nullptr) << nombre.toStdString();
    return w;
  }
};

QRect Area(const QWidget* w) { return w ? w->geometry() : QRect(); }

class Barra_Umbral_Prueba : public ::testing::Test {
 protected:
  void SetUp() override { Indice_Unidades = 0; }
  void TearDown() override { Indice_Unidades = 0; }
};

TEST_F(Barra_Umbral_Prueba, CincoZonasConSusNombresYSuGeometria) {
  Tipo_Barra_Cinco registro{};
  Panel_Medida m(registro, Clase_Barra::Cinco_Nivel, "Nivel_Analogico_Terrestre", 2,
                 {"80.0", "75.0", "57.0", "47.0"});
  m.barra->Cargar_De_Edits(-200, 1300);

  EXPECT_EQ(m.barra->objectName(), "Barra_Nivel_Analogico_Terrestre_2");
  EXPECT_EQ(m.barra->size(), QSize(37, 202));
  struct {
    const char* nombre;
    QRect area;
  } controles[] = {
      {"Rojo1_Nivel_Analogico_Terrestre_2", {2, 2, 33, 66}},
      {"Amarillo1_Nivel_Analogico_Terrestre_2", {2, 66, 33, 7}},
      {"Verde_Nivel_Analogico_Terrestre_2", {2, 73, 33, 24}},
      {"Amarillo2_Nivel_Analogico_Terrestre_2", {2, 97, 33, 13}},
      {"Rojo2_Nivel_Analogico_Terrestre_2", {2, 110, 33, 90}},
      {"marca1_Nivel_Analogico_Terrestre_KO_MAX_2", {0, 66, 40, 3}},
      {"marca2_Nivel_Analogico_Terrestre_OK_MAX_2", {0, 73, 40, 3}},
      {"marca3_Nivel_Analogico_Terrestre_OK_MIN_2", {-3, 97, 40, 3}},
      {"marca4_Nivel_Analogico_Terrestre_KO_MIN_2", {-3, 110, 40, 3}},
  };
  for (const auto& c : controles) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(Area(m.Control(c.nombre)), c.area);
  }
  // After a load each edit stands at its marker's row.
  const int tops[] = {66, 73, 97, 110};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(m.edits[k]->y(), tops[k]) << k;
  EXPECT_EQ(registro.Valor_Marca4, 470);
  int k = 0;
  EXPECT_EQ(Barra_Umbral::De_Edit(m.edits[2], &k), m.barra);
  EXPECT_EQ(k, 3);
}

TEST_F(Barra_Umbral_Prueba, ZonasConElRojoArribaYZonaVacia) {
  Tipo_Barra_Tres ber{}, cn{};
  Panel_Medida b(ber, Clase_Barra::Tres_BER, "CBER_DVBT", 0, {"5.0E-4", "5.0E-3"});
  b.barra->Cargar_De_Edits(610, 299);
  EXPECT_EQ(Area(b.Control("Rojo_CBER_DVBT")), QRect(2, 2, 33, 51));
  EXPECT_EQ(Area(b.Control("Amarillo_CBER_DVBT")), QRect(2, 51, 33, 40));
  EXPECT_EQ(Area(b.Control("Verde_CBER_DVBT")), QRect(2, 91, 33, 109));
  EXPECT_EQ(Area(b.Control("marca2_CBER_DVBT")), QRect(0, 51, 40, 3));

  // OK below KO: the yellow zone has a negative height and is not drawn.
  Panel_Medida c(cn, Clase_Barra::Tres, "CN_DVBT", 1, {"35.0", "43.0"});
  c.barra->Cargar_De_Edits(10, 520);
  EXPECT_TRUE(c.Control("Amarillo_CN_DVBT_1")->isHidden());
  EXPECT_FALSE(c.Control("Verde_CN_DVBT_1")->isHidden());
}

TEST_F(Barra_Umbral_Prueba, ArrastrarUnaMarcaMueveSuEditYSusZonas) {
  Tipo_Barra_Tres registro{};
  Panel_Medida m(registro, Clase_Barra::Tres, "CN_Analogico_Terrestre", 0, {"43.0", "10.0"});
  m.barra->Cargar_De_Edits(10, 520);
  QWidget* ok = m.Control("marca1_CN_Analogico_Terrestre");
  QLineEdit* edit = m.edits[0];
  ASSERT_EQ(ok->y(), 35);
  EXPECT_EQ(ok->cursor().shape(), Qt::SplitVCursor);
  QSignalSpy movida(m.barra, &Barra_Umbral::Marca_Movida), soltada(m.barra, &Barra_Umbral::Marca_Soltada);

  // Hovering without a button changes nothing.
  QMouseEvent encima(QEvent::MouseMove, QPointF(5, 30), QPointF(5, 30), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(ok, &encima);
  EXPECT_EQ(ok->y(), 35);
  EXPECT_EQ(edit->text(), "43.0");

  QTest::mousePress(ok, Qt::LeftButton, {}, QPoint(5, 1));
  // The pointer's rows are measured from the marker's top edge as it moves; past the marker's
  // own area the pressed marker keeps receiving them.
  QTest::mouseMove(ok, QPoint(5, 100 - ok->y()));
  EXPECT_EQ(ok->y(), 100);
  EXPECT_EQ(edit->text(), "26.5");
  EXPECT_EQ(edit->y(), 102);
  EXPECT_EQ(Area(m.Control("Verde_CN_Analogico_Terrestre")), QRect(2, 2, 33, 100));
  EXPECT_EQ(Area(m.Control("Amarillo_CN_Analogico_Terrestre")), QRect(2, 100, 33, 64));
  QTest::mouseMove(ok, QPoint(5, -200));
  EXPECT_EQ(ok->y(), 0);
  EXPECT_EQ(edit->text(), "52.0");
  EXPECT_EQ(edit->y(), 2);
  QTest::mouseRelease(ok, Qt::LeftButton, {}, QPoint(5, -200));
  EXPECT_EQ(movida.count(), 2);
  EXPECT_EQ(soltada.count(), 1);
  EXPECT_EQ(soltada.first().first().toInt(), 1);

  // After the release a move is no drag.
  QApplication::sendEvent(ok, &encima);
  EXPECT_EQ(ok->y(), 0);
  EXPECT_EQ(registro.Valor_Marca1, 520);
}

TEST_F(Barra_Umbral_Prueba, CualquierBotonArrastraYLaMarcaPasaAlFrente) {
  Indice_Unidades = 2;  // dBm
  Tipo_Barra_Cinco registro{};
  Panel_Medida m(registro, Clase_Barra::Cinco_Nivel, "Potencia_DVBT", 3, {"-28.8", "-33.8", "-51.8", "-61.8"});
  m.barra->Cargar_De_Edits(-200, 1300);
  EXPECT_EQ(registro.Valor_Marca1, 799);  // -28.8 dBm is 79.95 dBµV, cut to tenths
  QWidget* ok_max = m.Control("marca2_Potencia_DVBT_OK_MAX_3");
  QWidget* ko_max = m.Control("marca1_Potencia_DVBT_KO_MAX_3");
  QSignalSpy soltada(m.barra, &Barra_Umbral::Marca_Soltada);

  // A press and release without a move ends a drag all the same.
  QTest::mouseClick(ok_max, Qt::MiddleButton, {}, QPoint(20, 1));
  EXPECT_EQ(soltada.count(), 1);

  QTest::mousePress(ok_max, Qt::RightButton, {}, QPoint(20, 1));
  QTest::mouseMove(ok_max, QPoint(20, -40));  // above KO_MAX: stops on its row with its value
  EXPECT_EQ(ok_max->y(), ko_max->y());
  EXPECT_EQ(registro.Valor_Marca2, 799);
  EXPECT_EQ(m.edits[1]->text(), "-28.8");  // 79.9 dBµV is -28.85 dBm: the text that saves as 799
  EXPECT_EQ(m.edits[1]->y(), ko_max->y() + 2);
  EXPECT_EQ(m.panel.findChild<QWidget*>("Amarillo1_Potencia_DVBT_3")->isHidden(), true);
  // Raised above KO_MAX, so the next press on that row takes OK_MAX.
  EXPECT_EQ(m.barra->childAt(20, ko_max->y() + 1), ok_max);
  QTest::mouseRelease(ok_max, Qt::RightButton, {}, QPoint(20, -40));
}

TEST_F(Barra_Umbral_Prueba, UnLimiteEscritoConIntroOAlSalir) {
  Tipo_Barra_Tres registro{};
  Panel_Medida m(registro, Clase_Barra::Tres, "CN_Analogico_Terrestre", 0, {"43.0", "35.0"});
  m.barra->Cargar_De_Edits(10, 520);
  QLineEdit* ok = m.edits[0];
  QSignalSpy aplicado(m.barra, &Barra_Umbral::Texto_Aplicado);

  ok->clear();
  QTest::keyClicks(ok, "3a0");  // a letter is refused
  EXPECT_EQ(ok->text(), "30");
  QTest::keyClick(ok, Qt::Key_Return);
  EXPECT_EQ(ok->text(), "35.0");  // below KO: KO's value, on KO's row
  EXPECT_EQ(m.Control("marca1_CN_Analogico_Terrestre")->y(), 66);
  EXPECT_EQ(ok->y(), 68);
  EXPECT_EQ(aplicado.count(), 1);

  // A comma is a point; one decimal only, even with the whole text selected.
  ok->clear();
  QTest::keyClicks(ok, "47,5");
  EXPECT_EQ(ok->text(), "47.5");
  ok->selectAll();
  QTest::keyClick(ok, Qt::Key_9);
  EXPECT_EQ(ok->text(), "47.5");
  // Enter in an empty edit applies nothing.
  ok->clear();
  QTest::keyClick(ok, Qt::Key_Return);
  EXPECT_EQ(ok->text(), "");
  EXPECT_EQ(aplicado.count(), 1);

  // Leaving the edit for another control applies it; the window losing the focus does not.
  ok->setText("47.5");
  QFocusEvent ventana(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(ok, &ventana);
  EXPECT_EQ(ok->text(), "47.5");
  QFocusEvent salir(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(ok, &salir);
  EXPECT_EQ(ok->text(), "47.5");
  EXPECT_EQ(registro.Valor_Marca1, 475);
  EXPECT_EQ(ok->y(), 17 + 2);  // (520 - 475) / 2.55 = 17.6
  EXPECT_EQ(aplicado.count(), 2);

  // A text that is no number takes back the value the bar holds.
  ok->clear();
  QTest::keyClicks(ok, "-.");
  QTest::keyClick(ok, Qt::Key_Enter);
  EXPECT_EQ(ok->text(), "47.5");
  EXPECT_EQ(registro.Valor_Marca1, 475);
}

TEST_F(Barra_Umbral_Prueba, LosEditsDeBERSoloAplicanSuTexto) {
  Tipo_Barra_Tres registro{};
  Panel_Medida m(registro, Clase_Barra::Tres_BER, "CBER_DVBT", 1, {"5.0E-4", "5.0E-3"});
  m.barra->Cargar_De_Edits(610, 299);
  QLineEdit* ko = m.edits[1];
  ko->setReadOnly(true);
  // What the BER entry panel writes, then applies: a better BER than OK takes OK's value.
  ko->setText("1.0E-4");
  QFocusEvent salir(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(ko, &salir);
  EXPECT_EQ(ko->text(), "1.0E-4") << "no exit handler on a BER edit";
  QTest::keyClick(ko, Qt::Key_Return);
  EXPECT_EQ(ko->text(), "5.0E-4");
  EXPECT_EQ(m.Control("marca2_CBER_DVBT_1")->y(), 91);
  EXPECT_EQ(ko->y(), 93);

  // The savers' confirmation of an edit, without the signal.
  QSignalSpy aplicado(m.barra, &Barra_Umbral::Texto_Aplicado);
  ko->setText("2.0E-3");
  m.barra->Modificar_Texto(2);
  EXPECT_EQ(registro.Valor_Marca2, 320);
  EXPECT_EQ(m.Control("marca2_CBER_DVBT_1")->y(), 67);
  EXPECT_EQ(aplicado.count(), 0);
}

// The editor copies a shared power limit into another page's record and redraws that bar.
TEST_F(Barra_Umbral_Prueba, RefrescarTrasCambiarElRegistro) {
  Tipo_Barra_Cinco registro{};
  Panel_Medida m(registro, Clase_Barra::Cinco_Relacion, "VA_Analogico_Terrestre", 0, {"29.0", "25.0", "10.0", "1.0"});
  m.barra->Cargar_De_Edits(10, 300);
  EXPECT_EQ(m.Control("marca4_VA_Analogico_Terrestre_KO_MIN")->y(), 200);
  Tipo_Barra_Cinco otro{};
  Cargar_Barra_Cinco(otro, 300, 250, 100, 50, 10, 300);
  registro = otro;
  m.barra->Refrescar();
  EXPECT_EQ(m.Control("marca1_VA_Analogico_Terrestre_KO_MAX")->y(), 0);
  EXPECT_EQ(m.Control("marca4_VA_Analogico_Terrestre_KO_MIN")->y(), otro.Top_Marca4);
  EXPECT_EQ(Area(m.Control("Verde_VA_Analogico_Terrestre")).height(), otro.Top_Marca3 - otro.Top_Marca2);
}

}  // namespace
