// What the channel-plan download shows while it runs. The plans progress window implements it;
// without one (tests, the region reads) the download shows nothing and is never cancelled.
#pragma once
#include <string>

class Progreso_Lectura_Planes {
 public:
  virtual ~Progreso_Lectura_Planes() = default;
  bool Cancelado = false;  // set by the window's Cancel button

  virtual void Mostrar() {}
  virtual void Cerrar() {}
  // Bar range 0..maximo at `posicion`; the label beside it and the total label.
  virtual void Poner_Planes(int /*posicion*/, int /*maximo*/, const std::string& /*texto*/,
                            const std::string& /*total*/) {}
  virtual void Poner_Canales(int /*posicion*/, int /*maximo*/, const std::string& /*texto*/,
                             const std::string& /*total*/) {}
};

// The plans progress window; null when there is none.
extern Progreso_Lectura_Planes* Progreso_Planes;
