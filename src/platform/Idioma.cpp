#include "Idioma.h"

// Placeholder until the ini reader lands: always the English default.
std::string Texto_Idioma(const std::string&, const std::string& ingles) { return ingles; }
