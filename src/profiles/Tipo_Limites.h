// The limit tables of the four profiles: against them every stored measurement is judged OK,
// WARNING or KO.
//
// A table holds one signed 32-bit threshold per profile (element p = profile p) and is named by
// its settings key without the profile suffix: the table DigitalT_Potencia_OK_MIN holds the keys
// "DigitalT_Potencia_OK_MIN_0" to "..._3" of section "Limites". Units: levels and powers in
// tenths of dBµV, ratios in tenths of dB, HUM in hundredths, BER limits as BER codes
// (Codigo_BER.h), optical attenuation in tenths of dB stored negative.
//
// The record keeps its 120 tables in a fixed order (the order of the meter's profile image and of
// every list below); a table is reached by name (Limites_Configuracion.CTB_OK[p]), by number
// (Tabla(14)) or by stem (Numero_Tabla("CTB_OK")).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Perfiles.h"  // Num_Perfiles

// The 120 tables in their order. Five-zone groups go OK_MIN, OK_MAX, KO_MIN, KO_MAX and pairs OK
// then KO, except DVBS2_LM (KO first); the RF-attenuation stems put the limit kind first.
#define QUELTO_TABLAS_LIMITES(X)                                                              \
  X(AnalogicoT_Nivel_OK_MIN) X(AnalogicoT_Nivel_OK_MAX) X(AnalogicoT_Nivel_KO_MIN)              \
  X(AnalogicoT_Nivel_KO_MAX) X(AnalogicoT_CN_OK) X(AnalogicoT_CN_KO) X(AnalogicoT_VA_OK_MIN)    \
  X(AnalogicoT_VA_OK_MAX) X(AnalogicoT_VA_KO_MIN) X(AnalogicoT_VA_KO_MAX)                       \
  X(OK_MINIMO_ATENUACION_RF) X(OK_MAXIMO_ATENUACION_RF) X(KO_MINIMO_ATENUACION_RF)              \
  X(KO_MAXIMO_ATENUACION_RF) X(CTB_OK) X(CTB_KO) X(CSO_OK) X(CSO_KO) X(HUM_OK) X(HUM_KO)        \
  X(AnalogicoT_SN_OK) X(AnalogicoT_SN_KO) X(DigitalT_Potencia_OK_MIN)                           \
  X(DigitalT_Potencia_OK_MAX) X(DigitalT_Potencia_KO_MIN) X(DigitalT_Potencia_KO_MAX)           \
  X(DigitalT_CN_OK) X(DigitalT_CN_KO) X(AnalogicoS_Nivel_OK_MIN) X(AnalogicoS_Nivel_OK_MAX)     \
  X(AnalogicoS_Nivel_KO_MIN) X(AnalogicoS_Nivel_KO_MAX) X(AnalogicoS_CN_OK) X(AnalogicoS_CN_KO) \
  X(QPSK_Potencia_OK_MIN) X(QPSK_Potencia_OK_MAX) X(QPSK_Potencia_KO_MIN)                       \
  X(QPSK_Potencia_KO_MAX) X(FM_Nivel_OK_MIN) X(FM_Nivel_OK_MAX) X(FM_Nivel_KO_MIN)              \
  X(FM_Nivel_KO_MAX) X(Reservado_1) X(Reservado_2) X(COFDM_CN_OK) X(COFDM_CN_KO)                \
  X(COFDM_CBER_OK) X(COFDM_CBER_KO) X(COFDM_VBER_OK) X(COFDM_VBER_KO) X(COFDM_MER_OK)           \
  X(COFDM_MER_KO) X(QAM_CN_OK) X(QAM_CN_KO) X(QAM_CBER_OK) X(QAM_CBER_KO) X(QAM_MER_OK)         \
  X(QAM_MER_KO) X(QPSK_CN_OK) X(QPSK_CN_KO) X(QPSK_CBER_OK) X(QPSK_CBER_KO) X(QPSK_VBER_OK)     \
  X(QPSK_VBER_KO) X(QPSK_MER_OK) X(QPSK_MER_KO) X(DVBS2_CN_OK) X(DVBS2_CN_KO) X(DVBS2_LM_KO)    \
  X(DVBS2_LM_OK) X(DVBS2_CBER_OK) X(DVBS2_CBER_KO) X(DVBS2_CHBER_OK) X(DVBS2_CHBER_KO)          \
  X(DVBS2_MER_OK) X(DVBS2_MER_KO) X(Reservado_3) X(Reservado_4) X(ATSC_CN_OK) X(ATSC_CN_KO)     \
  X(ATSC_SNR_OK) X(ATSC_SNR_KO) X(ATSC_VBER_OK) X(ATSC_VBER_KO) X(Reservado_5) X(Reservado_6)   \
  X(PSK8_CN_OK) X(PSK8_CN_KO) X(PSK8_SNR_OK) X(PSK8_SNR_KO) X(PSK8_VBER_OK) X(PSK8_VBER_KO)     \
  X(Reservado_7) X(Reservado_8) X(Reservado_9) X(Reservado_10) X(Reservado_11) X(Reservado_12)  \
  X(Reservado_13) X(Reservado_14) X(Reservado_15) X(Reservado_16) X(DVBT2_Potencia_OK_MIN)      \
  X(DVBT2_Potencia_OK_MAX) X(DVBT2_Potencia_KO_MIN) X(DVBT2_Potencia_KO_MAX) X(DVBT2_CN_OK)     \
  X(DVBT2_CN_KO) X(DVBT2_LDPCBER_OK) X(DVBT2_LDPCBER_KO) X(DVBT2_BCHBER_OK)                     \
  X(DVBT2_BCHBER_KO) X(DVBT2_MER_OK) X(DVBT2_MER_KO) X(DVBT2_LM_OK) X(DVBT2_LM_KO)              \
  X(ATENUACION_OPTICA_OK) X(ATENUACION_OPTICA_KO) X(POTENCIA_OPTICA_OK) X(POTENCIA_OPTICA_KO)

// The number of each table, in record order.
enum class Tabla_Limite : int {
#define QUELTO_ENUMERAR(nombre) nombre,
  QUELTO_TABLAS_LIMITES(QUELTO_ENUMERAR)
#undef QUELTO_ENUMERAR
};

constexpr int Num_Tablas_Limites = 120;

// The stem of every table, by number.
inline constexpr std::array<std::string_view, Num_Tablas_Limites> Raices_Limites{
#define QUELTO_RAIZ(nombre) #nombre,
    QUELTO_TABLAS_LIMITES(QUELTO_RAIZ)
#undef QUELTO_RAIZ
};

using Tabla_Perfiles = int32_t[Num_Perfiles];

struct Tipo_Limites {
#define QUELTO_CAMPO(nombre) Tabla_Perfiles nombre{};
  QUELTO_TABLAS_LIMITES(QUELTO_CAMPO)
#undef QUELTO_CAMPO

  // The table of that number (0..119) or name.
  Tabla_Perfiles& Tabla(int numero);
  const Tabla_Perfiles& Tabla(int numero) const;
  Tabla_Perfiles& Tabla(Tabla_Limite t) { return Tabla(static_cast<int>(t)); }
  const Tabla_Perfiles& Tabla(Tabla_Limite t) const { return Tabla(static_cast<int>(t)); }

  bool operator==(const Tipo_Limites& otro) const;
};

// The number of the table of that stem (exact case), or none.
constexpr std::optional<int> Numero_Tabla(std::string_view raiz) {
  for (int i = 0; i < Num_Tablas_Limites; ++i)
    if (Raices_Limites[i] == raiz) return i;
  return std::nullopt;
}

// The limits in force: loaded from the settings or a profile file, saved by the editors, sent to
// the meter and read by the verdicts at the viewer's selected profile.
extern Tipo_Limites Limites_Configuracion;
// The profiles last downloaded from the meter; shown by the editors right after a download.
extern Tipo_Limites Limites_Descargados;
// The four profile names (element p = profile p).
extern std::array<std::string, Num_Perfiles> Nombres_Perfiles;
// Whether set B holds a download of this run: only then do the savers take its optical tables
// (the meter's, or the settings' where the meter's record has none); before one it holds zeros.
extern bool Perfiles_Descargados_En_Sesion;

// The four profiles of one set as a load reads them or an editor shows them: the tables and the
// names.
struct Limites_Y_Nombres {
  Tipo_Limites limites;
  std::array<std::string, Num_Perfiles> nombres;
};

// Back to the start of a run (every table 0, names empty, nothing downloaded, no key told of);
// tests use it.
void Reiniciar_Limites();

// The two sets of standards, each with its editor, loader and savers: the European one and the
// North-American one (QAM, ATSC, DVB-S/DSS, DVB-S2 and 8PSK in place of the European digital pages).
enum class Juego_Limites { Europeo, USA };

// The section both the settings file and the profile files keep the profiles in.
inline constexpr std::string_view Seccion_Limites = "Limites";
inline constexpr std::string_view Clave_Zona = "Zona";
inline constexpr std::string_view Valor_Zona_USA = "USA";

// The key of a table stem for profile p: the stem, "_" and the digit p (profile 0's keys end in
// "_0" too). Also for the stems that name no table (COFDM_Potencia_OK_MIN...).
std::string Clave_Limite(std::string_view raiz, int perfil);
// The key of profile p's name: "nombre_perfil_1" to "nombre_perfil_4" (p + 1).
std::string Clave_Nombre_Perfil(int perfil);

// The table and the profile of a table's key ("CTB_KO_2": the table CTB_KO, profile 2); none for
// a key that names no table (a name key, COFDM_Potencia_OK_MIN_0).
struct Tabla_Y_Perfil {
  int tabla;
  int perfil;
};
std::optional<Tabla_Y_Perfil> Tabla_De_Clave(std::string_view clave);
