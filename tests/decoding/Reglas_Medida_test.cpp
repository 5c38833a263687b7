/*
 * Checks the measurement rules one function at a time: raw 16-bit words read as signed levels,
 * flagged ratios and BER rates; levels, scaled values and rates turned into display text with the
 * verdict their range bound carries; values and rates judged against limit sets; stored BER limit
 * codes and BER texts read back; and the model and firmware strings that switch on newer
 * encodings. Every test feeds literal inputs to the rule functions and compares them with literal
 * results, and no state is shared between tests.
 */
#include "Reglas_Medida.h"

#include <gtest/gtest.h>

#include "Estructurasdatos.h"

namespace {

TEST(Reglas_Medida, FormasDeLaPalabra) {
  EXPECT_EQ(Palabra_Nivel(32768), 32768);  // stays positive
  // Palabra_Nivel wraps only words above 32768, by subtracting 65536: 32769 gives -32767 and 65336
  // gives -200. Palabra_Con_Signo, below, also makes 32768 negative.
  EXPECT_EQ(Palabra_Nivel(32769), -32767);
  EXPECT_EQ(Palabra_Nivel(65336), -200);
  EXPECT_EQ(Palabra_Nivel(453), 453);
  EXPECT_EQ(Palabra_Con_Signo(32768), -32768);
  EXPECT_EQ(Palabra_Con_Signo(65535), -1);
  EXPECT_EQ(Leer_Razon_Marcada(0x8000 | 500).Valor, 500);
  EXPECT_TRUE(Leer_Razon_Marcada(0x8000 | 500).Marca);
  EXPECT_FALSE(Leer_Razon_Marcada(0x7FFF).Marca);
  const Tasa_BER t = Leer_Palabra_BER(0xF523);  // bits 12-15 are not part of the rate
  // The exponent comes from bits 8-11 (5) and the mantissa from the low byte (0x23, 35 tenths), so
  // the word is a rate of 3.5E-5.
  EXPECT_EQ(t.Exponente, 5);
  EXPECT_EQ(t.Mantisa, 0x23);
}

// Every bound of the level text in the three units; dBm levels are halves, rounded away from zero.
TEST(Reglas_Medida, TextoDeNivelEnLasTresUnidades) {
  struct {
    int palabra;
    int unidad;
    const char* texto;
    std::optional<int> estado;  // the bound's verdict, or none when the kind judges
  } casos[] = {
      {453, 0, "45.3", {}},       {453, 1, "-14.7", {}},       {453, 2, "-63.5", {}},
      {5, 2, "-108.3", {}},       {1300, 0, "130.0", {}},      {1300, 2, "21.3", {}},
      {1301, 0, ">130.0", 7},     {1301, 1, ">70.0", 7},       {1301, 2, ">21.3", 7},
      {32768, 0, ">130.0", 7},    {65336, 0, "-20.0", {}},     {65336, 1, "-80.0", {}},
      {65335, 0, "<-20.0", Estado_KO}, {65335, 1, "<-80.0", Estado_KO},
      {65335, 2, "<-128.8", Estado_KO}, {32769, 0, "<-20.0", Estado_KO}, {0, 2, "-108.8", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.palabra << " unit " << c.unidad);
    // The argument 7 is the verdict returned above the range, so every ">" case expects 7 and
    // every "<" case Estado_KO. The cases fit offsets of 60.0 for unit 1 and 108.75 for unit 2,
    // applied to the 130.0 and -20.0 bounds as well: 45.3 - 108.75 = -63.45 is shown as -63.5, and
    // 130.0 - 108.75 = 21.25 as 21.3.
    const Texto_Cota t = Texto_Nivel(Palabra_Nivel(c.palabra), Offset_Unidades[c.unidad], 7);
    EXPECT_EQ(t.Texto, c.texto);
    EXPECT_EQ(t.Estado, c.estado);
  }
}

TEST(Reglas_Medida, TextoAcotadoYTextoBER) {
  // Raw bounds are 100 and 1000 with scale 0.01, followed by the text and verdict for below and
  // for above. Inside the range no verdict is given, and 155 * 0.01 = 1.55 is shown as 1.6.
  const Cotas_Texto hum{100, 1000, 0.01, "<1.0", Estado_OK, ">10.0", Estado_KO};
  EXPECT_EQ(Texto_Acotado(99, hum).Texto, "<1.0");
  EXPECT_EQ(Texto_Acotado(99, hum).Estado, Estado_OK);
  EXPECT_EQ(Texto_Acotado(100, hum).Texto, "1.0");
  EXPECT_FALSE(Texto_Acotado(1000, hum).Estado);
  EXPECT_EQ(Texto_Acotado(155, hum).Texto, "1.6");
  EXPECT_EQ(Texto_Acotado(1001, hum).Texto, ">10.0");

  // The cases fit a lowest shown rate of 1.0E-6 (below it "<1.0E-6" with OK) and a highest of
  // 1.0E-2 (above it the given text with KO). Mantissas count tenths and are not normalised, so
  // {5, 255} prints as 25.5E-5.
  const Cortes_BER cortes{6, 2, 10, ">1.0E-2"};
  struct {
    int exponente, mantisa;
    const char* texto;
    std::optional<int> estado;
  } casos[] = {
      {6, 9, "<1.0E-6", Estado_OK},  {6, 10, "1.0E-6", {}},   {7, 99, "<1.0E-6", Estado_OK},
      {2, 10, "1.0E-2", {}},         {2, 11, ">1.0E-2", Estado_KO}, {1, 5, ">1.0E-2", Estado_KO},
      {0, 0, ">1.0E-2", Estado_KO},  {5, 255, "25.5E-5", {}}, {3, 35, "3.5E-3", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.mantisa << "E-" << c.exponente);
    const Texto_Cota t = Texto_BER({c.exponente, c.mantisa}, cortes);
    EXPECT_EQ(t.Texto, c.texto);
    EXPECT_EQ(t.Estado, c.estado);
  }
  // The general number form drops a zero decimal.
  const Cortes_BER general{8, 4, 50, ">5.0E-4", true};
  EXPECT_EQ(Texto_BER({5, 30}, general).Texto, "3E-5");
  EXPECT_EQ(Texto_BER({5, 25}, general).Texto, "2.5E-5");
}

// Each verdict rule at and beside each limit.
TEST(Reglas_Medida, VeredictosEnCadaLimite) {
  // OK runs from 600 to 800, KO lies outside 570 to 830, and WARNING is in between.
  // Veredicto_Cuatro counts each limit as inside its band. The half-open rule treats the upper
  // limits as outside, so 800 is WARNING and 830 is KO.
  const Limites_Cuatro cuatro{600, 800, 570, 830};
  const Limites_Dos dos{250, 200};
  struct {
    const char* regla;
    int (*veredicto)(int64_t, const Limites_Cuatro&);
    int64_t v;
    int esperado;
  } casos4[] = {
      {"cuatro", Veredicto_Cuatro, 569, Estado_KO},        {"cuatro", Veredicto_Cuatro, 570, Estado_WARNING},
      {"cuatro", Veredicto_Cuatro, 599, Estado_WARNING},   {"cuatro", Veredicto_Cuatro, 600, Estado_OK},
      {"cuatro", Veredicto_Cuatro, 800, Estado_OK},        {"cuatro", Veredicto_Cuatro, 801, Estado_WARNING},
      {"cuatro", Veredicto_Cuatro, 830, Estado_WARNING},   {"cuatro", Veredicto_Cuatro, 831, Estado_KO},
      {"semiabierto", Veredicto_Cuatro_Semiabierto, 569, Estado_KO},
      {"semiabierto", Veredicto_Cuatro_Semiabierto, 570, Estado_WARNING},
      {"semiabierto", Veredicto_Cuatro_Semiabierto, 600, Estado_OK},
      {"semiabierto", Veredicto_Cuatro_Semiabierto, 799, Estado_OK},
      {"semiabierto", Veredicto_Cuatro_Semiabierto, 800, Estado_WARNING},
      {"semiabierto", Veredicto_Cuatro_Semiabierto, 830, Estado_KO},
      {"ok primero", Veredicto_Cuatro_OK_Primero, 700, Estado_OK},
      {"ok primero", Veredicto_Cuatro_OK_Primero, 831, Estado_KO},
      {"ok primero", Veredicto_Cuatro_OK_Primero, 820, Estado_WARNING},
  };
  for (const auto& c : casos4) {
    SCOPED_TRACE(testing::Message() << c.regla << " " << c.v);
    EXPECT_EQ(c.veredicto(c.v, cuatro), c.esperado);
  }
  // Limits out of order: the OK window first decides before the KO band.
  EXPECT_EQ(Veredicto_Cuatro_OK_Primero(500, {400, 600, 450, 550}), Estado_OK);
  EXPECT_EQ(Veredicto_Cuatro(500, {400, 600, 450, 550}), Estado_OK);
  EXPECT_EQ(Veredicto_Cuatro_OK_Primero(420, {400, 600, 450, 550}), Estado_OK);
  // 420 is inside the OK window 400-600 but below the KO band's lower limit of 450. The OK-first
  // rule therefore gives OK, while Veredicto_Cuatro gives KO.
  EXPECT_EQ(Veredicto_Cuatro(420, {400, 600, 450, 550}), Estado_KO);

  struct {
    const char* regla;
    int (*veredicto)(int64_t, const Limites_Dos&);
    int64_t v;
    int esperado;
  } casos2[] = {
      {"dos", Veredicto_Dos, 250, Estado_OK},           {"dos", Veredicto_Dos, 249, Estado_WARNING},
      {"dos", Veredicto_Dos, 200, Estado_WARNING},      {"dos", Veredicto_Dos, 199, Estado_KO},
      {"estricto", Veredicto_Dos_Estricto, 251, Estado_OK},
      {"estricto", Veredicto_Dos_Estricto, 250, Estado_WARNING},
      {"estricto", Veredicto_Dos_Estricto, 199, Estado_KO},
  };
  for (const auto& c : casos2) {
    SCOPED_TRACE(testing::Message() << c.regla << " " << c.v);
    EXPECT_EQ(c.veredicto(c.v, dos), c.esperado);
  }
  // Lower is better, on the magnitudes of limits stored negative.
  const Limites_Dos optica{-15, -20};
  EXPECT_EQ(Veredicto_Menor_Mejor(15, optica), Estado_OK);
  EXPECT_EQ(Veredicto_Menor_Mejor(16, optica), Estado_WARNING);
  EXPECT_EQ(Veredicto_Menor_Mejor(19, optica), Estado_WARNING);
  EXPECT_EQ(Veredicto_Menor_Mejor(20, optica), Estado_KO);
  const Limites_Dos hum{100, 120};
  EXPECT_EQ(Veredicto_Menor_Mejor_Estricto(99, hum), Estado_OK);
  EXPECT_EQ(Veredicto_Menor_Mejor_Estricto(100, hum), Estado_WARNING);
  EXPECT_EQ(Veredicto_Menor_Mejor_Estricto(120, hum), Estado_WARNING);
  EXPECT_EQ(Veredicto_Menor_Mejor_Estricto(121, hum), Estado_KO);
  // Any stored limit: no overflow at the ends of the 32-bit range.
  EXPECT_EQ(Veredicto_Menor_Mejor(5, {INT32_MIN, INT32_MIN}), Estado_OK);
  // -5 is below an OK limit of 2147483797 and above the KO limit of -2147483648, so the verdict is
  // WARNING.
  EXPECT_EQ(Veredicto_Dos(-5, {int64_t{INT32_MAX} + 150, INT32_MIN}), Estado_WARNING);
}

TEST(Reglas_Medida, VeredictoBERConCodigosDeLimite) {
  struct {
    int exponente, mantisa;
    int esperado;
  } casos[] = {
      {5, 10, Estado_OK},       // 1.0E-5
      {4, 20, Estado_OK},       // 2.0E-4, equal to the OK limit
      {4, 30, Estado_WARNING},  // 3.0E-4
      {3, 10, Estado_WARNING},  // 1.0E-3, equal to the KO limit
      {3, 11, Estado_KO},       // 1.1E-3
      {2, 20, Estado_KO},       // 2.0E-2
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.mantisa << "E-" << c.exponente);
    // Codes 420 and 310 read as 2.0E-4 and 1.0E-3. A rate equal to a limit takes the better
    // verdict.
    EXPECT_EQ(Veredicto_BER({c.exponente, c.mantisa}, 420, 310), c.esperado);
  }
}

// A code outside 110..999 is read as the limit editors show it and never fails: 0 (a fresh
// install) is 0.0E-0, so every rate is within it; 999 is 9.9E-9.
TEST(Reglas_Medida, CodigosBERFueraDeRango) {
  struct {
    int32_t codigo;
    int exponente, mantisa;
  } lecturas[] = {{0, 0, 0}, {999, 9, 99}, {7, 7, 0}, {35, 3, 5}, {1050, 1, 5}, {-350, 0, 0}};
  for (const auto& l : lecturas) {
    SCOPED_TRACE(l.codigo);
    // Every case fits reading the code's decimal digits: the first is the exponent, the next two
    // are the mantissa, a missing digit counts as 0, and a negative code gives 0.0E-0. So 35 is
    // 0.5E-3 and 1050 is 0.5E-1.
    EXPECT_EQ(Tasa_Codigo_BER(l.codigo).Exponente, l.exponente);
    EXPECT_EQ(Tasa_Codigo_BER(l.codigo).Mantisa, l.mantisa);
  }
  EXPECT_EQ(Veredicto_BER({1, 99}, 0, 0), Estado_OK);
  EXPECT_EQ(Veredicto_BER({0, 1}, 0, 0), Estado_KO);
  EXPECT_EQ(Veredicto_BER({9, 99}, 999, 999), Estado_OK);
  EXPECT_EQ(Veredicto_BER({8, 10}, 999, 999), Estado_KO);
  // Mantissa 100 at exponent 9 is 1.0E-8. That equals the KO code 810, so it is not KO, but it is
  // above the OK code 999 (9.9E-9), so it is WARNING.
  EXPECT_EQ(Veredicto_BER({9, 100}, 999, 810), Estado_WARNING);
}

TEST(Reglas_Medida, VeredictoDeTextoBER) {
  struct {
    const char* texto;
    int esperado;
  } casos[] = {
      {"<1.0E-8", Estado_OK},  {">1.0E-3", Estado_KO},  {"2.5E-8", Estado_OK},
      {"2.5E-6", Estado_OK},   {"5.0E-6", Estado_WARNING}, {"1.0E-5", Estado_WARNING},
      {"2.5E-5", Estado_KO},   {"-", Estado_KO},        {"", Estado_KO},
      {"2.5E-", Estado_KO},    {"25E-68", Estado_KO},   {"a.bE-c", Estado_KO},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    // "2.5E-6" equals the OK limit and stays OK, and "1.0E-5" equals the KO limit and is WARNING.
    // Any text not read as a rate, from "-" and "" to "25E-68", is KO.
    EXPECT_EQ(Veredicto_Texto_BER(c.texto, 625, 510), c.esperado);  // 2.5E-6, 1.0E-5
  }
}

TEST(Reglas_Medida, ConmutadoresDeFirmware) {
  struct {
    const char* modelo;
    const char* firmware;
    bool offsets, potencia;
  } casos[] = {
      {"Q9X", "1.84.99999", false, false}, {"Q9X", "1.85.00000", true, false},
      {"Q9X", "1.87.00000", true, false},  {"Q9X", "1.87.00001", true, true},
      {"Q9X", "2.00.00000", true, true},   {"Q7X", "2.00.00000", false, false},
      {"Q7X Q9X", "2.00.00000", false, false}, {"WKZ610", "2.00.00000", false, false},
      {"Q9X", "1.8a.00001", false, false}, {"Q9X", "1.87.0000", false, false},
      {"Q9X", "", false, false},           {"Q9X", "1x87x00001", true, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.modelo << " " << c.firmware);
    // Only the exact model text "Q9X" turns either switch on. Offsets start at 1.85.00000, and the
    // new optical power starts only after 1.87.00000. A letter inside a number, or a short or
    // empty text, gives false, while "1x87x00001" shows that the separators are not checked.
    EXPECT_EQ(VersionFirmNuevosOffsets(c.modelo, c.firmware), c.offsets);
    EXPECT_EQ(VersionNuevaPotOptica(c.modelo, c.firmware), c.potencia);
  }
}

}  // namespace
