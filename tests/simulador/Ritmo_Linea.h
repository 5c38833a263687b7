// The pace of a serial line seen from its receiving end: how soon bytes may go out so that, over
// any stretch of time, no more arrive than the line could carry in it, give or take one group of
// bytes. A sender that writes its bytes in groups when each is due, and wakes late, may then send
// at most the one group it owes at once; what follows goes at the line's rate from that moment,
// as it would after a real sender's pause, instead of catching up in a burst that no line could
// carry. The allowance of one group also absorbs the ordinary lateness of a timer, so a sender
// that wakes a little late every time keeps the line's rate on average.
#pragma once
#include <cstddef>
#include <cstdint>

class Ritmo_Linea {
 public:
  // `margen`: how many bytes may go at once after a pause (at least the largest group written).
  Ritmo_Linea(double us_por_byte, size_t margen) : us_por_byte_(us_por_byte), margen_(double(margen)) {}
  // The earliest time at which `n` more bytes (n <= margen) may go out.
  int64_t Hora_Para(size_t n) const;
  // `n` bytes went out at `hora_us`.
  void Enviados(size_t n, int64_t hora_us);

 private:
  double Credito(int64_t hora_us) const;  // bytes the line could carry at hora_us, at most margen
  double us_por_byte_, margen_;
  double credito_ = 1e300;  // a line that has carried nothing can take the whole margin at once
  int64_t hora_ = 0;
};
