#include "Edits_Limites.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Globales.h"

namespace {

std::map<std::string, std::string> Llenar(Juego_Limites juego, const Tipo_Limites& limites) {
  std::map<std::string, std::string> edits;
  size_t llamadas = 0;
  Textos_De_Los_Edits(juego, limites, [&](const std::string& edit, const std::string& texto) {
    edits[edit] = texto;
    ++llamadas;
  });
  EXPECT_EQ(llamadas, edits.size());  // every edit once
  return edits;
}

// Each edit shows element p of its own table; the pages that share a table show the same texts.
TEST(Edits_Limites, CadaEditMuestraSuTablaYSuPerfil) {
  Indice_Unidades = 0;
  Tipo_Limites l;
  for (int t = 0; t < Num_Tablas_Limites; ++t)
    for (int p = 0; p < Num_Perfiles; ++p) l.Tabla(t)[p] = 100 * (p + 1) + t;
  l.COFDM_CBER_KO[0] = 7;  // a one-digit BER code still gets a text

  auto eu = Llenar(Juego_Limites::Europeo, l);
  EXPECT_EQ(eu.size(), 360u);
  struct {
    const char* edit;
    const char* texto;
  } europeos[] = {
      {"Edit_Nivel_Analogico_Terrestre_KO_MIN", "10.2"},  // table 2, profile 0
      {"Edit_Potencia_DVBT2_OK_MIN_2", "40.2"},           // table 102 of profile 2: 300 + 102
      {"Edit_CN_DVBC_OK_1", "37.2"},                      // QAM_CN_OK (52): 252 + 120
      {"Edit_HUM_KO_3", "4.2"},                           // HUM_KO (19): 419 hundredths
      {"Edit_CBER_DVBT_KO", "0.0E-7"},
      {"Edit_LM_DVBS2_KO_1", "26.8"},                     // DVBS2_LM_KO (68)
  };
  for (const auto& c : europeos) EXPECT_EQ(eu.at(c.edit), c.texto) << c.edit;
  for (int p = 0; p < Num_Perfiles; ++p) {
    const std::string s = p ? "_" + std::to_string(p) : "";
    for (const char* limite : {"_KO_MIN", "_OK_MIN", "_KO_MAX", "_OK_MAX"}) {
      EXPECT_EQ(eu.at("Edit_Potencia_DVBC" + std::string(limite) + s), eu.at("Edit_Potencia_DVBT" + std::string(limite) + s));
      EXPECT_EQ(eu.at("Edit_Potencia_DVBS2" + std::string(limite) + s), eu.at("Edit_Potencia_DVBS" + std::string(limite) + s));
    }
  }

  l.ATSC_VBER_KO[3] = 420;
  auto na = Llenar(Juego_Limites::USA, l);
  EXPECT_EQ(na.size(), 336u);
  EXPECT_EQ(na.at("Edit_CBER_DVBT_KO_3"), "2.0E-4");
  EXPECT_EQ(na.at("Edit_CN_DVBC_OK"), "24.2");  // QAM_CN_OK (52) shown 9.0 dB above
  EXPECT_EQ(na.at("Edit_MER_DVBC_OK"), "15.6");  // QAM_MER_OK (56), a plain ratio here
  EXPECT_EQ(na.at("Edit_SNR_DVBT_OK_1"), "28.0");  // ATSC_SNR_OK (80)
  EXPECT_EQ(na.at("Edit_Potencia_PSK8_KO_MAX_2"), na.at("Edit_Potencia_DVBS_KO_MAX_2"));
  EXPECT_EQ(na.at("Edit_Potencia_DVBC_OK_MIN_3"), na.at("Edit_Potencia_DVBT_OK_MIN_3"));
  EXPECT_EQ(na.at("Edit_CN_PSK8_OK_1"), na.at("Edit_CN_DVBS_OK_1"));
  EXPECT_EQ(na.count("Edit_VBER_DVBT_OK"), 0u);
}

}  // namespace
