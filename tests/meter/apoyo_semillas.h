// Seed inputs of every reader, built from the byte layouts with the fixtures of the store tests:
// the hostile-input tests mutate them, and quelto-semillas writes them as the fuzz corpora.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "apoyo_lectores.h"

struct Semilla {
  std::string nombre;
  std::vector<uint8_t> bytes;  // read in full by its reader
  // The lengths (inclusive ranges) at which a cut copy still reads: where the format may end,
  // or where the reader drops an incomplete last record by design. Every other cut is refused.
  std::vector<std::pair<size_t, size_t>> cortes_legibles;
  // Where the parts of a large seed meet: the cut test tries every length around them.
  std::vector<size_t> fronteras = {};
};

std::vector<Semilla> Semillas(Lector lector);
