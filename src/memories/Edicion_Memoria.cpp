/*
 * Turns the editor's choices into bytes of a Tipo_Memoria record, in place: Sintonia's bit fields,
 * Frecuencia in kHz, Plan and Canal, Medida and the Parametros bytes. Tuning helpers take the plan
 * store as a pointer that may be null and then leave the plan-dependent parts alone. A table of
 * panels, built once, maps each measurement type to its list controls and the byte each list
 * writes; Escribe_Parametros pairs a panel's lists with the choices and Escribe_Lista converts
 * each choice by its class. Lee_MHz, Lee_Simbolos and Valor_Otro feed both the entry checks and
 * the writers.
 */
#include "Edicion_Memoria.h"

#include <algorithm>
#include <array>
#include <limits>

#include "Datalogs_planes.h"
#include "Estructurasdatos.h"
#include "Lectura_Memoria.h"
#include "Numeros.h"

namespace {

// Sintonia's bits.
constexpr uint8_t Por_Frecuencia = 0x01;
constexpr uint8_t Bit_Baja = 0x04;
constexpr uint8_t Digital = 0x80;
// What the powering writer keeps of Sintonia: tuning kind, band and digital type.
constexpr uint8_t Bits_Sintonia_Fijos = 0x83;
// Bit 5 of Parametros_Medida, next to the unit code in bits 0-1.
constexpr uint8_t Bit_Preamplificador = 0x20;  // of Parametros_Medida

constexpr uint32_t Frontera_Banda_Baja = 11700000;  // kHz

// Powering codes held in Sintonia's bits 3-5; the other values of those three bits are not named
// here.
enum Codigo_Alimentacion_LNB { LNB_13V = 1, LNB_18V = 2, LNB_Auto = 6, LNB_5V = 7 };
// Position of the "5V" item in the terrestrial LNB list, which stands for code LNB_5V.
constexpr int Posicion_5V_Terrestre = 4;

// Clamps to the uint32_t range, so a negative value becomes 0 instead of wrapping.
uint32_t A_kHz(int64_t khz) {
  return static_cast<uint32_t>(std::clamp<int64_t>(khz, 0, std::numeric_limits<uint32_t>::max()));
}

std::vector<std::string> Items(Tabla_Textos tabla) { return {tabla.begin(), tabla.end()}; }

std::vector<std::string> Anchos_Estrechos() { return {"5.0 MHz", "6.0 MHz", "7.0 MHz", "8.0 MHz", "Auto"}; }

// 2.0 MHz, then 5.0 to 40.0 MHz in whole steps, then "Auto": 38 items.
std::vector<std::string> Anchos_Satelite() {
  std::vector<std::string> items{"2.0 MHz"};
  for (int mhz = 5; mhz <= 40; ++mhz) items.push_back(std::to_string(mhz) + ".0 MHz");
  items.push_back("Auto");
  return items;
}

// "Other" sits at position 4, the Otro position the DVB-S and DVB-S2 panels give these lists.
std::vector<std::string> Simbolos_DVBS() { return {"27500", "24500", "22000", "1500", "Other", "Auto"}; }

// The leading number of a bandwidth item ("8.0 MHz"), scaled by 10^decimales.
std::optional<int64_t> Numero_Ancho(const std::string& texto, int decimales) {
  return Texto_A_Escalado(texto.substr(0, texto.find(' ')), decimales);
}

// Low byte first: 27500 is stored as 108 at Pn and 107 at Pn+1.
void Poner16(Tipo_Memoria& m, int n, int64_t valor) {
  m.Parametros[n] = static_cast<uint8_t>(valor & 0xFF);
  m.Parametros[n + 1] = static_cast<uint8_t>(valor >> 8);
}

// One list's choice into the memory; a list without a choice or a number leaves its bytes.
void Escribe_Lista(Tipo_Memoria& m, const Lista_Parametro& l, const Eleccion_Lista& e) {
  // No choice leaves the bytes as they were, as the header promises.
  if (e.Posicion < 0) return;
  switch (l.Clase) {
    case Clase_Lista::Indice: m.Parametros[l.Byte] = static_cast<uint8_t>(e.Posicion); return;
    case Clase_Lista::Ancho_Banda: {
      if (e.Texto == "Auto") {
        m.Parametros[l.Byte] = 0;
        return;
      }
      // In steps of 0.5 MHz, cut.
      const std::optional<int64_t> decimas = Texto_A_Escalado_Truncado(e.Texto.substr(0, e.Texto.find(' ')), 1);
      // "7.0 MHz" reads as 70 tenths, and 70 * 2 / 10 = 14 half-MHz steps; a value above 127.5 MHz
      // or an unreadable text writes nothing.
      if (decimas && *decimas >= 0 && *decimas * 2 / 10 <= 255)
        m.Parametros[l.Byte] = static_cast<uint8_t>(*decimas * 2 / 10);
      return;
    }
    case Clase_Lista::Simbolos: {
      std::optional<int64_t> kbd;
      // "Auto" is checked first, so it writes 0 even when it is not the Otro item.
      if (e.Texto == "Auto")
        kbd = 0;
      else if (e.Posicion == l.Otro)
        kbd = Lee_Simbolos(Valor_Otro(e.Texto));
      else
        kbd = Lee_Simbolos(e.Texto);
      // A rate above 0xFFFF does not fit the two bytes and leaves them unchanged.
      if (kbd && *kbd <= 0xFFFF) Poner16(m, l.Byte, *kbd);
      return;
    }
    case Clase_Lista::Audio: {
      std::optional<int64_t> khz;
      // The two NICAM items have no frequency of their own; they take the fixed codes instead.
      if (e.Posicion == 3)
        khz = 256;  // NICAM A
      else if (e.Posicion == 4)
        khz = 512;  // NICAM B
      else
        khz = Lee_MHz(e.Posicion == l.Otro ? Valor_Otro(e.Texto) : e.Texto);
      // "5.50" reads as 5500 kHz; an "Other" item is read from its parentheses.
      if (khz && *khz >= 0 && *khz <= 0xFFFF) Poner16(m, l.Byte, *khz);
      return;
    }
  }
}

}  // namespace

// ---- Tuning ----

Limites_Frecuencia Limites_Banda(int banda) {
  // Any band other than satellite or FM takes the terrestrial range.
  switch (banda) {
    case Banda_Satelite: return {10700000, 12800000};
    case Banda_FM: return {80000, 110000};
    default: return {5000, 950000};
  }
}

// For FM, "120" reads as 120000 kHz, which is above 110000, so the result is Mayor with 110000.
Frecuencia_Escrita Comprueba_Frecuencia(const std::string& texto, int banda) {
  const std::optional<int64_t> khz = Lee_MHz(texto);
  if (!khz) return {Estado_Frecuencia::Sin_Valor, 0};
  const Limites_Frecuencia l = Limites_Banda(banda);
  if (*khz > l.Maximo) return {Estado_Frecuencia::Mayor, l.Maximo};
  if (*khz < l.Minimo) return {Estado_Frecuencia::Menor, l.Minimo};
  return {Estado_Frecuencia::Aceptada, static_cast<uint32_t>(*khz)};
}

bool Bit_Banda_Baja(int codigo_alimentacion, uint32_t frecuencia) {
  switch (codigo_alimentacion) {
    case LNB_13V:
    case LNB_18V:
    case LNB_5V: return true;
    // With Auto, 11000000 kHz sets the bit and 12000000 kHz clears it.
    case LNB_Auto: return frecuencia < Frontera_Banda_Baja;
    default: return false;
  }
}

void Poner_Banda_Baja(Tipo_Memoria& m) {
  m.Sintonia &= static_cast<uint8_t>(~Bit_Baja);
  // The powering code is read from bits 3-5, so it has to be written before this call.
  if (Bit_Banda_Baja((m.Sintonia >> 3) & 0x07, m.Frecuencia)) m.Sintonia |= Bit_Baja;
}

void Escribe_Plan(Tipo_Memoria& m, const TDatalogs_planes* planes, int indice) {
  // The chooser lists only the band's plans, so a satellite index is shifted past the terrestrial
  // ones: index 2 with 5 terrestrial plans is stored as plan 7. Without a store nothing is added.
  const uint32_t terrestres = planes && Banda(m) == Banda_Satelite ? planes->Planes_Terrestres : 0;
  m.Plan = static_cast<uint8_t>(indice + terrestres);
  // The old channel may not exist in the new plan, so it is reset to the first.
  m.Canal = 0;
}

void Escribe_Canal(Tipo_Memoria& m, const TDatalogs_planes* planes, int canal) {
  m.Canal = static_cast<uint8_t>(canal);
  m.Frecuencia = Texto_MHz_A_kHz(Buscar_Frecuencia(m, planes));
}

int Buscar_Canal(const Tipo_Memoria& m, const TDatalogs_planes* planes, int64_t mhz) {
  // An out-of-range plan, or no store, gives channel 0 instead of indexing Tabla_Planes.
  if (!planes || m.Plan >= std::min(planes->Num_Planes, TDatalogs_planes::Max_Planes)) return 0;
  int mejor = 0;
  int64_t mejor_d = 100;  // whole MHz; only channels nearer than this count
  for (uint32_t c = 0; c < planes->Tabla_Planes[m.Plan].Num_Canales; ++c) {
    const Tipo_Canal* canal = planes->Canal_Plan(m.Plan, c);
    if (!canal) break;
    // The channel frequency is in kHz: for 474 MHz, a channel at 474000 gives 0, and one at 482000
    // gives 8.
    const int64_t diferencia = mhz * 1000 - int64_t{canal->Frecuencia};
    const int64_t d = (diferencia < 0 ? -diferencia : diferencia) / 1000;
    // Strict comparison keeps the first channel of equal distance.
    if (d < mejor_d) {
      mejor = static_cast<int>(c);
      mejor_d = d;
    }
  }
  return mejor;
}

void Sintoniza_Por_Frecuencia(Tipo_Memoria& m, const TDatalogs_planes* planes) {
  // Sets the tuning-kind bit before the frequency lookup.
  m.Sintonia |= Por_Frecuencia;
  // A plan channel that is not there has no frequency to give: the memory keeps its own.
  if (planes && planes->Canal_Plan(m.Plan, m.Canal)) m.Frecuencia = Texto_MHz_A_kHz(Buscar_Frecuencia(m, planes));
}

void Sintoniza_Por_Canal(Tipo_Memoria& m, const TDatalogs_planes* planes, const std::string& mostrada) {
  m.Sintonia &= static_cast<uint8_t>(~Por_Frecuencia);
  // "474.75" is cut to 474; text that is not a number falls back to the stored frequency, so
  // 474250 kHz gives 474.
  const std::optional<int64_t> leida = Texto_A_Escalado_Truncado(Sin_Blancos(mostrada), 0);
  const int64_t mhz = leida ? *leida : m.Frecuencia / 1000;
  // The frequency is stored as whole MHz, so the channel search below and the memory agree.
  m.Frecuencia = A_kHz(mhz * 1000);
  m.Canal = static_cast<uint8_t>(Buscar_Canal(m, planes, mhz));
}

// ---- Measurement type ----

std::vector<std::string> Medidas_Banda(int banda, const std::string& analogico) {
  switch (banda) {
    case Banda_Terrestre: return {analogico, "DVB-T", "DVB-C"};
    case Banda_Satelite: return {analogico, "DVB-S", "DVB-S2"};
    default: return {};
  }
}

void Escribe_Medida(Tipo_Memoria& m, int item) {
  // Set before the range check, so an item of -1 or an FM memory still gets it.
  m.Visualizacion = 5;
  const int banda = Banda(m);
  if (item < 0 || item > 2 || banda == Banda_FM) return;
  // Measurement byte, then P0 to P10; -1 leaves the byte as it was.
  constexpr int X = -1;
  struct Valores {
    uint8_t Medida;
    std::array<int, 11> P;
  };
  // Index 0 is the analogue item, 1 and 2 the digital ones, matching Medidas_Banda's order.
  static constexpr Valores Terrestres[3] = {
      {Medida_Analogica_Terrestre, {0, 0, 0, 0x7C, 0x15, 0, 0, 0, 0, X, X}},  // audio 5500 kHz
      {128 + Medida_DVBT, {0, 0, 6, 2, 7, 0, 0xFF, 0xFF, 0xFF, 0xFF, X}},
      {128 + Medida_DVBC, {0, 0, 6, 2, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, X}},
  };
  static constexpr Valores Satelites[3] = {
      {Medida_Analogica_Satelite, {0, 0, 0, 0, X, X, X, X, X, X, X}},
      {128 + Medida_DVBS, {0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0}},
      {128 + Medida_DVBS2, {0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, X, 0}},
  };
  if (banda == Banda_Satelite) {
    m.Parametros_Medida = 0;
    m.Reservado = 0;
  }
  // Only the band chooses the table; an item outside 0 to 2 has already returned.
  const Valores& v = banda == Banda_Satelite ? Satelites[item] : Terrestres[item];
  m.Medida = v.Medida;
  // Digital types are stored as 128 plus the type, and that same test sets or clears Sintonia's
  // bit 7.
  if (v.Medida >= 128)
    m.Sintonia |= Digital;
  else
    m.Sintonia &= static_cast<uint8_t>(~Digital);
  for (size_t n = 0; n < v.P.size(); ++n)
    if (v.P[n] != X) m.Parametros[n] = static_cast<uint8_t>(v.P[n]);
}

// ---- Parameter panels ----

const std::vector<Panel_Parametros>& Paneles_Parametros() {
  using C = Clase_Lista;
  // A function-local static, built on the first call; the returned reference stays valid, and
  // Panel_Tipo hands out pointers into it.
  static const std::vector<Panel_Parametros> paneles{
      {Medida_Analogica_Terrestre,
       "Panel_AT",
       {{"Combo_AT_BW", C::Ancho_Banda, 1, Anchos_Estrechos()},
        {"Combo_AT_Audio", C::Audio, 3, {"5.50", "5.74", "Other", "NICAM A", "NICAM B"}, 2}}},
      {Medida_DVBT,
       "Panel_DVBT",
       {{"Combo_DVBT_BW", C::Ancho_Banda, 1, Anchos_Estrechos()},
        {"Combo_DVBT_NPort", C::Indice, 2, Items(Textos_FFT_T2)},
        {"Combo_DVBT_IntGuarda", C::Indice, 4, Items(Textos_Intervalo_Guarda_T2)},
        {"Combo_DVBT_InvEspectro", C::Indice, 3, Items(Textos_Inversion)},
        {"Combo_DVBT_Offset", C::Indice, 5, Items(Textos_Offset_Octavos)}}},
      {Medida_DVBC,
       "Panel_DVBC",
       {{"Combo_DVBC_BW", C::Ancho_Banda, 1, Anchos_Estrechos()},
        {"Combo_DVBC_SymbolRate", C::Simbolos, 4,
         {"6875", "6111", "5156", "4583", "5893", "5238", "6900", "Other", "Auto"}, 7},
        {"Combo_DVBC_InvEspectro", C::Indice, 3, Items(Textos_Inversion_C)},
        {"Combo_DVBC_Constelacion", C::Indice, 2, Items(Textos_Constelacion)}}},
      {Medida_DVBS,
       "Panel_DVBS",
       {{"Combo_DVBS_BW", C::Ancho_Banda, 1, Anchos_Satelite()},
        {"Combo_DVBS_SymbolRate", C::Simbolos, 3, Simbolos_DVBS(), 4},
        {"Combo_DVBS_CodeRate", C::Indice, 2, Items(Textos_Tasa_Codigo)}}},
      {Medida_Analogica_Satelite, "Panel_AS", {{"Combo_AS_BW", C::Ancho_Banda, 1, Anchos_Estrechos()}}},
      {Medida_DVBS2,
       "Panel_DVBS2",
       {{"Combo_DVBS2_BW", C::Ancho_Banda, 1, Anchos_Satelite()},
        {"Combo_DVBS2_SymbolRate", C::Simbolos, 2, Simbolos_DVBS(), 4}}},
  };
  return paneles;
}

const Panel_Parametros* Panel_Tipo(int tipo) {
  for (const Panel_Parametros& p : Paneles_Parametros())
    if (p.Tipo == tipo) return &p;
  return nullptr;
}

int Busca_IndiceCombo(const Lista_Parametro& lista, const std::vector<std::string>& items,
                      const std::string& valor, const std::string& otro, std::string* texto_otro) {
  const std::optional<int64_t> numero =
      lista.Clase == Clase_Lista::Ancho_Banda ? Texto_A_Escalado(valor, 2) : std::nullopt;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == valor) return static_cast<int>(i);
    if (numero && Numero_Ancho(items[i], 2) == numero) return static_cast<int>(i);
  }
  // A list without an "Other" item falls back to its first item and leaves texto_otro untouched.
  if (lista.Otro < 0) return 0;
  // For example, otro "Other" and value "7000" give "Other(7000)", which Valor_Otro reads back.
  if (texto_otro) *texto_otro = otro + "(" + valor + ")";
  return lista.Otro;
}

void Escribe_Parametros(Tipo_Memoria& m, const Panel_Parametros& panel, const std::vector<Eleccion_Lista>& listas) {
  // Extra lists or extra choices beyond the shorter of the two are ignored.
  for (size_t i = 0; i < panel.Listas.size() && i < listas.size(); ++i) Escribe_Lista(m, panel.Listas[i], listas[i]);
}

std::string Valor_Otro(const std::string& item) {
  const size_t abre = item.find('(');
  const size_t cierra = item.rfind(')');
  // "Other(7000)" gives "7000"; rfind takes the last ')', and a text without a closing one after
  // the opening one gives empty.
  if (abre == std::string::npos || cierra == std::string::npos || cierra < abre) return {};
  return item.substr(abre + 1, cierra - abre - 1);
}

// Only these three types have a symbol-rate range; the rest give no value, so Revisa_SymbolRate
// rejects any rate for them.
std::optional<Limites_Frecuencia> Limites_Simbolos(int tipo) {
  switch (tipo) {
    case Medida_DVBC: return Limites_Frecuencia{700, 7200};
    case Medida_DVBS: return Limites_Frecuencia{1000, 45000};
    case Medida_DVBS2: return Limites_Frecuencia{2000, 45000};
    default: return std::nullopt;
  }
}

bool Revisa_SymbolRate(int tipo, int64_t kbd) {
  const std::optional<Limites_Frecuencia> l = Limites_Simbolos(tipo);
  return l && kbd >= l->Minimo && kbd <= l->Maximo;
}

bool Revisa_Audio(int64_t khz) { return khz >= Limites_Audio.Minimo && khz <= Limites_Audio.Maximo; }

std::optional<int64_t> Lee_Simbolos(const std::string& texto) {
  const std::string_view t = Sin_Blancos(texto);
  // At most 9 digits, so the value stays below 10^9 and cannot overflow; a blank inside the digits
  // is rejected.
  if (t.empty() || t.size() > 9) return std::nullopt;
  int64_t v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::optional<int64_t> Lee_MHz(const std::string& texto) { return Texto_A_Escalado_Truncado(Sin_Blancos(texto), 3); }

// ---- Level unit and powering ----

int Posicion_Unidades(const Tipo_Memoria& m) {
  // The list holds codes 0 to 2; code 3 has no item.
  const int codigo = m.Parametros_Medida & 0x03;
  return codigo < 3 ? codigo : -1;
}

void Escribe_Unidades(Tipo_Memoria& m, int posicion) {
  if (posicion < 0 || posicion > 2) return;
  // An out-of-range position has already returned, so only bits 0-1 change.
  m.Parametros_Medida = static_cast<uint8_t>((m.Parametros_Medida & ~0x03) | posicion);
}

Alimentacion_Elegida Alimentacion_Mostrada(const Tipo_Memoria& m) {
  Alimentacion_Elegida e;
  const int codigo = (m.Sintonia >> 3) & 0x07;
  if (Banda(m) == Banda_Satelite) {
    e.LNB = codigo;
    // The DiSEqC byte's index depends on the memory's type; values above 4 have no list item.
    const int diseqc = m.Parametros[Indice_DiSEqC(m)];
    e.DiSEqC = diseqc <= 4 ? diseqc : -1;
  } else {
    // Terrestrial: codes 0 to 3 show at their own position, 7 at position 4, and 4 to 6 have no
    // item.
    e.LNB = codigo <= 3 ? codigo : codigo == LNB_5V ? Posicion_5V_Terrestre : -1;
  }
  e.Burst = (m.Sintonia >> 6) & 1;
  e.Preamplificador = (m.Parametros_Medida & Bit_Preamplificador) ? 1 : 0;
  return e;
}

int Codigo_Alimentacion(int banda, int posicion) {
  // Reverses Alimentacion_Mostrada's mapping: terrestrial position 4 is stored as code 7.
  if (banda != Banda_Satelite && posicion == Posicion_5V_Terrestre) return LNB_5V;
  return posicion;
}

void Escribe_Alimentacion(Tipo_Memoria& m, const Alimentacion_Elegida& e) {
  const bool satelite = Banda(m) == Banda_Satelite;
  // A list at -1 keeps the stored code and burst, so the low-band rule below still sees the
  // effective code.
  const int codigo = e.LNB >= 0 ? Codigo_Alimentacion(Banda(m), e.LNB) & 0x07 : (m.Sintonia >> 3) & 0x07;
  const int burst = e.Burst >= 0 ? e.Burst & 1 : (m.Sintonia >> 6) & 1;
  const bool baja = satelite && Bit_Banda_Baja(codigo, m.Frecuencia);
  // Rebuilds Sintonia from its kept bits 0, 1 and 7. Auto (6) at 12000000 kHz with burst 1 gives
  // the kept bits plus 0x70, with bit 2 clear.
  m.Sintonia = static_cast<uint8_t>((m.Sintonia & Bits_Sintonia_Fijos) | (baja ? Bit_Baja : 0) | codigo << 3 | burst << 6);
  if (e.Preamplificador >= 0)
    m.Parametros_Medida = static_cast<uint8_t>((m.Parametros_Medida & ~Bit_Preamplificador) |
                                               ((e.Preamplificador & 1) ? Bit_Preamplificador : 0));
  // The DiSEqC byte is written only for satellite memories.
  if (satelite && e.DiSEqC >= 0) m.Parametros[Indice_DiSEqC(m)] = static_cast<uint8_t>(e.DiSEqC);
}
