// The GPS map page of the data-log window: the page of the selected log's or outlet's position,
// written into the data folder and shown in the map panel at the right of the lists, and the back
// button that closes it. Every text file of the window is written line by line with GuardaLinea.
#include <QFrame>
#include <QToolButton>
#include <QTreeWidget>
#include <sstream>
#include <unistd.h>

#include "Carpetas.h"
#include "Datalogs_interfaz.h"
#include "Fechas_Posiciones.h"
#include "GuardaLinea.h"
#include "Nodos_DataLogs.h"
#include "Pagina_Mapa.h"
#include "Reloj.h"
#include "Textos_Pantalla.h"
#include "Ventana_DataLogs.h"

using namespace Nodo_DataLogs;

namespace {
constexpr int Ancho_Con_Mapa = 1246;
}

std::string TVentana_DataLogs::Fichero_Mapa() { return Carpeta_Datos() + "gmaps_d.html"; }

void TVentana_DataLogs::GuardaLinea(const std::string& texto, std::ostream& fichero, int tabuladores) {
  ::GuardaLinea(texto, fichero, tabuladores);
}

bool TVentana_DataLogs::Generar_html(const std::string& latitud, const std::string& longitud,
                                     const std::string& titulo) {
  std::ostringstream pagina;
  for (const std::string& linea : Lineas_Pagina_Mapa(latitud, longitud, titulo, Leer_Ajustes_Mapa()))
    GuardaLinea(linea, pagina, 0);
  return Reemplazar_Fichero(Fichero_Mapa(), pagina.str(), Modo_Fichero::Privado);
}

void TVentana_DataLogs::SpeedButton19Click() {
  QTreeWidgetItem* nodo = Nodo_Seleccionado();
  if (!nodo || !nodo->parent()) return;
  // The position as stored, never as a text shown: without one there is no page.
  const int registro = Leer(nodo, Registro);
  if (registro < 0 || !Interfaz->Tiene_GPS(registro)) return;
  const std::optional<std::string> latitud = Grados_Con_Signo(Interfaz->Latitud_Log(registro));
  const std::optional<std::string> longitud = Grados_Con_Signo(Interfaz->Longitud_Log(registro));
  if (!latitud || !longitud) return;

  // The map shows only in the measurement view.
  if (Modo == 1) {
    CambiarImagen_Tree(0, false);
    Modo = 0;
    CambiarModo(0);
  } else if (Modo == 2) {
    Modo = 0;
    CambiarModo(0);
  }
  SpeedButton19->hide();
  SpeedButton20->show();
  const std::string titulo = De_Pantalla(nodo->parent()->text(0)) + " " + De_Pantalla(nodo->text(0));
  if (!Generar_html(*latitud, *longitud, titulo)) {
    // Never a page left by another position.
    SpeedButton19->show();
    SpeedButton20->hide();
    ShowMessage("Unable to write to " + Fichero_Mapa());
    return;
  }
  Pausar(50);
  if (!Web) {
    Web = Crear_Navegador_Mapa(Panel_MapaGPS);
    Web->Widget()->setGeometry(3, 3, 465, 534);
  }
  Web->Navigate2(Fichero_Mapa());
  Web->Refresh2(3);
  Ancho_Ventana(Ancho_Con_Mapa);
  Panel_MapaGPS->show();
}

void TVentana_DataLogs::SpeedButton20Click() {
  SpeedButton19->show();
  SpeedButton20->hide();
  Cerrar_Mapa();
}

void TVentana_DataLogs::Cerrar_Pagina_Mapa() {
  if (Web) Web->Stop();
  unlink(Fichero_Mapa().c_str());
}
