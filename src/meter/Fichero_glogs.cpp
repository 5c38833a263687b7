// The graph-log file (.G7X): a 70-byte header (magic, identity, two counts), the graph-log
// records, then the graph records; numbers least significant byte first. Files of three
// instrument families are read; only this family's version-2 and version-3 magics are written.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Carpetas.h"
#include "Datalogs_glogs.h"

namespace {

constexpr size_t Tam_Magia = 12;
constexpr size_t Tam_Cabecera = 70;
constexpr char Magia_Version2[] = "Q7XDATAGLOG2";
constexpr char Magia_Version3[] = "Q7XDATAGLOG3";

struct Magia {
  const char* texto;
  int version;  // record version
  bool version3;
  bool con_gps;
};
constexpr Magia Magias[] = {
    {"Q7XDATAGLOGS", 1, false, false}, {"WKZDATAGLOGS", 1, false, false},
    {"NQJDATAGLOGS", 1, false, false}, {"Q7XDATAGLOG2", 2, false, false},
    {"WKZDATAGLOG2", 2, false, false}, {"NQJDATAGLOG2", 2, false, false},
    {"Q7XDATAGLOG3", 2, true, false},  {"WKZDATAGLOG3", 2, true, false},
    {"NQJDATAGLOG3", 2, true, false},  {"NQJGLOG GPS1", 2, false, true},
};

// Record sizes by version: the name is 8 bytes in version 1 and 30 in version 2; every other
// field follows it unchanged.
size_t Tam_Nombre(int version) { return version == 1 ? 8 : 30; }
size_t Tam_Registro_GLog(int version) { return Tam_Nombre(version) + 5 + Max_Claves; }  // 263, 285
size_t Tam_Registro_Grafica(int version) { return Tam_Nombre(version) + 116 + Bytes_Traza; }  // 892, 914

static_assert(Tam_Maximo_Fichero_GLogs == Tam_Cabecera + Max_GLogs * 285 + Max_Graficas * 914);

uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void Poner_U32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void Poner_Bytes(std::vector<uint8_t>& v, const void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  v.insert(v.end(), b, b + n);
}

void Leer_Registro_GLog(const uint8_t* p, int version, Tipo_GLog& g) {
  const size_t n = Tam_Nombre(version);
  g = Tipo_GLog{};
  std::memcpy(g.Nombre, p, n);
  g.Atributo = p[n];
  std::memcpy(g.Datos, p + n + 1, 3);
  // p[n + 4] repeats the first key and is not used.
  std::memcpy(g.Claves, p + n + 5, Max_Claves);
}

void Leer_Registro_Grafica(const uint8_t* p, int version, Tipo_Grafica& g,
                           Tipo_Grafica_Medidor& medidor) {
  const size_t n = Tam_Nombre(version);
  g = Tipo_Grafica{};
  std::memcpy(g.Nombre, p, n);
  p += n;
  g.Clave = p[0];
  g.GPS = (p[1] & Bit_GPS_Clase) ? 1 : 0;
  g.Clase = p[1] & 0x7F;
  g.Indicadores = p[2];
  std::memcpy(g.Reservado, p + 3, 5);
  g.Frecuencia = U32(p + 8);
  std::memcpy(g.Nombre_Canal, p + 12, 30);
  std::memcpy(g.Nombre_Plan, p + 42, 30);
  Ajustes_De_Bytes(g.Clase, p + 72, g.Ajustes);
  if (Es_Espectro(g.Clase) && g.Ajustes.Espectro.Escala == 0) g.Ajustes.Espectro.Escala = 10;
  std::memcpy(g.Datos_Medida, p + 82, 12);
  std::memcpy(g.Datos_Extra, p + 94, 22);
  // The trace goes to both records, so that a store read from a file can be written again.
  std::memcpy(medidor.Traza, p + 116, Bytes_Traza);
  for (int i = 0; i < Bytes_Traza; ++i) g.Muestras[i] = p[116 + i];
  if (g.GPS) Leer_Posicion_GPS(g.Clase, g.Datos_Extra, g.Latitud, g.Longitud);
}

void Escribir_Registro_Grafica(std::vector<uint8_t>& v, const Tipo_Grafica& g,
                               const Tipo_Grafica_Medidor& medidor) {
  Poner_Bytes(v, g.Nombre, 30);
  v.push_back(g.Clave);
  v.push_back(static_cast<uint8_t>(g.Clase | (g.GPS == 1 ? Bit_GPS_Clase : 0)));
  v.push_back(g.Indicadores);
  Poner_Bytes(v, g.Reservado, 5);
  Poner_U32(v, g.Frecuencia);
  Poner_Bytes(v, g.Nombre_Canal, 30);
  Poner_Bytes(v, g.Nombre_Plan, 30);
  uint8_t ajustes[Tam_Ajustes];
  Ajustes_A_Bytes(g.Clase, g.Ajustes, ajustes);
  Poner_Bytes(v, ajustes, Tam_Ajustes);
  Poner_Bytes(v, g.Datos_Medida, 12);
  Poner_Bytes(v, g.Datos_Extra, 22);
  Poner_Bytes(v, medidor.Traza, Bytes_Traza);
}

}  // namespace

int TDatalogs_glogs::Leer_Cabecera(const uint8_t* datos, size_t tam) {
  if (tam < Tam_Cabecera) return -1;
  const Magia* magia = nullptr;
  for (const Magia& m : Magias)
    if (std::memcmp(datos, m.texto, Tam_Magia) == 0) {
      magia = &m;
      break;
    }
  if (!magia) return -1;
  const uint32_t glogs = U32(datos + 62), graficas = U32(datos + 66);
  // The store holds no more; a larger count can only come from a damaged or forged file.
  if (glogs > Max_GLogs || graficas > Max_Graficas) return -1;
  Version3 = magia->version3;
  Con_GPS = magia->con_gps;
  Identidad = Identidad_De_Bytes(datos + Tam_Magia);
  Num_GLogs = glogs;
  Num_Graficas = graficas;
  return magia->version;
}

int TDatalogs_glogs::Leer_Bytes_Fichero(const uint8_t* datos, size_t tam) {
  Num_GLogs = 0;
  Num_Graficas = 0;
  const int version = Leer_Cabecera(datos, tam);
  if (version < 0) return 0;
  const size_t tam_glog = Tam_Registro_GLog(version), tam_grafica = Tam_Registro_Grafica(version);
  if (tam < Tam_Cabecera + Num_GLogs * tam_glog + Num_Graficas * tam_grafica) {
    Num_GLogs = 0;
    Num_Graficas = 0;
    return 0;
  }
  const uint8_t* p = datos + Tam_Cabecera;
  for (uint32_t i = 0; i < Num_GLogs; ++i, p += tam_glog)
    Leer_Registro_GLog(p, version, Tabla_GLogs[i]);
  for (uint32_t k = 0; k < Num_Graficas; ++k, p += tam_grafica) {
    Leer_Registro_Grafica(p, version, Graficas[k], Graficas_Medidor[k]);
    // A graph with a position makes the store one with GPS, whatever the magic said, so that
    // a file saved by this program keeps its maps when opened again.
    if (Graficas[k].GPS) Con_GPS = true;
  }
  return 1;
}

std::vector<uint8_t> TDatalogs_glogs::Bytes_Fichero(int cuenta, const int* indices) const {
  if (cuenta < 0 || cuenta > Max_GLogs || (cuenta > 0 && indices == nullptr)) return {};
  for (int i = 0; i < cuenta; ++i)
    if (indices[i] < 0 || static_cast<uint32_t>(indices[i]) >= Num_GLogs) return {};
  const uint32_t graficas = std::min<uint32_t>(Num_Graficas, Max_Graficas);

  std::vector<uint8_t> v;
  v.reserve(Tam_Cabecera + cuenta * 285 + graficas * 914);
  Poner_Bytes(v, Version3 ? Magia_Version3 : Magia_Version2, Tam_Magia);
  uint8_t identidad[Tam_Identidad_Fichero];
  Identidad_A_Bytes(Identidad, identidad);
  Poner_Bytes(v, identidad, sizeof identidad);
  Poner_U32(v, static_cast<uint32_t>(cuenta));
  Poner_U32(v, graficas);
  for (int i = 0; i < cuenta; ++i) {
    const Tipo_GLog& g = Tabla_GLogs[indices[i]];
    Poner_Bytes(v, g.Nombre, 30);
    v.push_back(g.Atributo);
    Poner_Bytes(v, g.Datos, 3);
    v.push_back(g.Claves[0]);
    Poner_Bytes(v, g.Claves, Max_Claves);
  }
  // Every graph goes out, whichever graph logs were listed.
  for (uint32_t k = 0; k < graficas; ++k) Escribir_Registro_Grafica(v, Graficas[k], Graficas_Medidor[k]);
  return v;
}

int TDatalogs_glogs::Guardar_Fichero(const std::string& nombre, int cuenta,
                                     const int* indices) const {
  const std::vector<uint8_t> bytes = Bytes_Fichero(cuenta, indices);
  if (bytes.empty()) return 0;
  return Reemplazar_Fichero(nombre, std::string(bytes.begin(), bytes.end())) ? 1 : 0;
}

int TDatalogs_glogs::Abrir_Fichero(const std::string& nombre) {
  std::string datos;
  if (!Leer_Fichero_Entero(nombre, datos, Tam_Maximo_Fichero_GLogs)) return 0;
  return Leer_Bytes_Fichero(reinterpret_cast<const uint8_t*>(datos.data()), datos.size());
}
