// The graph-log document window: its facade, its header fields, the unit list and the tree of its
// graph logs and graphs. The viewer's graph pages build on this.
#pragma once
#include <vector>

#include "Ventana_Documento.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class TVentana_GraphLogs : public TVentana_Documento {
  Q_OBJECT
 public:
  static constexpr int Max_Mostrados = 255;

  explicit TVentana_GraphLogs(QWidget* Owner = nullptr);

  int GLogs_Mostrados[Max_Mostrados];  // 0-based graph-log indices in display order; -1 free
  int Num_GLogs_Mostrados = 0;
  int Indices_Reales[Max_Mostrados];
  int Total_GLogs = 0;
  uint8_t GLOG3 = 0;
  uint8_t GPS = 0;

  // Fills the tree and the date field; 1, or 0 after the unreadable-file notice.
  int CargarLogs(const std::string& texto);
  // Entry k: the record index of the k-th graph-log node of the tree.
  void Crear_ListaIndicesReales();

  void FormActivate() override;
  bool FormCloseQuery() override;
  bool FormClose() override;

  Lectura Leer_Fichero(const Origen_Documento& origen) override;
  void Tomar_Descarga(const Origen_Documento& origen) override;
  // The header row; the label repeats a model shown without the brand.
  void Mostrar_Cabecera(const Origen_Documento& origen) override;
  bool Cargar_Lista() override { return CargarLogs("0") == 1; }

  std::vector<QTreeWidgetItem*> Nodos_GLogs() const { return Nodos_Nivel_1(); }

 private:
  QTreeWidget* Tree_GraphLogs;
  QLabel* Label15;
};
