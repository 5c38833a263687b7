// The memory of this process as the system counts it, for the benchmarks that print peaks.
#pragma once
#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <string>

// A line of /proc/self/status in kB: "VmRSS:" what the process holds now, "VmHWM:" its peak.
inline long Memoria_kB(const std::string& campo) {
  std::ifstream estado("/proc/self/status");
  for (std::string linea; std::getline(estado, linea);)
    if (linea.rfind(campo, 0) == 0) return std::atol(linea.c_str() + campo.size());
  return 0;
}

// The peak starts again from what the process holds now. What it freed goes back to the system
// first, or the work measured next would reuse it unseen.
inline void Reiniciar_Pico() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}
