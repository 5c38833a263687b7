// The limits in force (Limites_Configuracion, Nombres_Perfiles): the one place that decides which
// they are and puts them there. Every verdict of every window reads them.
//
// They are always the settings' limits of the set of standards in use: the North-American set
// when Zona_USA says so (the settings' region, or the identified meter's), else the European one.
// They are put in force at start, at every showing of that set's editor, after every save into the
// settings and when the region in use changes. Nothing else writes them: an editor of the other
// set reads its own limits without touching them, an import or a download shows its limits in the
// editor's edits only, and an export writes its file only; what the edits show comes into force
// when OK or the upload saves it into the settings.
#pragma once
#include <optional>

#include "Cargar_Limites.h"

Juego_Limites Juego_En_Uso();

// The settings' limits of a set as they come into force: that set's load over the other set's
// load of the same settings (the other set's built-in outlet profile where that cannot be read),
// so that every table either set fills comes from the settings, the set itself decides the tables
// both fill, and a damaged section of the other set says nothing. Puts nothing in force.
Resultado_Carga Leer_Limites_De_Ajustes(Juego_Limites juego);

// Puts the settings' limits of the set in use in force. A damaged section is told once, in that
// set's words, and leaves the limits in force as they were.
bool Poner_Limites_En_Vigor();

// What an editor of that set shows when it is shown: the settings' limits of its set, put in
// force first when the set is in use; nothing after a damaged section (told).
std::optional<Limites_Y_Nombres> Recargar_Limites_Editor(Juego_Limites juego);

// A meter has been identified: its region becomes the one in use, and its set's limits come into
// force when that is another set.
void Poner_Zona_USA(bool usa);
