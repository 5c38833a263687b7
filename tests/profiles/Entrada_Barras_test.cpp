/*
 * Checks how a limit typed on a bar is read and applied: the key filter judges the whole text plus
 * the next key, Valor_Carga turns an edit's text into the stored integer when a bar is loaded, and
 * Modificar_Texto moves one marker of a five-zone or three-zone bar and returns the text its edit
 * should show. Each table of cases runs under SCOPED_TRACE; five-zone bars all start from Nivel,
 * three-zone bars from Cargar_Barra, and every applied text is checked through the returned
 * Cambio_Marca together with the marker's row and value.
 */
#include "Entrada_Barras.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Estructurasdatos.h"

namespace {

// The three display units, as the offsets passed to Valor_Carga and Modificar_Texto; the stored
// values stay in tenths of dBµV whatever the unit, so "0.0" in dBm loads as 1087 and "-13.0" in
// dBmV as 470.
const double dBuV = Offset_Unidades[0], dBmV = Offset_Unidades[1], dBm = Offset_Unidades[2];

// An empty edit takes only a digit or a minus; a comma passes as a point, so what reaches the edit
// is the returned character, not the key pressed.
TEST(Entrada_Barras, FiltroDeTeclasJuzgaElTextoEntero) {
  // Enter and Backspace are passed as the plain control characters the filter compares against.
  const char Intro = Tecla_Intro, Retroceso = Tecla_Retroceso;
  struct {
    const char* texto;
    char tecla;
    std::optional<char> pasa;
  } casos[] = {
      {"", '5', '5'},         {"", '-', '-'},          {"", Intro, std::nullopt},  // nothing applied yet
      {"", Retroceso, std::nullopt}, {"", '.', std::nullopt}, {"", ',', std::nullopt},
      {"", 'a', std::nullopt},
      {"4", '.', '.'},        {"4", ',', '.'},         {"4", Intro, Intro},  {"-", '7', '7'},
      {"-", '-', std::nullopt}, {"4", 'e', std::nullopt},
      {"47", ',', '.'},       {"47", '1', '1'},        {"47", '-', std::nullopt}, {"475", Retroceso, Retroceso},
      {"47.", '5', '5'},      {"47.", '.', std::nullopt}, {"-.", '5', '5'},
      // One digit after the point: only Backspace and Enter, even with the text selected.
      {"47.5", '3', std::nullopt}, {"47.5", Retroceso, Retroceso}, {"47.5", Intro, Intro},
      {"47.5", '-', std::nullopt}, {"47.5", ',', std::nullopt},
      // A longer fraction (a text the program wrote) takes digits again.
      {"4.75", '1', '1'},
  };
  // The trace shows the key as a number because Enter and Backspace do not print.
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string("\"") + c.texto + "\" + " + std::to_string(int(c.tecla)));
    EXPECT_EQ(Filtrar_Tecla(c.texto, c.tecla), c.pasa);
  }
}

// Loading reads a text into the bar's integer: levels subtract nothing in dBµV, V/A ignores the
// offset, C/N keeps tenths with the rest truncated ("4.99" is 49), HUM keeps hundredths ("2.1" is
// 210) and BER texts become codes; a text that is no number gives nullopt.
TEST(Entrada_Barras, ValorDeUnTextoAlCargarLaBarra) {
  struct {
    Clase_Barra clase;
    double offset;
    const char* texto;
    std::optional<int32_t> valor;
  } casos[] = {
      {Clase_Barra::Cinco_Nivel, dBm, "-61.8", 469}, {Clase_Barra::Cinco_Nivel, dBm, "-61.7", 470},
      {Clase_Barra::Cinco_Nivel, dBm, "-108.7", 0},  {Clase_Barra::Cinco_Nivel, dBm, "0.0", 1087},
      {Clase_Barra::Cinco_Nivel, dBmV, "-13.0", 470},
      {Clase_Barra::Cinco_Nivel, dBmV, "-79.7", -197},  // read exactly: -19.7 dBµV
      {Clase_Barra::Cinco_Nivel, dBuV, "-20.0", -200},  {Clase_Barra::Cinco_Nivel, dBuV, "130.0", 1300},
      {Clase_Barra::Cinco_Relacion, dBm, "8", 80},      // V/A takes no unit offset
      {Clase_Barra::Tres, dBm, "4.3", 43},              {Clase_Barra::Tres, 0, "4.99", 49},
      {Clase_Barra::Tres, 0, "-1.5", -15},
      {Clase_Barra::Tres_HUM, 0, "2.0", 200},           {Clase_Barra::Tres_HUM, 0, "2.1", 210},
      {Clase_Barra::Tres_HUM, 0, "4.7", 470},           {Clase_Barra::Tres_HUM, 0, "1.2", 120},
      {Clase_Barra::Tres_BER, 0, "5.0E-3", 350},        {Clase_Barra::Tres_BER, 0, "0.5E-3", 35},
      {Clase_Barra::Tres, 0, "-", std::nullopt},        {Clase_Barra::Cinco_Nivel, 0, "-.", std::nullopt},
      {Clase_Barra::Tres_BER, 0, "", std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(Valor_Carga(c.clase, c.texto, c.offset), c.valor);
  }
}

// Markers 1 to 4 hold KO_MAX 800, OK_MAX 750, OK_MIN 570 and KO_MIN 470, on a bar from -20.0 to
// 130.0 dBµV unless the caller gives other ends.
Tipo_Barra_Cinco Nivel(int32_t minimo = -200, int32_t maximo = 1300) {
  Tipo_Barra_Cinco r{};
  Cargar_Barra_Cinco(r, 800, 750, 570, 470, minimo, maximo);
  return r;
}

// A typed limit moved marker c.k to c.fila with the value c.valor, and its edit shows c.queda.
template <typename R, typename Caso>
void Espera_Cambio(const Cambio_Marca& cambio, bool al_frente, const R& r, const Caso& c) {
  // Movida says a marker was set; Al_Frente is expected true for five-zone bars and false for
  // three-zone ones.
  EXPECT_TRUE(cambio.Movida);
  EXPECT_EQ(cambio.Al_Frente, al_frente);
  EXPECT_EQ(cambio.Texto, c.queda);
  EXPECT_EQ(Top_Marca(r, c.k), c.fila);
  EXPECT_DOUBLE_EQ(Valor_Marca(r, c.k), c.valor);
}

// Rows run from 0 at Maximo to 200 at Minimo, as the rows 0 for 1300 and 200 for -200 show; a
// typed value is held between its neighbours and the bar's ends, and the edit then shows the value
// kept, e.g. 85 typed as OK_MAX becomes KO_MAX's 80.0.
TEST(Entrada_Barras, LimiteEscritoEnUnaBarraDeCincoZonas) {
  struct {
    const char* caso;
    Clase_Barra clase;
    double offset;
    int k;
    const char* texto;
    const char* queda;
    int fila;
    double valor;
  } casos[] = {
      {"OK_MAX above KO_MAX takes its value", Clase_Barra::Cinco_Nivel, dBuV, 2, "85", "80.0", 66, 800},
      {"KO_MAX above the bar", Clase_Barra::Cinco_Nivel, dBuV, 1, "140", "130.0", 0, 1300},
      {"OK_MIN inside", Clase_Barra::Cinco_Nivel, dBuV, 3, "50", "50.0", 106, 500},
      {"KO_MIN below the bar", Clase_Barra::Cinco_Nivel, dBuV, 4, "-25", "-20.0", 200, -200},
      {"KO_MIN above OK_MIN", Clase_Barra::Cinco_Nivel, dBuV, 4, "60", "57.0", 97, 570},
      {"an empty KO_MIN is 0", Clase_Barra::Cinco_Nivel, dBuV, 4, "", "0.0", 173, 0},
      {"a blank KO_MIN is 0", Clase_Barra::Cinco_Nivel, dBuV, 4, "  ", "0.0", 173, 0},
      {"dBm keeps the half tenth", Clase_Barra::Cinco_Nivel, dBm, 3, "-61.3", "-61.3", 110, 474.5},
      {"dBmV", Clase_Barra::Cinco_Nivel, dBmV, 2, "15", "15.0", 73, 750},
      {"V/A in any unit", Clase_Barra::Cinco_Relacion, dBm, 4, "8", "8.0", 162, 80},
      {"a value equal to its neighbour stays", Clase_Barra::Cinco_Nivel, dBuV, 2, "80.0", "80.0", 66, 800},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // A fresh bar for each case, so one case's marker never limits the next.
    Tipo_Barra_Cinco r = Nivel();
    Espera_Cambio(Modificar_Texto(r, c.clase, c.k, c.texto, c.offset), true, r, c);
  }
}

// Marker 1 is OK and marker 2 is KO; for BER the ends are codes, with minimo the best end (610,
// shown as 1.0E-6) and maximo the worst, so "better" clamps toward minimo.
TEST(Entrada_Barras, LimiteEscritoEnUnaBarraDeTresZonas) {
  struct {
    const char* caso;
    Clase_Barra clase;
    int32_t ok, ko, minimo, maximo;
    int k;
    const char* texto;
    const char* queda;
    int fila;
    double valor;
  } casos[] = {
      {"C/N: OK below KO takes KO's value", Clase_Barra::Tres, 430, 350, 10, 520, 1, "30", "35.0", 66, 350},
      {"C/N: KO above OK takes OK's value", Clase_Barra::Tres, 430, 350, 10, 520, 2, "60", "43.0", 35, 430},
      {"C/N: OK above the bar", Clase_Barra::Tres, 430, 350, 10, 520, 1, "55", "52.0", 0, 520},
      {"C/N: truncated, not rounded", Clase_Barra::Tres, 430, 10, 10, 520, 2, "4.99", "4.9", 184, 49},
      {"link margin: KO below the bar", Clase_Barra::Tres, 60, 20, -10, 100, 2, "-1.5", "-1.0", 199, -10},
      {"HUM: KO above the bar goes to row 2", Clase_Barra::Tres_HUM, 200, 500, 100, 1000, 2, "12", "10.0", 2, 1000},
      {"HUM: OK above KO", Clase_Barra::Tres_HUM, 200, 500, 100, 1000, 1, "6", "5.0", 111, 500},
      {"HUM: 2.1 is 210 and the text stays", Clase_Barra::Tres_HUM, 200, 500, 100, 1000, 1, "2.1", "2.1", 175, 210},
      {"HUM: 4.7 is 470", Clase_Barra::Tres_HUM, 200, 500, 100, 1000, 2, "4.7", "4.7", 117, 470},
      {"HUM: OK below the bar", Clase_Barra::Tres_HUM, 200, 500, 100, 1000, 1, "0.5", "1.0", 200, 100},
      {"C-BER: a KO better than OK", Clase_Barra::Tres_BER, 450, 350, 610, 299, 2, "1.0E-4", "5.0E-4", 91, 450},
      {"C-BER: an OK beyond the bottom", Clase_Barra::Tres_BER, 450, 350, 610, 299, 1, "1.0E-7", "1.0E-6", 200, 610},
      {"C-BER: inside, the text stays", Clase_Barra::Tres_BER, 450, 350, 610, 299, 2, "2.0E-3", "2.0E-3", 67, 320},
      {"C-BER DVB-S: a KO beyond the top", Clase_Barra::Tres_BER, 450, 350, 610, 210, 2, "5.0E-2", "1.0E-2", 2, 210},
      {"C-BER: a BER of 0 as OK is the best end", Clase_Barra::Tres_BER, 450, 350, 610, 299, 1, "0.0E-3", "1.0E-6", 200, 610},
      {"C-BER: a BER of 0 as KO takes OK's value", Clase_Barra::Tres_BER, 450, 350, 610, 299, 2, "0.0E-3", "5.0E-4", 91, 450},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Zeroed first so that fields Cargar_Barra leaves alone compare the same in every case.
    Tipo_Barra_Tres r{};
    Cargar_Barra(r, c.clase, c.ok, c.ko, c.minimo, c.maximo);
    Espera_Cambio(Modificar_Texto(r, c.clase, c.k, c.texto), false, r, c);
  }
}

// "-", "-." and "." get through the key filter; applied, they give back the bar's value and
// leave the bar as it was.
TEST(Entrada_Barras, UnTextoQueNoEsNumeroRecuperaElValorDeLaBarra) {
  // "4-" and "abc" never pass the key filter but can still reach the edit by other means, so they
  // are tried here as well.
  for (const char* texto : {"-", "-.", ".", "4-", "abc"}) {
    SCOPED_TRACE(texto);
    {
      // Kept whole to compare byte for byte afterwards: a text that is no number must leave every
      // field of the bar as loaded.
      Tipo_Barra_Cinco r = Nivel(), antes = r;
      Cambio_Marca c = Modificar_Texto(r, Clase_Barra::Cinco_Nivel, 2, texto, dBm);
      EXPECT_FALSE(c.Movida);
      EXPECT_EQ(c.Texto, "-33.7");  // 75.0 dBµV in dBm: the text that saves as 750 again
      EXPECT_EQ(std::memcmp(&r, &antes, sizeof r), 0);
    }
    struct {
      Clase_Barra clase;
      int32_t ok, ko, minimo, maximo;
      const char* queda;
    } barras[] = {
        {Clase_Barra::Tres, 430, 350, 10, 520, "43.0"},
        {Clase_Barra::Tres_HUM, 200, 500, 100, 1000, "2.0"},
        {Clase_Barra::Tres_BER, 450, 350, 610, 299, "5.0E-4"},
    };
    // Each three-zone kind gives back marker 1's value in its own format: tenths, hundredths of
    // HUM or a BER text.
    for (const auto& b : barras) {
      Tipo_Barra_Tres r{};
      Cargar_Barra(r, b.clase, b.ok, b.ko, b.minimo, b.maximo);
      // Only marker 1's row and value are compared afterwards, since marker 1 is the one the text
      // was applied to.
      const Tipo_Barra_Tres antes = r;
      Cambio_Marca c = Modificar_Texto(r, b.clase, 1, texto);
      EXPECT_FALSE(c.Movida);
      EXPECT_EQ(c.Texto, b.queda);
      EXPECT_EQ(r.Top_Marca1, antes.Top_Marca1);
      EXPECT_EQ(r.Valor_Marca1, antes.Valor_Marca1);
    }
  }
}

// Whatever is typed into whichever marker, Minimo ≤ KO_MIN ≤ OK_MIN ≤ OK_MAX ≤ KO_MAX ≤ Maximo
// still holds, and the Tops follow the same order.
TEST(Entrada_Barras, LosLimitesEscritosQuedanEnOrden) {
  // Values from -40.0 to 150.0 in steps of 3.7 overrun both ends of both bars.
  Tipo_Barra_Cinco r = Nivel();
  Tipo_Barra_Tres t{};
  Cargar_Barra_Tres(t, 430, 350, 10, 520);
  int paso = 0;
  for (int decimas = -400; decimas <= 1500; decimas += 37) {
    // Integer division drops the sign of values between -0.9 and -0.1; -363 gives "-36.3" through
    // this line alone.
    const std::string texto = std::to_string(decimas / 10) + "." + std::to_string(std::abs(decimas % 10));
    // Puts back the minus that the division lost for a value above -1.0.
    const std::string con_signo = decimas < 0 && decimas > -10 ? "-" + texto : texto;
    for (int k = 1; k <= 4; ++k, ++paso) {
      Modificar_Texto(r, Clase_Barra::Cinco_Nivel, 1 + (paso * 3 + k) % 4, con_signo, dBmV);
      // Values descend from marker 1 to marker 4 and stay within the bar's ends after every single
      // entry, not only at the end of a round.
      ASSERT_TRUE(r.Maximo >= r.Valor_Marca1 && r.Valor_Marca1 >= r.Valor_Marca2 &&
                  r.Valor_Marca2 >= r.Valor_Marca3 && r.Valor_Marca3 >= r.Valor_Marca4 &&
                  r.Valor_Marca4 >= r.Minimo)
          << con_signo;
      // Rows ascend from marker 1 to marker 4 within 0 and 200, matching the descending values.
      ASSERT_TRUE(0 <= r.Top_Marca1 && r.Top_Marca1 <= r.Top_Marca2 && r.Top_Marca2 <= r.Top_Marca3 &&
                  r.Top_Marca3 <= r.Top_Marca4 && r.Top_Marca4 <= 200)
          << con_signo;
    }
    // The three-zone bar must keep OK at or above KO within its ends whatever is typed.
    Modificar_Texto(t, Clase_Barra::Tres, 1 + paso % 2, con_signo);
    ASSERT_TRUE(t.Maximo >= t.Valor_Marca1 && t.Valor_Marca1 >= t.Valor_Marca2 && t.Valor_Marca2 >= t.Minimo)
        << con_signo;
  }
}

}  // namespace
