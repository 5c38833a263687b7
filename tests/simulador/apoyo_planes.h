// Plan sets for the tests, built byte by byte from the layouts of the meter's plan area and of the
// files (independently of the store's own layout code), with temporary files and folders.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Datalogs_planes.h"

using Bytes = std::vector<uint8_t>;

struct Canal_Prueba {
  uint32_t frecuencia;
  std::string nombre;
  uint8_t alimentacion;
  uint16_t ancho_banda;
  uint8_t orden;
  uint8_t reservado[5];
};

struct Plan_Prueba {
  uint16_t indicadores;
  std::string nombre;
  uint32_t direccion;
  std::vector<Canal_Prueba> canales;
  uint8_t reservado[2];
};

struct Conjunto_Prueba {
  uint16_t version = 0;
  uint8_t zona = 0;
  std::vector<Plan_Prueba> planes;

  Bytes Cabecera() const;         // 16 bytes: count and version big-endian, region, zeros
  Bytes Registro_Plan(size_t i) const;
  Bytes Registros_Planes() const;
  Bytes Registros_Canales() const;  // all channels, plan after plan
};

Bytes Bytes_Canal(const Canal_Prueba& c);
Bytes Bytes_Identidad(const std::string& fecha, const std::string& hora, const std::string& modelo,
                      const std::string& firmware, const std::string& id);
Bytes Texto_Bytes(const std::string& texto);
Bytes operator+(Bytes a, const Bytes& b);
uint16_t Leer16_BE(const Bytes& b, size_t pos);
uint32_t Leer32_LE(const Bytes& b, size_t pos);

// Small sets: two terrestrial plans in bank 0x1E and a satellite plan in bank 0x1F.
Conjunto_Prueba Conjunto_Dos_Bancos();
// `n` channels with frequencies from `base` in steps of 8000 kHz, named "C<i>".
std::vector<Canal_Prueba> Canales_Prueba(size_t n, uint32_t base = 474000);

// Gives every plan the channel address the meter would: blocks in plan order from 0x1E0590, the
// first one that would end past 0x1EFFFF moved to 0x1F0000 with the later ones after it.
void Disponer_Direcciones(Conjunto_Prueba& conjunto);
// The set as the plan upload sends it in one stream ("Planes.TMP", the update service's and the
// included plan sets): the header, the 64 plan places, then every channel block at its address
// counted from 0x1E0000 (0xFF where nothing lies). The addresses must be laid out already.
Bytes Imagen_Area_Planes(const Conjunto_Prueba& conjunto);
// A whole channel-plan file (.C7X): magic, identity header, then the set.
Bytes Bytes_C7X(const Conjunto_Prueba& conjunto, const Bytes& identidad);

// A store holding the set exactly as its bytes say (through a .C7X file).
std::unique_ptr<TDatalogs_planes> Store_De(const Conjunto_Prueba& conjunto);
std::unique_ptr<TDatalogs_planes> Store_Vacio();

// A fresh temporary folder, removed with the object; it is the data folder while it lives.
class Carpeta_Temporal {
 public:
  Carpeta_Temporal();
  ~Carpeta_Temporal();
  std::string Ruta(const std::string& nombre) const { return ruta_ + "/" + nombre; }

 private:
  std::string ruta_;
  std::string anterior_;  // the data folder it replaces
  bool habia_anterior_ = false;
};

Bytes Leer_Fichero(const std::string& ruta);
void Escribir_Fichero(const std::string& ruta, const Bytes& bytes);
// An open read-only FILE over a copy of the bytes.
std::FILE* Abrir_Bytes(const Bytes& bytes);

// The store's tables and counts as they stand, to compare two stores.
std::string Volcado(const TDatalogs_planes& store);
// Empty when the store keeps its invariants: terrestrial plans first, plan numbers equal to their
// places, totals equal to the counts, addresses laid out from 0x1E0590 with the bank rule.
std::string Incoherencias(const TDatalogs_planes& store);
