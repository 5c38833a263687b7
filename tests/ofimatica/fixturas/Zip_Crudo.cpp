/*
 * Builds zip archives byte by byte, so that tests control each field, including methods, sizes,
 * padding between entries and the end records. Anhadir writes a local header and its data at once
 * and keeps the part's record; Igualar_Cabecera rewrites a written local header's CRC and sizes
 * from that record. Bytes appends a central directory for the kept parts and the end record(s) to
 * a copy, so it can be called more than once.
 */
#include "Zip_Crudo.h"

#include <zlib.h>

#include <stdexcept>

namespace {

// Little-endian, low byte first: e.g. 0x0403 is written as 03 04.
void P16(std::string& s, uint64_t v) {
  s += char(v & 0xFF);
  s += char((v >> 8) & 0xFF);
}
void P32(std::string& s, uint64_t v) {
  P16(s, v & 0xFFFF);
  P16(s, (v >> 16) & 0xFFFF);
}
void P64(std::string& s, uint64_t v) {
  P32(s, v & 0xFFFFFFFF);
  P32(s, v >> 32);
}

// In the DOS date format, 0x21 is month 1 in bits 5 to 8 and day 1 in bits 0 to 4, with year bits
// 0; time 0 is midnight.
constexpr uint16_t HORA = 0, FECHA = 0x21;  // 1 January 1980

uint32_t Crc(const std::string& bytes) {
  // Starting from 0 gives the standard CRC-32 of the whole buffer, as the zip headers store it.
  return uint32_t(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

}  // namespace

Parte_Cruda Parte_Cruda::Deflada(const std::string& nombre, const std::string& bytes) {
  z_stream z{};
  // A negative window size makes zlib write raw deflate with no zlib header or trailer, which is
  // what zip method 8 holds.
  if (deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("zlib");
  // Sizing the output to deflateBound lets a single deflate call with Z_FINISH complete; the
  // string is then cut to total_out.
  std::string salida(deflateBound(&z, uLong(bytes.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = uInt(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(salida.data());
  z.avail_out = uInt(salida.size());
  const int r = deflate(&z, Z_FINISH);
  salida.resize(z.total_out);
  deflateEnd(&z);
  if (r != Z_STREAM_END) throw std::runtime_error("zlib could not deflate " + nombre);
  // Method 8, the CRC of the uncompressed bytes, then the compressed size and the original size.
  return {nombre, salida, 8, Crc(bytes), bytes.size(), salida.size()};
}

Parte_Cruda Parte_Cruda::Guardada(const std::string& nombre, const std::string& bytes) {
  return {nombre, bytes, 0, Crc(bytes), bytes.size(), bytes.size()};
}

size_t Zip_Crudo::Anhadir(Parte_Cruda p) {
  // The local header's offset is kept for the central directory and for Igualar_Cabecera.
  p.cabecera = datos_.size();
  std::string& s = datos_;
  s += "PK\x03\x04";
  P16(s, 20);  // version needed
  P16(s, 0);   // flags
  P16(s, p.metodo);
  P16(s, HORA);
  P16(s, FECHA);
  P32(s, p.crc);
  P32(s, p.comprimido);
  P32(s, p.tamano);
  P16(s, p.nombre.size());
  P16(s, 0);  // extra
  s += p.nombre;
  s += p.datos;
  partes_.push_back(std::move(p));
  return partes_.size() - 1;
}

void Zip_Crudo::Igualar_Cabecera(size_t i) {
  const Parte_Cruda& p = partes_[i];
  std::string campos;
  P32(campos, p.crc);
  P32(campos, p.comprimido);
  P32(campos, p.tamano);
  // 14 is the offset of the CRC within a local header: a signature of 4 bytes plus version, flags,
  // method, time and date at 2 each. CRC and both sizes fill the 12 bytes that follow.
  datos_.replace(size_t(p.cabecera) + 14, campos.size(), campos);
}

// Padding is recorded as no part; the offsets of later parts include it, since each is taken from
// datos_.size().
void Zip_Crudo::Relleno(const std::string& bytes) { datos_ += bytes; }

std::string Zip_Crudo::Bytes(Fin fin) const {
  std::string s = datos_;
  // The central directory starts where the local entries and padding end.
  const uint64_t desde = s.size();
  for (const Parte_Cruda& p : partes_) {
    s += "PK\x01\x02";
    P16(s, 20);  // made by
    P16(s, 20);  // needed
    P16(s, 0);   // flags
    P16(s, p.metodo);
    P16(s, HORA);
    P16(s, FECHA);
    P32(s, p.crc);
    P32(s, p.comprimido);
    P32(s, p.tamano);
    P16(s, p.nombre.size());
    P16(s, 0);  // extra
    P16(s, 0);  // comment
    P16(s, 0);  // disk
    P16(s, 0);  // internal attributes
    P32(s, 0);  // external attributes
    P32(s, p.cabecera);
    s += p.nombre;
  }
  // fin.partes can state a count in the end records that differs from the entries actually
  // written.
  const uint64_t tamano = s.size() - desde, partes = fin.partes.value_or(partes_.size());
  if (fin.zip64) {
    const uint64_t registro = s.size();
    s += "PK\x06\x06";
    // 44 counts the fields after this one: two versions (2 each), two disk numbers (4 each) and
    // four 8-byte values.
    P64(s, 44);  // the size of what follows
    P16(s, 45);
    P16(s, 45);
    P32(s, 0);
    P32(s, 0);
    P64(s, partes);
    P64(s, partes);
    P64(s, tamano);
    P64(s, desde);
    s += "PK\x06\x07";
    P32(s, 0);
    P64(s, registro);
    P32(s, 1);
  }
  s += "PK\x05\x06";
  P16(s, 0);
  P16(s, 0);
  // With zip64, the classic fields are set to all ones, which sends a reader to the zip64 record
  // for the real values.
  P16(s, fin.zip64 ? 0xFFFF : partes & 0xFFFF);
  P16(s, fin.zip64 ? 0xFFFF : partes & 0xFFFF);
  P32(s, fin.zip64 ? 0xFFFFFFFF : tamano);
  P32(s, fin.zip64 ? 0xFFFFFFFF : desde);
  P16(s, 0);  // comment
  return s;
}
