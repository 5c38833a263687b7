/*
 * Tests that Leer_Medidor_Actualizacion reads the simulated meter's identity. With a replying
 * meter it runs the callback while still connected, disconnects afterwards, and fills the
 * identification, firmware version (global and on the connection) and identifier. With a silent
 * meter it returns false, never calls the callback and leaves the version empty.
 */
#include "Lectura_Actualizacion.h"

#include "Entorno_Medidor.h"
#include "Imagenes_Identidad.h"

namespace {

class Lectura_Actualizacion : public Prueba_Medidor {};

TEST_F(Lectura_Actualizacion, LeeLaIdentidadEnElPuertoGuardadoYSale) {
  Identidad_Actual id;
  id.version = "1.30.00002";
  Poner_Identidad_Actual(*Medidor, id);
  bool planes_y_zona = false;
  ASSERT_TRUE(Leer_Medidor_Actualizacion([&] { planes_y_zona = Conectado; }));
  EXPECT_TRUE(planes_y_zona);  // read while the meter is still connected
  EXPECT_FALSE(Conectado);     // and left afterwards
  EXPECT_FALSE(Identificacion_Medidor.empty());
  EXPECT_EQ(Version_Firmware, "1.30.00002");
  EXPECT_EQ(Conexion->Version_Medidor, "1.30.00002");
  EXPECT_EQ(Identificador_Medidor, "123456789ABCDE");
}

TEST_F(Lectura_Actualizacion, MedidorCalladoNoLeeNada) {
  // A meter that never answers must stop the read before the callback, so nothing is read for the
  // update.
  Medidor->Poner_Fallo(Fallo::Silencio);
  bool llamado = false;
  EXPECT_FALSE(Leer_Medidor_Actualizacion([&] { llamado = true; }));
  EXPECT_FALSE(llamado);
  EXPECT_TRUE(Version_Firmware.empty());
}

}  // namespace
