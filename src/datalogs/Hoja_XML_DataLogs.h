// The data-log SpreadsheetML file's content: one worksheet per marked log, in it per channel of
// the log's channel table (ascending frequency) its channel row, its parameter row and one value
// row per marked outlet where it was measured, after a title row. Cells are plain texts; numbers
// follow the user's decimal separator, dates and times the region.
//
//   Hoja_XML_DataLogs hoja(*Interfaz, *Decodificador, Version_Fichero, Procesar_Eventos, titulos);
//   hoja.Escribir(fichero, logs_marcados);
//
// It rebuilds the decoder's channel table for every log, so afterwards the table holds the last
// exported log's channels, and it leaves the decoder's channel texts as the last row left them.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Escritor_SpreadsheetML.h"
#include "Fecha_Hora_Toma.h"
#include "Seleccion_Informe.h"

class TDatalogs_interfaz;
class TDecodificador_DataLogs;
struct Canal_Medido;

class Hoja_XML_DataLogs {
 public:
  // The captions of the date, time, latitude and longitude columns (the window's labels).
  using Titulos_Fecha_Posicion = std::array<std::string, 4>;

  Hoja_XML_DataLogs(TDatalogs_interfaz& interfaz, TDecodificador_DataLogs& decodificador,
                    int version_fichero, std::function<void()> procesar_eventos,
                    Titulos_Fecha_Posicion titulos);

  // The whole file: head, the logs' worksheets, "</Workbook>".
  void Escribir(std::ostream& fichero, const std::vector<Log_Informe>& logs);

  // The rows, as the file writes them.
  void ExportaDatosCanal_XML(Escritor_SpreadsheetML& hoja, const std::string& plan, uint8_t tipo,
                             uint32_t frecuencia, const std::string& canal);
  // From the channel parameters the caller placed in the decoder (Configuracion_Canal), for the
  // channel as `medido` stored it.
  void ExportaParametrosConfiguracion_XML(Escritor_SpreadsheetML& hoja, uint8_t tipo,
                                          const Canal_Medido& medido);
  // The title row when `primera`, then the outlet's value row. `indice` is where the channel's
  // words begin in the outlet's block after its name; `canal` its number at the outlet.
  void ExportaMedidasTomas_XML(bool primera, Escritor_SpreadsheetML& hoja, int registro, int indice,
                               uint8_t tipo, int canal, int toma, int log);

 private:
  void Hoja_Log(Escritor_SpreadsheetML& hoja, const Log_Informe& log);

  TDatalogs_interfaz& Interfaz;
  TDecodificador_DataLogs& Decodificador;
  int Version_Fichero;
  std::function<void()> Procesar_Eventos;
  Titulos_Fecha_Posicion Titulos;
  std::vector<std::string> Nombres_Tomas;  // of the log being written
  Tipo_Fecha_Hora Fecha_Hora;
};

// Values a channel's row shows in the spreadsheet files: the type's count (one more with the
// optical power), less the fourth wavelength outside North America and the J.83 B value of a
// QAM channel of another standard; for an attenuation channel the points its configuration asks
// for, never more than the ten a channel holds.
int Valores_Fila_Hoja(const TDecodificador_DataLogs& decodificador, uint8_t tipo);
