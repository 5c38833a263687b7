// The reading-progress window of the channel-plan download: one bar for the plans, one for the
// channels.
#pragma once
#include <QDialog>

#include "Progreso.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TForm_progreso_lectura_planes : public QDialog, public Progreso_Transferencia {
  Q_OBJECT

 public:
  explicit TForm_progreso_lectura_planes(QWidget* principal = nullptr);
  ~TForm_progreso_lectura_planes() override;

  QLabel* Label1;
  QLabel* Label_nplan;
  QLabel* Label3;
  QLabel* Label_nplanes;
  QLabel* Label5;
  QLabel* Label_ncanal;
  QLabel* Label7;
  QLabel* Label_ncanales;
  QPushButton* Button_diferencial_cancel;
  QProgressBar* Progress_planes;
  QProgressBar* Progress_canales;

  // These are the bar numbers for Preparar_Barra and Avanzar. They also index Barras, so they must
  // stay 0 and 1 while Barras has two entries.
  static constexpr int Barra_Planes = 0;
  static constexpr int Barra_Canales = 1;

  void Iniciar(const Inicio_Progreso& inicio) override;
  void Preparar_Barra(int barra, int maximo) override;
  void Avanzar(int posicion, int barra = 0) override;
  bool Cancelado() const override { return Cancelado_; }
  void Cerrar() override { hide(); }

  void Poner_Cancelado(bool cancelado) { Cancelado_ = cancelado; }

  void Button_diferencial_cancelClick();

 private:
  // One bar's widgets and the maximum given to Preparar_Barra, before the 0 to 1 adjustment;
  // Avanzar uses that maximum for the percentage.
  struct Barra {
    QProgressBar* barra;
    QLabel* porcentaje;
    QLabel* total;
    int maximo;
  };
  // Returns a pointer into Barras, or nullptr for any other number.
  Barra* Barra_De(int barra);

  bool Cancelado_ = false;
  Barra Barras[2];
};

extern TForm_progreso_lectura_planes* Form_progreso_lectura_planes;
