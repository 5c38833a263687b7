// The shared progress window: uploads, profile and antenna transfers, the port search, backups,
// the online plan update, the region change and the document windows' exports. Each user sets
// its caption and its label; it only shows progress and remembers a cancel.
#pragma once
#include <QDialog>
#include <QPointer>
#include <map>
#include <vector>

#include "Progreso.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TVentana_Progreso : public QDialog, public Progreso_Transferencia {
  Q_OBJECT

 public:
  explicit TVentana_Progreso(QWidget* principal = nullptr);
  ~TVentana_Progreso() override;

  QLabel* Label_Texto;
  QPushButton* Button_lectura_logs_cancel;
  QProgressBar* BarraProgreso;

  // The windows of a role, in order of preference; an operation of that role attaches to the
  // first that is visible, else to the main window. The limit editors register both editors
  // under Editor_Limites, so a profile transfer shows over whichever one is in use.
  void Poner_Anclaje(Anclaje_Progreso rol, std::vector<QWidget*> ventanas);

  void Iniciar(const Inicio_Progreso& inicio) override;
  void Preparar_Barra(int barra, int maximo) override;
  void Avanzar(int posicion, int barra = 0) override;
  bool Cancelado() const override { return Cancelado_; }
  void Cerrar() override;

  void Poner_Cancelado(bool cancelado) { Cancelado_ = cancelado; }
  // The label during an operation (the port search names each port it tries).
  void Poner_Texto(const std::string& texto) override;

  void Button_lectura_logs_cancelClick();

 private:
  QWidget* Ventana_Para(Anclaje_Progreso rol) const;
  void Colocar_Sobre(QWidget* ventana);

  bool Cancelado_ = false;
  QPointer<QWidget> Principal;
  std::map<Anclaje_Progreso, std::vector<QPointer<QWidget>>> Anclajes;
};

extern TVentana_Progreso* Ventana_Progreso;
