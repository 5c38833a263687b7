// The memory editor of the memories-and-macros window, used through its controls as a user
// does: edit mode, adding memories, the tuning and measurement choosers, the parameter, unit and
// powering panels. Each edit is checked on the 64 bytes of the memory's slot.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "Entorno_Memorias.h"
#include "Textos_Memos.h"

namespace {

// Slot offsets of a memory's fields; Pn is at 21 + n.
constexpr int Frec = 10, Canal = 14, Plan = 15, Medida = 16, Visual = 17, Sint = 18, PMed = 19, Reserv = 20;
// Parameter n sits at slot byte 21 + n, so P(5) is byte 26 and the P(27) of the analyser case is
// byte 48, inside the 64-byte slot.
constexpr int P(int n) { return 21 + n; }

using Cambios = std::vector<std::pair<int, int>>;

// The kHz value goes into slot bytes 10 to 13, lowest byte first. For example 474250 kHz =
// 0x00073C8A gives 0x8A, 0x3C, 0x07, 0x00.
Cambios Frecuencia(uint32_t khz) {
  Cambios c;
  for (int i = 0; i < 4; ++i) c.push_back({Frec + i, int(khz >> (8 * i) & 0xFF)});
  return c;
}
// Keeps `a` first and appends `b`. When the pairs are applied in order to the expected slot, a
// later pair for the same byte wins.
Cambios operator+(Cambios a, const Cambios& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Auto is powering code 6 shifted to bit 3 of the tuning byte, as every powering case shifts its
// code. Bit_Baja is the bit the satellite Auto cases expect below 11700 MHz.
constexpr uint8_t Auto = 6 << 3, Bit_Baja = 0x04;

// A DVB-T memory, measurement 129, tuned by frequency at 474 MHz. The bandwidth case expects P1 to
// go from 0 (shown as Auto) to 16 for 8.0 MHz.
Memoria_Prueba Terrestre_DVBT() {
  Memoria_Prueba m = Memoria("DVBT", 1, 129, Terrestre | Por_Frecuencia);
  m.frecuencia = 474000;
  m.P(1, 0).P(2, 6).P(3, 2).P(4, 7).P(5, 0);
  return m;
}
Memoria_Prueba Terrestre_DVBC() {
  Memoria_Prueba m = Memoria("DVBC", 2, 130, Terrestre | Por_Frecuencia);
  m.frecuencia = 306000;
  m.visualizacion = 3;
  // The DVB-S cases show that a 16-bit parameter spans Pn and Pn+1, lowest byte first.
  m.P(1, 16).P(2, 3).P(3, 1).P16(4, 6000);
  return m;
}
Memoria_Prueba Terrestre_Analogica() {
  // Audio 5500 in P3/P4 is shown as "5.50" and is also what the analogue measurement defaults
  // write back.
  Memoria_Prueba m = Memoria("ANALOG", 3, 0, Terrestre | Por_Frecuencia);
  m.frecuencia = 471250;
  m.P16(3, 5500);
  return m;
}
// By channel on plan `plan`, channel `canal` of the store.
Memoria_Prueba Por_Canal(uint8_t plan, uint8_t canal, uint32_t khz, uint8_t sintonia) {
  // The channel-tuned cases read the test plan 0 with C1 at 482 MHz and C2 at 490 MHz.
  Memoria_Prueba m = Memoria("CANAL", 4, 0, sintonia);
  m.plan = plan;
  m.canal = canal;
  m.frecuencia = khz;
  return m;
}
// DVB-S at 11 GHz, powering Auto (low band), DiSEqC SAT A.
Memoria_Prueba Satelite_DVBS(uint32_t khz = 11000000, uint8_t sintonia = Por_Frecuencia | Auto | Bit_Baja) {
  // 11000 MHz is below 11700 MHz, so the default Auto powering carries the low-band bit as the
  // editor itself would set it.
  Memoria_Prueba m = Memoria("DVBS", 5, 131, sintonia);
  m.frecuencia = khz;
  m.P(2, 3).P16(3, 27500).P(5, 1);
  return m;
}
// An analogue satellite memory whose bytes all differ from what the measurement chooser writes.
Memoria_Prueba Satelite_Analogica() {
  // PMed 0x25, Reserv 9 and every parameter at 0x11 differ from every value the DVB-S and DVB-S2
  // defaults write. Each expected change therefore shows up as a changed byte, and any byte left
  // out of a case must keep 0x11.
  Memoria_Prueba m = Memoria("ASAT", 6, 5, Por_Frecuencia | 1 << 3 | Bit_Baja);
  m.frecuencia = 11000000;
  m.parametros_medida = 0x25;
  m.reservado = 9;
  for (int n = 0; n <= 12; ++n) m.P(n, 0x11);
  return m;
}
Memoria_Prueba Terrestre_Con_Bytes() {
  Memoria_Prueba m = Terrestre_Analogica();
  // Measurement 129 and 0x11 parameters give the DVB-C and analogue defaults bytes to overwrite.
  m.medida = 129;
  for (int n = 0; n <= 12; ++n) m.P(n, 0x11);
  return m;
}
// The analyser with markers on a satellite signal, LNB 13V.
Memoria_Prueba Analizador_Marcas() {
  Memoria_Prueba m = Memoria("ANALIZ", 7, 4, Por_Frecuencia | 1 << 3 | Bit_Baja);
  m.frecuencia = 11000000;
  // For this measurement the powering panel writes DiSEqC into P27, not P5 as for DVB-S.
  m.P(14, 1);
  return m;
}
Memoria_Prueba Radio_FM() {
  Memoria_Prueba m = Memoria("FM", 8, 6, Terrestre | Por_Frecuencia);
  m.frecuencia = 95000;
  m.visualizacion = 1;
  return m;
}

// The test plans with a second satellite plan, so that a satellite plan's place differs from
// its place among the satellite plans.
Conjunto_Prueba Dos_Satelites() {
  // HOTBIRD has plan id 2 and is the second satellite plan. The plan case expects the Plan byte to
  // become 3, its place after the terrestrial plans, not its id or its place among the satellite
  // plans.
  Conjunto_Prueba c = Conjunto_Dos_Bancos();
  c.planes.push_back({2, "HOTBIRD", 0x1F0000 + 2 * 26, Canales_Prueba(2, 1200000), {0, 0}});
  return c;
}

class Editor_Memorias : public Ventana_Memorias {
 protected:
  // Opens a window holding only `m` and puts it in edit mode.
  void Editar(const Memoria_Prueba& m, std::shared_ptr<TDatalogs_planes> planes = nullptr) {
    // Closing the previous windows and clearing the dialog script keeps each case's notices to its
    // own edit.
    for (QMdiSubWindow* s : area.subWindowList()) delete s;
    Guion.Limpiar();
    ASSERT_NE(Abrir({m}, {}, std::move(planes)), nullptr);
    ASSERT_EQ(V->Num_Memorias, 1);
    // BitBtn2 toggles edit mode, and Panel3 takes input only in edit mode, so every case starts
    // able to open the panels.
    V->BitBtn2->click();
    ASSERT_TRUE(V->Panel3->isEnabled());
  }
  // Reads the window's live memory array, so Slot shows an edit as soon as a panel's Ok writes it.
  Tipo_Memoria& Actual() const { return V->Memorias[V->Memoria_Actual]; }
  Bytes Slot() const { return Bytes_Slot(Actual()); }

  // What the user sees: every notice and message box, in order.
  std::vector<std::string> Avisos() const {
    std::vector<std::string> a;
    // Only message and message-box calls count; other dialog kinds in the script are left out of
    // the comparison.
    for (const Llamada_Dialogo& l : Guion.Llamadas())
      if (l.tipo == Tipo_Dialogo::Mensaje || l.tipo == Tipo_Dialogo::Caja_Mensaje) a.push_back(l.texto);
    return a;
  }

  QComboBox* Lista(const char* nombre) const {
    QComboBox* c = V->findChild<QComboBox*>(nombre);
    // EXPECT rather than ASSERT, because a gtest ASSERT can only return from a function returning
    // void.
    EXPECT_NE(c, nullptr) << nombre;
    return c;
  }
  QPushButton* Boton(const char* nombre) const { return V->findChild<QPushButton*>(nombre); }
  // A choice in a drop-down list, as the user makes it.
  void Elegir_Item(QComboBox* lista, int i) {
    lista->setCurrentIndex(i);
    // QComboBox emits activated only for a user's pick, not for setCurrentIndex, so the signal is
    // raised here to run the window's handler.
    emit lista->activated(i);
  }
  void Elegir_Item(const char* lista, const char* texto) {
    QComboBox* c = Lista(lista);
    const int i = c->findText(QString::fromLatin1(texto));
    ASSERT_GE(i, 0) << texto;
    Elegir_Item(c, i);
  }
  static void Clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
  // Typed key by key, through the entry's key filter.
  static void Teclear(QLineEdit* e, const char* texto) {
    // Cleared first so the keys do not add to the entry's text. keyClicks sends each key through
    // the key filter, unlike setText, which the pasted-text cases use.
    e->clear();
    QTest::keyClicks(e, QString::fromLatin1(texto));
  }
  void Frecuencia_Tecleada(const char* mhz) {
    // A click on the caption of a frequency-tuned memory opens the frequency panel; BitBtn4 is its
    // Ok.
    Clic(V->Label_Canal);
    ASSERT_FALSE(V->Panel_Frecuencia->isHidden());
    Teclear(V->Edit_Frecuencia, mhz);
    V->BitBtn4->click();
  }
  void Elegir_Fila(QTreeWidget* lista, const char* caption) {
    Elegir(lista, caption);
    ASSERT_NE(lista->currentItem(), nullptr);
    // The channel chooser's Ok waits while no row is chosen, so the row is selected as well as
    // made current.
    lista->currentItem()->setSelected(true);
  }
};

// One edit of one memory: the bytes it changes (every other byte of the slot stays), and the
// notices it shows on the way.
struct Caso_Edicion {
  const char* que;
  Memoria_Prueba memoria;
  // Runs against the window opened by Editar, through `this` captured by the helper lambdas.
  std::function<void()> editar;
  // Pairs of slot offset and new byte value; any offset not listed must keep its value.
  Cambios cambios;
  std::vector<std::string> avisos = {};
  // Null opens the window on the default test plans; only the HOTBIRD case passes the
  // two-satellite store.
  std::shared_ptr<TDatalogs_planes> planes = nullptr;
};

}  // namespace

TEST_F(Editor_Memorias, CadaEdicionCambiaLosBytesDeSuSlot) {
  const std::string limites_dvbs = "Minimum Value: 1000 Maximum Value: 45000";
  const std::string limites_audio = "Minimum Value: 4.00 Maximum Value: 9.00";
  const std::string sin_frecuencia = "Necessary to indicate the frequency";
  // Built once, outside the case table, and handed to the one case that needs a second satellite
  // plan.
  std::shared_ptr<TDatalogs_planes> dos_satelites = Store_De(Dos_Satelites());
  // A click on the parameter or powering list opens the panel that matches the memory's
  // measurement.
  auto parametros = [this] { Clic(V->Lista_Parametros->viewport()); };
  auto alimentacion = [this] { Clic(V->Lista_Alimentacion->viewport()); };
  auto medida = [this](const char* item) {
    // The analogue caption takes the click when it is shown, otherwise the mode image does.
    // BitBtn5 then closes the chooser with the picked row.
    Clic(V->Label_Analogico->isHidden() ? V->Image_ModoActual : V->Label_Analogico);
    ASSERT_FALSE(V->Panel_Seleccion_Medida->isHidden());
    Elegir_Fila(V->ListView_Medidas, item);
    V->BitBtn5->click();
  };

  const std::vector<Caso_Edicion> casos = {
      // ---- Parameter panels ----
      {"DVB-C symbol rate 6000 opens as Other(6000) and writes itself back",
       Terrestre_DVBC(),
       [&] {
         parametros();
         EXPECT_FALSE(V->Panel_DVBC->isHidden());
         EXPECT_FALSE(V->Panel3->isEnabled());
         // 6000 is not among the listed rates, so the list opens on item 7 as Other(6000). Ok
         // writes the same bytes back, and only the display byte changes, from 3 to 5.
         EXPECT_EQ(V->Combo_DVBC_SymbolRate->currentIndex(), 7);
         EXPECT_EQ(V->Combo_DVBC_SymbolRate->currentText(), "Other(6000)");
         EXPECT_EQ(Lista("Combo_DVBC_BW")->currentText(), "8.0 MHz");
         EXPECT_EQ(Lista("Combo_DVBC_Constelacion")->currentText(), "64 QAM");
         EXPECT_EQ(Lista("Combo_DVBC_InvEspectro")->currentText(), "Off");
         Boton("BitBtn14")->click();
         EXPECT_TRUE(V->Panel_DVBC->isHidden());
         EXPECT_TRUE(V->Panel3->isEnabled());
       },
       {{Visual, 5}}},
      {"DVB-T bandwidth 8.0 MHz is 16",
       Terrestre_DVBT(),
       [&] {
         parametros();
         EXPECT_EQ(Lista("Combo_DVBT_BW")->currentText(), "Auto");
         EXPECT_EQ(Lista("Combo_DVBT_NPort")->currentText(), "Auto");
         EXPECT_EQ(Lista("Combo_DVBT_IntGuarda")->currentText(), "Auto");
         Elegir_Item("Combo_DVBT_BW", "8.0 MHz");
         Elegir_Item("Combo_DVBT_Offset", "-1/8");
         Boton("BitBtn13")->click();
       },
       {{P(1), 16}, {P(5), 5}}},
      {"DVB-S symbol rate 999 refused, 45000 taken",
       Satelite_DVBS(),
       [&] {
         parametros();
         EXPECT_EQ(V->Combo_DVBS_SymbolRate->currentText(), "27500");
         // Item 4 opens the symbol-rate entry and turns off the parameter panel's Ok until a rate
         // is taken.
         Elegir_Item(V->Combo_DVBS_SymbolRate, 4);
         EXPECT_FALSE(V->Panel_SymbolRate->isHidden());
         EXPECT_FALSE(Boton("BitBtn15")->isEnabled());
         Teclear(V->Edit_SymbolRate, "999");
         // 999 is below the 1000 limit: the limits message shows, the entry stays open and its Ok
         // stays off.
         V->BitBtn17->click();
         EXPECT_FALSE(V->Panel_SymbolRate->isHidden());
         EXPECT_FALSE(Boton("BitBtn15")->isEnabled());
         Teclear(V->Edit_SymbolRate, "45000");
         V->BitBtn17->click();
         EXPECT_TRUE(V->Panel_SymbolRate->isHidden());
         EXPECT_EQ(V->Combo_DVBS_SymbolRate->currentText(), "Other(45000)");
         Boton("BitBtn15")->click();
       },
       {{P(3), 0xC8}, {P(4), 0xAF}},
       {limites_dvbs}},
      {"a symbol rate with a blank inside, or only blanks, leaves the memory alone",
       Satelite_DVBS(),
       [&] {
         parametros();
         Elegir_Item(V->Combo_DVBS_SymbolRate, 4);
         // setText skips the key filter as a paste would. The blank inside gives the limits
         // message, and the blanks-only text gives the empty-field message.
         V->Edit_SymbolRate->setText("27 500");  // pasted
         V->BitBtn17->click();
         V->Edit_SymbolRate->setText("   ");
         V->BitBtn17->click();
         EXPECT_FALSE(Boton("BitBtn15")->isEnabled());
         Elegir_Item(V->Combo_DVBS_SymbolRate, 0);  // another item: the panel's Ok is back
         EXPECT_TRUE(V->Panel_SymbolRate->isHidden());
         // Leaving the entry unanswered and picking item 5 instead puts zero into both bytes of
         // the rate.
         Elegir_Item(V->Combo_DVBS_SymbolRate, 5);
         Boton("BitBtn15")->click();
       },
       {{P(3), 0}, {P(4), 0}},
       {limites_dvbs, "This field cannot be empty."}},
      {"audio 6 MHz is Other(6.00); 3.99, 9.01 and a pasted word refused",
       Terrestre_Analogica(),
       [&] {
         parametros();
         EXPECT_EQ(V->Combo_AT_Audio->currentText(), "5.50");
         Elegir_Item(V->Combo_AT_Audio, 2);
         EXPECT_FALSE(V->Panel_Audio->isHidden());
         EXPECT_FALSE(Boton("BitBtn12")->isEnabled());
         // 3.99 and 9.01 fall just outside 4.00 to 9.00, and the pasted word gives the same limits
         // message, so it shows three times.
         for (const char* t : {"3.99", "9.01"}) {
           Teclear(V->Edit_Audio, t);
           V->BitBtn18->click();
         }
         V->Edit_Audio->setText("seis");  // pasted
         V->BitBtn18->click();
         Teclear(V->Edit_Audio, "6");
         V->BitBtn18->click();
         EXPECT_TRUE(V->Panel_Audio->isHidden());
         EXPECT_EQ(V->Combo_AT_Audio->currentText(), "Other(6.00)");
         Boton("BitBtn12")->click();
       },
       {{P(3), 0x70}, {P(4), 0x17}},
       {limites_audio, limites_audio, limites_audio}},
      {"NICAM B is 512",
       Terrestre_Analogica(),
       [&] {
         parametros();
         Elegir_Item("Combo_AT_Audio", "NICAM B");
         Boton("BitBtn12")->click();
       },
       {{P(3), 0}, {P(4), 2}}},

      // ---- Powering ----
      {"DVB-S DiSEqC SAT B goes into P5",
       Satelite_DVBS(),
       [&] {
         alimentacion();
         EXPECT_FALSE(V->Panel_ConfigSat->isHidden());
         EXPECT_EQ(V->Combo_LNBSat->currentText(), "Auto");
         EXPECT_EQ(V->Combo_Diseqc->currentText(), "SAT A");
         EXPECT_TRUE(V->Combo_Diseqc->isEnabled());
         Elegir_Item("Combo_Diseqc", "SAT B");
         Boton("BitBtn22")->click();
         EXPECT_TRUE(V->Panel_ConfigSat->isHidden());
       },
       {{P(5), 2}}},
      {"analyser with markers: DiSEqC in P27",
       Analizador_Marcas(),
       [&] {
         alimentacion();
         Elegir_Item("Combo_Diseqc", "SAT C");
         Boton("BitBtn22")->click();
       },
       {{P(27), 3}}},
      {"terrestrial 18V changes the powering bits only",
       Terrestre_DVBT(),
       [&] {
         alimentacion();
         EXPECT_FALSE(V->Panel_ConfigTerr->isHidden());
         Elegir_Item("Combo_LNBTerr", "18V");
         Boton("BitBtn21")->click();
       },
       {{Sint, 0x03 | 2 << 3}}},
      {"terrestrial 5V is code 7; burst on and preamplifier off",
       Terrestre_DVBT(),
       [&] {
         alimentacion();
         Elegir_Item("Combo_LNBTerr", "5V");
         Elegir_Item("Combo_BurstTerr", "On");
         Elegir_Item("Combo_PreampTerr", "Off");
         Boton("BitBtn21")->click();
       },
       {{Sint, 0x03 | 7 << 3 | 0x40}, {PMed, 0x20}}},
      {"satellite list position 4 is code 4, without the low-band bit",
       Satelite_DVBS(),
       [&] {
         alimentacion();
         Elegir_Item(V->Combo_LNBSat, 4);
         Boton("BitBtn22")->click();
       },
       {{Sint, Por_Frecuencia | 4 << 3}}},
      {"satellite Auto at 11.2 GHz gets the low-band bit",
       Satelite_DVBS(11200000, Por_Frecuencia),
       [&] {
         alimentacion();
         // The memory has powering code 0, which leaves DiSEqC off until a powering is picked.
         EXPECT_FALSE(V->Combo_Diseqc->isEnabled());  // LNB off
         Elegir_Item("Combo_LNBSat", "Auto");
         EXPECT_TRUE(V->Combo_Diseqc->isEnabled());
         Boton("BitBtn22")->click();
       },
       {{Sint, Por_Frecuencia | Auto | Bit_Baja}}},
      {"satellite Auto at 12.1 GHz has no low-band bit",
       Satelite_DVBS(12100000, Por_Frecuencia),
       [&] {
         alimentacion();
         Elegir_Item("Combo_LNBSat", "Auto");
         Boton("BitBtn22")->click();
       },
       {{Sint, Por_Frecuencia | Auto}}},
      {"powering Ok untouched: a DiSEqC byte of 7 and the meter's low-band bit stay",
       [] {
         // The 0x40 bit shows as burst On. A DiSEqC byte of 7 has no item, and an Ok with nothing
         // touched must write neither back.
         Memoria_Prueba m = Satelite_DVBS(11000000, Por_Frecuencia | Auto | 0x40);
         m.P(5, 7);
         return m;
       }(),
       [&] {
         alimentacion();
         EXPECT_EQ(V->Combo_BurstSat->currentText(), "On");
         Boton("BitBtn22")->click();
       },
       {}},
      {"powering Ok untouched: a terrestrial code the list lacks stays",
       Memoria("T5", 9, 129, Terrestre | Por_Frecuencia | 5 << 3),
       [&] {
         alimentacion();
         EXPECT_EQ(V->Combo_LNBTerr->currentIndex(), -1);
         Boton("BitBtn21")->click();
       },
       {}},

      // ---- Level unit ----
      {"dBm keeps the other measurement flags",
       [] {
         Memoria_Prueba m = Terrestre_DVBT();
         // 0xC0 above the unit bits must survive: dBm writes 2 into the low bits, giving 0xC2.
         m.parametros_medida = 0xC0;
         return m;
       }(),
       [&] {
         Clic(V->Label_Unidades);
         EXPECT_FALSE(V->Panel_Unidades->isHidden());
         EXPECT_FALSE(V->Panel3->isEnabled());
         EXPECT_EQ(V->Combo_Unidades->currentText(), "dBuV");
         Elegir_Item("Combo_Unidades", "dBm");
         Boton("BitBtn20")->click();
         EXPECT_TRUE(V->Panel3->isEnabled());
       },
       {{PMed, 0xC2}}},
      {"unit Ok untouched keeps a unit code the list lacks",
       [] {
         Memoria_Prueba m = Terrestre_DVBT();
         // Unit code 3 has no item, and an untouched Ok keeps it.
         m.parametros_medida = 0x03;
         return m;
       }(),
       [&] {
         Clic(V->Label_Unidades);
         Boton("BitBtn20")->click();
       },
       {}},

      // ---- Measurement type ----
      {"DVB-S2 defaults", Satelite_Analogica(), [&] { medida("DVB-S2"); },
       {{Medida, 135}, {Sint, Por_Frecuencia | 1 << 3 | Bit_Baja | 0x80}, {PMed, 0}, {Reserv, 0},
        {P(0), 0}, {P(1), 0}, {P(2), 0}, {P(3), 0}, {P(4), 0},
        {P(5), 0xFF}, {P(6), 0xFF}, {P(7), 0xFF}, {P(8), 0xFF}, {P(10), 0}}},
      {"DVB-S defaults", Satelite_Analogica(), [&] { medida("DVB-S"); },
       {{Medida, 131}, {Sint, Por_Frecuencia | 1 << 3 | Bit_Baja | 0x80}, {PMed, 0}, {Reserv, 0},
        {P(0), 0}, {P(1), 0}, {P(2), 0}, {P(3), 0}, {P(4), 0}, {P(5), 0},
        {P(6), 0xFF}, {P(7), 0xFF}, {P(8), 0xFF}, {P(9), 0xFF}, {P(10), 0}}},
      {"DVB-C defaults", Terrestre_Con_Bytes(), [&] { medida("DVB-C"); },
       {{Medida, 130}, {Sint, Terrestre | Por_Frecuencia | 0x80},
        {P(0), 0}, {P(1), 0}, {P(2), 6}, {P(3), 2}, {P(4), 0}, {P(5), 0},
        {P(6), 0xFF}, {P(7), 0xFF}, {P(8), 0xFF}, {P(9), 0xFF}}},
      {"terrestrial analogue defaults", Terrestre_Con_Bytes(), [&] { medida("Analog"); },
       {{Medida, 0}, {P(0), 0}, {P(1), 0}, {P(2), 0}, {P(3), 0x7C}, {P(4), 0x15},
        {P(5), 0}, {P(6), 0}, {P(7), 0}, {P(8), 0}}},
      {"FM radio: an empty chooser whose Ok sets the screen only",
       Radio_FM(),
       [&] {
         // The handler is called directly because the FM caption takes no clicks. Its Ok only sets
         // the display byte to 5.
         V->Sel_MedidaExecute();  // the caption of an FM memory takes no clicks
         EXPECT_EQ(V->ListView_Medidas->topLevelItemCount(), 0);
         V->BitBtn5->click();
         EXPECT_TRUE(V->Panel_Seleccion_Medida->isHidden());
       },
       {{Visual, 5}}},

      // ---- Frequency entry ----
      {"950 MHz taken after 950.01 was refused and the entry offered 950.0",
       Terrestre_Analogica(),
       [&] {
         // 950.01 is over the terrestrial limit: a warning with no title shows, the panel stays,
         // and the entry offers 950.0, which the second Ok takes.
         Frecuencia_Tecleada("950.01");
         EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Aviso);
         EXPECT_EQ(Guion.Ultima().titulo, "");
         EXPECT_FALSE(V->Panel_Frecuencia->isHidden());
         EXPECT_EQ(V->Edit_Frecuencia->text(), "950.0");
         V->BitBtn4->click();
         EXPECT_TRUE(V->Panel_Frecuencia->isHidden());
         EXPECT_EQ(V->Label_Canal->text(), "950.00");
       },
       Frecuencia(950000), {"The frequency can't be higher than 950"}},
      {"4.99 MHz refused", Terrestre_Analogica(), [&] { Frecuencia_Tecleada("4.99"); }, {},
       {"The frequency can't be lower than 5"}},
      {"474.25 MHz is 474250 kHz; a comma types a point", Terrestre_Analogica(),
       [&] {
         // The key filter turns the comma into a point, and 474.25 MHz is stored as 474250 kHz.
         Frecuencia_Tecleada("474,25");
         EXPECT_EQ(V->Label_Canal->text(), "474.25");
       },
       Frecuencia(474250)},
      {"a pasted text that is no number leaves the frequency", Terrestre_Analogica(),
       [&] {
         Clic(V->Label_Canal);
         // A pasted non-number gives the missing-frequency message and keeps the panel open.
         V->Edit_Frecuencia->setText("4x7");
         V->BitBtn4->click();
         EXPECT_FALSE(V->Panel_Frecuencia->isHidden());
       },
       {}, {sin_frecuencia}},
      {"satellite 10700 MHz", Satelite_DVBS(11000000, Por_Frecuencia), [&] { Frecuencia_Tecleada("10700"); },
       Frecuencia(10700000)},
      {"satellite 12800 MHz", Satelite_DVBS(11000000, Por_Frecuencia), [&] { Frecuencia_Tecleada("12800"); },
       Frecuencia(12800000)},
      {"FM 80 MHz", Radio_FM(), [&] { Frecuencia_Tecleada("80"); }, Frecuencia(80000)},
      {"FM 110 MHz", Radio_FM(), [&] { Frecuencia_Tecleada("110"); }, Frecuencia(110000)},
      {"satellite Auto at 11699.99 MHz sets the low-band bit",
       Satelite_DVBS(12000000, Por_Frecuencia | Auto), [&] { Frecuencia_Tecleada("11699.99"); },
       Frecuencia(11699990) + Cambios{{Sint, Por_Frecuencia | Auto | Bit_Baja}}},
      {"satellite Auto at 11700 MHz clears it", Satelite_DVBS(), [&] { Frecuencia_Tecleada("11700"); },
       Frecuencia(11700000) + Cambios{{Sint, Por_Frecuencia | Auto}}},

      // ---- Tuning: plan, channel, tuning kind ----
      {"channel switch: nothing nearer than 100 MHz gives channel 0",
       Por_Canal(0, 1, 590000, Terrestre | Por_Frecuencia), [&] { V->RadioButton_Channel->click(); },
       {{Sint, Terrestre}, {Canal, 0}}},
      {"channel switch: 99 MHz away counts, and the shown MHz are cut",
       Por_Canal(0, 0, 589990, Terrestre | Por_Frecuencia),
       [&] {
         V->RadioButton_Channel->click();
         EXPECT_EQ(V->Label_Canal->text(), "C2");
         EXPECT_EQ(V->Label_Plan->text(), "EUROPA");
       },
       Frecuencia(589000) + Cambios{{Sint, Terrestre}, {Canal, 2}}},
      {"frequency switch takes the channel's frequency",
       Por_Canal(0, 1, 0, Terrestre),
       [&] {
         // Switching to frequency writes C1's 482000 kHz.
         V->RadioButton_Freq->click();
         EXPECT_EQ(V->Label_Canal->text(), "482.00");
       },
       Frecuencia(482000) + Cambios{{Sint, Terrestre | Por_Frecuencia}}},
      {"a satellite plan is counted after the terrestrial ones; the frequency stays",
       Por_Canal(2, 1, 1108000, 0),
       [&] {
         // The list shows only the satellite plans. Choosing one resets the channel to 0 and
         // leaves the frequency as it was.
         Clic(V->Label_Plan);
         ASSERT_FALSE(V->Panel_Planes->isHidden());
         EXPECT_EQ(Captions(V->ListView_Planes), (std::vector<std::string>{"ASTRA", "HOTBIRD"}));
         Elegir_Fila(V->ListView_Planes, "HOTBIRD");
         V->BitBtn23->click();
         EXPECT_TRUE(V->Panel_Planes->isHidden());
         EXPECT_EQ(V->Label_Plan->text(), "HOTBIRD");
       },
       {{Plan, 3}, {Canal, 0}}, {}, dos_satelites},
      {"a terrestrial plan", Por_Canal(0, 2, 490000, Terrestre),
       [&] {
         // MIO is terrestrial plan 1; the channel again resets to 0.
         Clic(V->Label_Plan);
         Elegir_Fila(V->ListView_Planes, "MIO");
         V->BitBtn23->click();
       },
       {{Plan, 1}, {Canal, 0}}},
      {"a channel and its frequency", Por_Canal(0, 0, 474000, Terrestre),
       [&] {
         Clic(V->Label_Canal);
         ASSERT_FALSE(V->Panel_Canales->isHidden());
         EXPECT_EQ(Captions(V->ListView_Canales), (std::vector<std::string>{"C0", "C1", "C2"}));
         // With no row chosen, Ok leaves the chooser open and writes nothing.
         V->BitBtn3->click();  // nothing chosen: the chooser waits
         EXPECT_FALSE(V->Panel_Canales->isHidden());
         Elegir_Fila(V->ListView_Canales, "C2");
         V->BitBtn3->click();
         EXPECT_TRUE(V->Panel_Canales->isHidden());
         EXPECT_EQ(V->Label_Canal->text(), "C2");
       },
       Frecuencia(490000) + Cambios{{Canal, 2}}},
  };

  for (const Caso_Edicion& c : casos) {
    SCOPED_TRACE(c.que);
    Editar(c.memoria, c.planes);
    // A fatal failure inside Editar only returns from Editar, so the test stops here rather than
    // run the case on a half-opened window.
    if (HasFatalFailure()) return;
    const Bytes antes = Slot();
    c.editar();
    Bytes esperado = antes;
    // The expected slot starts from the bytes before the edit, so any byte a case does not list
    // must come out unchanged.
    for (const auto& [byte, valor] : c.cambios) esperado[byte] = uint8_t(valor);
    EXPECT_EQ(Slot(), esperado);
    // Compares the notices in order as well as in number, as the three audio limits messages need.
    EXPECT_EQ(Avisos(), c.avisos);
  }
}

TEST_F(Editor_Memorias, ElModoEdicionAbreYCierraElPanel) {
  ASSERT_NE(Abrir({Terrestre_DVBT(), Terrestre_DVBC()}, {}), nullptr);
  V->Lista_Memos->clearSelection();
  // With the button turned on by hand, the action runs on an empty selection as a double-click on
  // an empty spot would.
  V->BitBtn2->setEnabled(true);  // as a double-click on an empty list spot would run the action
  V->EditarMemoriaExecute();
  EXPECT_EQ(Avisos(), std::vector<std::string>{"No memory selected"});
  // The refusal leaves the window unmodified.
  EXPECT_EQ(V->Modificada, 0);

  // Outside edit mode every panel caption is inert, so all six panels stay hidden after the
  // clicks.
  Elegir(V->Lista_Memos, "DVBT");
  // Read only: clicks on the panel open nothing.
  for (QWidget* w : {static_cast<QWidget*>(V->Label_Plan), static_cast<QWidget*>(V->Label_Canal),
                     static_cast<QWidget*>(V->Image_ModoActual), V->Lista_Parametros->viewport(),
                     V->Lista_Alimentacion->viewport(), static_cast<QWidget*>(V->Label_Unidades),
                     static_cast<QWidget*>(V->Image_Banda)})
    Clic(w);
  for (QFrame* f : {V->Panel_Frecuencia, V->Panel_Seleccion_Medida, V->Panel_DVBT, V->Panel_ConfigTerr,
                    V->Panel_Unidades, V->Panel_Sel_Banda})
    EXPECT_TRUE(f->isHidden()) << f->objectName().toStdString();

  // Entering edit mode locks the list and the add, rename and delete controls, and marks the
  // window modified before any change.
  V->BitBtn2->click();
  EXPECT_EQ(V->BitBtn2->text(), "Save memory");
  EXPECT_TRUE(V->Panel3->isEnabled());
  EXPECT_FALSE(V->Lista_Memos->isEnabled());
  EXPECT_FALSE(V->SpeedButton3->isEnabled());
  EXPECT_FALSE(V->EditarNombreMemo->isEnabled());
  EXPECT_FALSE(V->BorrarMemo->isEnabled());
  EXPECT_EQ(V->Modificada, 1);

  // Leaving edit mode with a panel open closes it: its Ok cannot write afterwards.
  Clic(V->Lista_Parametros->viewport());
  EXPECT_FALSE(V->Panel_DVBT->isHidden());
  // Reset so that the leaving click shows it sets the flag again.
  V->Modificada = 0;
  V->BitBtn2->click();
  EXPECT_EQ(V->BitBtn2->text(), "Edit memory");
  // Leaving edit mode hides the open panel, so its Ok can no longer write into the memory.
  EXPECT_TRUE(V->Panel_DVBT->isHidden());
  EXPECT_FALSE(V->Panel3->isEnabled());
  EXPECT_TRUE(V->Lista_Memos->isEnabled());
  EXPECT_TRUE(V->SpeedButton3->isEnabled());
  EXPECT_TRUE(V->EditarNombreMemo->isEnabled());
  EXPECT_TRUE(V->BorrarMemo->isEnabled());
  EXPECT_EQ(V->Modificada, 1);  // set without a change
}

TEST_F(Editor_Memorias, UnaMemoriaSinPanelDeParametrosDejaElPanelAbierto) {
  Memoria_Prueba analizador = Memoria("ANALIZ", 1, 4, Terrestre | Por_Frecuencia);
  // Measurement 4 has no parameter panel, so the click opens none and Panel3 stays enabled.
  Editar(analizador);
  Clic(V->Lista_Parametros->viewport());
  EXPECT_TRUE(V->Panel3->isEnabled());
  for (QFrame* f : {V->Panel_AT, V->Panel_DVBT, V->Panel_DVBC, V->Panel_DVBS, V->Panel_AS, V->Panel_DVBS2})
    EXPECT_TRUE(f->isHidden());
}

TEST_F(Editor_Memorias, AnadirCopiaLaUltimaPorNombreOLaPlantilla) {
  Memoria_Prueba ultima = Terrestre_DVBC();
  ultima.nombre = "ZULU";
  ultima.id = 0;
  Memoria_Prueba mem0 = Terrestre_DVBT(), mem1 = Terrestre_Analogica();
  mem0.nombre = "MEM 000";
  mem0.id = 1;
  mem1.nombre = "MEM 001";
  mem1.id = 3;
  ASSERT_NE(Abrir({ultima, mem0, mem1}, {}), nullptr);
  Elegir(V->Lista_Memos, "MEM 000");
  // The copy is of ZULU, last by name, not of the chosen memory. It takes the next free name, MEM
  // 002, and with ids 0, 1 and 3 in use it gets id 2.
  V->SpeedButton3->click();
  EXPECT_EQ(Captions(V->Lista_Memos), (std::vector<std::string>{"MEM 000", "MEM 001", "MEM 002", "ZULU"}));
  EXPECT_EQ(V->Lista_Memos->currentItem()->text(0), "MEM 002");
  ASSERT_EQ(V->Memoria_Actual, 2);
  // Apart from name and id, the new slot must equal ZULU's byte for byte; its frequency shows as
  // 306.00.
  Tipo_Memoria esperada = V->Memorias[3];  // ZULU
  Poner_Nombre(esperada.Nombre, "MEM 002");
  esperada.Id = 2;
  EXPECT_EQ(Bytes_Slot(V->Memorias[2]), Bytes_Slot(esperada));
  EXPECT_EQ(V->Label_Canal->text(), "306.00");
  EXPECT_EQ(V->Modificada, 1);

  // With no memory left, the template.
  for (int i = 0; i < 4; ++i) {
    // BitBtn6 deletes the current memory; four deletions empty the list and hide Panel3.
    V->Lista_Memos->setCurrentItem(V->Lista_Memos->topLevelItem(0));
    V->BitBtn6->click();
  }
  ASSERT_EQ(V->Num_Memorias, 0);
  EXPECT_TRUE(V->Panel3->isHidden());
  // With nothing to copy, adding uses the memory template, shown at 455 MHz, and turns delete back
  // on.
  V->SpeedButton3->click();
  ASSERT_EQ(V->Num_Memorias, 1);
  EXPECT_FALSE(V->Panel3->isHidden());
  EXPECT_TRUE(V->BorrarMemo->isEnabled());
  EXPECT_EQ(Bytes_Slot(V->Memorias[0]), Bytes_Slot(Plantilla_Memoria()));
  EXPECT_EQ(V->Label_Canal->text(), "455.00");
}

TEST_F(Editor_Memorias, AnadirSeApagaCon255Memorias) {
  std::vector<Memoria_Prueba> memorias;
  // 253 memories with ids 0 to 252 leave room for two additions before the 255 limit.
  for (int i = 0; i < 253; ++i) {
    char nombre[8];
    std::snprintf(nombre, sizeof nombre, "M%03d", i);
    memorias.push_back(Memoria(nombre, uint16_t(i), 0, Terrestre | Por_Frecuencia));
  }
  ASSERT_NE(Abrir(memorias, {}), nullptr);
  EXPECT_TRUE(V->AnadirMemoria->isEnabled());
  V->SpeedButton3->click();
  EXPECT_TRUE(V->AnadirMemoria->isEnabled());
  V->SpeedButton3->click();
  EXPECT_EQ(V->Num_Memorias, 255);
  EXPECT_FALSE(V->AnadirMemoria->isEnabled());
  EXPECT_FALSE(V->SpeedButton3->isEnabled());
  // After the ids 0 to 252.
  EXPECT_EQ(uint16_t{V->Memorias[V->Busca_Memo(std::string("MEM 000"))].Id}, 253);
  EXPECT_EQ(uint16_t{V->Memorias[V->Busca_Memo(std::string("MEM 001"))].Id}, 254);

  // Neither a direct run nor a rename makes a 256th memory.
  V->AnadirMemoriaExecute();
  EXPECT_EQ(V->Num_Memorias, 255);
  V->BitBtn9->click();
  V->Edit_NombreMemo->setText("OTRO");
  V->BitBtn10->click();
  EXPECT_FALSE(V->AnadirMemoria->isEnabled());

  // A window opened full starts with the action off.
  memorias.push_back(Memoria("M253", 253, 0, Terrestre));
  memorias.push_back(Memoria("M254", 254, 0, Terrestre));
  ASSERT_NE(Abrir(memorias, {}), nullptr);
  EXPECT_FALSE(V->AnadirMemoria->isEnabled());
}

// The band chooser moves a memory tuned by channel to FM radio: the refresh moves the tuning
// switch to frequency, whose handler runs as a click would; FM keeps 95 MHz, and back on the
// terrestrial band the memory is tuned by frequency.
TEST_F(Editor_Memorias, ElCambioDeBandaMueveElInterruptorDeSintonia) {
  // The memory starts tuned by channel C1 at 482 MHz on the terrestrial band.
  Editar(Por_Canal(0, 1, 482000, Terrestre));
  Clic(V->Image_Banda);
  ASSERT_FALSE(V->Panel_Sel_Banda->isHidden());
  Clic(V->Label_FM);
  // FM sets 95 MHz, forces frequency tuning and disables the channel switch and the plan caption.
  EXPECT_EQ(uint32_t{Actual().Frecuencia}, 95000u);
  EXPECT_EQ(Actual().Sintonia & Por_Frecuencia, Por_Frecuencia);
  EXPECT_TRUE(V->RadioButton_Freq->isChecked());
  EXPECT_FALSE(V->RadioButton_Channel->isEnabled());
  EXPECT_FALSE(V->Label_Plan->isEnabled());
  EXPECT_EQ(V->Label_Canal->text(), "95.00");

  Clic(V->Image_Banda);
  Clic(V->Label_Terrestre);
  // Back on the terrestrial band the memory is at 455 MHz with the channel switch enabled again.
  EXPECT_EQ(uint32_t{Actual().Frecuencia}, 455000u);
  EXPECT_EQ(V->Label_Canal->text(), "455.00");
  EXPECT_TRUE(V->RadioButton_Channel->isEnabled());

  // Read only, the switch does nothing.
  V->BitBtn2->click();
  const Bytes antes = Slot();
  V->RadioButton_Channel->click();
  EXPECT_EQ(Slot(), antes);
}
