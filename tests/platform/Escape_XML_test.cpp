#include "Escape_XML.h"

#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>

namespace {

using namespace std::string_literals;

TEST(Escape_XML, CadaLugarEscapaLoSuyo) {
  struct Caso {
    std::string texto, en_texto, en_atributo, en_cdata;
  } casos[] = {
      // Ordinary values keep their bytes; an 8-bit letter is left for the line writer.
      {"474.00", "474.00", "474.00", "<![CDATA[474.00]]>"},
      {"Posici\xF3n 'A'", "Posici\xF3n 'A'", "Posici\xF3n 'A'", "<![CDATA[Posici\xF3n 'A']]>"},
      {">130.0", ">130.0", "&gt;130.0", "<![CDATA[>130.0]]>"},
      {"<1.0E-8", "&lt;1.0E-8", "&lt;1.0E-8", "<![CDATA[<1.0E-8]]>"},
      {"A&B \"x\"", "A&amp;B \"x\"", "A&amp;B &quot;x&quot;", "<![CDATA[A&B \"x\"]]>"},
      {"", "", "", "<![CDATA[]]>"},
      // "]]>" ends a CDATA section and may not stand in character data.
      {"a]]>b", "a]]&gt;b", "a]]&gt;b", "<![CDATA[a]]]]><![CDATA[>b]]>"},
      {"]]]>", "]]]&gt;", "]]]&gt;", "<![CDATA[]]]]]><![CDATA[>]]>"},
      {"]]>]]>", "]]&gt;]]&gt;", "]]&gt;]]&gt;", "<![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]>"},
      {"] ]>", "] ]>", "] ]&gt;", "<![CDATA[] ]>]]>"},
      // Control bytes XML cannot carry are dropped, also where they would split "]]>".
      {"T1\0\0\x01\x1F"s, "T1", "T1", "<![CDATA[T1]]>"},
      {"]]\x02>"s, "]]&gt;", "]]&gt;", "<![CDATA[]]]]><![CDATA[>]]>"},
      // Tab, line feed and carriage return are characters; a reader keeps them where escaped.
      {"a\tb\nc\rd", "a\tb\nc&#13;d", "a&#9;b&#10;c&#13;d", "<![CDATA[a\tb\nc\rd]]>"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(Texto_XML(c.texto), c.en_texto);
    EXPECT_EQ(Atributo_XML(c.texto), c.en_atributo);
    EXPECT_EQ(CDATA_XML(c.texto), c.en_cdata);
  }
}

// Any text in any place gives a document a reader accepts and reads back as the text, less the
// bytes XML cannot carry.
TEST(Escape_XML, UnLectorLeeElTextoDeVuelta) {
  const std::string textos[] = {
      "<1.0E-8", "A&B<C>D\"E'F", "]]>", "x]]]]>>]]", "&amp; no es una entidad", "<![CDATA[dentro",
      "a\tb\nc", "\xE1\xE9\xED\xF3\xFA\xF1 \xA9", "nul\0y\x1B"s, "a\rb"};
  for (const std::string& t : textos) {
    SCOPED_TRACE(t);
    std::string esperado;
    for (char c : t)
      if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') esperado += c;
    const std::string documento = "<r a=\"" + Atributo_XML(t) + "\"><t>" + Texto_XML(t) + "</t><c>" +
                                  CDATA_XML(t) + "</c></r>";
    QXmlStreamReader lector(QString::fromLatin1(documento.data(), qsizetype(documento.size())));
    ASSERT_TRUE(lector.readNextStartElement());
    EXPECT_EQ(lector.attributes().value("a").toString(), QString::fromLatin1(esperado));
    ASSERT_TRUE(lector.readNextStartElement());
    EXPECT_EQ(lector.readElementText(), QString::fromLatin1(esperado));
    ASSERT_TRUE(lector.readNextStartElement());
    // Inside CDATA a carriage return is read as a line feed, as in any character data.
    QString cdata = QString::fromLatin1(esperado);
    cdata.replace('\r', '\n');
    EXPECT_EQ(lector.readElementText(), cdata);
    while (!lector.atEnd()) lector.readNext();
    EXPECT_FALSE(lector.hasError()) << lector.errorString().toStdString();
  }
}

}  // namespace
