// The certification mode driven through the data-log window: entering it from "Datos ICT" with the
// outlet-count question, the tree's popup and the guide's boxes walked as a user does, the lists
// shown, the messages, the end panels, the head-end rows deleted with the Delete key, the rows of
// an analogue channel selected together, the panel's slide and tabs, the suggestion, the fibre
// step's marking, and the FENIE file with its dialogs.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <unistd.h>

#include "Entorno_Certificacion.h"
#include "Unit_ict.h"

using namespace prueba_datalogs;

namespace {
const std::string Sin_Mejor_Peor = "Falta por seleccionar la mejor o la peor toma de la instalaci\xF3n";
const std::string Repetidos =
    "Hay canales repetidos en la tabla de amplificadores de cabecera.\nPara borrar los canales, "
    "seleccionelos en la tabla correspondiente a las se\xF1" "ales en los amplificadores\n y pulse la "
    "tecla SUPR";

// Outlets of FM (98 MHz), analogue TV (175.25 MHz), DVB-T (514 MHz) and a satellite channel stored
// as type 9 at 1200 MHz, at the given levels.
Segmento_Log_Prueba Log_ICT(const std::string& nombre, const std::vector<uint16_t>& niveles) {
  std::vector<Toma_Log_Prueba> tomas;
  for (size_t i = 0; i < niveles.size(); ++i) {
    const uint16_t n = niveles[i];
    tomas.push_back({"T" + std::to_string(i + 1),
                     {n, n, 0x8000 | 500, 120, n, 300, 0x9514, 260, 0, 0, 0x00AB, n, 120},
                     {0x0C19, 0x0D12, 0x052D},
                     0,
                     0});
  }
  Segmento_Log_Prueba s = Segmento(nombre, "",
                                   {Canal_FM(), Canal(0, 175250, {0x40, 0x1F, 0x7C, 0x15, 0, 0, 0, 0, 1, 0}),
                                    Canal(27, 514000), Canal(9, 1200000)},
                                   tomas);
  s.clase = 2;
  return s;
}

// The same with a fibre channel after the others, measured at every outlet: its readings at
// 1310, 1490 and 1550 nm are the attenuations (tenths of a dB) plus 2 tenths an outlet.
Segmento_Log_Prueba Log_ICT_Fibra(const std::string& nombre, const std::vector<uint16_t>& niveles,
                                  std::array<uint16_t, 3> atenuaciones) {
  Segmento_Log_Prueba s = Log_ICT(nombre, niveles);
  s.canales.push_back(Canal(21, 0));
  for (size_t i = 0; i < s.tomas.size(); ++i) {
    std::vector<uint16_t> optica(16, 0x7FFF);
    for (size_t k = 0; k < 3; ++k) {
      optica[k] = 500;
      optica[8 + k] = uint16_t(500 + atenuaciones[k] + 2 * i);
    }
    s.tomas[i].palabras.insert(s.tomas[i].palabras.end(), optica.begin(), optica.end());
  }
  return s;
}

}  // namespace

TEST_F(Certificacion_Ventana, EntrarPideTomasSuficientes) {
  // Two branches and one antenna need 2 x 2 + 1 + 1 outlets with satellite reception, one more
  // without; the outlets of every log count.
  struct Caso {
    std::vector<size_t> tomas_por_log;
    bool satelite;
    bool pregunta;
  } casos[] = {{{5}, true, true}, {{6}, true, false}, {{6}, false, true}, {{4, 3}, false, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.tomas_por_log.size()) + " logs, satellite " + std::to_string(c.satelite));
    std::vector<Segmento_Log_Prueba> logs;
    for (size_t i = 0; i < c.tomas_por_log.size(); ++i)
      logs.push_back(Log_ICT("L" + std::to_string(i), std::vector<uint16_t>(c.tomas_por_log[i], 600)));
    ASSERT_NE(Abrir(logs), nullptr);
    Guion.Limpiar();
    Guion.Responder(Respuesta_Dialogo::No);
    Entrar(Instalacion(1, 2, c.satelite));
    if (c.pregunta) {
      ASSERT_EQ(Guion.Llamadas().size(), 1u);
      const Llamada_Dialogo& q = Guion.Ultima();
      EXPECT_EQ(q.texto, "No hay suficientes tomas en su lista de DataLogs para realizar el informe. \xBF"
                         "Desea continuar?");
      EXPECT_EQ(q.titulo, "Atenci\xF3n");
      EXPECT_EQ(q.botones, Botones_Dialogo::Si_No);
      EXPECT_EQ(q.icono, Icono_Dialogo::Aviso);
      EXPECT_EQ(V->Modo, 0);
      EXPECT_EQ(V->Datos_ICT.Num_Ramales, 0);
      EXPECT_EQ(V->Datos_ICT.Num_Antenas, 0);
      EXPECT_TRUE(Control("ToolBar_ICT")->isHidden());
      // Yes goes on.
      Guion.Responder(Respuesta_Dialogo::Si);
      Entrar(Instalacion(1, 2, c.satelite));
    } else {
      EXPECT_TRUE(Guion.Llamadas().empty());
    }
    EXPECT_EQ(V->Modo, 1);
    EXPECT_EQ(V->Datos_ICT.Num_Ramales, 2);
    EXPECT_EQ(V->Datos_ICT.Num_Antenas, 0);  // only the count used it
    EXPECT_FALSE(Control("ToolBar_ICT")->isHidden());
    EXPECT_FALSE(Control("BotonICT")->isHidden());
  }
}

TEST_F(Certificacion_Ventana, LoQueMuestraAlEntrarSegunElInforme) {
  ASSERT_NE(Abrir({Log_ICT("L", std::vector<uint16_t>(8, 600))}), nullptr);
  struct Caso {
    Valores_ICT valores;
    const char* tipo;
    const char* parabolas;
    bool fibra;
  } casos[] = {{Instalacion(0, 1, true, 1, 2), "TDT", "S\xED", true},
               {Instalacion(0, 1, false, 1, 0), "TDT", "No", false},
               {Instalacion(1, 2, false, 1, 3), "ICT", "No", false},
               {Instalacion(2, 3, false), "TDT", "No", false}};
  auto* paginas = Control<QTabWidget>("PageControl1");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    // A mark left from the measurement view goes.
    Elegir(Nodo_Toma(0, 0));
    V->Boton_MedidasClick();
    V->MarcarExcel->trigger();
    Entrar(c.valores);
    EXPECT_EQ(Marca(Nodo_Toma(0, 0)), 0);
    EXPECT_EQ(Control<QLabel>("Label_TipoInforme")->text(), c.tipo);
    EXPECT_EQ(Control<QLabel>("Label_NumRamales")->text(), QString::number(c.valores.Num_Ramales));
    EXPECT_EQ(Control<QLineEdit>("Edit_Parabolas")->text(), A_Pantalla(c.parabolas));
    EXPECT_EQ(V->Datos_ICT.Hay_FibraOptica, c.fibra);
    EXPECT_EQ(paginas->isTabVisible(paginas->indexOf(Control("TabSheet_FO"))), c.fibra);
    EXPECT_EQ(Control<QTreeWidget>("Lista_AtenuacionFO")->topLevelItemCount(), 3 * c.valores.Num_Verticales_FO);
    EXPECT_EQ(Paso_Delante(), "Panel_Paso1");
    for (QAction* a : {V->ExportarWord, V->ExportarFenitel, V->ExportarFenie}) EXPECT_FALSE(a->isEnabled());
  }
  // Cancelling the settings leaves the view as it was.
  V->Boton_MedidasClick();
  V->Modo_ICT->Pedir_Datos_ICT = [] { return std::optional<Valores_ICT>(); };
  Control<QToolButton>("Boton_ICT")->click();
  EXPECT_EQ(V->Modo, 0);
  EXPECT_TRUE(Control("ToolBar_ICT")->isHidden());
}

TEST_F(Certificacion_Ventana, ElDialogoDatosICTDaLosValores) {
  ASSERT_NE(Abrir({Log_ICT("L", std::vector<uint16_t>(10, 600))}), nullptr);
  TVentana_ICT dialogo;
  dialogo.ComboBox2->setCurrentIndex(1);
  dialogo.ComboBox1->setCurrentIndex(2);
  dialogo.RadioButton2->setChecked(true);
  // Accepted once it shows, from the event loop that shows it.
  QTimer::singleShot(0, &dialogo, [&] { dialogo.BitBtn1Click(); });
  Control<QToolButton>("Boton_ICT")->click();
  EXPECT_EQ(V->Modo, 1);
  EXPECT_EQ(V->Datos_ICT.Tipo_Informe_ICT, 1);
  EXPECT_EQ(V->Datos_ICT.Num_Ramales, 3);
  EXPECT_FALSE(V->Datos_ICT.Hay_Satelite);
  EXPECT_TRUE(Guion.Llamadas().empty());
}

TEST_F(Certificacion_Ventana, LaGuiaPorElMenuYLasCasillas) {
  // T1 and T2 head-end inputs (the channels repeat), T3 output, T4 IF simulator, T5 best, T6 worst.
  ASSERT_NE(Abrir({Log_ICT("L", {700, 710, 800, 600, 650, 550})}), nullptr);
  Arbol()->expandAll();
  Entrar(Instalacion(1, 1, false));
  QTreeWidgetItem* t[6];
  for (int i = 0; i < 6; ++i) t[i] = Nodo_Toma(0, i);
  const Datos_Certificacion& d = V->Datos_ICT;

  // Step 1: mark, undo, mark again.
  EXPECT_FALSE(Casilla("CheckBox_Paso1")->isEnabled());
  Marcar(t[0], QString::fromUtf8("Señales a la entrada de la cabecera"));
  EXPECT_EQ(Marca(t[0]), 4);
  EXPECT_TRUE(Casilla("CheckBox_Paso1")->isEnabled());
  Marcar(t[0], "Deseleccionar");
  EXPECT_EQ(Marca(t[0]), 0);
  EXPECT_FALSE(Casilla("CheckBox_Paso1")->isEnabled());
  Marcar(t[0], QString::fromUtf8("Señales a la entrada de la cabecera"));
  Marcar(t[1], QString::fromUtf8("Señales a la entrada de la cabecera"));
  Casilla("CheckBox_Paso1")->click();
  EXPECT_EQ(Mensajes(), std::vector<std::string>{Repetidos});
  EXPECT_EQ(Control<QTreeWidget>("Lista_Amplis")->topLevelItemCount(), 8);
  EXPECT_EQ(Control<QTreeWidget>("Lista_NivelTomasTerrestre")->topLevelItemCount(), 4);
  Igual_A_Los_Datos("Lista_Amplis", d.Lista_Amplis);
  EXPECT_FALSE(Control("Image_Paso1")->isHidden());
  EXPECT_FALSE(Control("Panel_Paso1")->isEnabled());
  EXPECT_EQ(Paso_Delante(), "Panel_Paso2");
  // A confirmed input can no longer be undone.
  Elegir(t[0]);
  V->Tree_DataLogsMouseDown(Qt::RightButton);
  EXPECT_TRUE(Popup().isEmpty());

  // Step 2, then the IF simulator: without it the box comes back unticked with one message.
  Marcar(t[2], QString::fromUtf8("Señales a la salida de la cabecera"));
  Casilla("CheckBox_Paso2")->click();
  EXPECT_EQ(Paso_Delante(), "Panel_Paso3B");
  EXPECT_FALSE(Control("Image_Paso2")->isHidden());
  Igual_A_Los_Datos("Lista_Amplis", d.Lista_Amplis);
  Guion.Limpiar();
  Casilla("CheckBox_Paso3B")->setChecked(true);
  EXPECT_FALSE(Casilla("CheckBox_Paso3B")->isChecked());
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Falta por seleccionar la salida del simulador FI"});
  Elegir(t[3]);
  V->Tree_DataLogsMouseDown(Qt::RightButton);
  EXPECT_EQ(Popup(), QStringList{QString::fromUtf8("Señales a la salida del simulador de FI")});
  Marcar(t[3], QString::fromUtf8("Señales a la salida del simulador de FI"));
  Casilla("CheckBox_Paso3B")->click();
  EXPECT_EQ(Paso_Delante(), "Panel_Paso4B");
  EXPECT_EQ(Filas("Lista_NivelSatelite"), QStringList{"1200.00|60.0||"});

  // Best and worst: the box waits for both.
  Marcar(t[4], "Mejor toma - Ramal 1");
  EXPECT_EQ(t[4]->text(0), "T5 *Ramal 1");
  EXPECT_EQ(Marca(t[4]), 7);
  EXPECT_FALSE(Casilla("CheckBox_Paso4B")->isEnabled());
  EXPECT_EQ(Filas("Lista_NivelTomasTerrestre").first(),
            A_Pantalla("Televisi\xF3n Anal\xF3gica") + "|- |175.25|Nivel|65.0| ");
  Guion.Limpiar();
  Casilla("CheckBox_Paso4B")->setChecked(true);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{Sin_Mejor_Peor});
  EXPECT_FALSE(Casilla("CheckBox_Paso4B")->isChecked());
  Marcar(t[5], "Peor toma - Ramal 1");
  EXPECT_TRUE(Casilla("CheckBox_Paso4B")->isEnabled());
  for (const char* lista : {"Lista_NivelTomasTerrestre", "Lista_BERTomasTerrestre", "Lista_NivelSatelite"})
    EXPECT_FALSE(Filas(lista).isEmpty()) << lista;
  Igual_A_Los_Datos("Lista_NivelTomasTerrestre", d.Lista_NivelTomasTerrestre);
  Igual_A_Los_Datos("Lista_BERTomasTerrestre", d.Lista_BERTomasTerrestre);
  Igual_A_Los_Datos("Lista_NivelSatelite", d.Lista_NivelSatelite);
  // A best or worst outlet has no popup.
  Elegir(t[4]);
  V->Tree_DataLogsMouseDown(Qt::RightButton);
  EXPECT_TRUE(Popup().isEmpty());

  // The end: the IF path's panel and the exports.
  Casilla("CheckBox_Paso4B")->click();
  EXPECT_EQ(Paso_Delante(), "Panel_FINB");
  EXPECT_FALSE(Control("Image_Paso4B")->isHidden());
  for (QAction* a : {V->ExportarWord, V->ExportarFenitel, V->ExportarFenie}) EXPECT_TRUE(a->isEnabled());
  EXPECT_TRUE(Control("SpeedButton18")->isEnabled());

  // Leaving takes the notes and marks away; entering again starts from step 1.
  V->Boton_MedidasClick();
  EXPECT_EQ(t[4]->text(0), "T5");
  EXPECT_TRUE(d.Lista_Amplis.empty());
  Entrar(Instalacion(1, 1, false));
  EXPECT_EQ(Paso_Delante(), "Panel_Paso1");
  EXPECT_TRUE(Filas("Lista_Amplis").isEmpty());
  EXPECT_TRUE(d.Tomas_Entrada.empty() && d.Tabla_Tomas.empty() && !d.Hecho_Entrada);
  EXPECT_TRUE(Control("Image_Paso1")->isHidden());
}

TEST_F(Certificacion_Ventana, ElPasoDeFibraYSuFinal) {
  ASSERT_NE(Abrir({Log_ICT_Fibra("L", {700, 800, 650, 550, 600, 620}, {35, 40, 45})}), nullptr);
  Guia_Hasta_Fibra(2);
  EXPECT_EQ(Paso_Delante(), "Panel_FO");
  EXPECT_FALSE(V->ExportarWord->isEnabled());
  // A free outlet now offers the fibre verticals.
  Elegir(Nodo_Toma(0, 4));
  V->Tree_DataLogsMouseDown(Qt::RightButton);
  EXPECT_EQ(Popup(), (QStringList{"Mejor caso - Vertical 1", "Mejor caso - Vertical 2",
                                  "Peor caso - Vertical 1", "Peor caso - Vertical 2"}));
  const QStringList sin_marcar = {"1|1310|---|---", "1|1490|---|---", "1|1550|---|---",
                                  "2|1310|---|---", "2|1490|---|---", "2|1550|---|---"};
  EXPECT_EQ(Filas("Lista_AtenuacionFO"), sin_marcar);
  // The worst case of vertical 2: the outlet's mark and its three readings, its fibre channel read
  // at its own words after the outlet's other channels.
  Marcar(Nodo_Toma(0, 4), "Peor caso - Vertical 2");
  EXPECT_EQ(Marca(Nodo_Toma(0, 4)), 11);
  EXPECT_EQ(Filas("Lista_AtenuacionFO"),
            (QStringList{"1|1310|---|---", "1|1490|---|---", "1|1550|---|---", "2|1310|---|4.3",
                         "2|1490|---|4.8", "2|1550|---|5.3"}));
  Igual_A_Los_Datos("Lista_AtenuacionFO", V->Datos_ICT.Lista_AtenuacionFO);
  // The best case of vertical 1 from another outlet; the first outlet's cells stay.
  Marcar(Nodo_Toma(0, 5), "Mejor caso - Vertical 1");
  EXPECT_EQ(Marca(Nodo_Toma(0, 5)), 10);
  EXPECT_EQ(Filas("Lista_AtenuacionFO"),
            (QStringList{"1|1310|4.5|---", "1|1490|5.0|---", "1|1550|5.5|---", "2|1310|---|4.3",
                         "2|1490|---|4.8", "2|1550|---|5.3"}));
  // The actions themselves, carrying no vertical, do nothing.
  V->Marcar_PeorCaso->trigger();
  EXPECT_EQ(Marca(Nodo_Toma(0, 5)), 10);

  Casilla("CheckBox_FO")->click();
  EXPECT_EQ(Paso_Delante(), "Panel_FIN");
  EXPECT_FALSE(Control("Image_Paso3")->isHidden());
  for (QAction* a : {V->ExportarWord, V->ExportarFenitel, V->ExportarFenie}) EXPECT_TRUE(a->isEnabled());
  // Clearing the box shows the end again and keeps the exports.
  Control("Panel_Paso1")->raise();
  Casilla("CheckBox_FO")->click();
  EXPECT_FALSE(Casilla("CheckBox_FO")->isChecked());
  EXPECT_EQ(Paso_Delante(), "Panel_FIN");
  for (QAction* a : {V->ExportarWord, V->ExportarFenitel, V->ExportarFenie}) EXPECT_TRUE(a->isEnabled());
}

TEST_F(Certificacion_Ventana, CasoDeFibraConLaRaizOUnLogElegidos) {
  ASSERT_NE(Abrir({Log_ICT_Fibra("L", {700, 800, 650, 550, 600}, {35, 40, 45}),
                   Log_ICT_Fibra("M", {600, 610}, {20, 25, 30})}),
            nullptr);
  Guia_Hasta_Fibra(1);
  const QStringList sin_marcar = {"1|1310|---|---", "1|1490|---|---", "1|1550|---|---"};
  // A log: the log and its outlets; the root: every node. Neither is an outlet to read.
  struct Caso {
    QTreeWidgetItem* nodo;
    QAction* accion;
    int marca;
    std::vector<QTreeWidgetItem*> marcados, libres;
  } casos[] = {{Nodo_Log(1), V->Marcar_MejorCaso, 10, {Nodo_Log(1), Nodo_Toma(1, 0), Nodo_Toma(1, 1)},
                {Nodo_Log(0), Nodo_Toma(0, 4)}},
               {Raiz(), V->Marcar_PeorCaso, 11, {Raiz(), Nodo_Log(0), Nodo_Toma(0, 0), Nodo_Toma(0, 4),
                                                 Nodo_Log(1), Nodo_Toma(1, 1)}, {}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.marca);
    Elegir(c.nodo);
    c.accion->setData(1);
    c.accion->trigger();
    for (QTreeWidgetItem* n : c.marcados) EXPECT_EQ(Marca(n), c.marca) << n->text(0).toStdString();
    for (QTreeWidgetItem* n : c.libres) EXPECT_EQ(Marca(n), 0) << n->text(0).toStdString();
    EXPECT_EQ(Filas("Lista_AtenuacionFO"), sin_marcar);
  }
}

TEST_F(Certificacion_Ventana, FilasDeLosAmplificadores) {
  ASSERT_NE(Abrir({Log_ICT("L", {700, 800})}), nullptr);
  Arbol()->expandAll();
  Entrar(Instalacion(1, 1, true));
  Marcar(Nodo_Toma(0, 0), QString::fromUtf8("Señales a la entrada de la cabecera"));
  Casilla("CheckBox_Paso1")->click();
  auto* amplis = Control<QTreeWidget>("Lista_Amplis");
  auto* niveles = Control<QTreeWidget>("Lista_NivelTomasTerrestre");
  ASSERT_EQ(amplis->topLevelItemCount(), 4);  // level, V/A, FM, DVB-T
  auto seleccionadas = [](QTreeWidget* l) {
    std::vector<int> s;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
      if (l->topLevelItem(i)->isSelected()) s.push_back(i);
    return s;
  };
  auto clic = [](QTreeWidget* l, int fila) {
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->topLevelItem(fila)).center());
  };
  V->Modo_ICT->BotonICTClick();
  auto* paginas = Control<QTabWidget>("PageControl1");
  struct Caso {
    QTreeWidget* lista;
    int pagina;
    int fila;
    std::vector<int> juntas;
  } casos[] = {{amplis, 0, 1, {0, 1}}, {amplis, 0, 0, {0, 1}}, {amplis, 0, 2, {2}},
               {amplis, 0, 3, {3}},    {niveles, 1, 1, {0, 1}}, {niveles, 1, 2, {2}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lista->objectName().toStdString() + " row " + std::to_string(c.fila));
    paginas->setCurrentIndex(c.pagina);
    clic(c.lista, c.fila);
    EXPECT_EQ(seleccionadas(c.lista), c.juntas);
  }
  paginas->setCurrentIndex(0);
  // The Delete key takes the analogue channel's two rows, from the outlet list as well.
  clic(amplis, 1);
  QTest::keyClick(amplis, Qt::Key_Delete);
  EXPECT_EQ(Filas("Lista_Amplis"), (QStringList{"Radio FM| |98.00|Radio FM|70.0|", "Digital|- |514.00|Potencia|70.0|"}));
  EXPECT_TRUE(V->Datos_ICT.Tabla_Analogica.empty());
  EXPECT_EQ(niveles->topLevelItemCount(), 2);
  Igual_A_Los_Datos("Lista_NivelTomasTerrestre", V->Datos_ICT.Lista_NivelTomasTerrestre);
  EXPECT_TRUE(Casilla("CheckBox_Paso1")->isEnabled() || V->Datos_ICT.Hecho_Entrada);
}

TEST_F(Certificacion_Ventana, PanelQueSeDesplegaYPestanasDelColorDelPanel) {
  ASSERT_NE(Abrir({Log_ICT("L", std::vector<uint16_t>(4, 600))}), nullptr);
  Entrar(Instalacion(2, 1, false));
  auto* panel = Control<QFrame>("Panel_ICT");
  Control<QToolButton>("BotonICT")->click();
  EXPECT_FALSE(panel->isHidden());
  // To the right edge of the units panel.
  EXPECT_EQ(panel->x() + panel->width(), Control("Panel_Unidades")->x() + Control("Panel_Unidades")->width());
  QTabBar* pestanas = Control<QTabWidget>("PageControl1")->tabBar();
  const QImage imagen = pestanas->grab().toImage();
  const QRect primera = pestanas->tabRect(0);
  EXPECT_EQ(imagen.pixelColor(primera.left() + 2, primera.top() + 2), QColor(0xF3, 0xD9, 0xA3));
  Control<QToolButton>("SpeedButton6")->click();
  EXPECT_TRUE(panel->isHidden());
}

TEST_F(Certificacion_Ventana, SugerenciaDeLaMejorYLaPeorToma) {
  // T1 head-end input; A (T2) and B (T3) free: B wins the analogue channel and DVB-T, A FM.
  Segmento_Log_Prueba log = Log_ICT("L", {800});
  auto toma = [](const char* nombre, uint16_t fm, uint16_t tv, uint16_t tdt) {
    return Toma_Log_Prueba{nombre,
                           {fm, tv, 0x8000 | 500, 120, tdt, 300, 0x9514, 260, 0, 0, 0x00AB, 600, 120},
                           {0x0C19, 0x0D12, 0x052D}, 0, 0};
  };
  log.tomas.push_back(toma("T2", 600, 700, 500));
  log.tomas.push_back(toma("T3", 550, 720, 580));
  ASSERT_NE(Abrir({log}), nullptr);
  Arbol()->expandAll();
  Entrar(Instalacion(1, 1, true));
  EXPECT_FALSE(Control("Panel_AUTO")->isHidden());
  Marcar(Nodo_Toma(0, 0), QString::fromUtf8("Señales a la entrada de la cabecera"));
  Casilla("CheckBox_Paso1")->click();
  Control<QToolButton>("SpeedButton8")->click();
  const Datos_Certificacion& d = V->Datos_ICT;
  EXPECT_TRUE(d.Sugerencia_Activa);
  // Root 0, log 1, T1 2, T2 3, T3 4.
  EXPECT_EQ(d.Toma_Mejor_Sugerida, 4);
  EXPECT_EQ(d.Toma_Peor_Sugerida, 3);
  EXPECT_TRUE(Mensajes().empty());
  // With one outlet left free there is nothing to compare.
  Marcar(Nodo_Toma(0, 1), QString::fromUtf8("Señales a la salida de la cabecera"));
  V->MejorPeorToma->trigger();
  EXPECT_EQ(Mensajes(), std::vector<std::string>{
                            "No se puede realizar la detecci\xF3n porque no hay tomas disponibles en la lista"});
  V->Boton_MedidasClick();
  EXPECT_FALSE(d.Sugerencia_Activa);
}

// ---- The FENIE file ---------------------------------------------------------------------------------

namespace {
const std::string Pide_Nombre_Fenie =
    "Por favor introduzca el nombre\nde fichero xml compatible con la aplicaci\xF3n de FENIE";
const std::string Sustituir = "Ya existe un archivo con ese nombre.\n\xBF" "Desea sustituirlo?";
const std::string Fenie_Terminada = "Finalizada la exportaci\xF3n a XML";
}  // namespace

class Fenie_Ventana : public Certificacion_Ventana {
 protected:
  // The dialogs shown, one text each: "Info: text", "Save: title", "Question: text",
  // "Notice: text", "Warning: text".
  std::vector<std::string> Dialogos_Vistos() {
    std::vector<std::string> vistos;
    for (const Llamada_Dialogo& l : Guion.Llamadas()) {
      switch (l.tipo) {
        case Tipo_Dialogo::Mensaje: vistos.push_back("Notice: " + l.texto); break;
        case Tipo_Dialogo::Guardar_Fichero: vistos.push_back("Save: " + l.titulo); break;
        case Tipo_Dialogo::Caja_Mensaje: {
          const bool aceptar = l.botones == Botones_Dialogo::Aceptar, aviso = l.icono == Icono_Dialogo::Aviso;
          if (l.titulo == "Informaci\xF3n" && l.icono == Icono_Dialogo::Informacion && aceptar)
            vistos.push_back("Info: " + l.texto);
          else if (l.titulo == "Aviso" && aviso && l.botones == Botones_Dialogo::Si_No)
            vistos.push_back("Question: " + l.texto);
          else if (l.titulo == "Aviso" && aviso && aceptar)
            vistos.push_back("Warning: " + l.texto);
          else
            vistos.push_back("Other box: " + l.titulo + ": " + l.texto);
          break;
        }
        default: vistos.push_back("Other dialog"); break;
      }
    }
    return vistos;
  }
};

TEST_F(Fenie_Ventana, ElFicheroDeUnaCertificacionDesdeSusBotones) {
  // ICT2 without fibre, one branch: T1 head-end input (70.0), T2 output (80.0), T3 best (65.0),
  // T4 worst (55.0); the DVB-T channel's VBER 2.5E-6 and MER 26.0.
  ASSERT_NE(Abrir({Log_ICT("L", {700, 800, 650, 550})}), nullptr);
  Guia_Hasta_Fibra(0);
  ASSERT_EQ(Paso_Delante(), "Panel_FIN");
  const std::string ruta = Carpeta + "ict2.xml";
  Guion.Limpiar();
  Guion.Responder_Fichero(ruta);
  Control<QToolButton>("SpeedButton16")->click();  // "FENIE" on the end panel
  EXPECT_EQ(Dialogos_Vistos(),
            (std::vector<std::string>{"Info: " + Pide_Nombre_Fenie, "Save: Nombre del fichero xml",
                                      "Notice: " + Fenie_Terminada}));
  const Dialogo_Fichero& dialogo = Guion.Llamadas()[1].fichero;
  EXPECT_EQ(dialogo.filtro, "Archivo XML|*.xml");
  EXPECT_EQ(dialogo.extension_defecto, "xml");
  const std::string lineas[] = {
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<INFO Version=\"1.0\">", "<medidas_rtv>", "<medida>",
      "<tipo_senal>UHF</tipo_senal>", "<banda_canal>- </banda_canal>", "<frecuencia>514.00</frecuencia>",
      "<empresa></empresa>", "<etapas_amplificadoras>", "<senal_entrada_salida>", "<entrada>70.0</entrada>",
      "<salida>80.0</salida>", "</senal_entrada_salida>", "</etapas_amplificadoras>", "<senales_pruebas_ramales>",
      "<ramal>", "<mejor>65.0</mejor>", "<peor>55.0</peor>", "</ramal>", "</senales_pruebas_ramales>",
      "<mer_ber_ramales>", "<ramal>", "<mer>26.0</mer>", "<ber>2.5E-6</ber>", "</ramal>", "</mer_ber_ramales>",
      "</medida>", "</medidas_rtv>", "</INFO>"};
  std::string esperado;
  for (const std::string& l : lineas) esperado += l + "\r\n";
  EXPECT_EQ(Leer(ruta), esperado);

  // Every button that carries the action asks for a name; a cancel ends it silently.
  for (const char* boton : {"SpeedButton3", "SpeedButton9", "SpeedButton22"}) {
    SCOPED_TRACE(boton);
    Guion.Limpiar();
    Guion.Responder_Fichero("");
    Control<QToolButton>(boton)->click();
    EXPECT_EQ(Dialogos_Vistos(),
              (std::vector<std::string>{"Info: " + Pide_Nombre_Fenie, "Save: Nombre del fichero xml"}));
  }
}

TEST_F(Fenie_Ventana, NombreSustituirYFallos) {
  ASSERT_NE(Abrir({Log_ICT("L", {700, 800, 650, 550})}), nullptr);
  Datos_Certificacion& d = V->Datos_ICT;
  d.Num_Ramales = 1;
  d.Tabla_Digital = {{"Digital", "C21 ", "474.00", "Potencia", "60.0", "80.0"}};
  d.Num_Filas_Digitales = 1;
  V->ExportarFenie->setEnabled(true);
  const std::string existente = Carpeta + "existente.xml", nueva = Carpeta + "nueva.xml";
  // Root writes into a read-only folder: a folder that is a file stops it all the same.
  const std::string bloqueada = Carpeta + "bloqueada";
  std::filesystem::create_directory(bloqueada);
  std::filesystem::permissions(bloqueada, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const std::string imposible = geteuid() == 0 ? existente + "/fenie.xml" : bloqueada + "/fenie.xml";
  const std::string info = "Info: " + Pide_Nombre_Fenie, guardar = "Save: Nombre del fichero xml";
  struct Caso {
    const char* nombre;
    std::vector<std::string> rutas;
    std::vector<Respuesta_Dialogo> respuestas;
    std::vector<std::string> vistos;
    bool existente_sustituido, nueva_escrita;
  } casos[] = {
      {"cancelled", {""}, {}, {info, guardar}, false, false},
      {"a new file", {nueva}, {}, {info, guardar, "Notice: " + Fenie_Terminada}, false, true},
      {"replaced", {existente}, {Respuesta_Dialogo::Si}, {info, guardar, "Question: " + Sustituir,
                                                         "Notice: " + Fenie_Terminada}, true, false},
      {"No asks again, then cancelled", {existente, ""}, {Respuesta_Dialogo::No},
       {info, guardar, "Question: " + Sustituir, info, guardar}, false, false},
      {"No asks again, then another name", {existente, nueva}, {Respuesta_Dialogo::No},
       {info, guardar, "Question: " + Sustituir, info, guardar, "Notice: " + Fenie_Terminada}, false, true},
      {"cannot be written", {imposible}, {},
       {info, guardar, "Warning: No se ha podido guardar el archivo\n" + imposible}, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Escribir(existente, "antes");
    std::filesystem::remove(nueva);
    Guion.Limpiar();
    for (const std::string& r : c.rutas) Guion.Responder_Fichero(r);
    for (Respuesta_Dialogo r : c.respuestas) Guion.Responder(r);
    V->ExportarFenie->trigger();
    EXPECT_EQ(Dialogos_Vistos(), c.vistos);
    EXPECT_EQ(Guion.Respuestas_Pendientes(), 0u);
    const std::string fichero = Leer(existente);
    EXPECT_EQ(fichero != "antes", c.existente_sustituido);
    if (c.existente_sustituido) { EXPECT_NE(fichero.find("<frecuencia>474.00</frecuencia>\r\n"), std::string::npos); }
    EXPECT_EQ(std::filesystem::exists(nueva), c.nueva_escrita);
    EXPECT_FALSE(std::filesystem::exists(bloqueada + "/fenie.xml"));
  }
  // Nothing but the file is left behind.
  std::vector<std::string> sobrantes;
  for (const auto& e : std::filesystem::directory_iterator(Carpeta))
    if (e.path().filename().string().find(".xml.") != std::string::npos) sobrantes.push_back(e.path().string());
  EXPECT_TRUE(sobrantes.empty());
  std::filesystem::permissions(bloqueada, std::filesystem::perms::owner_all);
}
