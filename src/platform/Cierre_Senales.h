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

// The start's waits, which a signal ends at once. Up to `ms` for `eventos` on `fd` or for SIGTERM
// or SIGINT, whichever comes first: gives what poll reported on `fd`, 0 when the signal came (now
// or before) or the time ran out.
short Esperar_Descriptor_O_Senal(int fd, short eventos, int ms);
// A pause of `ms` on the program's clock that a signal cuts short; true when the signal came.
bool Esperar_Senal_De_Cierre(int ms);
// The descriptor that becomes readable when SIGTERM or SIGINT arrives, until the event loop has
// taken the signal (-1 before Cerrar_Al_Recibir_Senal): a wait can sleep on it and wake at once.
int Descriptor_Senal_Cierre();
