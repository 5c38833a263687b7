// The meter's memory as a download sees it: reads by bank and offset, and the firmware texts
// that choose the request size. The program reads through the connection (Memoria_Conexion);
// tests of the download logic can serve a memory image directly.
#pragma once
#include <cstdint>
#include <string>

class Memoria_Medidor {
 public:
  virtual ~Memoria_Medidor() = default;
  // n bytes at bank:offset, running on into the next bank past 0xFFFF, in the meter's byte order.
  virtual bool Leer_Memoria(uint16_t offset, uint8_t* destino, uint8_t banco, uint16_t n) = 0;
  virtual std::string Version_Medidor() = 0;  // firmware of the connected meter
  virtual std::string Version_Limite() = 0;   // first firmware that takes the long request
};

// The global connection `Conexion` seen as a Memoria_Medidor.
Memoria_Medidor& Memoria_Conexion();
