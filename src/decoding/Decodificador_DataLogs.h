// The decoding state of one data-log window, without the window: the current channel's
// configuration and parameters, its optical measurement, the texts of the value and parameter
// last decoded, the tilt and attenuation points, and the channel table the reports walk.
// The data-log window owns one over its own facade; the certification report and the
// spreadsheet exports use the same object.
//
// The road of one channel: Datos_Canal (facade) into Configuracion_Canal, Bits_Canal into
// Medida_Optica.Modo, then
//   Interpreta_Parametros(tipo);                      // lays out Parametros_Canal
//   int inicio = Inicio_Medidas(log, toma, canal);    // where its words begin
//   for (int i = 0; i < n; ++i) {
//     int estado = Interpreta_Medidas(i, inicio, log, toma, tipo);   // Textos_Medida
//   }
//   for (int k = 0; k < Numero_Parametros; ++k) Interpreta_Configuracion(k, tipo, {log, toma, canal});
//
// The level unit and the region flag are the program-wide Indice_Unidades and Zona_USA, read at
// every call: a change shows the next time a value is decoded.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Fechas_Posiciones.h"
#include "Medidas_DataLogs.h"
#include "Reglas_Medida.h"
#include "Tablas_DataLogs.h"

class TDatalogs_interfaz;

// A channel as stored at one outlet of a log, all from 1: the one whose parameters are listed.
struct Canal_Medido {
  int Log = 0, Toma = 0, Canal = 0;
};

// One channel of a log merged over all its outlets.
struct Tipo_DatosCanal {
  std::string Plan;    // "-" when the record has none
  std::string Canal;   // channel name, "-" when the record has none
  uint32_t Frecuencia = 0;  // kHz
  uint8_t Tipo = 0;         // type byte, bit 7 included
  uint8_t Banda = 0;        // flag bits 1-2 of the channel record
  std::array<uint8_t, 10> Configuracion{};
  // Entry k: the channel's number (from 1) in the list of outlet k + 1, or -1. As long as the
  // log has outlets.
  std::vector<int32_t> Indices_Tomas;

  // The channel's number at outlet `toma` (from 1), or -1.
  int32_t Indice_Toma(int toma) const;
  // The channel at the first outlet of log `log` that measured it, whose configuration the entry
  // holds (outlet 0 when none did).
  Canal_Medido Primera_Medida(int log) const;
};

// The value texts of one channel for the reports: row r is value r.
struct Fila_Informe {
  std::string Nombre, Valor, Unidad;
  std::string Estado;  // the verdict as decimal text: "-1", "0", "1", "2"
};
struct Tipo_Textos_Informe {
  // As many rows as the channel has values (at least ten); rows not written keep their texts.
  std::vector<Fila_Informe> Filas = std::vector<Fila_Informe>(10);
  // The configuration row last interpreted.
  std::string Nombre_Parametro;
  std::string Valor_Parametro;
};

class TDecodificador_DataLogs {
 public:
  explicit TDecodificador_DataLogs(TDatalogs_interfaz& interfaz,
                                   const Tipo_Limites& limites = Limites_Configuracion,
                                   const Tipo_Vocabulario_DataLogs& vocabulario = Vocabulario_DataLogs);

  // ---- State (the window's decoding members) --------------------------------------------------

  int Indice_Perfil = 0;                 // 0..3; any other value judges against profile 0
  std::array<std::string, 5> Cabecera;   // date, time, model text, firmware version, unique id
  std::array<uint8_t, 10> Configuracion_Canal{};
  std::array<uint8_t, 12> Parametros_Canal{};
  Tipo_MedidaOptica Medida_Optica;
  std::array<std::string, 4> Textos_Medida;  // name, value, unit, reference of the last value
  Tipo_Textos_Informe Textos_Informe;
  int Numero_Parametros = 0;
  // Tilt: the two pilots compared and the ten pilots of the last tilt value decoded, for the
  // meter-screen chart.
  uint8_t Piloto_1 = 0, Piloto_2 = 0;
  std::array<int32_t, 10> Nivel_Puntos{};       // level words as stored
  std::array<int32_t, 10> Frecuencia_Puntos{};  // kHz
  std::array<int32_t, 10> Tipo_Puntos{};
  std::array<std::string, 10> Nombre_Puntos;
  int32_t Referencia_Auto = 0;  // top of the attenuation chart's scale
  std::vector<Tipo_DatosCanal> ArrayCanales;

  // ---- Values of a channel -------------------------------------------------------------------

  // Where channel `canal` (from 1) of the outlet begins in the outlet's block: 15 (the name) plus
  // the words of every earlier channel as the store laid them out. The one word walk.
  int Inicio_Medidas(int log, int toma, int canal) const;

  // Decodes value `posicion` of the channel whose words begin at `inicio`: Textos_Medida and
  // Numero_Parametros, the tilt and attenuation members for those types; gives the verdict.
  int Interpreta_Medidas(int posicion, int inicio, int log, int toma, int tipo);
  // Every value of a channel into Textos_Informe's rows; `indice` is where its words begin
  // counted after the outlet name. Types 15, 21, 23 and 26 read what Interpreta_Parametros last
  // left in Parametros_Canal.
  void Obtiene_Medidas_Canal(int log, int toma, int canal, int tipo, int indice);
  // The type's name and its values without the LCN: Medidas_Por_Tipo, one more with bit 7.
  void Interpretar_Tipo_Medida(int tipo, std::string& nombre, int& cuenta) const;
  // The values of channel `canal` of segment record `registro`, without the extras.
  int Obtiene_Numero_Medidas_Canal(int registro, int canal) const;

  // The decoder over this object's profile, header, parameters and optical measurement.
  std::string ArreglaMedida(int clase, int palabra, int pareja, int& estado, uint8_t clase_log);
  Contexto_Medida Contexto();

  // ---- Parameters --------------------------------------------------------------------------------

  // Lays Configuracion_Canal out as Parametros_Canal for the type, and the optical reference.
  void Interpreta_Parametros(int tipo);
  // Name and value text of configuration row `indice` of `canal` into Textos_Informe (nothing for
  // a row the type does not have). A tilt channel's marks name the pilots of that channel's own
  // words, whatever was decoded before.
  void Interpreta_Configuracion(int indice, int tipo, const Canal_Medido& canal);
  static bool VersionFirmNuevosOffsets(const std::string& modelo, const std::string& firmware) {
    return ::VersionFirmNuevosOffsets(modelo, firmware);
  }
  static bool VersionNuevaPotOptica(const std::string& modelo, const std::string& firmware) {
    return ::VersionNuevaPotOptica(modelo, firmware);
  }

  // ---- The channel table of a log -------------------------------------------------------------

  void Borrar_ArrayCanales();
  // Merges the channels of every outlet of the log (from 1) into ArrayCanales: in the order of
  // the first outlet for a log of kind 0, by frequency for kinds 1 and 2. Gives the count.
  int CrearArrayCanalesLog(int log);
  // Whether entries 0 to cuenta - 1 hold the channel with no number yet for this outlet; then
  // that entry takes the channel number and `posicion` its index.
  bool Comprobar_ArrayCanales(int canal, int cuenta, int toma, const std::string& plan,
                              const std::string& nombre, uint32_t frecuencia, uint8_t tipo,
                              uint8_t banda, int& posicion);
  // Stores a new channel (with Configuracion_Canal) among `cuenta` entries.
  void Guarda_Canal(int log, int toma, int cuenta, int canal, int posicion,
                    const std::string& plan, const std::string& nombre, uint32_t frecuencia,
                    uint8_t tipo, uint8_t banda);

  // ---- Dates, times and positions --------------------------------------------------------------

  void Corrige_Fecha(const std::string& fecha, std::string& resultado) const;
  void Corrige_Hora(const std::string& hora, std::string& resultado) const;
  void Corrige_Latitud(int32_t latitud, std::string& resultado) const;
  void Corrige_Longitud(int32_t longitud, std::string& resultado) const;

 private:
  // The words a channel beginning at `inicio` has: its size in the store, or what is left of the
  // block when no channel begins there.
  int Palabras_Canal_Desde(int log, int toma, int inicio, int palabras_bloque) const;
  int Valor_Atenuacion_Optica(int posicion, const uint16_t* palabras, int disponibles);
  int Valor_Atenuacion(int posicion, const uint16_t* palabras, int disponibles);
  int Valor_Tilt(const uint16_t* palabras, int disponibles);
  // The name of pilot `piloto` of the tilt channel, "-" when it has no such pilot.
  std::string Nombre_Piloto(const Canal_Medido& canal, int piloto) const;

  TDatalogs_interfaz& Interfaz;
  const Tipo_Limites& Limites;
  const Tipo_Vocabulario_DataLogs& Vocabulario;
};
