// The meter-screen picture's channel texts and value slots, read from the model by control name.
#include "Entorno_Pantalla.h"

using namespace prueba_pantalla;
using namespace Colores_Pantalla;

namespace {

// Checks each type code from 0 to 29, alone and with the 0x80 flag added, against the screen it
// should pick, and checks that only that screen's panel carries a tag afterwards.
TEST_F(Prueba_Pantalla, CadaTipoMarcaSuPantallaYSoloEsa) {
  const Pantalla An = Pantalla::Analogica, Di = Pantalla::Digital, Op = Pantalla::AttOptica,
                 Gr = Pantalla::AtenuacionRF, No = Pantalla::Ninguna;
  // Indexed by type code. For example, code 21 picks the optical attenuation screen, codes 23 and
  // 26 pick the RF attenuation screen, and codes 4, 8, 17, 22 and 29 pick none.
  const Pantalla esperadas[30] = {An, Di, Di, Di, No, An, An, Di, No, An, An, An, Di, Di, Di,
                                  Di, An, No, Di, Di, Di, Op, No, Gr, An, An, Gr, Di, Di, No};
  // Start from a marked panel, so that a type without a screen is seen to clear it.
  for (int optica : {0, 0x80}) {
    for (int t = 0; t < 30; ++t) {
      SCOPED_TRACE("code " + std::to_string(t) + (optica ? " with the optical power" : ""));
      Canal(1);
      // The 0x80 flag must not change the screen chosen; only the low bits select it.
      EXPECT_EQ(Canal(t | optica), esperadas[t]);
      std::array<int, 4> tags{};
      // The array is indexed by the Pantalla value cast to int, so the four screens must hold
      // values 0 to 3.
      if (esperadas[t] != No) tags[static_cast<int>(esperadas[t])] = 1;
      EXPECT_EQ(Tags(), tags);
    }
  }
}

// The number of values decides the analogue slots. With 2 values, slots 2 and 3 hide. With 3, only
// slot 2 shows. With 4 or 5, both show.
TEST_F(Prueba_Pantalla, RanurasAnalogicasSegunLaCuentaDeValores) {
  struct Caso {
    int tipo, cuenta;
    bool segunda, tercera;
  } casos[] = {{5, 2, false, false}, {0, 3, true, false}, {11, 4, true, true}, {16, 5, true, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE("type " + std::to_string(c.tipo) + ", " + std::to_string(c.cuenta) + " values");
    // A channel of four values shows every slot first.
    for (int i = 0; i < 4; ++i) Valor(11, i, 0, 4, "V" + std::to_string(i), "1.0", "dB");
    ASSERT_TRUE(A["Medida_3"].Visible);
    Canal(c.tipo);
    for (int i = 0; i < c.cuenta; ++i)
      Valor(c.tipo, i, i % 3, c.cuenta, "N" + std::to_string(i), std::to_string(40 + i) + ".5", "dB");
    for (const char* n : {"TipoMedida_2", "Medida_2", "Estado_2"}) EXPECT_EQ(A[n].Visible, c.segunda) << n;
    for (const char* n : {"TipoMedida_3", "Medida_3", "Estado_3"}) EXPECT_EQ(A[n].Visible, c.tercera) << n;
    EXPECT_EQ(A["TipoMedida_1"].Caption, "N1");
    EXPECT_EQ(A["Medida_1"].Caption, "41.5 dB");
    EXPECT_EQ(A["Estado_1"].Imagen, 1);
    if (c.segunda) { EXPECT_EQ(A["Estado_2"].Imagen, 2); }
    // Value 4 takes the main row's place; the bar keeps the level of value 0.
    EXPECT_EQ(A["TipoMedida_Principal"].Caption, c.cuenta == 5 ? "N4" : "N0");
    EXPECT_EQ(A["Medida_Principal"].Caption, c.cuenta == 5 ? "44.5 dB" : "40.5 dB");
    // Value 0's 40.5 is scaled as tenths: 405 × 281 = 113805, and 113805 / 1300 truncates to a
    // width of 87.
    EXPECT_EQ(A["BarraMedida_A"].Width, 405 * 281 / 1300);
  }
}

TEST_F(Prueba_Pantalla, BloqueDelCanalAnalogico) {
  // Read as two little-endian 16-bit words: 0x1F40 is 8000 and 0x157C is 5500. The screen shows
  // them in MHz with two decimals.
  Parametros({0x40, 0x1F, 0x7C, 0x15});  // 8000 kHz wide, sound carrier at 5500 kHz
  struct Caso {
    int tipo;
    const char* canal;
    const char* etiqueta_canal;
    const char* sonido;
    bool portadora, radio;
  } casos[] = {
      // The sound-carrier form shows the offset without a unit, also with the optical power.
      {0, "E5", "E5", "5.50", true, false},
      {128, "E5", "E5", "5.50", true, false},
      {25, "-", "175.25 Mhz", "5.50", true, false},
      // The bandwidth form (a type-9 channel at 950 MHz or more arrives as type 10).
      {10, "-", "175.25 Mhz", "8.00 Mhz", false, false},
      {5, "S12", "S12", "8.00 Mhz", false, false},
      {6, "FM1", "175.25 Mhz", nullptr, false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    // The frequency 175250 kHz appears as "175.25 Mhz" when the channel name is "-". A named
    // channel shows its name instead, except the radio type 6, which shows the frequency even
    // though it is named FM1.
    Canal(c.tipo, c.canal, 175250, "CCIR");
    EXPECT_EQ(A["Label_Canal"].Caption, c.etiqueta_canal);
    EXPECT_EQ(A["Label_Radio"].Visible, c.radio);
    // The optical label shows only for codes that carry the 0x80 flag.
    EXPECT_EQ(A["Label_optica"].Visible, c.tipo >= 128);
    for (const char* n : {"Label_Plan", "Label_Sonido", "Image15", "Panel_Medidas"})
      EXPECT_EQ(A.Se_Ve(A[n]), !c.radio) << n;
    EXPECT_EQ(A.Se_Ve(A["Medida_1"]), !c.radio);
    if (c.radio) continue;
    EXPECT_EQ(A["Label_Plan"].Caption, "CCIR");
    EXPECT_EQ(A["Label_Sonido"].Caption, c.sonido);
    // Image18 belongs only to the sound-carrier form and Label_BW only to the bandwidth form, so
    // exactly one of the two shows.
    EXPECT_EQ(A["Image18"].Visible, c.portadora);
    EXPECT_EQ(A["Label_BW"].Visible, !c.portadora);
  }
}

TEST_F(Prueba_Pantalla, LaPotenciaOpticaVaTrasLosValoresMedidos) {
  // An analogue channel of code 0 with the optical power: value 3 is that power.
  D.Medida_Optica.Unidad = "uW";
  Canal(128);
  for (int i = 0; i < 3; ++i) Valor(0, i, 0, 3, "N", "50.0", "dB");
  // Index 3 lies past the count of 3, so this value is the optical power. Its caption has no space
  // before the unit.
  Valor(0, 3, 0, 3, "Optical Power", "122.2", "uW");
  EXPECT_EQ(A["Label_optica"].Caption, "122.2uW");
  EXPECT_TRUE(A["Label_optica"].Visible);
  // Slot 3 stays hidden because the channel declared only three values.
  EXPECT_FALSE(A["Medida_3"].Visible);

  // A DVB-T channel with both extras: values 0-4 on the screen, 5 the power, 6 (the logical
  // channel number) nowhere.
  Canal(0x81);
  // The "-3.5dBm" caption takes its unit from this field, not from the value's "dB", so it must be
  // set before the values arrive.
  D.Medida_Optica.Unidad = "dBm";
  const char* nombres[] = {"Power", "C/N", "CBER", "MER", "VBER", "Optical Power", "LCN"};
  const char* valores[] = {"65.2", "31.2", "2.3E-5", "28.5", "1.0E-7", "-3.5", "1042"};
  // Values 0 to 4 fill DMedida_1 to DMedida_5. Slot 5 shows value 4 without its unit.
  for (int i = 0; i < 7; ++i) Valor(1, i, 0, 6, nombres[i], valores[i], i == 0 ? "dBuV" : "dB");
  EXPECT_EQ(Dg["Label_optica_d"].Caption, "-3.5dBm");
  EXPECT_TRUE(Dg["Label_optica_d"].Visible);
  EXPECT_EQ(Dg["DMedida_5"].Caption, "1.0E-7");
  EXPECT_TRUE(Dg["DMedida_5"].Visible);
  EXPECT_FALSE(Dg["DMedida_6"].Visible);
  EXPECT_FALSE(Dg["DTipoMedida_6"].Visible);
  EXPECT_FALSE(Dg["DImage_6"].Visible);
  // The logical channel number must appear in no caption at all, so every element of the digital
  // model is scanned.
  for (const Elemento& e : Dg.Elementos()) EXPECT_EQ(e.Caption.find("1042"), std::string::npos) << e.Nombre;
}

TEST_F(Prueba_Pantalla, RanurasDigitales) {
  struct Caso {
    int tipo;
    const char* nombre_3;
    const char* principal;
    const char* nombre_6;  // nullptr: slot 6 hidden
    const char* estandar;
  } casos[] = {
      {1, "CBER", "2.3E-5", nullptr, "DVBT"},
      {2, "CBER", "2.3E-5", nullptr, "DVBC"},
      {7, "LKM", "2.3E-5 dB", nullptr, "DVBS2"},
      {18, "LKM", "2.3E-5 dB", "BCHB", "DVBT2"},
      {28, "LKM", "2.3E-5 dB", "BCHB", "DVBT2"},
      {12, "CBER", "2.3E-5", nullptr, "8-PSK"},
      {13, "CBER", "2.3E-5", nullptr, "ATSC"},
      {14, "CBER", "2.3E-5", nullptr, "DSS"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    // Medidas_Tipo gives the value count for each type. Slot 5 shows only when that count is at
    // least 5.
    const int n = Medidas_Tipo(c.tipo);
    for (int i = 0; i < n; ++i)
      Valor(c.tipo, i, 0, n, i == 2 ? "CBER" : "V" + std::to_string(i), i == 2 ? "2.3E-5" : "7.5", "dB");
    Canal(c.tipo, "-", 11727000, "SAT");
    EXPECT_EQ(Dg["Label_estandar"].Caption, c.estandar);
    EXPECT_EQ(Dg["DLabel_Canal"].Caption, "11727.00Mhz");
    EXPECT_EQ(Dg["DLabel_Plan"].Caption, "Freq.");
    // The first slot's name is fixed by the screen ("Pwr"), whatever name value 0 carries.
    EXPECT_EQ(Dg["DTipoMedida_1"].Caption, "Pwr");
    EXPECT_EQ(Dg["DMedida_1"].Caption, "7.5 dB");
    EXPECT_EQ(Dg["DMedida_2"].Caption, "7.5 dB");
    // Types 7, 18 and 28 name slot 3 "LKM" and show the main row with " dB". The other types name
    // it "CBER" and show the bare number. The main row's name always follows slot 3.
    EXPECT_EQ(Dg["DTipoMedida_3"].Caption, c.nombre_3);
    EXPECT_EQ(Dg["DTipoMedida_Principal"].Caption, c.nombre_3);
    EXPECT_EQ(Dg["DMedida_3"].Caption, "2.3E-5 dB");
    EXPECT_EQ(Dg["DMedida_Principal"].Caption, c.principal);
    EXPECT_EQ(Dg["DMedida_4"].Caption, "7.5 dB");
    EXPECT_EQ(Dg["DMedida_5"].Visible, n >= 5);
    EXPECT_EQ(Dg["DMedida_6"].Visible, c.nombre_6 != nullptr);
    if (c.nombre_6) { EXPECT_EQ(Dg["DTipoMedida_6"].Caption, c.nombre_6); }
  }
  // "Unlock" in slot 4 goes without its unit; a named channel keeps its plan.
  Valor(1, 3, 1, 5, "MER", "Unlock", "dB");
  EXPECT_EQ(Dg["DMedida_4"].Caption, "Unlock");
  EXPECT_EQ(Dg["DImage_4"].Imagen, 1);
  Canal(1, "C21", 474000, "CCIR");
  EXPECT_EQ(Dg["DLabel_Canal"].Caption, "C21");
  EXPECT_EQ(Dg["DLabel_Plan"].Caption, "CCIR");
}

TEST_F(Prueba_Pantalla, DesplazamientoDeFrecuenciaSegunElFirmware) {
  struct Caso {
    int tipo;
    const char* modelo;
    const char* firmware;
    const char* texto;
  } casos[] = {
      {1, "Q9X", "1.90.00000", "1/8"},   // offsets in eighths
      {1, "Q7X", "1.90.00000", "1/6"},
      {1, "Q9X", "1.80.00000", "1/6"},
      {19, "Q9X", "1.90.00000", "1/8"},
      {7, "Q9X", "1.90.00000", "----"},  // no offset on satellite
      {2, "Q7X", "1.90.00000", "----"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.modelo) + " " + c.firmware + " type " + std::to_string(c.tipo));
    D.Cabecera[2] = c.modelo;
    D.Cabecera[3] = c.firmware;
    Parametros({0, 0, 0, 0, 0, 1});
    Valor(c.tipo, 0, 0, 4, "Power", "60.0", "dBuV");
    EXPECT_EQ(Dg["Label35"].Caption, c.texto);
  }
}

TEST_F(Prueba_Pantalla, FilasOpticas) {
  // The arguments are the tone "270 Hz" and the wavelength "1490 nm". A fixed wavelength gives the
  // single image and shows the tone.
  Canal(21, "-", 0, "-", "270 Hz", "1490 nm");
  EXPECT_EQ(O["Label_AttOptica"].Caption, "Optical attenuation");
  EXPECT_EQ(O["Label_Att"].Caption, "Attenuation");
  EXPECT_EQ(O["Label_Lambda"].Caption, "1490 nm");
  EXPECT_TRUE(O["Image_Single"].Visible);
  EXPECT_FALSE(O["Image_Twin"].Visible);
  EXPECT_TRUE(O["Label_Tono"].Visible);
  EXPECT_EQ(O["Label_Tono"].Caption, "270 Hz");
  // "Auto" switches to the twin image. The tone "1.0 KHz" hides the tone label but leaves its
  // previous text.
  Canal(21, "-", 0, "-", "1.0 KHz", "Auto");
  EXPECT_FALSE(O["Image_Single"].Visible);
  EXPECT_TRUE(O["Image_Twin"].Visible);
  EXPECT_FALSE(O["Label_Tono"].Visible);
  EXPECT_EQ(O["Label_Tono"].Caption, "270 Hz");

  const char* ondas[] = {"1310", "1490", "1550"};
  const char* valores[] = {"2.0", "<0.0", "---"};
  // Each row shows the reference joined to "dB" with no space, and the attenuation joined to " dB"
  // with a space.
  for (int i = 0; i < 3; ++i) Valor(21, i, 0, 3, std::string(ondas[i]) + " nm", valores[i], "dB", "-3.0");
  // A fourth call changes nothing.
  Valor(21, 3, 1, 3, "x", "9.9", "dB", "9.9");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(ondas[i]);
    EXPECT_EQ(O[std::string("Label_Ref") + ondas[i]].Caption, "-3.0dB");
    EXPECT_EQ(O[std::string("Label_Att") + ondas[i]].Caption, std::string(valores[i]) + " dB");
  }
  // Mostrados counts visible elements under each prefix, out of 9: the three rows give 7, 9 and 1
  // for the values "2.0", "<0.0" and "---".
  EXPECT_EQ(Mostrados(O, "A0_", 9), 7);
  EXPECT_EQ(Mostrados(O, "A1_", 9), 9);
  EXPECT_EQ(Mostrados(O, "A2_", 9), 1);
}

TEST_F(Prueba_Pantalla, LosTextosQueUnCanalNoEscribeSeConservan) {
  for (int i = 0; i < 5; ++i) Valor(1, i, 0, 5, "V" + std::to_string(i), "1" + std::to_string(i), "dB");
  Canal(1);
  // Slot 5 shows value 4's text without its unit.
  ASSERT_EQ(Dg["DMedida_5"].Caption, "14");
  // A DVB-C channel has four values: slot 5 hides, keeping its text for the next time it shows.
  for (int i = 0; i < 4; ++i) Valor(2, i, 0, 4, "W" + std::to_string(i), "2" + std::to_string(i), "dB");
  Canal(2);
  EXPECT_FALSE(Dg["DMedida_5"].Visible);
  EXPECT_EQ(Dg["DMedida_5"].Caption, "14");
  EXPECT_EQ(Dg["DTipoMedida_5"].Caption, "V4");
  // Value 3 of the DVB-C channel reads "23", shown with its unit.
  EXPECT_EQ(Dg["DMedida_4"].Caption, "23 dB");
  // A channel without a screen writes nothing and marks no panel.
  Valor(4, 0, 1, 1, "X", "99", "dB");
  EXPECT_EQ(Canal(4), Pantalla::Ninguna);
  EXPECT_EQ(Tags(), (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(Dg["DMedida_4"].Caption, "23 dB");
  EXPECT_EQ(Dg["Label_estandar"].Caption, "DVBC");
  // A verdict outside 0..2 leaves the slot's picture as it was.
  Valor(2, 1, 7, 4, "C/N", "30.0", "dB");
  EXPECT_EQ(Dg["DImage_2"].Imagen, 0);
}

TEST_F(Prueba_Pantalla, UnNombreDeControlMalEscritoNoPasaInadvertido) {
  // Indexing by an unknown control name throws. The arrows run from Flecha0 to Flecha9 at most.
  EXPECT_THROW(Dg["DMedida_7"], std::out_of_range);
  EXPECT_THROW(G["Flecha10"], std::out_of_range);
  EXPECT_NO_THROW(G["Flecha9"]);
}

}  // namespace
