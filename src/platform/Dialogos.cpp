#include "Dialogos.h"

namespace {
class Dialogos_Silenciosos : public Dialogos {
 public:
  void Mostrar_Mensaje(const std::string&) override {}
  Respuesta_Dialogo Caja_Mensaje(const std::string&, const std::string&, Botones_Dialogo botones,
                                 Icono_Dialogo) override {
    return botones == Botones_Dialogo::Aceptar || botones == Botones_Dialogo::Aceptar_Cancelar
               ? Respuesta_Dialogo::Aceptar
               : Respuesta_Dialogo::Si;
  }
};
Dialogos_Silenciosos silenciosos;
Dialogos* actuales = &silenciosos;
}  // namespace

Dialogos& Dialogos_Programa() { return *actuales; }
void Poner_Dialogos(Dialogos* dialogos) { actuales = dialogos ? dialogos : &silenciosos; }
