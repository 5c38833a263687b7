/*
 * Builds small .docx packages in memory for tests and derives altered copies of an existing
 * package. Construir_Docx writes the content types, the package and document relationships, the
 * document and an optional header and footer, and lets the caller's extra parts replace or add
 * entries. Escribir_Docx saves that to a file. Each Con_* function reads a package through
 * Lector_Zip and packs it again with Empaquetar_Zip, swapping, moving, inserting or retyping one
 * part. Parrafo_Xml and Tabla_Xml make body XML for the document, and Sin_Fila cuts a row out of
 * such XML.
 */
#include "Constructor_Docx.h"

#include <fstream>
#include <map>
#include <stdexcept>

#include "Zip.h"
#include "Zip_Crudo.h"

namespace {

const char* const DECLARACION = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char* const NS_W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const char* const NS_R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* const NS_REL = "http://schemas.openxmlformats.org/package/2006/relationships";
const char* const TIPO_REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const char* const TIPO_WML = "application/vnd.openxmlformats-officedocument.wordprocessingml.";

// Only &, < and > are escaped, which is enough because the result is used only as element text and
// never inside a quoted attribute.
std::string Escapar(const std::string& t) {
  std::string r;
  for (char c : t) {
    if (c == '&') r += "&amp;";
    else if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else r += c;
  }
  return r;
}

// `espacios` goes inside the root's start tag as it stands, so it must begin with a space, for
// example ` xmlns:x="..."`.
std::string Raiz(const char* nombre, const std::string& dentro, const std::string& espacios = {}) {
  return std::string(DECLARACION) + "<w:" + nombre + " xmlns:w=\"" + NS_W + "\" xmlns:r=\"" + NS_R + "\"" + espacios +
         ">" + dentro + "</w:" + nombre + ">";
}

}  // namespace

std::string Construir_Docx(const Docx_Prueba& d) {
  std::string tipos = std::string(DECLARACION) +
                      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                      "<Override PartName=\"/word/document.xml\" ContentType=\"" + TIPO_WML + "document.main+xml\"/>";
  std::string rels = std::string(DECLARACION) + "<Relationships xmlns=\"" + NS_REL + "\">";
  // The header is always rId1 and the footer always rId2, so the two ids stay distinct whichever
  // of the parts is present.
  std::string seccion = "<w:sectPr>";
  if (!d.encabezado.empty()) {
    tipos += "<Override PartName=\"/word/header1.xml\" ContentType=\"" + std::string(TIPO_WML) + "header+xml\"/>";
    rels += "<Relationship Id=\"rId1\" Type=\"" + std::string(TIPO_REL) + "header\" Target=\"header1.xml\"/>";
    seccion += "<w:headerReference w:type=\"default\" r:id=\"rId1\"/>";
  }
  if (!d.pie.empty()) {
    tipos += "<Override PartName=\"/word/footer1.xml\" ContentType=\"" + std::string(TIPO_WML) + "footer+xml\"/>";
    rels += "<Relationship Id=\"rId2\" Type=\"" + std::string(TIPO_REL) + "footer\" Target=\"footer1.xml\"/>";
    seccion += "<w:footerReference w:type=\"default\" r:id=\"rId2\"/>";
  }
  // Page size and margins are in twentieths of a point, the dxa unit that WordprocessingML uses.
  seccion += "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1417\" w:right=\"1134\" w:bottom=\"1417\" "
             "w:left=\"1134\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/></w:sectPr>";
  tipos += "</Types>";
  rels += "</Relationships>";

  // When d.extra names the same part twice, the map keeps the first of the two.
  std::map<std::string, std::string> extra(d.extra.begin(), d.extra.end());
  std::vector<Parte_Zip> partes;
  // A built part whose name is also in `extra` takes the caller's bytes instead. Its entry is then
  // erased so that the loop at the end does not add it a second time.
  auto anhadir = [&](const std::string& nombre, std::string bytes) {
    auto i = extra.find(nombre);
    partes.push_back({nombre, i == extra.end() ? std::move(bytes) : i->second});
    if (i != extra.end()) extra.erase(i);
  };
  // Parts enter the archive in this order, starting with [Content_Types].xml. Any remaining extras
  // follow in name order, because the map is sorted.
  anhadir("[Content_Types].xml", tipos);
  anhadir("_rels/.rels", std::string(DECLARACION) + "<Relationships xmlns=\"" + NS_REL +
                             "\"><Relationship Id=\"rId1\" Type=\"" + TIPO_REL +
                             "officeDocument\" Target=\"word/document.xml\"/></Relationships>");
  anhadir("word/document.xml", Raiz("document", "<w:body>" + d.cuerpo + seccion + "</w:body>", d.espacios));
  anhadir("word/_rels/document.xml.rels", rels);
  if (!d.encabezado.empty()) anhadir("word/header1.xml", Raiz("hdr", d.encabezado));
  if (!d.pie.empty()) anhadir("word/footer1.xml", Raiz("ftr", d.pie));
  for (auto& [nombre, bytes] : extra) partes.push_back({nombre, bytes});
  return Empaquetar_Zip(partes);
}

void Escribir_Docx(const std::string& ruta, const Docx_Prueba& documento) {
  // The stream is a temporary, and a failure to open or write the file is not reported.
  std::ofstream(ruta, std::ios::binary) << Construir_Docx(documento);
}

// Each run is a pair of (property XML, text). The properties go in raw and only the text is
// escaped. xml:space="preserve" keeps leading and trailing spaces, and an empty list gives
// <w:p></w:p>.
std::string Parrafo_Xml(const std::vector<std::pair<std::string, std::string>>& runs) {
  std::string p = "<w:p>";
  for (const auto& [propiedades, texto] : runs) {
    p += "<w:r>";
    if (!propiedades.empty()) p += "<w:rPr>" + propiedades + "</w:rPr>";
    p += "<w:t xml:space=\"preserve\">" + Escapar(texto) + "</w:t></w:r>";
  }
  return p + "</w:p>";
}

std::string Parrafo_Xml(const std::string& texto) { return Parrafo_Xml({{"", texto}}); }

// The table's width is the sum of the columns, so {2000, 3000} gives w:w="5000". A row can hold
// more cells than there are widths, and each extra cell gets width 0. Each cell holds one
// paragraph with a single run.
std::string Tabla_Xml(const std::vector<int>& anchos, const std::vector<std::vector<std::string>>& filas) {
  int total = 0;
  for (int a : anchos) total += a;
  std::string t = "<w:tbl><w:tblPr><w:tblW w:w=\"" + std::to_string(total) +
                  "\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>";
  for (int a : anchos) t += "<w:gridCol w:w=\"" + std::to_string(a) + "\"/>";
  t += "</w:tblGrid>";
  for (const auto& fila : filas) {
    t += "<w:tr>";
    for (size_t c = 0; c < fila.size(); ++c)
      t += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(c < anchos.size() ? anchos[c] : 0) +
           "\" w:type=\"dxa\"/></w:tcPr>" + Parrafo_Xml(fila[c]) + "</w:tc>";
    t += "</w:tr>";
  }
  return t + "</w:tbl>";
}

// The named part keeps its place and gets the new bytes. If the package has no part by that name,
// the part is appended at the end.
std::string Con_Parte(const std::string& docx, const std::string& parte, const std::string& bytes) {
  Lector_Zip zip = Lector_Zip::De_Memoria(docx, "plantilla");
  std::vector<Parte_Zip> partes;
  bool puesta = false;
  for (const std::string& nombre : zip.Nombres()) {
    puesta = puesta || nombre == parte;
    partes.push_back({nombre, nombre == parte ? bytes : zip.Leer(nombre)});
  }
  if (!puesta) partes.push_back({parte, bytes});
  return Empaquetar_Zip(partes);
}

// The footer part is stored under a new name. `parte` is expected to start with "word/" because
// substr(5) strips those five characters to form the relationship target, so "word/pie.bin"
// becomes "pie.bin".
std::string Con_Pie_Movido(const std::string& docx, const std::string& parte, const std::string& bytes) {
  // With no dot in `parte`, rfind gives npos, npos + 1 wraps to 0, and the whole name becomes the
  // extension.
  const std::string viejo = "word/footer1.xml", extension = parte.substr(parte.rfind('.') + 1);
  auto sustituir = [](std::string texto, const std::string& de, const std::string& a) {
    const size_t i = texto.find(de);
    if (i == std::string::npos) throw std::out_of_range("the package has no " + de);
    return texto.replace(i, de.size(), a);
  };
  Lector_Zip zip = Lector_Zip::De_Memoria(docx, "plantilla");
  std::vector<Parte_Zip> partes;
  for (const std::string& nombre : zip.Nombres()) {
    std::string b = zip.Leer(nombre);
    if (nombre == viejo) {
      partes.push_back({parte, bytes});
      continue;
    }
    if (nombre == "word/_rels/document.xml.rels") b = sustituir(b, "\"footer1.xml\"", "\"" + parte.substr(5) + "\"");
    if (nombre == "[Content_Types].xml") {
      // The footer's Override is removed so it does not name a part that no longer exists. A
      // Default content type for the new extension is added instead.
      const size_t i = b.find("<Override PartName=\"/" + viejo + "\"");
      if (i != std::string::npos) b.erase(i, b.find("/>", i) + 2 - i);
      b = sustituir(b, "</Types>",
                    "<Default Extension=\"" + extension + "\" ContentType=\"application/octet-stream\"/></Types>");
    }
    partes.push_back({nombre, std::move(b)});
  }
  return Empaquetar_Zip(partes);
}

// The new part goes in just before `antes_de`. It throws if that name is absent, which is detected
// because nothing was added and the count equals the original's.
std::string Con_Parte_Delante(const std::string& docx, const std::string& antes_de, const std::string& parte,
                              const std::string& bytes) {
  Lector_Zip zip = Lector_Zip::De_Memoria(docx, "plantilla");
  std::vector<Parte_Zip> partes;
  for (const std::string& nombre : zip.Nombres()) {
    if (nombre == antes_de) partes.push_back({parte, bytes});
    partes.push_back({nombre, zip.Leer(nombre)});
  }
  if (partes.size() == zip.Nombres().size()) throw std::out_of_range("the package has no " + antes_de);
  return Empaquetar_Zip(partes);
}

std::string Con_Tipo_Pie(const std::string& docx, const std::string& tipo) {
  // Including the closing quote makes the match hit only the type that ends in "footer", and not a
  // longer name that starts with it.
  const std::string rels = "word/_rels/document.xml.rels", de = std::string(TIPO_REL) + "footer\"";
  std::string b = Lector_Zip::De_Memoria(docx, "plantilla").Leer(rels);
  const size_t i = b.find(de);
  if (i == std::string::npos) throw std::out_of_range("the package has no footer relationship");
  return Con_Parte(docx, rels, b.replace(i, de.size(), std::string(TIPO_REL) + tipo + "\""));
}

// Appends `partes` empty deflated entries, then `relleno` zero bytes.
std::string Con_Partes_Solapadas(const std::string& docx, int partes, size_t relleno) {
  Lector_Zip zip = Lector_Zip::De_Memoria(docx, "plantilla");
  Zip_Crudo crudo;
  for (const std::string& nombre : zip.Nombres()) crudo.Anhadir(Parte_Cruda::Deflada(nombre, zip.Leer(nombre)));
  std::vector<size_t> vacias;
  for (int n = 0; n < partes; ++n)
    vacias.push_back(crudo.Anhadir(Parte_Cruda::Deflada("word/vacia" + std::to_string(n) + ".bin", "")));
  crudo.Relleno(std::string(relleno, '\0'));
  for (size_t i : vacias) {
    // 30 is the fixed size of a ZIP local header. The compressed size is set to run from the end
    // of this entry's header and name to everything written so far. Each empty entry therefore
    // claims the entries that follow it and the padding as its data. Igualar_Cabecera is then
    // called on it.
    crudo[i].comprimido = crudo.Escrito() - (crudo[i].cabecera + 30 + crudo[i].nombre.size());
    crudo.Igualar_Cabecera(i);
  }
  return crudo.Bytes();
}

// Both `tabla` and `fila` count from 1: tabla = 1, fila = 2 removes the second row after the first
// <w:tbl>. Throws out_of_range when either one is not found.
std::string Sin_Fila(const std::string& xml, int tabla, int fila) {
  size_t p = 0;
  for (int t = 0; t < tabla && p != std::string::npos; ++t) p = xml.find("<w:tbl>", t ? p + 1 : 0);
  // A row's start tag, not its properties' (<w:trPr>).
  auto fila_desde = [&](size_t desde) {
    for (size_t q = xml.find("<w:tr", desde); q != std::string::npos; q = xml.find("<w:tr", q + 1))
      if (xml[q + 5] == '>' || xml[q + 5] == ' ') return q;
    return std::string::npos;
  };
  for (int f = 0; f < fila && p != std::string::npos; ++f) p = fila_desde(f ? p + 1 : p);
  const size_t fin = p == std::string::npos ? p : xml.find("</w:tr>", p);
  if (fin == std::string::npos) throw std::out_of_range("the part has no row " + std::to_string(fila) + " in table " +
                                                         std::to_string(tabla));
  // 7 is the length of "</w:tr>", so the row is cut up to and including its end tag.
  return xml.substr(0, p) + xml.substr(fin + 7);
}
