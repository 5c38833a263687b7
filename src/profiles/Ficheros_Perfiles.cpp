/*
 * Opens the file dialogs for importing and exporting profile files and hands the chosen path to
 * the limits loader or to Guardar. An empty path from a dialog counts as cancelled.
 */
#include "Ficheros_Perfiles.h"

#include <filesystem>

#include "Cargar_Limites.h"
#include "Guardar_Limites.h"
#include "Operacion_Medidor.h"

namespace {

void Preparar(Dialogo_Fichero& dialogo, const Textos_Perfiles& textos, bool guardar) {
  dialogo.filtro = textos.Filtro;
  if (guardar) dialogo.extension_defecto = "P7X";
}

bool Existe(const std::string& ruta) {
  std::error_code e;
  // The error_code overload does not throw: a path whose existence cannot be checked counts as
  // absent, so no overwrite question is asked.
  return std::filesystem::exists(ruta, e);
}

}  // namespace

void DescargarPerfilesFicheroExecute(Juego_Limites juego, Editor_Limites& editor) {
  Dialogo_Fichero& dialogo = editor.Dialogo_Importar();
  Preparar(dialogo, editor.Textos(), false);
  std::string ruta = Dialogos_Programa().Abrir_Fichero(dialogo);
  if (ruta.empty()) return;
  // The file's limits go to the edits only: they come into force when the user saves them.
  if (auto leidos = Cargar_de_Configuracion(juego, ruta, editor.Limites_Editor().limites))
    editor.Mostrar_Limites(*leidos);
}

void GuardarPerfilesFicheroExecute(Juego_Limites juego, Editor_Limites& editor) {
  Dialogo_Fichero& dialogo = editor.Dialogo_Exportar();
  Preparar(dialogo, editor.Textos(), true);
  std::string ruta = Dialogos_Programa().Guardar_Fichero(dialogo);
  if (!ruta.empty()) {
    Cambiar_Estado_Menu(false);
    bool seguir = !Existe(ruta) ||
                  Dialogos_Programa().Caja_Mensaje(editor.Textos().Sobrescribir, "Info", Botones_Dialogo::Si_No,
                                                   Icono_Dialogo::Informacion) == Respuesta_Dialogo::Si;
    Fallo_Guardar fallo = Fallo_Guardar::Ninguno;
    // Only a write failure is warned about here; a declined overwrite writes nothing.
    if (seguir && !Guardar(juego, editor, ruta, &fallo) && fallo == Fallo_Guardar::Escritura)
      Dialogos_Programa().Caja_Mensaje(editor.Textos().Fallo_Guardar, "", Botones_Dialogo::Aceptar,
                                       Icono_Dialogo::Aviso);
  }
  Cambiar_Estado_Menu(true);
}
