/*
 * Keeps the stores for data logs, channel plans, graph logs and memories, and joins the meter's
 * raw records to the plans. Every download or file open first replaces its store with a new one,
 * so nothing from an earlier read survives it. The data-log download then runs in a fixed order:
 * plans, logs, channel names, type-26 expansion, sort, index. The graph-log download does the same
 * through the conversion functions. The accessors take logs, outlets, channels and plans counted
 * from 1 and return null, 0 or leave their outputs untouched when the store or the item is
 * missing.
 */
#include "Datalogs_interfaz.h"

#include <algorithm>
#include <cstring>

#include "Carpetas.h"
#include "Conversion_glogs.h"
#include "Globales.h"

// A plans store of its own, apart from Planes. Each facade construction replaces it, and
// Leer_Zona_Planes and Leer_Version_Planes read its header.
std::unique_ptr<TDatalogs_planes> Plan_Medidor;

namespace {

// A type-26 measurement: ten entries of two words from the meter, ten words each after the
// expansion.
constexpr uint32_t Entradas_Tipo26 = 10;
constexpr uint32_t Palabras_Tipo26_Descarga = 2 * Entradas_Tipo26;
constexpr uint32_t Palabras_Entrada_Tipo26 = 10;
// The 100 new words go in before the 20 downloaded ones, which stay, so a type-26 channel grows
// from 20 to 120 words per outlet.
constexpr uint32_t Crecimiento_Tipo26 = Entradas_Tipo26 * Palabras_Entrada_Tipo26;  // 100

std::string Texto_Campo(const char* campo, size_t ancho) {
  // strnlen stops at the first zero or at `ancho`, so a full field with no terminator still gives
  // `ancho` characters.
  return std::string(campo, strnlen(campo, ancho));
}

template <size_t N>
void Poner_Interrogacion(char (&campo)[N]) {
  // Clearing the whole field first leaves "?" terminated and no older text after it.
  std::memset(campo, 0, N);
  campo[0] = '?';
}

// Copies the text's characters, at most `ancho`, and nothing else: the rest of the field stays.
void Copiar_Sin_Terminar(char* campo, size_t ancho, const std::string& texto) {
  // No terminator is written, so a shorter text leaves the field's old bytes after it.
  std::memcpy(campo, texto.data(), std::min(ancho, texto.size()));
}

// Shifts the analogue measurement frequency from the channel's nominal one to its vision carrier.
uint32_t Frecuencia_Analogica(uint32_t frecuencia, const Tipo_Canal& canal, bool con_offset) {
  // Computed in 64 bits so that a small frequency minus half the bandwidth cannot wrap before the
  // cast. For example, 100000 with Ancho_Banda 8000 gives 100000 + 1250 - 4000 = 97250.
  int64_t f = int64_t{frecuencia} + 1250 - canal.Ancho_Banda / 2;
  // Reserved bytes 3 and 4 form a 16-bit little-endian addition, used only for log channels and
  // not for type-26 entries.
  if (con_offset) f += canal.Reservado[3] | canal.Reservado[4] << 8;
  return static_cast<uint32_t>(f);
}

// North-American dishes: the satellite frequency as the receiver's intermediate frequency,
// by the local oscillator the plan's name and flags imply.
uint32_t Frecuencia_Oscilador_Local(uint32_t frecuencia, const std::string& plan,
                                    uint16_t indicadores_plan, const std::string& canal) {
  const int64_t f = frecuencia;
  int64_t r = f;
  // A channel name containing 'R' subtracts the oscillator, any other name is subtracted from it.
  // For example, 12200000 with flag 0x04 clear gives 12200000 - 11250000 = 950000 for a right
  // channel, and 14350000 - 12200000 = 2150000 otherwise.
  if (plan.find("Dish") != std::string::npos) {
    const bool derecha = canal.find('R') != std::string::npos;
    if (indicadores_plan & 0x04)
      r = derecha ? f - 10750000 : 13850000 - f;
    else
      r = derecha ? f - 11250000 : 14350000 - f;
  } else if (plan.find("DirTV") != std::string::npos) {
    // Plan flag 0x08 chooses the higher oscillator; any other plan name keeps the frequency as it
    // is.
    r = (indicadores_plan & 0x08) ? f - 18050000 : f - 11250000;
  }
  return static_cast<uint32_t>(r);
}

// The log channel types that get the oscillator conversion in the USA zone.
bool Es_Satelite(uint8_t tipo) {
  switch (tipo) {
    case 3: case 5: case 7: case 10: case 12: case 14: return true;
    default: return false;
  }
}

// Channel `canal` (from 0) of plan `plan` (from 0) in the store; null when either is missing.
const Tipo_Canal* Canal_De_Plan(const TDatalogs_planes* planes, uint32_t plan, uint32_t canal) {
  // A null store gives null, the same as a missing plan or channel.
  return planes ? planes->Canal_Plan(plan, canal) : nullptr;
}

}  // namespace

// The constellation buffer is sized once to Tam_Muestras_Constelacion zeros, so Obtener_Grafica
// can always hand its data to the store function.
TDatalogs_interfaz::TDatalogs_interfaz()
    : Muestras_Constelacion(Tam_Muestras_Constelacion, 0),
      Planes(std::make_shared<TDatalogs_planes>()),
      Logs(std::make_unique<TDatalogs_logs>()),
      GLogs(std::make_unique<TDatalogs_glogs>()),
      Memos(std::make_unique<TDatalogs_memos>()) {
  Plan_Medidor = std::make_unique<TDatalogs_planes>();
}

TDatalogs_interfaz::~TDatalogs_interfaz() = default;

// ---- Downloads and files -----------------------------------------------------------------------

bool TDatalogs_interfaz::Descargar_Logs() {
  // Both stores are new on every download, so a failed download never mixes with an earlier one.
  Logs = std::make_unique<TDatalogs_logs>();
  Planes = std::make_shared<TDatalogs_planes>();
  // The data-log download chooses its word counts by model and firmware.
  Copiar_Sin_Terminar(Logs->Identidad.Modelo, 11, Modelo);
  Copiar_Sin_Terminar(Logs->Identidad.Firmware, 10, Firmware);
  // Plans go first because channel assignment needs them. A failure returns before any conversion,
  // leaving whatever was read.
  if (!Planes->Descargar() || !Logs->Descargar()) return false;
  // Names are resolved before the expansion, which takes the last plan index seen and needs the
  // plans' channels. Sorting and indexing come last, over the final layout.
  Expandir_Medidas_Tipo26(Asignar_Canales_Logs());
  Logs->OrdenaLogs();
  Logs->Indexar_Logs();
  return true;
}

// As downloaded, the first bytes of a record's plan and channel names hold the plan and channel
// indices, from 0. Each record is rewritten with names and a frequency, or with "?" and frequency
// 0 and Falta_Plan set to 1.
int TDatalogs_interfaz::Asignar_Canales_Logs() {
  if (!Logs) return 0;
  int ultimo_plan = 0;
  TDatalogs_logs& logs = *Logs;
  const uint32_t num_segmentos = std::min<size_t>(logs.Num_Segmentos, logs.Segmentos.size());
  for (uint32_t s = 0; s < num_segmentos; ++s) {
    const Tipo_Log& seg = logs.Segmentos[s];
    for (uint32_t i = 0; i < seg.Num_Canales; ++i) {
      const uint64_t r = uint64_t{seg.Primer_Canal} + i;
      // A segment that claims records beyond the channel table is cut short at the table's end.
      if (r >= logs.Canales.size()) break;
      Tipo_CanalLog& canal = logs.Canales[r];
      if ((canal.Indicadores & 0x01) && canal.Tipo != 26) continue;  // given by frequency

      const uint32_t p = static_cast<uint8_t>(canal.Nombre_Plan[0]);
      // This is recorded even when the plan then proves missing, so the return value is the last
      // index read, valid or not.
      ultimo_plan = static_cast<int>(p);
      const uint32_t num_planes =
          Planes ? std::min(Planes->Num_Planes, TDatalogs_planes::Max_Planes) : 0;
      if (p >= num_planes) {
        Poner_Interrogacion(canal.Nombre_Plan);
        Poner_Interrogacion(canal.Nombre_Canal);
        canal.Frecuencia = 0;
        Falta_Plan = 1;
        continue;
      }
      const Tipo_Plan& plan = Planes->Tabla_Planes[p];
      // The plan index byte is overwritten here; the channel index is still intact in
      // Nombre_Canal[0] and is read below.
      std::memcpy(canal.Nombre_Plan, plan.Nombre, sizeof plan.Nombre);

      const uint32_t c = static_cast<uint8_t>(canal.Nombre_Canal[0]);
      const Tipo_Canal* origen = Canal_De_Plan(Planes.get(), p, c);
      if (!origen) {
        Poner_Interrogacion(canal.Nombre_Canal);
        canal.Frecuencia = 0;
        Falta_Plan = 1;
        continue;
      }
      std::memcpy(canal.Nombre_Canal, origen->Nombre, sizeof origen->Nombre);
      canal.Frecuencia = origen->Frecuencia;
      // Types 0 and 11 are moved to the vision carrier with the channel's reserved offset added.
      if (canal.Tipo == 0 || canal.Tipo == 11) {
        canal.Frecuencia = Frecuencia_Analogica(canal.Frecuencia, *origen, true);
      } else if (Zona_USA && Es_Satelite(canal.Tipo)) {
        canal.Frecuencia = Frecuencia_Oscilador_Local(
            canal.Frecuencia, Texto_Campo(plan.Nombre, sizeof plan.Nombre), plan.Indicadores,
            Texto_Campo(origen->Nombre, sizeof origen->Nombre));
      }
    }
  }
  // 0 when no record was visited.
  return ultimo_plan;
}

bool TDatalogs_interfaz::Expandir_Medidas_Tipo26(int plan) {
  // No logs store counts as done.
  if (!Logs) return true;
  const uint32_t n = std::min<size_t>(Logs->Canales_Usados, Logs->Canales.size());
  for (uint32_t r = 0; r < n; ++r) {
    const Tipo_CanalLog& canal = Logs->Canales[r];
    // Only the meter's 20-word form is expanded, so a second call changes nothing.
    if (canal.Tipo == 26 && canal.Palabras_Medida == Palabras_Tipo26_Descarga)
      Expandir_Canal_Tipo26(r, plan);
  }
  return true;
}

// Inserts the 100 words before the channel's downloaded words in every outlet of its segment,
// and moves every later outlet and segment up by what was inserted before it.
void TDatalogs_interfaz::Expandir_Canal_Tipo26(uint32_t r, int plan) {
  TDatalogs_logs& logs = *Logs;
  // Finds the segment whose record range holds `r`. For example, Primer_Canal 4 with Num_Canales 3
  // owns records 4 to 6.
  const uint32_t num_segmentos = std::min<size_t>(logs.Num_Segmentos, logs.Segmentos.size());
  uint32_t s = 0;
  while (s < num_segmentos && !(logs.Segmentos[s].Primer_Canal <= r &&
                                r < uint64_t{logs.Segmentos[s].Primer_Canal} +
                                        logs.Segmentos[s].Num_Canales))
    ++s;
  if (s == num_segmentos) return;  // a record no segment owns
  Tipo_Log& seg = logs.Segmentos[s];

  // Each outlet block starts with Palabras_Nombre_Toma name words, then the words of each channel
  // in record order, so the channel's offset is the sum of its predecessors' word counts.
  uint64_t posicion = Palabras_Nombre_Toma;  // the channel's words within an outlet block
  for (uint32_t c = seg.Primer_Canal; c < r; ++c) posicion += logs.Canales[c].Palabras_Medida;
  const uint64_t w0 = seg.Primera_Palabra;
  const uint64_t fin = w0 + uint64_t{seg.Num_Tomas} * seg.Palabras_Toma;
  // Both the channel's 20 words and the whole segment must fit, or nothing is changed.
  if (posicion + Palabras_Tipo26_Descarga > seg.Palabras_Toma || fin > logs.Medidas.size())
    return;  // the block does not hold the channel's words: leave the layout as it is

  const std::vector<uint16_t>& viejas = logs.Medidas;
  std::vector<uint16_t> nuevas;
  nuevas.reserve(viejas.size() + size_t{seg.Num_Tomas} * Crecimiento_Tipo26);
  // Words before the segment are copied unchanged.
  nuevas.insert(nuevas.end(), viejas.begin(), viejas.begin() + static_cast<ptrdiff_t>(w0));
  for (uint32_t k = 0; k < seg.Num_Tomas; ++k) {
    // For each outlet: the words up to the channel, then 100 new words, then the rest of the block
    // starting with the 20 downloaded words. For example, 3 outlets of 50 words become 3 × 150.
    const auto bloque = viejas.begin() + static_cast<ptrdiff_t>(w0 + uint64_t{k} * seg.Palabras_Toma);
    const auto medida = bloque + static_cast<ptrdiff_t>(posicion);
    nuevas.insert(nuevas.end(), bloque, medida);
    const size_t entradas = nuevas.size();
    nuevas.resize(entradas + Crecimiento_Tipo26);
    // `medida` still points into the old vector, which stays intact until the move below.
    Escribir_Entradas_Tipo26(&*medida, nuevas.data() + entradas, plan);
    nuevas.insert(nuevas.end(), medida, bloque + seg.Palabras_Toma);
  }
  // Words after the segment follow unchanged, so every later word shifts by the full growth.
  nuevas.insert(nuevas.end(), viejas.begin() + static_cast<ptrdiff_t>(fin), viejas.end());
  logs.Medidas = std::move(nuevas);

  // The growth is the outlet count times 100, for example 3 × 100 = 300 words.
  const uint32_t crecimiento = seg.Num_Tomas * Crecimiento_Tipo26;
  // All segment records are checked, not only the first Num_Segmentos. Only those starting after
  // this segment move; this segment keeps its start.
  for (uint32_t z = 0; z < logs.Segmentos.size(); ++z)
    if (z != s && logs.Segmentos[z].Primera_Palabra > w0)
      logs.Segmentos[z].Primera_Palabra += crecimiento;
  seg.Palabras_Toma += Crecimiento_Tipo26;
  logs.Canales[r].Palabras_Medida += Crecimiento_Tipo26;
  logs.Palabras_Usadas += crecimiento;
}

// Entry k of the downloaded words: flag (low byte: 1 analogue) and channel number in the plan
// (high byte), then the value. Each becomes flag and 13-byte name in seven words, the frequency
// in two, the value. A channel the plan lacks is named "?" with frequency 0.
void TDatalogs_interfaz::Escribir_Entradas_Tipo26(const uint16_t* descargadas, uint16_t* destino,
                                                  int plan) {
  for (uint32_t k = 0; k < Entradas_Tipo26; ++k) {
    // The low byte is the flag (1 for analogue) and the high byte is the channel number within the
    // plan.
    const uint16_t marca = descargadas[2 * k] & 0xFF;
    const uint32_t numero = descargadas[2 * k] >> 8;
    const uint16_t valor = descargadas[2 * k + 1];
    const Tipo_Canal* canal =
        plan < 0 ? nullptr : Canal_De_Plan(Planes.get(), static_cast<uint32_t>(plan), numero);
    // "?" followed by zeros is the name written when the channel is missing.
    uint8_t nombre[13] = {'?'};
    uint32_t frecuencia = 0;
    if (canal) {
      std::memcpy(nombre, canal->Nombre, sizeof nombre);
      frecuencia = marca == 1 ? Frecuencia_Analogica(canal->Frecuencia, *canal, false)
                              : canal->Frecuencia;
    }
    uint16_t* w = destino + k * Palabras_Entrada_Tipo26;
    // The flag sits in the high byte of word 0 with the first name byte in the low byte. Later
    // words hold two name bytes, the earlier one high: for "AB", word 0 low is 'A' and word 1 high
    // is 'B'.
    w[0] = static_cast<uint16_t>(marca << 8 | nombre[0]);
    for (int i = 1; i <= 6; ++i) w[i] = static_cast<uint16_t>(nombre[2 * i - 1] << 8 | nombre[2 * i]);
    // Frequency low word first, then high word.
    w[7] = static_cast<uint16_t>(frecuencia & 0xFFFF);
    w[8] = static_cast<uint16_t>(frecuencia >> 16);
    w[9] = valor;
  }
}

int TDatalogs_interfaz::Abrir_Logs(const std::string& fichero) {
  Logs = std::make_unique<TDatalogs_logs>();
  const int r = Logs->Abrir_Fichero(fichero);
  // On -1 the new, empty store stays in place unsorted; any other result is sorted and indexed.
  if (r == -1) return -1;
  Logs->OrdenaLogs();
  Logs->Indexar_Logs();
  return r;
}

bool TDatalogs_interfaz::Guardar_Logs(const std::string& fichero) {
  return Logs && Logs->Guardar_Fichero(fichero);
}

bool TDatalogs_interfaz::Guardar_Logs_Seleccionados(const std::string& fichero, int n,
                                                    const uint32_t* lista) {
  // A negative count or a null list is refused before the store is asked.
  if (!Logs || !lista || n < 0) return false;
  return Logs->Guardar_Seleccion(fichero, static_cast<uint32_t>(n), lista);
}

bool TDatalogs_interfaz::Abrir_Planes(const std::string& fichero, const std::string& medidor) {
  Planes = std::make_shared<TDatalogs_planes>();
  // Only a result of 1 counts as success, and the old plans are gone either way.
  return Planes->Abrir_Fichero(fichero, medidor) == 1;
}

bool TDatalogs_interfaz::Guardar_Planes(const std::string& fichero) {
  return Planes && Planes->Guardar_Fichero(fichero) == 1;
}

uint8_t TDatalogs_interfaz::Guardar_Planes_MemosMacros(const std::string& fichero,
                                                        uint8_t edicion) {
  if (!Planes) return 0;
  return static_cast<uint8_t>(Planes->Guardar_Planes_MemosMacros(fichero, edicion));
}

uint8_t TDatalogs_interfaz::Guardar_MemosMacros(const std::string& fichero, uint8_t edicion,
                                                Partes_MemosMacros partes) {
  // The header part needs only the plans; any other part also needs the memories store.
  if (!Planes || (partes != Partes_MemosMacros::Cabecera && !Memos)) return 0;
  const std::vector<uint8_t> cabecera = Planes->Bytes_Planes_MemosMacros(edicion);
  // An empty header means nothing is written and 0 is returned.
  if (cabecera.empty()) return 0;
  std::string bytes(cabecera.begin(), cabecera.end());
  // The file is built in this order: header, then tables and memories, then macros only for
  // Memorias_Y_Macros.
  if (partes != Partes_MemosMacros::Cabecera) bytes += Memos->Parte_Tablas() + Memos->Parte_Memorias();
  if (partes == Partes_MemosMacros::Memorias_Y_Macros) bytes += Memos->Parte_Macros();
  return Reemplazar_Fichero(fichero, bytes) ? 1 : 0;
}

// ---- Identity header ---------------------------------------------------------------------------

void TDatalogs_interfaz::Poner_Cabecera(int tipo, const std::string& fecha,
                                        const std::string& hora, const std::string& modelo,
                                        const std::string& firmware,
                                        const std::string& identificador) {
  // Type 1 is logs, 2 graph logs, 3 plans; any other type, or a missing store, changes nothing.
  Tipo_Identidad* identidad = nullptr;
  if (tipo == 1 && Logs) identidad = &Logs->Identidad;
  if (tipo == 2 && GLogs) identidad = &GLogs->Identidad;
  if (tipo == 3 && Planes) identidad = &Planes->Identidad;
  if (!identidad) return;
  // The field widths are 10, 5, 11, 10 and 14. Texts are copied without a terminator, so a shorter
  // text keeps the field's older tail.
  Copiar_Sin_Terminar(identidad->Fecha, 10, fecha);
  Copiar_Sin_Terminar(identidad->Hora, 5, hora);
  Copiar_Sin_Terminar(identidad->Modelo, 11, modelo);
  Copiar_Sin_Terminar(identidad->Firmware, 10, firmware);
  Copiar_Sin_Terminar(identidad->Identificador, 14, identificador);
}

namespace {
void Leer_Identidad(const Tipo_Identidad& i, std::string& fecha, std::string& hora,
                    std::string& modelo, std::string& firmware, std::string& identificador) {
  fecha = Texto_Campo(i.Fecha, sizeof i.Fecha);
  hora = Texto_Campo(i.Hora, sizeof i.Hora);
  modelo = Texto_Campo(i.Modelo, sizeof i.Modelo);
  firmware = Texto_Campo(i.Firmware, sizeof i.Firmware);
  identificador = Texto_Campo(i.Identificador, sizeof i.Identificador);
}
}  // namespace

void TDatalogs_interfaz::Cabecera_Logs(std::string& fecha, std::string& hora, std::string& modelo,
                                       std::string& firmware, std::string& identificador) const {
  // Without a store the outputs are left as they were.
  if (Logs) Leer_Identidad(Logs->Identidad, fecha, hora, modelo, firmware, identificador);
}

void TDatalogs_interfaz::Cabecera_Planes(std::string& fecha, std::string& hora,
                                         std::string& modelo, std::string& firmware,
                                         std::string& identificador) const {
  if (Planes) Leer_Identidad(Planes->Identidad, fecha, hora, modelo, firmware, identificador);
}

// A failed read answers "unknown": the values left from an earlier read (a region byte of 0,
// Europe, in a new store) would make a plan restore send the wrong region's plans.
int TDatalogs_interfaz::Leer_Zona_Planes() {
  // The header is reread on every call. The Planes fallback is used only when no Plan_Medidor
  // exists.
  if (Plan_Medidor) return Plan_Medidor->Leer_Cabecera() ? Plan_Medidor->Zona : -1;
  return Planes ? Planes->Zona : -1;
}

std::string TDatalogs_interfaz::Leer_Version_Planes() {
  if (Plan_Medidor) return Plan_Medidor->Leer_Cabecera() ? Plan_Medidor->Version : std::string();
  return {};
}

// ---- Data logs, outlets and channels -----------------------------------------------------------

int TDatalogs_interfaz::Numero_Logs() const { return Logs ? static_cast<int>(Logs->Num_Logs) : 0; }

const std::vector<std::string>* TDatalogs_interfaz::Lista_Logs(int& cuenta) {
  cuenta = 0;
  if (!Logs) return nullptr;
  // The list is rebuilt on each call; the returned pointer refers to the facade's own vector.
  Nombres_Logs.clear();
  for (uint32_t i = 0; i < Logs->Num_Logs && i < Logs->Primer_Segmento.size(); ++i) {
    // Primer_Segmento maps a log, counted from 0 here, to its first segment.
    const uint32_t s = Logs->Primer_Segmento[i];
    if (s >= Logs->Segmentos.size()) break;
    // The names are cut to 29 characters in every record of the log, not only its first: its
    // records must keep one name for the save order, a rename and a delete to find them all.
    for (uint32_t r = s; r < Logs->Segmentos.size() && r < Logs->Num_Segmentos; ++r) {
      Logs->Segmentos[r].Nombre1[29] = 0;
      Logs->Segmentos[r].Nombre2[29] = 0;
      // Continua 0 marks the log's last segment.
      if (Logs->Segmentos[r].Continua == 0) break;
    }
    Nombres_Logs.push_back(Logs->Nombre_Segmento(s));
  }
  // The count is the number of names gathered, which is fewer than Num_Logs when the loop stops
  // early.
  cuenta = static_cast<int>(Nombres_Logs.size());
  return &Nombres_Logs;
}

void TDatalogs_interfaz::Borrar_Log(const std::string& nombre) {
  if (!Logs) return;
  std::vector<Tipo_Log>& segmentos = Logs->Segmentos;
  // After an erase the index stays put, so the segment moved into its place is checked too. Every
  // segment with the name goes, whichever log it belongs to.
  for (uint32_t s = 0; s < Logs->Num_Segmentos && s < segmentos.size();) {
    if (Logs->Nombre_Segmento(s) == nombre) {
      segmentos.erase(segmentos.begin() + s);
      Logs->Num_Segmentos -= 1;
    } else {
      ++s;
    }
  }
}

namespace {
// The segments of log `log` (from 1): its first, and each next one while Continua is 1.
template <typename F>
bool Recorrer_Segmentos(const TDatalogs_logs& logs, int log, F&& f) {
  // Logs are counted from 1; an out-of-range log runs `f` on nothing and returns false.
  if (log < 1 || static_cast<uint32_t>(log) > logs.Num_Logs ||
      static_cast<size_t>(log) > logs.Primer_Segmento.size())
    return false;
  const uint32_t n = std::min<size_t>(logs.Num_Segmentos, logs.Segmentos.size());
  for (uint32_t s = logs.Primer_Segmento[log - 1]; s < n; ++s) {
    f(s);
    if (logs.Segmentos[s].Continua == 0) break;
  }
  return true;
}
}  // namespace

int TDatalogs_interfaz::Clase_Log(int log) const {
  int clase = 0;
  bool primero = true;
  if (Logs)
    Recorrer_Segmentos(*Logs, log, [&](uint32_t s) {
      // Only the first segment's class is kept; 0 when the log is missing.
      if (primero) clase = Logs->Segmentos[s].Clase;
      primero = false;
    });
  return clase;
}

int TDatalogs_interfaz::Numero_Tomas(int log) const {
  uint32_t total = 0;
  // The outlets of all the log's segments, summed.
  if (Logs) Recorrer_Segmentos(*Logs, log, [&](uint32_t s) { total += Logs->Segmentos[s].Num_Tomas; });
  return static_cast<int>(total);
}

const std::vector<std::string>* TDatalogs_interfaz::Lista_Tomas(int log, int& cuenta, int tipo) {
  cuenta = 0;
  if (!Logs) return nullptr;
  // Type 1 asks for four-character names, any other type for 30.
  const size_t caracteres = tipo == 1 ? 4 : 30;
  std::vector<std::string> nombres;
  const bool existe = Recorrer_Segmentos(*Logs, log, [&](uint32_t s) {
    for (uint32_t k = 0; k < Logs->Segmentos[s].Num_Tomas; ++k) {
      std::string nombre = Logs->Toma(s, k).Nombre(caracteres);
      // An empty outlet name is listed as "0".
      nombres.push_back(nombre.empty() ? "0" : std::move(nombre));
    }
  });
  // For a missing log, the previous outlet list stays as it was.
  if (!existe) return nullptr;
  Nombres_Tomas = std::move(nombres);
  cuenta = static_cast<int>(Nombres_Tomas.size());
  return &Nombres_Tomas;
}

bool TDatalogs_interfaz::Buscar_Toma(int log, int toma, Lugar_Toma& lugar) const {
  if (!Logs || toma < 1) return false;
  bool hallada = false;
  uint64_t antes = 0;  // outlets in the segments before
  Recorrer_Segmentos(*Logs, log, [&](uint32_t s) {
    if (hallada) return;
    const Tipo_Log& seg = Logs->Segmentos[s];
    // Outlets are counted from 1 across the log's segments. With segments of 5 and 3 outlets,
    // outlet 7 is in the second segment at k = 7 - 5 - 1 = 1.
    if (static_cast<uint64_t>(toma) <= antes + seg.Num_Tomas) {
      const uint64_t k = toma - antes - 1;
      const uint64_t inicio = seg.Primera_Palabra + k * seg.Palabras_Toma;
      // Only a block lying wholly within Medidas is returned.
      if (inicio + seg.Palabras_Toma > Logs->Medidas.size()) return;
      lugar = {s, static_cast<uint32_t>(inicio)};
      hallada = true;
    }
    antes += seg.Num_Tomas;
  });
  return hallada;
}

Tipo_CanalLog* TDatalogs_interfaz::Buscar_Canal(int log, int toma, int canal) const {
  Lugar_Toma lugar;
  if (!Buscar_Toma(log, toma, lugar)) return nullptr;
  const Tipo_Log& seg = Logs->Segmentos[lugar.segmento];
  // Channels are counted from 1 within the outlet's segment.
  if (canal < 1 || static_cast<uint32_t>(canal) > seg.Num_Canales) return nullptr;
  const uint64_t r = uint64_t{seg.Primer_Canal} + canal - 1;
  return r < Logs->Canales.size() ? &Logs->Canales[r] : nullptr;
}

int TDatalogs_interfaz::Numero_Canales_Toma(int log, int toma) const {
  Lugar_Toma lugar;
  return Buscar_Toma(log, toma, lugar) ? static_cast<int>(Logs->Segmentos[lugar.segmento].Num_Canales)
                                       : 0;
}

uint16_t* TDatalogs_interfaz::Medidas_Toma(int log, int toma) {
  Lugar_Toma lugar;
  return Buscar_Toma(log, toma, lugar) ? Logs->Medidas.data() + lugar.inicio : nullptr;
}

uint32_t TDatalogs_interfaz::Palabras_Toma(int log, int toma) const {
  Lugar_Toma lugar;
  return Buscar_Toma(log, toma, lugar) ? Logs->Segmentos[lugar.segmento].Palabras_Toma : 0;
}

uint32_t TDatalogs_interfaz::Palabras_Canal(int log, int toma, int canal) const {
  const Tipo_CanalLog* registro = Buscar_Canal(log, toma, canal);
  return registro ? registro->Palabras_Medida : 0;
}

uint16_t* TDatalogs_interfaz::Fecha_Toma(int log, int toma) {
  Lugar_Toma lugar;
  if (!Buscar_Toma(log, toma, lugar)) return nullptr;
  const uint32_t palabras = Logs->Segmentos[lugar.segmento].Palabras_Toma;
  // The last Palabras_Fecha_Toma words of each outlet block hold its date; a shorter block has
  // none.
  if (palabras < Palabras_Fecha_Toma) return nullptr;
  return Logs->Medidas.data() + lugar.inicio + palabras - Palabras_Fecha_Toma;
}

void TDatalogs_interfaz::Datos_Canal(int log, int toma, int canal, std::string& plan,
                                     std::string& nombre, int& frecuencia, uint8_t& tipo,
                                     uint8_t& ajuste, uint8_t configuracion[10]) {
  frecuencia = 0;
  tipo = 0;
  Tipo_CanalLog* registro = Buscar_Canal(log, toma, canal);
  if (!registro) return;
  // The record itself is changed: both names are cut to 29 characters before being read.
  registro->Nombre_Canal[29] = 0;
  registro->Nombre_Plan[29] = 0;
  plan = Texto_Campo(registro->Nombre_Plan, sizeof registro->Nombre_Plan);
  // An empty name is shown as "-".
  if (plan.empty()) plan = "-";
  nombre = Texto_Campo(registro->Nombre_Canal, sizeof registro->Nombre_Canal);
  if (nombre.empty()) nombre = "-";
  frecuencia = static_cast<int>(registro->Frecuencia);
  tipo = registro->Tipo;
  // Bits 1 and 2 of the flags, giving 0 to 3.
  ajuste = (registro->Indicadores >> 1) & 0x03;
  if (configuracion) std::memcpy(configuracion, registro->Configuracion, 10);
}

void TDatalogs_interfaz::Modificar_Canal(int log, int toma, int canal, std::string& plan,
                                         std::string& nombre, int& frecuencia, uint8_t& tipo,
                                         uint8_t& ajuste, uint8_t configuracion[10],
                                         uint8_t nuevo_tipo) {
  // The current values are filled in first; only the type is changed.
  Datos_Canal(log, toma, canal, plan, nombre, frecuencia, tipo, ajuste, configuracion);
  Tipo_CanalLog* registro = Buscar_Canal(log, toma, canal);
  if (!registro) return;
  // Bit 7 (one extra word) belongs to the stored measurement, not to the type chosen.
  registro->Tipo = static_cast<uint8_t>(nuevo_tipo + ((registro->Tipo & 0x80) ? 128 : 0));
}

void TDatalogs_interfaz::Bits_Canal(int log, int toma, int canal, uint8_t& valor) const {
  if (const Tipo_CanalLog* registro = Buscar_Canal(log, toma, canal))
    valor = (registro->Indicadores >> 4) & 0x03;
}

int TDatalogs_interfaz::Valor_Extra_Canal(int log, int toma, int canal) const {
  const Tipo_CanalLog* registro = Buscar_Canal(log, toma, canal);
  // Bit 6 of the flags, or 0 when the channel is missing.
  return registro ? (registro->Indicadores >> 6) & 0x01 : 0;
}

const Tipo_Log* TDatalogs_interfaz::Segmento(int registro) const {
  // Segment records are counted from 0 over the whole vector, not by log.
  if (!Logs || registro < 0 || static_cast<size_t>(registro) >= Logs->Segmentos.size())
    return nullptr;
  return &Logs->Segmentos[registro];
}

std::string TDatalogs_interfaz::Fecha_Log(int registro) const {
  const Tipo_Log* s = Segmento(registro);
  if (!s) return {};
  // Day, month and year joined by "/" without zero padding.
  return std::to_string(s->Dia) + "/" + std::to_string(s->Mes) + "/" + std::to_string(s->Anho);
}

std::string TDatalogs_interfaz::Hora_Log(int registro) const {
  const Tipo_Log* s = Segmento(registro);
  if (!s) return {};
  return std::to_string(s->Hora) + ":" + std::to_string(s->Minuto);
}

bool TDatalogs_interfaz::Tiene_GPS(int registro) const {
  const Tipo_Log* s = Segmento(registro);
  return s && (s->Indicadores & 0x01);
}

int32_t TDatalogs_interfaz::Latitud_Log(int registro) const {
  const Tipo_Log* s = Segmento(registro);
  // 0xFFFF stands in for the position when the segment is missing.
  return s ? s->Latitud : 0xFFFF;
}

int32_t TDatalogs_interfaz::Longitud_Log(int registro) const {
  const Tipo_Log* s = Segmento(registro);
  return s ? s->Longitud : 0xFFFF;
}

// ---- Channel plans -----------------------------------------------------------------------------

const std::vector<std::string>* TDatalogs_interfaz::Lista_Planes(int& cuenta) {
  cuenta = 0;
  if (!Planes) return nullptr;
  Nombres_Planes.clear();
  const uint32_t n = std::min(Planes->Num_Planes, TDatalogs_planes::Max_Planes);
  for (uint32_t i = 0; i < n; ++i)
    Nombres_Planes.push_back(Texto_Campo(Planes->Tabla_Planes[i].Nombre, 11));
  cuenta = static_cast<int>(n);
  return &Nombres_Planes;
}

void TDatalogs_interfaz::Datos_Plan(int plan, uint16_t& num_canales, uint16_t& indicadores,
                                    uint8_t& numero, uint8_t reservado[2], std::string& nombre,
                                    uint32_t& direccion) const {
  // Plans are counted from 1; an out-of-range plan leaves every output untouched.
  if (!Planes || plan < 1 || static_cast<uint32_t>(plan) > Planes->Num_Planes ||
      static_cast<uint32_t>(plan) > TDatalogs_planes::Max_Planes)
    return;
  const Tipo_Plan& p = Planes->Tabla_Planes[plan - 1];
  num_canales = p.Num_Canales;
  indicadores = p.Indicadores;
  numero = p.Numero;
  if (reservado) std::memcpy(reservado, p.Reservado, 2);
  const std::string texto = Texto_Campo(p.Nombre, sizeof p.Nombre);
  // An empty plan name leaves `nombre` as it was.
  if (!texto.empty()) nombre = texto;
  direccion = p.Direccion;
}

void TDatalogs_interfaz::Datos_Canal_Plan(int plan, int canal, uint32_t& frecuencia,
                                          std::string& nombre, uint8_t& alimentacion,
                                          uint16_t& ancho_banda, uint8_t& orden,
                                          uint8_t reservado[2]) const {
  if (plan < 1 || canal < 1) return;
  // Plan and channel are counted from 1 here and from 0 in the store.
  const Tipo_Canal* c = Canal_De_Plan(Planes.get(), static_cast<uint32_t>(plan - 1),
                                      static_cast<uint32_t>(canal - 1));
  if (!c) return;
  frecuencia = c->Frecuencia;
  const std::string texto = Texto_Campo(c->Nombre, sizeof c->Nombre);
  if (!texto.empty()) nombre = texto;
  alimentacion = c->Alimentacion;
  ancho_banda = c->Ancho_Banda;
  orden = c->Orden;
  if (reservado) std::memcpy(reservado, c->Reservado, 2);
}

bool TDatalogs_interfaz::Anhadir_Plan(int banda, const std::string& nombre) {
  return Planes && Planes->Anhadir_Plan(banda, nombre) != 0;
}

bool TDatalogs_interfaz::Anhadir_Canal(int banda, int plan, const std::string& nombre,
                                       uint32_t frecuencia, uint8_t alimentacion,
                                       uint16_t ancho_banda, int /*no_usado*/, int indice,
                                       int plan_orden) {
  // The unused argument is not passed on.
  return Planes && Planes->Anhadir_Canal(banda, plan, nombre, frecuencia, alimentacion,
                                         ancho_banda, indice, plan_orden) != 0;
}

// The store takes the channel's index among all channels; the plan's first channel is found by
// counting, since a plan's address says nothing about its place once it lies in bank 0x1F.
bool TDatalogs_interfaz::Borrar_Canal(int banda, int plan, int canal) {
  if (!Planes || plan < 1 || canal < 1) return false;
  // The channel's index among all channels. If the plans before it hold 12 channels, channel 3 of
  // this plan gives 12 + 3 - 1 = 14.
  const uint32_t g = Planes->Indice_Primer_Canal(static_cast<uint32_t>(plan - 1)) + canal - 1;
  return Planes->Borrar_Canal(banda, plan - 1, static_cast<int>(g)) != 0;
}

bool TDatalogs_interfaz::Editar_Canal(int banda, int plan, int canal, uint32_t frecuencia,
                                      const std::string& nombre, uint8_t alimentacion,
                                      uint16_t ancho_banda) {
  if (!Planes || plan < 1 || canal < 1) return false;
  const uint32_t g = Planes->Indice_Primer_Canal(static_cast<uint32_t>(plan - 1)) + canal - 1;
  return Planes->Editar_Canal(banda, plan - 1, static_cast<int>(g), frecuencia, nombre,
                              alimentacion, ancho_banda) != 0;
}

int TDatalogs_interfaz::Borrar_Plan(int banda, int plan) {
  if (!Planes || plan < 1) return 0;
  return Planes->Borrar_Plan(banda, plan - 1) != 0 ? 1 : 0;
}

int TDatalogs_interfaz::Exportar_Planes_TMP() { return Planes ? Planes->Exportar_Planes_TMP() : 0; }

// ---- Graph logs --------------------------------------------------------------------------------

bool TDatalogs_interfaz::Descargar_GLOGs() {
  // A new store per download; the conversion sets Falta_Plan when a plan or channel is missing.
  GLogs = std::make_unique<TDatalogs_glogs>();
  return ::Descargar_GLOGs(*GLogs, Planes.get(), Falta_Plan);
}

void TDatalogs_interfaz::Asignar_Canales_GLOGs() {
  if (GLogs) ::Asignar_Canales_GLOGs(*GLogs, Planes.get(), Falta_Plan);
}

const Tipo_GLog* TDatalogs_interfaz::Lista_GLOGs(int& cuenta) const {
  cuenta = 0;
  if (!GLogs) return nullptr;
  // The count is capped at Max_GLogs. The pointer refers into the current store, which the next
  // download or open replaces.
  cuenta = static_cast<int>(std::min<uint32_t>(GLogs->Num_GLogs, Max_GLogs));
  return GLogs->Tabla_GLogs;
}

int TDatalogs_interfaz::Obtener_Grafica(uint8_t clave, Tipo_Grafica& registro) {
  if (!GLogs) return 0;
  // The facade's constellation buffer is always passed, so a constellation's traces land there.
  return ::Obtener_Grafica(*GLogs, clave, registro, Muestras_Constelacion.data());
}

int TDatalogs_interfaz::Abrir_GLOGs(const std::string& fichero) {
  GLogs = std::make_unique<TDatalogs_glogs>();
  const int r = GLogs->Abrir_Fichero(fichero);
  // Only a full read is sorted, and only the graph logs; their key lists keep the file's order.
  if (r == 1) GLogs->OrdenaGLogs();
  return r;
}

int TDatalogs_interfaz::Guardar_GLOGs(const std::string& fichero, int cuenta,
                                      const int* indices) const {
  if (!GLogs || !indices) return 0;
  return GLogs->Guardar_Fichero(fichero, cuenta, indices);
}

void TDatalogs_interfaz::Borrar_GLOG(const std::string& nombre) {
  if (!GLogs) return;
  TDatalogs_glogs& g = *GLogs;
  // Removing an entry moves the later ones down one place, so the index stays and the moved entry
  // is checked next. Every graph log with the name goes.
  for (uint32_t i = 0; i < g.Num_GLogs && i < static_cast<uint32_t>(Max_GLogs);) {
    if (Texto_Campo(g.Tabla_GLogs[i].Nombre, sizeof g.Tabla_GLogs[i].Nombre) == nombre) {
      for (uint32_t j = i; j + 1 < g.Num_GLogs && j + 1 < static_cast<uint32_t>(Max_GLogs); ++j)
        g.Tabla_GLogs[j] = g.Tabla_GLogs[j + 1];
      g.Num_GLogs -= 1;
    } else {
      ++i;
    }
  }
}

void TDatalogs_interfaz::Borrar_Grafica(const std::string& nombre_glog,
                                        const std::string& nombre_grafica) {
  if (!GLogs) return;
  TDatalogs_glogs& g = *GLogs;
  const uint32_t num_graficas = std::min<uint32_t>(g.Num_Graficas, Max_Graficas);
  // Whether the graph that carries the key (the last of them) has that name.
  auto es_la_grafica = [&](uint8_t clave) {
    int ultima = -1;
    for (uint32_t k = 0; k < num_graficas; ++k)
      if (g.Graficas[k].Clave == clave) ultima = static_cast<int>(k);
    return ultima >= 0 &&
           Texto_Campo(g.Graficas[ultima].Nombre, sizeof g.Graficas[ultima].Nombre) == nombre_grafica;
  };
  const uint32_t num_glogs = std::min<uint32_t>(g.Num_GLogs, Max_GLogs);
  for (uint32_t i = 0; i < num_glogs; ++i) {
    Tipo_GLog& glog = g.Tabla_GLogs[i];
    if (Texto_Campo(glog.Nombre, sizeof glog.Nombre) != nombre_glog) continue;
    // The key list is scanned up to its end mark. After a removal `j` stays, so the key shifted
    // into place is checked too.
    for (int j = 0; j < Max_Claves && glog.Claves[j] != Fin_Claves;) {
      if (!es_la_grafica(glog.Claves[j])) {
        ++j;
        continue;
      }
      // Moves the keys after `j` one place left over the removed one.
      std::memmove(&glog.Claves[j], &glog.Claves[j + 1], Max_Claves - 1 - j);
      // A full list gets its end mark: the last key left in place would be found again forever.
      glog.Claves[Max_Claves - 1] = Fin_Claves;
    }
  }
}

// ---- Memories, macros and tables ---------------------------------------------------------------

bool TDatalogs_interfaz::Descargar_Memorias() { return Memos && Memos->Descargar_Memorias(); }
bool TDatalogs_interfaz::Descargar_Imagen_Memorias() {
  return Memos && Memos->Descargar_Imagen_Memorias();
}
bool TDatalogs_interfaz::Descargar_Macros() { return Memos && Memos->Descargar_Macros(); }
int TDatalogs_interfaz::Descargar_Tabla_Memorias() {
  // -1 when there is no memories store; the other calls above and below give false.
  return Memos ? Memos->Descargar_Tabla_Memorias() : -1;
}
int TDatalogs_interfaz::Descargar_Tabla_Macros() {
  return Memos ? Memos->Descargar_Tabla_Macros() : -1;
}
bool TDatalogs_interfaz::Guardar_Memos_TMP() { return Memos && Memos->Guardar_Memos_TMP(); }
bool TDatalogs_interfaz::Guardar_Tabla_TMP() { return Memos && Memos->Guardar_Tabla_TMP(); }
bool TDatalogs_interfaz::Guardar_Macros_TMP() { return Memos && Memos->Guardar_Macros_TMP(); }
bool TDatalogs_interfaz::Cargar_Memorias(std::FILE* flujo) {
  return Memos && Memos->Cargar_Memorias(flujo);
}
bool TDatalogs_interfaz::Cargar_Tabla(std::FILE* flujo) { return Memos && Memos->Cargar_Tabla(flujo); }
bool TDatalogs_interfaz::Cargar_Macros(std::FILE* flujo) {
  return Memos && Memos->Cargar_Macros(flujo);
}
bool TDatalogs_interfaz::Enviar_Fin_Memorias_Vacio() {
  return Memos && Memos->Enviar_Fin_Memorias_Vacio();
}
