// The shared rename dialog as the document windows reach it. It lives with the main window's
// dialogs; the frame installs it at start, so the windows need not link upward.
#pragma once
#include <string>

class Dialogo_Renombrar {
 public:
  virtual ~Dialogo_Renombrar() = default;
  // Shows the dialog modally with `actual` in its edit. The dialog itself refuses empty names and
  // names in use (for the active document window's selected node). True with the accepted name
  // in `nuevo`; false when the user cancelled.
  virtual bool Renombrar(const std::string& actual, std::string& nuevo) = 0;
};

void Poner_Dialogo_Renombrar(Dialogo_Renombrar* dialogo);
Dialogo_Renombrar* Dialogo_Renombrar_Programa();  // null while none is installed
