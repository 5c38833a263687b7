// What the report windows share: their design font, their frames, the clickable pictures, the
// read-only memos and the help panels of the two report choosers.
#pragma once
#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

class QFrame;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

// The windows were laid out for an 11-pixel font; their fixed positions only hold with it.
constexpr int Pixeles_Fuente_Diseno = 11;
void Poner_Fuente_Diseno(QWidget* ventana);
// A label's font of another pixel height, bold or not.
void Poner_Fuente_Etiqueta(QLabel* etiqueta, int pixeles, bool negrita);

// A picture that answers a click, as the choosers' help pictures do.
class TImagen : public QLabel {
  Q_OBJECT
 public:
  explicit TImagen(QWidget* padre);
 signals:
  void Pulsada();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

// A picture in its place, stretched to it.
QLabel* Imagen(QWidget* padre, const QString& nombre, const QRect& sitio, const QPixmap& dibujo);
TImagen* Imagen_Pulsable(QWidget* padre, const QString& nombre, const QRect& sitio, const QPixmap& dibujo);

// A radio button with its design caption (8-bit), and a flat button as the choosers' Aceptar
// and Cancelar.
QRadioButton* Opcion(QWidget* padre, const char* nombre, const char* texto, const QRect& sitio);
// A control whose text is wider than its design width (the desktop's font is wider than the
// design's) grows to show it whole.
void Ensanchar_A_Su_Texto(QWidget* control);
QToolButton* Boton_Rapido(QWidget* padre, const char* nombre, const char* texto, const QRect& sitio);

// A frame drawn as an outline of the given width in a Windows colour (0x00BBGGRR); rounded or
// square, and filled with the same colour when `relleno`.
QFrame* Forma(QWidget* padre, const QString& nombre, const QRect& sitio, uint32_t color, int ancho,
              bool redondeada, bool relleno = false);
// The colour of a frame made by Forma.
QColor Color_Forma(const QFrame* forma);

// A read-only memo without scroll bars across, its lines appended one by one.
QPlainTextEdit* Memo(QWidget* padre, const QString& nombre, const QRect& sitio);
void Anadir_Lineas(QPlainTextEdit* memo, const QStringList& lineas);
QStringList Lineas(const QPlainTextEdit* memo);

// A label at its place, sized to its text. When `derecha` is given the text ends there (the
// label is right-aligned against the control that follows it) and the font narrows until the
// text fits between `izquierda_minima` and `derecha`.
QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto, QPoint sitio);
void Alinear_A_La_Derecha(QLabel* etiqueta, int derecha, int izquierda_minima = 0);

// A help panel of a report chooser: a raised panel with a description (left), a sample picture
// (right) and a close button (bottom right); hidden until its help picture is clicked.
struct Panel_Ayuda {
  QFrame* Panel;
  QPlainTextEdit* Memo;
  QLabel* Imagen;
  QPushButton* Cerrar;
};
Panel_Ayuda Crear_Panel_Ayuda(QWidget* padre, const QString& panel, const QString& memo,
                              const QString& imagen, const QString& boton, const QRect& sitio,
                              const QPixmap& muestra);
