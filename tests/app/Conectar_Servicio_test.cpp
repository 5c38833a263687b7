// Connecting through the main window asks the update service while the meter is still connected
// and, once the interface is back, says when an update is pending.
#include <gtest/gtest.h>

#include "Actualizaciones.h"
#include "Beta2.h"
#include "Entorno_Planes.h"

namespace {

class Conectar_Con_Servicio : public Entorno_Planes {
 protected:
  void SetUp() override {
    Entorno_Planes::SetUp();
    Servir_Contenido();
    // The service knows the program, the firmware and the plans; the program is older.
    Peer.Responder = [](const Llamada_Registrada& l) {
      if (l.Metodo == "funciones.InfoEquipo")
        return Respuesta(Respuesta_Struct({{"NumeroSerie", Cifrar("SERIE", Clave_Planes)}}));
      const std::string version = l.Parametros.size() == 1 && l.Parametros[0].second == "10"
                                      ? "9.99.00000"
                                      : "0.01";
      return Respuesta(Respuesta_Struct({{"Version", Cifrar(version, Clave_Planes)},
                                         {"FechaInicio", Cifrar("2024-01-01", Clave_Planes)}}));
    };
  }
};

TEST_F(Conectar_Con_Servicio, AvisaDeActualizacionPendienteTrasLeerElMedidor) {
  TVentanaPrincipal& v = Crear_Ventana();
  v.ConectarExecute();
  ASSERT_TRUE(Conectado_BD);
  EXPECT_EQ(Estado_Aplicacion, "1");
  // The meter was reported to the service before the meter was left.
  ASSERT_FALSE(Peticiones().empty());
  EXPECT_EQ(Peticiones().back().rfind("funciones.InfoEquipo", 0), 0u);
  ASSERT_FALSE(Guion.Llamadas().empty());
  const Llamada_Dialogo& aviso = Guion.Llamadas().back();
  EXPECT_EQ(aviso.texto, "Pending updates. Press \"Update\"");
  EXPECT_EQ(aviso.titulo, "Info");
  Esperar_Interfaz_Habilitada(v);
}

TEST_F(Conectar_Con_Servicio, ConElServicioParadoNoDiceNada) {
  Peer.Detener();
  TVentanaPrincipal& v = Crear_Ventana();
  v.ConectarExecute();
  EXPECT_FALSE(Conectado_BD);
  for (const Llamada_Dialogo& l : Guion.Llamadas())
    EXPECT_NE(l.texto, "Pending updates. Press \"Update\"");
  Esperar_Interfaz_Habilitada(v);
}

}  // namespace
