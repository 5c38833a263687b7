#include "GuardaLinea.h"

#include <gtest/gtest.h>

#include <sstream>

#include "Globales.h"

namespace {

// The bytes written for one line in a language.
std::string Linea(const std::string& idioma, const std::string& texto, int tabuladores) {
  const std::string antes = Codigo_Idioma;
  Codigo_Idioma = idioma;
  std::ostringstream s;
  GuardaLinea(texto, s, tabuladores);
  Codigo_Idioma = antes;
  return s.str();
}

TEST(GuardaLinea, TabuladoresTextoEnUtf8YFinDeLineaCRLF) {
  struct Caso {
    const char* idioma;
    std::string texto;
    int tabuladores;
    std::string bytes;
  } casos[] = {
      // An accented letter of the Western code page becomes its two UTF-8 bytes.
      {"es", "Posici\xF3n", 2, "\t\tPosici\xC3\xB3n\r\n"},
      {"en", "<Row>", 0, "<Row>\r\n"},
      {"en", "<Row>", -3, "<Row>\r\n"},
      {"en", "", 1, "\t\r\n"},
      // With Russian the same byte is a Cyrillic letter.
      {"ru", "\xC0\xE1", 1, "\t\xD0\x90\xD0\xB1\r\n"},
      // The euro sign of Windows-1252 takes three bytes.
      {"fr", "10 \x80", 0, "10 \xE2\x82\xAC\r\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.idioma) + " " + std::to_string(c.tabuladores));
    EXPECT_EQ(Linea(c.idioma, c.texto, c.tabuladores), c.bytes);
  }
}

}  // namespace
