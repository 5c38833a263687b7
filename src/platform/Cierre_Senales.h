// Ends the program cleanly on SIGTERM and SIGINT: the signal only wakes the event loop, which then
// runs `cerrar` (closing the main window as if by the user). Needs a QCoreApplication.
#pragma once
#include <functional>

void Cerrar_Al_Recibir_Senal(std::function<void()> cerrar);

// True once SIGTERM or SIGINT has arrived: a signal that comes while the program is still starting
// (no window to close yet) is honoured as soon as the main window exists.
bool Senal_De_Cierre_Recibida();
