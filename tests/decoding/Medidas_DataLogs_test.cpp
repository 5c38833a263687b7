/*
 * Checks ArreglaMedida, which turns a stored measurement word of a given kind, with its partner
 * word and log kind, into display text and a verdict. It runs against the test limits at profile
 * 2. Decodificador_Prueba holds the context fields, rebuilds a Contexto_Medida from them on every
 * call and returns the text and verdict. Comprobar feeds case tables through it. Tests change
 * fields such as units, parameter bytes, model, firmware, profile and optical state between calls.
 * The optical checks show that d.optica is written by a call and read by the next one, so case
 * order matters there.
 */
#include "Medidas_DataLogs.h"

#include <gtest/gtest.h>

#include "Limites_Prueba.h"
#include "Reglas_Medida.h"

namespace {

// Short aliases so each case row fits on one line.
constexpr int OK = Estado_OK, KO = Estado_KO, WR = Estado_WARNING, NO = Estado_Sin_Veredicto;

// The decoder with its context: the test limits at profile 2, dBuV, a Q7X.
struct Decodificador_Prueba {
  // Profile 2 holds the realistic windows, profile 1 the same windows 100 tenths higher, and
  // profiles 0 and 3 all zeros, so a verdict taken from the wrong profile changes.
  Tipo_Limites limites = Limites_Prueba();
  // All twelve bytes start at zero. The tests set byte 5, the constellation for cable C/N and MER,
  // and byte 6, where 17 picks the J.83-B PreBER cut.
  std::array<uint8_t, 12> parametros{};
  // Optical mode, reference and unit text. ArreglaMedida reads and updates them, so they persist
  // from one call to the next.
  Tipo_MedidaOptica optica;
  // The model and firmware choose the optical power word format and the cable MER upper bound.
  std::string modelo = "Q7X", firmware = "1.90.00000";
  // With unidades at 0 the level texts are in tenths of dBuV as stored. Units 1 and 2 move 70.0 to
  // 10.0 and -38.8 respectively.
  int perfil = Perfil_Prueba, unidades = 0;

  // The default partner of 1 counts as locked for most kinds. A partner of 0 is used to test the
  // "Unlock" path.
  Resultado_Medida operator()(int clase, int palabra, int pareja = 1, uint8_t clase_log = 0) {
    // Built on every call so that a field changed between calls takes effect on the next decoding.
    const Contexto_Medida c{limites, perfil, unidades, modelo, firmware, parametros, optica};
    // 99 is no verdict constant, so a decoding that forgot to set the verdict fails the comparison
    // instead of passing by chance.
    int estado = 99;
    std::string texto = ArreglaMedida(clase, palabra, pareja, estado, clase_log, c);
    return {texto, estado};
  }
};

// One row: kind, stored word, partner word, expected text and expected verdict.
struct Caso {
  int clase, palabra, pareja;
  const char* texto;
  int estado;
};

// The log kind applies to every row of one call. Kind 1 changes how some BER steps are shown.
void Comprobar(Decodificador_Prueba& d, std::initializer_list<Caso> casos, uint8_t clase_log = 0) {
  for (const Caso& c : casos) {
    // Names the failing row, because one test holds dozens of cases.
    SCOPED_TRACE(testing::Message() << "kind " << c.clase << " word " << c.palabra << " partner "
                                    << c.pareja);
    const Resultado_Medida r = d(c.clase, c.palabra, c.pareja, clase_log);
    EXPECT_EQ(r.Texto, c.texto);
    EXPECT_EQ(r.Estado, c.estado);
  }
}

// Levels and powers: each kind's table at its four limits and its bounds; the upper bound's
// verdict is KO for analogue and FM levels and OK for digital powers.
TEST(ArreglaMedida, NivelesYPotencias) {
  // For kind 0, profile 2 has an OK window of 600..800 and a KO window of 570..830. So 570 gives
  // WR (inside KO but outside OK), 831 gives KO, and 600 and 800 are OK at the edges. Words above
  // 32767 read as signed 16-bit: 65335 is -201, below -20.0, so "<-20.0"; 65336 is -200, "-20.0".
  // Above 1300 the text becomes ">130.0", KO for kind 0 but OK for power kind 3.
  Decodificador_Prueba d;
  Comprobar(d, {
      {0, 453, 1, "45.3", KO},   {0, 570, 1, "57.0", WR},   {0, 600, 1, "60.0", OK},
      {0, 800, 1, "80.0", OK},   {0, 830, 1, "83.0", WR},   {0, 831, 1, "83.1", KO},
      {0, 1301, 1, ">130.0", KO}, {0, 65335, 1, "<-20.0", KO}, {0, 65336, 1, "-20.0", KO},
      {3, 399, 1, "39.9", KO},   {3, 400, 1, "40.0", WR},   {3, 450, 1, "45.0", OK},
      {3, 750, 1, "75.0", WR},   {3, 751, 1, "75.1", KO},   {3, 1301, 1, ">130.0", OK},
      {10, 451, 0, "45.1", OK},  {15, 700, 0, "70.0", OK},  {28, 701, 1, "70.1", WR},
      {215, 1301, 1, ">130.0", OK}, {215, 65535, 1, "-0.1", KO},
      {5, 449, 1, "44.9", KO},   {5, 450, 1, "45.0", WR},   {5, 470, 1, "47.0", OK},
      {5, 1301, 1, ">130.0", OK}, {32, 800, 1, "80.0", WR}, {32, 801, 1, "80.1", KO},
      {19, 439, 1, "43.9", KO},  {19, 480, 1, "48.0", OK},  {19, 1301, 1, ">130.0", KO},
      {21, 299, 1, "29.9", KO},  {21, 300, 1, "30.0", WR},  {21, 700, 1, "70.0", OK},
      {21, 1301, 1, ">130.0", KO},
      {22, 470, 1, "47.0", OK},  {22, 449, 1, "44.9", KO},  {22, 460, 1, "46.0", WR},
      {22, 1301, 1, ">130.0", OK},
      // DVB-T2 reads its own copies, not the DVB-T power tables.
      {43, 455, 1, "45.5", WR},  {43, 409, 1, "40.9", KO},  {43, 710, 1, "71.0", OK},
      {43, 1301, 1, ">130.0", OK},
  });
}

// The text follows the unit, the verdict does not: limits stay in tenths of dBuV.
TEST(ArreglaMedida, NivelesEnLasTresUnidades) {
  // Each row sets the unit before its call, and the verdict is still taken against the dBuV
  // limits. For example, kind 3 word 5 is KO whatever the unit. Bounds move with the unit too:
  // kind 0 above 130.0 shows ">70.0" in unit 1.
  Decodificador_Prueba d;
  struct {
    int unidad, clase, palabra;
    const char* texto;
    int estado;
  } casos[] = {
      {1, 0, 700, "10.0", OK},    {2, 0, 700, "-38.8", OK},   {2, 3, 453, "-63.5", OK},
      {2, 3, 5, "-108.3", KO},    {1, 3, 453, "-14.7", OK},   {1, 0, 1301, ">70.0", KO},
      {2, 0, 1301, ">21.3", KO},  {2, 43, 1301, ">21.3", OK}, {1, 21, 65335, "<-80.0", KO},
      {2, 19, 65335, "<-128.8", KO}, {2, 5, 1300, "21.3", KO}, {1, 5, 65336, "-80.0", KO},
      {7, 0, 700, "70.0", OK},  // an unknown unit shows dBuV
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unidad << " kind " << c.clase << " word " << c.palabra);
    // Stays set for later rows and for the ratio checks after the loop.
    d.unidades = c.unidad;
    const Resultado_Medida r = d(c.clase, c.palabra);
    EXPECT_EQ(r.Texto, c.texto);
    EXPECT_EQ(r.Estado, c.estado);
  }
  // Ratios are never moved by the unit.
  d.unidades = 2;
  // Kinds 13 and 52 are ratios, so unit 2 leaves their text as stored.
  EXPECT_EQ(d(13, 300).Texto, "30.0");
  EXPECT_EQ(d(52, 150).Texto, "1.5");
}

// Bit 15 is a marker. With it, 0x8000|500 shows "50.0"; without it, 500 is past the 45.0 bound and
// shows ">45.0". Kinds 6, 20, 23, 29 and 33 drop the marker and keep their own bound.
TEST(ArreglaMedida, RelacionesConMarcador) {
  Decodificador_Prueba d;
  Comprobar(d, {
      // The marker raises the upper bound from 45.0 to 52.0.
      {1, 0x8000 | 500, 1, "50.0", OK}, {1, 500, 1, ">45.0", OK}, {1, 0x8000 | 521, 1, ">52.0", OK},
      {1, 9, 1, "<1.0", KO},  {1, 10, 1, "1.0", KO},  {1, 430, 1, "43.0", OK},
      {1, 429, 1, "42.9", WR}, {1, 400, 1, "40.0", WR}, {1, 399, 1, "39.9", KO},
      {4, 250, 1, "25.0", OK}, {4, 199, 1, "19.9", KO}, {4, 451, 1, ">45.0", OK},
      {11, 200, 1, "20.0", WR},
      {44, 220, 1, "22.0", OK}, {44, 179, 1, "17.9", KO}, {44, 0x8000 | 460, 1, "46.0", OK},
      // The marker ignored: upper bound 30.0 (52.0 for ATSC).
      {6, 0x8000 | 110, 1, "11.0", OK}, {6, 301, 1, ">30.0", OK}, {6, 9, 1, "<1.0", KO},
      {6, 80, 1, "8.0", WR},  {6, 79, 1, "7.9", KO},
      {20, 0x8000 | 150, 1, "15.0", OK}, {20, 119, 1, "11.9", KO},
      {23, 89, 1, "8.9", WR}, {23, 0x8000 | 301, 1, ">30.0", OK},
      {29, 521, 1, ">52.0", OK}, {29, 0x8000 | 300, 1, "30.0", OK}, {29, 250, 1, "25.0", WR},
      {29, 209, 1, "20.9", KO},
      {33, 119, 1, "11.9", WR}, {33, 301, 1, ">30.0", OK}, {33, 89, 1, "8.9", KO},
  });
}

// QAM C/N: bit 14 shows a lower bound whatever the limits; the constellation raises both limits.
TEST(ArreglaMedida, CNDeCableConConstelacion) {
  // Each row sets byte 5 first. With byte 5 at 3, a C/N of 30.0 is only WR although the stored OK
  // limit is 24.0. Bytes 6, 0 and 200 leave 24.0 OK. Bit 14 forces a lower-bound text: 0x4000|260
  // shows ">26.0".
  Decodificador_Prueba d;
  struct {
    int constelacion, clase, palabra;
    const char* texto;
    int estado;
  } casos[] = {
      {3, 16, 300, "30.0", WR},   {3, 16, 330, "33.0", OK},   {3, 16, 289, "28.9", KO},
      {3, 216, 290, "29.0", WR},  {3, 16, 0x4000 | 260, ">26.0", OK},
      {3, 16, 0xC000 | 100, ">10.0", OK}, {6, 16, 240, "24.0", OK},  {0, 16, 240, "24.0", OK},
      {5, 16, 451, ">45.0", OK},  {5, 16, 0x8000 | 451, "45.1", OK}, {5, 216, 0x8000 | 360, "36.0", WR},
      {1, 216, 269, "26.9", WR},  {1, 216, 9, "<1.0", KO},    {200, 16, 240, "24.0", OK},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << "P5 " << c.constelacion << " kind " << c.clase << " word " << c.palabra);
    // The cast keeps the byte-sized parameter. 200 fits and behaves like the unraised case.
    d.parametros[5] = uint8_t(c.constelacion);
    const Resultado_Medida r = d(c.clase, c.palabra);
    EXPECT_EQ(r.Texto, c.texto);
    EXPECT_EQ(r.Estado, c.estado);
  }
}

TEST(ArreglaMedida, OtrasRelacionesYBloqueo) {
  Decodificador_Prueba d;
  Comprobar(d, {
      {2, 9, 1, "<1.0", KO},     {2, 301, 1, ">30.0", KO},  {2, 100, 1, "10.0", OK},
      {2, 49, 1, "4.9", KO},     {2, 50, 1, "5.0", WR},     {2, 200, 1, "20.0", WR},
      {2, 201, 1, "20.1", KO},
      {8, 110, 0, "Unlock", KO}, {8, 49, 1, "<5.0", KO},    {8, 201, 1, ">20.0", OK},
      {8, 110, 1, "11.0", OK},   {8, 80, 1, "8.0", WR},     {8, 79, 1, "7.9", KO},
      {13, 250, 0, "Unlock", KO}, {13, 159, 1, "<16.0", KO}, {13, 351, 1, ">35.0", OK},
      {13, 250, 1, "25.0", OK},  {13, 220, 1, "22.0", WR},  {13, 219, 1, "21.9", KO},
      // Link margin: 118 to 127 are -10 to -1, 128 to 227 are 0 to 99.
      {24, 120, 1, "-0.8", KO},  {24, 200, 1, "7.2", OK},   {24, 100, 1, ">10.0", OK},
      {24, 117, 1, ">10.0", OK}, {24, 118, 1, "-1.0", KO},  {24, 227, 1, "9.9", OK},
      {24, 228, 1, ">10.0", OK}, {24, 30, 1, "3.0", OK},    {24, 20, 1, "2.0", WR},
      {24, 65535, 1, "-0.1", KO}, {24, 65524, 1, "<-1.0", KO}, {24, 200, 0, "Unlock", KO},
      {26, 0xF05A, 1, "9.0", OK}, {26, 29, 1, "<3.0", KO},  {26, 201, 1, ">20.0", OK},
      {26, 59, 1, "5.9", KO},    {26, 90, 0, "Unlock", KO},
      {27, 0, 1, "---", KO},     {27, 149, 1, "<15.0", KO}, {27, 521, 1, ">52.0", OK},
      {27, 430, 1, "43.0", OK},  {27, 401, 1, "40.1", WR},
      // ATSC SNR is locked when either word is not 0.
      {30, 0, 0, "Unlock", KO},  {30, 0, 5, "<15.0", KO},   {30, 250, 0, "25.0", OK},
      {30, 401, 1, ">40.0", OK}, {30, 199, 1, "19.9", KO},
      {34, 100, 0, "Unlock", KO}, {34, 221, 1, ">22.0", OK}, {34, 49, 1, "<5.0", KO},
      {34, 100, 1, "10.0", WR},
      // Field strength: the word as stored against fixed limits.
      {41, 1401, 1, ">140.0", OK}, {41, 40000, 1, ">140.0", OK}, {41, 569, 1, "56.9", KO},
      {41, 570, 1, "57.0", WR},  {41, 670, 1, "67.0", OK},  {41, 850, 1, "85.0", OK},
      {41, 851, 1, "85.1", WR},  {41, 900, 1, "90.0", WR},  {41, 901, 1, "90.1", KO},
      {41, 0, 1, "0.0", KO},
      {45, 299, 1, "29.9", OK},  {45, 300, 1, ">30.0", OK}, {45, 65486, 1, "-5.0", KO},
      {45, 65485, 1, "<-5.0", KO}, {45, 20, 1, "2.0", WR},  {45, 299, 0, "Unlock", KO},
      {46, 240, 1, "24.0", OK},  {46, 199, 1, "19.9", KO},  {46, 159, 1, "<16.0", KO},
      {46, 240, 0, "Unlock", KO},
  });
}

TEST(ArreglaMedida, MERDeCableSegunModeloYConstelacion) {
  Decodificador_Prueba d;
  // Constellation 1 leaves the MER limits as stored. On a Q7X the upper bound is 38.0, so 38.1
  // already shows ">38.0".
  d.parametros[5] = 1;  // 16 QAM: limits as stored
  Comprobar(d, {{18, 395, 1, ">38.0", OK}, {18, 381, 1, ">38.0", OK}, {18, 380, 1, "38.0", OK},
                {18, 240, 1, "24.0", WR}, {18, 179, 1, "<18.0", KO}, {18, 300, 0, "Unlock", KO},
                {218, 395, 1, ">38.0", OK}});
  // The Q9X raises the MER upper bound to 40.0, so 39.5 is shown as measured.
  d.modelo = "Q9X";
  Comprobar(d, {{18, 395, 1, "39.5", OK}, {18, 401, 1, ">40.0", OK}, {218, 395, 1, "39.5", OK},
                {218, 219, 1, "21.9", KO}});
  // Constellation 0 lowers both limits by 30 tenths for kind 18 only. Kind 218 keeps its limits,
  // so 24.0 is OK for one kind and WR for the other.
  d.parametros[5] = 0;  // 4 QAM lowers both limits by 30 for the DVB-C kind only
  Comprobar(d, {{18, 240, 1, "24.0", OK}, {18, 189, 1, "18.9", KO}, {218, 240, 1, "24.0", WR}});
}

// 32767 is no measurement, "---", for kinds 50 and 52, but shows ">54.0" for kind 51. Words above
// 32767 are negative and show "<0.0". HUM (kind 52) is judged in reverse: 1.0 and less is WR or
// better, 1.5 is KO.
TEST(ArreglaMedida, CTBCSOHumYAtenuaciones) {
  Decodificador_Prueba d;
  Comprobar(d, {
      {50, 32767, 1, "---", KO}, {50, 65000, 1, "<0.0", KO}, {50, 541, 1, ">54.0", OK},
      {50, 521, 1, "52.1", OK},  {50, 520, 1, "52.0", WR},  {50, 500, 1, "50.0", WR},
      {50, 499, 1, "49.9", KO},
      {51, 32767, 1, ">54.0", OK}, {51, 65535, 1, "<0.0", KO}, {51, 531, 1, "53.1", OK},
      {51, 530, 1, "53.0", WR},  {51, 509, 1, "50.9", KO},
      {52, 32767, 1, "---", KO}, {52, 99, 1, "<1.0", OK},   {52, 150, 1, "1.5", KO},
      {52, 110, 1, "1.1", WR},   {52, 120, 1, "1.2", WR},   {52, 100, 1, "1.0", WR},
      {52, 1001, 1, ">10.0", KO},
      {60, 50, 1, "5.0", WR},    {60, 49, 1, "4.9", OK},    {60, 150, 1, "15.0", KO},
      {60, 65386, 1, "-15.0", WR}, {60, 65385, 1, "-15.1", KO}, {60, 65486, 1, "-5.0", OK},
      {61, 65436, 1, "-10.0", WR}, {61, 35, 1, "3.5", WR},
  });
}

// The high byte is the exponent and the low byte the mantissa in tenths. For example, 0x0414 is
// exponent 4 and mantissa 20, so 2.0E-4. The limit code is exponent times 100 plus mantissa, so
// 420 is 2.0E-4. 0x041E gives 3.0E-4, between OK 2.0E-4 and KO 1.0E-3, so WR. The top four bits
// are dropped: 0xF414 reads as 0x0414. A zero word is "Unlock" for these kinds.
TEST(ArreglaMedida, TasasDeErrorDePalabraBER) {
  Decodificador_Prueba d;
  Comprobar(d, {
      {7, 0, 1, "Unlock", KO},      {7, 0x0609, 1, "<1.0E-6", OK}, {7, 0x060A, 1, "1.0E-6", OK},
      {7, 0x0414, 1, "2.0E-4", OK}, {7, 0x041E, 1, "3.0E-4", WR},  {7, 0x030A, 1, "1.0E-3", WR},
      {7, 0x030B, 1, "1.1E-3", KO}, {7, 0x020A, 1, "1.0E-2", KO},  {7, 0x020B, 1, ">1.0E-2", KO},
      {7, 0xF414, 1, "2.0E-4", OK},
      {12, 0x0263, 1, "9.9E-2", KO}, {12, 0x0264, 1, ">9.9E-2", KO}, {12, 0x0514, 1, "2.0E-5", OK},
      {12, 0x040A, 1, "1.0E-4", WR}, {12, 0x0414, 1, "2.0E-4", KO},  {12, 0, 1, "Unlock", KO},
      {17, 0x0809, 1, "<1.0E-8", OK}, {17, 0x080A, 1, "1.0E-8", OK}, {17, 0x0514, 1, "2.0E-5", WR},
      {17, 0x040B, 1, "1.1E-4", KO}, {17, 0x020B, 1, ">1.0E-2", KO},
      // ATSC: the mantissa in the general form; locked when either word is not 0.
      {31, 0, 0, "Unlock", KO},     {31, 0, 1, ">5.0E-4", KO},     {31, 0x061E, 1, "3E-6", WR},
      {31, 0x0619, 1, "2.5E-6", OK}, {31, 0x0605, 0, "0.5E-6", OK}, {31, 0x0433, 1, ">5.0E-4", KO},
      {31, 0x0432, 1, "5E-4", KO},
      {35, 0, 1, "Unlock", KO},     {35, 0x0805, 1, "<1.0E-8", OK}, {35, 0x050A, 1, "1.0E-5", OK},
      {35, 0x0432, 1, "5.0E-4", WR}, {35, 0x0433, 1, ">5.0E-4", KO},
      // DVB-T2: the lock is the partner word's; a locked zero word is the upper cut.
      {47, 0x040A, 0, "Unlock", KO}, {47, 0, 1, ">9.9E-2", KO},   {47, 0x040A, 1, "1.0E-4", OK},
      {47, 0x0405, 1, "0.5E-4", OK}, {47, 0x040B, 1, "1.1E-4", WR}, {47, 0x0314, 1, "2.0E-3", KO},
      {48, 0x0809, 1, "<1.0E-8", OK}, {48, 0x080A, 1, "1.0E-8", OK}, {48, 0x070A, 1, "1.0E-7", WR},
      {48, 0x0714, 1, "2.0E-7", KO}, {48, 0x0809, 0, "Unlock", KO},
  });
  // PreBER of a QAM channel: the upper cut is 1.0E-3 for J.83-B (P6 = 17), else 1.0E-2.
  d.parametros[6] = 17;
  // With byte 6 at 17 the cut is 1.0E-3. So 1.1E-3 shows as ">1.0E-3", while 1.0E-3 itself is
  // still shown and judged KO.
  Comprobar(d, {{217, 0x030B, 1, ">1.0E-3", KO}, {217, 0x030A, 1, "1.0E-3", KO},
                {217, 0x0514, 1, "2.0E-5", WR}, {217, 0, 1, "Unlock", KO}});
  // Any other byte 6 value moves the cut to 1.0E-2, so 1.1E-3 is shown as measured.
  d.parametros[6] = 15;
  Comprobar(d, {{217, 0x030B, 1, "1.1E-3", KO}, {217, 0x020B, 1, ">1.0E-2", KO},
                {217, 0x050A, 1, "1.0E-5", OK}});
}

// The upper four bits index the BuscavBER steps: 0x4000 is step 4, "1.0E-7", and 0x9000 is step 9,
// "2.5E-6". Kind 25 indexes BuscaCHBER the same way. Only its partner -1 means unlock, and step 7
// falls back to "<1.0E-8".
TEST(ArreglaMedida, TasasDeErrorPorPasos) {
  Decodificador_Prueba d;
  Comprobar(d, {
      {9, 0x4000, 0, "Unlock", KO}, {9, 0x0000, 1, "<1.0E-8", OK}, {9, 0x4000, 1, "1.0E-7", OK},
      {9, 0x5000, 1, "2.5E-7", WR}, {9, 0x8000, 1, "1.0E-6", WR},  {9, 0x9000, 1, "2.5E-6", KO},
      {9, 0xF000, 1, ">1.0E-3", KO},
      {14, 0x4000, 1, "1.0E-7", OK}, {14, 0x9000, 1, "2.5E-6", OK}, {14, 0xA000, 1, "5.0E-6", WR},
      {14, 0xE000, 1, "5.0E-5", WR}, {14, 0xF0FF, 1, ">1.0E-3", KO}, {14, 0x4000, 0, "Unlock", KO},
      {219, 0x4000, 1, "1.0E-7", OK},
      // BCH steps: unlocked only with the partner -1.
      {25, 0x0000, -1, "Unlock", KO}, {25, 0x0000, 0, "<1.0E-8", OK}, {25, 0x1000, 0, "5.0E-3", WR},
      {25, 0x2000, 0, "5.0E-2", KO},  {25, 0x7000, 0, "<1.0E-8", OK},
  });
  // Logs of kind 1 show the step 1.0E-7 as a bound, judged OK through its "<".
  Comprobar(d, {{14, 0x4000, 1, "<1.0E-7", OK}, {219, 0x4000, 1, "<1.0E-7", OK},
                {9, 0x4000, 1, "1.0E-7", OK}, {14, 0x5000, 1, "2.5E-7", OK}},
            1);
}

// Kind 300 shows the word in decimal and kind 315 in four hex digits, both with no verdict. 65535
// and, for kind 315, 255 show "---". Kinds with no decoding give empty text.
TEST(ArreglaMedida, NumerosSueltosYClasesDesconocidas) {
  Decodificador_Prueba d;
  Comprobar(d, {{300, 65535, 0, "---", NO}, {300, 12, 0, "12", NO}, {315, 255, 0, "---", NO},
                {315, 65535, 0, "---", NO}, {315, 4660, 0, "1234", NO}, {315, 10, 0, "000A", NO},
                {315, 0xABCD, 0, "ABCD", NO}, {36, 500, 1, "", NO}, {999, 500, 1, "", NO},
                {-1, 500, 1, "", NO}, {62, 500, 1, "", NO}});
}

TEST(ArreglaMedida, PotenciaOpticaEnAmbosFormatosDePalabra) {
  Decodificador_Prueba d;
  // Plain words (a Q7X, or a Q9X up to firmware 1.87.00000): bounds -20.0 and 7.2 dBm.
  for (const char* modelo : {"Q7X", "Q9X"}) {
    // Both models are tested with firmware 1.87.00000, where the plain word format still applies.
    d.modelo = modelo;
    d.firmware = "1.87.00000";
    SCOPED_TRACE(modelo);
    Comprobar(d, {{42, 0, 0, "0.0", KO},       {42, 20, 0, "2.0", OK},     {42, 6, 0, "0.6", WR},
                  {42, 5, 0, "0.5", KO},       {42, 72, 0, "7.2", OK},     {42, 73, 0, ">7.2", OK},
                  {42, 65335, 0, "<-20.0", KO}, {42, 65336, 0, "-20.0", KO},
                  {42, 0x4000 | 100, 0, ">7.2", OK}});
  }
  // Range flags in bits 15-14 from firmware 1.87.00001 of the Q9X.
  d.modelo = "Q9X";
  d.firmware = "1.87.00001";
  // From firmware 1.87.00001 on a Q9X, bit 15 marks below range and bit 14 above. The low bits
  // then hold the value: 0x8000|(0x4000-300) shows "<-30.0" and 0x4000|100 shows ">10.0".
  Comprobar(d, {{42, 0x8000 | (0x4000 - 300), 0, "<-30.0", KO}, {42, 0x4000 | 100, 0, ">10.0", OK},
                {42, 20, 0, "2.0", OK},   {42, 65381, 0, "-15.5", KO}, {42, 100, 0, "10.0", OK}});
  EXPECT_EQ(d.optica.Unidad, "dBm");
}

TEST(ArreglaMedida, ModosDeLaPotenciaOptica) {
  Decodificador_Prueba d;
  // Mode 1 shows the dBm value in mW: 0.0 dBm is 1.0 and 5.0 dBm is 3.16. Above the 7.2 dBm bound
  // it shows ">5.25".
  d.optica.Modo = 1;
  Comprobar(d, {{42, 0, 0, "1.0", KO}, {42, 50, 0, "3.16", OK}, {42, 73, 0, ">5.25", OK}});
  EXPECT_EQ(d.optica.Unidad, "mW");
  // -15.5 dBm is below 1 mW, so the same mode switches to uW and shows 28.18.
  Comprobar(d, {{42, 65381, 0, "28.18", KO}});
  EXPECT_EQ(d.optica.Unidad, "uW");

  // Relative to a reference stored as a 16-bit word: -100 is kept negative once read.
  d.optica.Modo = 2;
  // The reference is a 16-bit word, and 65436 reads as -100 (-10.0 dB). -15.0 dBm relative to it
  // is -5.0, and the stored reference becomes -100.
  d.optica.Referencia = 65436;
  Comprobar(d, {{42, 65386, 0, "-5.0", KO}});
  EXPECT_EQ(d.optica.Unidad, "dB");
  EXPECT_EQ(d.optica.Referencia, -100);
  // The already negative reference stays -100, and 2.0 minus -10.0 gives 12.0.
  Comprobar(d, {{42, 20, 0, "12.0", OK}});
  EXPECT_EQ(d.optica.Referencia, -100);

  // A mode without a conversion keeps the last value and unit.
  d.optica.Modo = 3;
  // Mode 3 has no conversion, so the text and unit from the previous call remain.
  Comprobar(d, {{42, 65381, 0, "12.0", KO}});
  EXPECT_EQ(d.optica.Unidad, "dB");
}

TEST(ArreglaMedida, AtenuacionOpticaHastaLaPotenciaDeLaFuente) {
  Decodificador_Prueba d;
  // The shown range ends 11 dB above the source power to the nearest ten, and not below 8 dB.
  Comprobar(d, {
      {120, 32767, -57, "---", KO}, {120, 81, -57, ">8.0", KO},   {120, 80, -57, "8.0", KO},
      {120, 15, -57, "1.5", OK},    {120, 16, -57, "1.6", WR},    {120, 19, -57, "1.9", WR},
      {120, 20, -57, "2.0", KO},    {120, -1, -57, "<0.0", OK},   {120, 0, -57, "0.0", OK},
      {120, 120, 35, "12.0", KO},   {120, 150, 35, "15.0", KO},   {120, 151, 35, ">15.0", KO},
      {120, 81, -35, ">8.0", KO},   {120, 160, 45, "16.0", KO},   {120, 141, 25, ">14.0", KO},
      {120, 81, -65, ">8.0", KO},   {120, 91, -15, ">9.0", KO},
  });
}

// Every table is read at the window's profile; a profile outside 0..3 judges against profile 0.
TEST(ArreglaMedida, LimitesDelPerfilSeleccionado) {
  Decodificador_Prueba d;
  struct {
    int clase, palabra;
    int perfil_1, perfil_2;  // verdicts: profile 1's window lies 100 tenths higher
  } casos[] = {
      {0, 610, KO, OK},  {3, 460, KO, OK},  {43, 470, KO, OK}, {5, 480, KO, OK},
      {1, 430, KO, OK},  {16, 240, KO, OK}, {13, 250, KO, OK}, {46, 240, KO, OK},
      {60, 49, OK, OK},  {52, 110, OK, WR}, {50, 521, KO, OK}, {120, 16, OK, WR},
      {7, 0x041E, OK, WR}, {14, 0xA000, OK, WR}, {25, 0x2000, WR, KO},
  };
  // Each case is decoded at profile 1 and then profile 2 with the same words. Because profile 1's
  // window is 100 tenths higher, a value OK at profile 2 often drops to KO or moves from WR to OK.
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << "kind " << c.clase << " word " << c.palabra);
    d.perfil = 1;
    // Kind 120 needs a source power as its partner. -57 gives the 8.0 range used in the optical
    // attenuation test.
    EXPECT_EQ(d(c.clase, c.palabra, c.clase == 120 ? -57 : 1).Estado, c.perfil_1);
    d.perfil = 2;
    EXPECT_EQ(d(c.clase, c.palabra, c.clase == 120 ? -57 : 1).Estado, c.perfil_2);
  }
  // Profile 0 holds limits of 0 (a fresh install): every BER is within a BER code 0.
  for (int perfil : {0, -1, 4, 7}) {
    SCOPED_TRACE(perfil);
    d.perfil = perfil;
    EXPECT_EQ(d(7, 0x0414).Estado, OK);
    EXPECT_EQ(d(0, 453).Estado, KO);
    EXPECT_EQ(d(1, 9).Estado, KO);
    EXPECT_EQ(d(1, 10).Estado, OK);
  }
}

TEST(ArreglaMedida, PasosDeTasaDeError) {
  // The sixteen step texts, from "<1.0E-8" for step 0 to ">1.0E-3" for step 15.
  const char* viterbi[] = {"<1.0E-8", "2.5E-8", "5.0E-8", "7.5E-8", "1.0E-7", "2.5E-7",
                           "5.0E-7",  "7.5E-7", "1.0E-6", "2.5E-6", "5.0E-6", "7.5E-6",
                           "1.0E-5",  "2.5E-5", "5.0E-5", ">1.0E-3"};
  for (int paso = 0; paso < 16; ++paso) EXPECT_EQ(BuscavBER(paso), viterbi[paso]) << paso;
  // Steps outside 0..15 give "-" instead of indexing past the table.
  EXPECT_EQ(BuscavBER(16), "-");
  EXPECT_EQ(BuscavBER(-1), "-");
  EXPECT_EQ(BuscaCHBER(0), "<1.0E-8");
  EXPECT_EQ(BuscaCHBER(1), "5.0E-3");
  EXPECT_EQ(BuscaCHBER(2), "5.0E-2");
  // Codes other than 1 and 2, up to 99, fall back to "<1.0E-8".
  EXPECT_EQ(BuscaCHBER(3), "<1.0E-8");
  EXPECT_EQ(BuscaCHBER(99), "<1.0E-8");
}

}  // namespace
