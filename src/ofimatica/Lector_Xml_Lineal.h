// A pull reader for the large XML parts of a workbook (sheets, shared strings), in one pass over
// the bytes and without building a string per tag: names and attribute values are views of the
// text, decoded only when they hold a reference or a line end. It checks what a conforming reader
// checks on these parts (well-formed tags and references, one root, declared namespace prefixes,
// UTF-8, attributes named once) and refuses a DTD, so a part it reads is one Qt's reader reads
// alike; it also keeps to a nesting and an attribute limit, and looks a namespace prefix up in
// an ordered index of the declarations in scope (never through all of them), so work stays
// linear in the size, however many prefixes a part declares.
//
//   Lector_Xml_Lineal xml(bytes, {256, 512});  // bytes must outlive the reader
//   while (xml.Siguiente_Inicio())              // each start tag, in document order
//     if (xml.Nombre() == "v") texto = xml.Texto();
//
// Every fault throws Fallo_Xml_Lineal with a plain description; `limite` tells a text past the
// limits from a malformed one.
#pragma once
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Revision_Xml.h"

struct Fallo_Xml_Lineal : std::runtime_error {
  Fallo_Xml_Lineal(const std::string& que, bool fuera_de_limites) : std::runtime_error(que), limite(fuera_de_limites) {}
  bool limite;
};

class Lector_Xml_Lineal {
 public:
  enum class Ficha { Inicio, Fin, Fin_Documento };

  // A part in another encoding than UTF-8 (a byte-order mark or its declaration says which) is
  // first converted into `convertido_`.
  // At most `max_elementos` start tags are read: past them the text is refused as too large.
  Lector_Xml_Lineal(std::string_view xml, Limites_Xml limites, uint64_t max_elementos = UINT64_MAX);

  // The next start or end tag (text, comments and instructions are checked and passed over); an
  // empty element gives its start and then its end.
  Ficha Leer();
  // The next start tag; false at the end of the document.
  bool Siguiente_Inicio();
  // Of the tag just read: its local name, and its depth (1 for the root).
  std::string_view Nombre() const { return nombre_; }
  int Profundidad() const { return int(abiertos_.size()); }
  // Start tags read so far.
  uint64_t Elementos() const { return elementos_; }
  // Of the start tag just read: its attributes (namespace declarations included) and how many of
  // them carry a prefix (declarations excluded); the namespace declarations in scope there.
  size_t Atributos() const { return atributos_.size(); }
  size_t Atributos_Con_Prefijo() const;
  size_t Espacios_En_Ambito() const { return espacios_.size(); }
  // An attribute of the start tag just read, by qualified name or by namespace and local name;
  // empty when missing. The view holds until the next call.
  std::string_view Atributo(std::string_view nombre);
  std::string_view Atributo(std::string_view espacio, std::string_view nombre);
  // The text inside the start tag just read, its children's included, up to and with its end.
  std::string Texto();
  // Passes over the rest of the element whose start tag was just read, its end included.
  void Saltar();

 private:
  struct Atributo_Leido {
    std::string_view nombre;  // qualified
    std::string_view valor;   // as written, between the quotes
  };
  struct Espacio {
    std::string_view prefijo, uri;
    size_t profundidad;
    size_t oculta;  // the declaration of the same prefix this one hides, or Ninguna
    static constexpr size_t Ninguna = SIZE_MAX;
  };
  [[noreturn]] void Fallar(const std::string& que, bool limite = false) const;
  void Etiqueta_Inicio();
  void Etiqueta_Fin();
  void Pasar_Texto(std::string* destino);
  void Pasar_Especial(std::string* destino);  // <!-- -->, <![CDATA[ ]]> (text), <? ?>, <!DOCTYPE
  size_t Leer_Nombre();
  void Referencia(std::string* destino);
  std::string_view Decodificar(std::string_view valor);
  const std::string_view* Uri(std::string_view prefijo) const;
  void Declarar(std::string_view prefijo, std::string_view uri);
  void Cerrar_Elemento();  // the open element's end: its declarations go out of scope
  void Comprobar_Prefijo(std::string_view nombre, bool atributo) const;

  std::string convertido_;
  std::string_view x_;
  size_t p_ = 0;
  Limites_Xml limites_;
  uint64_t max_elementos_;
  uint64_t elementos_ = 0;
  std::vector<std::string_view> abiertos_;  // qualified names of the open elements
  std::vector<Espacio> espacios_;  // the declarations in scope, innermost last
  // Each prefix in scope and its innermost declaration in espacios_. Ordered, not hashed: a part
  // cannot choose prefixes that all fall into one bucket.
  std::map<std::string_view, size_t> en_vigor_;
  std::vector<Atributo_Leido> atributos_;
  std::string_view nombre_;
  std::string decodificado_;
  bool fin_pendiente_ = false;  // an empty element's end is still to be given
  bool raiz_vista_ = false;
};
