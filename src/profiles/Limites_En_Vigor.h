// The limits in force (Limites_Configuracion, Nombres_Perfiles): the one place that decides which
// they are and puts them there. Every verdict of every window reads them, and every window that
// offers a choice of profile shows those names.
//
// They are always the settings' limits of the set of standards in use: the North-American set
// when Zona_USA says so (the settings' region, or the identified meter's), else the European one.
// They are put in force at start, at every showing of that set's editor, after every save into the
// settings and when the region in use changes. Nothing else writes them: an editor of the other
// set reads its own limits without touching them, an import or a download shows its limits in the
// editor's edits only, and an export writes its file only; what the edits show comes into force
// when OK or the upload saves it into the settings.
//
// They are never left unloaded: a key the settings lack, or that holds no number, stands in force
// with the value a first start writes for it (Cargar_Limites.h), and the user is told which keys
// those are, once a run for each key, in one box: "Error" ("Error DOS" for the North-American set)
// and the keys under it. A save of the editor into the settings writes them.
#pragma once
#include <string>
#include <vector>

#include "Cargar_Limites.h"

Juego_Limites Juego_En_Uso();

// The settings' limits of a set as they come into force: that set's load over the other set's
// load of the same settings (over the other set's built-in outlet profile), so that every table
// either set fills comes from the settings and the set itself decides the tables both fill.
// `reemplazadas` names the set's own keys that took their first-start value and the other set's
// keys whose tables the set keeps (Clave_Tomada_Del_Otro_Juego). Puts nothing in force.
Resultado_Carga Leer_Limites_De_Ajustes(Juego_Limites juego);

// The start: the keys a first start writes are completed in the settings (Completar_Limites_Ausentes),
// then the set in use comes into force. Where the settings could not take those keys (a file at
// its size limit, one that cannot be written), the limits in force are still the completed ones
// and the box says once that the settings could not be updated; settings that cannot be read at
// all have been named by the start already.
void Poner_Limites_Al_Arrancar();

// Puts the settings' limits of the set in use in force; false when some key took its first-start
// value (told, unless told before in this run).
bool Poner_Limites_En_Vigor();

// What an editor of that set shows when it is shown: the settings' limits of its set, put in
// force first when the set is in use.
Limites_Y_Nombres Recargar_Limites_Editor(Juego_Limites juego);

// The keys of the set's settings that stand in force with their first-start value and that the
// user has been told of: a save into the settings writes them too.
std::vector<std::string> Claves_Avisadas(Juego_Limites juego);

// A meter has been identified: its region becomes the one in use, and its set's limits come into
// force when that is another set.
void Poner_Zona_USA(bool usa);

// Back to a run in which no key has been told of yet (Reiniciar_Limites).
void Olvidar_Avisos_Limites();
