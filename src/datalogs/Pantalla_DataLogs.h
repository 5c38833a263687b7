// The data-log window's meter-screen picture: the picture model filled through the window's
// picture hook, painted on the window's four picture panels, and the chart's clicks.
#pragma once
#include <QWidget>
#include <array>
#include <functional>

#include "Modelo_Pantalla.h"
#include "Pantalla_Medidor.h"

class QFrame;
class QTreeWidget;
class TVentana_DataLogs;

// A widget that paints one panel of the model and reports where it is pressed.
class Lienzo_Pantalla : public QWidget {
 public:
  Lienzo_Pantalla(QWidget* padre, const Panel_Pantalla& panel,
                  std::function<void(const QPoint&)> al_pulsar = {});
  const Panel_Pantalla& Modelo_Panel() const { return Panel; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* evento) override;

 private:
  const Panel_Pantalla& Panel;
  std::function<void(const QPoint&)> Al_Pulsar;
};

class TPantalla_DataLogs : public Pantalla_Medidor {
 public:
  // The four panels in the order of Pantalla (analogue, digital, optical, chart) and the
  // parameter list whose first two rows the optical screen shows.
  TPantalla_DataLogs(TVentana_DataLogs& ventana, const std::array<QFrame*, 4>& paneles,
                     QTreeWidget* parametros);

  Modelo_Pantalla Modelo;

  void RellenaMedidas_Imagen(int tipo, int posicion, int estado, int cuenta) override;
  void RellenaParametros_Imagen(int tipo, const std::string& plan, int frecuencia,
                                const std::string& canal) override;
  void Ocultar_Flechas() override;
  void Repintar();

 private:
  TVentana_DataLogs& Ventana;
  std::array<QFrame*, 4> Paneles;
  std::array<Lienzo_Pantalla*, 4> Lienzos{};
  QTreeWidget* Lista_Parametros;
};
