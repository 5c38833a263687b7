// Fits windows to the desktop's font and to the screen. Windows placed by coordinates keep their
// arrangement; what changes is the room: a control whose text needs more than its design gives
// grows (and the panels that hold it with it), and a window taller than the screen scrolls its
// middle part while its toolbar and its OK/Cancel row stay in sight.
#pragma once

#include <QSize>

class QWidget;
class QMdiSubWindow;

// The room the text a control shows needs at its font and style (label, button, tool button,
// check box, radio button, group box title: the title's height only); an empty size when it shows
// no text of its own. The fitter grows controls to it; checks of a window's texts compare with it.
QSize Sitio_Del_Texto(const QWidget* w);

// Grows every control under `raiz` that is placed by coordinates (not by a layout) and whose text
// (label, button, check box, radio button, group box title) needs more room than it has, then
// every container placed by coordinates that no longer holds its grown children. A control grows
// away from the side its text is aligned to; a fixed-size one keeps being fixed, at its new size.
// Column heads of lists whose columns the window sizes grow to their text too.
void Ajustar_Textos(QWidget* raiz);

// When `ventana` (a top-level window placed by coordinates) is taller than the screen's free
// area, its children that lie between the heights `arriba` and `abajo` go into a scroll area of
// the height that makes the window fit (a scroll bar's width wider); the children below move up
// and the window shrinks, so what is above (a toolbar) and below (OK, Cancel) stays in sight.
void Desplazar_Si_No_Cabe(QWidget* ventana, int arriba, int abajo);

// Moves and, where needed, shrinks a top-level window into the screen's free area.
void Encajar_En_Pantalla(QWidget* ventana);

// Moves and, where needed, shrinks a document window's frame into its document area.
void Encajar_En_Area(QMdiSubWindow* marco);

// From now on every window is fitted (texts, then screen) as it shows, and every document window
// into its area; once per program.
void Instalar_Ajuste_Ventanas();
