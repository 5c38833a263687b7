// The data-log window's profile choice: after a change, selecting an outlet (the same one too)
// shows its lists with the new profile's verdicts; on a first start the chooser shows the
// built-in profiles' names and the verdicts use their limits.
#include <QRadioButton>
#include <QToolButton>

#include "Cargar_Limites.h"
#include "Limites_En_Vigor.h"
#include "Entorno_DataLogs.h"
#include "Medidas_DataLogs.h"
#include "Tipo_Limites.h"

using namespace prueba_datalogs;

namespace {

const std::vector<Segmento_Log_Prueba> Un_Log = {
    Segmento("EDIFICIO", "", {Canal_FM()}, Tomas_FM({"T1", "T2"}))};

TEST_F(Prueba_DataLogs, TrasCambiarDePerfilLaMismaTomaVuelveAMostrarSusListas) {
  ASSERT_NE(Abrir(Un_Log), nullptr);
  Elegir(Nodo_Toma(0, 0));
  ASSERT_FALSE(Control<QWidget>("Lista_Canales")->isHidden());
  EXPECT_EQ(Veredictos("Lista_Medidas"), std::vector<int>{0});  // profile 2 of the test limits

  // Profile 1 (all limits zero in the test tables): the level becomes KO.
  V->SeleccionarPerfil->trigger();
  Control<QRadioButton>("RadioButton1")->setChecked(true);
  V->CambiarPerfil->trigger();
  EXPECT_TRUE(Control<QWidget>("Lista_Canales")->isHidden());
  EXPECT_EQ(V->Indice_Perfil, 0);

  Arbol()->expandAll();
  Elegir(Nodo_Toma(0, 0));
  EXPECT_FALSE(Control<QWidget>("Lista_Canales")->isHidden());
  EXPECT_EQ(Veredictos("Lista_Medidas"), std::vector<int>{1});
}

TEST_F(Prueba_DataLogs, PrimerArranqueNombresYLimitesOpticos) {
  Configuracion("");
  Guion.Limpiar();
  ASSERT_TRUE(Completar_Limites_Ausentes());
  ASSERT_TRUE(Poner_Limites_En_Vigor());
  EXPECT_TRUE(Guion.Llamadas().empty());

  ASSERT_NE(Abrir(Un_Log), nullptr);
  V->SeleccionarPerfil->trigger();
  for (int b = 0; b < 4; ++b)
    EXPECT_EQ(Control<QRadioButton>(("RadioButton" + std::to_string(b + 1)).c_str())->text(),
              QString("Perfil %1").arg(b + 1));
  EXPECT_EQ(Control<QToolButton>("SpeedButton1")->text(), "Perfil 1");

  // The optical attenuation of 1.0 dB is OK, 1.6 dB a warning, 2.0 dB KO: the defaults 1.5 and
  // 2.0 dB, where limits of 0 would make all three KO.
  std::array<uint8_t, 12> parametros{};
  Tipo_MedidaOptica optica;
  for (auto [decimas, veredicto] : {std::pair{10, Estado_OK}, {16, Estado_WARNING}, {20, Estado_KO}}) {
    const Contexto_Medida c{Limites_Configuracion, V->Indice_Perfil, 0, "Q7X", "1.90.00000", parametros, optica};
    int estado = -1;
    ArreglaMedida(120, decimas, -57, estado, 0, c);
    EXPECT_EQ(estado, veredicto) << decimas;
  }
}

}  // namespace
