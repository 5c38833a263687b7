// The graph decoder's values: every kind at its bounds, lock bytes and limits; the step tables;
// the optical power's encodings and display modes.
#include <gtest/gtest.h>

#include "Decodificador_GraphLogs.h"
#include "Globales.h"
#include "Limites_Prueba.h"
#include "Salida_Grabada.h"

namespace {

constexpr int OK = Estado_OK, KO = Estado_KO, WR = Estado_WARNING, NO = Estado_Sin_Veredicto;

// The decoder at the test limits' profile, dBuV.
struct Decodificador_Prueba {
  Salida_Grabada salida;
  Imagenes_Veredicto imagenes = Imagenes_Prueba();
  Tipo_Limites limites = Limites_Prueba();
  TDecodificador_GraphLogs d{salida, imagenes, limites};
  int unidades_antes = Indice_Unidades;

  Decodificador_Prueba() {
    // DVB-S2 BER limits, which the data-log tests do not use: 2.0E-4 and 1.0E-3.
    limites.DVBS2_CBER_OK[Perfil_Prueba] = 420;
    limites.DVBS2_CBER_KO[Perfil_Prueba] = 310;
    d.Contexto.Indice_Perfil = Perfil_Prueba;
    Indice_Unidades = 0;
  }
  ~Decodificador_Prueba() { Indice_Unidades = unidades_antes; }

  Medida operator()(int clase, int palabra, int enganche) {
    d.InterpretarMedida(clase, palabra & 0xFF, palabra >> 8, enganche);
    return d.Ultima_Medida;
  }
};

// One decoding: the stored word (high byte x 256 + low byte) and the lock byte.
struct Caso {
  int clase, palabra, enganche;
  const char* texto;
  int estado;
};

void Comprobar(Decodificador_Prueba& d, std::initializer_list<Caso> casos) {
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "kind " << c.clase << " word 0x" << std::hex << c.palabra
                                    << " lock " << std::dec << c.enganche);
    const Medida m = d(c.clase, c.palabra, c.enganche);
    EXPECT_EQ(m.Texto, c.texto);
    EXPECT_EQ(m.Estado, c.estado);
  }
}

// BER pair: the exponent in the low byte, the mantissa in tenths in the high byte.
constexpr int Ber(int exponente, int mantisa) { return mantisa * 256 + exponente; }

}  // namespace

// Levels read a high byte of 255 as a small negative level and any other high byte as a positive
// one; channel powers read the plain pair. Analogue and FM levels are KO above the range, digital
// powers OK.
TEST(InterpretarMedida, NivelesYPotencias) {
  Decodificador_Prueba d;
  Comprobar(d, {
      {0, 0xFF38, 0, "-20.0", KO},  {0, 0xFF37, 0, "<-20.0", KO}, {0, 0xFEFF, 0, ">130.0", KO},
      {0, 0x8000, 0, ">130.0", KO}, {0, 0xFFFF, 0, "-0.1", KO},
      {0, 569, 0, "56.9", KO},      {0, 570, 0, "57.0", WR},      {0, 600, 0, "60.0", OK},
      {0, 800, 0, "80.0", OK},      {0, 830, 0, "83.0", WR},      {0, 831, 0, "83.1", KO},
      {0, 1300, 0, "130.0", KO},    {0, 1301, 0, ">130.0", KO},
      {19, 439, 0, "43.9", KO},     {19, 440, 0, "44.0", WR},     {19, 480, 0, "48.0", OK},
      {19, 1301, 0, ">130.0", KO},  {19, 0xFF37, 0, "<-20.0", KO},
      {21, 299, 0, "29.9", KO},     {21, 300, 0, "30.0", WR},     {21, 700, 0, "70.0", OK},
      {21, 1301, 0, ">130.0", KO},
      // Powers: the plain pair is never negative, so a high byte of 255 is above the range.
      {3, 399, 0, "39.9", KO},      {3, 400, 0, "40.0", WR},      {3, 450, 0, "45.0", OK},
      {3, 751, 0, "75.1", KO},      {3, 1301, 0, ">130.0", OK},   {10, 0xFF05, 0, ">130.0", OK},
      {10, 0, 0, "0.0", KO},        {15, 700, 0, "70.0", OK},     {27, 750, 0, "75.0", WR},
      {36, 409, 0, "40.9", KO},     {36, 455, 0, "45.5", WR},     {36, 710, 0, "71.0", OK},
      {5, 449, 0, "44.9", KO},      {5, 450, 0, "45.0", WR},      {5, 470, 0, "47.0", OK},
      {5, 1301, 0, ">130.0", OK},   {31, 800, 0, "80.0", WR},     {31, 801, 0, "80.1", KO},
      {22, 470, 0, "47.0", OK},     {22, 460, 0, "46.0", WR},     {22, 449, 0, "44.9", KO},
      {22, 1301, 0, ">130.0", OK},
  });
}

// DVB-S2 power opens the OK window first: with an OK window below the KO window it is OK where
// the other satellite powers are KO.
TEST(InterpretarMedida, PotenciaDVBS2ConLaVentanaOKPrimero) {
  Decodificador_Prueba d;
  d.limites.QPSK_Potencia_OK_MIN[3] = 100;
  d.limites.QPSK_Potencia_OK_MAX[3] = 200;
  d.limites.QPSK_Potencia_KO_MIN[3] = 150;
  d.limites.QPSK_Potencia_KO_MAX[3] = 900;
  d.d.Contexto.Indice_Perfil = 3;
  Comprobar(d, {{22, 120, 0, "12.0", OK}, {5, 120, 0, "12.0", KO}, {31, 120, 0, "12.0", KO}});
}

// Only level texts follow the unit; every verdict stays in dBuV.
TEST(InterpretarMedida, LaUnidadSoloMueveLosNiveles) {
  Decodificador_Prueba d;
  struct {
    int unidad, clase, palabra;
    const char* texto;
    int estado;
  } casos[] = {
      {1, 0, 700, "10.0", OK},       {2, 0, 700, "-38.8", OK},      {2, 3, 1301, ">21.3", OK},
      {1, 0, 1301, ">70.0", KO},     {2, 19, 0xFF37, "<-128.8", KO}, {1, 21, 0xFF37, "<-80.0", KO},
      {2, 13, 300, "30.0", OK},      {2, 136, 453, "45.3", NO},     {2, 35, 700, "70.0", OK},
      {1, 1, 450, "45.0", OK},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unidad << " kind " << c.clase);
    Indice_Unidades = c.unidad;
    const Medida m = d(c.clase, c.palabra, 1);
    EXPECT_EQ(m.Texto, c.texto);
    EXPECT_EQ(m.Estado, c.estado);
  }
}

// C/N words: the marker of kinds 1, 4, 11 and 37 raises the upper bound to 52.0; DVB-C shows a
// set bit 14 as a lower bound; the others drop the marker.
TEST(InterpretarMedida, RelacionesCN) {
  Decodificador_Prueba d;
  Comprobar(d, {
      {1, 0x8000 + 521, 0, ">52.0", OK}, {1, 521, 0, ">45.0", OK}, {1, 0x8000 + 500, 0, "50.0", OK},
      {1, 451, 0, ">45.0", OK},          {1, 450, 0, "45.0", OK},  {1, 9, 0, "<1.0", KO},
      {1, 0x8000 + 9, 0, "<1.0", KO},    {1, 430, 0, "43.0", OK},  {1, 429, 0, "42.9", WR},
      {1, 399, 0, "39.9", KO},
      {4, 250, 0, "25.0", OK},           {4, 249, 0, "24.9", WR},  {4, 199, 0, "19.9", KO},
      {11, 0x8000 + 520, 0, "52.0", OK}, {11, 200, 0, "20.0", WR},
      {37, 220, 0, "22.0", OK},          {37, 219, 0, "21.9", WR}, {37, 179, 0, "17.9", KO},
      {16, 0x4000 + 400, 0, ">40.0", OK}, {16, 0xC000 + 400, 0, ">40.0", OK},
      {16, 0x4000, 0, ">0.0", OK},       {16, 250, 0, "25.0", OK}, {16, 199, 0, "19.9", KO},
      {16, 0x8000 + 521, 0, ">52.0", OK}, {16, 9, 0, "<1.0", KO},
      {28, 0x8000 + 521, 0, ">52.0", OK}, {28, 0x8000 + 451, 0, "45.1", OK},
      {28, 259, 0, "25.9", WR},          {28, 209, 0, "20.9", KO}, {28, 9, 0, "<1.0", KO},
      {6, 0x8000 + 110, 0, "11.0", OK},  {6, 301, 0, ">30.0", OK}, {6, 80, 0, "8.0", WR},
      {6, 79, 0, "7.9", KO},             {6, 9, 0, "<1.0", KO},
      {20, 150, 0, "15.0", OK},          {20, 149, 0, "14.9", WR}, {20, 119, 0, "11.9", KO},
      {23, 90, 0, "9.0", OK},            {23, 59, 0, "5.9", KO},   {23, 0x8000 + 301, 0, ">30.0", OK},
      {32, 120, 0, "12.0", OK},          {32, 89, 0, "8.9", KO},
      // V/A: KO beyond either bound, the four-limit verdict inside.
      {2, 9, 0, "<1.0", KO},             {2, 301, 0, ">30.0", KO}, {2, 49, 0, "4.9", KO},
      {2, 50, 0, "5.0", WR},             {2, 100, 0, "10.0", OK},  {2, 150, 0, "15.0", OK},
      {2, 151, 0, "15.1", WR},           {2, 201, 0, "20.1", KO},
  });
}

// MER and signal-to-noise ratios: each kind's lock test before its bounds.
TEST(InterpretarMedida, MERYRelacionesSenalRuido) {
  Decodificador_Prueba d;
  Comprobar(d, {
      {8, 150, 0, "Unlock", KO},  {8, 49, 1, "<5.0", KO},    {8, 201, 1, ">20.0", OK},
      {8, 110, 1, "11.0", OK},    {8, 109, 1, "10.9", WR},   {8, 79, 1, "7.9", KO},
      // DVB-T MER: no measurement only when both the lock byte and the value are 0.
      {13, 0, 0, "---", KO},      {13, 250, 0, "25.0", OK},  {13, 200, 0, "20.0", KO},
      {13, 0, 5, "<16.0", KO},    {13, 351, 5, ">35.0", OK}, {13, 249, 5, "24.9", WR},
      // MER by carrier: the value 0 is no measurement, the lock byte is not read.
      {50, 0, 7, "---", KO},      {50, 300, 0, "30.0", OK},  {50, 159, 0, "<16.0", KO},
      {50, 451, 0, ">45.0", OK},  {50, 450, 0, "45.0", OK},  {50, 240, 0, "24.0", WR},
      {18, 300, 0, "Unlock", KO}, {18, 179, 1, "<18.0", KO}, {18, 401, 1, ">40.0", OK},
      {18, 260, 1, "26.0", OK},   {18, 221, 1, "22.1", WR},  {18, 219, 1, "21.9", KO},
      // DVB-S2 MER has no bounds.
      {26, 90, 0, "Unlock", KO},  {26, 5, 1, "0.5", KO},     {26, 60, 1, "6.0", WR},
      {26, 3000, 1, "300.0", OK},
      {30, 250, 0, "Unlock", KO}, {30, 149, 1, "<15.0", KO}, {30, 401, 1, ">40.0", OK},
      {30, 250, 1, "25.0", OK},   {30, 200, 1, "20.0", WR},  {30, 199, 1, "19.9", KO},
      {34, 110, 0, "Unlock", KO}, {34, 49, 1, "<5.0", KO},   {34, 221, 1, ">22.0", OK},
      {34, 110, 1, "11.0", OK},   {34, 80, 1, "8.0", WR},    {34, 79, 1, "7.9", KO},
  });
}

// Link margins are signed words whose upper bound is reached at equality.
TEST(InterpretarMedida, MargenesDeEnlace) {
  Decodificador_Prueba d;
  Comprobar(d, {
      {24, 0, 0, "Unlock", KO},   {24, 0, 255, "Unlock", KO}, {24, 0, 7, "0.0", KO},
      {24, 30, 0, "3.0", OK},     {24, 0xFFF5, 1, "<-1.0", KO}, {24, 0xFFF6, 1, "-1.0", KO},
      {24, 99, 1, "9.9", OK},     {24, 100, 1, ">10.0", OK},  {24, 29, 1, "2.9", WR},
      {24, 9, 1, "0.9", KO},
      {39, 100, 0, "Unlock", KO}, {39, 0xFFCE, 1, "-5.0", KO}, {39, 0xFFCD, 1, "<-5.0", KO},
      {39, 299, 1, "29.9", OK},   {39, 300, 1, ">30.0", OK},  {39, 35, 1, "3.5", OK},
      {39, 34, 1, "3.4", WR},     {39, 14, 1, "1.4", KO},
      {539, 0, 0, "Unlock", KO},  {539, 300, 9, ">30.0", OK}, {539, 0xFFCD, 9, "<-5.0", KO},
  });
}

// Error rates of a BER pair: the cuts of each kind, the mantissa in "0.0" or the general form,
// and the lock tests.
TEST(InterpretarMedida, TasasDeError) {
  Decodificador_Prueba d;
  Comprobar(d, {
      // DVB-T CBER; the lock byte is not read.
      {12, Ber(0, 25), 1, "Unlock", KO},    {12, Ber(7, 0), 1, "<1.0E-6", OK},
      {12, Ber(6, 9), 1, "<1.0E-6", OK},    {12, Ber(6, 10), 1, "1.0E-6", OK},
      {12, Ber(1, 10), 1, ">9.9E-2", KO},   {12, Ber(2, 100), 1, ">9.9E-2", KO},
      {12, Ber(2, 99), 1, "9.9E-2", KO},    {12, Ber(5, 20), 0, "2.0E-5", OK},
      {12, Ber(5, 21), 1, "2.1E-5", WR},    {12, Ber(4, 10), 1, "1.0E-4", WR},
      {12, Ber(4, 11), 1, "1.1E-4", KO},
      // DVB-S CBER, general form.
      {7, Ber(0, 10), 1, "Unlock", KO},     {7, Ber(3, 25), 1, "2.5E-3", KO},
      {7, Ber(3, 10), 1, "1E-3", WR},       {7, Ber(4, 20), 1, "2E-4", OK},
      {7, Ber(2, 10), 1, "1E-2", KO},       {7, Ber(2, 11), 1, ">1.0E-2", KO},
      {7, Ber(6, 9), 1, "<1.0E-6", OK},
      // DVB-C CBER: no lock only for the whole value 0; exponent 0 is above the cut.
      {17, 0, 1, "Unlock", KO},             {17, Ber(0, 7), 1, ">1.0E-2", KO},
      {17, Ber(9, 0), 1, "<1.0E-8", OK},    {17, Ber(8, 9), 1, "<1.0E-8", OK},
      {17, Ber(8, 10), 1, "1.0E-8", OK},    {17, Ber(5, 10), 1, "1.0E-5", OK},
      {17, Ber(4, 50), 1, "5.0E-4", KO},
      {25, Ber(0, 9), 1, "Unlock", KO},     {25, Ber(1, 0), 1, ">9.9E-2", KO},
      {25, Ber(4, 20), 1, "2.0E-4", OK},    {25, Ber(3, 10), 1, "1.0E-3", WR},
      // ATSC and 8-PSK BER, general form.
      {29, Ber(8, 5), 1, "<1.0E-8", OK},    {29, Ber(9, 0), 1, "<1.0E-8", OK},
      {29, Ber(3, 0), 1, ">5.0E-4", KO},    {29, Ber(4, 51), 1, ">5.0E-4", KO},
      {29, Ber(4, 50), 1, "5E-4", KO},      {29, Ber(0, 7), 1, ">5.0E-4", KO},
      {29, 0, 1, "Unlock", KO},             {29, Ber(6, 25), 1, "2.5E-6", OK},
      {29, Ber(6, 10), 1, "1E-6", OK},
      {33, Ber(5, 10), 1, "1E-5", OK},      {33, Ber(4, 50), 1, "5E-4", WR},
      {33, 0, 1, "Unlock", KO},
      {38, Ber(0, 10), 1, "Unlock", KO},    {38, Ber(4, 10), 1, "1E-4", OK},
      {38, Ber(3, 25), 1, "2.5E-3", KO},    {38, Ber(6, 5), 1, "<1.0E-6", OK},
      {38, Ber(2, 100), 1, ">9.9E-2", KO},
      // DVB-T VBER on echo graphs: "---" only with the lock byte and the value both 0.
      {114, 0, 0, "---", KO},               {114, Ber(6, 25), 0, "2.5E-6", OK},
      {114, 0, 3, ">1.0E-3", KO},           {114, Ber(0, 7), 1, ">1.0E-3", KO},
      {114, Ber(3, 10), 1, "1E-3", KO},     {114, Ber(3, 11), 1, ">1.0E-3", KO},
      {114, Ber(8, 9), 1, "<1.0E-8", OK},   {114, Ber(5, 50), 1, "5E-5", WR},
      // DVB-T VBER beside a constellation.
      {512, Ber(0, 25), 0, "Unlock", KO},   {512, Ber(0, 25), 3, ">1.0E-3", KO},
      {512, Ber(8, 10), 0, "1.0E-8", OK},   {512, Ber(9, 0), 1, "<1.0E-8", OK},
      {512, Ber(1, 0), 1, ">9.9E-2", KO},   {512, Ber(5, 10), 1, "1.0E-5", WR},
  });
}

// Step-coded VBER: the upper four bits give the step; kind 9 judges against the DVB-S tables and
// shows the step text, kind 14 against the DVB-T tables with the mantissa in the general form.
TEST(InterpretarMedida, VBERPorPasos) {
  Decodificador_Prueba d;
  Comprobar(d, {
      {9, 0x3500, 0, "Unlock", KO},  {9, 0x3500, 1, "7.5E-8", OK}, {9, 0x5000, 1, "2.5E-7", WR},
      {9, 0x8000, 1, "1.0E-6", WR},  {9, 0x9000, 1, "2.5E-6", KO}, {9, 0x0FFF, 1, "<1.0E-8", OK},
      {9, 0xF000, 1, ">1.0E-4", KO},
      {14, 0x4F00, 0, "---", KO},    {14, 0x4F00, 1, "1E-7", OK},  {14, 0x5000, 1, "2.5E-7", OK},
      {14, 0x8000, 1, "1E-6", OK},   {14, 0xC000, 1, "1E-5", WR},  {14, 0xE000, 1, "5E-5", WR},
      {14, 0x0000, 1, "<1.0E-8", OK}, {14, 0xF000, 1, ">1.0E-4", KO},
  });
}

TEST(InterpretarMedida, IntensidadDeCampo) {
  Decodificador_Prueba d;
  Comprobar(d, {
      {35, 1401, 0, ">140.0", KO},      {35, 1400, 0, "140.0", KO},     {35, 901, 0, "90.1", KO},
      {35, 900, 0, "90.0", WR},         {35, 850, 0, "85.0", OK},       {35, 670, 0, "67.0", OK},
      {35, 669, 0, "66.9", WR},         {35, 570, 0, "57.0", WR},       {35, 569, 0, "56.9", KO},
      {35, 0, 0, "0.0", KO},
      // Linear units in single precision, with their own unit and no verdict inside the range.
      {135, 0, 0, "1.0 uV/m", NO},      {135, 599, 0, "988.6 uV/m", NO},
      {135, 600, 0, "1.00 mV/m", NO},   {135, 1199, 0, "988.55 mV/m", NO},
      {135, 1200, 0, "1.00 V/m", NO},   {135, 1400, 0, "10.00 V/m", NO},
      {135, 1401, 0, ">10.00 V/m", KO}, {135, 0xFFFF, 0, ">10.00 V/m", KO},
      {136, 0xFFF6, 0, "-1.0", NO},     {136, 0x8000, 0, "3276.8", NO}, {136, 0x8001, 0, "-3276.7", NO},
  });
}

// Every call writes both fields: an unknown kind empties the text and clears the verdict.
TEST(InterpretarMedida, ClaseDesconocida) {
  Decodificador_Prueba d;
  for (int clase : {40, 45, 49, 51, 113, 115, 134, 137, 511, 513, 538, 540, -1, 1000}) {
    SCOPED_TRACE(clase);
    d(0, 700, 0);
    const Medida m = d(clase, 700, 1);
    EXPECT_EQ(m.Texto, "");
    EXPECT_EQ(m.Estado, NO);
  }
}

// The verdict follows the window's profile at the time of each call; a profile outside 0..3
// judges against profile 0.
TEST(InterpretarMedida, PerfilDeLaVentana) {
  Decodificador_Prueba d;
  EXPECT_EQ(d(0, 680, 0).Estado, OK);
  d.d.Contexto.Indice_Perfil = 1;  // the whole window 10 dB higher
  EXPECT_EQ(d(0, 680, 0).Estado, WR);
  d.d.Contexto.Indice_Perfil = 7;  // profile 0: every limit 0
  EXPECT_EQ(d(0, 680, 0).Estado, KO);
  EXPECT_EQ(d(12, Ber(5, 20), 0).Estado, OK);
}

TEST(BuscavBER, PasosDeLaVentanaDeGraficas) {
  const char* esperados[] = {"<1.0E-8", "2.5E-8", "5.0E-8", "7.5E-8", "1.0E-7", "2.5E-7",
                             "5.0E-7",  "7.5E-7", "1.0E-6", "2.5E-6", "5.0E-6", "7.5E-6",
                             "1.0E-5",  "2.5E-5", "5.0E-5", ">1.0E-4"};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(TDecodificador_GraphLogs::BuscavBER(i), esperados[i]) << i;
  for (int i : {-1, 16, 255}) EXPECT_EQ(TDecodificador_GraphLogs::BuscavBER(i), "<1.0E-8") << i;
  const std::pair<int, const char*> bch[] = {
      {0, "<1.0E-8"}, {1, "5.0E-3"}, {2, "5.0E-2"}, {3, "<1.0E-8"}, {-1, "<1.0E-8"}};
  for (const auto& [codigo, texto] : bch) EXPECT_EQ(TDecodificador_GraphLogs::BuscaCHBER(codigo), texto);
}

// ---- Optical power -------------------------------------------------------------------------------

TEST(VersionNuevaPotOptica, Q9XDesde187_00001) {
  struct {
    const char* modelo;
    const char* firmware;
    bool nueva;
  } casos[] = {
      {"Q9X", "1.87.00000", false},     {"Q9X", "1.87.00001", true},  {"Q9X", "2.00.00000", true},
      {"Q9X TOPVIEW", "1.90.00000", true}, {"Q7X", "2.00.00000", false},
      {"Q7X/Q9X", "2.00.00000", false}, {"Q9X Q7X", "1.90.00000", false},
      {"Q5Z", "2.00.00000", false},     {"", "2.00.00000", false},
      // Firmware texts that are no version text.
      {"Q9X", "", false},               {"Q9X", "1.90", false},       {"Q9X", "1.9a.00001", false},
      {"Q9X", "1.90 00001", true},      {"Q9X", "2.00.0000", false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TDecodificador_GraphLogs::VersionNuevaPotOptica(c.modelo, c.firmware), c.nueva)
        << c.modelo << " " << c.firmware;
}

TEST(Corrige_Medida_Optica, LosTresModos) {
  Decodificador_Prueba d;
  Contexto_GraphLogs& c = d.d.Contexto;
  struct {
    int modo, referencia, potencia;
    double valor;
    const char* unidad;
  } casos[] = {
      {0, 0, -155, -15.5, "dBm"},
      {5, 0, -155, -15.5, "dBm"},  // a mode it does not know shows dBm
      {-1, 0, 72, 7.2, "dBm"},
      {1, 0, 0, 1.0, "mW"},        // the text 1.0 is not above 1.0
      {1, 0, 100, 10.0, "mW"},
      // -15.5 dBm is 0.02818 mW, whose text 0.03 is higher: one thousandth of a mW less.
      {1, 0, -155, 27.183829312644536, "uW"},
      // 3 dBm: 96/32 dB steps, 1.99526 mW shows 2.0, so 1.99426.
      {1, 0, 30, 1.9942623149688795, "mW"},
      // -0.1 dBm: -3.2 steps cut to -3.
      {1, 0, -1, 977.644590807736, "uW"},
      {2, 65436, -150, -5.0, "dB"},
      {2, 32768, 0, -3276.8, "dB"},  // 32768 itself is not taken as negative
      {2, 50, 100, 5.0, "dB"},
  };
  for (const auto& x : casos) {
    SCOPED_TRACE(testing::Message() << "mode " << x.modo << " power " << x.potencia);
    c.Unidad_Optica = x.modo;
    c.Referencia_Optica = x.referencia;
    d.d.Corrige_Medida_Optica(x.potencia);
    EXPECT_NEAR(c.Valor_Optico, x.valor, 1e-6);
    EXPECT_EQ(c.Texto_Unidad_Optica, x.unidad);
  }
  // The relative mode keeps the reference it made negative.
  c.Unidad_Optica = 2;
  c.Referencia_Optica = 65436;
  d.d.Corrige_Medida_Optica(-150);
  EXPECT_EQ(c.Referencia_Optica, -100);
  d.d.Corrige_Medida_Optica(-150);
  EXPECT_EQ(c.Referencia_Optica, -100);
  EXPECT_DOUBLE_EQ(c.Valor_Optico, -5.0);
}
