// The data facade's graph-log download and the conversion of the meter's graphs for the
// windows, with their plan and channel names from the facade's plans store.
#pragma once
#include <cstdint>

class TDatalogs_glogs;
class TDatalogs_planes;

// Builds Graficas from Graficas_Medidor. A graph whose frequency names a plan and a channel
// gets their names and the channel's frequency; a plan, channel or channel record that the
// plans store lacks (or no plans store) gives "?" and sets `falta_plan` to 1.
void Asignar_Canales_GLOGs(TDatalogs_glogs& glogs, const TDatalogs_planes* planes,
                           uint8_t& falta_plan);

// Downloads into a new store, converts when graph logs were counted (also after a failure),
// and sorts after a success. Returns the download's result.
bool Descargar_GLOGs(TDatalogs_glogs& glogs, const TDatalogs_planes* planes, uint8_t& falta_plan);
