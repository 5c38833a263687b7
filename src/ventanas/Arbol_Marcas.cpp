/*
 * Walks a document tree depth first, each node before its children, and folds every node's mark,
 * read as an int from column 0 under the caller's role, into a spreadsheet flag and a
 * printed-report flag.
 */
#include "Arbol_Marcas.h"

#include <QTreeWidget>

void Recorrer(QTreeWidgetItem* nodo, const std::function<void(QTreeWidgetItem*)>& f) {
  f(nodo);
  for (int i = 0; i < nodo->childCount(); ++i) Recorrer(nodo->child(i), f);
}

void Recorrer(QTreeWidget* arbol, const std::function<void(QTreeWidgetItem*)>& f) {
  for (int i = 0; i < arbol->topLevelItemCount(); ++i) Recorrer(arbol->topLevelItem(i), f);
}

Marcas_Arbol Buscar_Marcas(QTreeWidget* arbol, int papel_marca) {
  Marcas_Arbol marcas;
  Recorrer(arbol, [&](QTreeWidgetItem* n) {
    const int m = n->data(0, papel_marca).toInt();
    // A missing or non-numeric role value reads as 0 and sets neither flag, while mark 3 sets
    // both.
    marcas.hoja = marcas.hoja || m == 1 || m == 3;
    marcas.impreso = marcas.impreso || m == 2 || m == 3;
  });
  return marcas;
}
