#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

#include "Aspecto.h"

#include "Globales.h"
#include "Progreso_lectura_logs.h"
#include "Progreso_lectura_planes.h"
#include "Unit_progreso.h"

namespace {

const QColor Color_Esperado(0xF3, 0xD9, 0xA3);  // Windows 0xA3D9F3

QColor Color_De(const QProgressBar* barra) { return barra->palette().color(QPalette::Highlight); }

class VentanasProgreso : public ::testing::Test {
 protected:
  void SetUp() override { Reiniciar_Globales(); }
  void TearDown() override { Reiniciar_Globales(); }
};

// ---- The reading window of logs, graph logs and memories ----

TEST_F(VentanasProgreso, LogsTextosPorTag) {
  TForm_progreso_lectura_logs ventana;
  EXPECT_EQ(ventana.windowTitle(), "Reading LOGs...");
  struct {
    int tag;
    const char* titulo;
    const char* etiqueta;
  } casos[] = {
      {1, "Reading GLOGs...", "Reading GLOGs"},
      {2, "Reading memories...", "Reading memories"},
      {0, "Reading LOGs...", "Reading LOGs"},
      {7, "Reading LOGs...", "Reading LOGs"},  // an unknown Tag keeps the texts it had
  };
  for (const auto& c : casos) {
    ventana.Iniciar({.Tag = c.tag, .Maximo = 10});
    EXPECT_EQ(ventana.windowTitle(), c.titulo) << c.tag;
    EXPECT_EQ(ventana.Label1->text(), c.etiqueta) << c.tag;
    EXPECT_EQ(ventana.Button_lectura_logs_cancel->text(), "Cancel") << c.tag;
    ventana.Cerrar();
  }
}

TEST_F(VentanasProgreso, LogsBarraYPorcentaje) {
  TForm_progreso_lectura_logs ventana;
  ventana.Iniciar({.Tag = 0, .Maximo = 8160});
  EXPECT_TRUE(ventana.isVisible());
  EXPECT_EQ(ventana.Progress_logs->minimum(), 0);
  EXPECT_EQ(ventana.Progress_logs->maximum(), 8160);
  EXPECT_EQ(ventana.Progress_logs->value(), 0);
  EXPECT_EQ(Color_De(ventana.Progress_logs), Color_Esperado);
  EXPECT_TRUE(ventana.Label_nbytes_logs->isVisible());
  EXPECT_FALSE(ventana.Label_nlogs_totalbytes->isVisible());
  EXPECT_EQ(ventana.Label_nlogs_totalbytes->text(), "8160");

  ventana.Avanzar(4079);
  EXPECT_EQ(ventana.Progress_logs->value(), 4079);
  EXPECT_EQ(ventana.Label_nbytes_logs->text(), "49%");  // whole percentage, rounded down
  ventana.Avanzar(9000);                                 // past the end: the bar stays full
  EXPECT_EQ(ventana.Progress_logs->value(), 8160);
  ventana.Cerrar();
  EXPECT_FALSE(ventana.isVisible());
}

// An empty download (no used memory) must show an empty bar, not a busy one, and no division.
TEST_F(VentanasProgreso, LogsRangoVacio) {
  TForm_progreso_lectura_logs ventana;
  ventana.Iniciar({.Tag = 0, .Maximo = 0});
  EXPECT_GT(ventana.Progress_logs->maximum(), ventana.Progress_logs->minimum());
  EXPECT_EQ(ventana.Progress_logs->value(), 0);
  EXPECT_EQ(ventana.Label_nbytes_logs->text(), "0%");
}

TEST_F(VentanasProgreso, LogsCancelar) {
  TForm_progreso_lectura_logs ventana;
  ventana.Iniciar({.Tag = 1, .Maximo = 100});
  ASSERT_TRUE(ventana.Button_lectura_logs_cancel->isVisible());
  EXPECT_FALSE(ventana.Cancelado());
  ventana.Button_lectura_logs_cancel->click();
  EXPECT_TRUE(ventana.Cancelado());
  ventana.Cerrar();
  EXPECT_TRUE(ventana.Cancelado());  // closing does not clear it
  ventana.Iniciar({.Tag = 0, .Maximo = 100});
  EXPECT_FALSE(ventana.Cancelado());  // the next download starts clean
}

// Nothing reads the cancel of a memories download, so the button must not be offered.
TEST_F(VentanasProgreso, LogsMemoriasSinBotonCancelar) {
  TForm_progreso_lectura_logs ventana;
  ventana.Iniciar({.Tag = 2, .Maximo = 1024, .Cancelable = false});
  EXPECT_FALSE(ventana.Button_lectura_logs_cancel->isVisible());
  ventana.Cerrar();
  ventana.Tag = 2;
  ventana.show();  // shown by hand with Tag 2: still no button
  EXPECT_FALSE(ventana.Button_lectura_logs_cancel->isVisible());
  ventana.Cerrar();
  ventana.Iniciar({.Tag = 0, .Maximo = 10});
  EXPECT_TRUE(ventana.Button_lectura_logs_cancel->isVisible());
}

// ---- The plans window ----

TEST_F(VentanasProgreso, PlanesTextosYDosBarras) {
  TForm_progreso_lectura_planes ventana;
  EXPECT_EQ(ventana.windowTitle(), "Reading channel plans...");
  EXPECT_EQ(ventana.Label1->text(), "Reading channel plans");
  EXPECT_EQ(ventana.Label5->text(), "Reading channels");
  EXPECT_EQ(ventana.Button_diferencial_cancel->text(), "Cancel");

  ventana.Iniciar({.Maximo = 0});
  ventana.Preparar_Barra(TForm_progreso_lectura_planes::Barra_Planes, 3);
  ventana.Avanzar(1, TForm_progreso_lectura_planes::Barra_Planes);
  EXPECT_EQ(ventana.Progress_planes->maximum(), 3);
  EXPECT_EQ(ventana.Progress_planes->value(), 1);
  EXPECT_EQ(ventana.Label_nplan->text(), "33%");
  EXPECT_EQ(ventana.Label_nplanes->text(), "3");

  ventana.Preparar_Barra(TForm_progreso_lectura_planes::Barra_Canales, 40);
  ventana.Avanzar(10, TForm_progreso_lectura_planes::Barra_Canales);
  EXPECT_EQ(ventana.Progress_canales->maximum(), 40);
  EXPECT_EQ(ventana.Progress_canales->value(), 10);
  EXPECT_EQ(ventana.Label_ncanal->text(), "25%");
  EXPECT_EQ(ventana.Progress_planes->value(), 1);  // the other bar is left alone
  EXPECT_EQ(Color_De(ventana.Progress_planes), Color_Esperado);
  EXPECT_EQ(Color_De(ventana.Progress_canales), Color_Esperado);

  ventana.Button_diferencial_cancel->click();
  EXPECT_TRUE(ventana.Cancelado());
  ventana.Iniciar({.Maximo = 0});
  EXPECT_FALSE(ventana.Cancelado());
}

// ---- The shared window ----

TEST_F(VentanasProgreso, CompartidaTituloTextoYBarra) {
  TVentana_Progreso ventana;
  EXPECT_EQ(ventana.windowTitle(), "Ventana_Progreso");
  EXPECT_EQ(ventana.Button_lectura_logs_cancel->text(), "Cancel");
  EXPECT_FALSE(ventana.Cancelado());

  ventana.Iniciar({.Titulo = "Loading profiles...", .Texto = "Loading profiles", .Maximo = 4,
                   .Cancelable = false});
  EXPECT_TRUE(ventana.isVisible());
  EXPECT_EQ(ventana.windowTitle(), "Loading profiles...");
  EXPECT_EQ(ventana.Label_Texto->text(), "Loading profiles");
  EXPECT_TRUE(ventana.Label_Texto->isVisible());
  EXPECT_FALSE(ventana.Button_lectura_logs_cancel->isVisible());
  EXPECT_EQ(ventana.width(), 205);
  EXPECT_EQ(ventana.BarraProgreso->maximum(), 4);
  EXPECT_EQ(ventana.BarraProgreso->value(), 0);
  EXPECT_EQ(Color_De(ventana.BarraProgreso), Color_Esperado);
  ventana.Avanzar(3);
  EXPECT_EQ(ventana.BarraProgreso->value(), 3);
  ventana.Cerrar();
  EXPECT_FALSE(ventana.isVisible());
}

// The shared window's cancel stays set for the next user that does not offer cancelling (it
// does not read it either); a user that offers it starts clean.
TEST_F(VentanasProgreso, CompartidaCancelarPersiste) {
  TVentana_Progreso ventana;
  ventana.Iniciar({.Titulo = "Export", .Texto = "Export", .Maximo = 10});
  ASSERT_TRUE(ventana.Button_lectura_logs_cancel->isVisible());
  ventana.Button_lectura_logs_cancel->click();
  EXPECT_TRUE(ventana.Cancelado());
  ventana.Cerrar();
  ventana.Iniciar({.Titulo = "Upload", .Texto = "Upload", .Maximo = 10, .Cancelable = false});
  EXPECT_TRUE(ventana.Cancelado());
  ventana.Cerrar();
  ventana.Iniciar({.Titulo = "Export", .Texto = "Export", .Maximo = 10});
  EXPECT_FALSE(ventana.Cancelado());
}

// A profile transfer shows over whichever limit editor is in use, and the window goes back to
// the main window afterwards so that it never dies with an editor.
TEST_F(VentanasProgreso, CompartidaSobreElEditorVisible) {
  QWidget principal, editor_eu, editor_usa;
  auto ventana = std::make_unique<TVentana_Progreso>(&principal);
  ventana->Poner_Anclaje(Anclaje_Progreso::Editor_Limites, {&editor_eu, &editor_usa});
  principal.show();

  editor_usa.show();
  ventana->Iniciar({.Titulo = "P", .Texto = "P", .Maximo = 4, .Cancelable = false,
                    .Anclaje = Anclaje_Progreso::Editor_Limites});
  EXPECT_EQ(ventana->parentWidget(), &editor_usa);
  EXPECT_TRUE(ventana->isVisible());
  ventana->Cerrar();
  EXPECT_EQ(ventana->parentWidget(), &principal);

  editor_usa.hide();
  editor_eu.show();
  ventana->Iniciar({.Titulo = "P", .Texto = "P", .Maximo = 4, .Cancelable = false,
                    .Anclaje = Anclaje_Progreso::Editor_Limites});
  EXPECT_EQ(ventana->parentWidget(), &editor_eu);
  ventana->Cerrar();

  editor_eu.hide();  // no editor in sight: over the main window
  ventana->Iniciar({.Titulo = "P", .Texto = "P", .Maximo = 4, .Cancelable = false,
                    .Anclaje = Anclaje_Progreso::Editor_Limites});
  EXPECT_EQ(ventana->parentWidget(), &principal);
  EXPECT_TRUE(ventana->isVisible());
  ventana->Cerrar();
}

// ---- Shared by the three ----

TEST_F(VentanasProgreso, FuenteSegunIdioma) {
  for (const char* idioma : {"ru", "es"}) {
    Codigo_Idioma = idioma;
    TVentana_Progreso compartida;
    TForm_progreso_lectura_logs logs;
    TForm_progreso_lectura_planes planes;
    const QString esperada = QString::fromLatin1(Codigo_Idioma == "ru" ? Familia_Cirilica : Familia_Occidental);
    EXPECT_EQ(compartida.Label_Texto->font().family(), esperada) << idioma;
    EXPECT_EQ(logs.Button_lectura_logs_cancel->font().family(), esperada) << idioma;
    EXPECT_EQ(planes.Label_ncanal->font().family(), esperada) << idioma;
  }
}

// A window hooked in as the transfers' display must not outlive itself there.
TEST_F(VentanasProgreso, EngancheSeSueltaAlDestruir) {
  auto logs = std::make_unique<TForm_progreso_lectura_logs>();
  Form_progreso_lectura_logs = logs.get();
  Poner_Progreso(Ventana_Transferencia::Lectura_Logs, logs.get());
  Progreso(Ventana_Transferencia::Lectura_Logs).Iniciar({.Tag = 1, .Maximo = 5});
  EXPECT_TRUE(logs->isVisible());
  logs.reset();
  EXPECT_EQ(Form_progreso_lectura_logs, nullptr);
  auto& sin_ventana = Progreso(Ventana_Transferencia::Lectura_Logs);
  sin_ventana.Iniciar({.Maximo = 5});  // the windowless display answers
  EXPECT_FALSE(sin_ventana.Cancelado());
}

}  // namespace
