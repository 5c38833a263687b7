// Ends the program cleanly on SIGTERM and SIGINT: the signal only wakes the event loop, which then
// runs `cerrar` (closing the main window as if by the user). Needs a QCoreApplication.
#pragma once
#include <functional>

void Cerrar_Al_Recibir_Senal(std::function<void()> cerrar);
