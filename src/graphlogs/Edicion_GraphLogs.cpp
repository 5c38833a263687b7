// Renaming and deleting graph logs and graphs. The tree and the list of graph logs shown follow
// every change of the store: a re-sort or a deletion moves the records, and each node and each
// entry of the shown list keeps naming the same graph log.
#include <QAction>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>
#include <vector>

#include "Datalogs_interfaz.h"
#include "Dialogo_Renombrar.h"
#include "Dialogos.h"
#include "Nodos_GraphLogs.h"
#include "Textos_Pantalla.h"
#include "Ventana_GraphLogs.h"

using namespace Nodo_GraphLogs;

namespace {
// At most 29 bytes of text, so the 30th byte stays zero.
constexpr size_t Largo_Nombre = 29;  // a 30-character field ends with its zero

std::string Nombre(const char* campo) { return std::string(campo, strnlen(campo, 30)); }

void Poner_Nombre(char (&campo)[30], const std::string& nombre) {
  // The whole field is zeroed first, so no byte of a longer earlier name is left after the new
  // one.
  std::memset(campo, 0, sizeof campo);
  std::memcpy(campo, nombre.data(), std::min(nombre.size(), Largo_Nombre));
}

// Where each record of `antes` went in `despues`: records are matched by their bytes, so two
// equal records may trade places, which changes nothing.
std::vector<int> Nuevos_Indices(const std::vector<Tipo_GLog>& antes, const Tipo_GLog* despues, int n) {
  // -1 marks a record with no match after the change; usado stops two old records from claiming
  // the same new slot.
  std::vector<int> destino(antes.size(), -1);
  std::vector<bool> usado(size_t(n), false);
  for (size_t i = 0; i < antes.size(); ++i)
    for (int j = 0; j < n; ++j)
      if (!usado[size_t(j)] && std::memcmp(&antes[i], &despues[j], sizeof(Tipo_GLog)) == 0) {
        destino[i] = j;
        usado[size_t(j)] = true;
        break;
      }
  return destino;
}
}  // namespace

// GLogs_Mostrados holds the shown entries first (Num_GLogs_Mostrados of them) and more entries
// after them, up to Max_Mostrados; each entry is mapped through `nuevo`, entries that map to -1
// are dropped, each part is compacted in order and the rest is filled with -1. Example with
// Max_Mostrados 4: count 3, list {4, 1, 2, 5}, and nuevo mapping 1 to -1, 2 to 1, 4 to 3, 5 to 4
// give the list {3, 1, 4, -1} with count 2.
void TVentana_GraphLogs::Reindexar_Mostrados(const std::vector<int>& nuevo) {
  auto mapa = [&](int k) { return k >= 0 && k < int(nuevo.size()) ? nuevo[size_t(k)] : -1; };
  int n = 0;
  for (int i = 0; i < Num_GLogs_Mostrados && i < Max_Mostrados; ++i)
    if (const int k = mapa(GLogs_Mostrados[i]); k >= 0) GLogs_Mostrados[n++] = k;
  const int mostrados = n;
  for (int i = Num_GLogs_Mostrados; i < Max_Mostrados; ++i)
    if (const int k = mapa(GLogs_Mostrados[i]); k >= 0) GLogs_Mostrados[n++] = k;
  std::fill(GLogs_Mostrados + n, GLogs_Mostrados + Max_Mostrados, -1);
  Num_GLogs_Mostrados = mostrados;
  Total_GLogs = std::min(static_cast<int>(Interfaz->GLogs->Num_GLogs), int(Max_GLogs));
  // Every graph-log node's Indice is remapped too, and the node of a deleted record gets -1.
  for (QTreeWidgetItem* nodo : Nodos_GLogs()) Poner(nodo, Indice, mapa(Leer(nodo, Indice)));
}

void TVentana_GraphLogs::Renombrar_GLOGExecute() {
  QTreeWidgetItem* sel = Nodo_Seleccionado();
  Dialogo_Renombrar* dialogo = Dialogo_Renombrar_Programa();
  if (!sel || Nivel(sel) != 1 || !dialogo) return;
  const std::string actual = De_Pantalla(sel->text(0));
  std::string nuevo;
  // The search starts from the old name, so a cancelled dialog or an index outside the store
  // reselects the same node after the rebuild.
  std::string buscado = actual;
  if (dialogo->Renombrar(actual, nuevo)) {
    nuevo = nuevo.substr(0, std::min(nuevo.size(), Largo_Nombre));
    TDatalogs_glogs& glogs = *Interfaz->GLogs;
    const int total = std::min(static_cast<int>(glogs.Num_GLogs), int(Max_GLogs));
    const int k = Leer(sel, Indice);
    if (k >= 0 && k < total) {
      Poner_Nombre(glogs.Tabla_GLogs[k].Nombre, nuevo);
      // The records are copied before the re-sort so that Nuevos_Indices can tell where each one
      // moved.
      const std::vector<Tipo_GLog> antes(glogs.Tabla_GLogs, glogs.Tabla_GLogs + total);
      glogs.OrdenaGLogs();
      Reindexar_Mostrados(Nuevos_Indices(antes, glogs.Tabla_GLogs, total));
      buscado = nuevo;
      Marcar_Modificado();
    }
  }
  Habilitar_Guardado();
  CargarLogs("0");
  // The first node with the searched name is selected; with duplicate names it may be another
  // record of that name.
  for (QTreeWidgetItem* nodo : Nodos_GLogs())
    if (De_Pantalla(nodo->text(0)) == buscado) {
      Tree_GraphLogs->setCurrentItem(nodo);
      break;
    }
}

void TVentana_GraphLogs::Renombrar_graficaExecute() {
  QTreeWidgetItem* sel = Nodo_Seleccionado();
  Dialogo_Renombrar* dialogo = Dialogo_Renombrar_Programa();
  if (!sel || Nivel(sel) != 2 || !dialogo) return;
  // The key comes from Grafica_Actual, the graph Tree_GraphLogsChange last loaded; the graph log's
  // row is kept because CargarLogs rebuilds every node.
  const uint8_t clave = Grafica_Actual.Clave;
  const int posicion_glog = Raiz()->indexOfChild(sel->parent());
  std::string nuevo;
  if (!dialogo->Renombrar(De_Pantalla(sel->text(0)), nuevo)) return;
  nuevo = nuevo.substr(0, std::min(nuevo.size(), Largo_Nombre));
  TDatalogs_glogs& glogs = *Interfaz->GLogs;
  const int graficas = std::min(static_cast<int>(glogs.Num_Graficas), int(Max_Graficas));
  // Every store graph with that key is renamed, in both Graficas and Graficas_Medidor at the same
  // index.
  for (int j = 0; j < graficas; ++j)
    if (glogs.Graficas[j].Clave == clave) {
      Poner_Nombre(glogs.Graficas[j].Nombre, nuevo);
      Poner_Nombre(glogs.Graficas_Medidor[j].Nombre, nuevo);
    }
  Marcar_Modificado();
  Indice_GLOG_Actual = Leer(sel->parent(), Indice);
  glogs.OrdenaGraficas(Indice_GLOG_Actual);

  CargarLogs("0");
  QTreeWidgetItem* glog = Raiz()->child(posicion_glog);
  // The graph is hidden after the rebuild; selecting the renamed leaf runs Tree_GraphLogsChange,
  // which shows it again.
  Ocultar_Grafica();
  if (!glog) return;
  glog->setExpanded(true);
  for (int i = 0; i < glog->childCount(); ++i)
    if (De_Pantalla(glog->child(i)->text(0)) == nuevo) {
      Tree_GraphLogs->setCurrentItem(glog->child(i));
      break;
    }
}

void TVentana_GraphLogs::Borrar_GLOGExecute() {
  QTreeWidgetItem* sel = Nodo_Seleccionado();
  if (!sel || Nivel(sel) != 1) return;
  const std::string nombre = De_Pantalla(sel->text(0));
  const auto respuesta = Dialogos_Programa().Caja_Mensaje(Textos.Texto_Seguro_Borrar + " " + nombre + "?", "Info",
                                                          Botones_Dialogo::Si_No, Icono_Dialogo::Informacion);
  if (respuesta == Respuesta_Dialogo::Si) {
    TDatalogs_glogs& glogs = *Interfaz->GLogs;
    const int total = std::min(static_cast<int>(glogs.Num_GLogs), int(Max_GLogs));
    const std::vector<Tipo_GLog> antes(glogs.Tabla_GLogs, glogs.Tabla_GLogs + total);
    Interfaz->Borrar_GLOG(nombre);
    const int quedan = std::min(static_cast<int>(glogs.Num_GLogs), int(Max_GLogs));
    // A smaller count is taken as success.
    if (quedan < total) {
      // The store deletes every graph log of that name: so does the tree.
      std::vector<int> nuevo(size_t(total), -1);
      // Survivors keep their order: names A, B, A, C with A deleted give {-1, 0, -1, 1}.
      for (int i = 0, j = 0; i < total; ++i)
        if (Nombre(antes[size_t(i)].Nombre) != nombre) nuevo[size_t(i)] = j++;
      for (QTreeWidgetItem* nodo : Nodos_GLogs())
        if (const int k = Leer(nodo, Indice); k < 0 || k >= total || nuevo[size_t(k)] < 0) delete nodo;
      Reindexar_Mostrados(nuevo);
      Marcar_Modificado();
    } else {
      ShowMessage("Error al borrar log");
    }
  }
  Habilitar_Guardado();
}

void TVentana_GraphLogs::Borrar_GraficaExecute() {
  QTreeWidgetItem* sel = Nodo_Seleccionado();
  if (!sel || Nivel(sel) != 2) return;
  const auto respuesta = Dialogos_Programa().Caja_Mensaje(
      Textos.Texto_Seguro_Borrar + " " + De_Pantalla(sel->text(0)) + "?", "Info", Botones_Dialogo::Si_No,
      Icono_Dialogo::Informacion);
  if (respuesta == Respuesta_Dialogo::Si) {
    QTreeWidgetItem* glog = sel->parent();
    TDatalogs_glogs& glogs = *Interfaz->GLogs;
    const int k = Leer(glog, Indice);
    if (k < 0 || k >= Max_GLogs) return;
    Tipo_GLog& registro = glogs.Tabla_GLogs[k];
    const int antes = Numero_Claves(registro);
    // The marks by key, for the graphs that stay.
    std::vector<std::pair<uint8_t, int>> marcas;
    // Each leaf's mark is stored with its key, because leaf rows change once keys are taken away.
    for (int i = 0; i < glog->childCount(); ++i)
      marcas.emplace_back(registro.Claves[Leer(glog->child(i), Indice)], Leer(glog->child(i), Marca));
    Interfaz->Borrar_Grafica(De_Pantalla(glog->text(0)), De_Pantalla(sel->text(0)));
    if (Numero_Claves(registro) < antes) {
      // The store may take more than one key away: the graph log's nodes are made again.
      Tree_GraphLogs->setCurrentItem(glog);
      // The current item has already moved to the graph log, so no deleted leaf stays current;
      // takeChildren detaches the leaves and qDeleteAll frees them.
      qDeleteAll(glog->takeChildren());
      Anadir_Graficas(glog, registro);
      for (int i = 0; i < glog->childCount(); ++i)
        for (const auto& [clave, m] : marcas)
          if (clave == registro.Claves[Leer(glog->child(i), Indice)]) Poner_Marca(glog->child(i), m);
      Tree_GraphLogsCustomDraw();
      Marcar_Modificado();
    } else {
      ShowMessage("Error al borrar la gr\xE1" "fica");
    }
  }
  Habilitar_Guardado();
}

void TVentana_GraphLogs::Tree_GraphLogsKeyDown(int Key) {
  Al_Frente();
  // Only the Delete key acts: it deletes a graph log or a graph, chosen by the selected node's
  // level.
  if (Key != Qt::Key_Delete) return;
  switch (Nivel(Nodo_Seleccionado())) {
    case 1: Borrar_GLOGExecute(); break;
    case 2: if (Nodo_Seleccionado()) Borrar_GraficaExecute(); break;
    default: break;
  }
}
