// Image uploads into the meter: an image goes out in numbered 128-byte blocks, each acknowledged
// by the meter, then a commit frame tells the meter where to store it. Used by the channel-plan
// upload (TPlanes) and by the memories, tables and macros uploads.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

constexpr uint8_t Byte_Bloque = 0x5A;             // "Z"
constexpr uint8_t Byte_Fin = 0x5B;                // "["
constexpr uint8_t Confirmacion_Bloque = 0xA5;
constexpr uint8_t Confirmacion_Fin = 0xB5;
constexpr uint32_t Tam_Bloque = 128;
constexpr uint32_t Tam_Trama_Bloque = 133;
constexpr uint32_t Tam_Trama_Fin = 12;
constexpr int Espera_Bloque_Ms = 2000;
constexpr int Espera_Fin_Ms = 20000;
// Every image buffer is this large and filled with 0xFF; a stream that fills it did not fit.
constexpr uint32_t Tam_Imagen = 0x20000;
constexpr uint8_t Relleno_Imagen = 0xFF;
// The largest staging file an upload reads: what one image buffer holds. A longer one could only
// fill the buffer as that one does, so it is refused before it is read.
constexpr size_t Max_Bytes_Temporal = Tam_Imagen;

using Trama_Bloque = std::array<uint8_t, Tam_Trama_Bloque>;
using Trama_Fin = std::array<uint8_t, Tam_Trama_Fin>;

// The block frame for the 128 image bytes at `offset` (the image must hold offset + 128 bytes).
Trama_Bloque Construir_Trama_Bloque(const uint8_t* imagen, uint32_t offset);
// The commit frame: store `longitud` bytes of the blocks at banco:offset_destino.
Trama_Fin Construir_Trama_Fin(const uint8_t* imagen, uint32_t longitud, uint8_t banco,
                              uint16_t offset_destino);

// Reads the stream from its start into the image (Tam_Imagen bytes, refilled with 0xFF) up to and
// including the read that finds the end, whose end-of-file value is stored as 0xFF. Result: the
// bytes stored, the stream's length plus one, or Tam_Imagen when the stream did not fit.
uint32_t Leer_Imagen(std::FILE* flujo, uint8_t* imagen);
// The same rule from the stream's current position, without rewinding.
uint32_t Leer_Resto_Imagen(std::FILE* flujo, uint8_t* imagen);

// Sends the blocks of the first `longitud` bytes of the image, showing the shared progress window
// with `texto`. True when the meter acknowledged every block; the first bad, late or missing
// acknowledgement ends the upload. The image must hold longitud rounded up to 128 bytes.
bool Enviar_Bloques_Imagen(const uint8_t* imagen, uint32_t longitud, const std::string& texto);
// Sends the commit frame and waits up to 20 s for its acknowledgement.
bool Enviar_Fin_Imagen(const uint8_t* imagen, uint32_t longitud, uint8_t banco,
                       uint16_t offset_destino);
