// Zip packages written record by record, as a crafted file is: every field of the local headers,
// the central directory and the end records is the test's to state, so that a test can make what
// no zip writer makes (parts whose data overlap, bytes after a deflate stream, a directory that
// states more parts than a reader takes, a second end record...). Written as the published zip
// layout describes; nothing is copied from a file made elsewhere.
//
//   Zip_Crudo zip;
//   const size_t i = zip.Anhadir(Parte_Cruda::Deflada("a.xml", "<a/>"));
//   zip.Relleno(std::string(1000, 'x'));
//   zip[i].comprimido += 1000;                  // the directory says its data run over the padding
//   const std::string bytes = zip.Bytes();
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Parte_Cruda {
  std::string nombre;
  std::string datos;        // the bytes after its local header, as they are
  uint16_t metodo = 0;      // 0 stored, 8 deflated
  uint32_t crc = 0;
  uint64_t tamano = 0;      // its unpacked size, as stated
  uint64_t comprimido = 0;  // its packed size, as stated (by the local header and the directory)
  uint64_t cabecera = 0;    // where the directory says its local header is (set when it is added)

  // The part as a zip writer stores it: deflated with zlib, or stored.
  static Parte_Cruda Deflada(const std::string& nombre, const std::string& bytes);
  static Parte_Cruda Guardada(const std::string& nombre, const std::string& bytes);
};

class Zip_Crudo {
 public:
  // Writes the part's local header and data after what is written so far, and gives its place
  // in the directory.
  size_t Anhadir(Parte_Cruda parte);
  // Bytes of no part after what is written so far.
  void Relleno(const std::string& bytes);
  // What the directory will state of a part.
  Parte_Cruda& operator[](size_t i) { return partes_[i]; }
  // The part's local header states again what the directory states of it (its checksum and sizes),
  // as a consistent package would.
  void Igualar_Cabecera(size_t i);
  size_t Partes() const { return partes_.size(); }
  uint64_t Escrito() const { return datos_.size(); }

  struct Fin {
    std::optional<uint64_t> partes{};  // the count the end record states; its parts' by default
    bool zip64 = false;                // the zip64 end record and its locator before it
  };
  // The package: what was written, the directory's entries in order and the end record, which
  // states the count modulo 65536 when it has no zip64 record (as some writers do).
  std::string Bytes(Fin fin) const;
  std::string Bytes() const { return Bytes(Fin{}); }

 private:
  std::string datos_;
  std::vector<Parte_Cruda> partes_;
};
