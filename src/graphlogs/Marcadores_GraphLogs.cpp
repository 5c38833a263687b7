// The user's markers on the window: the chooser, the mode, dragging with the mouse on the graph
// images, and the marker panel.
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "Campos_Grafica.h"
#include "Textos_Pantalla.h"
#include "Ventana_GraphLogs.h"

namespace {
const char* const Filas_Marcador2[] = {"Label_TextoFrecMarcador2",      "Label_FrecMarcador2",
                                       "Label_TextoNivelMarcador2",     "Label_NivelMarcador2",
                                       "Label_TextoNivelHoldMarcador2", "Label_FrecMarcadorHold2"};
std::string Espacios(int n) { return std::string(size_t(n), ' '); }
// The right edges of the frames around the readings: the markers' in the marker panel, the
// information frame's in its panel.
constexpr int Derecha_Marco_Marcador = 175, Derecha_Marco_Info = 170;
}  // namespace

// Opens the marker chooser where the mouse is: mapFromGlobal turns the cursor's screen position
// into window coordinates, and raise keeps the panel above the others on the window.
void TVentana_GraphLogs::BotonPonerMarcadorClick() {
  Panel_Marcadores->move(mapFromGlobal(QCursor::pos()));
  Panel_Marcadores->raise();
  Panel_Marcadores->show();
}

// Sets the mode from the checked radio button (0 off, 1 one marker, 2 two markers, 3 the tilt
// mode); with no button checked the mode stays as it was. The panel's layout and the window's
// width follow.
void TVentana_GraphLogs::CambiarModoExecute() {
  if (RadioButton_SinMarcador->isChecked())
    Poner_Modo_Marcadores(0);
  else if (RadioButton_1Marcador->isChecked())
    Poner_Modo_Marcadores(1);
  else if (RadioButton_2Marcadores->isChecked())
    Poner_Modo_Marcadores(2);
  else if (RadioButton_Delta->isChecked())
    Poner_Modo_Marcadores(3);

  // Both helpers look controls up by object name in the marker panel and skip a name that is not
  // found.
  auto mostrar = [this](const char* nombre, bool visible) {
    if (QWidget* w = Panel_Marcador->findChild<QWidget*>(nombre)) w->setVisible(visible);
  };
  auto texto = [this](const char* nombre, const std::string& t) {
    if (auto* l = Panel_Marcador->findChild<QLabel*>(nombre)) l->setText(A_Pantalla(t));
  };
  // Read after Poner_Modo_Marcadores, so it already holds the new mode's state.
  if (Marcadores_Activos) {
    // Every mode but the one-marker mode shows the second marker's rows, with their caption and
    // frame.
    const bool segundo = !Modo_Un_Marcador;
    for (const char* n : Filas_Marcador2) mostrar(n, segundo);
    mostrar("Label13", segundo);
    mostrar("Shape9", segundo);
    if (Modo_Un_Marcador) {
      for (const char* d : {"Delta1", "Delta2", "Delta3"}) mostrar(d, false);
    } else if (Modo_Dos_Marcadores) {
      texto("Label_TextoFrecMarcador2", Textos.Texto_Frecuencia);
      texto("Label_TextoNivelMarcador2", Textos.Texto_Nivel);
      texto("Label_TextoNivelHoldMarcador2", Textos.Texto_Nivel);
      for (const char* d : {"Delta1", "Delta2", "Delta3"}) mostrar(d, false);
    } else {
      // The tilt mode: the second marker's captions are indented by seven and five spaces, and the
      // third delta reading is shown only on a kind-1 graph.
      texto("Label_TextoFrecMarcador2", Espacios(7) + Textos.Texto_Frecuencia);
      texto("Label_TextoNivelMarcador2", Espacios(5) + Textos.Texto_Nivel);
      texto("Label_TextoNivelHoldMarcador2", Espacios(5) + Textos.Texto_Nivel);
      mostrar("Delta1", true);
      mostrar("Delta2", true);
      mostrar("Delta3", Grafica_Actual.Clase == 1);
    }
    Actualizar_Info_Marcador();
    // A constellation switched the markers off in the panel's update.
    if (Marcadores_Activos) {
      Panel_Marcador->show();
      // The map's width wins while the GPS map panel is shown; otherwise the window widens for the
      // marker panel.
      Ancho_Ventana(!Panel_MapaGPS->isHidden() ? Ancho_Mapa : Ancho_Marcadores);
      PanelPrincipal->resize(726, PanelPrincipal->height());
    }
  }
  // Also reached when the panel's update switched the markers off above, so both ways out share
  // this layout.
  if (!Marcadores_Activos) {
    Panel_Marcador->hide();
    Ancho_Ventana(!Panel_MapaGPS->isHidden() ? Ancho_Mapa : Ancho_Normal);
    BotonQuitarMarcador->hide();
    BotonPonerMarcador->show();
    PanelPrincipal->resize(543, PanelPrincipal->height());
  }
  // Redraws only while the graph panel is shown; the chooser closes in every case.
  if (!PanelGrafica->isHidden()) Redibujar();
  Panel_Marcadores->hide();
}

// A press grabs nothing while the markers are off.
void TVentana_GraphLogs::Image1MouseDown(int x) {
  if (!Marcadores_Activos) return;
  Coger_Marcador(x);
}

void TVentana_GraphLogs::Image1MouseMove(int x) {
  // The cursor is updated on every move, markers on or off. Kinds 6, 7 and 8 are drawn on Image2
  // and the rest on Image1, so that image takes the hand cursor near a marker or during a drag.
  Limites_Marcador_Clase(Grafica_Actual.Clase);
  QWidget* imagen = Grafica_Actual.Clase == 6 || Grafica_Actual.Clase == 7 || Grafica_Actual.Clase == 8 ? Image2 : Image1;
  imagen->setCursor(Cerca_De_Marcador(x) || Arrastrando ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // Only a drag with markers on moves the marker; the readings are refreshed before the redraw so
  // the panel matches the picture.
  if (!Arrastrando || !Marcadores_Activos) return;
  Mover_Marcador(x);
  Actualizar_Info_Marcador();
  Redibujar();
}

void TVentana_GraphLogs::Image1MouseUp() {
  // With the markers off, Arrastrando is left as it is.
  if (Marcadores_Activos) Arrastrando = false;
}

// Refreshes the panel's readings. The kind-4 branch has the same layout as the off branch of
// CambiarModoExecute and also checks RadioButton_SinMarcador, so the chooser shows the mode it
// switched to.
void TVentana_GraphLogs::Actualizar_Info_Marcador() {
  if (!Marcadores_Activos) return;
  if (Grafica_Actual.Clase == 4) {
    // A constellation takes no markers: off, as by the chooser.
    RadioButton_SinMarcador->setChecked(true);
    Poner_Modo_Marcadores(0);
    Panel_Marcador->hide();
    Ancho_Ventana(!Panel_MapaGPS->isHidden() ? Ancho_Mapa : Ancho_Normal);
    BotonQuitarMarcador->hide();
    BotonPonerMarcador->show();
    PanelPrincipal->resize(543, PanelPrincipal->height());
    return;
  }
  // The words the readings are built from, in the program's language; the echo-units combo's index
  // chooses the units of the echo readings.
  Palabras_Marcadores p;
  p.Frecuencia = Textos.Texto_Frecuencia;
  p.Nivel = Textos.Texto_Nivel;
  p.Posicion = Textos.Texto_Posicion;
  p.Port = Textos.Texto_Port;
  p.Frec = Textos.Texto_Frec;
  p.Terrestre = Textos.Texto_Terrestre;
  p.Satelital = Textos.Texto_Satelital;
  Aplicar(Info_Marcadores(Modelo, p, ComboBox_UnidadesEcos->currentIndex()));
  // Every reading stays within its frame, whatever its length in the language (a MER graph's
  // "Carrier / Freq." and its carrier with five digits).
  for (QLabel* l : Panel_Marcador->findChildren<QLabel*>())
    Encajar_Texto(l, l->parentWidget() == Panel_Info ? Derecha_Marco_Info : Derecha_Marco_Marcador);
}
