// The files handed to the program from outside (its own command line, later starts), in the order
// they came, each opened once the program is free to open it:
//
//   ficheros.Entregar(nombre);   // waits in the queue; opens in a later round of events, when free
//   ...                          // whatever kept the program busy ends:
//   ficheros.Revisar();          // the first one waiting opens as soon as nothing keeps it busy
//
// Busy is a modal window on screen (a notice, a question, a file dialog), whose end is watched
// here, or whatever `ocupado` says (a meter operation, an opening, the interface off), whose end
// must call Revisar. One file opens at a time, in a round of events of its own, so each opening
// ends, its notices and questions answered, before the next begins. None is dropped: a name
// already waiting is not queued twice, and an empty name is no file.
#pragma once
#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <string>

class QWidget;

class TFicheros_Entregados : public QObject {
  Q_OBJECT
 public:
  TFicheros_Entregados(std::function<bool()> ocupado, std::function<void(const std::string&)> abrir,
                       QObject* padre = nullptr);

  void Entregar(const std::string& fichero);
  void Revisar();
  // The program ends: what still waits is named on the standard error, and forgotten.
  void Abandonar();
  const std::deque<std::string>& Pendientes() const { return pendientes_; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Abrir_Siguiente();
  void Vigilar(QWidget* modal);

  std::function<bool()> ocupado_;
  std::function<void(const std::string&)> abrir_;
  std::deque<std::string> pendientes_;
  bool revision_pedida_ = false;
  bool abriendo_ = false;
  QPointer<QWidget> vigilada_;  // the modal window whose end is awaited
};
