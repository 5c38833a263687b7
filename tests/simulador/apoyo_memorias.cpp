/*
 * Lays out memory and macro slots byte by byte and places them in a download object for the tests.
 * Slot_Memoria builds the 64-byte memory slot and Slot_Macro the 512-byte macro slot.
 * Descarga_Memorias copies them into consecutive slots of the download's images and marks each
 * used table entry 0xFE. It then sets the used counts and swaps in a plans store when one is
 * given.
 */
#include "apoyo_memorias.h"

#include <algorithm>
#include <cstring>

namespace {
void Poner16(Bytes& b, size_t pos, uint16_t v) {
  b[pos] = uint8_t(v);
  b[pos + 1] = uint8_t(v >> 8);
}

void Poner_Nombre(Bytes& b, const std::string& nombre) {
  // The name field is always 8 bytes: the name cut to 8 or padded with zeros.
  for (size_t i = 0; i < 8; ++i) b[i] = i < nombre.size() ? uint8_t(nombre[i]) : 0;
}
}  // namespace

Bytes Slot_Memoria(const Memoria_Prueba& m) {
  Bytes b(64, 0);
  Poner_Nombre(b, m.nombre);
  Poner16(b, 8, m.id);
  for (int i = 0; i < 4; ++i) b[10 + i] = uint8_t(m.frecuencia >> (8 * i));
  b[14] = m.canal;
  b[15] = m.plan;
  b[16] = m.medida;
  b[17] = m.visualizacion;
  b[18] = m.sintonia;
  b[19] = m.parametros_medida;
  b[20] = m.reservado;
  std::copy(m.p.begin(), m.p.end(), b.begin() + 21);
  return b;
}

Bytes Slot_Macro(const Macro_Prueba& m) {
  Bytes b(512, 0);
  Poner_Nombre(b, m.nombre);
  b[8] = m.id;
  b[9] = uint8_t(m.miembros.size());
  // Member ids are written little-endian, and entries past the member list hold 255. Members
  // beyond 250 are not written, although the count byte still takes the list size.
  for (size_t k = 0; k < 250; ++k) Poner16(b, 10 + 2 * k, k < m.miembros.size() ? m.miembros[k] : 255);
  b[510] = m.reservado[0];
  b[511] = m.reservado[1];
  return b;
}

std::unique_ptr<TDatalogs_interfaz> Descarga_Memorias(const std::vector<Memoria_Prueba>& memorias,
                                                      const std::vector<Macro_Prueba>& macros,
                                                      std::shared_ptr<TDatalogs_planes> planes) {
  auto d = std::make_unique<TDatalogs_interfaz>();
  TDatalogs_memos& s = *d->Memos;
  // Memory i lands at byte 64 i of the image, so the caller keeps the lists within the download's
  // slots.
  for (size_t i = 0; i < memorias.size(); ++i) {
    const Bytes slot = Slot_Memoria(memorias[i]);
    std::memcpy(s.Imagen_Memorias + 64 * i, slot.data(), 64);
    s.Tabla_Memorias[i] = 0xFE;
  }
  for (size_t i = 0; i < macros.size(); ++i) {
    const Bytes slot = Slot_Macro(macros[i]);
    std::memcpy(s.Imagen_Macros + 512 * i, slot.data(), 512);
    s.Tabla_Macros[i] = 0xFE;
  }
  s.Memorias_Usadas = int(memorias.size());
  s.Macros_Usadas = int(macros.size());
  // A null pointer keeps whatever plans store the new download already has.
  if (planes) d->Planes = std::move(planes);
  return d;
}
