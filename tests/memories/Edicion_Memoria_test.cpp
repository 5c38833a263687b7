// The editor's rules that need no window: the key filters of its entries and the low-band bit.
#include "Edicion_Memoria.h"

#include <gtest/gtest.h>

#include "Teclas.h"

// Each case types `tecla` into an entry already holding `texto`, with two decimals allowed, and
// expects the key that passes or 0 for a dropped one.
TEST(Edicion_Memoria, FiltroDeTeclasDeLasEntradas) {
  struct Caso {
    const char* texto;
    char tecla;
    char resultado;
  };
  // Traced from the cases: a digit passes, a point or comma passes only after a digit and only
  // once, and a comma comes back as a point. A third decimal is dropped ("474.25" + '1'), and
  // blank, minus and letters are dropped. Backspace (8) and Enter (13) pass, except backspace on
  // an empty entry.
  const Caso decimal[] = {
      {"", '4', '4'},        {"", '.', 0},           {"", 8, 0},             {"4", '.', '.'},
      {"4", ',', '.'},       {"4", 8, 8},            {"4", 13, 13},          {"4", 'a', 0},
      {"47", '4', '4'},      {"474", '.', '.'},      {"474.", '.', 0},       {"474.", ',', 0},
      {"474.2", '5', '5'},   {"474.25", '1', 0},     {"474.25", 8, 8},       {"474.25", 13, 13},
      {"474.2", ' ', 0},     {"474", '-', 0},
  };
  for (const Caso& c : decimal) {
    SCOPED_TRACE(std::string(c.texto) + " + " + std::to_string(int(c.tecla)));
    EXPECT_EQ(Filtrar_Tecla_Decimal(c.texto, c.tecla, 2), c.resultado);
  }
  // Over the printable ASCII range only digits and the blank pass.
  for (char c = 32; c < 127; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(Filtrar_Tecla_Simbolos(c), (c >= '0' && c <= '9') || c == ' ' ? c : 0);
  }
  // Backspace passes but Enter is dropped, unlike in the decimal filter above.
  EXPECT_EQ(Filtrar_Tecla_Simbolos(8), 8);
  EXPECT_EQ(Filtrar_Tecla_Simbolos(13), 0);
}

// Frequencies are in kHz, so the two calls sit just below and exactly at 11700 MHz. Codes 1, 2 and
// 7 set the bit on both sides, code 6 only below, and 0, 3, 4 and 5 never.
TEST(Edicion_Memoria, BitDeBandaBajaPorAlimentacion) {
  // Powering code: the bit below and at 11700 MHz.
  const bool esperado[8][2] = {{false, false}, {true, true},   {true, true},   {false, false},
                               {false, false}, {false, false}, {true, false},  {true, true}};
  for (int codigo = 0; codigo < 8; ++codigo) {
    SCOPED_TRACE(codigo);
    EXPECT_EQ(Bit_Banda_Baja(codigo, 11699999), esperado[codigo][0]);
    EXPECT_EQ(Bit_Banda_Baja(codigo, 11700000), esperado[codigo][1]);
  }
}
