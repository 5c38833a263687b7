// Every message box, question, file dialog and URL opening of the program goes through this
// interface, so tests can script the answers and check what the user would have seen.
// Texts are 8-bit texts in the language's code page, as the rest of the program keeps them.
#pragma once
#include <string>
#include <vector>

enum class Icono_Dialogo { Ninguno, Aviso, Informacion, Pregunta, Stop };
enum class Botones_Dialogo { Aceptar, Si_No, Si_No_Cancelar, Aceptar_Cancelar };
enum class Respuesta_Dialogo { Aceptar, Cancelar, Si, No };

class Dialogos {
 public:
  virtual ~Dialogos() = default;
  // A plain notice with an OK button, captioned with the application title.
  virtual void Mostrar_Mensaje(const std::string& texto) = 0;
  // The application's message box: a caption, a text, buttons and an icon.
  virtual Respuesta_Dialogo Caja_Mensaje(const std::string& texto, const std::string& titulo,
                                         Botones_Dialogo botones, Icono_Dialogo icono) = 0;
};

// The dialogs in use. Until a window installs its own, a silent stand-in answers every question
// with its first button (OK or Yes).
Dialogos& Dialogos_Programa();
void Poner_Dialogos(Dialogos* dialogos);  // nullptr goes back to the silent stand-in

inline void ShowMessage(const std::string& texto) { Dialogos_Programa().Mostrar_Mensaje(texto); }
