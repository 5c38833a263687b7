// The program's version in the form in which it is shown and compared with the update service.
#pragma once
#include <string>

// The dotted version "a.b.c.d" as the program shows it: "a.bc.0000d", or "a.bc" when d is "0"
// (1.4.6.5 gives 1.46.00005, 1.4.6.0 gives 1.46, 2.10.3.12 gives 2.103.00012).
std::string Formatear_Version(const std::string& version);

// The version text `clave` ("FileVersion" or "ProductVersion") of `fichero`, formatted as above.
// Only the program's own executable carries a version (the one it was built with); any other
// file, or another key, gives an empty text.
std::string LeerVersionArchivo(const std::string& fichero, const std::string& clave);

// The program's own executable, as LeerVersionArchivo expects it.
std::string Fichero_Programa();
