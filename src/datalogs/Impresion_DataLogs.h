// The printed data-log report: for every log marked for printing a page head (furniture,
// installer block, file block, the grey band with the log's name) and then, channel by channel,
// the channel block and one measurement row per marked outlet where the channel was measured,
// each row with its values, their verdict pictures and the outlet's own verdict picture.
//
// The window gathers what is marked (Log_Marcado) and runs the job on a canvas:
//   TImpresion_DataLogs job(lienzo, interfaz, decodificador, version, textos, pie);
//   lienzo.BeginDoc(); job.Empezar();
//   for (each marked log) job.Imprimir_Log(log, caption, fecha_descarga);
//   lienzo.EndDoc();
// Positions are printer pixels from the page record (Pagina_Impresion.h); every block tests
// whether it fits above the footer line and otherwise goes on a new page under the furniture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Lienzo_Impresion.h"
#include "Pagina_Impresion.h"

class TDatalogs_interfaz;
class TDecodificador_DataLogs;
struct Canal_Medido;

// A log marked for printing: its number, its name and its marked outlets in tree order.
struct Log_Marcado {
  int Log = 0;
  std::string Nombre;
  std::vector<int> Tomas;
};

struct Textos_Impresion_DataLogs {
  std::string Plan = "Channel plan", Canal = "Channel", Frecuencia = "Frequency",
              Tipo_Canal = "Channel type", Parametro = "Parameter", Valor = "Value",
              Medidas = "Measurements", Toma = "Outlet", Datos_Instalador = "Installer info",
              Nombre_Fichero = "File name", Fecha = "Date";
};

class TImpresion_DataLogs {
 public:
  TImpresion_DataLogs(Lienzo_Impresion& impresora, TDatalogs_interfaz& interfaz,
                      TDecodificador_DataLogs& decodificador, uint8_t version_fichero,
                      Textos_Impresion_DataLogs textos, Imagen_Lienzo pie);

  // After BeginDoc: page 1 and the page record.
  void Empezar();
  // One log from a new page (the first log on the first page).
  void Imprimir_Log(const Log_Marcado& log, const std::string& fichero, const std::string& fecha);

  // The channel block at y, for the channel as `medido` stored it; gives the y below its last row.
  int ImprimeDatosCanal(int y, uint8_t tipo, uint32_t frecuencia, const std::string& canal,
                        const std::string& plan, const Canal_Medido& medido);
  // One outlet row at y, with the heading row first when `anterior` is 0. `indice` is where the
  // channel's words begin after the outlet's name, `canal` its number at the outlet.
  int ImprimeMedidasTomas(int y, int anterior, int indice, uint8_t tipo, int canal, int toma, int log);

  // The outlet's verdict from its value verdicts ("-1", "0", "1", "2"), as the row shows it:
  // -1 none, 0 OK, 1 KO, 2 WARNING.
  static int Veredicto_Toma(const std::vector<std::string>& estados, int tipo);

  Tipo_Pagina_Impresion Pagina;
  int Numero_Pagina = 1;
  TImpresion_Pagina Mobiliario;
  // Called before every printed outlet (the window lets pending events run).
  std::function<void()> Antes_De_Toma;

 private:
  int Valores_Toma(uint8_t tipo, int toma, int canal, int log) const;
  // A cell: its rectangle, then its text at (left + 1 mm, top + 1 mm) clipped to it.
  void Celda(int x1, int y1, int x2, int y2, const std::string& texto);
  void Imagen_Veredicto(int estado, const Rect_Lienzo& r);

  Lienzo_Impresion& L;
  TDatalogs_interfaz& Interfaz;
  TDecodificador_DataLogs& D;
  uint8_t Version_Fichero;
  Textos_Impresion_DataLogs T;
  bool Log_Impreso = false;
  Imagen_Lienzo Imagenes[3];  // OK, KO, WARNING; no picture for a missing file
};

// The furniture of the data-log report: "LOG: " band, date in the region's form.
Mobiliario_Pagina Mobiliario_DataLogs(const Textos_Impresion_DataLogs& textos, Imagen_Lienzo pie);
