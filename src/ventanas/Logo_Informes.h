// The company logo of one export or printed report (Sin_Logo and Fichero_Logo of the personal
// data, Globales.h), decided once, before its first sheet or page, so that every sheet and page of
// it agrees. A logo the program will not take (a FIFO or a device in its place, a file larger than
// Tam_Maximo_Logo, one that cannot be read or is no picture) is left out of the whole report,
// which is made all the same, and the user is told once, in a short notice in the interface's
// language. No logo chosen, or its file gone since, leaves it out without a word, as no logo.
//
//   const Logo_Informe logo = Elegir_Logo_Informe();
//   ... each sheet: if (logo.Con_Logo()) ... AddPicture(logo.Fichero, ...)
//   Avisar_Logo(logo);  // once the report is made
#pragma once
#include <string>

#include "Lienzo_Impresion.h"

struct Logo_Informe {
  std::string Fichero;  // the logo to put in; empty: none
  Imagen_Lienzo Imagen; // the logo as read, for the pages that draw it (when asked for)
  std::string Aviso;    // why a stored logo was left out, for the one notice; empty when none
  bool Con_Logo() const { return !Fichero.empty(); }
};

// A report that draws the logo itself gets the picture decoded (`con_imagen`); one that hands the
// file to a workbook or a document only has it judged a picture by its header.
Logo_Informe Elegir_Logo_Informe(bool con_imagen = false);
// The same judgement of the stored logo's file alone, whatever "Sin logo" says: the certification
// report puts the logo in whenever its file is there. A file that is not there is no logo.
Logo_Informe Juzgar_Logo(const std::string& fichero, bool con_imagen = false);

// The notice of a logo left out, when there is one.
void Avisar_Logo(const Logo_Informe& logo);
