// Lets the user interface handle what is pending and returns at once. Every wait of a transfer
// calls it, so windows repaint and Cancel buttons work on the program's single thread.
#pragma once

void Procesar_Eventos();
