/*
 * Loops through the information box, the save dialog and, for an existing file, the overwrite
 * question until a path is settled or the user gives up.
 */
#include "Pedir_Fichero_Nuevo.h"

#include <filesystem>

std::string Pedir_Fichero_Nuevo(Dialogos& dialogos, const Peticion_Fichero& peticion,
                                Dialogo_Fichero& dialogo) {
  for (;;) {
    dialogos.Caja_Mensaje(peticion.aviso, "Informaci\xF3n", Botones_Dialogo::Aceptar,
                          Icono_Dialogo::Informacion);
    const std::string ruta = dialogos.Guardar_Fichero(dialogo);
    if (ruta.empty()) return ruta;
    if (peticion.recordar_nombre) dialogo.nombre_inicial = ruta;
    std::error_code error;
    // A failed existence check counts as no file, so the path is returned without asking.
    if (!std::filesystem::exists(ruta, error)) return ruta;
    if (dialogos.Caja_Mensaje(peticion.pregunta_sobrescribir, "Aviso", Botones_Dialogo::Si_No,
                              Icono_Dialogo::Aviso) == Respuesta_Dialogo::Si)
      return ruta;
    if (!peticion.repetir_si_no) return {};
  }
}
