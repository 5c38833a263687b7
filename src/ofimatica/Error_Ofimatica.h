// The one error type of the office layers. Every failure of a call into the spreadsheet or the
// word-processor stand-in throws it, with a text that says what failed and why in plain words,
// and a class that lets a caller (or a test) tell the kinds apart without parsing the text.
//
//   try { hoja.Name("Datos"); }
//   catch (const Error_Ofimatica& e) { if (e.Clase() == Clase_Error::Argumento) ...; e.what(); }
//
// The exports treat every class alike (their single error message); the classes are for tests
// and for the few places where the cause changes what the user is told.
#pragma once
#include <stdexcept>
#include <string>

enum class Clase_Error {
  Argumento,      // a value the object model refuses: a sheet name, an address, a constant
  Fuera_De_Rango, // an index beyond a collection, a cell beyond the sheet
  Fichero,        // a file that cannot be read or written (with the system's reason)
  Formato,        // a file that is not what it should be: not a package, damaged, bad XML
  Limite,         // a file beyond the sizes or counts the layer accepts (hostile input)
  No_Admitido,    // something the stand-in does not do (an encrypted file, a chart type)
  Presentacion,   // the place where documents are left for the user cannot be made or written
  Inyectado,      // a failure injected by a test
};

class Error_Ofimatica : public std::runtime_error {
 public:
  Error_Ofimatica(Clase_Error clase, const std::string& texto)
      : std::runtime_error(texto), clase_(clase) {}
  Clase_Error Clase() const { return clase_; }

 private:
  Clase_Error clase_;
};

// The name of a class for messages and tests ("Argumento", ...).
const char* Nombre_Clase_Error(Clase_Error clase);
