/*
 * Maps each limit edit of the two editors to its table in the limits record, and converts values
 * between the record's integers and the edits' texts. Each row of Europeos or Norteamericanos
 * pairs an edit stem with a table stem. Limites_Del_Grupo gives the limit suffixes of the row's
 * group, Nombre_Limite joins a stem and a suffix, and Nombre_Edit adds the profile suffix.
 * Textos_De_Los_Edits walks profiles, rows and limits. Texto_Limite and Valor_Limite convert by
 * the row's conversion and read the unit offset from the globals Indice_Unidades and
 * Offset_Unidades at each call. A static_assert checks at compile time that every table a row
 * names is in Raices_Limites.
 */
#include "Edits_Limites.h"

#include <array>
#include <cmath>

#include "Codigo_BER.h"
#include "Estructurasdatos.h"
#include "Globales.h"
#include "Numeros.h"

namespace {

using C = Conversion_Limite;
using G = Grupo_Limites;

// The five-zone group's suffixes, in the order the edits are filled.
constexpr std::string_view Cinco[] = {"KO_MIN", "OK_MIN", "KO_MAX", "OK_MAX"};
constexpr std::string_view Ko_Ok[] = {"KO", "OK"};
// The same two limits as Ko_Ok in the order the OK_KO group walks them; Tablas_Existen checks
// OK_KO rows against Ko_Ok, and the order does not matter to that check.
constexpr std::string_view Ok_Ko[] = {"OK", "KO"};

// edit stem, table stem, group, conversion, normalised, read by Guardar, read by
// Guardar_en_configuracion. The DVB-C, DVB-S2 and DVB-T2 pages show the power tables of the DVB-T
// and DVB-S pages; the savers take those from the DVB-T and DVB-S edits, which the power sharing
// has brought into line first (Guardar_en_configuracion reads the DVB-S2 ones after the DVB-S ones).
constexpr Fila_Edits Europeos[] = {
    {"Edit_Nivel_Analogico_Terrestre", "AnalogicoT_Nivel", G::Cinco_Zonas, C::Nivel, true, true, true},
    {"Edit_CN_Analogico_Terrestre", "AnalogicoT_CN", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_SN_Analogico_Terrestre", "AnalogicoT_SN", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_VA_Analogico_Terrestre", "AnalogicoT_VA", G::Cinco_Zonas, C::Relacion, true, true, true},
    {"Edit_CTB", "CTB", G::OK_KO, C::Relacion, true, true, true},
    {"Edit_CSO", "CSO", G::OK_KO, C::Relacion, true, true, true},
    {"Edit_HUM", "HUM", G::OK_KO, C::Hum, true, true, true},
    {"Edit_Nivel_Analogico_Satelite", "AnalogicoS_Nivel", G::Cinco_Zonas, C::Nivel, true, true, true},
    {"Edit_CN_Analogico_Satelite", "AnalogicoS_CN", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_Nivel_FM", "FM_Nivel", G::Cinco_Zonas, C::Nivel, true, true, true},
    {"Edit_Potencia_DVBT", "DigitalT_Potencia", G::Cinco_Zonas, C::Nivel, true, true, true},
    {"Edit_CN_DVBT", "COFDM_CN", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_CBER_DVBT", "COFDM_CBER", G::KO_OK, C::BER, false, true, true},
    {"Edit_VBER_DVBT", "COFDM_VBER", G::KO_OK, C::BER, false, true, true},
    {"Edit_MER_DVBT", "COFDM_MER", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_Potencia_DVBC", "DigitalT_Potencia", G::Cinco_Zonas, C::Nivel, true, false, false},
    {"Edit_CN_DVBC", "QAM_CN", G::KO_OK, C::Relacion_DVBC, true, true, true},
    {"Edit_CBER_DVBC", "QAM_CBER", G::KO_OK, C::BER, false, true, true},
    {"Edit_MER_DVBC", "QAM_MER", G::KO_OK, C::Relacion_DVBC, true, true, true},
    {"Edit_Potencia_DVBS", "QPSK_Potencia", G::Cinco_Zonas, C::Nivel, true, true, true},
    {"Edit_CN_DVBS", "QPSK_CN", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_CBER_DVBS", "QPSK_CBER", G::KO_OK, C::BER, false, true, true},
    {"Edit_VBER_DVBS", "QPSK_VBER", G::KO_OK, C::BER, false, true, true},
    {"Edit_MER_DVBS", "QPSK_MER", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_Potencia_DVBS2", "QPSK_Potencia", G::Cinco_Zonas, C::Nivel, true, false, true},
    {"Edit_CN_DVBS2", "DVBS2_CN", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_LM_DVBS2", "DVBS2_LM", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_CBER_DVBS2", "DVBS2_CBER", G::KO_OK, C::BER, false, true, true},
    {"Edit_CHBER_DVBS2", "DVBS2_CHBER", G::KO_OK, C::BER, false, true, true},
    {"Edit_MER_DVBS2", "DVBS2_MER", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_Potencia_DVBT2", "DVBT2_Potencia", G::Cinco_Zonas, C::Nivel, true, false, false},
    {"Edit_CN_DVBT2", "DVBT2_CN", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_LM_DVBT2", "DVBT2_LM", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_LDPCBER_DVBT2", "DVBT2_LDPCBER", G::KO_OK, C::BER, false, true, true},
    {"Edit_BCHBER_DVBT2", "DVBT2_BCHBER", G::KO_OK, C::BER, false, true, true},
    {"Edit_MER_DVBT2", "DVBT2_MER", G::KO_OK, C::Relacion, true, true, true},
};

// The North-American pages: ATSC in place of DVB-T (its VBER in the edits named CBER), QAM in
// place of DVB-C, 8PSK in place of DVB-T2. The ATSC C/N is kept twice, in COFDM_CN (its keys) and
// ATSC_CN (what the verdicts and the meter use). The QAM power and the 8PSK power and C/N show the
// tables of the ATSC and DVBS/DSS pages and are never read back.
constexpr Fila_Edits Norteamericanos[] = {
    {"Edit_Nivel_Analogico_Terrestre", "AnalogicoT_Nivel", G::Cinco_Zonas, C::Nivel, true, true, true},
    {"Edit_CN_Analogico_Terrestre", "AnalogicoT_CN", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_SN_Analogico_Terrestre", "AnalogicoT_SN", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_VA_Analogico_Terrestre", "AnalogicoT_VA", G::Cinco_Zonas, C::Relacion, true, true, true},
    {"Edit_CTB", "CTB", G::OK_KO, C::Relacion, true, true, true},
    {"Edit_CSO", "CSO", G::OK_KO, C::Relacion, true, true, true},
    {"Edit_HUM", "HUM", G::OK_KO, C::Hum, true, true, true},
    {"Edit_Nivel_Analogico_Satelite", "AnalogicoS_Nivel", G::Cinco_Zonas, C::Nivel, true, true, true},
    {"Edit_CN_Analogico_Satelite", "AnalogicoS_CN", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_Nivel_FM", "FM_Nivel", G::Cinco_Zonas, C::Nivel, true, true, true},
    {"Edit_Potencia_DVBT", "DigitalT_Potencia", G::Cinco_Zonas, C::Nivel, true, true, true},
    {"Edit_CN_DVBT", "COFDM_CN", G::KO_OK, C::Relacion, true, true, true, "ATSC_CN"},
    {"Edit_CBER_DVBT", "ATSC_VBER", G::KO_OK, C::BER, false, true, true},
    {"Edit_SNR_DVBT", "ATSC_SNR", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_Potencia_DVBC", "DigitalT_Potencia", G::Cinco_Zonas, C::Nivel, true, false, false},
    {"Edit_CN_DVBC", "QAM_CN", G::KO_OK, C::CN_QAM, true, true, true},
    {"Edit_CBER_DVBC", "QAM_CBER", G::KO_OK, C::BER, false, true, true},
    {"Edit_MER_DVBC", "QAM_MER", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_Potencia_DVBS", "QPSK_Potencia", G::Cinco_Zonas, C::Nivel, true, true, true},
    {"Edit_CN_DVBS", "QPSK_CN", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_CBER_DVBS", "QPSK_CBER", G::KO_OK, C::BER, false, true, true},
    {"Edit_VBER_DVBS", "QPSK_VBER", G::KO_OK, C::BER, false, true, true},
    {"Edit_MER_DVBS", "QPSK_MER", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_Potencia_DVBS2", "QPSK_Potencia", G::Cinco_Zonas, C::Nivel, true, false, true},
    {"Edit_CN_DVBS2", "DVBS2_CN", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_LM_DVBS2", "DVBS2_LM", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_CBER_DVBS2", "DVBS2_CBER", G::KO_OK, C::BER, false, true, true},
    {"Edit_CHBER_DVBS2", "DVBS2_CHBER", G::KO_OK, C::BER, false, true, true},
    {"Edit_MER_DVBS2", "DVBS2_MER", G::KO_OK, C::Relacion, true, true, true},
    {"Edit_Potencia_PSK8", "QPSK_Potencia", G::Cinco_Zonas, C::Nivel, false, false, false},
    {"Edit_CN_PSK8", "QPSK_CN", G::KO_OK, C::Relacion, true, false, false},
    {"Edit_VBER_PSK8", "PSK8_VBER", G::KO_OK, C::BER, false, true, true},
    {"Edit_SNR_PSK8", "PSK8_SNR", G::KO_OK, C::Relacion, true, true, true},
};

// Every table a row names exists in the record.
constexpr bool Tablas_Existen(std::span<const Fila_Edits> filas) {
  for (const Fila_Edits& f : filas) {
    // Each name checked is a table stem or copy stem joined to one of the group's suffixes.
    auto limites = f.grupo == G::Cinco_Zonas ? std::span<const std::string_view>(Cinco)
                                             : std::span<const std::string_view>(Ko_Ok);
    for (std::string_view l : limites) {
      std::string_view bases[] = {f.tabla, f.copia};
      for (std::string_view base : bases) {
        // Only the ATSC C/N row gives a copy stem; an empty stem is skipped.
        if (base.empty()) continue;
        bool hallada = false;
        // Compared in parts, which equals comparing with the joined name: base "QAM_CN" and limit
        // "KO" match only a root of exactly "QAM_CN_KO", nine characters.
        for (std::string_view r : Raices_Limites)
          hallada = hallada || (r.size() == base.size() + 1 + l.size() && r.starts_with(base) &&
                                r[base.size()] == '_' && r.ends_with(l));
        if (!hallada) return false;
      }
    }
  }
  return true;
}
// A row naming a table that is missing from Raices_Limites stops the build. Textos_De_Los_Edits
// dereferences Numero_Tabla's result without a check, for names of these same rows.
static_assert(Tablas_Existen(Europeos) && Tablas_Existen(Norteamericanos));

// The unit offsets in hundredths, where they are exact.
int64_t Desplazamiento_Centesimas() {
  // An Indice_Unidades outside the table takes entry 0.
  int indice = Indice_Unidades >= 0 && Indice_Unidades < int(Offset_Unidades.size()) ? Indice_Unidades : 0;
  // Rounded to the nearest hundredth: an offset of 1.5 gives 150.
  return std::llround(Offset_Unidades[indice] * 100);
}

// A value in tenths as text with one decimal.
std::string Decimas_A_Texto(int64_t decimas) {
  // The magnitude is split into whole part and tenth so that -5 gives "-0.5"; 123 gives "12.3".
  int64_t m = decimas < 0 ? -decimas : decimas;
  std::string t = decimas < 0 ? "-" : "";
  return t + std::to_string(m / 10) + "." + std::to_string(m % 10);
}

// Hundredths to tenths: nearest, and a value halfway goes up or down as `arriba` says.
int64_t Centesimas_A_Decimas(int64_t centesimas, bool arriba) {
  // Division truncates toward zero, so 125 gives q 12, r 5 and -125 gives q -12, r -5.
  int64_t q = centesimas / 10, r = centesimas % 10;  // r has the sign of centesimas
  // A halfway value goes toward plus infinity when `arriba` is set and toward minus infinity
  // otherwise: 125 gives 13 or 12, and -125 gives -12 or -13.
  if (r == 5 || r == -5) return arriba ? (r > 0 ? q + 1 : q) : (r > 0 ? q : q - 1);
  if (r > 5) return q + 1;
  // -127 gives q -12, r -7, and so -13.
  if (r < -5) return q - 1;
  return q;
}

std::optional<int32_t> A_32_Bits(std::optional<int64_t> v) {
  // An empty value stays empty, and a value outside the 32-bit range fails as a text with no
  // number does.
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return int32_t(*v);
}

}  // namespace

std::span<const std::string_view> Limites_Del_Grupo(Grupo_Limites grupo) {
  switch (grupo) {
    case G::Cinco_Zonas: return Cinco;
    case G::KO_OK: return Ko_Ok;
    case G::OK_KO: return Ok_Ko;
  }
  // Reached only by a value outside the three groups; the empty span makes callers loop zero
  // times.
  return {};
}

std::span<const Fila_Edits> Edits_Limites(Juego_Limites juego) {
  // Any set other than USA gets the European rows.
  if (juego == Juego_Limites::USA) return Norteamericanos;
  return Europeos;
}

void Textos_De_Los_Edits(Juego_Limites juego, const Tipo_Limites& limites,
                         const std::function<void(const std::string& edit, const std::string& texto)>& poner) {
  // Profile outermost, then rows, then the group's limits. For profile 2, row QAM_CN and limit KO
  // the edit is "Edit_CN_DVBC_KO_2" and the text comes from element 2 of table QAM_CN_KO. Rows
  // that share a table, as the DVB-T and DVB-C power rows do, show the same values.
  for (int p = 0; p < Num_Perfiles; ++p)
    for (const Fila_Edits& f : Edits_Limites(juego))
      for (std::string_view limite : Limites_Del_Grupo(f.grupo))
        poner(Nombre_Edit(Nombre_Limite(f.edit, limite), p),
              Texto_Limite(f.conversion, limites.Tabla(*Numero_Tabla(Nombre_Limite(f.tabla, limite)))[p]));
}

std::string Texto_Limite(Conversion_Limite conversion, int32_t valor) {
  int64_t v = valor;
  switch (conversion) {
    // Tenths times 10, less the offset in hundredths, rounded back to tenths, with a halfway value
    // rounded up only for a positive stored value. With an offset of 1.5, 655 gives 6550 - 150 =
    // 6400, shown as "64.0"; with 1.25 it gives 6425, which rounds up to "64.3".
    case C::Nivel: return Decimas_A_Texto(Centesimas_A_Decimas(v * 10 - Desplazamiento_Centesimas(), v > 0));
    case C::Relacion: return Decimas_A_Texto(v);
    // Stored 100 gives "22.0"; CN_QAM adds 90 instead.
    case C::Relacion_DVBC: return Decimas_A_Texto(v + 120);
    case C::CN_QAM: return Decimas_A_Texto(v + 90);
    // Stored in hundredths, shown in tenths with a halfway value rounded up: 125 gives "1.3".
    case C::Hum: return Decimas_A_Texto(Centesimas_A_Decimas(v, true));
    // The original 32-bit value goes to the BER text, not the widened copy.
    case C::BER: return ArreglaBER(valor);
  }
  // Reached only by a value outside the six conversions.
  return {};
}

std::optional<int32_t> Valor_Limite(Conversion_Limite conversion, std::string_view texto) {
  switch (conversion) {
    // Reads with the same unit offset in hundredths that Texto_Limite subtracts.
    case C::Nivel: return A_32_Bits(Texto_A_Escalado_Truncado(texto, 1, Desplazamiento_Centesimas(), 2));
    case C::Relacion: return A_32_Bits(Texto_A_Escalado_Truncado(texto, 1));
    // Passes negated the shift that Texto_Limite adds, 120 here and 90 for CN_QAM.
    case C::Relacion_DVBC: return A_32_Bits(Texto_A_Escalado_Truncado(texto, 1, -120, 1));
    case C::CN_QAM: return A_32_Bits(Texto_A_Escalado_Truncado(texto, 1, -90, 1));
    // Scale 2, against 1 for the tenths conversions, matching Hum's hundredths.
    case C::Hum: return A_32_Bits(Texto_A_Escalado_Truncado(texto, 2));
    case C::BER: return DesarreglaBER(texto);
  }
  return std::nullopt;
}

// "QAM_CN" and "KO" give "QAM_CN_KO"; the same join names both edits and tables.
std::string Nombre_Limite(std::string_view raiz, std::string_view limite) {
  std::string n(raiz);
  n += '_';
  n += limite;
  return n;
}

std::string Nombre_Edit(std::string_view edit, int perfil) {
  std::string n(edit);
  // Profile 0 has no suffix: "Edit_CN_DVBC_OK" for it, "Edit_CN_DVBC_OK_3" for profile 3.
  if (perfil > 0) n += "_" + std::to_string(perfil);
  return n;
}
