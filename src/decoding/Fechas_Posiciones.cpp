/*
 * Turns the stored forms of dates, times and positions into display text. Dates and times change
 * only under the North-American flag, and are returned untouched otherwise. A position always
 * passes through single precision, then takes a hemisphere letter or a sign, and the no-position
 * value is caught before any conversion.
 */
#include "Fechas_Posiciones.h"

#include <optional>

#include "Numeros.h"

std::string Fecha_Mostrada(const std::string& fecha, bool zona_usa) {
  if (!zona_usa) return fecha;
  // A piece that starts past the end is empty, and substr shortens one that runs over the end, so
  // "25/12" gives "12/25/".
  auto trozo = [&](size_t desde, size_t n) {
    return desde < fecha.size() ? fecha.substr(desde, n) : std::string();
  };
  return trozo(3, 2) + "/" + trozo(0, 2) + "/" + trozo(6, 4);
}

std::string Hora_Mostrada(const std::string& hora, bool zona_usa) {
  return Hora_Mostrada(hora, zona_usa, "a.m.", "p.m.");
}

std::string Hora_Mostrada(const std::string& hora, bool zona_usa, const char* am, const char* pm) {
  if (!zona_usa) return hora;
  const size_t dos_puntos = hora.find(':');
  if (dos_puntos == std::string::npos) return hora;
  std::string horas = hora.substr(0, dos_puntos);
  const std::string minutos = hora.substr(dos_puntos + 1);
  const std::optional<int> h = Texto_A_Entero(horas);
  if (!h) return hora;
  std::string sufijo;
  // Only the literal text "00" becomes 12 a.m.; "0" parses to 0 and shows as "0:mm a.m.", and
  // "09:15" keeps its leading zero.
  if (horas == "00") {
    sufijo = am;
    horas = "12";
  } else if (*h < 12) {
    sufijo = am;
  } else {
    sufijo = pm;
    // "13:05" gives "1:05 p.m."; twelve stays "12" and takes p.m.
    if (*h > 12) horas = std::to_string(*h - 12);
  }
  return horas + ":" + minutos + " " + sufijo;
}

namespace {
// The position passes through single precision, which shows in the sixth decimal.
std::string Grados(int32_t v) { return Formatear_Real(static_cast<float>(v * 0.000001), 6); }

std::string Posicion(int32_t v, char positiva, char negativa) {
  if (v == Sin_Posicion_GPS) return "----";
  std::string texto = Grados(v);
  if (v < 0) {
    // The letter takes the place of the sign, so -3703790 shows as "S3.703790"; zero gets no
    // letter at all.
    if (!texto.empty() && texto[0] == '-') texto.erase(0, 1);
    return negativa + texto;
  }
  if (v > 0) return positiva + texto;
  return texto;
}
}  // namespace

std::string Latitud_Mostrada(int32_t millonesimas) { return Posicion(millonesimas, 'N', 'S'); }
std::string Longitud_Mostrada(int32_t millonesimas) { return Posicion(millonesimas, 'E', 'W'); }

std::optional<std::string> Grados_Con_Signo(int32_t millonesimas) {
  if (millonesimas == Sin_Posicion_GPS) return std::nullopt;
  return Grados(millonesimas);
}
