// A memory and a macro as the memories-and-macros window keeps them, against their slots in the
// store's images: the reading and writing mappings, the occupancy marks, the template of a new
// memory and the names as texts. Nothing here needs a window.
#pragma once
#include <cstdint>
#include <string>

#include "Datalogs_memos.h"

// Occupancy entries: what a writer marks, and what a reader takes as a slot in use.
constexpr uint8_t Slot_Usado = 0xFE;
constexpr uint8_t Slot_Libre = 0xFF;
inline bool Es_Slot_Usado(uint8_t entrada) { return (entrada & 1) == 0 && (entrada & 2) != 0; }

// An empty member slot of a macro; no memory carries it as its id.
constexpr uint16_t Miembro_Vacio = 255;
// A macro without members: a count of 0 and every member slot empty.
void Vaciar_Miembros(Tipo_Macro& macro);

// Reading mapping: the slot's bytes one for one, but a measurement byte above 128 is kept less
// 128 (128 itself stays). Writing is the store's Poner_Memoria: the record as it is.
Tipo_Memoria Leer_Slot_Memoria(const TDatalogs_memos& memos, uint32_t slot);
// A macro is its 512 bytes, both ways.
Tipo_Macro Leer_Slot_Macro(const TDatalogs_memos& memos, uint32_t slot);

// The template of a new memory: "MEM 000", id 0, 455000 kHz, analogue terrestrial, screen 5,
// tuned by frequency on the terrestrial band, audio carrier 5500 kHz (P3-P4), every other byte 0.
Tipo_Memoria Plantilla_Memoria();

// The name of a memory or macro: up to 8 characters, to the first zero byte.
std::string Nombre_Memoria(const char (&nombre)[8]);
// The 8 bytes of a name: the text's first 8 characters, zero bytes after them.
void Poner_Nombre(char (&nombre)[8], const std::string& texto);
