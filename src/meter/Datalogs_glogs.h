// The graph-log store: the graph logs and graphs of one meter or one .G7X file, the download
// from the meter's graph-log and graph areas, the interpretation of the meter's slots, the
// sorts, and the unpacking of a graph's 12-bit trace for the windows.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Identidad.h"

class Memoria_Medidor;

constexpr int Max_GLogs = 250;
constexpr int Max_Graficas = 315;
constexpr int Max_Claves = 250;
constexpr int Bytes_Traza = 768;      // 256 groups of three bytes
constexpr int Muestras_Traza = 512;   // two 12-bit samples per group
constexpr int Graficas_Constelacion = 12;
constexpr size_t Tam_Muestras_Constelacion = Graficas_Constelacion * Bytes_Traza * 4;  // 36864
constexpr uint8_t Fin_Claves = 0xFF;

// The largest graph-log file: a full meter's 250 graph logs and 315 graphs as version-2 records
// (285 and 914 bytes) behind the 70-byte head. 359,230 bytes.
constexpr size_t Tam_Maximo_Fichero_GLogs = 70 + size_t{Max_GLogs} * 285 + size_t{Max_Graficas} * 914;

// The meter's graph-log and graph areas. Addresses run on across banks.
constexpr uint8_t Banco_GLogs = 0x28;
constexpr uint8_t Banco_Graficas = 0x29;
constexpr uint16_t Inicio_Slots_GLogs = 0x24;
constexpr uint16_t Inicio_Slots_Graficas = 0x40;
constexpr int Tam_Mapa_GLogs = 32;
constexpr int Tam_Mapa_Graficas = 40;
constexpr int Tam_Slot_GLog = 262;
constexpr int Tam_Slot_Grafica = 832;
constexpr int Tam_Ajustes = 10;  // slot bytes 20-29 and the .G7X settings field
constexpr size_t Tam_Imagen_GLogs = 5 * 0x10000;  // banks 0x28 to 0x2C

// `Clase_Grafica`: 0 and 10 spectrum, 1 spectrum with maximum hold, 2 zoom, 3 no settings,
// 4 constellation, 5 a layout of its own, 6 and 9 echoes, 7 MER by carrier, 8 with hold.
bool Es_Espectro(uint8_t clase);     // 0, 1, 2, 10
bool Tiene_Ajustes(uint8_t clase);   // all but 3 and kinds above 10
bool Tiene_Retencion(uint8_t clase); // 1, 2, 8: a hold trace in the next place

// The settings of a graph; only the member of the graph's kind means anything.
struct Ajustes_Espectro {  // kinds 0, 1, 2, 10
  uint16_t Span = 0;
  uint16_t Ancho_Resolucion = 0;
  uint16_t Valor3 = 0;
  uint8_t Nivel_Referencia = 0;
  uint16_t Valor4 = 0;
  uint8_t Escala = 0;  // low nibble: dB per division
};
struct Ajustes_Constelacion {  // kind 4
  uint8_t Valor1 = 0;
  uint8_t Valor2 = 0;
  uint16_t Valor3 = 0;
  uint8_t Valor4 = 0;
  uint8_t Valor5 = 0;
  uint8_t Bytes[4] = {};
};
struct Ajustes_Clase5 {  // kind 5
  uint16_t Valor1 = 0;
  uint8_t Valor2 = 0;
  uint8_t Bytes[7] = {};
};
struct Ajustes_Ecos {  // kinds 6, 9
  uint8_t Bytes[4] = {};
  uint16_t Valores[3] = {};
};
struct Ajustes_MER {  // kinds 7, 8
  uint8_t Valor1 = 0;
  uint8_t Valor2 = 0;
  uint16_t Valores[4] = {};
};
struct Tipo_Ajustes {
  Ajustes_Espectro Espectro;
  Ajustes_Constelacion Constelacion;
  Ajustes_Clase5 Clase5;
  Ajustes_Ecos Ecos;
  Ajustes_MER MER;
};

// The ten settings bytes in slot order (16-bit values least significant byte first) and the
// block of a kind, both ways. A kind without settings reads nothing and writes ten 0xFF.
void Ajustes_De_Bytes(uint8_t clase, const uint8_t bytes[Tam_Ajustes], Tipo_Ajustes& ajustes);
void Ajustes_A_Bytes(uint8_t clase, const Tipo_Ajustes& ajustes, uint8_t bytes[Tam_Ajustes]);
// Copies the member of the kind; a kind without settings leaves the destination alone.
void Copiar_Ajustes(uint8_t clase, const Tipo_Ajustes& origen, Tipo_Ajustes& destino);

// One graph log.
struct Tipo_GLog {
  char Nombre[30] = {};
  uint8_t Atributo = 0;
  uint8_t Datos[3] = {};
  uint8_t Claves[Max_Claves] = {};  // the list ends at the first 0xFF
};
// Keys before the first 0xFF (250 for a full list).
int Numero_Claves(const Tipo_GLog& glog);

// One graph as taken from a meter slot (or, for its trace, from a file).
struct Tipo_Grafica_Medidor {
  char Nombre[30] = {};
  uint8_t Clave = 0;
  uint8_t Clase = 0;  // bit 7: the graph carries a GPS position
  uint8_t Indicadores = 0;
  uint8_t Reservado[5] = {};
  uint8_t Frecuencia[4] = {};  // with flags bit 6: plan index, channel index
  Tipo_Ajustes Ajustes;
  uint8_t Datos_Medida[12] = {};
  uint8_t Datos_Extra[22] = {};
  uint8_t Traza[Bytes_Traza] = {};
};

// One graph as the windows use it, and the record that `Obtener_Grafica` fills.
struct Tipo_Grafica {
  char Nombre[30] = {};
  uint8_t Clave = 0;
  uint8_t Clase = 0;  // bit 7 clear
  uint8_t Indicadores = 0;  // bit 7: -960 sample offset; bit 6: frequency as plan and channel
  uint8_t Reservado[5] = {};
  uint8_t GPS = 0;
  int32_t Latitud = 0;
  int32_t Longitud = 0;
  uint32_t Frecuencia = 0;  // kHz
  char Nombre_Canal[30] = {};
  char Nombre_Plan[30] = {};
  Tipo_Ajustes Ajustes;
  uint8_t Datos_Medida[12] = {};
  uint8_t Datos_Extra[22] = {};
  // In the store: 768 words, one trace byte each. In a copy from Obtener_Grafica: 512 samples,
  // then 512 hold samples, after their offsets.
  int16_t Muestras[2 * Muestras_Traza] = {};
};

// Bit 6 of the flags: the centre frequency's first two bytes are a plan and a channel index.
constexpr uint8_t Indicador_Plan_Canal = 0x40;
// Bit 7 of the flags: samples are offset by -960 instead of +320.
constexpr uint8_t Indicador_Offset_Negativo = 0x80;
constexpr uint8_t Bit_GPS_Clase = 0x80;

// Used slots of the occupancy bitmaps (a cleared bit is a used slot): 250 bits of the graph-log
// bitmap (bytes 0-30, bits 7 and 6 of byte 31), 315 of the graph bitmap (bytes 0-38, bits 2 to
// 0 of byte 39).
int Contar_Ocupacion_GLogs(const uint8_t mapa[Tam_Mapa_GLogs]);
int Contar_Ocupacion_Graficas(const uint8_t mapa[Tam_Mapa_Graficas]);

// A meter slot into its record.
void Interpretar_Slot_GLog(const uint8_t slot[Tam_Slot_GLog], Tipo_GLog& glog);
void Interpretar_Slot_Grafica(const uint8_t slot[Tam_Slot_Grafica], Tipo_Grafica_Medidor& grafica);

// The GPS position's place in `Datos_Extra`: bytes 8 and 12 for echoes, else 2 and 6.
void Leer_Posicion_GPS(uint8_t clase, const uint8_t datos_extra[22], int32_t& latitud,
                       int32_t& longitud);

// A packed trace (768 bytes, each held in a 16-bit word as the store keeps them) into 512
// samples, each plus `offset` in 16-bit arithmetic.
void Desempaquetar_Traza(const int16_t traza[Bytes_Traza], int16_t muestras[Muestras_Traza],
                         int16_t offset);

class TDatalogs_glogs {
 public:
  TDatalogs_glogs() = default;
  TDatalogs_glogs(const TDatalogs_glogs&) = default;
  TDatalogs_glogs& operator=(const TDatalogs_glogs&) = default;

  uint32_t Indice_GLog = 0;
  // The used graph-log and graph slots as read, at their meter addresses from bank 0x28.
  std::array<uint8_t, Tam_Imagen_GLogs> Imagen{};
  bool Version3 = false;
  bool Con_GPS = false;
  Tipo_Identidad Identidad;
  uint32_t Num_GLogs = 0;
  Tipo_GLog Tabla_GLogs[Max_GLogs];
  uint32_t Num_Graficas = 0;
  Tipo_Grafica_Medidor Graficas_Medidor[Max_Graficas];
  Tipo_Grafica Graficas[Max_Graficas];

  // Download from the connected meter (Conexion), shown on the reading-progress display with
  // Tag 1. False on a failed read or a cancel; what was read stays.
  bool Descargar();
  // The same from any memory (tests and the fuzz targets serve an image directly).
  bool Descargar(Memoria_Medidor& memoria);
  bool Leer_Ocupacion_GLogs();
  bool Leer_Ocupacion_Graficas();
  bool Descargar_GLogs();
  bool Descargar_Graficas();

  // Copy from Imagen as if reading the meter; false outside the area.
  bool Leer_Imagen_GLogs(uint16_t offset, uint8_t* destino, uint8_t banco, uint16_t num_bytes) const;
  bool Leer_Imagen_Graficas(uint16_t offset, uint8_t* destino, uint8_t banco,
                            uint16_t num_bytes) const;
  bool Interpretar_GLog();  // Tabla_GLogs[Indice_GLog] from its slot
  bool Interpretar_Grafica(int indice);

  void OrdenaGLogs();
  void Intercambia_GLogs(int a, int b);
  void OrdenaGraficas(int glog);

  // The .G7X file (Fichero_glogs.cpp).
  int Guardar_Fichero(const std::string& nombre, int cuenta, const int* indices) const;
  int Abrir_Fichero(const std::string& nombre);
  // The file image that Guardar_Fichero writes; empty when the list is not valid.
  std::vector<uint8_t> Bytes_Fichero(int cuenta, const int* indices) const;
  // Reads a file image: 1 after a full read, 0 otherwise.
  int Leer_Bytes_Fichero(const uint8_t* datos, size_t tam);
  // The 70-byte header: the record version 1 or 2, or -1.
  int Leer_Cabecera(const uint8_t* datos, size_t tam);

 private:
  bool Descargar_De_Memoria();
  bool Leer_Medidor(uint16_t offset, uint8_t* destino, uint8_t banco, uint16_t num_bytes);
  bool Firmware_Antiguo();
  // The memory the download reads: the one given to Descargar, else the connection's.
  Memoria_Medidor& Memoria();
  Memoria_Medidor* memoria_ = nullptr;
  bool Leer_Bloques(uint8_t banco, uint16_t offset, size_t destino, size_t total,
                    uint16_t tam_peticion);
  bool mostrando_ = false;  // the progress display is open for this download
  int posicion_ = 0;
  int peticiones_ = 0;
};

// The data facade's graph-log operations, given its stores.

// Fills `registro` from the first graph whose key is `clave` and returns 1; 0 (record untouched)
// when no graph has it. For a constellation the 12 traces go as 2-bit values into
// `muestras_constelacion` (Tam_Muestras_Constelacion bytes); traces past the last graph are 0.
int Obtener_Grafica(const TDatalogs_glogs& glogs, uint8_t clave, Tipo_Grafica& registro,
                    uint8_t* muestras_constelacion);
