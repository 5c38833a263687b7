// One graph of a graph log in a workbook of the spreadsheet layer, as the graph-log window's
// workbook export lays it out: the graph's points as data columns on the worksheet the export
// has named for it, then a chart sheet of its own that plots those columns, with text boxes of
// the graph's settings and measurements along its bottom and, for a spectrum, a header with the
// company's logo and lines and the capture's date and position.
//
//   Textos_Hoja_Grafica textos = ...;            // the window's texts and the personal data
//   Exporta_Grafica(numero, grafica, libro.Charts(), hoja, modelo, textos);
//
// The points come from the model's CalcularPuntos in export mode, into the model's readings (the
// window's arrays): the caller restores the shown graph's points afterwards.
//
// Failures. A spectrum's columns and its chart sheet up to its data source pass the spreadsheet
// program's failure to the caller (Error_Ofimatica); the boxes after it end the chart sheet
// silently at the first failure. A meter marker's reading in a spectrum's points that is a bound
// (">130.0") counts as its value. For echo and MER graphs every failure after the
// points ends the graph silently. Kinds 3, 5 and above 10 get nothing; a constellation (4) is
// never given.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "Estructurasdatos.h"
#include "Excel.h"

struct Tipo_Grafica;
class TModelo_GraphLogs;

struct Textos_Hoja_Grafica {
  // The window's texts in the program's language.
  std::string Frecuencia = "Frequency", Plan = "Channel plan", Canal = "Channel", Terrestre = "Terrestrial",
              Satelite = "Satellite";
  // The captions of the window's start and stop frequency, date, time, latitude and longitude.
  std::string Inicial = "Start F.", Final = "Stop F.", Fecha = "Date", Hora = "Time", Latitud = "Latitude",
              Longitud = "Longitude";
  // The model text of the graph logs' identity: the wide family shows wider spans.
  std::string Modelo;
  Tabla_Textos Textos_SCR = Tablas_SCR[0];
  // The personal data: the logo's path (empty without one), the company lines as the personal-data
  // window holds them, and the settings file whose section "ConfigPersonal" is read afresh.
  std::string Fichero_Logo;
  std::array<std::string, 3> Datos_Empresa;
  std::string Fichero_Configuracion;
};

// "GRAPH_" + number + "-" + name, cut to 31 characters.
std::string Nombre_Hoja_Grafico(int numero_hoja, const std::string& nombre);

// The chart sheet's span text of a spectrum graph ("SP 2 MHz", "SP 100 KHz", "SPAN FULL"): the
// limit (2495 for the wide family, else 830) is taken in the value's own unit.
std::string Texto_Span_Hoja(uint16_t span, const std::string& modelo);

// The range text of an echo graph ("16 uS", "4.8 Km"): its kind's table (kind 9's by the graph's
// own mode bit) at its range index; empty for another unit or an index beyond the table.
std::string Texto_Rango_Ecos(const Tipo_Grafica& grafica);

void Exporta_Grafica(int numero_hoja, const Tipo_Grafica& grafica, const Excel::Charts& graficos,
                     const Excel::Worksheet& hoja, TModelo_GraphLogs& modelo, const Textos_Hoja_Grafica& textos);
