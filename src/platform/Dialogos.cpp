/*
 * Supplies the interface's default behaviour and the silent dialogs in use until a window installs
 * its own. By default file dialogs cancel, and a two-button question becomes an OK/Cancel box
 * whose answer is folded to Aceptar or Cancelar. The silent dialogs answer every box with its
 * first button. The current dialogs are one pointer that Poner_Dialogos swaps, going back to the
 * silent object on null. A chosen save name passes through Con_Extension_Defecto, which reads the
 * Windows-form filter with Entradas_Filtro to decide whether the name already has a fitting
 * extension.
 */
#include "Dialogos.h"

#include <algorithm>
#include <cctype>

std::string Dialogos::Abrir_Fichero(Dialogo_Fichero&) { return {}; }
std::string Dialogos::Elegir_Fichero_Guardar(Dialogo_Fichero&) { return {}; }
// Not virtual, so every subclass's save dialog gets the default extension added here, after its
// own Elegir_Fichero_Guardar; an empty name (a cancel) stays empty.
std::string Dialogos::Guardar_Fichero(Dialogo_Fichero& dialogo) {
  return Con_Extension_Defecto(Elegir_Fichero_Guardar(dialogo), dialogo);
}
void Dialogos::Abrir_URL(const std::string&) {}
Respuesta_Dialogo Dialogos::Pregunta_Dos_Botones(const std::string& texto, const std::string&,
                                                 const std::string&) {
  // Any answer but Aceptar, including Si or No from a box that gives them, counts as the second
  // button.
  return Caja_Mensaje(texto, "", Botones_Dialogo::Aceptar_Cancelar, Icono_Dialogo::Pregunta) ==
                 Respuesta_Dialogo::Aceptar
             ? Respuesta_Dialogo::Aceptar
             : Respuesta_Dialogo::Cancelar;
}

// Aceptar for the two boxes that have an OK button, Si for Si_No and Si_No_Cancelar.
Respuesta_Dialogo Primer_Boton(Botones_Dialogo botones) {
  return botones == Botones_Dialogo::Aceptar || botones == Botones_Dialogo::Aceptar_Cancelar
             ? Respuesta_Dialogo::Aceptar
             : Respuesta_Dialogo::Si;
}

bool Es_Pregunta(Botones_Dialogo botones) { return botones != Botones_Dialogo::Aceptar; }

bool Boton_Valido(Botones_Dialogo botones, Respuesta_Dialogo r) {
  switch (botones) {
    case Botones_Dialogo::Aceptar: return r == Respuesta_Dialogo::Aceptar;
    case Botones_Dialogo::Aceptar_Cancelar:
      return r == Respuesta_Dialogo::Aceptar || r == Respuesta_Dialogo::Cancelar;
    case Botones_Dialogo::Si_No: return r == Respuesta_Dialogo::Si || r == Respuesta_Dialogo::No;
    // Cancelar, Si or No all fit a Yes/No/Cancel box.
    case Botones_Dialogo::Si_No_Cancelar: return r != Respuesta_Dialogo::Aceptar;
  }
  // Reached only with a value outside the enum's named ones.
  return false;
}

namespace {
class Dialogos_Silenciosos : public Dialogos {
 public:
  void Mostrar_Mensaje(const std::string&) override {}
  void Mostrar_Mensaje_Lista(const std::string&, const std::vector<std::string>&) override {}
  Respuesta_Dialogo Caja_Mensaje(const std::string&, const std::string&, Botones_Dialogo botones,
                                 Icono_Dialogo) override {
    return Primer_Boton(botones);
  }
};
// A static object, so the current pointer always has dialogs to point at from program start.
Dialogos_Silenciosos silenciosos;
Dialogos* actuales = &silenciosos;
}  // namespace

Dialogos& Dialogos_Programa() { return *actuales; }
void Poner_Dialogos(Dialogos* dialogos) { actuales = dialogos ? dialogos : &silenciosos; }

bool Dialogos::Imprimir(QPrinter&, std::string& fichero_pdf) {
  // Cleared so the caller never sees an earlier PDF name when printing is refused.
  fichero_pdf.clear();
  return false;
}

namespace {
std::string Mayusculas(std::string t) {
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return t;
}
std::string Minusculas(std::string t) {
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return t;
}

// Splits `texto` at each `separador`.
std::vector<std::string> Partes(const std::string& texto, char separador) {
  // Empty pieces are kept: "a||b" gives "a", "" and "b", and an empty text gives one empty piece.
  std::vector<std::string> partes;
  size_t inicio = 0;
  for (;;) {
    const size_t fin = texto.find(separador, inicio);
    partes.push_back(texto.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio));
    if (fin == std::string::npos) return partes;
    inicio = fin + 1;
  }
}

std::string Sin_Blancos_Extremos(std::string t) {
  t.erase(0, t.find_first_not_of(" \t\r\n"));
  // On an all-blank text the first erase empties it; find_last_not_of then gives npos, npos + 1
  // wraps to 0, and nothing more is erased.
  t.erase(t.find_last_not_of(" \t\r\n") + 1);
  return t;
}

bool Termina_En(const std::string& nombre, const std::string& extension) {
  const std::string final = "." + extension;
  // The name must be strictly longer, so a name that is only ".Q7X" does not count as ending in
  // that extension.
  return nombre.size() > final.size() && nombre.compare(nombre.size() - final.size(), final.size(), final) == 0;
}
}  // namespace

std::vector<Entrada_Filtro> Entradas_Filtro(const std::string& filtro) {
  const std::vector<std::string> campos = Partes(filtro, '|');
  std::vector<Entrada_Filtro> entradas;
  // Fields go in description/patterns pairs; a trailing description without patterns is dropped:
  // "A|*.a|B" gives one entry.
  for (size_t i = 0; i + 1 < campos.size(); i += 2) {
    Entrada_Filtro e{campos[i], {}};
    for (const std::string& p : Partes(campos[i + 1], ';'))
      if (std::string patron = Sin_Blancos_Extremos(p); !patron.empty()) e.patrones.push_back(patron);
    entradas.push_back(std::move(e));
  }
  return entradas;
}

std::string Con_Extension_Defecto(const std::string& nombre, const Dialogo_Fichero& dialogo) {
  if (nombre.empty() || dialogo.extension_defecto.empty()) return nombre;
  // Only the part after the last slash is checked, so a point in a folder name is not taken for an
  // extension.
  const size_t barra = nombre.find_last_of('/');
  const std::string ultima = barra == std::string::npos ? nombre : nombre.substr(barra + 1);
  // The default extension and those of the filter's patterns ("*.Q7X"; not "*.*" nor "*").
  std::vector<std::string> propias{dialogo.extension_defecto};
  for (const Entrada_Filtro& e : Entradas_Filtro(dialogo.filtro))
    for (const std::string& patron : e.patrones)
      if (patron.size() > 2 && patron.compare(0, 2, "*.") == 0 && patron.find_first_of("*?", 2) == std::string::npos)
        propias.push_back(patron.substr(2));
  // Each extension is tried as given, in capitals and in small letters: with Q7X, "obra.q7x" stays
  // as it is, but "obra.Q7x" becomes "obra.Q7x.Q7X".
  for (const std::string& e : propias)
    for (const std::string& forma : {e, Mayusculas(e), Minusculas(e)})
      if (Termina_En(ultima, forma)) return nombre;
  // A point typed at the end is the extension's own.
  const bool con_punto = !ultima.empty() && ultima.back() == '.';
  // For example, with Q7X, "obra." becomes "obra.Q7X", not "obra..Q7X".
  return nombre + (con_punto ? "" : ".") + dialogo.extension_defecto;
}
