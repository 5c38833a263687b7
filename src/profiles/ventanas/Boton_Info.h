// The "more info" button of the limit editors: an orange circle with a plus sign and an italic
// label, in a small panel, which opens and closes a box of notes beside a bar. The editors build
// the buttons with their own names and decide what a click toggles.
#pragma once
#include <QString>
#include <QStringList>

class QFrame;
class QLabel;
class QObject;
class QPlainTextEdit;
class QWidget;

struct Boton_Info {
  QFrame* panel = nullptr;     // Panel_Info_<d>
  QWidget* circulo = nullptr;  // Shape_Info_<d>
  QWidget* mas = nullptr;      // Mas_<d>: the vertical line, hidden while the box is open
  QWidget* menos = nullptr;    // Menos_<d>: the horizontal line
  QLabel* etiqueta = nullptr;  // Label_Info_<d>: "more info" / "hide info"
};

struct Nombres_Boton_Info {
  QString panel, circulo, mas, menos, etiqueta;
};

// The button at (x, y) of `padre`, `ancho` pixels wide or as wide as the longer of its two texts
// (`texto` while its box is closed, `texto_abierto` while it is open) needs. `filtro` receives the
// mouse events of the panel, the circle and the label; `lineas_pulsables` also gives it those of
// the two lines (else a click on a line goes to the circle under it).
Boton_Info Crear_Boton_Info(QWidget* padre, const Nombres_Boton_Info& nombres, const QString& texto,
                            const QString& texto_abierto, int x, int y, int ancho, QObject* filtro,
                            bool lineas_pulsables = false);

// Opens or closes the box of a button: the box shown or hidden, the label's text, the plus sign
// a minus sign while the box is open.
void Alternar_Info(const Boton_Info& boton, QWidget* caja, const QString& mas_info, const QString& ocultar_info);

// The profile digit (0..3) at `posicion` of a control's name (-1: its last character), which tells
// whose button was clicked; -1 when there is none.
int Perfil_De_Nombre(const QObject* control, qsizetype posicion);

// A read-only box of fixed lines, without scroll bars.
QPlainTextEdit* Crear_Memo(QWidget* padre, const QString& nombre, const QStringList& lineas);
