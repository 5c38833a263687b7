// The document trees' walk and what their marks call for. A node's mark is 0 none, 1 for the
// spreadsheet exports, 2 for the printed report, 3 both; each window keeps it in its own role.
#pragma once
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// Every node from `nodo` down, in display order (a node before its children).
void Recorrer(QTreeWidgetItem* nodo, const std::function<void(QTreeWidgetItem*)>& f);
// Every node of the tree, in display order.
void Recorrer(QTreeWidget* arbol, const std::function<void(QTreeWidgetItem*)>& f);

struct Marcas_Arbol {
  bool hoja = false;     // some node is marked for the spreadsheet exports
  bool impreso = false;  // some node is marked for the printed report
};
Marcas_Arbol Buscar_Marcas(QTreeWidget* arbol, int papel_marca);
