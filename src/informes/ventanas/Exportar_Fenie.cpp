// The FENIE file of the certification mode: its dialogs around the writer (Fichero_Fenie.h).
#include <filesystem>
#include <sstream>

#include "Carpetas.h"
#include "Dialogos.h"
#include "Fichero_Fenie.h"
#include "Modo_Certificacion.h"
#include "Textos_Pantalla.h"

namespace {
// Message strings for the export's dialogs, kept as Latin-1 escapes.
const char* const Pide_Nombre =
    "Por favor introduzca el nombre\nde fichero xml compatible con la aplicaci\xF3n de FENIE";
const char* const Ya_Existe = "Ya existe un archivo con ese nombre.\n\xBF" "Desea sustituirlo?";
const char* const Sin_Guardar = "No se ha podido guardar el archivo";
const char* const Terminada = "Finalizada la exportaci\xF3n a XML";

// The error_code overload never throws: a path whose existence cannot be checked counts as absent,
// so it is written without the overwrite question.
bool Existe(const std::string& ruta) {
  std::error_code error;
  return std::filesystem::exists(ruta, error);
}
}  // namespace

void TModo_Certificacion::ExportarFenieExecute() {
  Dialogos& d = Dialogos_Programa();
  // No to the overwrite question asks for a name again, from the information box on.
  for (;;) {
    d.Caja_Mensaje(Pide_Nombre, "Informaci\xF3n", Botones_Dialogo::Aceptar, Icono_Dialogo::Informacion);
    C.SaveDialog2->titulo = "Nombre del fichero xml";
    const std::string ruta = d.Guardar_Fichero(*C.SaveDialog2);
    // An empty path ends the export at once, with nothing written and no message.
    if (ruta.empty()) return;
    if (Existe(ruta) &&
        d.Caja_Mensaje(Ya_Existe, "Aviso", Botones_Dialogo::Si_No, Icono_Dialogo::Aviso) != Respuesta_Dialogo::Si)
      continue;
    // The whole XML is built in memory first, so the target is touched only by Reemplazar_Fichero
    // and only with complete text.
    std::ostringstream texto;
    Escribe_Fenie(Datos, texto);
    if (!Reemplazar_Fichero(ruta, texto.str())) {
      // A failed write names the path in the screen's form and ends the export without asking
      // again.
      d.Caja_Mensaje(std::string(Sin_Guardar) + "\n" + De_Pantalla(Ruta_A_Pantalla(ruta)), "Aviso",
                     Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
      return;
    }
    ShowMessage(Terminada);
    return;
  }
}
