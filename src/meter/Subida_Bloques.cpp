/*
 * Builds block and commit frames from an image buffer and sends them over the open connection,
 * waiting each time for the meter's one-byte acknowledgement; block uploads drive the shared
 * progress window. The readers fill that buffer with 0xFF, then the stream up to one byte past its
 * end.
 */
#include "Subida_Bloques.h"

#include <algorithm>
#include <cstring>

#include "Conexion.h"
#include "Monitor_Serie.h"
#include "Progreso.h"
#include "Reloj.h"

namespace {

uint8_t Xor(const uint8_t* bytes, size_t n) {
  uint8_t x = 0;
  for (size_t i = 0; i < n; ++i) x ^= bytes[i];
  return x;
}

// Sends one frame after throwing away what was waiting; gives the time it went out. A failed
// write is not reported here: it shows as a missing answer.
int64_t Enviar_Trama(const uint8_t* trama, uint32_t n) {
  // Dropping input first keeps a late byte from an earlier frame from passing as this frame's
  // acknowledgement; the clock starts before the write.
  Conexion->Puerto->Descartar_Entrada();
  const int64_t inicio = Milisegundos_Ahora();
  Conexion->Enviar_Trama_Escritura(trama, n);
  return inicio;
}

// True only when the expected byte comes within limite_ms of `inicio`.
bool Confirmada(uint8_t esperado, int64_t inicio, int limite_ms) {
  uint8_t respuesta = 0;
  return Conexion->Puerto->Esperar_Byte(respuesta, inicio, limite_ms) && respuesta == esperado;
}

bool Hay_Puerto() { return Conexion && Conexion->Puerto; }

// Big-endian: 0x000180 gives 00 01 80.
void Poner_Tres_Bytes(uint8_t* destino, uint32_t valor) {
  destino[0] = uint8_t(valor >> 16);
  destino[1] = uint8_t(valor >> 8);
  destino[2] = uint8_t(valor);
}

}  // namespace

Trama_Bloque Construir_Trama_Bloque(const uint8_t* imagen, uint32_t offset) {
  Trama_Bloque t{};
  t[0] = Byte_Bloque;
  Poner_Tres_Bytes(&t[1], offset);
  std::memcpy(&t[4], imagen + offset, Tam_Bloque);
  // The checksum covers the offset and the data, not the 0x5A lead byte.
  t[132] = Xor(&t[1], 131);
  return t;
}

Trama_Fin Construir_Trama_Fin(const uint8_t* imagen, uint32_t longitud, uint8_t banco,
                              uint16_t offset_destino) {
  Trama_Fin t{};
  t[0] = Byte_Fin;
  // Bytes 1 to 3 stay zero; the last XOR covers bytes 1 to 10.
  Poner_Tres_Bytes(&t[4], longitud);
  t[7] = banco;
  t[8] = uint8_t(offset_destino >> 8);
  t[9] = uint8_t(offset_destino);
  // XOR of the image's first longitud bytes, not of the blocks' rounded length.
  t[10] = Xor(imagen, longitud);
  t[11] = Xor(&t[1], 10);
  return t;
}

uint32_t Leer_Resto_Imagen(std::FILE* flujo, uint8_t* imagen) {
  std::memset(imagen, Relleno_Imagen, Tam_Imagen);
  uint32_t n = 0;
  // The read that finds the end is stored too (its EOF value becomes 0xFF): the meter's images
  // count that closing byte.
  while (!std::feof(flujo) && n < Tam_Imagen) imagen[n++] = uint8_t(std::fgetc(flujo));
  // An empty stream gives 1; a stream of exactly 0x20000 bytes stops before its end is found and
  // gives Tam_Imagen.
  return n;
}

uint32_t Leer_Imagen(std::FILE* flujo, uint8_t* imagen) {
  std::rewind(flujo);
  return Leer_Resto_Imagen(flujo, imagen);
}

bool Enviar_Bloques_Imagen(const uint8_t* imagen, uint32_t longitud, const std::string& texto) {
  Progreso_Transferencia& progreso = Progreso(Ventana_Transferencia::Progreso);
  progreso.Iniciar({.Titulo = texto,
                    .Texto = texto,
                    .Maximo = int(longitud),
                    .Cancelable = false,
                    .Anclaje = Anclaje_Progreso::Principal});
  // Longitud 300 sends blocks at 0, 128 and 256, the last carrying 84 bytes past the length, and
  // moves the bar to 128, 256 and 300.
  for (uint32_t enviados = 0; enviados < longitud;) {
    const Trama_Bloque trama = Construir_Trama_Bloque(imagen, enviados);
    if (!Hay_Puerto()) {
      progreso.Cerrar();
      return false;
    }
    const int64_t inicio = Enviar_Trama(trama.data(), Tam_Trama_Bloque);
    enviados += Tam_Bloque;
    // Moved before the acknowledgement wait, so a refused block still shows as sent.
    progreso.Avanzar(int(std::min(enviados, longitud)));
    if (!Confirmada(Confirmacion_Bloque, inicio, Espera_Bloque_Ms)) {
      progreso.Cerrar();
      return false;
    }
  }
  progreso.Cerrar();
  return true;
}

bool Enviar_Fin_Imagen(const uint8_t* imagen, uint32_t longitud, uint8_t banco,
                       uint16_t offset_destino) {
  // No progress window here; a missing port gives false without sending.
  if (!Hay_Puerto()) return false;
  const Trama_Fin trama = Construir_Trama_Fin(imagen, longitud, banco, offset_destino);
  const int64_t inicio = Enviar_Trama(trama.data(), Tam_Trama_Fin);
  return Confirmada(Confirmacion_Fin, inicio, Espera_Fin_Ms);
}
