/*
 * Backs the program clock with a real monotonic clock as the default and an atomic pointer to
 * whichever clock is installed. It also holds the poll wait that every clock shares unless it
 * overrides it.
 */
#include "Reloj.h"

#include <poll.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

namespace {
int64_t Real_Ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
Reloj_Sistema reloj_sistema;
// Atomic: the simulated meter's thread reads the clock while a test installs another.
std::atomic<Reloj*> reloj_actual{&reloj_sistema};
}  // namespace

int64_t Reloj_Sistema::Milisegundos() { return Real_Ms(); }
void Reloj_Sistema::Pausa(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
void Reloj_Sistema::Pausa_Us(int64_t us) {
  if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
}


short Reloj::Esperar_Descriptor(int fd, short eventos, int ms) {
  pollfd p{fd, eventos, 0};
  int r;
  // A signal that interrupts poll restarts the wait with the full ms again, not with the time
  // left.
  while ((r = poll(&p, 1, ms)) < 0 && errno == EINTR) {
  }
  return r > 0 ? p.revents : 0;
}

Reloj& Reloj_Programa() { return *reloj_actual; }
void Poner_Reloj(Reloj* reloj) { reloj_actual = reloj ? reloj : &reloj_sistema; }
