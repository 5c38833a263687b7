// What a node of the data-log tree stands for, kept in its item data so that no lookup depends on
// the node's text: two outlets or two logs of the same name each lead to their own data.
//
//   root    Marca
//   log     Marca, Log (its number), Registro (its first record index)
//   outlet  Marca, Log, Toma (its number in the log), Registro (the record holding it) and
//           Posicion (its place in that record)
//
// The numbers follow the store: after a re-sort or a removal, Identidad_Nodo remembers where each
// node's data lie (which does not move in the word area) and finds the new numbers from there.
#pragma once
#include <Qt>
#include <cstdint>
#include <algorithm>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;
#include "Datalogs_logs.h"

namespace Nodo_DataLogs {
enum Rol : int {
  Marca = Qt::UserRole,  // the mark code; the node's picture is the same number
  Log,
  Toma,
  Registro,
  Posicion,
};

int Leer(const QTreeWidgetItem* nodo, Rol rol);
void Poner(QTreeWidgetItem* nodo, Rol rol, int valor);
// Gives a node the mark code: its data and its picture.
void Poner_Marca(QTreeWidgetItem* nodo, int codigo);
}  // namespace Nodo_DataLogs

// The place of a node's data in the store, independent of the record order: the first channel
// record and first outlet word of its record, and the outlet's place in the record (-1 for a log).
struct Identidad_Nodo {
  uint32_t Primer_Canal = 0;
  uint32_t Primera_Palabra = 0;
  uint32_t Num_Canales = 0;
  uint32_t Num_Tomas = 0;
  int Posicion = -1;

  static std::optional<Identidad_Nodo> De(const TDatalogs_logs& logs, uint32_t registro, int posicion);
  // Where it lies now: record index, log number and outlet number (0 for a log); nothing when
  // its record has gone.
  struct Lugar {
    uint32_t Registro;
    int Log;
    int Toma;
  };
  std::optional<Lugar> Buscar(const TDatalogs_logs& logs) const;
};

// The log number (from 1) of record `registro`, and the record indices of log `log`.
int Log_De_Registro(const TDatalogs_logs& logs, uint32_t registro);
template <typename F>
void Registros_De_Log(const TDatalogs_logs& logs, int log, F&& f) {
  if (log < 1 || static_cast<size_t>(log) > logs.Primer_Segmento.size()) return;
  const uint32_t n = std::min<size_t>(logs.Num_Segmentos, logs.Segmentos.size());
  for (uint32_t s = logs.Primer_Segmento[log - 1]; s < n; ++s) {
    f(s);
    if (logs.Segmentos[s].Continua == 0) break;
  }
}

// The tree's painting of the best-and-worst outlet search's result (the certification's
// Sugerencia_Activa, Toma_Peor_Sugerida and Toma_Mejor_Sugerida, read at every paint).
void Instalar_Dibujo_Nodos(QTreeWidget* arbol, const bool& resaltar, const int& roja,
                           const int& verde);
