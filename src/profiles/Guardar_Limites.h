// Saving what the user typed in a limit editor into the section "Limites" of the settings file
// or a profile file.
//
// Guardar (the editor's OK with "0", the export with a path) checks the names, shows the progress
// window, and for each profile shares the power limits between pages, puts every limit edit in
// order with its bar, converts the edits and writes the names and the profile's keys. A profile
// whose edits cannot be read (a text that is no number) is not written and the others still are;
// the result is then false. Guardar_en_configuracion (the upload's save) does the same into the
// settings file without the checks, the window and the normalising; an edit it cannot read stops
// it, and the upload, with nothing written.
//
// The tables no edit shows are written as the editor holds them (Editor_Limites::Limites_Editor),
// and the editor then holds what was saved. Both write the whole save in one replacement of the
// file; every other section and key of the file stays as it was. A save into the settings file
// is followed by the settings' limits of the set in use coming into force (Limites_En_Vigor.h); an
// export changes no limit in force. The North-American Guardar also writes Zona=USA, the settings
// file included. The European savers set the RF-attenuation tables to their constants and, once a
// profile download has succeeded in this run, take the optical limits of the downloaded profiles.
// A save into the settings also writes the keys the user was told stand in force with their
// first-start value (Limites_En_Vigor.h) where the set's own keys do not cover them.
#pragma once
#include <string>

#include "Editor_Limites.h"

// Why Guardar returned false, for a caller that has more to say: only a file that could not be
// written calls for the editor's "Access denied"; an empty name or an edit that holds no number
// has been told by Guardar itself (the latter naming the profile and the limit, which the editor
// then shows).
enum class Fallo_Guardar { Ninguno, Nombre_Vacio, Limite_Invalido, Escritura };
bool Guardar(Juego_Limites juego, Editor_Limites& editor, const std::string& fichero,
             Fallo_Guardar* fallo = nullptr);
// True when one of the four name edits is empty or holds only blanks: Guardar and the upload
// then stop with "No empty names allowed".
bool Nombre_Perfil_Vacio(const Editor_Limites& editor);
bool Guardar_en_configuracion(Juego_Limites juego, Editor_Limites& editor);
