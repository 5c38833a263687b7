#include "Configuracion_Medidor.h"

#include <algorithm>
#include <cstring>

#include "Conexion.h"
#include "Monitor_Serie.h"
#include "Reloj.h"

namespace {

// The bank keeps a configuration record written for address A from A + 2 on (the profile
// download reads two bytes before each wanted address for the same reason): each read of 34
// bytes at 0x200 + 32·j gives 32 of the block after its first two, so the block read is the
// block the region change writes back for 0x200.
constexpr int Tam_Parte = 32;
constexpr int Bytes_Delante = 2;
constexpr int Posicion_Zona = 53;

struct Bytes_Zona {
  int codigo;
  uint8_t bytes[4];
};
constexpr Bytes_Zona Zonas[] = {
    {Codigo_Zona_Europa, {0x00, 0x01, 0x3E, 0x17}},
    {Codigo_Zona_Australia, {0x02, 0x01, 0xCC, 0x29}},
};

// The first byte that arrives within the wait, or none.
bool Esperar_Confirmacion(TMonitorPSerie& puerto) {
  uint8_t b = 0;
  return puerto.Esperar_Byte(b, Milisegundos_Ahora(), Espera_Confirmacion_Ms) &&
         b == Confirmacion_Configuracion;
}

}  // namespace

bool Leer_Bloque_Configuracion(Bloque_Configuracion& bloque) {
  std::memset(bloque, 0, sizeof bloque);
  if (!Conexion) return false;
  for (int inicio = 0; inicio < Tam_Configuracion; inicio += Tam_Parte) {
    uint8_t lectura[Bytes_Delante + Tam_Parte] = {};
    if (!Conexion->Leer_Memoria(uint16_t(Direccion_Configuracion + inicio), lectura,
                                Banco_Configuracion, sizeof lectura))
      return false;
    std::memcpy(bloque + inicio, lectura + Bytes_Delante,
                size_t(std::min(Tam_Parte, Tam_Configuracion - inicio)));
  }
  return true;
}

int Longitud_Configuracion(const Bloque_Configuracion& bloque) { return bloque[1] | (bloque[2] << 8); }

uint8_t Control_Configuracion(const Bloque_Configuracion& bloque, int longitud) {
  uint8_t x = 0;
  for (int i = 0; i <= longitud - 2; ++i) x ^= bloque[i];
  return x;
}

bool Configuracion_Valida(const Bloque_Configuracion& bloque) {
  const int l = Longitud_Configuracion(bloque);
  return l >= Min_Longitud_Configuracion && l <= Max_Longitud_Configuracion &&
         Control_Configuracion(bloque, l) == bloque[l - 1];
}

bool Poner_Zona_Configuracion(Bloque_Configuracion& bloque, int codigo) {
  if (!Configuracion_Valida(bloque)) return false;
  for (const Bytes_Zona& z : Zonas)
    if (z.codigo == codigo) std::memcpy(bloque + Posicion_Zona, z.bytes, sizeof z.bytes);
  const int l = Longitud_Configuracion(bloque);
  bloque[l - 1] = Control_Configuracion(bloque, l);
  return true;
}

std::vector<uint8_t> Trama_Configuracion(const Bloque_Configuracion& bloque) {
  if (!Configuracion_Valida(bloque)) return {};
  return TConexion::Trama_Registro_Configuracion(Direccion_Configuracion, bloque,
                                                 size_t(Longitud_Configuracion(bloque)));
}

bool Enviar_Configuracion(const Bloque_Configuracion& bloque) {
  if (!Configuracion_Valida(bloque) || !Conexion || !Conexion->Puerto) return false;
  TMonitorPSerie& puerto = *Conexion->Puerto;
  const size_t longitud = size_t(Longitud_Configuracion(bloque));
  puerto.Descartar_Entrada();
  bool confirmado = false;
  for (int intento = 0; intento < Intentos_Configuracion && !confirmado; ++intento) {
    // The frame sender discards what waits in the input before it writes.
    if (Conexion->Enviar_Registro_Configuracion(Direccion_Configuracion, bloque, longitud))
      confirmado = Esperar_Confirmacion(puerto);
    Pausar(Pausa_Intento_Ms);
  }
  Pausar(Pausa_Final_Configuracion_Ms);
  return confirmado;
}
