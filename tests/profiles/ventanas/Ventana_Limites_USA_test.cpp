#include "Unit_limites_USA.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "Barra_Umbral.h"
#include "Busqueda_Puerto.h"
#include "Cargar_Limites.h"
#include "Edits_Limites.h"
#include "Entorno_Limites.h"
#include "Entorno_Medidor.h"
#include "Fichero_Ini.h"
#include "Imagen_Perfil.h"
#include "Imagenes_Identidad.h"
#include "Limites_Ordenados.h"
#include "Paginas_Esperadas.h"
#include "Prueba_Editor.h"
#include "Prueba_Editor_Medidor.h"
#include "Tablas_Editores.h"
#include "Unit_limites.h"

namespace {

using Ventana_USA_Prueba = Prueba_Editor<TVentana_Limites_USA, Juego_Limites::USA>;

// ---- The window as built ----

// The pages of every profile with their measurement panels in reading order, captions, edits,
// markers and zones, as this editor's design gives them.
TEST_F(Ventana_USA_Prueba, PaginasMedidasYControlesDeCadaPerfil) {
  Crear();
  const std::vector<Pagina_Esperada> paginas = {
      {"Analog Terrestrial", {"TabSheet1", "TabSheet1_1", "TabSheet1_2", "TabSheet1_3"},
       {{"Nivel_Analogico_Terrestre", "Level"}, {"VA_Analogico_Terrestre", "V/A"}, {"CN_Analogico_Terrestre", "C/N"},
        {"SN_Analogico_Terrestre", "C/N Line"}}},
      {"Analog Satellite", {"TabSheet2", "TabSheet2_1", "TabSheet2_2", "TabSheet2_3"},
       {{"Nivel_Analogico_Satelite", "Level"}, {"CN_Analogico_Satelite", "C/N"}}},
      {"RadioFM", {"TabSheet3", "TabSheet3_1", "TabSheet3_2", "TabSheet3_3"}, {{"Nivel_FM", "Level"}}},
      {"QAM", {"TabSheet6", "TabSheet6_1", "TabSheet6_2", "TabSheet6_3"},
       {{"Potencia_DVBC", "Power"}, {"CN_DVBC", "C/N (1)"}, {"CBER_DVBC", "CBER"}, {"MER_DVBC", "MER"}}},
      {"ATSC", {"TabSheet5", "TabSheet5_1", "TabSheet5_2", "TabSheet5_3"},
       {{"Potencia_DVBT", "Power"}, {"CN_DVBT", "C/N"}, {"CBER_DVBT", "VBER"}, {"SNR_DVBT", "SNR"}}},
      {"DVBS/DSS", {"DVBS", "TabSheet7_1", "DVBS_2", "TabSheet7_3"},
       {{"Potencia_DVBS", "Power"}, {"CN_DVBS", "C/N"}, {"CBER_DVBS", "CBER"}, {"MER_DVBS", "MER"}, {"VBER_DVBS", "VBER"}}},
      {"DVB-S2", {"TabSheet8", "TabSheet8_1", "TabSheet8_2", "TabSheet8_3"},
       {{"Potencia_DVBS2", "Power"}, {"CN_DVBS2", "C/N"}, {"LM_DVBS2", "Link Margin"}, {"CBER_DVBS2", "CBER"},
        {"CHBER_DVBS2", "CHBER", "BCHBER"}, {"MER_DVBS2", "MER"}}},
      {"8PSK", {"PSK8", "TabSheet9_1", "TabSheet7", "TabSheet10"},
       {{"Potencia_PSK8", "Power"}, {"CN_PSK8", "C/N"}, {"VBER_PSK8", "VBER"}, {"SNR_PSK8", "SNR (1)"}}},
      {"CTB/CSO/HUM", {"TabSheet4", "TabSheet9", "TabSheet11", "TabSheet12"}, {{"CTB", "CTB"}, {"CSO", "CSO"}, {"HUM", "HUM"}}},
  };

  // Every profile opens on QAM.
  const auto [edits, edits_ber] = Comprobar_Paginas(*ventana, paginas, 3);
  EXPECT_EQ(edits, 336);
  EXPECT_EQ(edits_ber, 56);
  EXPECT_EQ(Textos_Edits().size(), 336u);
}

// The window itself: an ordinary window of its size, four named profile tabs, its texts as the
// language file holds them (not translated, no font change for Russian).
TEST_F(Ventana_USA_Prueba, VentanaYTextos) {
  Crear();
  EXPECT_EQ(ventana->windowTitle(), "Quality Parameter Profiles...");
  // Its design size where the screen holds it; on a smaller screen as tall as the screen's free
  // area allows, its middle part scrolling.
  if (QGuiApplication::primaryScreen()->availableGeometry().height() >= 961 + 40) {
    EXPECT_EQ(ventana->size(), QSize(689, 961));
  } else {
    EXPECT_LE(ventana->height() + 30, QGuiApplication::primaryScreen()->availableGeometry().height());
    EXPECT_GE(ventana->width(), 689);
    EXPECT_NE(ventana->findChild<QScrollArea*>("Desplazable"), nullptr);
  }
  EXPECT_FALSE(ventana->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(ventana->windowFlags() & Qt::CustomizeWindowHint);  // the usual frame, sizeable
  EXPECT_EQ(ventana->Edit_Nombre_Activo, ventana->Edit_Nombre[0]);
  ASSERT_EQ(ventana->PageControl1->count(), 4);
  for (int p = 0; p < Num_Perfiles; ++p) {
    EXPECT_EQ(ventana->PageControl1->tabText(p).toStdString(), Nombres[size_t(p)]);
    EXPECT_EQ(ventana->Edit_Nombre[p]->text().toStdString(), Nombres[size_t(p)]);
  }
  EXPECT_EQ(ventana->PageControl1->currentIndex(), 0);
  struct {
    QToolButton* boton;
    const char* texto;
  } botones[] = {
      {ventana->SpeedButton15, "Import profiles from file"}, {ventana->SpeedButton14, "Export profiles to a file"},
      {ventana->SpeedButton16, "Download profiles from the meter"}, {ventana->SpeedButton17, "Load profiles to the meter"},
      {ventana->SpeedButton2, "OK"}, {ventana->SpeedButton11, "Cancel"},
      {ventana->Boton_Toma[2], "Restore default outlet profile"}, {ventana->Boton_Cabecera[3], "Restore default headend profile"},
  };
  for (const auto& b : botones) EXPECT_EQ(b.boton->text().toStdString(), b.texto);
  EXPECT_EQ(ventana->Label_Unidades->text(), "Units");
  EXPECT_EQ(ventana->Label7->text(), "Select");
  EXPECT_EQ(ventana->Label_Nombre[1]->text(), "Profile name");

  // Russian: the texts as the language file holds them, the fonts as designed.
  ventana.reset();
  carpeta.Escribir("Idioma.ini", "[Nivel]\r\nru=Uroven\r\n[Potencia]\r\nru=Moshchnost\r\n");
  Codigo_Idioma = "ru";
  const QFont antes = QApplication::font();
  Crear();
  EXPECT_EQ(ventana->Titulo_Medida("Nivel_FM", 1)->text(), "Uroven");
  EXPECT_EQ(ventana->Titulo_Medida("Potencia_PSK8", 2)->text(), "Moshchnost");
  EXPECT_EQ(ventana->Titulo_Medida("Potencia_PSK8", 2)->font(), antes);
  EXPECT_EQ(ventana->SpeedButton2->font().family(), antes.family());
}

// The European and the North-American editor are one window with two sets of tables: apart from
// what their pages hold, they have the same controls under the same names; on each page stand
// exactly the measurement panels its tables give, in the tables' order.
TEST_F(Ventana_USA_Prueba, LosDosEditoresSoloDifierenEnSusTablas) {
  Crear();
  TVentana_Limites europea(nullptr);
  auto marco = [](const Ventana_Editor_Limites& v) {
    // Every named object outside the inner pages, with its class.
    std::set<std::pair<std::string, std::string>> nombres;
    std::vector<QWidget*> paginas;
    for (QTabWidget* c : v.ControlBarras)
      for (int k = 0; k < c->count(); ++k) paginas.push_back(c->widget(k));
    for (QObject* o : v.findChildren<QObject*>()) {
      // Qt's own parts of a control (qt_scrollarea_viewport...) are no controls of the window.
      if (o->objectName().isEmpty() || o->objectName().startsWith("qt_")) continue;
      auto* w = qobject_cast<QWidget*>(o);
      const bool en_pagina = w && std::any_of(paginas.begin(), paginas.end(),
                                              [w](QWidget* p) { return p == w || p->isAncestorOf(w); });
      if (!en_pagina) nombres.insert({o->objectName().toStdString(), o->metaObject()->className()});
    }
    return nombres;
  };
  const auto usa = marco(*ventana), eu = marco(europea);
  std::vector<std::pair<std::string, std::string>> distintos;
  std::set_symmetric_difference(usa.begin(), usa.end(), eu.begin(), eu.end(), std::back_inserter(distintos));
  for (const auto& [nombre, clase] : distintos) ADD_FAILURE() << "solo en uno: " << nombre << " (" << clase << ")";
  EXPECT_GT(usa.size(), 40u);

  const std::pair<const Ventana_Editor_Limites*, const Tablas_Editor*> editores[] = {
      {ventana.get(), &Tablas_Norteamericanas()}, {&europea, &Tablas_Europeas()}};
  for (const auto& [v, tablas] : editores) {
    SCOPED_TRACE(v->objectName().toStdString());
    EXPECT_TRUE(Tablas_Coherentes(*tablas));
    for (int p = 0; p < Num_Perfiles; ++p) {
      for (int k = 0; k < Num_Paginas_Editor; ++k) {
        std::vector<std::pair<int, std::string>> esperados;
        for (const Barra_Editor& b : tablas->barras)
          if (b.pagina == k) esperados.push_back({b.orden, "Panel_" + std::string(b.medida) + Sufijo(p)});
        std::sort(esperados.begin(), esperados.end());
        QWidget* hoja = v->ControlBarras[size_t(p)]->widget(k);
        EXPECT_EQ(hoja->objectName().toStdString(), tablas->paginas[size_t(k)].hojas[size_t(p)]);
        std::vector<QWidget*> paneles;
        for (QWidget* w : hoja->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
          if (w->objectName().startsWith("Panel_")) paneles.push_back(w);
        std::sort(paneles.begin(), paneles.end(), [](QWidget* a, QWidget* b) {
          return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        ASSERT_EQ(paneles.size(), esperados.size()) << "pagina " << k;
        for (size_t i = 0; i < paneles.size(); ++i)
          EXPECT_EQ(paneles[i]->objectName().toStdString(), esperados[i].second);
      }
    }
  }
}

// ---- Filling and the level unit ----

TEST_F(Ventana_USA_Prueba, TextosDeLasEditsEnCadaUnidad) {
  Tipo_Limites l = Limites_En_Orden();
  l.QAM_CN_OK[1] = 190;
  l.QAM_MER_OK[1] = 280;
  l.ATSC_SNR_KO[2] = 150;
  l.ATSC_VBER_KO[3] = 420;
  l.AnalogicoT_Nivel_KO_MIN[1] = 470;
  l.COFDM_CN_OK[2] = 333;
  l.DigitalT_Potencia_OK_MAX[2] = 655;
  l.QPSK_Potencia_KO_MIN[3] = 0;
  l.QPSK_CN_KO[0] = 77;
  l.PSK8_SNR_OK[3] = 181;
  Escribir_Configuracion(l);
  Crear();
  struct {
    const char* edit;
    std::array<const char*, 3> textos;  // dBuV, dBmV, dBm
  } casos[] = {
      {"Edit_CN_DVBC_OK_1", {"28.0", "28.0", "28.0"}},
      {"Edit_MER_DVBC_OK_1", {"28.0", "28.0", "28.0"}},
      {"Edit_SNR_DVBT_KO_2", {"15.0", "15.0", "15.0"}},
      {"Edit_CBER_DVBT_KO_3", {"2.0E-4", "2.0E-4", "2.0E-4"}},
      {"Edit_Nivel_Analogico_Terrestre_KO_MIN_1", {"47.0", "-13.0", "-61.7"}},
      {"Edit_CN_DVBT_OK_2", {"33.3", "33.3", "33.3"}},
      {"Edit_Potencia_DVBT_OK_MAX_2", {"65.5", "5.5", "-43.2"}},
      {"Edit_Potencia_DVBC_OK_MAX_2", {"65.5", "5.5", "-43.2"}},
      {"Edit_Potencia_DVBS_KO_MIN_3", {"0.0", "-60.0", "-108.8"}},
      {"Edit_Potencia_DVBS2_KO_MIN_3", {"0.0", "-60.0", "-108.8"}},
      {"Edit_Potencia_PSK8_KO_MIN_3", {"0.0", "-60.0", "-108.8"}},
      {"Edit_CN_DVBS_KO", {"7.7", "7.7", "7.7"}},
      {"Edit_CN_PSK8_KO", {"7.7", "7.7", "7.7"}},
      {"Edit_SNR_PSK8_OK_3", {"18.1", "18.1", "18.1"}},
  };
  for (int unidad : {0, 1, 2, 0}) {
    SCOPED_TRACE("unidad " + std::to_string(unidad));
    emit ventana->ComboBox_Unidades->activated(unidad);
    EXPECT_EQ(Indice_Unidades, unidad);
    for (const auto& c : casos) EXPECT_EQ(T(c.edit), c.textos[size_t(unidad)]) << c.edit;
  }
  // A dBmV meter: activating shows its unit, and the level edits are in it.
  Indice_Unidades = 1;
  ventana.reset();
  Crear();
  ventana->FormActivate();
  EXPECT_EQ(ventana->ComboBox_Unidades->currentText(), "dBmV");
  EXPECT_EQ(T("Edit_Nivel_Analogico_Terrestre_KO_MIN_1"), "-13.0");
}

// Whatever the unit, OK gives back every stored integer, also after the pages that share limits
// have copied them into each other back and forth.
TEST_F(Ventana_USA_Prueba, AceptarDevuelveLosMismosValoresEnCadaUnidad) {
  for (int unidad : {0, 1, 2}) {
    SCOPED_TRACE("unidad " + std::to_string(unidad));
    Indice_Unidades = unidad;
    Escribir_Configuracion(Limites_En_Orden());
    Crear();
    const Tipo_Limites esperado = Limites_Configuracion;
    ventana->show();
    for (int p = 0; p < Num_Perfiles; ++p)
      for (int pagina : {4, 3, 5, 7, 6, 7, 5, 8}) ventana->ControlBarras[size_t(p)]->setCurrentIndex(pagina);
    ventana->SpeedButton2Click();
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_EQ(Limites_Configuracion, esperado);
    EXPECT_EQ(Fichero_Ini(Fichero_Configuracion).Leer_Texto("Limites", "Zona", ""), "USA");
    ASSERT_TRUE(Poner_Limites_En_Vigor());
    EXPECT_EQ(Limites_Configuracion, esperado);
    EXPECT_EQ(Nombres_Perfiles, Nombres);
    EXPECT_TRUE(Mensajes().empty());
  }
}

// Cancel needs no undo; OK stays open when it cannot save; OK checks only the first name.
TEST_F(Ventana_USA_Prueba, MostrarCancelarYAceptar) {
  Crear();
  const std::string ajustes = carpeta.Leer("Configuracion.ini");
  ventana->show();
  Teclear_Intro(E("Edit_SNR_DVBT_OK_1"), "33");
  ventana->SpeedButton11Click();
  EXPECT_FALSE(ventana->isVisible());
  EXPECT_EQ(carpeta.Leer("Configuracion.ini"), ajustes);
  ventana->show();
  // Escape, from the edit that has the focus, is Cancel too.
  Teclear_Intro(E("Edit_SNR_DVBT_OK_1"), "44");
  QTest::keyClick(E("Edit_SNR_DVBT_OK_1"), Qt::Key_Escape);
  EXPECT_FALSE(ventana->isVisible());
  EXPECT_EQ(carpeta.Leer("Configuracion.ini"), ajustes);
  ventana->show();
  EXPECT_EQ(T("Edit_SNR_DVBT_OK_1"), Texto_Limite(Conversion_Limite::Relacion, Limites_Configuracion.ATSC_SNR_OK[1]));

  Teclear_Intro(E("Edit_SNR_DVBT_OK_1"), "33");
  const std::string antes = Fichero_Configuracion;
  Fichero_Configuracion = carpeta.Fichero("no/existe/Configuracion.ini");
  ventana->SpeedButton2Click();
  EXPECT_TRUE(ventana->isVisible());
  EXPECT_EQ(T("Edit_SNR_DVBT_OK_1"), "33.0");
  ASSERT_FALSE(Guion.Llamadas().empty());
  EXPECT_EQ(Guion.Ultima().texto, "The list of measurements could not be saved.  Access denied.");
  Fichero_Configuracion = antes;

  // A repeated third name typed and not left: OK checks only the first name, and saves.
  Guion.Limpiar();
  ventana->Edit_Nombre[2]->setText("TOMA2");
  ventana->SpeedButton2Click();
  EXPECT_FALSE(ventana->isVisible());
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_EQ(Limites_Configuracion.ATSC_SNR_OK[1], 330);
  EXPECT_EQ(Nombres_Perfiles[2], "TOMA2");
}

// ---- Built-in profiles ----

TEST_F(Ventana_USA_Prueba, PerfilesDeTomaYCabecera) {
  Crear();
  ventana->PageControl1->setCurrentIndex(1);
  const auto antes = Textos_Edits();
  const std::string ajustes = carpeta.Leer("Configuracion.ini");
  struct {
    const char* edit;
    const char* toma;
    const char* cabecera;
  } casos[] = {
      {"Edit_Nivel_Analogico_Terrestre_KO_MIN_1", "47", "47"},
      {"Edit_Nivel_Analogico_Terrestre_KO_MAX_1", "80", "120"},
      {"Edit_Potencia_DVBT_OK_MAX_1", "65", "115"},
      {"Edit_Potencia_DVBC_KO_MAX_1", "70", "120"},
      {"Edit_Potencia_PSK8_OK_MAX_1", "73", "105"},
      {"Edit_Potencia_PSK8_KO_MIN_1", "40", "40"},
      {"Edit_CN_DVBT_OK_1", "25", "25"},
      {"Edit_CBER_DVBT_KO_1", "2.0E-4", "2.0E-4"},
      {"Edit_CBER_DVBT_OK_1", "9.0E-5", "9.0E-5"},
      {"Edit_SNR_DVBT_KO_1", "20", "20"},
      {"Edit_CN_DVBC_KO_1", "24", "24"},
      {"Edit_CN_DVBC_OK_1", "28", "28"},
      {"Edit_CBER_DVBC_OK_1", "5.0E-5", "5.0E-5"},
      {"Edit_MER_DVBC_OK_1", "25", "25"},
      {"Edit_CN_PSK8_KO_1", "6", "6"},
      {"Edit_VBER_PSK8_KO_1", "2.0E-4", "2.0E-4"},
      {"Edit_SNR_PSK8_OK_1", "15", "15"},
      {"Edit_LM_DVBS2_KO_1", "1.5", "1.5"},
      {"Edit_HUM_KO_1", "5", "5"},
  };
  for (bool cabecera : {false, true}) {
    SCOPED_TRACE(cabecera ? "cabecera" : "toma");
    (cabecera ? ventana->Boton_Cabecera : ventana->Boton_Toma)[1]->click();
    for (const auto& c : casos) EXPECT_EQ(T(c.edit), cabecera ? c.cabecera : c.toma) << c.edit;
  }
  Indice_Unidades = 2;
  ventana->Boton_Toma[1]->click();
  EXPECT_EQ(T("Edit_Nivel_Analogico_Terrestre_KO_MIN_1"), "-61.75");
  // All 84 edits of that profile written, its bars with them; the others, the name and the settings alone.
  EXPECT_EQ(ventana->Barra("SNR_PSK8", 1)->Registro_Tres()->Valor_Marca1, 150);
  for (const auto& [edit, texto] : Textos_Edits()) {
    if (edit.ends_with("_1")) {
      EXPECT_NE(texto, antes.at(edit)) << edit;
    } else {
      EXPECT_EQ(texto, antes.at(edit)) << edit;
    }
  }
  EXPECT_EQ(ventana->Edit_Nombre[1]->text(), "CABECERA");
  EXPECT_EQ(carpeta.Leer("Configuracion.ini"), ajustes);
}

// ---- Limits that pages share ----

TEST_F(Ventana_USA_Prueba, UnaPotenciaDeQAMPasaAATSCYSeGuarda) {
  Crear();
  const auto antes = Textos_Edits();
  ventana->PageControl1->setCurrentIndex(2);
  Teclear_Intro(E("Edit_Potencia_DVBC_KO_MAX_2"), "75.0");
  EXPECT_EQ(T("Edit_Potencia_DVBT_KO_MAX_2"), "75.0");
  EXPECT_EQ(Control(Q("marca1_Potencia_DVBT_KO_MAX_2"))->y(), Control(Q("marca1_Potencia_DVBC_KO_MAX_2"))->y());
  EXPECT_EQ(ventana->Barra("Potencia_DVBT", 2)->Registro_Cinco()->Valor_Marca1, 750);
  for (const auto& [edit, texto] : Textos_Edits()) {
    const bool terrestre = edit == "Edit_Potencia_DVBC_KO_MAX_2" || edit == "Edit_Potencia_DVBT_KO_MAX_2";
    if (!terrestre) {
      EXPECT_EQ(texto, antes.at(edit)) << edit;
    }
  }
  ventana->SpeedButton2Click();
  EXPECT_EQ(Limites_Configuracion.DigitalT_Potencia_KO_MAX[2], 750);
  EXPECT_EQ(Fichero_Ini(Fichero_Configuracion).Leer_Texto("Limites", "DigitalT_Potencia_KO_MAX_2", ""), "750");
}

// The satellite pages share their powers, and DVBS/DSS and 8PSK their C/N, when a dragged marker
// is released: not while it moves, and typing a C/N carries nothing by itself.
TEST_F(Ventana_USA_Prueba, SoltarUnaMarcaDe8PSKCopiaPotenciasYCN) {
  Crear();
  Mostrar_Activa();
  ventana->ControlBarras[0]->setCurrentIndex(7);  // 8PSK
  Teclear_Intro(E("Edit_CN_PSK8_OK"), "25.0");
  Teclear_Intro(E("Edit_CN_PSK8_KO"), "11.0");
  const std::string cn_dvbs_ok = T("Edit_CN_DVBS_OK");
  EXPECT_NE(cn_dvbs_ok, "25.0");
  QWidget* ok_min = Control("marca3_Potencia_PSK8_OK_MIN");
  QWidget* dvbs = Control("marca3_Potencia_DVBS_OK_MIN");
  QWidget* dvbs2 = Control("marca3_Potencia_DVBS2_OK_MIN");
  const int fila = dvbs->y();
  const std::string texto = T("Edit_Potencia_DVBS_OK_MIN");
  QTest::mousePress(ok_min, Qt::LeftButton, {}, QPoint(20, 1));
  for (int paso : {-6, -14}) {
    SCOPED_TRACE(paso);
    const int y = ok_min->y();
    QTest::mouseMove(ok_min, QPoint(20, paso));
    ASSERT_NE(ok_min->y(), y);
    EXPECT_EQ(dvbs->y(), fila);
    EXPECT_EQ(T("Edit_Potencia_DVBS_OK_MIN"), texto);
    EXPECT_EQ(T("Edit_CN_DVBS_OK"), cn_dvbs_ok);
  }
  QTest::mouseRelease(ok_min, Qt::LeftButton, {}, QPoint(20, -14));
  EXPECT_NE(T("Edit_Potencia_PSK8_OK_MIN"), texto);
  for (QWidget* otra : {dvbs, dvbs2}) EXPECT_EQ(otra->y(), ok_min->y()) << otra->objectName().toStdString();
  EXPECT_EQ(T("Edit_Potencia_DVBS_OK_MIN"), T("Edit_Potencia_PSK8_OK_MIN"));
  EXPECT_EQ(T("Edit_Potencia_DVBS2_OK_MIN"), T("Edit_Potencia_PSK8_OK_MIN"));
  EXPECT_EQ(T("Edit_CN_DVBS_OK"), "25.0");
  EXPECT_EQ(T("Edit_CN_DVBS_KO"), "11.0");
  EXPECT_EQ(Control("marca1_CN_DVBS")->y(), Control("marca1_CN_PSK8")->y());
  // DVB-S2 keeps its own C/N.
  EXPECT_EQ(T("Edit_CN_DVBS2_OK"), Texto_Limite(Conversion_Limite::Relacion, Limites_Configuracion.DVBS2_CN_OK[0]));
}

// Leaving a page carries its group's limits: a C/N of 11.0 in every unit, a power in the unit in
// use; leaving ATSC touches no satellite page, and a page of no group carries nothing. Saving
// stores each group from the page each profile shows.
TEST_F(Ventana_USA_Prueba, AlDejarUnaPaginaYAlGuardar) {
  Crear();
  for (int unidad : {0, 1, 2}) {
    SCOPED_TRACE("unidad " + std::to_string(unidad));
    emit ventana->ComboBox_Unidades->activated(unidad);
    ventana->ControlBarras[2]->setCurrentIndex(5);  // DVBS/DSS
    E("Edit_CN_DVBS_KO_2")->setText("11");
    ventana->Barra("CN_DVBS", 2)->Modificar_Texto(2);
    EXPECT_NE(T("Edit_CN_PSK8_KO_2"), "11.0");
    ventana->ControlBarras[2]->setCurrentIndex(8);
    EXPECT_EQ(T("Edit_CN_PSK8_KO_2"), "11.0");
    EXPECT_EQ(ventana->Barra("CN_PSK8", 2)->Registro_Tres()->Valor_Marca2, 110);
  }
  emit ventana->ComboBox_Unidades->activated(1);
  const auto antes = Textos_Edits();
  ventana->ControlBarras[1]->setCurrentIndex(4);  // ATSC
  E("Edit_Potencia_DVBT_OK_MIN_1")->setText("-14.5");
  ventana->Barra("Potencia_DVBT", 1)->Modificar_Texto(3);
  ventana->ControlBarras[1]->setCurrentIndex(0);
  EXPECT_EQ(T("Edit_Potencia_DVBC_OK_MIN_1"), "-14.5");
  E("Edit_Nivel_FM_KO_MAX_1")->setText("99.9");  // typed, not applied
  ventana->ControlBarras[1]->setCurrentIndex(3);  // leaving a page of no group
  auto despues = Textos_Edits();
  despues["Edit_Nivel_FM_KO_MAX_1"] = antes.at("Edit_Nivel_FM_KO_MAX_1");
  for (const auto& [edit, texto] : despues)
    if (edit != "Edit_Potencia_DVBT_OK_MIN_1" && edit != "Edit_Potencia_DVBC_OK_MIN_1") {
      EXPECT_EQ(texto, antes.at(edit)) << edit;
    }
  E("Edit_Nivel_FM_KO_MAX_1")->setText(Q(antes.at("Edit_Nivel_FM_KO_MAX_1")));

  // Profile 3 shows 8PSK: its powers and C/N are stored as the satellite ones; profile 1 shows
  // QAM: its powers as the terrestrial ones.
  ventana->ControlBarras[3]->setCurrentIndex(7);
  E("Edit_Potencia_PSK8_KO_MIN_3")->setText("-50.1");
  ventana->Barra("Potencia_PSK8", 3)->Modificar_Texto(4);
  E("Edit_CN_PSK8_OK_3")->setText("22.2");
  ventana->Barra("CN_PSK8", 3)->Modificar_Texto(1);
  E("Edit_Potencia_DVBC_OK_MAX_1")->setText("12.3");
  ventana->Barra("Potencia_DVBC", 1)->Modificar_Texto(2);
  ventana->SpeedButton2Click();
  EXPECT_EQ(Limites_Configuracion.QPSK_Potencia_KO_MIN[3], 99);
  EXPECT_EQ(Limites_Configuracion.QPSK_CN_OK[3], 222);
  EXPECT_EQ(Limites_Configuracion.DigitalT_Potencia_OK_MAX[1], 723);
  EXPECT_EQ(Limites_Configuracion.DigitalT_Potencia_OK_MIN[1], 455);
}

// ---- The BER entry panel and the information boxes ----

// A change of page closes the BER panel, writing its text back; so does a change of profile.
TEST_F(Ventana_USA_Prueba, CambiarDePaginaCierraElPanelDeBER) {
  Crear();
  Mostrar_Activa();
  ventana->ControlBarras[0]->setCurrentIndex(4);  // ATSC
  QLineEdit* vber = E("Edit_CBER_DVBT_KO");
  vber->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(ventana->Panel_Edicion_BER->isVisible());
  ventana->Edit_mantisa->setText("3.1");
  ventana->ComboBox_exponente->setCurrentIndex(ventana->ComboBox_exponente->findText("-4"));
  ventana->ControlBarras[0]->setCurrentIndex(8);
  EXPECT_FALSE(ventana->Panel_Edicion_BER->isVisible());
  EXPECT_EQ(vber->text(), "3.1E-4");
  EXPECT_EQ(ventana->Barra("CBER_DVBT", 0)->Registro_Tres()->Valor_Marca2, 431);

  ventana->ControlBarras[0]->setCurrentIndex(7);
  QLineEdit* psk = E("Edit_VBER_PSK8_OK");
  psk->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(ventana->Panel_Edicion_BER->isVisible());
  ventana->Edit_mantisa->setText("4.4");
  ventana->PageControl1->setCurrentIndex(3);
  EXPECT_FALSE(ventana->Panel_Edicion_BER->isVisible());
  EXPECT_EQ(psk->text().left(3), "4.4");
  EXPECT_EQ(ventana->Perfil_Actual, 3);
}

TEST_F(Ventana_USA_Prueba, InformacionDeQAMYDe8PSK) {
  Crear();
  ventana->show();
  ventana->PageControl1->setCurrentIndex(1);
  EXPECT_EQ(ventana->Memo[1]->toPlainText(),
            "The values used for other QAM constellations \nwill be automatically calculated by the  \n"
            "application based on the following:\n\n  4   QAM: -9 dB \n 16  QAM: -6 dB\n 32  QAM: -3 dB\n"
            " 64  QAM: User setting\n128 QAM +3 dB\n256 QAM: +6 dB");
  EXPECT_TRUE(ventana->MemoPSK[1]->toPlainText().endsWith(" 8PSK 3/4 II: +48 dB    |    QPSK 7/8: +24 dB"));
  EXPECT_EQ(ventana->Memo[1]->size(), QSize(225, 145));
  EXPECT_EQ(ventana->MemoPSK[1]->size(), QSize(249, 132));
  EXPECT_NE(ventana->findChild<QLabel*>("Nota_Info_1"), nullptr);
  EXPECT_TRUE(ventana->findChild<QLabel*>("Nota_InfoPSK_1")->text().endsWith("to QPSK 1/2 modulaion"));

  for (bool psk : {false, true}) {
    SCOPED_TRACE(psk ? "8PSK" : "QAM");
    ventana->ControlBarras[1]->setCurrentIndex(psk ? 7 : 3);
    const Boton_Info& b = (psk ? ventana->Info_PSK : ventana->Info_QAM)[1];
    QPlainTextEdit* memo = (psk ? ventana->MemoPSK : ventana->Memo)[1];
    QPlainTextEdit* otro = (psk ? ventana->Memo : ventana->MemoPSK)[1];
    // Each part of the button toggles, the circle and the lines with any button.
    const std::pair<QWidget*, Qt::MouseButton> lugares[] = {{b.etiqueta, Qt::LeftButton}, {b.panel, Qt::LeftButton},
                                                            {b.circulo, Qt::RightButton}, {b.mas, Qt::LeftButton},
                                                            {b.menos, Qt::RightButton}};
    for (const auto& [w, boton] : lugares) {
      SCOPED_TRACE(w->objectName().toStdString());
      QTest::mouseClick(w, boton, {}, QPoint(1, 1));
      EXPECT_TRUE(memo->isVisible());
      EXPECT_EQ(b.etiqueta->text(), "hide info");
      EXPECT_FALSE(b.mas->isVisible());
      QTest::mouseClick(w, boton, {}, QPoint(1, 1));
      EXPECT_FALSE(memo->isVisible());
      EXPECT_EQ(b.etiqueta->text(), "more info");
      EXPECT_TRUE(b.mas->isVisible());
    }
    // A right click on the label is no click.
    QTest::mouseClick(b.etiqueta, Qt::RightButton, {}, QPoint(1, 1));
    EXPECT_FALSE(memo->isVisible());
    // The boxes of the other page and of the other profiles stay closed.
    QTest::mouseClick(b.etiqueta, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_FALSE(otro->isVisibleTo(ventana.get()));
    EXPECT_FALSE((psk ? ventana->MemoPSK : ventana->Memo)[2]->isVisibleTo(ventana.get()));
  }
}

// ---- Profile files ----

// While the North-American flag is set, a European profile file is refused and the edits stay;
// a North-American one is read in.
TEST_F(Ventana_USA_Prueba, ImportarUnFicheroDePerfiles) {
  Crear();
  const auto antes = Textos_Edits();
  Tipo_Limites otros = Limites_En_Orden();
  otros.ATSC_SNR_OK[3] = 371;
  std::ofstream(carpeta.Fichero("europeo.P7X"), std::ios::binary)
      << Texto_Ini(Seccion_De(Juego_Limites::Europeo, Limites_Ordenados(Tablas_Europeas()), {"A", "B", "C", "D"}));
  Guion.Responder_Fichero(carpeta.Fichero("europeo.P7X"));
  ventana->SpeedButton15->click();
  EXPECT_EQ(Mensajes().back(), "Invalid file");
  EXPECT_EQ(Textos_Edits(), antes);
  EXPECT_EQ(ventana->PageControl1->tabText(3), "ULTIMO");

  std::ofstream(carpeta.Fichero("usa.P7X"), std::ios::binary) << Ajustes_Editor(Juego_Limites::USA, otros, {"A", "B", "C", "D"});
  Guion.Responder_Fichero(carpeta.Fichero("usa.P7X"));
  ventana->SpeedButton15->click();
  EXPECT_EQ(T("Edit_SNR_DVBT_OK_3"), "37.1");
  EXPECT_EQ(ventana->Barra("SNR_DVBT", 3)->Registro_Tres()->Valor_Marca1, 371);
  EXPECT_EQ(ventana->PageControl1->tabText(3), "D");
}

}  // namespace

// ---- The meter ----

using Ventana_USA_Medidor = Prueba_Editor_Medidor<TVentana_Limites_USA, Juego_Limites::USA>;

// A download fills the S/N edits from the tables the meter's S/N words come back into, and OK
// stores them as the ATSC and 8PSK S/N limits.
TEST_F(Ventana_USA_Medidor, DescargarLlenaLasEditsDeSN) {
  ventana = std::make_unique<TVentana_Limites_USA>(&Perfiles);
  const Tipo_Limites en_vigor = Limites_Configuracion;
  Tipo_Limites medidor = Limites_Ordenados(Tablas_Norteamericanas());
  medidor.ATSC_SNR_OK[2] = 222;
  medidor.PSK8_SNR_KO[1] = 99;
  medidor.QAM_CN_OK[3] = 190;
  Poner_Perfiles(medidor, {"M0", "M1", "M2", "M3"});

  ventana->SpeedButton16->click();
  Esperar_Salida();
  ASSERT_FALSE(Dialogos_Prueba.Llamadas().empty());
  EXPECT_EQ(Dialogos_Prueba.Ultima().texto, "The profiles have been downloaded");
  EXPECT_EQ(Limites_Descargados.Reservado_5[2], 222);
  EXPECT_EQ(ventana->Edit("Edit_SNR_DVBT_OK_2")->text(), "22.2");
  EXPECT_EQ(ventana->Edit("Edit_SNR_PSK8_KO_1")->text(), "9.9");
  EXPECT_EQ(ventana->Edit("Edit_CN_DVBC_OK_3")->text(), "28.0");
  EXPECT_EQ(ventana->Barra("SNR_DVBT", 2)->Registro_Tres()->Valor_Marca1, 222);
  EXPECT_EQ(ventana->PageControl1->tabText(1), "M1");
  EXPECT_EQ(Limites_Configuracion, en_vigor);

  ventana->SpeedButton2Click();
  EXPECT_EQ(Limites_Configuracion.ATSC_SNR_OK[2], 222);
  EXPECT_EQ(Limites_Configuracion.PSK8_SNR_KO[1], 99);
  EXPECT_EQ(Limites_Configuracion.QAM_CN_OK[3], 190);
}
