#include "Revision_Xml.h"

#include <cstring>

namespace {

// The position just past the first occurrence of `fin` from `desde`, or the text's size.
size_t Tras(std::string_view xml, size_t desde, std::string_view fin) {
  size_t p = xml.find(fin, desde);
  return p == xml.npos ? xml.size() : p + fin.size();
}

}  // namespace

std::string Revisar_Xml(std::string_view xml, Limites_Xml limites) {
  int profundidad = 0;
  size_t p = 0;
  const size_t n = xml.size();
  while (p < n) {
    const void* menor = std::memchr(xml.data() + p, '<', n - p);
    if (!menor) break;
    p = size_t(static_cast<const char*>(menor) - xml.data()) + 1;
    if (p >= n) break;
    const char c = xml[p];
    if (c == '!') {
      if (xml.substr(p, 3) == "!--") p = Tras(xml, p + 3, "-->");
      else if (xml.substr(p, 8) == "![CDATA[") p = Tras(xml, p + 8, "]]>");
      else p = Tras(xml, p, ">");  // a DTD: the reader refuses it on its own
    } else if (c == '?') {
      p = Tras(xml, p, "?>");
    } else if (c == '/') {
      if (profundidad > 0) --profundidad;
      p = Tras(xml, p, ">");
    } else {
      // A start tag: every '=' outside a quoted value begins an attribute's value.
      int atributos = 0;
      char comilla = 0;
      bool vacio = false;
      for (; p < n; ++p) {
        const char b = xml[p];
        if (comilla) {
          if (b == comilla) comilla = 0;
        } else if (b == '"' || b == '\'') {
          comilla = b;
        } else if (b == '=') {
          if (++atributos > limites.atributos)
            return "an element has more than " + std::to_string(limites.atributos) + " attributes";
        } else if (b == '>') {
          vacio = xml[p - 1] == '/';
          ++p;
          break;
        }
      }
      if (!vacio && ++profundidad > limites.profundidad)
        return "elements nest more than " + std::to_string(limites.profundidad) + " deep";
    }
  }
  return {};
}
