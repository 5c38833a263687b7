// What the new-plan and channel dialogs share: their frame and colours, their fonts, their
// warnings and the name fields that show letters in upper case.
#pragma once
#include <string>

class QDialog;
class QFrame;
class QLineEdit;
class QObject;
class QEvent;

// Window colour and the outline Shape1 around the controls; returns Shape1.
QFrame* Preparar_Dialogo(QDialog* dialogo, int ancho, int alto);
// The fonts by language, once every control exists.
void Fuentes_Dialogo(QDialog* dialogo);
// A refusal: the application's box with no caption, the warning icon and OK.
void Aviso_Dialogo(const std::string& texto);
// Shows the dialog modally centred on its owner; true after OK.
bool Mostrar_Modal(QDialog* dialogo);

// A name field of at most `maximo` characters whose letters show in upper case, also when pasted.
void Preparar_Nombre(QLineEdit* edit, int maximo);
// Applies a key filter to a key press in a line edit: the filter gets the typed character (0 for
// one outside ASCII) and gives it back to let it through, another character to type instead, or
// 0 to drop the key. True when the event was consumed. Keys that type no character (arrows,
// Delete, Enter, Escape, shortcuts with Ctrl) are not filtered.
template <typename F>
bool Filtrar_Tecla(QLineEdit* edit, QEvent* evento, F filtro);
// The character a key press types, when it types one (shortcuts with Ctrl do not).
bool Tecla_Filtrable(QEvent* evento, char& tecla);
void Escribir_Tecla(QLineEdit* edit, char tecla);

template <typename F>
bool Filtrar_Tecla(QLineEdit* edit, QEvent* evento, F filtro) {
  char tecla = 0;
  if (!Tecla_Filtrable(evento, tecla)) return false;
  const char resultado = filtro(tecla);
  if (resultado == 0) return true;
  if (resultado == tecla) return false;
  Escribir_Tecla(edit, resultado);
  return true;
}
