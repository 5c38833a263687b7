// How an export asks for the file it is going to write: an information box, the save dialog and,
// when the chosen file exists, the overwrite question. Every XML export asks this way; each gives
// its own texts.
#pragma once
#include <string>

#include "Dialogos.h"

struct Peticion_Fichero {
  std::string aviso;                  // the information box ("Información", OK)
  std::string pregunta_sobrescribir;  // the overwrite question ("Aviso", Yes/No)
  bool repetir_si_no = true;          // No asks again from the information box; else gives up
  bool recordar_nombre = false;       // the save dialog offers the chosen name the next time
};

// The chosen path, or empty when the user cancelled the save dialog (or answered No when the
// request does not repeat). The dialog's own title, filter and extension are the caller's.
std::string Pedir_Fichero_Nuevo(Dialogos& dialogos, const Peticion_Fichero& peticion,
                                Dialogo_Fichero& dialogo);
