#include "Unit_limites.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "Aspecto.h"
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

namespace {

using Ventana_Limites_Prueba = Prueba_Editor<TVentana_Limites, Juego_Limites::Europeo>;

// ---- The window as built ----

// The pages of every profile with their measurement panels from left to right and top to
// bottom, the captions, edits, markers and zones of each, as the window's design gives them.
TEST_F(Ventana_Limites_Prueba, PaginasMedidasYControlesDeCadaPerfil) {
  Crear();
  const std::vector<Pagina_Esperada> paginas = {
      {"Analog Terrestrial", {"TabSheet1", "TabSheet1_1", "TabSheet1_2", "TabSheet1_3"},
       {{"Nivel_Analogico_Terrestre", "Level"}, {"VA_Analogico_Terrestre", "V/A"}, {"CN_Analogico_Terrestre", "C/N"},
        {"SN_Analogico_Terrestre", "C/N Line"}}},
      {"Analog Satellite", {"TabSheet2", "TabSheet2_1", "TabSheet2_2", "TabSheet2_3"},
       {{"Nivel_Analogico_Satelite", "Level"}, {"CN_Analogico_Satelite", "C/N"}}},
      {"Radio FM", {"TabSheet3", "TabSheet3_1", "TabSheet3_2", "TabSheet3_3"}, {{"Nivel_FM", "Level"}}},
      {"DVBT", {"TabSheet5", "TabSheet5_1", "TabSheet5_2", "TabSheet5_3"},
       {{"Potencia_DVBT", "Power"}, {"CN_DVBT", "C/N"}, {"CBER_DVBT", "CBER"}, {"VBER_DVBT", "VBER"}, {"MER_DVBT", "MER"}}},
      {"DVBC", {"TabSheet6", "TabSheet6_1", "TabSheet6_2", "TabSheet6_3"},
       {{"Potencia_DVBC", "Power"}, {"CN_DVBC", "C/N (1)"}, {"CBER_DVBC", "CBER"}, {"MER_DVBC", "MER (1)", "MER"}}},
      {"DVBS", {"DVBS", "TabSheet7_1", "DVBS_2", "TabSheet7_3"},
       {{"Potencia_DVBS", "Power"}, {"CN_DVBS", "C/N"}, {"CBER_DVBS", "CBER"}, {"VBER_DVBS", "VBER"}, {"MER_DVBS", "MER"}}},
      {"DVB-S2", {"TabSheet8", "TabSheet8_1", "TabSheet8_2", "TabSheet8_3"},
       {{"Potencia_DVBS2", "Power"}, {"CN_DVBS2", "C/N"}, {"LM_DVBS2", "Link Margin"}, {"CBER_DVBS2", "CBER"},
        {"CHBER_DVBS2", "CHBER", "BCHBER"}, {"MER_DVBS2", "MER"}}},
      {"DVBT2", {"TabSheet9", "TabSheet7", "TabSheet4", "DVBT2"},
       {{"Potencia_DVBT2", "Power"}, {"CN_DVBT2", "C/N"}, {"LM_DVBT2", "Link Margin"}, {"LDPCBER_DVBT2", "LDPCBER"},
        {"BCHBER_DVBT2", "BCHBER"}, {"MER_DVBT2", "MER"}}},
      {"CTB/CSO/HUM", {"TabSheet10", "TabSheet11", "TabSheet12", "TabSheet13"}, {{"CTB", "CTB"}, {"CSO", "CSO"}, {"HUM", "HUM"}}},
  };

  // Every profile opens on CTB/CSO/HUM.
  const auto [edits, edits_ber] = Comprobar_Paginas(*ventana, paginas, 8);
  EXPECT_EQ(edits, 360);
  EXPECT_EQ(edits_ber, 72);
  // The edits the savers and the fillings know are these.
  EXPECT_EQ(Textos_Edits().size(), 360u);
}

// The window itself: its frame, its four named profile tabs, its texts and colours.
TEST_F(Ventana_Limites_Prueba, VentanaTextosYColores) {
  Crear();
  EXPECT_EQ(ventana->windowTitle(), "Quality Parameter Profiles...");
  // Its design size where the screen holds it; on a smaller screen as tall as the screen's free
  // area allows, its middle part scrolling.
  if (QGuiApplication::primaryScreen()->availableGeometry().height() >= 940 + 40) {
    EXPECT_EQ(ventana->size(), QSize(717, 940));
  } else {
    EXPECT_LE(ventana->height() + 30, QGuiApplication::primaryScreen()->availableGeometry().height());
    EXPECT_GE(ventana->width(), 717);
    EXPECT_NE(ventana->findChild<QScrollArea*>("Desplazable"), nullptr);
  }
  EXPECT_TRUE(ventana->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(ventana->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(ventana->isVisible());
  ASSERT_EQ(ventana->PageControl1->count(), 4);
  for (int p = 0; p < Num_Perfiles; ++p) {
    EXPECT_EQ(ventana->PageControl1->widget(p)->objectName(), QStringLiteral("Perfil%1").arg(p + 1));
    EXPECT_EQ(ventana->PageControl1->tabText(p).toStdString(), Nombres[size_t(p)]);
    EXPECT_EQ(ventana->Edit_Nombre[size_t(p)]->objectName(), QStringLiteral("Edit%1").arg(p + 1));
    EXPECT_EQ(ventana->Edit_Nombre[size_t(p)]->text().toStdString(), Nombres[size_t(p)]);
    EXPECT_EQ(ventana->Edit_Nombre[size_t(p)]->maxLength(), 8);
  }
  EXPECT_EQ(ventana->Perfil_Actual, 0);
  EXPECT_EQ(ventana->Edit_Nombre_Activo, ventana->Edit_Nombre[0]);
  struct {
    const char* control;
    const char* texto;
  } textos[] = {
      {"SpeedButton15", "Import profiles from file"}, {"SpeedButton14", "Export profiles to a file"},
      {"SpeedButton16", "Download profiles from the meter"}, {"SpeedButton17", "Load profiles to the meter"},
      {"SpeedButton2", "OK"}, {"SpeedButton11", "Cancel"},
      {"SpeedButton6", "Restore default outlet profile"}, {"SpeedButton10", "Restore default outlet profile"},
      {"SpeedButton1", "Restore default headend profile"}, {"SpeedButton9", "Restore default headend profile"},
      {"Label109", "Profile name"}, {"Label112", "Profile name"}, {"Label_Unidades", "Units"}, {"Label7", "Select"},
      {"Label_Info_2", "more info"}, {"Label_3", "(1) Values for 256QAM"},
  };
  for (const auto& t : textos) {
    SCOPED_TRACE(t.control);
    QObject* o = ventana->findChild<QObject*>(t.control);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->property("text").toString().toStdString(), t.texto);
  }
  QStringList unidades;
  for (int i = 0; i < ventana->ComboBox_Unidades->count(); ++i) unidades << ventana->ComboBox_Unidades->itemText(i);
  EXPECT_EQ(unidades, QStringList({"dBuV", "dBmV", "dBm"}));
  EXPECT_FALSE(ventana->Panel_Edicion_BER->isVisibleTo(ventana.get()));
  EXPECT_EQ(ventana->OpenDialog1.filtro, "Profile Files|*.P7X");
  EXPECT_EQ(ventana->SaveDialog1.filtro, "Profile Files|*.P7X");
  EXPECT_EQ(ventana->palette().color(QPalette::Window), QColor(0xFD, 0xF8, 0xEC));
  EXPECT_EQ(ventana->ToolBar_Medidas->palette().color(QPalette::Window), QColor(0xF3, 0xD9, 0xA3));
  // Fonts by language: the Cyrillic family only for "ru".
  for (const char* idioma : {"ru", "RU", "es"}) {
    SCOPED_TRACE(idioma);
    Codigo_Idioma = idioma;
    Crear();
    const QString familia = QString::fromLatin1(std::string_view(idioma) == "ru" ? Familia_Cirilica : Familia_Occidental);
    for (const char* control : {"Edit_CN_DVBT_OK_2", "Label109", "SpeedButton2", "marca1_HUM_3"})
      EXPECT_EQ(Control(control)->font().family(), familia) << control;
  }
}

// Settings without limits, which the start writes as a first start, or cannot (a file at its size
// limit): the window shows a first start's limits and names all the same, and the second says so.
TEST_F(Ventana_Limites_Prueba, SinLimitesEnLosAjustesSeMuestranLosIniciales) {
  std::string lleno = "[Relleno]\r\n";
  while (lleno.size() < Fichero_Ini::kTamanoMaximo - 2000) lleno += "clave" + std::to_string(lleno.size()) + "=x\r\n";
  for (bool cabe : {true, false}) {
    SCOPED_TRACE(cabe ? "first start" : "settings that cannot take the limits");
    if (cabe) {
      std::filesystem::remove(Fichero_Configuracion);
    } else {
      carpeta.Escribir("Configuracion.ini", lleno);
    }
    Olvidar_Avisos_Limites();
    Guion.Limpiar();
    Crear();
    EXPECT_EQ(Mensajes().size(), cabe ? 0u : 1u);
    EXPECT_EQ(T("Edit_Nivel_FM_KO_MIN_2"), "40.0");
    for (int p = 0; p < Num_Perfiles; ++p)
      EXPECT_EQ(ventana->Edit_Nombre[size_t(p)]->text(), QStringLiteral("Perfil %1").arg(p + 1));
  }
}

// ---- Filling and the level unit ----

TEST_F(Ventana_Limites_Prueba, TextosDeLasEditsEnCadaUnidad) {
  Tipo_Limites l = Limites_En_Orden();
  l.AnalogicoT_Nivel_KO_MIN[1] = 470;
  l.FM_Nivel_KO_MAX[2] = 1300;
  l.QPSK_Potencia_KO_MIN[3] = 0;
  l.AnalogicoS_Nivel_KO_MIN[0] = -200;
  l.QAM_CN_OK[2] = 200;
  l.COFDM_CN_OK[2] = 200;
  l.HUM_OK[1] = 100;
  l.HUM_KO[1] = 125;
  l.DVBS2_LM_KO[3] = -15;
  l.DigitalT_Potencia_OK_MAX[2] = 655;
  l.COFDM_CBER_KO[3] = 420;
  Escribir_Configuracion(l);
  Crear();
  struct {
    const char* edit;
    std::array<const char*, 3> textos;  // dBuV, dBmV, dBm
  } casos[] = {
      {"Edit_Nivel_Analogico_Terrestre_KO_MIN_1", {"47.0", "-13.0", "-61.7"}},
      {"Edit_Nivel_FM_KO_MAX_2", {"130.0", "70.0", "21.3"}},
      {"Edit_Potencia_DVBS_KO_MIN_3", {"0.0", "-60.0", "-108.8"}},
      {"Edit_Potencia_DVBS2_KO_MIN_3", {"0.0", "-60.0", "-108.8"}},
      {"Edit_Nivel_Analogico_Satelite_KO_MIN", {"-20.0", "-80.0", "-128.8"}},
      {"Edit_CN_DVBC_OK_2", {"32.0", "32.0", "32.0"}},
      {"Edit_CN_DVBT_OK_2", {"20.0", "20.0", "20.0"}},
      {"Edit_HUM_OK_1", {"1.0", "1.0", "1.0"}},
      {"Edit_HUM_KO_1", {"1.3", "1.3", "1.3"}},
      {"Edit_LM_DVBS2_KO_3", {"-1.5", "-1.5", "-1.5"}},
      {"Edit_Potencia_DVBT_OK_MAX_2", {"65.5", "5.5", "-43.2"}},
      {"Edit_Potencia_DVBC_OK_MAX_2", {"65.5", "5.5", "-43.2"}},
      {"Edit_Potencia_DVBT2_OK_MAX_2", {"65.5", "5.5", "-43.2"}},
      {"Edit_CBER_DVBT_KO_3", {"2.0E-4", "2.0E-4", "2.0E-4"}},
  };
  // Typed and not saved: a change of unit shows the stored value again.
  E("Edit_Nivel_Analogico_Terrestre_KO_MIN_1")->setText("50.0");
  for (int unidad : {0, 1, 2, 0}) {
    SCOPED_TRACE("unidad " + std::to_string(unidad));
    emit ventana->ComboBox_Unidades->activated(unidad);
    EXPECT_EQ(Indice_Unidades, unidad);
    for (const auto& c : casos) EXPECT_EQ(T(c.edit), c.textos[size_t(unidad)]) << c.edit;
  }
  EXPECT_EQ(ventana->Edit_Nombre[2]->text().toStdString(), "OTRO");
  EXPECT_EQ(ventana->PageControl1->tabText(2).toStdString(), "OTRO");
  // The unit is the program's, not a setting of this window.
  EXPECT_TRUE(Fichero_Ini(Fichero_Configuracion).Leer_Claves("Unidades").empty());
  // Activating the window shows the unit in force without changing anything.
  Indice_Unidades = 2;
  E("Edit_CN_DVBT_OK_2")->setText("33.3");
  ventana->FormActivate();
  EXPECT_EQ(ventana->ComboBox_Unidades->currentIndex(), 2);
  EXPECT_EQ(T("Edit_CN_DVBT_OK_2"), "33.3");
}

// A change of unit draws the bars of all four profiles again from the refilled edits.
TEST_F(Ventana_Limites_Prueba, ElCambioDeUnidadRedibujaLasBarrasDeLosCuatroPerfiles) {
  Crear();
  std::array<Tipo_Barra_Cinco, 4> antes;
  for (int p = 0; p < Num_Perfiles; ++p) antes[size_t(p)] = *ventana->Barra("Nivel_FM", p)->Registro_Cinco();
  for (int p = 0; p < Num_Perfiles; ++p) Teclear_Intro(E("Edit_Nivel_FM_OK_MAX" + Sufijo(p)), "45");
  emit ventana->ComboBox_Unidades->activated(2);
  for (int p = 0; p < Num_Perfiles; ++p) {
    SCOPED_TRACE(p);
    const Tipo_Barra_Cinco& r = *ventana->Barra("Nivel_FM", p)->Registro_Cinco();
    EXPECT_EQ(r.Valor_Marca2, antes[size_t(p)].Valor_Marca2);
    EXPECT_EQ(r.Top_Marca2, antes[size_t(p)].Top_Marca2);
    EXPECT_EQ(Control(Q("marca2_Nivel_FM_OK_MAX" + Sufijo(p)))->y(), antes[size_t(p)].Top_Marca2);
  }
}

// Whatever the unit, OK gives back every stored integer (a level in dBm halfway between two texts
// included) and writes it back to the settings, also after the pages that share power limits
// have copied them into each other back and forth.
TEST_F(Ventana_Limites_Prueba, AceptarDevuelveLosMismosValoresEnCadaUnidad) {
  for (int unidad : {0, 1, 2}) {
    SCOPED_TRACE("unidad " + std::to_string(unidad));
    Indice_Unidades = unidad;
    Escribir_Configuracion(Limites_En_Orden());
    Crear();
    const Tipo_Limites esperado = Limites_Configuracion;
    ASSERT_EQ(esperado.QAM_CN_OK[3], Limites_En_Orden().QAM_CN_OK[3]);
    ventana->show();
    for (int p = 0; p < Num_Perfiles; ++p)
      for (int pagina : {3, 4, 7, 3, 5, 6, 5, 6, 8}) ventana->ControlBarras[size_t(p)]->setCurrentIndex(pagina);
    ventana->SpeedButton2Click();
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_EQ(Limites_Configuracion, esperado);
    ASSERT_TRUE(Poner_Limites_En_Vigor());
    EXPECT_EQ(Limites_Configuracion, esperado);
    EXPECT_EQ(Nombres_Perfiles, Nombres);
    EXPECT_TRUE(Mensajes().empty());
  }
}

// OK with a limit left empty names the profile and the limit, stays open and shows that limit;
// the file could be written, so there is no "Access denied".
TEST_F(Ventana_Limites_Prueba, AceptarConUnLimiteVacio) {
  Crear();
  ventana->show();
  ventana->PageControl1->setCurrentIndex(0);
  E("Edit_CN_DVBC_KO_2")->clear();
  ventana->SpeedButton2Click();
  EXPECT_TRUE(ventana->isVisible());
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Profile \"OTRO\": the limit DVBC, C/N, KO is empty or not a number."});
  EXPECT_EQ(ventana->PageControl1->currentIndex(), 2);
  EXPECT_EQ(ventana->ControlBarras[2]->tabText(ventana->ControlBarras[2]->currentIndex()).toStdString(), "DVBC");
  EXPECT_EQ(T("Edit_CN_DVBC_KO_2"), "");

  Guion.Limpiar();
  Teclear_Intro(E("Edit_CN_DVBC_KO_2"), "30");
  ventana->SpeedButton2Click();
  EXPECT_FALSE(ventana->isVisible());
  EXPECT_TRUE(Mensajes().empty());
}

// Every showing reloads the settings: Cancel needs no undo, and OK stays open when it cannot save.
TEST_F(Ventana_Limites_Prueba, MostrarCancelarYAceptar) {
  Crear();
  const std::string ajustes = carpeta.Leer("Configuracion.ini");
  ventana->show();
  Teclear_Intro(E("Edit_CN_DVBT_OK_1"), "44");
  ventana->Edit_Nombre[1]->setText("NUEVO");
  ventana->SpeedButton11Click();
  EXPECT_FALSE(ventana->isVisible());
  EXPECT_EQ(carpeta.Leer("Configuracion.ini"), ajustes);
  ventana->show();
  // Escape, from the edit that has the focus, is Cancel too.
  Teclear_Intro(E("Edit_CN_DVBT_OK_1"), "44");
  QTest::keyClick(E("Edit_CN_DVBT_OK_1"), Qt::Key_Escape);
  EXPECT_FALSE(ventana->isVisible());
  EXPECT_EQ(carpeta.Leer("Configuracion.ini"), ajustes);
  ventana->show();
  EXPECT_EQ(T("Edit_CN_DVBT_OK_1"), Texto_Limite(Conversion_Limite::Relacion, Limites_Configuracion.COFDM_CN_OK[1]));
  EXPECT_EQ(ventana->Edit_Nombre[1]->text(), "CABECERA");

  // A settings file that cannot be written: the window stays with what was typed, and says so.
  Teclear_Intro(E("Edit_CN_DVBT_OK_1"), "44");
  const std::string antes = Fichero_Configuracion;
  Fichero_Configuracion = carpeta.Fichero("no/existe/Configuracion.ini");
  ventana->SpeedButton2Click();
  EXPECT_TRUE(ventana->isVisible());
  EXPECT_EQ(T("Edit_CN_DVBT_OK_1"), "44.0");
  ASSERT_FALSE(Guion.Llamadas().empty());
  EXPECT_EQ(Guion.Ultima().texto, "The list of measurements could not be saved.  Access denied.");
  EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Aviso);
  Fichero_Configuracion = antes;

  // An empty first name: said once, by the name check, and nothing is saved.
  Guion.Limpiar();
  ventana->Edit_Nombre[0]->setText("  ");
  ventana->SpeedButton2Click();
  EXPECT_TRUE(ventana->isVisible());
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"No empty names allowed"});
  EXPECT_EQ(carpeta.Leer("Configuracion.ini"), ajustes);

  // Now saved: the typed limit is in force.
  ventana->Edit_Nombre[0]->setText("TOMA");
  ventana->SpeedButton2Click();
  EXPECT_FALSE(ventana->isVisible());
  EXPECT_EQ(Limites_Configuracion.COFDM_CN_OK[1], 440);
  EXPECT_EQ(Fichero_Ini(Fichero_Configuracion).Leer_Texto("Limites", "COFDM_CN_OK_1", ""), "440");
}

// ---- Profile names ----

TEST_F(Ventana_Limites_Prueba, NombresDeLosPerfiles) {
  Crear();
  Mostrar_Activa();
  QLineEdit* edit3 = ventana->Edit_Nombre[2];
  QLineEdit* edit4 = ventana->Edit_Nombre[3];

  // Another profile's name: said, the saved name back, and the focus stays.
  edit3->setFocus(Qt::MouseFocusReason);
  edit3->setText("TOMA");
  edit4->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Profile name already in use.  Please enter another name"});
  EXPECT_EQ(edit3->text(), "OTRO");
  EXPECT_EQ(QApplication::focusWidget(), edit3);
  EXPECT_TRUE(ventana->Revisar_Nombre_Repetido(edit3) == false);  // the saved name is not repeated

  // A different case or a trailing blank is another name; it becomes the tab's caption at once.
  Guion.Limpiar();
  struct {
    const char* nombre;
    bool repetido;
  } casos[] = {{"toma", false}, {"TOMA ", false}, {"CABECERA", true}, {"NUEVO", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    edit4->setText(c.nombre);
    EXPECT_EQ(ventana->Revisar_Nombre_Repetido(edit4), c.repetido);
    EXPECT_EQ(ventana->PageControl1->tabText(3).toStdString(), c.repetido ? "TOMA " : c.nombre);
  }
  // Enter runs the check; the blank name is refused and the tab keeps its caption.
  Guion.Limpiar();
  edit4->setFocus(Qt::MouseFocusReason);
  edit4->setText("   ");
  QTest::keyClick(edit4, Qt::Key_Return);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"No empty names allowed"});
  EXPECT_EQ(edit4->text(), "   ");
  EXPECT_EQ(ventana->PageControl1->tabText(3), "NUEVO");

  // OK checks only the first profile's name: a repeated one there keeps the window open.
  Guion.Limpiar();
  edit4->setText("ULTIMO");
  ventana->Edit_Nombre[0]->setText("CABECERA");
  const std::string ajustes = carpeta.Leer("Configuracion.ini");
  ventana->SpeedButton2Click();
  EXPECT_TRUE(ventana->isVisible());
  EXPECT_EQ(ventana->Edit_Nombre[0]->text(), "TOMA");
  EXPECT_EQ(carpeta.Leer("Configuracion.ini"), ajustes);
}

// ---- Built-in profiles ----

TEST_F(Ventana_Limites_Prueba, PerfilesDeTomaYCabecera) {
  Crear();
  ventana->PageControl1->setCurrentIndex(1);  // Perfil2
  const auto antes = Textos_Edits();
  const std::string ajustes = carpeta.Leer("Configuracion.ini");
  struct {
    const char* edit;
    const char* toma;
    const char* cabecera;
  } casos[] = {
      {"Edit_Nivel_Analogico_Terrestre_KO_MIN_1", "47", "47"},
      {"Edit_Nivel_Analogico_Terrestre_OK_MAX_1", "75", "115"},
      {"Edit_Nivel_Analogico_Terrestre_KO_MAX_1", "80", "120"},
      {"Edit_Potencia_DVBT2_KO_MAX_1", "70", "120"},
      {"Edit_Nivel_Analogico_Satelite_OK_MAX_1", "73", "105"},
      {"Edit_Potencia_DVBS2_KO_MAX_1", "77", "110"},
      {"Edit_Nivel_FM_OK_MIN_1", "45", "45"},
      {"Edit_HUM_KO_1", "5", "5"},
      {"Edit_LM_DVBS2_KO_1", "1.5", "1.5"},
      {"Edit_LM_DVBT2_OK_1", "6", "6"},
      {"Edit_CN_DVBC_OK_1", "31", "31"},
      {"Edit_CBER_DVBC_KO_1", "5.0E-4", "5.0E-4"},
      {"Edit_LDPCBER_DVBT2_KO_1", "5.0E-3", "2.0E-4"},
      {"Edit_LDPCBER_DVBT2_OK_1", "5.0E-4", "9.0E-5"},
      {"Edit_BCHBER_DVBT2_KO_1", "2.0E-4", "5.0E-3"},
      {"Edit_BCHBER_DVBT2_OK_1", "9.0E-5", "5.0E-4"},
  };
  for (bool cabecera : {false, true}) {
    SCOPED_TRACE(cabecera ? "cabecera" : "toma");
    (cabecera ? ventana->Boton_Cabecera : ventana->Boton_Toma)[1]->click();
    for (const auto& c : casos) EXPECT_EQ(T(c.edit), cabecera ? c.cabecera : c.toma) << c.edit;
  }
  // Levels in the unit in use.
  for (auto [unidad, texto] : {std::pair(1, "-13"), std::pair(2, "-61.75")}) {
    Indice_Unidades = unidad;
    ventana->Boton_Toma[1]->click();
    EXPECT_EQ(T("Edit_Nivel_Analogico_Terrestre_KO_MIN_1"), texto);
  }
  // Every edit of that profile written, the bars with them; the others, the name and the settings alone.
  const Tipo_Barra_Cinco& fm = *ventana->Barra("Nivel_FM", 1)->Registro_Cinco();
  EXPECT_EQ(fm.Valor_Marca4, 400);
  for (const auto& [edit, texto] : Textos_Edits()) {
    const bool del_perfil = edit.ends_with("_1");
    if (del_perfil) {
      EXPECT_NE(texto, antes.at(edit)) << edit;
    } else {
      EXPECT_EQ(texto, antes.at(edit)) << edit;
    }
  }
  EXPECT_EQ(ventana->Edit_Nombre[1]->text(), "CABECERA");
  EXPECT_EQ(carpeta.Leer("Configuracion.ini"), ajustes);
}

// ---- Power limits that pages share ----

TEST_F(Ventana_Limites_Prueba, UnaPotenciaEscritaPasaALasPaginasQueLaComparten) {
  Crear();
  const auto antes = Textos_Edits();
  ventana->PageControl1->setCurrentIndex(3);
  ventana->ControlBarras[3]->setCurrentIndex(4);  // DVBC
  Teclear_Intro(E("Edit_Potencia_DVBC_OK_MIN_3"), "45.0");
  const Tipo_Barra_Cinco& dvbc = *ventana->Barra("Potencia_DVBC", 3)->Registro_Cinco();
  EXPECT_EQ(dvbc.Valor_Marca3, 450);
  for (const char* otra : {"Potencia_DVBT", "Potencia_DVBT2"}) {
    SCOPED_TRACE(otra);
    const Tipo_Barra_Cinco& r = *ventana->Barra(otra, 3)->Registro_Cinco();
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(Top_Marca(r, k), Top_Marca(dvbc, k));
      EXPECT_EQ(Valor_Marca(r, k), Valor_Marca(dvbc, k));
    }
    const std::string meas = otra;
    EXPECT_EQ(T("Edit_" + meas + "_OK_MIN_3"), "45.0");
    QLineEdit* edit = E("Edit_" + meas + "_OK_MIN_3");
    EXPECT_EQ(edit->y(), Control(Q("marca3_" + meas + "_OK_MIN_3"))->mapTo(edit->parentWidget(), QPoint()).y());
    EXPECT_EQ(Control(Q("Verde_" + meas + "_3"))->geometry(), Control(Q("Verde_Potencia_DVBC_3"))->geometry());
  }
  // Nothing else moved: not the other profiles, not the satellite pages.
  for (const auto& [edit, texto] : Textos_Edits()) {
    const bool terrestre = edit.ends_with("_3") && edit.find("OK_MIN") != std::string::npos &&
                           (edit.find("Potencia_DVBT") != std::string::npos || edit.find("Potencia_DVBC") != std::string::npos);
    if (!terrestre) {
      EXPECT_EQ(texto, antes.at(edit)) << edit;
    }
  }
  // In dBmV the copied limits are written in that unit.
  Indice_Unidades = 1;
  Teclear_Intro(E("Edit_Potencia_DVBC_OK_MIN_3"), "-14.5");
  EXPECT_EQ(dvbc.Valor_Marca3, 455);
  EXPECT_EQ(T("Edit_Potencia_DVBT_OK_MIN_3"), "-14.5");
  EXPECT_EQ(T("Edit_Potencia_DVBT2_OK_MIN_3"), "-14.5");
}

TEST_F(Ventana_Limites_Prueba, ArrastrarUnaMarcaDeDVBTMueveLaDeDVBCEnCadaPaso) {
  Crear();
  Mostrar_Activa();
  ventana->ControlBarras[0]->setCurrentIndex(3);  // DVBT
  QWidget* ok_max = Control("marca2_Potencia_DVBT_OK_MAX");
  QWidget* dvbc = Control("marca2_Potencia_DVBC_OK_MAX");
  QTest::mousePress(ok_max, Qt::LeftButton, {}, QPoint(20, 1));
  for (int paso : {-5, -12, 8}) {
    SCOPED_TRACE(paso);
    const int antes = ok_max->y();
    QTest::mouseMove(ok_max, QPoint(20, paso));
    ASSERT_NE(ok_max->y(), antes);
    EXPECT_EQ(dvbc->y(), ok_max->y());
    EXPECT_EQ(T("Edit_Potencia_DVBC_OK_MAX"), T("Edit_Potencia_DVBT_OK_MAX"));
    EXPECT_EQ(T("Edit_Potencia_DVBT2_OK_MAX"), T("Edit_Potencia_DVBT_OK_MAX"));
  }
  QTest::mouseRelease(ok_max, Qt::LeftButton, {}, QPoint(20, 8));
  // The satellite powers stay.
  EXPECT_EQ(T("Edit_Potencia_DVBS_OK_MAX"), Texto_Limite(Conversion_Limite::Nivel, Limites_Configuracion.QPSK_Potencia_OK_MAX[0]));
}

// Leaving a page of a group carries its limits to the others; leaving any other page, or changing
// the profile tab, carries nothing. Saving stores each group from the page each profile shows.
TEST_F(Ventana_Limites_Prueba, AlDejarUnaPaginaYAlGuardar) {
  Crear();
  ventana->ControlBarras[2]->setCurrentIndex(6);  // DVB-S2
  E("Edit_Potencia_DVBS2_KO_MAX_2")->setText("88.8");
  ventana->Barra("Potencia_DVBS2", 2)->Modificar_Texto(1);  // in the record, not yet shared
  EXPECT_NE(T("Edit_Potencia_DVBS_KO_MAX_2"), "88.8");
  ventana->ControlBarras[2]->setCurrentIndex(3);  // leaving DVB-S2 for DVBT
  EXPECT_EQ(T("Edit_Potencia_DVBS_KO_MAX_2"), "88.8");
  EXPECT_NE(T("Edit_Potencia_DVBT_KO_MAX_2"), "88.8");

  const auto antes = Textos_Edits();
  ventana->ControlBarras[1]->setCurrentIndex(0);
  E("Edit_Nivel_FM_KO_MAX_1")->setText("99.9");  // typed, not applied
  ventana->ControlBarras[1]->setCurrentIndex(7);  // leaving a page of no group
  ventana->PageControl1->setCurrentIndex(2);
  auto despues = Textos_Edits();
  despues["Edit_Nivel_FM_KO_MAX_1"] = antes.at("Edit_Nivel_FM_KO_MAX_1");
  EXPECT_EQ(despues, antes);

  // Profile 1 shows DVBT2: its DVB-T2 power limits are stored as the terrestrial ones.
  E("Edit_Potencia_DVBT2_OK_MIN_1")->setText("44.4");
  ventana->Barra("Potencia_DVBT2", 1)->Modificar_Texto(3);
  E("Edit_Nivel_FM_KO_MAX_1")->setText(Q(antes.at("Edit_Nivel_FM_KO_MAX_1")));
  ventana->SpeedButton2Click();
  EXPECT_EQ(Limites_Configuracion.DigitalT_Potencia_OK_MIN[1], 444);
  EXPECT_EQ(Fichero_Ini(Fichero_Configuracion).Leer_Texto("Limites", "DVBT2_Potencia_OK_MIN_1", ""), "444");
  EXPECT_EQ(Limites_Configuracion.QPSK_Potencia_KO_MAX[2], 888);
  EXPECT_EQ(Limites_Configuracion.DigitalT_Potencia_OK_MIN[2], Limites_En_Orden().DigitalT_Potencia_OK_MIN[2]);
}

// ---- The BER entry panel ----

TEST_F(Ventana_Limites_Prueba, PanelDeEntradaDeBER) {
  Crear();
  Mostrar_Activa();
  ventana->PageControl1->setCurrentIndex(1);
  ventana->ControlBarras[1]->setCurrentIndex(3);  // DVBT
  QLineEdit* cber = E("Edit_CBER_DVBT_KO_1");
  QLineEdit* vber = E("Edit_VBER_DVBT_KO_1");
  QFrame* panel = ventana->Panel_Edicion_BER;
  QLineEdit* mantisa = ventana->Edit_mantisa;
  QComboBox* exponente = ventana->ComboBox_exponente;
  cber->setText("2.5E-6");

  // Focusing a BER edit opens the panel over it; the focus stays in the edit.
  cber->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(ventana->Edit_Panel_BER(), "Edit_CBER_DVBT_KO_1");
  EXPECT_EQ(panel->pos(), cber->mapTo(ventana.get(), QPoint(0, 0)));
  EXPECT_EQ(mantisa->text(), "2.5");
  EXPECT_EQ(exponente->currentText(), "-6");
  EXPECT_EQ(QApplication::focusWidget(), cber);
  // Typing into the BER edit itself changes nothing.
  QTest::keyClicks(cber, "9");
  EXPECT_EQ(cber->text(), "2.5E-6");

  // 7, 5, a comma, 2, 3 into the emptied mantissa give 7.2; OK writes 7.2E-6 and moves the bar.
  mantisa->setFocus(Qt::MouseFocusReason);
  mantisa->clear();
  QTest::keyClicks(mantisa, "75,23");
  EXPECT_EQ(mantisa->text(), "7.2");
  // Opening the exponent list is no leaving of the panel.
  QTest::mouseClick(exponente, Qt::LeftButton);
  EXPECT_TRUE(panel->isVisible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(panel->isVisible());
  ventana->SpeedButton13->click();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(cber->text(), "7.2E-6");
  EXPECT_EQ(QApplication::focusWidget(), ventana.get());  // the focus passes to the window
  EXPECT_EQ(ventana->Barra("CBER_DVBT", 1)->Registro_Tres()->Valor_Marca2, 672);

  // "7." completes to 7.0 before it is written.
  cber->setFocus(Qt::MouseFocusReason);
  mantisa->setFocus(Qt::MouseFocusReason);
  mantisa->clear();
  QTest::keyClicks(mantisa, "7.");
  ventana->SpeedButton13->click();
  EXPECT_EQ(cber->text(), "7.0E-6");

  // An emptied mantissa takes back its text on leaving; leaving the panel for another BER edit
  // writes the first one back and opens the panel for the second.
  vber->setText("5.0E-9");  // an exponent the list lacks: the list stays as it was
  cber->setFocus(Qt::MouseFocusReason);
  mantisa->setFocus(Qt::MouseFocusReason);
  mantisa->clear();
  exponente->setCurrentIndex(exponente->findText("-5"));
  vber->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(cber->text(), "7.0E-5");
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(ventana->Edit_Panel_BER(), "Edit_VBER_DVBT_KO_1");
  EXPECT_EQ(mantisa->text(), "5.0");
  EXPECT_EQ(exponente->currentText(), "-5");

  // A change of profile writes the panel back to the profile that was shown, then changes it.
  mantisa->setText("3.3");
  ventana->PageControl1->setCurrentIndex(2);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(vber->text(), "3.3E-5");
  EXPECT_EQ(ventana->Perfil_Actual, 2);
  // So does a change of page.
  ventana->ControlBarras[2]->setCurrentIndex(5);
  QLineEdit* dvbs = E("Edit_CBER_DVBS_OK_2");
  dvbs->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(panel->isVisible());
  exponente->setCurrentIndex(exponente->findText("-5"));
  ventana->ControlBarras[2]->setCurrentIndex(6);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(dvbs->text(), "4.0E-5");
}

// ---- The DVB-C information boxes ----

TEST_F(Ventana_Limites_Prueba, InformacionDeDVBC) {
  Crear();
  ventana->show();
  ventana->ControlBarras[2]->setCurrentIndex(4);
  ventana->PageControl1->setCurrentIndex(2);
  QFrame* caja = ventana->Panel_DVBC[2];
  EXPECT_FALSE(caja->isVisible());
  EXPECT_EQ(ventana->Memo_CN[2]->toPlainText(),
            "256 QAM: User setting\n128 QAM: -3dB\n 64  QAM: -6dB\n 32  QAM: -9dB\n 16  QAM: -12dB\n   4  QAM: -15dB");
  EXPECT_EQ(ventana->Memo_MER[2]->toPlainText(), ventana->Memo_CN[2]->toPlainText());
  EXPECT_TRUE(ventana->Memo_Notas[2]->toPlainText().startsWith(
      "Values for other QAM constellactions will be automatically calculated based on the following:\n"));
  // The label, the circle and the panel toggle alike; the plus sign loses its vertical line.
  QWidget* lugares[] = {ventana->Label_Info[2], ventana->Shape_Info[2], ventana->Panel_Info[2]};
  for (QWidget* w : lugares) {
    SCOPED_TRACE(w->objectName().toStdString());
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(caja->isVisible());
    EXPECT_EQ(ventana->Label_Info[2]->text(), "hide info");
    EXPECT_FALSE(ventana->Mas[2]->isVisible());
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(caja->isVisible());
    EXPECT_EQ(ventana->Label_Info[2]->text(), "more info");
    EXPECT_TRUE(ventana->Mas[2]->isVisible());
  }
  EXPECT_FALSE(ventana->Panel_DVBC[1]->isVisibleTo(ventana.get()));
}

// The box lies over the bars and edits beside it at every font (one at which the fitter already
// grew its panel over them too), and once it closes they take their clicks again.
TEST_F(Ventana_Limites_Prueba, LaCajaDeInformacionQuedaDelanteYAlCerrarseDejaPasar) {
  const QFont antes = QApplication::font();
  for (int puntos : {9, 11, 14}) {
    SCOPED_TRACE(puntos);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(puntos);
    QApplication::setFont(f);
    Crear();
    ventana->show();
    ventana->ControlBarras[0]->setCurrentIndex(4);
    QWidget* pagina = ventana->ControlBarras[0]->currentWidget();
    QWidget* caja = ventana->Panel_DVBC[0];
    // What lies beside the C/N panel on the page: the other panels' controls.
    std::vector<QWidget*> vecinos;
    for (QWidget* w : pagina->findChildren<QWidget*>())
      if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QLabel*>(w) || dynamic_cast<Barra_Umbral*>(w)) &&
          !ventana->Panel_Medida("CN_DVBC", 0)->isAncestorOf(w))
        vecinos.push_back(w);
    auto en_pagina = [&](QWidget* w) { return QRect(w->mapTo(pagina, QPoint(0, 0)), w->size()); };
    QTest::mouseClick(ventana->Label_Info[0], Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_TRUE(caja->isVisible());
    for (QWidget* w : vecinos) {
      const QRect comun = en_pagina(w) & en_pagina(caja);
      if (comun.isEmpty()) continue;
      SCOPED_TRACE(w->objectName().toStdString());
      QWidget* encima = pagina->childAt(comun.center());
      EXPECT_TRUE(encima == caja || caja->isAncestorOf(encima));
    }
    QTest::mouseClick(ventana->Label_Info[0], Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_FALSE(caja->isVisible());
    for (QWidget* w : vecinos) {
      if (!qobject_cast<QLineEdit*>(w)) continue;
      SCOPED_TRACE(w->objectName().toStdString());
      QWidget* encima = pagina->childAt(en_pagina(w).center());
      EXPECT_TRUE(encima == w || w->isAncestorOf(encima));
    }
    ventana.reset();
  }
  QApplication::setFont(antes);
}

// ---- Profile files ----

TEST_F(Ventana_Limites_Prueba, ExportarEImportarUnFicheroDePerfiles) {
  Crear();
  const std::string fichero = carpeta.Fichero("perfiles.P7X");
  Teclear_Intro(E("Edit_CN_DVBT_OK_2"), "33.3");
  Guion.Responder_Fichero(fichero);
  ventana->SpeedButton14->click();
  EXPECT_EQ(Guion.Ultima().tipo, Tipo_Dialogo::Guardar_Fichero);
  EXPECT_EQ(Guion.Ultima().fichero.filtro, "Profile Files|*.P7X");
  EXPECT_EQ(Fichero_Ini(fichero).Leer_Texto("Limites", "COFDM_CN_OK_2", ""), "333");

  // Another file read into the window: its limits in the edits and the bars, its names on the tabs.
  Tipo_Limites otros = Limites_En_Orden();
  otros.FM_Nivel_OK_MAX[3] = 801;
  std::ofstream(carpeta.Fichero("otros.P7X"), std::ios::binary)
      << Texto_Ini(Seccion_De(Juego_Limites::Europeo, otros, {"A", "B", "C", "D"}));
  Guion.Responder_Fichero(carpeta.Fichero("otros.P7X"));
  ventana->SpeedButton15->click();
  EXPECT_EQ(T("Edit_Nivel_FM_OK_MAX_3"), "80.1");
  EXPECT_EQ(ventana->Barra("Nivel_FM", 3)->Registro_Cinco()->Valor_Marca2, 801);
  EXPECT_EQ(ventana->PageControl1->tabText(3), "D");
  EXPECT_EQ(T("Edit_CN_DVBT_OK_2"), Texto_Limite(Conversion_Limite::Relacion, otros.COFDM_CN_OK[2]));
}

}  // namespace

// ---- The meter ----

// A download through the toolbar against the simulated meter: the window shows the meter's
// limits and names, its bars follow, and OK puts them in force.
using Ventana_Limites_Medidor = Prueba_Editor_Medidor<TVentana_Limites, Juego_Limites::Europeo>;

TEST_F(Ventana_Limites_Medidor, DescargarMuestraLosPerfilesDelMedidor) {
  ventana = std::make_unique<TVentana_Limites>(&Perfiles);
  const Tipo_Limites en_vigor = Limites_Configuracion;
  Tipo_Limites medidor = Limites_Ordenados(Tablas());
  medidor.FM_Nivel_OK_MAX[3] = 655;
  medidor.COFDM_CBER_KO[1] = 350;
  Poner_Perfiles(medidor, {"M0", "M1", "M2", "M3"});

  ventana->SpeedButton16->click();
  Esperar_Salida();
  ASSERT_FALSE(Dialogos_Prueba.Llamadas().empty());
  EXPECT_EQ(Dialogos_Prueba.Ultima().texto, "The profiles have been downloaded");
  EXPECT_EQ(ventana->Edit("Edit_Nivel_FM_OK_MAX_3")->text(), "65.5");
  EXPECT_EQ(ventana->Edit("Edit_CBER_DVBT_KO_1")->text(), "5.0E-3");
  EXPECT_EQ(ventana->Barra("Nivel_FM", 3)->Registro_Cinco()->Valor_Marca2, 655);
  EXPECT_EQ(ventana->PageControl1->tabText(2), "M2");
  EXPECT_EQ(ventana->Edit_Nombre[2]->text(), "M2");
  EXPECT_EQ(Limites_Configuracion, en_vigor);  // in force only once saved

  ventana->SpeedButton2Click();
  EXPECT_EQ(Limites_Configuracion.FM_Nivel_OK_MAX[3], 655);
  EXPECT_EQ(Limites_Configuracion.COFDM_CBER_KO[1], 350);
  EXPECT_EQ(Fichero_Ini(Fichero_Configuracion).Leer_Texto("Limites", "nombre_perfil_3", ""), "M2");
}
