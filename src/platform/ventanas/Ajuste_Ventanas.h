// Fits windows to the desktop's font and to the screen. Windows placed by coordinates keep their
// arrangement; what changes is the room: a control whose text needs more than its design gives
// grows (and the panels that hold it with it), and a window taller than the screen scrolls its
// middle part while its toolbar and its OK/Cancel row stay in sight. The fit runs when a window
// first shows and again whenever what it must fit into changes: the window manager's frame, the
// screen, a document window's area (the main window's final size, a panel shown or hidden,
// Cascade).
#pragma once

#include <QMargins>
#include <QRect>
#include <QScrollArea>
#include <QSize>

class QWidget;
class QMdiSubWindow;

// The room the text a control shows needs at its font and style (label, button, tool button,
// check box, radio button, group box title: the title's height only; a memo box: its lines as
// they wrap at its width, in the directions it does not scroll; an edit field: its value's width;
// a list box: the width of its widest item); an empty size when it shows no text of its own. The
// fitter grows controls to it; checks of a window's texts compare with it.
QSize Sitio_Del_Texto(const QWidget* w);

// Grows every control under `raiz` that is placed by coordinates (not by a layout, nor by one
// nested in it) and whose text (label, button, check box, radio button, group box title, memo
// box, edit field, list box) needs more room than it has, then every container placed by
// coordinates that no longer holds its grown children; a button, edit field or list box a layout
// places gets that room as its least width. A
// control grows away from the side its text is aligned to (a text of several lines downwards); a
// fixed-size one keeps being fixed, at its new size. A memo box shown only later grows within its
// panel and scrolls beyond it. Column heads of lists whose columns the window sizes grow to their text too.
void Ajustar_Textos(QWidget* raiz);

// Columns a window adds to a list after it was fitted (a mode's columns) as wide as their heads'
// texts; the list scrolls across to them rather than growing.
void Ajustar_Columnas(QWidget* lista);

// The size a window placed by coordinates wants for the part of its form it shows (`vista`),
// with room for what the fitter grew or moved inside that part.
QSize Tamano_Con_Ajustes(const QWidget* ventana, QSize vista);

// How much wider `ventana`'s window can grow and still fit the screen's free width with its frame
// (negative when it is already wider).
int Sitio_Libre_A_Lo_Ancho(const QWidget* ventana);

// When `ventana` (a top-level window placed by coordinates) is taller than the screen's free
// area, its children that lie between the heights `arriba` and `abajo` go into a scroll area of
// the height that makes the window fit (a scroll bar's width wider); the children below move up
// and the window shrinks, so what is above (a toolbar) and below (OK, Cancel) stays in sight.
// Each later fit of the window sizes that area again for its frame and screen.
void Desplazar_Si_No_Cabe(QWidget* ventana, int arriba, int abajo);

// What the window manager adds around a window at `ventana` framed at `marco`: what its frame
// measures once it has one, a usual title bar and borders before (or without a window manager, or
// where the platform's own border has no title bar).
// The measured frame holds even where it is smaller than the usual one: a window the window
// manager is still placing (its frame at the screen's corner for a moment) is inside the screen.
QMargins Margenes_Marco(QRect ventana, QRect marco);

// Moves and, where needed, shrinks a top-level window into the screen's free area, its frame
// included (a usual title bar until the window manager's own is known).
void Encajar_En_Pantalla(QWidget* ventana);

// Moves and, where needed, shrinks a document window's frame into its document area; a frame
// shrunk before grows back towards the size it had as the area grows; a maximised frame fills
// the area. With `ancho` the frame wants that width from now on (its window's view changed).
void Encajar_En_Area(QMdiSubWindow* marco, int ancho = 0);

// A scroll area around a window's contents (a document window in its frame): the contents keep
// at least the size they ask for (their size hint) and take any room beyond it, and scroll where
// the area is smaller. Its own size hint is the contents', so a frame around it opens at their
// size, and it follows when they ask for another.
class Vista_Desplazable : public QScrollArea {
 public:
  explicit Vista_Desplazable(QWidget* contenido, QWidget* padre = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool eventFilter(QObject* o, QEvent* e) override;
  // The contents asked for another size: they take it now.
  void Ajustar();

 protected:
  bool viewportEvent(QEvent* e) override;
  // Closing the frame closes the contents, which may refuse (a question to save).
  void closeEvent(QCloseEvent* e) override;

 private:
  // What the contents ask for: their size hint, else the size they were given, never below their
  // minimum.
  QSize Tamano_Contenido() const;
  void Colocar();
};

// The scroll area that hosts `contenido`, when one does.
Vista_Desplazable* Vista_De(const QWidget* contenido);

// From now on every window is fitted (texts, then screen) as it shows and again as its frame or
// screen changes, and kept inside the screen when it grows once placed; every document window is
// fitted into its area (its texts at the size it asks for) as it shows, is maximised or restored,
// and again as the area changes; once per program.
void Instalar_Ajuste_Ventanas();
