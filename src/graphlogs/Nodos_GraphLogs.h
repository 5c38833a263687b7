// What a node of the graph-log tree keeps in its item data: its mark (0 none, 1 for the
// spreadsheet exports, 2 for the printed report, 3 both), shown as its picture, and what it
// stands for in the window's store: a graph log's record index, or a graph's place in its graph
// log's key list.
#pragma once
#include <QTreeWidgetItem>

namespace Nodo_GraphLogs {
constexpr int Marca = Qt::UserRole;
constexpr int Indice = Qt::UserRole + 1;

inline int Leer(const QTreeWidgetItem* nodo, int papel) { return nodo ? nodo->data(0, papel).toInt() : 0; }
inline void Poner(QTreeWidgetItem* nodo, int papel, int valor) { nodo->setData(0, papel, valor); }
// The mark and the picture that shows it.
void Poner_Marca(QTreeWidgetItem* nodo, int marca);
}  // namespace Nodo_GraphLogs
