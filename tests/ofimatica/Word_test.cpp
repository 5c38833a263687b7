/*
 * Exercises the Word layer on .docx templates built in a temporary folder. It opens them, replaces
 * placeholders in body and header, grows tables, shades rows, adds footer logos and saves reports.
 * Results are read back through the layer, and also with a plain QXmlStreamReader and zip readers.
 * The fixture gives each test a fresh folder with fixed template and report paths. The helpers
 * above the tests pull grid widths, run and paragraph properties, and single parts out of the raw
 * XML. The later tests feed damaged, oversized and fault-injected templates. They check each
 * error's class, refusal cause, part and line, and that no report file is left.
 */
#include "Word.h"

#include <QBuffer>
#include <QImage>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>

#include "Carpeta_Prueba.h"
#include "Constructor_Docx.h"
#include "Inspeccion_Xlsx.h"
#include "Zip.h"

namespace {

// Catches only Error_Ofimatica and returns a copy of it. nullopt means f returned normally; any
// other exception escapes and fails the test.
std::optional<Error_Ofimatica> Error_De(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error_Ofimatica& e) {
    return e;
  }
  return std::nullopt;
}

// What a WordprocessingML part says, read with a plain XML reader (not the layer's own).
struct Lectura_Xml {
  explicit Lectura_Xml(const std::string& bytes) : xml(QByteArray::fromStdString(bytes)) {}
  QXmlStreamReader xml;
  // Reads forward from where the reader stands to the next start element with that local name, so
  // repeated calls visit matches in document order and never go back. It returns false once the
  // stream ends or errs. The || keeps reading past end elements, where readNextStartElement alone
  // would return false.
  bool Siguiente(const char* nombre) {
    while (xml.readNextStartElement() || !xml.atEnd()) {
      if (xml.isStartElement() && xml.name() == QLatin1StringView(nombre)) return true;
    }
    return false;
  }
  // Looks the attribute up by its qualified name as written ("r:embed", "Target"); a missing
  // attribute gives an empty string.
  QString Atributo(const char* nombre) const { return xml.attributes().value(QLatin1StringView(nombre)).toString(); }
};

// The grid of the first table and, per row, the widths its cells state.
struct Anchos_Tabla {
  std::vector<int> rejilla;
  std::vector<std::vector<int>> celdas;
};
// Every gridCol in the part goes into one grid, and each tr starts a new list of tcW widths. With
// more than one table the grids run together, and a tcW is expected to follow some tr. Widths stay
// in the dxa units of w:w.
Anchos_Tabla Leer_Anchos(const std::string& documento) {
  Anchos_Tabla a;
  QXmlStreamReader x(QByteArray::fromStdString(documento));
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement()) continue;
    if (x.name() == u"gridCol") a.rejilla.push_back(x.attributes().value("w:w").toInt());
    if (x.name() == u"tr") a.celdas.emplace_back();
    if (x.name() == u"tcW") a.celdas.back().push_back(x.attributes().value("w:w").toInt());
  }
  return a;
}

// The property names of the run that holds `texto` ("b", "i"), and of its paragraph ("jc").
struct Aspecto {
  std::vector<std::string> run, parrafo;
};
// Resets the paragraph properties at each p and the run properties at each r. It records the child
// names of pPr (pStyle excluded) and of rPr, and returns that state at the first w:t whose whole
// text equals texto. readElementText consumes that t. With no match the test fails and an empty
// Aspecto is returned.
Aspecto Aspecto_De(const std::string& documento, const QString& texto) {
  QXmlStreamReader x(QByteArray::fromStdString(documento));
  Aspecto actual;
  std::string dentro;  // "pPr" or "rPr" while inside one
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement()) {
      if (x.name() == u"p") actual = {};
      if (x.name() == u"r") actual.run.clear();
      if (x.name() == u"pPr" || x.name() == u"rPr") dentro = x.name().toString().toStdString();
      else if (dentro == "pPr" && x.name() != u"pStyle") actual.parrafo.push_back(x.name().toString().toStdString());
      else if (dentro == "rPr") actual.run.push_back(x.name().toString().toStdString());
      if (x.name() == u"t" && x.readElementText() == texto) return actual;
    } else if (x.isEndElement() && (x.name() == u"pPr" || x.name() == u"rPr")) {
      dentro.clear();
    }
  }
  ADD_FAILURE() << "no run holds " << texto.toStdString();
  return {};
}

// Opens the package with the zip reader's default limits on every call, which the 10 MB test below
// avoids with wider ones.
std::string Parte(const std::string& docx, const std::string& nombre) {
  return Lector_Zip::De_Fichero(docx).Leer(nombre);
}

// A single solid colour, so any pixel checks the colour after the round trip, and a lossless PNG
// must match it exactly.
QImage Imagen_Prueba() {
  QImage imagen(30, 20, QImage::Format_RGB32);
  imagen.fill(QColor(200, 30, 40));
  return imagen;
}

// Each test gets a new Carpeta_Prueba. plantilla and destino are initialised from carpeta, so
// carpeta must stay declared before them.
class Documento_Prueba : public ::testing::Test {
 protected:
  // Overwrites plantilla.docx with the built package and returns its path, so a test can rebuild
  // the template between cases.
  std::string Plantilla(const Docx_Prueba& d) {
    Escribir_Docx(plantilla, d);
    return plantilla;
  }
  Carpeta_Prueba carpeta;
  std::string plantilla = carpeta.Fichero("plantilla.docx");
  std::string destino = carpeta.Fichero("informe.docx");
};

// ---------------------------------------------------------------------------------------------

TEST_F(Documento_Prueba, UnaPlantillaVuelveConSusTextosFilasColumnasSombreadoYLogotipo) {
  Docx_Prueba d;
  // A 2×2 table whose grid is 2000 + 3000 = 5000 dxa, between a placeholder paragraph and an empty
  // trailing paragraph.
  d.cuerpo = Parrafo_Xml("Informe de {Obra}") +
             Tabla_Xml({2000, 3000}, {{"Canal", "{TitToma1}"}, {"{Canal}", "{Nivel}"}}) + Parrafo_Xml("");
  d.encabezado = Parrafo_Xml("{Linea1}") + Parrafo_Xml("{Linea2}");
  Plantilla(d);
  const std::string original = carpeta.Leer("plantilla.docx");
  Imagen_Prueba().save(QString::fromStdString(carpeta.Fichero("logo.bmp")), "BMP");

  {
    Word::Documento doc = Word::Abrir(plantilla);
    EXPECT_EQ(doc.Reemplazar("{Obra}", "Calle Mayor 3"), 1);
    EXPECT_EQ(doc.Reemplazar_Encabezado("{Linea1}", "Antenas García"), 1);
    EXPECT_EQ(doc.Reemplazar_Encabezado("{Linea2}", ""), 1);
    Word::Tabla t = doc.Tabla(1);
    // The column goes in before {TitToma1} is replaced, so the replacement must still find
    // placeholders in cells of a tree that has grown.
    t.Anhadir_Columna("Peor Toma\nR2", "45.2");
    EXPECT_EQ(doc.Reemplazar("{TitToma1}", "Mejor Toma\nR1"), 1);
    EXPECT_EQ(doc.Reemplazar("{Canal}", "21"), 1);
    EXPECT_EQ(doc.Reemplazar("{Nivel}", "60.1"), 1);
    // i = 0, 1, 2 shade grey, white, grey, as the expected rows below list. Cell 2 of each new row
    // stays empty.
    for (int i = 0; i < 3; ++i) {
      Word::Fila f = t.Anhadir_Fila();
      f.Sombrear(i % 2 ? 0xFFFFFF : 0xC0C0C0);
      f.Escribir_Celda(1, QString::number(22 + i));
      f.Escribir_Celda(3, "x");
    }
    doc.Anhadir_Imagen_Pie(carpeta.Fichero("logo.bmp"), 0, -65, 90, 62);
    doc.Guardar(destino);
  }
  EXPECT_EQ(carpeta.Leer("plantilla.docx"), original) << "the template is never written";

  Word::Documento leido = Word::Abrir(destino);
  // The first header line's replacement, then '\n' and the emptied second line.
  EXPECT_EQ(leido.Texto_Encabezado(), "Antenas García\n");
  EXPECT_TRUE(leido.Texto().startsWith("Informe de Calle Mayor 3\n")) << leido.Texto().toStdString();
  ASSERT_EQ(leido.Numero_Tablas(), 1);
  Word::Tabla t = leido.Tabla(1);
  ASSERT_EQ(t.Numero_Filas(), 5);
  EXPECT_EQ(t.Numero_Columnas(), 3);
  // Template rows report wdColorAutomatic since they carry no shading; new rows report what
  // Sombrear set.
  const struct {
    std::vector<QString> textos;
    int color;
  } filas[] = {
      {{"Canal", "Mejor Toma\nR1", "Peor Toma\nR2"}, Word::wdColorAutomatic},
      {{"21", "60.1", "45.2"}, Word::wdColorAutomatic},
      {{"22", "", "x"}, 0xC0C0C0},
      {{"23", "", "x"}, 0xFFFFFF},
      {{"24", "", "x"}, 0xC0C0C0},
  };
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    Word::Fila f = t.Fila(i);
    ASSERT_EQ(f.Numero_Celdas(), 3);
    for (int c = 1; c <= 3; ++c) {
      EXPECT_EQ(f.Texto_Celda(c), filas[i - 1].textos[size_t(c - 1)]) << "cell " << c;
      EXPECT_EQ(f.Sombreado_Celda(c), filas[i - 1].color) << "cell " << c;
    }
  }

  // The table kept its width; every cell is as wide as its grid column.
  Anchos_Tabla anchos = Leer_Anchos(Parte(destino, "word/document.xml"));
  // The numbers match a new column as wide as the last one: 2000 + 3000 + 3000 = 8000, scaled by
  // 5000/8000 back to the table's 5000, gives 1250, 1875, 1875.
  EXPECT_EQ(anchos.rejilla, (std::vector<int>{1250, 1875, 1875}));
  // Each row's tcW list must equal the grid, so the cells were rescaled with it.
  for (const auto& fila : anchos.celdas) EXPECT_EQ(fila, anchos.rejilla);

  // The logo: a PNG part, linked from the footer, typed, anchored in front of the text.
  Inspeccion_Xlsx paquete(destino);
  EXPECT_TRUE(paquete.Partes_Mal_Formadas().empty());
  QImage logo;
  // The source was a BMP, but the part is named .png and must decode as PNG at the source size.
  ASSERT_TRUE(logo.loadFromData(QByteArray::fromStdString(paquete.Parte("word/media/logotipo1.png")), "PNG"));
  EXPECT_EQ(logo.size(), QSize(30, 20));
  EXPECT_EQ(logo.pixelColor(5, 5), QColor(200, 30, 40));
  EXPECT_NE(paquete.Parte("[Content_Types].xml").find("PartName=\"/word/media/logotipo1.png\" ContentType=\"image/png\""),
            std::string::npos);
  Lectura_Xml rels(paquete.Parte("word/_rels/footer1.xml.rels"));
  ASSERT_TRUE(rels.Siguiente("Relationship"));
  EXPECT_EQ(rels.Atributo("Target"), "media/logotipo1.png");
  EXPECT_TRUE(rels.Atributo("Type").endsWith("/image"));
  const QString id = rels.Atributo("Id");
  Lectura_Xml pie(paquete.Parte("word/footer1.xml"));
  // Siguiente only moves forward, so these checks follow the drawing's element order: anchor,
  // positionH and its offset, the vertical offset, extent, wrapNone, blip. Offsets and sizes are
  // in EMU, 12700 per point.
  ASSERT_TRUE(pie.Siguiente("anchor"));
  EXPECT_EQ(pie.Atributo("behindDoc"), "0");
  ASSERT_TRUE(pie.Siguiente("positionH"));
  EXPECT_EQ(pie.Atributo("relativeFrom"), "column");
  ASSERT_TRUE(pie.Siguiente("posOffset"));
  EXPECT_EQ(pie.xml.readElementText(), "0");
  ASSERT_TRUE(pie.Siguiente("posOffset"));
  EXPECT_EQ(pie.xml.readElementText(), "-825500");  // -65 pt
  ASSERT_TRUE(pie.Siguiente("extent"));
  EXPECT_EQ(pie.Atributo("cx"), "1143000");  // 90 pt
  EXPECT_EQ(pie.Atributo("cy"), "787400");   // 62 pt
  ASSERT_TRUE(pie.Siguiente("wrapNone"));
  ASSERT_TRUE(pie.Siguiente("blip"));
  // The blip must embed the Id read from the footer's rels, which ties the drawing to the PNG
  // part.
  EXPECT_EQ(pie.Atributo("r:embed"), id);

  // What the layer did not change is copied byte for byte.
  Lector_Zip antes = Lector_Zip::De_Memoria(original, "plantilla");
  // Parts the layer had no reason to change must equal the template's bytes.
  for (const char* parte : {"_rels/.rels", "word/_rels/document.xml.rels"}) {
    SCOPED_TRACE(parte);
    EXPECT_EQ(paquete.Parte(parte), antes.Leer(parte));
  }
}

TEST_F(Documento_Prueba, UnJpegEntraTalCualYUnaSegundaImagenNoPisaLaPrimera) {
  // The JPEG is encoded in memory, so the stored part can be compared with the same bytes.
  QByteArray jpeg;
  QBuffer b(&jpeg);
  b.open(QIODevice::WriteOnly);
  Imagen_Prueba().save(&b, "JPEG");
  carpeta.Escribir("logo.jpg", jpeg.toStdString());
  Imagen_Prueba().save(QString::fromStdString(carpeta.Fichero("logo.png")), "PNG");
  const Docx_Prueba docx{.cuerpo = Parrafo_Xml("x")};

  // The footer is found by the document's relationship, whatever it is called.
  for (const std::string pie : {"word/footer1.xml", "word/footer1.ftr"}) {
    SCOPED_TRACE(pie);
    const std::string original = Construir_Docx(docx);
    carpeta.Escribir("plantilla.docx", pie == "word/footer1.xml"
                                           ? original
                                           : Con_Pie_Movido(original, pie, Lector_Zip::De_Memoria(original, "p")
                                                                                .Leer("word/footer1.xml")));
    Word::Documento doc = Word::Abrir(plantilla);
    // Images are numbered in the order they are added: the JPEG becomes logotipo1.jpeg and the PNG
    // logotipo2.png, each kept as its file's bytes.
    doc.Anhadir_Imagen_Pie(carpeta.Fichero("logo.jpg"), 0, -65, 90, 62);
    doc.Anhadir_Imagen_Pie(carpeta.Fichero("logo.png"), 10, 0, 20, 20);
    doc.Guardar(destino);

    Inspeccion_Xlsx paquete(destino);
    EXPECT_EQ(paquete.Parte("word/media/logotipo1.jpeg"), jpeg.toStdString());
    EXPECT_EQ(paquete.Parte("word/media/logotipo2.png"), carpeta.Leer("logo.png"));
    std::vector<QString> ids, dibujos;
    // pie.substr(5) drops "word/", so "word/footer1.ftr" gives "word/_rels/footer1.ftr.rels".
    Lectura_Xml rels(paquete.Parte("word/_rels/" + pie.substr(5) + ".rels"));
    while (rels.Siguiente("Relationship")) ids.push_back(rels.Atributo("Id"));
    Lectura_Xml en_pie(paquete.Parte(pie));
    while (en_pie.Siguiente("docPr")) dibujos.push_back(en_pie.Atributo("id"));
    // Two distinct relationship Ids and two distinct drawing ids show that the second image did
    // not replace the first.
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
    ASSERT_EQ(dibujos.size(), 2u);
    EXPECT_NE(dibujos[0], dibujos[1]);
  }
}

TEST_F(Documento_Prueba, UnMarcadorSeEncuentraPartidoEnRunsYSinMirarMayusculas) {
  using Runs = std::vector<std::pair<std::string, std::string>>;
  // veces counts matches per story and is doubled below, because the text sits once in a paragraph
  // and once in a table cell. For example, "dos veces" joins to "{A}-{a}-{A}": three matches
  // regardless of case give "1-1-1", and Reemplazar returns 6.
  const struct {
    const char* caso;
    Runs runs;
    QString buscado, reemplazo, esperado;
    int veces;
  } casos[] = {
      {"partido en tres runs", {{"<w:b/>", "Nivel: {Ni"}, {"<w:i/>", "vel_"}, {"", "IN} dB"}}, "{Nivel_IN}", "61.5",
       "Nivel: 61.5 dB", 1},
      {"sin mirar mayusculas", {{"", "{NIVEL_in}"}}, "{Nivel_IN}", "x", "x", 1},
      {"dos veces en un parrafo", {{"", "{A}-{a}"}, {"", "-{"}, {"", "A}"}}, "{A}", "1", "1-1-1", 3},
      {"vacio quita el marcador", {{"", "a{A}b"}}, "{A}", "", "ab", 1},
      {"salto de linea y tabulador", {{"", "[{A}]"}}, "{A}", "Mejor Toma\nR1\tb\r\nc", "[Mejor Toma\nR1\tb\nc]", 1},
      {"un nombre mas largo no", {{"", "{FIN} {TitBER1N}"}}, "{FI}", "x", "{FIN} {TitBER1N}", 0},
      {"ningun codigo de sustitucion", {{"", "{A}"}}, "{A}", "^p ^& \\1 $1", "^p ^& \\1 $1", 1},
      {"el reemplazo lleva el marcador", {{"", "{A}"}}, "{A}", "{A}{A}", "{A}{A}", 1},
      {"espacios que se conservan", {{"", "<{A}>"}}, "{A}", "  dos  ", "<  dos  >", 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    std::string seguido;
    // seguido joins the run texts, so the table cell holds the same text in a single run.
    for (const auto& r : c.runs) seguido += r.second;
    Plantilla({.cuerpo = Parrafo_Xml(c.runs) + Tabla_Xml({3000}, {{"celda " + seguido}}) + Parrafo_Xml("")});
    {
      Word::Documento doc = Word::Abrir(plantilla);
      EXPECT_EQ(doc.Reemplazar(c.buscado, c.reemplazo), 2 * c.veces) << "in the paragraph and in the table cell";
      doc.Guardar(destino);
    }
    Word::Documento leido = Word::Abrir(destino);
    // Texto joins paragraphs with '\n', and the empty last paragraph adds the final '\n'. In the
    // line-break case "\r\n" comes back as a single '\n' while '\t' stays.
    EXPECT_EQ(leido.Texto(), c.esperado + "\ncelda " + c.esperado + "\n");
    EXPECT_EQ(leido.Tabla(1).Fila(1).Texto_Celda(1), "celda " + c.esperado);
  }
  // The replacement takes the formatting of the run where the placeholder began.
  Plantilla({.cuerpo = Parrafo_Xml(casos[0].runs)});
  {
    Word::Documento doc = Word::Abrir(plantilla);
    doc.Reemplazar("{nivel_in}", "61.5");
    doc.Guardar(destino);
  }
  EXPECT_EQ(Aspecto_De(Parte(destino, "word/document.xml"), "Nivel: 61.5").run, std::vector<std::string>{"b"});
}

TEST_F(Documento_Prueba, LosTextosVuelvenComoSeEscribieron) {
  // XML 1.0 forbids 0x01, 0x0B, 0x1F and U+FFFE, and they are dropped rather than escaped, so
  // "ctrl\x01-\x0B-\x1F fin" reads "ctrl-- fin". Everything else must survive escaping of &, <, >,
  // quotes and "]]>".
  const struct {
    QString escrito, leido;
  } casos[] = {
      {"A&B <x>", "A&B <x>"},
      {"comillas \"dobles\" y 'simples' & ]]>", "comillas \"dobles\" y 'simples' & ]]>"},
      {"  espacios  ", "  espacios  "},
      {QString("ctrl\x01-\x0B-\x1F fin") + QChar(0xFFFE), "ctrl-- fin"},
      {"Televisión Analógica 60 dBµV", "Televisión Analógica 60 dBµV"},
  };
  Plantilla({.cuerpo = Parrafo_Xml("{Cuerpo}") + Tabla_Xml({1000, 1000}, {{"a", "b"}, {"c", "d"}})});
  {
    Word::Documento doc = Word::Abrir(plantilla);
    Word::Tabla t = doc.Tabla(1);
    for (const auto& c : casos) t.Anhadir_Fila().Escribir_Celda(2, c.escrito);
    // The new column's header lands in row 1 cell 3 and its value in row 2 cell 3.
    t.Anhadir_Columna(casos[0].escrito, casos[1].escrito);
    doc.Reemplazar("{Cuerpo}", casos[0].escrito);
    doc.Reemplazar_Encabezado("{Linea1}", casos[0].escrito);
    doc.Guardar(destino);
  }
  // Every XML part of the report must parse after all the escaping.
  EXPECT_TRUE(Inspeccion_Xlsx(destino).Partes_Mal_Formadas().empty());
  Word::Documento doc = Word::Abrir(destino);
  EXPECT_TRUE(doc.Texto().startsWith(casos[0].leido + "\n"));
  EXPECT_EQ(doc.Texto_Encabezado(), casos[0].leido);
  Word::Tabla t = doc.Tabla(1);
  EXPECT_EQ(t.Fila(1).Texto_Celda(3), casos[0].leido);
  EXPECT_EQ(t.Fila(2).Texto_Celda(3), casos[1].leido);
  for (size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(casos[i].escrito.toStdString());
    EXPECT_EQ(t.Fila(int(i) + 3).Texto_Celda(2), casos[i].leido);
  }
}

TEST_F(Documento_Prueba, UnaFilaNuevaSeParecealaUltimaYSuColumnaAlaDeSuFila) {
  // A last row with its own look: yellow cells, a row that does not split, a centred bold text.
  const std::string celda =
      "<w:tc><w:tcPr><w:tcW w:w=\"1500\" w:type=\"dxa\"/><w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"FFFF00\"/>"
      "<w:vAlign w:val=\"center\"/></w:tcPr><w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr>"
      "<w:r><w:rPr><w:b/></w:rPr><w:t>{V}</w:t></w:r></w:p></w:tc>";
  // Three 1500-dxa grid columns. Row 1 has one cell spanning two columns plus one plain cell. Row
  // 2, the last row, carries cantSplit and three styled cells.
  const std::string tabla = "<w:tbl><w:tblPr><w:tblW w:w=\"4500\" w:type=\"dxa\"/></w:tblPr><w:tblGrid>"
                            "<w:gridCol w:w=\"1500\"/><w:gridCol w:w=\"1500\"/><w:gridCol w:w=\"1500\"/></w:tblGrid>"
                            "<w:tr><w:tc><w:tcPr><w:tcW w:w=\"1500\" w:type=\"dxa\"/><w:gridSpan w:val=\"2\"/></w:tcPr>"
                            "<w:p/></w:tc><w:tc><w:p/></w:tc></w:tr>"
                            "<w:tr><w:trPr><w:cantSplit/></w:trPr>" + celda + celda + celda + "</w:tr></w:tbl><w:p/>";
  Plantilla({.cuerpo = tabla});
  {
    Word::Documento doc = Word::Abrir(plantilla);
    Word::Tabla t = doc.Tabla(1);
    Word::Fila f = t.Anhadir_Fila();
    // "Fila[1,3]" is table 1, row 3, the row just added.
    EXPECT_EQ(f.Descripcion(), "Fila[1,3]");
    for (int c = 1; c <= 3; ++c) {
      // The new row copies the last row's look but not its text, so each cell starts empty and
      // yellow.
      EXPECT_EQ(f.Texto_Celda(c), "");
      EXPECT_EQ(f.Sombreado_Celda(c), 0x00FFFF);  // yellow, 0x00BBGGRR
    }
    f.Escribir_Celda(2, "nuevo");
    // The column is added after the new row, so all three rows get a fourth cell.
    t.Anhadir_Columna("cabecera", "valor");
    doc.Guardar(destino);
  }
  std::string xml = Parte(destino, "word/document.xml");
  Aspecto a = Aspecto_De(xml, "nuevo");
  EXPECT_EQ(a.run, std::vector<std::string>{"b"});
  EXPECT_EQ(a.parrafo, std::vector<std::string>{"jc"});
  EXPECT_EQ(Aspecto_De(xml, "valor").run, std::vector<std::string>{"b"}) << "the new column copies its row's last cell";
  // Searching from the last "{V}", in the template's last row, finds a later row that opens with
  // cantSplit: the new row kept the row properties.
  EXPECT_NE(xml.find("<w:tr><w:trPr><w:cantSplit/></w:trPr><w:tc>", xml.rfind("{V}")), std::string::npos);

  Anchos_Tabla anchos = Leer_Anchos(xml);
  // 4 × 1500 = 6000 scaled back to 4500 gives 1125 per column. The spanning cell covers two
  // columns, so it becomes 2250.
  EXPECT_EQ(anchos.rejilla, (std::vector<int>{1125, 1125, 1125, 1125}));
  ASSERT_EQ(anchos.celdas.size(), 3u);
  EXPECT_EQ(anchos.celdas[0], (std::vector<int>{2250, 1125, 1125})) << "a spanning cell keeps its span";
  EXPECT_EQ(anchos.celdas[1], (std::vector<int>{1125, 1125, 1125, 1125}));
  EXPECT_EQ(anchos.celdas[2], anchos.celdas[1]);
  Word::Documento leido = Word::Abrir(destino);
  EXPECT_EQ(leido.Tabla(1).Fila(1).Texto_Celda(3), "cabecera");
  EXPECT_EQ(leido.Tabla(1).Fila(2).Texto_Celda(4), "valor");
  EXPECT_EQ(leido.Tabla(1).Fila(3).Texto_Celda(4), "") << "rows below get an empty cell";
}

// Every failure has its class; a template refused for what it holds also names its file, the part
// to blame (none for the file as a whole), the kind of cause and, for its XML, the line, whichever
// call first read the part.
TEST_F(Documento_Prueba, CadaErrorTieneSuClaseYNoDejaInforme) {
  const std::string rels_sin_principal =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>";
  const std::string con_tabla = Tabla_Xml({1000, 1000}, {{"a", "b"}}) + Parrafo_Xml("");
  const std::string w = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
  // Each case spoils the template or a call and states the error it expects. "tabla 0" shows that
  // indexes start at 1, "second row" that a new column needs a second row for its value, and
  // 0x1000000 = 16777216 is one past the largest RGB colour.
  const struct {
    const char* caso;
    std::function<void(Carpeta_Prueba&, const std::string&)> preparar;  // writes the template
    std::function<void(Word::Documento&)> hacer;                           // after opening
    Clase_Error clase;
    const char* en_el_texto;
    Causa_Rechazo causa;  // of the template's refusal; Ninguna when the template is not to blame
    const char* parte;    // the part refused
    size_t linea;
  } casos[] = {
      {"plantilla que no existe", [](auto&, auto&) {}, nullptr, Clase_Error::Fichero, "plantilla.docx",
       Causa_Rechazo::Ilegible, "", 0},
      {"no es un zip", [](auto& c, auto&) { c.Escribir("plantilla.docx", "{Linea1}"); }, nullptr, Clase_Error::Formato,
       "not a zip", Causa_Rechazo::No_Zip, "", 0},
      {"zip cortado",
       [](auto& c, auto&) {
         // Half of a valid package still begins like a zip, so the cause is Danado rather than
         // No_Zip.
         std::string b = Construir_Docx({.cuerpo = Parrafo_Xml("x")});
         c.Escribir("plantilla.docx", b.substr(0, b.size() / 2));
       },
       nullptr, Clase_Error::Formato, "plantilla.docx", Causa_Rechazo::Danado, "", 0},
      {"sin documento principal",
       [&](auto&, auto& p) { Escribir_Docx(p, {.cuerpo = "", .extra = {{"_rels/.rels", rels_sin_principal}}}); },
       nullptr, Clase_Error::Formato, "no main document part", Causa_Rechazo::Sin_Documento, "", 0},
      {"relaciones mal formadas",
       [&](auto&, auto& p) { Escribir_Docx(p, {.cuerpo = "", .extra = {{"_rels/.rels", "<Relationships>\n<a>"}}}); },
       nullptr, Clase_Error::Formato, "_rels/.rels", Causa_Rechazo::Mal_Formado, "_rels/.rels", 2},
      {"documento mal formado",
       [](auto&, auto& p) { Escribir_Docx(p, {.cuerpo = "", .extra = {{"word/document.xml", "<w:document><w:body>"}}}); },
       nullptr, Clase_Error::Formato, "word/document.xml", Causa_Rechazo::Mal_Formado, "word/document.xml", 1},
      {"documento con DTD",
       [](auto&, auto& p) {
         // The XML is well-formed, but a DTD with an entity is refused with its own cause.
         Escribir_Docx(p, {.cuerpo = "", .extra = {{"word/document.xml", "<!DOCTYPE d [<!ENTITY a \"aaaa\">]><d>&a;</d>"}}});
       },
       nullptr, Clase_Error::Formato, "DTD", Causa_Rechazo::Dtd, "word/document.xml", 1},
      {"documento en una codificacion desconocida",
       [&](auto&, auto& p) {
         Escribir_Docx(p, {.cuerpo = "",
                           .extra = {{"word/document.xml", "<?xml version=\"1.0\" encoding=\"X-QUELTO\"?><w:document " + w +
                                                               "/>"}}});
       },
       nullptr, Clase_Error::Formato, "X-QUELTO", Causa_Rechazo::Codificacion, "word/document.xml", 1},
      {"no es un documento de texto",
       [](auto&, auto& p) { Escribir_Docx(p, {.cuerpo = "", .extra = {{"word/document.xml", "<workbook/>"}}}); },
       nullptr, Clase_Error::Formato, "not a word-processor document", Causa_Rechazo::Otro_Documento,
       "word/document.xml", 0},
      {"tabla que no existe", [&](auto&, auto& p) { Escribir_Docx(p, {.cuerpo = con_tabla}); },
       [](Word::Documento& d) { d.Tabla(2); }, Clase_Error::Fuera_De_Rango, "no table 2", Causa_Rechazo::Tablas,
       "word/document.xml", 0},
      {"tabla 0", [&](auto&, auto& p) { Escribir_Docx(p, {.cuerpo = con_tabla}); },
       [](Word::Documento& d) { d.Tabla(0); }, Clase_Error::Fuera_De_Rango, "no table 0", Causa_Rechazo::Tablas,
       "word/document.xml", 0},
      {"fila que no existe", [&](auto&, auto& p) { Escribir_Docx(p, {.cuerpo = con_tabla}); },
       [](Word::Documento& d) { d.Tabla(1).Fila(2); }, Clase_Error::Fuera_De_Rango, "no row 2", Causa_Rechazo::Tablas,
       "word/document.xml", 0},
      {"celda que no existe", [&](auto&, auto& p) { Escribir_Docx(p, {.cuerpo = con_tabla}); },
       [](Word::Documento& d) { d.Tabla(1).Fila(1).Escribir_Celda(3, "x"); }, Clase_Error::Fuera_De_Rango, "no cell 3",
       Causa_Rechazo::Tablas, "word/document.xml", 0},
      {"columna en una tabla de una fila", [&](auto&, auto& p) { Escribir_Docx(p, {.cuerpo = con_tabla}); },
       [](Word::Documento& d) { d.Tabla(1).Anhadir_Columna("a", "b"); }, Clase_Error::Fuera_De_Rango, "second row",
       Causa_Rechazo::Tablas, "word/document.xml", 0},
      {"color que no es un color", [&](auto&, auto& p) { Escribir_Docx(p, {.cuerpo = con_tabla}); },
       [](Word::Documento& d) { d.Tabla(1).Fila(1).Sombrear(0x1000000); }, Clase_Error::Argumento, "16777216",
       Causa_Rechazo::Ninguna, "", 0},
      {"imagen que no existe", [](auto&, auto& p) { Escribir_Docx(p, {.cuerpo = Parrafo_Xml("x")}); },
       [](Word::Documento& d) { d.Anhadir_Imagen_Pie("/no/existe/logo.bmp", 0, -65, 90, 62); }, Clase_Error::Fichero,
       "/no/existe/logo.bmp", Causa_Rechazo::Ninguna, "", 0},
      {"sin encabezado", [](auto&, auto& p) { Escribir_Docx(p, {.cuerpo = Parrafo_Xml("x"), .encabezado = ""}); },
       [](Word::Documento& d) { d.Reemplazar_Encabezado("{Linea1}", "x"); }, Clase_Error::Formato,
       "no primary page header", Causa_Rechazo::Sin_Encabezado, "", 0},
      // Every XML part is read through on opening, whether a call reads it later or not.
      {"encabezado mal formado",
       [&](auto&, auto& p) {
         Escribir_Docx(p, {.cuerpo = Parrafo_Xml("x"), .extra = {{"word/header1.xml", "<w:hdr " + w + ">\n<w:p>\n</w:hdr>"}}});
       },
       nullptr, Clase_Error::Formato, "word/header1.xml", Causa_Rechazo::Mal_Formado, "word/header1.xml", 3},
      {"pie mal formado",
       [&](auto&, auto& p) {
         Escribir_Docx(p, {.cuerpo = Parrafo_Xml("x"), .extra = {{"word/footer1.xml", "<w:ftr " + w + "><w:p></w:ftr>"}}});
       },
       nullptr, Clase_Error::Formato, "word/footer1.xml", Causa_Rechazo::Mal_Formado, "word/footer1.xml", 1},
      {"estilos mal formados",
       [&](auto&, auto& p) {
         Escribir_Docx(p, {.cuerpo = Parrafo_Xml("x"), .extra = {{"word/styles.xml", "<w:styles " + w + ">\n<w:style>"}}});
       },
       nullptr, Clase_Error::Formato, "word/styles.xml", Causa_Rechazo::Mal_Formado, "word/styles.xml", 2},
      {"tipos de contenido mal formados",
       [&](auto&, auto& p) { Escribir_Docx(p, {.cuerpo = Parrafo_Xml("x"), .extra = {{"[Content_Types].xml", "<Types>"}}}); },
       nullptr, Clase_Error::Formato, "[Content_Types].xml", Causa_Rechazo::Mal_Formado, "[Content_Types].xml", 1},
      {"sin tipos de contenido",
       [&](auto&, auto& p) {
         // Rebuilds the package from every part except [Content_Types].xml.
         Lector_Zip zip = Lector_Zip::De_Memoria(Construir_Docx({.cuerpo = Parrafo_Xml("x")}), "plantilla");
         std::vector<Parte_Zip> partes;
         for (const auto& n : zip.Nombres())
           if (n != "[Content_Types].xml") partes.push_back({n, zip.Leer(n)});
         std::ofstream(p, std::ios::binary) << Empaquetar_Zip(partes);
       },
       nullptr, Clase_Error::Formato, "[Content_Types].xml", Causa_Rechazo::Falta_Parte, "[Content_Types].xml", 0},
      {"marcador que falta en el cuerpo", [](auto&, auto& p) { Escribir_Docx(p, {.cuerpo = Parrafo_Xml("x")}); },
       [](Word::Documento& d) { throw d.Sin_Marcador("{Tipo}"); }, Clase_Error::Formato, "{Tipo}",
       Causa_Rechazo::Sin_Marcador, "word/document.xml", 0},
      {"carpeta de destino que no existe", [](auto&, auto& p) { Escribir_Docx(p, {.cuerpo = Parrafo_Xml("x")}); },
       [](Word::Documento& d) { d.Guardar("/no/existe/informe.docx"); }, Clase_Error::Fichero, "/no/existe/informe.docx",
       Causa_Rechazo::Ninguna, "", 0},
  };
  // A null hacer means the failure must come from Abrir or Guardar alone. The lambda always tries
  // to save, so a case that throws nothing fails the ASSERT.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Carpeta_Prueba aqui;
    std::string p = aqui.Fichero("plantilla.docx");
    c.preparar(aqui, p);
    // The Documento is local to the lambda, so it is gone before the check that no report exists.
    auto e = Error_De([&] {
      Word::Documento d = Word::Abrir(p);
      if (c.hacer) c.hacer(d);
      d.Guardar(aqui.Fichero("informe.docx"));
    });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->Clase(), c.clase) << e->what();
    EXPECT_NE(std::string(e->what()).find(c.en_el_texto), std::string::npos) << e->what();
    EXPECT_EQ(e->Rechazo().causa, c.causa) << e->what();
    // The template's path is named exactly when the template is to blame.
    EXPECT_EQ(e->Rechazo().fichero, c.causa == Causa_Rechazo::Ninguna ? "" : p);
    EXPECT_EQ(e->Rechazo().parte, c.parte);
    EXPECT_EQ(e->Rechazo().linea, c.linea);
    // informe.docx must not exist, even for failures raised inside Guardar.
    EXPECT_FALSE(std::filesystem::exists(aqui.Fichero("informe.docx")));
  }
}

// On opening, every part that the content types (by its name, else by its extension), its own
// name or a relationship of the document or of the package (as a header, footer, styles,
// properties...) call XML is read through, and no other: a picture, or a part of another type,
// goes into the report as it is.
TEST_F(Documento_Prueba, AlAbrirSeLeenLasPartesXmlYSoloEllas) {
  const std::string roto = "<a>\n<b></a>";
  const std::string tipo_relacion = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  // The document's relationships (its header and footer, and `mas`), and the package's.
  auto relaciones_documento = [&](const std::string& mas) {
    // The header and footer relationships always point at parts that exist; only `mas` varies
    // between cases.
    return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"" + tipo_relacion + "header\" Target=\"header1.xml\"/>"
           "<Relationship Id=\"rId2\" Type=\"" + tipo_relacion + "footer\" Target=\"footer1.xml\"/>" + mas +
           "</Relationships>";
  };
  auto relaciones_paquete = [&](const std::string& mas) {
    return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"" + tipo_relacion + "officeDocument\" Target=\"word/document.xml\"/>" + mas +
           "</Relationships>";
  };
  // Always Id rId9, which the section case references. modo can add a TargetMode attribute.
  auto relacion = [&](const char* tipo, const char* destino, const char* modo = "") {
    return "<Relationship Id=\"rId9\" Type=\"" + tipo_relacion + tipo + "\" Target=\"" + destino + "\"" + modo + "/>";
  };
  // Content types with the rels and xml defaults and the main document override; `mas` adds each
  // case's entry.
  auto tipos = [](const std::string& mas) {
    return "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/word/document.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>" +
           mas + "</Types>";
  };
  const struct {
    const char* caso;
    std::string parte, tipo;  // the broken part, and what the content types add
    bool leida;               // read through, and so refused
    // The relationship that names it, of the document or of the package.
    std::string de_documento{}, de_paquete{};
    std::string seccion{};  // a section the body begins with
  } casos[] = {
      {"a picture", "word/media/imagen1.png", "<Default Extension=\"png\" ContentType=\"image/png\"/>", false},
      {"a part of a type that is no XML", "word/datos.bin",
       "<Override PartName=\"/word/datos.bin\" ContentType=\"application/octet-stream\"/>", false},
      {"a part named by no content type", "word/datos.bin", "", false},
      {"an XML type by the part's name", "word/datos.bin",
       "<Override PartName=\"/word/datos.bin\" ContentType=\"application/vnd.quelto.datos+xml\"/>", true},
      {"text/xml by the part's name written in other case, with a parameter", "word/datos.bin",
       "<Override PartName=\"/WORD/Datos.BIN\" ContentType=\"Text/XML; charset=utf-8\"/>", true},
      {"application/xml by the extension, in other case", "word/DATOS.Dat",
       "<Default Extension=\"dat\" ContentType=\"application/xml\"/>", true},
      {"a part named .xml that no content type names", "customXml/item1.xml", "", true},
      {"a part named .xml that its content type calls no XML", "customXml/item1.xml",
       "<Override PartName=\"/customXml/item1.xml\" ContentType=\"application/octet-stream\"/>", true},
      {"the relationships of a part that is not there", "word/_rels/nada.xml.rels", "", true},
      {"a footer in .ftr typed as octets, that the document's relationships name", "word/footer2.ftr",
       "<Default Extension=\"ftr\" ContentType=\"application/octet-stream\"/>", true, relacion("footer", "footer2.ftr")},
      {"the same, its relationship's type spelled .../Footer", "word/footer2.ftr",
       "<Default Extension=\"ftr\" ContentType=\"application/octet-stream\"/>", true, relacion("Footer", "footer2.ftr")},
      {"a footer in .ftr typed as octets, that a section names by the id of a relationship typed as a picture",
       "word/footer2.ftr", "<Default Extension=\"ftr\" ContentType=\"application/octet-stream\"/>", true,
       relacion("image", "footer2.ftr"), "",
       "<w:p><w:pPr><w:sectPr><w:footerReference w:type=\"even\" r:id=\"rId9\"/></w:sectPr></w:pPr></w:p>"},
      {"settings of no content type, that the document's relationships name", "word/ajustes", "", true,
       relacion("settings", "/word/ajustes")},
      {"custom properties that the package's relationships name", "docProps/custom.dat", "", true, "",
       relacion("custom-properties", "docProps/custom.dat")},
      {"a picture typed as octets, that the document's relationships name", "word/media/foto.bin", "", false,
       relacion("image", "media/foto.bin")},
      {"a footer that a relationship names outside the package", "word/pie.bin", "", false,
       relacion("footer", "pie.bin", " TargetMode=\"External\"")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Each case stores the same broken bytes under c.parte and replaces the content types and both
    // relationship parts.
    Plantilla({.cuerpo = c.seccion + Parrafo_Xml("x"),
               .extra = {{"[Content_Types].xml", tipos(c.tipo)},
                         {c.parte, roto},
                         {"word/_rels/document.xml.rels", relaciones_documento(c.de_documento)},
                         {"_rels/.rels", relaciones_paquete(c.de_paquete)}}});
    auto e = Error_De([&] {
      Word::Documento d = Word::Abrir(plantilla);
      d.Guardar(destino);
    });
    // A part that is not read must open and save without error and come out with its broken bytes
    // unchanged.
    if (!c.leida) {
      EXPECT_FALSE(e.has_value()) << e->what();
      EXPECT_EQ(Parte(destino, c.parte), roto);
      continue;
    }
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->Rechazo().causa, Causa_Rechazo::Mal_Formado) << e->what();
    EXPECT_EQ(e->Rechazo().fichero, plantilla);
    EXPECT_EQ(e->Rechazo().parte, c.parte);
    EXPECT_EQ(e->Rechazo().linea, 2u);
  }
}

// Two parts whose names differ only in case are one part to a word processor, and the package
// format forbids them: the template is refused, naming the second, whichever of the two is whole
// (the page footer cut short, and a whole twin of it before or after it).
TEST_F(Documento_Prueba, DosPartesDeUnNombreSalvoMayusculasSeRechazan) {
  const std::string w = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
  const std::string entero = "<w:ftr " + w + "><w:p/></w:ftr>";
  // The template's own footer is left as an unclosed "<w:p>".
  const std::string cortado = Construir_Docx({.cuerpo = Parrafo_Xml("x"), .pie = "<w:p>"});
  const std::string bueno = Construir_Docx({.cuerpo = Parrafo_Xml("x")});
  // The first case puts the whole twin "word/Footer1.xml" first in the zip, so the later, broken
  // "word/footer1.xml" is named. The second appends a broken twin after a whole footer and names
  // it. Either way the refusal is Nombre_Repetido, not Mal_Formado.
  const struct {
    const char* caso;
    std::string paquete;
    const char* parte;
  } casos[] = {
      {"a whole twin before the footer", Con_Parte_Delante(cortado, "word/footer1.xml", "word/Footer1.xml", entero),
       "word/footer1.xml"},
      {"a twin cut short after the footer", Con_Parte(bueno, "WORD/FOOTER1.XML", "<w:ftr " + w + "><w:p>"),
       "WORD/FOOTER1.XML"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    carpeta.Escribir("plantilla.docx", c.paquete);
    auto e = Error_De([&] { Word::Abrir(plantilla).Guardar(destino); });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->Clase(), Clase_Error::Formato) << e->what();
    EXPECT_EQ(e->Rechazo().causa, Causa_Rechazo::Nombre_Repetido) << e->what();
    EXPECT_EQ(e->Rechazo().fichero, plantilla);
    EXPECT_EQ(e->Rechazo().parte, c.parte);
    EXPECT_FALSE(std::filesystem::exists(destino));
  }
}

// A template at the bound, a 10 MB document beside a 9.9 MB photograph, saved twice as the report
// is (once on opening, once at its end): each copy reads back whole, every part the report did not
// change equal byte for byte to the template's, in the template's order.
TEST_F(Documento_Prueba, UnaPlantillaGrandeSeGuardaEnteraParteAParte) {
  std::string cuerpo = Parrafo_Xml("{Tipo}");
  // Grows the body until it is within 16 KiB of 10 MiB (10,485,760 − 16,384 = 10,469,376 bytes),
  // so it stays under the per-part bound.
  for (int i = 0; cuerpo.size() < (10u << 20) - (16u << 10); ++i) cuerpo += Parrafo_Xml("Linea " + std::to_string(i) + " de la memoria");
  std::mt19937 azar(7);
  // 9,900,000 bytes from mt19937 seeded 7 are the same on every run and barely compress.
  std::string foto(9'900'000, '\0');
  for (char& c : foto) c = char(azar());
  Plantilla({.cuerpo = cuerpo, .extra = {{"word/media/foto.jpeg", foto}}});
  const std::string destino2 = carpeta.Fichero("informe2.docx");
  {
    Word::Documento doc = Word::Abrir(plantilla);
    // The first save comes straight after opening, with nothing changed.
    doc.Guardar(destino);
    EXPECT_EQ(doc.Reemplazar("{Tipo}", "Digital"), 1);
    doc.Guardar(destino2);
  }
  // Wider limits for reading the packages back in this test: 64 MiB per part, 256 MiB in all, 100
  // parts.
  const Limites_Zip amplios{.por_parte = 64u << 20, .total = 256u << 20, .partes = 100};
  Lector_Zip antes = Lector_Zip::De_Fichero(plantilla, amplios);
  for (const std::string& informe : {destino, destino2}) {
    SCOPED_TRACE(informe);
    Lector_Zip hecho = Lector_Zip::De_Fichero(informe, amplios);
    // Nombres keeps zip order, so equal vectors mean the same parts in the same order.
    ASSERT_EQ(hecho.Nombres(), antes.Nombres());
    for (const std::string& nombre : antes.Nombres()) {
      // Only the second report's document.xml carries the replacement.
      if (informe == destino2 && nombre == "word/document.xml") continue;
      SCOPED_TRACE(nombre);
      // EXPECT_TRUE on == keeps a mismatch from printing megabytes of bytes.
      EXPECT_TRUE(hecho.Leer(nombre) == antes.Leer(nombre));
    }
  }
  const QString texto = Word::Abrir(destino2).Texto();
  EXPECT_TRUE(texto.startsWith(QStringLiteral("Digital\nLinea 0 de la memoria\n"))) << texto.left(80).toStdString();
  // The last paragraph ends the text with no trailing '\n'.
  EXPECT_TRUE(texto.endsWith(QStringLiteral(" de la memoria")));
}

TEST_F(Documento_Prueba, ElPieQueFaltaYLaPlantillaComoDestinoSeRechazan) {
  Imagen_Prueba().save(QString::fromStdString(carpeta.Fichero("logo.png")), "PNG");
  // Starts with the BMP signature "BM", but is no image.
  carpeta.Escribir("falsa.bmp", "BM esto no es una imagen");
  // An empty pie leaves the template with no footer part.
  Plantilla({.cuerpo = Parrafo_Xml("x"), .pie = ""});
  const std::string original = carpeta.Leer("plantilla.docx");
  Word::Documento doc = Word::Abrir(plantilla);
  auto sin_pie = Error_De([&] { doc.Anhadir_Imagen_Pie(carpeta.Fichero("logo.png"), 0, -65, 90, 62); });
  ASSERT_TRUE(sin_pie.has_value());
  EXPECT_EQ(sin_pie->Clase(), Clase_Error::Formato);
  EXPECT_NE(std::string(sin_pie->what()).find("no primary page footer"), std::string::npos) << sin_pie->what();
  auto ilegible = Error_De([&] { doc.Anhadir_Imagen_Pie(carpeta.Fichero("falsa.bmp"), 0, -65, 90, 62); });
  ASSERT_TRUE(ilegible.has_value());
  EXPECT_EQ(ilegible->Clase(), Clase_Error::Formato);
  EXPECT_NE(std::string(ilegible->what()).find("falsa.bmp"), std::string::npos) << ilegible->what();
  // Saving onto its own template is refused as a file error, and the bytes stay the same.
  auto sobre_plantilla = Error_De([&] { doc.Guardar(plantilla); });
  ASSERT_TRUE(sobre_plantilla.has_value());
  EXPECT_EQ(sobre_plantilla->Clase(), Clase_Error::Fichero);
  EXPECT_EQ(carpeta.Leer("plantilla.docx"), original);
  // A failed call leaves the document usable.
  doc.Guardar(destino);
  // A single paragraph "x" reads back with no trailing newline.
  EXPECT_EQ(Word::Abrir(destino).Texto(), "x");
}

TEST_F(Documento_Prueba, UnaPlantillaHostilSeRechazaPorSuTamanhoOSuForma) {
  // 300 levels of nested w:customXml, deeper than the nesting bound ("deep").
  std::string profundo;
  for (int i = 0; i < 300; ++i) profundo += "<w:customXml>";
  for (int i = 0; i < 300; ++i) profundo += "</w:customXml>";
  std::string muchos;
  // 1,400,000 empty paragraphs are 8.4 MB of text, under the 10 MB part bound, but more than the
  // 112 MB the tree may take.
  for (int i = 0; i < 1'400'000; ++i) muchos += "<w:p/>";
  // Qt's reader is quadratic in the attributes of one element: 100,000 never reach it.
  std::string atributos = "<w:p";
  for (int i = 0; i < 100'000; ++i) atributos += " a" + std::to_string(i) + "=\"\"";
  atributos += "/>";
  const struct {
    const char* caso;
    Docx_Prueba documento;
    const char* en_el_texto;
    Causa_Rechazo causa;
    const char* parte;  // the part refused; empty: the package as a whole
  } casos[] = {
      {"una parte de mas de 10 MB", {.cuerpo = "", .extra = {{"word/media/grande.bin", std::string(11 << 20, 'a')}}},
       "10 MB", Causa_Rechazo::Demasiado_Grande, "word/media/grande.bin"},
      {"mas de 20 MB en total",
       {.cuerpo = "",
        .extra = {{"a.bin", std::string(8 << 20, 'a')}, {"b.bin", std::string(8 << 20, 'b')},
                  {"c.bin", std::string(8 << 20, 'c')}}},
       "20 MB", Causa_Rechazo::Demasiado_Grande, ""},
      {"anidado demasiado hondo", {.cuerpo = profundo}, "deep", Causa_Rechazo::Anidamiento, "word/document.xml"},
      {"demasiados nodos", {.cuerpo = muchos}, "would take more than 112 MB", Causa_Rechazo::Demasiado_Grande,
       "word/document.xml"},
      {"100.000 atributos en un elemento", {.cuerpo = atributos}, "512 attributes", Causa_Rechazo::Atributos,
       "word/document.xml"},
  };
  // Only Abrir is called, so each bound must fire on opening. An empty parte in the total-size
  // case means the package as a whole.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Plantilla(c.documento);
    auto e = Error_De([&] { Word::Abrir(plantilla); });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->Clase(), Clase_Error::Limite) << e->what();
    EXPECT_NE(std::string(e->what()).find(c.en_el_texto), std::string::npos) << e->what();
    EXPECT_EQ(e->Rechazo().causa, c.causa) << e->what();
    EXPECT_EQ(e->Rechazo().fichero, plantilla);
    EXPECT_EQ(e->Rechazo().parte, c.parte);
  }
}

// The memory of a template's trees has one bound for the whole package: a body and a page header
// that each keep within it, but not together, leave the second one unread.
TEST_F(Documento_Prueba, LasPartesDeUnaPlantillaCompartenSuLimite) {
  std::string parrafos;
  // 700,000 paragraphs, half of the 1,400,000 that alone exceed the bound in the previous test.
  for (int i = 0; i < 700'000; ++i) parrafos += "<w:p/>";
  Plantilla({.cuerpo = parrafos, .encabezado = "<w:p><w:r><w:t>{Linea1}</w:t></w:r></w:p>" + parrafos});
  // Opening succeeds with the body's tree built. The header's tree is built at its first use, and
  // there body and header together exceed the one bound.
  Word::Documento doc = Word::Abrir(plantilla);
  auto e = Error_De([&] { (void)doc.Texto_Encabezado(); });
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->Clase(), Clase_Error::Limite) << e->what();
  EXPECT_NE(std::string(e->what()).find("header"), std::string::npos) << e->what();
  EXPECT_NE(std::string(e->what()).find("would take more than 112 MB"), std::string::npos) << e->what();
  // Each alone reads.
  Plantilla({.cuerpo = "", .encabezado = "<w:p><w:r><w:t>{Linea1}</w:t></w:r></w:p>" + parrafos});
  EXPECT_TRUE(Word::Abrir(plantilla).Texto_Encabezado().startsWith(QStringLiteral("{Linea1}")));
}

TEST_F(Documento_Prueba, UnaPlantillaCortadaOEstropeadaSoloDaErroresConocidos) {
  const std::string cuerpo = Parrafo_Xml("{Tipo}") + Tabla_Xml({1000, 1000}, {{"{A}", "b"}, {"c", "d"}}) + Parrafo_Xml("");
  const std::string bytes = Construir_Docx({.cuerpo = cuerpo});
  // document.xml's bytes, for cuts made inside an otherwise valid package.
  const std::string xml = Lector_Zip::De_Memoria(bytes, "plantilla").Leer("word/document.xml");
  // Whatever comes in, the layer answers with its own error or works; it never crashes or hangs.
  auto usar = [&](const std::string& paquete) {
    carpeta.Escribir("plantilla.docx", paquete);
    // Only Error_Ofimatica is caught, so any other exception escapes and fails the test.
    try {
      Word::Documento d = Word::Abrir(plantilla);
      // The lower-case "{a}" still matches the "{A}" in the table.
      d.Reemplazar("{a}", "x");
      if (d.Numero_Tablas() > 0) d.Tabla(1).Anhadir_Fila().Escribir_Celda(1, "y");
      d.Guardar(destino);
    } catch (const Error_Ofimatica&) {
    }
  };
  // Every prefix at 23-byte steps, from empty up to just short of the whole package.
  for (size_t corte = 0; corte < bytes.size(); corte += 23) usar(bytes.substr(0, corte));
  for (size_t i = 0; i < bytes.size(); i += 11) {
    std::string estropeado = bytes;
    // Flips bits with 0x5A in one byte at a time, every 11th byte.
    estropeado[i] = char(estropeado[i] ^ 0x5A);
    usar(estropeado);
  }
  // A valid zip whose document.xml is cut at 7-byte steps.
  for (size_t corte = 0; corte < xml.size(); corte += 7)
    usar(Construir_Docx({.cuerpo = cuerpo, .extra = {{"word/document.xml", xml.substr(0, corte)}}}));
  // The whole document read as it should after all that.
  usar(bytes);
  // In the final good run, 2 template rows plus 1 added row put "y" in row 3.
  EXPECT_EQ(Word::Abrir(destino).Tabla(1).Fila(3).Texto_Celda(1), "y");
}

TEST_F(Documento_Prueba, ElDiarioCuentaCadaLlamadaYUnFalloEnCualquieraNoDejaInforme) {
  Plantilla({.cuerpo = Parrafo_Xml("{Tipo}") + Tabla_Xml({1000, 1000}, {{"a", "b"}, {"c", "d"}}) + Parrafo_Xml("")});
  const std::string original = carpeta.Leer("plantilla.docx");
  const std::string logo = carpeta.Fichero("logo.png");
  Imagen_Prueba().save(QString::fromStdString(logo), "PNG");
  // Ten layer calls in a fixed order; p carries the call log and the fault injector into Abrir.
  auto guion = [&](const Word::Parametros_Word& p) {
    Word::Documento doc = Word::Abrir(plantilla, p);
    doc.Reemplazar("{Tipo}", "Digital");
    Word::Tabla t = doc.Tabla(1);
    Word::Fila f = t.Anhadir_Fila();
    f.Sombrear(0xC0C0C0);
    f.Escribir_Celda(1, "A&B");
    t.Anhadir_Columna("Peor Toma\nR2", "45");
    doc.Reemplazar_Encabezado("{Linea1}", "Empresa");
    doc.Anhadir_Imagen_Pie(logo, 0, -65, 90, 62);
    doc.Guardar(destino);
  };

  Diario_Llamadas diario;
  Inyector_Fallos limpio;
  guion({.diario = &diario, .inyector = &limpio});
  const std::string D = "Documento[plantilla.docx]";
  // Each call gives one line naming its object (Documento[file], Tabla[n], Fila[t,r]), its
  // arguments and any result. 0xC0C0C0 shows as decimal 12632256.
  EXPECT_EQ(diario.Lineas(), (std::vector<std::string>{
                                 "Abrir(\"" + plantilla + "\") -> " + D,
                                 D + ".Reemplazar(\"{Tipo}\", \"Digital\") -> 1",
                                 D + ".Tabla(1) -> Tabla[1]",
                                 "Tabla[1].Anhadir_Fila() -> Fila[1,3]",
                                 "Fila[1,3].Sombrear(12632256)",
                                 "Fila[1,3].Escribir_Celda(1, \"A&B\")",
                                 "Tabla[1].Anhadir_Columna(\"Peor Toma\nR2\", \"45\")",
                                 D + ".Reemplazar_Encabezado(\"{Linea1}\", \"Empresa\") -> 1",
                                 D + ".Anhadir_Imagen_Pie(\"" + logo + "\", 0, -65, 90, 62)",
                                 D + ".Guardar(\"" + destino + "\")",
                             }));
  const int llamadas = limpio.Llamadas();
  // The ten calls logged above, which the loop fails one at a time.
  ASSERT_EQ(llamadas, 10);
  // Removed so that each failing run starts with no report present.
  ASSERT_TRUE(std::filesystem::remove(destino));

  for (int k = 1; k <= llamadas; ++k) {
    SCOPED_TRACE("fail at call " + std::to_string(k));
    Diario_Llamadas d;
    Inyector_Fallos f;
    f.Fallar_En_Llamada(k);
    auto e = Error_De([&] { guion({.diario = &d, .inyector = &f}); });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->Clase(), Clase_Error::Inyectado);
    // Calls after the failing one never run; the failing call is logged and marked fallida.
    ASSERT_EQ(d.Llamadas().size(), size_t(k));
    EXPECT_TRUE(d.Llamadas().back().fallida);
    EXPECT_FALSE(std::filesystem::exists(destino));
    // Only plantilla.docx and logo.png remain in the folder.
    EXPECT_EQ(carpeta.Numero_Ficheros(), 2u) << "no temporary left behind";
  }
  // No failing run changed the template.
  EXPECT_EQ(carpeta.Leer("plantilla.docx"), original);

  // The program's parameters reach every Abrir without them.
  Inyector_Fallos al_guardar;
  al_guardar.Fallar_En_Miembro("Guardar", 1);
  {
    // While `instalados` lives, Abrir without parameters uses these, so the first Guardar fails.
    Word::Parametros_Instalados instalados({.inyector = &al_guardar});
    auto e = Error_De([&] { Word::Abrir(plantilla).Guardar(destino); });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->Clase(), Clase_Error::Inyectado);
  }
  // Once they are uninstalled, Abrir runs with no injector and saves.
  EXPECT_NO_THROW(Word::Abrir(plantilla).Guardar(destino));
}

}  // namespace

namespace {

// What the tree grows by counts against the bound of the package's trees, before it grows: a
// replacement that would make a million pieces, and rows that copy a cell's large properties,
// are refused naming the part, and leave the document as it was.
TEST_F(Documento_Prueba, LoQueCreceElDocumentoCuentaEnSuLimiteAntesDeCrecer) {
  std::string marcadores;
  // 1,000,000 "{A}" in one paragraph, 3 MB of text.
  for (int i = 0; i < 1'000'000; ++i) marcadores += "{A}";
  std::string propiedades;
  // 60,000 cnfStyle elements in one cell's properties, repeated by every copied row.
  for (int i = 0; i < 60'000; ++i) propiedades += "<w:cnfStyle/>";
  const std::string fila = "<w:tr><w:tc><w:tcPr>" + propiedades + "</w:tcPr><w:p><w:r><w:t>x</w:t></w:r></w:p></w:tc></w:tr>";
  Plantilla({.cuerpo = Parrafo_Xml(marcadores) + "<w:tbl><w:tblGrid><w:gridCol w:w=\"1000\"/></w:tblGrid>" + fila + "</w:tbl>"});
  Word::Documento doc = Word::Abrir(plantilla);
  // Kept to prove that a refused replacement changes nothing.
  const QString antes = doc.Texto();

  // Shared checks for a growth refusal. Its ASSERT returns only from this lambda.
  auto refusal = [&](const std::function<void()>& f) {
    auto e = Error_De(f);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->Clase(), Clase_Error::Limite) << e->what();
    EXPECT_NE(std::string(e->what()).find("would take more than 112 MB"), std::string::npos) << e->what();
    EXPECT_EQ(e->Rechazo().causa, Causa_Rechazo::Demasiado_Grande);
    EXPECT_EQ(e->Rechazo().parte, "word/document.xml");
    EXPECT_EQ(e->Rechazo().fichero, plantilla);
  };
  // Two lines for each of a million occurrences: five nodes each.
  refusal([&] { doc.Reemplazar("{A}", "Mejor Toma\nR1"); });
  EXPECT_EQ(doc.Texto(), antes);
  // A word in their place only changes the text.
  EXPECT_EQ(doc.Reemplazar("{A}", "B"), 1'000'000);

  // Each new row copies the 60,000 cell properties: some rows fit, then one is refused whole.
  Word::Tabla tabla = doc.Tabla(1);
  // Counts the rows in the table. It starts at 1 for the template row and rises after each
  // successful add, so when an add throws it equals the rows present.
  int filas = 1;
  auto e = Error_De([&] {
    for (; filas < 1000; ++filas) tabla.Anhadir_Fila();
  });
  ASSERT_TRUE(e.has_value());
  // More than one new row fit before the refusal.
  EXPECT_GT(filas, 2);
  EXPECT_EQ(tabla.Numero_Filas(), filas);
  // A second attempt is refused the same way, and the row count stays put.
  refusal([&] { tabla.Anhadir_Fila(); });
  EXPECT_EQ(tabla.Numero_Filas(), filas);
}

}  // namespace

namespace {

// A template whose page header is its main part: a replacement in either story, and rows and cells
// written, leave the other story's paragraphs found again, never pieces that are gone.
TEST_F(Documento_Prueba, UnEncabezadoQueEsLaParteprincipalSigueLosCambiosDelCuerpo) {
  const std::string cuerpo = Parrafo_Xml("{Linea1} y {Tipo}") + Tabla_Xml({1000, 1000}, {{"{A}", "{Tipo}"}});
  const std::string paquete = Construir_Docx({.cuerpo = cuerpo});
  std::string rels = Lector_Zip::De_Memoria(paquete, "plantilla").Leer("word/_rels/document.xml.rels");
  // 20 is the length of Target="header1.xml", so the header relationship now points at
  // document.xml and header and body are one part.
  rels.replace(rels.find("Target=\"header1.xml\""), 20, "Target=\"document.xml\"");
  Plantilla({.cuerpo = cuerpo, .extra = {{"word/_rels/document.xml.rels", rels}}});
  Word::Documento doc = Word::Abrir(plantilla);
  // The header story sees the body paragraph; the replacement turns it into two lines.
  EXPECT_EQ(doc.Reemplazar_Encabezado("{Linea1}", "Antenas\nGarcía"), 1);
  // "{tipo}" matches regardless of case in the paragraph and in table cell 2, giving 2.
  EXPECT_EQ(doc.Reemplazar("{tipo}", "Digital\tTDT"), 2);
  // {A} in table cell 1 is reached through the header story.
  EXPECT_EQ(doc.Reemplazar_Encabezado("{A}", "uno\ndos"), 1);
  // Cell 2 now holds a placeholder in place of "Digital\tTDT".
  doc.Tabla(1).Fila(1).Escribir_Celda(2, "{Linea1}");
  EXPECT_EQ(doc.Reemplazar_Encabezado("{linea1}", "Madrid"), 1);
  // Only the paragraph still holds "Digital", so the count is 1.
  EXPECT_EQ(doc.Reemplazar("Digital", "DVB-T"), 1);
  // Paragraph, then cell 1's two lines, then cell 2: each story saw the other's changes.
  EXPECT_EQ(doc.Texto(), "Antenas\nGarcía y DVB-T\tTDT\nuno\ndos\nMadrid");
  doc.Guardar(destino);
  // Saving and reopening gives the same text.
  EXPECT_EQ(Word::Abrir(destino).Texto(), doc.Texto());
}

}  // namespace
