// The test-protocol fragments written from the certification's tables: every slot of every family
// once, which cell each slot takes (the fixture's cells name themselves), the branch labels, the
// caps on rows, empty slots in their two forms, the BER split, and well-formed XML whatever the
// texts.
#include "Protocolo_Pruebas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "Comprobar_XML.h"
#include "Globales.h"

namespace {

using prueba_xml::Lineas;

// Label that opens the analogue group of Tabla_Tomas. Llenas puts it on row 0, and
// LosGruposDeLaTablaDeTomas shows that the group is only found when this label is on the first
// row.
const std::string TV = "Televisi\xF3n Anal\xF3gica";

using Escritor = std::function<void(const Datos_Certificacion&, std::ostream&)>;

// Runs one writer into a string stream and returns all it wrote, so the whole fragment can be
// split into lines and compared.
std::string Escribir(const Escritor& escritor, const Datos_Certificacion& d) {
  std::ostringstream f;
  escritor(d, f);
  return f.str();
}

// A table whose cell (r, c) reads "<letra> r.c", so a slot shows which cell it took.
Tabla_Filas Tabla(const std::string& letra, size_t filas, size_t columnas) {
  // Filled row by row. For example, Tabla("A", 2, 2) gives "A 0.0", "A 0.1", "A 1.0", "A 1.1", so
  // an expected "A 6.1" means row 6, column 1.
  Tabla_Filas t(filas, std::vector<std::string>(columnas));
  for (size_t r = 0; r < filas; ++r)
    for (size_t c = 0; c < columnas; ++c) t[r][c] = letra + " " + std::to_string(r) + "." + std::to_string(c);
  return t;
}

// A BER table: column 0 a frequency, column b of row r the BER "r.bE-b", whose base tells the
// cell and whose exponent the branch.
Tabla_Filas Tabla_BER(const std::string& letra, size_t filas, size_t ramales) {
  // Starts from an ordinary table so column 0 keeps "<letra> r.0" as the frequency. Only columns 1
  // to ramales are then overwritten. For example, row 3, branch 2 becomes "3.2E-2": its base slot
  // should read "3.2" and its exponent slot "2".
  Tabla_Filas t = Tabla(letra, filas, ramales + 1);
  for (size_t r = 0; r < filas; ++r)
    for (size_t b = 1; b <= ramales; ++b)
      t[r][b] = std::to_string(r) + "." + std::to_string(b) + "E-" + std::to_string(b);
  return t;
}

// Every table fuller than the forms: six analogue channels, twelve digital ones, four IF rows.
// Tabla_Tomas holds the analogue group (rows 0-11), the digital group (12-23) and FM (24-25).
Datos_Certificacion Llenas(int ramales, bool satelite) {
  // Called before anything is filled, so every case built here starts from the same global state
  // whatever earlier tests did.
  Reiniciar_Globales();
  Datos_Certificacion d;
  d.Tipo_Informe_ICT = 1;
  d.Num_Ramales = ramales;
  d.Hay_Satelite = satelite;
  // R sizes the branch columns. Tabla_Tomas gets 2R+4 columns, so with R = 5 its last column is
  // 13, which is why "T 22.13" is expected in the R = 5 case. With R = 2 the last column is 7 ("T
  // 9.7").
  const size_t R = size_t(ramales);
  d.Tabla_Analogica = Tabla("A", 12, 6);
  d.Tabla_Digital = Tabla("D", 12, 6);
  d.Num_Filas_Analogicas = d.Num_Filas_Digitales = 12;
  d.Tabla_Tomas = Tabla("T", 26, 2 * R + 4);
  // Every row's label is blanked first, so the only group starts are the three labelled rows set
  // next.
  for (size_t r = 0; r < 26; ++r) d.Tabla_Tomas[r][0] = " ";
  d.Tabla_Tomas[0][0] = TV;
  d.Tabla_Tomas[12][0] = "Digital";
  d.Tabla_Tomas[24][0] = "Radio FM";
  // Twelve BER rows, one per digital channel. Row 11 is the one that DoceCanalesDigitalesOOnce
  // switches off through Num_Filas_Digitales.
  d.Tabla_BER = Tabla_BER("B", 12, R);
  d.Tabla_Satelite = Tabla("S", 4, 2 * R + 3);
  d.Tabla_BER_Satelite = Tabla_BER("Z", 4, R);
  d.Num_Filas_Satelite = 4;
  return d;
}

// Binds a writer to the name shown in traces and to the root element its fragment must open and
// close with. PP7 and PP7_TDT share the root "PP7".
struct Miembro {
  const char* nombre;
  Escritor escribir;
  const char* raiz;
};
// The tests refer to members by their position here: 0 PP4, 1 PP5, 2 PP6_TVA, 3 PP7, 4 PP7_TDT, 5
// PP9.
const Miembro Miembros[] = {{"PP4", Escribe_PP4, "PP4"},         {"PP5", Escribe_PP5, "PP5"},
                            {"PP6_TVA", Escribe_PP6_TVA, "PP6"}, {"PP7", Escribe_PP7, "PP7"},
                            {"PP7_TDT", Escribe_PP7_TDT, "PP7"}, {"PP9", Escribe_PP9, "PP9"}};

// The slot lines of a fragment, without their tab; the opening and closing lines checked.
std::vector<std::string> Ranuras(const std::string& fragmento, const Miembro& m) {
  std::vector<std::string> l = Lineas(fragmento);
  // With fewer than two lines there is no room for both root tags. The check fails and returns no
  // slots instead of reading past the end.
  if (l.size() < 2) {
    ADD_FAILURE() << "no fragment";
    return {};
  }
  EXPECT_EQ(l.front(), std::string("<") + m.raiz + ">");
  // Only PP6's closing tag is expected with a leading tab; its opening tag, and every other root,
  // have none.
  EXPECT_EQ(l.back(), std::string(m.raiz == std::string("PP6") ? "\t" : "") + "</" + m.raiz + ">");
  std::vector<std::string> ranuras;
  for (size_t i = 1; i + 1 < l.size(); ++i) {
    EXPECT_TRUE(l[i].size() > 2 && l[i][0] == '\t' && l[i][1] == '<') << l[i];
    // Every inner line must be one tab followed by an element. The tab is stripped so expected
    // lines can be written without it.
    ranuras.push_back(l[i].substr(1));
  }
  return ranuras;
}

// The element name of a slot line.
std::string Nombre(const std::string& ranura) {
  // Cuts from just after '<' to the first space, slash or '>'. So "<FI1/>", "<FI1 />" and "<FI1>S
  // 0.0</FI1>" all give "FI1".
  return ranura.substr(1, ranura.find_first_of(" />", 1) - 1);
}

// An empty slot is self-closed, with or without a space before "/>", and has no closing tag. The
// fragments use both forms, so both must count as empty.
bool Vacia(const std::string& ranura) { return ranura.ends_with("/>") && ranura.find("</") == std::string::npos; }

// With a default Datos_Certificacion every writer must give only empty slots, in the expected
// number, from the expected first slot to the expected last one, and with no name twice.
TEST(Protocolo_Pruebas, SinDatosCadaRanuraVaciaUnaVez) {
  struct Caso {
    size_t miembro;
    size_t ranuras;
    const char *primera, *ultima;
  } casos[] = {
      {0, 106, "<Canal1/>", "<TablaSalida21 />"},
      {1, 369, "<TablaCanal1/>", "<TextBER1Num55/>"},
      {2, 338, "<NivelesABanda1x0 />", "<NivelPeorNRamal21/>"},
      {3, 228, "<FI1/>", "<BerExponente60/>"},
      {4, 69, "<CabeceraEntrada1/>", "<TextBER22Num27/>"},
      // Two branches: fifteen BER slots each.
      {5, 99, "<Frecuencia1/>", "<Ber1Exponente30/>"},
  };
  Reiniciar_Globales();
  Datos_Certificacion d;
  // Only the branch count is set. The slot counts of PP7, PP7_TDT and PP9 depend on it, as the R =
  // 5 and R = 8 cases of CadaRanuraTomaSuCelda show, while every table stays empty.
  d.Num_Ramales = 2;
  for (const Caso& c : casos) {
    const Miembro& m = Miembros[c.miembro];
    SCOPED_TRACE(m.nombre);
    const std::vector<std::string> r = Ranuras(Escribir(m.escribir, d), m);
    ASSERT_EQ(r.size(), c.ranuras);
    EXPECT_EQ(r.front(), c.primera);
    EXPECT_EQ(r.back(), c.ultima);
    EXPECT_TRUE(std::all_of(r.begin(), r.end(), Vacia));
    std::vector<std::string> nombres;
    for (const std::string& s : r) nombres.push_back(Nombre(s));
    // Sorting puts equal names side by side, so adjacent_find finds any slot written twice.
    std::sort(nombres.begin(), nombres.end());
    EXPECT_EQ(std::adjacent_find(nombres.begin(), nombres.end()), nombres.end()) << "a slot written twice";
  }
}

// What the full tables give: the line count, the first and last slots, and slots that show
// which cell they take (present exactly once).
struct Esperado {
  size_t miembro;
  int ramales;
  bool satelite;
  size_t ranuras;
  std::vector<std::string> lineas;
};

TEST(Protocolo_Pruebas, CadaRanuraTomaSuCelda) {
  // In each expected line the text names its source cell: "T 12.1" is row 12, column 1 of
  // Tabla_Tomas. PP5's BER slots at R = 2 trace this way. BER1Num1 to 6 take rows 0 to 5 of branch
  // 1 and BER1Num7 to 12 the same rows of branch 2, leaving 13 to 30 empty for branches 3 to 5.
  // BER1Num31 to 35 take rows 6 to 10 of branch 1, so BER1Num40 reads "10.2" and BER1Num41 is
  // empty.
  const Esperado casos[] = {
      {0, 2, true, 106,
       {"<Canal1/>", "<TablaBanda1>A 0.1</TablaBanda1>", "<TablaBanda14>A 6.1</TablaBanda14>",
        "<TablaBanda15>A 8.1</TablaBanda15>", "<TablaBanda4>D 0.1</TablaBanda4>", "<TablaBanda16>D 10.1</TablaBanda16>",
        "<TablaFrecuenciasl3>A 4.2</TablaFrecuenciasl3>", "<TablaNombres16 />",
        "<TablaEntrada1><![CDATA[A 0.4]]></TablaEntrada1>", "<TablaEntrada6><![CDATA[A 5.4]]></TablaEntrada6>",
        "<TablaEntrada17><![CDATA[A 6.4]]></TablaEntrada17>", "<TablaEntrada20><![CDATA[A 9.4]]></TablaEntrada20>",
        "<TablaEntrada7>D 0.4</TablaEntrada7>", "<TablaEntrada21>D 10.4</TablaEntrada21>",
        "<TablaSalida21>D 10.5</TablaSalida21>"}},
      {1, 2, false, 369,
       {"<TablaCanal1>T 0.1</TablaCanal1>", "<TablaCanal2>T 2.1</TablaCanal2>", "<TablaCanal15>T 8.1</TablaCanal15>",
        "<TablaCanal4>T 12.1</TablaCanal4>", "<TablaCanal16>T 22.1</TablaCanal16>",
        "<TablaFrecuencia20>T 9.2</TablaFrecuencia20>", "<TablaFrecuencia21>T 22.2</TablaFrecuencia21>",
        "<TablaMejor1Ramal1><![CDATA[T 0.4]]></TablaMejor1Ramal1>",
        "<TablaMejor2Ramal21><![CDATA[T 22.5]]></TablaMejor2Ramal21>",
        "<TablaPeor1Ramal7><![CDATA[T 12.6]]></TablaPeor1Ramal7>",
        "<TablaPeor2Ramal20><![CDATA[T 9.7]]></TablaPeor2Ramal20>", "<TablaMejor3Ramal1/>",
        "<TablaMejorNRamal21/>", "<FrecuenciaA1>B 0.0</FrecuenciaA1>", "<FrecuenciaA11>B 10.0</FrecuenciaA11>",
        "<FrecuenciaA12/>", "<BER1Num1>0.1</BER1Num1>", "<BER1Num6>5.1</BER1Num6>", "<BER1Num7>0.2</BER1Num7>",
        "<BER1Num13 />", "<BER1Num31>6.1</BER1Num31>", "<BER1Num40>10.2</BER1Num40>", "<BER1Num41 />",
        "<TextBER1Num7><![CDATA[2]]></TextBER1Num7>", "<TextBER1Num55/>"}},
      {1, 5, false, 369,
       {"<TablaMejorNRamal1><![CDATA[T 0.8]]></TablaMejorNRamal1>",
        "<TablaPeorNRamal21><![CDATA[T 22.13]]></TablaPeorNRamal21>", "<BER1Num30>5.5</BER1Num30>",
        "<BER1Num55>10.5</BER1Num55>", "<TextBER1Num55><![CDATA[5]]></TextBER1Num55>"}},
      {2, 2, false, 338,
       {"<NivelesABanda1x0>A 0.1</NivelesABanda1x0>", "<NivelesABanda5x0>A 8.1</NivelesABanda5x0>",
        "<NivelesABanda12x0>D 0.1</NivelesABanda12x0>", "<NivelesABanda22x0>D 10.1</NivelesABanda22x0>",
        "<NivelesANombres23x0 />", "<NivelesAEntrada10x0><![CDATA[A 9.4]]></NivelesAEntrada10x0>",
        "<NivelesASalida22x0>D 10.5</NivelesASalida22x0>", "<NivelesABanda23>T 0.1</NivelesABanda23>",
        "<NivelesABanda27>T 8.1</NivelesABanda27>", "<NivelesABanda33>T 12.1</NivelesABanda33>",
        "<NivelesAFrecuencias32>T 9.2</NivelesAFrecuencias32>",
        "<NivelesAFrecuencias43>T 22.2</NivelesAFrecuencias43>",
        "<NivelMejor1Ramal11><![CDATA[T 12.4]]></NivelMejor1Ramal11>",
        "<NivelPeor2Ramal10><![CDATA[T 9.7]]></NivelPeor2Ramal10>", "<NivelMejorNRamal3/>"}},
      {3, 2, false, 228,
       {"<FI1>S 0.0</FI1>", "<FI4>S 3.0</FI4>", "<FI5/>", "<BandaCabecera4><![CDATA[S 3.1]]></BandaCabecera4>",
        "<NivelMejor2Ramal4><![CDATA[S 3.3]]></NivelMejor2Ramal4>",
        "<NivelPeor1Ramal1><![CDATA[S 0.4]]></NivelPeor1Ramal1>", "<NivelMejor3Ramal1/>", "<NivelPeorNRamal8/>",
        "<FrecuenciaA12>B 11.0</FrecuenciaA12>", "<BerBase1>0.1</BerBase1>", "<BerBase11>10.1</BerBase11>",
        "<BerBase12>0.2</BerBase12>", "<BerBase23/>", "<BerBase56>11.1</BerBase56>",
        "<BerBase57>11.2</BerBase57>", "<BerBase58/>", "<BerExponente56><![CDATA[1]]></BerExponente56>"}},
      // With satellite reception the IF table is left to PP9.
      {3, 2, true, 228, {"<FI1/>", "<BandaCabecera1/>", "<NivelMejor1Ramal1/>", "<BerBase56>11.1</BerBase56>"}},
      {3, 5, false, 228,
       {"<NivelMejorNRamal1><![CDATA[S 0.6]]></NivelMejorNRamal1>",
        "<NivelPeorNRamal4><![CDATA[S 3.11]]></NivelPeorNRamal4>", "<BerBase55>10.5</BerBase55>",
        "<BerBase60>11.5</BerBase60>"}},
      // Branches 6 to 8 follow the level slots' formula; the BER slots stop at five.
      {3, 8, false, 276,
       {"<NivelMejor8Ramal1><![CDATA[S 0.9]]></NivelMejor8Ramal1>",
        "<NivelPeor8Ramal4><![CDATA[S 3.17]]></NivelPeor8Ramal4>", "<BerBase60>11.5</BerBase60>"}},
      {4, 2, true, 69,
       {"<CabeceraEntrada1><![CDATA[S 0.1]]></CabeceraEntrada1>",
        "<CabeceraSalida3><![CDATA[S 2.2]]></CabeceraSalida3>",
        "<TablaMejor1Ramal1><![CDATA[S 0.3]]></TablaMejor1Ramal1>",
        "<TablaPeor2Ramal3><![CDATA[S 2.6]]></TablaPeor2Ramal3>", "<TablaMejorNRamal3/>",
        "<CampoFrecuencia2>S 1.0</CampoFrecuencia2>", "<BER2Num1>0.1</BER2Num1>", "<BER2Num9>2.2</BER2Num9>",
        "<BER2Num13/>", "<TextBER22Num9><![CDATA[2]]></TextBER22Num9>", "<TextBER22Num27/>"}},
      {4, 8, false, 105,
       {"<TablaMejor8Ramal3><![CDATA[S 2.10]]></TablaMejor8Ramal3>", "<BER2Num45>2.8</BER2Num45>",
        "<TextBER22Num43><![CDATA[8]]></TextBER22Num43>"}},
      {5, 2, true, 99,
       {"<Frecuencia1>S 0.0</Frecuencia1>", "<Frecuencia3>S 2.0</Frecuencia3>",
        "<FrecuenciaEntrada1><![CDATA[S 0.1]]></FrecuenciaEntrada1>",
        "<FrecuenciaSalida3><![CDATA[S 2.2]]></FrecuenciaSalida3>",
        "<FrecuMejor2Ramal1><![CDATA[S 0.4]]></FrecuMejor2Ramal1>",
        "<FrecuPeor1Ramal3><![CDATA[S 2.5]]></FrecuPeor1Ramal3>", "<FrecuMejorNRamal3/>",
        "<Ber1Base1>0.1</Ber1Base1>", "<Ber1Base3>2.1</Ber1Base3>", "<Ber1Base4/>", "<Ber1Base16>0.2</Ber1Base16>",
        "<Ber1Exponente18><![CDATA[2]]></Ber1Exponente18>", "<Ber1Base30/>"}},
      {5, 2, false, 99, {"<Frecuencia1/>", "<FrecuMejor1Ramal1/>", "<Ber1Base1/>", "<Ber1Exponente16/>"}},
      {5, 5, true, 189, {"<FrecuPeorNRamal1><![CDATA[S 0.12]]></FrecuPeorNRamal1>", "<Ber1Base61>0.5</Ber1Base61>",
                         "<Ber1Exponente75/>"}},
  };
  // Llenas is called again for every case, so one case's R and satellite flag never carry into the
  // next.
  for (const Esperado& c : casos) {
    const Miembro& m = Miembros[c.miembro];
    SCOPED_TRACE(std::string(m.nombre) + " R=" + std::to_string(c.ramales) + (c.satelite ? " sat" : ""));
    const std::string fragmento = Escribir(m.escribir, Llenas(c.ramales, c.satelite));
    const std::vector<std::string> r = Ranuras(fragmento, m);
    // The counts follow from the branches. PP9 gives 39 + 30R, so 99 at two branches and 189 at
    // five. PP7_TDT grows by six per branch, from 69 at two to 105 at eight. PP7 keeps 228 up to
    // five branches and reaches 276 at eight.
    EXPECT_EQ(r.size(), c.ranuras);
    for (const std::string& linea : c.lineas)
      EXPECT_EQ(std::count(r.begin(), r.end(), linea), 1) << linea;
    // The fragment alone has no single root, so it is wrapped in one before xmllint sees it. No
    // error text is expected.
    EXPECT_EQ(prueba_xml::Errores_Xmllint("<protocolo>\r\n" + fragmento + "</protocolo>\r\n"), "");
  }
}

TEST(Protocolo_Pruebas, DoceCanalesDigitalesOOnce) {
  // The twelfth digital channel fills BerBase 56 to 55 + R; with eleven, those stay empty.
  Datos_Certificacion d = Llenas(2, false);
  std::vector<std::string> r = Ranuras(Escribir(Escribe_PP7, d), Miembros[3]);
  EXPECT_EQ(std::count(r.begin(), r.end(), "<BerBase57>11.2</BerBase57>"), 1);
  // Only the row count drops, while row 11 of Tabla_Digital and Tabla_BER still holds data. So the
  // empty slots below show the writer goes by Num_Filas_Digitales, not by the table's size.
  d.Num_Filas_Digitales = 11;
  r = Ranuras(Escribir(Escribe_PP7, d), Miembros[3]);
  // PP7 puts row r < 11 of branch b in BerBase 11(b-1)+r+1, and row 11 in BerBase 55+b. At R = 2
  // only 56 and 57 held data; 58 to 60 are empty either way.
  for (int s = 56; s <= 60; ++s) {
    const std::string vacia = "<BerBase" + std::to_string(s) + "/>";
    EXPECT_EQ(std::count(r.begin(), r.end(), vacia), 1) << vacia;
  }
  // In the full case FrecuenciaA12 read "B 11.0"; it now goes empty with the twelfth row.
  EXPECT_EQ(std::count(r.begin(), r.end(), "<FrecuenciaA12/>"), 1);
}

TEST(Protocolo_Pruebas, TextosQueRompenElXMLSeEscapan) {
  Datos_Certificacion d = Llenas(2, true);
  // A '<' in plain text must be escaped, while the '>' in the next cell may stay as it is (see
  // TablaEntrada8).
  d.Tabla_Digital[0][4] = "<20.0";
  d.Tabla_Digital[1][4] = ">130.0";
  // "]]>" inside a CDATA text is expected to be split into two CDATA sections, so the terminator
  // never appears inside one.
  d.Tabla_Analogica[0][4] = "x]]>y";
  // The '&' is expected escaped, and the control byte \x02 is expected to be absent from the slot.
  d.Tabla_Analogica[0][1] = "A&B\x02";
  // The leading '<' is expected to be dropped before the split, giving base "1.0" and exponent "8"
  // in BerBase1 and BerExponente1.
  d.Tabla_BER[0][1] = "<1.0E-8";
  d.Tabla_BER[1][1] = "0";  // no "E": the text itself, and a blank exponent
  // The same "0" in the IF BER table is expected as a blank base and a blank exponent, unlike the
  // "0" that PP7 and PP5 keep.
  d.Tabla_BER_Satelite[1][1] = "0";
  const std::pair<size_t, std::vector<std::string>> casos[] = {
      {0,
       {"<TablaEntrada7>&lt;20.0</TablaEntrada7>", "<TablaEntrada8>>130.0</TablaEntrada8>",
        "<TablaEntrada1><![CDATA[x]]]]><![CDATA[>y]]></TablaEntrada1>", "<TablaBanda1>A&amp;B</TablaBanda1>"}},
      {3,
       {"<BerBase1>1.0</BerBase1>", "<BerExponente1><![CDATA[8]]></BerExponente1>", "<BerBase2>0</BerBase2>",
        "<BerExponente2><![CDATA[ ]]></BerExponente2>"}},
      {1, {"<BER1Num2>0</BER1Num2>", "<TextBER1Num2><![CDATA[ ]]></TextBER1Num2>"}},
      // The IF BER families take "0" for no reading.
      {4, {"<BER2Num2> </BER2Num2>", "<TextBER22Num2><![CDATA[ ]]></TextBER22Num2>"}},
      {5, {"<Ber1Base2> </Ber1Base2>", "<Ber1Exponente2><![CDATA[ ]]></Ber1Exponente2>"}},
  };
  // Every case writes from the same altered data. Each checks its own slots and that the escaping
  // keeps the fragment well-formed.
  for (const auto& [miembro, lineas] : casos) {
    const Miembro& m = Miembros[miembro];
    SCOPED_TRACE(m.nombre);
    const std::string fragmento = Escribir(m.escribir, d);
    const std::vector<std::string> r = Ranuras(fragmento, m);
    for (const std::string& linea : lineas) EXPECT_EQ(std::count(r.begin(), r.end(), linea), 1) << linea;
    EXPECT_EQ(prueba_xml::Errores_Xmllint("<protocolo>\r\n" + fragmento + "</protocolo>\r\n"), "");
  }
}

TEST(Protocolo_Pruebas, LosGruposDeLaTablaDeTomas) {
  // No analogue group unless it is the first row; an odd analogue row left over does not count;
  // the digital group ends at the first row with a label of its own.
  Reiniciar_Globales();
  Datos_Certificacion d;
  d.Num_Ramales = 1;
  // One branch, so column 1 is the channel and column 2 the frequency. Analogue rows 0 and 1 fill
  // slots 1 and 2, and row 1's empty channel gives an empty TablaCanal2. Row 2 is an odd row left
  // over, so TablaFrecuencia3 stays empty. Digital slots start at 4 with rows 3 and 4, and the
  // "Radio FM" row ends the group, leaving TablaCanal6 empty.
  d.Tabla_Tomas = {{TV, "a", "1"}, {" ", "", "2"}, {" ", "b", "3"}, {"Digital", "d", "4"},
                   {" ", "e", "5"},  {"Radio FM", "f", "6"}, {" ", "g", "7"}};
  std::vector<std::string> r = Ranuras(Escribir(Escribe_PP5, d), Miembros[1]);
  for (const char* linea : {"<TablaCanal1>a</TablaCanal1>", "<TablaCanal2/>", "<TablaFrecuencia2>2</TablaFrecuencia2>",
                            "<TablaFrecuencia3/>", "<TablaCanal4>d</TablaCanal4>", "<TablaCanal5>e</TablaCanal5>",
                            "<TablaCanal6/>"})
    EXPECT_EQ(std::count(r.begin(), r.end(), linea), 1) << linea;
  // Rows 0 to 2 are removed and an FM row is put first, leaving the TV label last. The analogue
  // group is then not found and TablaCanal1 is empty, while the digital row still fills slot 4.
  d.Tabla_Tomas.erase(d.Tabla_Tomas.begin(), d.Tabla_Tomas.begin() + 3);
  d.Tabla_Tomas.insert(d.Tabla_Tomas.begin(), {"Radio FM", "f", "0"});
  d.Tabla_Tomas.push_back({TV, "x", "9"});
  r = Ranuras(Escribir(Escribe_PP5, d), Miembros[1]);
  for (const char* linea : {"<TablaCanal1/>", "<TablaCanal4>d</TablaCanal4>"})
    EXPECT_EQ(std::count(r.begin(), r.end(), linea), 1) << linea;
}

TEST(Protocolo_Pruebas, PartesDeUnBER) {
  struct Caso {
    std::string ber;
    bool cero_en_blanco;
    Partes_BER partes;
  } casos[] = {
      {"1.0E-5", false, {"1.0", "5"}},   {"<1.0E-8", false, {"1.0", "8"}}, {">1.0E-2", false, {"1.0", "2"}},
      {"9.9E-2", false, {"9.9", "2"}},   {"1.0E-10", false, {"1.0", "1"}},  // the exponent's first digit
      {"", false, {" ", " "}},           {"Unlock", false, {" ", " "}},     {"0", true, {" ", " "}},
      {"0", false, {"0", " "}},          {">0", false, {"0", " "}},         {"<", false, {"", " "}},
      {"2.0E", false, {"2.0", " "}},     {"2.0E-", false, {"2.0", " "}},
  };
  // The cases expect a leading '<' or '>' to be dropped, base and exponent split at 'E', and a
  // blank " " for any part missing after the split. An unreadable text gives blanks for both. With
  // cero_en_blanco, "0" also gives blanks for both, while without it "0" stays as the base.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ber + (c.cero_en_blanco ? " (0 blank)" : ""));
    EXPECT_EQ(Separar_BER(c.ber, c.cero_en_blanco), c.partes);
  }
}

}  // namespace
