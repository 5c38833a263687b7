// Marks for the exports and the printed report, the tree's popup menu, and the three views.
#include <QCheckBox>
#include <QTabWidget>
#include <QTest>

#include "Entorno_DataLogs.h"
#include "Iconos_DataLogs.h"

using namespace prueba_datalogs;

namespace {
// Two logs, A with outlets A1 and A2 and B with outlet B1, each measuring one FM channel; Todas
// and the tree indices below follow this order.
const std::vector<Segmento_Log_Prueba> Dos_Logs = {
    Segmento("A", "", {Canal_FM()}, Tomas_FM({"A1", "A2"})),
    Segmento("B", "", {Canal_FM()}, Tomas_FM({"B1"}))};

// Collects the header caption of every column from left to right, so a whole column layout can be
// compared with one list.
QStringList Cabeceras(QTreeWidget* lista) {
  QStringList l;
  for (int i = 0; i < lista->columnCount(); ++i) l << lista->headerItem()->text(i);
  return l;
}
}  // namespace

class Marcas : public Prueba_DataLogs {
 protected:
  void SetUp() override {
    Prueba_DataLogs::SetUp();
    ASSERT_NE(Abrir(Dos_Logs), nullptr);
    // Expanding the tree gives every outlet a visible rectangle, which the right and left clicks
    // below need; a collapsed child has an empty visualItemRect.
    Arbol()->expandAll();
  }
  // The marks of A, A1, A2, B, B1.
  std::vector<int> Todas() const {
    // The order matches every expected vector in the tests: A, A1, A2, B, B1.
    return {Marca(Nodo_Log(0)), Marca(Nodo_Toma(0, 0)), Marca(Nodo_Toma(0, 1)), Marca(Nodo_Log(1)),
            Marca(Nodo_Toma(1, 0))};
  }
  // Spreadsheet exports, print.
  std::pair<bool, bool> Acciones() const {
    // Checks that the three spreadsheet actions are enabled together, so the pair needs only
    // ExportarExcel for exports and Imprimir for print.
    EXPECT_EQ(V->AbrirVentanaExcel->isEnabled(), V->ExportarExcel->isEnabled());
    EXPECT_EQ(V->ExportarCSV->isEnabled(), V->ExportarExcel->isEnabled());
    return {V->ExportarExcel->isEnabled(), V->Imprimir->isEnabled()};
  }
};

// The marks seen here are 0 for none, 1 for export (MarcarExcel), 2 for print (MarcarPrint) and 3
// for both (MarcarExcelPrint).
TEST_F(Marcas, LasMarcasSiguenAlNodoYLasAccionesALasMarcas) {
  // Nothing is marked after opening, so no export or print action is enabled.
  EXPECT_EQ(Acciones(), std::make_pair(false, false));
  Elegir(Raiz());
  V->MarcarExcel->trigger();
  // Marking the root spreads the mark to every log and outlet, and the root itself keeps it.
  EXPECT_EQ(Todas(), (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(Marca(Raiz()), 1);
  EXPECT_EQ(Acciones(), std::make_pair(true, false));
  V->DesmarcarExcel->trigger();
  EXPECT_EQ(Todas(), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(Acciones(), std::make_pair(false, false));

  // An outlet marks its log; the log is cleared with its last marked outlet.
  Elegir(Nodo_Toma(0, 0));
  // Marking A1 for print also gives its log A the print mark.
  V->MarcarPrint->trigger();
  Elegir(Nodo_Toma(0, 1));
  V->MarcarPrint->trigger();
  EXPECT_EQ(Todas(), (std::vector<int>{2, 2, 2, 0, 0}));
  EXPECT_EQ(Acciones(), std::make_pair(false, true));
  Elegir(Nodo_Toma(0, 0));
  V->DesmarcarPrint->trigger();
  // A keeps mark 2 after A1 is cleared because A2 is still marked.
  EXPECT_EQ(Todas(), (std::vector<int>{2, 0, 2, 0, 0}));
  Elegir(Nodo_Toma(0, 1));
  V->DesmarcarPrint->trigger();
  // Clearing A2, the last marked outlet of A, clears A as well.
  EXPECT_EQ(Todas(), (std::vector<int>{0, 0, 0, 0, 0}));

  // A log marks all its outlets; marks replace each other.
  Elegir(Nodo_Log(1));
  // Marking log B gives its only outlet B1 the same mark 3.
  V->MarcarExcelPrint->trigger();
  EXPECT_EQ(Todas(), (std::vector<int>{0, 0, 0, 3, 3}));
  EXPECT_EQ(Acciones(), std::make_pair(true, true));
  Elegir(Nodo_Toma(0, 0));
  V->MarcarExcel->trigger();
  // The print mark replaces the export mark rather than adding to it, so A1 ends at 2, not 3, and
  // A follows with 2.
  V->MarcarPrint->trigger();
  EXPECT_EQ(Todas(), (std::vector<int>{2, 2, 0, 3, 3}));
  Elegir(Nodo_Log(1));
  V->DesmarcarExcelPrint->trigger();
  EXPECT_EQ(Todas(), (std::vector<int>{2, 2, 0, 0, 0}));
  // Print stays enabled because A and A1 still carry mark 2, while no node carries an export mark.
  EXPECT_EQ(Acciones(), std::make_pair(false, true));
  // The picture of a node is its mark's.
  EXPECT_EQ(Nodo_Toma(0, 0)->icon(0).pixmap(16).toImage(), Icono_Marca(2).pixmap(16).toImage());

  // In the certification view an outlet's mark leaves its log alone.
  V->Modo = 1;
  Elegir(Nodo_Toma(1, 0));
  // With Modo 1, mark 7 on B1 leaves log B at 0, unlike the view-0 marks above.
  V->CambiarImagen_Tree(7, false);
  EXPECT_EQ(Todas(), (std::vector<int>{2, 2, 0, 0, 7}));
}

TEST_F(Marcas, ElMenuDeCadaNodoSegunSuMarca) {
  // The three marking items shown for an unmarked node, appended after any Rename and Delete
  // items.
  const QStringList marcar{"Mark to export", "Mark to print", "Mark to export and print"};
  struct Caso {
    int nodo;  // 0 root, 1 log, 2 outlet
    int marca;
    QStringList items;
  } casos[] = {
      {0, 0, marcar},
      {1, 0, QStringList{"Rename", "Delete"} + marcar},
      {2, 0, QStringList{"Rename", "Delete outlet"} + marcar},
      {2, 1, {"Rename", "Delete outlet", "Unmark to export", "Mark to print"}},
      {1, 2, {"Rename", "Delete", "Unmark to print", "Mark to export"}},
      {0, 3, {"Unmark to export and print"}},
      {2, 7, {"Rename", "Delete outlet"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.nodo) + " " + std::to_string(c.marca));
    // Views 0 and 2 must build the same menu for each case.
    for (int modo : {0, 2}) {
      // The arguments are the mark, the node kind as in the Caso comment, then the view; the root
      // never gets Rename or Delete, mark 1 offers unmarking export with marking print, mark 2 the
      // reverse, mark 3 only unmarking both, and mark 7 no mark item.
      V->Configurar_popup(c.marca, c.nodo, modo);
      EXPECT_EQ(Popup(), c.items);
    }
  }
  // Choosing "Mark to print" on a node marked for export leaves it marked for printing only.
  Elegir(Nodo_Toma(0, 0));
  V->MarcarExcel->trigger();
  // Simulates a right button press over the tree, which builds the popup for the current node A1
  // with its mark 1.
  V->Tree_DataLogsMouseDown(Qt::RightButton);
  ASSERT_EQ(Popup(), (QStringList{"Rename", "Delete outlet", "Unmark to export", "Mark to print"}));
  // Item 3 of the list checked above is "Mark to print".
  Control<QMenu>("PopupMenu1")->actions().at(3)->trigger();
  // The result is 2, so the export mark is replaced, not joined.
  EXPECT_EQ(Marca(Nodo_Toma(0, 0)), 2);
}

TEST_F(Marcas, ElClicDerechoMuestraElMenuDelNodoElegido) {
  Elegir(Nodo_Toma(0, 0));
  V->MarcarExcel->trigger();
  QWidget* vista = Arbol()->viewport();
  // Right-clicking B1 leaves A1 current, and the menu stays the one for A1 with its export mark.
  QTest::mouseClick(vista, Qt::RightButton, {}, Arbol()->visualItemRect(Nodo_Toma(1, 0)).center());
  EXPECT_EQ(Arbol()->currentItem(), Nodo_Toma(0, 0));
  EXPECT_EQ(Popup(), (QStringList{"Rename", "Delete outlet", "Unmark to export", "Mark to print"}));
  // Any other button empties it until the selection changes.
  QTest::mousePress(vista, Qt::LeftButton, {}, Arbol()->visualItemRect(Nodo_Toma(0, 0)).center());
  // A left press empties the menu before the selection has moved.
  EXPECT_TRUE(Popup().isEmpty());
  QTest::mouseRelease(vista, Qt::LeftButton, {}, Arbol()->visualItemRect(Nodo_Toma(0, 0)).center());
  QTest::mouseClick(vista, Qt::LeftButton, {}, Arbol()->visualItemRect(Nodo_Log(1)).center());
  EXPECT_EQ(Arbol()->currentItem(), Nodo_Log(1));
  // After the selection moves to log B the menu is rebuilt, starting with "Rename".
  EXPECT_EQ(Popup().first(), "Rename");
}

TEST_F(Marcas, MenuDeLaVistaDeCertificacion) {
  V->Modo = 1;
  // Four branches and two verticals set how many branch and vertical items the cases below expect.
  V->Datos_ICT.Num_Ramales = 4;
  V->Datos_ICT.Num_Verticales = 2;
  struct Caso {
    const char* nombre;
    int marca, nivel;
    bool paso1, paso2, sat, fi, mejor_peor, fibra;
    int tipo;
    QStringList items;
  } casos[] = {
      {"head-end input", 0, 2, 0, 0, 1, 0, 0, 0, 0, {QString::fromUtf8("Señales a la entrada de la cabecera")}},
      {"head-end output", 0, 2, 1, 0, 1, 0, 0, 0, 0, {QString::fromUtf8("Señales a la salida de la cabecera")}},
      {"IF simulator", 0, 2, 1, 1, 0, 0, 0, 0, 1, {QString::fromUtf8("Señales a la salida del simulador de FI")}},
      {"branches", 0, 2, 1, 1, 1, 0, 0, 0, 0,
       {"Mejor toma - Ramal 1", "Mejor toma - Ramal 2", "Mejor toma - Ramal 3", "Mejor toma - Ramal 4",
        "Peor toma - Ramal 1", "Peor toma - Ramal 2", "Peor toma - Ramal 3", "Peor toma - Ramal 4"}},
      {"fibre", 0, 2, 1, 1, 0, 1, 1, 1, 0,
       {"Mejor caso - Vertical 1", "Mejor caso - Vertical 2", "Peor caso - Vertical 1", "Peor caso - Vertical 2"}},
      {"undo input", 4, 2, 0, 0, 1, 0, 0, 0, 0, {"Deseleccionar"}},
      {"input confirmed", 4, 2, 1, 0, 1, 0, 0, 0, 0, {}},
      {"undo IF", 6, 2, 1, 1, 0, 0, 0, 0, 0, {"Deseleccionar"}},
      {"log", 0, 1, 0, 0, 1, 0, 0, 0, 0, {}},
  };
  // The flags are set again before each Configurar_popup, since each case's menu depends on them.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    V->Datos_ICT.Hecho_Entrada = c.paso1;
    V->Datos_ICT.Hecho_Salida = c.paso2;
    V->Datos_ICT.Hay_Satelite = c.sat;
    V->Datos_ICT.Hecho_FI = c.fi;
    V->Datos_ICT.Hecho_Mejor = V->Datos_ICT.Hecho_Peor = c.mejor_peor;
    V->Datos_ICT.Hay_FibraOptica = c.fibra;
    V->Datos_ICT.Tipo_Informe_ICT = c.tipo;
    // Level 2 is an outlet node and level 1 a log; a log gets no item in this view, and for marks
    // 4 and 6 "Deseleccionar" appears only before the step they belong to is done.
    V->Configurar_popup(c.marca, c.nivel, 1);
    EXPECT_EQ(Popup(), c.items);
  }
  // An item runs its action with its caption, whose last character is the branch.
  V->Datos_ICT.Hay_FibraOptica = false;
  V->Datos_ICT.Hay_Satelite = true;
  V->Datos_ICT.Hecho_Entrada = V->Datos_ICT.Hecho_Salida = true;
  // Both head-end steps done with satellite and no fibre gives the eight branch items: four best
  // outlets, then four worst.
  V->Configurar_popup(0, 2, 1);
  ASSERT_EQ(Popup().size(), 8);
  QString recibido;
  // The caption is read from the action's data when it fires, so only what the menu item passed in
  // is recorded.
  QObject::connect(V->Marcar_PeorToma, &QAction::triggered, V, [&] { recibido = V->Marcar_PeorToma->data().toString(); });
  // Item 6 is the third worst-outlet item: indices 0 to 3 are best outlets and 4 to 7 worst
  // outlets, branches 1 to 4.
  Control<QMenu>("PopupMenu1")->actions().at(6)->trigger();
  EXPECT_EQ(recibido, "Peor toma - Ramal 3");
}

TEST_F(Marcas, VistasAnchosYVuelta) {
  EXPECT_EQ(V->width(), 777);
  V->CambiarModo(5);  // no such view
  // An unknown view number leaves the width and the meter toolbar as they were.
  EXPECT_EQ(V->width(), 777);
  EXPECT_FALSE(Control("ToolBar_Medidas")->isHidden());

  // The picture view: at least 1212 wide, a wider window keeps its width.
  V->Modo = 2;
  V->CambiarModo(2);
  EXPECT_EQ(V->width(), 1212);
  EXPECT_TRUE(V->GuardarImagen->isEnabled());
  // The test sets Modo_Anterior and Modo itself, then calls CambiarModo with the same value as
  // Modo.
  V->Modo_Anterior = 2;
  V->Modo = 0;
  V->CambiarModo(0);
  EXPECT_EQ(V->width(), 777);
  // At 1300 wide the window is already over 1212, so the picture view keeps 1300.
  V->resize(1300, V->height());
  V->Modo = 2;
  V->CambiarModo(2);
  EXPECT_EQ(V->width(), 1300);

  // The certification view.
  Elegir(Nodo_Toma(0, 0));
  V->MarcarExcel->trigger();
  V->Datos_ICT.Num_Ramales = 1;
  // A non-zero unit index, to show that the certification view puts it back to 0.
  Indice_Unidades = 2;
  std::vector<int> durante_el_reinicio;
  QObject::connect(Control<QCheckBox>("CheckBox_Paso1"), &QCheckBox::toggled, V,
                   [&] { durante_el_reinicio.push_back(Cambiando_Modo); });
  Control<QCheckBox>("CheckBox_Paso1")->setChecked(true);
  V->Modo = 1;
  V->CambiarModo(1);
  EXPECT_EQ(V->width(), 1212);
  // Certification hides the meter panel (so does any view wider than this small area).
  EXPECT_GE(Marco.ocultados, 1);
  EXPECT_TRUE(Control("ToolBar_Medidas")->isHidden());
  EXPECT_FALSE(Control("ToolBar_ICT")->isHidden());
  EXPECT_EQ(Control("ToolBar_ICT")->y(), 0);
  EXPECT_FALSE(Control("Panel_GuiaICT")->isHidden());
  EXPECT_FALSE(Control("Panel_AUTO")->isHidden());
  EXPECT_FALSE(Control("Panel_AUTOB")->isHidden());
  EXPECT_EQ(Indice_Unidades, 0);
  EXPECT_FALSE(Control("ComboBox_Unidades")->isEnabled());
  EXPECT_FALSE(Control<QCheckBox>("CheckBox_Paso1")->isChecked());
  EXPECT_FALSE(Control("CheckBox_Paso1")->isEnabled());
  EXPECT_EQ(durante_el_reinicio, (std::vector<int>{0, 1}));
  EXPECT_EQ(Cambiando_Modo, 0);
  // Every report and export action is disabled in certification, even though A1 still carries its
  // export mark.
  for (QAction* a : {V->Imprimir, V->ExportarExcel, V->AbrirVentanaExcel, V->ExportarCSV,
                     V->Generar_imagen, V->ExportarWord, V->ExportarFenitel, V->ExportarFenie})
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_TRUE(Popup().isEmpty());

  // A best outlet of branch 2, then back: the suffix and every mark go.
  V->CambiarImagen_Tree(7, false);
  // The suffix " *Ramal 2" is the text that returning to measurements must strip again.
  Nodo_Toma(0, 0)->setText(0, "A1 *Ramal 2");
  // Back in measurements, Modo_Anterior records view 1, and every mark is cleared, including A1's
  // export mark from before.
  Control<QToolButton>("Boton_Medidas")->click();
  EXPECT_EQ(V->Modo, 0);
  EXPECT_EQ(V->Modo_Anterior, 1);
  EXPECT_EQ(V->width(), 777);
  EXPECT_EQ(Textos_Hijos(Nodo_Log(0)), (QStringList{"A1", "A2"}));
  EXPECT_EQ(Todas(), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(Acciones(), std::make_pair(false, false));
  EXPECT_TRUE(Control("ComboBox_Unidades")->isEnabled());
  EXPECT_FALSE(Control("ToolBar_Medidas")->isHidden());
  EXPECT_TRUE(Control("Panel_GuiaICT")->isHidden());
  EXPECT_TRUE(Control("Panel_ICT")->isHidden());
}

TEST_F(Marcas, ColumnasDeLaCertificacion) {
  struct Caso {
    // Per case: branches, report kind, verticals, satellite, the extra column captions expected in
    // four lists, and whether tab 1 shows.
    int ramales, tipo, verticales;
    bool sat;
    QStringList nivel_tomas, ber_tomas, nivel_sat, ber_sat;
    bool pestana_ber_sat;
  } casos[] = {
      {1, 0, 0, 0,
       {"Mejor toma - R1", "Peor toma - R1"}, {"BER-Ramal1", "MER-Ramal1"},
       {"Nivel a la salida del simulador de FI", "Mejor toma - R1", "Peor toma - R1"}, {"Peor toma - R1"}, false},
      {3, 0, 2, 1,
       {"Mejor toma - R1", "Mejor toma - R2", "Mejor toma - R3", "Peor toma - R1", "Peor toma - R2", "Peor toma - R3"},
       {"BER-Ramal1", "MER-Ramal1", "BER-Ramal2", "MER-Ramal2", "BER-Ramal3", "MER-Ramal3"},
       {"Nivel a la entrada de la cabecera", "Nivel a la salida de la cabecera", "Mejor toma - R1",
        "Mejor toma - R2", "Mejor toma - R3", "Peor toma - R1", "Peor toma - R2", "Peor toma - R3"},
       {"Peor toma - R1", "Peor toma - R2", "Peor toma - R3"}, true},
      {3, 1, 0, 0,
       {"Mejor toma - R1", "Mejor toma - R2", "Mejor toma - R3", "Peor toma - R1", "Peor toma - R2", "Peor toma - R3"},
       {"Ramal1", "Ramal2", "Ramal3"},
       {"Nivel a la salida del simulador de FI", "Mejor toma - R1", "Mejor toma - R2", "Mejor toma - R3",
        "Peor toma - R1", "Peor toma - R2", "Peor toma - R3"},
       {"Peor toma - R1", "Peor toma - R2", "Peor toma - R3"}, false},
      {1, 2, 0, 0,
       {"Mejor toma - R1", "Peor toma - R1"}, {"Ramal1"},
       {"Nivel a la entrada de la cabecera", "Nivel a la salida de la cabecera", "Mejor toma - R1", "Peor toma - R1"},
       {"Peor toma - R1"}, true},
  };
  auto* nivel_tomas = Control<QTreeWidget>("Lista_NivelTomasTerrestre");
  auto* ber_tomas = Control<QTreeWidget>("Lista_BERTomasTerrestre");
  auto* nivel_sat = Control<QTreeWidget>("Lista_NivelSatelite");
  auto* ber_sat = Control<QTreeWidget>("Lista_BERSatelite");
  auto* fibra = Control<QTreeWidget>("Lista_AtenuacionFO");
  // The four columns the level list has before any certification are read once; each case expects
  // them followed by one best and one worst column per branch.
  const QStringList diseno_tomas = Cabeceras(nivel_tomas);
  ASSERT_EQ(diseno_tomas.size(), 4);
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.ramales) + " branches, kind " + std::to_string(c.tipo));
    V->Datos_ICT.Num_Ramales = c.ramales;
    V->Datos_ICT.Tipo_Informe_ICT = c.tipo;
    V->Datos_ICT.Num_Verticales = c.verticales;
    V->Datos_ICT.Hay_Satelite = c.sat;
    V->Modo = 1;
    V->CambiarModo(1);
    EXPECT_EQ(Cabeceras(nivel_tomas), diseno_tomas + c.nivel_tomas);
    // Kind 0 gives a BER and an MER column per branch; kinds 1 and 2 give one "RamalN" column per
    // branch.
    EXPECT_EQ(Cabeceras(ber_tomas), QStringList{"Frecuencia"} + c.ber_tomas);
    EXPECT_EQ(Cabeceras(nivel_sat), QStringList{"Frecuencia"} + c.nivel_sat);
    // In these cases the satellite level list starts with the head-end input and output, and tab 1
    // shows, where there is satellite or kind is 2; otherwise it starts with the IF simulator
    // output and the tab is hidden.
    EXPECT_EQ(Cabeceras(ber_sat), QStringList{"Frecuencia"} + c.ber_sat);
    EXPECT_EQ(Control<QTabWidget>("PageControl2")->isTabVisible(1), c.pestana_ber_sat);
    // Panel_AUTO shows only with exactly one branch.
    EXPECT_EQ(Control("Panel_AUTO")->isHidden(), c.ramales != 1);
    QStringList filas;
    for (const QString& f : Filas("Lista_AtenuacionFO")) filas << f;
    QStringList esperadas;
    // Three wavelength rows per vertical, with dashes for the values not yet measured; 2 verticals
    // give rows 1|1310 to 2|1550, six in all.
    for (int v = 1; v <= c.verticales; ++v)
      for (const char* onda : {"1310", "1490", "1550"}) esperadas << QString("%1|%2|---|---").arg(v).arg(onda);
    EXPECT_EQ(filas, esperadas);
    // Returning to measurements strips the added columns, leaving each other list with its single
    // column and the fibre list empty, so the next case starts clean.
    V->Boton_MedidasClick();
    EXPECT_EQ(Cabeceras(nivel_tomas), diseno_tomas);
    for (QTreeWidget* l : {ber_tomas, nivel_sat, ber_sat}) EXPECT_EQ(l->columnCount(), 1);
    EXPECT_EQ(fibra->topLevelItemCount(), 0);
  }
}

TEST_F(Marcas, VolverDeLaImagenConservaElArbolYDeLaCertificacionLoRehace) {
  // From the picture the tree keeps its expansion and its popup.
  V->Modo = 2;
  V->CambiarModo(2);
  // Collapsing B while in the picture view tests whether returning to view 0 keeps the tree as it
  // was.
  Nodo_Log(1)->setExpanded(false);
  Elegir(Nodo_Toma(0, 0));
  ASSERT_FALSE(Popup().isEmpty());
  V->Modo_Anterior = 2;
  V->Modo = 0;
  V->CambiarModo(0);
  EXPECT_FALSE(Popup().isEmpty());
  // Leaving the picture view keeps both the popup and B collapsed.
  EXPECT_FALSE(Nodo_Log(1)->isExpanded());
  // From the certification view it is collapsed and opened again, its popup empty.
  V->Modo = 1;
  V->CambiarModo(1);
  Nodo_Log(1)->setExpanded(false);
  V->Boton_MedidasClick();
  EXPECT_TRUE(Popup().isEmpty());
  // Leaving certification rebuilds the tree fully expanded, with no popup until a node is chosen.
  EXPECT_TRUE(Nodo_Log(1)->isExpanded());
}
