#include "Formato_Logs.h"

#include <cstring>

namespace {

uint16_t U16_LE(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void Poner_U16_LE(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// Words of a measurement type in one place, and whether bit 6 of the channel's flags and bit 7
// of its type add one word each.
struct Regla_Palabras {
  uint32_t palabras;
  bool mas_bit6;
  bool mas_bit7;
};

// The word counts of each measurement type, in the meter's memory and in the file. Types 18 and
// 19 take one word more on the newer WKZ firmware (in the file, only version-1 files say so).
struct Fila_Palabras {
  int tipos[8];  // ended by -1
  Regla_Palabras descarga;
  Regla_Palabras fichero;
  bool mas_version_nueva = false;
};
constexpr Fila_Palabras Tabla_Palabras[] = {
    // types                             download         file
    {{0, 24, 25, -1},                    {3, false, true},  {3, false, true}},
    {{1, 2, 3, 7, 12, 13, 14, 15},       {4, true, true},   {4, true, true}},
    {{5, -1},                            {2, false, true},  {2, false, true}},
    {{6, -1},                            {1, false, true},  {1, false, true}},
    {{9, 10, -1},                        {2, true, true},   {2, true, true}},
    {{11, -1},                           {4, false, true},  {4, false, true}},
    {{16, -1},                           {5, false, true},  {5, false, true}},
    {{18, 19, -1},                       {6, true, true},   {6, true, true}, true},
    {{20, -1},                           {6, true, true},   {6, true, true}},
    {{21, -1},                           {16, false, false}, {16, false, true}},
    {{23, -1},                           {20, false, false}, {20, false, true}},
    // The file keeps a type-26 channel expanded: ten entries of ten words.
    {{26, -1},                           {20, false, false}, {100, false, true}},
    {{27, 28, -1},                       {7, true, true},   {7, true, true}},
};
// Any other type: the meter keeps ten words, the file none.
constexpr Fila_Palabras Otros_Tipos = {{-1}, {10, true, true}, {0, false, true}};

const Fila_Palabras& Fila_De(uint8_t tipo) {
  for (const Fila_Palabras& f : Tabla_Palabras)
    for (int t : f.tipos) {
      if (t < 0) break;
      if (t == (tipo & 0x7F)) return f;
    }
  return Otros_Tipos;
}

uint32_t Aplicar(const Regla_Palabras& r, bool mas_version, uint8_t tipo, uint8_t indicadores) {
  uint32_t n = r.palabras + (mas_version ? 1 : 0);
  if (r.mas_bit6 && (indicadores & 0x40)) n += 1;
  if (r.mas_bit7 && (tipo & 0x80)) n += 1;
  return n;
}

}  // namespace

uint32_t Palabras_Canal_Descarga(uint8_t tipo, uint8_t indicadores, bool version_nueva) {
  const Fila_Palabras& f = Fila_De(tipo);
  return Aplicar(f.descarga, f.mas_version_nueva && version_nueva, tipo, indicadores);
}

uint32_t Palabras_Canal_Fichero(uint8_t tipo, uint8_t indicadores, bool version_nueva_v1) {
  const Fila_Palabras& f = Fila_De(tipo);
  return Aplicar(f.fichero, f.mas_version_nueva && version_nueva_v1, tipo, indicadores);
}

void Cabecera_Log_De_Bytes(const uint8_t* p, const Disposicion_Cabecera_Log& d, Tipo_Log& seg) {
  std::memcpy(seg.Nombre2, p + d.Nombre2(), d.Ancho_Nombre);
  std::memcpy(seg.Nombre1, p + d.Nombre1(), d.Ancho_Nombre);
  const uint8_t* f = p + d.Mes();
  seg.Mes = f[0];
  seg.Anho = f[1];
  seg.Dia = f[2];
  seg.Hora = f[3];
  seg.Minuto = f[4];
  const uint8_t* c = p + d.Clase();
  seg.Clase = c[0];
  seg.Indicadores = c[1];
  seg.Reservado = c[2];
  seg.Num_Canales = U16_LE(p + d.Num_Canales());
  seg.Num_Tomas = U16_LE(p + d.Num_Tomas());
}

void Cabecera_Log_A_Bytes(const Tipo_Log& seg, const Disposicion_Cabecera_Log& d, uint8_t* p) {
  std::memcpy(p + d.Nombre2(), seg.Nombre2, d.Ancho_Nombre);
  std::memcpy(p + d.Nombre1(), seg.Nombre1, d.Ancho_Nombre);
  const uint8_t fecha[] = {seg.Mes, seg.Anho, seg.Dia, seg.Hora, seg.Minuto};
  std::memcpy(p + d.Mes(), fecha, sizeof fecha);
  const uint8_t clase[] = {seg.Clase, seg.Indicadores, seg.Reservado};
  std::memcpy(p + d.Clase(), clase, sizeof clase);
  Poner_U16_LE(p + d.Num_Canales(), seg.Num_Canales);
  Poner_U16_LE(p + d.Num_Tomas(), seg.Num_Tomas);
}
