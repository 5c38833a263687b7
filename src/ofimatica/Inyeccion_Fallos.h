// "Fail at call k": makes one chosen call of an office stand-in fail, so a test can walk every
// recovery path of an export (fail at call 1, then 2, ... until the export runs through).
//
// The stand-in counts every call it receives, creation included, and asks the injector about each
// one before it does anything; the chosen call throws Error_Ofimatica of class Inyectado and
// changes nothing. Two rules, either or both:
//   Fallar_En_Llamada(k)              the k-th call of all (from 1)
//   Fallar_En_Miembro("Name", n)      the n-th call of that member, as spelt (from 1)
// A rule fires once. Llamadas() tells how many calls were counted, so a test can first run the
// export without a failure to learn how many calls it makes:
//
//   Inyector_Fallos limpio;   run(limpio);   int n = limpio.Llamadas();
//   for (int k = 1; k <= n; ++k) { Inyector_Fallos f; f.Fallar_En_Llamada(k); run(f); ... }
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

class Inyector_Fallos {
 public:
  void Fallar_En_Llamada(int k) { en_llamada_ = k; }
  void Fallar_En_Miembro(std::string miembro, int n) {
    miembro_ = std::move(miembro);
    en_miembro_ = n;
  }
  void Sin_Fallos() {
    en_llamada_ = 0;
    en_miembro_ = 0;
  }

  // Counts one call of `miembro`; true when this call is the one to fail.
  bool Contar(std::string_view miembro);

  int Llamadas() const { return llamadas_; }
  // Whether a rule has fired.
  bool Disparado() const { return disparado_; }

 private:
  int llamadas_ = 0;
  int en_llamada_ = 0;
  std::string miembro_;
  int en_miembro_ = 0;
  int del_miembro_ = 0;
  bool disparado_ = false;
};
