// The simulated meter's line pace: a sender that writes its answer in groups of 8 as they fall
// due never delivers faster than the line, whether it wakes on time, a little late every time, or
// once very late. Time here is only numbers: nothing waits.
#include "Ritmo_Linea.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Medidor_Simulado.h"

namespace {

constexpr double Us_Byte = Medidor_Simulado::Microsegundos_Por_Byte;
constexpr size_t Grupo = 8, Margen = 2 * Grupo;

struct Envio {
  int64_t hora_us;
  size_t bytes;
};

// An answer of `n` bytes starting at `inicio`, byte i due one byte-time after byte i - 1, sent
// group by group by a sender that wakes `retraso(vuelta)` after the time it asked for.
std::vector<Envio> Enviar(size_t n, int64_t inicio, const std::function<int64_t(int)>& retraso) {
  Ritmo_Linea linea(Us_Byte, Margen);
  std::vector<Envio> envios;
  size_t enviados = 0;
  for (int vuelta = 0; enviados < n; ++vuelta) {
    const size_t k = std::min(Grupo, n - enviados);
    const int64_t debida = inicio + int64_t(double(enviados + k) * Us_Byte);
    const int64_t despierta = std::max(debida, linea.Hora_Para(k)) + retraso(vuelta);
    const int64_t ahora = envios.empty() ? despierta : std::max(despierta, envios.back().hora_us);
    linea.Enviados(k, ahora);
    envios.push_back({ahora, k});
    enviados += k;
  }
  return envios;
}

TEST(Ritmo_Linea, NuncaMasRapidoQueLaLineaNiDespuesDeDespertarTarde) {
  constexpr size_t Bytes = 1024;
  constexpr int64_t Inicio = 1'000'000;
  const int64_t linea_us = int64_t(Bytes * Us_Byte);
  struct Caso {
    const char* nombre;
    std::function<int64_t(int)> retraso;
    int64_t fin_minimo, fin_maximo;  // when the last byte goes, after Inicio
  };
  const Caso casos[] = {
      {"a su hora", [](int) { return 0; }, linea_us - 1, linea_us + 1},
      // A timer's usual lateness does not add up from group to group.
      {"60 us tarde cada vez", [](int) { return 60; }, linea_us, linea_us + 61},
      // Once 50 ms late: the group owed and one more at once, the rest at the line's rate from
      // then, and not the whole 50 ms of bytes in one burst.
      {"una vez 50 ms tarde", [](int v) { return v == 0 ? 50'000 : 0; },
       int64_t(Grupo * Us_Byte) + 50'000 + int64_t((Bytes - Margen) * Us_Byte) - 1,
       int64_t(Grupo * Us_Byte) + 50'000 + int64_t((Bytes - Margen) * Us_Byte) + 2},
      {"50 ms tarde a mitad", [](int v) { return v == 60 ? 50'000 : 0; },
       linea_us + 50'000 - int64_t(Grupo * Us_Byte) - 2, linea_us + 50'000 - int64_t(Grupo * Us_Byte) + 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::vector<Envio> envios = Enviar(Bytes, Inicio, c.retraso);
    EXPECT_GE(envios.back().hora_us - Inicio, c.fin_minimo);
    EXPECT_LE(envios.back().hora_us - Inicio, c.fin_maximo);
    // Over any stretch from one write to a later one, no more than the line carries in it and
    // one margin; and never ahead of the line from the answer's start.
    size_t hasta_ahora = 0;
    for (size_t i = 0; i < envios.size(); ++i) {
      hasta_ahora += envios[i].bytes;
      ASSERT_LE(double(hasta_ahora), double(envios[i].hora_us - Inicio) / Us_Byte + 0.05) << i;
      size_t en_el_tramo = 0;
      for (size_t j = i; j < envios.size(); ++j) {
        en_el_tramo += envios[j].bytes;
        ASSERT_LE(double(en_el_tramo), double(envios[j].hora_us - envios[i].hora_us) / Us_Byte + Margen + 0.05)
            << i << ".." << j;
      }
    }
  }
}

}  // namespace
