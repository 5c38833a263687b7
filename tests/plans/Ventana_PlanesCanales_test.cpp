// The channel-plan window over .C7X files built in code: the pages and their rows, the enabled
// state of the edits, keys and mouse, copy and paste, adding and deleting plans and channels,
// editing channels through the dialogs.
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "Datalogs_interfaz.h"
#include "Entorno_Planes.h"

namespace {

// Fixture helpers on top of Entorno_Planes that read the window's plan store directly, so each
// test can check the stored records and not only the rows the lists display.
class Ventana_Planes : public Entorno_Planes {
 protected:
  // The store's channel records of plan `plan` (from 1).
  static std::vector<Tipo_Canal> Canales(const TVentana_PlanesCanales* v, int plan) {
    // Reads through the window's interface, so the records returned are the ones the window's own
    // edits have just written.
    const TDatalogs_planes& s = *v->Interfaz->Planes;
    // Plan numbers start at 1 and the store's tables start at 0. Plan 3 therefore reads entry 2
    // and begins at that entry's first-channel index.
    const uint32_t primero = s.Indice_Primer_Canal(uint32_t(plan - 1));
    // The range runs from the plan's first channel across Num_Canales records. A plan with no
    // channels gives an empty vector.
    return {s.Tabla_Canales + primero, s.Tabla_Canales + primero + s.Tabla_Planes[plan - 1].Num_Canales};
  }
  // Collects each channel's Orden field in stored order. Tests compare the result with
  // Secuencia(n) to check that the orders still run 0..n-1 after an edit.
  static std::vector<int> Ordenes(const TVentana_PlanesCanales* v, int plan) {
    std::vector<int> o;
    for (const Tipo_Canal& c : Canales(v, plan)) o.push_back(c.Orden);
    return o;
  }
  // Gives 0..n-1, so n = 4 yields {0, 1, 2, 3} and n = 0 yields an empty vector.
  static std::vector<int> Secuencia(int n) {
    std::vector<int> s(size_t(n), 0);
    for (int i = 0; i < n; ++i) s[size_t(i)] = i;
    return s;
  }
  // Returns the row index only when exactly one row is selected. No selection and a multi-row
  // selection both read as -1.
  static int Fila_Actual(const QTreeWidget* l) {
    const auto filas = l->selectedItems();
    return filas.size() == 1 ? l->indexOfTopLevelItem(filas.first()) : -1;
  }
  // Sends the key to the list widget itself, so the window's handling of keys on that list runs as
  // it would for a user.
  static void Tecla(QTreeWidget* l, Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QTest::keyClick(l, tecla, mod);
  }
};

// A set of user terrestrial plans holding these channel counts, 3 MHz apart from 100 MHz (plan
// k's channels start k × 1.5 MHz higher, so pasted channels interleave).
Conjunto_Prueba Conjunto_Terrestre(const std::vector<int>& cuentas, uint16_t indicadores = 1) {
  // Each plan's channels are built 3000 apart. For plan k = 1, channel i = 2 the formula gives
  // 100000 + 1500 + 6000 = 107500.
  Conjunto_Prueba c;
  int k = 0;
  for (int n : cuentas) {
    std::vector<uint32_t> f;
    for (int i = 0; i < n; ++i) f.push_back(uint32_t(100000 + 1500 * k + 3000 * i));
    c.planes.push_back({indicadores, "T" + std::to_string(k++), 0, Canales_En(f), {0, 0}});
  }
  // Runs once the plan list is complete. Tests that add plans to a returned set call it again
  // before opening.
  Disponer_Direcciones(c);
  return c;
}

}  // namespace

TEST_F(Ventana_Planes, LasPaginasMuestranLosPlanesYLosCanalesDelPlanElegido) {
  // The five-plan set has three terrestrial plans and two satellite plans. One terrestrial plan
  // and both satellite plans are user plans, as the counts below show.
  TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes());
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Tag, 3);
  EXPECT_EQ(v->Planes_Terrestres, 3);
  EXPECT_EQ(v->Planes_Satelite, 2);
  EXPECT_EQ(v->Total_Planes, 5);
  EXPECT_EQ(v->Planes_Usuario_Terrestres, 1);
  EXPECT_EQ(v->Planes_Usuario_Satelite, 2);
  EXPECT_EQ(v->Desde_Fichero, 1);
  EXPECT_EQ(v->Descarga_Medidor, 0);

  QTreeWidget* planes_t = v->findChild<QTreeWidget*>("ListaPlanes_Terrestre");
  QTreeWidget* planes_s = v->findChild<QTreeWidget*>("ListaPlanes_Satelite");
  QTreeWidget* canales_t = v->findChild<QTreeWidget*>("ListaCanales_Terrestre");
  QTreeWidget* canales_s = v->findChild<QTreeWidget*>("ListaCanales_Satelite");
  ASSERT_TRUE(planes_t && planes_s && canales_t && canales_s);
  EXPECT_EQ(Columna(planes_t, 0), (std::vector<std::string>{"EUROPA", "ITALIA", "MIO"}));
  EXPECT_EQ(Columna(planes_t, 1), (std::vector<std::string>{"3", "2", "6"}));
  EXPECT_EQ(Columna(planes_s, 0), (std::vector<std::string>{"HISPASAT", "VACIO"}));
  EXPECT_EQ(Columna(planes_s, 1), (std::vector<std::string>{"2", "0"}));
  const int datos_t[] = {2, 2, 1};
  // Here UserRole 2 marks the two factory terrestrial plans, and 1 marks the user plans MIO,
  // HISPASAT and VACIO.
  for (int r = 0; r < 3; ++r) EXPECT_EQ(planes_t->topLevelItem(r)->data(0, Qt::UserRole).toInt(), datos_t[r]);
  for (int r = 0; r < 2; ++r) EXPECT_EQ(planes_s->topLevelItem(r)->data(0, Qt::UserRole).toInt(), 1);
  EXPECT_EQ(planes_t->headerItem()->text(1), "Number of channels");
  EXPECT_EQ(canales_t->headerItem()->text(4), "BW");

  auto* paginas = v->findChild<QTabWidget*>("PageControl");
  EXPECT_EQ(paginas->currentIndex(), 0);
  EXPECT_EQ(paginas->tabText(0), "Terrestrial");
  EXPECT_EQ(paginas->tabText(1), "Satellite");
  EXPECT_EQ(v->findChild<QLineEdit*>("Edit1")->text(), "05/11/2018 10:31");
  EXPECT_EQ(v->findChild<QLineEdit*>("Edit3")->text(), "3.73 - Europe");
  EXPECT_EQ(v->findChild<QLineEdit*>("Edit4")->text(), "0123456789ABCD");
  // No plan selected: no channel list.
  EXPECT_TRUE(canales_t->isHidden());
  EXPECT_TRUE(canales_s->isHidden());

  // Plans are numbered from 1 across both bands, terrestrial first. Row 2 of the terrestrial page
  // is therefore plan 3.
  Elegir_Plan(v, 0, 2);
  EXPECT_EQ(v->Plan_Actual, 3);
  EXPECT_FALSE(canales_t->isHidden());
  EXPECT_EQ(Columna(canales_t, 0), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(Columna(canales_t, 1), (std::vector<std::string>{"C0", "C1", "C2", "C3", "C4", "C5"}));
  // The first stored frequency, 474000, is shown in MHz with two decimals. Bandwidth is shown the
  // same way as 8.00.
  EXPECT_EQ(Columna(canales_t, 2).front(), "474.00");
  EXPECT_EQ(Columna(canales_t, 3).front(), "Off");
  EXPECT_EQ(Columna(canales_t, 4).front(), "8.00");
  EXPECT_EQ(Fila_Actual(canales_t), 0);  // the first channel comes selected

  // Satellite rows continue the numbering after the three terrestrial plans. Row 0 is plan 4 and
  // row 1 is plan 5.
  Elegir_Plan(v, 1, 0);
  EXPECT_EQ(v->Banda_Actual, 1);
  EXPECT_EQ(v->Plan_Actual, 4);
  EXPECT_EQ(v->Lista_Canales_Actual, canales_s);
  EXPECT_EQ(Columna(canales_s, 2), (std::vector<std::string>{"3700.00", "3800.00"}));
  EXPECT_EQ(Columna(canales_s, 3).front(), "18V + 22KHz");
  EXPECT_EQ(Columna(canales_s, 4).front(), "27.00");
  Elegir_Plan(v, 1, 1);
  EXPECT_EQ(v->Plan_Actual, 5);
  EXPECT_EQ(canales_s->topLevelItemCount(), 0);

  // The North-American region shows the date month first.
  Zona_USA = true;
  // Reloads the pages so the date is formatted again under the region flag set above.
  v->CargarPlanes();
  EXPECT_EQ(v->findChild<QLineEdit*>("Edit1")->text(), "11/05/2018 10:31");
}

TEST_F(Ventana_Planes, LasAccionesSeHabilitanSegunElPlanYLosCanalesElegidos) {
  struct Caso {
    const char* nombre;
    int banda, fila;  // plan row, -1 for none
    std::vector<int> canales;
    int copiados;
    // Copiar, AnhadirPlan, BorrarPlan, AnhadirCanal, BorrarCanal, EditarCanal, Pegar
    std::array<bool, 7> habilitadas;
  };
  // Read with the columns above, the cases show these rules. Copiar needs at least one selected
  // channel. EditarCanal needs exactly one. Pegar needs copied channels and a user plan. A factory
  // plan, or no plan at all, leaves only the plan-level actions.
  const Caso casos[] = {
      {"factory plan", 0, 0, {0}, 3, {true, true, false, false, false, false, false}},
      {"user plan, one channel", 0, 2, {0}, 0, {true, true, true, true, true, true, false}},
      {"user plan, two channels", 0, 2, {1, 3}, 2, {true, true, true, true, true, false, true}},
      {"user plan, no channel", 0, 2, {}, 2, {false, true, true, true, false, false, true}},
      {"empty satellite plan", 1, 1, {}, 1, {false, true, true, true, false, false, true}},
      {"no plan", 1, -1, {}, 1, {false, true, false, false, false, false, false}},
  };
  TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The page is set first so that Lista_Canales_Actual points at this band's channel list before
    // its rows are selected.
    v->PageControl->setCurrentIndex(c.banda);
    QTreeWidget* planes = c.banda ? v->ListaPlanes_Satelite : v->ListaPlanes_Terrestre;
    planes->clearSelection();
    if (c.fila >= 0) planes->setCurrentItem(planes->topLevelItem(c.fila));
    // Selecting a plan selects its first channel, so the channel selection is cleared before the
    // case's rows are applied.
    Elegir_Filas(v->Lista_Canales_Actual, {});
    for (int r : c.canales) v->Lista_Canales_Actual->topLevelItem(r)->setSelected(true);
    // Sets the copied count directly to stand for a clipboard, with no copy operation run.
    v->Canales_Copiados = c.copiados;
    // Recomputes every action's enabled state from the selections made just above.
    v->Config_Botones();
    const QAction* acciones[] = {v->Copiar, v->AnhadirPlan, v->BorrarPlan, v->AnhadirCanal,
                                 v->BorrarCanal, v->EditarCanal, v->Pegar};
    for (size_t i = 0; i < 7; ++i)
      EXPECT_EQ(acciones[i]->isEnabled(), c.habilitadas[i]) << acciones[i]->objectName().toStdString();
  }
}

TEST_F(Ventana_Planes, LosLimitesDeCanalesYDePlanes) {
  {
    SCOPED_TRACE("255 and 256 channels");
    // A plan holds at most 256 channels. The plan with 255 still accepts one more, and the plan
    // with 256 does not.
    TVentana_PlanesCanales* v = Abrir(Conjunto_Terrestre({255, 256}), "canales.C7X");
    Elegir_Plan(v, 0, 0);
    EXPECT_TRUE(v->AnhadirCanal->isEnabled());
    Elegir_Plan(v, 0, 1);
    EXPECT_FALSE(v->AnhadirCanal->isEnabled());
  }
  struct Caso {
    int terrestres, satelite;
    bool en_terrestre, en_satelite;
  };
  // The four cases fit a cap of 50 plans per band and 64 plans in all. 50 + 13 blocks only
  // terrestrial, 50 + 14 reaches 64 and blocks both bands, and 10 + 50 blocks only satellite.
  const Caso casos[] = {{49, 14, true, true}, {50, 13, false, true}, {50, 14, false, false},
                        {10, 50, true, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.terrestres) + " + " + std::to_string(c.satelite));
    Conjunto_Prueba conjunto = Conjunto_Terrestre(std::vector<int>(size_t(c.terrestres), 1));
    for (int i = 0; i < c.satelite; ++i)
      conjunto.planes.push_back({3, "S" + std::to_string(i), 0, Canales_En({11000000}), {0, 0}});
    Disponer_Direcciones(conjunto);
    TVentana_PlanesCanales* v = Abrir(conjunto, "limites" + std::to_string(c.satelite) + ".C7X");
    // Both pages' buttons run the one action, which follows the page shown.
    v->PageControl->setCurrentIndex(1);
    EXPECT_EQ(v->AnhadirPlan->isEnabled(), c.en_satelite);
    EXPECT_EQ(v->Boton_AddPlan_Satelite->isEnabled(), c.en_satelite);
    v->PageControl->setCurrentIndex(0);
    EXPECT_EQ(v->AnhadirPlan->isEnabled(), c.en_terrestre);
    EXPECT_EQ(v->Boton_AddPlan_Terrestre->isEnabled(), c.en_terrestre);
  }
}

TEST_F(Ventana_Planes, PegarDiezCanalesCabeEn246YNoEn247) {
  // Pasting ten channels into a plan of 246 gives 256, which is allowed. Pasting into 247 would
  // give 257, which goes past the limit.
  for (int n : {246, 247}) {
    SCOPED_TRACE(n);
    // Both loop passes share one fixture, so the message script, the recorded pauses and the save
    // flag are reset before each pass.
    Guion.Limpiar();
    Reloj.Pausas.clear();
    Marco.guardar = false;
    // Plan 2's ten channels start 1500 above plan 1's and sit 3000 apart. Once pasted they fall
    // between plan 1's channels instead of on them.
    TVentana_PlanesCanales* v = Abrir(Conjunto_Terrestre({n, 10, 0}), "pegar" + std::to_string(n) + ".C7X");
    Elegir_Plan(v, 0, 1);
    // Selects all ten channels of plan 2 and copies them with Ctrl+C, as a user would.
    v->ListaCanales_Terrestre->selectAll();
    Tecla(v->ListaCanales_Terrestre, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(v->Canales_Copiados, 10);
    EXPECT_EQ(v->Banda_Copiada, 0);
    Elegir_Plan(v, 0, 0);
    // Keeps the current row item so the failure branch can prove the plan list was not rebuilt.
    QTreeWidgetItem* fila_antes = v->ListaPlanes_Terrestre->topLevelItem(0);
    Tecla(v->ListaCanales_Terrestre, Qt::Key_V, Qt::ControlModifier);
    if (n == 246) {
      std::vector<uint32_t> f = Frecuencias(v, 1);
      ASSERT_EQ(f.size(), 256u);
      // After the paste the plan is stored in frequency order, and Orden is renumbered 0..255 over
      // the merged channels.
      EXPECT_TRUE(std::is_sorted(f.begin(), f.end()));
      EXPECT_EQ(Ordenes(v, 1), Secuencia(256));
      EXPECT_TRUE(Guion.Llamadas().empty());
      // A successful paste records a single 500 pause.
      EXPECT_EQ(Reloj.Pausas, std::vector<int>{500});
      EXPECT_TRUE(Marco.guardar);
      // The band's last plan ends up selected.
      EXPECT_EQ(Fila_Actual(v->ListaPlanes_Terrestre), 2);
      EXPECT_EQ(v->Plan_Actual, 3);
      // The plan list is rebuilt, so plan 1's row shows the new count.
      EXPECT_EQ(v->ListaPlanes_Terrestre->topLevelItem(0)->text(1), "256");
      EXPECT_EQ(v->Canales_Copiados, 10);  // the clipboard stays for another paste
    } else {
      EXPECT_EQ(Frecuencias(v, 1).size(), 247u);
      EXPECT_EQ(Mensajes(), std::vector<std::string>{"No se ha podido realizar la operaci\xF3n. nEl "
                                                     "n\xFAmero m\xE1ximo de canales en cada plan es 256"});
      EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Aviso);
      // Nothing rebuilt: the same rows, the same plan selected, no wait.
      EXPECT_EQ(v->ListaPlanes_Terrestre->topLevelItem(0), fila_antes);
      EXPECT_EQ(Fila_Actual(v->ListaPlanes_Terrestre), 0);
      EXPECT_TRUE(Reloj.Pausas.empty());
      EXPECT_FALSE(Marco.guardar);
    }
  }
}

TEST_F(Ventana_Planes, PegarEntreBandasSeRechazaYSeEligeElUltimoPlanDeLaBanda) {
  TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes());
  // A dump of the whole store, taken before any paste, to compare with the store after both
  // refused pastes.
  const std::string antes = Volcado(*v->Interfaz->Planes);

  Elegir_Plan(v, 1, 0);  // HISPASAT
  v->CopiarExecute();
  ASSERT_EQ(v->Banda_Copiada, 1);
  Elegir_Plan(v, 0, 2);  // MIO
  // Pasting through the action goes through the same checks as the key.
  v->Pegar->trigger();
  EXPECT_EQ(Mensajes(), std::vector<std::string>{
                            "Imposible pegar un canal de la banda sat\xE9lite en un plan de banda terrestre"});

  Elegir_Plan(v, 0, 2);
  v->CopiarExecute();
  Elegir_Plan(v, 1, 0);
  v->Pegar->trigger();
  // Each refused paste shows one message, so two messages in total.
  ASSERT_EQ(Guion.Llamadas().size(), 2u);
  EXPECT_EQ(Guion.Ultima().texto,
            "Imposible pegar un canal de la banda terrestre en un plan de banda sat\xE9lite");
  // The lists are rebuilt all the same, with the band's last plan selected.
  EXPECT_EQ(Fila_Actual(v->ListaPlanes_Satelite), 1);
  EXPECT_EQ(v->Plan_Actual, 5);
  // Both refusals leave the stored plans byte-for-byte as they were, even though the lists are
  // rebuilt.
  EXPECT_EQ(Volcado(*v->Interfaz->Planes), antes);
  EXPECT_FALSE(Marco.guardar);
}

TEST_F(Ventana_Planes, UnCanalTerrestrePegadoNoPasaDe950MHz) {
  Conjunto_Prueba c;
  // Two channels straddle the limit: 950000 is allowed and 950001 is not.
  c.planes.push_back({1, "ALTOS", 0, Canales_En({950000, 950001}), {0, 0}});
  c.planes.push_back({1, "DESTINO", 0, {}, {0, 0}});
  Disponer_Direcciones(c);
  TVentana_PlanesCanales* v = Abrir(c);
  struct Caso {
    int fila;
    bool aceptado;
  };
  // The refused channel is tried first so that DESTINO is still empty when the refusal is checked.
  // The accepted channel then lands alone.
  for (const Caso& caso : {Caso{1, false}, Caso{0, true}}) {
    SCOPED_TRACE(caso.fila);
    Guion.Limpiar();
    Elegir_Plan(v, 0, 0);
    Elegir_Filas(v->ListaCanales_Terrestre, {caso.fila});
    v->CopiarExecute();
    Elegir_Plan(v, 0, 1);
    v->PegarExecute();
    if (caso.aceptado) {
      EXPECT_EQ(Frecuencias(v, 2), std::vector<uint32_t>{950000});
      EXPECT_TRUE(Guion.Llamadas().empty());
    } else {
      EXPECT_TRUE(Frecuencias(v, 2).empty());
      EXPECT_EQ(Mensajes(), std::vector<std::string>{"Incorrect frecuency"});
    }
  }
}

TEST_F(Ventana_Planes, BorrarLasFilas2Y5QuitaEsosCanales) {
  TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes());
  Elegir_Plan(v, 0, 2);
  // Rows 1 and 4 hold C1 (482000) and C4 (506000). The four channels 8000 apart that remain keep
  // their frequencies, and their orders are renumbered 0..3.
  Elegir_Filas(v->ListaCanales_Terrestre, {1, 4});
  Tecla(v->ListaCanales_Terrestre, Qt::Key_Delete);
  EXPECT_EQ(Frecuencias(v, 3), (std::vector<uint32_t>{474000, 490000, 498000, 514000}));
  EXPECT_EQ(Ordenes(v, 3), Secuencia(4));
  EXPECT_EQ(Columna(v->ListaCanales_Terrestre, 1), (std::vector<std::string>{"C0", "C2", "C3", "C5"}));
  EXPECT_EQ(Fila_Actual(v->ListaPlanes_Terrestre), 2);
  EXPECT_EQ(v->ListaPlanes_Terrestre->topLevelItem(2)->text(1), "4");
  EXPECT_TRUE(Guion.Llamadas().empty());  // no question
  EXPECT_TRUE(Marco.guardar && Marco.guardarcomo);
  // An empty result means the consistency check found nothing wrong in the store after the delete.
  EXPECT_EQ(Incoherencias(*v->Interfaz->Planes), "");

  // On a factory plan the key does nothing.
  Elegir_Plan(v, 0, 0);
  const std::string antes = Volcado(*v->Interfaz->Planes);
  Tecla(v->ListaCanales_Terrestre, Qt::Key_Delete);
  Tecla(v->ListaPlanes_Terrestre, Qt::Key_Delete);
  EXPECT_EQ(Volcado(*v->Interfaz->Planes), antes);
}

TEST_F(Ventana_Planes, UnPlanNuevoPuedeEmpezarComoCopiaDeOtro) {
  Conjunto_Prueba c = Conjunto_Cinco_Planes();
  std::vector<uint32_t> bajando;
  // 200 frequencies falling by 3000 from 858000, down to 261000, so the source plan is stored out
  // of frequency order.
  for (int i = 0; i < 200; ++i) bajando.push_back(uint32_t(858000 - 3000 * i));
  // GRANDE is inserted at position 2 as a factory terrestrial plan, with powering 2 and bandwidth
  // 7000 on every channel. It becomes plan 3, ahead of MIO.
  c.planes.insert(c.planes.begin() + 2, {0, "GRANDE", 0, Canales_En(bajando, 2, 7000), {0, 0}});
  Disponer_Direcciones(c);
  TVentana_PlanesCanales* v = Abrir(c);
  const std::vector<Tipo_Canal> fuente = Canales(v, 3);

  Al_Mostrarse<TVentana_Plan>([](TVentana_Plan& d) {
    EXPECT_TRUE(d.RadioButton1->isChecked());
    EXPECT_TRUE(d.Combo_Planes->isEnabled());
    // The combo offers the four terrestrial plans EUROPA, ITALIA, GRANDE and MIO, so index 2 picks
    // GRANDE.
    EXPECT_EQ(d.Combo_Planes->count(), 4);
    EXPECT_EQ(d.Combo_Planes->currentIndex(), 0);
    // Entry 5 is the sixth plan, VACIO. The entry after the last plan holds a blank name.
    EXPECT_EQ(d.Planes_Existentes[5], "VACIO");
    EXPECT_EQ(d.Planes_Existentes[6], " ");
    // The name is typed in lower case and is stored and shown in upper case, as COPIA.
    QTest::keyClicks(d.Edit_Nombre, "copia");
    d.Combo_Planes->setCurrentIndex(2);  // GRANDE
    d.BitBtn1->click();
  });
  v->Boton_AddPlan_Terrestre->click();
  EXPECT_FALSE(Dialogo_Rechazado);
  // One new terrestrial plan brings the totals to 7 plans, 5 of them terrestrial. The new plan is
  // the last terrestrial row and is plan 5, ahead of the satellite plans.
  ASSERT_EQ(v->Total_Planes, 7);
  EXPECT_EQ(v->Planes_Terrestres, 5);
  EXPECT_EQ(Columna(v->ListaPlanes_Terrestre, 0).back(), "COPIA");
  EXPECT_EQ(Fila_Actual(v->ListaPlanes_Terrestre), 4);  // the new plan
  EXPECT_EQ(v->ListaPlanes_Terrestre->topLevelItem(4)->data(0, Qt::UserRole).toInt(), 1);
  const std::vector<Tipo_Canal> copia = Canales(v, 5);
  ASSERT_EQ(copia.size(), 200u);
  for (size_t i = 0; i < 200; ++i) {
    SCOPED_TRACE(i);
    // The copy keeps the source's descending order. A copied plan is not sorted the way a paste
    // is.
    EXPECT_EQ(uint32_t{copia[i].Frecuencia}, uint32_t{fuente[i].Frecuencia});  // the source's order, not sorted
    EXPECT_STREQ(copia[i].Nombre, fuente[i].Nombre);
    EXPECT_EQ(copia[i].Alimentacion, 2);
    EXPECT_EQ(uint16_t{copia[i].Ancho_Banda}, 7000);
  }
  // Copying the 200 channels records one pause of 200.
  EXPECT_EQ(Reloj.Pausas, std::vector<int>{200});
  EXPECT_TRUE(Guion.Llamadas().empty());
  EXPECT_TRUE(Marco.guardar);
  EXPECT_EQ(Incoherencias(*v->Interfaz->Planes), "");

  // A satellite plan without a copy lands after every plan.
  v->PageControl->setCurrentIndex(1);
  Al_Mostrarse<TVentana_Plan>([](TVentana_Plan& d) {
    EXPECT_EQ(d.Combo_Planes->currentText(), "HISPASAT");
    // Choosing the second radio button creates an empty plan, and the source combo is disabled.
    d.RadioButton2->setChecked(true);
    EXPECT_FALSE(d.Combo_Planes->isEnabled());
    d.Edit_Nombre->setText("ASTRA");
    d.BitBtn1->click();
  });
  v->AnhadirPlan->trigger();
  EXPECT_EQ(Columna(v->ListaPlanes_Satelite, 0), (std::vector<std::string>{"HISPASAT", "VACIO", "ASTRA"}));
  // Entry 7, counted from 0, is the eighth plan, after all seven that existed. A satellite user
  // plan carries indicators 3 and starts with no channels.
  EXPECT_EQ(uint16_t{v->Interfaz->Planes->Tabla_Planes[7].Num_Canales}, 0);
  EXPECT_EQ(uint16_t{v->Interfaz->Planes->Tabla_Planes[7].Indicadores}, 3);
  EXPECT_EQ(Fila_Actual(v->ListaPlanes_Satelite), 2);
}

TEST_F(Ventana_Planes, UnaCopiaQueNoCabeSeDetieneConLimiteAlcanzado) {
  // Two large factory plans fill most of both banks: the copy runs out of room on the way.
  Conjunto_Prueba c;
  // Plans of 2400 and 2300 channels are factory plans (indicators 0). The 200-channel plan is a
  // user plan and is the one copied.
  for (int n : {2400, 2300, 200}) {
    std::vector<uint32_t> f(size_t(n), 474000);
    c.planes.push_back({uint16_t(n == 200 ? 1 : 0), "P" + std::to_string(n), 0, Canales_En(f), {0, 0}});
  }
  Disponer_Direcciones(c);
  TVentana_PlanesCanales* v = Abrir(c);
  Al_Mostrarse<TVentana_Plan>([](TVentana_Plan& d) {
    d.Edit_Nombre->setText("COPIA");
    // Index 2 is the 200-channel plan, so the copy starts with room for only part of it.
    d.Combo_Planes->setCurrentIndex(2);
    d.BitBtn1->click();
  });
  v->AnhadirPlanExecute();
  ASSERT_EQ(Guion.Llamadas().size(), 1u);
  EXPECT_EQ(Guion.Ultima().texto, "Limit reached");
  EXPECT_EQ(Guion.Ultima().tipo, Tipo_Dialogo::Mensaje);
  // The new plan stays with the channels that fitted.
  ASSERT_EQ(v->Total_Planes, 4);
  // The new plan is row 3, and its count shows how many channels were copied before the limit
  // stopped the copy.
  const int copiados = v->ListaPlanes_Terrestre->topLevelItem(3)->text(1).toInt();
  EXPECT_GT(copiados, 0);
  EXPECT_LT(copiados, 200);
  EXPECT_EQ(Incoherencias(*v->Interfaz->Planes), "");
}

TEST_F(Ventana_Planes, UnCanalNuevoSeGuardaExactoYEnSuSitio) {
  TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes());
  Elegir_Plan(v, 0, 2);
  Al_Mostrarse<TVentana_Canal>([](TVentana_Canal& d) {
    EXPECT_FALSE(d.Combo_Alimentacion->isEnabled());
    EXPECT_EQ(d.Combo_Alimentacion->currentText(), "Off");
    EXPECT_EQ(d.Edit_BW->text(), "8.0");
    EXPECT_TRUE(d.Edit_Frecuencia->text().isEmpty());
    // 474.25 MHz is stored as 474250 and 7.5 as 7500. That places the new channel at index 1,
    // between 474000 and 482000.
    QTest::keyClicks(d.Edit_Frecuencia, "474.25");
    d.Edit_BW->clear();
    QTest::keyClicks(d.Edit_BW, "7.5");
    QTest::keyClicks(d.Edit_Nombre, "n1");
    d.BitBtn1->click();
  });
  v->Boton_AddCanal_Terrestre->click();
  EXPECT_FALSE(Dialogo_Rechazado);
  const std::vector<Tipo_Canal> canales = Canales(v, 3);
  ASSERT_EQ(canales.size(), 7u);
  EXPECT_EQ(uint32_t{canales[1].Frecuencia}, 474250u);
  EXPECT_EQ(uint16_t{canales[1].Ancho_Banda}, 7500);
  // The name typed as n1 is stored in upper case.
  EXPECT_STREQ(canales[1].Nombre, "N1");
  // On a terrestrial plan the powering combo is disabled, so the new channel keeps Off, stored as
  // 0.
  EXPECT_EQ(canales[1].Alimentacion, 0);
  EXPECT_EQ(Ordenes(v, 3), Secuencia(7));
  EXPECT_EQ(Columna(v->ListaCanales_Terrestre, 2)[1], "474.25");
  EXPECT_EQ(Columna(v->ListaCanales_Terrestre, 4)[1], "7.50");
  EXPECT_EQ(Fila_Actual(v->ListaPlanes_Terrestre), 2);
  EXPECT_TRUE(Marco.guardar && Marco.guardarcomo);

  // A satellite channel: the plan's first channel sets the limits, the list position the code.
  Elegir_Plan(v, 1, 0);
  Al_Mostrarse<TVentana_Canal>([](TVentana_Canal& d) {
    EXPECT_TRUE(d.Combo_Alimentacion->isEnabled());
    EXPECT_EQ(d.Combo_Alimentacion->count(), 5);
    // The satellite plan's first channel, 3700000, is passed to the dialog. 3750.5 is stored as
    // 3750500, which falls between 3700000 and 3800000 at index 1.
    EXPECT_EQ(d.Frecuencia_Primer_Canal, 3700000u);
    d.Edit_Frecuencia->setText("3750.5");
    d.Edit_BW->setText("8.2");
    d.Edit_Nombre->setText("S3");
    d.Combo_Alimentacion->setCurrentIndex(4);
    d.BitBtn1->click();
  });
  v->AnhadirCanal->trigger();
  const std::vector<Tipo_Canal> sat = Canales(v, 4);
  ASSERT_EQ(sat.size(), 3u);
  EXPECT_EQ(uint32_t{sat[1].Frecuencia}, 3750500u);
  // Combo position 4 is stored as powering code 6.
  EXPECT_EQ(sat[1].Alimentacion, 6);
  EXPECT_EQ(uint16_t{sat[1].Ancho_Banda}, 8200);
  EXPECT_EQ(Incoherencias(*v->Interfaz->Planes), "");
}

TEST_F(Ventana_Planes, CancelarElCanalNuevoOrdenaIgualElPlan) {
  Conjunto_Prueba c = Conjunto_Cinco_Planes();
  // The user plan's channels are reversed, so the plan starts with 514000 stored first.
  std::reverse(c.planes[2].canales.begin(), c.planes[2].canales.end());
  TVentana_PlanesCanales* v = Abrir(c);
  Elegir_Plan(v, 0, 2);
  ASSERT_EQ(Frecuencias(v, 3).front(), 514000u);
  // The dialog is cancelled, yet the plan comes back sorted, renumbered and marked for saving.
  Al_Mostrarse<TVentana_Canal>([](TVentana_Canal& d) { d.BitBtn2->click(); });
  v->AnhadirCanal->trigger();
  EXPECT_EQ(Frecuencias(v, 3), (std::vector<uint32_t>{474000, 482000, 490000, 498000, 506000, 514000}));
  EXPECT_EQ(Ordenes(v, 3), Secuencia(6));
  EXPECT_EQ(Fila_Actual(v->ListaPlanes_Terrestre), 2);
  EXPECT_TRUE(Marco.guardar && Marco.guardarcomo);
}

TEST_F(Ventana_Planes, EditarUnCanalLoReordenaYDejaElegidaSuFilaAnterior) {
  Conjunto_Prueba c = Conjunto_Cinco_Planes();
  // The terrestrial dialog's powering combo is disabled, so the edit must leave this value 3
  // untouched.
  c.planes[2].canales[0].alimentacion = 3;  // a terrestrial powering the list cannot change
  TVentana_PlanesCanales* v = Abrir(c);
  Elegir_Plan(v, 0, 2);
  Al_Mostrarse<TVentana_Canal>([](TVentana_Canal& d) {
    EXPECT_EQ(d.Edit_Frecuencia->text(), "474.00");
    EXPECT_EQ(d.Edit_BW->text(), "8.00");
    EXPECT_EQ(d.Edit_Nombre->text(), "C0");
    // Moving C0 from 474 to 850 MHz sends it to the end of the sorted plan. Its name, powering and
    // bandwidth stay as they were.
    d.Edit_Frecuencia->setText("850.00");
    d.BitBtn1->click();
  });
  // A double-click edits the selected channel.
  QTest::mouseDClick(v->ListaCanales_Terrestre->viewport(), Qt::LeftButton, {},
                     v->ListaCanales_Terrestre->visualItemRect(v->ListaCanales_Terrestre->topLevelItem(0)).center());
  EXPECT_FALSE(Dialogo_Rechazado);
  EXPECT_EQ(Frecuencias(v, 3), (std::vector<uint32_t>{482000, 490000, 498000, 506000, 514000, 850000}));
  const std::vector<Tipo_Canal> canales = Canales(v, 3);
  EXPECT_STREQ(canales[5].Nombre, "C0");
  EXPECT_EQ(canales[5].Alimentacion, 3);
  EXPECT_EQ(uint16_t{canales[5].Ancho_Banda}, 8000);
  // Row 0 stays selected even though it now holds 482000, the channel that followed the edited
  // one.
  EXPECT_EQ(Fila_Actual(v->ListaCanales_Terrestre), 0);
  EXPECT_EQ(v->ListaCanales_Terrestre->selectedItems().size(), 1);

  // Satellite codes 5 and 6 are list positions 3 and 4.
  Elegir_Plan(v, 1, 0);
  // Satellite row 1 is 3800000, with powering code 6, which the dialog shows at position 4.
  // Choosing position 3 stores code 5.
  Elegir_Filas(v->ListaCanales_Satelite, {1});
  Al_Mostrarse<TVentana_Canal>([](TVentana_Canal& d) {
    EXPECT_EQ(d.Combo_Alimentacion->currentIndex(), 4);
    EXPECT_EQ(d.Edit_BW->text(), "27.00");
    d.Combo_Alimentacion->setCurrentIndex(3);
    d.BitBtn1->click();
  });
  v->EditarCanal->trigger();
  EXPECT_EQ(Canales(v, 4)[1].Alimentacion, 5);
  EXPECT_EQ(uint32_t{Canales(v, 4)[1].Frecuencia}, 3800000u);
  EXPECT_EQ(Fila_Actual(v->ListaCanales_Satelite), 1);
}

TEST_F(Ventana_Planes, BorrarPlanesSinPreguntar) {
  TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes());
  Elegir_Plan(v, 0, 2);
  // Delete on the plan list removes MIO with no question. Selection falls back to row 0.
  Tecla(v->ListaPlanes_Terrestre, Qt::Key_Delete);
  EXPECT_TRUE(Guion.Llamadas().empty());
  EXPECT_EQ(Columna(v->ListaPlanes_Terrestre, 0), (std::vector<std::string>{"EUROPA", "ITALIA"}));
  EXPECT_EQ(v->Planes_Terrestres, 2);
  EXPECT_EQ(v->Total_Planes, 4);
  EXPECT_EQ(v->Planes_Usuario_Terrestres, 0);
  EXPECT_EQ(Fila_Actual(v->ListaPlanes_Terrestre), 0);
  EXPECT_TRUE(Marco.guardar);

  // The satellite plans, one after the other: the band ends empty, with nothing selected.
  for (int fila : {1, 0}) {
    Elegir_Plan(v, 1, fila);
    v->Boton_BorrarPlan_Satelite->click();
  }
  EXPECT_EQ(v->ListaPlanes_Satelite->topLevelItemCount(), 0);
  EXPECT_TRUE(v->ListaCanales_Satelite->isHidden());
  EXPECT_EQ(v->Planes_Satelite, 0);
  EXPECT_EQ(v->Total_Planes, 2);
  for (QAction* a : {v->BorrarPlan, v->AnhadirCanal, v->BorrarCanal, v->EditarCanal, v->Pegar})
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_EQ(Incoherencias(*v->Interfaz->Planes), "");
}

TEST_F(Ventana_Planes, TeclasYRatonSinAccionHabilitadaNoHacenNada) {
  TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes());
  Elegir_Plan(v, 0, 2);
  const std::string antes = Volcado(*v->Interfaz->Planes);
  // Nothing is copied yet, so Ctrl+V changes nothing, shows no message and records no pause.
  Tecla(v->ListaCanales_Terrestre, Qt::Key_V, Qt::ControlModifier);  // empty clipboard
  EXPECT_EQ(Volcado(*v->Interfaz->Planes), antes);
  EXPECT_TRUE(Reloj.Pausas.empty());
  EXPECT_TRUE(Guion.Llamadas().empty());

  // A press on no row of a plan list leaves no plan: the channels go and so do the plan's actions.
  QTreeWidget* planes = v->ListaPlanes_Terrestre;
  // The press lands 5 pixels above the viewport's bottom edge, below the three plan rows.
  QTest::mouseClick(planes->viewport(), Qt::LeftButton, {},
                    QPoint(10, planes->viewport()->height() - 5));
  EXPECT_TRUE(planes->selectedItems().isEmpty());
  EXPECT_TRUE(v->ListaCanales_Terrestre->isHidden());
  for (QAction* a : {v->BorrarPlan, v->AnhadirCanal, v->BorrarCanal, v->EditarCanal, v->Pegar})
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
}

TEST_F(Ventana_Planes, SinPlanesDeSateliteSuPaginaNoTienePlanActual) {
  Conjunto_Prueba c = Conjunto_Cinco_Planes();
  // Keeping only the first three plans removes both satellite plans.
  c.planes.resize(3);
  TVentana_PlanesCanales* v = Abrir(c);
  Elegir_Plan(v, 0, 2);
  v->PageControl->setCurrentIndex(1);
  EXPECT_EQ(v->ListaPlanes_Satelite->topLevelItemCount(), 0);
  // With no satellite rows, Plan_Actual is still 4 on this page, one past the three terrestrial
  // plans.
  EXPECT_EQ(v->Plan_Actual, 4);
  EXPECT_EQ(v->Banda_Actual, 1);
  // Only the shown page's export button is visible.
  EXPECT_TRUE(v->Boton_ExportarSatelite->isVisibleTo(v));
  EXPECT_FALSE(v->Boton_ExportarTerrestre->isVisibleTo(v));
  for (QAction* a : {v->BorrarPlan, v->AnhadirCanal, v->BorrarCanal, v->EditarCanal, v->Pegar, v->Copiar})
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  v->PageControl->setCurrentIndex(0);
  EXPECT_EQ(v->Plan_Actual, 3);  // the plan still selected there
  EXPECT_FALSE(v->ListaCanales_Terrestre->isHidden());
}

TEST_F(Ventana_Planes, MientrasLasListasEstanOcupadasNoSeMuestranCanales) {
  TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes());
  // Busy mode sets a Tag property of 1 on both channel lists.
  v->Poner_Ocupado(true);
  EXPECT_EQ(v->ListaCanales_Terrestre->property("Tag").toInt(), 1);
  EXPECT_EQ(v->ListaCanales_Satelite->property("Tag").toInt(), 1);
  Elegir_Plan(v, 0, 2);
  EXPECT_EQ(v->Plan_Actual, 3);
  // The channel list is still filled with the plan's six channels but stays hidden.
  EXPECT_EQ(v->ListaCanales_Terrestre->topLevelItemCount(), 6);
  EXPECT_TRUE(v->ListaCanales_Terrestre->isHidden());
  // Nor do the new-plan buttons follow the counts while the import runs.
  v->Boton_AddPlan_Terrestre->setEnabled(false);
  // The plan lists are emptied before CargarPlanes, the same order the benchmark uses for a
  // rebuild.
  v->ListaPlanes_Terrestre->clearSelection();
  v->ListaPlanes_Terrestre->clear();
  v->ListaPlanes_Satelite->clear();
  v->CargarPlanes();
  EXPECT_FALSE(v->Boton_AddPlan_Terrestre->isEnabled());
  v->Poner_Ocupado(false);
  EXPECT_FALSE(v->Listas_Ocupadas());
}

TEST_F(Ventana_Planes, LaActivacionDecideGuardarSegunElOrigen) {
  TVentana_PlanesCanales* fichero = Abrir(Conjunto_Cinco_Planes());
  Marco.guardar = true;
  // A window opened from a file disables plain save on activation and enables save-as and close.
  fichero->FormActivate();
  EXPECT_FALSE(Marco.guardar);
  EXPECT_TRUE(Marco.guardarcomo && Marco.cerrar);

  TDatalogs_interfaz descarga;
  descarga.Planes->Anhadir_Plan(0, "EUROPA");
  Origen_Documento origen;
  origen.Fichero = "0";
  origen.Descarga = &descarga;
  origen.Caption_Descarga = "List downloaded";
  // A download supplies its identity texts directly. Its date shows day first even with the region
  // flag set, unlike the file-based window.
  origen.Textos_Descarga = {"01/02/2024", "10:00", "Q7X SMPL", "1.52.00000", "0123456789ABCD"};
  Zona_USA = true;  // a download shows the day first all the same
  auto* v = Abrir_Documento<TVentana_PlanesCanales>(Area, origen);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->findChild<QLineEdit*>("Edit1")->text(), "01/02/2024 10:00");
  Marco.guardar = false;
  // Activating the downloaded list enables plain save.
  v->FormActivate();
  EXPECT_TRUE(Marco.guardar);
  // The file as it was opened closes without a question; the download not saved asks, and No
  // lets it go.
  EXPECT_TRUE(Marco_De(fichero)->close());
  EXPECT_TRUE(Guion.Llamadas().empty());
  // The prepared No answer is used by the question asked when the unsaved download closes. The
  // file-based window closes before it, with no question.
  Guion.Responder(Respuesta_Dialogo::No);
  EXPECT_TRUE(Marco_De(v)->close());
  ASSERT_EQ(Guion.Llamadas().size(), 1u);
  EXPECT_EQ(Guion.Ultima().texto, Texto_Guardar_Descarga());
}
