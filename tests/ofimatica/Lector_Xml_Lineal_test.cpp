#include "Lector_Xml_Lineal.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// What a workbook reader sees of a document: start tags with the attribute "a", the text of the
// elements it reads as text (t and v), end tags; or only "error".
std::string Recorrido_Lineal(const std::string& xml) {
  std::string r;
  try {
    Lector_Xml_Lineal l(xml, {256, 512});
    for (;;) {
      const auto f = l.Leer();
      if (f == Lector_Xml_Lineal::Ficha::Fin_Documento) break;
      if (f == Lector_Xml_Lineal::Ficha::Fin) {
        r += "</" + std::string(l.Nombre()) + ">";
        continue;
      }
      r += "<" + std::string(l.Nombre()) + " a=[" + std::string(l.Atributo("a")) + "] u:b=[" +
           std::string(l.Atributo("u", "b")) + "]>";
      if (l.Nombre() == "t" || l.Nombre() == "v") r += "{" + l.Texto() + "}";
    }
  } catch (const Fallo_Xml_Lineal&) {
    return "error";
  }
  return r;
}

std::string Recorrido_Qt(const std::string& xml) {
  std::string r;
  QXmlStreamReader q(QByteArray::fromStdString(xml));
  while (!q.atEnd()) {
    const auto t = q.readNext();
    if (t == QXmlStreamReader::DTD) return "error";
    if (t == QXmlStreamReader::EndElement) {
      r += "</" + q.name().toString().toStdString() + ">";
    } else if (t == QXmlStreamReader::StartElement) {
      const std::string nombre = q.name().toString().toStdString();
      r += "<" + nombre + " a=[" + q.attributes().value("a").toString().toStdString() + "] u:b=[" +
           q.attributes().value("u", "b").toString().toStdString() + "]>";
      if (nombre == "t" || nombre == "v")
        r += "{" + q.readElementText(QXmlStreamReader::IncludeChildElements).toStdString() + "}";
    }
  }
  return q.hasError() ? "error" : r;
}

// Each document is read as Qt's reader reads it, well-formed or not, so that a workbook reads the
// same through either.
TEST(Lector_Xml_Lineal, LeeComoElLectorDeQt) {
  const std::vector<std::string> documentos = {
      "<a><b a=\"1\">x</b></a>",
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<a><v>12.5</v></a>\n",
      "<a a=\"&lt;&#65;&#x42;&amp;&quot;\"><t>&lt;&gt;&amp;&apos;&quot;&#233;&#x1F600;\xC3\xB1</t></a>",
      "<a><t>x<![CDATA[<y>&]]>z</t><t><![CDATA[]]></t></a>",
      "<!-- c --><a><?pi x?><t>a<!-- c -->b<?p?>c</t></a><!-- after --><?after?>",
      "<a a='x\r\ny\tz\n'><t>1\r\n2\r3\n</t><t>\r</t></a>",
      "<a a='&#13;&#10;&#9;'/>",
      "<x:a xmlns:x=\"urn:x\" xmlns:u=\"u\"><x:t>1</x:t><b u:b=\"2\" a=\"3\"/></x:a>",
      "<a xmlns=\"urn:d\"><t xmlns=\"\">1</t></a>",
      // A prefix declared again hides the outer declaration inside its element only.
      "<a xmlns:u=\"v\"><b xmlns:u=\"u\" u:b=\"dentro\"><c u:b=\"hondo\"/></b><c u:b=\"fuera\"/></a>",
      "<a xmlns:u=\"u\"><b xmlns:u=\"v\"><c u:b=\"1\"/><d xmlns:u=\"u\" u:b=\"2\"/></b><c u:b=\"3\"/></a>",
      "<a xmlns:u=\"u\" xmlns:w=\"u\"><b xmlns:w=\"v\" w:b=\"1\"/><b w:b=\"2\"/></a>",
      "<a><t>1<b>2<c>3</c></b>4</t></a>",
      "<a><t/><v></v><b/></a>",
      "\xEF\xBB\xBF<a/>",
      std::string("\xFF\xFE<\0a\0>\0<\0t\0>\0\xE9\0<\0/\0t\0>\0<\0/\0a\0>\0", 32),
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a><t>\xE9</t></a>",
      " \n\t<a  a = '1'  ></a >\n ",
      "<a><b>\xF0\x9F\x98\x80</b></a>",
      "",  // the faults follow
      "<a><b></a>",
      "<a>",
      "<a></a><b/>",
      "x<a/>",
      "<a/>x",
      "<a>&foo;</a>",
      "<a>&#0;</a>",
      "<a>&#xD800;</a>",
      "<a>&#;</a>",
      "<a a=\"1\" a=\"2\"/>",
      "<a a=1/>",
      "<a a=\"<\"/>",
      "<a a=\"&bad;\"/>",
      "<x:a/>",
      "<a x:b=\"1\"/>",
      "<a>\x01</a>",
      "<a>\xC3\x28</a>",
      "<a>\xED\xA0\x80</a>",
      "<a>\xC0\xAF</a>",
      "<!DOCTYPE a><a/>",
      "<a>]]></a>",
      "",
      "   ",
      "<a><?xml version=\"1.0\"?></a>",
      "<a b=\"1\"c=\"2\"/>",
      "<a>& </a>",
      "<a xmlns:p=\"\"/>",
      "<a><b xmlns:p=\"x\"/><p:c/></a>",  // a declaration's scope ends with its element
      "<a><b xmlns:p=\"x\"><c xmlns:p=\"y\"/></b><d p:e=\"1\"/></a>",
      "<1a/>",
      "<a><!-- open </a>",
      "<a><![CDATA[open</a>",
      "<![CDATA[x]]><a/>",
      "<?xml version=\"1.0\" encoding=\"no-such-code\"?><a/>",
      "<a></b>",
      "<a/ >",
      "<a b></a>",
      "</a>",
  };
  bool faltas = false;
  for (const auto& d : documentos) {
    SCOPED_TRACE(d);
    const std::string r = Recorrido_Lineal(d);
    EXPECT_EQ(r, Recorrido_Qt(d));
    faltas = faltas || d.empty();
    EXPECT_EQ(r == "error", faltas) << r;
  }
}

// Too deep, too many attributes, too many elements: refused as over the limits, not as malformed.
TEST(Lector_Xml_Lineal, LosLimitesSeDicenComoTales) {
  std::string hondo;
  for (int i = 0; i < 5; ++i) hondo += "<a>";
  std::string atributos = "<a";
  for (int i = 0; i < 5; ++i) atributos += " b" + std::to_string(i) + "=''";
  atributos += "/>";
  const std::string muchos = "<a><b/><b/><b/><b/></a>";  // five elements, one more than allowed
  for (const auto& [xml, limite] :
       std::vector<std::pair<std::string, bool>>{{hondo, true}, {atributos, true}, {muchos, true}, {"<a>", false}}) {
    SCOPED_TRACE(xml);
    try {
      Lector_Xml_Lineal l(xml, {4, 4}, 4);
      while (l.Siguiente_Inicio()) {
      }
      ADD_FAILURE() << "read";
    } catch (const Fallo_Xml_Lineal& e) {
      EXPECT_EQ(e.limite, limite) << e.what();
    }
  }
}

}  // namespace
