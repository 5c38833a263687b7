// A linear look over an XML text before Qt's reader parses it. Qt's reader compares every
// attribute of an element with every other one (quadratic in the attributes of one element) and
// keeps a frame per open element, so a text from outside is first checked here, in one pass
// without allocating: how deep its elements nest and how many attributes (namespace
// declarations included) one start tag carries.
//
//   std::string fallo = Revisar_Xml(bytes, {256, 512});
//   if (!fallo.empty()) refuse(fallo);   // then hand the bytes to QXmlStreamReader
//
// It is no parser: a text that it passes may still be malformed, which the real reader then says.
#pragma once
#include <string>
#include <string_view>

struct Limites_Xml {
  int profundidad;  // elements open at once
  int atributos;    // attributes of one start tag
};

// Empty when the text keeps within the limits; else what it exceeds, in plain words.
std::string Revisar_Xml(std::string_view xml, Limites_Xml limites);
