// What the .xlsx writer's finishing pass and the readers share about Office Open XML packages:
// relationships between parts and how their targets resolve, and XML errors with their place.
#pragma once
#include <string>
#include <vector>

#include "Lector_Xml_Lineal.h"
#include "Zip.h"

struct Relacion_Ooxml {
  std::string id{};
  std::string tipo{};     // the full relationship type URI
  std::string destino{};  // the target part, resolved to a name in the package
  bool externa = false;   // a target outside the package (never followed)
};

// "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels"; "" -> "_rels/.rels".
std::string Parte_Relaciones(const std::string& parte);
// A relationship target of `parte` as a part name: relative to the part's folder, or absolute
// from the package root; ".." and "." resolved. Empty when it would leave the package.
std::string Resolver_Destino(const std::string& parte, const std::string& destino);
// The relationships of a part (none when it has no relationships part).
std::vector<Relacion_Ooxml> Leer_Relaciones(Lector_Zip& zip, const std::string& parte);
// The same from the bytes of the relationships part, for a package held in memory.
std::vector<Relacion_Ooxml> Leer_Relaciones(const std::string& bytes, const std::string& parte);
// Whether a relationship type ends with this name ("/worksheet", "/officeDocument").
bool Es_Relacion(const Relacion_Ooxml& r, const char* nombre);
// The same whatever the case of the type's letters (".../Footer" as ".../footer").
bool Es_Relacion_Sin_Mayusculas(const Relacion_Ooxml& r, const char* nombre);

// Part names of a package are one name whatever the case of their ASCII letters, and the package
// format forbids two parts of one name: readers keyed by name would take one for the other. The
// second of two such parts is refused (Formato, Nombre_Repetido, naming `fichero` and the part).
// Folders' entries ("word/") name no part.
void Comprobar_Nombres_Partes(const Lector_Zip& zip, const std::string& fichero);

// The bounds of a part read through the linear reader: the templates' nesting limit, and far
// more attributes than an element of a package carries.
constexpr Limites_Xml Limites_Parte_Ooxml{256, 512};
// The linear reader's fault in a part: a Limite error when a bound was passed, else a Formato one;
// its refusal names the part, the kind and the line, and leaves the file to the package's reader.
[[noreturn]] void Error_Xml(const std::string& parte, const Fallo_Xml_Lineal& fallo);
