// The data-log document window: its facade, its header fields, the unit list and the tree of its
// logs and outlets. The viewer's measurement pages build on this.
#pragma once
#include <vector>

#include "Ventana_Documento.h"

class QTreeWidget;
class QTreeWidgetItem;

class TVentana_DataLogs : public TVentana_Documento {
  Q_OBJECT
 public:
  static constexpr int Max_Logs_Mostrados = 2000;

  explicit TVentana_DataLogs(QWidget* Owner = nullptr);

  uint8_t Version_Fichero = 2;       // 1 or 2; 2 for a download
  int Num_Logs_Mostrados = 0;
  std::vector<int> Logs_Mostrados;   // 1-based log numbers, in tree order
  std::vector<uint32_t> Indices_Reales;  // record indices, filled by Crear_ListaIndicesReales

  // Fills the tree and the header fields; 1, or 0 after the unreadable-file notice.
  int CargarLogs();
  // The store's record indices of the logs in tree order; returns how many.
  int Crear_ListaIndicesReales();

  void FormActivate() override;
  bool FormCloseQuery() override;
  void FormClose() override;

  Lectura Leer_Fichero(const Origen_Documento& origen) override;
  void Tomar_Descarga(const Origen_Documento& origen) override;
  bool Cargar_Lista() override { return CargarLogs() != 0; }

  // The log nodes (level 1) in display order.
  std::vector<QTreeWidgetItem*> Nodos_Logs() const { return Nodos_Nivel_1(); }

 private:
  QTreeWidget* Tree_DataLogs;
};
