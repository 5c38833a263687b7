// Word-processor documents built by hand for tests: a .docx package from its body's XML, with a
// primary page header and footer, written the way the published layout describes; nothing is
// copied from a file made elsewhere. Also small helpers that write WordprocessingML snippets.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct Docx_Prueba {
  std::string cuerpo;  // what stands in w:body before the section properties
  std::string encabezado = "<w:p><w:r><w:t>{Linea1}</w:t></w:r></w:p>";  // in w:hdr; empty: none
  std::string pie = "<w:p><w:r><w:t>Pie</w:t></w:r></w:p>";              // in w:ftr; empty: none
  // Namespace declarations the document part's root adds, as a word processor declares those of
  // its extensions (" xmlns:w14=\"...\"").
  std::string espacios{};
  // Parts added as they are (or replacing one of the same name), to damage or extend the package.
  std::vector<std::pair<std::string, std::string>> extra{};
};

// The bytes of the .docx package.
std::string Construir_Docx(const Docx_Prueba& documento);
void Escribir_Docx(const std::string& ruta, const Docx_Prueba& documento);

// <w:p> with one run per text (kept with its spaces); a run's properties may be given.
std::string Parrafo_Xml(const std::vector<std::pair<std::string, std::string>>& runs);  // {rPr inner XML, text}
std::string Parrafo_Xml(const std::string& texto);
// A table of fixed column widths (twentieths of a point) with one cell per text.
std::string Tabla_Xml(const std::vector<int>& anchos, const std::vector<std::vector<std::string>>& filas);

// A package with one part's bytes replaced (added when it has none), the others as they were and
// in their order: a part edited by hand.
std::string Con_Parte(const std::string& docx, const std::string& parte, const std::string& bytes);
// A package with its page footer moved from word/footer1.xml to `parte` ("word/footer1.ftr"),
// holding `bytes`: its relationship names it, and nothing but the default of its extension types it,
// as application/octet-stream.
std::string Con_Pie_Movido(const std::string& docx, const std::string& parte, const std::string& bytes);
// A package with a part put in just before the part `antes_de`, the others as they were.
std::string Con_Parte_Delante(const std::string& docx, const std::string& antes_de, const std::string& parte,
                              const std::string& bytes);
// A package whose page footer's relationship states the type ending in `tipo` ("Footer") instead
// of "footer".
std::string Con_Tipo_Pie(const std::string& docx, const std::string& tipo);
// A crafted package: the parts of `docx`, deflated, then `partes` empty parts
// ("word/vacia<n>.bin"), each deflated into its 2 bytes but stating a packed size that runs on
// over the later parts and a padding of `relleno` bytes to the central directory, as if each were
// that large. A reader that copied each as stated would copy the padding once per part.
std::string Con_Partes_Solapadas(const std::string& docx, int partes, size_t relleno);
// A document part's XML with row `fila` (from 1) of its `tabla`-th table (from 1, tables not
// nested) taken out: a row a user deleted.
std::string Sin_Fila(const std::string& xml, int tabla, int fila);
