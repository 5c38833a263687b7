// The tree of graph logs and graphs: building it from the store, selecting a node up to the
// interpretation of the selected graph, and the save order.
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>

#include "Datalogs_interfaz.h"
#include "Dialogos.h"
#include "Globales_GraphLogs.h"
#include "Iconos_Documentos.h"
#include "Navegador_Mapa.h"
#include "Nodos_GraphLogs.h"
#include "Textos_Fecha_Posicion.h"
#include "Textos_Pantalla.h"
#include "Ventana_GraphLogs.h"

using namespace Nodo_GraphLogs;

// The mark is kept in the item's data under the role Marca, where Leer(nodo, Marca) reads it back,
// and the icon is set from the same value so the two always agree.
void Nodo_GraphLogs::Poner_Marca(QTreeWidgetItem* nodo, int marca) {
  nodo->setData(0, Marca, marca);
  nodo->setIcon(0, Icono_Marca(marca));
}

namespace {
// Reads at most 30 bytes and stops at the first zero, so a field filled to its end without a
// terminator still reads.
std::string Nombre(const char* campo) { return std::string(campo, strnlen(campo, 30)); }

// Two digits, a leading zero when needed.
std::string Dos_Cifras(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

QTreeWidgetItem* TVentana_GraphLogs::Nodo_Seleccionado() const { return Tree_GraphLogs->currentItem(); }

QTreeWidgetItem* TVentana_GraphLogs::Raiz() const { return Tree_GraphLogs->topLevelItem(0); }

int TVentana_GraphLogs::CargarLogs(const std::string& texto) {
  // Signals stay blocked while the tree is cleared and rebuilt, so no selection change reaches
  // Tree_GraphLogsChange halfway through; the root is always made, and any text other than "0"
  // returns with the root alone.
  const QSignalBlocker bloqueo(Tree_GraphLogs);
  Tree_GraphLogs->clear();
  Edit1->setText(A_Pantalla(Corrige_Fecha(Textos_Cabecera[0]) + " " + Corrige_Hora(Textos_Cabecera[1])));
  auto* raiz = new QTreeWidgetItem(Tree_GraphLogs, {A_Pantalla(Textos.Texto_Raiz_GLOGs)});
  Poner_Marca(raiz, 0);
  if (texto != "0") return 1;
  TDatalogs_glogs* glogs = Interfaz->GLogs.get();
  if (!glogs) {
    Avisar_Ilegible();
    return 0;
  }
  // With Total_GLogs 5, Num_GLogs 3 and Max_GLogs 100, records 0 to 2 are looked at.
  const int total = std::min({Total_GLogs, static_cast<int>(glogs->Num_GLogs), Max_GLogs});
  const int mostrados = std::clamp(Num_GLogs_Mostrados, 0, static_cast<int>(Max_Mostrados));
  for (int k = 0; k < total; ++k) {
    // Only records whose index is among the first `mostrados` entries of GLogs_Mostrados get a
    // node, in store order rather than list order; each node keeps its store index k in the role
    // Indice.
    if (std::find(GLogs_Mostrados, GLogs_Mostrados + mostrados, k) == GLogs_Mostrados + mostrados) continue;
    const Tipo_GLog& glog = glogs->Tabla_GLogs[k];
    auto* nodo = new QTreeWidgetItem(raiz, {A_Pantalla(Nombre(glog.Nombre))});
    Poner_Marca(nodo, 0);
    Poner(nodo, Indice, k);
    Anadir_Graficas(nodo, glog);
  }
  raiz->setExpanded(true);
  Tree_GraphLogsCustomDraw();
  return 1;
}

// A leaf's Indice is the key's position c in glog.Claves, not its row: a skipped key leaves a gap,
// so the second leaf may hold 2.
void TVentana_GraphLogs::Anadir_Graficas(QTreeWidgetItem* nodo, const Tipo_GLog& glog) {
  for (int c = 0; c < Numero_Claves(glog); ++c) {
    Tipo_Grafica grafica;
    // A key without a graph gets no node.
    if (Interfaz->Obtener_Grafica(glog.Claves[c], grafica) != 1) continue;
    auto* hoja = new QTreeWidgetItem(nodo, {A_Pantalla(Nombre(grafica.Nombre))});
    Poner_Marca(hoja, 0);
    Poner(hoja, Indice, c);
  }
}

// Indices_Reales[k] becomes the store index of the k-th graph-log node, so a tree position can be
// turned back into a store record; nodes past Max_Mostrados are left out.
void TVentana_GraphLogs::Crear_ListaIndicesReales() {
  const std::vector<QTreeWidgetItem*> nodos = Nodos_GLogs();
  for (size_t k = 0; k < nodos.size() && k < static_cast<size_t>(Max_Mostrados); ++k)
    Indices_Reales[k] = Leer(nodos[k], Indice);
}

void TVentana_GraphLogs::Tree_GraphLogsChange(QTreeWidgetItem* Node) {
  if (!Node) return;
  Al_Frente();
  if (QWidget* info = PanelGrafica->findChild<QWidget*>("Panel_InfoConstelacion")) info->lower();
  if (!Panel_MapaGPS->isHidden()) Ocultar_Mapa();
  Alto_Grafica = Alto_Ejes(Modelo_Identidad());
  Unidad_Ecos_Elegida = false;

  // Level 0 is the root, 1 a graph log, 2 a graph; below 2 the graph is hidden and only the popup
  // is set up for that level.
  const int nivel = Nivel(Node);
  if (nivel < 2) {
    Borrar_PopUp();
    CambiarModo->setEnabled(false);
    BotonPonerMarcador->setEnabled(false);
    Ocultar_Grafica();
    Configurar_popup(Leer(Node, Marca), nivel);
    return;
  }

  Borrar_PopUp();
  PanelPrincipal->show();
  Panel_Marcador->setVisible(Marcadores_Activos);
  BotonPonerMarcador->setEnabled(true);

  QTreeWidgetItem* padre = Node->parent();
  Indice_GLOG_Actual = Leer(padre, Indice);
  Indice_Grafica_Actual = Leer(Node, Indice);
  const TDatalogs_glogs& glogs = *Interfaz->GLogs;
  // The parent's Indice picks the store record and the leaf's Indice picks the key inside it,
  // which loads the graph into Grafica_Actual.
  const uint8_t clave = glogs.Tabla_GLogs[Indice_GLOG_Actual].Claves[Indice_Grafica_Actual];
  Interfaz->Obtener_Grafica(clave, Grafica_Actual);
  if (Grafica_Actual.Clase == 4) {
    const std::vector<uint8_t>& m = Interfaz->Muestras_Constelacion;
    // Copies only as many constellation samples as both buffers hold, so neither is overrun.
    std::copy_n(m.begin(), std::min(m.size(), Modelo.Muestras_Constelacion.size()),
                Modelo.Muestras_Constelacion.begin());
  }

  const uint8_t* f = Grafica_Actual.Reservado;  // day, month, year from 2000, hour, minute
  // Bytes {5, 3, 12, 9, 7} give "05/03/2012" and "09:07"; a year byte below 10 is padded, so 7
  // gives "2007".
  const std::string anho = (f[2] < 10 ? "200" : "20") + std::to_string(f[2]);
  Edit_Fecha->setText(A_Pantalla(Corrige_Fecha(Dos_Cifras(f[0]) + "/" + Dos_Cifras(f[1]) + "/" + anho)));
  Edit_Hora->setText(A_Pantalla(Corrige_Hora(Dos_Cifras(f[3]) + ":" + Dos_Cifras(f[4]))));

  if (Grafica_Actual.GPS == 1) {
    Edit_Latitud->setText(A_Pantalla(Corrige_Latitud(Grafica_Actual.Latitud)));
    Edit_Longitud->setText(A_Pantalla(Corrige_Longitud(Grafica_Actual.Longitud)));
    Panel_Posicion->show();
    SpeedButton8->setEnabled(Tiene_Posicion(Grafica_Actual.Latitud) && Tiene_Posicion(Grafica_Actual.Longitud));
  } else {
    SpeedButton8->setEnabled(false);
    Panel_Posicion->hide();
    Panel_MapaGPS->hide();
    // The marker panel keeps its room.
    Ancho_Ventana(Marcadores_Activos ? Ancho_Marcadores : Ancho_Normal);
  }
  Panel_FechaHora->show();
  Panel_Unidades->show();

  if (Grafica_Actual.Clase != 4) {
    CambiarModo->setEnabled(true);
    BotonPonerMarcador->setEnabled(true);
  } else {
    // A kind-4 graph is forced into the no-marker mode, and both marker controls are disabled
    // again after being enabled above.
    RadioButton_SinMarcador->setChecked(true);
    CambiarModoExecute();
    CambiarModo->setEnabled(false);
    BotonPonerMarcador->setEnabled(false);
  }
  // Markers are centred before the graph is interpreted, and the marker readings are refreshed
  // only afterwards, from the new graph.
  Centrar_Marcadores();
  InterpretaGrafica();
  if (Marcadores_Activos) Actualizar_Info_Marcador();
  PanelGrafica->show();
  Configurar_popup(Leer(Node, Marca), 2);
}
