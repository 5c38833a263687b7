// A template's part is read as a conforming namespace-aware reader reads it, and refused where such a
// reader refuses it. Each case carries what a conforming reader gives of it, in its canonical form
// (as `xmllint --c14n` prints it: the document's characters, with those a reader would change written
// as references), so that a changed character shows; and the cases are checked against xmllint
// itself, where it is installed.
#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Arbol_Xml.h"
#include "Error_Ofimatica.h"
#include "Esperas_Prueba.h"
#include "Lector_Xml_Lineal.h"

namespace {

// The canonical form of a tree: empty elements as a start and an end tag, namespace declarations
// only where they change what a prefix stands for (default first, then by prefix), attributes by
// namespace and local name, the characters a reader would change as references, and the prolog
// and what follows the root each on a line of its own.
class Forma_Canonica {
 public:
  std::string operator()(const Documento_Xml& d) {
    const Nodo_Xml* raiz = d.Raiz();
    bool tras_raiz = false;
    for (const auto& h : raiz->padre->hijos) {
      if (h.get() == raiz) {
        Nodo(*h);
        tras_raiz = true;
        continue;
      }
      if (tras_raiz) r_ += "\n";
      Nodo(*h);
      if (!tras_raiz) r_ += "\n";
    }
    return r_;
  }

 private:
  void Escapar(const QString& texto, bool atributo) {
    QString r;
    for (const QChar c : texto) {
      switch (c.unicode()) {
        case u'&': r += u"&amp;"; break;
        case u'<': r += u"&lt;"; break;
        case u'>': r += atributo ? u">" : u"&gt;"; break;
        case u'"': r += atributo ? u"&quot;" : u"\""; break;
        case u'\t': r += atributo ? u"&#x9;" : u"\t"; break;
        case u'\n': r += atributo ? u"&#xA;" : u"\n"; break;
        case u'\r': r += u"&#xD;"; break;
        default: r += c;
      }
    }
    r_ += r.toStdString();
  }
  void Nodo(const Nodo_Xml& n) {
    switch (n.tipo) {
      case Nodo_Xml::Tipo::Texto: Escapar(n.texto, false); return;
      case Nodo_Xml::Tipo::Comentario: r_ += "<!--" + n.texto.toStdString() + "-->"; return;
      case Nodo_Xml::Tipo::Instruccion:
        r_ += "<?" + n.Nombre().toStdString() + (n.texto.isEmpty() ? "" : " " + n.texto.toStdString()) + "?>";
        return;
      case Nodo_Xml::Tipo::Elemento: break;
    }
    const std::map<std::string, std::string> fuera = en_vigor_;
    std::map<std::string, std::string> declaradas;  // by prefix, "" the default
    std::vector<std::pair<std::pair<std::string, std::string>, const Atributo_Xml*>> atributos;
    for (const auto& a : n.atributos) {
      const std::string nombre = a.Nombre().toStdString();
      if (nombre == "xmlns" || nombre.starts_with("xmlns:")) {
        const std::string prefijo = nombre == "xmlns" ? "" : nombre.substr(6);
        if (prefijo != "xml") declaradas[prefijo] = a.valor.toStdString();
      } else {
        atributos.push_back({{a.Uri().toStdString(), a.Local().toStdString()}, &a});
      }
    }
    std::sort(atributos.begin(), atributos.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    r_ += "<" + n.Nombre().toStdString();
    for (const auto& [prefijo, uri] : declaradas) {
      const auto antes = fuera.find(prefijo);
      const std::string uri_fuera = antes == fuera.end() ? "" : antes->second;
      if (uri != uri_fuera) {
        r_ += " xmlns" + (prefijo.empty() ? "" : ":" + prefijo) + "=\"";
        Escapar(QString::fromStdString(uri), true);
        r_ += "\"";
      }
      en_vigor_[prefijo] = uri;
    }
    for (const auto& [clave, a] : atributos) {
      r_ += " " + a->Nombre().toStdString() + "=\"";
      Escapar(a->valor, true);
      r_ += "\"";
    }
    r_ += ">";
    for (const auto& h : n.hijos) Nodo(*h);
    r_ += "</" + n.Nombre().toStdString() + ">";
    en_vigor_ = fuera;
  }

  std::string r_;
  std::map<std::string, std::string> en_vigor_;
};

const std::string Rechazado = "(refused)";

std::string Leido(const std::string& xml) {
  try {
    return Forma_Canonica()(Documento_Xml::Leer(xml, "prueba"));
  } catch (const Error_Ofimatica&) {
    return Rechazado;
  }
}

std::string Utf16(std::u16string_view texto, bool big_endian, bool marca) {
  std::string r;
  auto poner = [&](char16_t c) {
    r += big_endian ? std::string{char(c >> 8), char(c & 0xFF)} : std::string{char(c & 0xFF), char(c >> 8)};
  };
  if (marca) poner(0xFEFF);
  for (const char16_t c : texto) poner(c);
  return r;
}

struct Caso {
  const char* que;
  std::string xml;
  std::string canonica;  // or Rechazado
  bool a_proposito = false;  // refused where a conforming reader reads it, on purpose
};

const std::vector<Caso>& Casos() {
  static const std::vector<Caso> casos = {
      // Characters a reader would change on the way through.
      {"a carriage return as a reference", "<a>x&#13;y</a>", "<a>x&#xD;y</a>"},
      {"line ends as written", "<a>x\ry\r\nz</a>", "<a>x\ny\nz</a>"},
      {"blanks in a value, as references and as written", "<a b=\"x&#9;y&#10;z&#13;w\tq\nr\r\ns\"/>",
       "<a b=\"x&#x9;y&#xA;z&#xD;w q r s\"></a>"},
      {"a carriage return in a CDATA section", "<a><![CDATA[x\ry]]>&#13;</a>", "<a>x\ny&#xD;</a>"},
      {"references of every form", "<a b=\"&lt;&gt;&amp;&apos;&quot;&#x1F600;\">&lt;&gt;&amp;&apos;&quot;&#233;&#x1f600;]]&gt;</a>",
       "<a b=\"&lt;>&amp;'&quot;\xF0\x9F\x98\x80\">&lt;&gt;&amp;'\"\xC3\xA9\xF0\x9F\x98\x80]]&gt;</a>"},
      {"texts, values and names that begin with U+FEFF",
       "<a \xEF\xBB\xBF=\"&#xFEFF;x\">\xEF\xBB\xBF\xEF\xBB\xBFy<!--\xEF\xBB\xBF" "c--><?pi \xEF\xBB\xBF?></a>",
       "<a \xEF\xBB\xBF=\"\xEF\xBB\xBFx\">\xEF\xBB\xBF\xEF\xBB\xBFy<!--\xEF\xBB\xBF" "c--><?pi \xEF\xBB\xBF?></a>"},
      {"character references with leading zeros", "<a b=\"&#x0000000000041;\">&#x00000000041;&#0000000000065;</a>",
       "<a b=\"A\">AA</a>"},
      // The encoding: only the XML declaration names it.
      {"an instruction before the root that names an encoding",
       "<?xml-stylesheet encoding=\"ISO-8859-1\" href=\"a\"?><a>\xC3\xA9 \xC3\xB1</a>",
       "<?xml-stylesheet encoding=\"ISO-8859-1\" href=\"a\"?>\n<a>\xC3\xA9 \xC3\xB1</a>"},
      {"an instruction whose target begins with xml", "<a><?xmlfoo x?></a>", "<a><?xmlfoo x?></a>"},
      {"Latin-1 as declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a b=\"\xE9\">\xF1</a>",
       "<a b=\"\xC3\xA9\">\xC3\xB1</a>"},
      {"Windows-1252 as declared", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x80</a>", "<a>\xE2\x82\xAC</a>"},
      {"a UTF-8 mark before a declaration of Latin-1",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xC3\xA9</a>", "<a>\xC3\x83\xC2\xA9</a>"},
      {"a UTF-8 mark before a declaration of UTF-8", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\xC3\xA9</a>",
       "<a>\xC3\xA9</a>"},
      {"UTF-16 declared, without a mark", Utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\u00e9</a>", false, false),
       "<a>\xC3\xA9</a>"},
      {"UTF-16 big-endian declared, without a mark",
       Utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\u00e9</a>", true, false), "<a>\xC3\xA9</a>"},
      {"UTF-16 with a mark, declared UTF-8", Utf16(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\u00e9</a>", false, true),
       "<a>\xC3\xA9</a>"},
      {"UTF-16 with a mark, no declaration", Utf16(u"<a>\u00e9</a>", true, true), "<a>\xC3\xA9</a>"},
      {"a declaration in single quotes, blanks around =",
       "<?xml version = '1.0' encoding = 'UTF-8' standalone = 'no' ?><a/>", "<a></a>"},
      {"version 1.1", "<?xml version=\"1.1\"?><a/>", "<a></a>"},
      // Names.
      {"names of letters beyond ASCII", "<\xC3\xA9t\xC3\xA9 \xC3\xB1\xC2\xB7-.1=\"1\"/>",
       "<\xC3\xA9t\xC3\xA9 \xC3\xB1\xC2\xB7-.1=\"1\"></\xC3\xA9t\xC3\xA9>"},
      {"a prefix of letters beyond ASCII", "<\xC3\xA9:a xmlns:\xC3\xA9=\"urn:e\" \xC3\xA9:b=\"1\"/>",
       "<\xC3\xA9:a xmlns:\xC3\xA9=\"urn:e\" \xC3\xA9:b=\"1\"></\xC3\xA9:a>"},
      // Comments, instructions, sections.
      {"comments with single hyphens, and an empty one", "<a><!-- a-b - --><!----></a>", "<a><!-- a-b - --><!----></a>"},
      {"an instruction without data", "<a><?pi?></a>", "<a><?pi?></a>"},
      {"CDATA sections that hold ]]", "<a><![CDATA[]]]]><![CDATA[>]]></a>", "<a>]]&gt;</a>"},
      {"a > in a value and in text", "<a b=\">\">></a>", "<a b=\">\">&gt;</a>"},
      {"quotes of both kinds in values and in text", "<a b='\"' c=\"'\" d='&apos;\"\"'>\"'</a>",
       "<a b=\"&quot;\" c=\"'\" d=\"'&quot;&quot;\">\"'</a>"},
      // Namespaces.
      {"the xml prefix declared as it stands", "<a xmlns:xml=\"http://www.w3.org/XML/1998/namespace\" xml:lang=\"es\"/>",
       "<a xml:lang=\"es\"></a>"},
      {"the default namespace taken back", "<a xmlns=\"urn:d\"><b xmlns=\"\"/></a>", "<a xmlns=\"urn:d\"><b xmlns=\"\"></b></a>"},
      {"one namespace under two prefixes, other local names", "<a xmlns:p=\"urn:u\" xmlns:q=\"urn:u\" p:x=\"1\" q:y=\"2\"/>",
       "<a xmlns:p=\"urn:u\" xmlns:q=\"urn:u\" p:x=\"1\" q:y=\"2\"></a>"},

      // What a conforming reader refuses.
      {"a comment that holds --", "<a><!-- a -- b --></a>", Rechazado},
      {"a comment that ends in --->", "<a><!-- a ---></a>", Rechazado},
      {"an element name with a character no name holds", "<a\xC3\x97" "b/>", Rechazado},
      {"an attribute name with a character no name holds", "<a b\xC3\x97" "c=\"1\"/>", Rechazado},
      {"a name with the Greek question mark", "<a\xCD\xBE/>", Rechazado},
      {"a name that begins with a middle dot", "<\xC2\xB7" "a/>", Rechazado},
      {"a local name that begins with a digit", "<a:1b xmlns:a=\"urn:a\"/>", Rechazado},
      {"an instruction target with a colon", "<a><?p:q x?></a>", Rechazado},
      {"an instruction target without a blank before its data", "<a><?pi\"x\"?></a>", Rechazado},
      {"the declaration after the start", "<a><?xml version=\"1.0\"?></a>", Rechazado},
      {"the target xml in capitals, as a declaration", "<?XML version=\"1.0\"?><a/>", Rechazado},
      {"the target xml in mixed case", "<a><?XmL x?></a>", Rechazado},
      {"a declaration without version", "<?xml encoding=\"UTF-8\"?><a/>", Rechazado},
      {"a declaration out of order", "<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-8\"?><a/>", Rechazado},
      {"a declaration with another pseudo-attribute", "<?xml version=\"1.0\" foo=\"x\"?><a/>", Rechazado},
      {"a declaration without blanks between", "<?xml version=\"1.0\"encoding=\"UTF-8\"?><a/>", Rechazado},
      {"standalone neither yes nor no", "<?xml version=\"1.0\" standalone=\"maybe\"?><a/>", Rechazado},
      {"version 2.0", "<?xml version=\"2.0\"?><a/>", Rechazado},
      {"an encoding name that is no name", "<?xml version=\"1.0\" encoding=\"1UTF\"?><a/>", Rechazado},
      {"an encoding no reader knows", "<?xml version=\"1.0\" encoding=\"X-FOO\"?><a/>", Rechazado},
      {"UTF-16 declared, written in 8 bits", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\xC3\xA9</a>", Rechazado},
      {"a UTF-8 mark before a declaration of UTF-16", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>", Rechazado},
      {"UTF-16 declared Latin-1", Utf16(u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", false, true), Rechazado},
      {"UTF-8 declared, Latin-1 written", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xE9</a>", Rechazado},
      {"ASCII declared, UTF-8 written", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a>\xC3\xA9</a>", Rechazado},
      {"UTF-16 without a mark or declaration", Utf16(u"<a/>", false, false), Rechazado},
      {"UTF-16 with a lone surrogate in a text", Utf16(u"<a>x\xD800y</a>", false, true), Rechazado},
      {"UTF-16 with a lone low surrogate in a value", Utf16(u"<a b=\"\xDC00\"/>", true, true), Rechazado},
      {"the xml prefix bound to another namespace", "<a xmlns:xml=\"urn:x\"/>", Rechazado},
      {"the xmlns prefix declared", "<a xmlns:xmlns=\"urn:x\"/>", Rechazado},
      {"the xmlns namespace declared", "<a xmlns:p=\"http://www.w3.org/2000/xmlns/\"/>", Rechazado},
      {"the XML namespace under another prefix", "<a xmlns:p=\"http://www.w3.org/XML/1998/namespace\"/>", Rechazado},
      {"the XML namespace as the default", "<a xmlns=\"http://www.w3.org/XML/1998/namespace\"/>", Rechazado},
      {"a prefix undeclared", "<a xmlns:p=\"\"/>", Rechazado},
      {"a character reference past Unicode", "<a>&#x0000000110000;</a>", Rechazado},
      {"a character reference to NUL", "<a>&#x0000;</a>", Rechazado},
      {"an entity no DTD declares", "<a>&foo;</a>", Rechazado},
      {"a document type declaration", "<!DOCTYPE a><a/>", Rechazado, true},
  };
  return casos;
}

// What xmllint reads of a document: its canonical form, or Rechazado (a namespace error is a
// refusal of a namespace-aware reader, though xmllint goes on).
std::string Leido_Por_Xmllint(const std::string& xml) {
  QProcess xmllint;
  xmllint.start("xmllint", {"--nonet", "--c14n", "-"});
  if (!xmllint.waitForStarted(Limite_Espera_Ms)) return "xmllint is not installed";
  xmllint.write(xml.data(), qint64(xml.size()));
  xmllint.closeWriteChannel();
  if (!xmllint.waitForFinished(Limite_Espera_Ms)) return "xmllint did not end";
  const std::string errores = xmllint.readAllStandardError().toStdString();
  if (xmllint.exitCode() != 0 || errores.find("error") != std::string::npos) return Rechazado;
  return xmllint.readAllStandardOutput().toStdString();
}

// Each case is read, or refused, as a conforming reader does; what is read is written back with
// every character kept, and the workbook's walk takes what the tree takes.
TEST(Arbol_Xml, LeeYRechazaComoUnLectorConforme) {
  for (const Caso& c : Casos()) {
    SCOPED_TRACE(c.que);
    const std::string leido = Leido(c.xml);
    EXPECT_EQ(leido, c.canonica);
    bool lineal = true;
    try {
      Lector_Xml_Lineal l(c.xml, {256, 512});
      while (l.Siguiente_Inicio()) {
      }
    } catch (const Fallo_Xml_Lineal&) {
      lineal = false;
    }
    EXPECT_EQ(lineal, leido != Rechazado);
    if (leido == Rechazado) continue;
    const std::string escrito = Documento_Xml::Leer(c.xml, "prueba").Escribir();
    EXPECT_EQ(Leido(escrito), leido) << escrito;
  }
}

// The table is what a conforming reader makes of each case, but where the program departs from it
// on purpose.
TEST(Arbol_Xml, LaTablaEsLaDeUnLectorConforme) {
  for (const Caso& c : Casos()) {
    SCOPED_TRACE(c.que);
    const std::string xmllint = Leido_Por_Xmllint(c.xml);
    if (c.a_proposito)
      EXPECT_NE(xmllint, c.canonica);
    else
      EXPECT_EQ(xmllint, c.canonica);
  }
}

// What is written back is about as large as what was read, whatever its texts and values hold: no
// character that needs no reference gets one, a value takes the quote it holds fewer of, and a text
// read from CDATA sections goes back into them where references would make it larger.
TEST(Arbol_Xml, LoEscritoOcupaLoQueSeLeyo) {
  const std::string mucho(100'000, 'x');
  auto repetido = [](const std::string& trozo, int veces) {
    std::string r;
    for (int i = 0; i < veces; ++i) r += trozo;
    return r;
  };
  const struct {
    const char* que;
    std::string xml;
  } casos[] = {
      {"quotes in a text", "<a>" + std::string(100'000, '"') + "</a>"},
      {"apostrophes in a text", "<a>" + std::string(100'000, '\'') + "</a>"},
      {"quotes in a value", "<a b='" + std::string(100'000, '"') + "'/>"},
      {"both quotes in a value", "<a b='" + repetido("\"\"&apos;", 50'000) + "'/>"},
      {"> in a value", "<a b=\"" + std::string(100'000, '>') + "\"/>"},
      {"< in CDATA", "<a><![CDATA[" + std::string(100'000, '<') + "]]></a>"},
      {"& and > in CDATA", "<a><![CDATA[" + repetido("&>", 50'000) + "]]></a>"},
      {"]]> split across CDATA sections", "<a><![CDATA[" + repetido("]]]]><![CDATA[><", 20'000) + "]]></a>"},
      {"carriage returns between CDATA sections", "<a>" + repetido("<![CDATA[<<<<]]>&#13;", 20'000) + "</a>"},
      {"a text of every kind", "<a>" + mucho + "&lt;&amp;&gt;\"'&#13;" + mucho + "</a>"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    const std::string escrito = Documento_Xml::Leer(c.xml, "prueba").Escribir();
    EXPECT_LE(escrito.size(), c.xml.size() + c.xml.size() / 10 + 64);
    EXPECT_EQ(Leido(escrito), Leido(c.xml));
    EXPECT_NE(Leido(escrito), Rechazado);
  }
}

}  // namespace
