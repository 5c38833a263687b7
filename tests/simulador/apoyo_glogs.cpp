/*
 * Builds the byte images that the graph-log tests compare against. Traces are 12-bit samples
 * packed two to three bytes. There is a 262-byte graph-log slot and an 832-byte graph slot. Whole
 * .G7X files hold a 70-byte header, then graph-log records, then graph records. GLogs_Prueba and
 * Graficas_Prueba supply fixed inputs, and Muestras_Prueba with Empaquetar feeds their traces.
 * Each writer starts from a vector sized for its layout and writes fields at fixed offsets, so
 * these offsets are the layout the tests hold the code to.
 */
#include "apoyo_glogs.h"

#include <cstring>

namespace glogs_prueba {

namespace {
// Copies n raw bytes at pos. With n zero nothing is touched, so an empty key list leaves the
// slot's filler as it was.
void Poner(std::vector<uint8_t>& v, size_t pos, const void* p, size_t n) {
  if (n > 0) std::memcpy(v.data() + pos, p, n);
}
// Writes at most ancho bytes and never pads, so a short text keeps the zeros already there in
// every caller. A longer one is cut: the 30-character name keeps its first 8 bytes in a slot.
void Poner_Texto(std::vector<uint8_t>& v, size_t pos, const std::string& s, size_t ancho) {
  std::memcpy(v.data() + pos, s.data(), std::min(s.size(), ancho));
}
// Little-endian: 474000 (0x73B90) is written as 0x90, 0x3B, 0x07, 0x00.
void Poner_U32(std::vector<uint8_t>& v, size_t pos, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[pos + i] = static_cast<uint8_t>(x >> (8 * i));
}
}  // namespace

// Two 12-bit samples go into three bytes, high bits first: a = 0xABC and b = 0x123 give 0xAB,
// 0xC1, 0x23. Each sample is masked to 12 bits, and the input needs at least 512 entries.
std::vector<uint8_t> Empaquetar(const std::vector<int>& m) {
  std::vector<uint8_t> t(768);
  for (int g = 0; g < 256; ++g) {
    const int a = m[2 * g] & 0xFFF, b = m[2 * g + 1] & 0xFFF;
    t[3 * g] = static_cast<uint8_t>(a >> 4);
    t[3 * g + 1] = static_cast<uint8_t>(((a & 0xF) << 4) | (b >> 8));
    t[3 * g + 2] = static_cast<uint8_t>(b & 0xFF);
  }
  return t;
}

std::vector<int> Muestras_Prueba(int semilla) {
  std::vector<int> m(512);
  // For example, semilla 1 and i 2 give 74 + 101 = 175.
  for (int i = 0; i < 512; ++i) m[i] = (i * 37 + semilla * 101) % 4096;
  // Samples 0 and 1 are forced to the two ends of the 12-bit range, so every trace holds both.
  m[0] = 0;
  m[1] = 4095;
  return m;
}

// The slot holds the 8-byte name, the attribute at 8, three data bytes at 9, then the 250-entry
// key list from byte 12. Unused key entries keep the 0xFF fill, and 12 + 250 = 262.
std::vector<uint8_t> Slot_GLog(const GLog& g) {
  std::vector<uint8_t> s(262, 0xFF);
  // Only the name field is cleared from the 0xFF fill, giving the name its zero padding.
  std::memset(s.data(), 0, 8);
  Poner_Texto(s, 0, g.nombre, 8);
  s[8] = g.atributo;
  Poner(s, 9, g.datos.data(), 3);
  Poner(s, 12, g.claves.data(), g.claves.size());
  return s;
}

// A 64-byte header is followed by the 768-byte trace from offset 64. canal and plan have no place
// in the slot.
std::vector<uint8_t> Slot_Grafica(const Grafica& g) {
  std::vector<uint8_t> s(832, 0);
  Poner_Texto(s, 0, g.nombre, 8);
  s[8] = g.clave;
  s[9] = g.clase;
  s[10] = g.indicadores;
  Poner(s, 11, g.reservado.data(), 5);
  Poner_U32(s, 16, g.frecuencia);
  Poner(s, 20, g.ajustes.data(), 10);
  Poner(s, 30, g.medida.data(), 12);
  Poner(s, 42, g.extra.data(), 22);
  Poner(s, 64, g.traza.data(), 768);
  return s;
}

// Five text fields of widths 10, 5, 11, 10 and 14 fill exactly the 50 bytes Fichero_G7X copies
// after the magic.
std::vector<uint8_t> Identidad_Prueba() {
  std::vector<uint8_t> v(50, 0);
  Poner_Texto(v, 0, "01/02/2024", 10);
  Poner_Texto(v, 10, "13:45", 5);
  Poner_Texto(v, 15, "Q7X SMPL", 11);
  Poner_Texto(v, 26, "1.30.00002", 10);
  Poner_Texto(v, 36, "0123456789ABCD", 14);
  return v;
}

std::vector<uint8_t> Fichero_G7X(const std::string& magia, int version, const std::vector<GLog>& glogs,
                                 const std::vector<Grafica>& graficas) {
  // Names take 8 bytes in version 1 and 30 in any other version. Records are therefore 263 and 892
  // bytes in version 1, and 285 and 914 otherwise. Version 2 with 2 graph logs and 5 graphs gives
  // 70 + 570 + 4570 = 5210 bytes.
  const size_t nombre = version == 1 ? 8 : 30;
  const size_t tam_glog = nombre + 255, tam_grafica = nombre + 884;
  std::vector<uint8_t> v(70 + glogs.size() * tam_glog + graficas.size() * tam_grafica, 0);
  Poner_Texto(v, 0, magia, 12);
  const auto identidad = Identidad_Prueba();
  Poner(v, 12, identidad.data(), 50);
  // The counts follow the magic (bytes 0-11) and the identity (12-61) as little-endian words at 62
  // and 66.
  Poner_U32(v, 62, static_cast<uint32_t>(glogs.size()));
  Poner_U32(v, 66, static_cast<uint32_t>(graficas.size()));
  size_t p = 70;
  for (const GLog& g : glogs) {
    Poner_Texto(v, p, g.nombre, nombre);
    v[p + nombre] = g.atributo;
    Poner(v, p + nombre + 1, g.datos.data(), 3);
    // The key list is filled with 0xFF before the keys go in, so the entries after the last key
    // read 0xFF.
    std::memset(v.data() + p + nombre + 5, 0xFF, 250);
    Poner(v, p + nombre + 5, g.claves.data(), g.claves.size());
    // Byte 4 of the record copies the first key, so this must come after the key copy. With no
    // keys it takes the 0xFF filler.
    v[p + nombre + 4] = v[p + nombre + 5];
    p += tam_glog;
  }
  for (const Grafica& g : graficas) {
    Poner_Texto(v, p, g.nombre, nombre);
    // The graph fields keep Slot_Grafica's offsets less the 8-byte name, except that everything
    // from the settings on moves 60 bytes later. That gap makes room for the 30-byte channel and
    // plan texts after the frequency.
    const size_t q = p + nombre;
    v[q] = g.clave;
    v[q + 1] = g.clase;
    v[q + 2] = g.indicadores;
    Poner(v, q + 3, g.reservado.data(), 5);
    Poner_U32(v, q + 8, g.frecuencia);
    Poner_Texto(v, q + 12, g.canal, 30);
    Poner_Texto(v, q + 42, g.plan, 30);
    Poner(v, q + 72, g.ajustes.data(), 10);
    Poner(v, q + 82, g.medida.data(), 12);
    Poner(v, q + 94, g.extra.data(), 22);
    Poner(v, q + 116, g.traza.data(), 768);
    p += tam_grafica;
  }
  return v;
}

std::vector<GLog> GLogs_Prueba() {
  // Two graph logs with names out of alphabetical order. The first has three unsorted keys; the
  // second has 250 keys that leave no 0xFF filler in the list.
  GLog a{"ZETA", 0x05, {1, 2, 3}, {3, 1, 2}};
  GLog b{"ALFA", 0x00, {0, 0, 9}, {}};
  for (int i = 0; i < 250; ++i) b.claves.push_back(static_cast<uint8_t>(i % 5));
  return {a, b};
}

std::vector<Grafica> Graficas_Prueba() {
  std::vector<Grafica> v(5);
  // Spectrum with a GPS position at bytes 2 and 6 of the extra data.
  v[0].nombre = "ESPECTRO";
  v[0].clave = 1;
  v[0].clase = 0x80 | 0;
  v[0].indicadores = 0x03;
  v[0].reservado = {1, 2, 3, 4, 5};
  v[0].frecuencia = 474000;
  v[0].canal = "C21";
  v[0].plan = "EUROPA";
  v[0].ajustes = {0x10, 0x27, 0x64, 0x00, 0x01, 0x02, 0x03, 0x04, 0x5A, 0x2A};
  for (int i = 0; i < 12; ++i) v[0].medida[i] = static_cast<uint8_t>(0xA0 + i);
  for (int i = 0; i < 22; ++i) v[0].extra[i] = static_cast<uint8_t>(0x10 + i);
  v[0].traza = Empaquetar(Muestras_Prueba(1));
  // Spectrum with maximum hold; its hold trace follows in the next place.
  v[1].nombre = "MAXHOLD";
  v[1].clave = 2;
  v[1].clase = 1;
  v[1].indicadores = 0x80;
  v[1].frecuencia = 11000000;
  v[1].ajustes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0x13};
  v[1].traza = Empaquetar(Muestras_Prueba(2));
  v[2].nombre = "HOLD";
  v[2].clave = 0xFE;
  v[2].clase = 3;
  // Every settings byte of the hold graph is 0xFF.
  v[2].ajustes.fill(0xFF);
  v[2].traza = Empaquetar(Muestras_Prueba(3));
  // Echoes with a GPS position at bytes 8 and 12.
  v[3].nombre = "ECOS";
  v[3].clave = 3;
  v[3].clase = 0x80 | 6;
  v[3].ajustes = {9, 8, 7, 6, 0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A};
  for (int i = 0; i < 22; ++i) v[3].extra[i] = static_cast<uint8_t>(0x40 + i);
  v[3].traza = Empaquetar(Muestras_Prueba(4));
  // Exactly 30 characters fill the version-2 name field, while version-1 files and the slots keep
  // only the first 8.
  v[4].nombre = "MER CARRIER 30 CHARS NAME XYZW";
  v[4].clave = 4;
  v[4].clase = 7;
  // At 22 characters this is under the 30-byte field, so the rest of the field stays zero.
  v[4].canal = "CANAL CON NOMBRE LARGO";
  v[4].ajustes = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0};
  v[4].traza = Empaquetar(Muestras_Prueba(5));
  return v;
}

}  // namespace glogs_prueba
