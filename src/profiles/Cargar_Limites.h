// Loading the four profiles from the section "Limites" of the settings file or a profile file
// into Limites_Configuracion and Nombres_Perfiles.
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
// - put what they read in force only when the whole file has been read: a load that fails tells
//   the user ("Error" or "Error DOS", or "Invalid file" for a profile file of the other set) and
//   leaves the tables and names as they were.
// A settings file that exists but cannot be read (Lectura_Ini::Legible) loads the set's built-in
// outlet profile and the names "Perfil 1" to "Perfil 4", without a message: the start has named
// the file to the user, and it is never written.
#pragma once
#include <string>

#include "Tipo_Limites.h"

bool Cargar_de_Configuracion(Juego_Limites juego, const std::string& fichero);

// At start, before the first load: a set of standards whose keys are missing from the settings
// file (a first start, or settings only ever saved by the other set's editor) is written there
// from its built-in outlet profile (Limites_Toma.h), with names for profiles that have none, in
// one write. Keys that are there are never changed, and a section that is only partly there
// (a key missing among others, which is damage, not absence) is left for the loader to report.
// False when the settings file could not be written.
bool Completar_Limites_Ausentes();
