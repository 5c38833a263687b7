// What the graph measurement texts do to the graph-log window's controls, without the window:
// fonts, colours and visibility of the measurement labels, the verdict pictures beside them, the
// optical power panel, and the verdict pictures drawn on the printed page.
//
// The graph-log window implements this interface with its own labels and images (found by the
// objectName that Nombre_Control gives) and with a painter on its printer; the tests record the
// calls. Every call names one control; the texts of the eight measurement labels are not set
// here but returned to the caller, which puts them where its output needs them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class QImage;

enum class Control_Grafica {
  // The measurement labels: a caption and a value for rows 1-3 and for the main row.
  Label_TextoMedida1,
  Label_TextoMedida2,
  Label_TextoMedida3,
  Label_TextoMedidaPrincipal,
  Label_Medida1,
  Label_Medida2,
  Label_Medida3,
  Label_MedidaPrincipal,
  // The constellation's labels.
  Label_Texto_MedidaConstelacion1,
  Label_Texto_MedidaConstelacion2,
  Label_MedidaConstelacion1,
  Label_MedidaConstelacion2,
  // The five verdict-picture slots (1-5) and the first marker's picture.
  Image_Medida1,
  Image_Medida2,
  Image_Medida3,
  Image_MedidaPrincipal,
  Image_ECOS,
  Image_Marca1,
  // The optical power panel and its label.
  PanelOptico,
  LabelOptica,
};

// The control's objectName in the graph-log window ("Label_Medida1", "PanelOptico").
std::string_view Nombre_Control(Control_Grafica control);

// A rectangle in printer coordinates; right and bottom are the first column and row outside it.
struct Rectangulo_Icono {
  int Izquierda = 0, Arriba = 0, Derecha = 0, Abajo = 0;
  bool operator==(const Rectangulo_Icono&) const = default;
};

class Salida_Textos_Grafica {
 public:
  virtual ~Salida_Textos_Grafica() = default;
  // The font size of a label, in points.
  virtual void Fuente(Control_Grafica etiqueta, int puntos) = 0;
  // The font colour of a label, as a Windows colour 0x00BBGGRR (0x0000FFFF is yellow).
  virtual void Color(Control_Grafica etiqueta, uint32_t color) = 0;
  virtual void Visible(Control_Grafica control, bool visible) = 0;
  // The caption of a label (the optical power's).
  virtual void Texto(Control_Grafica etiqueta, const std::string& texto) = 0;
  // Loads a picture into one of the images; its visibility is a call of its own.
  virtual void Imagen(Control_Grafica imagen, const QImage& dibujo) = 0;
  // Draws a picture on the printer's page, stretched to fill the rectangle.
  virtual void Dibujar_Imagen(const QImage& dibujo, const Rectangulo_Icono& rectangulo) = 0;
};
