/*
 * Checks the channel-plan window makes against the plan store through Interfaz: whether every plan
 * has at least one channel, and whether the last terrestrial plan's channels avoid the forbidden
 * band and, when retorno is 0, frequencies below the return minimum.
 */
#include <QTreeWidget>

#include "Datalogs_interfaz.h"
#include "Ventana_PlanesCanales.h"

namespace {
constexpr uint32_t Inicio_Banda_Prohibida = 880000;  // kHz, both ends allowed
constexpr uint32_t Fin_Banda_Prohibida = 950000;
constexpr uint32_t Minimo_Sin_Retorno = 47000;
}  // namespace

// Fails at the first plan numbered 1..Total_Planes that has no channels. It passes when every plan
// has some, and also when Total_Planes is 0.
bool TVentana_PlanesCanales::Comprobar_Planes() const {
  for (int plan = 1; plan <= Total_Planes; ++plan) {
    uint16_t canales = 0, indicadores = 0;
    uint8_t numero = 0;
    std::string nombre;
    uint32_t direccion = 0;
    Interfaz->Datos_Plan(plan, canales, indicadores, numero, nullptr, nombre, direccion);
    if (canales == 0) return false;
  }
  return true;
}

bool TVentana_PlanesCanales::Comprobar_Frecuencias(int retorno) const {
  // Only the plan numbered by the terrestrial list's row count is checked, so the last row.
  const int ultimo = ListaPlanes_Terrestre->topLevelItemCount();
  if (Planes_Usuario_Terrestres == 0) return true;
  uint16_t canales = 0, indicadores = 0;
  uint8_t numero = 0;
  std::string nombre;
  uint32_t direccion = 0;
  Interfaz->Datos_Plan(ultimo, canales, indicadores, numero, nullptr, nombre, direccion);
  for (int c = 1; c <= canales; ++c) {
    uint32_t f = 0;
    uint8_t alimentacion = 0, orden = 0;
    uint16_t ancho = 0;
    Interfaz->Datos_Canal_Plan(ultimo, c, f, nombre, alimentacion, ancho, orden, nullptr);
    // The bounds are strict: 900000 fails, and with retorno 0 a channel at 46999 fails while 47000
    // passes.
    if ((f > Inicio_Banda_Prohibida && f < Fin_Banda_Prohibida) ||
        (f < Minimo_Sin_Retorno && retorno == 0))
      return false;
  }
  return true;
}
