// Memories and macros for the tests, laid out byte by byte from the slot layouts of the meter's
// memories and macros areas (independently of the store's own record code), and the download
// that holds them.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Datalogs_interfaz.h"

using Bytes = std::vector<uint8_t>;

// One memory slot's fields; P() and P16() set parameter bytes (P16 low byte first).
struct Memoria_Prueba {
  std::string nombre;
  uint16_t id = 0;
  uint32_t frecuencia = 0;
  uint8_t canal = 0, plan = 0, medida = 0, visualizacion = 5, sintonia = 0, parametros_medida = 0,
          reservado = 0;
  std::array<uint8_t, 43> p{};

  Memoria_Prueba& P(int n, uint8_t valor) {
    p[n] = valor;
    return *this;
  }
  Memoria_Prueba& P16(int n, uint16_t valor) {
    p[n] = uint8_t(valor);
    p[n + 1] = uint8_t(valor >> 8);
    return *this;
  }
};

struct Macro_Prueba {
  std::string nombre;
  uint8_t id = 0;
  std::vector<uint16_t> miembros;
  uint8_t reservado[2] = {0, 0};
};

// Slot bytes: 64 for a memory (name 8, id 2, frequency 4, channel, plan, measurement, screen,
// tuning, measurement flags, reserved, P0-P42), 512 for a macro (name 8, id, count, 250 member
// ids of 2 bytes with 255 in the unused ones, 2 reserved).
Bytes Slot_Memoria(const Memoria_Prueba& m);
Bytes Slot_Macro(const Macro_Prueba& m);

// A meter download holding the memories in slots 0, 1, ... and the macros likewise (occupancy
// entries 0xFE, every other slot and entry erased to 0xFF), the counts as the tables report them,
// and the plans store given (an empty one when null).
std::unique_ptr<TDatalogs_interfaz> Descarga_Memorias(const std::vector<Memoria_Prueba>& memorias,
                                                      const std::vector<Macro_Prueba>& macros,
                                                      std::shared_ptr<TDatalogs_planes> planes = nullptr);
