// An ini file read and written with the rules of the Windows profile functions, which the
// settings, the language file and the limit-profile files were made for:
// - bytes in Windows-1252; LF or CRLF line ends; a file that starts with a UTF-8 byte-order mark
//   (as editors on other systems save) is read as the UTF-8 it says it is and written back in
//   UTF-8 with its mark;
// - sections and keys compared without regard to case (accented letters included); the first
//   matching section is the only one looked at, and in it the first matching key;
// - a value is trimmed of blanks, loses one pair of surrounding quotes (" or ') and is cut at
//   2047 characters; a key present with an empty value reads empty, an absent one the default;
// - lines starting with ";" are comments;
// - a write replaces the value in place and keeps every other byte of the file, adds a missing
//   key at the end of its section and a missing section at the end of the file, and replaces the
//   file atomically; values (and names) holding CR, LF or NUL are refused, and so is a section
//   name holding ']', which ends a section's name when the file is read.
// Nothing is cached: every call of Fichero_Ini reads the file again.
//
// A file that cannot be read as one (larger than kTamanoMaximo, in UTF-16 or holding NUL bytes,
// marked as UTF-8 without being UTF-8 of Windows-1252 characters, or with lines ended by a lone
// CR) is not read: its reads give the defaults, its writes fail and
// leave it byte for byte as it is. Nor is a file ever written larger than kTamanoMaximo: a write
// that would make it so fails, so every file the program writes is one it reads again. The work
// of a call is proportional to the file's size.
//
// Many keys at once go through one reading: a load reads them from a Lectura_Ini (the file read
// and indexed once), a save writes them with Escribir_Lote (the same writes in the same order,
// applied to the text in memory and put in place by one atomic replacement).
#pragma once
#include <memory>
#include <string>
#include <vector>

class Lectura_Ini;

// Why a file is not read as an ini file.
enum class Motivo_Ini_Ilegible {
  Ninguno,           // it is read (a missing file reads empty)
  Inaccesible,       // it exists but cannot be opened or read
  Demasiado_Grande,  // larger than Fichero_Ini::kTamanoMaximo
  Utf16,             // UTF-16 (a byte-order mark or NUL bytes), not an 8-bit text
  Utf8_Ilegible,     // a UTF-8 mark, then bytes that are not UTF-8 or a character Windows-1252 lacks
  Saltos_CR,         // lines ended by a CR without LF, which the reader would run together
};

class Fichero_Ini {
 public:
  static constexpr size_t kLongitudMaxima = 2047;
  // The largest ini file read or written. A settings or profile file is tens of KB and the
  // language file, with every text in seven languages, some hundreds; no write makes a file
  // larger, so a larger one is none the program made, and it is refused before it is read.
  static constexpr size_t kTamanoMaximo = 1u << 20;

  explicit Fichero_Ini(std::string ruta) : ruta_(std::move(ruta)) {}
  const std::string& Ruta() const { return ruta_; }

  std::string Leer_Texto(const std::string& seccion, const std::string& clave,
                         const std::string& defecto) const;
  // A value that is not a whole number (or is empty) reads as the default.
  int Leer_Entero(const std::string& seccion, const std::string& clave, int defecto) const;

  // False when the value or a name is refused or the file cannot be written.
  bool Escribir_Texto(const std::string& seccion, const std::string& clave,
                      const std::string& valor) const;
  bool Escribir_Entero(const std::string& seccion, const std::string& clave, int valor) const;

  struct Escritura {
    std::string seccion, clave, valor;
  };
  // Every write in order, as Escribir_Texto would make them one after the other, in one
  // replacement of the file. All or nothing: false, with the file as it was, when one of them is
  // refused or the file cannot be read or written.
  bool Escribir_Lote(const std::vector<Escritura>& escrituras) const;

  bool Existe_Seccion(const std::string& seccion) const;
  bool Existe_Clave(const std::string& seccion, const std::string& clave) const;
  // The names of the keys of a section, in file order (first matching section only).
  std::vector<std::string> Leer_Claves(const std::string& seccion) const;
  std::vector<std::string> Leer_Secciones() const;

 private:
  std::string ruta_;
};

// The file as it was when read, for a load that reads many keys: the same reads as Fichero_Ini,
// answered from one reading and one pass over the text.
//
//   Lectura_Ini ini(ruta);
//   if (!ini.Legible()) fail();            // exists but cannot be read, or too large
//   ini.Leer_Texto("Limites", "x_0", "");
class Lectura_Ini {
 public:
  explicit Lectura_Ini(const std::string& ruta);
  ~Lectura_Ini();
  Lectura_Ini(Lectura_Ini&&) noexcept;
  Lectura_Ini& operator=(Lectura_Ini&&) noexcept;

  // False when the file exists but cannot be read as an ini file (Motivo() says why); every read
  // then gives its default. A missing file is readable and empty.
  bool Legible() const { return motivo_ == Motivo_Ini_Ilegible::Ninguno; }
  Motivo_Ini_Ilegible Motivo() const { return motivo_; }

  std::string Leer_Texto(const std::string& seccion, const std::string& clave,
                         const std::string& defecto) const;
  int Leer_Entero(const std::string& seccion, const std::string& clave, int defecto) const;
  bool Existe_Seccion(const std::string& seccion) const;
  bool Existe_Clave(const std::string& seccion, const std::string& clave) const;
  std::vector<std::string> Leer_Claves(const std::string& seccion) const;
  std::vector<std::string> Leer_Secciones() const;

  struct Indice;

 private:
  Motivo_Ini_Ilegible motivo_ = Motivo_Ini_Ilegible::Ninguno;
  std::string texto_;
  std::unique_ptr<Indice> indice_;
};
