// The document windows' small pictures, drawn in code: the tree's mark pictures (one per mark
// code, 16 x 16), the verdict icons of the lists (14 x 14) and the tool-bar glyphs.
#pragma once
#include <QIcon>

// Mark codes 0 to 11 (9 is the unused coloured square); any other code gives no picture.
QIcon Icono_Marca(int codigo);
// Verdicts 0 OK (green tick), 1 KO (red cross), 2 WARNING (yellow exclamation mark); -1 and any
// other value give no icon.
QIcon Icono_Estado(int estado);

enum class Glifo { Imprimir, Exportar, Imagen, Perfil, Informe, Word, Volver, Mapa, Mapa_Tachado, Atras,
                   Abrir_Panel, Cerrar_Panel };
QIcon Icono_Glifo(Glifo glifo);

// The program's logo, drawn rather than loaded (the pictures are not part of the program's
// files): the main window's hidden picture and the printed reports' footer picture.
QPixmap Logo_Programa(int ancho, int alto);
