// The per-outlet reports of a data log, in the workbook and in the SpreadsheetML file: for every
// marked outlet its row (name, date, time and, with a position, latitude and longitude), then its
// channels grouped by type byte (all eight bits) in the order of each type's first channel in the
// log's channel table, each group a title row and one row per channel with its parameters and
// values. The walk over an outlet is shared; the two files differ only in how rows are written.
//
//   Tomas_DataLogs tomas(*Interfaz, *Decodificador, Version_Fichero);
//   tomas.Recorrer_Log(log, filas);   // filas: a Filas_Tomas that writes them
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Fecha_Hora_Toma.h"
#include "Seleccion_Informe.h"

class TDatalogs_interfaz;
class TDecodificador_DataLogs;

// One row of a group: the texts, and where the parameters and values begin among them.
struct Fila_Tomas {
  std::vector<std::string> Textos;
  int Parametros = 0;  // count, after the four leading cells
  int Valores = 0;     // count, after the parameters
};

class Filas_Tomas {
 public:
  virtual ~Filas_Tomas() = default;
  virtual void Toma(const std::string& nombre, const Tipo_Fecha_Hora& fecha) = 0;
  virtual void Titulos(const Fila_Tomas& fila) = 0;
  virtual void Canal(const Fila_Tomas& fila) = 0;
  // After every outlet (the workbook leaves three empty rows).
  virtual void Fin_Toma() {}
};

class Tomas_DataLogs {
 public:
  Tomas_DataLogs(TDatalogs_interfaz& interfaz, TDecodificador_DataLogs& decodificador,
                 int version_fichero);
  // Every marked outlet of the log, in tree order.
  void Recorrer_Log(const Log_Informe& log, Filas_Tomas& filas);
  // The date, time and position texts of the last outlet.
  Tipo_Fecha_Hora Fecha_Hora;

 private:
  void Recorrer_Toma(const Log_Informe& log, const Toma_Informe& toma, Filas_Tomas& filas);
  // Decodes the channel's parameters and values into the decoder's report texts: a row with its
  // parameter and value counts and no texts yet.
  Fila_Tomas Decodificar_Canal(int log, int toma, int numero, int indice, uint8_t tipo);
  Fila_Tomas Fila_Titulos(int log, int toma, int numero, int indice, uint8_t tipo);
  Fila_Tomas Fila_Canal(int log, int toma, int numero, int indice, uint8_t tipo,
                        const std::string& plan, const std::string& canal, uint32_t frecuencia);

  TDatalogs_interfaz& Interfaz;
  TDecodificador_DataLogs& Decodificador;
  int Version_Fichero;
};
