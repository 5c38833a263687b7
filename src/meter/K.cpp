/*
 * Builds the meter's antenna tables and sends them as configuration records behind a progress
 * window. Tabla_Antena packs calibration points into a table. Registro_Antena frames one table as
 * a record, and Cargar makes one record per antenna at evenly spaced addresses. Cargar then hands
 * the whole list to Enviar_Registros_Configuracion.
 */
#include "K.h"

#include "Perfiles.h"
#include "Progreso.h"

namespace {
const char* const Texto_Cargando_Antenas = "Loading antennas configurations";
constexpr int Maximo_Barra = 4;
constexpr size_t Tam_Nombre = 9;  // 8 characters and at least one NUL
// The length byte counts 15 bytes besides the data: the 4 lead bytes, the 9-byte name and 2 more.
// For a length of 95, that leaves 80 data bytes.
constexpr int Bytes_Fijos = 4 + Tam_Nombre + 2;
}  // namespace

Tantena Tabla_Antena(const std::string& nombre, const uint16_t (&frecuencias)[Puntos_Antena],
                     const uint16_t (&k)[Puntos_Antena]) {
  static_assert(Puntos_Antena * 4 == Tam_Datos_Antena);
  Tantena t;
  t.Longitud = Longitud_Tabla_Antena;
  t.Tipo = Tipo_Tabla_Antena;
  t.Nombre = nombre;
  // Each point takes 4 bytes: k low and high, then frequency low and high.
  for (int p = 0; p < Puntos_Antena; ++p) {
    t.Datos[4 * p] = uint8_t(k[p] & 0xFF);
    t.Datos[4 * p + 1] = uint8_t(k[p] >> 8);
    t.Datos[4 * p + 2] = uint8_t(frecuencias[p] & 0xFF);
    t.Datos[4 * p + 3] = uint8_t(frecuencias[p] >> 8);
  }
  return t;
}

std::vector<uint8_t> TAntenas::Registro_Antena(const Tantena& antena) {
  const int w = antena.Longitud;
  // A length outside the limits gives an empty record.
  if (w < Min_Longitud_Antena || w > Max_Longitud_Antena) return {};
  std::vector<uint8_t> r = {0xBA, uint8_t(w), 0, antena.Tipo};
  // The name is cut to 8 characters and padded with NULs to 9: "ABC" adds its 3 bytes and six
  // zeros.
  for (size_t i = 0; i < Tam_Nombre; ++i)
    r.push_back(i < 8 && i < antena.Nombre.size() ? uint8_t(antena.Nombre[i]) : 0);
  // A length byte other than 95 takes fewer data bytes or pads with zeros; never more than the 80
  // the table holds.
  for (int i = 0; i < w - Bytes_Fijos; ++i)
    r.push_back(i < Tam_Datos_Antena ? antena.Datos[i] : 0);
  Cerrar_Registro(r);
  return r;
}

bool TAntenas::Cargar(const Tantena (&imagen)[Num_Antenas]) {
  Progreso_Transferencia& progreso = Progreso(Ventana_Transferencia::Progreso);
  progreso.Iniciar({.Titulo = Texto_Cargando_Antenas,
                    .Texto = Texto_Cargando_Antenas,
                    .Maximo = Maximo_Barra,
                    .Cancelable = false,
                    .Anclaje = Anclaje_Progreso::Ventana_Antenas});
  std::vector<Registro_Configuracion> registros;
  // Addresses are cut to 16 bits. An antenna refused by Registro_Antena is still listed, with an
  // empty record.
  for (int n = 0; n < Num_Antenas; ++n)
    registros.push_back({uint16_t(Direccion_Antenas + Separacion_Antenas * n),
                         Registro_Antena(imagen[n])});
  return Enviar_Registros_Configuracion(progreso, registros, Maximo_Barra);
}
