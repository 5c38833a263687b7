// Dates, times and GPS positions as the data-log window, its exports and its printed report show
// them. The store keeps them in one form ("dd/mm/yyyy", hours ":" minutes, millionths of a degree);
// with the North-American flag the date is shown month first and the time on the 12-hour clock.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

// "dd/mm/yyyy" as "mm/dd/yyyy" when `zona_usa`, cut by position; unchanged otherwise.
std::string Fecha_Mostrada(const std::string& fecha, bool zona_usa);
// "hh:mm" as "h:mm a.m." / "h:mm p.m." when `zona_usa`; unchanged otherwise, and unchanged too
// for a text without ":" or without a number before it.
std::string Hora_Mostrada(const std::string& hora, bool zona_usa);
// The same with suffixes of the caller's (the graph-log window writes "a.m" and "p.m").
std::string Hora_Mostrada(const std::string& hora, bool zona_usa, const char* am, const char* pm);

// The raw value of a log without a position.
constexpr int32_t Sin_Posicion_GPS = 0x0FFFFFFF;
// Six decimals through single precision, with the hemisphere letter in front ("N42.123455",
// "S3.703790"); "0.000000" for 0 and "----" without a position.
std::string Latitud_Mostrada(int32_t millonesimas);
std::string Longitud_Mostrada(int32_t millonesimas);
// The same degrees with a sign instead of the letter, as a map takes them ("42.123455",
// "-3.703790"); nothing without a position.
std::optional<std::string> Grados_Con_Signo(int32_t millonesimas);
