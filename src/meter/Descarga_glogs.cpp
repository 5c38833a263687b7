// The graph-log download: the two occupancy bitmaps, then the used slots in as few requests as
// the meter allows, then the records interpreted from the copy in memory.
#include <algorithm>

#include "Datalogs_glogs.h"
#include "Eventos.h"
#include "Memoria_Medidor.h"
#include "Progreso.h"

namespace {
constexpr uint16_t Peticion_Corta = 240;
constexpr uint16_t Peticion_Larga = 1024;
constexpr int Tag_GLogs = 1;

Progreso_Transferencia& Progreso_GLogs() { return Progreso(Ventana_Transferencia::Lectura_Logs); }
}  // namespace

bool TDatalogs_glogs::Leer_Medidor(uint16_t offset, uint8_t* destino, uint8_t banco,
                                   uint16_t num_bytes) {
  return Memoria().Leer_Memoria(offset, destino, banco, num_bytes);
}

// Firmware that sorts below the threshold text answers only short requests.
bool TDatalogs_glogs::Firmware_Antiguo() {
  return Memoria().Version_Medidor() < Memoria().Version_Limite();
}

Memoria_Medidor& TDatalogs_glogs::Memoria() { return memoria_ ? *memoria_ : Memoria_Conexion(); }

bool TDatalogs_glogs::Leer_Ocupacion_GLogs() {
  uint8_t mapa[Tam_Mapa_GLogs];
  if (!Leer_Medidor(0, mapa, Banco_GLogs, Tam_Mapa_GLogs)) return false;
  Num_GLogs = static_cast<uint32_t>(Contar_Ocupacion_GLogs(mapa));
  return true;
}

bool TDatalogs_glogs::Leer_Ocupacion_Graficas() {
  uint8_t mapa[Tam_Mapa_Graficas];
  if (!Leer_Medidor(0, mapa, Banco_Graficas, Tam_Mapa_Graficas)) return false;
  Num_Graficas = static_cast<uint32_t>(Contar_Ocupacion_Graficas(mapa));
  return true;
}

// Reads `total` bytes from bank:offset on into Imagen at `destino`, `tam_peticion` at a time.
bool TDatalogs_glogs::Leer_Bloques(uint8_t banco, uint16_t offset, size_t destino, size_t total,
                                   uint16_t tam_peticion) {
  size_t leidos = 0;
  while (leidos < total) {
    const auto n = static_cast<uint16_t>(std::min<size_t>(tam_peticion, total - leidos));
    if (!Leer_Medidor(offset, Imagen.data() + destino + leidos, banco, n)) return false;
    leidos += n;
    const uint32_t siguiente = static_cast<uint32_t>(offset) + n;
    if (siguiente > 0xFFFF) ++banco;
    offset = static_cast<uint16_t>(siguiente);
    if (++peticiones_ % 9 == 0) Procesar_Eventos();
    posicion_ += n;
    if (mostrando_) Progreso_GLogs().Avanzar(posicion_);
  }
  return true;
}

bool TDatalogs_glogs::Descargar_GLogs() {
  return Leer_Bloques(Banco_GLogs, Inicio_Slots_GLogs, Inicio_Slots_GLogs,
                      static_cast<size_t>(Num_GLogs) * Tam_Slot_GLog, Peticion_Corta);
}

bool TDatalogs_glogs::Descargar_Graficas() {
  return Leer_Bloques(Banco_Graficas, Inicio_Slots_Graficas, 0x10000 + Inicio_Slots_Graficas,
                      static_cast<size_t>(Num_Graficas) * Tam_Slot_Grafica,
                      Firmware_Antiguo() ? Peticion_Corta : Peticion_Larga);
}

bool TDatalogs_glogs::Descargar(Memoria_Medidor& memoria) {
  memoria_ = &memoria;
  const bool bien = Descargar_De_Memoria();
  memoria_ = nullptr;
  return bien;
}

bool TDatalogs_glogs::Descargar_De_Memoria() {
  Num_GLogs = 0;
  Indice_GLog = 0;
  if (!Leer_Ocupacion_GLogs()) return false;
  // Without the graph bitmap the graph logs would point at graphs never read: a failure.
  if (!Leer_Ocupacion_Graficas()) return false;

  Progreso_Transferencia& progreso = Progreso_GLogs();
  posicion_ = 0;
  peticiones_ = 0;
  progreso.Iniciar({.Tag = Tag_GLogs,
                    .Maximo = static_cast<int>(263 * Num_GLogs + 833 * Num_Graficas)});
  mostrando_ = true;
  // The display is closed on every way out, also after a failure.
  struct Cierre {
    TDatalogs_glogs* store;
    Progreso_Transferencia& progreso;
    ~Cierre() {
      store->mostrando_ = false;
      progreso.Cerrar();
    }
  } cierre{this, progreso};

  if (!Descargar_GLogs() || !Descargar_Graficas()) return false;
  // Each interpreted record is one step of the bar; a cancel is seen after each.
  auto paso = [&] {
    progreso.Avanzar(++posicion_);
    return !progreso.Cancelado();
  };
  for (uint32_t i = 0; i < Num_GLogs; ++i) {
    Indice_GLog = i;
    if (!Interpretar_GLog() || !paso()) return false;
  }
  for (uint32_t k = 0; k < Num_Graficas; ++k)
    if (!Interpretar_Grafica(static_cast<int>(k)) || !paso()) return false;
  return true;
}
