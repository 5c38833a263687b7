// Identity areas of both meter families, laid into a simulated meter's memory at the places the
// connection reads them (Mapa_Medidor.h): the unique id, the older family's edition, model and
// serial texts and option bytes, the edition code or HD bit, the family bit and the firmware
// version.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "Medidor_Simulado.h"

struct Identidad_Actual {
  int codigo_edicion = 1;  // 1 "SMPL", 2 "MIDLINE"
  std::array<uint8_t, 7> identificador = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE};
  std::string version = "1.30.00002";
};

struct Identidad_Antigua {
  std::string modelo = "Q9X";
  std::string edicion = "TOPVIEW";
  bool hd = true;
  // The serial text runs from 0x18:0x0C into the first firmware half at 0x10, so an older meter
  // whose serial fills 7 characters carries no readable version; the reader takes 7 bytes.
  std::string serie = "A123456";
  bool glog3 = true;  // the graph-log format 3 option (bit 7 of 0x602A clear)
  std::array<uint8_t, 7> identificador = {0x01, 0x02, 0x03, 0xA4, 0xB5, 0xC6, 0xD7};
};

void Poner_Identidad_Actual(Medidor_Simulado& medidor, const Identidad_Actual& id = {});
void Poner_Identidad_Antigua(Medidor_Simulado& medidor, const Identidad_Antigua& id = {});
