#include "Imagenes_Identidad.h"

#include <algorithm>
#include <vector>

#include "Mapa_Medidor.h"

using namespace Mapa_Medidor;

namespace {
std::vector<uint8_t> Texto_Fijo(const std::string& texto, size_t ancho) {
  std::vector<uint8_t> b(ancho, 0);
  std::copy_n(texto.begin(), std::min(texto.size(), ancho), b.begin());
  return b;
}

void Poner_Identificador(Medidor_Simulado& m, const std::array<uint8_t, 7>& id) {
  std::vector<uint8_t> b(16, 0);
  std::copy(id.begin(), id.end(), b.begin());
  b[Tam_Identificador] = 0xEE;  // bytes past the seventh are not part of the id
  m.Poner_Memoria(Banco_Sistema, Identificador, b);
}
}  // namespace

void Poner_Identidad_Actual(Medidor_Simulado& m, const Identidad_Actual& id) {
  Poner_Identificador(m, id.identificador);
  // The edition code sits in bits 0-1; the upper bits carry other flags the reader must ignore.
  m.Poner_Memoria(Banco_Sistema, Codigo_Edicion,
                  {uint8_t(0xF0 | (id.codigo_edicion & 0x03)), Bit_Familia_Actual | 0x01});
  m.Poner_Version(id.version);
}

void Poner_Identidad_Antigua(Medidor_Simulado& m, const Identidad_Antigua& id) {
  Poner_Identificador(m, id.identificador);
  m.Poner_Memoria(Banco_Sistema, Edicion, Texto_Fijo(id.edicion, 8));
  std::vector<uint8_t> opciones(Tam_Opciones, 0x5A);
  opciones[Byte_GLOG3 - Opciones] = id.glog3 ? uint8_t(~Bit_Sin_GLOG3) : Bit_Sin_GLOG3;
  m.Poner_Memoria(Banco_Sistema, Opciones, opciones);
  m.Poner_Memoria(Banco_Sistema, Codigo_Edicion, {uint8_t(0x02 | (id.hd ? 0x01 : 0x00)), 0x00});
  m.Poner_Memoria(Banco_Identidad, Modelo, Texto_Fijo(id.modelo, 8));
  std::vector<uint8_t> serie = Texto_Fijo(id.serie, Tam_Serie);
  serie.push_back('X');  // the eighth byte read is not part of the serial
  m.Poner_Memoria(Banco_Identidad, Serie, serie);
}
