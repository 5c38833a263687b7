#include "Ventana_PlanesCanales.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QTreeWidget>
#include <cstring>

#include "Aspecto.h"
#include "Datalogs_interfaz.h"
#include "Idioma.h"
#include "Textos_Pantalla.h"

TVentana_PlanesCanales::TVentana_PlanesCanales(QWidget* Owner)
    : TVentana_Documento(Documento_PlanesCanales, QStringLiteral("Planes de canales"),
                         new TDatalogs_interfaz, [](TDatalogs_interfaz* i) { delete i; }, Owner) {
  setObjectName("Ventana_PlanesCanales");
  auto* capa = new QGridLayout(this);
  Edit1 = Nombrado(new QLineEdit(this), "Edit1");
  Edit2 = Nombrado(new QLineEdit(this), "Edit2");
  Edit3 = Nombrado(new QLineEdit(this), "Edit3");
  Edit4 = Nombrado(new QLineEdit(this), "Edit4");
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4}) e->setReadOnly(true);
  Tree_Planes = Nombrado(new QTreeWidget(this), "Tree_Planes");
  Tree_Planes->setHeaderHidden(true);
  capa->addWidget(Edit1, 0, 0);
  capa->addWidget(Edit2, 0, 1);
  capa->addWidget(Edit3, 0, 2);
  capa->addWidget(Edit4, 0, 3);
  capa->addWidget(Tree_Planes, 1, 0, 1, 4);
}

void TVentana_PlanesCanales::CargarPlanes() {
  Tree_Planes->clear();
  auto* terrestres = new QTreeWidgetItem(Tree_Planes, {A_Pantalla(Texto_Idioma("Terrestre", "Terrestrial"))});
  auto* satelite = new QTreeWidgetItem(Tree_Planes, {A_Pantalla(Texto_Idioma("Sat\xE9lite", "Satellite"))});
  if (const TDatalogs_planes* planes = Interfaz->Planes.get()) {
    for (uint32_t p = 0; p < planes->Num_Planes && p < TDatalogs_planes::Max_Planes; ++p) {
      const Tipo_Plan& plan = planes->Tabla_Planes[p];
      new QTreeWidgetItem((plan.Indicadores & 2) ? satelite : terrestres,
                          {A_Pantalla(std::string(plan.Nombre, strnlen(plan.Nombre, 10)))});
    }
  }
  Tree_Planes->expandAll();
  Edit1->setText(A_Pantalla(Textos_Cabecera[0] + " " + Textos_Cabecera[1]));
}

void TVentana_PlanesCanales::FormActivate() {
  if (Marco_Documentos* m = Marco_Documentos_Programa()) {
    m->Habilitar_Guardarcomo(true);
    m->Habilitar_CerrarArchivo(true);
    m->Habilitar_Guardar(Es_Descarga == 1);
  }
}
