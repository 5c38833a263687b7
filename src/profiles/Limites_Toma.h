// The built-in outlet profile as stored limits: what the editor's outlet button followed by OK
// would store, for all four profiles at once. A settings file without the limits of a set gets
// these at the first start, so that no verdict is ever judged against zeros.
//
// Beyond the edits: the RF-attenuation constants, the optical defaults (power 20 and 5,
// attenuation -15 and -20), the digital terrestrial C/N (no edit shows it) as the DVB-T C/N, and
// the copies the loaders make (DVB-T2 power, ATSC and 8PSK C/N).
#pragma once
#include <string>

#include "Tipo_Limites.h"

Tipo_Limites Limites_Perfil_Toma(Juego_Limites juego);

// The name a profile gets when the settings hold none: "Perfil 1" to "Perfil 4" (eight
// characters, what a name edit takes).
std::string Nombre_Perfil_Inicial(int perfil);
