/*
 * Builds the channel-plan document window and fills it from the opener. A file is read through the
 * facade; a download is taken as a private copy stamped with the meter's region. The header's
 * firmware field shows the table version and region, the list fill follows, and activation sets
 * the document frame's save actions.
 */
#include "Ventana_PlanesCanales.h"

#include <QAction>
#include <QLineEdit>
#include <QTreeWidget>

#include "Abridor_Documentos.h"
#include "Aspecto.h"
#include "Datalogs_interfaz.h"
#include "Globales.h"
#include "Textos_Pantalla.h"

// The references bind to the base's flags and header. Textos is looked up before the body runs, so
// Poner_Textos can use it.
TVentana_PlanesCanales::TVentana_PlanesCanales(QWidget* Owner)
    : TVentana_Documento(Documento_PlanesCanales, QStringLiteral("Planes de canales"), Owner),
      Descarga_Medidor(Es_Descarga),
      Desde_Fichero(Es_Fichero),
      Cabecera(Textos_Cabecera),
      Portapapeles(TDatalogs_planes::Max_Canales),
      Textos(Buscar_Textos_PlanesCanales()) {
  setObjectName("Ventana_PlanesCanales");
  Crear_Acciones();
  Crear_Formulario();
  Poner_Fuentes_Idioma(this, Codigo_Idioma);
  Poner_Textos();
  Conectar_Listas();

  // No user plan is counted until CargarPlanes runs, and the channel actions wait for a chosen
  // plan.
  Planes_Usuario_Terrestres = Planes_Usuario_Satelite = 0;
  AnhadirCanal->setEnabled(false);
  BorrarCanal->setEnabled(false);
  Banda_Actual = 0;
  Lista_Planes_Actual = ListaPlanes_Terrestre;
  Lista_Canales_Actual = ListaCanales_Terrestre;
}

TVentana_PlanesCanales::~TVentana_PlanesCanales() = default;

TVentana_Documento::Lectura TVentana_PlanesCanales::Leer_Fichero(const Origen_Documento& origen) {
  if (!Interfaz->Abrir_Planes(origen.Fichero, origen.Identificacion_Medidor))
    return Lectura::Ilegible;
  auto& t = Cabecera;
  // Fills Cabecera in header order: date, time, model, firmware version, id.
  Interfaz->Cabecera_Planes(t[0], t[1], t[2], t[3], t[4]);
  const TDatalogs_planes& p = *Interfaz->Planes;
  Planes_Terrestres = static_cast<int>(p.Planes_Terrestres);
  Planes_Satelite = static_cast<int>(p.Planes_Satelite);
  // The file's own total is kept here, while a download sums its two bands.
  Total_Planes = static_cast<int>(p.Num_Planes);
  return Lectura::Leido;
}

void TVentana_PlanesCanales::Tomar_Descarga(const Origen_Documento& origen) {
  auto copia = std::make_shared<TDatalogs_planes>(*origen.Descarga->Planes);
  copia->Zona = static_cast<uint8_t>(origen.Zona_Medidor);
  Interfaz->Planes = copia;
  Planes_Terrestres = static_cast<int>(copia->Planes_Terrestres);
  Planes_Satelite = static_cast<int>(copia->Planes_Satelite);
  Total_Planes = Planes_Terrestres + Planes_Satelite;
}

void TVentana_PlanesCanales::Mostrar_Cabecera(const Origen_Documento& origen) {
  TVentana_Documento::Mostrar_Cabecera(origen);
  const TDatalogs_planes& p = *Interfaz->Planes;
  // A download names the region the meter reported; a file, the one it carries.
  const int zona = origen.Es_Descarga() ? origen.Zona_Medidor : int(p.Zona);
  // Regions 0 to 4 show their name; any other value shows as its number, for example 7 as "7".
  const std::string nombre =
      zona >= 0 && zona < 5 ? origen.Nombres_Zona[size_t(zona)] : std::to_string(zona);
  Edit3->setText(A_Pantalla(p.Version + " - " + nombre));
}

bool TVentana_PlanesCanales::Cargar_Lista() {
  CargarPlanes();
  // A download shows the time it was taken, day first whatever the region.
  if (Descarga_Medidor) Edit1->setText(A_Pantalla(Cabecera[0] + " " + Cabecera[1]));
  return true;
}

void TVentana_PlanesCanales::FormActivate() {
  if (Marco_Documentos* m = Marco_Documentos_Programa()) {
    // Unsaved changes enable Save and an unchanged file disables it; an unchanged download leaves
    // it as it was.
    if (Cambios_Sin_Guardar())
      m->Habilitar_Guardar(true);
    else if (Desde_Fichero)
      m->Habilitar_Guardar(false);
    m->Habilitar_Guardarcomo(true);
    m->Habilitar_CerrarArchivo(true);
  }
  Config_Botones();
}

bool TVentana_PlanesCanales::FormCloseQuery() { return Preguntar_Si_Cambios(); }
