// Busy threads of normal priority beside what a benchmark measures, as other programs keep a
// laptop's cores busy (a browser, an office suite, a virus scan). Their CPU is read from their own
// clocks, so that a benchmark can take it off its process's.
#pragma once
#include <pthread.h>
#include <time.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

class Carga {
 public:
  explicit Carga(int hilos) {
    for (int i = 0; i < hilos; ++i)
      hilos_.emplace_back([this] {
        volatile uint64_t x = 1;
        while (!parar_.load(std::memory_order_relaxed)) x = x * 6364136223846793005ull + 1;
      });
  }
  ~Carga() {
    parar_ = true;
    for (auto& h : hilos_) h.join();
  }
  Carga(const Carga&) = delete;
  Carga& operator=(const Carga&) = delete;
  double Segundos_CPU_Hilos() {
    double s = 0;
    for (auto& h : hilos_) {
      clockid_t reloj;
      timespec t{};
      if (pthread_getcpuclockid(h.native_handle(), &reloj) == 0 && clock_gettime(reloj, &t) == 0)
        s += double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    }
    return s;
  }

 private:
  std::atomic<bool> parar_{false};
  std::vector<std::thread> hilos_;
};
