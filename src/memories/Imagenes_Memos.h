// The pictures of the memories-and-macros window, drawn in code: the list marks (ImageList1),
// the band pictures (ImageList_Banda) and the measurement pictures (ImageList_Modulaciones).
#pragma once
#include <QPixmap>

// 0: the memory or macro being edited; 1: a memory or macro.
QPixmap Imagen_Lista(int indice);
// 0 satellite, 1 terrestrial, 2 FM radio.
QPixmap Imagen_Banda(int indice);
// 0 DVB-T, 1 DVB-C, 2 DVB-S, 3 DVB-S2, 4 another digital signal, 5 QAM, 6 8-PSK.
QPixmap Imagen_Modulacion(int indice);
