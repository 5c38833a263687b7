/*
 * Downloads the meter's data-log memory into Imagen, parses it into the Segmentos, Canales and
 * Medidas tables, and then sorts the segments by name and groups them into logs. Descargar first
 * counts the in-use blocks in the allocation map, then reads that many bytes bank by bank, then
 * walks Imagen with Posicion. Each segment is a header, Num_Canales 16-byte channel records and
 * Num_Tomas outlet blocks. Segmento_Actual, Canal_Actual and Palabra_Actual are shared append
 * cursors into the three tables. Indexar_Logs joins only adjacent segments with equal names, so
 * OrdenaLogs has to run before it.
 */
#include "Datalogs_logs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "Eventos.h"
#include "Formato_Logs.h"
#include "Memoria_Medidor.h"
#include "Progreso.h"

namespace {

constexpr uint8_t Banco_Logs = 0x24;
constexpr uint16_t Inicio_Segmentos = 0x400;  // offset of the first segment in bank 0x24
// This is larger than the 261,120 bytes the allocation map can mark in use, so the resize in
// Descargar_Imagen does not happen for a map-derived size.
constexpr size_t Tam_Imagen = 262144;
// A channel record holds a flags byte, a type byte, four bytes of frequency or plan and channel,
// and ten configuration bytes starting at byte 6.
constexpr uint32_t Bytes_Canal_Medidor = 16;
// The latitude and longitude, 4 little-endian bytes each, that follow every outlet of a GPS
// segment.
constexpr uint32_t Bytes_Posicion = 8;
// The meter keeps 2 name words per outlet; the store keeps 15.
constexpr uint32_t Palabras_Nombre_Medidor = 2;
// Each outlet grows by 13 words when it is copied into Medidas (15 - 2).
constexpr uint32_t Crecimiento_Nombre = Palabras_Nombre_Toma - Palabras_Nombre_Medidor;

int32_t I32_LE(const uint8_t* p) {
  // The shifts are done on uint32_t, and only the assembled value is reinterpreted as signed.
  return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                              uint32_t(p[3]) << 24);
}

using Clave = std::array<unsigned char, 60>;

// Nombre1 then Nombre2, each up to its zero byte; zero-filled to 60.
Clave Clave_De(const Tipo_Log& s) {
  Clave k{};
  // strnlen caps each part at 30 bytes, so an unterminated part uses all 30 and the key never
  // exceeds 60. For example, "Sur" and "Este" give "SurEste" followed by zeros.
  size_t n1 = strnlen(s.Nombre1, sizeof s.Nombre1);
  size_t n2 = strnlen(s.Nombre2, sizeof s.Nombre2);
  std::memcpy(k.data(), s.Nombre1, n1);
  std::memcpy(k.data() + n1, s.Nombre2, n2);
  return k;
}

// Byte by byte, unsigned, stopping at the first difference or a zero byte.
int Comparar(const Clave& a, const Clave& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    // The bytes are equal here, so a zero means both keys ended together.
    if (a[i] == 0) return 0;
  }
  return 0;
}

}  // namespace

// The meter numbers the outlets of a segment of more than 999 outlets with three characters;
// the first character becomes "0" for outlets 1 to 1000 and "1" after, and the meter's first
// three characters follow in their order.
void Renombrar_Toma(uint16_t* nombre, uint32_t numero) {
  // Names are packed two characters per word, low byte first. The fourth meter character, in the
  // high byte of word 1, is dropped. For example, "ABC" as outlet 1001 becomes word 0 = '1'|'A'<<8
  // and word 1 = 'B'|'C'<<8, which reads "1ABC".
  const uint16_t c0 = nombre[0] & 0xFF, c1 = nombre[0] >> 8, c2 = nombre[1] & 0xFF;
  const uint16_t prefijo = numero <= 1000 ? '0' : '1';
  nombre[0] = static_cast<uint16_t>(prefijo | (c0 << 8));
  nombre[1] = static_cast<uint16_t>(c1 | (c2 << 8));
}

void Poner_Configuracion(Tipo_CanalLog& canal, const uint8_t* config) {
  // Bit 7 is masked off because it only marks an extra word.
  switch (canal.Tipo & 0x7F) {
    case 16:  // bytes 4-5 stay free for the window's own parameters
      std::memcpy(canal.Configuracion, config, 4);
      std::memcpy(canal.Configuracion + 6, config + 4, 4);
      std::memcpy(canal.Configuracion_Extra, config + 8, 2);
      break;
    // These types keep their ten bytes in the meter's order. Types 4, 8, 17 and 22, and any type
    // above 28, fall to the default.
    case 0: case 1: case 2: case 3: case 5: case 6: case 7: case 9: case 10: case 11: case 12:
    case 13: case 14: case 15: case 18: case 19: case 20: case 21: case 23: case 24: case 25:
    case 26: case 27: case 28:
      std::memcpy(canal.Configuracion, config, 10);
      break;
    default:  // types without a layout of their own keep no configuration
      break;
  }
}

bool Es_Version_Nueva(const std::string& modelo, const std::string& firmware) {
  // This is a substring search, so any model text containing 610 or 710 qualifies.
  if (modelo.find("610") == std::string::npos && modelo.find("710") == std::string::npos)
    return false;
  const std::optional<uint32_t> numero = Numero_Version_Firmware(firmware);
  return numero && *numero > 41000001;  // no version text: the older layout
}

std::string Tipo_Toma::Nombre(size_t caracteres) const {
  std::string nombre;
  // The name is capped by the caller's limit, by the 30 characters of the store's name, and by the
  // view's own length, so a short view is never read past its end.
  const size_t maximo = std::min<size_t>({caracteres, size_t{Palabras_Nombre_Toma} * 2,
                                          size_t{Num_Palabras} * 2});
  for (size_t i = 0; i < maximo; ++i) {
    const uint16_t w = Palabras[i / 2];
    const char c = static_cast<char>(i % 2 == 0 ? (w & 0xFF) : (w >> 8));
    if (c == 0) break;
    nombre += c;
  }
  return nombre;
}

// Imagen starts zero-filled at its full size.
TDatalogs_logs::TDatalogs_logs() : Imagen(Tam_Imagen, 0) {}

namespace {
// Every progress update and cancel check in this file goes through this one window.
Progreso_Transferencia& Ventana() { return Progreso(Ventana_Transferencia::Lectura_Logs); }
}  // namespace

bool TDatalogs_logs::Version_Nueva() const {
  // The identity fields are fixed-width and may lack a terminator, so strnlen bounds them.
  return Es_Version_Nueva(std::string(Identidad.Modelo, strnlen(Identidad.Modelo, 12)),
                          std::string(Identidad.Firmware, strnlen(Identidad.Firmware, 11)));
}

std::string TDatalogs_logs::Nombre_Segmento(uint32_t s) const {
  if (s >= Segmentos.size()) return {};
  const Tipo_Log& seg = Segmentos[s];
  return std::string(seg.Nombre1, strnlen(seg.Nombre1, sizeof seg.Nombre1)) +
         std::string(seg.Nombre2, strnlen(seg.Nombre2, sizeof seg.Nombre2));
}

Tipo_Toma TDatalogs_logs::Toma(uint32_t s, uint32_t k) const {
  // An out-of-range request yields an empty view: a null pointer and zero words.
  if (s >= Segmentos.size() || k >= Segmentos[s].Num_Tomas) return {};
  const Tipo_Log& seg = Segmentos[s];
  // The product is computed in 64 bits, and the next check keeps the whole view inside Medidas.
  const uint64_t inicio = seg.Primera_Palabra + uint64_t{k} * seg.Palabras_Toma;
  if (inicio + seg.Palabras_Toma > Medidas.size()) return {};
  return {Medidas.data() + inicio, seg.Palabras_Toma};
}

void TDatalogs_logs::Vaciar_Tablas() {
  // Imagen and the parse cursors are left as they are.
  Num_Segmentos = 0;
  Num_Logs = 0;
  Primer_Segmento.clear();
  Segmentos.clear();
  Canales.clear();
  Medidas.clear();
}

// ---- Download -------------------------------------------------------------------------------

bool TDatalogs_logs::Descargar(Memoria_Medidor& memoria) {
  // The tables are not cleared here. Parsing overwrites entries from index 0, and Cerrar_Tablas
  // cuts off whatever an earlier download left beyond them.
  Bytes_Totales = Posicion = Segmento_Actual = Canal_Actual = Palabra_Actual = 0;
  if (!Leer_Ocupacion(memoria)) return false;
  Ventana().Iniciar({.Tag = 0, .Maximo = static_cast<int>(Bytes_Totales)});
  // Parsing runs only once the whole image has been read, and the window is closed on both
  // outcomes.
  const bool bien = Descargar_Imagen(memoria) && Interpretar_Imagen();
  Ventana().Cerrar();
  return bien;
}

bool TDatalogs_logs::Leer_Ocupacion(Memoria_Medidor& memoria) {
  Bytes_Totales = 0;
  uint32_t libres = 0;  // cleared bits: blocks in use
  uint8_t mapa[64];
  // The offsets are 4 (60 bytes), then 64, 128, ..., 960 (64 bytes each), for 1020 map bytes in
  // all.
  for (uint16_t offset = 4; offset < 1024; offset = offset == 4 ? 64 : offset + 64) {
    const uint16_t n = offset == 4 ? 60 : 64;
    if (!memoria.Leer_Memoria(offset, mapa, Banco_Logs, n)) return false;
    // popcount counts set bits, so cleared bits, the blocks in use, are eight minus that.
    for (uint16_t i = 0; i < n; ++i) libres += 8 - std::popcount(mapa[i]);
  }
  Bytes_Totales = libres * 32;
  return true;
}

bool TDatalogs_logs::Descargar_Imagen(Memoria_Medidor& memoria) {
  // Older meter versions take 240-byte requests; others take 1024.
  const uint32_t tam = memoria.Version_Medidor() < memoria.Version_Limite() ? 240 : 1024;
  if (Imagen.size() < Bytes_Totales) Imagen.resize(Bytes_Totales, 0);
  uint32_t banco = Banco_Logs, offset = Inicio_Segmentos;
  uint32_t restantes = Bytes_Totales / 2, leidas = 0, peticiones = 0;
  while (restantes > 0) {
    // A request is the last one only when fewer than a full request's words remain. For example,
    // 2500 bytes with tam 1024 is 1250 words, read as 1024, 1024, then 452 bytes. A remainder of
    // exactly tam/2 goes as a full request and the loop ends with restantes at 0.
    const bool ultima = restantes < tam / 2;
    const uint32_t bytes = ultima ? restantes * 2 : tam;
    if (!memoria.Leer_Memoria(static_cast<uint16_t>(offset), Imagen.data() + leidas * 2,
                              static_cast<uint8_t>(banco), static_cast<uint16_t>(bytes)))
      return false;
    leidas += bytes / 2;
    restantes -= bytes / 2;
    Ventana().Avanzar(static_cast<int>(leidas * 2));  // the window shows it as a percentage
    // Every ninth request lets the interface process its pending events.
    if (++peticiones % 9 == 0) Procesar_Eventos();
    if (ultima) break;
    offset += tam;
    // With 1024-byte steps from 0x400, the offset reaches exactly 0x10000 and becomes offset 0 of
    // bank 0x25.
    if (offset > 0xFFFF) {
      banco += 1;
      offset &= 0xFFFF;
    }
  }
  return true;
}

bool TDatalogs_logs::Leer_Imagen(uint16_t offset, uint16_t* destino, uint8_t banco,
                                 uint32_t num_bytes) {
  // Bank 0x24 offset 0x400 maps to 0. For example, bank 0x25 offset 0 maps to 65536 - 1024 =
  // 64512. An odd final byte is ignored.
  const int64_t inicio = (int64_t{banco} - Banco_Logs) * 65536 + offset - Inicio_Segmentos;
  if (inicio < 0 || inicio + num_bytes / 2 * 2 > static_cast<int64_t>(Imagen.size())) return false;
  for (uint32_t i = 0; i < num_bytes / 2; ++i)
    destino[i] = Palabra_Imagen(static_cast<uint32_t>(inicio) + i * 2);
  return true;
}

uint8_t TDatalogs_logs::Byte_Imagen(uint32_t posicion) const { return Imagen[posicion]; }

uint16_t TDatalogs_logs::Palabra_Imagen(uint32_t posicion) const {
  // Words are little-endian, and the caller keeps posicion + 1 inside Imagen.
  return static_cast<uint16_t>(Imagen[posicion] | Imagen[posicion + 1] << 8);
}

bool TDatalogs_logs::Cabe_En_Imagen(uint64_t bytes) const {
  // The position must stay within the bytes in use and within the buffer. The sum is taken in 64
  // bits.
  return Posicion + bytes <= Bytes_Totales && Posicion + bytes <= Imagen.size();
}

void TDatalogs_logs::Mostrar_Posicion() { Ventana().Avanzar(static_cast<int>(Posicion)); }

bool TDatalogs_logs::Cancelado() { return Ventana().Cancelado(); }

bool TDatalogs_logs::Interpretar_Imagen() {
  bool bien = true;
  // Palabras gathers one segment's words per outlet: its channel words, then 2 name words, then 3
  // time-stamp words.
  while (bien && Posicion < Bytes_Totales) {
    bien = Interpretar_Log() && !Cancelado();
    if (!bien) break;
    Palabras = 0;
    const uint32_t canales = Segmentos[Segmento_Actual].Num_Canales;
    for (uint32_t c = 0; c < canales && bien; ++c) bien = Interpretar_Canal() && !Cancelado();
    if (!bien) break;
    Tipo_Log& seg = Segmentos[Segmento_Actual];
    Palabras += Palabras_Nombre_Medidor;
    if (seg.Indicadores & 0x02) Palabras += Palabras_Fecha_Toma;
    // This first holds the meter's stride, which Interpretar_Tomas reads, and becomes the store's
    // stride below. For example, three 2-word channels with time stamps give 6 + 2 + 3 = 11, then
    // 24.
    seg.Palabras_Toma = Palabras;
    bien = Interpretar_Tomas() && !Cancelado();
    if (!bien) break;
    Segmentos[Segmento_Actual].Palabras_Toma += Crecimiento_Nombre;
    Segmento_Actual += 1;
    // Segments occupy whole 32-byte blocks, so the next header is at the next multiple of 32. For
    // example, 1000 becomes 1024, and 1024 stays.
    Posicion = (Posicion + 31) & ~31u;
  }
  if (!bien) {  // cancelled, or a segment runs past the data in use
    Vaciar_Tablas();
    return false;
  }
  Cerrar_Tablas();
  return true;
}

void TDatalogs_logs::Cerrar_Tablas() {
  Num_Segmentos = Segmento_Actual;
  Segmentos.resize(Num_Segmentos);
  Canales.resize(Canal_Actual);
  Medidas.resize(Palabra_Actual);
}

bool TDatalogs_logs::Interpretar_Log() {
  if (!Cabe_En_Imagen(Cabecera_Log_Medidor.Tam())) return false;
  if (Segmentos.size() <= Segmento_Actual) Segmentos.resize(Segmento_Actual + 1);
  Tipo_Log& seg = Segmentos[Segmento_Actual];
  // The header bytes are decoded into seg by the Cabecera_Log_Medidor layout.
  Cabecera_Log_De_Bytes(Imagen.data() + Posicion, Cabecera_Log_Medidor, seg);
  // These are recorded before any channel or outlet is appended, so they point at this segment's
  // first entries.
  seg.Primer_Canal = Canal_Actual;
  seg.Primera_Palabra = Palabra_Actual;
  Posicion += Cabecera_Log_Medidor.Tam();
  Mostrar_Posicion();
  return true;
}

bool TDatalogs_logs::Interpretar_Canal() {
  if (!Cabe_En_Imagen(Bytes_Canal_Medidor)) return false;
  if (Canales.size() <= Canal_Actual) Canales.resize(Canal_Actual + 1);
  Tipo_CanalLog& canal = Canales[Canal_Actual];
  const uint8_t* p = Imagen.data() + Posicion;
  canal.Indicadores = p[0];
  canal.Tipo = p[1];
  // With bit 0 set, bytes 2-5 are the frequency. Otherwise byte 2 is the channel number and byte 3
  // is the plan number.
  if (canal.Indicadores & 0x01) {
    canal.Frecuencia = static_cast<uint32_t>(I32_LE(p + 2));
  } else {
    canal.Nombre_Canal[0] = static_cast<char>(p[2]);
    canal.Nombre_Plan[0] = static_cast<char>(p[3]);
  }
  const uint8_t* config = p + 6;
  // The word count depends on the type, the flags and the firmware layout.
  const uint32_t palabras = Palabras_Canal_Descarga(canal.Tipo, canal.Indicadores, Version_Nueva());
  Poner_Configuracion(canal, config);
  canal.Palabras_Medida = palabras;
  Palabras += palabras;
  Posicion += Bytes_Canal_Medidor;
  Canal_Actual += 1;
  Canales_Usados = Canal_Actual;
  Mostrar_Posicion();
  return true;
}

bool TDatalogs_logs::Interpretar_Tomas() {
  Tipo_Log& seg = Segmentos[Segmento_Actual];
  const uint32_t w = seg.Palabras_Toma;  // words per outlet in the meter
  const bool gps = seg.Indicadores & 0x01;
  const uint64_t bytes_toma = uint64_t{w} * 2 + (gps ? Bytes_Posicion : 0);
  // The whole segment is checked once, so the copy loop below needs no check per outlet.
  if (!Cabe_En_Imagen(bytes_toma * seg.Num_Tomas)) return false;
  Palabras = w * seg.Num_Tomas;  // fits: bounded by the image
  const uint32_t paso = w + Crecimiento_Nombre;
  // max keeps Medidas from shrinking when it is reused from a larger earlier download.
  Medidas.resize(std::max<size_t>(Medidas.size(), Palabra_Actual + size_t{paso} * seg.Num_Tomas));
  for (uint32_t k = 0; k < seg.Num_Tomas; ++k) {
    uint16_t* bloque = Medidas.data() + Palabra_Actual + size_t{k} * paso;
    // The meter's two name words (four characters) come first.
    bloque[0] = Palabra_Imagen(Posicion);
    bloque[1] = Palabra_Imagen(Posicion + 2);
    std::fill(bloque + Palabras_Nombre_Medidor, bloque + Palabras_Nombre_Toma, 0);
    if (seg.Num_Tomas > 999) Renombrar_Toma(bloque, k + 1);
    Posicion += Palabras_Nombre_Medidor * 2;
    // The remaining w - 2 meter words go after the 15-word name. For example, with w = 11, meter
    // words 2 to 10 land in bloque[15..23].
    for (uint32_t i = 0; i + Palabras_Nombre_Medidor < w; ++i, Posicion += 2)
      bloque[Palabras_Nombre_Toma + i] = Palabra_Imagen(Posicion);
    if (gps) {  // every outlet overwrites it: the segment keeps the last one
      seg.Latitud = I32_LE(Imagen.data() + Posicion);
      seg.Longitud = I32_LE(Imagen.data() + Posicion + 4);
      Posicion += Bytes_Posicion;
    }
  }
  Palabra_Actual += seg.Num_Tomas * paso;
  Palabras_Usadas = Palabra_Actual;
  Mostrar_Posicion();
  return true;
}

// ---- Sorting and grouping -------------------------------------------------------------------

// A gap-halving exchange sort. Its order among equal names is part of what the user sees (the
// outlets of a log follow its segments), so it must not be replaced by another sort.
bool TDatalogs_logs::OrdenaLogs() {
  // The keys are built once and swapped along with the segments so that they stay aligned.
  std::vector<Clave> claves(Num_Segmentos);
  for (uint32_t i = 0; i < Num_Segmentos; ++i) claves[i] = Clave_De(Segmentos[i]);
  // The gap halves each round; for example, 10 segments use gaps 5, 2 and 1. The final pass at gap
  // 1 leaves the order sorted.
  for (uint32_t salto = Num_Segmentos / 2; salto > 0; salto /= 2) {
    bool cambio;
    do {
      cambio = false;
      for (uint32_t i = 0; i + salto < Num_Segmentos; ++i) {
        // Only a strictly greater key is exchanged.
        if (Comparar(claves[i], claves[i + salto]) > 0) {
          Intercambia_Logs(i, i + salto);
          std::swap(claves[i], claves[i + salto]);
          cambio = true;
        }
      }
    } while (cambio);
  }
  return true;
}

void TDatalogs_logs::Intercambia_Logs(uint32_t i, uint32_t j) {
  // Only the segment records move. Primer_Canal and Primera_Palabra travel with them, so Canales
  // and Medidas stay in place.
  std::swap(Segmentos[i], Segmentos[j]);
}

bool TDatalogs_logs::Mismo_Nombre(uint32_t i, uint32_t j) {
  for (uint32_t s : {i, j}) {
    // This forces a terminator at byte 29 in the stored names, so a part filling all 30 bytes
    // loses its last character.
    Segmentos[s].Nombre1[29] = 0;
    Segmentos[s].Nombre2[29] = 0;
  }
  return Nombre_Segmento(i) == Nombre_Segmento(j);
}

void TDatalogs_logs::Indexar_Logs() {
  Num_Logs = 0;
  Primer_Segmento.clear();
  for (uint32_t s = 0; s < Num_Segmentos; ++s) {
    // Continua of s - 1 was set on the previous pass, so a log starts at segment 0 or wherever the
    // previous segment does not continue. For example, names A, A, B give Num_Logs 2 and
    // Primer_Segmento {0, 2}.
    if (s == 0 || Segmentos[s - 1].Continua == 0) {
      Primer_Segmento.push_back(s);
      Num_Logs += 1;
    }
    Segmentos[s].Continua = (s + 1 < Num_Segmentos && Mismo_Nombre(s, s + 1)) ? 1 : 0;
  }
}
