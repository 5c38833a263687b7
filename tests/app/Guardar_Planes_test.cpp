// A channel-plan file opened through the main window, edited in its window and saved: the file
// holds exactly the edited plans and keeps the store's layout rules.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "Beta2.h"
#include "Carpeta_Prueba.h"
#include "Datalogs_interfaz.h"
#include "Eventos.h"
#include "Reloj_Sin_Pausas.h"
#include "Unit_canal.h"
#include "Unit_plan.h"
#include "Ventana_PlanesCanales.h"
#include "apoyo_planes.h"

namespace {

class Guardar_Planes : public Carpeta_Prueba {
 protected:
  void SetUp() override {
    Carpeta_Prueba::SetUp();
    Poner_Reloj(&reloj_);
    principal = std::make_unique<TVentanaPrincipal>();
  }
  void TearDown() override {
    for (QMdiSubWindow* s : principal->Area_Documentos->subWindowList()) delete s;
    principal.reset();
    Poner_Reloj(nullptr);
    Carpeta_Prueba::TearDown();
  }
  std::unique_ptr<TVentanaPrincipal> principal;

 private:
  Reloj_Sin_Pausas reloj_;
};

std::vector<Canal_Prueba> Canales(std::initializer_list<uint32_t> frecuencias) {
  std::vector<Canal_Prueba> v;
  uint8_t i = 0;
  for (uint32_t f : frecuencias)
    v.push_back({f, "K" + std::to_string(i), 0, 8000, i, {0, 0, 0, 0, 0}}), ++i;
  return v;
}

}  // namespace

TEST_F(Guardar_Planes, LoEditadoEsLoQueSeGuarda) {
  Conjunto_Prueba c;
  c.version = 0x0175;
  c.planes.push_back({0, "EUROPA", 0, Canales({474000, 482000}), {0, 0}});
  c.planes.push_back({1, "MIO", 0, Canales({474000, 482000, 490000, 498000}), {0, 0}});
  c.planes.push_back({3, "ASTRA", 0, Canales({10700000, 11000000}), {0, 0}});
  Disponer_Direcciones(c);
  const std::string ruta = Carpeta + "planes.C7X";
  Escribir_Fichero(ruta, Bytes_C7X(c, Bytes_Identidad("05/11/2018", "10:31", "Q7X SMPL", "1.52.00000",
                                                       "0123456789ABCD")));
  principal->AbrirVentana(ruta);
  Procesar_Eventos();
  ASSERT_EQ(principal->Area_Documentos->subWindowList().size(), 1);
  auto* v = qobject_cast<TVentana_PlanesCanales*>(
      principal->Area_Documentos->subWindowList().first()->widget());
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(principal->Guardar->isEnabled());  // a file just opened has nothing new to save

  // MIO: its second channel goes, a channel comes in through the dialog.
  v->ListaPlanes_Terrestre->setCurrentItem(v->ListaPlanes_Terrestre->topLevelItem(1));
  v->ListaCanales_Terrestre->setCurrentItem(v->ListaCanales_Terrestre->topLevelItem(1));
  v->BorrarCanal->trigger();
  EXPECT_TRUE(principal->Guardar->isEnabled());
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<TVentana_Canal*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    d->Edit_Frecuencia->setText("474.25");
    d->Edit_BW->setText("7.5");
    d->Edit_Nombre->setText("NUEVO");
    d->BitBtn1->click();
  });
  v->AnhadirCanal->trigger();
  // A new satellite plan as a copy of ASTRA.
  v->PageControl->setCurrentIndex(1);
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<TVentana_Plan*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    d->Edit_Nombre->setText("ASTRA2");
    d->BitBtn1->click();
  });
  v->AnhadirPlan->trigger();

  principal->GuardarExecute();
  EXPECT_TRUE(Guion.Llamadas().empty()) << Guion.Ultima().texto;

  auto leido = Store_Vacio();
  ASSERT_EQ(leido->Abrir_Fichero(ruta, ""), 1);
  EXPECT_EQ(Incoherencias(*leido), "");
  EXPECT_EQ(Volcado(*leido), Volcado(*v->Interfaz->Planes));
  ASSERT_EQ(leido->Num_Planes, 4u);
  EXPECT_STREQ(leido->Tabla_Planes[3].Nombre, "ASTRA2");
  EXPECT_EQ(uint16_t{leido->Tabla_Planes[3].Num_Canales}, 2);
  EXPECT_EQ(uint16_t{leido->Tabla_Planes[1].Num_Canales}, 4);
  const uint32_t frecuencias[] = {474000, 474250, 490000, 498000};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Tipo_Canal& canal = leido->Tabla_Canales[2 + i];
    EXPECT_EQ(uint32_t{canal.Frecuencia}, frecuencias[i]);
    EXPECT_EQ(canal.Orden, i);
  }
  EXPECT_STREQ(leido->Tabla_Canales[3].Nombre, "NUEVO");
  EXPECT_EQ(uint16_t{leido->Tabla_Canales[3].Ancho_Banda}, 7500);
}
