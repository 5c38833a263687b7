// The memories store: byte images of the meter's 1024 memories, 128 macros and their two
// occupancy tables; their downloads, the staging files of their uploads, the uploads themselves,
// and the parts they add after the head of a memories-and-macros (.M7X) or backup (.B7X) file.
//
// The store only moves images. What the bytes inside a memory or macro mean is the memories
// window's business; the one exception is the plan-number correction of Descargar_Memorias.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#pragma pack(push, 1)
// One memory: the 64 bytes of its slot, multi-byte values low byte first as in the meter.
struct Tipo_Memoria {
  char Nombre[8];             // the characters before the first zero byte
  uint16_t Id;                // the id by which macros name the memory
  uint32_t Frecuencia;        // kHz
  uint8_t Canal;              // channel within the plan, from 0
  uint8_t Plan;               // plan number, from 0
  uint8_t Medida;             // measurement type (128 added for the digital types)
  uint8_t Visualizacion;
  uint8_t Sintonia;           // bit 0: tuned by frequency; bit 1: terrestrial band
  uint8_t Parametros_Medida;
  uint8_t Reservado;
  uint8_t Parametros[43];
};

// One macro: the 512 bytes of its slot.
struct Tipo_Macro {
  char Nombre[8];
  uint8_t Id;
  uint8_t Num_Memorias;       // members, at most 250
  uint16_t Memorias[250];     // member memory ids
  uint8_t Reservado[2];
};
#pragma pack(pop)

static_assert(sizeof(Tipo_Memoria) == 64, "a memory slot is 64 bytes");
static_assert(sizeof(Tipo_Macro) == 512, "a macro slot is 512 bytes");

// Localised texts of the uploads, looked up by the TDatalogs_memos constructor.
extern std::string Texto_Cargando_Memorias;
extern std::string Texto_Cargando_Tabla;
extern std::string Texto_Cargando_Macros;
extern std::string Texto_Memoria_Excedida;

class TDatalogs_memos {
 public:
  static constexpr uint32_t Num_Slots_Memorias = 1024;
  static constexpr uint32_t Tam_Memoria = 64;
  static constexpr uint32_t Num_Slots_Macros = 128;
  static constexpr uint32_t Tam_Macro = 512;
  static constexpr uint32_t Tam_Imagen_Memorias = Num_Slots_Memorias * Tam_Memoria;  // 65536
  static constexpr uint32_t Tam_Imagen_Macros = Num_Slots_Macros * Tam_Macro;        // 65536
  static constexpr uint32_t Tam_Tabla = 1024;
  // Entries of the macro table that a download fills, and that files and uploads carry.
  static constexpr uint32_t Entradas_Macros_Descarga = 512;
  static constexpr uint32_t Entradas_Macros_Fichero = 128;
  // An image upload takes at most 65534 bytes, and the image counts one byte more than the stream:
  // so the memories and macros go out, and into the files, without their last 3 bytes.
  static constexpr uint32_t Tam_Parte_Imagen = 65533;
  static constexpr uint32_t Tam_Parte_Tablas = Tam_Tabla + Entradas_Macros_Fichero;  // 1152

  // Meter areas.
  static constexpr uint8_t Banco_Memorias = 0x20;
  static constexpr uint8_t Banco_Macros = 0x21;
  static constexpr uint8_t Banco_Tablas = 1;
  static constexpr uint16_t Offset_Tabla_Memorias = 0x87D2;
  static constexpr uint16_t Offset_Tabla_Macros = 0x8C38;
  static constexpr uint16_t Offset_Subida_Tablas = 0x8000;  // the memory count; the table image starts here

  TDatalogs_memos();
  TDatalogs_memos(const TDatalogs_memos&) = delete;
  TDatalogs_memos& operator=(const TDatalogs_memos&) = delete;

  uint8_t Imagen_Subida[0x20000];  // work image of the uploads, rebuilt by each of them
  uint8_t Imagen_Memorias[Tam_Imagen_Memorias];
  uint8_t Tabla_Memorias[Tam_Tabla];  // one byte per memory slot: bit 0 clear = in use
  uint8_t Imagen_Macros[Tam_Imagen_Macros];
  uint8_t Tabla_Macros[Tam_Tabla];    // one byte per macro slot: bit 0 clear = in use
  int Memorias_Usadas = 0;            // as last counted by a table download or a tables part
  int Macros_Usadas = 0;

  // A slot as a record, and back (bytes copied one for one, values low byte first).
  Tipo_Memoria Memoria(uint32_t slot) const;
  void Poner_Memoria(uint32_t slot, const Tipo_Memoria& memoria);
  Tipo_Macro Macro(uint32_t slot) const;
  void Poner_Macro(uint32_t slot, const Tipo_Macro& macro);

  // Downloads from the connected meter (global Conexion). A failed read stops the download; the
  // slots read before it keep their new contents.
  bool Descargar_Imagen_Memorias();
  // As above, with the memories tuned to plans the meter no longer has turned to frequency mode.
  bool Descargar_Memorias();
  // Memories, or macros, in use; -1 when the read failed.
  int Descargar_Tabla_Memorias();
  int Descargar_Tabla_Macros();
  bool Descargar_Macros();

  // Staging files of the uploads in the data folder: "Memos.TMP", "Tabla.TMP", "Macros.TMP".
  // False when the file could not be written in full.
  bool Guardar_Memos_TMP();
  bool Guardar_Tabla_TMP();
  bool Guardar_Macros_TMP();

  // Uploads of an open binary stream of the matching staging file; the caller closes it. True when
  // every block and the commit were acknowledged. A null stream gives false silently.
  bool Cargar_Memorias(std::FILE* flujo);
  bool Cargar_Tabla(std::FILE* flujo);
  bool Cargar_Macros(std::FILE* flujo);
  // Empties the meter's memories: a commit of length 0 to bank 0x20, no block before it.
  bool Enviar_Fin_Memorias_Vacio();

  // The senders of each area, given the image and its length.
  bool Enviar_Bloques_Memorias(const uint8_t* imagen, uint32_t longitud);
  bool Enviar_Fin_Memorias(const uint8_t* imagen, uint32_t longitud);
  bool Enviar_Bloques_Tabla(const uint8_t* imagen, uint32_t longitud);
  bool Enviar_Fin_Tabla(const uint8_t* imagen, uint32_t longitud);
  bool Enviar_Bloques_Macros(const uint8_t* imagen, uint32_t longitud);
  bool Enviar_Fin_Macros(const uint8_t* imagen, uint32_t longitud);

  // Container parts, which follow the head in the order tables, memories, macros. A file is
  // written whole or not at all, so the parts are bytes that the writer of the whole file joins.
  std::string Parte_Tablas() const;
  std::string Parte_Memorias() const;
  std::string Parte_Macros() const;
  // Container parts read on from an open file, in the same order. The tables and memories parts
  // give 1, or -1 when the file ends inside them (the store is then left as it was); the macros
  // part takes whatever the file still holds, up to a whole image, and always gives 1.
  int Leer_Tablas_Fichero(std::FILE* fichero);
  int Leer_Memorias_Fichero(std::FILE* fichero);
  int Leer_Macros_Fichero(std::FILE* fichero);

  // The table-upload image built from a "Tabla.TMP" stream into Imagen_Subida: the memory count,
  // the memory table, the macro count and the macro entries at their places from bank 1's 0x8000.
  // Gives the image length (3257 for a 1152-byte stream), 0x20000 when the stream did not fit.
  uint32_t Construir_Imagen_Tabla(std::FILE* flujo);

 private:
  // Reads `num` slots of `tam` bytes from bank `banco` into `imagen`, one read a slot, showing the
  // reading window; memories slots get the plan-number correction when `corregir`.
  bool Descargar_Slots(uint8_t banco, uint32_t num, uint32_t tam, uint8_t* imagen, bool corregir);
  // False, after its messages, for an upload image too long for one area.
  bool Longitud_Aceptada(uint32_t longitud) const;
};

// The plan-number correction of one 64-byte memory slot, given the meter's terrestrial plans
// without (n0) and with (n1) flag bit 0: a memory tuned by plan and channel whose plan number is
// n0 or more is turned to frequency mode, channel 0, plan n0 (or n0 + n1 when it was past both).
void Corregir_Plan_Memoria(uint8_t* slot, int n0, int n1);
