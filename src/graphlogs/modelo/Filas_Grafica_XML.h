// The rows of one graph in the SpreadsheetML graph-log file: one row of three String cells per
// point (its x with one decimal, its value, and the second trace's value or an empty cell).
//
//   Escritor_SpreadsheetML hoja(fichero);
//   hoja.Abrir_Hoja(glog + " - " + grafica, Escritor_SpreadsheetML::kFilas_Graficas);
//   Exporta_Grafica_XML(hoja, grafica, modelo);
//   hoja.Cerrar_Hoja();
//
// Spectrum, zoom and kind-9 echo graphs give 512 rows, kind-6 echoes and MER by carrier 448; the
// other kinds (constellations included) none. Levels and echo values are the model's point texts
// in export mode (into the model's readings, which the caller restores for the shown graph); MER
// values are the samples of the 448 rows (Muestras_MER.h) in dB, in their shortest form.
#pragma once

struct Tipo_Grafica;
class TModelo_GraphLogs;
class Escritor_SpreadsheetML;

void Exporta_Grafica_XML(Escritor_SpreadsheetML& hoja, const Tipo_Grafica& grafica, TModelo_GraphLogs& modelo);
