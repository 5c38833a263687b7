// The main window's limits action and the European limit editor: which editor it shows, and the
// interface switch greying that editor while a meter operation runs.
#include "Conectar_Medidor.h"
#include "Entorno_Conexion.h"
#include "Unit_limites.h"
#include "Unit_limites_USA.h"

namespace {

class Accion_Limites : public Entorno_Conexion {
 protected:
  void SetUp() override {
    Entorno_Conexion::SetUp();
    Fichero_Idioma = Carpeta + "Idioma.ini";
    Codigo_Idioma = "en";
  }
  void TearDown() override {
    Ventana_Limites = nullptr;
    Ventana_Limites_USA = nullptr;
    Editor_USA.reset();
    Editor.reset();
    Entorno_Conexion::TearDown();
  }
  // The editor as the start creates it: after the main window, followed by the interface switch.
  TVentana_Limites& Crear_Editor(TVentanaPrincipal& principal) {
    Editor = std::make_unique<TVentana_Limites>(principal.Perfiles.get(), &principal);
    Ventana_Limites = Editor.get();
    Seguir_Estado_Menu(Editor.get());
    return *Editor;
  }
  // The North-American editor, created after it, and off with the interface as well.
  TVentana_Limites_USA& Crear_Editor_USA(TVentanaPrincipal& principal) {
    Editor_USA = std::make_unique<TVentana_Limites_USA>(principal.Perfiles.get(), &principal);
    Ventana_Limites_USA = Editor_USA.get();
    Seguir_Estado_Menu(Editor_USA.get());
    return *Editor_USA;
  }
  std::unique_ptr<TVentana_Limites> Editor;
  std::unique_ptr<TVentana_Limites_USA> Editor_USA;
};

TEST_F(Accion_Limites, MuestraElEditorEuropeoYLaInterfazLoApaga) {
  TVentanaPrincipal& principal = Crear_Ventana();
  TVentana_Limites& editor = Crear_Editor(principal);
  Modelo_Identificado = true;  // no identification: the flag chooses the editor

  Zona_USA = true;
  principal.ConfigLimites->trigger();
  EXPECT_FALSE(editor.isVisible());

  Zona_USA = false;
  principal.ConfigLimites->trigger();
  EXPECT_TRUE(editor.isVisible());
  EXPECT_TRUE(editor.windowFlags() & Qt::WindowStaysOnTopHint);

  principal.Cambiar_Estado_Menu(false);
  EXPECT_FALSE(editor.isEnabled());
  principal.Cambiar_Estado_Menu(true);
  EXPECT_TRUE(editor.isEnabled());

  // Hidden, it is left alone.
  editor.hide();
  principal.Cambiar_Estado_Menu(false);
  EXPECT_TRUE(editor.isEnabled());
  principal.Cambiar_Estado_Menu(true);
}

// With the North-American flag set the action shows the North-American editor, an ordinary
// window (not on top of the others), which the interface switch greys as it greys the other.
TEST_F(Accion_Limites, MuestraElEditorNorteamericanoConLaZonaUSA) {
  TVentanaPrincipal& principal = Crear_Ventana();
  TVentana_Limites& europeo = Crear_Editor(principal);
  TVentana_Limites_USA& editor = Crear_Editor_USA(principal);
  Modelo_Identificado = true;

  Zona_USA = true;
  principal.ConfigLimites->trigger();
  EXPECT_TRUE(editor.isVisible());
  EXPECT_FALSE(europeo.isVisible());
  EXPECT_FALSE(editor.windowFlags() & Qt::WindowStaysOnTopHint);
  principal.Cambiar_Estado_Menu(false);
  EXPECT_FALSE(editor.isEnabled());
  principal.Cambiar_Estado_Menu(true);
  EXPECT_TRUE(editor.isEnabled());
  editor.hide();

  Zona_USA = false;
  principal.ConfigLimites->trigger();
  EXPECT_TRUE(europeo.isVisible());
  EXPECT_FALSE(editor.isVisible());
}

// A North-American install with no meter at hand: the first use finds nothing, and the
// configured region still chooses the North-American editor.
TEST_F(Accion_Limites, SinMedidorLaZonaConfiguradaEligeElEditor) {
  Medidor.reset();
  TVentanaPrincipal& principal = Crear_Ventana();
  TVentana_Limites& europeo = Crear_Editor(principal);
  TVentana_Limites_USA& editor = Crear_Editor_USA(principal);
  Modelo_Identificado = false;
  Zona_USA = true;
  principal.ConfigLimites->trigger();
  EXPECT_FALSE(Modelo_Identificado);
  EXPECT_TRUE(Zona_USA);
  EXPECT_TRUE(editor.isVisible());
  EXPECT_FALSE(europeo.isVisible());
}

}  // namespace
