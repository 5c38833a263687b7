// Ends the program on SIGTERM and SIGINT: the signal only wakes the event loop (a box's own loop
// too), which then runs `cerrar`. Needs a QCoreApplication.
#pragma once
#include <functional>

void Cerrar_Al_Recibir_Senal(std::function<void()> cerrar);

// True once SIGTERM or SIGINT has arrived: a signal that comes while the program is still starting
// (no window to close yet) is honoured as soon as the main window exists.
bool Senal_De_Cierre_Recibida();

// The descriptor that becomes readable when SIGTERM or SIGINT arrives, until the event loop has
// taken the signal (-1 before Cerrar_Al_Recibir_Senal): a wait can sleep on it and wake at once.
int Descriptor_Senal_Cierre();
