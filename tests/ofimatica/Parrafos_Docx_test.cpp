// Finding and replacing a text across the runs of WordprocessingML paragraphs, on the part's tree:
// what each shape of paragraph becomes, and the work a paragraph of thousands of occurrences takes.
#include "Parrafos_Docx.h"
#include "Tablas_Docx.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Documento_Xml Documento(const std::string& cuerpo) {
  return Documento_Xml::Leer("<w:document xmlns:w=\"" + W_NS.toStdString() + "\"><w:body>" + cuerpo + "</w:body></w:document>",
                             "word/document.xml");
}

// The body's content as the part is written.
std::string Cuerpo(const Documento_Xml& xml) {
  const std::string escrito = xml.Escribir();
  const size_t inicio = escrito.find("<w:body>") + 8;
  return escrito.substr(inicio, escrito.rfind("</w:body>") - inicio);
}

TEST(Parrafos_Word, CadaFormaDeParrafoQuedaComoDebe) {
  const struct {
    const char* caso;
    std::string cuerpo;
    QString buscado, reemplazo;
    int veces;
    std::string queda;
  } casos[] = {
      // The replacement takes the run where the occurrence begins; the w:t after it lose what the
      // occurrence took, and stay (empty) when it took them whole.
      {"partido en tres runs con su formato",
       "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Nivel: {Ni</w:t></w:r><w:r><w:rPr><w:i/></w:rPr><w:t>vel_</w:t></w:r>"
       "<w:r><w:t>IN} dB</w:t></w:r></w:p>",
       "{Nivel_IN}", "61.5", 1,
       "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Nivel: 61.5</w:t></w:r><w:r><w:rPr><w:i/></w:rPr>"
       "<w:t xml:space=\"preserve\"/></w:r><w:r><w:t xml:space=\"preserve\"> dB</w:t></w:r></w:p>"},
      {"muchas en los w:t de un run",
       "<w:p><w:r><w:t>{A}x{a}</w:t><w:t>{A}</w:t><w:t xml:space=\"preserve\">y {A}</w:t></w:r></w:p>", "{A}", "1", 4,
       "<w:p><w:r><w:t xml:space=\"preserve\">1x1</w:t><w:t xml:space=\"preserve\">1</w:t>"
       "<w:t xml:space=\"preserve\">y 1</w:t></w:r></w:p>"},
      {"una que cruza trozos vacios y runs",
       "<w:p><w:r><w:t>({</w:t></w:r><w:r><w:t/></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>A</w:t><w:t></w:t></w:r>"
       "<w:r><w:t>})</w:t></w:r></w:p>",
       "{A}", "x", 1,
       "<w:p><w:r><w:t xml:space=\"preserve\">(x</w:t></w:r><w:r><w:t xml:space=\"preserve\"/></w:r><w:r><w:rPr><w:b/>"
       "</w:rPr><w:t xml:space=\"preserve\"/><w:t xml:space=\"preserve\"/></w:r><w:r><w:t xml:space=\"preserve\">)</w:t>"
       "</w:r></w:p>"},
      {"en los bordes de los trozos, por nada",
       "<w:p><w:r><w:t>{A}</w:t><w:t>{A}</w:t></w:r><w:r><w:t>{A</w:t></w:r><w:r><w:t>}</w:t></w:r></w:p>", "{A}", "", 3,
       "<w:p><w:r><w:t xml:space=\"preserve\"/><w:t xml:space=\"preserve\"/></w:r><w:r><w:t xml:space=\"preserve\"/></w:r>"
       "<w:r><w:t xml:space=\"preserve\"/></w:r></w:p>"},
      // Line ends and tabs of the replacement split the w:t it goes into, in its run.
      {"saltos y tabuladores en el run donde empieza",
       "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>a{A}b{A}c</w:t><w:tab/><w:t>{A}</w:t></w:r></w:p>", "{A}", "L1\nL2\tT", 3,
       "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">aL1</w:t><w:br/><w:t xml:space=\"preserve\">L2</w:t>"
       "<w:tab/><w:t xml:space=\"preserve\">TbL1</w:t><w:br/><w:t xml:space=\"preserve\">L2</w:t><w:tab/>"
       "<w:t xml:space=\"preserve\">Tc</w:t><w:tab/><w:t xml:space=\"preserve\">L1</w:t><w:br/>"
       "<w:t xml:space=\"preserve\">L2</w:t><w:tab/><w:t xml:space=\"preserve\">T</w:t></w:r></w:p>"},
      {"\\r\\n y \\r son un salto", "<w:p><w:r><w:t>[{A}]</w:t></w:r></w:p>", "{A}", "a\r\nb\rc", 1,
       "<w:p><w:r><w:t xml:space=\"preserve\">[a</w:t><w:br/><w:t xml:space=\"preserve\">b</w:t><w:br/>"
       "<w:t xml:space=\"preserve\">c]</w:t></w:r></w:p>"},
      {"la que entra deja su w:t vacio ante un salto",
       "<w:p><w:r><w:t>x{A</w:t></w:r><w:r><w:t>}{A}y</w:t></w:r></w:p>", "{A}", "\nq", 2,
       "<w:p><w:r><w:t xml:space=\"preserve\">x</w:t><w:br/><w:t xml:space=\"preserve\">q</w:t></w:r><w:r>"
       "<w:t xml:space=\"preserve\"/><w:br/><w:t xml:space=\"preserve\">qy</w:t></w:r></w:p>"},
      {"la que entra y las que empiezan en un w:t con tabulador",
       "<w:p><w:r><w:t>x{</w:t></w:r><w:r><w:rPr><w:i/></w:rPr><w:t>A}-{A}-{A</w:t></w:r><w:r><w:t>}</w:t></w:r></w:p>",
       "{A}", "1\t2", 3,
       "<w:p><w:r><w:t xml:space=\"preserve\">x1</w:t><w:tab/><w:t xml:space=\"preserve\">2</w:t></w:r><w:r><w:rPr><w:i/>"
       "</w:rPr><w:t xml:space=\"preserve\">-1</w:t><w:tab/><w:t xml:space=\"preserve\">2-1</w:t><w:tab/>"
       "<w:t xml:space=\"preserve\">2</w:t></w:r><w:r><w:t xml:space=\"preserve\"/></w:r></w:p>"},
      {"en dos parrafos y en una celda",
       "<w:p><w:r><w:t>{A}</w:t></w:r></w:p><w:tbl><w:tr><w:tc><w:p><w:r><w:t>-{A}-</w:t></w:r></w:p></w:tc></w:tr></w:tbl>",
       "{A}", "1\n2", 2,
       "<w:p><w:r><w:t xml:space=\"preserve\">1</w:t><w:br/><w:t xml:space=\"preserve\">2</w:t></w:r></w:p><w:tbl><w:tr>"
       "<w:tc><w:p><w:r><w:t xml:space=\"preserve\">-1</w:t><w:br/><w:t xml:space=\"preserve\">2-</w:t></w:r></w:p></w:tc>"
       "</w:tr></w:tbl>"},
      // What is sought and where it may match.
      {"el reemplazo lleva lo buscado y no se busca de nuevo",
       "<w:p><w:r><w:t>{A}{A</w:t></w:r><w:r><w:t>}</w:t></w:r></w:p>", "{A}", "{A}{A}", 2,
       "<w:p><w:r><w:t xml:space=\"preserve\">{A}{A}{A}{A}</w:t></w:r><w:r><w:t xml:space=\"preserve\"/></w:r></w:p>"},
      {"sin mirar mayusculas, de izquierda a derecha sin solaparse", "<w:p><w:r><w:t>aAaAa</w:t></w:r></w:p>", "AA", "b",
       2, "<w:p><w:r><w:t xml:space=\"preserve\">bba</w:t></w:r></w:p>"},
      {"un tabulador, un salto o un dibujo cortan",
       "<w:p><w:r><w:t>{A</w:t><w:tab/><w:t>}</w:t></w:r><w:r><w:t>{A</w:t><w:br/><w:t>}</w:t><w:drawing/><w:t>{A</w:t>"
       "</w:r><w:r><w:t>}</w:t></w:r></w:p>",
       "{A}", "x", 1,
       "<w:p><w:r><w:t>{A</w:t><w:tab/><w:t>}</w:t></w:r><w:r><w:t>{A</w:t><w:br/><w:t>}</w:t><w:drawing/>"
       "<w:t xml:space=\"preserve\">x</w:t></w:r><w:r><w:t xml:space=\"preserve\"/></w:r></w:p>"},
      {"a traves de un hipervinculo, sin el texto borrado",
       "<w:p><w:hyperlink><w:r><w:t>{A</w:t></w:r></w:hyperlink><w:del><w:r><w:delText>zz</w:delText></w:r></w:del>"
       "<w:proofErr/><w:r><w:t>}</w:t></w:r></w:p>",
       "{A}", "x", 1,
       "<w:p><w:hyperlink><w:r><w:t xml:space=\"preserve\">x</w:t></w:r></w:hyperlink><w:del><w:r><w:delText>zz"
       "</w:delText></w:r></w:del><w:proofErr/><w:r><w:t xml:space=\"preserve\"/></w:r></w:p>"},
      {"un texto vacio no se busca", "<w:p><w:r><w:t>ab</w:t></w:r></w:p>", "", "x", 0,
       "<w:p><w:r><w:t>ab</w:t></w:r></w:p>"},
      {"un w:t cambiado pierde sus comentarios, los demas no",
       "<w:p><w:r><w:t>a<!--c-->{A}</w:t><w:t>b<!--d--></w:t></w:r></w:p>", "{A}", "x", 1,
       "<w:p><w:r><w:t xml:space=\"preserve\">ax</w:t><w:t>b<!--d--></w:t></w:r></w:p>"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Documento_Xml xml = Documento(c.cuerpo);
    EXPECT_EQ(Reemplazar_En_Historia(xml, xml.Raiz(), c.buscado, c.reemplazo), c.veces);
    EXPECT_EQ(Cuerpo(xml), c.queda);
  }
}

// Thousands of occurrences in one paragraph, in runs of their own or in one w:t, replaced by a word
// or by two lines: the paragraph's text is read once, and what is written is what the paragraph
// ends up holding, each character and node once.
TEST(Parrafos_Word, MilesDeMarcadoresEnUnParrafoSeLeenYEscribenUnaVez) {
  constexpr int N = 20000;
  std::string runs = "<w:p>", uno = "<w:p><w:r><w:t>";
  for (int i = 0; i < N; ++i) {
    runs += "<w:r><w:t>{Tipo}</w:t></w:r>";
    uno += "{Tipo}";
  }
  runs += "</w:p>";
  uno += "</w:t></w:r></w:p>";
  const QString palabra = "Digital", dos_lineas = "Mejor Toma\nR1";
  const struct {
    const char* caso;
    const std::string& cuerpo;
    const QString& reemplazo;
    qsizetype escritos;  // the characters of the texts put in, and the children of the runs rebuilt
    std::string run;     // what the paragraph's first run holds then
  } casos[] = {
      {"runs de uno, por una palabra", runs, palabra, N * 7, "<w:r><w:t xml:space=\"preserve\">Digital</w:t></w:r>"},
      {"runs de uno, por dos lineas", runs, dos_lineas, N * (12 + 3),
       "<w:r><w:t xml:space=\"preserve\">Mejor Toma</w:t><w:br/><w:t xml:space=\"preserve\">R1</w:t></w:r>"},
      {"un w:t de todos, por una palabra", uno, palabra, N * 7, ""},
      {"un w:t de todos, por dos lineas", uno, dos_lineas, N * 12 + (2 * N + 1), ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Documento_Xml xml = Documento(c.cuerpo);
    Trabajo_Reemplazo trabajo;
    ASSERT_EQ(Reemplazar_En_Historia(xml, xml.Raiz(), "{tipo}", c.reemplazo, &trabajo), N);
    EXPECT_EQ(trabajo.leidos, 6 * N);
    EXPECT_EQ(trabajo.escritos, c.escritos);
    // The shape: every occurrence replaced where it was, the runs as many as before.
    QString esperado;
    for (int i = 0; i < N; ++i) esperado += c.reemplazo;
    EXPECT_EQ(Texto_Historia(xml.Raiz()), esperado);
    const Nodo_Xml* parrafo = xml.Raiz()->Hijo(W_NS, "body")->Hijo(W_NS, "p");
    EXPECT_EQ(parrafo->Hijos(W_NS, "r").size(), &c.cuerpo == &runs ? size_t(N) : 1u);
    if (!c.run.empty()) {
      EXPECT_EQ(Cuerpo(xml).substr(5, c.run.size()), c.run);
    }
  }
}

}  // namespace

namespace {

// The body of a report template with a run of many empty elements: placeholders in paragraphs, in
// runs split as word processors split them and in table cells.
std::string Cuerpo_Con_Vacios(int vacios) {
  std::string tabuladores;
  for (int i = 0; i < vacios; ++i) tabuladores += "<w:tab/>";
  return "<w:p><w:r><w:t>Certificado {Tipo}</w:t>" + tabuladores + "<w:t>{Canal}</w:t></w:r></w:p>"
         "<w:p><w:r><w:t>{Fr</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>ec} MHz, {Nivel}</w:t></w:r></w:p>"
         "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>{Celda}</w:t></w:r></w:p></w:tc><w:tc><w:p/></w:tc></w:tr></w:tbl>"
         "<w:p><w:r><w:t>{Tipo}</w:t></w:r></w:p>";
}

// A story's index walks it once, however many replacements follow, and reads again only the
// paragraphs that can hold what is sought; as it and the tables change, it replaces exactly what
// a replacement over the whole story would: the same counts, the same part written.
TEST(Parrafos_Word, UnIndiceRecorreLaHistoriaUnaVezYSigueLosCambios) {
  constexpr int Vacios = 200'000;
  Documento_Xml con_indice = Documento(Cuerpo_Con_Vacios(Vacios)), sin_indice = Documento(Cuerpo_Con_Vacios(Vacios));
  Trabajo_Reemplazo trabajo;
  Indice_Parrafos indice(con_indice.Raiz(), &trabajo);
  const qsizetype recorridos = trabajo.nodos;
  EXPECT_GT(recorridos, Vacios);

  // Each step on both documents: a replacement, or a cell written (its table told to the index).
  const struct {
    const char* buscado;
    const char* reemplazo;
  } pasos[] = {{"{Tipo}", "Digital {Canal}"}, {"{Canal}", "C26"},  {"{Frec}", "514.00\n(C26)"}, {"{Ausente}", "x"},
               {"", ""},                       {"{celda}", "a\tb"},  {"{Nivel}", "{Nivel2}"},        {"{Nivel2}", "70.0"},
               {"c26", "C27"},                 {"{Celda}", "nada"}};
  for (const auto& p : pasos) {
    SCOPED_TRACE(std::string(p.buscado) + " -> " + p.reemplazo);
    if (!*p.buscado) {
      for (Documento_Xml* xml : {&con_indice, &sin_indice}) {
        Nodo_Xml* tabla = xml->Raiz()->Hijo(W_NS, "body")->Hijo(W_NS, "tbl");
        Nodo_Xml* fila = tabla->Hijo(W_NS, "tr");
        Escribir_Celda(*xml, fila->Hijos(W_NS, "tc")[1], "{Celda} y {Tipo}");
        Anhadir_Fila_Tabla(*xml, fila);
        if (xml == &con_indice) indice.Tabla_Cambiada(tabla);
      }
      continue;
    }
    const int n = indice.Reemplazar(con_indice, p.buscado, p.reemplazo);
    EXPECT_EQ(n, Reemplazar_En_Historia(sin_indice, sin_indice.Raiz(), p.buscado, p.reemplazo));
  }
  EXPECT_EQ(con_indice.Escribir(), sin_indice.Escribir());
  EXPECT_EQ(Texto_Historia(con_indice.Raiz()).count(u'\t'), Vacios + 2);  // and the two cells' "a\tb"
  // The run of empty elements was walked once; the table, small, again after it changed.
  EXPECT_LT(trabajo.nodos, recorridos + 100);
  // Only paragraphs that could hold a sought text were read: never the text of all of them each
  // time.
  EXPECT_LT(trabajo.leidos, 400);
}

}  // namespace
