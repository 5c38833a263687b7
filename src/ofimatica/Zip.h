// Zip packages (.xlsx, .docx) read and written through libzip, with the limits that keep a hostile
// file from exhausting memory.
//
// Reading: open once, then read parts by name. Every size is checked twice: the sizes the archive
// declares when it is opened, and the bytes actually unpacked while a part is read (a part that
// lies about its size is cut off at the limit, not trusted).
//
//   Lector_Zip zip = Lector_Zip::De_Fichero(ruta, {.por_parte = 50 << 20, .total = 200 << 20});
//   if (zip.Existe("xl/workbook.xml")) std::string xml = zip.Leer("xl/workbook.xml");
//
// Writing: a package is built whole in memory from its parts, in the order given, and saved with
// Guardar_Zip, which replaces the target atomically (a temporary beside it, then a rename), so a
// failure never leaves a half-written document behind.
//
//   Guardar_Zip(ruta, {{"[Content_Types].xml", tipos}, {"word/document.xml", documento}});
//
// Copying a package with some parts changed: read every name of the source, take the changed
// bytes where there are some, and write the list again (parts keep their order).
//
// Every failure throws Error_Ofimatica: Fichero (cannot read or write, with the system's reason),
// Formato (not a zip, damaged, a missing part, a bad checksum), Limite (beyond the limits). A
// package that cannot be read is refused with its file and, where one is to blame, its part.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Error_Ofimatica.h"

struct Limites_Zip {
  uint64_t por_parte = 50ull << 20;  // bytes of one part, unpacked
  uint64_t total = 200ull << 20;     // bytes of all parts together, unpacked
  uint64_t partes = 100000;          // number of parts in the archive
};

struct Parte_Zip {
  std::string nombre;  // the part's name in the package, "xl/workbook.xml"
  std::string bytes;
};

// The largest archive file whose parts can keep within `limites`: a larger file is refused by its
// size before it is read.
uint64_t Tamano_Maximo_Paquete(const Limites_Zip& limites);

class Lector_Zip {
 public:
  // The package in a file, opened as every file is (Abrir_Fichero_Lectura, Carpetas.h): a FIFO,
  // a device or a file larger than Tamano_Maximo_Paquete is refused at once (Fichero, Ilegible;
  // Limite, Demasiado_Grande; the refusal carries the system's reason).
  static Lector_Zip De_Fichero(const std::string& ruta, Limites_Zip limites = {});
  // `nombre` names the package in error texts (its path, or what the caller calls it).
  static Lector_Zip De_Memoria(std::string bytes, const std::string& nombre, Limites_Zip limites = {});
  ~Lector_Zip();
  Lector_Zip(Lector_Zip&&) noexcept;
  Lector_Zip& operator=(Lector_Zip&&) noexcept;

  // The names of the parts, in the archive's order.
  const std::vector<std::string>& Nombres() const;
  bool Existe(const std::string& parte) const;
  // The unpacked bytes of a part; a missing part is a Formato error naming it.
  std::string Leer(const std::string& parte);
  // The same into `bytes`, whose room is kept: parts read one after another into one buffer
  // reuse its memory instead of faulting in fresh pages for each.
  void Leer(const std::string& parte, std::string& bytes);

 private:
  struct Estado;
  explicit Lector_Zip(std::unique_ptr<Estado> estado);
  std::unique_ptr<Estado> e_;
};

// The package's bytes: the parts in order, deflated.
std::string Empaquetar_Zip(const std::vector<Parte_Zip>& partes);
// Empaquetar_Zip written atomically over `ruta`.
void Guardar_Zip(const std::string& ruta, const std::vector<Parte_Zip>& partes);
// Whether the bytes begin like a zip archive (a local header or an empty archive's end record).
bool Parece_Zip(const std::string& primeros_bytes);
