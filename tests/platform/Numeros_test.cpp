/*
 * Checks the program's own number formatting and parsing. Formatting rounds half away from zero on
 * the decimal value as written, not on its nearest binary double. Parsing into scaled integers
 * works digit by digit, so no binary rounding enters. Every reader takes only a point as decimal
 * separator and rejects commas, exponents where they are not allowed, and values that overflow.
 * The last test repeats a sample with the C library under a comma locale, to show none of these
 * depends on it.
 */
#include "Numeros.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "Locale_Con_Coma.h"

namespace {

// The double nearest 2.675 lies just below it, so printf's "%.2f" gives 2.67, while 2.68 is
// expected here. A result that rounds to zero loses its sign: -0.04 with one decimal gives "0.0".
// A carry can add a digit: 99.95 gives "100.0".
TEST(Numeros, FormatearRedondeaAlejandoseDeCero) {
  struct {
    double valor;
    int decimales;
    const char* esperado;
  } casos[] = {
      {2.675, 2, "2.68"},    {1.005, 2, "1.01"},  {1.45, 1, "1.5"},    {0.125, 2, "0.13"},
      {-0.125, 2, "-0.13"},  {-2.5, 0, "-3"},     {0.5, 0, "1"},       {9.96, 1, "10.0"},
      {99.95, 1, "100.0"},   {-0.04, 1, "0.0"},   {-0.0, 1, "0.0"},    {-0.0001, 0, "0"},
      {0, 2, "0.00"},        {123456.789, 2, "123456.79"},             {-45.25, 1, "-45.3"},
      {0.0001234, 5, "0.00012"},                  {1e20, 1, "100000000000000000000.0"},
      {8.2, 3, "8.200"},     {0.1 + 0.2, 1, "0.3"},                    {7, 0, "7"},
  };
  for (const auto& c : casos) EXPECT_EQ(Formatear_Real(c.valor, c.decimales), c.esperado) << c.valor;
}

// "0.0#": two decimals rounded half away from zero, then one trailing zero dropped.
TEST(Numeros, FormatoConDecimalOpcional) {
  struct {
    double valor;
    const char* esperado;
  } casos[] = {{2.675, "2.68"}, {2.5, "2.5"},   {3, "3.0"},     {-0.004, "0.0"}, {-1.995, "-2.0"},
               {27.18, "27.18"}, {0.105, "0.11"}, {-6.3, "-6.3"}, {9.999, "10.0"}, {100.10, "100.1"}};
  // The 1 and 2 are the fewest and most decimals. With 3 the zero is kept ("3.0"); with 0 and 3,
  // 5.0 gives "5".
  for (const auto& c : casos) EXPECT_EQ(Formatear_Real_Variable(c.valor, 1, 2), c.esperado) << c.valor;
  EXPECT_EQ(Formatear_Real_Variable(5.0, 0, 3), "5");
  EXPECT_EQ(Formatear_Real_Variable(5.25, 0, 3), "5.25");
}

// "0.0E+0": the rounding may carry into the next power of ten.
TEST(Numeros, FormatoExponencial) {
  // 0.0996 rounds to 10.0E-2, which must be renormalised to 1.0E-1. The exponent always has a sign
  // and is never padded.
  struct {
    double valor;
    int decimales;
    const char* esperado;
  } casos[] = {
      {0.0053, 1, "5.3E-3"}, {0.099, 1, "9.9E-2"}, {0.00499, 1, "5.0E-3"}, {0.0996, 1, "1.0E-1"},
      {1e-6, 1, "1.0E-6"},   {12, 1, "1.2E+1"},    {0, 1, "0.0E+0"},       {-0.00125, 1, "-1.3E-3"},
      {3.5, 0, "4E+0"},      {1.5e-12, 2, "1.50E-12"},
  };
  for (const auto& c : casos) EXPECT_EQ(Formatear_Exponencial(c.valor, c.decimales), c.esperado) << c.valor;
}

// 0.1 + 0.2 is 0.30000000000000004 as a double. At 15 significant digits it prints
// 0.300000000000000, and the trailing zeros are dropped, giving "0.3". 1e-5 and 1e15 switch to E
// notation with an unsigned positive exponent, while 0.0001 and the 15-digit integer stay plain.
TEST(Numeros, RealATextoCon15Cifras) {
  struct {
    double valor;
    const char* esperado;
  } casos[] = {{8.2, "8.2"},        {0.1 + 0.2, "0.3"}, {100, "100"},     {0.0001, "0.0001"},
               {0.00001, "1E-5"},   {1.5e20, "1.5E20"}, {-3.25, "-3.25"}, {1e15, "1E15"},
               {123456789012345.0, "123456789012345"},  {0, "0"},         {-0.5, "-0.5"}};
  for (const auto& c : casos) EXPECT_EQ(Real_A_Texto(c.valor), c.esperado) << c.valor;
}

// Rounding looks only at the written digits: "1.2499" at one decimal gives 12, with no step
// through 1.25. Overflow of int64_t, a lone "." or "-", and a comma each give no value.
TEST(Numeros, EscaladoExactoDesdeElTexto) {
  struct {
    const char* texto;
    int decimales;
    std::optional<int64_t> esperado;
  } casos[] = {
      {"8.2", 3, 8200},   {"2.1", 1, 21},      {"-0.5", 1, -5},     {" 12 ", 0, 12},
      {"1.25", 1, 13},    {"-1.25", 1, -13},   {"1.24", 1, 12},     {"1.2499", 1, 12},
      {".5", 1, 5},       {"5.", 1, 50},       {"+3", 2, 300},      {"0.000", 3, 0},
      {"", 1, {}},        {"1.2.3", 1, {}},    {"1,5", 1, {}},      {"abc", 0, {}},
      {"-", 1, {}},       {".", 1, {}},        {"1e3", 0, {}},      {"99999999999999999999", 0, {}},
  };
  for (const auto& c : casos) EXPECT_EQ(Texto_A_Escalado(c.texto, c.decimales), c.esperado) << c.texto;
}

// The same parser, cutting extra digits instead of rounding: "-1.29" gives -12, not -13.
TEST(Numeros, EscaladoTruncadoCortaHaciaCero) {
  struct {
    const char* texto;
    int decimales;
    std::optional<int64_t> esperado;
  } casos[] = {
      {"12.5", 1, 125},   {"100.19", 1, 1001}, {"1.25", 1, 12},     {"-1.29", 1, -12},
      {"-0.19", 1, -1},   {"0.99", 0, 0},      {"99.999", 2, 9999}, {"5.", 1, 50},
      {".9", 0, 0},       {" 7 ", 1, 70},      {"100", 1, 1000},    {"100.1", 1, 1001},
      {"", 1, {}},        {"1,5", 1, {}},      {"1e2", 1, {}},      {"1.2.3", 1, {}},
      {"99999999999999999999", 1, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(Texto_A_Escalado_Truncado(c.texto, c.decimales), c.esperado);
  }
}

// Typed limits are stored cut toward zero, after the unit offset has been added exactly: a
// rounding or a binary sum in between changes the stored value.
TEST(Numeros, EscaladoTruncadoConSumandoExacto) {
  // The sumando is an integer at escala decimals, added to the full text value before cutting. For
  // example, "-50.0" with 10875 at scale 2 is -50.00 + 108.75 = 58.75, which is cut to one decimal
  // as 587. In the same way, "-108.86" gives -0.11, cut to -1.
  struct {
    const char* texto;
    int decimales;
    int64_t sumando;
    int escala;
    std::optional<int64_t> esperado;
  } casos[] = {
      {"2.1", 2, 0, 0, 210},          {"-79.7", 1, 600, 1, -197},    {"2.19", 1, 0, 0, 21},
      {"-2.19", 1, 0, 0, -21},        {"-50.0", 1, 10875, 2, 587},   {"-110.0", 1, 10875, 2, -12},
      {"45.0", 1, 0, 0, 450},         {"-13.0", 1, 600, 1, 470},     {"31.0", 1, -120, 1, 190},
      {"11.95", 1, -120, 1, 0},       {"12.05", 1, -120, 1, 0},      {"28.0", 1, -90, 1, 190},
      {"-108.66", 1, 10875, 2, 0},    {"-108.76", 1, 10875, 2, 0},   {"-108.86", 1, 10875, 2, -1},
      // Digits cut below the offset's scale still count where they cross a tenth.
      {"-108.6500005", 1, 10875, 2, 0}, {"-108.8500005", 1, 10875, 2, -1},
      {"0.05", 1, 0, 0, 0},           {"-0.05", 1, 0, 0, 0},         {"5", 1, 0, 0, 50},
      {"", 1, 0, 0, {}},              {"-", 1, 0, 0, {}},            {"12,5", 1, 0, 0, {}},
      {"1e3", 1, 0, 0, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(Texto_A_Escalado_Truncado(c.texto, c.decimales, c.sumando, c.escala), c.esperado);
  }
}

TEST(Numeros, LecturaConPuntoSiempre) {
  EXPECT_EQ(Texto_A_Real("8.2"), 8.2);
  EXPECT_EQ(Texto_A_Real(" 1E-5 "), 1e-5);
  EXPECT_EQ(Texto_A_Real("+3"), 3.0);
  EXPECT_EQ(Texto_A_Real("1,5"), std::nullopt);
  EXPECT_EQ(Texto_A_Real(""), std::nullopt);
  EXPECT_EQ(Texto_A_Real("1e999"), std::nullopt);
  EXPECT_EQ(Texto_A_Entero(" -12 "), -12);
  // 2147483648 is one past the int range, so it is rejected.
  EXPECT_EQ(Texto_A_Entero("2147483648"), std::nullopt);
  // Written as a difference because the literal 2147483648 does not fit in int.
  EXPECT_EQ(Texto_A_Entero("-2147483648"), -2147483647 - 1);
}

// A Spanish desktop's decimal comma, which the C library's printf and strtod then take, changes
// none of the program's numbers.
TEST(Numeros, IndependienteDelLocale) {
  const Locale_Con_Coma con_coma;
  ASSERT_TRUE(con_coma.Nombre()) << con_coma.Motivo();
  // This confirms the comma locale really reaches printf; otherwise the checks below would pass
  // without proving anything.
  char impreso[16];
  std::snprintf(impreso, sizeof impreso, "%.1f", 2.5);
  ASSERT_STREQ(impreso, "2,5") << "the comma is not in force";

  EXPECT_EQ(Formatear_Real(2.675, 2), "2.68");
  EXPECT_EQ(Formatear_Real(-45.25, 1), "-45.3");
  EXPECT_EQ(Formatear_Real_Variable(2.5, 1, 2), "2.5");
  EXPECT_EQ(Formatear_Exponencial(0.0053, 1), "5.3E-3");
  EXPECT_EQ(Real_A_Texto(8.2), "8.2");
  EXPECT_EQ(Real_A_Texto(1.5e20), "1.5E20");
  EXPECT_EQ(Texto_A_Real("8.2"), 8.2);
  EXPECT_EQ(Texto_A_Real("8,2"), std::nullopt);
  EXPECT_EQ(Texto_A_Escalado("8.2", 3), 8200);
}

}  // namespace
