// The channel-plan document window: its facade, its header fields and the list of its plans by
// band. The plan editor builds on this.
#pragma once
#include "Ventana_Documento.h"

class QLineEdit;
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

  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;
  QTreeWidget* Tree_Planes;  // two roots: terrestrial and satellite plans
};
