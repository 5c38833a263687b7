// What a meter download needs of its progress window: a bar with a range and a percentage, and
// a Cancel button. The stores know only this; the window behind it lives in the window library.
#pragma once

class TProgreso_Lectura {
 public:
  virtual ~TProgreso_Lectura() = default;
  // Clears the cancel flag, sets the window's texts for `tag` (0 data logs, 1 graph logs,
  // 2 memories), the range 0 to `maximo`, position 0 and the label "0%", and shows the window.
  virtual void Mostrar(int tag, long maximo) = 0;
  // Moves the bar; the label shows the whole percentage followed by "%".
  virtual void Posicion(long posicion) = 0;
  // True once the user pressed Cancel.
  virtual bool Cancelado() = 0;
  virtual void Cerrar() = 0;
};
