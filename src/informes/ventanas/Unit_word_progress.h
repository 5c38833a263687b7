// The small stay-on-top window that asks the user to wait while the word-processor report is
// generated. It has no close button and no logic of its own: the report drives it through the
// progress interface of the transfers, as every long operation does:
//   VentanaInforme->Iniciar({.Titulo = "Generando informe Word\xAE...", .Maximo = 12, .Cancelable = false});
//   Procesar_Eventos();
//   ... after each stage: VentanaInforme->Paso();
//   VentanaInforme->Cerrar();   // at the end and on failure
// Created once at start and kept for the run; closing only hides it.
#pragma once
#include <QDialog>

#include "Progreso.h"

class QFrame;
class QLabel;
class QProgressBar;

class TVentanaInforme : public QDialog, public Progreso_Transferencia {
  Q_OBJECT
 public:
  explicit TVentanaInforme(QWidget* Owner = nullptr);
  ~TVentanaInforme() override;

  QFrame* Panel1;          // hidden, holds the gauge
  QProgressBar* CGauge1;   // a percentage gauge that is never seen; its progress is still set
  QLabel* Label3;          // "El informe esta siendo enviado a la impresora"
  QLabel* Label2;          // "Por favor, espere"
  QLabel* Label1;          // "Se esta generando el informe Word®"
  QLabel* Image1;
  QLabel* Image2;
  QProgressBar* BarraProgreso;

  // The bar in the program's bar colour, the caption, the range 0..Maximo at 0, the gauge at 0,
  // the word-processor line instead of the printer's; then shown, not modal.
  void Iniciar(const Inicio_Progreso& inicio) override;
  void Preparar_Barra(int barra, int maximo) override;
  void Avanzar(int posicion, int barra = 0) override;
  // One stage more.
  void Paso();
  bool Cancelado() const override { return false; }
  void Cerrar() override;

  void SetProgress(int porcentaje);  // the gauge's

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

extern TVentanaInforme* VentanaInforme;
