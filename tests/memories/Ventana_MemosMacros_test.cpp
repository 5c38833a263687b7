// The memories-and-macros window, opened through the document opener from a download built from
// the slot layouts, and used through its controls.
#include "Ventana_MemosMacros.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "Entorno_Memorias.h"
#include "Textos_Memos.h"

namespace {

// One memory of each kind the window shows, in an order the window sorts, and macros that share
// members: "MAC A" holds DVBC and DVBT, "MAC B" and "MAC C" only DVBC, "VACIA" none.
std::vector<Memoria_Prueba> Memorias_Prueba() {
  std::vector<Memoria_Prueba> m;
  m.push_back(Memoria("DVBT", 1, 129, Terrestre));  // by channel: EUROPA, C1
  m.back().canal = 1;
  m.back().P(1, 16).P(2, 1).P(3, 2).P(4, 3).P(5, 0);
  m.push_back(Memoria("ANALOG", 0, 0, Terrestre | Por_Frecuencia));
  m.back().frecuencia = 471250;
  m.back().P(0, 3).P16(3, 256).P16(5, 625);
  m.push_back(Memoria("DVBS", 3, 131, 6 << 3));  // by channel: ASTRA, C1
  m.back().plan = 2, m.back().canal = 1;
  m.back().P(2, 3).P16(3, 27500).P(5, 2);
  m.push_back(Memoria("DVBC", 2, 130, Terrestre | Por_Frecuencia));
  m.back().frecuencia = 306000;
  m.back().P(2, 3).P(3, 1).P16(4, 6900);
  m.push_back(Memoria("FM", 4, 6, Terrestre | Por_Frecuencia | 4 << 3));
  m.back().frecuencia = 95000;
  m.push_back(Memoria("ANALIZ", 5, 4, Terrestre | Por_Frecuencia));
  m.back().frecuencia = 474000;
  m.back().P(12, 0x21).P(15, 0).P(16, 5).P16(17, 6875);
  m.push_back(Memoria("DIGSAT", 6, 10, Por_Frecuencia));
  m.back().frecuencia = 11000000;
  m.push_back(Memoria("QAM", 7, 15, Terrestre | Por_Frecuencia));
  m.back().frecuencia = 330000;
  return m;
}

std::vector<Macro_Prueba> Macros_Prueba() {
  return {{"MAC A", 0, {2, 1}, {0, 0}}, {"MAC B", 1, {2}, {0, 0}}, {"MAC C", 2, {2}, {0, 0}},
          {"VACIA", 3, {}, {0, 0}}};
}

}  // namespace

TEST_F(Ventana_Memorias, UnaDescargaSinMemoriasMuestraLaPlantilla) {
  ASSERT_NE(Abrir({}, {}), nullptr);
  ASSERT_EQ(V->Num_Memorias, 1);
  const Tipo_Memoria plantilla = Plantilla_Memoria();
  EXPECT_EQ(0, std::memcmp(&V->Memorias[0], &plantilla, sizeof plantilla));
  EXPECT_EQ(0, std::memcmp(&V->Plantilla_Memoria, &plantilla, sizeof plantilla));
  EXPECT_EQ(Captions(V->Lista_Memos), std::vector<std::string>{"MEM 000"});
  EXPECT_EQ(V->Label_Plan->text(), "---");
  EXPECT_EQ(V->Label_Canal->text(), "455.00");
  EXPECT_TRUE(V->RadioButton_Freq->isChecked());
  EXPECT_EQ(V->Label_Analogico->text(), "Analog");
  EXPECT_EQ(Filas(V->Lista_Parametros),
            (std::vector<std::pair<std::string, std::string>>{{"BW (MHz)", "Auto"}, {"Audio carr", "5.50"}, {"Linea", "-"}}));
  EXPECT_EQ(V->Descarga_Sin_Guardar, 1);
  EXPECT_EQ(V->Modificada, 0);
  EXPECT_EQ(V->MemosMacros->currentIndex(), 0);
}

TEST_F(Ventana_Memorias, CadaMemoriaElegidaSeMuestraEnElPanel) {
  ASSERT_NE(Abrir(Memorias_Prueba(), Macros_Prueba()), nullptr);
  EXPECT_EQ(Captions(V->Lista_Memos),
            (std::vector<std::string>{"ANALIZ", "ANALOG", "DIGSAT", "DVBC", "DVBS", "DVBT", "FM", "QAM"}));
  EXPECT_EQ(V->Lista_Memos->currentItem()->text(0), "ANALIZ");
  EXPECT_EQ(V->Memoria_Actual, 0);
  EXPECT_FALSE(V->Panel3->isEnabled());  // shown read only
  EXPECT_TRUE(V->BorrarMemo->isEnabled());

  Elegir(V->Lista_Memos, "DVBT");
  EXPECT_EQ(V->Memoria_Actual, 5);
  EXPECT_EQ(V->Memorias[5].Medida, 1);
  EXPECT_EQ(V->Label_Plan->text(), "EUROPA");
  EXPECT_EQ(V->Label_Canal->text(), "C1");
  EXPECT_TRUE(V->RadioButton_Channel->isChecked());
  EXPECT_FALSE(V->Image_ModoActual->isHidden());
  EXPECT_TRUE(V->Label_Analogico->isHidden());
  EXPECT_EQ(Filas(V->Lista_Parametros).size(), 5u);
  EXPECT_EQ(Filas(V->Lista_Alimentacion).size(), 3u);  // no DiSEqC on the terrestrial band

  Elegir(V->Lista_Memos, "DVBS");
  EXPECT_EQ(V->Label_Plan->text(), "ASTRA");
  EXPECT_EQ(V->Label_Canal->text(), "C1");
  EXPECT_EQ(Filas(V->Lista_Alimentacion),
            (std::vector<std::pair<std::string, std::string>>{
                {"Powering", "Auto"}, {"Extra Burst", "Off"}, {"Preamplifier", "Auto"}, {"DiSEqC", "SAT B"}}));

  Elegir(V->Lista_Memos, "ANALIZ");
  EXPECT_EQ(Filas(V->Lista_Parametros),
            (std::vector<std::pair<std::string, std::string>>{
                {"BW (MHz)", "Auto"}, {"Symbol Rate", "6875"}, {"Spect. Invr", "On"}, {"Modulation", "256 QAM"}}));

  // An FM memory: band 2, by frequency, its powering from the satellite table, no plans.
  Elegir(V->Lista_Memos, "FM");
  EXPECT_EQ(V->Label_Plan->text(), "---");
  EXPECT_EQ(V->Label_Canal->text(), "95.00");
  EXPECT_EQ(V->Label_Analogico->text(), "Radio FM");
  EXPECT_EQ(Filas(V->Lista_Alimentacion)[0].second, "13V 22KHz");
  EXPECT_EQ(V->Lista_Parametros->topLevelItemCount(), 0);
  V->Cargar_Planes();
  EXPECT_EQ(V->ListView_Planes->topLevelItemCount(), 0);
  EXPECT_TRUE(V->ListView_Planes->selectedItems().isEmpty());

  // A type the panel has no row for: only the caption of the unknown configuration.
  Elegir(V->Lista_Memos, "DIGSAT");
  EXPECT_TRUE(V->Panel_Frec->isHidden());
  EXPECT_TRUE(V->Panel_Medidas->isHidden());
  EXPECT_EQ(V->Label_Configuracion->text(), "Unknown configuration");
  Elegir(V->Lista_Memos, "QAM");
  EXPECT_FALSE(V->Panel_Medidas->isHidden());
  EXPECT_EQ(Filas(V->Lista_Parametros).size(), 6u);

  // The plan chooser of a memory tuned by channel selects its plan; the channel list its plan's.
  Elegir(V->Lista_Memos, "DVBT");
  V->Cargar_Planes();
  EXPECT_EQ(Captions(V->ListView_Planes), (std::vector<std::string>{"EUROPA", "MIO"}));
  ASSERT_EQ(V->ListView_Planes->selectedItems().size(), 1);
  EXPECT_EQ(V->ListView_Planes->selectedItems()[0]->text(0), "EUROPA");
  V->Cargar_Canales();
  EXPECT_EQ(Captions(V->ListView_Canales), (std::vector<std::string>{"C0", "C1", "C2"}));
  EXPECT_EQ(V->Modificada, 0);
}

TEST_F(Ventana_Memorias, CambiarASateliteConYSinPlanesDeSatelite) {
  ASSERT_NE(Abrir(Memorias_Prueba(), {}), nullptr);
  Elegir(V->Lista_Memos, "DVBT");
  V->Sel_BandaExecute();
  EXPECT_FALSE(V->Panel_Sel_Banda->isHidden());
  V->Escribe_SateliteExecute();
  EXPECT_TRUE(V->Panel_Sel_Banda->isHidden());
  EXPECT_EQ(V->Label_Plan->text(), "ASTRA");
  EXPECT_EQ(V->Label_Canal->text(), "C0");
  EXPECT_EQ(uint32_t{V->Memorias[V->Memoria_Actual].Frecuencia}, 1100000u);
  EXPECT_EQ(V->Label_Analogico->text(), "Analog");
  EXPECT_EQ(V->Modificada, 1);

  Conjunto_Prueba terrestres = Conjunto_Dos_Bancos();
  terrestres.planes.pop_back();
  TearDown();
  SetUp();
  ASSERT_NE(Abrir(Memorias_Prueba(), {}, Store_De(terrestres)), nullptr);
  Elegir(V->Lista_Memos, "DVBT");
  V->Escribe_SateliteExecute();
  EXPECT_EQ(V->Label_Plan->text(), "---");
  EXPECT_EQ(V->Label_Canal->text(), "10700.00");
  EXPECT_TRUE(V->RadioButton_Freq->isChecked());

  V->Escribe_FMExecute();
  EXPECT_EQ(V->Label_Canal->text(), "95.00");
  V->Escribe_TerrestreExecute();
  EXPECT_EQ(V->Label_Canal->text(), "455.00");
}

TEST_F(Ventana_Memorias, BorrarUnaMemoriaLaQuitaDeLasMacrosYBorraLasVacias) {
  ASSERT_NE(Abrir(Memorias_Prueba(), Macros_Prueba()), nullptr);
  EXPECT_EQ(Captions(V->Lista_Macros), (std::vector<std::string>{"MAC A", "MAC B", "MAC C", "VACIA"}));
  EXPECT_EQ(Miembros(), (std::vector<std::string>{"DVBC", "DVBT"}));

  // No keeps the memory, yet marks the window changed.
  Elegir(V->Lista_Memos, "DVBC");
  Guion.Responder(Respuesta_Dialogo::No);
  V->BitBtn6->click();
  EXPECT_EQ(Guion.Ultima().titulo, "Confirmacion");
  EXPECT_EQ(Guion.Ultima().texto, Mensajes_Memos[Msg_Memoria_En_Macros]);
  EXPECT_EQ(Guion.Ultima().botones, Botones_Dialogo::Si_No);
  EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Pregunta);
  EXPECT_EQ(V->Num_Memorias, 8);
  EXPECT_EQ(V->Modificada, 1);

  Guion.Responder(Respuesta_Dialogo::Si);
  QTest::keyClick(V->Lista_Memos, Qt::Key_Delete);
  EXPECT_EQ(Captions(V->Lista_Memos),
            (std::vector<std::string>{"ANALIZ", "ANALOG", "DIGSAT", "DVBS", "DVBT", "FM", "QAM"}));
  EXPECT_EQ(V->Lista_Memos->currentItem()->text(0), "ANALIZ");
  // MAC B and MAC C, side by side, held only DVBC; VACIA held nothing.
  EXPECT_EQ(Captions(V->Lista_Macros), std::vector<std::string>{"MAC A"});
  EXPECT_EQ(Ids_Miembros(0), std::vector<uint16_t>{1});
  EXPECT_EQ(uint16_t{V->Macros[0].Memorias[1]}, 255);
  EXPECT_EQ(Miembros(), std::vector<std::string>{"DVBT"});

  // A memory in no macro goes without a question; its id is the next one handed out.
  const size_t preguntas = Guion.Llamadas().size();
  Elegir(V->Lista_Memos, "ANALOG");
  V->BitBtn6->click();
  EXPECT_EQ(Guion.Llamadas().size(), preguntas);
  EXPECT_EQ(V->BuscaIdMemoLibre(), 0);
}

TEST_F(Ventana_Memorias, BorrarLaUnicaMemoria) {
  ASSERT_NE(Abrir({Memoria("SOLA", 3, 0, Terrestre)}, {{"MAC 000", 0, {3}, {0, 0}}}), nullptr);
  Guion.Responder(Respuesta_Dialogo::Si);
  V->BitBtn6->click();
  EXPECT_EQ(V->Num_Memorias, 0);
  EXPECT_EQ(V->Num_Macros, 0);
  EXPECT_TRUE(V->Panel3->isHidden());
  EXPECT_FALSE(V->BorrarMemo->isEnabled());
  EXPECT_FALSE(V->BitBtn6->isEnabled());
  V->BorrarMemoExecute();
  EXPECT_EQ(Mensajes().back(), "No memory selected");
  V->AnadirMacroExecute();
  EXPECT_EQ(Mensajes().back(), "There are no memories in the list");
}

TEST_F(Ventana_Memorias, AnadirYEditarMacros) {
  ASSERT_NE(Abrir(Memorias_Prueba(), {}), nullptr);
  V->MemosMacros->setCurrentIndex(1);
  V->SpeedButton5->click();
  // "MAC 000", last in the list until its Ok, marked as being edited.
  EXPECT_EQ(Captions(V->Lista_Macros), std::vector<std::string>{"MAC 000"});
  EXPECT_EQ(V->Macros[0].Id, 0);
  EXPECT_FALSE(V->Panel5->isHidden());
  EXPECT_FALSE(V->BitBtn7->isEnabled());
  EXPECT_FALSE(V->Panel1->isEnabled());
  EXPECT_EQ(V->Lista_MemosTotal->topLevelItemCount(), 8);
  EXPECT_EQ(V->Modificada, 1);

  // Members in the order of the memory list, whatever the order of the ticks.
  Marcar("QAM");
  Marcar("ANALOG");
  EXPECT_TRUE(V->BitBtn7->isEnabled());
  V->BitBtn7->click();
  EXPECT_TRUE(V->Panel5->isHidden());
  EXPECT_EQ(Ids_Miembros(0), (std::vector<uint16_t>{0, 7}));
  EXPECT_EQ(Miembros(), (std::vector<std::string>{"ANALOG", "QAM"}));
  EXPECT_TRUE(V->AnadirMacro->isEnabled());

  // A second one copies the last macro but for its name, id and members; Ok with nothing ticked
  // keeps it, empty.
  V->Macros[0].Reservado[0] = 0x5A;
  V->AnadirMacroExecute();
  EXPECT_EQ(Captions(V->Lista_Macros), (std::vector<std::string>{"MAC 000", "MAC 001"}));
  EXPECT_EQ(V->Macros[1].Id, 1);
  EXPECT_EQ(V->Macros[1].Reservado[0], 0x5A);
  V->BitBtn7->setEnabled(true);
  V->BitBtn7->click();
  EXPECT_EQ(V->Macros[1].Num_Memorias, 0);
  for (int k = 0; k < 250; ++k) ASSERT_EQ(uint16_t{V->Macros[1].Memorias[k]}, 255) << k;

  // Editing ticks the members; Ok sorts the macros and keeps the edited one selected.
  V->Macros[1].Nombre[0] = 'A';  // "AAC 001" sorts first once the Ok sorts
  Elegir(V->Lista_Macros, "MAC 000");
  V->EditarMacroExecute();
  EXPECT_EQ(V->Lista_MemosTotal->topLevelItem(1)->checkState(0), Qt::Checked);  // ANALOG
  EXPECT_EQ(V->Lista_MemosTotal->topLevelItem(7)->checkState(0), Qt::Checked);  // QAM
  Marcar("QAM", false);
  Marcar("FM");
  V->BitBtn7->click();
  EXPECT_EQ(Captions(V->Lista_Macros), (std::vector<std::string>{"AAC 001", "MAC 000"}));
  EXPECT_EQ(V->Lista_Macros->currentItem()->text(0), "MAC 000");
  EXPECT_EQ(Ids_Miembros(1), (std::vector<uint16_t>{0, 4}));
}

TEST_F(Ventana_Memorias, LaMacroEnEdicionSobreviveACambiosDeLasMemorias) {
  ASSERT_NE(Abrir(Memorias_Prueba(), Macros_Prueba()), nullptr);
  V->MemosMacros->setCurrentIndex(1);
  V->AnadirMacroExecute();
  Marcar("QAM");
  // On the memories page meanwhile: DVBC goes (and with it the macros left empty), ANALOG is
  // renamed to the end of the list.
  V->MemosMacros->setCurrentIndex(0);
  Elegir(V->Lista_Memos, "DVBC");
  Guion.Responder(Respuesta_Dialogo::Si);
  V->BorrarMemoExecute();
  Elegir(V->Lista_Memos, "ANALOG");
  V->EditarNombreMemoExecute();
  V->Edit_NombreMemo->setText("ZANALOG");
  V->BitBtn10Click();
  V->MemosMacros->setCurrentIndex(1);
  EXPECT_EQ(V->Lista_Macros->currentItem()->text(0), "MAC 000");
  Marcar("ZANALOG");
  V->BitBtn7->click();
  const int i = Macro("MAC 000");
  ASSERT_LT(i, V->Num_Macros);
  EXPECT_EQ(Ids_Miembros(i), (std::vector<uint16_t>{7, 0}));
  EXPECT_EQ(Captions(V->Lista_Macros), (std::vector<std::string>{"MAC 000", "MAC A"}));
}

TEST_F(Ventana_Memorias, RenombrarMemoriasYMacros) {
  ASSERT_NE(Abrir(Memorias_Prueba(), Macros_Prueba()), nullptr);
  Elegir(V->Lista_Memos, "DVBT");
  V->BitBtn9->click();
  EXPECT_FALSE(V->Panel_NombreMemo->isHidden());
  EXPECT_EQ(V->Edit_NombreMemo->text(), "DVBT");
  EXPECT_EQ(V->Modificada, 1);

  // Typed keys: lower case to upper, only digits, capitals and blanks, at most 7.
  V->Edit_NombreMemo->clear();
  QTest::keyClicks(V->Edit_NombreMemo, "ab-c.9");
  QKeyEvent acento(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\u00E9"));
  QApplication::sendEvent(V->Edit_NombreMemo, &acento);
  QTest::keyClick(V->Edit_NombreMemo, Qt::Key_Return);
  QTest::keyClicks(V->Edit_NombreMemo, "/x yz12");
  EXPECT_EQ(V->Edit_NombreMemo->text(), "ABC9X Y");
  V->Edit_NombreMemo->setText("p.q");  // pasted
  emit V->Edit_NombreMemo->textEdited(V->Edit_NombreMemo->text());
  EXPECT_EQ(V->Edit_NombreMemo->text(), "PQ");

  const struct {
    const char* nombre;
    const char* mensaje;  // empty when accepted
  } memorias[] = {{"", "This field cannot be empty"},
                  {"DVBC", "Memory name already in use. Please enter another name."},
                  {"dvbc", ""},    // case counts
                  {"dvbc", ""},    // its own name
                  {"MAC A", ""}};  // a macro's name is no memory's
  for (const auto& c : memorias) {
    SCOPED_TRACE(c.nombre);
    const size_t antes = Mensajes().size();
    V->EditarNombreMemoExecute();
    V->Edit_NombreMemo->setText(c.nombre);
    V->BitBtn10->click();
    if (*c.mensaje) {
      ASSERT_EQ(Mensajes().size(), antes + 1);
      EXPECT_EQ(Mensajes().back(), c.mensaje);
      EXPECT_FALSE(V->Panel_NombreMemo->isHidden());
    } else {
      EXPECT_EQ(Mensajes().size(), antes);
      EXPECT_TRUE(V->Panel_NombreMemo->isHidden());
      EXPECT_LT(V->Busca_Memo(c.nombre), V->Num_Memorias);
      Elegir(V->Lista_Memos, c.nombre);
    }
    EXPECT_TRUE(V->BorrarMemo->isEnabled());
  }
  EXPECT_EQ(Captions(V->Lista_Memos).back(), "QAM");
  EXPECT_EQ(Captions(V->Lista_Memos)[6], "MAC A");

  V->MemosMacros->setCurrentIndex(1);
  const struct {
    const char* nombre;
    const char* mensaje;
  } macros[] = {{"", "This field cannot be empty"},
                {"MAC A", "Macromeasure name already in use. Please enter another name."},
                {"MAC B", ""},
                {"ZZ", ""}};
  for (const auto& c : macros) {
    SCOPED_TRACE(c.nombre);
    Elegir(V->Lista_Macros, "MAC B");
    const size_t antes = Mensajes().size();
    V->SpeedButton9->click();
    EXPECT_FALSE(V->Lista_Macros->isEnabled());
    V->Edit_NombreMacro->setText(c.nombre);
    V->BitBtn11->click();
    EXPECT_EQ(Mensajes().size(), antes + (*c.mensaje ? 1 : 0));
    if (*c.mensaje) {
      EXPECT_EQ(Mensajes().back(), c.mensaje);
    }
    EXPECT_TRUE(V->Lista_Macros->isEnabled());
    EXPECT_TRUE(V->AnadirMacro->isEnabled());
  }
  EXPECT_EQ(Captions(V->Lista_Macros), (std::vector<std::string>{"MAC A", "MAC C", "VACIA", "ZZ"}));
}

TEST_F(Ventana_Memorias, UnaMacroTomaComoMucho250Memorias) {
  std::vector<Memoria_Prueba> memorias;
  for (int i = 0; i < 255; ++i) {
    char nombre[8];
    std::snprintf(nombre, sizeof nombre, "M%03d", i);
    memorias.push_back(Memoria(nombre, uint16_t(i), 0, Terrestre));
  }
  ASSERT_NE(Abrir(memorias, {}), nullptr);
  V->MemosMacros->setCurrentIndex(1);
  V->AnadirMacroExecute();
  EXPECT_EQ(V->BitBtn8->text(), "Select all");
  V->BitBtn8->click();
  EXPECT_EQ(Mensajes().back(), "The maximun number of memories in each macromeasure is 250");
  EXPECT_EQ(V->BitBtn8->text(), "Cancel selection");
  EXPECT_EQ(V->Lista_MemosTotal->topLevelItem(249)->checkState(0), Qt::Checked);
  EXPECT_EQ(V->Lista_MemosTotal->topLevelItem(250)->checkState(0), Qt::Unchecked);

  // A 251st tick takes back the last tick in list order, not the one just made.
  const size_t mensajes = Mensajes().size();
  Marcar("M100", false);
  Marcar("M252");
  EXPECT_EQ(Mensajes().size(), mensajes);
  Marcar("M100");
  EXPECT_EQ(Mensajes().size(), mensajes + 1);
  EXPECT_EQ(V->Lista_MemosTotal->topLevelItem(100)->checkState(0), Qt::Checked);
  EXPECT_EQ(V->Lista_MemosTotal->topLevelItem(252)->checkState(0), Qt::Unchecked);
  V->BitBtn7->click();
  ASSERT_EQ(V->Macros[0].Num_Memorias, 250);
  EXPECT_EQ(uint16_t{V->Macros[0].Memorias[100]}, 100);
  EXPECT_EQ(uint16_t{V->Macros[0].Memorias[249]}, 249);

  // Cancel selection clears every tick and leaves Ok available.
  V->EditarMacroExecute();
  V->BitBtn8->click();
  EXPECT_EQ(V->BitBtn8->text(), "Select all");
  V->BitBtn8->click();
  EXPECT_EQ(V->BitBtn8->text(), "Cancel selection");
  V->BitBtn8->click();
  EXPECT_TRUE(V->BitBtn7->isEnabled());
  V->BitBtn7->click();
  EXPECT_EQ(V->Macros[0].Num_Memorias, 0);
}

TEST_F(Ventana_Memorias, AnadirMacroSeApagaCon128) {
  auto con_macros = [](int n) {
    std::vector<Macro_Prueba> m;
    for (int i = 0; i < n; ++i) {
      char nombre[8];
      std::snprintf(nombre, sizeof nombre, "X%03d", i);
      m.push_back({nombre, uint8_t(i), {0}, {0, 0}});
    }
    return m;
  };
  const std::vector<Memoria_Prueba> una = {Memoria("UNA", 0, 0, Terrestre)};

  // At 100 an Ok leaves it on, so a 101st can come; its Ok turns it off; a rename turns it on.
  ASSERT_NE(Abrir(una, con_macros(100)), nullptr);
  V->MemosMacros->setCurrentIndex(1);
  V->EditarMacroExecute();
  V->BitBtn7->click();
  EXPECT_TRUE(V->AnadirMacro->isEnabled());
  V->AnadirMacroExecute();
  V->BitBtn7->setEnabled(true);
  V->BitBtn7->click();
  EXPECT_EQ(V->Num_Macros, 101);
  EXPECT_FALSE(V->AnadirMacro->isEnabled());
  V->EditarNombreMacroExecute();
  V->BitBtn11->click();
  EXPECT_TRUE(V->AnadirMacro->isEnabled());

  // At 128 nothing turns it on, not a rename either.
  TearDown();
  SetUp();
  ASSERT_NE(Abrir(una, con_macros(128)), nullptr);
  EXPECT_EQ(V->Num_Macros, 124);  // the download takes the first 124 macro slots
  for (int i = 124; i < 128; ++i) {
    V->AnadirMacroExecute();
    V->BitBtn7->setEnabled(true);
    V->BitBtn7->click();
  }
  EXPECT_EQ(V->Num_Macros, 128);
  EXPECT_FALSE(V->AnadirMacro->isEnabled());
  V->EditarNombreMacroExecute();
  V->BitBtn11->click();
  EXPECT_FALSE(V->AnadirMacro->isEnabled());
  V->AnadirMacroExecute();
  EXPECT_EQ(V->Num_Macros, 128);
  // A delete, by key, frees a place.
  V->Lista_Macros->setFocus();
  QTest::keyClick(V->Lista_Macros, Qt::Key_Backspace);
  EXPECT_EQ(V->Num_Macros, 127);
  EXPECT_TRUE(V->AnadirMacro->isEnabled());
}

TEST_F(Ventana_Memorias, CambioDePaginaEligeLaPrimeraOLaQueSeEdita) {
  ASSERT_NE(Abrir(Memorias_Prueba(), Macros_Prueba()), nullptr);
  Elegir(V->Lista_Memos, "QAM");
  V->MemosMacros->setCurrentIndex(1);
  Elegir(V->Lista_Macros, "MAC C");
  V->MemosMacros->setCurrentIndex(0);
  EXPECT_EQ(V->Lista_Memos->currentItem()->text(0), "ANALIZ");
  V->MemosMacros->setCurrentIndex(1);
  EXPECT_EQ(V->Lista_Macros->currentItem()->text(0), "MAC A");
  Elegir(V->Lista_Macros, "MAC C");
  V->EditarMacroExecute();
  V->MemosMacros->setCurrentIndex(0);
  V->MemosMacros->setCurrentIndex(1);
  EXPECT_EQ(V->Lista_Macros->currentItem()->text(0), "MAC C");
  EXPECT_EQ(V->Macro_Actual, 2);
}
