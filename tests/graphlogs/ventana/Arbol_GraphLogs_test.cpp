// The graph-log window's tree: its order, downloads, marks and popups, renames and deletions, and
// the file a save then writes.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "Entorno_Ventana_GraphLogs.h"

using namespace prueba_graphlogs;
namespace {

class Arbol_GraphLogs : public Prueba_GraphLogs {
 protected:
  std::vector<glogs_prueba::GLog> ACD = {GLog("D", {3}), GLog("A", {1, 4}), GLog("C", {2})};
  std::vector<glogs_prueba::Grafica> Graficas = {Espectro("G1", 1), Espectro("G2", 2), Espectro("G3", 3),
                                                 Constelacion("K4", 4)};

  // The bytes a save writes now, through the frame's save path.
  std::vector<uint8_t> Guardado() {
    V->Crear_ListaIndicesReales();
    const std::string ruta = Carpeta + "guardado.G7X";
    EXPECT_EQ(V->Interfaz->Guardar_GLOGs(ruta, V->Num_GLogs_Mostrados, V->Indices_Reales), 1);
    const std::string s = Leer(ruta);
    return {s.begin(), s.end()};
  }
};

TEST_F(Arbol_GraphLogs, UnFicheroSeVeEnOrdenDeNombreYUnRenombradoReordenaSinMarcas) {
  ASSERT_NE(Abrir(ACD, Graficas), nullptr);
  EXPECT_EQ(Raiz()->text(0), "GLOG list");
  EXPECT_EQ(Hijos(Raiz()), QStringList({"A", "C", "D"}));
  EXPECT_EQ(Hijos(Nodo(0)), QStringList({"G1", "K4"}));
  Elegir(Raiz());
  V->Marcar_ImprimirExecute();
  Elegir(Nodo(2));
  Nombres.respuestas.push_back("B");
  V->Renombrar_GLOGExecute();
  EXPECT_EQ(Nombres.mostrados, std::vector<std::string>{"D"});
  EXPECT_EQ(Hijos(Raiz()), QStringList({"A", "B", "C"}));
  ASSERT_NE(Arbol()->currentItem(), nullptr);
  EXPECT_EQ(Arbol()->currentItem()->text(0), "B");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Marca(Nodo(i)), 0);
  EXPECT_FALSE(Accion("Imprimir")->isEnabled());
  EXPECT_TRUE(Marco.guardar);

  // The save writes the tree's order, every graph with it: as a file laid out that way.
  EXPECT_EQ(Guardado(), G7X({GLog("A", {1, 4}), GLog("B", {3}), GLog("C", {2})}, Graficas));
}

TEST_F(Arbol_GraphLogs, UnaDescargaMuestraSoloLasElegidasYUnBorradoLasMantieneEnPaso) {
  const std::vector<glogs_prueba::GLog> cinco = {GLog("E", {1}), GLog("B", {2}), GLog("D", {3}), GLog("A", {4}),
                                                 GLog("C", {1})};
  // Rows of the meter list in store order (by name): A, B, C, D, E; the user took D and B.
  ASSERT_NE(Abrir_Descarga(cinco, Graficas, {3, 1}), nullptr);
  EXPECT_EQ(Hijos(Raiz()), QStringList({"B", "D"}));
  EXPECT_EQ(V->Es_Descarga, 1);

  // Deleting B moves the records after it: D stays shown, and a rebuild shows it alone.
  Elegir(Nodo(0));
  Guion.Responder(Respuesta_Dialogo::Si);
  V->Borrar_GLOGExecute();
  EXPECT_EQ(Guion.Ultima().texto, "Are you sure you want to delete B?");
  EXPECT_EQ(Guion.Ultima().titulo, "Info");
  EXPECT_EQ(Hijos(Raiz()), QStringList({"D"}));
  EXPECT_EQ(V->Num_GLogs_Mostrados, 1);
  V->CargarLogs("0");
  EXPECT_EQ(Hijos(Raiz()), QStringList({"D"}));
}

TEST_F(Arbol_GraphLogs, BorrarPreguntaYLaTeclaSuprNoHaceNadaEnLaRaiz) {
  ASSERT_NE(Abrir(ACD, Graficas), nullptr);
  Elegir(Nodo(1));
  Guion.Responder(Respuesta_Dialogo::No);
  V->Borrar_GLOGExecute();
  EXPECT_EQ(Hijos(Raiz()), QStringList({"A", "C", "D"}));
  // The last graph of a graph log goes; the graph log stays, empty.
  Elegir(Nodo(1, 0));
  Guion.Responder(Respuesta_Dialogo::Si);
  QTest::keyClick(Arbol(), Qt::Key_Delete);
  EXPECT_EQ(Guion.Ultima().texto, "Are you sure you want to delete G2?");
  EXPECT_EQ(Hijos(Nodo(1)), QStringList());
  EXPECT_EQ(Hijos(Raiz()), QStringList({"A", "C", "D"}));
  const size_t llamadas = Guion.Llamadas().size();
  Elegir(Raiz());
  QTest::keyClick(Arbol(), Qt::Key_Delete);
  EXPECT_EQ(Guion.Llamadas().size(), llamadas);
  EXPECT_EQ(Hijos(Raiz()), QStringList({"A", "C", "D"}));

  // What is left is saved: A, and C without its graph.
  Elegir(Nodo(2));
  Guion.Responder(Respuesta_Dialogo::Si);
  V->Borrar_GLOGExecute();
  EXPECT_EQ(Guardado(), G7X({GLog("A", {1, 4}), GLog("C", {})}, Graficas));
}

TEST_F(Arbol_GraphLogs, DosGLogsDelMismoNombreSeGuardanAmbos) {
  ASSERT_NE(Abrir({GLog("A", {1}), GLog("A", {2}), GLog("B", {3})}, Graficas), nullptr);
  EXPECT_EQ(Hijos(Raiz()), QStringList({"A", "A", "B"}));
  const std::vector<uint8_t> bytes = Guardado();
  // Stored in name order, the two A keep their own key lists.
  const auto a1 = G7X({GLog("A", {1}), GLog("A", {2}), GLog("B", {3})}, Graficas);
  const auto a2 = G7X({GLog("A", {2}), GLog("A", {1}), GLog("B", {3})}, Graficas);
  EXPECT_TRUE(bytes == a1 || bytes == a2);
}

TEST_F(Arbol_GraphLogs, UnaClaveSinGraficaNoTieneNodoYUnNombreLargoSeCorta) {
  ASSERT_NE(Abrir({GLog("A", {9, 1, 2})}, Graficas), nullptr);
  EXPECT_EQ(Hijos(Nodo(0)), QStringList({"G1", "G2"}));
  // The graph after the missing key is the one shown.
  Elegir(Nodo(0, 1));
  EXPECT_EQ(std::string(V->Grafica_Actual.Nombre), "G2");
  Nombres.respuestas.push_back(std::string(40, 'X'));
  V->Renombrar_graficaExecute();
  EXPECT_EQ(Hijos(Nodo(0)), QStringList({"G1", QString(29, 'X')}));
  EXPECT_EQ(Arbol()->currentItem()->text(0), QString(29, 'X'));
}

TEST_F(Arbol_GraphLogs, MarcasYMenusPorNivelYMarca) {
  ASSERT_NE(Abrir(ACD, Graficas), nullptr);
  Elegir(Raiz());
  V->Marcar_ImprimirExecute();
  for (QTreeWidgetItem* n : {Raiz(), Nodo(0), Nodo(0, 0), Nodo(0, 1), Nodo(2, 0)}) EXPECT_EQ(Marca(n), 2);
  EXPECT_TRUE(Accion("Imprimir")->isEnabled());
  EXPECT_FALSE(Accion("Exportar_Excel")->isEnabled());
  EXPECT_FALSE(Accion("Abrir_VentanaInformes")->isEnabled());

  // One graph of A unmarked: A keeps its mark; the other too: A is unmarked.
  Elegir(Nodo(0, 0));
  V->Desmarcar_ImprimirExecute();
  EXPECT_EQ(Marca(Nodo(0)), 2);
  Elegir(Nodo(0, 1));
  V->Desmarcar_ImprimirExecute();
  EXPECT_EQ(Marca(Nodo(0)), 0);

  // A constellation is never marked for the exports.
  Guion.Llamadas();
  V->Marcar_ExcelExecute();
  EXPECT_EQ(Guion.Ultima().texto, "Not allowed to export constellations");
  EXPECT_EQ(Marca(Nodo(0, 1)), 0);
  V->Marcar_ExcelImprimirExecute();
  EXPECT_EQ(Marca(Nodo(0, 1)), 2);
  // Marks are states: print over export leaves print only.
  Elegir(Nodo(0, 0));
  V->Marcar_ExcelExecute();
  EXPECT_EQ(Marca(Nodo(0, 0)), 1);
  V->Marcar_ImprimirExecute();
  EXPECT_EQ(Marca(Nodo(0, 0)), 2);

  struct Caso {
    int marca, nivel;
    QStringList menu;
  };
  const Caso casos[] = {
      {0, 0, {"Marcar_Excel", "Marcar_Imprimir", "Marcar_ExcelImprimir"}},
      {1, 1, {"Renombrar_GLOG", "Borrar_GLOG", "Desmarcar_Excel", "Marcar_Imprimir"}},
      {2, 2, {"Renombrar_grafica", "Borrar_Grafica", "Guardar_como_imagen", "Desmarcar_Imprimir", "Marcar_Excel"}},
      {3, 2, {"Renombrar_grafica", "Borrar_Grafica", "Guardar_como_imagen", "Desmarcar_ExcelImprimir"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "mark " << c.marca << " level " << c.nivel);
    V->Configurar_popup(c.marca, c.nivel);
    EXPECT_EQ(Popup(), c.menu);
  }
  // The right button builds the selected node's menu (C, still marked for printing), whatever
  // node is under the mouse (A, unmarked).
  Elegir(Nodo(1));
  QTest::mouseClick(Arbol()->viewport(), Qt::RightButton, {}, Arbol()->visualItemRect(Nodo(0)).center());
  EXPECT_EQ(Arbol()->currentItem(), Nodo(1));
  EXPECT_EQ(Popup(), QStringList({"Renombrar_GLOG", "Borrar_GLOG", "Desmarcar_Imprimir", "Marcar_Excel"}));
}

TEST_F(Arbol_GraphLogs, ElegirUnaGraficaMuestraFechaHoraYPosicion) {
  auto g = Con_Posicion(Espectro("G1", 1), 40416775, -3703790);
  auto sin = Con_Posicion(Espectro("G2", 2), 0x0FFFFFFF, 1000000);
  ASSERT_NE(Abrir({GLog("A", {1, 2})}, {g, sin}), nullptr);
  Elegir(Nodo(0, 0));
  EXPECT_EQ(Control<QLineEdit>("Edit_Fecha")->text(), "05/03/2009");
  EXPECT_EQ(Control<QLineEdit>("Edit_Hora")->text(), "07:05");
  EXPECT_EQ(Control<QLineEdit>("Edit_Latitud")->text(), "N40.416775");
  EXPECT_EQ(Control<QLineEdit>("Edit_Longitud")->text(), "W3.703790");
  EXPECT_TRUE(Control<QToolButton>("SpeedButton8")->isEnabled());
  EXPECT_FALSE(Control("PanelGrafica")->isHidden());
  EXPECT_FALSE(Control("Panel_FechaHora")->isHidden());
  Elegir(Nodo(0, 1));
  EXPECT_EQ(Control<QLineEdit>("Edit_Latitud")->text(), "----");
  EXPECT_FALSE(Control<QToolButton>("SpeedButton8")->isEnabled());
  Zona_USA = true;
  Elegir(Nodo(0, 0));
  EXPECT_EQ(Control<QLineEdit>("Edit_Fecha")->text(), "03/05/2009");
  EXPECT_EQ(Control<QLineEdit>("Edit_Hora")->text(), "07:05 a.m");
  // A graph log hides the graph.
  Elegir(Nodo(0));
  EXPECT_TRUE(Control("PanelGrafica")->isHidden());
  EXPECT_TRUE(Control("Panel_FechaHora")->isHidden());
}

}  // namespace
