/*
 * Works out the relationships between the parts of an Office Open XML package and reports XML
 * faults in those parts. Parte_Relaciones and Resolver_Destino turn a part and a target into part
 * names. Leer_Relaciones uses both to read a relationships part, through the bounded linear
 * reader, into Relacion_Ooxml records. Es_Relacion matches a relationship type by its last
 * segment, and Comprobar_Nombres_Partes refuses names that differ only in case. Each fault of the
 * reader ends in Error_Xml, which maps its cause through Causa_De.
 */
#include "Paquete_Ooxml.h"

#include <strings.h>

#include <unordered_set>

#include "Error_Ofimatica.h"

// The folder keeps its trailing slash, so "word/document.xml" gives
// "word/_rels/document.xml.rels"; a name without a slash has an empty folder.
std::string Parte_Relaciones(const std::string& parte) {
  size_t barra = parte.rfind('/');
  std::string carpeta = barra == std::string::npos ? "" : parte.substr(0, barra + 1);
  std::string nombre = barra == std::string::npos ? parte : parte.substr(barra + 1);
  return carpeta + "_rels/" + nombre + ".rels";
}

std::string Resolver_Destino(const std::string& parte, const std::string& destino) {
  std::vector<std::string> trozos;
  std::string ruta = destino;
  // A relative target is joined to the part's folder. An absolute one starts at the root, and its
  // leading slash only makes an empty first piece, which is dropped.
  if (ruta.empty() || ruta[0] != '/') {
    size_t barra = parte.rfind('/');
    ruta = (barra == std::string::npos ? "" : parte.substr(0, barra + 1)) + ruta;
  }
  size_t i = 0;
  // Running to i == size takes the last piece even without a closing '/'. Example: part
  // "word/document.xml" and target "../media/a.png" give pieces word, then .. pops it, then media
  // and a.png, so the result is "media/a.png".
  while (i <= ruta.size()) {
    size_t j = ruta.find('/', i);
    if (j == std::string::npos) j = ruta.size();
    std::string t = ruta.substr(i, j - i);
    if (t == "..") {
      // A ".." with nothing left to pop would climb out of the package.
      if (trozos.empty()) return "";
      trozos.pop_back();
    } else if (!t.empty() && t != ".") {
      trozos.push_back(t);
    }
    i = j + 1;
  }
  std::string r;
  for (const auto& t : trozos) r += (r.empty() ? "" : "/") + t;
  return r;
}

std::vector<Relacion_Ooxml> Leer_Relaciones(Lector_Zip& zip, const std::string& parte) {
  std::string nombre = Parte_Relaciones(parte);
  // A part without a relationships part simply has none; that is no error.
  if (!zip.Existe(nombre)) return {};
  return Leer_Relaciones(zip.Leer(nombre), parte);
}

std::vector<Relacion_Ooxml> Leer_Relaciones(const std::string& bytes, const std::string& parte) {
  // A relationships part comes from outside like any other: bounded as the workbook's parts are,
  // with room for a relationship per hyperlink of a large sheet.
  constexpr uint64_t max_elementos = 1u << 20;
  std::vector<Relacion_Ooxml> relaciones;
  std::string nombre = Parte_Relaciones(parte);
  try {
    Lector_Xml_Lineal xml(bytes, Limites_Parte_Ooxml, max_elementos);
    while (xml.Siguiente_Inicio()) {
      // The root is entered without Saltar so its children are read; each child is then skipped
      // whole, so nothing nested in a Relationship is visited.
      if (xml.Nombre() == "Relationships") continue;
      if (xml.Nombre() == "Relationship") {
        Relacion_Ooxml r;
        r.id = xml.Atributo("Id");
        r.tipo = xml.Atributo("Type");
        const std::string_view modo = xml.Atributo("TargetMode");
        // The mode must be exactly eight letters, in any case; an external target is kept as
        // written, never resolved.
        r.externa = modo.size() == 8 && strncasecmp(modo.data(), "External", 8) == 0;
        std::string destino(xml.Atributo("Target"));
        r.destino = r.externa ? destino : Resolver_Destino(parte, destino);
        relaciones.push_back(std::move(r));
      }
      xml.Saltar();
    }
  } catch (const Fallo_Xml_Lineal& e) {
    // Error_Xml never returns, so the return below is reached only when the part was read without
    // fault.
    Error_Xml(nombre, e);
  }
  return relaciones;
}

bool Es_Relacion(const Relacion_Ooxml& r, const char* nombre) {
  std::string fin = std::string("/") + nombre;
  // Matching "/" plus the name means "footer" matches ".../footer" but not ".../xfooter".
  return r.tipo.size() >= fin.size() && r.tipo.compare(r.tipo.size() - fin.size(), fin.size(), fin) == 0;
}

bool Es_Relacion_Sin_Mayusculas(const Relacion_Ooxml& r, const char* nombre) {
  const std::string fin = std::string("/") + nombre;
  return r.tipo.size() >= fin.size() && strcasecmp(r.tipo.c_str() + r.tipo.size() - fin.size(), fin.c_str()) == 0;
}

void Comprobar_Nombres_Partes(const Lector_Zip& zip, const std::string& fichero) {
  std::unordered_set<std::string> vistos;
  vistos.reserve(zip.Nombres().size());
  for (const std::string& nombre : zip.Nombres()) {
    if (nombre.empty() || nombre.back() == '/') continue;
    std::string clave = nombre;
    // Only ASCII letters are folded, so names differing in the case of other letters stay
    // distinct.
    for (char& c : clave)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (!vistos.insert(std::move(clave)).second)
      throw Error_Ofimatica(
          Clase_Error::Formato,
          fichero + ": the part " + nombre + " has the name of another part but for the case of its letters",
          {Causa_Rechazo::Nombre_Repetido, fichero, nombre});
  }
}

namespace {
Causa_Rechazo Causa_De(Causa_Fallo_Xml causa) {
  switch (causa) {
    case Causa_Fallo_Xml::Forma: return Causa_Rechazo::Mal_Formado;
    case Causa_Fallo_Xml::Dtd: return Causa_Rechazo::Dtd;
    case Causa_Fallo_Xml::Codificacion: return Causa_Rechazo::Codificacion;
    case Causa_Fallo_Xml::Profundidad: return Causa_Rechazo::Anidamiento;
    case Causa_Fallo_Xml::Atributos: return Causa_Rechazo::Atributos;
    case Causa_Fallo_Xml::Elementos: return Causa_Rechazo::Demasiado_Grande;
  }
  // Reached only for a cause value outside those listed.
  return Causa_Rechazo::Mal_Formado;
}
}  // namespace

void Error_Xml(const std::string& parte, const Fallo_Xml_Lineal& fallo) {
  const Rechazo_Fichero rechazo{Causa_De(fallo.causa), {}, parte, fallo.linea};
  // A passed bound is a Limite error; every other fault is a Formato one.
  if (fallo.Limite())
    throw Error_Ofimatica(Clase_Error::Limite, "the part " + parte + " is refused: " + fallo.what(), rechazo);
  throw Error_Ofimatica(Clase_Error::Formato, "the part " + parte + " is not well-formed XML: " + fallo.what(), rechazo);
}
