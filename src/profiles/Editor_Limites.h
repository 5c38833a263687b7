// What the savers and the profile-file actions need of a limit editor window. The two editors
// implement it; tests implement it over plain texts.
#pragma once
#include <string>
#include <string_view>

#include "Dialogos.h"
#include "Tipo_Limites.h"

// The texts of the savers and the profile-file actions, looked up once by the editor (the
// European one through Traduce, the North-American one as the language file holds them).
struct Textos_Perfiles {
  std::string Nombres_Vacios;  // "No empty names allowed"
  std::string Exportar;        // the export button's caption; the progress window's text and title
  std::string Sobrescribir;    // "File name in use.  Do you want to overwrite it?"
  std::string Fallo_Guardar;   // "The list of measurements could not be saved.  Access denied."
  std::string Filtro;          // "Profile Files|*.P7X"
  // A save stopped by an edit with no number: %1 the profile's name, %2 the limit
  // ("DVBC, C/N, KO").
  std::string Limite_Invalido;
};
Textos_Perfiles Buscar_Textos_Perfiles(Juego_Limites juego);

// A text of an editor looked up in the language file: through Traduce for the European editor,
// as the file holds it for the North-American one.
std::string Texto_Editor(Juego_Limites juego, const char* espanol, const char* ingles);

class Editor_Limites {
 public:
  virtual ~Editor_Limites() = default;

  // The text of a limit edit of profile p: `edit` is its name without the profile suffix
  // (Edit_CN_DVBC_OK), which the editor adds.
  virtual std::string Texto_Edit(std::string_view edit, int perfil) const = 0;
  // The text of profile p's name edit (Edit1 to Edit4), as typed.
  virtual std::string Texto_Nombre(int perfil) const = 0;
  // Carries the power limits of the page showing in profile p's inner page control over to the
  // pages that share them (ControlBarras_3Changing).
  virtual void Compartir_Potencias(int perfil) = 0;
  // Takes the edit's text as if just typed into its bar (kind 0 five-zone, 1 three-zone), which
  // keeps the group in order, and writes the resulting value back. False when the text is no
  // number.
  virtual bool Modificar_Texto(std::string_view edit, int tipo, int perfil) = 0;
  // Fills every edit, the name edits and the profile tabs from Limites_Editor().
  virtual void Cargar_Edit() = 0;
  // Sets the threshold bars of profile p from its edits.
  virtual void Cargar_Barras(int perfil) = 0;

  // The limits and names the edits were last filled from (the settings' at a showing, a profile
  // file's after an import) or saved as: what a unit change shows again, and where a save or a
  // download takes the tables that no edit shows. They are the editor's own: a file's limits
  // held here are not in force.
  const Limites_Y_Nombres& Limites_Editor() const { return limites_editor_; }
  void Recordar_Limites(const Limites_Y_Nombres& limites) { limites_editor_ = limites; }
  // Those limits kept, and shown in the edits and bars of the four profiles.
  void Mostrar_Limites(const Limites_Y_Nombres& limites) {
    Recordar_Limites(limites);
    Cargar_Edit();
    for (int p = 0; p < Num_Perfiles; ++p) Cargar_Barras(p);
  }

  // Brings profile p's tab, the page of the edit (named as for Texto_Edit) and the edit itself
  // before the user, after a save that the edit's text stopped.
  virtual void Mostrar_Limite(int perfil, std::string_view edit) {
    (void)perfil;
    (void)edit;
  }

  virtual const Textos_Perfiles& Textos() const = 0;
  // The editor's open and save dialogs of profile files (OpenDialog1, SaveDialog1).
  virtual Dialogo_Fichero& Dialogo_Importar() = 0;
  virtual Dialogo_Fichero& Dialogo_Exportar() = 0;

 private:
  Limites_Y_Nombres limites_editor_;
};

// What a save says of an edit that holds no number: the editor's Limite_Invalido with the
// profile's name as typed and the limit as the user finds it (page, measurement, limit).
std::string Texto_Limite_Invalido(Juego_Limites juego, const Editor_Limites& editor, int perfil,
                                  std::string_view edit);
