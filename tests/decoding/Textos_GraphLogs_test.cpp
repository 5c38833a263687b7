// The eight measurement texts of every graph kind, built from settings blocks laid out byte by
// byte, and what the three modes do to the window's controls through a recording output.
#include <gtest/gtest.h>

#include <map>

#include "Decodificador_GraphLogs.h"
#include "Globales.h"
#include "Limites_Prueba.h"
#include "Salida_Grabada.h"
#include "apoyo_planes.h"

namespace {

// A settings block written by offset.
struct Bloque {
  // The block is value-initialised, so every byte a case does not write is 0, and several cases
  // rely on that for their types, lock bytes and marker bytes.
  Bloque_Grafica b{};
  Bloque& Byte(int k, int v) {
    b[k] = static_cast<uint8_t>(v);
    return *this;
  }
  // Words are written little-endian, low byte at k and high byte at k + 1. Masking keeps the low
  // 16 bits of a negative v, so -100 is written as 0xFF9C and -2 as 0xFFFE.
  Bloque& Palabra(int k, int v) {
    b[k] = static_cast<uint8_t>(v & 0xFF);
    b[k + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    return *this;
  }
  // Entry i (0-3): type byte at 12 + 3i, word at 13 + 3i.
  Bloque& Entrada(int i, int tipo, int palabra) {
    // Entries 0 to 3 fill bytes 12 to 23, with no gap between them.
    Byte(12 + 3 * i, tipo);
    return Palabra(13 + 3 * i, palabra);
  }
  // Words A-D of the four entries, type bytes left alone.
  Bloque& Palabras(int a, int b_, int c, int d) {
    // Words A-D sit at 13, 16, 19 and 22. So the low byte of A is byte 13, and B covers bytes 16
    // and 17, the lock bytes the digital, constellation and echo cases turn on and off.
    return Palabra(13, a).Palabra(16, b_).Palabra(19, c).Palabra(22, d);
  }
  // The span word counts tenths of a MHz: 80 is 8.0 MHz, 49 is 4.9, 400 is 40.0 and 600 is 60.0.
  Bloque& Span(int decimas_mhz) { return Palabra(0, decimas_mhz); }
};

// The exponent goes in the low byte and the mantissa in the high one, so Ber(5, 20) is 0x1405. Put
// in word A, the exponent lands on lock byte 13, which is why Ber(0, m) is how the cases build a
// "without lock" block.
constexpr int Ber(int exponente, int mantisa) { return mantisa * 256 + exponente; }

// These values are passed as ColocarTextos's indicator byte. The two digital sets share bit 0x10
// and the two terrestrial ones share bit 0x08.
constexpr uint8_t Analogico_Terrestre = 0x08, Analogico_Satelite = 0x00, Digital_Terrestre = 0x18,
                  Digital_Satelite = 0x10;

// The decoder at the test limits' profile, dBuV, a Q7X, without optical power; the verdict-picture
// rectangles of the page set.
struct Entorno_Textos {
  Salida_Grabada salida;
  Imagenes_Veredicto imagenes = Imagenes_Prueba();
  Tipo_Limites limites = Limites_Prueba();
  // The decoder is built on references to the three members above. Members are initialised in
  // declaration order, so those three must stay declared before it.
  TDecodificador_GraphLogs d{salida, imagenes, limites};
  // Indice_Unidades is a global. Its value is saved here and put back by the destructor, so a test
  // that switches units leaves later tests at the unit they expect.
  int unidades_antes = Indice_Unidades;

  Entorno_Textos() {
    d.Contexto.Indice_Perfil = Perfil_Prueba;
    // A Q7X matches neither firmware switch, so the optical word uses the older encoding unless a
    // case changes the model.
    d.Contexto.Modelo = "Q7X";
    d.Contexto.Firmware = "1.90.00000";
    // Rectangle k - 1 belongs to picture slot k, for slots 1 to 5. The ImprimeImagen test draws
    // slot 4 at 200,20,225,45 and slot 2 at 10,60,35,85.
    d.Contexto.Rectangulos_Iconos = {Rectangulo_Icono{10, 20, 35, 45}, {10, 60, 35, 85},
                                     {10, 100, 35, 125}, {200, 20, 225, 45}, {200, 60, 225, 85}};
    // Unit 0 is the one whose level texts end in dBuV.
    Indice_Unidades = 0;
  }
  ~Entorno_Textos() { Indice_Unidades = unidades_antes; }

  // ColocarTextos with the window showing this same graph.
  Textos_Grafica Colocar(int modo, int clase, uint8_t indicadores, const Bloque& b, int dibujar = 0,
                         Textos_Grafica textos = {}) {
    // ConfigurarTextos reads the graph's kind and byte 10 from the context rather than from the
    // block. Setting them from the block being decoded makes the window show this same graph.
    d.Contexto.Clase_Grafica_Actual = static_cast<uint8_t>(clase);
    d.Contexto.Byte10_Grafica_Actual = b.b[10];
    // Calls from earlier Colocar calls are dropped, so each check sees only this call's output.
    salida.Llamadas.clear();
    // ColocarTextos fills textos in place. Fields it does not touch keep what the caller passed,
    // which TextosNoTocadosQuedanComoVinieron depends on.
    d.ColocarTextos(modo, textos, static_cast<uint8_t>(clase), indicadores, b.b, dibujar);
    return textos;
  }
};

struct Caso_Textos {
  const char* nombre;
  int clase;
  uint8_t indicadores;
  Bloque bloque;
  Textos_Grafica esperados;
};

// Each case gets a fresh environment, so the context, the recorded calls and the unit global all
// start over. The default mode 1 is the one that makes no row or picture settings.
void Comprobar(std::initializer_list<Caso_Textos> casos, int modo = 1) {
  for (const Caso_Textos& c : casos) {
    SCOPED_TRACE(c.nombre);
    Entorno_Textos e;
    EXPECT_EQ(e.Colocar(modo, c.clase, c.indicadores, c.bloque), c.esperados);
  }
}

// The last visibility and colour each control was given, as "Visible X" -> "1" and
// "Color X" -> "00F0CAA6".
std::map<std::string, std::string> Estado_Final(const Salida_Grabada& s) {
  std::map<std::string, std::string> r;
  for (const std::string& l : s.Llamadas) {
    // The key is everything before the last space and the value is the word after it. Later lines
    // overwrite earlier ones, so the map ends with each control's last setting; Fuente, Texto,
    // Imagen and Dibujar lines are skipped.
    const size_t espacio = l.rfind(' ');
    if (l.rfind("Visible ", 0) == 0 || l.rfind("Color ", 0) == 0) r[l.substr(0, espacio)] = l.substr(espacio + 1);
  }
  return r;
}

}  // namespace

// ---- Spectrum graphs with measurements -----------------------------------------------------------

// The analogue terrestrial set: level, V/A and C/N found by their entry types, the main row by the
// type of entry 0; a kind-10 spectrum shows its field strength and no values.
TEST(ColocarTextos, AnalogicoTerrestre) {
  // Entry 0 carries the main row's type and word. Entries 1 to 3 give a level of 70.0, a V/A of
  // 12.0 and a C/N of 45.0 whose bit 15 is set, and nothing of that bit shows in the text. Each
  // value comes from the first entry of its type, so with main type 1 the C/N row shows entry 0's
  // 30.0 and not entry 3's 45.0.
  auto at = [](int tipo_principal, int palabra_principal) {
    return Bloque().Span(80).Entrada(0, tipo_principal, palabra_principal).Entrada(1, 0, 700)
        .Entrada(2, 2, 120).Entrada(3, 1, 0x8000 + 450);
  };
  // Worked number: a field strength of 70.0 dBuV/m is 10^(70/20) = 3162 uV/m, shown on the kind-10
  // spectrum as 3.16 mV/m. In the end-mark case V/A and C/N both take word 450, and the V/A shows
  // as ">30.0 dB", its upper bound.
  Comprobar({
      {"level", 0, Analogico_Terrestre, at(0, 580),
       {"Lev.", "V/A", "C/N", "Lev.", "58.0 dBuV", "12.0 dB", "45.0 dB", "58.0 dBuV"}},
      {"C/N", 1, Analogico_Terrestre, at(1, 300),
       {"Lev.", "V/A", "C/N", "C/N", "70.0 dBuV", "12.0 dB", "30.0 dB", "30.0 dB"}},
      {"V/A", 2, Analogico_Terrestre, at(2, 90),
       {"Lev.", "V/A", "C/N", "V/A", "70.0 dBuV", "9.0 dB", "45.0 dB", "9.0 dB"}},
      {"field strength", 0, Analogico_Terrestre, at(13, 700),
       {"Lev.", "V/A", "C/N", "E", "70.0 dBuV", "12.0 dB", "45.0 dB", "70.0 dBuV/m"}},
      {"field strength in linear units", 10, Analogico_Terrestre, at(13, 700),
       {"Lev.", "V/A", "C/N", "E", "---", "---", "---", "3.16 mV/m"}},
      {"no main row", 0, Analogico_Terrestre, at(5, 99),
       {"Lev.", "V/A", "C/N", "", "70.0 dBuV", "12.0 dB", "45.0 dB", ""}},
      {"span below 5 MHz", 0, Analogico_Terrestre, at(0, 580).Span(49),
       {"Lev.", "V/A", "C/N", "Lev.", "58.0 dBuV", "---", "---", "58.0 dBuV"}},
      // The end mark stops the search: its word is taken for every type not met before it.
      {"end mark", 0, Analogico_Terrestre,
       Bloque().Span(80).Entrada(0, 0, 700).Entrada(1, 0xFF, 450).Entrada(2, 2, 120),
       {"Lev.", "V/A", "C/N", "Lev.", "70.0 dBuV", ">30.0 dB", "45.0 dB", "70.0 dBuV"}},
      // Four entries without the type or the end mark: nothing to show.
      {"missing entries", 0, Analogico_Terrestre,
       Bloque().Span(80).Entrada(0, 0, 700).Entrada(1, 5, 1).Entrada(2, 5, 1).Entrada(3, 5, 1),
       {"Lev.", "V/A", "C/N", "Lev.", "70.0 dBuV", "---", "---", "70.0 dBuV"}},
  });
}

TEST(ColocarTextos, AnalogicoSatelite) {
  // Entry 3 is the end mark, so the search stops there. The main row again reads the first entry
  // of its type, which is entry 0 (600 for the level, 140 for the C/N).
  auto as = [](int tipo_principal, int palabra_principal, int span) {
    return Bloque().Span(span).Entrada(0, tipo_principal, palabra_principal).Entrada(1, 0, 650)
        .Entrada(2, 1, 160).Entrada(3, 0xFF, 0);
  };
  // A 50.0 MHz span still gives a C/N, while 40.0 MHz gives the spaced "- - -". That differs from
  // the "---" of a span under 5 MHz, which also fills the empty third value.
  Comprobar({
      {"level", 0, Analogico_Satelite, as(0, 600, 600),
       {"Lev.", "C/N", "", "Lev.", "60.0 dBuV", "16.0 dB", "", "60.0 dBuV"}},
      {"C/N", 1, Analogico_Satelite, as(1, 140, 500),
       {"Lev.", "C/N", "", "C/N", "65.0 dBuV", "14.0 dB", "", "14.0 dB"}},
      // Below 50 MHz of span the C/N cannot be measured.
      {"C/N on a 40 MHz span", 1, Analogico_Satelite, as(1, 140, 400),
       {"Lev.", "C/N", "", "C/N", "65.0 dBuV", "- - -", "", "- - -"}},
      {"4 MHz span", 0, Analogico_Satelite, as(0, 600, 40),
       {"Lev.", "C/N", "", "Lev.", "60.0 dBuV", "---", "---", "60.0 dBuV"}},
  });
}

// Digital sets of two values (power and C/N) by the type of entry 0.
TEST(ColocarTextos, DigitalDosValores) {
  auto dos = [](int codigo, int span) {
    // With type code 1, entry 0 is itself a flagged C/N word of 30.0. Otherwise its word is 600,
    // equal to the power in entry 1, so the main row repeats its row's text either way.
    Bloque b = Bloque().Span(span).Entrada(0, codigo, codigo == 1 ? 0x8000 + 300 : 600);
    return b.Entrada(1, 3, 600).Entrada(2, 1, 0x8000 + 300).Entrada(3, 0xFF, 0);
  };
  // The main row follows entry 0's type: 3 is power, 1 is C/N and 2 gives none. Code 7 on
  // satellite leaves all eight texts empty, hence the {} expected.
  Comprobar({
      {"terrestrial power", 0, Digital_Terrestre, dos(3, 80),
       {"Pwr", "C/N", "", "Pwr", "60.0 dBuV", "30.0 dB", "", "60.0 dBuV"}},
      {"terrestrial C/N", 0, Digital_Terrestre, dos(1, 80),
       {"Pwr", "C/N", "", "C/N", "60.0 dBuV", "30.0 dB", "", "30.0 dB"}},
      {"terrestrial, no main row", 0, Digital_Terrestre, dos(2, 80),
       {"Pwr", "C/N", "", "", "60.0 dBuV", "30.0 dB", "", ""}},
      {"satellite power", 0, Digital_Satelite, dos(3, 600),
       {"Pwr", "C/N", "", "Pwr", "60.0 dBuV", "30.0 dB", "", "60.0 dBuV"}},
      {"satellite C/N", 0, Digital_Satelite, dos(1, 600),
       {"Pwr", "C/N", "", "C/N", "60.0 dBuV", "30.0 dB", "", "30.0 dB"}},
      {"satellite, no main row", 0, Digital_Satelite, dos(2, 600),
       {"Pwr", "C/N", "", "", "60.0 dBuV", "30.0 dB", "", ""}},
      {"satellite C/N on a 40 MHz span", 0, Digital_Satelite, dos(1, 400),
       {"Pwr", "C/N", "", "C/N", "60.0 dBuV", "- - -", "", "- - -"}},
      {"satellite on a 4 MHz span", 0, Digital_Satelite, dos(3, 40),
       {"Pwr", "C/N", "", "Pwr", "60.0 dBuV", "---", "---", "60.0 dBuV"}},
      // A DVB-S2 set gives no texts.
      {"satellite code 7", 0, Digital_Satelite, dos(7, 600), {}},
  });
}

// The four-value sets of each standard: words A-D decoded as their standard says, with the lock
// bytes 13, 16 and 17.
TEST(ColocarTextos, DigitalCuatroValores) {
  auto cuatro = [](int codigo, int a, int b, int c, int d) {
    // Byte 12, entry 0's type, is the standard code, and byte 15 is set to 0xFF. For DVB-T, words
    // A-D are the CBER, MER, power and C/N, so "60.0 dBuV" comes from C = 600 and the main CBER
    // from A.
    return Bloque().Span(80).Palabras(a, b, c, d).Byte(12, codigo).Byte(15, 0xFF);
  };
  // For the T2, S and 8-PSK rates the general form drops the zero decimal (1E-4, 2E-4), while
  // DVB-T, DVB-C, ATSC and DVB-S2 keep it. Without lock, the DVB-C and ATSC rates fall to their
  // upper bound text rather than "Unlock". In DVB-S2 "without lock", B = Ber(4, 0) = 0x0004: byte
  // 17 is 0, so the margin is "Unlock" while the BER still shows 0.0E-4.
  Comprobar({
      {"DVB-T", 0, Digital_Terrestre, cuatro(4, Ber(5, 20), 300, 600, 300),
       {"Pwr", "C/N", "MER", "CBER-T", "60.0 dBuV", "30.0 dB", "30.0 dB", "2.0E-5"}},
      {"DVB-T, code 10", 0, Digital_Terrestre, cuatro(10, Ber(6, 9), 260, 449, 0x8000 + 521),
       {"Pwr", "C/N", "MER", "CBER-T", "44.9 dBuV", ">52.0 dB", "26.0 dB", "<1.0E-6"}},
      {"DVB-C", 0, Digital_Terrestre, cuatro(5, Ber(5, 10), 300, 600, 0x4000 + 400),
       {"Pwr", "C/N", "MER", "CBER", "60.0 dBuV", ">40.0 dB", "30.0 dB", "1.0E-5"}},
      // Lock byte 13 (the low byte of A) 0: the DVB-C MER is "Unlock", without " dB".
      {"DVB-C without lock", 0, Digital_Terrestre, cuatro(5, Ber(0, 10), 300, 600, 300),
       {"Pwr", "C/N", "MER", "CBER", "60.0 dBuV", "30.0 dB", "Unlock", ">1.0E-2"}},
      {"ATSC", 0, Digital_Terrestre, cuatro(11, Ber(6, 25), 250, 600, 300),
       {"Pwr", "C/N", "BER", "SNR-ATSC", "60.0 dBuV", "30.0 dB", "2.5E-6", "25.0 dB"}},
      {"ATSC without lock", 0, Digital_Terrestre, cuatro(11, Ber(0, 25), 250, 600, 300),
       {"Pwr", "C/N", "BER", "SNR-ATSC", "60.0 dBuV", "30.0 dB", ">5.0E-4", "Unlock"}},
      {"DVB-T2", 0, Digital_Terrestre, cuatro(14, Ber(4, 10), 100, 600, 300),
       {"Pwr", "C/N", "BER", "LKM-T2", "60.0 dBuV", "30.0 dB", "1E-4", "10.0 dB"}},
      {"DVB-T2 without lock", 0, Digital_Terrestre, cuatro(14, Ber(0, 10), 100, 600, 300),
       {"Pwr", "C/N", "BER", "LKM-T2", "60.0 dBuV", "30.0 dB", "Unlock", "Unlock"}},
      {"DVB-S", 0, Digital_Satelite, cuatro(6, Ber(4, 20), 150, 600, 120).Span(600),
       {"Pwr", "C/N", "MER", "CBER-S", "60.0 dBuV", "12.0 dB", "15.0 dB", "2E-4"}},
      {"DVB-S without lock", 0, Digital_Satelite, cuatro(6, Ber(0, 20), 150, 600, 120).Span(600),
       {"Pwr", "C/N", "MER", "CBER-S", "60.0 dBuV", "12.0 dB", "Unlock", "Unlock"}},
      // DVB-S2: the link margin's lock byte is 17, the high byte of B.
      {"DVB-S2", 0, Digital_Satelite, cuatro(8, 30, Ber(4, 20), 600, 90).Span(600),
       {"Pwr", "C/N", "BER", "LKM-S2", "60.0 dBuV", "9.0 dB", "2.0E-4", "3.0 dB"}},
      {"DVB-S2 without lock", 0, Digital_Satelite, cuatro(8, 0, Ber(4, 0), 600, 90).Span(600),
       {"Pwr", "C/N", "BER", "LKM-S2", "60.0 dBuV", "9.0 dB", "0.0E-4", "Unlock"}},
      {"8-PSK", 0, Digital_Satelite, cuatro(12, Ber(5, 10), 110, 600, 120).Span(600),
       {"Pwr", "C/N", "BER", "SNR-8PSK", "60.0 dBuV", "12.0 dB", "1E-5", "11.0 dB"}},
      {"8-PSK without lock", 0, Digital_Satelite, cuatro(12, 0, 110, 600, 120).Span(600),
       {"Pwr", "C/N", "BER", "SNR-8PSK", "60.0 dBuV", "12.0 dB", "Unlock", "Unlock"}},
      {"DVB-T on a 4 MHz span", 0, Digital_Terrestre, cuatro(4, Ber(5, 20), 300, 600, 300).Span(40),
       {"Pwr", "C/N", "MER", "CBER-T", "60.0 dBuV", "---", "---", "2.0E-5"}},
      {"DVB-T on a kind-10 spectrum", 10, Digital_Terrestre, cuatro(4, Ber(5, 20), 300, 600, 300),
       {"Pwr", "C/N", "MER", "CBER-T", "---", "---", "---", "2.0E-5"}},
  });
}

// The unit of the values follows the selected level unit; the texts do not depend on the mode.
TEST(ColocarTextos, UnidadYModos) {
  Entorno_Textos e;
  const Bloque b = Bloque().Span(80).Entrada(0, 0, 700).Entrada(1, 2, 120).Entrada(2, 1, 300);
  const Textos_Grafica en_dbuv = e.Colocar(0, 0, Analogico_Terrestre, b);
  // Modes 1 and 2 (the latter with the draw flag) must return the same eight texts as mode 0; only
  // the calls on the output differ.
  EXPECT_EQ(e.Colocar(1, 0, Analogico_Terrestre, b), en_dbuv);
  EXPECT_EQ(e.Colocar(2, 0, Analogico_Terrestre, b, 1), en_dbuv);
  // Unit 2 gives dBm, and the destructor puts the global back. Level 70.0 dBuV becomes 70.0 -
  // 108.75 = -38.75, shown as -38.8 dBm. The C/N, a ratio, stays at 30.0 dB.
  Indice_Unidades = 2;
  const Textos_Grafica en_dbm = e.Colocar(1, 0, Analogico_Terrestre, b);
  EXPECT_EQ(en_dbm.Medida1, "-38.8 dBm");
  EXPECT_EQ(en_dbm.Medida_Principal, "-38.8 dBm");
  EXPECT_EQ(en_dbm.Medida3, "30.0 dB");
}

// ---- Markers -------------------------------------------------------------------------------------

// Marker frequencies from their four bytes (0x80 0x1A 0x06 0x00 is 400 MHz), the marker levels from
// words A to C; the difference row of n = 7; kind 10 reads its field strength from D and a level
// difference from C. Every mode fills the rows the markers have, no more: one for one marker, two
// for two and for their difference.
TEST(ColocarTextos, Marcadores) {
  auto marcas = [](int n, int a) {
    Bloque b;
    // Byte 10 holds n in its high nibble, and every marker block in these tests has 0x0A in the
    // low nibble. D = 600 is used only by kind 10, as its field strength: 60 dBuV/m is 1000 uV/m,
    // shown as "1.00 mV/m".
    b.Byte(10, (n << 4) | 0x0A).Palabras(a, 401, 380, 600);
    b.Byte(24, 0x80).Byte(25, 0x1A).Byte(26, 0x06).Byte(27, 0x00);  // 400000 kHz
    // Marker 2's 474250 kHz is split low word first and shown as 474.25 MHz. Marker 3's 1234567
    // kHz is rounded to "1234.57".
    b.Palabra(28, 474250 & 0xFFFF).Palabra(30, 474250 >> 16);
    b.Palabra(32, 1234567 & 0xFFFF).Palabra(34, 1234567 >> 16);
    return b;
  };
  struct Caso {
    int n, clase, modo, a;
    Textos_Grafica esperados;
  } casos[] = {
      {1, 0, 1, 453, {"400.00", "", "", "400.00", "45.3 dBuV", "", "", "45.3 dBuV"}},
      {1, 0, 0, 453, {"400.00", "", "", "400.00", "45.3 dBuV", "", "", "45.3 dBuV"}},
      {2, 0, 1, 453, {"400.00", "474.25", "", "400.00", "45.3 dBuV", "40.1 dBuV", "", "45.3 dBuV"}},
      {2, 0, 0, 453, {"400.00", "474.25", "", "400.00", "45.3 dBuV", "40.1 dBuV", "", "45.3 dBuV"}},
      {3, 0, 0, 453,
       {"400.00", "474.25", "1234.57", "400.00", "45.3 dBuV", "40.1 dBuV", "38.0 dBuV", "45.3 dBuV"}},
      {6, 1, 2, 453,
       {"400.00", "474.25", "1234.57", "400.00", "45.3 dBuV", "40.1 dBuV", "38.0 dBuV", "45.3 dBuV"}},
      {7, 0, 1, 453, {"400.00", "Delta(474.25)", "", "400.00", "45.3 dBuV", "5.2 dB", "", "45.3 dBuV"}},
      {7, 2, 0, 453, {"400.00", "Delta(474.25)", "", "400.00", "45.3 dBuV", "5.2 dB", "", "45.3 dBuV"}},
      {7, 0, 1, 380, {"400.00", "Delta(474.25)", "", "400.00", "38.0 dBuV", "-2.1 dB", "", "38.0 dBuV"}},
      // A first marker beyond the range has no number to subtract from.
      {7, 0, 1, 0xFF37, {"400.00", "Delta(474.25)", "", "400.00", "<-20.0 dBuV", "---", "", "<-20.0 dBuV"}},
      {8, 0, 1, 453, {"400.00", "", "1234.57", "400.00", "45.3 dBuV", "", "38.0 dBuV", "45.3 dBuV"}},
      {2, 10, 1, 453, {"400.00", "Delta(474.25)", "", "400.00", "1.00 mV/m", "38.0 dB", "", "1.00 mV/m"}},
      {1, 10, 1, 453, {"400.00", "", "", "400.00", "1.00 mV/m", "", "", "1.00 mV/m"}},
      {7, 10, 1, 453, {"400.00", "Delta(474.25)", "", "400.00", "1.00 mV/m", "---", "", "1.00 mV/m"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "n " << c.n << " kind " << c.clase << " mode " << c.modo);
    Entorno_Textos e;
    // Worked difference for n = 7: 45.3 - 40.1 = 5.2 dB, or 38.0 - 40.1 = -2.1 dB. With A =
    // 0xFF37, which reads as -201, the first marker is below range and the difference is "---".
    // With n = 8, rows 1 and 3 are filled and row 2 is left empty.
    EXPECT_EQ(e.Colocar(c.modo, c.clase, Analogico_Terrestre, marcas(c.n, c.a)), c.esperados);
  }
}

// ---- Echoes --------------------------------------------------------------------------------------

namespace {
// An echo graph: distance unit byte 0, count byte 2, position word 4, level word 6; CBER in A
// (its low byte is the lock byte of B's decoding), MER or VBER in B.
Bloque Eco(int unidad = 0, int cuenta = 3, int posicion = 100, int nivel = 25) {
  // Position 100 reads as 10.0 in microseconds and 3.0 in kilometres, 0.3 km per microsecond.
  // Level 25 is shown negated as -2.5. A = Ber(5, 20) gives CBER 2.0E-5, and its nonzero low byte
  // is the lock; B = 300 gives MER 30.0.
  return Bloque().Byte(0, unidad).Byte(2, cuenta).Palabra(4, posicion).Palabra(6, nivel)
      .Palabras(Ber(5, 20), 300, 0, 0);
}
}  // namespace

TEST(ColocarTextos, Ecos) {
  struct Caso {
    const char* nombre;
    int clase, modo, item;
    Bloque bloque;
    Textos_Grafica esperados;
  } casos[] = {
      {"microseconds on the screen", 6, 0, 0, Eco(1),
       {"Position", "Level", "Num. Echoes", "CBER 2.0E-5", "10.0", "-2.5", "3", "MER 30.0 dB"}},
      {"kilometres on the screen", 6, 0, 1, Eco(0),
       {"Position", "Level", "Num. Echoes", "CBER 2.0E-5", "3.0", "-2.5", "3", "MER 30.0 dB"}},
      {"kilometres in the workbook", 6, 1, 0, Eco(1),
       {"Position", "Level", "Num. Echoes", "CBER 2.0E-5", "3.0", "-2.5", "3", "MER 30.0 dB"}},
      {"microseconds on paper", 6, 2, 1, Eco(0),
       {"Position", "Level", "Num. Echoes", "CBER 2.0E-5", "10.0", "-2.5", "3", "MER 30.0 dB"}},
      {"a whole number of kilometres", 6, 1, 0, Eco(1, 3, 665),
       {"Position", "Level", "Num. Echoes", "CBER 2.0E-5", "20", "-2.5", "3", "MER 30.0 dB"}},
      {"a negative position in kilometres", 6, 1, 0, Eco(1, 3, -100),
       {"Position", "Level", "Num. Echoes", "CBER 2.0E-5", "-3.0", "-2.5", "3", "MER 30.0 dB"}},
      {"a small negative position in kilometres", 6, 1, 0, Eco(1, 3, -2),
       {"Position", "Level", "Num. Echoes", "CBER 2.0E-5", "-0.1", "-2.5", "3", "MER 30.0 dB"}},
      {"a negative position in microseconds", 6, 1, 0, Eco(0, 3, -100),
       {"Position", "Level", "Num. Echoes", "CBER 2.0E-5", "-10.0", "-2.5", "3", "MER 30.0 dB"}},
      {"no echo", 6, 1, 0, Eco(0, 0),
       {"Position", "Level", "Num. Echoes", "CBER 2.0E-5", "---", "-2.5", "---", "MER 30.0 dB"}},
      {"no echo, 0xFF", 6, 1, 0, Eco(0, 0xFF),
       {"Position", "Level", "Num. Echoes", "CBER 2.0E-5", "---", "-2.5", "---", "MER 30.0 dB"}},
      {"an echo as strong as the signal", 6, 1, 0, Eco(0, 3, 100, 0),
       {"Position", "Level", "Num. Echoes", "CBER 2.0E-5", "10.0", "0.0", "3", "MER 30.0 dB"}},
      {"no position", 6, 1, 0, Eco(0, 0x83, 0xFFFF, 0xFFFF),
       {"Position", "Level", "Num. Echoes", "CBER 2.0E-5", "---", "---", "3", "MER 30.0 dB"}},
      {"no lock", 6, 1, 0, Eco().Palabra(13, Ber(0, 20)),
       {"Position", "Level", "Num. Echoes", "CBER ---", "10.0", "-2.5", "3", "MER ---"}},
      {"kind 9, CBER and VBER", 9, 1, 0, Eco().Palabra(16, Ber(6, 25)).Byte(26, 0x00),
       {"Position", "Level", "Num. Echoes", "CBER 2.0E-5", "10.0", "-2.5", "3", "VBER 2.5E-6"}},
      {"kind 9, LKM and BER", 9, 1, 0, Eco().Palabras(100, Ber(4, 10), 0, 0).Byte(26, 0x02),
       {"Position", "Level", "Num. Echoes", "LKM 10.0", "10.0", "-2.5", "3", "BER 1E-4"}},
      {"kind 9, LKM without lock", 9, 1, 0, Eco().Palabras(100, Ber(0, 10), 0, 0).Byte(26, 0x02),
       {"Position", "Level", "Num. Echoes", "LKM ---", "10.0", "-2.5", "3", "BER ---"}},
      {"kind 9, signalling unknown", 9, 1, 0, Eco().Byte(26, 0x01).Byte(27, 0x15),
       {"Position", "Level", "Num. Echoes", "GI    ---", "10.0", "-2.5", "3", "---   ---"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Entorno_Textos e;
    // On the screen (mode 0) Item_UnidadesEcos picks the distance unit: 0 is microseconds and 1 is
    // kilometres. The mode 1 and 2 cases show the block's byte 0 deciding instead, with 1 for
    // kilometres and 0 for microseconds.
    e.d.Contexto.Item_UnidadesEcos = c.item;
    // Worked numbers: 665 is 66.5 us, or 19.95 km, which rounds to 20.0 and prints as "20"; -2 is
    // -0.06 km, shown as "-0.1". A count of 0 or 0xFF blanks both position and count, and 0x83
    // counts 3. 0xFFFF in position and level blanks both of them.
    EXPECT_EQ(e.Colocar(c.modo, c.clase, 0, c.bloque), c.esperados);
  }
}

// Kind 9 with known signalling: the guard interval from the high nibble of byte 27 and the mode
// from its low nibble, each with its picture (once for the caption, twice for the value).
TEST(ColocarTextos, IntervaloDeGuardaYModo) {
  struct Caso {
    int byte27;
    const char* guarda;
    const char* modo;
    std::vector<std::string> imagenes;
  } casos[] = {
      {0x15, "GI    1/4", "8MHz   8K", {"Imagen Image_MedidaPrincipal OK", "Imagen Image_ECOS OK", "Imagen Image_ECOS OK"}},
      {0x27, "GI    1/8", "8MHz   16K", {"Imagen Image_MedidaPrincipal OK", "Imagen Image_ECOS OK", "Imagen Image_ECOS OK"}},
      {0x4F, "GI    1/16", "---   ---", {"Imagen Image_MedidaPrincipal OK", "Imagen Image_ECOS KO", "Imagen Image_ECOS KO"}},
      {0x02, "GI    1/32", "7MHz   2K", {"Imagen Image_MedidaPrincipal OK", "Imagen Image_ECOS OK", "Imagen Image_ECOS OK"}},
      {0x83, "GI    1/32", "8MHz   4K", {"Imagen Image_MedidaPrincipal OK", "Imagen Image_ECOS OK", "Imagen Image_ECOS OK"}},
      {0x36, "GI    1/4", "7MHz   8K", {"Imagen Image_MedidaPrincipal OK", "Imagen Image_ECOS OK", "Imagen Image_ECOS OK"}},
      // An unknown guard interval is KO; a mode code outside the table gives no texts and no picture.
      {0xF8, "GI    ---", "   ", {"Imagen Image_MedidaPrincipal KO"}},
      {0x00, "GI    1/32", "   ", {"Imagen Image_MedidaPrincipal OK"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.byte27);
    Entorno_Textos e;
    // Mode 0, so pictures are loaded. Byte 26 = 0x11 gives the decoded signalling rows, where 0x01
    // in the Ecos test gave the unknown texts.
    const Textos_Grafica t = e.Colocar(0, 9, 0, Eco().Byte(26, 0x11).Byte(27, c.byte27));
    EXPECT_EQ(t.Texto_Principal, c.guarda);
    EXPECT_EQ(t.Medida_Principal, c.modo);
    // The guard interval's verdict goes to Image_MedidaPrincipal once, then the mode's verdict to
    // Image_ECOS twice, in that order. An unknown guard is KO, and a mode outside the table loads
    // nothing.
    EXPECT_EQ(e.salida.Con("Imagen "), c.imagenes);
  }
}

// Echo mode 3 and constellation codes without a set leave the texts they do not carry as passed.
TEST(ColocarTextos, TextosNoTocadosQuedanComoVinieron) {
  const Textos_Grafica previos{"a", "b", "c", "d", "e", "f", "g", "h"};
  Entorno_Textos e;
  // On kind 9, byte 26 = 0x03 fills the three rows and their captions but keeps the caller's main
  // caption "d" and main value "h".
  const Textos_Grafica eco = e.Colocar(1, 9, 0, Eco().Byte(26, 0x03), 0, previos);
  EXPECT_EQ(eco, (Textos_Grafica{"Position", "Level", "Num. Echoes", "d", "10.0", "-2.5", "3", "h"}));
  for (int codigo : {0, 4, 5, 19, 255}) {
    SCOPED_TRACE(codigo);
    // Kind 4 with byte 1 at 0, 4, 5, 19 or 255, codes tied to no set, returns all eight texts as
    // passed.
    EXPECT_EQ(e.Colocar(0, 4, 0, Bloque().Byte(1, codigo).Palabras(Ber(5, 10), 300, 0, 0), 0, previos), previos);
  }
}

// ---- MER by carrier and constellation ------------------------------------------------------------

TEST(ColocarTextos, MERPorPortadora) {
  // Kinds 7 and 8 decode alike. Words 4, 6 and 8 become the carrier numbers 1705, 812 and 3 in the
  // captions, and words A-D the four MER values.
  const Bloque b = Bloque().Palabra(4, 1705).Palabra(6, 812).Palabra(8, 3).Palabras(300, 451, 150, 0);
  for (int clase : {7, 8}) {
    Entorno_Textos e;
    EXPECT_EQ(e.Colocar(1, clase, 0, b),
              (Textos_Grafica{"MER RMS", "MER max(812)", "MER min(3)", "Port. 1705", "30.0 dB", "---",
                              "<16.0 dB", "MER >45.0 dB"}))
        << clase;
  }
}

TEST(ColocarTextos, Constelacion) {
  // Byte 1 is the standard code, and A and B carry its two values; codes 2 and 15 give the same
  // DVB-C texts. For DVB-S2 (7) the BER row reads B and the margin reads A, the reverse of DVB-T2
  // (18).
  auto c = [](int codigo, int a, int b) { return Bloque().Byte(1, codigo).Palabras(a, b, 0, 0); };
  // Worked number: Ber(9, 0) is below the lowest shown rate and prints "<1.0E-8". A = Ber(0, 10)
  // reads above the range because B = 300 keeps lock byte 16 nonzero. With A and B both 0, the MER
  // shows "--- dB" and the VBER "Unlock".
  Comprobar(
      {
          {"DVB-T", 4, 0, c(1, Ber(5, 10), 300), {"MERc", "VBER", "", "", "30.0 dB", "1.0E-5", "", ""}},
          {"DVB-T at the lowest rate", 4, 0, c(1, Ber(9, 0), 300),
           {"MERc", "VBER", "", "", "30.0 dB", "<1.0E-8", "", ""}},
          // Low byte of A 0: the VBER is above its range unless the lock byte 16 is 0 too.
          {"DVB-T, VBER exponent 0", 4, 0, c(1, Ber(0, 10), 300),
           {"MERc", "VBER", "", "", "30.0 dB", ">1.0E-3", "", ""}},
          {"DVB-T without lock", 4, 0, c(1, 0, 0), {"MERc", "VBER", "", "", "--- dB", "Unlock", "", ""}},
          {"DVB-C", 4, 0, c(2, Ber(5, 10), 300), {"MER", "CBER-C", "", "", "30.0 dB", "1.0E-5", "", ""}},
          {"DVB-C, code 15", 4, 0, c(15, Ber(5, 10), 300),
           {"MER", "CBER-C", "", "", "30.0 dB", "1.0E-5", "", ""}},
          {"DVB-S", 4, 0, c(3, Ber(4, 20), 150), {"MER", "CBER", "", "", "15.0 dB", "2E-4", "", ""}},
          {"DVB-S without lock", 4, 0, c(3, Ber(0, 20), 150),
           {"MER", "CBER", "", "", "Unlock", "Unlock", "", ""}},
          {"DVB-S2", 4, 0, c(7, 30, Ber(4, 20)), {"BER", "LKM", "", "", "2.0E-4", "3.0 dB", "", ""}},
          {"DVB-S2 without lock", 4, 0, c(7, 0, Ber(0, 20)),
           {"BER", "LKM", "", "", "Unlock", "Unlock", "", ""}},
          {"DVB-T2", 4, 0, c(18, Ber(4, 10), 100), {"BER", "LKM", "", "", "1E-4", "10.0 dB", "", ""}},
          {"DVB-T2 without lock", 4, 0, c(18, Ber(0, 10), 100),
           {"BER", "LKM", "", "", "Unlock", "Unlock", "", ""}},
      },
      0);
  // No screen settings and no pictures: only the optical panel is touched.
  Entorno_Textos e;
  e.Colocar(0, 4, 0, c(1, Ber(5, 10), 300));
  // In mode 0 a constellation graph sets no fonts, colours or pictures; the single recorded call
  // hides the optical panel.
  EXPECT_EQ(e.salida.Llamadas, std::vector<std::string>{"Visible PanelOptico 0"});
}

// ---- What the modes do to the controls -----------------------------------------------------------

// The screen: main-row fonts, row fonts, the analogue terrestrial colours, visibility and the
// verdict pictures beside each value, in the order they are given.
TEST(ColocarTextos, Modo0AnalogicoTerrestre) {
  // The verdicts, and with them the pictures, come from the Limites_Prueba profile that the
  // environment selects.
  Entorno_Textos e;
  // Level 58.0 WARNING, V/A 25.0 KO, C/N 45.0 OK; the main row repeats the level.
  e.Colocar(0, 0, Analogico_Terrestre,
            Bloque().Span(80).Entrada(0, 0, 580).Entrada(1, 2, 250).Entrada(2, 1, 450));
  const std::vector<std::string> esperadas{
      "Visible PanelOptico 0",
      "Fuente Label_TextoMedidaPrincipal 18", "Fuente Label_MedidaPrincipal 18",
      "Fuente Label_TextoMedida1 18", "Fuente Label_Medida1 16",
      "Fuente Label_TextoMedida2 18", "Fuente Label_Medida2 16",
      "Fuente Label_TextoMedida3 18", "Fuente Label_Medida3 16",
      "Visible Label_TextoMedida3 1", "Visible Label_Medida3 1",
      "Imagen Image_Medida1 W", "Visible Image_Medida1 1",
      "Imagen Image_Medida2 KO", "Visible Image_Medida2 1",
      "Imagen Image_Medida3 OK", "Visible Image_Medida3 1",
      // ConfigurarTextos(0, 0, 0)
      "Visible Label_TextoMedidaPrincipal 1", "Visible Label_MedidaPrincipal 1",
      "Color Label_TextoMedida1 0000FFFF", "Color Label_Medida1 0000FFFF",
      "Visible Label_TextoMedida1 1", "Visible Label_Medida1 1",
      "Color Label_TextoMedida2 00F0CAA6", "Color Label_Medida2 00F0CAA6",
      "Visible Label_TextoMedida2 1", "Visible Label_Medida2 1",
      "Color Label_TextoMedida3 00FF00FF", "Color Label_Medida3 00FF00FF",
      "Visible Label_TextoMedida3 1", "Visible Label_Medida3 1",
      "Visible Image_Medida3 1",
      "Color Label_TextoMedidaPrincipal 0000FFFF", "Color Label_MedidaPrincipal 0000FFFF",
      "Imagen Image_MedidaPrincipal W", "Visible Image_MedidaPrincipal 1",
  };
  // The whole list is compared, order included: fonts, then row 3 shown, then each row's picture
  // followed by its visibility, then ConfigurarTextos(0, 0, 0), and last the main row's colour and
  // picture. Reordering calls breaks this test even when the final state is the same.
  EXPECT_EQ(e.salida.Llamadas, esperadas);
}

// Fonts of each graph kind on the screen: 8, 12, 16 and 18 points.
TEST(ColocarTextos, Modo0Fuentes) {
  struct Caso {
    const char* nombre;
    int clase;
    Bloque bloque;
    std::vector<std::string> fuentes;
  } casos[] = {
      {"echoes", 6, Eco(),
       {"Fuente Label_TextoMedida1 12", "Fuente Label_Medida1 12", "Fuente Label_TextoMedida2 12",
        "Fuente Label_Medida2 12", "Fuente Label_TextoMedida3 12", "Fuente Label_Medida3 12",
        "Fuente Label_TextoMedidaPrincipal 16", "Fuente Label_MedidaPrincipal 16"}},
      {"MER by carrier", 7, Bloque().Palabras(300, 300, 300, 300),
       {"Fuente Label_TextoMedida1 8", "Fuente Label_Medida1 12", "Fuente Label_TextoMedida2 8",
        "Fuente Label_Medida2 12", "Fuente Label_TextoMedida3 8", "Fuente Label_Medida3 12",
        "Fuente Label_TextoMedidaPrincipal 18", "Fuente Label_MedidaPrincipal 18"}},
      {"markers", 0, Bloque().Byte(10, 0x3A),
       {"Fuente Label_TextoMedidaPrincipal 18", "Fuente Label_MedidaPrincipal 18",
        "Fuente Label_TextoMedida1 12", "Fuente Label_Medida1 12", "Fuente Label_TextoMedida2 12",
        "Fuente Label_Medida2 12", "Fuente Label_TextoMedida3 12", "Fuente Label_Medida3 12"}},
      {"constellation", 4, Bloque().Byte(1, 1), {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Entorno_Textos e;
    e.Colocar(0, c.clase, 0, c.bloque);
    // Compared in order. Echo rows get 12 points and the main row 16; MER by carrier uses 8-point
    // captions and 12-point values with an 18-point main row. Markers set the main row before the
    // rows, and a constellation sets no font.
    EXPECT_EQ(e.salida.Con("Fuente "), c.fuentes);
  }
}

// Echoes on the screen: the echo colours, every label shown, the three row pictures hidden and
// the verdicts of CBER and MER in slots 4 and 5.
TEST(ColocarTextos, Modo0Ecos) {
  Entorno_Textos e;
  e.Colocar(0, 6, 0, Eco());
  // Estado_Final keeps each control's last setting, so ConfigurarTextos's late calls override
  // earlier ones.
  const auto final = Estado_Final(e.salida);
  for (const char* etiqueta : {"Label_TextoMedida1", "Label_Medida1", "Label_TextoMedida2", "Label_Medida2",
                               "Label_TextoMedida3", "Label_Medida3", "Label_TextoMedidaPrincipal",
                               "Label_MedidaPrincipal"})
    EXPECT_EQ(final.at(std::string("Visible ") + etiqueta), "1") << etiqueta;
  EXPECT_EQ(final.at("Color Label_Medida2"), "0000FFFF");
  EXPECT_EQ(final.at("Color Label_Medida3"), "00FF00FF");
  EXPECT_EQ(final.at("Color Label_MedidaPrincipal"), "0000FFFF");
  // The three row pictures end hidden, while the CBER and MER verdicts go to slots 4 and 5,
  // Image_MedidaPrincipal and Image_ECOS.
  for (const char* imagen : {"Image_Medida1", "Image_Medida2", "Image_Medida3"})
    EXPECT_EQ(final.at(std::string("Visible ") + imagen), "0") << imagen;
  // CBER 2.0E-5 OK, MER 30.0 OK.
  EXPECT_EQ(e.salida.Con("Imagen "),
            (std::vector<std::string>{"Imagen Image_MedidaPrincipal OK", "Imagen Image_ECOS OK"}));
}

// Markers on the screen: the first marker's picture, the rows that n shows, and the markers'
// colours from ConfigurarTextos at the end.
TEST(ColocarTextos, Modo0Marcadores) {
  struct Caso {
    int n;
    const char* fila2;
    const char* fila3;
  } casos[] = {{1, "0", "0"}, {2, "1", "0"}, {3, "1", "1"}, {7, "1", "0"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.n);
    Entorno_Textos e;
    // Byte 10 carries n; words A-C are the marker levels 45.3, 40.1 and 38.0, and D is 600.
    e.Colocar(0, 0, Analogico_Terrestre, Bloque().Byte(10, (c.n << 4) | 0x0A).Palabras(453, 401, 380, 0));
    const auto final = Estado_Final(e.salida);
    // The first marker's picture is always shown. For n = 7, the difference, row 2 is shown but
    // row 3 is not, and no verdict picture is loaded for markers.
    EXPECT_EQ(final.at("Visible Image_Marca1"), "1");
    EXPECT_EQ(final.at("Visible Label_Medida2"), c.fila2);
    EXPECT_EQ(final.at("Visible Label_Medida3"), c.fila3);
    EXPECT_EQ(final.at("Color Label_MedidaPrincipal"), "0000FFFF");
    EXPECT_TRUE(e.salida.Con("Imagen ").empty());
  }
}

// The workbook: no pictures, no colours, no row settings; only what every mode does (the optical
// panel and the main row's fonts of a spectrum).
TEST(ColocarTextos, Modo1) {
  struct Caso {
    const char* nombre;
    int clase;
    uint8_t indicadores;
    Bloque bloque;
    std::vector<std::string> llamadas;
  } casos[] = {
      {"analogue terrestrial", 0, Analogico_Terrestre,
       Bloque().Span(80).Entrada(0, 0, 580).Entrada(1, 2, 250).Entrada(2, 1, 450),
       {"Visible PanelOptico 0", "Fuente Label_TextoMedidaPrincipal 18", "Fuente Label_MedidaPrincipal 18"}},
      {"markers", 0, Analogico_Terrestre, Bloque().Byte(10, 0x1A),
       {"Visible PanelOptico 0", "Fuente Label_TextoMedidaPrincipal 18", "Fuente Label_MedidaPrincipal 18"}},
      {"echoes", 9, 0, Eco().Byte(26, 0x11).Byte(27, 0x15), {"Visible PanelOptico 0"}},
      {"MER by carrier", 8, 0, Bloque().Palabras(300, 300, 300, 300), {"Visible PanelOptico 0"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Entorno_Textos e;
    // Mode 1 ignores the draw flag 1 passed here. A spectrum also gets its main-row fonts, while
    // echoes and MER by carrier touch only the optical panel.
    e.Colocar(1, c.clase, c.indicadores, c.bloque, 1);
    EXPECT_EQ(e.salida.Llamadas, c.llamadas);
  }
}

// Paper: the verdict pictures go into the rectangles of their slots only with the draw flag 1;
// the analogue terrestrial set always draws, a kind-10 one never; no screen setting is made.
TEST(ColocarTextos, Modo2Imagenes) {
  // This set's verdicts, traced in the expected draws: level 58.0 W in slot 1, V/A 25.0 KO in slot
  // 2, C/N 45.0 OK in slot 3, and the main row's level W in slot 4.
  const Bloque at = Bloque().Span(80).Entrada(0, 0, 580).Entrada(1, 2, 250).Entrada(2, 1, 450);
  // The DVB-T words are CBER 2.0E-5, MER 30.0, power 60.0 and C/N 21.0. Drawn with the flag, the
  // C/N is the one WARNING, in slot 2.
  const Bloque dvbt = Bloque().Span(80).Palabras(Ber(5, 20), 300, 600, 210).Byte(12, 4);
  const Bloque mer = Bloque().Palabras(300, 451, 150, 0);
  const std::vector<std::string> at_dibujos{"Dibujar W 10,20,35,45", "Dibujar KO 10,60,35,85",
                                            "Dibujar OK 10,100,35,125", "Dibujar W 200,20,225,45"};
  struct Caso {
    const char* nombre;
    int clase;
    uint8_t indicadores;
    Bloque bloque;
    int dibujar;
    std::vector<std::string> dibujos;
  } casos[] = {
      {"analogue terrestrial, draw 0", 0, Analogico_Terrestre, at, 0, at_dibujos},
      {"analogue terrestrial, draw 1", 0, Analogico_Terrestre, at, 1, at_dibujos},
      {"analogue terrestrial on a kind-10 spectrum", 10, Analogico_Terrestre, at, 1, {}},
      {"DVB-T, draw 0", 0, Digital_Terrestre, dvbt, 0, {}},
      // Only the low byte of the flag counts: 0x101 draws.
      {"DVB-T, draw 0x101", 0, Digital_Terrestre, dvbt, 0x101,
       {"Dibujar OK 10,20,35,45", "Dibujar W 10,60,35,85", "Dibujar OK 10,100,35,125",
        "Dibujar OK 200,20,225,45"}},
      {"DVB-T, draw 2", 0, Digital_Terrestre, dvbt, 2, {}},
      {"MER by carrier", 7, 0, mer, 1,
       {"Dibujar OK 10,20,35,45", "Dibujar OK 200,60,225,85", "Dibujar KO 10,100,35,125",
        "Dibujar KO 10,60,35,85"}},
      {"echoes, signalling", 9, 0, Eco().Byte(26, 0x11).Byte(27, 0xF5), 1,
       {"Dibujar KO 200,20,225,45", "Dibujar OK 200,60,225,85", "Dibujar OK 200,60,225,85"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Entorno_Textos e;
    // MER by carrier draws in slots 1, 5, 3 and 2, in that order. The echo signalling case draws
    // the unknown guard's KO in slot 4 and the mode's OK twice in slot 5.
    e.Colocar(2, c.clase, c.indicadores, c.bloque, c.dibujar);
    EXPECT_EQ(e.salida.Con("Dibujar "), c.dibujos);
    for (const std::string& l : e.salida.Llamadas) {
      // Any other line fails the case: besides drawing, mode 2 may only hide the optical panel and
      // set main-row fonts.
      EXPECT_TRUE(l.rfind("Dibujar ", 0) == 0 || l == "Visible PanelOptico 0" ||
                  l.rfind("Fuente Label_TextoMedidaPrincipal", 0) == 0 ||
                  l.rfind("Fuente Label_MedidaPrincipal", 0) == 0)
          << l;
    }
  }
}

// ---- Optical power -------------------------------------------------------------------------------

// The optical word at byte 40 (24 for the non-spectrum kinds of firmware before 1.65), its two
// encodings, and the label in the graph's unit mode (byte 43) against its reference (word 44).
TEST(ColocarTextos, PotenciaOptica) {
  struct Caso {
    const char* nombre;
    int clase;
    const char* modelo;
    const char* firmware;
    bool glog3;
    int palabra24, palabra40, unidad, referencia;
    const char* etiqueta;  // nullptr: the panel is hidden
  } casos[] = {
      {"graph logs without optical power", 0, "Q7X", "1.90.00000", false, 0, 0xFF65, 0, 0, nullptr},
      {"no measurement", 0, "Q7X", "1.90.00000", true, 0, 0x7FFF, 0, 0, nullptr},
      {"dBm", 0, "Q7X", "1.90.00000", true, 0, 0xFF65, 0, 0, "-15.5dBm"},
      {"below the range", 0, "Q7X", "1.90.00000", true, 0, 0xFF06, 0, 0, "<-20.0dBm"},
      {"at the lower bound", 0, "Q7X", "1.90.00000", true, 0, 0xFF38, 0, 0, "-20.0dBm"},
      {"above the range", 0, "Q7X", "1.90.00000", true, 0, 73, 0, 0, ">7.2dBm"},
      {"uW", 0, "Q7X", "1.90.00000", true, 0, 0xFF65, 1, 0, "27.18uW"},
      {"mW", 0, "Q7X", "1.90.00000", true, 0, 0, 1, 0, "1.0mW"},
      {"relative", 0, "Q7X", "1.90.00000", true, 0, 0xFF6A, 2, 0xFF9C, "-5.0dB"},
      {"new encoding, below", 0, "Q9X", "1.87.00001", true, 0, 0x8032, 0, 0, "<-1633.4dBm"},
      {"new encoding, above", 0, "Q9X", "1.87.00001", true, 0, 0x4032, 0, 0, ">5.0dBm"},
      {"new encoding, in range", 0, "Q9X", "1.87.00001", true, 0, 0xFF65, 0, 0, "-15.5dBm"},
      {"new encoding, positive", 0, "Q9X", "1.87.00001", true, 0, 0x0032, 0, 0, "5.0dBm"},
      {"Q9X 1.87.00000 uses the old one", 0, "Q9X", "1.87.00000", true, 0, 0x4032, 0, 0, ">7.2dBm"},
      {"both models use the old one", 0, "Q7X-Q9X", "1.90.00000", true, 0, 0x4032, 0, 0, ">7.2dBm"},
      // Where the word is.
      {"echoes of old firmware", 6, "Q7X", "1.64.00000", true, 0x0032, 0xFF65, 0, 0, "5.0dBm"},
      {"constellation of old firmware", 4, "Q7X", "1.64.99999", true, 0x0032, 0xFF65, 0, 0, "5.0dBm"},
      {"MER of old firmware", 8, "Q7X", "0.99.00000", true, 0x0032, 0xFF65, 0, 0, "5.0dBm"},
      {"no firmware text counts as old", 9, "Q7X", "", true, 0x0032, 0xFF65, 0, 0, "5.0dBm"},
      {"spectrum of old firmware", 0, "Q7X", "1.64.00000", true, 0x0032, 0xFF65, 0, 0, "-15.5dBm"},
      {"echoes of firmware 1.65", 6, "Q7X", "1.65.00000", true, 0x0032, 0xFF65, 0, 0, "-15.5dBm"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Entorno_Textos e;
    e.d.Contexto.Modelo = c.modelo;
    e.d.Contexto.Firmware = c.firmware;
    // With GLOG_Version3 false the panel is hidden whatever the word; the word 0x7FFF hides it as
    // well.
    e.d.Contexto.GLOG_Version3 = c.glog3;
    // Byte 26 = 0x03 keeps kind-9 graphs in echo mode 3. Worked numbers: 0xFF65 is -155, so -15.5
    // dBm, and 0xFF38 (-200) sits on the lower bound while 0xFF06 is below it. 73 is 7.3 dBm,
    // above 7.2. In relative mode -15.0 against the reference 0xFF9C (-10.0) gives -5.0 dB. The
    // new encoding reads 0x4032 as above range with 50, so ">5.0dBm"; the old one reads it as
    // 1643.4, giving ">7.2dBm".
    Bloque b = Bloque().Byte(26, 0x03).Palabra(40, c.palabra40).Byte(43, c.unidad).Palabra(44, c.referencia);
    b.Palabra(24, c.palabra24);
    e.Colocar(1, c.clase, 0, b);
    const std::vector<std::string> optica = e.salida.Con("Visible PanelOptico");
    // Each Colocar makes exactly one visibility call for the optical panel.
    ASSERT_EQ(optica.size(), 1u);
    if (!c.etiqueta) {
      EXPECT_EQ(optica[0], "Visible PanelOptico 0");
      EXPECT_TRUE(e.salida.Con("Texto ").empty());
      continue;
    }
    EXPECT_EQ(optica[0], "Visible PanelOptico 1");
    EXPECT_EQ(e.salida.Con("Texto "), std::vector<std::string>{std::string("Texto LabelOptica ") + c.etiqueta});
    // The unit mode from byte 43 stays in the context after the call.
    EXPECT_EQ(e.d.Contexto.Unidad_Optica, c.unidad);
  }
}

// The relative mode takes the reference from the graph every time and keeps it negative.
TEST(ColocarTextos, ReferenciaOpticaDeLaGrafica) {
  Entorno_Textos e;
  e.d.Contexto.GLOG_Version3 = true;
  const Bloque b = Bloque().Palabra(40, 0xFF6A).Byte(43, 2).Palabra(44, 0xFF9C);
  e.Colocar(1, 0, 0, b);
  // The reference word 0xFF9C is stored as -100. The next line copies b, so only the reference
  // word changes.
  EXPECT_EQ(e.d.Contexto.Referencia_Optica, -100);
  e.Colocar(1, 0, 0, Bloque(b).Palabra(44, 50));
  // A positive reference word is stored as given, 50, and the relative text is -15.0 - 5.0 = -20.0
  // dB.
  EXPECT_EQ(e.d.Contexto.Referencia_Optica, 50);
  EXPECT_EQ(e.salida.Con("Texto "), std::vector<std::string>{"Texto LabelOptica -20.0dB"});
}

// ---- Colours and visibility ----------------------------------------------------------------------

TEST(ConfigurarTextos, ColoresYFilasPorConjunto) {
  // These are the three colours as the recording output prints them, eight hex digits with a zero
  // top byte.
  const std::string Y = "0000FFFF", A = "00F0CAA6", F = "00FF00FF";
  struct Caso {
    const char* nombre;
    // tipo, banda and principal are passed to ConfigurarTextos in that order; kind and byte 10 go
    // into the context first.
    int clase, byte10, tipo, banda, principal;
    // Expected final state; a missing key means the call left it alone.
    std::map<std::string, std::string> estado;
  } casos[] = {
      {"echoes, whatever the set", 9, 0x30, 2, 1, -1,
       {{"Color Label_TextoMedida1", Y}, {"Color Label_Medida1", Y}, {"Color Label_TextoMedida2", Y},
        {"Color Label_Medida2", Y}, {"Color Label_TextoMedida3", F}, {"Color Label_Medida3", F},
        {"Color Label_TextoMedidaPrincipal", Y}, {"Color Label_MedidaPrincipal", Y}}},
      {"one marker", 0, 0x1A, 0, 0, -1,
       {{"Visible Label_TextoMedidaPrincipal", "1"}, {"Visible Label_MedidaPrincipal", "1"},
        {"Color Label_TextoMedida1", Y}, {"Color Label_Medida1", Y},
        {"Visible Label_TextoMedida1", "1"}, {"Visible Label_Medida1", "1"},
        {"Color Label_TextoMedidaPrincipal", Y}, {"Color Label_MedidaPrincipal", Y},
        {"Visible Label_TextoMedida2", "0"}, {"Visible Label_Medida2", "0"},
        {"Visible Label_TextoMedida3", "0"}, {"Visible Label_Medida3", "0"}}},
      {"two markers", 10, 0x2A, 0, 0, -1,
       {{"Visible Label_TextoMedidaPrincipal", "1"}, {"Visible Label_MedidaPrincipal", "1"},
        {"Color Label_TextoMedida1", Y}, {"Color Label_Medida1", Y},
        {"Visible Label_TextoMedida1", "1"}, {"Visible Label_Medida1", "1"},
        {"Color Label_TextoMedidaPrincipal", Y}, {"Color Label_MedidaPrincipal", Y},
        {"Visible Label_TextoMedida2", "1"}, {"Visible Label_Medida2", "1"},
        {"Color Label_TextoMedida2", A}, {"Color Label_Medida2", A},
        {"Visible Label_TextoMedida3", "0"}, {"Visible Label_Medida3", "0"}}},
      // The delta of two markers: two rows.
      {"seven markers", 0, 0x7A, 0, 0, -1,
       {{"Visible Label_TextoMedidaPrincipal", "1"}, {"Visible Label_MedidaPrincipal", "1"},
        {"Color Label_TextoMedida1", Y}, {"Color Label_Medida1", Y},
        {"Visible Label_TextoMedida1", "1"}, {"Visible Label_Medida1", "1"},
        {"Color Label_TextoMedidaPrincipal", Y}, {"Color Label_MedidaPrincipal", Y},
        {"Visible Label_TextoMedida2", "1"}, {"Visible Label_Medida2", "1"},
        {"Color Label_TextoMedida2", A}, {"Color Label_Medida2", A},
        {"Visible Label_TextoMedida3", "0"}, {"Visible Label_Medida3", "0"}}},
      {"MER by carrier", 7, 0, 10, 0, 0,
       {{"Visible Label_TextoMedidaPrincipal", "1"}, {"Visible Label_MedidaPrincipal", "1"},
        {"Color Label_TextoMedida1", Y}, {"Color Label_Medida1", Y},
        {"Visible Label_TextoMedida1", "1"}, {"Visible Label_Medida1", "1"},
        {"Color Label_TextoMedida2", A}, {"Color Label_Medida2", A},
        {"Color Label_TextoMedida3", F}, {"Color Label_Medida3", F},
        {"Visible Label_TextoMedida3", "1"}, {"Visible Label_Medida3", "1"}, {"Visible Image_Medida3", "1"},
        {"Color Label_TextoMedidaPrincipal", Y}, {"Color Label_MedidaPrincipal", Y}}},
      {"analogue terrestrial, C/N in the main row", 0, 0, 0, 0, 2,
       {{"Visible Label_TextoMedidaPrincipal", "1"}, {"Visible Label_MedidaPrincipal", "1"},
        {"Color Label_TextoMedida1", Y}, {"Color Label_Medida1", Y},
        {"Visible Label_TextoMedida1", "1"}, {"Visible Label_Medida1", "1"},
        {"Color Label_TextoMedida2", A}, {"Color Label_Medida2", A},
        {"Visible Label_TextoMedida2", "1"}, {"Visible Label_Medida2", "1"},
        {"Color Label_TextoMedida3", F}, {"Color Label_Medida3", F},
        {"Visible Label_TextoMedida3", "1"}, {"Visible Label_Medida3", "1"}, {"Visible Image_Medida3", "1"},
        {"Color Label_TextoMedidaPrincipal", F}, {"Color Label_MedidaPrincipal", F}}},
      // The field strength in the main row leaves its colour alone.
      {"analogue terrestrial, field strength in the main row", 0, 0, 0, 0, 3,
       {{"Visible Label_TextoMedidaPrincipal", "1"}, {"Visible Label_MedidaPrincipal", "1"},
        {"Color Label_TextoMedida1", Y}, {"Color Label_Medida1", Y},
        {"Visible Label_TextoMedida1", "1"}, {"Visible Label_Medida1", "1"},
        {"Color Label_TextoMedida2", A}, {"Color Label_Medida2", A},
        {"Visible Label_TextoMedida2", "1"}, {"Visible Label_Medida2", "1"},
        {"Color Label_TextoMedida3", F}, {"Color Label_Medida3", F},
        {"Visible Label_TextoMedida3", "1"}, {"Visible Label_Medida3", "1"}, {"Visible Image_Medida3", "1"}}},
      {"analogue satellite, C/N in the main row", 0, 0, 0, 1, 1,
       {{"Visible Label_TextoMedidaPrincipal", "1"}, {"Visible Label_MedidaPrincipal", "1"},
        {"Color Label_TextoMedida1", Y}, {"Color Label_Medida1", Y},
        {"Visible Label_TextoMedida1", "1"}, {"Visible Label_Medida1", "1"},
        {"Color Label_TextoMedida2", F}, {"Color Label_Medida2", F},
        {"Visible Label_TextoMedida2", "1"}, {"Visible Label_Medida2", "1"},
        {"Color Label_TextoMedida3", A}, {"Color Label_Medida3", A},
        {"Color Label_TextoMedidaPrincipal", F}, {"Color Label_MedidaPrincipal", F},
        {"Visible Label_TextoMedida3", "0"}, {"Visible Label_Medida3", "0"}, {"Visible Image_Medida3", "0"}}},
      {"two digital values, power in the main row", 0, 0, 1, 0, 0,
       {{"Visible Label_TextoMedidaPrincipal", "1"}, {"Visible Label_MedidaPrincipal", "1"},
        {"Color Label_TextoMedida1", Y}, {"Color Label_Medida1", Y},
        {"Visible Label_TextoMedida1", "1"}, {"Visible Label_Medida1", "1"},
        {"Color Label_TextoMedida2", F}, {"Color Label_Medida2", F},
        {"Visible Label_TextoMedida2", "1"}, {"Visible Label_Medida2", "1"},
        {"Color Label_TextoMedida3", A}, {"Color Label_Medida3", A},
        {"Color Label_TextoMedidaPrincipal", Y}, {"Color Label_MedidaPrincipal", Y},
        {"Visible Label_TextoMedida3", "0"}, {"Visible Label_Medida3", "0"}, {"Visible Image_Medida3", "0"}}},
      {"four digital values", 0, 0, 2, 1, -1,
       {{"Visible Label_TextoMedidaPrincipal", "1"}, {"Visible Label_MedidaPrincipal", "1"},
        {"Color Label_TextoMedida1", Y}, {"Color Label_Medida1", Y},
        {"Visible Label_TextoMedida1", "1"}, {"Visible Label_Medida1", "1"},
        {"Color Label_TextoMedida2", F}, {"Color Label_Medida2", F},
        {"Visible Label_TextoMedida2", "1"}, {"Visible Label_Medida2", "1"},
        {"Color Label_TextoMedida3", A}, {"Color Label_Medida3", A},
        {"Visible Label_TextoMedida3", "1"}, {"Visible Label_Medida3", "1"}, {"Visible Image_Medida3", "1"},
        {"Color Label_TextoMedidaPrincipal", A}, {"Color Label_MedidaPrincipal", A}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Entorno_Textos e;
    e.d.Contexto.Clase_Grafica_Actual = static_cast<uint8_t>(c.clase);
    e.d.Contexto.Byte10_Grafica_Actual = static_cast<uint8_t>(c.byte10);
    // Markers (byte 10 0x1A, 0x2A, 0x7A) hide the rows beyond their count, and n = 7 shows two.
    // With main index 0, 1 or 2 the main row takes that row's colour in these cases (2 in analogue
    // terrestrial gives F, like row 3). Index 3 sets none, and -1 gives Y for echoes and markers
    // and A for four digital values.
    e.d.ConfigurarTextos(c.tipo, c.banda, c.principal);
    // The maps must match exactly. A control the call never touches must be absent, so one extra
    // Visible or Color call fails the case.
    EXPECT_EQ(Estado_Final(e.salida), c.estado);
  }
}

// The window's colour settings are the ones used, role by role.
TEST(ConfigurarTextos, ColoresDeLaVentana) {
  Entorno_Textos e;
  Tipo_Colores_Textos_Graficas& col = e.d.Contexto.Colores_Textos_Graficas;
  col.MER_Fila2 = 0x123456;
  col.Otros_Fila3 = 0xABCDEF;
  e.d.Contexto.Clase_Grafica_Actual = 7;
  // Kind 7 with type 10 is MER by carrier, whose row 2 takes MER_Fila2; 0x123456 is recorded as
  // 00123456.
  e.d.ConfigurarTextos(10, 0, 0);
  EXPECT_EQ(Estado_Final(e.salida).at("Color Label_Medida2"), "00123456");
  e.d.Contexto.Clase_Grafica_Actual = 0;
  // Type 2 with main index -1, the four-value set, colours the main row with Otros_Fila3.
  e.d.ConfigurarTextos(2, 0, -1);
  EXPECT_EQ(Estado_Final(e.salida).at("Color Label_MedidaPrincipal"), "00ABCDEF");
}

// ---- Verdict pictures ----------------------------------------------------------------------------

TEST(CargaImagen, MostrarOcultarODejar) {
  struct Caso {
    int estado, hueco;
    std::vector<std::string> llamadas;
  } casos[] = {
      {0, 1, {"Imagen Image_Medida1 OK", "Visible Image_Medida1 1"}},
      {1, 5, {"Imagen Image_ECOS KO", "Visible Image_ECOS 1"}},
      {2, 4, {"Imagen Image_MedidaPrincipal W", "Visible Image_MedidaPrincipal 1"}},
      {-1, 2, {"Visible Image_Medida2 0"}},
      {5, 3, {}},
      {-2, 3, {}},
      {0, 0, {}},
      {0, 6, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "verdict " << c.estado << " slot " << c.hueco);
    Entorno_Textos e;
    // Slots 1 to 5 are Image_Medida1-3, Image_MedidaPrincipal and Image_ECOS. Verdicts 0-2 load
    // their picture and then show it, -1 only hides, and any other verdict or slot makes no call.
    e.d.CargaImagen(c.estado, c.hueco);
    EXPECT_EQ(e.salida.Llamadas, c.llamadas);
  }
}

// A picture that could not be read is left out: its image is hidden rather than showing the
// picture of an earlier verdict.
TEST(CargaImagen, ImagenQueFaltaSeOculta) {
  Entorno_Textos e;
  // Verdict 1's picture is made null, so the second call only hides slot 3 instead of leaving the
  // OK picture on show for a KO.
  e.imagenes.Dibujos[1] = QImage();
  e.d.CargaImagen(0, 3);
  e.d.CargaImagen(1, 3);
  EXPECT_EQ(e.salida.Llamadas,
            (std::vector<std::string>{"Imagen Image_Medida3 OK", "Visible Image_Medida3 1",
                                      "Visible Image_Medida3 0"}));
}

// ImageAux keeps the last picture loaded: a verdict without a picture draws it again with the
// draw flag 1; a picture that could not be read leaves nothing to draw.
TEST(ImprimeImagen, CargaYDibujaEnElRectangulo) {
  Entorno_Textos e;
  // Flag 0 loads verdict 0's picture into ImageAux but draws nothing.
  e.d.ImprimeImagen(0, 4, 0);
  EXPECT_TRUE(e.salida.Llamadas.empty());
  // Verdict 5 has no picture, so the OK picture kept from the call before is drawn in slot 4.
  e.d.ImprimeImagen(5, 4, 1);
  // Verdict -1 also draws the kept OK picture, here in slot 2.
  e.d.ImprimeImagen(-1, 2, 1);
  e.d.ImprimeImagen(1, 1, 1);
  // Flag 2 loads the W picture without drawing it.
  e.d.ImprimeImagen(2, 5, 2);
  // Slot 7 has no rectangle, so nothing is drawn.
  e.d.ImprimeImagen(0, 7, 1);
  e.d.ImprimeImagen(2, 3, 1);
  EXPECT_EQ(e.salida.Llamadas,
            (std::vector<std::string>{"Dibujar OK 200,20,225,45", "Dibujar OK 10,60,35,85",
                                      "Dibujar KO 10,20,35,45", "Dibujar W 10,100,35,125"}));
  e.salida.Llamadas.clear();
  e.imagenes.Dibujos[2] = QImage();
  // The null W picture leaves nothing kept, so this call and the -1 call after it draw nothing.
  e.d.ImprimeImagen(2, 3, 1);
  e.d.ImprimeImagen(-1, 3, 1);
  EXPECT_TRUE(e.salida.Llamadas.empty());
}

// With a picture missing, the texts, the screen and the page go on without it.
TEST(ColocarTextos, SinImagenesLosTextosSiguen) {
  Entorno_Textos e;
  // With a default Imagenes_Veredicto the texts come out as with pictures, but no Imagen or
  // Dibujar call is recorded.
  e.imagenes = Imagenes_Veredicto();
  const Bloque at = Bloque().Span(80).Entrada(0, 0, 580).Entrada(1, 2, 250).Entrada(2, 1, 450);
  EXPECT_EQ(e.Colocar(0, 0, Analogico_Terrestre, at),
            (Textos_Grafica{"Lev.", "V/A", "C/N", "Lev.", "58.0 dBuV", "25.0 dB", "45.0 dB", "58.0 dBuV"}));
  EXPECT_TRUE(e.salida.Con("Imagen ").empty());
  // The row's picture ends hidden rather than showing nothing.
  EXPECT_EQ(Estado_Final(e.salida).at("Visible Image_Medida1"), "0");
  e.Colocar(2, 0, Analogico_Terrestre, at, 1);
  EXPECT_TRUE(e.salida.Con("Dibujar ").empty());
}

// The captions of the level rows and the echo rows come from the interface language.
TEST(ColocarTextos, PalabrasDelIdioma) {
  Carpeta_Temporal carpeta;
  const std::string idioma_antes = Codigo_Idioma;
  // Fichero_Idioma and Codigo_Idioma are globals read by Buscar_Palabras_GraphLogs, and both are
  // put back at the end of the test.
  Fichero_Idioma = carpeta.Ruta("Idioma.ini");
  Escribir_Fichero(Fichero_Idioma,
                   Texto_Bytes("[Niv.]\r\nes=Niv.\r\n[Nivel]\r\nes=Nivel\r\n[Posici\xF3n]\r\nes=Posici\xF3n\r\n"
                               "[N. ecos]\r\nes=N. ecos\r\n"));
  Codigo_Idioma = "es";
  Entorno_Textos e;
  // The words are looked up into the context before Colocar, since ColocarTextos takes its
  // captions from Palabras.
  e.d.Contexto.Palabras = Buscar_Palabras_GraphLogs();
  const Textos_Grafica eco = e.Colocar(1, 6, 0, Eco());
  EXPECT_EQ(eco.Texto1, "Posici\xF3n");
  EXPECT_EQ(eco.Texto2, "Nivel");
  EXPECT_EQ(eco.Texto3, "N. ecos");
  EXPECT_EQ(e.Colocar(1, 0, Analogico_Satelite, Bloque().Span(600).Entrada(0, 0, 600)).Texto1, "Niv.");
  Codigo_Idioma = "en";
  // With "en" the lookup returns the English captions used by the other tests, although the file
  // has no "en" keys.
  const Palabras_GraphLogs ingles = Buscar_Palabras_GraphLogs();
  EXPECT_EQ(ingles.Niv, "Lev.");
  EXPECT_EQ(ingles.Posicion, "Position");
  EXPECT_EQ(ingles.Num_Ecos, "Num. Echoes");
  // The globals are restored after the checks, so later tests see the earlier language and no
  // language file.
  Codigo_Idioma = idioma_antes;
  Fichero_Idioma.clear();
}
