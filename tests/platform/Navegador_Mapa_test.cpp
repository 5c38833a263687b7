// Without an embedded view the map page opens in the desktop's browser.
#include "Navegador_Mapa.h"

#include <QWidget>
#include <gtest/gtest.h>

#include "Dialogos_Guion.h"

namespace {

TEST(Navegador_Mapa, SinVistaIncrustadaLaPaginaSeAbreEnElNavegador) {
  Dialogos_Guion guion;
  Dialogos_Instalados instalados(guion);
  QWidget panel;
  std::unique_ptr<Navegador_Mapa> web = Crear_Navegador_Mapa(&panel);
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->Widget()->parentWidget(), &panel);
  EXPECT_EQ(web->Widget()->objectName(), "Web");
  web->Navigate2("/tmp/datos quelto/gmaps_d.html");
  web->Refresh2(3);
  web->Stop();
  ASSERT_EQ(guion.Llamadas().size(), 1u);
  EXPECT_EQ(guion.Ultima().tipo, Tipo_Dialogo::Abrir_URL);
  EXPECT_EQ(guion.Ultima().texto, "file:///tmp/datos%20quelto/gmaps_d.html");

  // An installed factory makes the browsers from then on; an empty one goes back.
  int hechos = 0;
  Poner_Fabrica_Navegador([&](QWidget* padre) {
    ++hechos;
    return Crear_Navegador_Mapa(padre);
  });
  Poner_Fabrica_Navegador({});
  EXPECT_NE(Crear_Navegador_Mapa(&panel), nullptr);
  EXPECT_EQ(hechos, 0);
}

}  // namespace
