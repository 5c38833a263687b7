// Test fixture for downloads of data logs through the facade: the simulated meter of
// Prueba_Medidor serving a plan set and data-log segments built from their byte layouts.
// Header only, like Entorno_Medidor.h.
#pragma once
#include <vector>

#include "Constructor_Logs.h"
#include "Entorno_Medidor.h"
#include "apoyo_planes.h"

class Prueba_Medidor_Logs : public Prueba_Medidor {
 protected:
  void Servir_Planes(const Conjunto_Prueba& c) {
    Medidor->Poner_Memoria(0x1E, 0, c.Cabecera() + c.Registros_Planes());
    for (const Plan_Prueba& p : c.planes) {
      Bytes canales;
      for (const Canal_Prueba& canal : p.canales) canales = canales + Bytes_Canal(canal);
      if (!canales.empty())
        Medidor->Poner_Memoria(static_cast<uint8_t>(p.direccion >> 16),
                               static_cast<uint16_t>(p.direccion), canales);
    }
  }
  void Servir_Logs(const std::vector<Segmento_Log_Prueba>& segmentos) {
    const std::vector<uint8_t> imagen = Imagen_Medidor(segmentos);
    Medidor->Poner_Memoria(0x24, 4, Mapa_Ocupacion(static_cast<uint32_t>(imagen.size() / 32)));
    Medidor->Poner_Memoria(0x24, 0x400, imagen);
  }
  // Connects and gives the connection the firmware whose read sizes the downloads use.
  bool Conectar_Medidor() {
    if (!Conectar()) return false;
    Conexion->Version_Medidor = "1.30.00002";
    return true;
  }
};
