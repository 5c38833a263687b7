// The date, time and position at which the meter stored a graph, as the graph-log window, its
// exports and its printed report show them. What the window does besides (the show-map button,
// its width) is the window's: a position is missing when Tiene_Posicion is false.
#pragma once
#include <cstdint>
#include <string>

#include "Fechas_Posiciones.h"
#include "Globales.h"

// "dd/mm/yyyy", month first with the North-American flag.
inline std::string Corrige_Fecha(const std::string& fecha, bool zona_usa = Zona_USA) {
  return Fecha_Mostrada(fecha, zona_usa);
}
// "hh:mm" on the 12-hour clock with the North-American flag ("12:15 a.m", "1:05 p.m"); a text
// without a number before its ":" stays as it is.
inline std::string Corrige_Hora(const std::string& hora, bool zona_usa = Zona_USA) {
  return Hora_Mostrada(hora, zona_usa, "a.m", "p.m");
}
// Millionths of a degree as "N40.416775", "W3.703790", "0.000000", or "----" without a position.
inline std::string Corrige_Latitud(int32_t millonesimas) { return Latitud_Mostrada(millonesimas); }
inline std::string Corrige_Longitud(int32_t millonesimas) { return Longitud_Mostrada(millonesimas); }
inline bool Tiene_Posicion(int32_t millonesimas) { return millonesimas != Sin_Posicion_GPS; }
