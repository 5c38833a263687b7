/*
 * Paints the meter-screen picture model on four child widgets, one per window panel. Fill calls
 * first update the model and then repaint every widget. The channel fill also copies each model
 * panel's Tag onto its frame, and in the picture view it shows only the chosen screen. Only the
 * chart widget answers mouse presses.
 */
#include "Pantalla_DataLogs.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>

#include "Decodificador_DataLogs.h"
#include "Dibujo_Pantalla.h"
#include "Textos_Pantalla.h"
#include "Ventana_DataLogs.h"

Lienzo_Pantalla::Lienzo_Pantalla(QWidget* padre, const Panel_Pantalla& panel,
                                 std::function<void(const QPoint&)> al_pulsar)
    : QWidget(padre), Panel(panel), Al_Pulsar(std::move(al_pulsar)) {
  setObjectName(QString::fromStdString("Lienzo_" + panel.Nombre));
  // paintEvent must cover the whole widget, since Qt does not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The widget takes the panel's own size, at the frame's top-left corner.
  setGeometry(0, 0, panel.Width, panel.Height);
}

void Lienzo_Pantalla::paintEvent(QPaintEvent*) {
  QPainter g(this);
  Dibujar_Panel(g, Panel);
}

void Lienzo_Pantalla::mousePressEvent(QMouseEvent* evento) {
  if (Al_Pulsar) Al_Pulsar(evento->position().toPoint());
}

TPantalla_DataLogs::TPantalla_DataLogs(TVentana_DataLogs& ventana,
                                       const std::array<QFrame*, 4>& paneles,
                                       QTreeWidget* parametros)
    : Modelo(*ventana.Decodificador), Ventana(ventana), Paneles(paneles), Lista_Parametros(parametros) {
  for (int i = 0; i < 4; ++i) {
    std::function<void(const QPoint&)> pulsar;
    // Only the chart panel (index 3) gets a press handler; the others keep an empty function, so
    // mousePressEvent ignores their presses.
    if (i == static_cast<int>(Pantalla::AtenuacionRF)) {
      // Any button on a column or an arrow selects its point.
      pulsar = [this](const QPoint& p) {
        const auto pulsacion = Modelo.Pulsar(p.x(), p.y());
        if (!pulsacion) return;
        if (pulsacion->Flecha)
          Modelo.Flecha0MouseDown(pulsacion->Punto);
        else
          Modelo.C0MouseDown(pulsacion->Punto);
        Lienzos[3]->update();
      };
    }
    // Each widget is a child of its frame and paints the model's panel for the same index.
    Lienzos[i] = new Lienzo_Pantalla(Paneles[i], Modelo.Panel(static_cast<Pantalla>(i)), pulsar);
  }
}

void TPantalla_DataLogs::Repintar() {
  for (Lienzo_Pantalla* l : Lienzos) l->update();
}

void TPantalla_DataLogs::RellenaMedidas_Imagen(int tipo, int posicion, int estado, int cuenta) {
  Modelo.RellenaMedidas_Imagen(tipo, posicion, estado, cuenta);
  Repintar();
}

void TPantalla_DataLogs::RellenaParametros_Imagen(int tipo, const std::string& plan, int frecuencia,
                                                  const std::string& canal) {
  // The optical screen shows the tone and the wavelength as the parameter list gives them.
  auto fila = [this](int i) {
    QTreeWidgetItem* f = Lista_Parametros->topLevelItem(i);
    // A missing row gives an empty text.
    return f ? De_Pantalla(f->text(1)) : std::string();
  };
  const Pantalla elegida = Modelo.RellenaParametros_Imagen(tipo, plan, static_cast<uint32_t>(frecuencia),
                                                           canal, fila(0), fila(1));
  // CambiarModo(2) later reads these Tag properties to choose which panels to show.
  for (int i = 0; i < 4; ++i) Paneles[i]->setProperty("Tag", Modelo.Panel(static_cast<Pantalla>(i)).Tag);
  // Panels are switched only in the picture view (Modo 2), and only when a screen was chosen.
  if (elegida != Pantalla::Ninguna && Ventana.Modo == 2) {
    for (int i = 0; i < 4; ++i) Paneles[i]->setVisible(i == static_cast<int>(elegida));
    Paneles[static_cast<int>(elegida)]->raise();
  }
  Repintar();
}

void TPantalla_DataLogs::Ocultar_Flechas() {
  Modelo.Ocultar_Flechas();
  Lienzos[3]->update();
}
