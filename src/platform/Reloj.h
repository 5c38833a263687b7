// The clock and pauses of every wait in the program. Time-outs use the monotonic clock; tests
// install a clock of their own, whose time moves only when the program waits, so that waits of
// seconds take no time and a time-out comes at the same point of the exchange on any machine.
#pragma once
#include <atomic>
#include <cstdint>

class Reloj {
 public:
  virtual ~Reloj() = default;
  virtual int64_t Milisegundos() = 0;  // monotonic, from an arbitrary origin
  virtual void Pausa(int ms) = 0;      // a plain sleep of ms milliseconds of this clock
  // Waits up to ms milliseconds for `eventos` (poll(2) events) on a descriptor: true when they
  // came. Every wait for a device goes through here, so a test's clock sees it.
  virtual bool Esperar_Descriptor(int fd, short eventos, int ms);
};

// The real monotonic clock.
class Reloj_Sistema : public Reloj {
 public:
  int64_t Milisegundos() override;
  void Pausa(int ms) override;
};

// Runs `factor` times faster than real time: a pause of 1000 ms sleeps 1000/factor real ms.
// A pause lasts exactly what it asks on this clock: what a sleep overshoots (a busy machine wakes
// the thread late) is taken off, or a factor of 10 would turn every late wake-up into ten times
// as much lost time and sums of many short pauses would drift past the time-outs they feed.
class Reloj_Acelerado : public Reloj {
 public:
  explicit Reloj_Acelerado(int factor);
  int64_t Milisegundos() override;
  void Pausa(int ms) override;
  int Factor() const { return factor_; }

 private:
  int64_t Microsegundos();
  int factor_;
  std::atomic<int64_t> ajuste_us_{0};  // overshoot taken off, in microseconds of this clock
};

Reloj& Reloj_Programa();
// Installs another clock (nullptr goes back to the real one). The caller keeps ownership.
void Poner_Reloj(Reloj* reloj);

inline int64_t Milisegundos_Ahora() { return Reloj_Programa().Milisegundos(); }
inline void Pausar(int ms) { Reloj_Programa().Pausa(ms); }
