#include "Progreso.h"

#include <gtest/gtest.h>

namespace {

// Without a window the stores still get a display that follows the same cancel rules, and a test
// can press Cancel at a chosen step.
TEST(Progreso, SinVentanaCancelaEnElPasoElegido) {
  Progreso_Sin_Ventana p;
  p.Al_Avanzar = [&](int posicion, int) {
    if (posicion == 3) p.Cancelar();
  };
  p.Iniciar({.Tag = 1, .Maximo = 10});
  int pasos = 0;
  for (int i = 1; i <= 10 && !p.Cancelado(); ++i, ++pasos) p.Avanzar(i);
  EXPECT_EQ(pasos, 3);
  EXPECT_EQ(p.Posicion[0], 3);
  EXPECT_EQ(p.Maximo[0], 10);
  p.Cerrar();
  EXPECT_FALSE(p.Abierto);

  p.Iniciar({.Maximo = 4, .Cancelable = false});  // cannot be cancelled: the flag is not touched
  EXPECT_TRUE(p.Cancelado());
  p.Iniciar({.Maximo = 4});
  EXPECT_FALSE(p.Cancelado());
}

TEST(Progreso, EngancheYVueltaAlSinVentana) {
  Progreso_Sin_Ventana propio;
  Poner_Progreso(Ventana_Transferencia::Lectura_Planes, &propio);
  EXPECT_EQ(&Progreso(Ventana_Transferencia::Lectura_Planes), &propio);
  EXPECT_NE(&Progreso(Ventana_Transferencia::Lectura_Logs), &propio);  // each kind its own
  Poner_Progreso(Ventana_Transferencia::Lectura_Planes, nullptr);
  EXPECT_NE(&Progreso(Ventana_Transferencia::Lectura_Planes), &propio);
}

}  // namespace
