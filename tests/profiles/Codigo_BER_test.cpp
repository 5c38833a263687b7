#include "Codigo_BER.h"

#include <gtest/gtest.h>

namespace {

TEST(Codigo_BER, DeCodigoATexto) {
  struct {
    int32_t codigo;
    const char* texto;
  } casos[] = {
      {350, "5.0E-3"}, {810, "1.0E-8"}, {299, "9.9E-2"}, {35, "0.5E-3"}, {30, "0.0E-3"},
      {1050, "0.5E-1"},  // a fourth digit is ignored
      {3, "0.0E-3"},     // a one-digit code has a mantissa of 0 instead of failing
      {0, "0.0E-0"},     {-350, "3.5E--"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(ArreglaBER(c.codigo), c.texto);
  }
}

TEST(Codigo_BER, ElLectorDaExponenteYMantisa) {
  struct {
    int32_t codigo;
    std::optional<Partes_BER> partes;
  } casos[] = {
      {350, Partes_BER{3, 50}}, {425, Partes_BER{4, 25}}, {35, Partes_BER{3, 5}},
      {7, Partes_BER{7, 0}},    {1050, Partes_BER{1, 5}}, {-350, std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    auto p = Leer_Codigo_BER(c.codigo);
    ASSERT_EQ(p.has_value(), c.partes.has_value());
    if (!p) continue;
    EXPECT_EQ(p->Exponente, c.partes->Exponente);
    EXPECT_EQ(p->Mantisa, c.partes->Mantisa);
  }
}

TEST(Codigo_BER, DeTextoACodigo) {
  struct {
    const char* texto;
    std::optional<int32_t> codigo;
  } casos[] = {
      {"5.0E-3", 350}, {"1.0E-8", 810}, {"4.2E-4", 442}, {"0.5E-3", 35}, {"5.25E-3", 352},
      {"0.0E-3", 30},  {"5", 550},      {"", std::nullopt}, {"abc", std::nullopt},
      {"-5.0E-3", std::nullopt},  // "3-50" is no number
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(DesarreglaBER(c.texto), c.codigo);
  }
}

// Every code the editors can make comes back through its text; a code with a 0 after the
// exponent (305) loses it, which the editors never produce.
TEST(Codigo_BER, IdaYVueltaDeLosCodigosDeLasTablas) {
  for (int32_t codigo = 10; codigo <= 999; ++codigo) {
    if (codigo >= 100 && codigo % 100 < 10) continue;
    ASSERT_EQ(DesarreglaBER(ArreglaBER(codigo)), codigo) << codigo;
  }
  EXPECT_EQ(DesarreglaBER(ArreglaBER(305)), 35);
}

// The mantissa edit of the BER entry panel, key by key: each case types its keys into an edit
// holding `antes` and shows what the edit holds afterwards (Backspace removes the last character,
// Enter changes nothing).
TEST(Codigo_BER, TeclasDeLaMantisa) {
  struct {
    const char* antes;
    const char* teclas;
    const char* despues;
  } casos[] = {
      {"", "75,23", "7.2"},      // after the first digit only the point; one decimal
      {"", ".5", "5"},           // an empty edit takes only a digit
      {"", "-5", "5"},
      {"7", "\b3", "3"},        // Backspace, then a digit into the emptied edit
      {"7", "\r", "7"},
      {"7.", "\r9", "7.9"},     // while nothing follows the point, digits and Enter
      {"7.9", ".1", "7.9"},      // no second point, no further digit
      {"7.9", "\b\b", "7"},
      {"75", ".4", "75.4"},      // a longer text without a point (pasted) takes digits and the point
      {"75", "a", "75"},
      {".", "5", ".5"},          // a lone point lets a digit follow
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.antes) + " + " + c.teclas);
    std::string texto = c.antes;
    for (const char* t = c.teclas; *t; ++t) {
      char tecla = *t;
      if (tecla == '\\') {
        ++t;
        tecla = *t == 'b' ? 8 : 13;
      }
      const std::optional<char> pasa = Filtrar_Tecla_Mantisa(texto, tecla);
      if (!pasa) continue;
      if (*pasa == 8) {
        if (!texto.empty()) texto.pop_back();
      } else if (*pasa != 13) {
        texto += *pasa;
      }
    }
    EXPECT_EQ(texto, c.despues);
  }
}

TEST(Codigo_BER, LaMantisaAlSalir) {
  struct {
    const char* texto;
    const char* al_entrar;
    const char* resultado;
  } casos[] = {
      {"7", "5.0", "7.0"}, {"7.", "5.0", "7.0"}, {"7.2", "5.0", "7.2"},
      {"", "2.5", "2.5"},  // empty: the text it had on entry
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(Completar_Mantisa(c.texto, c.al_entrar), c.resultado);
  }
}

}  // namespace
