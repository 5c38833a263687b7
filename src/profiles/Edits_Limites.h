// The limit edits of the two editors and how a limit is shown in them and read back.
//
// Every limit has one edit per profile, named by a stem, the limit and the profile suffix (none for
// profile 0, "_1" to "_3"): Edit_CN_DVBC_OK_2 shows element 2 of the table QAM_CN_OK. The tables
// below list each editor's edits in the order in which the editor fills them, with the table each
// shows and the way its value is converted; the savers read the same edits back through them.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Tipo_Limites.h"

// How the stored integer v of a table is shown in an edit, and read back.
enum class Conversion_Limite {
  Nivel,          // v × 0.1 − the unit's offset (Indice_Unidades): levels and powers
  Relacion,       // v × 0.1: C/N, S/N, V/A, MER, link margin, CTB, CSO
  Relacion_DVBC,  // (v + 120) × 0.1: the European DVB-C C/N and MER, entered for 256 QAM
  CN_QAM,         // (v + 90) × 0.1: the North-American QAM C/N, entered for 64 QAM
  Hum,            // v × 0.01
  BER,            // the BER text of the code (Codigo_BER.h)
};

// The limits of one group of edits, in filling order.
enum class Grupo_Limites {
  Cinco_Zonas,  // KO_MIN, OK_MIN, KO_MAX, OK_MAX: a five-zone bar
  KO_OK,        // KO, OK: a three-zone bar
  OK_KO,        // OK, KO: CTB, CSO and HUM
};
std::span<const std::string_view> Limites_Del_Grupo(Grupo_Limites grupo);
// The kind a saver gives Modificar_Texto: 0 for a five-zone group, 1 for a pair.
inline int Tipo_Modificar(Grupo_Limites grupo) { return grupo == Grupo_Limites::Cinco_Zonas ? 0 : 1; }

struct Fila_Edits {
  std::string_view edit;   // the edits' stem: Edit_CN_DVBC
  std::string_view tabla;  // the tables' stem: QAM_CN
  Grupo_Limites grupo;
  Conversion_Limite conversion;
  bool normalizada;      // Guardar runs Modificar_Texto over it before reading
  bool guardada;         // Guardar reads it into set A
  bool configuracion;    // Guardar_en_configuracion reads it into set A
  std::string_view copia{};  // a second table the savers also store the value into (ATSC_CN)
};

// The edits of each editor, in filling order (36 groups, 90 edits a profile in the European
// editor; 33 groups, 84 edits in the North-American one).
std::span<const Fila_Edits> Edits_Limites(Juego_Limites juego);

// Every limit edit of the four profiles (its full name, with the profile suffix) and the text it
// shows for `limites`, in filling order: profile by profile, row by row, each group's limits in
// order. The editors' Cargar_Edit sets these texts.
void Textos_De_Los_Edits(Juego_Limites juego, const Tipo_Limites& limites,
                         const std::function<void(const std::string& edit, const std::string& texto)>& poner);

// The text an edit shows for a stored value: one decimal, a point, no "-0.0". A level shown in
// dBm falls halfway between two texts; it shows the upper one for a stored value above 0 and the
// lower one otherwise, so that reading the text back gives the stored value again. A HUM value
// halfway is shown rounded up.
std::string Texto_Limite(Conversion_Limite conversion, int32_t valor);

// The stored value of an edit's text: the decimal read exactly, the offset added, cut toward zero
// (levels in tenths of dBµV whatever unit is shown). No value for a text that is no number.
std::optional<int32_t> Valor_Limite(Conversion_Limite conversion, std::string_view texto);

// The edit of a group's limit without the profile suffix: "Edit_CN_DVBC", "OK" gives
// Edit_CN_DVBC_OK; its table likewise ("QAM_CN", "OK" gives QAM_CN_OK).
std::string Nombre_Limite(std::string_view raiz, std::string_view limite);
// The edit's name for profile p: Edit_CN_DVBC_OK for profile 0, Edit_CN_DVBC_OK_2 for profile 2.
std::string Nombre_Edit(std::string_view edit, int perfil);
