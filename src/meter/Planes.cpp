/*
 * Reads one or two plan-image streams into the two buffers and uploads each as blocks and a
 * commit, part 1 to bank 30, part 2 to bank 31. Cargar checks every size before the first block
 * goes out, and splits one long stream at 0x10000. Imagen_Planes_Completa checks a single image's
 * header and plan table; the staging helpers open data-folder files and pass their streams on.
 */
#include "Planes.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "Carpetas.h"
#include "Datalogs_planes.h"
#include "Dialogos.h"
#include "Formato_Planes.h"
#include "Idioma.h"
#include "Reloj.h"
#include "Subida_Bloques.h"

std::string Texto_Cargando_Planes;
std::string Texto_Memoria_Excedida_Planes;

namespace {

const char* const Texto_Fichero_Grande = "Fichero demasiado grande";

}  // namespace

bool Imagen_Planes_Completa(const std::string& imagen) {
  constexpr size_t Tam_Tabla_Planes = Tam_Cabecera_Planes + TDatalogs_planes::Planes_Imagen * Tam_Plan;
  // Stream offset 0 stands for address 0x1E0000, so a plan at 0x1E0590 starts 0x590 bytes into the
  // image.
  constexpr uint32_t Inicio_Area = uint32_t(Banco_Planes_1) << 16;
  if (imagen.size() < Tam_Tabla_Planes || imagen.size() > Max_Bytes_Flujo_Planes) return false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(imagen.data());
  const Cabecera_Planes cabecera = Cabecera_De_Bytes(bytes);
  // Only the first Num_Planes of the 64 places are checked; the rest may hold anything.
  if (cabecera.Num_Planes < 1 || cabecera.Num_Planes > TDatalogs_planes::Planes_Imagen) return false;
  for (uint32_t i = 0; i < cabecera.Num_Planes; ++i) {
    const Tipo_Plan plan = Plan_De_Bytes(bytes + Tam_Cabecera_Planes + i * Tam_Plan);
    if (plan.Direccion < TDatalogs_planes::Direccion_Canales) return false;
    const uint64_t inicio = plan.Direccion - Inicio_Area;
    const uint64_t fin = inicio + uint64_t{plan.Num_Canales} * Tam_Canal;
    if (fin > imagen.size()) return false;
    // The block's first and last byte must share one 64 KB bank; an empty block only has to lie
    // inside the image.
    if (plan.Num_Canales > 0 && (inicio >> 16) != ((fin - 1) >> 16)) return false;
  }
  return true;
}

// Both buffers start all 0xFF; each construction sets the two shared texts again through
// Texto_Idioma.
TPlanes::TPlanes() : Imagen_1(Tam_Imagen, Relleno_Imagen), Imagen_2(Tam_Imagen, Relleno_Imagen) {
  Texto_Cargando_Planes = Texto_Idioma("Cargando planes al medidor", "Loading plans to the meter");
  Texto_Memoria_Excedida_Planes = Texto_Idioma("Memoria excedida", "Exceeded memory");
}

// Any part other than 2 selects image 1.
const uint8_t* TPlanes::Imagen(int parte) const {
  return parte == 2 ? Imagen_2.data() : Imagen_1.data();
}

bool TPlanes::Enviar_Bloques(uint32_t longitud, int parte) {
  return Enviar_Bloques_Imagen(Imagen(parte), longitud, Texto_Cargando_Planes);
}

bool TPlanes::Enviar_Fin(uint32_t longitud, int parte) {
  return Enviar_Fin_Imagen(Imagen(parte), longitud, parte == 2 ? Banco_Planes_2 : Banco_Planes_1,
                           0);
}

bool TPlanes::Enviar_Parte(uint32_t longitud, int parte) {
  return Enviar_Bloques(longitud, parte) && Enviar_Fin(longitud, parte);
}

bool TPlanes::Cargar(std::FILE* primero, std::FILE* segundo) {
  if (!primero) return false;
  const uint32_t c1 = Leer_Imagen(primero, Imagen_1.data());
  // Tam_Imagen comes back only when the stream filled the buffer without reaching its end.
  if (c1 == Tam_Imagen) {
    ShowMessage(Texto_Fichero_Grande);
    return false;
  }
  // A count is the stream's length plus one, so 0xFFFE means a 0xFFFD-byte stream, the longest one
  // area takes as it is.
  if (c1 <= Max_Imagen_Area) {
    if (!segundo) return Enviar_Parte(c1, 1);
    // Both sizes are checked before anything goes out, so a refused set never leaves the meter
    // with the plans of part 1 and the channels of an older part 2.
    const uint32_t c2 = Leer_Imagen(segundo, Imagen_2.data());
    // A second stream that did not fit is also larger than an area: both notices, then refused.
    if (c2 == Tam_Imagen) ShowMessage(Texto_Fichero_Grande);
    if (c2 > Max_Imagen_Area) {
      ShowMessage(Texto_Memoria_Excedida_Planes);
      return false;
    }
    return Enviar_Parte(c1, 1) && Enviar_Parte(c2, 2);
  }
  if (segundo) {
    ShowMessage(Texto_Memoria_Excedida_Planes);
    return false;
  }

  // One plan set too large for one area: the first 64 KB go to bank 30, the rest to bank 31.
  std::fill(Imagen_1.begin(), Imagen_1.end(), Relleno_Imagen);
  // Rereads from the start: part 1 takes exactly 0x10000 bytes and Leer_Resto_Imagen the rest plus
  // the closing 0xFF; a 0x18000-byte stream gives c1 = 0x18001, then 0x10000 bytes to bank 30 and
  // c2 = 0x8001 to bank 31.
  std::rewind(primero);
  for (uint32_t i = 0; i < Tam_Primera_Parte; ++i) Imagen_1[i] = uint8_t(std::fgetc(primero));
  const uint32_t c2 = Leer_Resto_Imagen(primero, Imagen_2.data());
  if (c2 == Tam_Imagen) {
    ShowMessage(Texto_Fichero_Grande);
    return false;
  }
  if (c2 > Max_Imagen_Area) {
    ShowMessage(Texto_Memoria_Excedida_Planes);
    return false;
  }
  return Enviar_Parte(Tam_Primera_Parte, 1) && Enviar_Parte(c2, 2);
}

bool Subir_Temporal(const char* nombre, const std::function<bool(std::FILE*)>& subir) {
  constexpr int Pausa_Antes_Ms = 100;
  // A file that cannot be opened still gets the 100 ms pause before the false result.
  Fichero_Leido fichero(Carpeta_Datos() + nombre, Max_Bytes_Temporal);
  Pausar(Pausa_Antes_Ms);
  return fichero && subir(fichero.Flujo());
}

bool Cargar_Planes_Temporales(int ficheros) {
  Fichero_Leido primero(Carpeta_Datos() + "Planes.TMP", Max_Bytes_Temporal);
  if (!primero) return false;
  std::optional<Fichero_Leido> segundo;
  // Any count but 2 uploads Planes.TMP alone; a missing second file stops everything before a byte
  // is sent.
  if (ficheros == 2) {
    segundo.emplace(Carpeta_Datos() + "Planes2.TMP", Max_Bytes_Temporal);
    if (!*segundo) return false;
  }
  TPlanes planes;
  return planes.Cargar(primero.Flujo(), segundo ? segundo->Flujo() : nullptr);
}
