// The reading-progress window of the downloads of data logs, graph logs and memories; its Tag
// chooses the texts.
#pragma once
#include <QDialog>

#include "Progreso.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TForm_progreso_lectura_logs : public QDialog, public Progreso_Transferencia {
  Q_OBJECT

 public:
  explicit TForm_progreso_lectura_logs(QWidget* principal = nullptr);
  ~TForm_progreso_lectura_logs() override;

  // 0 data logs, 1 graph logs, 2 memories and macros; any other value keeps the last texts.
  int Tag = 0;

  QLabel* Label1;
  QLabel* Label_nbytes_logs;
  QLabel* Label3;
  QLabel* Label_nlogs_totalbytes;
  QPushButton* Button_lectura_logs_cancel;
  QProgressBar* Progress_logs;

  void Iniciar(const Inicio_Progreso& inicio) override;
  void Preparar_Barra(int barra, int maximo) override;
  void Avanzar(int posicion, int barra = 0) override;
  bool Cancelado() const override { return Cancelado_; }
  void Cerrar() override { hide(); }

  void Poner_Cancelado(bool cancelado) { Cancelado_ = cancelado; }

  void FormShow();
  void Button_lectura_logs_cancelClick();

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void Textos_Por_Tag();

  bool Cancelado_ = false;
  bool Cancelable_ = true;
  int Maximo_ = 100;
};

extern TForm_progreso_lectura_logs* Form_progreso_lectura_logs;
