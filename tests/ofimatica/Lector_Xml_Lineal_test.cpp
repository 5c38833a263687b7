#include "Lector_Xml_Lineal.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <functional>

#include "Arbol_Xml.h"
#include "Error_Ofimatica.h"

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

// Well-formed documents, then faulty ones after the empty one.
const std::vector<std::string> Documentos = {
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
    "<?xml version=\"1.0\" standalone=\"yes\"?>\n<!-- c --><?pi  data  ?>\n<a xml:space=\"preserve\" xmlns=\"urn:d\"> <b/> x <![CDATA[y]]> </a>\n<!-- z -->",
    "<a xmlns:p=\"u\" xmlns:q=\"v\" p:x=\"1\" q:x=\"2\" x=\"3\"/>",
    "<w:d xmlns:w=\"urn:w\" xmlns=\"urn:d\"><w:p w:a=\"1\" b=\"2\"><c xmlns=\"\" xmlns:w=\"urn:v\" w:a=\"3\"/></w:p></w:d>",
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
    "<a><? x?></a>",
    "<?x<y?><a/>",
    "<a><?\"y\" d?></a>",
    // Two prefixes of one namespace on attributes of one local name.
    "<a xmlns:p=\"u\" xmlns:q=\"u\" p:x=\"1\" q:x=\"2\"/>",
};

// Each document is read as Qt's reader reads it, well-formed or not, so that a workbook reads the
// same through either.
TEST(Lector_Xml_Lineal, LeeComoElLectorDeQt) {
  bool faltas = false;
  for (const auto& d : Documentos) {
    SCOPED_TRACE(d);
    const std::string r = Recorrido_Lineal(d);
    EXPECT_EQ(r, Recorrido_Qt(d));
    faltas = faltas || d.empty();
    EXPECT_EQ(r == "error", faltas) << r;
  }
}

// What a tree holds of a document, in document order: elements with their written name, namespace
// and local name, their attributes (declarations first) likewise with their values, texts (those
// side by side joined), comments and instructions.
struct Descripcion_Arbol {
  std::string r;
  std::string texto;  // the text not yet written out
  void Texto(const QString& t) { texto += t.toStdString(); }
  void Otro(const std::string& s) {
    if (!texto.empty()) r += "{" + texto + "}";
    texto.clear();
    r += s;
  }
};

std::string Arbol_Leido(const std::string& xml) {
  Descripcion_Arbol d;
  std::function<void(const Nodo_Xml&)> describir = [&](const Nodo_Xml& n) {
    switch (n.tipo) {
      case Nodo_Xml::Tipo::Texto:
        d.Texto(n.texto);
        return;
      case Nodo_Xml::Tipo::Comentario:
        d.Otro("<!--" + n.texto.toStdString() + "-->");
        return;
      case Nodo_Xml::Tipo::Instruccion:
        d.Otro("<?" + n.Nombre().toStdString() + "|" + n.texto.toStdString() + "?>");
        return;
      case Nodo_Xml::Tipo::Elemento:
        break;
    }
    std::string e = "<" + n.Nombre().toStdString() + "|" + n.Uri().toStdString() + "|" + n.Local().toStdString();
    for (const auto& a : n.atributos)
      e += " " + a.Nombre().toStdString() + "|" + a.Uri().toStdString() + "|" + a.Local().toStdString() + "=" +
           a.valor.toStdString();
    d.Otro(e + ">");
    for (const auto& h : n.hijos) describir(*h);
    d.Otro("</>");
  };
  try {
    const Documento_Xml documento = Documento_Xml::Leer(xml, "prueba");
    // The prolog and what follows the root hang from the root's parent.
    for (const auto& h : documento.Raiz()->padre->hijos) describir(*h);
    d.Otro("");
    return d.r;
  } catch (const Error_Ofimatica&) {
    return "error";
  }
}

std::string Arbol_Qt(const std::string& xml) {
  Descripcion_Arbol d;
  QXmlStreamReader q(QByteArray::fromStdString(xml));
  int abiertos = 0;
  while (!q.atEnd()) {
    switch (q.readNext()) {
      case QXmlStreamReader::DTD:
        return "error";
      case QXmlStreamReader::StartElement: {
        ++abiertos;
        std::string e = "<" + q.qualifiedName().toString().toStdString() + "|" + q.namespaceUri().toString().toStdString() +
                        "|" + q.name().toString().toStdString();
        for (const auto& ns : q.namespaceDeclarations())
          e += std::string(" xmlns") + (ns.prefix().isEmpty() ? "" : ":" + ns.prefix().toString().toStdString()) +
               "||=" + ns.namespaceUri().toString().toStdString();
        for (const auto& a : q.attributes())
          e += " " + a.qualifiedName().toString().toStdString() + "|" + a.namespaceUri().toString().toStdString() + "|" +
               a.name().toString().toStdString() + "=" + a.value().toString().toStdString();
        d.Otro(e + ">");
        break;
      }
      case QXmlStreamReader::EndElement:
        --abiertos;
        d.Otro("</>");
        break;
      case QXmlStreamReader::Characters:
        if (abiertos > 0) d.Texto(q.text().toString());
        break;
      case QXmlStreamReader::Comment:
        d.Otro("<!--" + q.text().toString().toStdString() + "-->");
        break;
      case QXmlStreamReader::ProcessingInstruction:
        d.Otro("<?" + q.processingInstructionTarget().toString().toStdString() + "|" +
               q.processingInstructionData().toString().toStdString() + "?>");
        break;
      default:
        break;
    }
  }
  d.Otro("");
  return q.hasError() ? "error" : d.r;
}

// A template's part becomes the tree that Qt's namespace-aware reader describes, or is refused
// where that reader refuses it.
TEST(Arbol_Xml, UnaParteDaElArbolQueDescribeElLectorDeQt) {
  bool faltas = false;
  for (const auto& d : Documentos) {
    SCOPED_TRACE(d);
    const std::string r = Arbol_Leido(d);
    EXPECT_EQ(r, Arbol_Qt(d));
    faltas = faltas || d.empty();
    EXPECT_EQ(r == "error", faltas) << r;
  }
  // The XML declaration, and whether it says standalone, are written back.
  for (const auto& [xml, declaracion] : std::vector<std::pair<std::string, std::string>>{
           {"<?xml version=\"1.0\" standalone=\"yes\"?><a>x</a>",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"},
           {"<?xml version=\"1.0\"?><a>x</a>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
           {"<a>x</a>", ""}}) {
    SCOPED_TRACE(xml);
    const std::string escrito = Documento_Xml::Leer(xml, "prueba").Escribir();
    EXPECT_EQ(escrito.substr(0, declaracion.size()), declaracion);
    EXPECT_EQ(escrito.find("<?xml"), declaracion.empty() ? std::string::npos : 0);
    EXPECT_TRUE(escrito.ends_with("<a>x</a>")) << escrito;
  }
  // A root without children is written whole, with a prolog beside it or not.
  for (const std::string xml : {"<a/>", "<?p d?><a b=\"1\"/>", "<a/><!-- c -->"}) {
    SCOPED_TRACE(xml);
    EXPECT_EQ(Documento_Xml::Leer(xml, "prueba").Escribir(), xml);
  }
  // A namespace declared twice on one element is an attribute written twice, which Qt's reader
  // lets through.
  EXPECT_EQ(Arbol_Leido("<a xmlns:p=\"u\" xmlns:p=\"v\"/>"), "error");
  EXPECT_EQ(Recorrido_Lineal("<a xmlns=\"u\" xmlns=\"v\"/>"), "error");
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
      EXPECT_EQ(e.Limite(), limite) << e.what();
    }
  }
}

}  // namespace
