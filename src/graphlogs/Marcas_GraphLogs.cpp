// Marks for the spreadsheet exports and the printed report, the tree's popup menu, and the
// export chooser. A mark is a state in a node's data, shown as its picture: marking for printing
// a node marked for the exports leaves it marked for printing only.
#include <QAction>
#include <QMenu>
#include <QTreeWidget>
#include <functional>

#include "Dialogos.h"
#include "Arbol_Marcas.h"
#include "Nodos_GraphLogs.h"
#include "Unit_informes_graficas.h"
#include "Uso_Documento.h"
#include "Ventana_GraphLogs.h"

using namespace Nodo_GraphLogs;

void TVentana_GraphLogs::CambiarImagen_Tree(int marca) {
  QTreeWidgetItem* sel = Nodo_Seleccionado();
  const int nivel = Nivel(sel);
  if (!sel || nivel == 0) {
    Recorrer(Tree_GraphLogs, [marca](QTreeWidgetItem* n) { Poner_Marca(n, marca); });
  } else if (nivel == 1) {
    Recorrer(sel, [marca](QTreeWidgetItem* n) { Poner_Marca(n, marca); });
  } else {
    Poner_Marca(sel, marca);
    // The graph log follows its graphs' marks; unmarking one leaves it marked while another
    // graph of it still is.
    QTreeWidgetItem* glog = sel->parent();
    bool otra_marcada = false;
    for (int i = 0; i < glog->childCount(); ++i) otra_marcada = otra_marcada || Leer(glog->child(i), Marca) != 0;
    if (marca != 0 || !otra_marcada) Poner_Marca(glog, marca);
  }
  Tree_GraphLogsCustomDraw();
  Tree_GraphLogs->viewport()->update();
}

namespace {
bool Es_Constelacion(const QTreeWidgetItem* sel, int nivel, const Tipo_Grafica& g) {
  return sel && nivel == 2 && g.Clase == 4;
}
}  // namespace

void TVentana_GraphLogs::Marcar_ExcelExecute() {
  if (Es_Constelacion(Nodo_Seleccionado(), Nivel(Nodo_Seleccionado()), Grafica_Actual)) {
    ShowMessage(Textos.Texto_No_Exportar_Constelacion);
    return;
  }
  CambiarImagen_Tree(1);
}
void TVentana_GraphLogs::Marcar_ImprimirExecute() { CambiarImagen_Tree(2); }
void TVentana_GraphLogs::Marcar_ExcelImprimirExecute() {
  if (Es_Constelacion(Nodo_Seleccionado(), Nivel(Nodo_Seleccionado()), Grafica_Actual)) {
    ShowMessage(Textos.Texto_No_Exportar_Constelacion);
    CambiarImagen_Tree(2);
    return;
  }
  CambiarImagen_Tree(3);
}
void TVentana_GraphLogs::Desmarcar_ExcelExecute() { CambiarImagen_Tree(0); }
void TVentana_GraphLogs::Desmarcar_ImprimirExecute() { CambiarImagen_Tree(0); }
void TVentana_GraphLogs::Desmarcar_ExcelImprimirExecute() { CambiarImagen_Tree(0); }

void TVentana_GraphLogs::Configurar_popup(int marca, int nivel) {
  PopupMenu1->clear();
  if (nivel == 1) {
    PopupMenu1->addAction(Renombrar_GLOG);
    PopupMenu1->addAction(Borrar_GLOG);
  } else if (nivel == 2) {
    PopupMenu1->addAction(Renombrar_grafica);
    PopupMenu1->addAction(Borrar_Grafica);
    PopupMenu1->addAction(Guardar_como_imagen);
  }
  switch (marca) {
    case 0:
      PopupMenu1->addAction(Marcar_Excel);
      PopupMenu1->addAction(Marcar_Imprimir);
      PopupMenu1->addAction(Marcar_ExcelImprimir);
      break;
    case 1:
      PopupMenu1->addAction(Desmarcar_Excel);
      PopupMenu1->addAction(Marcar_Imprimir);
      break;
    case 2:
      PopupMenu1->addAction(Desmarcar_Imprimir);
      PopupMenu1->addAction(Marcar_Excel);
      break;
    case 3: PopupMenu1->addAction(Desmarcar_ExcelImprimir); break;
    default: break;
  }
}

void TVentana_GraphLogs::Borrar_PopUp() { PopupMenu1->clear(); }

void TVentana_GraphLogs::Tree_GraphLogsMouseDown(Qt::MouseButton Button) {
  Al_Frente();
  Borrar_PopUp();
  // The popup is the selected node's, whichever node is under the mouse.
  QTreeWidgetItem* sel = Nodo_Seleccionado();
  if (Button == Qt::RightButton && sel) Configurar_popup(Leer(sel, Marca), Nivel(sel));
}

void TVentana_GraphLogs::Tree_GraphLogsCustomDraw() {
  const Marcas_Arbol marcas = Buscar_Marcas(Tree_GraphLogs, Marca);
  Exportar_Excel->setEnabled(marcas.hoja);
  Abrir_VentanaInformes->setEnabled(marcas.hoja);
  ExportarXML->setEnabled(marcas.hoja);
  Imprimir->setEnabled(marcas.impreso);
}

void TVentana_GraphLogs::Abrir_VentanaInformesExecute() {
  const Uso_Documento uso(*this);
  TVentana_InformesGraficas* chooser = Ventana_InformesGraficas;
  if (!chooser) return;
  chooser->Preparar_Apertura();
  if (chooser->exec() != QDialog::Accepted) return;
  if (chooser->Tipo_Informe == 0)
    Exportar_Excel->trigger();
  else if (chooser->Tipo_Informe == 2)
    ExportarXML->trigger();
}
