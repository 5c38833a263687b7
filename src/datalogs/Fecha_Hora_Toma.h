// The date, time and position texts of an outlet as the spreadsheet exports write them, from the
// store record that holds the outlet: "dd/mm/2yyy" (the year's digits padded to three) and
// "hh:mm", both in the region's form, and the position only when the record has one.
#pragma once
#include <string>

class TDatalogs_interfaz;
class TDecodificador_DataLogs;

struct Tipo_Fecha_Hora {
  std::string Texto_Fecha, Texto_Hora, Texto_Latitud, Texto_Longitud;
  bool Con_GPS = false;
};

// The record's date and time before the region's form: "dd/mm/2yyy" and "hh:mm", each empty
// when the record gives none.
void Fecha_Hora_Registro(const TDatalogs_interfaz& interfaz, int registro, std::string& fecha,
                         std::string& hora);
// The number with zeros in front up to `cifras` digits.
std::string Relleno(const std::string& numero, size_t cifras);
std::string Relleno(int numero, size_t cifras);

// Fills `textos` from record `registro`. The position texts are left as they were when the
// record has no position.
void FechaYHora(const TDatalogs_interfaz& interfaz, const TDecodificador_DataLogs& decodificador,
                int registro, Tipo_Fecha_Hora& textos);

// A number text as the spreadsheet exports write it: every point turned into a comma when the
// user's decimal separator is a comma.
std::string Con_Separador_Local(std::string texto);
// Whether the user's decimal separator is a comma.
bool Separador_Es_Coma();
