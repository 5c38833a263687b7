// The map page of the selected graph's position: written into the data folder, shown in the map
// panel at the right of the graph, closed by the hide-map button or the next selection. Every
// graph-log window shares the one page file.
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <sstream>
#include <unistd.h>

#include "Carpetas.h"
#include "Dialogos.h"
#include "Fechas_Posiciones.h"
#include "GuardaLinea.h"
#include "Navegador_Mapa.h"
#include "Pagina_Mapa.h"
#include "Textos_Pantalla.h"
#include "Ventana_GraphLogs.h"

std::string Fichero_Mapa_GraphLogs() { return Carpeta_Datos() + "gmaps_g.html"; }

// The graph-log window's page: its own script query and a taller map with a grey border.
const Forma_Pagina_Mapa Forma_Mapa_GraphLogs{"sensor=false", "width:442px;height:575px;border:1px solid #CECECE;"};

bool TVentana_GraphLogs::Generar_html(const std::string& latitud, const std::string& longitud,
                                      const std::string& titulo) {
  std::ostringstream pagina;
  for (const std::string& linea :
       Lineas_Pagina_Mapa(latitud, longitud, titulo, Leer_Ajustes_Mapa(), Forma_Mapa_GraphLogs))
    GuardaLinea(linea, pagina, 0);
  if (Reemplazar_Fichero(Fichero_Mapa_GraphLogs(), pagina.str(), Modo_Fichero::Privado)) return true;
  ShowMessage("Unable to write to " + Fichero_Mapa_GraphLogs());
  return false;
}

void TVentana_GraphLogs::SpeedButton8Click() {
  QTreeWidgetItem* nodo = Tree_GraphLogs->currentItem();
  if (!nodo || !nodo->parent() || Grafica_Actual.GPS != 1) return;
  // The position from the stored numbers, never from the texts shown.
  const std::optional<std::string> latitud = Grados_Con_Signo(Grafica_Actual.Latitud);
  const std::optional<std::string> longitud = Grados_Con_Signo(Grafica_Actual.Longitud);
  if (!latitud || !longitud) return;
  const std::string titulo = De_Pantalla(nodo->parent()->text(0)) + " " + De_Pantalla(nodo->text(0));
  if (!Generar_html(*latitud, *longitud, titulo)) return;
  SpeedButton8->hide();
  SpeedButton9->show();
  if (!Web) {
    Web = Crear_Navegador_Mapa(Panel_MapaGPS);
    Web->Widget()->setGeometry(3, 3, 465, 583);
  }
  Web->Navigate2(Fichero_Mapa_GraphLogs());
  Ancho_Ventana(Ancho_Mapa);
  Panel_MapaGPS->show();
}

namespace {
void Cerrar_Pagina(Navegador_Mapa* web) {
  if (web) web->Stop();
  // Gone already, or never written: nothing to do.
  unlink(Fichero_Mapa_GraphLogs().c_str());
}
}  // namespace

void TVentana_GraphLogs::SpeedButton9Click() {
  Ocultar_Mapa();
  Ancho_Ventana(!Panel_Marcador->isHidden() ? Ancho_Marcadores : Ancho_Normal);
}

void TVentana_GraphLogs::Ocultar_Mapa() {
  SpeedButton8->show();
  SpeedButton9->hide();
  Panel_MapaGPS->hide();
  Ancho_Ventana(Marcadores_Activos ? Ancho_Marcadores : Ancho_Normal);
  Cerrar_Pagina(Web.get());
}
