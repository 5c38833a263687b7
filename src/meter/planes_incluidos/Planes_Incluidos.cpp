// Writes the plan sets the program ships for the offline plan restore into a folder, as the build
// does for the program's "Backup_Planes" folder: for each region whose broadcast channel raster is
// published and fixed, "Backup_Planes_<region>.TMP", the meter image that the plan store writes
// for the plan upload, made by the store itself from the raster below.
//
//   quelto-planes-incluidos <folder>
//
// Europe: the CCIR channels E2-E12 (7 MHz) and E21-E69 (8 MHz), and the satellite broadcasting
// raster of ITU Region 1 (Radio Regulations, Appendix 30: 40 channels from 11727.48 MHz, 19.18 MHz
// apart, 27 MHz wide), received through a universal LNB in the high band of its IF, each channel in
// both polarisations. Russia: the OIRT channels R1-R12 and R21-R69 (8 MHz) and the same satellite
// raster. USA: the channels 2-36 of the FCC table (6 MHz). Australia: the channels 6-12 with 9A and
// 28-51 of the ACMA plan (7 MHz). The channel centre frequencies are the rasters' own.
//
// Left out: Asia, where the meter's region stands for many national rasters that no single set
// can give; and the satellite channels of the USA and Australia, whose direct-broadcast services
// use converters with other oscillators than the universal LNB the meter's satellite band assumes.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Carpetas.h"
#include "Datalogs_planes.h"
#include "Planes.h"

namespace {

// Powering codes of a plan channel (Alimentacion): terrestrial channels feed nothing; the high
// band of a universal LNB is chosen by the 22 kHz tone, the polarisation by the voltage.
constexpr uint8_t Sin_Alimentacion = 0;
constexpr uint8_t Vertical_Banda_Alta = 5;    // "13V + 22KHz"
constexpr uint8_t Horizontal_Banda_Alta = 6;  // "18V + 22KHz"

struct Canal_Raster {
  std::string nombre;
  uint32_t frecuencia_khz;  // centre frequency
  uint16_t ancho_khz;
  uint8_t alimentacion;
};
using Canales = std::vector<Canal_Raster>;

// Channels `primero` to `ultimo` of a raster, named prefix and number, evenly spaced from the
// centre frequency of the first.
Canales Tramo(const char* prefijo, int primero, int ultimo, uint32_t centro_khz, uint32_t paso_khz,
              uint16_t ancho_khz) {
  Canales canales;
  for (int n = primero; n <= ultimo; ++n)
    canales.push_back({prefijo + std::to_string(n), centro_khz + uint32_t(n - primero) * paso_khz,
                       ancho_khz, Sin_Alimentacion});
  return canales;
}

Canales Unir(std::initializer_list<Canales> partes) {
  Canales todos;
  for (const Canales& p : partes) todos.insert(todos.end(), p.begin(), p.end());
  return todos;
}

// The ITU Region 1 broadcasting-satellite channels, both polarisations of each.
Canales Canales_BSS_Region_1() {
  Canales canales;
  for (int n = 1; n <= 40; ++n) {
    const uint32_t f = 11727480 + uint32_t(n - 1) * 19180;
    const std::string nombre = (n < 10 ? "BSS0" : "BSS") + std::to_string(n);
    canales.push_back({nombre + " V", f, 27000, Vertical_Banda_Alta});
    canales.push_back({nombre + " H", f, 27000, Horizontal_Banda_Alta});
  }
  return canales;
}

struct Plan_Raster {
  int banda;  // 0 terrestrial, 1 satellite
  const char* nombre;
  Canales canales;
};

struct Conjunto_Raster {
  const char* fichero;  // the region's name in "Backup_Planes_<name>.TMP"
  uint8_t zona;
  std::vector<Plan_Raster> planes;
};

std::vector<Conjunto_Raster> Conjuntos() {
  return {
      {"Europa", 0,
       {{0, "CCIR",
         Unir({Tramo("E", 2, 4, 50500, 7000, 7000), Tramo("E", 5, 12, 177500, 7000, 7000),
               Tramo("E", 21, 69, 474000, 8000, 8000)})},
        {1, "BSS", Canales_BSS_Region_1()}}},
      {"USA", 2,
       {{0, "FCC",
         Unir({Tramo("", 2, 4, 57000, 6000, 6000), Tramo("", 5, 6, 79000, 6000, 6000),
               Tramo("", 7, 13, 177000, 6000, 6000), Tramo("", 14, 36, 473000, 6000, 6000)})}}},
      {"Rusia", 3,
       {{0, "OIRT",
         Unir({Tramo("R", 1, 1, 52500, 0, 8000), Tramo("R", 2, 2, 62000, 0, 8000),
               Tramo("R", 3, 5, 80000, 8000, 8000), Tramo("R", 6, 12, 178000, 8000, 8000),
               Tramo("R", 21, 69, 474000, 8000, 8000)})},
        {1, "BSS", Canales_BSS_Region_1()}}},
      {"Australia", 4,
       {{0, "ACMA",
         Unir({Tramo("", 6, 9, 177500, 7000, 7000), {{"9A", 205500, 7000, Sin_Alimentacion}},
               Tramo("", 10, 12, 212500, 7000, 7000), Tramo("", 28, 51, 529500, 7000, 7000)})}}},
  };
}

// The set through the plan store, as a user's edits would build it, then made the maker's own:
// factory plans (flag bit 0 clear), the region, table version 1.00.
bool Escribir_Conjunto(const Conjunto_Raster& conjunto, const std::string& carpeta) {
  auto store = std::make_unique<TDatalogs_planes>();
  for (const Plan_Raster& plan : conjunto.planes) {
    if (!store->Anhadir_Plan(plan.banda, plan.nombre)) return false;
    const int indice = plan.banda == 0 ? int(store->Planes_Terrestres) - 1 : int(store->Num_Planes) - 1;
    for (const Canal_Raster& c : plan.canales)
      if (!store->Anhadir_Canal(plan.banda, indice, c.nombre, c.frecuencia_khz, c.alimentacion,
                                c.ancho_khz))
        return false;
  }
  for (uint32_t i = 0; i < store->Num_Planes; ++i) store->Tabla_Planes[i].Indicadores &= uint16_t(~1u);
  store->Zona = conjunto.zona;
  store->Poner_Version(100);

  std::vector<uint8_t> primera, segunda;
  if (!store->Imagen_Planes(primera, segunda) || !segunda.empty()) return false;
  const std::string bytes(primera.begin(), primera.end());
  // What the restore would refuse is never shipped.
  if (!Imagen_Planes_Completa(bytes)) return false;
  return Reemplazar_Fichero(carpeta + "/Backup_Planes_" + conjunto.fichero + ".TMP", bytes,
                            Modo_Fichero::Del_Usuario);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: quelto-planes-incluidos <folder>\n", stderr);
    return 2;
  }
  for (const Conjunto_Raster& c : Conjuntos()) {
    if (!Escribir_Conjunto(c, argv[1])) {
      std::fprintf(stderr, "quelto-planes-incluidos: cannot write the plan set %s\n", c.fichero);
      return 1;
    }
  }
  return 0;
}
