// Renaming and deleting logs and outlets in the window's own store, and the order in which a save
// writes the logs (the tree's). The edits change the store at once and turn the save actions on.
#include <QTreeWidget>
#include <algorithm>
#include <cstring>
#include <set>

#include "Datalogs_interfaz.h"
#include "Dialogo_Renombrar.h"
#include "Nodos_DataLogs.h"
#include "Textos_Pantalla.h"
#include "Ventana_DataLogs.h"

using namespace Nodo_DataLogs;

namespace {
// Shows the node's own text in a Yes/No box; only Yes gives true.
bool Preguntar_Borrar(const QTreeWidgetItem* nodo) {
  const std::string texto = Textos_DataLogs.Mensaje_Borrar + " " + De_Pantalla(nodo->text(0)) + "?";
  return Dialogos_Programa().Caja_Mensaje(texto, "Info", Botones_Dialogo::Si_No,
                                          Icono_Dialogo::Informacion) == Respuesta_Dialogo::Si;
}

// Gives false when there is no rename dialog or the dialog returns false. The dialog fills
// `nuevo`.
bool Pedir_Nombre(const QTreeWidgetItem* nodo, std::string& nuevo) {
  Dialogo_Renombrar* dialogo = Dialogo_Renombrar_Programa();
  return dialogo && dialogo->Renombrar(De_Pantalla(nodo->text(0)), nuevo);
}

// The name field of the node's outlet in the store (`caracteres` bytes, two per word, the first of
// a pair in the low byte); null when the outlet is not there.
uint16_t* Campo_Nombre(TDatalogs_logs& logs, const QTreeWidgetItem* nodo) {
  // The node's Registro and Posicion locate the outlet. A negative value or a record past
  // Num_Segmentos gives null, and so does an outlet with no words.
  const int r = Leer(nodo, Registro), k = Leer(nodo, Posicion);
  if (r < 0 || static_cast<uint32_t>(r) >= logs.Num_Segmentos || k < 0) return nullptr;
  const Tipo_Toma toma = logs.Toma(static_cast<uint32_t>(r), static_cast<uint32_t>(k));
  return toma.Palabras ? const_cast<uint16_t*>(toma.Palabras) : nullptr;
}

// Writes the name cut to `caracteres` and padded with zero bytes; gives the name as written.
std::string Escribir_Nombre(uint16_t* campo, const std::string& nombre, size_t caracteres) {
  const std::string escrito = nombre.substr(0, caracteres);
  // Two bytes go into each word. For "AB" with 4 bytes, campo[0] is 'A' | 'B' << 8 and campo[1] is
  // 0.
  for (size_t i = 0; i < caracteres; i += 2) {
    const uint8_t bajo = i < escrito.size() ? uint8_t(escrito[i]) : 0;
    const uint8_t alto = i + 1 < escrito.size() ? uint8_t(escrito[i + 1]) : 0;
    campo[i / 2] = static_cast<uint16_t>(bajo | (alto << 8));
  }
  // strnlen stops at the first zero byte, so the returned name ends where the stored one does.
  return escrito.substr(0, strnlen(escrito.c_str(), escrito.size()));
}
}  // namespace

// Records the store identity of every log and outlet node, runs `cambio`, and then finds each
// identity again to rewrite the node's Log, Toma and Registro. Nodes whose identity is no longer
// found are left as they were. `fuera` is skipped so that a node about to be deleted is never
// looked up.
void TVentana_DataLogs::Renumerar_Nodos(const std::function<void()>& cambio,
                                        const QTreeWidgetItem* fuera) {
  TDatalogs_logs& logs = *Interfaz->Logs;
  struct Antes {
    QTreeWidgetItem* nodo;
    Identidad_Nodo identidad;
  };
  std::vector<Antes> antes;
  for (QTreeWidgetItem* log : Nodos_Nivel_1()) {
    if (log == fuera) continue;
    if (auto id = Identidad_Nodo::De(logs, Leer(log, Registro), -1)) antes.push_back({log, *id});
    for (int i = 0; i < log->childCount(); ++i) {
      QTreeWidgetItem* toma = log->child(i);
      if (auto id = Identidad_Nodo::De(logs, Leer(toma, Registro), Leer(toma, Posicion)))
        antes.push_back({toma, *id});
    }
  }
  cambio();
  std::set<int> mostrados;
  for (const Antes& a : antes) {
    const auto lugar = a.identidad.Buscar(logs);
    if (!lugar) continue;
    Poner(a.nodo, Log, lugar->Log);
    if (a.identidad.Posicion < 0) {
      // A log node points at its log's first record. Primer_Segmento is indexed by log - 1, so
      // logs count from 1.
      Poner(a.nodo, Registro, static_cast<int>(logs.Primer_Segmento[lugar->Log - 1]));
      mostrados.insert(lugar->Log);
    } else {
      Poner(a.nodo, Toma, lugar->Toma);
      Poner(a.nodo, Registro, static_cast<int>(lugar->Registro));
    }
  }
  // The set leaves the shown logs ascending and without repeats.
  Logs_Mostrados.assign(mostrados.begin(), mostrados.end());
  Num_Logs_Mostrados = static_cast<int>(Logs_Mostrados.size());
}

void TVentana_DataLogs::Renombrar_logExecute() {
  QTreeWidgetItem* nodo = Nodo_Seleccionado();
  if (!nodo || Nivel(nodo) != 1) return;
  std::string nuevo;
  if (Pedir_Nombre(nodo, nuevo)) {
    nodo->setText(0, A_Pantalla(nuevo));
    const int log = Leer(nodo, Log);
    TDatalogs_logs& logs = *Interfaz->Logs;
    // Every record of the log gets its Nombre1 zeroed and then filled, cut to the field's size,
    // and its Nombre2 emptied. The sort and reindex that follow can change log numbers, so they
    // run inside Renumerar_Nodos.
    Renumerar_Nodos([&] {
      Registros_De_Log(logs, log, [&](uint32_t r) {
        Tipo_Log& s = logs.Segmentos[r];
        std::memset(s.Nombre1, 0, sizeof s.Nombre1);
        std::memcpy(s.Nombre1, nuevo.data(), std::min(nuevo.size(), sizeof s.Nombre1));
        s.Nombre2[0] = 0;
      });
      logs.OrdenaLogs();
      logs.Reindexar_Logs();
    });
    Marcar_Modificado();
  }
  // The save actions are updated even when the dialog is cancelled.
  Habilitar_Guardado();
}

void TVentana_DataLogs::Eliminar_logExecute() {
  QTreeWidgetItem* nodo = Nodo_Seleccionado();
  if (!nodo || Nivel(nodo) != 1) return;
  if (Preguntar_Borrar(nodo)) {
    // The records of this log only: another log of the same name keeps its own.
    const int log = Leer(nodo, Log);
    TDatalogs_logs& logs = *Interfaz->Logs;
    std::vector<uint32_t> registros;
    Registros_De_Log(logs, log, [&](uint32_t r) { registros.push_back(r); });
    Renumerar_Nodos(
        [&] {
          // Erased in reverse, so that with indices collected in ascending order each erase leaves
          // the indices still to erase where they were.
          for (auto r = registros.rbegin(); r != registros.rend(); ++r) {
            logs.Segmentos.erase(logs.Segmentos.begin() + *r);
            logs.Num_Segmentos -= 1;
          }
          logs.Reindexar_Logs();
        },
        nodo);
    delete nodo;
    Marcar_Modificado();
  }
  Habilitar_Guardado();
  if (Modo == 2) Ocultar_Paneles_Imagen();
}

void TVentana_DataLogs::Tree_DataLogsKeyDown(int Key) {
  if (Key == Qt::Key_Delete && Nivel(Nodo_Seleccionado()) == 1 && Nodo_Seleccionado())
    Eliminar_logExecute();
}

void TVentana_DataLogs::Renombrar_tomaExecute() {
  QTreeWidgetItem* nodo = Nodo_Seleccionado();
  if (!nodo || Nivel(nodo) != 2) return;
  // The field is looked up before the dialog opens. The node's text changes only when the field
  // exists.
  uint16_t* campo = Campo_Nombre(*Interfaz->Logs, nodo);
  std::string nuevo;
  if (Pedir_Nombre(nodo, nuevo) && campo) {
    // The field holds 4 bytes for Version_Fichero 1 and 30 otherwise. The node shows the name as
    // stored, so "ABCDEF" in version 1 becomes "ABCD".
    nodo->setText(0, A_Pantalla(Escribir_Nombre(campo, nuevo, Version_Fichero == 1 ? 4 : 30)));
    Marcar_Modificado();
  }
  Habilitar_Guardado();
}

// Overwrites the outlet's name with one space followed by zero bytes.
void TVentana_DataLogs::renombrar_toma() {
  if (uint16_t* campo = Campo_Nombre(*Interfaz->Logs, Nodo_Seleccionado()))
    Escribir_Nombre(campo, " ", Version_Fichero == 1 ? 4 : 30);
}

void TVentana_DataLogs::Borrar_TomaExecute() {
  QTreeWidgetItem* nodo = Nodo_Seleccionado();
  if (!nodo || Nivel(nodo) != 2) return;
  if (Preguntar_Borrar(nodo)) {
    QTreeWidgetItem* log = nodo->parent();
    // The last outlet of a log takes the whole log with it. The log is selected first, because
    // Eliminar_logExecute acts on the selection and asks its own question.
    if (log->childCount() < 2) {
      Tree_DataLogs->setCurrentItem(log);
      Eliminar_logExecute();
    } else {
      renombrar_toma();
    }
    Marcar_Modificado();
  }
  // The tree is rebuilt from the store whatever the answer was.
  Tree_DataLogs->clear();
  if (Modo == 2) Ocultar_Paneles_Imagen();
  CargarLogs();
  Habilitar_Guardado();
}

// Lists the store's record indices in the tree's log order, each log once, and gives the count.
int TVentana_DataLogs::Crear_ListaIndicesReales() {
  Lista_IndicesReales.clear();
  const TDatalogs_logs& logs = *Interfaz->Logs;
  std::set<int> listados;
  for (QTreeWidgetItem* nodo : Nodos_Nivel_1()) {
    const int log = Leer(nodo, Log);
    if (!listados.insert(log).second) continue;  // two nodes of one log: its records once
    Registros_De_Log(logs, log, [&](uint32_t r) { Lista_IndicesReales.push_back(r); });
  }
  return static_cast<int>(Lista_IndicesReales.size());
}
