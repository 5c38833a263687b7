// Files from elsewhere: the crafted files against the readers' bounds, each read or refused as it
// must be, and every reader's seeds cut at many lengths and mutated at random (the harness the
// fuzz targets run). A reader may refuse anything; it must not crash, hang or break its promises.
#include <gtest/gtest.h>

#include <random>

#include "Ficheros_Hostiles.h"

namespace {

TEST(Ficheros_Hostiles, LosFicherosPreparadosSeLeenOSeRechazanComoDeben) {
  for (const Caso_Hostil& c : Casos_Hostiles()) {
    SCOPED_TRACE(c.nombre);
    const Resultado_Fichero r = Leer_Caso_Hostil(c);
    EXPECT_EQ(r.aceptado, c.se_lee) << r.motivo;
    EXPECT_EQ(r.incoherencia, "");
    if (c.causa != Causa_Rechazo::Ninguna) {
      EXPECT_EQ(r.rechazo.causa, c.causa) << r.motivo;
      EXPECT_EQ(r.rechazo.parte, c.parte) << r.motivo;
    }
  }
}

class Lectores_Fichero_Hostiles : public ::testing::TestWithParam<Lector_Fichero> {};

TEST_P(Lectores_Fichero_Hostiles, LasSemillasSeLeenEnteras) {
  for (const Semilla_Fichero& s : Semillas_Fichero(GetParam())) {
    const Resultado_Fichero r = Leer_Fichero_Hostil(GetParam(), s.bytes);
    EXPECT_TRUE(r.aceptado || GetParam() == Lector_Fichero::Ini) << s.nombre << ": " << r.motivo;
    EXPECT_EQ(r.incoherencia, "") << s.nombre;
  }
}

// Every length of a short seed; of a long one the ends and a sample in between. The .xls reader
// starts a process per read and the ini harness replaces files a dozen times per input: they get
// sparser samples (the fuzz targets go further).
TEST_P(Lectores_Fichero_Hostiles, UnaCopiaCortadaSeLeeOSeRechazaSinFaltas) {
  const size_t paso = GetParam() == Lector_Fichero::Libro_Xls ? 97 : GetParam() == Lector_Fichero::Ini ? 11 : 1;
  for (const Semilla_Fichero& s : Semillas_Fichero(GetParam())) {
    int fallos = 0;
    const size_t tam = s.bytes.size();
    for (size_t l = 0; l < tam; ++l) {
      if (!(l % paso == 0 && (tam <= 1024 || l < 256 || l + 256 >= tam || l % 31 == 0))) continue;
      const Resultado_Fichero r = Leer_Fichero_Hostil(GetParam(), s.bytes.substr(0, l));
      if (!r.incoherencia.empty() && ++fallos <= 5)
        ADD_FAILURE() << s.nombre << " cut to " << l << " of " << tam << ": " << r.incoherencia;
    }
  }
}

TEST_P(Lectores_Fichero_Hostiles, UnaCopiaAlteradaSeLeeOSeRechazaSinFaltas) {
  std::mt19937 azar(4321);
  const int pruebas = GetParam() == Lector_Fichero::Libro_Xls ? 30 : GetParam() == Lector_Fichero::Ini ? 40 : 150;
  for (const Semilla_Fichero& s : Semillas_Fichero(GetParam())) {
    int fallos = 0;
    for (int prueba = 0; prueba < pruebas; ++prueba) {
      std::string b = s.bytes;
      // One to four changes: a byte flipped, set to an extreme, removed or inserted.
      const int cambios = 1 + int(azar() % 4);
      for (int c = 0; c < cambios && !b.empty(); ++c) {
        const size_t i = azar() % b.size();
        switch (azar() % 5) {
          case 0: b[i] = char(b[i] ^ (1 << (azar() % 8))); break;
          case 1: b[i] = char(0xFF); break;
          case 2: b[i] = '\0'; break;
          case 3: b.erase(i, 1); break;
          default: b.insert(b.begin() + std::ptrdiff_t(i), char(azar())); break;
        }
      }
      const Resultado_Fichero r = Leer_Fichero_Hostil(GetParam(), b);
      if (!r.incoherencia.empty() && ++fallos <= 5)
        ADD_FAILURE() << s.nombre << " mutation " << prueba << ": " << r.incoherencia;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Todos, Lectores_Fichero_Hostiles, ::testing::ValuesIn(Todos_Los_Lectores_Fichero),
                         [](const auto& info) { return Nombre_Lector_Fichero(info.param); });

}  // namespace
