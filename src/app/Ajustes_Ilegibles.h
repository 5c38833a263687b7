// A settings file the program cannot read (too large, in UTF-16, marked as UTF-8 without being
// UTF-8 it can hold, with lines ended by a lone CR, or not readable at all) is used as if it were
// empty and never written (Fichero_Ini.h); the user is told so once a run, with the file's name
// and the reason.
#pragma once

// False when "Configuracion.ini" exists and cannot be read; then, unless `avisado` says the user
// has been told already, tells them and sets it.
bool Comprobar_Ajustes_Legibles(bool& avisado);
