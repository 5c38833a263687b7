/*
 * Builds the date, time and position texts of an outlet from its store record. The record's date
 * and time strings are split, zero-padded and passed through the decoder's corrections. The
 * position is read only when the record has one. It also pads numbers with zeros and adapts number
 * texts to the user's decimal separator.
 */
#include "Fecha_Hora_Toma.h"

#include <algorithm>
#include <vector>

#include "Datalogs_interfaz.h"
#include "Decodificador_DataLogs.h"
#include "Globales.h"

namespace {
// The parts of a text joined by `separador`.
std::vector<std::string> Partes(const std::string& texto, char separador) {
  // Starts with one empty part, so an empty text gives one empty part and "5//24" gives three with
  // an empty middle.
  std::vector<std::string> partes(1);
  for (char c : texto) {
    if (c == separador)
      partes.emplace_back();
    else
      partes.back() += c;
  }
  return partes;
}
}  // namespace

std::string Relleno(const std::string& numero, size_t cifras) {
  // Longer numbers come back unchanged: Relleno("7", 2) is "07" and Relleno("123", 2) is "123".
  return numero.size() >= cifras ? numero : std::string(cifras - numero.size(), '0') + numero;
}
std::string Relleno(int numero, size_t cifras) { return Relleno(std::to_string(numero), cifras); }

void Fecha_Hora_Registro(const TDatalogs_interfaz& interfaz, int registro, std::string& fecha,
                         std::string& hora) {
  // The record gives day, month and year as plain numbers; the year, a byte, counts from 2000.
  const std::vector<std::string> d = Partes(interfaz.Fecha_Log(registro), '/');
  // Only a three-part date is used: "5/3/24" becomes "05/03/2024". Anything else gives an empty
  // date, and likewise an empty time unless there are two parts.
  fecha = d.size() == 3 ? Relleno(d[0], 2) + "/" + Relleno(d[1], 2) + "/2" + Relleno(d[2], 3) : "";
  const std::vector<std::string> h = Partes(interfaz.Hora_Log(registro), ':');
  hora = h.size() == 2 ? Relleno(h[0], 2) + ":" + Relleno(h[1], 2) : "";
}

void FechaYHora(const TDatalogs_interfaz& interfaz, const TDecodificador_DataLogs& decodificador,
                int registro, Tipo_Fecha_Hora& textos) {
  std::string fecha, hora;
  Fecha_Hora_Registro(interfaz, registro, fecha, hora);
  decodificador.Corrige_Fecha(fecha, textos.Texto_Fecha);
  decodificador.Corrige_Hora(hora, textos.Texto_Hora);
  textos.Con_GPS = interfaz.Tiene_GPS(registro);
  if (textos.Con_GPS) {
    decodificador.Corrige_Latitud(interfaz.Latitud_Log(registro), textos.Texto_Latitud);
    decodificador.Corrige_Longitud(interfaz.Longitud_Log(registro), textos.Texto_Longitud);
  }
}

bool Separador_Es_Coma() {
  // An empty separator setting counts as a point.
  return !Separador_Decimal_Local.empty() && Separador_Decimal_Local[0] == ',';
}

std::string Con_Separador_Local(std::string texto) {
  if (Separador_Es_Coma()) std::replace(texto.begin(), texto.end(), '.', ',');
  return texto;
}
