// The program's start: one instance per user and display, the splash, the windows that live for
// the whole run, and the message loop until the main window closes.
#pragma once
#include <string>

class QApplication;

// Returns the program's exit code. `primer_argumento` is the file to open, empty when none.
int WinMain(QApplication& app, const std::string& primer_argumento);

// What the running instance does with a hand-over from a later start.
void Recibir_Entrega(uint32_t dwData, const std::string& texto);
