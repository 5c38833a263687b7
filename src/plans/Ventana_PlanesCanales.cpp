#include "Ventana_PlanesCanales.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QTreeWidget>
#include <cstring>

#include "Abridor_Documentos.h"
#include "Datalogs_interfaz.h"
#include "Idioma.h"
#include "Textos_Pantalla.h"

TVentana_PlanesCanales::TVentana_PlanesCanales(QWidget* Owner)
    : TVentana_Documento(Documento_PlanesCanales, QStringLiteral("Planes de canales"), Owner) {
  setObjectName("Ventana_PlanesCanales");
  auto* capa = new QGridLayout(this);
  Crear_Cabecera(capa, 0);
  Tree_Planes = Crear_Arbol("Tree_Planes");
  capa->addWidget(Tree_Planes, 1, 0, 1, 4);
}

TVentana_Documento::Lectura TVentana_PlanesCanales::Leer_Fichero(const Origen_Documento& origen) {
  if (!Interfaz->Abrir_Planes(origen.Fichero, origen.Identificacion_Medidor))
    return Lectura::Ilegible;
  auto& t = Textos_Cabecera;
  Interfaz->Cabecera_Planes(t[0], t[1], t[2], t[3], t[4]);
  const TDatalogs_planes& p = *Interfaz->Planes;
  Planes_Terrestres = static_cast<int>(p.Planes_Terrestres);
  Planes_Sat = static_cast<int>(p.Planes_Satelite);
  Total_Planes = static_cast<int>(p.Num_Planes);
  return Lectura::Leido;
}

void TVentana_PlanesCanales::Tomar_Descarga(const Origen_Documento& origen) {
  auto copia = std::make_shared<TDatalogs_planes>(*origen.Descarga->Planes);
  copia->Zona = static_cast<uint8_t>(origen.Zona_Medidor);
  Interfaz->Planes = copia;
  Planes_Terrestres = static_cast<int>(copia->Planes_Terrestres);
  Planes_Sat = static_cast<int>(copia->Planes_Satelite);
  Total_Planes = Planes_Terrestres + Planes_Sat;
}

void TVentana_PlanesCanales::Mostrar_Cabecera(const Origen_Documento& origen) {
  TVentana_Documento::Mostrar_Cabecera(origen);
  const TDatalogs_planes& p = *Interfaz->Planes;
  // A download names the region the meter reported; a file, the one it carries.
  const int zona = origen.Es_Descarga() ? origen.Zona_Medidor : int(p.Zona);
  const std::string nombre =
      zona >= 0 && zona < 5 ? origen.Nombres_Zona[size_t(zona)] : std::to_string(zona);
  Edit3->setText(A_Pantalla(p.Version + " - " + nombre));
}

bool TVentana_PlanesCanales::Cargar_Lista() {
  CargarPlanes();
  return true;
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

void TVentana_PlanesCanales::FormActivate() { Activar_Acciones(Es_Descarga == 1); }
