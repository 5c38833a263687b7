// The data-log store: the segments, channel records and measurement words of one meter download
// or one data-log file (.Q7X), sorted by name and grouped into logs. The viewers, reports and
// exports read the tables field by field, so the field names and meanings are its interface.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Identidad.h"

class Memoria_Medidor;

// One segment: one run of logging stored by the meter.
struct Tipo_Log {
  char Nombre1[30] = {};  // first part of the name, zero-terminated
  char Nombre2[30] = {};  // second part; the displayed name is Nombre1 followed by Nombre2
  uint8_t Mes = 0;
  uint8_t Anho = 0;       // as the meter counts it
  uint8_t Dia = 0;
  uint8_t Hora = 0;
  uint8_t Minuto = 0;
  int32_t Latitud = 0;    // millionths of a degree; 0 without a position
  int32_t Longitud = 0;
  uint8_t Clase = 0;        // kind of log as the meter records it
  uint8_t Indicadores = 0;  // bit 0: GPS position; bit 1: three time-stamp words per outlet
  uint8_t Reservado = 0;    // third byte of the meter's kind-and-flags triple
  uint32_t Num_Canales = 0;
  uint32_t Num_Tomas = 0;
  uint8_t Continua = 0;         // 1 when the next segment belongs to the same log
  uint32_t Primer_Canal = 0;    // index in Canales of the first channel record
  uint32_t Primera_Palabra = 0; // index in Medidas of the first outlet's first word
  uint32_t Palabras_Toma = 0;   // words per outlet in Medidas (stride between outlets)
};

// One channel measured in a segment.
struct Tipo_CanalLog {
  // bit 0: frequency given (else plan and channel numbers); bits 1-2: Datos_Canal setting;
  // bits 4-5: Bits_Canal setting; bit 6: one extra word (Valor_Extra_Canal)
  uint8_t Indicadores = 0;
  uint8_t Tipo = 0;             // measurement type in bits 0-6; bit 7: one extra word
  uint32_t Frecuencia = 0;      // kHz
  char Nombre_Canal[30] = {};   // before the plans are applied: byte 0 = channel number in plan
  char Nombre_Plan[30] = {};    // before the plans are applied: byte 0 = plan number
  uint8_t Configuracion[10] = {};
  uint8_t Configuracion_Extra[2] = {};  // configuration bytes 8 and 9 of a type-16 measurement
  // Our own: words this channel takes in each outlet block of Medidas. Set by the download and
  // the file reader; the type-26 expansion must add what it inserts. The writer uses it to find
  // each channel's words when the store's layout differs from the file's.
  uint32_t Palabras_Medida = 0;
};

// Layout of one outlet block in Medidas (Palabras_Toma words from Primera_Palabra +
// k * Palabras_Toma): the name, the channels' words in channel order, then three time-stamp
// words when bit 1 of the segment's Indicadores is set.
constexpr uint32_t Palabras_Nombre_Toma = 15;  // 30 characters; the meter gives the first 4
constexpr uint32_t Palabras_Fecha_Toma = 3;    // day|month<<8, year-2000|hour<<8, minute|second<<8

// One outlet: a view of its block of measurement words.
struct Tipo_Toma {
  const uint16_t* Palabras = nullptr;
  uint32_t Num_Palabras = 0;
  // The name up to its first zero byte, at most `caracteres` (4 or 30) characters.
  std::string Nombre(size_t caracteres = 30) const;
};

// Words of one channel's measurement as the meter stores them (download), by the Tipo byte and
// the channel's Indicadores.
uint32_t Palabras_Canal_Descarga(uint8_t tipo, uint8_t indicadores, bool version_nueva);
// Words of one channel in the data-log file; `version_nueva_v1` only for version-1 files.
uint32_t Palabras_Canal_Fichero(uint8_t tipo, uint8_t indicadores, bool version_nueva_v1);

// Stores a channel's ten configuration bytes by its type: type 16 spreads them (bytes 4-7 to
// 6-9, bytes 8-9 to Configuracion_Extra); types without a layout of their own keep none.
void Poner_Configuracion(Tipo_CanalLog& canal, const uint8_t* config);
// Outlet names of a segment of more than 999 outlets: the meter gives three characters; the
// name becomes "0" (outlets 1 to 1000) or "1" (from 1001) followed by them. `numero` from 1.
void Renombrar_Toma(uint16_t* nombre, uint32_t numero);

// The meter's data-log memory: its allocation map (1020 bytes from bank 0x24 offset 4) has one
// bit for each 32-byte block, so no more than 8160 blocks, 261,120 bytes, are ever in use.
constexpr uint32_t Bytes_Logs_Medidor = 1020 * 8 * 32;

// True for a WKZ 610 or 710 model with firmware after 4.10.00001.
bool Es_Version_Nueva(const std::string& modelo, const std::string& firmware);

class TDatalogs_logs {
 public:
  TDatalogs_logs();

  std::vector<uint8_t> Imagen;  // the meter's data-log memory; position 0 = bank 0x24 offset 0x400
  uint32_t Num_Segmentos = 0;
  uint32_t Num_Logs = 0;
  std::vector<uint32_t> Primer_Segmento;  // first segment of each log, in log order
  uint32_t Bytes_Totales = 0;   // bytes of the meter's data-log memory in use
  uint32_t Posicion = 0;        // parse position in Imagen, bytes
  uint32_t Segmento_Actual = 0;
  uint32_t Canal_Actual = 0;
  uint32_t Palabra_Actual = 0;
  uint32_t Palabras = 0;        // scratch word count of the segment being filled
  uint32_t Canales_Usados = 0;  // channel records in use after a download
  uint32_t Palabras_Usadas = 0; // measurement words in use after a download
  // The tables grow as they are filled; after a download or a file read their sizes are
  // Num_Segmentos, the channel records and the words in use.
  std::vector<Tipo_Log> Segmentos;
  std::vector<Tipo_CanalLog> Canales;
  std::vector<uint16_t> Medidas;
  Tipo_Identidad Identidad;

  // Download from the meter through the connection (Conexion). Progress and cancel go through
  // the reading window's display, Progreso(Ventana_Transferencia::Lectura_Logs), with Tag 0.
  bool Descargar();
  // The same from any memory (tests serve an image directly).
  bool Descargar(Memoria_Medidor& memoria);
  bool Leer_Ocupacion(Memoria_Medidor& memoria);
  bool Descargar_Imagen(Memoria_Medidor& memoria);
  // Copies from Imagen with the meter's addressing; false outside the image.
  bool Leer_Imagen(uint16_t offset, uint16_t* destino, uint8_t banco, uint32_t num_bytes);
  // Parses Imagen[0 .. Bytes_Totales) into the tables (the download's steps after the reads).
  // False when cancelled or when a segment would run past Bytes_Totales.
  bool Interpretar_Imagen();
  bool Interpretar_Log();
  bool Interpretar_Canal();
  bool Interpretar_Tomas();

  bool OrdenaLogs();
  void Intercambia_Logs(uint32_t i, uint32_t j);
  bool Mismo_Nombre(uint32_t i, uint32_t j);
  void Indexar_Logs();
  void Reindexar_Logs() { Indexar_Logs(); }

  // The data-log file (Fichero_logs.cpp).
  bool Guardar_Fichero(const std::string& fichero);
  bool Guardar_Seleccion(const std::string& fichero, uint32_t n, const uint32_t* lista);
  // 1 or 2: the file version; 0: cannot be opened, too short or its counts do not fit its
  // length; -1: not a data-log file.
  int8_t Abrir_Fichero(const std::string& fichero);
  int8_t Leer_Cabecera();
  bool Leer_Log();
  bool Leer_Canal(int8_t version);
  bool Leer_Tomas(int8_t version);

  // Outlet k (0-based) of segment s.
  Tipo_Toma Toma(uint32_t s, uint32_t k) const;
  // Joined name of segment s (Nombre1 followed by Nombre2).
  std::string Nombre_Segmento(uint32_t s) const;

 private:
  bool Version_Nueva() const;
  bool Cabe_En_Imagen(uint64_t bytes) const;
  void Mostrar_Posicion();
  bool Cancelado();
  uint16_t Palabra_Imagen(uint32_t posicion) const;
  uint8_t Byte_Imagen(uint32_t posicion) const;
  void Vaciar_Tablas();
  // The tables end at what the download or the file reader filled.
  void Cerrar_Tablas();
  size_t Quedan_En_Fichero() const;

  // The file being read (whole) and the read position in it.
  const uint8_t* En_Fichero() const { return reinterpret_cast<const uint8_t*>(fichero_.data()) + pos_fichero_; }
  std::string fichero_;
  size_t pos_fichero_ = 0;
  bool fichero_invalido_ = false;
};
