// A clock for benchmarks whose pauses take no time: they are only added up, so that a benchmark
// times the program's work and not its waits.
#pragma once
#include <cstdint>

#include "Reloj.h"

class Reloj_Sin_Pausas : public Reloj {
 public:
  int64_t Milisegundos() override { return ahora_; }
  void Pausa(int ms) override { ahora_ += ms; }

 private:
  int64_t ahora_ = 0;
};
