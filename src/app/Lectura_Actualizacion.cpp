#include "Lectura_Actualizacion.h"

#include "Conexion.h"
#include "Globales.h"
#include "Operacion_Medidor.h"

bool Leer_Medidor_Actualizacion(const std::function<void()>& leer_planes_y_zona) {
  if (!Conexion) return false;
  // The one-operation guard without its preamble: the interface stays on, but no other meter
  // action may start while this one talks to the meter, nor this one during another's transfer.
  Operacion_Medidor operacion(Operacion_Medidor::Preambulo::Ninguno);
  if (!operacion.Obtenida()) return false;
  Conexion->ConectarDesconectar(NumPuerto);
  if (!Conectado) return false;
  Identificacion_Medidor = Conexion->Leer_Identificacion();
  Version_Firmware = Conexion->Leer_Version();
  Conexion->Version_Medidor = Version_Firmware;
  Identificador_Medidor = Conexion->Leer_Identificador();
  if (leer_planes_y_zona) leer_planes_y_zona();
  Conexion->Desconectar();
  return true;
}
