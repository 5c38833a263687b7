/*
 * Conversions between the store's slots and the window's memory and macro records, plus the
 * reading and writing of the 8-byte name field.
 */
#include "Registro_Memoria.h"

#include <algorithm>
#include <cstring>

Tipo_Memoria Leer_Slot_Memoria(const TDatalogs_memos& memos, uint32_t slot) {
  Tipo_Memoria m = memos.Memoria(slot);
  if (m.Medida > 128) m.Medida -= 128;
  return m;
}

Tipo_Macro Leer_Slot_Macro(const TDatalogs_memos& memos, uint32_t slot) { return memos.Macro(slot); }

void Vaciar_Miembros(Tipo_Macro& macro) {
  macro.Num_Memorias = 0;
  // By index: the members sit unaligned in the packed record, so no reference may bind to one.
  for (size_t k = 0; k < sizeof macro.Memorias / sizeof macro.Memorias[0]; ++k)
    macro.Memorias[k] = Miembro_Vacio;
}

Tipo_Memoria Plantilla_Memoria() {
  Tipo_Memoria m{};
  Poner_Nombre(m.Nombre, "MEM 000");
  m.Id = 0;
  m.Frecuencia = 455000;
  m.Medida = 0;
  m.Visualizacion = 5;
  m.Sintonia = 3;
  m.Parametros[3] = 5500 & 0xFF;  // 124
  m.Parametros[4] = 5500 >> 8;    // 21
  return m;
}

std::string Nombre_Memoria(const char (&nombre)[8]) {
  // strnlen stops at 8, so a name that fills all 8 bytes with no zero byte still reads as 8
  // characters.
  return std::string(nombre, strnlen(nombre, sizeof nombre));
}

void Poner_Nombre(char (&nombre)[8], const std::string& texto) {
  // Zeroing first pads a short name; a text longer than 8 is cut to 8 bytes with no zero byte
  // left.
  std::memset(nombre, 0, sizeof nombre);
  std::memcpy(nombre, texto.data(), std::min(texto.size(), sizeof nombre));
}
