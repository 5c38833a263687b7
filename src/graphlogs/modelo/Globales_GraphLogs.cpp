/*
 * Defines the program-wide palettes, the echo-unit flag and the marker column limits, each with
 * fixed starting values; Iniciar_Colores_GraphLogs copies the constant palettes back over both
 * arrays, undoing any change made since.
 */
#include "Globales_GraphLogs.h"

namespace {
constexpr std::array<uint32_t, 12> Colores_Grafica_Iniciales{
    0x00FF00, 0xFFFFFF, 0xFFFFFF, 0x00FFFF, 0x00FFFF, 0x00FFFF,
    0xFF0000, 0x00FFFF, 0xF0FBFF, 0x00FFFF, 0xF0CAA6, 0xFF8000};
// Entries 7 to 10 are never given a colour: they stay black.
constexpr std::array<uint32_t, 17> Colores_Medidas_Iniciales{
    0x00FFFF, 0xF0CAA6, 0xFF00FF, 0xF0CAA6, 0x00FFFF, 0xF0CAA6, 0xFF00FF, 0, 0,
    0,        0,        0xFFFFFF, 0x00FFFF, 0x00FFFF, 0xFF00FF, 0x00FFFF, 0x00FFFF};
}  // namespace

std::array<uint32_t, 12> Colores_Grafica = Colores_Grafica_Iniciales;
std::array<uint32_t, 17> Colores_Medidas = Colores_Medidas_Iniciales;

void Iniciar_Colores_GraphLogs() {
  Colores_Grafica = Colores_Grafica_Iniciales;
  Colores_Medidas = Colores_Medidas_Iniciales;
}

bool Unidad_Ecos_Elegida = false;
int Limite_Inferior_Marcador = 0;
// The defaults allow columns 0 to 511, the whole width of a 512-column trace.
int Limite_Superior_Marcador = 511;
