#include "Imagenes_Identidad.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<uint8_t> Texto_Fijo(const std::string& texto, size_t ancho) {
  std::vector<uint8_t> b(ancho, 0);
  std::copy_n(texto.begin(), std::min(texto.size(), ancho), b.begin());
  return b;
}

void Poner_Identificador(Medidor_Simulado& m, const std::array<uint8_t, 7>& id) {
  std::vector<uint8_t> b(16, 0);
  std::copy(id.begin(), id.end(), b.begin());
  b[7] = 0xEE;  // bytes past the seventh are not part of the id
  m.Poner_Memoria(0x00, 0x6000, b);
}
}  // namespace

void Poner_Identidad_Actual(Medidor_Simulado& m, const Identidad_Actual& id) {
  Poner_Identificador(m, id.identificador);
  // The edition code sits in bits 0-1; the upper bits carry other flags the reader must ignore.
  m.Poner_Memoria(0x00, 0x6030, {uint8_t(0xF0 | (id.codigo_edicion & 0x03)), 0x04 | 0x01});
  m.Poner_Version(id.version);
}

void Poner_Identidad_Antigua(Medidor_Simulado& m, const Identidad_Antigua& id) {
  Poner_Identificador(m, id.identificador);
  m.Poner_Memoria(0x00, 0x6008, Texto_Fijo(id.edicion, 8));
  std::vector<uint8_t> opciones(32, 0x5A);
  opciones[0x602A - 0x6010] = id.glog3 ? 0x7F : 0x80;
  m.Poner_Memoria(0x00, 0x6010, opciones);
  m.Poner_Memoria(0x00, 0x6030, {uint8_t(0x02 | (id.hd ? 0x01 : 0x00)), 0x00});
  m.Poner_Memoria(0x18, 0x00, Texto_Fijo(id.modelo, 8));
  std::vector<uint8_t> serie = Texto_Fijo(id.serie, 7);
  serie.push_back('X');  // the eighth byte read is not part of the serial
  m.Poner_Memoria(0x18, 0x0C, serie);
}
