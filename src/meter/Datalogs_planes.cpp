/*
 * The channel-plan store's download, edits and upload image. Descargar runs Leer_Cabecera,
 * Leer_Planes and Leer_Canales in that order from bank 0x1E, through the memory it is given or
 * else the connection's, and stops at the first step that fails. Each edit changes Tabla_Planes
 * and Tabla_Canales in place, then Contar_Bandas recounts the totals and Disponer_Direcciones lays
 * the addresses out again, so Num_Canales and every plan's Direccion follow the tables.
 * Imagen_Planes turns the tables into one image for bank 0x1E and, when needed, a second for bank
 * 0x1F, which Exportar_Planes_TMP writes as staging files.
 */
#include "Datalogs_planes.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Carpetas.h"
#include "Formato_Planes.h"
#include "Memoria_Medidor.h"
#include "Progreso.h"

namespace {
// The header, the plan records and the default channel area all lie in this bank. An address is
// bank × 0x10000 + offset.
constexpr uint8_t Banco_Planes = 0x1E;
// Leer_Canales reads this many channel records at a time, and its buffer is sized by this value.
constexpr uint32_t Registros_Por_Lectura = 8;

// Reads n bytes at a meter address; a read that would pass the end of a bank goes on at the
// start of the next one.
bool Leer_Direccion(Memoria_Medidor& memoria, uint32_t direccion, uint8_t* destino, size_t n) {
  // Each pass reads no further than the end of the current bank. For example, 32 bytes at 0x1EFFF0
  // become 16 bytes at offset 0xFFF0 of bank 0x1E, then 16 bytes at offset 0 of bank 0x1F.
  while (n > 0) {
    uint32_t offset = direccion & 0xFFFF;
    size_t trozo = std::min<size_t>(n, 0x10000 - offset);
    // Because one read is capped at 0xFFFE bytes, a read of a whole bank from offset 0 takes two
    // calls.
    trozo = std::min<size_t>(trozo, 0xFFFE);
    if (!memoria.Leer_Memoria(static_cast<uint16_t>(offset), destino,
                              static_cast<uint8_t>(direccion >> 16), static_cast<uint16_t>(trozo)))
      return false;
    direccion += static_cast<uint32_t>(trozo);
    destino += trozo;
    n -= trozo;
  }
  return true;
}

// Every step of the download drives this one progress window: bar 0 counts plans and bar 1 counts
// channels.
Progreso_Transferencia& Progreso_Planes() { return Progreso(Ventana_Transferencia::Lectura_Planes); }
}  // namespace

TDatalogs_planes::TDatalogs_planes() : Marca_Fichero(Marca_Planes) {}

void TDatalogs_planes::Poner_Version(uint16_t valor) {
  Valor_Version = valor;
  Version = Texto_Version(valor);
}

// Only plans below Num_Planes are counted, so plan == Num_Planes gives the total. With counts 3,
// 5, 2, plan 2 gives 8.
uint32_t TDatalogs_planes::Indice_Primer_Canal(uint32_t plan) const {
  uint32_t indice = 0;
  for (uint32_t i = 0; i < plan && i < Num_Planes; ++i) indice += Tabla_Planes[i].Num_Canales;
  return indice;
}

const Tipo_Canal* TDatalogs_planes::Canal_Plan(uint32_t plan, uint32_t canal) const {
  const uint32_t num_planes = std::min(Num_Planes, Max_Planes);
  // The plan is checked against both Num_Planes and the table size. The global index is checked as
  // well, because the plan counts may sum past Num_Canales.
  if (plan >= num_planes || canal >= Tabla_Planes[plan].Num_Canales) return nullptr;
  const uint32_t g = Indice_Primer_Canal(plan) + canal;
  if (g >= std::min(Num_Canales, Max_Canales)) return nullptr;
  return &Tabla_Canales[g];
}

void TDatalogs_planes::Disponer_Direcciones() {
  uint32_t direcciones[Max_Planes];
  Calcular_Direcciones(Tabla_Planes, Num_Planes, direcciones);
  // Only the first Num_Planes records get addresses. Anhadir_Canal checks the fit itself before it
  // calls this.
  for (uint32_t i = 0; i < Num_Planes; ++i) Tabla_Planes[i].Direccion = direcciones[i];
}

void TDatalogs_planes::Contar_Bandas() {
  Planes_Terrestres = Canales_Terrestres = Planes_Satelite = Canales_Satelite = 0;
  Num_Canales = 0;
  for (uint32_t i = 0; i < Num_Planes; ++i) {
    const Tipo_Plan& plan = Tabla_Planes[i];
    // Bit 1 of Indicadores alone decides the band. Num_Canales is rebuilt here from the plan
    // counts, so every edit must call this after it changes a count.
    if (plan.Indicadores & 2) {
      ++Planes_Satelite;
      Canales_Satelite += plan.Num_Canales;
    } else {
      ++Planes_Terrestres;
      Canales_Terrestres += plan.Num_Canales;
    }
    Num_Canales += plan.Num_Canales;
  }
}

// ---- Download -------------------------------------------------------------------------------

bool TDatalogs_planes::Descargar(Memoria_Medidor& memoria) {
  // memoria_ is set only for the length of this download. Clearing it afterwards sends later
  // Memoria() calls back to the connection.
  memoria_ = &memoria;
  // Zeroing the count first means a download that fails at the header leaves no channel count
  // behind.
  Num_Canales = 0;
  Progreso_Planes().Iniciar({.Maximo = 0});
  bool correcto = Leer_Cabecera() && Leer_Planes() && Leer_Canales();
  Progreso_Planes().Cerrar();
  memoria_ = nullptr;
  return correcto;
}

Memoria_Medidor& TDatalogs_planes::Memoria() const {
  return memoria_ ? *memoria_ : Memoria_Conexion();
}

bool TDatalogs_planes::Leer_Cabecera() {
  uint8_t bytes[Tam_Cabecera_Planes];
  // The header sits at offset 0 of bank 0x1E.
  if (!Leer_Direccion(Memoria(), uint32_t{Banco_Planes} << 16, bytes, sizeof bytes)) return false;
  Cabecera_Planes cabecera = Cabecera_De_Bytes(bytes);
  // The version and the zone are stored even when the plan count is then refused.
  Poner_Version(cabecera.Valor_Version);
  Zona = cabecera.Zona;
  if (cabecera.Num_Planes > Max_Planes) {
    // The count never reaches the store, so nothing can index past its tables.
    Num_Planes = 0;
    Progreso_Planes().Cerrar();
    return false;
  }
  Num_Planes = cabecera.Num_Planes;
  Progreso_Planes().Preparar_Barra(0, static_cast<int>(Num_Planes));
  return true;
}

bool TDatalogs_planes::Leer_Planes() {
  uint32_t total = Num_Planes;
  Num_Canales = 0;
  for (uint32_t i = 0; i < total; ++i) {
    uint8_t bytes[Tam_Plan];
    // Plan i lies at 0x1E0000 + the header size + 22 × i.
    uint32_t direccion = (uint32_t{Banco_Planes} << 16) + Tam_Cabecera_Planes + Tam_Plan * i;
    if (!Leer_Direccion(Memoria(), direccion, bytes, sizeof bytes) ||
        Progreso_Planes().Cancelado()) {
      // After a failed read or a cancel, only the plans already read stay counted. Any stale
      // records past i are ignored because Num_Planes no longer reaches them.
      Num_Planes = i;  // the plans read so far stay, unless they count more channels than fit
      Contar_Bandas();
      if (Num_Canales > Max_Canales) {
        Num_Planes = 0;
        Contar_Bandas();
      }
      return false;
    }
    Tabla_Planes[i] = Plan_De_Bytes(bytes);
    Progreso_Planes().Avanzar(static_cast<int>(i + 1), 0);
  }
  Contar_Bandas();
  // Counts that the meter's two banks cannot hold, or blocks outside the channel area, are not
  // plans the store can take: nothing would tell where the channels end.
  bool validos = Num_Canales <= Max_Canales;
  for (uint32_t i = 0; validos && i < Num_Planes; ++i) {
    const Tipo_Plan& plan = Tabla_Planes[i];
    // The 64-bit sum keeps a large address plus count from wrapping. For example, Direccion
    // 0x1FFFF0 with 1 channel ends at 0x20000A, which is past bank 0x1F, so the set is refused.
    uint64_t fin = uint64_t{plan.Direccion} + uint64_t{plan.Num_Canales} * Tam_Canal;
    if (plan.Num_Canales && (plan.Direccion < Direccion_Canales || fin > 0x200000)) validos = false;
  }
  if (!validos) {
    Num_Planes = 0;
    Contar_Bandas();
    return false;
  }
  Progreso_Planes().Preparar_Barra(1, static_cast<int>(Num_Canales));
  return true;
}

// Channels are stored one after another in plan order, each plan read at its own Direccion.
// Leer_Planes has already refused any total above Max_Canales, so j stays inside Tabla_Canales.
bool TDatalogs_planes::Leer_Canales() {
  uint32_t j = 0;
  for (uint32_t p = 0; p < Num_Planes; ++p) {
    uint32_t direccion = Tabla_Planes[p].Direccion;
    uint32_t quedan = Tabla_Planes[p].Num_Canales;
    while (quedan > 0) {
      uint32_t k = std::min(quedan, Registros_Por_Lectura);
      uint8_t bytes[Registros_Por_Lectura * Tam_Canal];
      if (!Leer_Direccion(Memoria(), direccion, bytes, k * Tam_Canal) || Progreso_Planes().Cancelado())
        return false;
      for (uint32_t r = 0; r < k; ++r) {
        Tabla_Canales[j++] = Canal_De_Bytes(bytes + r * Tam_Canal);
        Progreso_Planes().Avanzar(static_cast<int>(j), 1);
      }
      direccion += k * Tam_Canal;
      quedan -= k;
    }
  }
  return true;
}

// ---- Edits ----------------------------------------------------------------------------------
// Every edit keeps the tables in the invariants: terrestrial plans first, the channels of each
// plan together in table order, totals recounted and the addresses laid out again, so that the
// plan records always say where the upload writes each plan's channels.

int TDatalogs_planes::Anhadir_Plan(int banda, const std::string& nombre) {
  // A terrestrial plan goes in right after the last terrestrial plan, and a satellite plan goes at
  // the end. With 3 terrestrial and 2 satellite plans, a new terrestrial plan takes index 3 and
  // the old plans 3 and 4 move to 4 and 5, each Numero going up by one.
  if ((banda != 0 && banda != 1) || Num_Planes >= Max_Planes) return 0;
  uint32_t indice = banda == 0 ? Planes_Terrestres : Num_Planes;
  for (uint32_t i = Num_Planes; i > indice; --i) {
    Tabla_Planes[i] = Tabla_Planes[i - 1];
    Tabla_Planes[i].Numero = static_cast<uint8_t>(Tabla_Planes[i].Numero + 1);
  }
  Tipo_Plan& plan = Tabla_Planes[indice];
  // No channel moves, because the new plan holds 0 channels and each plan's first channel is
  // derived from the counts.
  plan = Tipo_Plan{};
  plan.Indicadores = banda == 0 ? 1 : 3;
  plan.Numero = static_cast<uint8_t>(indice);
  Copiar_Nombre(plan.Nombre, sizeof plan.Nombre, sizeof plan.Nombre, nombre);
  ++Num_Planes;
  Contar_Bandas();
  Disponer_Direcciones();
  ++Ediciones;
  return 1;
}

int TDatalogs_planes::Anhadir_Canal(int banda, int plan, const std::string& nombre,
                                    uint32_t frecuencia, uint8_t alimentacion,
                                    uint16_t ancho_banda, int indice, int plan_orden) {
  (void)banda;  // the band follows from the plan's own flags
  if (plan < 0 || static_cast<uint32_t>(plan) >= Num_Planes || Num_Canales >= Max_Canales)
    return 0;
  Tipo_Plan& destino = Tabla_Planes[plan];
  if (destino.Num_Canales == 0xFFFF) return 0;
  uint32_t primero = Indice_Primer_Canal(static_cast<uint32_t>(plan));
  uint32_t fin = primero + destino.Num_Canales;
  // The channel must land inside its plan's block: 0, or a place outside the block, means after
  // the plan's last channel (for the band's last plan that is the end of the band).
  uint32_t posicion = (indice > 0 && static_cast<uint32_t>(indice) >= primero &&
                       static_cast<uint32_t>(indice) <= fin)
                          ? static_cast<uint32_t>(indice)
                          : fin;
  // Orden is taken from the count of plan_orden before the increment: a plan of 4 channels gives
  // the new channel Orden 4.
  if (plan_orden <= 0 || static_cast<uint32_t>(plan_orden) >= Num_Planes) plan_orden = plan;

  // Refuse a channel the meter's two banks could not hold.
  ++destino.Num_Canales;
  uint32_t direcciones[Max_Planes];
  bool cabe = Calcular_Direcciones(Tabla_Planes, Num_Planes, direcciones);
  --destino.Num_Canales;
  if (!cabe) return 0;

  // Since Num_Canales < Max_Canales was checked above, the last channel still has a free slot to
  // move into.
  std::memmove(&Tabla_Canales[posicion + 1], &Tabla_Canales[posicion],
               (Num_Canales - posicion) * sizeof(Tipo_Canal));
  Tipo_Canal& canal = Tabla_Canales[posicion];
  canal = Tipo_Canal{};
  canal.Frecuencia = frecuencia;
  Copiar_Nombre(canal.Nombre, sizeof canal.Nombre, sizeof canal.Nombre, nombre);
  canal.Alimentacion = alimentacion;
  canal.Ancho_Banda = ancho_banda;
  canal.Orden = static_cast<uint8_t>(Tabla_Planes[plan_orden].Num_Canales);
  ++destino.Num_Canales;
  Contar_Bandas();
  Disponer_Direcciones();
  ++Ediciones;
  return 1;
}

int TDatalogs_planes::Borrar_Canal(int banda, int plan, int canal) {
  (void)banda;
  if (plan < 0 || static_cast<uint32_t>(plan) >= Num_Planes || canal < 0) return 0;
  Tipo_Plan& origen = Tabla_Planes[plan];
  uint32_t primero = Indice_Primer_Canal(static_cast<uint32_t>(plan));
  uint32_t indice = static_cast<uint32_t>(canal);
  // canal is an index into the whole of Tabla_Canales, not a place within the plan. It must fall
  // inside the plan's own block.
  if (indice < primero || indice >= primero + origen.Num_Canales) return 0;
  std::memmove(&Tabla_Canales[indice], &Tabla_Canales[indice + 1],
               (Num_Canales - indice - 1) * sizeof(Tipo_Canal));
  // The slot freed at the end is zeroed, so channels beyond Num_Canales stay blank.
  Tabla_Canales[Num_Canales - 1] = Tipo_Canal{};
  --origen.Num_Canales;
  // The later channels of the same plan close the gap in the order numbers.
  for (uint32_t j = indice; j < primero + origen.Num_Canales; ++j)
    if (Tabla_Canales[j].Orden > 0) --Tabla_Canales[j].Orden;
  Contar_Bandas();
  Disponer_Direcciones();
  ++Ediciones;
  return 1;
}

int TDatalogs_planes::Editar_Canal(int banda, int plan, int canal, uint32_t frecuencia,
                                   const std::string& nombre, uint8_t alimentacion,
                                   uint16_t ancho_banda) {
  (void)banda;
  if (plan < 0 || static_cast<uint32_t>(plan) >= Num_Planes || canal < 0) return 0;
  uint32_t primero = Indice_Primer_Canal(static_cast<uint32_t>(plan));
  uint32_t indice = static_cast<uint32_t>(canal);
  // Orden and the reserved bytes are kept as they were. No addresses are laid out again, because
  // no count changes.
  if (indice < primero || indice >= primero + Tabla_Planes[plan].Num_Canales) return 0;
  Tipo_Canal& destino = Tabla_Canales[indice];
  destino.Frecuencia = frecuencia;
  Copiar_Nombre(destino.Nombre, sizeof destino.Nombre, sizeof destino.Nombre, nombre);
  destino.Alimentacion = alimentacion;
  destino.Ancho_Banda = ancho_banda;
  ++Ediciones;
  return 1;
}

int TDatalogs_planes::Borrar_Plan(int banda, int plan) {
  (void)banda;
  if (plan < 0 || static_cast<uint32_t>(plan) >= Num_Planes) return 0;
  uint32_t n = Tabla_Planes[plan].Num_Canales;
  uint32_t primero = Indice_Primer_Canal(static_cast<uint32_t>(plan));
  // With counts 3, 5, 2, deleting plan 1 moves channels 8 and 9 to 3 and 4 and clears slots 5 to
  // 9. The plans after it move down one, each with Numero lowered by one.
  std::memmove(&Tabla_Canales[primero], &Tabla_Canales[primero + n],
               (Num_Canales - primero - n) * sizeof(Tipo_Canal));
  std::fill(&Tabla_Canales[Num_Canales - n], &Tabla_Canales[Num_Canales], Tipo_Canal{});
  for (uint32_t i = static_cast<uint32_t>(plan); i + 1 < Num_Planes; ++i) {
    Tabla_Planes[i] = Tabla_Planes[i + 1];
    Tabla_Planes[i].Numero = static_cast<uint8_t>(Tabla_Planes[i].Numero - 1);
  }
  Tabla_Planes[--Num_Planes] = Tipo_Plan{};
  Contar_Bandas();
  Disponer_Direcciones();
  ++Ediciones;
  return 1;
}

void TDatalogs_planes::Intercambia_Canales(int a, int b) {
  // Only the table size is checked here, not Num_Canales or the plan's block.
  if (a < 0 || b < 0 || static_cast<uint32_t>(a) >= Max_Canales ||
      static_cast<uint32_t>(b) >= Max_Canales)
    return;
  std::swap(Tabla_Canales[a], Tabla_Canales[b]);
}

int TDatalogs_planes::Ordenar_Canales(int plan) {
  if (plan < 0 || static_cast<uint32_t>(plan) >= Num_Planes) return 0;
  int primero = static_cast<int>(Indice_Primer_Canal(static_cast<uint32_t>(plan)));
  int n = Tabla_Planes[plan].Num_Canales;
  // Frequencies are compared as int32_t, so any value above 0x7FFFFFFF sorts before the others.
  auto frecuencia = [&](int i) { return static_cast<int32_t>(Tabla_Canales[primero + i].Frecuencia); };
  // Each gap, halving from n / 2 down to 1, is passed over repeatedly until a pass makes no swap.
  // With n = 5, the gaps are 2 and then 1.
  for (int salto = n / 2; salto > 0; salto /= 2) {
    bool cambio = true;
    while (cambio) {
      cambio = false;
      for (int i = 1; i <= n - salto; ++i) {
        if (frecuencia(i - 1) > frecuencia(i - 1 + salto)) {
          Intercambia_Canales(primero + i - 1, primero + i - 1 + salto);
          cambio = true;
        }
      }
    }
  }
  // After the sort, Orden follows the new order from 0. Ediciones is left unchanged.
  for (int i = 0; i < n; ++i) Tabla_Canales[primero + i].Orden = static_cast<uint8_t>(i);
  return 1;
}

// ---- Meter image for the plan upload ---------------------------------------------------------

namespace {
// Temporaries go to the data folder, never through a symbolic link, readable by the user only.
bool Escribir_Temporal(const std::string& nombre, const std::vector<uint8_t>& bytes) {
  return Reemplazar_Fichero(Carpeta_Datos() + nombre, std::string(bytes.begin(), bytes.end()),
                            Modo_Fichero::Privado);
}
}  // namespace

bool TDatalogs_planes::Imagen_Planes(std::vector<uint8_t>& primera,
                                     std::vector<uint8_t>& segunda) const {
  primera.clear();
  segunda.clear();
  // The image has room for only 64 plan places.
  if (Num_Planes > Planes_Imagen) return false;
  // The image always carries the addresses where its own channels land, so the plan table the
  // meter gets matches where the upload writes them.
  uint32_t direcciones[Max_Planes];
  // The addresses are computed afresh, so the image does not rely on the stored Direccion values.
  if (!Calcular_Direcciones(Tabla_Planes, Num_Planes, direcciones)) return false;
  // corte is the first plan whose block starts in bank 0x1F. All plans before it, and their
  // channels, belong in primera.
  uint32_t corte = Num_Planes;
  for (uint32_t i = 0; i < Num_Planes; ++i)
    if (direcciones[i] >= Direccion_Banco_1F) {
      corte = i;
      break;
    }
  const uint32_t canales_1 = Indice_Primer_Canal(corte);

  // All 64 plan places are written, unused ones zero: 1408 bytes after the header, then 26 bytes
  // per bank-0x1E channel.
  primera.assign(Tam_Cabecera_Planes + Planes_Imagen * Tam_Plan + canales_1 * Tam_Canal, 0);
  Cabecera_A_Bytes({static_cast<uint16_t>(Num_Planes), Valor_Version, Zona}, primera.data());
  for (uint32_t i = 0; i < Num_Planes; ++i) {
    Tipo_Plan plan = Tabla_Planes[i];
    // Only the copy gets the new address; the store's record keeps its own.
    plan.Direccion = direcciones[i];
    Plan_A_Bytes(plan, &primera[Tam_Cabecera_Planes + i * Tam_Plan]);
  }
  uint8_t* canales = &primera[Tam_Cabecera_Planes + Planes_Imagen * Tam_Plan];
  for (uint32_t j = 0; j < canales_1; ++j) Canal_A_Bytes(Tabla_Canales[j], canales + j * Tam_Canal);
  if (corte == Num_Planes) return true;

  // The channels from canales_1 onward follow one another from 0x1F0000, in table order.
  segunda.assign((Num_Canales - canales_1) * Tam_Canal, 0);
  for (uint32_t j = canales_1; j < Num_Canales; ++j)
    Canal_A_Bytes(Tabla_Canales[j], &segunda[(j - canales_1) * Tam_Canal]);
  return true;
}

int TDatalogs_planes::Exportar_Planes_TMP() {
  std::vector<uint8_t> primera, segunda;
  // The result is 0 even when Planes.TMP was written and only Planes2.TMP failed.
  if (!Imagen_Planes(primera, segunda) || !Escribir_Temporal("Planes.TMP", primera)) return 0;
  if (segunda.empty()) return 1;
  if (!Escribir_Temporal("Planes2.TMP", segunda)) return 0;
  return 2;
}
