// Colours and fonts that the windows set in their constructors.
#pragma once
#include <QColor>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <string>

class QWidget;

// Colours of the program are kept as Windows values, 0x00BBGGRR.
constexpr uint32_t Color_Fondo = 0xECF8FD;   // window backgrounds
constexpr uint32_t Color_Barras = 0xA3D9F3;  // toolbars, panels, frame outlines

QColor Color_Windows(uint32_t bgr);
// Fills the widget's background with the colour (and keeps its text colour black when asked).
void Poner_Color(QWidget* w, uint32_t bgr, bool texto_negro = false);
// The program's dark blue picture background (splash and about box), top to bottom.
QPixmap Fondo_Degradado(int ancho, int alto);

// Russian needs a family with Cyrillic glyphs; the other languages use the desktop's sans serif.
extern const char* const Familia_Cirilica;
extern const char* const Familia_Occidental;

// The font of every widget inside `ventana` becomes the family for the language (the point
// size stays). With "ru" the window's own font changes as well; otherwise it keeps its own.
void Poner_Fuentes_Idioma(QWidget* ventana, const std::string& idioma);

// Gives a control its name: the name the rest of the program, the tests and screenshots find it by.
template <typename T>
T* Nombrado(T* w, const QString& nombre) {
  w->setObjectName(nombre);
  return w;
}
