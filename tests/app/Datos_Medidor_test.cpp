// The meter-files frame's selection rules and downloads, and the port dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>
#include <QTreeWidget>

#include "Datos_Medidor.h"
#include "Entorno_Conexion.h"
#include "Unit_configpuerto.h"

namespace {

void Pulsar(QWidget* w, Qt::MouseButton boton, QPoint sitio, bool soltar) {
  const QPointF p(sitio), g(w->mapToGlobal(sitio));
  QMouseEvent pulsar(QEvent::MouseButtonPress, p, g, boton, boton, Qt::NoModifier);
  QApplication::sendEvent(w, &pulsar);
  if (!soltar) return;
  QMouseEvent suelta(QEvent::MouseButtonRelease, p, g, boton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &suelta);
}

class Marco_Medidor : public ::testing::Test {
 protected:
  void SetUp() override {
    for (QTreeWidget* t : {f.TablaDataLogs_Medidor, f.TablaGraphLogs_Medidor, f.TablaPlanes_Medidor})
      for (int i = 0; i < 3; ++i) new QTreeWidgetItem(t, QStringList{QString::number(i), "1"});
    f.Abrir_Documento = [this](int tipo, const std::vector<int>& filas) {
      Abiertos.push_back(tipo);
      Filas.push_back(filas);
    };
  }
  static void Seleccionar(QTreeWidget* t, int fila, bool si = true) {
    t->topLevelItem(fila)->setSelected(si);
  }
  static int Seleccionadas(const QTreeWidget* t) { return int(t->selectedItems().size()); }

  TDatosMedidor f;
  std::vector<int> Abiertos;
  std::vector<std::vector<int>> Filas;
};

}  // namespace

TEST_F(Marco_Medidor, DescargarAbreEnOrdenYLimpiaLaSeleccion) {
  f.CheckBox1->setChecked(true);
  EXPECT_EQ(Seleccionadas(f.TablaDataLogs_Medidor), 3);
  f.CheckBox2->setChecked(true);
  f.CheckBox4->setChecked(true);
  EXPECT_TRUE(f.SpeedButton8->isEnabled());

  f.SpeedButton8->click();
  // Data logs, plans, memories: three windows in that order.
  EXPECT_EQ(Abiertos, (std::vector<int>{1, 3, 4}));
  for (QCheckBox* c : {f.CheckBox1, f.CheckBox2, f.CheckBox3, f.CheckBox4}) EXPECT_FALSE(c->isChecked());
  for (QTreeWidget* t : {f.TablaDataLogs_Medidor, f.TablaGraphLogs_Medidor, f.TablaPlanes_Medidor})
    EXPECT_EQ(Seleccionadas(t), 0);
  EXPECT_FALSE(f.SpeedButton8->isEnabled());
}

// An opener runs events: a second click that comes meanwhile finds nothing chosen, and the rows
// go to the openers as they were chosen.
TEST_F(Marco_Medidor, UnSegundoClicMientrasAbreNoAbreNadaMas) {
  Seleccionar(f.TablaDataLogs_Medidor, 0);
  Seleccionar(f.TablaDataLogs_Medidor, 2);
  Seleccionar(f.TablaGraphLogs_Medidor, 1);
  f.CheckBox4->setChecked(true);
  auto abrir = f.Abrir_Documento;
  f.Abrir_Documento = [&](int tipo, const std::vector<int>& filas) {
    abrir(tipo, filas);
    f.SpeedButton8Click();
  };
  f.SpeedButton8->click();
  EXPECT_EQ(Abiertos, (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(Filas, (std::vector<std::vector<int>>{{0, 2}, {1}, {}}));
}

TEST_F(Marco_Medidor, ReglasDelBotonDescargar) {
  Seleccionar(f.TablaDataLogs_Medidor, 0);
  EXPECT_TRUE(f.SpeedButton8->isEnabled());
  Seleccionar(f.TablaGraphLogs_Medidor, 1);
  EXPECT_TRUE(f.SpeedButton8->isEnabled());
  // Deselecting the last data log disables the button although graph logs stay selected...
  Seleccionar(f.TablaDataLogs_Medidor, 0, false);
  EXPECT_FALSE(f.SpeedButton8->isEnabled());
  // ...and the popup still downloads them, keeping the selection made by hand.
  f.Descargar1->trigger();
  EXPECT_EQ(Abiertos, std::vector<int>{2});
  EXPECT_EQ(Seleccionadas(f.TablaGraphLogs_Medidor), 1);

  // The graph-log list looks at all three lists.
  Seleccionar(f.TablaGraphLogs_Medidor, 1, false);
  EXPECT_FALSE(f.SpeedButton8->isEnabled());
  Seleccionar(f.TablaPlanes_Medidor, 2);
  EXPECT_TRUE(f.SpeedButton8->isEnabled());

  // Unticking the memories box does not disable the button.
  f.TablaPlanes_Medidor->clearSelection();
  f.CheckBox4->setChecked(true);
  EXPECT_TRUE(f.SpeedButton8->isEnabled());
  f.CheckBox4->setChecked(false);
  EXPECT_TRUE(f.SpeedButton8->isEnabled());
}

TEST_F(Marco_Medidor, PulsacionDerechaEnPlanesLosSeleccionaTodos) {
  f.show();
  Seleccionar(f.TablaPlanes_Medidor, 1);
  const QRect fila = f.TablaPlanes_Medidor->visualItemRect(f.TablaPlanes_Medidor->topLevelItem(0));
  Pulsar(f.TablaPlanes_Medidor->viewport(), Qt::RightButton, fila.center(), false);
  EXPECT_EQ(Seleccionadas(f.TablaPlanes_Medidor), 3);
  f.PopupMenu1->hide();
  // A left press keeps the list's own rules.
  Pulsar(f.TablaPlanes_Medidor->viewport(), Qt::LeftButton, fila.center(), true);
  EXPECT_EQ(Seleccionadas(f.TablaPlanes_Medidor), 1);
}

namespace {
class Dialogo_Puerto : public Entorno_Conexion {
 protected:
  QStringList Entradas(const TVentana_ConfigPuerto& d) {
    QStringList l;
    for (int i = 0; i < d.Combo_Puerto->count(); ++i) l << d.Combo_Puerto->itemText(i);
    return l;
  }
};
}  // namespace

TEST_F(Dialogo_Puerto, ListaLosPuertosDelSistemaSinOtro) {
  Medios_Busqueda_Programa().Lista_Puertos = [] {
    return std::optional<std::vector<std::string>>{{"COM1", "COM12", "LPT1"}};
  };
  TVentana_ConfigPuerto d;
  NumPuerto = 12;
  d.show();
  EXPECT_EQ(d.windowTitle(), "Configure port");
  EXPECT_EQ(d.Label1->text(), "Select port");
  // Beside each number, the device it stands for.
  EXPECT_EQ(Entradas(d), (QStringList{"COM1 (/nonexistent/quelto-tty1)",
                                      "COM12 (/nonexistent/quelto-tty12)"}));
  EXPECT_EQ(d.Combo_Puerto->currentText(), "COM12 (/nonexistent/quelto-tty12)");
  EXPECT_TRUE(d.Panel1->isHidden());

  d.Combo_Puerto->setCurrentIndex(0);
  emit d.Combo_Puerto->activated(0);
  EXPECT_EQ(NumPuerto, 1);
  d.BotonOK->click();
  EXPECT_EQ(Ajuste("ConfigPuerto", "NumPuerto"), "1");
  EXPECT_FALSE(d.isVisible());

  // A port not listed: the first entry is selected, NumPuerto stays until the user picks.
  NumPuerto = 5;
  d.show();
  EXPECT_EQ(d.Combo_Puerto->currentIndex(), 0);
  EXPECT_EQ(NumPuerto, 5);
}

TEST_F(Dialogo_Puerto, SinListaLosPuertosQueExisten) {
  // COM3 is the simulated meter; COM1 another terminal.
  Medidor_Simulado otro;
  otro.Publicar_Como_COM(Puertos, 1);
  Medios_Busqueda_Programa().Lista_Puertos = [] { return std::optional<std::vector<std::string>>{}; };
  TVentana_ConfigPuerto d;
  NumPuerto = 4;
  d.show();
  EXPECT_EQ(Entradas(d), (QStringList{QString::fromStdString("COM1 (" + otro.Ruta_Dispositivo() + ")"),
                                      QString::fromStdString("COM3 (" + Medidor->Ruta_Dispositivo() + ")"),
                                      "COM4 (/nonexistent/quelto-tty4)", "Other"}));
  EXPECT_EQ(d.Combo_Puerto->currentIndex(), 0);
  EXPECT_TRUE(d.Panel1->isHidden());

  // "Other" shows the twelve buttons and leaves the port as it was.
  d.Combo_Puerto->setCurrentIndex(3);
  emit d.Combo_Puerto->activated(3);
  EXPECT_FALSE(d.Panel1->isHidden());
  EXPECT_FALSE(d.Shape2->isHidden());
  EXPECT_EQ(NumPuerto, 4);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(d.RadioButton[i]->text(), "COM" + QString::number(i + 1));
  d.RadioButton[8]->click();
  EXPECT_EQ(NumPuerto, 9);
  d.RadioButton[9]->click();
  EXPECT_EQ(NumPuerto, 10);
  d.BotonOK->click();
  EXPECT_EQ(Ajuste("ConfigPuerto", "NumPuerto"), "10");

  // Shown again, the list is rebuilt and the buttons are hidden.
  d.show();
  EXPECT_EQ(Entradas(d), (QStringList{QString::fromStdString("COM1 (" + otro.Ruta_Dispositivo() + ")"),
                                      QString::fromStdString("COM3 (" + Medidor->Ruta_Dispositivo() + ")"),
                                      "COM10 (/nonexistent/quelto-tty10)", "Other"}));
  EXPECT_TRUE(d.Panel1->isHidden());
}

TEST_F(Dialogo_Puerto, ElMenuMuestraElDialogo) {
  TVentanaPrincipal& v = Crear_Ventana();
  v.Configurarpuerto1->trigger();
  ASSERT_NE(Ventana_ConfigPuerto, nullptr);
  EXPECT_TRUE(Ventana_ConfigPuerto->isVisible());
  // COM3 is the only port with a device.
  EXPECT_EQ(Entradas(*Ventana_ConfigPuerto),
            (QStringList{QString::fromStdString("COM3 (" + Medidor->Ruta_Dispositivo() + ")")}));
}
