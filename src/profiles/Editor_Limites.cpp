#include "Editor_Limites.h"

#include "Idioma.h"

std::string Texto_Editor(Juego_Limites juego, const char* espanol, const char* ingles) {
  return juego == Juego_Limites::USA ? Texto_Idioma_Sin_Traducir(espanol, ingles) : Texto_Idioma(espanol, ingles);
}

Textos_Perfiles Buscar_Textos_Perfiles(Juego_Limites juego) {
  auto texto = [juego](const char* es, const char* en) { return Texto_Editor(juego, es, en); };
  return {
      .Nombres_Vacios = texto("Los perfiles no pueden tener nombres vac\xEDos", "No empty names allowed"),
      .Exportar = texto("Exportar perfiles a un fichero", "Export profiles to a file"),
      .Sobrescribir = texto("Ya existe un archivo con ese nombre. \xBF" "Desea sustituirlo?.",
                            "File name in use.  Do you want to overwrite it?"),
      .Fallo_Guardar = texto("No se ha podido guardar el archivo. Acceso denegado.",
                             "The list of measurements could not be saved.  Access denied."),
      .Filtro = texto("Archivos perfiles|*.P7X", "Profile Files|*.P7X"),
  };
}
