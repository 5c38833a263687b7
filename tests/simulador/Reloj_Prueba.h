// The clock of the tests. Its time moves only when the program waits (a pause, or a wait for the
// serial line), and only once every simulated meter it follows has handled all the program sent
// and sent all it had to send by then: a time-out therefore comes at the same point of the
// exchange on a loaded machine with 2 cores as on an idle one with 8, and waits of seconds take
// no real time. A simulated meter made while this clock is the program's follows it by itself,
// and its late or paced bytes are due on this clock.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "Reloj.h"

class Medidor_Simulado;

class Reloj_Prueba : public Reloj {
 public:
  int64_t Milisegundos() override { return us_.load() / 1000; }
  int64_t Microsegundos() const { return us_.load(); }
  void Pausa(int ms) override;
  void Pausa_Us(int64_t us) override { if (us > 0) Avanzar_Us(us); }
  short Esperar_Descriptor(int fd, short eventos, int ms) override;
  // Moves the time on by `us` once the meters are quiet, and lets them send what falls due.
  void Avanzar_Us(int64_t us);

  void Seguir(Medidor_Simulado* medidor);
  void Dejar(Medidor_Simulado* medidor);

 private:
  void Calmar();
  std::atomic<int64_t> us_{0};
  std::mutex m_;
  std::vector<Medidor_Simulado*> medidores_;
};
