/*
 * Turns a memory record's bytes into the texts the memories window shows, and rewrites a record
 * when it moves to another band. Modo_Actual strips the 128 from Medida, and Tipo_Efectivo picks
 * the type whose parameter rows apply: for the analyser, that is the signal or standard it
 * measured. Busca_Parametros takes the row names for that type and reads each value from
 * Parametros at a place set by the type and by Inicio_Parametros. Plan and channel lookups go
 * through the plans store and stay below both its count and its table size. The band writers reset
 * Sintonia to the bits in Bits_Banda before setting the new band.
 */
#include "Lectura_Memoria.h"

#include <algorithm>
#include <cstring>

#include "Datalogs_planes.h"
#include "Estructurasdatos.h"
#include "Numeros.h"
#include "Textos_Memos.h"

namespace {

// Rows per effective type, indexed by the type's number: for example QAM (15) has 6 rows, filled
// as v[0] to v[5] by Busca_Parametros, and the analyser (4) and FM radio (6) have none.
constexpr std::array<int, 17> Num_Parametros_Modo{3, 5, 4, 3, 0, 1, 0, 2, 0, 1, 1, 2, 4, 1, 3, 6, 2};
constexpr std::array<std::string_view, 3> Textos_Unidades{"dBuV", "dBmV", "dBm"};
// Powering codes come from a three-bit field, so they run from 0 to 7 and each table holds one
// entry per code; terrestrial codes 4 to 6 show as a blank.
constexpr std::array<std::string_view, 8> Textos_Alimentacion_Terrestre{"Off", "13V", "18V", "24V",
                                                                        " ",   " ",   " ",   "5V"};
constexpr std::array<std::string_view, 8> Textos_Alimentacion_Satelite{
    "Off", "13V", "18V", "24V", "13V 22KHz", "18V 22KHz", "Auto", "5V"};
constexpr std::array<std::string_view, 2> Textos_Burst{"Off", "On"};
constexpr std::array<std::string_view, 5> Textos_DiSEqC{"---", "SAT A", "SAT B", "SAT C", "SAT D"};

// Sintonia's bits.
constexpr uint8_t Por_Frecuencia = 0x01;
constexpr uint8_t Terrestre = 0x02;
constexpr uint8_t Digital = 0x80;
// What the band writers keep of Sintonia: tuning kind, band and digital type.
constexpr uint8_t Bits_Banda = Por_Frecuencia | Terrestre | Digital;

constexpr uint32_t Frecuencia_Terrestre = 455000;   // kHz
constexpr uint32_t Frecuencia_Satelite = 10700000;  // kHz
constexpr uint32_t Frecuencia_FM = 95000;           // kHz

const uint8_t* P(const Tipo_Memoria& m) { return m.Parametros; }

// Low byte first: P3 = 0x7C and P4 = 0x15 give 0x157C = 5500, the audio value Escribe_Terrestre
// writes.
int Palabra(const Tipo_Memoria& m, int n) { return P(m)[n] | P(m)[n + 1] << 8; }

// The text of a code of one of the parameter tables; a code the table does not hold shows as
// the number it is, so a newer meter's setting is still told apart.
std::string Texto_Tabla(Tabla_Textos tabla, int codigo) {
  // The bounds check makes negative codes and codes past the table fall through to the plain
  // number.
  if (codigo >= 0 && static_cast<size_t>(codigo) < tabla.size()) return std::string(tabla[codigo]);
  return std::to_string(codigo);
}

std::string Texto_Ancho_Banda(const Tipo_Memoria& m) {
  // P1 counts halves, so P1 = 16 formats 8.0 with two decimals; 0 means automatic.
  return P(m)[1] == 0 ? "Auto" : Formatear_Real(P(m)[1] * 0.5, 2);
}

std::string Texto_Simbolos(int kbd) { return kbd == 0 ? "Auto" : std::to_string(kbd); }

// 256 and 512 are taken as the two NICAM codes; any other value is divided by 1000, so 5500 shows
// as 5.50.
std::string Texto_Audio(int khz) {
  if (khz == 256) return "NICAM A";
  if (khz == 512) return "NICAM B";
  return Formatear_Real(khz * 0.001, 2);
}

// The analyser shows the parameters of a demodulated standard from P15 on; the other types
// from P2 on.
int Inicio_Parametros(const Tipo_Memoria& m) { return Modo_Actual(m) == Medida_Analizador ? 15 : 2; }

// The name fields are fixed-width and need not end in a NUL, so the length stops at the first NUL
// or at the field width, whichever comes first.
std::string Texto_Campo(const char* campo, size_t ancho) { return std::string(campo, strnlen(campo, ancho)); }

}  // namespace

// For example, Medida 129 gives type 1 (DVB-T), while 4 stays 4 (analyser).
int Modo_Actual(const Tipo_Memoria& m) { return m.Medida >= 128 ? m.Medida - 128 : m.Medida; }

int Banda(const Tipo_Memoria& m) {
  // FM radio is tested first, so its Sintonia bits never decide the band.
  if (Modo_Actual(m) == Medida_Radio_FM) return Banda_FM;
  return (m.Sintonia & Terrestre) ? Banda_Terrestre : Banda_Satelite;
}

int Modo(const Tipo_Memoria& m) {
  if (Modo_Actual(m) == Medida_Radio_FM) return 1;
  return m.Sintonia & Por_Frecuencia;
}

bool Es_Digital(const Tipo_Memoria& m) { return (P(m)[12] & 0x80) != 0; }
bool BER_ON(const Tipo_Memoria& m) { return (P(m)[12] & 0x01) != 0; }
bool Tiene_Marcas(const Tipo_Memoria& m) { return (P(m)[14] & 0x01) != 0; }

std::string Busca_Plan(const Tipo_Memoria& m, const TDatalogs_planes* planes) {
  // The plan number must be below both the count the store holds and the table's capacity.
  if (!planes || m.Plan >= std::min(planes->Num_Planes, TDatalogs_planes::Max_Planes)) return {};
  return Texto_Campo(planes->Tabla_Planes[m.Plan].Nombre, sizeof planes->Tabla_Planes[m.Plan].Nombre);
}

std::string Busca_Canal(const Tipo_Memoria& m, const TDatalogs_planes* planes) {
  if (!planes) return {};
  // The store's channels form one table; a plan's channels start at Indice_Primer_Canal, so the
  // memory's Canal is an offset from there.
  const uint32_t g = planes->Indice_Primer_Canal(m.Plan) + m.Canal;
  if (g >= std::min(planes->Num_Canales, TDatalogs_planes::Max_Canales)) return {};
  return Texto_Campo(planes->Tabla_Canales[g].Nombre, sizeof planes->Tabla_Canales[g].Nombre);
}

std::string Busca_Frecuencia(const Tipo_Memoria& m) { return Formatear_Real(m.Frecuencia * 0.001, 2); }

std::string Busca_Unidades(const Tipo_Memoria& m) {
  const int codigo = m.Parametros_Medida & 0x03;
  // Code 3 has no unit text and gives an empty string.
  return codigo < 3 ? std::string(Textos_Unidades[codigo]) : std::string();
}

std::string Busca_Alimentacion(const Tipo_Memoria& m) {
  const int codigo = (m.Sintonia >> 3) & 0x07;
  return std::string(Banda(m) == Banda_Terrestre ? Textos_Alimentacion_Terrestre[codigo]
                                                 : Textos_Alimentacion_Satelite[codigo]);
}

std::string Busca_Extra_Burst(const Tipo_Memoria& m) {
  return std::string(Textos_Burst[(m.Sintonia >> 6) & 1]);
}

std::string Busca_Preamp(const Tipo_Memoria& m) {
  return (m.Parametros_Medida & 0x20) ? "Off" : "Auto";
}

int Indice_DiSEqC(const Tipo_Memoria& m) {
  switch (Modo_Actual(m)) {
    case Medida_Analogica_Satelite: return 2;
    case Medida_DVBS: return 5;
    case Medida_DVBS2: return 4;
    case Medida_Analizador:
      // Markers put the DiSEqC byte at P27. Without them, it follows the standard's bytes from
      // P15: DVB-T's four bytes (P15-P18) and DVB-C's inversion, constellation and two symbol-rate
      // bytes (P15-P18) put it at P19; DVB-S's code rate and symbol rate (P15-P17) at P18;
      // DVB-S2's symbol rate (P15-P16) at P17.
      if (Tiene_Marcas(m)) return 27;
      if (!BER_ON(m)) return 15;
      switch (P(m)[12] >> 4) {
        case 1:
        case 2: return 19;
        case 3: return 18;
        case 7: return 17;
        default: return 0;
      }
    default: return 0;
  }
}

std::string Busca_DiSEqC(const Tipo_Memoria& m) {
  const int valor = P(m)[Indice_DiSEqC(m)];
  // Any byte above 4 falls back to entry 0, "---".
  return std::string(Textos_DiSEqC[valor <= 4 ? valor : 0]);
}

int Tipo_Efectivo(const Tipo_Memoria& m) {
  const int tipo = Modo_Actual(m);
  if (tipo != Medida_Analizador) return tipo;
  // With a standard demodulated, P12's high four bits name it: P12 = 0x31 gives 3, DVB-S.
  if (BER_ON(m)) return P(m)[12] >> 4;
  const bool terrestre = Banda(m) == Banda_Terrestre;
  if (Es_Digital(m)) return terrestre ? Medida_Digital_Terrestre : Medida_Digital_Satelite;
  return terrestre ? Medida_Analogica_Terrestre : Medida_Analogica_Satelite;
}

int Calcula_Num_Parametros(const Tipo_Memoria& m) {
  const int t = Tipo_Efectivo(m);
  // A type outside the table gives no rows instead of reading past it.
  return t >= 0 && static_cast<size_t>(t) < Num_Parametros_Modo.size() ? Num_Parametros_Modo[t] : 0;
}

Parametros_Memoria Busca_Parametros(const Tipo_Memoria& m) {
  Parametros_Memoria r;
  const int t = Tipo_Efectivo(m);
  r.Num = Calcula_Num_Parametros(m);
  // A type without names leaves every name empty; no more than six names are copied.
  if (const std::vector<std::string>* nombres = Nombres_Parametros_Tipo(t))
    for (size_t i = 0; i < nombres->size() && i < r.Nombres.size(); ++i) r.Nombres[i] = (*nombres)[i];

  // An analyser that demodulated a standard the meter does not name has no values to show.
  const bool analizador = Modo_Actual(m) == Medida_Analizador;
  // Num and the names are already set, so such a memory still shows its rows, with empty values.
  if (analizador && BER_ON(m) && t != Medida_DVBT && t != Medida_DVBC && t != Medida_DVBS &&
      t != Medida_DVBS2)
    return r;

  std::array<std::string, 6>& v = r.Valores;
  // Each offset-based read below starts at o, which is P2 for a memory and P15 for an analyser.
  const int o = Inicio_Parametros(m);
  switch (t) {
    case Medida_Analogica_Terrestre:
      v[0] = Texto_Ancho_Banda(m);
      // The analyser keeps the audio value at P10-P11, a memory at P3-P4.
      v[1] = Texto_Audio(analizador ? Palabra(m, 10) : Palabra(m, 3));
      v[2] = !analizador && P(m)[0] == 3 ? std::to_string(Palabra(m, 5)) : "-";
      break;
    case Medida_DVBT:
      v[0] = Texto_Ancho_Banda(m);
      // The bytes go FFT, inversion, guard interval, offset from o, but the rows show FFT, guard
      // interval, inversion, offset; for a memory o = 2, so they are P2 to P5.
      v[1] = Texto_Tabla(Textos_FFT_T2, P(m)[o]);
      v[2] = Texto_Tabla(Textos_Intervalo_Guarda_T2, P(m)[o + 2]);
      v[3] = Texto_Tabla(Textos_Inversion, P(m)[o + 1]);
      v[4] = Texto_Tabla(Textos_Offset_Octavos, P(m)[o + 3]);
      break;
    case Medida_DVBC:
      v[0] = Texto_Ancho_Banda(m);
      // The analyser keeps the inversion before the constellation.
      if (analizador) {
        v[1] = Texto_Simbolos(Palabra(m, 17));
        v[2] = Texto_Tabla(Textos_Inversion_C, P(m)[15]);
        v[3] = Texto_Tabla(Textos_Constelacion, P(m)[16]);
      } else {
        v[1] = Texto_Simbolos(Palabra(m, 4));
        v[2] = Texto_Tabla(Textos_Inversion_C, P(m)[3]);
        v[3] = Texto_Tabla(Textos_Constelacion, P(m)[2]);
      }
      break;
    case Medida_DVBS:
    case Medida_8PSK:
      v[0] = Texto_Ancho_Banda(m);
      // The code rate is at o and the two symbol-rate bytes follow it.
      v[1] = Texto_Simbolos(Palabra(m, o + 1));
      v[2] = Texto_Tabla(Textos_Tasa_Codigo, P(m)[o]);
      break;
    case Medida_DVBS2:
      v[0] = Texto_Ancho_Banda(m);
      v[1] = Texto_Simbolos(Palabra(m, o));
      break;
    case Medida_QAM:
      v[0] = Texto_Ancho_Banda(m);
      // QAM values sit at fixed places, P2 to P7, whatever the offset.
      v[1] = Texto_Simbolos(Palabra(m, 4));
      v[2] = Texto_Tabla(Textos_Inversion_C, P(m)[3]);
      v[3] = Texto_Tabla(Textos_Constelacion, P(m)[2]);
      v[4] = Texto_Tabla(Textos_Anexo_J83, P(m)[6]);
      v[5] = Texto_Tabla(Textos_OFF_ON, P(m)[7]);
      break;
    case Medida_Analogica_Satelite:
    case Medida_Digital_Terrestre:
    case Medida_Digital_Satelite: v[0] = Texto_Ancho_Banda(m); break;
    default: break;
  }
  return r;
}

std::string Buscar_Frecuencia(const Tipo_Memoria& m, const TDatalogs_planes* planes) {
  const Tipo_Canal* c = planes ? planes->Canal_Plan(m.Plan, m.Canal) : nullptr;
  // With no store or no such channel, the frequency is 0, formatted as MHz.
  return Formatear_Real((c ? c->Frecuencia : 0) * 0.001, 2);
}

uint32_t Texto_MHz_A_kHz(const std::string& texto) {
  const std::optional<int64_t> khz = Texto_A_Escalado_Truncado(texto, 3);
  // A negative result, or one too large for 32 bits, gives 0, the same value as text that is no
  // number.
  return khz && *khz >= 0 && *khz <= int64_t{UINT32_MAX} ? static_cast<uint32_t>(*khz) : 0;
}

// ---- Band writers ----

void Escribe_Terrestre(Tipo_Memoria& m) {
  m.Visualizacion = 5;
  m.Sintonia = static_cast<uint8_t>((m.Sintonia & Bits_Banda) | Terrestre);
  m.Plan = 0;
  // Modo reads Medida before it is changed below, so a memory coming from FM radio takes the
  // frequency branch.
  if (Modo(m) == 0)
    m.Canal = 0;
  else
    m.Frecuencia = Frecuencia_Terrestre;
  m.Medida = Medida_Analogica_Terrestre;
  m.Sintonia &= static_cast<uint8_t>(~Digital);
  // Nine bytes, P0 to P8, are cleared except P3-P4, which get 5500 low byte first; an analogue
  // terrestrial memory shows it as audio 5.50.
  const uint8_t analogico[9] = {0, 0, 0, 5500 & 0xFF, 5500 >> 8, 0, 0, 0, 0};
  std::memcpy(m.Parametros, analogico, sizeof analogico);
}

void Escribe_Satelite(Tipo_Memoria& m, const TDatalogs_planes* planes) {
  m.Visualizacion = 5;
  m.Sintonia = static_cast<uint8_t>(m.Sintonia & Bits_Banda & ~Terrestre);
  // Planes_Terrestres is used as the index of the first satellite plan.
  m.Plan = static_cast<uint8_t>(planes ? planes->Planes_Terrestres : 0);
  if (Modo(m) == 0) {
    m.Canal = 0;
    if (planes && planes->Canal_Plan(m.Plan, 0)) {
      // The channel's kHz passes through the two-decimal MHz text, so what is kept is the
      // channel's frequency to 10 kHz.
      m.Frecuencia = Texto_MHz_A_kHz(Buscar_Frecuencia(m, planes));
    } else {
      // With no channel to take, the memory is switched to tuning by frequency.
      m.Sintonia |= Por_Frecuencia;
      m.Frecuencia = Frecuencia_Satelite;
    }
  } else {
    m.Frecuencia = Frecuencia_Satelite;
  }
  m.Medida = Medida_Analogica_Satelite;
  m.Sintonia &= static_cast<uint8_t>(~Digital);
  // Only P0 to P3 are cleared; the other parameter bytes keep their old values.
  std::memset(m.Parametros, 0, 4);
  m.Parametros_Medida = 0;
  m.Reservado = 0;
}

void Escribe_FM(Tipo_Memoria& m) {
  // Plan, channel and parameter bytes are left as they were; only the type, display and frequency
  // change.
  m.Sintonia &= Bits_Banda;
  m.Medida = Medida_Radio_FM;
  m.Visualizacion = 1;
  m.Frecuencia = Frecuencia_FM;
}

std::vector<std::string> Planes_Banda(const Tipo_Memoria& m, const TDatalogs_planes* planes) {
  std::vector<std::string> nombres;
  const int banda = Banda(m);
  if (!planes || banda == Banda_FM) return nombres;
  const uint32_t n = std::min(planes->Num_Planes, TDatalogs_planes::Max_Planes);
  for (uint32_t i = 0; i < n; ++i) {
    const Tipo_Plan& p = planes->Tabla_Planes[i];
    // Indicadores bit 1 marks a satellite plan; the terrestrial band lists the plans with that bit
    // clear.
    const bool satelite = (p.Indicadores & 2) != 0;
    if (satelite == (banda == Banda_Satelite)) nombres.push_back(Texto_Campo(p.Nombre, sizeof p.Nombre));
  }
  return nombres;
}

std::vector<std::string> Canales_Plan(const Tipo_Memoria& m, const TDatalogs_planes* planes) {
  std::vector<std::string> nombres;
  if (!planes || m.Plan >= std::min(planes->Num_Planes, TDatalogs_planes::Max_Planes)) return nombres;
  // The loop is bounded by the plan's own channel count, and it stops early at the first channel
  // the store cannot return.
  for (uint32_t c = 0; c < planes->Tabla_Planes[m.Plan].Num_Canales; ++c) {
    const Tipo_Canal* canal = planes->Canal_Plan(m.Plan, c);
    if (!canal) break;
    nombres.push_back(Texto_Campo(canal->Nombre, sizeof canal->Nombre));
  }
  return nombres;
}
