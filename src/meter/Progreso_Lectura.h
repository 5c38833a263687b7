// What a download from the meter's memory needs from its progress window
// (Form_progreso_lectura_logs): show it, move the bar, ask for a cancel, close it. The stores
// know only this interface, so they build and test without Qt Widgets. The window of ventanas/
// implements it and installs itself with Poner_Progreso_Lectura when it is created; with
// nothing installed the downloads run without a window and are never cancelled.
#pragma once
#include <cstdint>
#include <string>

class Progreso_Lectura {
 public:
  virtual ~Progreso_Lectura() = default;
  // Tag = `tag` (0 data logs, 1 graph logs, 2 memories), Cancelado = false, bar colour
  // Color_Barra_Progreso, bar range 0..maximo at 0, Label_nbytes_logs "0",
  // Label_nlogs_totalbytes the decimal of `maximo`; then shows the window (modeless).
  virtual void Mostrar(int tag, uint32_t maximo) = 0;
  // Bar position and the text of Label_nbytes_logs ("37%").
  virtual void Avanzar(uint32_t posicion, const std::string& texto) = 0;
  virtual bool Cancelado() = 0;
  virtual void Cerrar() = 0;
};

// The installed window, or nullptr.
Progreso_Lectura* Progreso_Lectura_Logs();
void Poner_Progreso_Lectura(Progreso_Lectura* progreso);
