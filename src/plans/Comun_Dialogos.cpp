/*
 * Holds the helpers the new-plan and channel dialogs share. They set a fixed size, the background
 * colour and a bordered Shape1 frame, set fonts by language, show warnings, and show the dialog
 * modally over its owner's window. They also keep name fields in upper case and do the two halves
 * of key filtering that Filtrar_Tecla joins. Tecla_Filtrable extracts the typed character and
 * Escribir_Tecla types a replacement.
 */
#include "Comun_Dialogos.h"

#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>

#include "Aspecto.h"
#include "Dialogos.h"
#include "Globales.h"

QFrame* Preparar_Dialogo(QDialog* dialogo, int ancho, int alto) {
  dialogo->setFixedSize(ancho, alto);
  Poner_Color(dialogo, Color_Fondo, true);
  auto* forma = Nombrado(new QFrame(dialogo), "Shape1");
  // The frame is inset 6 pixels on every side: a 300×200 dialog gets a 288×188 frame at (6,6).
  forma->setGeometry(6, 6, ancho - 12, alto - 12);
  forma->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 2px solid %1; }")
                           .arg(Color_Windows(Color_Barras).name()));
  return forma;
}

void Fuentes_Dialogo(QDialog* dialogo) { Poner_Fuentes_Idioma(dialogo, Codigo_Idioma); }

void Aviso_Dialogo(const std::string& texto) {
  Dialogos_Programa().Caja_Mensaje(texto, "", Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
}

bool Mostrar_Modal(QDialog* dialogo) {
  if (QWidget* duenho = dialogo->parentWidget()) {
    const QRect marco = duenho->window()->frameGeometry();
    // The dialog's centre is moved onto the centre of the owner window's frame. A dialog without a
    // parent stays where Qt places it.
    dialogo->move(marco.center() - dialogo->rect().center());
  }
  return dialogo->exec() == QDialog::Accepted;
}

void Preparar_Nombre(QLineEdit* edit, int maximo) {
  edit->setMaxLength(maximo);
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& texto) {
    const QString mayusculas = texto.toUpper();
    // Skipping setText when nothing changed matters because QLineEdit::setText moves the cursor to
    // the end. That is also why the cursor is saved first and restored after.
    if (mayusculas == texto) return;
    const int cursor = edit->cursorPosition();
    edit->setText(mayusculas);
    edit->setCursorPosition(cursor);
  });
}

bool Tecla_Filtrable(QEvent* evento, char& tecla) {
  if (evento->type() != QEvent::KeyPress) return false;
  auto* e = static_cast<QKeyEvent*>(evento);
  // Ctrl and Meta combinations are left to the edit, so its shortcuts are never filtered.
  if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
  const QString texto = e->text();
  // Enter and Escape belong to the dialog's default and cancel buttons, whatever the field holds.
  switch (e->key()) {
    case Qt::Key_Delete: case Qt::Key_Escape: case Qt::Key_Tab: case Qt::Key_Backtab:
    case Qt::Key_Return: case Qt::Key_Enter:
      return false;
    default: break;
  }
  // Keys that type no text (arrows, function keys) or more than one character are passed on
  // unfiltered.
  if (texto.size() != 1) return false;
  const char16_t u = texto.at(0).unicode();
  // A character beyond ASCII, such as 'é', reaches the filter as 0.
  tecla = u < 0x80 ? char(u) : 0;
  return true;
}

void Escribir_Tecla(QLineEdit* edit, char tecla) { edit->insert(QString(QChar(tecla))); }
