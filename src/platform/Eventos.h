// Lets the user interface handle what is pending and returns at once. Every wait of a transfer
// calls it, so windows repaint and Cancel buttons work on the program's single thread.
#pragma once

void Procesar_Eventos();

// The same inside the byte loops of a transfer: the events run only when a few milliseconds
// (Intervalo_Eventos_Ms, on the program's clock) have passed since they last ran. A window then
// repaints and a Cancel button answers within a fraction of a second, while a reading that meets
// thousands of bytes a second does not pay for a round of the event loop at every byte.
constexpr int Intervalo_Eventos_Ms = 10;
void Procesar_Eventos_Transferencia();
