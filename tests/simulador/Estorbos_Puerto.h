// What can stand between the program and a serial port, for tests of the messages that name the
// cause: another process that holds the device, and an open that the system refuses.
// Header only, like Entorno_Medidor.h.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "Dispositivo_Serie.h"

// Refuses the opening of one device (every device when `ruta` is empty) with one error, as the
// system does for a user outside the device's group; a test running as root would never see it
// otherwise. Other devices open as usual.
class Apertura_Rechazada : public Sistema_Serie {
 public:
  Apertura_Rechazada(int error, std::string ruta = {}) : error_(error), ruta_(std::move(ruta)) {
    Poner_Sistema_Serie(this);
  }
  ~Apertura_Rechazada() override { Poner_Sistema_Serie(nullptr); }
  int Abrir(const std::string& ruta, int banderas) override {
    if (!ruta_.empty() && ruta != ruta_) return Sistema_Serie::Abrir(ruta, banderas);
    errno = error_;
    return -1;
  }

 private:
  int error_;
  std::string ruta_;
};

// Another process that holds the device the way this program does, until the object goes.
class Otro_Proceso {
 public:
  explicit Otro_Proceso(const std::string& dispositivo) {
    int listo[2];
    if (pipe(listo) != 0 || pipe(soltar_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(soltar_[1]);  // else its own copy would keep the pipe open
      close(listo[0]);
      Dispositivo_Serie d;
      const char ok = d.Abrir(dispositivo) ? 1 : 0;
      [[maybe_unused]] ssize_t w = write(listo[1], &ok, 1);
      char c;
      [[maybe_unused]] ssize_t r = read(soltar_[0], &c, 1);  // returns when the parent closes it
      _exit(0);
    }
    close(listo[1]);
    close(soltar_[0]);
    char ok = 0;
    abierto_ = read(listo[0], &ok, 1) == 1 && ok == 1;
    close(listo[0]);
  }
  ~Otro_Proceso() {
    close(soltar_[1]);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  Otro_Proceso(const Otro_Proceso&) = delete;
  Otro_Proceso& operator=(const Otro_Proceso&) = delete;
  // The other process has the device open.
  bool Abierto() const { return abierto_; }

 private:
  pid_t pid_ = -1;
  int soltar_[2] = {-1, -1};
  bool abierto_ = false;
};
