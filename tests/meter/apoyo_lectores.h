// Every reader and downloaded-image parser of the stores, run over arbitrary bytes: the harness
// that the libFuzzer targets (fuzz/) and the hostile-input tests share. Each run builds a fresh
// store, feeds it the bytes the way the program would (a file, a FILE, or a meter memory that
// fails past the end of the bytes), checks the store's invariants and exercises what the windows
// do next with it (sorts, outlet and graph lookups, writing the file back).
// No GoogleTest here: the fuzz targets link it too.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class Lector {
  Q7X,                   // data-log file
  G7X,                   // graph-log file
  C7X,                   // channel-plan file
  Cabecera_MemosMacros,  // plan head of the memories-and-macros and backup files
  Imagen_Logs,           // downloaded data-log image
  Slots_GLogs,           // graph-log memory: the two occupancy bitmaps and the slots
  Area_Planes,           // the meter's plan area, banks 0x1E and 0x1F
  M7X,                   // memories-and-macros file: the plan head, then tables, memories, macros
  B7X,                   // meter backup: the plan-file head, then all of tables, memories, macros
};

constexpr Lector Todos_Los_Lectores[] = {Lector::Q7X,         Lector::G7X,
                                         Lector::C7X,         Lector::Cabecera_MemosMacros,
                                         Lector::Imagen_Logs, Lector::Slots_GLogs,
                                         Lector::Area_Planes, Lector::M7X,
                                         Lector::B7X};

// The meter the .B7X harness loads into: a backup of another model family is refused.
constexpr const char* Identidad_Medidor_B7X = "Q7X SMPL";

// Short name: the fuzz target's and the corpus folder's.
std::string Nombre_Lector(Lector lector);

struct Resultado_Lector {
  int resultado = 0;          // the reader's own result
  bool aceptado = false;      // the result says the data was read
  std::string incoherencia;   // empty when the store keeps its invariants
};

Resultado_Lector Leer_Hostil(Lector lector, const uint8_t* datos, size_t tam);
inline Resultado_Lector Leer_Hostil(Lector lector, const std::vector<uint8_t>& datos) {
  return Leer_Hostil(lector, datos.data(), datos.size());
}

// The checks on a store after a read or a download, for tests that fill stores their own way:
// empty when the store keeps its invariants (and, when it was read, can be used and saved).
class TDatalogs_logs;
class TDatalogs_glogs;
class TDatalogs_planes;
std::string Revisar_Logs(TDatalogs_logs& store, bool leido);
std::string Revisar_Descarga_GLogs(TDatalogs_glogs& store);
std::string Revisar_Planes(TDatalogs_planes& store, bool leido);

// ---- How the harness lays the bytes out, for the seeds -------------------------------------

// Slots_GLogs: the graph-log bitmap (32 bytes), the graph bitmap (40 bytes), the used graph-log
// slots (262 bytes each) and the used graph slots (832 bytes each), as the download reads them.
// M7X: read by the memories window's reader: read in full when the head and the tables and
// memories parts are complete (the macros part may be short), or when the file ends after its
// head (saved without memories).
// B7X: read by the backup loader's reader for a meter identified as Identidad_Medidor_B7X; read
// only when all four parts are there in full.
// Area_Planes: the bytes from 0x1E0000 on, as the meter keeps them.
// Imagen_Logs: the data-log image from bank 0x24 offset 0x400; its length is the bytes in use.
