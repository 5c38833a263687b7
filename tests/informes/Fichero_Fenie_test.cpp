// The FENIE file written from the certification's tables: the exact bytes for ICT2 installations,
// the empty list of the other kinds, values escaped, and the branch values found by frequency.
#include "Fichero_Fenie.h"

#include <gtest/gtest.h>

#include <sstream>

#include "Comprobar_XML.h"
#include "Globales.h"

namespace {

using prueba_xml::Lineas;

// Writes into a string stream so the test sees the exact bytes, CR LF and encoding included, with
// no translation by a file stream.
std::string Fenie(const Datos_Certificacion& d) {
  std::ostringstream f;
  Escribe_Fenie(d, f);
  return f.str();
}

// The lines of an expected file, each ended by CR LF.
std::string Con_CRLF(const std::string& lineas) {
  // Puts a carriage return before each line feed, so "a\nb\n" becomes "a\r\nb\r\n"; text after the
  // last line feed gets no CR LF.
  std::string bytes;
  for (char c : lineas) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return bytes;
}

// Calls Reiniciar_Globales before building each data set; Tipo_Informe_ICT 0 is the kind these
// tests treat as ICT2, the only kind whose file lists channels.
Datos_Certificacion ICT2(int ramales) {
  Reiniciar_Globales();
  Datos_Certificacion d;
  d.Tipo_Informe_ICT = 0;
  d.Num_Ramales = ramales;
  return d;
}

// Two digital channels and three branches.
Datos_Certificacion Dos_Canales_Tres_Ramales() {
  Datos_Certificacion d = ICT2(3);
  // A row is type, channel name, frequency, measure kind, head-end input, head-end output; only
  // the first row names the type, later rows hold " ".
  d.Tabla_Digital = {{"Digital", "C21 ", "474.00", "Potencia", "61.2", "98.4"},
                     {" ", "E&C ", "858.00", "Potencia", "<20.0", ">130.0"}};
  d.Num_Filas_Digitales = 2;
  // After the four leading columns come the best value of each branch in turn, then the worst of
  // each, so branch 1 here is 70.1 best and 50.1 worst.
  d.Tabla_Tomas = {{"Digital", "C21 ", "474.00", "Potencia", "70.1", "70.2", "70.3", "50.1", "50.2", "50.3"},
                   {" ", "E&C ", "858.00", "Potencia", "71.1", "71.2", "71.3", "51.1", "51.2", "<20.0"}};
  // After the frequency each branch takes a BER then a MER, so branch 1 of 474.00 is BER 1.0E-5
  // and MER 30.1.
  d.Tabla_BER = {{"474.00", "1.0E-5", "30.1", "<1.0E-8", "30.2", "Unlock", "30.3"},
                 {"858.00", "2.0E-6", "31.1", ">1.0E-2", "31.2", "3.0E-7", "<18.0"}};
  return d;
}

TEST(Fichero_Fenie, DosCanalesYTresRamalesByteAByte) {
  // Every block says UHF with an empty company. The trailing space of a channel name is kept, '<'
  // and '&' are escaped, and a lone '>' is written as it is.
  const std::string esperado = Con_CRLF(R"(<?xml version="1.0" encoding="UTF-8"?>
<INFO Version="1.0">
<medidas_rtv>
<medida>
<tipo_senal>UHF</tipo_senal>
<banda_canal>C21 </banda_canal>
<frecuencia>474.00</frecuencia>
<empresa></empresa>
<etapas_amplificadoras>
<senal_entrada_salida>
<entrada>61.2</entrada>
<salida>98.4</salida>
</senal_entrada_salida>
</etapas_amplificadoras>
<senales_pruebas_ramales>
<ramal>
<mejor>70.1</mejor>
<peor>50.1</peor>
</ramal>
<ramal>
<mejor>70.2</mejor>
<peor>50.2</peor>
</ramal>
<ramal>
<mejor>70.3</mejor>
<peor>50.3</peor>
</ramal>
</senales_pruebas_ramales>
<mer_ber_ramales>
<ramal>
<mer>30.1</mer>
<ber>1.0E-5</ber>
</ramal>
<ramal>
<mer>30.2</mer>
<ber>&lt;1.0E-8</ber>
</ramal>
<ramal>
<mer>30.3</mer>
<ber>Unlock</ber>
</ramal>
</mer_ber_ramales>
</medida>
<medida>
<tipo_senal>UHF</tipo_senal>
<banda_canal>E&amp;C </banda_canal>
<frecuencia>858.00</frecuencia>
<empresa></empresa>
<etapas_amplificadoras>
<senal_entrada_salida>
<entrada>&lt;20.0</entrada>
<salida>>130.0</salida>
</senal_entrada_salida>
</etapas_amplificadoras>
<senales_pruebas_ramales>
<ramal>
<mejor>71.1</mejor>
<peor>51.1</peor>
</ramal>
<ramal>
<mejor>71.2</mejor>
<peor>51.2</peor>
</ramal>
<ramal>
<mejor>71.3</mejor>
<peor>&lt;20.0</peor>
</ramal>
</senales_pruebas_ramales>
<mer_ber_ramales>
<ramal>
<mer>31.1</mer>
<ber>2.0E-6</ber>
</ramal>
<ramal>
<mer>31.2</mer>
<ber>>1.0E-2</ber>
</ramal>
<ramal>
<mer>&lt;18.0</mer>
<ber>3.0E-7</ber>
</ramal>
</mer_ber_ramales>
</medida>
</medidas_rtv>
</INFO>
)");
  const std::string fichero = Fenie(Dos_Canales_Tres_Ramales());
  EXPECT_EQ(fichero, esperado);
  // Three opening lines, 16 + 8 * 3 = 40 per channel for two channels, and two closing lines give
  // 85.
  EXPECT_EQ(Lineas(fichero).size(), 85u);
  EXPECT_EQ(prueba_xml::Errores_Xmllint(fichero), "");
}

TEST(Fichero_Fenie, UnRamalSinSalidaDeCabeceraByteAByte) {
  Datos_Certificacion d = ICT2(1);
  // An 8-bit name reaches the file in UTF-8; the head-end output was never marked.
  d.Tabla_Digital = {{"Digital", "Espa\xF1" "a ", "474.00", "Potencia", "61.2", ""}};
  d.Num_Filas_Digitales = 1;
  d.Tabla_Tomas = {{"Digital", "Espa\xF1" "a ", "474.00", "Potencia", "70.1", "50.1"}};
  // With one branch the BER row is frequency, BER, MER, so "Unlock" lands in ber and "0.0" in mer.
  d.Tabla_BER = {{"474.00", "Unlock", "0.0"}};
  const std::string esperado = Con_CRLF(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<INFO Version=\"1.0\">\n<medidas_rtv>\n<medida>\n"
      "<tipo_senal>UHF</tipo_senal>\n<banda_canal>Espa\xC3\xB1" "a </banda_canal>\n<frecuencia>474.00</frecuencia>\n"
      "<empresa></empresa>\n<etapas_amplificadoras>\n<senal_entrada_salida>\n<entrada>61.2</entrada>\n"
      "<salida></salida>\n</senal_entrada_salida>\n</etapas_amplificadoras>\n<senales_pruebas_ramales>\n"
      "<ramal>\n<mejor>70.1</mejor>\n<peor>50.1</peor>\n</ramal>\n</senales_pruebas_ramales>\n"
      "<mer_ber_ramales>\n<ramal>\n<mer>0.0</mer>\n<ber>Unlock</ber>\n</ramal>\n</mer_ber_ramales>\n"
      "</medida>\n</medidas_rtv>\n</INFO>\n");
  EXPECT_EQ(Fenie(d), esperado);
}

TEST(Fichero_Fenie, ICTYTDTDanLaListaVacia) {
  const std::string vacio = Con_CRLF(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<INFO Version=\"1.0\">\n<medidas_rtv>\n</medidas_rtv>\n</INFO>\n");
  // Kinds 1 and 2 give the empty list even with full tables.
  for (int tipo : {1, 2}) {
    SCOPED_TRACE(tipo);
    Datos_Certificacion d = Dos_Canales_Tres_Ramales();
    d.Tipo_Informe_ICT = tipo;
    EXPECT_EQ(Fenie(d), vacio);
  }
  // ICT2 without digital channels gives the same five lines.
  EXPECT_EQ(Fenie(ICT2(2)), vacio);
}

TEST(Fichero_Fenie, LosValoresDeLosRamalesSeBuscanPorFrecuencia) {
  // Two head-end inputs gave channel 474 twice; the branch tables keep one row per frequency,
  // and hold no row at all for 506 (as after a deleted row).
  Datos_Certificacion d = ICT2(1);
  // Rows 0 and 1 share 474.00. Their head-end inputs still come from their own rows, while both
  // take the single 474.00 row of the branch tables.
  d.Tabla_Digital = {{"Digital", "C21 ", "474.00", "Potencia", "60.0", "90.0"},
                     {" ", "C21 ", "474.00", "Potencia", "61.0", "91.0"},
                     {" ", "C23 ", "490.00", "Potencia", "62.0", "92.0"},
                     {" ", "C25 ", "506.00", "Potencia", "63.0", "93.0"}};
  d.Num_Filas_Digitales = 4;
  d.Tabla_Tomas = {{"Digital", "C21 ", "474.00", "Potencia", "70.0", "50.0"},
                   {" ", "C23 ", "490.00", "Potencia", "72.0", "52.0"}};
  // The 490.00 row is second here but third in Tabla_Digital, so matching by index would fail; the
  // two rows with an empty frequency match nothing, which leaves 506.00 with empty values.
  d.Tabla_BER = {{"474.00", "1.0E-5", "30.0"}, {"490.00", "3.0E-5", "32.0"}, {"", "", ""}, {"", "", ""}};
  const std::vector<std::string> l = Lineas(Fenie(d));
  // With one branch a block is 16 + 8 = 24 lines, four blocks between three opening and two
  // closing lines.
  ASSERT_EQ(l.size(), 3u + 4 * 24 + 2);
  struct Bloque {
    const char *mejor, *peor, *mer, *ber;
  } esperados[] = {{"70.0", "50.0", "30.0", "1.0E-5"},
                   {"70.0", "50.0", "30.0", "1.0E-5"},
                   {"72.0", "52.0", "32.0", "3.0E-5"},
                   {"", "", "", ""}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Counted from the block's first line, 7 is entrada, 13 and 14 are the first branch's mejor
    // and peor, and 19 and 20 its mer and ber.
    const size_t m = 3 + 24 * i;  // the block's "<medida>"
    EXPECT_EQ(l[m + 7], std::string("<entrada>") + d.Tabla_Digital[i][4] + "</entrada>");
    EXPECT_EQ(l[m + 13], std::string("<mejor>") + esperados[i].mejor + "</mejor>");
    EXPECT_EQ(l[m + 14], std::string("<peor>") + esperados[i].peor + "</peor>");
    EXPECT_EQ(l[m + 19], std::string("<mer>") + esperados[i].mer + "</mer>");
    EXPECT_EQ(l[m + 20], std::string("<ber>") + esperados[i].ber + "</ber>");
  }
}

TEST(Fichero_Fenie, FilasCortasYTextosQueRompenElXML) {
  // Rows shorter than the branches ask for, a counter above the rows, and texts that would break
  // the file: still a well-formed file, with empty values where the tables hold nothing.
  Datos_Certificacion d = ICT2(4);
  d.Tabla_Digital = {{"Digital", "a]]>b\x01", "474.00", "Potencia", "\"x\"&'y'"}};
  // The counter claims three rows but the table holds one; the line count below expects a single
  // block.
  d.Num_Filas_Digitales = 3;
  d.Tabla_Tomas = {{"Digital", "C21 ", "474.00"}};
  // This BER row has only branch 1's BER, so its MER comes out empty.
  d.Tabla_BER = {{"474.00", "1.0E-5"}};
  const std::string fichero = Fenie(d);
  EXPECT_EQ(prueba_xml::Errores_Xmllint(fichero), "");
  const std::vector<std::string> l = Lineas(fichero);
  // Four branches make one block of 16 + 8 * 4 = 48 lines.
  ASSERT_EQ(l.size(), 3u + 1 * (16 + 8 * 4) + 2);
  // "]]>" becomes "]]&gt;", and the control byte does not reach the file at all.
  EXPECT_EQ(l[5], "<banda_canal>a]]&gt;b</banda_canal>");
  // Quotes and apostrophes stay as they are; only the ampersand is escaped.
  EXPECT_EQ(l[10], "<entrada>\"x\"&amp;'y'</entrada>");
  EXPECT_EQ(l[11], "<salida></salida>");
  EXPECT_EQ(l[16], "<mejor></mejor>");
  EXPECT_EQ(l[34], "<mer></mer>");
  EXPECT_EQ(l[35], "<ber>1.0E-5</ber>");
}

}  // namespace
