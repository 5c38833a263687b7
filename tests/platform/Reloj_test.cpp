#include "Reloj.h"

#include <gtest/gtest.h>

// The accelerated clock must turn a long wait into a short one, and must stay monotonic.
TEST(Reloj, AceleradoAcortaLasPausas) {
  Reloj_Acelerado rapido(100);
  Poner_Reloj(&rapido);
  Reloj_Sistema real;
  int64_t t0 = real.Milisegundos(), v0 = Milisegundos_Ahora();
  Pausar(2000);
  int64_t real_ms = real.Milisegundos() - t0, virtual_ms = Milisegundos_Ahora() - v0;
  Poner_Reloj(nullptr);
  EXPECT_LT(real_ms, 500);
  EXPECT_GE(virtual_ms, 2000);
}

// Late wake-ups must not add up: a hundred short pauses last what they ask, or the connection's
// time-outs would cut attempts short on a busy machine.
TEST(Reloj, LasPausasNoAcumulanElRetrasoDelDespertar) {
  Reloj_Acelerado rapido(100);
  Poner_Reloj(&rapido);
  int64_t v0 = Milisegundos_Ahora();
  for (int i = 0; i < 100; ++i) Pausar(10);
  int64_t virtual_ms = Milisegundos_Ahora() - v0;
  Poner_Reloj(nullptr);
  EXPECT_GE(virtual_ms, 1000);
  EXPECT_LT(virtual_ms, 1300);
}
