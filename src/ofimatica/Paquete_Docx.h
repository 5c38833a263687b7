// A .docx package open for reading: the XML parts the layer works on as trees (read when first
// needed), and the parts it adds. The template's other parts stay in the file, which is kept open:
// saving writes the parts in their order, the changed ones from their trees, the new ones from
// their bytes, and copies every other one as the template stores it, without unpacking it or
// holding it, atomically over the target.
//
// The file is never written: a template stays as it was. A package over 20 MB unpacked, or with a
// part over 10 MB or more than 10,000 parts, is refused (Limite); so is one that is no zip, has
// two parts whose names differ only in case, has no main document part or whose main part is not
// a word-processor document (Formato). Every part is read through on opening (a damaged one is
// refused), and every XML part is checked then, whether it is ever read or not, since saving
// copies it into the report: the content types, every part a relationship names as one a word
// processor reads as XML (Relaciones_Xml: headers, footers, styles, settings, ..., whatever the
// case of the type's letters), every header and footer the document's sections name by their
// relationships' ids, whatever type those state, and every part whose content type ("+xml",
// "application/xml", "text/xml") or name (".xml", ".rels") says XML, with the linear reader's
// bounds and no tree kept. Every refusal of the package, whenever its part is first read, names
// the file, the part and the cause (Error_Ofimatica::Rechazo).
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Arbol_Xml.h"
#include "Paquete_Ooxml.h"
#include "Zip.h"

class Paquete_Docx {
 public:
  static constexpr uint64_t MAXIMO_PARTE = 10ull << 20;
  static constexpr uint64_t MAXIMO_TOTAL = 20ull << 20;

  static Paquete_Docx Abrir(const std::string& ruta);

  // The main document part, read when the package was opened.
  Documento_Xml& Principal();
  // The primary (default) page header and footer of the first section, found through its
  // references; a Formato error when the section has none.
  Documento_Xml& Encabezado();
  Documento_Xml& Pie();
  // The body of the main document.
  Nodo_Xml* Cuerpo();
  // The file the package was read from, and the name of its main document part.
  const std::string& Ruta() const { return ruta_; }
  const std::string& Nombre_Principal() const { return principal_; }

  // Marks a part's tree as changed, so saving writes it.
  void Cambiado(const Documento_Xml& xml);
  // A part's tree is about to grow by `bytes` (rows, cells, texts the layer puts in): counted with
  // the trees read, against their one bound; past it the part is refused as too large, and the
  // tree must not grow.
  void Crecer(const Documento_Xml& xml, uint64_t bytes);

  // A floating picture anchored in the primary footer's first paragraph, in front of the text, at
  // the given place (relative to the column and to the paragraph) and size, in points. PNG and
  // JPEG bytes go in as they are; any other picture that can be read is converted to PNG.
  void Anhadir_Imagen_Pie(const std::string& fichero, int izquierda, int arriba, int ancho, int alto);

  // Writes the package over `ruta` atomically; the opened file itself is refused.
  void Guardar(const std::string& ruta);

 private:
  struct Parte {
    std::string nombre;
    std::unique_ptr<Documento_Xml> arbol{};  // when read as a tree
    bool cambiada = false;
    std::optional<std::string> nueva{};  // the bytes of a part the layer adds
  };

  // Every part not yet read as a tree, read through once, and checked when it is XML.
  void Comprobar_Partes();
  // Which parts are XML by the relationships that name them.
  std::vector<bool> Nombradas_Xml(const std::unordered_map<std::string, size_t>& por_nombre);
  // A part's bytes: the template's, read again from it, or the added part's.
  std::string Bytes(const Parte& parte);
  Parte& Buscar(const std::string& nombre);
  Parte* Buscar_Si_Hay(const std::string& nombre);
  Documento_Xml& Arbol(const std::string& nombre);
  // The first section's primary part of that reference, or a refusal for `sin_ella`.
  std::string Parte_Seccion(const char* referencia, const char* que, Causa_Rechazo sin_ella);
  // The relationships of a part (none without a relationships part).
  std::vector<Relacion_Ooxml> Relaciones_De(const std::string& parte);
  // A relationships part as a tree, made empty when the part has none.
  Documento_Xml& Relaciones(const std::string& parte);
  std::string Nuevo_Nombre(const std::string& base, const std::string& extension) const;
  int Siguiente_Id_Dibujo();

  std::string ruta_;
  std::unique_ptr<Lector_Zip> zip_;  // the template, open until the package goes
  std::vector<Parte> partes_;
  std::string principal_;
  uint64_t memoria_arboles_ = 0;  // what the trees of its parts take, which all share one bound
};
