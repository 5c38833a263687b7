/*
 * Checks the layout of the limit record and its naming. Tables are numbered in a fixed order,
 * Raices_Limites names each number and Numero_Tabla maps a name back. Tabla(n) and the named
 * members reach the same storage. Reiniciar_Limites clears the shared globals, and the settings
 * keys are built from a root and a profile index.
 */
#include "Tipo_Limites.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The record's order is the meter image's order: a table out of place sends a limit to the wrong
// word of the meter and judges a measurement against another measurement's limit.
TEST(Tipo_Limites, LasTablasEstanEnSuOrdenYSeNombranPorRaiz) {
  struct {
    int numero;
    const char* raiz;
  } casos[] = {
      {0, "AnalogicoT_Nivel_OK_MIN"}, {3, "AnalogicoT_Nivel_KO_MAX"}, {10, "OK_MINIMO_ATENUACION_RF"},
      {13, "KO_MAXIMO_ATENUACION_RF"}, {14, "CTB_OK"}, {19, "HUM_KO"}, {20, "AnalogicoT_SN_OK"},
      {22, "DigitalT_Potencia_OK_MIN"}, {27, "DigitalT_CN_KO"}, {34, "QPSK_Potencia_OK_MIN"},
      {41, "FM_Nivel_KO_MAX"}, {42, "Reservado_1"}, {46, "COFDM_CBER_OK"}, {57, "QAM_MER_KO"},
      {68, "DVBS2_LM_KO"}, {69, "DVBS2_LM_OK"}, {76, "Reservado_3"}, {78, "ATSC_CN_OK"},
      {84, "Reservado_5"}, {86, "PSK8_CN_OK"}, {91, "PSK8_VBER_KO"}, {92, "Reservado_7"},
      {101, "Reservado_16"}, {102, "DVBT2_Potencia_OK_MIN"}, {108, "DVBT2_LDPCBER_OK"},
      {114, "DVBT2_LM_OK"}, {115, "DVBT2_LM_KO"}, {116, "ATENUACION_OPTICA_OK"},
      {119, "POTENCIA_OPTICA_KO"},
  };
  // Each case writes 1000 + its number through Tabla(n); the named members must then read back
  // those marks.
  Tipo_Limites l;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.raiz);
    EXPECT_EQ(Raices_Limites[c.numero], c.raiz);
    EXPECT_EQ(Numero_Tabla(c.raiz), c.numero);
    // By number and by name the same table.
    l.Tabla(c.numero)[2] = 1000 + c.numero;
  }
  EXPECT_EQ(l.AnalogicoT_Nivel_OK_MIN[2], 1000);
  EXPECT_EQ(l.DVBS2_LM_KO[2], 1068);
  EXPECT_EQ(l.DVBT2_LM_OK[2], 1114);
  EXPECT_EQ(l.POTENCIA_OPTICA_KO[2], 1119);
  EXPECT_EQ(&l.Tabla(Tabla_Limite::CTB_OK), &l.CTB_OK);
  // The record is exactly tables × profiles × 32-bit words, with no other field or padding between
  // the tables.
  EXPECT_EQ(sizeof(Tipo_Limites), Num_Tablas_Limites * Num_Perfiles * sizeof(int32_t));

  std::set<std::string_view> distintas(Raices_Limites.begin(), Raices_Limites.end());
  EXPECT_EQ(distintas.size(), size_t(Num_Tablas_Limites));
  // Lookup is exact and case-sensitive, and a name with no table returns nullopt instead of a
  // number.
  EXPECT_EQ(Numero_Tabla("ctb_ok"), std::nullopt);
  EXPECT_EQ(Numero_Tabla("COFDM_Potencia_OK_MIN"), std::nullopt);  // a key with no table
}

TEST(Tipo_Limites, ElReinicioVuelveAlArranque) {
  // Every piece of global state is dirtied first, so the reset is seen to clear each one.
  Limites_Configuracion.CTB_OK[1] = 520;
  Limites_Descargados.Tabla(119)[3] = 5;
  Nombres_Perfiles[2] = "TOMA";
  Perfiles_Descargados_En_Sesion = true;
  Reiniciar_Limites();
  EXPECT_EQ(Limites_Configuracion, Tipo_Limites{});
  EXPECT_EQ(Limites_Descargados, Tipo_Limites{});
  for (const auto& n : Nombres_Perfiles) EXPECT_EQ(n, "");
  EXPECT_FALSE(Perfiles_Descargados_En_Sesion);
}

TEST(Tipo_Limites, ClavesConElPerfilYElNombreConElPerfilMasUno) {
  // Limit keys use the 0-based profile index, while profile name keys count from 1.
  EXPECT_EQ(Clave_Limite("AnalogicoT_Nivel_OK_MIN", 0), "AnalogicoT_Nivel_OK_MIN_0");
  EXPECT_EQ(Clave_Limite(Raices_Limites[14], 3), "CTB_OK_3");
  EXPECT_EQ(Clave_Nombre_Perfil(0), "nombre_perfil_1");
  EXPECT_EQ(Clave_Nombre_Perfil(3), "nombre_perfil_4");
}

}  // namespace
