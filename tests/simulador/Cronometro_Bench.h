// The wall-clock time of a benchmark's piece of work, on the steady clock.
#pragma once
#include <chrono>
#include <functional>

namespace bench {

inline double Segundos(const std::function<void()>& trabajo) {
  const auto inicio = std::chrono::steady_clock::now();
  trabajo();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

inline double Milisegundos(const std::function<void()>& trabajo) {
  const auto inicio = std::chrono::steady_clock::now();
  trabajo();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

}  // namespace bench
