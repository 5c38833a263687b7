// The constant text tables of the program: the names of the transmission parameters that the
// meter stores as small codes (`Tablas_Parametros`), the level units, the powering of plan
// channels and the single-cable user bands. One copy for the whole program; nothing here changes
// after start, so every table is a compile-time constant and needs no start-up or exit routine.
#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>

using Tabla_Textos = std::span<const std::string_view>;

// ---- Tablas_Parametros: text of code k is entry k ----

// DVB-T FFT mode.
inline constexpr std::array<std::string_view, 3> Textos_FFT{"2K", "8K", "Auto"};
// Spectral inversion of DVB-T and DVB-T2.
inline constexpr std::array<std::string_view, 3> Textos_Inversion{"On", "Off", "Auto"};
// DVB-T guard interval.
inline constexpr std::array<std::string_view, 5> Textos_Intervalo_Guarda{"1/32", "1/16", "1/8",
                                                                         "1/4", "Auto"};
// Channel frequency offset in sixths.
inline constexpr std::array<std::string_view, 8> Textos_Offset{"0",    "1/6",  "2/6",  "3/6",
                                                               "-1/6", "-2/6", "-3/6", "Auto"};
// Channel frequency offset with eighths; the eighths sit among the sixths, so codes differ from
// Textos_Offset from code 1 on.
inline constexpr std::array<std::string_view, 10> Textos_Offset_Octavos{
    "0", "1/8", "1/6", "2/6", "3/6", "-1/8", "-1/6", "-2/6", "-3/6", "Auto"};
// Cable constellation.
inline constexpr std::array<std::string_view, 7> Textos_Constelacion{
    "4 QAM", "16 QAM", "32 QAM", "64 QAM", "128 QAM", "256 QAM", "Auto"};
// Spectral inversion of cable channels.
inline constexpr std::array<std::string_view, 3> Textos_Inversion_C{"On", "Off", "Auto"};
// Cable annex.
inline constexpr std::array<std::string_view, 3> Textos_Anexo_J83{"Auto", "J.83-A/C", "J.83-B"};
// A two-state setting.
inline constexpr std::array<std::string_view, 2> Textos_OFF_ON{"OFF", "ON"};
// Satellite code rate; code 0 is "Auto", unlike the other tables.
inline constexpr std::array<std::string_view, 6> Textos_Tasa_Codigo{"Auto", "1/2", "2/3",
                                                                    "3/4",  "5/6", "7/8"};
// DVB-T2 FFT mode; not ordered by size (code 2 is 4K, code 3 is 1K).
inline constexpr std::array<std::string_view, 7> Textos_FFT_T2{"2K",  "8K",  "4K",  "1K",
                                                               "16K", "32K", "Auto"};
// DVB-T2 guard interval.
inline constexpr std::array<std::string_view, 8> Textos_Intervalo_Guarda_T2{
    "1/32", "1/16", "1/8", "1/4", "1/128", "19/128", "19/256", "Auto"};

struct Tabla_Parametro {
  std::string_view Nombre;
  Tabla_Textos Textos;
};

// The twelve tables in their customary order, for code that walks them by name.
inline constexpr std::array<Tabla_Parametro, 12> Tablas_Parametros{{
    {"Textos_FFT", Textos_FFT},
    {"Textos_Inversion", Textos_Inversion},
    {"Textos_Intervalo_Guarda", Textos_Intervalo_Guarda},
    {"Textos_Offset", Textos_Offset},
    {"Textos_Offset_Octavos", Textos_Offset_Octavos},
    {"Textos_Constelacion", Textos_Constelacion},
    {"Textos_Inversion_C", Textos_Inversion_C},
    {"Textos_Anexo_J83", Textos_Anexo_J83},
    {"Textos_OFF_ON", Textos_OFF_ON},
    {"Textos_Tasa_Codigo", Textos_Tasa_Codigo},
    {"Textos_FFT_T2", Textos_FFT_T2},
    {"Textos_Intervalo_Guarda_T2", Textos_Intervalo_Guarda_T2},
}};

// Text of a stored code. A code the table does not hold (a newer meter, a damaged record) gives
// an empty text rather than reading past the table.
std::string Texto_Parametro(Tabla_Textos tabla, int codigo);

// ---- Level units, by Indice_Unidades (0 dBuV, 1 dBmV, 2 dBm) ----

inline constexpr std::array<std::string_view, 3> Nombres_Unidades{"dBuV", "dBmV", "dBm"};
// Subtracted from a level in dBuV to show it in the unit.
inline constexpr std::array<double, 3> Offset_Unidades{0.0, 60.0, 108.75};
// The same for the whole-number reference levels of the graphs.
inline constexpr std::array<int, 3> Offset_Unidades_Enteros{0, 60, 108};

// ---- Powering of a plan channel, by its Alimentacion code (code 4 is unused, empty) ----

inline constexpr std::array<std::string_view, 7> Alimentacion{
    "Off", "13V", "18V", "24V", "", "13V + 22KHz", "18V + 22KHz"};

// ---- Single-cable user bands: "SCR<n> - <MHz>", three sets that differ by country ----

inline constexpr std::array<std::array<std::string_view, 8>, 3> Tablas_SCR{{
    {"SCR1 - 1680", "SCR2 - 1420", "SCR3 - 2040", "SCR4 - 1210", "SCR5 - 1680", "SCR6 - 1420",
     "SCR7 - 2040", "SCR8 - 1210"},
    {"SCR1 - 1210", "SCR2 - 1420", "SCR3 - 1680", "SCR4 - 2040", "SCR5 - 1586", "SCR6 - 1688",
     "SCR7 - 1790", "SCR8 - 1892"},
    {"SCR1 - 1178", "SCR2 - 1280", "SCR3 - 1382", "SCR4 - 1484", "SCR5 - 1586", "SCR6 - 1688",
     "SCR7 - 1790", "SCR8 - 1892"},
}};

// The band set for a language code: the second for "it", the third for "de", else the first.
Tabla_Textos Textos_SCR_Idioma(const std::string& codigo_idioma);
// Text of user band 1..8 of a set; any other band has no text.
std::string Texto_Banda_SCR(Tabla_Textos textos_scr, int banda);
