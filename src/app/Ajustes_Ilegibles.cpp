/*
 * Checks whether the settings file can be read. The first time it cannot, this warns the user with
 * the file's name and the reason in the interface's language, and the caller's flag keeps that
 * warning to once.
 */
#include "Ajustes_Ilegibles.h"

#include "Dialogos.h"
#include "Fichero_Ini.h"
#include "Globales.h"
#include "Idioma.h"
#include "Textos_Pantalla.h"

namespace {

// Maps each reason to a phrase; an inaccessible file and the no-fault value both fall through to
// "it cannot be opened".
std::string Motivo(Motivo_Ini_Ilegible motivo) {
  switch (motivo) {
    case Motivo_Ini_Ilegible::Demasiado_Grande:
      return Texto_Idioma("ocupa m\xE1s de 1 MB", "it is larger than 1 MB");
    case Motivo_Ini_Ilegible::Utf16:
      return Texto_Idioma("est\xE1 en UTF-16, no en texto de 8 bits", "it is in UTF-16, not in 8-bit text");
    case Motivo_Ini_Ilegible::Utf8_Ilegible:
      return Texto_Idioma("est\xE1 marcado como UTF-8 pero no es UTF-8 o tiene caracteres fuera de Windows-1252",
                          "it is marked as UTF-8 but is not UTF-8 or holds characters outside Windows-1252");
    case Motivo_Ini_Ilegible::Saltos_CR:
      return Texto_Idioma("sus l\xEDneas terminan solo en CR", "its lines end in CR alone");
    case Motivo_Ini_Ilegible::Inaccesible:
    case Motivo_Ini_Ilegible::Ninguno:
      break;
  }
  return Texto_Idioma("no se puede abrir", "it cannot be opened");
}

}  // namespace

bool Comprobar_Ajustes_Legibles(bool& avisado) {
  const Motivo_Ini_Ilegible motivo = Lectura_Ini(Fichero_Configuracion).Motivo();
  // A readable file returns true at once and leaves the flag untouched.
  if (motivo == Motivo_Ini_Ilegible::Ninguno) return true;
  // Once the flag is set, later calls skip the warning and only return false.
  if (!avisado) {
    avisado = true;
    // The file's path is converted for display before it is put into the text.
    const std::string texto =
        Texto_Idioma("No se puede leer el archivo de configuraci\xF3n", "The settings file cannot be read") + "\n" +
        De_Pantalla(Ruta_A_Pantalla(Fichero_Configuracion)) + "\n(" + Motivo(motivo) + ").\n" +
        Texto_Idioma("El programa usa sus valores por defecto y no modificar\xE1 el archivo.",
                     "The program uses its defaults and leaves the file as it is.");
    Dialogos_Programa().Caja_Mensaje(texto, "Aviso", Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
  }
  return false;
}
