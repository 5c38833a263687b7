// Hostile input: every reader and downloaded-image parser over its seeds cut at every length and
// mutated at random (the same harness the fuzz targets run), and the downloads against a
// simulated meter whose line is cut short or noisy. A forged input must end with the reader's
// unreadable or corrupt result and a coherent store, never a crash.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "Datalogs_glogs.h"
#include "Datalogs_logs.h"
#include "Datalogs_planes.h"
#include "Entorno_Medidor.h"
#include "Progreso.h"
#include "apoyo_semillas.h"

namespace {

class Lectores_Hostiles : public ::testing::TestWithParam<Lector> {
 protected:
  void SetUp() override {
    // A cancel pressed by an earlier test must not stop the parses.
    Progreso(Ventana_Transferencia::Lectura_Logs).Iniciar({});
    Progreso(Ventana_Transferencia::Lectura_Planes).Iniciar({});
  }
};

bool Legible(const Semilla& s, size_t largo) {
  for (auto [desde, hasta] : s.cortes_legibles)
    if (largo >= desde && largo <= hasta) return true;
  return false;
}

// Every length of a small seed; of a large one the ends, every length around the places where
// its parts meet, and a sample in between.
std::vector<size_t> Largos(const Semilla& s) {
  const size_t tam = s.bytes.size();
  auto cerca_de_frontera = [&s](size_t l) {
    for (size_t f : s.fronteras)
      if (l + 64 >= f && l <= f + 64) return true;
    return false;
  };
  std::vector<size_t> v;
  for (size_t l = 0; l < tam; ++l)
    if (tam <= 4096 || l < 1024 || l + 1024 >= tam || l % 7 == 0 || cerca_de_frontera(l))
      v.push_back(l);
  return v;
}

TEST_P(Lectores_Hostiles, LasSemillasSeLeenEnteras) {
  for (const Semilla& s : Semillas(GetParam())) {
    const Resultado_Lector r = Leer_Hostil(GetParam(), s.bytes);
    EXPECT_TRUE(r.aceptado) << s.nombre << ": result " << r.resultado;
    EXPECT_EQ(r.incoherencia, "") << s.nombre;
  }
}

TEST_P(Lectores_Hostiles, UnaCopiaCortadaSeRechazaSalvoDondeElFormatoAcaba) {
  for (const Semilla& s : Semillas(GetParam())) {
    int fallos = 0;
    for (size_t largo : Largos(s)) {
      const Resultado_Lector r = Leer_Hostil(GetParam(), s.bytes.data(), largo);
      const bool esperado = Legible(s, largo);
      if ((r.aceptado != esperado || !r.incoherencia.empty()) && ++fallos <= 5)
        ADD_FAILURE() << s.nombre << " cut to " << largo << " of " << s.bytes.size() << ": result "
                      << r.resultado << (esperado ? " (should read)" : " (should be refused)")
                      << " " << r.incoherencia;
    }
  }
}

TEST_P(Lectores_Hostiles, UnaCopiaAlteradaDejaElAlmacenCoherente) {
  std::mt19937 azar(1234);
  for (const Semilla& s : Semillas(GetParam())) {
    int fallos = 0;
    for (int prueba = 0; prueba < 400; ++prueba) {
      std::vector<uint8_t> b = s.bytes;
      // One to four changes: a byte flipped, set to an extreme, removed or inserted.
      const int cambios = 1 + static_cast<int>(azar() % 4);
      for (int c = 0; c < cambios && !b.empty(); ++c) {
        const size_t i = azar() % b.size();
        switch (azar() % 5) {
          case 0: b[i] ^= static_cast<uint8_t>(1u << (azar() % 8)); break;
          case 1: b[i] = 0xFF; break;
          case 2: b[i] = 0x00; break;
          case 3: b.erase(b.begin() + static_cast<std::ptrdiff_t>(i)); break;
          default: b.insert(b.begin() + static_cast<std::ptrdiff_t>(i), static_cast<uint8_t>(azar())); break;
        }
      }
      const Resultado_Lector r = Leer_Hostil(GetParam(), b);
      if (!r.incoherencia.empty() && ++fallos <= 5)
        ADD_FAILURE() << s.nombre << " mutation " << prueba << ": result " << r.resultado << " "
                      << r.incoherencia;
    }
  }
}

TEST_P(Lectores_Hostiles, BytesAlAzarDejanElAlmacenCoherente) {
  std::mt19937 azar(99);
  for (size_t tam : {0, 1, 61, 62, 67, 68, 69, 70, 71, 72, 200, 1000, 5000}) {
    std::vector<uint8_t> b(tam);
    for (uint8_t& x : b) x = static_cast<uint8_t>(azar());
    const Resultado_Lector r = Leer_Hostil(GetParam(), b);
    EXPECT_EQ(r.incoherencia, "") << tam << " random bytes";
  }
}

// A plan set cut short after a plan record that counts more channels than the store's table: the
// plans read so far used to stay with their count, and a window walking the channels would run
// past the table.
TEST(Planes_Cortados, ElRecuentoDeCanalesNuncaPasaLaTabla) {
  std::vector<uint8_t> plan(22, 0);
  plan[0] = 0x60, plan[1] = 0xEA;  // 60000 channels
  std::vector<uint8_t> cabecera = {0, 2, 1, 0x75};  // two plans, version 3.73
  cabecera.resize(16, 0);

  std::vector<uint8_t> fichero(68, 0);
  const std::string marca = "Q7X PLANESCANALES1";
  std::copy(marca.begin(), marca.end(), fichero.begin());
  fichero.insert(fichero.end(), cabecera.begin(), cabecera.end());
  fichero.insert(fichero.end(), plan.begin(), plan.end());  // the second plan is missing
  for (Lector lector : {Lector::C7X, Lector::Cabecera_MemosMacros}) {
    const Resultado_Lector r = Leer_Hostil(lector, fichero);
    EXPECT_EQ(r.resultado, -1) << Nombre_Lector(lector);
    EXPECT_EQ(r.incoherencia, "") << Nombre_Lector(lector);
  }

  std::vector<uint8_t> area = cabecera;  // the meter stops answering after the first plan
  area.insert(area.end(), plan.begin(), plan.end());
  const Resultado_Lector r = Leer_Hostil(Lector::Area_Planes, area);
  EXPECT_FALSE(r.aceptado);
  EXPECT_EQ(r.incoherencia, "");
}

INSTANTIATE_TEST_SUITE_P(Todos, Lectores_Hostiles, ::testing::ValuesIn(Todos_Los_Lectores),
                         [](const auto& info) { return Nombre_Lector(info.param); });

}  // namespace
