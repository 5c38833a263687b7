/*
 * Stores each tree node's roles in column 0 of its item and maps records to log numbers.
 * Identidad_Nodo::De copies a record's channel, word and count keys. Buscar later matches those
 * keys against the current records to find the node's record index, log number and outlet number
 * again.
 */
#include "Nodos_DataLogs.h"

#include <QTreeWidgetItem>
#include <algorithm>

#include "Datalogs_logs.h"
#include "Iconos_DataLogs.h"

namespace Nodo_DataLogs {
// A null node, or a role never set, reads as 0, because an empty QVariant converts to 0.
int Leer(const QTreeWidgetItem* nodo, Rol rol) { return nodo ? nodo->data(0, rol).toInt() : 0; }
void Poner(QTreeWidgetItem* nodo, Rol rol, int valor) { nodo->setData(0, rol, valor); }
void Poner_Marca(QTreeWidgetItem* nodo, int codigo) {
  Poner(nodo, Marca, codigo);
  nodo->setIcon(0, Icono_Marca(codigo));
}
}  // namespace Nodo_DataLogs

std::optional<Identidad_Nodo> Identidad_Nodo::De(const TDatalogs_logs& logs, uint32_t registro,
                                                 int posicion) {
  // The record must be inside both the stated segment count and the vector.
  if (registro >= logs.Num_Segmentos || registro >= logs.Segmentos.size()) return std::nullopt;
  const Tipo_Log& s = logs.Segmentos[registro];
  return Identidad_Nodo{s.Primer_Canal, s.Primera_Palabra, s.Num_Canales, s.Num_Tomas, posicion};
}

std::optional<Identidad_Nodo::Lugar> Identidad_Nodo::Buscar(const TDatalogs_logs& logs) const {
  const uint32_t n = std::min<size_t>(logs.Num_Segmentos, logs.Segmentos.size());
  for (uint32_t r = 0; r < n; ++r) {
    const Tipo_Log& s = logs.Segmentos[r];
    if (s.Primer_Canal != Primer_Canal || s.Primera_Palabra != Primera_Palabra ||
        s.Num_Canales != Num_Canales || s.Num_Tomas != Num_Tomas)
      continue;
    const int log = Log_De_Registro(logs, r);
    int toma = 0;
    // The outlet number is the sum of the outlets in the log's earlier records plus Posicion + 1.
    // For example, with earlier records of 3 and 2 outlets and Posicion 1, the number is 3 + 2 + 2
    // = 7. A log keeps 0.
    if (Posicion >= 0) {
      Registros_De_Log(logs, log, [&](uint32_t s2) {
        if (s2 < r) toma += static_cast<int>(logs.Segmentos[s2].Num_Tomas);
      });
      toma += Posicion + 1;
    }
    return Lugar{r, log, toma};
  }
  return std::nullopt;
}

int Log_De_Registro(const TDatalogs_logs& logs, uint32_t registro) {
  // The last log that starts at or before the record.
  const auto& p = logs.Primer_Segmento;
  // This counts the log starts at or below the record, which gives the log number from 1. With
  // starts {0, 4, 9}, record 5 gives 2 and record 0 gives 1.
  const auto it = std::upper_bound(p.begin(), p.end(), registro);
  return static_cast<int>(it - p.begin());
}
