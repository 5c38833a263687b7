// The windows the program shows beside its main window, as its start builds them: each is off
// while the interface is off (a long operation runs) and on again after it, also when it was
// shown, or hidden, in the middle of the operation.
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "Sesion_Programa.h"
#include "Unit_configpuerto.h"

namespace {

class Ventanas_Apagadas : public Prueba_Sesion {};

TEST_F(Ventanas_Apagadas, CadaVentanaJuntoALaPrincipalSeApagaConLaInterfaz) {
  Arrancar();
  principal->show();
  struct Caso {
    const char* nombre;
    std::function<QWidget*()> mostrar;  // as the user brings it up
  };
  const Caso casos[] = {
      {"actualizaciones", [] { Ventana_Actualizaciones->Mostrar(); return Ventana_Actualizaciones; }},
      {"editor de perfiles", [] { Ventana_Limites->show(); return Ventana_Limites; }},
      {"editor de perfiles norteamericano", [] { Ventana_Limites_USA->show(); return Ventana_Limites_USA; }},
      {"puerto", [this] { principal->Configurarpuerto1Click(); return Ventana_ConfigPuerto; }},
      {"datos personales", [this] { principal->ConfigPersonalExecute(); return Ventana_Configuracion; }},
      {"antenas", [this] { principal->ConfigurarAntenaExecute(); return Ventana_Antenas; }},
      {"errores de importacion", [] { Ventana_LogErrores->show(); return Ventana_LogErrores; }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    QWidget* ventana = c.mostrar();
    ASSERT_NE(ventana, nullptr);
    ASSERT_TRUE(ventana->isVisible());
    principal->Cambiar_Estado_Menu(false);
    EXPECT_FALSE(ventana->isEnabled());
    principal->Cambiar_Estado_Menu(true);
    EXPECT_TRUE(ventana->isEnabled());
    ventana->hide();

    // Brought up from the menu (which stays on) while an operation runs, it comes up off; hidden
    // again before the end, it is on the next time all the same.
    principal->Cambiar_Estado_Menu(false);
    EXPECT_EQ(c.mostrar(), ventana);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_FALSE(ventana->isEnabled());
    ventana->hide();
    principal->Cambiar_Estado_Menu(true);
    EXPECT_TRUE(ventana->isEnabled());
  }
  // The progress windows of the operations are not among them.
  principal->Cambiar_Estado_Menu(false);
  EXPECT_TRUE(Ventana_Progreso->isEnabled());
  principal->Cambiar_Estado_Menu(true);
}

}  // namespace
