// The channel-plan store: one set of plans as the meter keeps them, its download, its edits, the
// meter image for the plan upload, the channel-plan file (.C7X) and the plan part of the
// memories-and-macros and backup files.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Identidad.h"

class Memoria_Medidor;

#pragma pack(push, 1)
// A plan record, 22 bytes; the fields hold the meter record's bytes one for one.
struct Tipo_Plan {
  uint16_t Num_Canales;  // channels of the plan
  uint16_t Indicadores;  // bit 1 satellite; bit 0 set on the plans that Anhadir_Plan adds
  uint8_t Numero;        // the plan's place in the table, from 0
  uint8_t Reservado[2];
  char Nombre[11];       // up to 11 characters, zero-padded; no terminator when full
  uint32_t Direccion;    // meter address (bank × 0x10000 + offset) of the first channel record
};

// A channel record, 26 bytes.
struct Tipo_Canal {
  uint32_t Frecuencia;   // kHz
  char Nombre[13];       // up to 13 characters, zero-padded; no terminator when full
  uint8_t Alimentacion;  // powering code 0 to 6
  uint16_t Ancho_Banda;  // kHz
  uint8_t Orden;         // place in the plan, from 0
  uint8_t Reservado[5];  // carried unchanged; the last two are the analogue offset
};
#pragma pack(pop)

static_assert(sizeof(Tipo_Plan) == 22, "plan record is 22 bytes");
static_assert(sizeof(Tipo_Canal) == 26, "channel record is 26 bytes");

class TDatalogs_planes {
 public:
  static constexpr uint32_t Max_Planes = 200;
  static constexpr uint32_t Max_Canales = 5000;
  static constexpr uint32_t Planes_Imagen = 64;             // plan places in the meter image
  static constexpr uint32_t Direccion_Canales = 0x1E0590;   // first channel record in bank 0x1E
  static constexpr uint32_t Direccion_Banco_1F = 0x1F0000;  // channel blocks that do not fit

  TDatalogs_planes();

  uint32_t Bytes_Leidos = 0;
  uint32_t Num_Planes = 0;
  std::string Version;  // "0.00"; always the text of Valor_Version
  uint32_t Num_Canales = 0;
  uint8_t Zona = 0;
  Tipo_Plan Tabla_Planes[Max_Planes] = {};
  Tipo_Canal Tabla_Canales[Max_Canales] = {};
  std::string Marca_Fichero;  // "Q7X PLANESCANALES1"
  uint32_t Planes_Terrestres = 0;
  uint32_t Canales_Terrestres = 0;
  uint32_t Planes_Satelite = 0;
  uint32_t Canales_Satelite = 0;
  Tipo_Identidad Identidad;
  // The plan-table version exactly as the header carries it (× 100); written back unchanged.
  uint16_t Valor_Version = 0;
  // Edits accepted since the store was made (adds, deletions and rewrites of plans and channels;
  // a re-sort is none): a window tells by it whether an action changed its set.
  uint32_t Ediciones = 0;

  // Sets Valor_Version and its text Version.
  void Poner_Version(uint16_t valor);
  // Index in Tabla_Canales of the first channel of `plan`: the channel counts of the plans before.
  uint32_t Indice_Primer_Canal(uint32_t plan) const;
  // Channel `canal` of plan `plan` (both from 0); null when the store holds no such channel.
  const Tipo_Canal* Canal_Plan(uint32_t plan, uint32_t canal) const;
  // Lays out every plan's Direccion again: from 0x1E0590, blocks in table order; the first block
  // that would end after 0x1EFFFF starts at 0x1F0000 and the later ones follow it. Every edit
  // calls it.
  void Disponer_Direcciones();

  // Download from the connected meter (global Conexion).
  bool Descargar();
  // The same from any memory (tests and the fuzz targets serve an image directly).
  bool Descargar(Memoria_Medidor& memoria);
  bool Leer_Cabecera();
  bool Leer_Planes();
  bool Leer_Canales();

  // Edits. Band 0 terrestrial, 1 satellite; indexes from 0. Results 1, or 0 when refused.
  int Anhadir_Plan(int banda, const std::string& nombre);
  int Anhadir_Canal(int banda, int plan, const std::string& nombre, uint32_t frecuencia,
                    uint8_t alimentacion, uint16_t ancho_banda, int indice = 0,
                    int plan_orden = 0);
  int Borrar_Canal(int banda, int plan, int canal);
  int Editar_Canal(int banda, int plan, int canal, uint32_t frecuencia, const std::string& nombre,
                   uint8_t alimentacion, uint16_t ancho_banda);
  int Borrar_Plan(int banda, int plan);
  int Ordenar_Canales(int plan);
  void Intercambia_Canales(int a, int b);

  // The meter image of the set for the plan upload: the header, the 64 plan places and the
  // channels of bank 0x1E in `primera`; in `segunda` the channels that reach bank 0x1F (empty when
  // none do). False, both empty, when the set does not fit (more than 64 plans, channels beyond
  // bank 0x1F).
  bool Imagen_Planes(std::vector<uint8_t>& primera, std::vector<uint8_t>& segunda) const;
  // Writes that image as "Planes.TMP" (and "Planes2.TMP" for the second part) in the data folder:
  // 1 or 2 files written, 0 when refused (the set does not fit, or a file cannot be created).
  int Exportar_Planes_TMP();

  // Channel-plan file (.C7X). The files are judged against `medidor`, the identity text of the
  // meter last identified (empty when none has been): a file of another model is refused.
  int Guardar_Fichero(const std::string& nombre);
  int Abrir_Fichero(const std::string& nombre, const std::string& medidor);
  // Head checks on an open file: 1 or 0 accepted, 254 refused, -1 shorter than 68 bytes.
  // Comprobar_Edicion judges the magic by the meter's edition only: with no meter identified any
  // magic is taken (a backup's too), and a magic without the edition of the meter's is refused.
  int Comprobar_Cabecera(std::FILE* fichero, const std::string& medidor);
  int Comprobar_Edicion(std::FILE* fichero, const std::string& medidor);
  // Plan part of an open file: 1 (header) or 0 (records), -1 on a short read or counts that do
  // not fit the store.
  int Leer_Cabecera_Fichero(std::FILE* fichero);
  int Leer_Planes_Fichero(std::FILE* fichero);
  int Leer_Canales_Fichero(std::FILE* fichero);
  int Saltar_Planes_Vacios(std::FILE* fichero);

  // Memories-and-macros and backup head. Flag 1: magic by the model's edition; 0: plan-file magic.
  // The bytes are empty when the set has more plans than the head has room for.
  std::vector<uint8_t> Bytes_Planes_MemosMacros(uint8_t edicion) const;
  // The head alone as a whole file: 1 written, 0 not.
  int Guardar_Planes_MemosMacros(const std::string& nombre, uint8_t edicion);
  // Kind 0: plan-file head; 1: memories-and-macros head. -2 refused, -1 cut short, else >= 0; the
  // file stays open after the channel records.
  int Abrir_Fichero_MemosMacros(std::FILE* fichero, int tipo, const std::string& medidor);

 private:
  void Contar_Bandas();
  // The memory the download reads: the one given to Descargar, else the connection's.
  Memoria_Medidor& Memoria() const;
  Memoria_Medidor* memoria_ = nullptr;
};
