// The text of WordprocessingML paragraphs as the word processor sees it, over the parts' trees:
// finding and replacing a text across the runs of a paragraph, reading the text of a stretch of
// the document, and writing a paragraph's text with its line breaks.
//
// A paragraph's text is the text of its runs in order, however the word processor split it ("{Ni"
// "vel_" "IN}" in three runs with their own formatting reads as "{Nivel_IN}"). Tabs, breaks,
// pictures and fields stand between texts: a sought text never matches across them. Deleted
// revisions do not count; text boxes are stories of their own and are not searched.
#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "Arbol_Xml.h"

// WordprocessingML's namespace, and that of relationship ids.
extern const QString W_NS;
extern const QString R_NS;

// What a replacement did, for tests that check it follows what the story holds.
struct Trabajo_Reemplazo {
  qsizetype leidos = 0;    // characters of paragraph text read to be searched
  qsizetype escritos = 0;  // characters put into w:t elements, and children placed in rebuilt runs
  qsizetype nodos = 0;     // nodes of the story walked to find its paragraphs and their pieces
};

// The paragraphs of a story (the body, or a header's root) that hold text, each with the w:t
// pieces its text is made of, found in one walk of the story. A replacement looks only at the
// paragraphs whose characters can hold the sought text, reads their text from their pieces and
// changes those that hold it, keeping their entries true: the report's many replacements cost what
// the story's texts hold, not the nodes around them (a run of a million empty elements is walked
// once). A table the layer changes otherwise (rows, columns, cells) is told with Tabla_Cambiada,
// and its paragraphs are found again before the next replacement.
class Indice_Parrafos {
 public:
  explicit Indice_Parrafos(Nodo_Xml* historia, Trabajo_Reemplazo* trabajo = nullptr);
  ~Indice_Parrafos();
  Indice_Parrafos(const Indice_Parrafos&) = delete;
  Indice_Parrafos& operator=(const Indice_Parrafos&) = delete;

  // Replaces every occurrence of `buscado` (literal, without regard to case) by `reemplazo`. The
  // replacement takes the formatting of the run where the occurrence begins; "\n" in it (or
  // "\r\n", "\r") becomes a line break and a tab a tab; characters that XML cannot hold are dropped.
  // Gives the number of occurrences (none of an empty text). `xml` is the story's part, for the
  // names of new elements. Before anything changes, `crecer` (when given) is told how many bytes
  // the tree may grow by, and may refuse by throwing. Each paragraph that holds the text is read
  // once and each of its pieces changed once, however many occurrences it holds.
  int Reemplazar(Documento_Xml& xml, const QString& buscado, const QString& reemplazo,
                 const std::function<void(uint64_t)>& crecer = {});
  // The paragraphs inside a table of the story (the outermost table around them) changed.
  void Tabla_Cambiada(const Nodo_Xml* tabla);

 private:
  struct Entrada;
  void Anhadir_Parrafos(Nodo_Xml* nodo, const Nodo_Xml* tabla);
  void Leer_Cambiadas();

  Nodo_Xml* historia_;
  Trabajo_Reemplazo* trabajo_;
  std::vector<Entrada> entradas_;
  std::vector<const Nodo_Xml*> cambiadas_;
};

// One replacement over a story, for a caller that makes no other: Indice_Parrafos(historia)
// .Reemplazar(...).
int Reemplazar_En_Historia(Documento_Xml& xml, Nodo_Xml* historia, const QString& buscado, const QString& reemplazo,
                           Trabajo_Reemplazo* trabajo = nullptr);

// The text below a node: paragraphs' texts joined by "\n", a break as "\n", a tab as "\t".
QString Texto_Historia(const Nodo_Xml* nodo);

// The run nodes for a text: w:t pieces with w:br between lines and w:tab for tabs, each w:t
// keeping its spaces. Appended to `run`.
void Escribir_Texto_Run(Documento_Xml& xml, Nodo_Xml* run, const QString& texto);

// A run's properties fit for a new run that continues a paragraph: a copy of the first run's
// properties, else of the paragraph mark's (without its revision marks); null when neither.
std::unique_ptr<Nodo_Xml> Propiedades_Run(const Nodo_Xml* parrafo);
// What that copy takes (Memoria_Copia), found without making it.
uint64_t Memoria_Propiedades_Run(const Nodo_Xml* parrafo);
