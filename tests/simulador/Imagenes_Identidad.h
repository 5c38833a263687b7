// Identity areas of both meter families, laid into a simulated meter's memory:
//   bank 0: 0x6000 unique id (7 bytes of 16), 0x6008 older family's edition text, 0x6010 option
//   bytes (0x602A bit 7 clear = graph-log format 3), 0x6030 edition code / HD bit, 0x6031 bit 2 =
//   current family; bank 0x18: 0x00 older family's model text, 0x0C its serial text, 0x10 and
//   0x16 the two halves of the firmware version.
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
