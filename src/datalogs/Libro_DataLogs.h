// The data-log workbook built in the spreadsheet program (basic and complete report): one
// worksheet per marked log; on it the company block (and in the complete style the logo), then per
// channel of the log's channel table its data block, its parameter block and a table of one row
// per marked outlet where it was measured. The complete style adds fills, borders, a double frame
// around each channel's block and verdict pictures.
//
//   Libro_DataLogs libro(*Interfaz, *Decodificador, opciones);
//   Excel::Worksheets hojas = ...;                       // of a new workbook
//   libro.Hoja_Log(hojas, 1, log);                        // throws on a failure or a cancel
//
// Every call of the spreadsheet program may throw Error_Ofimatica; a cancel seen at one of the
// polling points throws Exportacion_Cancelada. Both end the export the same way (the caller's).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Excel.h"
#include "Fecha_Hora_Toma.h"
#include "Logo_Informes.h"
#include "Seleccion_Informe.h"

class TDatalogs_interfaz;
class TDecodificador_DataLogs;
struct Canal_Medido;

struct Exportacion_Cancelada : std::runtime_error {
  Exportacion_Cancelada() : std::runtime_error("export cancelled") {}
};

// A verdict picture of the complete workbook that the spreadsheet program cannot read: the
// workbook cannot be made without it, and the user is told which file it is.
struct Imagen_Veredicto_Ilegible : std::runtime_error {
  explicit Imagen_Veredicto_Ilegible(const std::string& fichero)
      : std::runtime_error("the picture " + fichero + " cannot be read"), Fichero(fichero) {}
  std::string Fichero;
};

struct Opciones_Libro_DataLogs {
  int Estilo_Informe = 0;  // 1 complete, anything else basic
  int Version_Fichero = 2;
  // Lets pending events run; then Cancelado is asked.
  std::function<void()> Procesar_Eventos{};
  std::function<bool()> Cancelado{};
  // Captions of the date, time, latitude and longitude columns (Label4, Label5, Label38, Label39)
  // and of the parameter block (Lista_Parametros' two columns).
  std::array<std::string, 4> Titulos_Fecha_Posicion{};
  std::array<std::string, 2> Titulos_Parametros{"Parameter", "Value"};
};

class Libro_DataLogs {
 public:
  Libro_DataLogs(TDatalogs_interfaz& interfaz, TDecodificador_DataLogs& decodificador,
                 Opciones_Libro_DataLogs opciones);

  // The worksheet of the `n`-th exported log (from 1): the workbook's first and second sheets,
  // then sheets added by Worksheets.Add().
  void Hoja_Log(const Excel::Worksheets& hojas, int n, const Log_Informe& log);

  // The blocks, as the worksheet places them.
  void ExportaLogo(const Excel::Worksheet& hoja);
  // Reads Columna_Empresa; 8 rows, or 0 without company texts (Filas_Empresa).
  int ExportaDatosEmpresa(const Excel::Worksheet& hoja);
  // Gives the first row below the block, u + 1 + m.
  int ExportaDatosCanal(const Excel::Worksheet& hoja, int u, const std::string& plan,
                        const std::string& canal, uint32_t frecuencia, uint8_t tipo);
  // From the channel parameters the caller placed in the decoder (Configuracion_Canal), for the
  // channel as `medido` stored it.
  void ExportaParametrosConfiguracion(const Excel::Worksheet& hoja, int u, int columna, uint8_t tipo,
                                      const Canal_Medido& medido);
  // The value row `w` of the outlet, after the title row `v` when it is not 0; `indice` is where
  // the channel's words begin after the outlet's name. Gives the value count + 3.
  int ExportaMedidasTomas(int log, int toma, int registro, int w, int v, int indice, uint8_t tipo,
                          int canal, const Excel::Worksheet& hoja);

  int Columna_Empresa = 0;
  int Filas_Empresa = 0;
  // The logo of the complete style, decided when the export begins, for all its sheets; the
  // caller gives its notice once the export ends.
  Logo_Informe Logo;

 private:
  bool Completo() const { return Opciones.Estilo_Informe == 1; }
  void Punto_Control();
  void Bordes(const Excel::Range& rango, std::initializer_list<int> bordes, int estilo = 1) const;
  // A verdict picture of `lado` points at (x, y); throws Imagen_Veredicto_Ilegible for a file
  // that cannot be read.
  void Imagen_Veredicto(const Excel::Worksheet& hoja, const std::string& fichero, double x, double y,
                        double lado) const;

  TDatalogs_interfaz& Interfaz;
  TDecodificador_DataLogs& Decodificador;
  Opciones_Libro_DataLogs Opciones;
  std::vector<std::string> Nombres_Tomas;
  Tipo_Fecha_Hora Fecha_Hora;
};

// The verdict picture of a value or an outlet: 0 OK, 1 KO, 2 WARNING; empty for any other value.
std::string Fichero_Veredicto(int estado);
