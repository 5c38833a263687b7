// What every graph-log window shares, one copy for the program: the drawing palettes, the echo
// unit the user picked, and the columns a marker may take.
#pragma once
#include <QRgb>
#include <array>
#include <cstdint>

// The colours of the drawing and of the measurement texts, Windows values 0x00BBGGRR. Every
// graph-log window's construction sets them (Iniciar_Colores_GraphLogs); drawing a Q9X graph
// turns entry 1 of Colores_Grafica, the axis labels' colour, yellow until the next construction.
extern std::array<uint32_t, 12> Colores_Grafica;
extern std::array<uint32_t, 17> Colores_Medidas;
void Iniciar_Colores_GraphLogs();

// A Windows colour as a pixel of a QImage.
inline QRgb Rgb_Windows(uint32_t bgr) { return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Set when the user picks an echo unit; cleared by every selection in a graph-log tree. While it
// is set, echo graphs keep the picked unit instead of their own.
extern bool Unidad_Ecos_Elegida;

// The lowest and highest column a marker may take; the readings of a spectrum graph set them.
extern int Limite_Inferior_Marcador;
extern int Limite_Superior_Marcador;
