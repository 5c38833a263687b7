// What the certification mode (Modo_Certificacion.h) reaches of the data-log window: the selected
// outlet, the outlet nodes, the branch notes, and the controls it drives.
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include "Nodos_DataLogs.h"
#include "Ventana_DataLogs.h"

using namespace Nodo_DataLogs;

// Gathers the window's certification controls and hands them to a new certification mode. It must
// run after Crear_Certificacion, which creates the step boxes, the step images and the pages
// looked up by name here. Replacing Modo_ICT destroys any mode made before.
void TVentana_DataLogs::Crear_Modo_Certificacion() {
  Controles_Certificacion c{};
  c.Boton_ICT = Boton_ICT;
  c.BotonICT = BotonICT;
  c.Panel_ICT = Panel_ICT;
  c.Panel_Unidades = Panel_Unidades;
  c.PageControl1 = PageControl1;
  c.PageControl2 = PageControl2;
  // These two pages are not window members; findChild finds them by the object names given in
  // Crear_Certificacion and gives null before they exist.
  c.PageControl3 = findChild<QTabWidget*>(QStringLiteral("PageControl3"));
  c.TabSheet_FO = findChild<QWidget*>(QStringLiteral("TabSheet_FO"));
  c.Lista_Amplis = Lista_Amplis;
  c.Lista_NivelTomasTerrestre = Lista_NivelTomasTerrestre;
  c.Lista_BERTomasTerrestre = Lista_BERTomasTerrestre;
  c.Lista_NivelSatelite = Lista_NivelSatelite;
  c.Lista_BERSatelite = Lista_BERSatelite;
  c.Lista_AtenuacionFO = Lista_AtenuacionFO;
  c.Panel_GuiaICT = Panel_GuiaICT;
  c.Panel_Paso1 = Panel_Paso1;
  c.Panel_Paso2 = Panel_Paso2;
  c.Panel_Paso3 = Panel_Paso3;
  c.Panel_Paso3B = Panel_Paso3B;
  c.Panel_Paso4B = Panel_Paso4B;
  c.Panel_FO = Panel_FO;
  c.Panel_FIN = Panel_FIN;
  c.Panel_FINB = Panel_FINB;
  // Casillas_Guia and Imagenes_Paso are filled by Crear_Certificacion in this same order of steps.
  c.CheckBox_Paso1 = Casillas_Guia[0];
  c.CheckBox_Paso2 = Casillas_Guia[1];
  c.CheckBox_Paso3 = Casillas_Guia[2];
  c.CheckBox_Paso3B = Casillas_Guia[3];
  c.CheckBox_Paso4B = Casillas_Guia[4];
  c.CheckBox_FO = Casillas_Guia[5];
  c.Image_Paso1 = Imagenes_Paso[0];
  c.Image_Paso2 = Imagenes_Paso[1];
  c.Image_Paso3 = Imagenes_Paso[2];
  c.Image_Paso3B = Imagenes_Paso[3];
  c.Image_Paso4B = Imagenes_Paso[4];
  c.Marcar_CabeceraIN = Marcar_CabeceraIN;
  c.Marcar_CabeceraOUT = Marcar_CabeceraOUT;
  c.Marcar_SimuladorFI = Marcar_SimuladorFI;
  c.DeseleccionarIN = DeseleccionarIN;
  c.DeseleccionarOUT = DeseleccionarOUT;
  c.DeseleccionarFI = DeseleccionarFI;
  c.Marcar_MejorToma = Marcar_MejorToma;
  c.Marcar_PeorToma = Marcar_PeorToma;
  c.Marcar_MejorCaso = Marcar_MejorCaso;
  c.Marcar_PeorCaso = Marcar_PeorCaso;
  c.MejorPeorToma = MejorPeorToma;
  c.BorrarCanal = BorrarCanal;
  c.ExportarWord = ExportarWord;
  c.ExportarFenitel = ExportarFenitel;
  c.ExportarFenie = ExportarFenie;
  // The save dialogs are passed by address, so the mode shares the window's own dialogs.
  c.SaveDialog2 = &SaveDialog2;
  c.SaveDialog1 = &SaveDialog1;
  Modo_ICT = std::make_unique<TModo_Certificacion>(*this, c, this);
}

std::optional<Toma_Marcada> TVentana_DataLogs::Toma_Elegida() const {
  // No outlet counts as chosen unless the current node is at outlet level and an outlet number has
  // been set.
  if (Nivel(Nodo_Seleccionado()) != 2 || Toma_Actual == 0) return std::nullopt;
  return Toma_Marcada{Log_Actual, Toma_Actual};
}

std::vector<Toma_Arbol> TVentana_DataLogs::Tomas_Arbol() const {
  std::vector<Toma_Arbol> tomas;
  int posicion = 0;
  // Depth-first with parents before children; posicion counts every node visited, including the
  // root and the logs. With two logs of two outlets and one outlet, the outlets get 2, 3 and 5.
  std::function<void(QTreeWidgetItem*, int)> recorrer = [&](QTreeWidgetItem* n, int nivel) {
    if (nivel == 2) tomas.push_back({Leer(n, Log), Leer(n, Toma), Leer(n, Marca), posicion});
    ++posicion;
    for (int i = 0; i < n->childCount(); ++i) recorrer(n->child(i), nivel + 1);
  };
  for (int i = 0; i < Tree_DataLogs->topLevelItemCount(); ++i) recorrer(Tree_DataLogs->topLevelItem(i), 0);
  return tomas;
}

void TVentana_DataLogs::Anadir_Nota_Ramal(int ramal) {
  // Appends " *Ramal n" to the selected node's text; each call appends again, and nothing happens
  // when no node is selected.
  if (QTreeWidgetItem* n = Nodo_Seleccionado())
    n->setText(0, n->text(0) + QStringLiteral(" *Ramal ") + QString::number(ramal));
}

// Only repaints the tree's viewport, so drawing that depends on marks changes while the nodes stay
// as they are.
void TVentana_DataLogs::Redibujar_Arbol() { Tree_DataLogs->viewport()->update(); }
