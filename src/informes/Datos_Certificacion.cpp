/*
 * Resets a certification's per-entry state, builds the first rows of the fibre table and gives
 * bounds-checked reads and row removal over the text tables. Celda is the reader the other helpers
 * share. It turns a short row or a row index past the end into an empty text. Quitar_Fila_Grupo
 * uses it so that a group's caption survives when the group's first row is removed.
 */
#include "Datos_Certificacion.h"

#include <cstddef>
#include <string>

// Zero while no switch into the certification mode is under way.
uint8_t Cambiando_Modo = 0;

void Datos_Certificacion::Reiniciar() {
  Hecho_Entrada = Hecho_Salida = Hecho_FI = Hecho_Mejor = Hecho_Peor = false;
  Marcada_Entrada = Marcada_Salida = Marcada_Mejor = Marcada_Peor = Marcada_FI = false;
  Num_Filas_Analogicas = Num_Filas_FM = Num_Filas_Digitales = Num_Filas_Satelite = 0;
  Num_Antenas = 0;
  Num_Entradas_Marcadas = 0;
  Canales_Repetidos = false;
  Sugerencia_Activa = false;
  // -1 means no node is suggested, since node places count from 0.
  Toma_Mejor_Sugerida = Toma_Peor_Sugerida = -1;
  for (auto* l : {&Tomas_Entrada, &Tomas_Salida, &Tomas_FI}) l->clear();
  for (Tabla_Filas* t : {&Tabla_Analogica, &Tabla_FM, &Tabla_Digital, &Tabla_Tomas, &Tabla_BER,
                          &Tabla_Satelite, &Tabla_BER_Satelite, &Lista_Amplis,
                          &Lista_NivelTomasTerrestre, &Lista_BERTomasTerrestre, &Lista_NivelSatelite,
                          &Lista_BERSatelite, &Lista_AtenuacionFO})
    t->clear();
}

Tabla_Filas Datos_Certificacion::Filas_Fibra(int verticales) {
  Tabla_Filas filas;
  // Example: verticales = 2 gives six rows, ("1", "1310"), ("1", "1490"), ("1", "1550"), then the
  // same three for "2". Zero or a negative count gives an empty table.
  for (int v = 1; v <= verticales; ++v)
    for (const char* onda : {"1310", "1490", "1550"}) filas.push_back({std::to_string(v), onda, "---", "---"});
  return filas;
}

namespace {
// An empty caption also counts as untitled, because find_first_not_of then returns npos.
bool Sin_Titulo(const std::string& texto) { return texto.find_first_not_of(' ') == std::string::npos; }
}  // namespace

void Quitar_Fila_Grupo(Tabla_Filas& tabla, size_t r) {
  if (r >= tabla.size()) return;
  // A copy, not a reference: the erase below would leave a reference to the removed row dangling.
  const std::string titulo = Celda(tabla, r, 0);
  tabla.erase(tabla.begin() + std::ptrdiff_t(r));
  // Example: rows ("TV", ...) and (" ", ...); removing row 0 moves "TV" onto the row now at 0.
  // Nothing moves if the removed row was untitled, was the last row, or the next row already has
  // its own caption.
  if (Sin_Titulo(titulo) || r >= tabla.size() || tabla[r].empty() || !Sin_Titulo(tabla[r][0])) return;
  tabla[r][0] = titulo;
}

const std::string& Celda(const Tabla_Filas& tabla, size_t fila, size_t columna) {
  static const std::string vacio;
  // Static, so the returned reference stays valid after the call.
  if (fila >= tabla.size() || columna >= tabla[fila].size()) return vacio;
  return tabla[fila][columna];
}

int Primera_Fila(const Tabla_Filas& tabla, size_t columna, const std::string& texto) {
  for (size_t r = 0; r < tabla.size(); ++r)
    if (Celda(tabla, r, columna) == texto) return static_cast<int>(r);
  return -1;
}
