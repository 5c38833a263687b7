// The meter character-set conversion the plan-file writer needs. The program-wide conversions
// live in the platform's Textos.h; until that unit is in the build, a local one stands in.
#pragma once
#include <string>

#if __has_include("Textos.h")
#include "Textos.h"
#else
#define QUELTO_TEXTOS_PLANES_LOCAL 1
// Entity text ("&#1040;") to the meter's 8-bit character set.
std::string Traduce_al_medidor(const std::string& texto);
#endif
