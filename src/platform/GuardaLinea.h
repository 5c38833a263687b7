// The line writer of the text files the document windows write themselves (map pages, the
// SpreadsheetML and certification XML files): one line in UTF-8, without a byte-order mark,
// after a number of tab characters, ended by CR LF whatever the platform.
//
// Lines go into a stream in memory; the caller then puts the whole text in place atomically:
//   std::ostringstream pagina;
//   GuardaLinea("<html>", pagina, 0);
//   GuardaLinea("<body>", pagina, 1);
//   Reemplazar_Fichero(ruta, pagina.str());   // Carpetas.h
#pragma once
#include <ostream>
#include <string>

// Writes `tabuladores` tab characters (none when it is 0 or less), `texto` converted from the
// interface language's code page (Windows-1252, or Windows-1251 for Russian) to UTF-8, then
// "\r\n". Stream errors are the caller's to look at.
void GuardaLinea(const std::string& texto, std::ostream& fichero, int tabuladores);
