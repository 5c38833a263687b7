// The data-log file (.Q7X): a 12-character magic, the 50-byte identity header, then the
// segments with their channel records and outlet areas, little-endian throughout.
#include <algorithm>
#include <cstring>

#include "Carpetas.h"
#include "Datalogs_logs.h"
#include "Formato_Logs.h"

namespace {

constexpr size_t Tam_Magia = 12;
constexpr size_t Tam_Cabecera_Fichero = Tam_Cabecera_Fichero_Logs;
constexpr size_t Bytes_Canal = 76;
// Only Tam_Magia bytes are written, so the null that ends this 13-character array never reaches
// the file.
constexpr char Magia_Escrita[] = "Q7X DATALOG2";

struct Magia {
  const char* texto;
  int8_t version;
};
// Every family's magic is accepted on reading, and the version chosen selects the word layout that
// Leer_Canal and Leer_Tomas follow.
constexpr Magia Magias[] = {
    {"Q7X DATALOGS", 1}, {"WKZ DATALOGS", 1}, {"NQJ DATALOGS", 1},
    {"Q7X DATALOG2", 2}, {"WKZ DATALOG2", 2}, {"NQJ DATALOG2", 2},
};

// Builds the whole file image in memory, least significant byte first; for example,
// U32(0x12345678) appends 78 56 34 12.
class Escritor {
 public:
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    datos.insert(datos.end(), b, b + n);
  }
  void U8(uint8_t v) { datos.push_back(v); }
  void U16(uint16_t v) {
    datos.push_back(static_cast<uint8_t>(v));
    datos.push_back(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
  }
  std::vector<uint8_t> datos;
};

// Bytes 0x34 then 0x12 give 0x1234.
uint16_t U16_LE(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32_LE(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}


}  // namespace

// ---- Writing --------------------------------------------------------------------------------

bool TDatalogs_logs::Guardar_Fichero(const std::string& fichero) {
  // Lists every segment index in order, so saving everything is a selection of all segments.
  std::vector<uint32_t> lista(Num_Segmentos);
  for (uint32_t i = 0; i < Num_Segmentos; ++i) lista[i] = i;
  return Guardar_Seleccion(fichero, Num_Segmentos, lista.data());
}

// Writes the magic and identity, then each listed segment in list order: its header, its channel
// records, its outlets and, if bit 0x01 is set, its position. An index past either segment count
// is skipped, and a null list writes only the header. The result is Reemplazar_Fichero's.
bool TDatalogs_logs::Guardar_Seleccion(const std::string& fichero, uint32_t n,
                                       const uint32_t* lista) {
  Escritor e;
  e.Bytes(Magia_Escrita, Tam_Magia);
  uint8_t identidad[Tam_Identidad_Fichero];
  Identidad_A_Bytes(Identidad, identidad);
  e.Bytes(identidad, sizeof identidad);

  // A word past the end of Medidas is written as 0 instead of being read from outside the store.
  auto palabra = [this](uint64_t i) -> uint16_t { return i < Medidas.size() ? Medidas[i] : 0; };

  for (uint32_t l = 0; l < n && lista; ++l) {
    if (lista[l] >= Num_Segmentos || lista[l] >= Segmentos.size()) continue;
    const Tipo_Log& seg = Segmentos[lista[l]];
    uint8_t cabecera[Cabecera_Log_Fichero.Tam()];
    Cabecera_Log_A_Bytes(seg, Cabecera_Log_Fichero, cabecera);
    e.Bytes(cabecera, sizeof cabecera);

    // Each channel's words in the file (by the file's table) and in the store.
    const Tipo_CanalLog vacio{};
    std::vector<uint32_t> en_fichero(seg.Num_Canales), en_almacen(seg.Num_Canales);
    uint64_t suma_almacen = 0;
    int primer_tipo26 = -1;
    for (uint32_t c = 0; c < seg.Num_Canales; ++c) {
      const uint64_t r = uint64_t{seg.Primer_Canal} + c;
      // A channel past the end of Canales is written as an empty record.
      const Tipo_CanalLog& canal = r < Canales.size() ? Canales[r] : vacio;
      e.U8(canal.Indicadores);
      e.U8(canal.Tipo);
      e.U32(canal.Frecuencia);
      e.Bytes(canal.Nombre_Canal, 30);
      e.Bytes(canal.Nombre_Plan, 30);
      e.Bytes(canal.Configuracion, 10);
      // The file always uses the version-2 counts, because the magic written is version 2.
      en_fichero[c] = Palabras_Canal_Fichero(canal.Tipo, canal.Indicadores, false);
      en_almacen[c] = canal.Palabras_Medida;
      suma_almacen += canal.Palabras_Medida;
      if (canal.Tipo == 26 && primer_tipo26 < 0) primer_tipo26 = static_cast<int>(c);
    }
    // Bit 0x02 adds the date words after the channel words of each outlet.
    const uint32_t fecha = (seg.Indicadores & 0x02) ? Palabras_Fecha_Toma : 0;
    // The store's layout must account for the outlet's stride. A type-26 expansion that did not
    // record its inserted words gets the difference; a store without the per-channel counts is
    // taken to lie as the file does.
    const uint64_t esperado = uint64_t{seg.Palabras_Toma} >= Palabras_Nombre_Toma + fecha
                                  ? seg.Palabras_Toma - Palabras_Nombre_Toma - fecha
                                  : 0;
    if (suma_almacen != esperado) {
      // For example, if the channels sum to 36 with 40 expected and a type-26 channel is present,
      // that channel's store count grows by 4.
      if (primer_tipo26 >= 0 && suma_almacen < esperado)
        en_almacen[primer_tipo26] += static_cast<uint32_t>(esperado - suma_almacen);
      else
        en_almacen = en_fichero;
    }

    // Each outlet begins at Primera_Palabra + k * Palabras_Toma. Each channel copies min(file,
    // store) words and pads with zeros up to the file count. p then advances by the store count.
    // With file 6 and store 8, six words go out and two are skipped. With file 8 and store 6, six
    // words go out followed by two zeros.
    for (uint32_t k = 0; k < seg.Num_Tomas; ++k) {
      uint64_t p = seg.Primera_Palabra + uint64_t{k} * seg.Palabras_Toma;
      for (uint32_t i = 0; i < Palabras_Nombre_Toma; ++i) e.U16(palabra(p++));
      for (uint32_t c = 0; c < seg.Num_Canales; ++c) {
        const uint32_t comunes = std::min(en_fichero[c], en_almacen[c]);
        for (uint32_t i = 0; i < comunes; ++i) e.U16(palabra(p + i));
        for (uint32_t i = comunes; i < en_fichero[c]; ++i) e.U16(0);
        p += en_almacen[c];
      }
      for (uint32_t i = 0; i < fecha; ++i) e.U16(palabra(p++));
    }
    // The position follows all outlets of the segment, as two 32-bit values.
    if (seg.Indicadores & 0x01) {
      e.U32(static_cast<uint32_t>(seg.Latitud));
      e.U32(static_cast<uint32_t>(seg.Longitud));
    }
  }

  return Reemplazar_Fichero(fichero, std::string(e.datos.begin(), e.datos.end()));
}

// ---- Reading --------------------------------------------------------------------------------

size_t TDatalogs_logs::Quedan_En_Fichero() const { return fichero_.size() - pos_fichero_; }

// Return values: 0 if the file cannot be read or its header is short, -1 for an unknown magic, 0
// for contents that do not fit their counts, otherwise the version. Each segment is read as
// Leer_Log, then Leer_Canal once per channel, then Leer_Tomas.
int8_t TDatalogs_logs::Abrir_Fichero(const std::string& fichero) {
  pos_fichero_ = 0;
  if (!Leer_Fichero_Entero(fichero, fichero_, Tam_Maximo_Fichero_Logs)) return 0;
  // The cursors into Segmentos, Canales and Medidas restart at zero.
  Bytes_Totales = Posicion = Segmento_Actual = Canal_Actual = Palabra_Actual = 0;
  const int8_t version = Leer_Cabecera();
  bool bien = version > 0;
  while (bien && Quedan_En_Fichero() > 0) {
    if (!Leer_Log()) break;  // a cut header: the incomplete segment is dropped
    // Palabras adds up this segment's words per outlet, starting with the channel words.
    Palabras = 0;
    const uint32_t canales = Segmentos[Segmento_Actual].Num_Canales;
    for (uint32_t c = 0; c < canales && bien; ++c) bien = Leer_Canal(version);
    if (!bien) break;
    Tipo_Log& seg = Segmentos[Segmento_Actual];
    if (version == 2) Palabras += Palabras_Nombre_Toma;
    if (seg.Indicadores & 0x02) Palabras += Palabras_Fecha_Toma;
    // In version 2 the stride is rebuilt from the channel table instead of taken from the header.
    // In version 1 Leer_Tomas sets it, and there the date words are part of Palabras.
    if (version == 2) seg.Palabras_Toma = Palabras;
    bien = Leer_Tomas(version);
    // A segment is counted only once its outlets have been read.
    if (bien) Segmento_Actual += 1;
  }
  // The file buffer is released whatever the outcome.
  fichero_.clear();
  fichero_.shrink_to_fit();
  // A short header or unknown magic returns before any table is emptied or closed.
  if (version <= 0) return version;
  if (!bien) {  // counts that do not fit the file: refused as unreadable
    Vaciar_Tablas();
    Identidad = Tipo_Identidad{};
    return 0;
  }
  Cerrar_Tablas();
  return version;
}

// The identity follows the magic, and the position moves past the whole header. A failure leaves
// the position and Identidad unchanged.
int8_t TDatalogs_logs::Leer_Cabecera() {
  if (Quedan_En_Fichero() < Tam_Cabecera_Fichero) return 0;
  const uint8_t* p = En_Fichero();
  int8_t version = -1;
  for (const Magia& m : Magias)
    if (std::memcmp(p, m.texto, Tam_Magia) == 0) version = m.version;
  if (version < 0) return -1;
  Identidad = Identidad_De_Bytes(p + Tam_Magia);
  pos_fichero_ += Tam_Cabecera_Fichero;
  return version;
}

bool TDatalogs_logs::Leer_Log() {
  if (Quedan_En_Fichero() < Cabecera_Log_Fichero.Tam()) return false;
  if (Segmentos.size() <= Segmento_Actual) Segmentos.resize(Segmento_Actual + 1);
  Tipo_Log& seg = Segmentos[Segmento_Actual];
  Cabecera_Log_De_Bytes(En_Fichero(), Cabecera_Log_Fichero, seg);
  // The segment starts at the current channel and word cursors, so segments lie one after another
  // in the store.
  seg.Primer_Canal = Canal_Actual;
  seg.Primera_Palabra = Palabra_Actual;
  pos_fichero_ += Cabecera_Log_Fichero.Tam();
  return true;
}

// Each 76-byte record holds flags, type, a 4-byte frequency, two 30-byte names and a 10-byte
// configuration at offset 66.
bool TDatalogs_logs::Leer_Canal(int8_t version) {
  if (Quedan_En_Fichero() < Bytes_Canal) return false;
  const uint8_t* p = En_Fichero();
  if (Canales.size() <= Canal_Actual) Canales.resize(Canal_Actual + 1);
  Tipo_CanalLog& canal = Canales[Canal_Actual];
  canal.Indicadores = p[0];
  canal.Tipo = p[1];
  canal.Frecuencia = U32_LE(p + 2);
  // A frequency-coded channel has no names of its own; type 26 keeps them.
  if (!(canal.Indicadores & 0x01) || canal.Tipo == 26) {
    std::memcpy(canal.Nombre_Canal, p + 6, 30);
    std::memcpy(canal.Nombre_Plan, p + 36, 30);
  }
  const uint8_t* config = p + 66;
  const bool nueva_v1 = version == 1 && Version_Nueva();
  const uint32_t palabras = Palabras_Canal_Fichero(canal.Tipo, canal.Indicadores, nueva_v1);
  Poner_Configuracion(canal, config);
  canal.Palabras_Medida = palabras;
  Palabras += palabras;
  pos_fichero_ += Bytes_Canal;
  Canal_Actual += 1;
  return true;
}

bool TDatalogs_logs::Leer_Tomas(int8_t version) {
  Tipo_Log& seg = Segmentos[Segmento_Actual];
  const bool gps = seg.Indicadores & 0x01;
  if (version == 2) {
    const uint64_t palabras = uint64_t{seg.Num_Tomas} * seg.Palabras_Toma;
    // The check uses 64 bits, so Num_Tomas * Palabras_Toma cannot overflow. The outlets plus 8
    // bytes of position, when present, must fit in what is left.
    if (palabras * 2 + (gps ? 8 : 0) > Quedan_En_Fichero()) return false;
    const uint8_t* p = En_Fichero();
    // Medidas only grows.
    Medidas.resize(std::max<size_t>(Medidas.size(), Palabra_Actual + palabras));
    for (uint64_t i = 0; i < palabras; ++i) Medidas[Palabra_Actual + i] = U16_LE(p + i * 2);
    Palabra_Actual += static_cast<uint32_t>(palabras);
    pos_fichero_ += palabras * 2;
    // A segment without a position gets zeros rather than keeping earlier values.
    seg.Latitud = seg.Longitud = 0;
    if (gps) {
      seg.Latitud = static_cast<int32_t>(U32_LE(En_Fichero()));
      seg.Longitud = static_cast<int32_t>(U32_LE(En_Fichero() + 4));
      pos_fichero_ += 8;
    }
    return true;
  }
  // Version 1: the meter's 2 name words per outlet, grown to 15 in the store.
  const uint32_t w = Palabras;
  // Each outlet takes 2 + w words of 2 bytes. For example, 3 outlets with w = 10 need 72 bytes.
  if (uint64_t{seg.Num_Tomas} * (2 + uint64_t{w}) * 2 > Quedan_En_Fichero()) return false;
  seg.Palabras_Toma = w + Palabras_Nombre_Toma;
  Medidas.resize(std::max<size_t>(Medidas.size(),
                                  Palabra_Actual + size_t{seg.Num_Tomas} * seg.Palabras_Toma));
  for (uint32_t k = 0; k < seg.Num_Tomas; ++k) {
    uint16_t* bloque = Medidas.data() + Palabra_Actual;
    const uint8_t* p = En_Fichero();
    bloque[0] = U16_LE(p);
    bloque[1] = U16_LE(p + 2);
    // The name words that the file lacks are zero-filled.
    std::fill(bloque + 2, bloque + Palabras_Nombre_Toma, 0);
    if (seg.Num_Tomas > 999) Renombrar_Toma(bloque, k + 1);
    for (uint32_t i = 0; i < w; ++i) bloque[Palabras_Nombre_Toma + i] = U16_LE(p + 4 + i * 2);
    // The file advances 2 + w words, while the store advances Palabras_Toma, that is
    // Palabras_Nombre_Toma - 2 words more.
    pos_fichero_ += (2 + size_t{w}) * 2;
    Palabra_Actual += seg.Palabras_Toma;
  }
  return true;
}
