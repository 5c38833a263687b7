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
  // A sleep shorter than a millisecond matters where the serial line's bytes are counted.
  virtual void Pausa_Us(int64_t us) { Pausa(int((us + 999) / 1000)); }
  // Waits up to ms milliseconds for `eventos` (poll(2) events) on a descriptor. Gives what poll
  // reported, 0 when the time ran out: the events asked for and, whatever was asked, a hang-up or
  // an error, so a caller learns both from one wait. Every wait for a device goes through here,
  // so a test's clock sees it.
  virtual short Esperar_Descriptor(int fd, short eventos, int ms);
};

// The real monotonic clock.
class Reloj_Sistema : public Reloj {
 public:
  int64_t Milisegundos() override;
  void Pausa(int ms) override;
  void Pausa_Us(int64_t us) override;
};

Reloj& Reloj_Programa();
// Installs another clock (nullptr goes back to the real one). The caller keeps ownership.
void Poner_Reloj(Reloj* reloj);

inline int64_t Milisegundos_Ahora() { return Reloj_Programa().Milisegundos(); }
inline void Pausar(int ms) { Reloj_Programa().Pausa(ms); }
