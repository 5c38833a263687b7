// Zip packages (.xlsx, .docx) read and written through libzip, with the limits that keep a hostile
// file from exhausting memory.
//
// Reading: open once, then read parts by name. A package is judged by what it holds before the
// archive library indexes it: its end record's count of parts and its central directory's size
// are bounded first, then the directory is read through once, in order, bounding every part's
// declared, total and packed sizes, and refusing a part whose data reach into another's, into the
// directory or past the file. Every size is checked twice: as the directory states it, and as
// the bytes actually unpacked while a part is read (a part that lies about its size is cut off at
// the limit, not trusted); a deflated part with bytes after the end of its stream is refused.
//
//   Lector_Zip zip = Lector_Zip::De_Fichero(ruta, {.por_parte = 50 << 20, .total = 200 << 20});
//   if (zip.Existe("xl/workbook.xml")) std::string xml = zip.Leer("xl/workbook.xml");
//
// Writing: a package is written part by part, in the order given, into a temporary file beside
// the target, which only a whole package replaces (a rename), so a failure never leaves a
// half-written document behind and the old file stays as it was.
//
//   Guardar_Zip(ruta, {{"[Content_Types].xml", tipos}, {"word/document.xml", documento}});
//
// Copying a package with some parts changed: Escritor_Zip takes the changed parts from their
// bytes and copies every other one from the open source as it is stored there, without unpacking
// it or holding it in memory (parts keep the order they are given in).
//
//   Escritor_Zip salida(destino);
//   salida.Anhadir("word/document.xml", std::move(documento));
//   salida.Copiar(plantilla, "word/media/image1.png");
//   salida.Cerrar();                                  // the target replaced, or an error thrown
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
  uint64_t partes = 100000;          // number of parts in the archive, as its end record states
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
  friend class Escritor_Zip;  // copies parts from the open archive
  struct Estado;
  explicit Lector_Zip(std::unique_ptr<Estado> estado);
  std::unique_ptr<Estado> e_;
};

class Escritor_Zip {
 public:
  // Opens the temporary beside `ruta`; a Fichero error when it cannot be made.
  explicit Escritor_Zip(const std::string& ruta);
  // Without Cerrar, nothing is written and the target stays as it was.
  ~Escritor_Zip();
  Escritor_Zip(const Escritor_Zip&) = delete;
  Escritor_Zip& operator=(const Escritor_Zip&) = delete;

  // A part from its bytes, deflated; the writer keeps them until the package is closed.
  void Anhadir(const std::string& nombre, std::string bytes);
  // The same without a copy: the bytes are read when the package is closed, so they must live
  // unchanged until then.
  void Anhadir_Sin_Copia(const std::string& nombre, const std::string& bytes);
  // A part of an open package, copied as it is stored there, without unpacking it: deflated or
  // stored as it was; a part packed otherwise (which a word processor may not read) is deflated
  // on its way. `origen` must stay open until the package is closed. The part is read whole first
  // unless it was before (its checksum is not checked again), so that only bytes that are the
  // part's are copied. A part it lacks is a Formato error naming it.
  void Copiar(Lector_Zip& origen, const std::string& parte);
  // Writes the package and puts it in place of the target; on a failure (a part that cannot be
  // copied, a full disk) a Fichero error, and the target stays as it was.
  void Cerrar();

 private:
  struct Estado;
  std::unique_ptr<Estado> e_;
};

// The package's bytes: the parts in order, deflated.
std::string Empaquetar_Zip(const std::vector<Parte_Zip>& partes);
// The same package written atomically over `ruta`, straight to the disk.
void Guardar_Zip(const std::string& ruta, const std::vector<Parte_Zip>& partes);
// Whether the bytes begin like a zip archive (a local header or an empty archive's end record).
bool Parece_Zip(const std::string& primeros_bytes);
