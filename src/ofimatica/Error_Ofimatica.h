// The one error type of the office layers. Every failure of a call into the spreadsheet or the
// word-processor stand-in throws it, with a text that says what failed and why in plain words,
// and a class that lets a caller (or a test) tell the kinds apart without parsing the text.
//
//   try { hoja.Name("Datos"); }
//   catch (const Error_Ofimatica& e) { if (e.Clase() == Clase_Error::Argumento) ...; e.what(); }
//
// The exports treat every class alike (their single error message); the classes are for tests
// and for the few places where the cause changes what the user is told.
//
// A file from elsewhere refused for what it holds (a package, one of its parts, its XML) also
// carries that refusal as data (Rechazo_Fichero: the file, the part, a kind of cause and the
// line), so that a window can tell the user in their own words which file and part and why,
// whichever call first read the part; the text stays the layer's, in English.
#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

enum class Clase_Error {
  Argumento,      // a value the object model refuses: a sheet name, an address, a constant
  Fuera_De_Rango, // an index beyond a collection, a cell beyond the sheet
  Fichero,        // a file that cannot be read or written (with the system's reason)
  Formato,        // a file that is not what it should be: not a package, damaged, bad XML
  Limite,         // a file beyond the sizes or counts the layer accepts (hostile input)
  No_Admitido,    // something the stand-in does not do (an encrypted file, a chart type)
  Presentacion,   // the place where documents are left for the user cannot be made or written
  Inyectado,      // a failure injected by a test
  Interno,        // the layer's own fault: what it wrote does not read back as it must
};

// Why a file's content was refused.
enum class Causa_Rechazo {
  Ninguna,           // no refusal of a file's content (an argument, a write, an injected failure)
  Ilegible,          // the file cannot be read (missing, no permission)
  No_Zip,            // not a zip package
  Danado,            // a damaged zip package, or a part of it that cannot be unpacked
  Falta_Parte,       // a part that another names, or that the layer needs, is not in the package
  Sin_Documento,     // the package names no main document part
  Otro_Documento,    // its main part is no word-processor document
  Sin_Encabezado,    // its first section has no primary page header
  Sin_Pie,           // its first section has no primary page footer
  No_Admitido,       // a form of file the layer does not read (strict Open XML, encryption)
  Mal_Formado,       // a part that is not well-formed XML
  Dtd,               // a part that declares a document type (refused: entities)
  Anidamiento,       // a part whose elements nest deeper than the layer reads
  Atributos,         // a part with an element of more attributes than the layer reads
  Demasiado_Grande,  // a part, the package or the trees of its parts beyond the layer's bounds
  Demasiadas_Partes, // a package that states more parts than the layer reads, or a central directory
                     // larger than its parts take
  Nombre_Repetido,   // a part whose name another part has, but for the case of its letters
  Codificacion,      // a part in an encoding that cannot be read
  Tablas,            // the document lacks a table, row, column or cell it was asked for
  Sin_Marcador,      // a part lacks a placeholder its caller fills (`marcador` names it)
};

struct Rechazo_Fichero {
  Causa_Rechazo causa = Causa_Rechazo::Ninguna;
  std::string fichero{};  // the file refused
  std::string parte{};    // the part of its package ("word/header1.xml"); empty for the whole file
  size_t linea = 0;       // the line of the part where its XML fails, from 1; 0 when none
  std::string marcador{};  // the placeholder the part lacks (Sin_Marcador)
  int error = 0;           // the system's reason (errno) when the file itself could not be opened
};

class Error_Ofimatica : public std::runtime_error {
 public:
  Error_Ofimatica(Clase_Error clase, const std::string& texto, Rechazo_Fichero rechazo = {})
      : std::runtime_error(texto), clase_(clase), rechazo_(std::move(rechazo)) {}
  Clase_Error Clase() const { return clase_; }
  // The refusal of a file's content, when this error is one (causa Ninguna otherwise).
  const Rechazo_Fichero& Rechazo() const { return rechazo_; }
  // The same error, its refusal naming `fichero` when the one who found it could not (a part's
  // reader knows the part, not the package).
  Error_Ofimatica Del_Fichero(const std::string& fichero) const;

 private:
  Clase_Error clase_;
  Rechazo_Fichero rechazo_;
};

// A file from elsewhere that could not be opened, as the one bounded opener said why (errno of
// Abrir_Fichero_Lectura, Carpetas.h): larger than the reader takes is Limite, anything else
// (missing, no permission, a FIFO or a device) Fichero; both a refusal of the whole file that
// carries the reason, which a window tells in the user's words (Motivo_Lectura.h).
[[noreturn]] void Fallo_Apertura(const std::string& ruta, int error);

// The name of a class for messages and tests ("Argumento", ...).
const char* Nombre_Clase_Error(Clase_Error clase);
