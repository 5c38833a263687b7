// What the three progress windows share: the language's font, the bar's colour, the percentage
// label and the localised texts.
#pragma once
#include <QColor>
#include <QString>
#include <cstdint>
#include <string>

#include "Aspecto.h"

class QWidget;
class QProgressBar;

// Gives the bar the program's bar colour (Color_Barra_Progreso).
void Pintar_Barra(QProgressBar* barra);
// Range 0..maximo, position 0. An empty range is shown as an empty bar, not as Qt's busy bar.
void Preparar_Rango(QProgressBar* barra, int maximo);
// Moves the bar, held inside its range (Qt would ignore a value outside it; the last block of an
// upload overshoots the image length).
void Poner_Posicion(QProgressBar* barra, int posicion);
// "37%": the whole percentage of posicion over maximo; "0%" for an empty range.
QString Texto_Porcentaje(int64_t posicion, int64_t maximo);
// The language's font family (Cyrillic-capable for Russian); children inherit it.
void Poner_Fuente_Idioma(QWidget* ventana);
// A localised text of the language file, ready for a widget.
QString Texto_Ventana(const std::string& espanol, const std::string& ingles);
