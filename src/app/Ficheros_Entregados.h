// The files handed to the program from outside (its own command line, later starts), in the order
// they came, each opened once the program is free to open it:
//
//   ficheros.Entregar(nombre, tratado);  // waits in the queue; opens in a later round of events
//   ...                                  // whatever kept the program busy ends:
//   ficheros.Revisar();                  // the first one waiting opens as soon as nothing keeps it busy
//
// Busy is a modal window on screen (a notice, a question, a file dialog), whose end is watched
// here, or whatever `ocupado` says (a meter operation, an opening, the interface off), whose end
// must call Revisar. One file opens at a time, in a round of events of its own, so each opening
// ends, its notices and questions answered, before the next begins. None is dropped: a name
// already waiting is not queued twice, and an empty name is no file. Two names are one file when
// their Nombre_Unico is the same; each file opens under the name it was given.
//
// Whoever handed a file over may wait for it: `tratado` runs once the file has been opened or
// refused (its notices and questions answered), at once for an empty name. When the program ends
// first (Abandonar), it never runs: the later start that waits for it goes on with the file itself.
#pragma once
#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QWidget;

class TFicheros_Entregados : public QObject {
  Q_OBJECT
 public:
  TFicheros_Entregados(std::function<bool()> ocupado, std::function<void(const std::string&)> abrir,
                       QObject* padre = nullptr);

  void Entregar(const std::string& fichero, std::function<void()> tratado = {});
  void Revisar();
  // The program ends: nothing more opens, and nothing handed over from now on is taken. What
  // still waits is forgotten; a file that no later start waits for is named on the standard error.
  void Abandonar();
  const std::deque<std::string>& Pendientes() const { return pendientes_; }
  // The one name of the file a name gives (Ruta_Unica); without it, names are compared as given.
  std::function<std::string(const std::string&)> Nombre_Unico;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Abrir_Siguiente();
  void Vigilar(QWidget* modal);
  std::string Clave(const std::string& fichero) const { return Nombre_Unico ? Nombre_Unico(fichero) : fichero; }

  std::function<bool()> ocupado_;
  std::function<void(const std::string&)> abrir_;
  std::deque<std::string> pendientes_;
  // Of each file waiting, by its Clave, who waits for it (the later starts that handed it over).
  std::map<std::string, std::vector<std::function<void()>>> esperas_;
  bool revision_pedida_ = false;
  bool abriendo_ = false;
  bool abandonada_ = false;
  QPointer<QWidget> vigilada_;  // the modal window whose end is awaited
};
