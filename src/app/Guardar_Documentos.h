// Saving documents: save, save-as and close-file of the main window's document windows, and the
// packing of a memories-and-macros window into its memories store.
#pragma once
#include <string>

class TVentanaPrincipal;
class TVentana_Documento;
class TVentana_MemosMacros;

// Saves the window under its caption, or runs save-as when it was never saved.
void Guardar(TVentanaPrincipal& principal, TVentana_Documento* ventana);
// Asks for a file name and writes the window's document there; asks again after a refusal or a
// failed write until the user cancels.
void Guardar_Como(TVentanaPrincipal& principal, TVentana_Documento* ventana);
// Closes the window, of any kind, through its own close question.
void Cerrar_Archivo(TVentana_Documento* ventana);

// The window's memories and macros into the slots and tables of its facade's memories store,
// in list order from slot 0.
void Empaquetar_MemosMacros(TVentana_MemosMacros& ventana);
// Head, then tables, memories and macros when there are any: the result of the last writer.
int Escribir_MemosMacros(TVentana_MemosMacros& ventana, const std::string& nombre);
