// The data facade: the one object through which the main window and the document windows reach
// the meter data. It owns one store of each kind, runs their downloads and file operations,
// answers per log, per outlet and per channel from the data-log store's flat tables (numbers
// from 1, outlets counted across a log's segments), names the downloaded channels from the
// downloaded plans and keeps each store's identity header.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Datalogs_glogs.h"
#include "Datalogs_logs.h"
#include "Datalogs_memos.h"
#include "Datalogs_planes.h"

// The plans store used only to read the region byte and the plan-table version straight from
// the connected meter. Every facade constructor replaces it with a new, empty one.
extern std::unique_ptr<TDatalogs_planes> Plan_Medidor;

class TDatalogs_interfaz {
 public:
  TDatalogs_interfaz();
  ~TDatalogs_interfaz();
  TDatalogs_interfaz(const TDatalogs_interfaz&) = delete;
  TDatalogs_interfaz& operator=(const TDatalogs_interfaz&) = delete;

  // Results of the last list operation of each kind; they hold every log, outlet and plan.
  std::vector<std::string> Nombres_Logs;
  std::vector<std::string> Nombres_Tomas;
  std::vector<std::string> Nombres_Planes;
  // Two-bit constellation samples unpacked by Obtener_Grafica.
  std::vector<uint8_t> Muestras_Constelacion;
  // Identity of the connected meter; the connection code sets both before Descargar_Logs.
  std::string Modelo;
  std::string Firmware;
  // 1 once a downloaded channel or graph named a plan or channel the downloaded plans lack.
  uint8_t Falta_Plan = 0;

  // The plans store can be shared: a window opened from a download takes the download facade's
  // store, and either may outlive the other, so it goes with its last user.
  std::shared_ptr<TDatalogs_planes> Planes;
  std::unique_ptr<TDatalogs_logs> Logs;
  std::unique_ptr<TDatalogs_glogs> GLogs;
  std::unique_ptr<TDatalogs_memos> Memos;

  // ---- Downloads and files --------------------------------------------------------------------

  // New plans and data-log stores, both downloaded from the meter, channels named, type-26
  // measurements expanded, segments sorted and grouped. False when a download failed.
  bool Descargar_Logs();
  // Names the plan-coded channels of the data-log store from the plans store; gives the plan
  // number (from 0) of the last plan-coded channel, 0 when there was none.
  int Asignar_Canales_Logs();
  // Turns each outlet's 20 downloaded words of every type-26 channel into 120: ten entries of ten
  // words with the channel's name and frequency from plan `plan`, then the downloaded words.
  bool Expandir_Medidas_Tipo26(int plan);
  // -1: not a data-log file; 0: cannot be opened; else the file version 1 or 2.
  int Abrir_Logs(const std::string& fichero);
  bool Guardar_Logs(const std::string& fichero);
  bool Guardar_Logs_Seleccionados(const std::string& fichero, int n, const uint32_t* lista);
  // The plan file is judged against `medidor`, the identity text of the meter last identified.
  bool Abrir_Planes(const std::string& fichero, const std::string& medidor);
  bool Guardar_Planes(const std::string& fichero);
  uint8_t Guardar_Planes_MemosMacros(const std::string& fichero, uint8_t edicion);
  // A memories-and-macros or backup file written whole: the head (edition flag as above), then
  // the parts asked for, each only with the ones before it. 1 written, 0 not (the file as it was).
  enum class Partes_MemosMacros { Cabecera, Memorias, Memorias_Y_Macros };
  uint8_t Guardar_MemosMacros(const std::string& fichero, uint8_t edicion, Partes_MemosMacros partes);

  // ---- Identity header ------------------------------------------------------------------------

  // Kind 1 data logs, 2 graph logs, 3 plans. Copies each text's characters up to its field's
  // width and writes no terminator: a shorter text leaves the rest of the field as it was.
  void Poner_Cabecera(int tipo, const std::string& fecha, const std::string& hora,
                      const std::string& modelo, const std::string& firmware,
                      const std::string& identificador);
  void Cabecera_Logs(std::string& fecha, std::string& hora, std::string& modelo,
                     std::string& firmware, std::string& identificador) const;
  void Cabecera_Planes(std::string& fecha, std::string& hora, std::string& modelo,
                       std::string& firmware, std::string& identificador) const;
  // Region byte (0-255) of the meter's plan table, read now; -1 when it cannot be read.
  int Leer_Zona_Planes();
  // Version text of the meter's plan table, read now; empty when it cannot be read.
  std::string Leer_Version_Planes();

  // ---- Data logs, outlets and channels --------------------------------------------------------

  int Numero_Logs() const;
  // Joined names of every log in log order; null and 0 without a store.
  const std::vector<std::string>* Lista_Logs(int& cuenta);
  // Removes every segment with that joined name; the caller regroups (Reindexar_Logs).
  void Borrar_Log(const std::string& nombre);
  int Clase_Log(int log) const;
  int Numero_Tomas(int log) const;
  // Outlet names of a log (kind 1: 4 characters, 2: 30); an empty name is "0".
  const std::vector<std::string>* Lista_Tomas(int log, int& cuenta, int tipo);
  int Numero_Canales_Toma(int log, int toma) const;
  // The outlet's block of measurement words (its name first); null when out of range.
  uint16_t* Medidas_Toma(int log, int toma);
  // Words of the outlet's block (name, channels, time stamp); 0 when out of range. Nothing at or
  // past this count belongs to the outlet.
  uint32_t Palabras_Toma(int log, int toma) const;
  // Words the channel takes in each outlet block of its segment, as the store laid them out
  // (extras included); 0 when out of range. Where a channel's words begin is the sum of these
  // over the earlier channels, after the outlet name.
  uint32_t Palabras_Canal(int log, int toma, int canal) const;
  // The outlet's last three words, its time stamp; null when out of range.
  uint16_t* Fecha_Toma(int log, int toma);
  // Frequency and type become 0 first; nothing else is set when out of range.
  void Datos_Canal(int log, int toma, int canal, std::string& plan, std::string& nombre,
                   int& frecuencia, uint8_t& tipo, uint8_t& ajuste, uint8_t configuracion[10]);
  // As Datos_Canal, then gives the channel the new type, keeping its bit 7.
  void Modificar_Canal(int log, int toma, int canal, std::string& plan, std::string& nombre,
                       int& frecuencia, uint8_t& tipo, uint8_t& ajuste,
                       uint8_t configuracion[10], uint8_t nuevo_tipo);
  void Bits_Canal(int log, int toma, int canal, uint8_t& valor) const;
  int Valor_Extra_Canal(int log, int toma, int canal) const;
  // By record index (0-based segment).
  std::string Fecha_Log(int registro) const;
  std::string Hora_Log(int registro) const;
  bool Tiene_GPS(int registro) const;
  int32_t Latitud_Log(int registro) const;
  int32_t Longitud_Log(int registro) const;

  // ---- Channel plans (band 0 terrestrial, 1 satellite; numbers from 1) ------------------------

  const std::vector<std::string>* Lista_Planes(int& cuenta);
  void Datos_Plan(int plan, uint16_t& num_canales, uint16_t& indicadores, uint8_t& numero,
                  uint8_t reservado[2], std::string& nombre, uint32_t& direccion) const;
  void Datos_Canal_Plan(int plan, int canal, uint32_t& frecuencia, std::string& nombre,
                        uint8_t& alimentacion, uint16_t& ancho_banda, uint8_t& orden,
                        uint8_t reservado[2]) const;
  // Plan index and insertion index from 0, passed on unchanged.
  bool Anhadir_Plan(int banda, const std::string& nombre);
  bool Anhadir_Canal(int banda, int plan, const std::string& nombre, uint32_t frecuencia,
                     uint8_t alimentacion, uint16_t ancho_banda, int no_usado, int indice,
                     int plan_orden);
  bool Borrar_Canal(int banda, int plan, int canal);
  bool Editar_Canal(int banda, int plan, int canal, uint32_t frecuencia, const std::string& nombre,
                    uint8_t alimentacion, uint16_t ancho_banda);
  int Borrar_Plan(int banda, int plan);
  int Exportar_Planes_TMP();

  // ---- Graph logs -----------------------------------------------------------------------------

  bool Descargar_GLOGs();
  void Asignar_Canales_GLOGs();
  // The graph logs; count = Num_GLogs. Null and 0 without a store.
  const Tipo_GLog* Lista_GLOGs(int& cuenta) const;
  int Obtener_Grafica(uint8_t clave, Tipo_Grafica& registro);
  int Abrir_GLOGs(const std::string& fichero);
  int Guardar_GLOGs(const std::string& fichero, int cuenta, const int* indices) const;
  void Borrar_GLOG(const std::string& nombre);
  void Borrar_Grafica(const std::string& nombre_glog, const std::string& nombre_grafica);

  // ---- Memories, macros and tables ------------------------------------------------------------

  bool Descargar_Memorias();
  bool Descargar_Imagen_Memorias();
  bool Descargar_Macros();
  int Descargar_Tabla_Memorias();
  int Descargar_Tabla_Macros();
  // False when the staging file could not be written in full.
  bool Guardar_Memos_TMP();
  bool Guardar_Tabla_TMP();
  bool Guardar_Macros_TMP();
  bool Cargar_Memorias(std::FILE* flujo);
  bool Cargar_Tabla(std::FILE* flujo);
  bool Cargar_Macros(std::FILE* flujo);
  bool Enviar_Fin_Memorias_Vacio();

 private:
  // Where outlet `toma` of log `log` lies: its segment and its block's first word.
  struct Lugar_Toma {
    uint32_t segmento;
    uint32_t inicio;
  };
  bool Buscar_Toma(int log, int toma, Lugar_Toma& lugar) const;
  // The channel record of channel `canal` of that outlet's segment; null when out of range.
  Tipo_CanalLog* Buscar_Canal(int log, int toma, int canal) const;
  const Tipo_Log* Segmento(int registro) const;
  void Expandir_Canal_Tipo26(uint32_t canal, int plan);
  void Escribir_Entradas_Tipo26(const uint16_t* descargadas, uint16_t* destino, int plan);
};
