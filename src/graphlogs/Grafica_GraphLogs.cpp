// The selected graph on the window: the model's run copied onto the controls it names, the
// redrawing that the markers ask for, and the level and echo unit lists.
#include <QComboBox>
#include <QFrame>
#include <QLabel>

#include "Aspecto.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Globales_GraphLogs.h"
#include "Textos_Pantalla.h"
#include "Ventana_GraphLogs.h"

// Copies the model's graph onto the window and keeps it in step with the two unit lists. Aplicar
// looks up each named control by object name, skips names that match no widget, and applies only
// the fields its state sets. InterpretaGrafica hands the echo unit index to the model, runs it,
// writes the model's index back, restores the layout, then applies the controls and images and
// puts the marks and Label15 in front. The unit list handlers rebuild the graph only while
// PanelGrafica is shown, and Redibujar only redraws the model's images.
void TVentana_GraphLogs::Aplicar(const Controles_Grafica& controles) {
  for (const auto& [nombre, estado] : controles) {
    QWidget* w = findChild<QWidget*>(QString::fromStdString(nombre));
    if (!w) continue;
    auto* etiqueta = qobject_cast<QLabel*>(w);
    if (estado.Texto && etiqueta) etiqueta->setText(A_Pantalla(*estado.Texto));
    if (estado.Color) {
      QPalette p = w->palette();
      p.setColor(QPalette::WindowText, Color_Windows(*estado.Color));
      w->setPalette(p);
    }
    if (estado.Tamanho_Fuente) {
      QFont f = w->font();
      f.setPointSize(*estado.Tamanho_Fuente);
      w->setFont(f);
    }
    // Moves only when at least one coordinate is given; a missing one keeps the widget's current x
    // or y.
    if (estado.Izquierda || estado.Arriba) w->move(estado.Izquierda.value_or(w->x()), estado.Arriba.value_or(w->y()));
    if (estado.Imagen && etiqueta) {
      etiqueta->setPixmap(QPixmap::fromImage(*estado.Imagen));
      etiqueta->resize(estado.Imagen->size());
    }
    // Runs after the image resize, so a label given text or a font size is refitted by
    // Ajustar_A_Texto last.
    if ((estado.Texto || estado.Tamanho_Fuente) && etiqueta) Ajustar_A_Texto(etiqueta);
    if (estado.Visible) w->setVisible(*estado.Visible);
    if (estado.Al_Frente) w->raise();
  }
}

void TVentana_GraphLogs::Mostrar_Imagenes() {
  Image1->setPixmap(QPixmap::fromImage(Modelo.Image1));
  Image2->setPixmap(QPixmap::fromImage(Modelo.Image2));
  Image4->setPixmap(QPixmap::fromImage(Modelo.Image4));
}

void TVentana_GraphLogs::InterpretaGrafica() {
  Modelo.Modelo = Modelo_Identidad();
  Modelo.Item_UnidadesEcos = ComboBox_UnidadesEcos->currentIndex();
  Modelo.InterpretaGrafica();
  {
    // The echo graphs choose their own unit; that is no choice of the user's.
    const QSignalBlocker bloqueo(ComboBox_UnidadesEcos);
    ComboBox_UnidadesEcos->setCurrentIndex(Modelo.Item_UnidadesEcos);
  }
  Alto_Grafica = Modelo.Alto_Grafica;
  Diseno_Grafica.Restaurar();
  Aplicar(Modelo.Controles);
  Mostrar_Imagenes();
  // The marks and the model text stay in front of the images.
  for (const char* m : {"Marca1", "Marca2", "Marca3"})
    if (auto* l = PanelGrafica->findChild<QLabel*>(m); l && Modelo.Controles[m].Al_Frente) l->raise();
  Label15->raise();
  if (Modelo.Datos_Corruptos) ShowMessage(Textos.Texto_Datos_Corruptos);
}

void TVentana_GraphLogs::Adaptar_ComboUnidades() {
  Modelo.Adaptar_ComboUnidades();
  Aplicar(Modelo.Controles);
}

void TVentana_GraphLogs::Redibujar() {
  Modelo.Redibujar(Arrastrando);
  Mostrar_Imagenes();
}

void TVentana_GraphLogs::ComboBox_UnidadesChange() {
  Indice_Unidades = ComboBox_Unidades->currentIndex();
  // The index is stored even while the panel is hidden; the graph is rebuilt only when it is
  // shown.
  if (PanelGrafica->isHidden()) return;
  InterpretaGrafica();
  Actualizar_Info_Marcador();
}

void TVentana_GraphLogs::ComboBox_UnidadesEcosSelect() {
  // Records that the echo unit came from the user, then rebuilds exactly as any other change of
  // the list does.
  Unidad_Ecos_Elegida = true;
  ComboBox_UnidadesEcosChange();
}

void TVentana_GraphLogs::ComboBox_UnidadesEcosChange() {
  if (PanelGrafica->isHidden()) return;
  InterpretaGrafica();
  Actualizar_Info_Marcador();
}
