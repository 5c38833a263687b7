// Scripted dialogs that run a test's step at the first box (a notice, a question, a two-button
// question) with the given text, before it is answered: the moment in the middle of an operation
// at which the test looks at the windows or acts as the user would.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Dialogos_Guion.h"

class Dialogos_Con_Paso : public Dialogos_Guion {
 public:
  std::string Texto_Paso;
  std::function<void()> Paso;
  void Mostrar_Mensaje(const std::string& texto) override {
    Dar_Paso(texto);
    Dialogos_Guion::Mostrar_Mensaje(texto);
  }
  void Mostrar_Mensaje_Lista(const std::string& texto, const std::vector<std::string>& lista) override {
    Dar_Paso(texto);
    Dialogos_Guion::Mostrar_Mensaje_Lista(texto, lista);
  }
  Respuesta_Dialogo Caja_Mensaje(const std::string& texto, const std::string& titulo,
                                 Botones_Dialogo botones, Icono_Dialogo icono) override {
    Dar_Paso(texto);
    return Dialogos_Guion::Caja_Mensaje(texto, titulo, botones, icono);
  }
  Respuesta_Dialogo Pregunta_Dos_Botones(const std::string& texto, const std::string& primero,
                                         const std::string& segundo) override {
    Dar_Paso(texto);
    return Dialogos_Guion::Pregunta_Dos_Botones(texto, primero, segundo);
  }

 private:
  void Dar_Paso(const std::string& texto) {
    if (Paso && texto == Texto_Paso) std::exchange(Paso, nullptr)();
  }
};
