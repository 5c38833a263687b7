// The channel-plan document window: its facade, its header fields and the list of its plans by
// band. The plan editor builds on this.
#pragma once
#include "Ventana_Documento.h"

class QTreeWidget;

class TVentana_PlanesCanales : public TVentana_Documento {
  Q_OBJECT
 public:
  explicit TVentana_PlanesCanales(QWidget* Owner = nullptr);

  int Planes_Terrestres = 0;
  int Planes_Sat = 0;
  int Total_Planes = 0;

  // Fills the plan lists from the plans store and the date field.
  void CargarPlanes();

  void FormActivate() override;

  Lectura Leer_Fichero(const Origen_Documento& origen) override;
  // The window keeps a copy of the download's plans: its edits must not reach the download.
  void Tomar_Descarga(const Origen_Documento& origen) override;
  // The header row; the firmware field shows the plan table's version and region instead.
  void Mostrar_Cabecera(const Origen_Documento& origen) override;
  bool Cargar_Lista() override;

 private:
  QTreeWidget* Tree_Planes;  // two roots: terrestrial and satellite plans
};
