// Every message box, question, file dialog and URL opening of the program goes through this
// interface, so tests can script the answers and check what the user would have seen.
// Texts are 8-bit texts in the language's code page, as the rest of the program keeps them;
// paths are the file system's bytes.
#pragma once
#include <string>
#include <vector>

class QPrinter;

enum class Icono_Dialogo { Ninguno, Aviso, Informacion, Pregunta, Stop };
enum class Botones_Dialogo { Aceptar, Si_No, Si_No_Cancelar, Aceptar_Cancelar };
enum class Respuesta_Dialogo { Aceptar, Cancelar, Si, No };

// An open or save dialog. The filter has the Windows form "Description|*.A;*.B|Other|*.C".
struct Dialogo_Fichero {
  std::string titulo{};
  std::string filtro{};
  // Without the point. A save dialog adds it to a name that does not already end in it or in an
  // extension of the filter (Con_Extension_Defecto).
  std::string extension_defecto{};
  std::string carpeta_inicial{};
  std::string nombre_inicial{};
  int indice_filtro = 1;  // the filter shown first, from 1; on return, the one chosen
};

class Dialogos {
 public:
  virtual ~Dialogos() = default;
  // A plain notice with an OK button, captioned with the application title.
  virtual void Mostrar_Mensaje(const std::string& texto) = 0;
  // The same notice with a list under its text, one entry a line, that scrolls where the screen
  // cannot show it whole: every entry can be read, however many there are.
  virtual void Mostrar_Mensaje_Lista(const std::string& texto, const std::vector<std::string>& lista) = 0;
  // The application's message box: a caption, a text, buttons and an icon. An empty caption
  // shows the application title.
  virtual Respuesta_Dialogo Caja_Mensaje(const std::string& texto, const std::string& titulo,
                                         Botones_Dialogo botones, Icono_Dialogo icono) = 0;
  // The chosen path, or empty when the user cancels. The save dialog asks nothing about an
  // existing file: the program asks that itself. The default implementations cancel.
  virtual std::string Abrir_Fichero(Dialogo_Fichero& dialogo);
  // The save dialog's path: what the user chose, with the dialog's default extension where it
  // lacks one of the kind being saved, so that the file is found again by its kind.
  std::string Guardar_Fichero(Dialogo_Fichero& dialogo);
  // Opens a web page or a local page in the user's browser.
  virtual void Abrir_URL(const std::string& url);
  // A confirmation whose two buttons carry the caller's captions: Aceptar for the first, Cancelar
  // for the second or when the box is closed otherwise. By default an OK/Cancel question box.
  virtual Respuesta_Dialogo Pregunta_Dos_Botones(const std::string& texto,
                                                 const std::string& primero,
                                                 const std::string& segundo);
  // The print dialog over the job's printer: true to print. A dialog that shows nothing answers
  // with a file in `fichero_pdf` instead, which the job then prints to as PDF (Elegir_Impresora
  // in Impresora_Qt.h applies it). By default it cancels.
  virtual bool Imprimir(QPrinter& impresora, std::string& fichero_pdf);

 protected:
  // The save dialog itself: the name as the user chose or typed it. By default it cancels.
  virtual std::string Elegir_Fichero_Guardar(Dialogo_Fichero& dialogo);
};

// The entries of a filter of the Windows form "Description|*.A;*.B|Other|*.C": each description
// with its patterns, blanks around a pattern left out, empty patterns skipped.
struct Entrada_Filtro {
  std::string descripcion;
  std::vector<std::string> patrones;
};
std::vector<Entrada_Filtro> Entradas_Filtro(const std::string& filtro);

// What a save dialog gives for the name chosen: unchanged when its last part ends in the default
// extension or in an extension of the filter (as written there, in capitals or in small letters),
// else with the default extension after it ("obra" and "obra.v2" become "obra.Q7X" and
// "obra.v2.Q7X"). Empty stays empty (a cancel); without a default extension nothing is added.
std::string Con_Extension_Defecto(const std::string& nombre, const Dialogo_Fichero& dialogo);

// The dialogs in use. Until a window installs its own, a silent stand-in answers every question
// with its first button (OK or Yes) and cancels every file dialog.
Dialogos& Dialogos_Programa();
void Poner_Dialogos(Dialogos* dialogos);  // nullptr goes back to the silent stand-in

// Installs dialogs for a scope and puts back the previous ones at its end.
class Dialogos_Instalados {
 public:
  explicit Dialogos_Instalados(Dialogos& dialogos) : anteriores_(&Dialogos_Programa()) {
    Poner_Dialogos(&dialogos);
  }
  ~Dialogos_Instalados() { Poner_Dialogos(anteriores_); }
  Dialogos_Instalados(const Dialogos_Instalados&) = delete;
  Dialogos_Instalados& operator=(const Dialogos_Instalados&) = delete;

 private:
  Dialogos* anteriores_;
};

// The answer a box gives when nobody chooses: its first button.
Respuesta_Dialogo Primer_Boton(Botones_Dialogo botones);
// Whether a box offers a choice (more than one button); only those take scripted answers.
bool Es_Pregunta(Botones_Dialogo botones);
bool Boton_Valido(Botones_Dialogo botones, Respuesta_Dialogo respuesta);

inline void ShowMessage(const std::string& texto) { Dialogos_Programa().Mostrar_Mensaje(texto); }
