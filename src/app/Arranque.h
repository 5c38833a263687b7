// The program's start: one instance per user and display, the splash, the windows that live for
// the whole run, and the message loop until the main window closes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class QApplication;
class TVentanaPrincipal;

// Returns the program's exit code. `primer_argumento` is the file to open, empty when none.
int WinMain(QApplication& app, const std::string& primer_argumento);

// The windows that live for the whole run, owned by the main window (its start builds them after
// the main window, and tests that walk every window do the same).
void Crear_Ventanas_Sesion(TVentanaPrincipal* principal);

// What the running instance does with a hand-over from a later start: the main window queues its
// file (it opens once the program is free), and the program comes back from minimised.
// `respuesta` runs once the file has been opened or refused.
void Recibir_Entrega(uint32_t dwData, const std::string& texto, std::function<void()> respuesta);
