// A lock shared by every process that uses the same name, recursive for its owner: an flock on a
// lock file of that name, with a count in the process so nested takes do not touch the file.
#pragma once
#include <memory>
#include <string>

class Mutex_Nombrado {
 public:
  explicit Mutex_Nombrado(const std::string& nombre);
  ~Mutex_Nombrado();
  Mutex_Nombrado(const Mutex_Nombrado&) = delete;
  Mutex_Nombrado& operator=(const Mutex_Nombrado&) = delete;

  // False when the lock file could not be created: the lock then does nothing.
  bool Valido() const;
  void Bloquear();    // waits without time-out
  void Desbloquear();

  struct Estado;  // shared by every object of the same name in this process

 private:
  std::shared_ptr<Estado> estado_;
};

// The folder of the lock files: $XDG_RUNTIME_DIR, else a 0700 folder of the user in /tmp.
std::string Carpeta_Cerrojos();
