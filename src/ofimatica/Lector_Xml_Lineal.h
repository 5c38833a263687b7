// A pull reader for the XML parts of a package (sheets, shared strings, relationships, and the
// report templates' parts that become trees, Arbol_Xml.h), in one pass over the bytes and without
// building a string per tag: names and attribute values are views of the text, decoded only when
// they hold a reference or a line end. It reads what a conforming namespace-aware reader reads and
// refuses what it refuses (well-formed tags, names of XML's name characters, references, comments
// and instructions, the XML declaration by its grammar, one root, declared namespace prefixes and
// the two reserved namespaces, attributes named once by their written and by their expanded
// names, the encoding found as such a reader finds it), but that it refuses a DTD on purpose; it
// also keeps to a nesting and an attribute limit. Its work is linear in the bytes whatever a part is
// made of: a namespace prefix is hashed once where it is written, and a declared URI once when a
// name first uses it (with the process's random seed, so that no part can crowd one bucket); each
// then stands as a number, and a declaration that hides another costs two steps of a vector.
//
//   Lector_Xml_Lineal xml(bytes, {256, 512});  // bytes must outlive the reader
//   while (xml.Siguiente_Inicio())              // each start tag, in document order
//     if (xml.Nombre() == "v") texto = xml.Texto();
//
// `Leer_Nodo` gives text, comments and processing instructions as well, for a reader that keeps
// them. Every fault throws Fallo_Xml_Lineal with a plain description, its kind and its line;
// `Limite()` tells a text past the limits from a malformed one.
#pragma once
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Revision_Xml.h"

// A text's hash under the process's random seed: a table keyed by names from a file cannot be
// made to put them all in one bucket. It is not declared noexcept, so that the standard tables
// keep each key's hash beside it rather than hash every key again as they grow, and compare the
// hashes before the texts: a part of hundreds of thousands of namespaces is read twice as fast.
struct Hash_Texto {
  size_t operator()(std::string_view texto) const;
};

// What a fault is, for a caller that tells it in words of its own.
enum class Causa_Fallo_Xml { Forma, Dtd, Codificacion, Profundidad, Atributos, Elementos };

struct Fallo_Xml_Lineal : std::runtime_error {
  Fallo_Xml_Lineal(const std::string& que, Causa_Fallo_Xml causa_, size_t linea_)
      : std::runtime_error(que), causa(causa_), linea(linea_) {}
  // Past the limits (nesting, attributes, elements) rather than malformed.
  bool Limite() const { return causa >= Causa_Fallo_Xml::Profundidad; }
  Causa_Fallo_Xml causa;
  size_t linea;  // where the reader was, from 1
};

class Lector_Xml_Lineal {
 public:
  enum class Ficha { Inicio, Fin, Fin_Documento, Texto, Comentario, Instruccion };

  // A part in another encoding than UTF-8 (UTF-16 by its byte-order mark or its first
  // characters, or what its XML declaration names) is first converted into `convertido_`.
  // At most `max_elementos` start tags are read: past them the text is refused as too large.
  Lector_Xml_Lineal(std::string_view xml, Limites_Xml limites, uint64_t max_elementos = UINT64_MAX);

  // The next start or end tag (text, comments and instructions are checked and passed over); an
  // empty element gives its start and then its end.
  Ficha Leer();
  // The next node: a tag as Leer gives it, or a text (a CDATA section is one of its own), a
  // comment or a processing instruction, inside the root or around it. The XML declaration and
  // the blank space around the root are no nodes.
  Ficha Leer_Nodo();
  // The next start tag; false at the end of the document.
  bool Siguiente_Inicio();
  // Of the tag just read: its local name, and its depth (1 for the root). Of an instruction: its
  // target.
  std::string_view Nombre() const { return nombre_; }
  int Profundidad() const { return int(abiertos_.size()); }
  // Of the text, comment or instruction just read by Leer_Nodo: its text with references
  // replaced and line ends made "\n" (an instruction's: what follows its target).
  const std::string& Contenido() const { return contenido_; }
  // Whether the text begins with an XML declaration, and whether it says standalone="yes".
  bool Con_Declaracion() const { return declaracion_; }
  bool Independiente() const { return independiente_; }
  // Start tags read so far.
  uint64_t Elementos() const { return elementos_; }
  // The bytes its tables of the prefixes and namespaces met so far take: they last as long as the
  // reader, however many of them have gone out of scope.
  uint64_t Memoria_Tablas() const { return memoria_tablas_; }

  // Namespaces are numbered as they are met: 0 is none, and one number stands for one URI however
  // often it is declared.
  std::string_view Uri(uint32_t espacio) const { return uris_[espacio]; }
  // Of the start tag just read: its name as written, and its namespace.
  std::string_view Nombre_Escrito() const { return abiertos_.back(); }
  uint32_t Espacio() const { return espacio_; }
  // Of the start tag just read: its attributes, namespace declarations included, in the order
  // written. Of each: its name as written, its local name (empty for a declaration), its namespace
  // (0 for none and for a declaration), and its value with references replaced and blanks made
  // spaces, a view that holds until the next call.
  size_t Atributos() const { return atributos_.size(); }
  std::string_view Nombre_Atributo(size_t i) const { return atributos_[i].nombre; }
  std::string_view Local_Atributo(size_t i) const;
  bool Es_Declaracion(size_t i) const { return atributos_[i].declaracion; }
  uint32_t Espacio_Atributo(size_t i) const { return atributos_[i].espacio; }
  std::string_view Valor_Atributo(size_t i) { return Decodificar(atributos_[i].valor); }
  // An attribute of the start tag just read, by qualified name or by namespace and local name;
  // empty when missing. The view holds until the next call.
  std::string_view Atributo(std::string_view nombre);
  std::string_view Atributo(std::string_view espacio, std::string_view nombre);
  // The text inside the start tag just read, its children's included, up to and with its end.
  std::string Texto();
  // Passes over the rest of the element whose start tag was just read, its end included.
  void Saltar();

 private:
  static constexpr uint32_t Sin_Dos_Puntos = UINT32_MAX;
  struct Atributo_Leido {
    std::string_view nombre;  // qualified
    std::string_view valor;   // as written, between the quotes
    uint32_t dos_puntos;      // where the prefix ends in the name, or Sin_Dos_Puntos
    uint32_t espacio = 0;
    bool declaracion = false;
  };
  struct Declaracion_Espacio {
    uint32_t prefijo;
    uint32_t uri;  // its number, or Sin_Numero until a name uses it
    std::string_view uri_escrita;
    size_t profundidad;
    size_t oculta;  // the declaration of the same prefix this one hides, or Ninguna
    static constexpr size_t Ninguna = SIZE_MAX;
    static constexpr uint32_t Sin_Numero = UINT32_MAX;
  };
  enum class Especial { Comentario, Cdata, Instruccion, Declaracion };
  [[noreturn]] void Fallar(const std::string& que, Causa_Fallo_Xml causa = Causa_Fallo_Xml::Forma) const;
  void Etiqueta_Inicio();
  void Etiqueta_Fin();
  void Comprobar_Atributos_Unicos();
  void Pasar_Texto(std::string* destino);
  // <!-- -->, <![CDATA[ ]]>, <? ?> (the XML declaration apart), or a refused <!DOCTYPE: which one,
  // and what it holds between its marks.
  Especial Pasar_Especial(std::string_view* dentro);
  // A name at p_, checked as a qualified name; `dos_puntos` where its prefix ends.
  std::string_view Leer_Nombre(uint32_t& dos_puntos);
  static std::string_view Prefijo_De(std::string_view nombre, uint32_t dos_puntos);
  static std::string_view Local_De(std::string_view nombre, uint32_t dos_puntos);
  void Referencia(std::string* destino);
  std::string_view Decodificar(std::string_view valor);
  uint32_t Numero_Prefijo(std::string_view prefijo);
  uint32_t Numero_Uri(std::string_view uri);
  // The namespace a prefix stands for where the reader is; false when it is not declared.
  bool Espacio_De(std::string_view prefijo, uint32_t& espacio);
  void Declarar(std::string_view prefijo, std::string_view uri_escrita);
  void Cerrar_Elemento();  // the open element's end: its declarations go out of scope
  // The namespace of an element's or an attribute's name where the reader is.
  uint32_t Resolver_Nombre(std::string_view nombre, uint32_t dos_puntos, bool atributo);

  std::string convertido_;
  std::string_view x_;
  size_t p_ = 0;
  Limites_Xml limites_;
  uint64_t max_elementos_;
  uint64_t elementos_ = 0;
  uint64_t memoria_tablas_ = 0;
  std::vector<std::string_view> abiertos_;  // qualified names of the open elements
  std::vector<Declaracion_Espacio> declaraciones_;  // the declarations in scope, innermost last
  // Each prefix met and its number; by number, its innermost declaration in scope.
  std::unordered_map<std::string_view, uint32_t, Hash_Texto> prefijos_;
  std::vector<size_t> en_vigor_;
  // Each URI met and its number, and by number the URI (held here: a declared URI may need
  // decoding).
  std::unordered_map<std::string_view, uint32_t, Hash_Texto> numeros_uri_;
  std::deque<std::string> uris_;
  std::vector<Atributo_Leido> atributos_;
  std::vector<std::pair<size_t, size_t>> claves_;  // (hash, attribute) while attributes are compared
  std::string_view nombre_;
  uint32_t espacio_ = 0;
  uint32_t espacio_xml_ = 0;  // the namespace the prefix xml always stands for
  uint32_t prefijo_vacio_ = 0;  // the number of the empty prefix, the default namespace's
  std::string contenido_;
  std::string decodificado_;
  bool fin_pendiente_ = false;  // an empty element's end is still to be given
  bool raiz_vista_ = false;
  bool declaracion_ = false, independiente_ = false;
};
