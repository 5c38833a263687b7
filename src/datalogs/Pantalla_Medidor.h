// The hook through which the data-log window fills its meter-screen picture panels. The window
// calls it for every value of the selected channel and once for the channel; the picture's own
// unit implements it and installs itself in the window's constructor. Without one the panels
// stay empty.
#pragma once
#include <string>

class Pantalla_Medidor {
 public:
  virtual ~Pantalla_Medidor() = default;
  // Value `posicion` of the current channel, of type `tipo` (950 MHz rule applied, bit 7
  // cleared), judged `estado`; `cuenta` is the picture's value count. The value's texts are in
  // the window's decoder (Textos_Medida).
  virtual void RellenaMedidas_Imagen(int tipo, int posicion, int estado, int cuenta) = 0;
  // The channel itself: its type byte (bit 7 kept), plan name, frequency in kHz and channel
  // name. Marks the panel of the channel's screen (its Tag property) for the picture view.
  virtual void RellenaParametros_Imagen(int tipo, const std::string& plan, int frecuencia,
                                        const std::string& canal) = 0;
  // A new channel is being placed: the chart's arrows (Flecha0 to Flecha9) go first.
  virtual void Ocultar_Flechas() {}
};
