// Data-log fixtures built in code from the byte layouts: the meter's data-log memory (segments
// from bank 0x24 offset 0x400 and the allocation map) and the .Q7X file.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Memoria_Medidor.h"

struct Canal_Log_Prueba {
  uint8_t indicadores = 0;
  uint8_t tipo = 0;
  uint32_t frecuencia = 0;  // bit 0 of indicadores set
  uint8_t canal = 0;        // bit 0 clear: channel and plan numbers
  uint8_t plan = 0;
  std::array<uint8_t, 10> config{};
};

// A channel given by its frequency (kHz), as the meter stores one of a frequency plan.
inline Canal_Log_Prueba Canal(uint8_t tipo, uint32_t khz, std::array<uint8_t, 10> config = {}) {
  Canal_Log_Prueba c;
  c.indicadores = 0x01;
  c.tipo = tipo;
  c.frecuencia = khz;
  c.config = config;
  return c;
}

struct Toma_Log_Prueba {
  std::string nombre;               // 4 characters in the meter
  std::vector<uint16_t> palabras;   // the channels' words, in channel order
  std::array<uint16_t, 3> fecha{};  // written when bit 1 of the segment's indicadores is set
  int32_t latitud = 0;              // written when bit 0 is set
  int32_t longitud = 0;
};

struct Segmento_Log_Prueba {
  std::string nombre1, nombre2;  // meter: 8 characters each (bytes 8-15 and 0-7)
  uint8_t mes = 0, anho = 0, dia = 0, hora = 0, minuto = 0;
  uint8_t clase = 0, indicadores = 0, reservado = 0;
  std::vector<Canal_Log_Prueba> canales;
  std::vector<Toma_Log_Prueba> tomas;
};

// Distinct, recognisable words: semilla * 0x100 + i.
std::vector<uint16_t> Palabras_Serie(size_t n, uint16_t semilla);

// The segments as the meter lays them out from a 32-byte boundary, each padded to the next one.
std::vector<uint8_t> Imagen_Medidor(const std::vector<Segmento_Log_Prueba>& segmentos);
// 1020 bytes of allocation map with `bloques` cleared bits (blocks in use), spread over the map.
std::vector<uint8_t> Mapa_Ocupacion(uint32_t bloques);

// A meter memory from bank 0x24 on: the allocation map at offset 4 and the image at 0x400.
class Memoria_Logs_Prueba : public Memoria_Medidor {
 public:
  Memoria_Logs_Prueba(const std::vector<uint8_t>& imagen, std::string version = "1.30.00001");
  bool Leer_Memoria(uint16_t offset, uint8_t* destino, uint8_t banco, uint16_t n) override;
  std::string Version_Medidor() override { return version_; }
  std::string Version_Limite() override { return "1.24.00001"; }

  struct Peticion {
    uint8_t banco;
    uint16_t offset;
    uint16_t bytes;
  };
  std::vector<Peticion> peticiones;
  int fallar_en = -1;  // 0-based request that fails
  std::vector<uint8_t> memoria;  // linear from bank 0x24 offset 0

 private:
  std::string version_;
};

// The .Q7X file from the layout.
struct Fichero_Logs_Prueba {
  std::string magia = "Q7X DATALOG2";
  std::string fecha, hora, modelo, firmware, identificador;
  std::vector<uint8_t> Cabecera() const;
};
inline Fichero_Logs_Prueba Con_Magia(const std::string& magia) {
  Fichero_Logs_Prueba f;
  f.magia = magia;
  return f;
}
void Anhadir_U16(std::vector<uint8_t>& v, uint16_t x);
void Anhadir_U32(std::vector<uint8_t>& v, uint32_t x);
void Anhadir_Texto(std::vector<uint8_t>& v, const std::string& texto, size_t ancho);
// A 72-byte segment header of the file.
void Anhadir_Cabecera_Log(std::vector<uint8_t>& v, const std::string& nombre1,
                          const std::string& nombre2, uint8_t indicadores, uint16_t canales,
                          uint16_t tomas, uint8_t mes = 0, uint8_t anho = 0, uint8_t dia = 0,
                          uint8_t hora = 0, uint8_t minuto = 0, uint8_t clase = 0,
                          uint8_t reservado = 0);
// A 76-byte channel record of the file.
void Anhadir_Canal_Fichero(std::vector<uint8_t>& v, uint8_t indicadores, uint8_t tipo,
                           uint32_t frecuencia, const std::string& nombre_canal,
                           const std::string& nombre_plan, const std::array<uint8_t, 10>& config);

// A version-2 data-log file of `n` one-outlet logs named "LOG1", "LOG2", ...
std::vector<uint8_t> Fichero_Logs_Ejemplo(int n);
// The 15 name words of an outlet block: 30 characters, two per word, the first in the low byte.
std::vector<uint16_t> Nombre_Bloque(const std::string& nombre);
// A data-log file holding the segments after `cabecera` (whose magic says the version). Version 2
// gives each outlet its 15 name words, version 1 its 4 name bytes. Channels given by frequency
// carry no names; the others take theirs from `nombres` (channel, plan) in order.
std::vector<uint8_t> Fichero_Logs_De(const Fichero_Logs_Prueba& cabecera,
                                     const std::vector<Segmento_Log_Prueba>& segmentos,
                                     const std::vector<std::pair<std::string, std::string>>& nombres = {});

std::string Fichero_Temporal(const std::string& nombre);
void Escribir_Bytes_Fichero(const std::string& ruta, const std::vector<uint8_t>& datos);
std::vector<uint8_t> Leer_Bytes_Fichero(const std::string& ruta);
