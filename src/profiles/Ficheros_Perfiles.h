// Importing and exporting the four profiles as a profile file (".P7X"): an ini file holding the
// same section "Limites" as the settings file, written by the editor's Guardar and read by its
// loader.
#pragma once
#include "Editor_Limites.h"

// The import: the open dialog, the editor's loader on the chosen file, and on success the edits
// and the four profiles' bars filled again; the limits in force stay until the user saves. The
// interface stays on.
void DescargarPerfilesFicheroExecute(Juego_Limites juego, Editor_Limites& editor);
// The export: the save dialog, the interface off, the overwrite question for an existing file,
// Guardar with the chosen file and a warning when it fails, the interface on again on every way
// out (also after a cancelled dialog).
void GuardarPerfilesFicheroExecute(Juego_Limites juego, Editor_Limites& editor);
