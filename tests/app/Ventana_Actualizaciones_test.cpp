/*
 * Tests of the updates window, run against the test server that Servicio_Prueba provides. The
 * fixture writes the update settings before each test. Each test sets the state globals and then
 * builds the window with Crear over the fixture's shared Actualizaciones. It then calls Mostrar or
 * the click handlers and checks the buttons and labels, or the dialog calls recorded in Guion.
 */
#include "Ventana_Actualizaciones.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "Servicio_Prueba.h"

namespace {

class Ventana_Prueba : public Servicio_Prueba {
 protected:
  void SetUp() override {
    Servicio_Prueba::SetUp();
    // The update URL points at the test server Peer, and the two download pages differ, so a test
    // can tell which one the window picks.
    Escribir("Configuracion.ini", "[Actualizaciones]\r\nURL=" + Peer.Direccion() + "\r\nClave=" + Clave_Prueba +
                                      "\r\nWeb=https://web.example/\r\nWeb_USA=https://usa.example/\r\n");
  }
  void TearDown() override {
    // The window is dropped before the base fixture's teardown, because it was built over that
    // fixture's Actualizaciones.
    Ventana.reset();
    Servicio_Prueba::TearDown();
  }
  TVentana_Actualizaciones& Crear() {
    // Each call destroys the previous window, so a reference returned by an earlier Crear must not
    // be used after the next one.
    Ventana = std::make_unique<TVentana_Actualizaciones>(&Actualizaciones);
    return *Ventana;
  }
  std::unique_ptr<TVentana_Actualizaciones> Ventana;
};

TEST_F(Ventana_Prueba, NombresDeLosControles) {
  auto& v = Crear();
  for (const char* nombre : {"Shape1", "Panel1", "Label_Software", "Boton_Software", "Label_PlanesCanales",
                             "Boton_PlanesCanales", "Label_Firmware", "Boton_Firmware", "BitBtn1"})
    EXPECT_NE(v.findChild<QWidget*>(nombre), nullptr) << nombre;
  EXPECT_EQ(v.windowTitle(), "Information about updates");
  EXPECT_EQ(v.BitBtn1->text(), "Close");
  EXPECT_EQ(v.Boton_Software->text(), "Update");
}

TEST_F(Ventana_Prueba, LosBotonesSiguenLosEstados) {
  // A status of "1" means not updated and enables the button; "2" and "0" both show the updated
  // text with the button disabled.
  Estado_Aplicacion = "1";
  Estado_Planes = "2";
  Estado_Firmware = "0";
  auto& v = Crear();
  v.Mostrar();
  EXPECT_TRUE(v.Boton_Software->isEnabled());
  EXPECT_FALSE(v.Boton_PlanesCanales->isEnabled());
  EXPECT_FALSE(v.Boton_Firmware->isEnabled());
  EXPECT_EQ(v.Label_Software->text(), "The Quelto version is not updated");
  EXPECT_EQ(v.Label_PlanesCanales->text(), "The version of the channel plans is updated");
  EXPECT_EQ(v.Label_Firmware->text(), "The firmware version of the meter is updated");

  // Shown again while visible: the lines are not refreshed.
  Estado_Firmware = "1";
  v.Mostrar();
  EXPECT_FALSE(v.Boton_Firmware->isEnabled());
  // Shown anew: they are.
  v.BitBtn1->click();
  EXPECT_FALSE(v.isVisible());
  v.Mostrar();
  EXPECT_TRUE(v.Boton_Firmware->isEnabled());
  EXPECT_EQ(v.Label_Firmware->text(), "The firmware version of the meter is not updated");
}

TEST_F(Ventana_Prueba, EstadoVacioDejaLaLineaComoEstaba) {
  // An empty status leaves the label's design text ("actualizada") and the button's enabled state
  // untouched.
  Estado_Aplicacion = "";
  auto& v = Crear();
  v.Mostrar();
  EXPECT_EQ(v.Label_Software->text(), "actualizada");
  EXPECT_TRUE(v.Boton_Software->isEnabled());
}

TEST_F(Ventana_Prueba, BotonesDeDescargaAvisanYAbrenLaWeb) {
  auto& v = Crear();
  v.Boton_SoftwareClick();
  v.Boton_FirmwareClick();
  // Each download button records a notice and then a request to open the page, in that order, so
  // two clicks make four calls.
  ASSERT_EQ(Guion.Llamadas().size(), 4u);
  EXPECT_EQ(Guion.Llamadas()[0].tipo, Tipo_Dialogo::Mensaje);
  EXPECT_EQ(Guion.Llamadas()[0].texto, "You can download the last version of the Quelto from our website");
  EXPECT_EQ(Guion.Llamadas()[1].tipo, Tipo_Dialogo::Abrir_URL);
  EXPECT_EQ(Guion.Llamadas()[1].texto, "https://web.example/");
  EXPECT_EQ(Guion.Llamadas()[2].texto, "You can download the last version of the Q7X firmware from our website");
  EXPECT_EQ(Guion.Llamadas()[3].texto, "https://web.example/");

  // The North-American address is chosen when the window is made, and kept.
  Zona_USA = true;
  auto& usa = Crear();
  Zona_USA = false;
  Guion.Limpiar();
  usa.Boton_SoftwareClick();
  EXPECT_EQ(Guion.Ultima().texto, "https://usa.example/");
}

TEST_F(Ventana_Prueba, BotonDePlanesPreguntaYRecalcula) {
  Actualizaciones.Leer_Version_Programa = [] { return std::string(); };
  Version_Planes = "1.05";
  Version_Planes_Servidor = "1.10";
  Estado_Planes = "1";
  int actualizaciones_planes = 0;
  auto& v = Crear();
  // The hook only counts runs, so the test sees whether the plan update was started without
  // running one.
  v.ActualizarPlanesCanales = [&] { ++actualizaciones_planes; };
  v.Mostrar();
  ASSERT_TRUE(v.Boton_PlanesCanales->isEnabled());

  // Yes: the plan update runs; the plan-table version is not read again, so the line stays.
  Guion.Responder(Respuesta_Dialogo::Si);
  v.Boton_PlanesCanales->click();
  EXPECT_EQ(actualizaciones_planes, 1);
  EXPECT_EQ(Guion.Ultima().titulo, "Aviso");
  EXPECT_EQ(Guion.Ultima().botones, Botones_Dialogo::Si_No);
  EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Aviso);
  EXPECT_TRUE(v.isVisible());
  EXPECT_TRUE(v.Boton_PlanesCanales->isEnabled());
  EXPECT_EQ(v.Label_PlanesCanales->text(), "The version of the channel plans is not updated");

  // No: the window closes, the statuses are still recomputed.
  Version_Planes = "1.10";
  Guion.Responder(Respuesta_Dialogo::No);
  v.Boton_PlanesCanales->click();
  EXPECT_EQ(actualizaciones_planes, 1);
  EXPECT_FALSE(v.isVisible());
  EXPECT_EQ(Estado_Planes, "2");
  EXPECT_FALSE(v.Boton_PlanesCanales->isEnabled());
}

TEST_F(Ventana_Prueba, AccionActualizarMuestraLaVentanaGlobal) {
  auto& v = Crear();
  // The global pointer lets ActualizarExecute show this window. It is cleared right after so that
  // it never points at the window TearDown destroys.
  Ventana_Actualizaciones = &v;
  // Meter identification and versions are supplied here without a device.
  Actualizaciones.Leer_Medidor = [] {
    Identificacion_Medidor = "Q7X SMPL";
    Version_Firmware = "2.05.00000";
    Version_Planes = "1.10";
    return true;
  };
  Actualizaciones.ActualizarExecute();
  Ventana_Actualizaciones = nullptr;
  EXPECT_TRUE(v.isVisible());
  EXPECT_TRUE(v.Boton_Software->isEnabled());        // 1.46 against 1.50
  EXPECT_FALSE(v.Boton_Firmware->isEnabled());       // 2.05 is newer than 1.30
  EXPECT_FALSE(v.Boton_PlanesCanales->isEnabled());  // 1.10 against 1.10
}

}  // namespace
