// One libFuzzer target over a reader of files from elsewhere, named by QUELTO_LECTOR_FICHERO (set
// per target at compile time), through the same harness as the hostile-file tests. A reader that
// breaks its promises (a write read back wrong, a batch that differs from its writes one by one,
// a workbook beyond its bounds) is a fault like a crash.
#include <cstdio>
#include <cstdlib>

#include "Ficheros_Hostiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
  const Resultado_Fichero r = Leer_Fichero_Hostil(Lector_Fichero::QUELTO_LECTOR_FICHERO, datos, tam);
  if (!r.incoherencia.empty()) {
    std::fprintf(stderr, "broken promise (%s): %s\n", r.aceptado ? "read" : "refused", r.incoherencia.c_str());
    std::abort();
  }
  return 0;
}
