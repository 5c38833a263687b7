#include "Dialogos.h"

std::string Dialogos::Abrir_Fichero(Dialogo_Fichero&) { return {}; }
std::string Dialogos::Guardar_Fichero(Dialogo_Fichero&) { return {}; }
void Dialogos::Abrir_URL(const std::string&) {}
Respuesta_Dialogo Dialogos::Pregunta_Dos_Botones(const std::string& texto, const std::string&,
                                                 const std::string&) {
  return Caja_Mensaje(texto, "", Botones_Dialogo::Aceptar_Cancelar, Icono_Dialogo::Pregunta) ==
                 Respuesta_Dialogo::Aceptar
             ? Respuesta_Dialogo::Aceptar
             : Respuesta_Dialogo::Cancelar;
}

Respuesta_Dialogo Primer_Boton(Botones_Dialogo botones) {
  return botones == Botones_Dialogo::Aceptar || botones == Botones_Dialogo::Aceptar_Cancelar
             ? Respuesta_Dialogo::Aceptar
             : Respuesta_Dialogo::Si;
}

bool Es_Pregunta(Botones_Dialogo botones) { return botones != Botones_Dialogo::Aceptar; }

bool Boton_Valido(Botones_Dialogo botones, Respuesta_Dialogo r) {
  switch (botones) {
    case Botones_Dialogo::Aceptar: return r == Respuesta_Dialogo::Aceptar;
    case Botones_Dialogo::Aceptar_Cancelar:
      return r == Respuesta_Dialogo::Aceptar || r == Respuesta_Dialogo::Cancelar;
    case Botones_Dialogo::Si_No: return r == Respuesta_Dialogo::Si || r == Respuesta_Dialogo::No;
    case Botones_Dialogo::Si_No_Cancelar: return r != Respuesta_Dialogo::Aceptar;
  }
  return false;
}

namespace {
class Dialogos_Silenciosos : public Dialogos {
 public:
  void Mostrar_Mensaje(const std::string&) override {}
  Respuesta_Dialogo Caja_Mensaje(const std::string&, const std::string&, Botones_Dialogo botones,
                                 Icono_Dialogo) override {
    return Primer_Boton(botones);
  }
};
Dialogos_Silenciosos silenciosos;
Dialogos* actuales = &silenciosos;
}  // namespace

Dialogos& Dialogos_Programa() { return *actuales; }
void Poner_Dialogos(Dialogos* dialogos) { actuales = dialogos ? dialogos : &silenciosos; }

bool Dialogos::Imprimir(QPrinter&, std::string& fichero_pdf) {
  fichero_pdf.clear();
  return false;
}
