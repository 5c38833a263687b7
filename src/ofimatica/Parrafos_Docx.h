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

#include "Arbol_Xml.h"

// WordprocessingML's namespace, and that of relationship ids.
extern const QString W_NS;
extern const QString R_NS;

// Replaces every occurrence of `buscado` (literal, without regard to case) in the paragraphs below
// `historia` (the body, or a header's root) by `reemplazo`. The replacement takes the formatting
// of the run where the occurrence begins; "\n" in it (or "\r\n", "\r") becomes a line break and a
// tab a tab; characters that XML cannot hold are dropped. Gives the number of occurrences (none
// of an empty text).
// `xml` is the part, for the names of new elements. Each paragraph is read once and each of its
// pieces changed once, however many occurrences it holds; `trabajo`, when given, counts that work.
struct Trabajo_Reemplazo {
  qsizetype leidos = 0;    // characters of paragraph text read
  qsizetype escritos = 0;  // characters put into w:t elements, and children placed in rebuilt runs
};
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
