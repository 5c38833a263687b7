// One libFuzzer target: the reader named by QUELTO_LECTOR (set per target at compile time) over
// the fuzzer's bytes, through the same harness as the hostile-input tests. A store left out of
// its invariants is a fault like a crash.
#include <cstdio>
#include <cstdlib>

#include "Progreso.h"
#include "apoyo_lectores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
  const Resultado_Lector r = Leer_Hostil(Lector::QUELTO_LECTOR, datos, tam);
  if (!r.incoherencia.empty()) {
    std::fprintf(stderr, "incoherent store (result %d): %s\n", r.resultado, r.incoherencia.c_str());
    std::abort();
  }
  return 0;
}
