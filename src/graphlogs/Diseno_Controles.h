// The controls of the graph panel as the window laid them out, so that every selected graph starts
// from that layout and nothing of the graph shown before stays on the panel:
//
//   diseno.Recordar({PanelGrafica}, {Panel_Unidades, Panel_UnidadesEcos}, {Label15});  // once built
//   diseno.Restaurar();   // before a graph's control states are applied
//
// Kept per control: visibility, place and size, font, colours, and the caption or picture.
#pragma once
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <vector>

class QLabel;

class Diseno_Controles {
 public:
  // The named controls under each of `raices` (not the roots themselves), the `sueltos`, and none
  // of the `excepto` (controls that others than the graph set, such as the model text).
  void Recordar(std::initializer_list<QWidget*> raices, std::initializer_list<QWidget*> sueltos,
                std::initializer_list<QWidget*> excepto);
  void Restaurar() const;

 private:
  struct Estado {
    QPointer<QWidget> control;
    bool oculto = false;
    QRect sitio;
    QFont fuente;
    QPalette paleta;
    QString texto;
    QPixmap dibujo;
  };
  std::vector<Estado> estados_;
};

// Widens a one-line label to its text (and heightens it to its font), growing from the side its
// alignment keeps: left-aligned to the right, right-aligned to the left, centred to both.
void Ajustar_A_Texto(QLabel* etiqueta);

// A one-line label whose text would end past `derecha` (in its parent's coordinates) at the font
// it was designed with (the pixel size kept in its property "Pixeles") takes the largest smaller
// font with which it ends there, down to 8 pixels, and as much width as its text needs.
void Encajar_Texto(QLabel* etiqueta, int derecha);
