// The two user antenna-factor tables as sent to the meter's configuration bank.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr uint16_t Direccion_Antenas = 2048;  // table n at 2048 + 128 × n
constexpr uint16_t Separacion_Antenas = 128;
constexpr int Num_Antenas = 2;
constexpr int Tam_Datos_Antena = 80;  // 20 points: K in tenths, then MHz, both u16 little-endian
// Length bytes that give a frame of at most 252 bytes and still hold the record's fixed parts.
constexpr int Max_Longitud_Antena = 245;
constexpr int Min_Longitud_Antena = 15;

constexpr int Puntos_Antena = 20;  // points of one table
constexpr uint8_t Longitud_Tabla_Antena = 95;
constexpr uint8_t Tipo_Tabla_Antena = 1;

struct Tantena {
  uint8_t Longitud = 0;  // record length; the antenna window sets 95
  uint8_t Tipo = 0;      // record type; the antenna window sets 1
  std::string Nombre;    // at most 8 characters
  uint8_t Datos[Tam_Datos_Antena] = {};
};

// A user table as the antenna window sends it: length 95, type 1, the name, and for each point
// its K in tenths and its frequency in MHz, each low byte first.
Tantena Tabla_Antena(const std::string& nombre, const uint16_t (&frecuencias)[Puntos_Antena],
                     const uint16_t (&k)[Puntos_Antena]);

class TAntenas {
 public:
  // Writes both tables as configuration records, pausing 5 s after each. False when a length
  // byte cannot make a valid frame or a write fails; a table before it is already in the meter.
  bool Cargar(const Tantena (&imagen)[Num_Antenas]);

  // The record of one table: 0xBA, length, 0, type, 9 name bytes, the data, 0xCA, XOR; as many
  // bytes as the length byte says (the 80 data bytes when it is 95). Empty when it cannot be built.
  static std::vector<uint8_t> Registro_Antena(const Tantena& antena);

  Tantena Antena[Num_Antenas];
};
