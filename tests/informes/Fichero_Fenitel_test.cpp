// The Fenitel-Digital files written from the certification lists: whole files compared byte for
// byte with files written out here, the layout chosen by the installation, the BER of an ICT2
// list, and values that XML would otherwise misread.
#include "Fichero_Fenitel.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The first-column label of the analogue TV rows, given in the same 8-bit bytes as the lists hold.
const std::string TV = "Televisi\xF3n Anal\xF3gica";

// An expected file: each line its tabs, its text (UTF-8) and CR LF.
std::string Fichero(const std::vector<std::pair<int, std::string>>& lineas) {
  std::string t;
  // Each line is written as its tab count, then its text, then CR LF, so indentation and line ends
  // are compared byte for byte.
  for (const auto& [tabs, texto] : lineas) t += std::string(size_t(tabs), '\t') + texto + "\r\n";
  return t;
}

std::string Terrestre(const Datos_Certificacion& d) {
  std::ostringstream s;
  Escribe_Fenitel_Terrestre(d, s);
  return s.str();
}

std::string Satelite(const Datos_Certificacion& d) {
  std::ostringstream s;
  Escribe_Fenitel_Satelite(d, s);
  return s.str();
}

// The texts of every element of that name, in document order; fails the test on a file that is
// not well-formed.
std::vector<std::string> Textos(const std::string& xml, const char* elemento) {
  // readElementText resolves entities and CDATA, so values are compared as a reader would get
  // them, not as written.
  QXmlStreamReader x(QByteArray::fromStdString(xml));
  std::vector<std::string> textos;
  while (!x.atEnd())
    if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1StringView(elemento))
      textos.push_back(x.readElementText().toStdString());
  // On malformed input readNext sets an error and atEnd turns true, ending the loop; the check
  // after it then fails the test.
  EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
  return textos;
}

// One branch, kind ICT: an analogue channel (level row and V/A row), an FM channel and a digital
// one at the head-end and at the outlets, and the digital channel's BER.
Datos_Certificacion Un_Ramal() {
  Datos_Certificacion d;
  d.Num_Ramales = 1;
  d.Tipo_Informe_ICT = 1;
  // The analogue channel takes two rows: the "Nivel" row holds the picture carrier and its levels,
  // the following "V/A" row the sound carrier and the ratio. The FM row writes nothing to the
  // terrestrial file.
  d.Lista_Amplis = {{TV, "E5 Caf\xE9 ", "175.25", "Nivel", "70.0", "90.0"},
                    {" ", "E5 Caf\xE9 ", "180.75", "V/A", "12.0", "11.5"},
                    {"Radio FM", "FM ", "98.00", "Radio FM", "60.0", "80.0"},
                    {"Digital", "C21 Banda IV", "474.00", "Potencia", "55.2", "75.3"}};
  d.Lista_NivelTomasTerrestre = {{TV, "E5 Caf\xE9 ", "175.25", "Nivel", "65.0", "60.0"},
                                 {" ", "E5 Caf\xE9 ", "180.75", "V/A", "12.1", "11.9"},
                                 {"Radio FM", "FM ", "98.00", "Radio FM", "55.0", "50.0"},
                                 {"Digital", "C21 Banda IV", "474.00", "Potencia", "50.1", "45.7"}};
  // An ICT BER row is the frequency then one BER per branch.
  d.Lista_BERTomasTerrestre = {{"474.00", "<1.0E-8"}};
  return d;
}

}  // namespace

TEST(Fichero_Fenitel, FicheroTerrestreDeUnRamal) {
  const std::string cafe = "E5 Caf\xC3\xA9 ";
  // Names and frequencies go out as text and measured values inside CDATA. The digital BANDA is
  // the channel name from "Banda" on, while the analogue BANDA is the whole name. NOMBRE_MEJOR and
  // NOMBRE_PEOR carry the branch number.
  const std::string esperado = Fichero({
      {0, "<?xml version=\"1.0\" encoding=\"utf-8\"?>"},
      {0, "<CAPTACION_Y_DISTRIBUCION_TERRENAL>"},
      {0, "<SENALESRF>"},
      {1, "<TELEVISION_ANALOGICA_RF>"},
      {2, "<SENALRFA>"},
      {3, "<CANAL>" + cafe + "</CANAL>"},
      {3, "<BANDA>" + cafe + "</BANDA>"},
      {3, "<FRECUENCIA_PV_EMISOR>175.25</FRECUENCIA_PV_EMISOR>"},
      {3, "<FRECUENCIA_PS_EMISOR>180.75</FRECUENCIA_PS_EMISOR>"},
      {3, "<NOMBRE_EMISION></NOMBRE_EMISION>"},
      {3, "<PV_ENTRADA><![CDATA[70.0]]></PV_ENTRADA>"},
      {3, "<PV_SALIDA><![CDATA[90.0]]></PV_SALIDA>"},
      {3, "<PV-PS_ENTRADA><![CDATA[12.0]]></PV-PS_ENTRADA>"},
      {3, "<PV-PS_SALIDA><![CDATA[11.5]]></PV-PS_SALIDA>"},
      {2, "</SENALRFA>"},
      {1, "</TELEVISION_ANALOGICA_RF>"},
      {1, "<TELEVISION_DIGITAL_RF>"},
      {2, "<SENALRFD>"},
      {3, "<CANAL>C21 Banda IV</CANAL>"},
      {3, "<BANDA>Banda IV</BANDA>"},
      {3, "<FRECUENCIA_PORTADORA_EMISOR>474.00</FRECUENCIA_PORTADORA_EMISOR>"},
      {3, "<NOMBRE_EMISION></NOMBRE_EMISION>"},
      {3, "<FC_ENTRADA><![CDATA[55.2]]></FC_ENTRADA>"},
      {3, "<FC_SALIDA><![CDATA[75.3]]></FC_SALIDA>"},
      {2, "</SENALRFD>"},
      {1, "</TELEVISION_DIGITAL_RF>"},
      {0, "</SENALESRF>"},
      {0, "<SENALESUSUARIOA>"},
      {1, "<TELEVISION_ANALOGICA_A>"},
      {2, "<SENALAA>"},
      {3, "<CANAL>" + cafe + "</CANAL>"},
      {3, "<PV>175.25</PV>"},
      {3, "<PV-PS>180.75</PV-PS>"},
      {3, "<RAMALES>"},
      {4, "<RAMAL>"},
      {5, "<VALOR_MEJOR1><![CDATA[65.0]]></VALOR_MEJOR1>"},
      {5, "<VALOR_PEOR1><![CDATA[60.0]]></VALOR_PEOR1>"},
      {5, "<VALOR_MEJOR2><![CDATA[12.1]]></VALOR_MEJOR2>"},
      {5, "<VALOR_PEOR2><![CDATA[11.9]]></VALOR_PEOR2>"},
      {5, "<NOMBRE_MEJOR>1</NOMBRE_MEJOR>"},
      {5, "<NOMBRE_PEOR>1</NOMBRE_PEOR>"},
      {4, "</RAMAL>"},
      {3, "</RAMALES>"},
      {2, "</SENALAA>"},
      {1, "</TELEVISION_ANALOGICA_A>"},
      {0, "<TELEVISION_DIGITAL_A>"},
      {1, "<SENALAD>"},
      {2, "<CANAL>C21 Banda IV</CANAL>"},
      {2, "<FC>474.00</FC>"},
      {2, "<RAMALES>"},
      {3, "<RAMAL>"},
      {4, "<VALOR_MEJOR1><![CDATA[50.1]]></VALOR_MEJOR1>"},
      {4, "<VALOR_PEOR1><![CDATA[45.7]]></VALOR_PEOR1>"},
      {4, "<NOMBRE_MEJOR>1</NOMBRE_MEJOR>"},
      {4, "<NOMBRE_PEOR>1</NOMBRE_PEOR>"},
      {3, "</RAMAL>"},
      {2, "</RAMALES>"},
      {1, "</SENALAD>"},
      {0, "</TELEVISION_DIGITAL_A>"},
      {0, "</SENALESUSUARIOA>"},
      {0, "<BER_TERRENAL>"},
      {1, "<SENALBER>"},
      {2, "<FRECUENCIA>474.00</FRECUENCIA>"},
      {2, "<RAMALES>"},
      {3, "<RAMAL>"},
      {4, "<VALOR_PEOR1><![CDATA[<1.0E-8]]></VALOR_PEOR1>"},
      {4, "<NOMBRE_PEOR>1</NOMBRE_PEOR>"},
      {3, "</RAMAL>"},
      {2, "</RAMALES>"},
      {1, "</SENALBER>"},
      {0, "</BER_TERRENAL>"},
      {0, "</CAPTACION_Y_DISTRIBUCION_TERRENAL>"},
  });
  EXPECT_EQ(Terrestre(Un_Ramal()), esperado);
}

TEST(Fichero_Fenitel, FicheroDelSimuladorFIConDosRamales) {
  Datos_Certificacion d;
  d.Num_Ramales = 2;
  d.Tipo_Informe_ICT = 0;
  // In this layout a row is frequency, output level, each branch's best value, then each branch's
  // worst; there is no input level.
  d.Lista_NivelSatelite = {{"1200.00", "60.0", "55.0", "54.0", "50.0", "49.0"},
                           {"1550.00", "61.0", "56.0", "53.0", "51.0", ""}};
  // For two branches, v holds the best value of branches 1 and 2 and then their worst values, so
  // branch k takes v[k] and v[k + 2].
  auto senal = [](const char* fi, const char* salida, std::vector<const char*> v) {
    std::vector<std::pair<int, std::string>> l = {{1, "<SENALAB>"},
                                                  {2, std::string("<FRECUENCIA>") + fi + "</FRECUENCIA>"},
                                                  {2, std::string("<NIVEL_SALIDA>") + salida + "</NIVEL_SALIDA>"},
                                                  {2, "<RAMALES>"}};
    for (int k = 0; k < 2; ++k) {
      const std::string ramal = std::to_string(k + 1);
      l.insert(l.end(), {{3, "<RAMAL>"},
                         {4, std::string("<VALOR_MEJOR1><![CDATA[") + v[size_t(k)] + "]]></VALOR_MEJOR1>"},
                         {4, std::string("<VALOR_PEOR1><![CDATA[") + v[size_t(k + 2)] + "]]></VALOR_PEOR1>"},
                         {4, "<NOMBRE_MEJOR>" + ramal + "</NOMBRE_MEJOR>"},
                         {4, "<NOMBRE_PEOR>" + ramal + "</NOMBRE_PEOR>"},
                         {3, "</RAMAL>"}});
    }
    l.insert(l.end(), {{2, "</RAMALES>"}, {1, "</SENALAB>"}});
    return l;
  };
  std::vector<std::pair<int, std::string>> lineas = {{0, "<?xml version=\"1.0\" encoding=\"utf-8\"?>"},
                                                     {0, "<SENALESUSUARIOB>"}};
  // The second row's empty last value must give an empty CDATA section for branch 2's worst value.
  for (const auto& s : {senal("1200.00", "60.0", {"55.0", "54.0", "50.0", "49.0"}),
                        senal("1550.00", "61.0", {"56.0", "53.0", "51.0", ""})})
    lineas.insert(lineas.end(), s.begin(), s.end());
  lineas.push_back({0, "</SENALESUSUARIOB>"});
  EXPECT_EQ(Satelite(d), Fichero(lineas));
}

TEST(Fichero_Fenitel, FicheroDeSateliteConRecepcionOInformeTDT) {
  // The satellite layout for satellite reception or a TDT report, the IF simulator's otherwise.
  const std::string declaracion = Fichero({{0, "<?xml version=\"1.0\" encoding=\"utf-8\"?>"}});
  const std::string fi = Fichero({{0, "<SENALESUSUARIOB>"}, {0, "</SENALESUSUARIOB>"}});
  const std::string satelite = Fichero({{0, "<CAPTACION_Y_DISTRIBUCION_SATELITE>"},
                                        {0, "<NIVELESAMPLI>"},
                                        {0, "</NIVELESAMPLI>"},
                                        {0, "<BER_SATELITE>"},
                                        {0, "</BER_SATELITE>"},
                                        {0, "</CAPTACION_Y_DISTRIBUCION_SATELITE>"}});
  // The body is held by reference to the strings above, which outlive the loop.
  struct Caso {
    int tipo;
    bool satelite;
    const std::string& cuerpo;
  } casos[] = {{0, false, fi}, {1, false, fi}, {0, true, satelite}, {1, true, satelite}, {2, false, satelite}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.tipo) + (c.satelite ? " satellite" : ""));
    Datos_Certificacion d;
    d.Num_Ramales = 1;
    d.Tipo_Informe_ICT = c.tipo;
    d.Hay_Satelite = c.satelite;
    EXPECT_EQ(Satelite(d), declaracion + c.cuerpo);
  }

  // A whole satellite file of one branch.
  Datos_Certificacion d;
  d.Num_Ramales = 1;
  d.Tipo_Informe_ICT = 2;
  // In the satellite layout a row is frequency, input level, output level, then best and worst per
  // branch.
  d.Lista_NivelSatelite = {{"1200.00", "70.0", "80.0", "60.0", "55.0"}};
  d.Lista_BERSatelite = {{"1200.00", "<1.0E-8"}};
  // The BER value keeps its '<' inside CDATA, as in the terrestrial file.
  EXPECT_EQ(Satelite(d), Fichero({{0, "<?xml version=\"1.0\" encoding=\"utf-8\"?>"},
                                  {0, "<CAPTACION_Y_DISTRIBUCION_SATELITE>"},
                                  {0, "<NIVELESAMPLI>"},
                                  {1, "<SENALAM>"},
                                  {2, "<FRECUENCIA>1200.00</FRECUENCIA>"},
                                  {2, "<NIVEL_ENTRADA>70.0</NIVEL_ENTRADA>"},
                                  {2, "<NIVEL_SALIDA>80.0</NIVEL_SALIDA>"},
                                  {2, "<RAMALES>"},
                                  {3, "<RAMAL>"},
                                  {4, "<VALOR_MEJOR1><![CDATA[60.0]]></VALOR_MEJOR1>"},
                                  {4, "<VALOR_PEOR1><![CDATA[55.0]]></VALOR_PEOR1>"},
                                  {4, "<NOMBRE_MEJOR>1</NOMBRE_MEJOR>"},
                                  {4, "<NOMBRE_PEOR>1</NOMBRE_PEOR>"},
                                  {3, "</RAMAL>"},
                                  {2, "</RAMALES>"},
                                  {1, "</SENALAM>"},
                                  {0, "</NIVELESAMPLI>"},
                                  {0, "<BER_SATELITE>"},
                                  {1, "<SENALBER_S>"},
                                  {2, "<FRECUENCIA>1200.00</FRECUENCIA>"},
                                  {2, "<RAMALES>"},
                                  {3, "<RAMAL>"},
                                  {4, "<VALOR_PEOR1><![CDATA[<1.0E-8]]></VALOR_PEOR1>"},
                                  {4, "<NOMBRE_PEOR>1</NOMBRE_PEOR>"},
                                  {3, "</RAMAL>"},
                                  {2, "</RAMALES>"},
                                  {1, "</SENALBER_S>"},
                                  {0, "</BER_SATELITE>"},
                                  {0, "</CAPTACION_Y_DISTRIBUCION_SATELITE>"}}));
}

TEST(Fichero_Fenitel, BERDeCadaRamalEnUnInformeICT2) {
  // An ICT2 list holds the BER and the MER of each branch in turn; the file takes the BERs.
  Datos_Certificacion d;
  d.Num_Ramales = 2;
  d.Tipo_Informe_ICT = 0;
  // For ICT2 the row alternates BER and MER per branch, so the BERs sit at positions 1 and 3.
  d.Lista_BERTomasTerrestre = {{"474.00", "1.0E-5", "30.1", "2.0E-6", "28.0"}};
  EXPECT_EQ(Textos(Terrestre(d), "VALOR_PEOR1"), (std::vector<std::string>{"1.0E-5", "2.0E-6"}));
  d.Tipo_Informe_ICT = 1;
  // For ICT the row holds only BERs, one per branch; both layouts must give the same two values.
  d.Lista_BERTomasTerrestre = {{"474.00", "1.0E-5", "2.0E-6"}};
  EXPECT_EQ(Textos(Terrestre(d), "VALOR_PEOR1"), (std::vector<std::string>{"1.0E-5", "2.0E-6"}));
}

TEST(Fichero_Fenitel, TextosQueXMLLeeriaMalQuedanComoSon) {
  // Names and values with the characters XML reserves read back as they were.
  Datos_Certificacion d = Un_Ramal();
  // The name carries '&', '<', '>' and "]]>", all of which must read back unchanged.
  d.Lista_Amplis[3][1] = "A&B <1> Banda ]]> V";
  d.Lista_NivelTomasTerrestre[3][1] = "A&B <1> Banda ]]> V";
  d.Lista_NivelTomasTerrestre[3][4] = "x]]>y";
  d.Lista_BERTomasTerrestre = {{"474.00 & <", ">1.0E-3"}};
  const std::string t = Terrestre(d);
  // CANAL appears in document order: head-end analogue, head-end digital, outlet analogue, outlet
  // digital.
  EXPECT_EQ(Textos(t, "CANAL"), (std::vector<std::string>{"E5 Caf\xC3\xA9 ", "A&B <1> Banda ]]> V",
                                                          "E5 Caf\xC3\xA9 ", "A&B <1> Banda ]]> V"}));
  // Index 1 is the digital BANDA, cut from "Banda" on even in this name.
  EXPECT_EQ(Textos(t, "BANDA")[1], "Banda ]]> V");
  EXPECT_EQ(Textos(t, "FRECUENCIA"), std::vector<std::string>{"474.00 & <"});
  // Index 0 is the analogue outlet value, so 1 is the digital outlet; "]]>" inside a value must
  // not end its CDATA early.
  EXPECT_EQ(Textos(t, "VALOR_MEJOR1")[1], "x]]>y");
  // VALOR_PEOR1 runs analogue outlet, digital outlet, then BER, so index 2 is the BER value.
  EXPECT_EQ(Textos(t, "VALOR_PEOR1")[2], ">1.0E-3");
  // Ordinary values keep their bytes.
  EXPECT_NE(t.find("<CANAL>A&amp;B &lt;1> Banda ]]&gt; V</CANAL>"), std::string::npos);
}

TEST(Fichero_Fenitel, SinCanalesAnalogicosNiFilasQueFalten) {
  // Only digital channels: the analogue sections are empty; a list whose rows lack sub-items
  // (the head-end output not yet measured) gives empty values.
  Datos_Certificacion d;
  d.Num_Ramales = 1;
  d.Tipo_Informe_ICT = 0;
  // Both head-end rows stop before the output column, so each FC_SALIDA is empty.
  d.Lista_Amplis = {{"Digital", "C21 ", "474.00", "Potencia", "55.0"}, {" ", "C22 ", "482.00", "Potencia", "56.0"}};
  d.Lista_NivelTomasTerrestre = {{"Digital", "C21 ", "474.00", "Potencia", "50.0"}};
  const std::string t = Terrestre(d);
  // The analogue sections stay in the file as an opening tag directly followed by its closing tag.
  EXPECT_NE(t.find("\t<TELEVISION_ANALOGICA_RF>\r\n\t</TELEVISION_ANALOGICA_RF>\r\n"), std::string::npos);
  EXPECT_NE(t.find("\t<TELEVISION_ANALOGICA_A>\r\n\t</TELEVISION_ANALOGICA_A>\r\n"), std::string::npos);
  // C22 appears only once because the outlet list has no row for it.
  EXPECT_EQ(Textos(t, "CANAL"), (std::vector<std::string>{"C21 ", "C22 ", "C21 "}));
  EXPECT_EQ(Textos(t, "FC_SALIDA"), (std::vector<std::string>{"", ""}));
  // The single value is the missing worst outlet value; with no BER list no BER value is written.
  EXPECT_EQ(Textos(t, "VALOR_PEOR1"), std::vector<std::string>{""});
}
