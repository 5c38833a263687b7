// Ends the program on SIGTERM and SIGINT: the signal only wakes the event loop (a box's own loop
// too), which then runs `cerrar`. Needs a QCoreApplication.
#pragma once
#include <functional>

void Cerrar_Al_Recibir_Senal(std::function<void()> cerrar);

// Takes SIGTERM and SIGINT over before anything else of the program runs, so that a signal that
// comes while it is still starting is kept for the start to honour, not fatal. No Qt needed.
void Retener_Senales_De_Cierre();

// True once SIGTERM or SIGINT has arrived, from the moment the handler ran: the start, which has
// no event loop yet, looks at it between its steps.
bool Senal_De_Cierre_Recibida();

// Waits up to `ms` (on the program's clock) for `eventos` on `fd` or for SIGTERM or SIGINT,
// whichever comes first. Gives what poll reported on `fd`, 0 when the signal came (now or before)
// or the time ran out. The start's waits go through here, so a signal ends them at once.
short Esperar_Descriptor_O_Senal(int fd, short eventos, int ms);
// The same without a descriptor: a pause that a signal ends. True when the signal came.
bool Esperar_Senal_De_Cierre(int ms);
