// Opening documents: the four openers that fill a new document window from a file or from the
// last download ("0"), and the frame services the document windows use. The filling itself is
// the windows layer's one opener (Abridor_Documentos.h).
#pragma once
#include <QDateTime>
#include <string>
#include <vector>

#include "Abridor_Documentos.h"

class TVentanaPrincipal;
class TVentana_Documento;
class TDatalogs_interfaz;

// The one name a file is known by, however it is written: its full path, with every symbolic
// link and every "." and ".." resolved, so that a window's caption names its file once and the
// same file given again is found open. Every name that comes in from outside is known by it: the
// command line's and a hand-over's (where they are compared and opened), the open and save
// dialogs'. A name whose folder exists keeps its own last part when the file does not exist (a
// save's new file); one that does not resolve at all is only made absolute, and so still does
// not exist. The empty name stays empty.
std::string Ruta_Unica(const std::string& escrita);

// The facade that holds the last meter download; null before any.
TDatalogs_interfaz* Interfaz_Descarga(TVentanaPrincipal& principal);
// The main window's current document window (null when none).
TVentana_Documento* Documento_Activo(TVentanaPrincipal& principal);

// The frame services for the document windows (save-as on close, the save and close actions).
void Instalar_Marco_Documentos(TVentanaPrincipal& principal);

// The caption of a window filled from a download: "List downloaded" and the date and time, in
// the interface's language.
std::string Caption_Descarga(const QDateTime& cuando = QDateTime::currentDateTime());
// Date "dd/mm/yyyy", time "hh:nn", model, firmware and unique id of the last meter reading.
void Textos_Descarga(std::string textos[5]);

// "0" opens the last download with the rows selected in the meter-files frame's list.
void Abrir_DataLogs(TVentanaPrincipal& principal, const std::string& nombre);
void Abrir_GraphLogs(TVentanaPrincipal& principal, const std::string& nombre);
// The last download with the rows given (top to bottom, from 0), whatever the frame shows now.
void Abrir_DataLogs_Descargados(TVentanaPrincipal& principal, const std::vector<int>& filas);
void Abrir_GraphLogs_Descargados(TVentanaPrincipal& principal, const std::vector<int>& filas);
void Abrir_PlanesCanales(TVentanaPrincipal& principal, const std::string& nombre);
void Abrir_MemosMacros(TVentanaPrincipal& principal, const std::string& nombre);
