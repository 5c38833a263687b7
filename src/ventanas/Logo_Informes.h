// The company logo of one export or printed report (Sin_Logo and Fichero_Logo of the personal
// data, Globales.h), decided once, before its first sheet or page, so that every sheet and page of
// it agrees. A logo the program will not take (a FIFO or a device in its place, a file larger than
// Tam_Maximo_Logo, one that holds no BMP or JPEG picture, or one with more pixels, or a JPEG of
// more scans, than are ever decoded) is left out of the whole report, which is made all the same,
// and the user is told once, in a short notice in the interface's language that names the reason.
// No logo chosen, or its file gone since, leaves it out without a word, as no logo.
//
// The judgement reads the picture through the same bounded reader every use of it goes through
// (Imagen_Acotada.h: a workbook's picture, the document's footer, a printed page, the
// personal-data dialog), whose verdict does not depend on the size it is read at: a logo judged
// good is one each of them reads, each no larger than its own place needs.
//
//   const Logo_Informe logo = Elegir_Logo_Informe();
//   ... each sheet: if (logo.Con_Logo()) ... AddPicture(logo.Fichero, ...)
//   Avisar_Logo(logo);  // once the report is made
#pragma once
#include <QSize>
#include <string>

#include "Imagen_Acotada.h"
#include "Lienzo_Impresion.h"

struct Logo_Informe {
  std::string Fichero;  // the logo to put in; empty: none
  Imagen_Lienzo Imagen; // the logo as read for the place of a job that draws it (when asked for)
  std::string Aviso;    // why a stored logo was left out, for the one notice; empty when none
  bool Con_Logo() const { return !Fichero.empty(); }
};

// A report that draws the logo itself gives the place it draws it in, in pixels (`lugar`), and
// gets the picture read for it; one that hands the file to a workbook or a document gives none
// (an invalid size).
Logo_Informe Elegir_Logo_Informe(QSize lugar = {});
// The same judgement of the stored logo's file alone, whatever "Sin logo" says: the certification
// report puts the logo in whenever its file is there. A file that is not there is no logo.
Logo_Informe Juzgar_Logo(const std::string& fichero, QSize lugar = {});

// A logo file, stored or chosen, read for a place of `lugar` pixels: taken only when it holds a
// BMP or JPEG picture, the two kinds a logo is kept as, whatever its name says.
Imagen_Acotada Leer_Logo(const std::string& fichero, QSize lugar);
// Why a logo file was not taken, as one sentence in the interface's language: "El archivo ...
// es mayor de 10 MB.", "... no es una imagen BMP o JPEG que se pueda leer.", "... tiene demasiados
// píxeles (30000 x 30000).", "... tiene demasiadas pasadas (501).", "... tardaría demasiado en leerse.".
std::string Motivo_Logo(const std::string& fichero, const Imagen_Acotada& leida);

// The notice of a logo left out, when there is one.
void Avisar_Logo(const Logo_Informe& logo);
