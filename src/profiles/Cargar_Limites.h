// Reading the four profiles from the section "Limites" of the settings file or a profile file.
//
// The European loader reads its 84 keys a profile (a profile file of either set carries them);
// the North-American one reads the ATSC and 8PSK keys instead of the DVB-T VBER and MER, DVB-T2 and
// optical ones, derives the DVB-T2 tables from the DVB-T ones, and accepts a profile file only when
// its "Zona" fits Zona_USA. Both:
// - take "0" (exactly) for the settings file Fichero_Configuracion, any other text as a path;
// - need every key to be wholly a 32-bit decimal integer ("12.5" and an empty or missing key
//   fail), except in the CTB/CSO/HUM block and the European optical block, where a bad key gives
//   that profile's block its defaults;
// - set the RF-attenuation tables to -50, 50, -150, 150 and copy DigitalT_Potencia into
//   DVBT2_Potencia, whatever the file holds;
// - leave the tables they do not read as the given base holds them.
//
// Reading puts nothing in force: the limits in force are the settings' limits of the set in use,
// and Limites_En_Vigor.h alone puts them there.
//
// The settings file never fails a load: verdicts against limits that are not there would mean
// nothing. A key of it that is missing or holds no integer (a name key that is missing or blank)
// takes the value a first start writes for it (Completar_Limites_Ausentes), that key alone, the
// guarded blocks' keys too, and is named in `reemplazadas`; nothing is written. A guarded block
// that no profile holds (settings of a version from before it) takes those values unnamed. A settings file
// that exists but cannot be read (Lectura_Ini::Legible) reads wholly as a first start writes it,
// naming no key: the start has named the file to the user, and it is never written. Only a
// profile file fails as said above.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Tipo_Limites.h"

// Why a load failed.
struct Fallo_Carga {
  enum class Motivo {
    Fichero,  // the file could not be read (detalle: its path)
    Clave,    // a key missing or no integer (detalle: the first such key)
    Zona,     // a profile file of the other set
  };
  Motivo motivo;
  std::string detalle;
};

struct Resultado_Carga {
  Limites_Y_Nombres leidos;  // what was read: whole only without a fault
  std::optional<Fallo_Carga> fallo;
  // Settings only: the keys that took their first-start value, each once, in reading order.
  std::vector<std::string> reemplazadas;
};

Resultado_Carga Leer_Limites(Juego_Limites juego, const std::string& fichero, const Tipo_Limites& base);

// The set's own notice of a failed load: "Error" ("Error DOS" for the North-American set), with
// a second line naming the section and the key (or the file that could not be read); "Invalid
// file" for a profile file of the other set.
void Avisar_Fallo_Carga(Juego_Limites juego, const Fallo_Carga& fallo);

// A read that says its failure: what was read, or nothing once the notice has been shown.
std::optional<Limites_Y_Nombres> Cargar_de_Configuracion(Juego_Limites juego, const std::string& fichero,
                                                         const Tipo_Limites& base);

// At start, before the first load: a set of standards whose keys are missing from the settings
// file (a first start, or settings only ever saved by the other set's editor) is written there
// from its built-in outlet profile (Limites_Toma.h), with names for profiles that have none, in
// one write. Keys that are there are never changed, and a section that is only partly there
// (a key missing among others, which is damage, not absence) is left for the loader to report.
// A guarded block (CTB/CSO/HUM, optical) that no profile holds, as in settings of a version from
// before it, is written too, in the same write; the loads take its first-start values without a
// word whether or not it could be written. False when the settings file could not be written.
// `claves`, when given, receives the keys it wrote, or would have written, except those of such
// blocks: the keys a load would otherwise name.
bool Completar_Limites_Ausentes(std::vector<std::string>* claves = nullptr);

// Whether a settings key that the other set's load reads is one on which a set's limits rest:
// the North-American set keeps the European DVB-T VBER and MER (its DVB-T2 BCH BER and MER too)
// and the optical limits as the European load of the same settings leaves them. The European
// set's ATSC and 8PSK tables judge only North-American logs and are not counted.
bool Clave_Tomada_Del_Otro_Juego(Juego_Limites juego, const std::string& clave);
