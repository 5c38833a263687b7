/*
 * Escapes text for XML in one pass over its bytes: each function drops the control bytes XML
 * cannot hold and replaces markup bytes as its place in the line needs. Tras_Corchetes inspects
 * the output built so far, so a ">" is escaped or split only after a "]]" already written.
 */
#include "Escape_XML.h"

namespace {
// The control bytes XML 1.0 allows: tab, line feed, carriage return.
bool Permitido(unsigned char c) { return c >= 0x20 || c == '\t' || c == '\n' || c == '\r'; }

// Whether what was written so far ends with "]]": checked on the output, so that a dropped byte
// cannot join "]]" and ">".
bool Tras_Corchetes(const std::string& escrito) {
  return escrito.size() >= 2 && escrito.compare(escrito.size() - 2, 2, "]]") == 0;
}
}  // namespace

std::string Texto_XML(std::string_view texto) {
  std::string salida;
  salida.reserve(texto.size());
  for (const char ch : texto) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (!Permitido(c)) continue;
    switch (c) {
      case '&': salida += "&amp;"; break;
      case '<': salida += "&lt;"; break;
      case '\r': salida += "&#13;"; break;
      // Example: "a]]>" gives "a]]&gt;", while "a]>" keeps its bare ">".
      case '>': salida += Tras_Corchetes(salida) ? "&gt;" : ">"; break;
      default: salida += ch;
    }
  }
  return salida;
}

std::string Atributo_XML(std::string_view texto) {
  std::string salida;
  salida.reserve(texto.size());
  for (const char ch : texto) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (!Permitido(c)) continue;
    switch (c) {
      case '&': salida += "&amp;"; break;
      case '<': salida += "&lt;"; break;
      case '>': salida += "&gt;"; break;
      case '"': salida += "&quot;"; break;
      case '\t': salida += "&#9;"; break;
      case '\n': salida += "&#10;"; break;
      case '\r': salida += "&#13;"; break;
      default: salida += ch;
    }
  }
  return salida;
}

std::string CDATA_XML(std::string_view texto) {
  std::string salida = "<![CDATA[";
  // Room for the text plus the 9 bytes of "<![CDATA[" and the 3 of "]]>"; each split adds 12 more.
  salida.reserve(texto.size() + 12);
  for (const char ch : texto) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (!Permitido(c)) continue;
    // Example: "x]]>y" becomes "<![CDATA[x]]]]><![CDATA[>y]]>", so no section holds "]]>".
    if (c == '>' && Tras_Corchetes(salida)) salida += "]]><![CDATA[";
    salida += ch;
  }
  return salida + "]]>";
}
