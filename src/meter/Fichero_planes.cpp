// The channel-plan file (.C7X) and the plan part of the memories-and-macros and backup files.
#include <cstring>
#include <vector>

#include "Carpetas.h"
#include "Datalogs_planes.h"
#include "Formato_Planes.h"
#include "Globales.h"
#include "Reloj.h"
#include "Textos.h"

namespace {
// Peeks one byte and pushes it back, so the end of the file is found without consuming anything.
bool Quedan_Bytes(std::FILE* f) {
  int c = std::fgetc(f);
  if (c == EOF) return false;
  std::ungetc(c, f);
  return true;
}

// True only when all n bytes came; after a short read, destino may hold part of them.
bool Leer(std::FILE* f, uint8_t* destino, size_t n) { return std::fread(destino, 1, n, f) == n; }


void Anhadir(std::vector<uint8_t>& bytes, const void* datos, size_t n) {
  const uint8_t* p = static_cast<const uint8_t*>(datos);
  bytes.insert(bytes.end(), p, p + n);
}
}  // namespace

// Magic, identity and plan-area header: the first 84 bytes of both heads.
static void Anhadir_Cabeceras(std::vector<uint8_t>& bytes, const std::string& marca,
                              const TDatalogs_planes& store) {
  // Exactly Tam_Marca bytes are taken from the magic. Marca_Planes and each magic from
  // Marca_MemosMacros are 18 characters, so this is the whole text.
  Anhadir(bytes, marca.data(), Tam_Marca);
  uint8_t identidad[Tam_Identidad_Fichero];
  Identidad_A_Bytes(store.Identidad, identidad);
  Anhadir(bytes, identidad, sizeof identidad);
  uint8_t cabecera[Tam_Cabecera_Planes];
  // The plan count is cut to 16 bits here; the header writer stores it big-endian.
  Cabecera_A_Bytes({static_cast<uint16_t>(store.Num_Planes), store.Valor_Version, store.Zona},
                   cabecera);
  Anhadir(bytes, cabecera, sizeof cabecera);
}

static void Anhadir_Registros(std::vector<uint8_t>& bytes, const TDatalogs_planes& store,
                              uint32_t planes_minimos) {
  // One 26-byte buffer serves both records, since a plan record (22 bytes) is the smaller.
  uint8_t registro[Tam_Canal];
  for (uint32_t i = 0; i < store.Num_Planes; ++i) {
    Plan_A_Bytes(store.Tabla_Planes[i], registro);
    Anhadir(bytes, registro, Tam_Plan);
  }
  // Zero records pad the plan part to planes_minimos places: 10 plans with 64 places add 54
  // records, 1188 bytes. With 0, as for the plan file, nothing is added.
  for (uint32_t i = store.Num_Planes; i < planes_minimos; ++i) bytes.insert(bytes.end(), Tam_Plan, 0);
  for (uint32_t j = 0; j < store.Num_Canales; ++j) {
    Canal_A_Bytes(store.Tabla_Canales[j], registro);
    Anhadir(bytes, registro, Tam_Canal);
  }
}

// With Russian selected, the names are converted in the store itself before writing, so they stay
// converted afterwards. Returns 1 once the file is replaced, else 0.
int TDatalogs_planes::Guardar_Fichero(const std::string& nombre) {
  if (Codigo_Idioma == "ru") {
    // Russian names go to the file in the meter's character set; the store keeps them so.
    for (uint32_t i = 0; i < Num_Planes; ++i) {
      Tipo_Plan& plan = Tabla_Planes[i];
      // strnlen stops at 11 bytes, so a name that fills its field without a terminator is still
      // read safely to its width.
      std::string texto = Traduce_al_medidor(std::string(plan.Nombre, strnlen(plan.Nombre, 11)));
      Copiar_Nombre(plan.Nombre, sizeof plan.Nombre, 11, texto);
    }
    for (uint32_t j = 0; j < Num_Canales; ++j) {
      Tipo_Canal& canal = Tabla_Canales[j];
      std::string texto = Traduce_al_medidor(std::string(canal.Nombre, strnlen(canal.Nombre, 13)));
      Copiar_Nombre(canal.Nombre, sizeof canal.Nombre, 13, texto);
    }
  }
  std::vector<uint8_t> bytes;
  Anhadir_Cabeceras(bytes, Marca_Planes, *this);
  Anhadir_Registros(bytes, *this, 0);
  return Reemplazar_Fichero(nombre, std::string(bytes.begin(), bytes.end())) ? 1 : 0;
}

// Returns 0 when the file cannot be read whole, 254 or -1 from the head check, then 1 or -1. Each
// plan header found after a channel part is read the same way, into the same tables from index 0.
int TDatalogs_planes::Abrir_Fichero(const std::string& nombre, const std::string& medidor) {
  Bytes_Leidos = 0;
  Num_Canales = 0;
  Planes_Terrestres = Canales_Terrestres = Planes_Satelite = Canales_Satelite = 0;
  Fichero_Leido fichero(nombre, Tam_Maximo_Fichero_Planes);
  if (!fichero) return 0;
  std::FILE* f = fichero.Flujo();
  int resultado = Comprobar_Cabecera(f, medidor);
  // An accepted head, whether verdict 0 or 1, goes on to read the plan parts; a file with only a
  // head yields 1 with no channels.
  if (resultado == 254 || resultado == -1) return resultado;
  resultado = 1;
  while (resultado == 1 && Quedan_Bytes(f)) {
    if (Leer_Cabecera_Fichero(f) < 0 || Leer_Planes_Fichero(f) < 0 || Leer_Canales_Fichero(f) < 0)
      resultado = -1;
  }
  return resultado;
}

int TDatalogs_planes::Comprobar_Cabecera(std::FILE* fichero, const std::string& medidor) {
  uint8_t cabecera[Tam_Cabecera_Fichero];
  if (!Leer(fichero, cabecera, sizeof cabecera)) return -1;
  std::string marca(reinterpret_cast<const char*>(cabecera), Tam_Marca);
  // For a WKZ magic or a foreign magic, the identity is neither taken nor counted; the verdict
  // sees an empty model, which gives 0 for the exact WKZ magic and 254 otherwise.
  if (marca.find("WKZ") != std::string::npos || marca != Marca_Fichero)
    return Veredicto_Cabecera(marca, Marca_Fichero, "", medidor);
  Identidad = Identidad_De_Bytes(cabecera + Tam_Marca);
  Bytes_Leidos += Tam_Cabecera_Fichero;
  return Veredicto_Cabecera(marca, Marca_Fichero, Identidad.Modelo, medidor);
}

int TDatalogs_planes::Comprobar_Edicion(std::FILE* fichero, const std::string& medidor) {
  uint8_t cabecera[Tam_Cabecera_Fichero];
  if (!Leer(fichero, cabecera, sizeof cabecera)) return -1;
  // The identity is stored before the verdict, so it is replaced even when the edition is refused.
  Identidad = Identidad_De_Bytes(cabecera + Tam_Marca);
  return Veredicto_Edicion(std::string(reinterpret_cast<const char*>(cabecera), Tam_Marca), medidor);
}

int TDatalogs_planes::Leer_Cabecera_Fichero(std::FILE* fichero) {
  uint8_t bytes[Tam_Cabecera_Planes];
  if (!Leer(fichero, bytes, sizeof bytes)) return -1;
  Cabecera_Planes cabecera = Cabecera_De_Bytes(bytes);
  // A count beyond Max_Planes is refused before any field of the store changes.
  if (cabecera.Num_Planes > Max_Planes) return -1;  // more than the store can hold
  Num_Planes = cabecera.Num_Planes;
  Poner_Version(cabecera.Valor_Version);
  Zona = cabecera.Zona;
  Bytes_Leidos += Tam_Cabecera_Planes;
  return 1;
}

int TDatalogs_planes::Leer_Planes_Fichero(std::FILE* fichero) {
  uint32_t total = Num_Planes;
  int resultado = 0;
  for (uint32_t i = 0; i < total; ++i) {
    uint8_t bytes[Tam_Plan];
    if (!Leer(fichero, bytes, sizeof bytes)) {
      Num_Planes = i;  // the plans read so far stay
      resultado = -1;
      break;
    }
    Tabla_Planes[i] = Plan_De_Bytes(bytes);
    Bytes_Leidos += Tam_Plan;
  }
  // Num_Canales is checked after Contar_Bandas runs, and Leer_Canales_Fichero then reads that many
  // records.
  Contar_Bandas();
  // Channel counts beyond what the store can hold, also in the plans of a file cut short: the
  // file is not one this program wrote, and the count must never pass the channel table.
  if (Num_Canales > Max_Canales) {
    // Clearing the plans and recounting leaves no channel count that passes the table.
    Num_Planes = 0;
    Contar_Bandas();
    return -1;
  }
  return resultado;
}

int TDatalogs_planes::Leer_Canales_Fichero(std::FILE* fichero) {
  // A short read returns -1 and keeps the earlier records; Num_Canales is not lowered.
  for (uint32_t j = 0; j < Num_Canales; ++j) {
    uint8_t bytes[Tam_Canal];
    if (!Leer(fichero, bytes, sizeof bytes)) return -1;
    Tabla_Canales[j] = Canal_De_Bytes(bytes);
    Bytes_Leidos += Tam_Canal;
  }
  return 0;
}

// Consumes the zero records that pad the plan part to Planes_Imagen places without counting them
// in Bytes_Leidos: 10 plans skip 54 records, 1188 bytes.
int TDatalogs_planes::Saltar_Planes_Vacios(std::FILE* fichero) {
  for (uint32_t i = Num_Planes; i < Planes_Imagen; ++i) {
    uint8_t bytes[Tam_Plan];
    if (!Leer(fichero, bytes, sizeof bytes)) return -1;
  }
  return 0;
}

std::vector<uint8_t> TDatalogs_planes::Bytes_Planes_MemosMacros(uint8_t edicion) const {
  // The head has 64 plan places; a larger set could not be read back.
  if (Num_Planes > Planes_Imagen) return {};
  std::vector<uint8_t> bytes;
  // Edition 1 writes the magic of the identity's model; any other edition writes the plan-file
  // magic.
  std::string marca = edicion == 1 ? Marca_MemosMacros(Identidad.Modelo) : Marca_Planes;
  Anhadir_Cabeceras(bytes, marca, *this);
  Anhadir_Registros(bytes, *this, Planes_Imagen);
  return bytes;
}

int TDatalogs_planes::Guardar_Planes_MemosMacros(const std::string& nombre, uint8_t edicion) {
  const std::vector<uint8_t> bytes = Bytes_Planes_MemosMacros(edicion);
  if (bytes.empty()) return 0;
  return Reemplazar_Fichero(nombre, std::string(bytes.begin(), bytes.end())) ? 1 : 0;
}

// Tipo 0 judges the plan-file head, tipo 1 the edition, and any other tipo gives -2. Returns -2,
// -1, 1 when the file ends after its head, or Bytes_Leidos. That count includes the 68-byte head
// only under tipo 0 and never the skipped padding.
int TDatalogs_planes::Abrir_Fichero_MemosMacros(std::FILE* fichero, int tipo,
                                                const std::string& medidor) {
  Bytes_Leidos = 0;
  Num_Canales = 0;
  int resultado;
  if (tipo == 0)
    resultado = Comprobar_Cabecera(fichero, medidor);
  else if (tipo == 1)
    resultado = Comprobar_Edicion(fichero, medidor);
  else
    return -2;
  if (resultado == 254) return -2;
  if (resultado == -1) return -1;
  if (!Quedan_Bytes(fichero)) return 1;
  if (Leer_Cabecera_Fichero(fichero) < 0) return -1;
  if (Num_Planes > Planes_Imagen) {  // the head has room for 64 plans only
    Num_Planes = 0;
    return -1;
  }
  if (Leer_Planes_Fichero(fichero) < 0 || Saltar_Planes_Vacios(fichero) < 0 ||
      Leer_Canales_Fichero(fichero) < 0)
    return -1;
  return static_cast<int>(Bytes_Leidos);
}
