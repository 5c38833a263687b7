#include "Textos.h"

#include <gtest/gtest.h>

#include "Globales.h"

namespace {

std::string B(int byte) { return std::string(1, char(byte)); }

TEST(Traduce, CasosDelRuso) {
  struct Caso {
    const char* codigo;
    std::string texto, esperado;
  } casos[] = {
      {"en", "&#1040;", "&#1040;"},
      {"ru", "&#1040;", B(192)},
      {"ru", "A&#1040;", "A&#1040;"},  // only a text beginning with "&" is decoded
      {"ru", "&#1105;&#8470;&#1169;", B(184) + B(185) + B(180)},
      {"ru", "&#1041;x&#1103;", B(193) + "x" + B(255)},
      {"ru", "&#1040;&#256;&#1041;", B(192)},  // a decoded byte 0 ends the text
      {"ru", "&#65;&#32;&#160;", "A \xA0"},
      {"ru", "", ""},
      {"xx", "", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(Traduce(c.codigo, c.texto), c.esperado) << c.codigo << " " << c.texto;
  for (const char* codigo : {"es", "en", "fr", "de", "pt", "it"})
    EXPECT_EQ(Traduce(codigo, "Configuraci\xF3n"), "Configuraci\xF3n");
}

// An unknown language code shows the looked-up text instead of emptying every caption.
TEST(Traduce, CodigoDesconocidoDejaElTexto) {
  EXPECT_EQ(Traduce("xx", "File"), "File");
  EXPECT_EQ(Traduce("", "&#1040;"), "&#1040;");
  EXPECT_EQ(Traduce("RU", "&#1040;"), "&#1040;");
}

// A malformed entity is copied as it stands; nothing past the text is read and nothing is cut.
TEST(Traduce, EntidadMalFormadaSeCopiaTalCual) {
  const std::string A = B(192);
  struct Caso {
    std::string texto, esperado;
  } casos[] = {
      {"&#1040;&#;x", A + "&#;x"},
      {"&#1040;&#12", A + "&#12"},
      {"&#1040;&#", A + "&#"},
      {"&#1040;&", A + "&"},
      {"&", "&"},
      {"&#1040;&amp;", A + "&amp;"},
      {"&#1040;&#12a;", A + "&#12a;"},
      {"&#1040;&#-5;", A + "&#-5;"},
      {"&#1040;&#99999999999999999999;", A + "&#99999999999999999999;"},
      {"&#1040;&#12&#1041;", A + "&#12" + B(193)},
  };
  for (const auto& c : casos) EXPECT_EQ(Traduce("ru", c.texto), c.esperado) << c.texto;

  std::string largo;
  for (int i = 0; i < 5000; ++i) largo += "&#1040;";
  EXPECT_EQ(Traduce("ru", largo), std::string(5000, char(192)));
}

TEST(Traduce_del_ruso, UnaEntidadPorByte) {
  EXPECT_EQ(Traduce_del_ruso(""), "");
  EXPECT_EQ(Traduce_del_ruso("A"), "&#65;");
  EXPECT_EQ(Traduce_del_ruso(B(160) + B(255) + B(185)), "&#160;&#1103;&#8470;");
  EXPECT_EQ(Traduce_del_ruso(B(152)), "&#152;");  // a byte without a letter stays itself
}

// The two tables are each other's inverse over the bytes with a Cyrillic letter.
TEST(Busca_Caracter, InversaDeBuscaCaracterRuso) {
  for (int byte = 0; byte < 256; ++byte) {
    int codigo = Busca_caracter_ruso(byte);
    EXPECT_EQ(Busca_Caracter(codigo) & 0xFF, byte) << byte;
  }
  EXPECT_EQ(Busca_caracter_ruso(168), 1025);
  EXPECT_EQ(Busca_caracter_ruso(192), 1040);
  EXPECT_EQ(Busca_caracter_ruso(127), 127);
  EXPECT_EQ(Busca_Caracter(9000), 9000 - 848);
}

TEST(Traduce_al_medidor, EntidadesDondeEsten) {
  EXPECT_EQ(Traduce_al_medidor("&#8470;"), B(240));
  EXPECT_EQ(Traduce_al_medidor("&#1040;"), B(176));
  EXPECT_EQ(Traduce_al_medidor("&#1169;"), B(145));  // low 8 bits
  EXPECT_EQ(Traduce_al_medidor("a&#1041;b"), "a" + B(177) + "b");
  EXPECT_EQ(Traduce_al_medidor("a&#;b&#1041"), "a&#;b&#1041");
  EXPECT_EQ(Traduce_al_medidor(""), "");
}

TEST(Traduce_del_medidor, SoloEnRuso) {
  Codigo_Idioma = "es";
  EXPECT_EQ(Traduce_del_medidor(B(240) + B(176) + "A"), B(240) + B(176) + "A");
  Codigo_Idioma = "ru";
  EXPECT_EQ(Traduce_del_medidor(B(240) + B(176) + "A"), "&#8470;&#1040;&#65;");
  Codigo_Idioma.clear();
}

// A name typed on the PC reaches the meter and comes back as the same Windows-1251 bytes, for
// every byte whose letter the meter has.
TEST(Textos, IdaYVueltaAlMedidor) {
  Codigo_Idioma = "ru";
  for (int byte = 1; byte < 256; ++byte) {
    int codigo = Busca_caracter_ruso(byte);
    bool en_el_medidor = byte <= 126 || codigo == 8470 || (codigo >= 1025 && codigo <= 1119);
    if (!en_el_medidor) continue;
    std::string al_medidor = Traduce_al_medidor(Traduce_del_ruso(B(byte)));
    ASSERT_EQ(al_medidor.size(), 1u);
    std::string vuelta = Traduce("ru", Traduce_del_medidor(al_medidor));
    EXPECT_EQ(vuelta, B(byte)) << byte;
  }
  EXPECT_EQ(Traduce_al_medidor(Traduce_del_ruso(B(192) + B(184) + B(185))), B(176) + B(241) + B(240));
  Codigo_Idioma.clear();
}

}  // namespace
