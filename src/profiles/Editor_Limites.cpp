/*
 * Builds the texts the limit editors show around saving and profile files, in the language
 * handling of each set. Buscar_Textos_Perfiles fills a Textos_Perfiles once through Texto_Editor.
 * Texto_Limite_Invalido later takes that record's Limite_Invalido back from the editor and fills
 * its two marks: the limit as Limite_Legible names it from the set's editor tables, and the
 * profile's name as the editor holds it.
 */
#include "Editor_Limites.h"

#include <array>

#include "Idioma.h"
#include "Tablas_Editores.h"

std::string Texto_Editor(Juego_Limites juego, const char* espanol, const char* ingles) {
  return juego == Juego_Limites::USA ? Texto_Idioma_Sin_Traducir(espanol, ingles) : Texto_Idioma(espanol, ingles);
}

Textos_Perfiles Buscar_Textos_Perfiles(Juego_Limites juego) {
  auto texto = [juego](const char* es, const char* en) { return Texto_Editor(juego, es, en); };
  // The overwrite text ends a literal right after "\xBF" because a hex escape would otherwise run
  // on into the "De" that follows, both being hex digits.
  return {
      .Nombres_Vacios = texto("Los perfiles no pueden tener nombres vac\xEDos", "No empty names allowed"),
      .Exportar = texto("Exportar perfiles a un fichero", "Export profiles to a file"),
      .Sobrescribir = texto("Ya existe un archivo con ese nombre. \xBF" "Desea sustituirlo?.",
                            "File name in use.  Do you want to overwrite it?"),
      .Fallo_Guardar = texto("No se ha podido guardar el archivo. Acceso denegado.",
                             "The list of measurements could not be saved.  Access denied."),
      .Filtro = texto("Archivos perfiles|*.P7X", "Profile Files|*.P7X"),
      .Limite_Invalido = texto("Perfil \"%1\": el l\xEDmite %2 est\xE1 vac\xEDo o no es un n\xFAmero.",
                               "Profile \"%1\": the limit %2 is empty or not a number."),
  };
}

namespace {

// "Analógico terrestre, Nivel, KO MIN" for Edit_Nivel_Analogico_Terrestre_KO_MIN; the edit's
// own name when no bar has it.
std::string Limite_Legible(Juego_Limites juego, int perfil, std::string_view edit) {
  const Tablas_Editor& tablas = juego == Juego_Limites::USA ? Tablas_Norteamericanas() : Tablas_Europeas();
  constexpr std::array<std::string_view, 6> limites{"KO_MIN", "OK_MIN", "KO_MAX", "OK_MAX", "KO", "OK"};
  for (const Barra_Editor& b : tablas.barras) {
    const std::string prefijo = "Edit_" + std::string(b.medida) + "_";
    // The remainder must be exactly one of the six limit names, so a bar whose measurement is a
    // leading part of another's does not claim the other's edits; the first bar that passes wins.
    if (!edit.starts_with(prefijo)) continue;
    const std::string_view limite = edit.substr(prefijo.size());
    bool es_limite = false;
    for (std::string_view l : limites) es_limite = es_limite || l == limite;
    if (!es_limite) continue;
    // KO_MIN is shown as "KO MIN".
    std::string texto(limite);
    for (char& c : texto)
      if (c == '_') c = ' ';
    // Profiles after the first take the bar's profile-page title when it has one.
    const std::string_view medida = perfil > 0 && !b.titulo_perfiles.empty() ? b.titulo_perfiles : b.titulo;
    return std::string(tablas.paginas[size_t(b.pagina)].titulo) + ", " + std::string(medida) + ", " + texto;
  }
  return std::string(edit);
}

void Reemplazar(std::string& texto, std::string_view marca, const std::string& valor) {
  // Only the first mark is replaced; a text without the mark stays as it is.
  if (auto i = texto.find(marca); i != std::string::npos) texto.replace(i, marca.size(), valor);
}

}  // namespace

std::string Texto_Limite_Invalido(Juego_Limites juego, const Editor_Limites& editor, int perfil,
                                  std::string_view edit) {
  // A copy, so the editor's text keeps its marks for the next failed save.
  std::string texto = editor.Textos().Limite_Invalido;
  // The limit first: a name may itself hold "%2".
  Reemplazar(texto, "%2", Limite_Legible(juego, perfil, edit));
  // The name as typed, which may be empty.
  Reemplazar(texto, "%1", editor.Texto_Nombre(perfil));
  return texto;
}
