/*
 * Describes the European and North-American limit editors as constexpr tables and checks them
 * against the edit rows of Edits_Limites. For each set there are the pages and their sheets, the
 * bars with class, range, page and place, the limits one bar copies to others, and each edit
 * group's outlet and headend predefined figures. The predefined groups come from one list both
 * sets share plus one list per set, joined at compile time by Unir. Tablas_Coherentes cross-checks
 * bars, rows, groups and shares; Limites_Predefinidos and Texto_Predefinido turn a group's figures
 * into the limit names and texts that Limites_Perfil_Toma replays.
 */
#include "Tablas_Editores.h"

#include "Codigo_BER.h"
#include "Edits_Limites.h"
#include "Numeros.h"

namespace {

using C = Clase_Barra;
using P = Tipo_Predefinido;

// The names of a four-limit group in the order of its predefined figures: the analogue terrestrial
// level {47, 57, 75, 80} gives KO_MIN 47, OK_MIN 57, OK_MAX 75 and KO_MAX 80.
constexpr std::string_view Limites_Cinco[] = {"KO_MIN", "OK_MIN", "OK_MAX", "KO_MAX"};
// A two-limit group reads only its first two figures: the analogue terrestrial C/N {35, 43} gives
// KO 35 and OK 43.
constexpr std::string_view Limites_Par[] = {"KO", "OK"};

// ---- The European editor ----

constexpr Pagina_Editor Paginas_Europeas[] = {
    {"Anal\xF3gico terrestre", {"TabSheet1", "TabSheet1_1", "TabSheet1_2", "TabSheet1_3"}},
    {"Anal\xF3gico sat\xE9lite", {"TabSheet2", "TabSheet2_1", "TabSheet2_2", "TabSheet2_3"}},
    {"RadioFM", {"TabSheet3", "TabSheet3_1", "TabSheet3_2", "TabSheet3_3"}},
    {"DVBT", {"TabSheet5", "TabSheet5_1", "TabSheet5_2", "TabSheet5_3"}},
    {"DVBC", {"TabSheet6", "TabSheet6_1", "TabSheet6_2", "TabSheet6_3"}},
    {"DVBS", {"DVBS", "TabSheet7_1", "DVBS_2", "TabSheet7_3"}},
    {"DVB-S2", {"TabSheet8", "TabSheet8_1", "TabSheet8_2", "TabSheet8_3"}},
    {"DVBT2", {"TabSheet9", "TabSheet7", "TabSheet4", "DVBT2"}},
    {"CTB/CSO/HUM", {"TabSheet10", "TabSheet11", "TabSheet12", "TabSheet13"}},
};

// Each bar: its measure (the edit's name without Edit_), class, range, then its page index into
// Paginas_Europeas and its place on that page; the shares below quote the same page indices, and
// no two bars may share a page and place.
constexpr Barra_Editor Barras_Europeas[] = {
    {"CN_Analogico_Terrestre", C::Tres, 10, 520, 0, 2, "C/N"},
    {"SN_Analogico_Terrestre", C::Tres, 10, 520, 0, 3, "C/N Line"},
    {"CTB", C::Tres, 0, 540, 8, 0, "CTB"},
    {"CSO", C::Tres, 0, 540, 8, 1, "CSO"},
    {"HUM", C::Tres_HUM, 100, 1000, 8, 2, "HUM"},
    {"CN_Analogico_Satelite", C::Tres, 10, 300, 1, 1, "C/N"},
    {"CN_DVBT", C::Tres, 10, 520, 3, 1, "C/N"},
    {"MER_DVBT", C::Tres, 160, 350, 3, 4, "MER"},
    // The C/N panel of the DVB-C page also holds the page's information box.
    {"CN_DVBC", C::Tres, 10, 520, 4, 1, "C/N", {}, 2},
    {"MER_DVBC", C::Tres, 180, 400, 4, 3, "MER"},
    {"CN_DVBS", C::Tres, 10, 300, 5, 1, "C/N"},
    {"MER_DVBS", C::Tres, 50, 200, 5, 4, "MER"},
    {"CN_DVBS2", C::Tres, 10, 300, 6, 1, "C/N"},
    {"MER_DVBS2", C::Tres, 30, 200, 6, 5, "MER"},
    {"LM_DVBS2", C::Tres, -10, 100, 6, 2, "Link Margin"},
    {"CN_DVBT2", C::Tres, 10, 520, 7, 1, "C/N"},
    {"MER_DVBT2", C::Tres, 160, 350, 7, 5, "MER"},
    {"LM_DVBT2", C::Tres, -50, 300, 7, 2, "Link Margin"},
    {"Nivel_Analogico_Terrestre", C::Cinco_Nivel, -200, 1300, 0, 0, "Nivel"},
    {"VA_Analogico_Terrestre", C::Cinco_Relacion, 10, 300, 0, 1, "V/A"},
    {"Nivel_FM", C::Cinco_Nivel, -200, 1300, 2, 0, "Nivel"},
    {"Nivel_Analogico_Satelite", C::Cinco_Nivel, -200, 1300, 1, 0, "Nivel"},
    {"Potencia_DVBT", C::Cinco_Nivel, -200, 1300, 3, 0, "Potencia"},
    {"Potencia_DVBC", C::Cinco_Nivel, -200, 1300, 4, 0, "Potencia"},
    {"Potencia_DVBS", C::Cinco_Nivel, -200, 1300, 5, 0, "Potencia"},
    {"Potencia_DVBS2", C::Cinco_Nivel, -200, 1300, 6, 0, "Potencia"},
    {"Potencia_DVBT2", C::Cinco_Nivel, -200, 1300, 7, 0, "Potencia"},
    {"CBER_DVBT", C::Tres_BER, 610, 299, 3, 2, "CBER"},
    {"VBER_DVBT", C::Tres_BER, 810, 310, 3, 3, "VBER"},
    {"CBER_DVBC", C::Tres_BER, 810, 299, 4, 2, "CBER"},
    {"CBER_DVBS", C::Tres_BER, 610, 210, 5, 2, "CBER"},
    {"VBER_DVBS", C::Tres_BER, 810, 310, 5, 3, "VBER"},
    {"CBER_DVBS2", C::Tres_BER, 610, 210, 6, 3, "CBER"},
    {"CHBER_DVBS2", C::Tres_BER, 810, 299, 6, 4, "CHBER", "BCHBER"},
    {"LDPCBER_DVBT2", C::Tres_BER, 610, 299, 7, 3, "LDPCBER"},
    {"BCHBER_DVBT2", C::Tres_BER, 810, 299, 7, 4, "BCHBER"},
};

// DVB-T, DVB-C and DVB-T2 share one set of power limits, DVB-S and DVB-S2 another.
constexpr Reparto_Editor Repartos_Europeos[] = {
    {3, "Potencia_DVBT", {"Potencia_DVBC", "Potencia_DVBT2"}},
    {4, "Potencia_DVBC", {"Potencia_DVBT", "Potencia_DVBT2"}},
    {7, "Potencia_DVBT2", {"Potencia_DVBT", "Potencia_DVBC"}},
    {5, "Potencia_DVBS", {"Potencia_DVBS2", ""}},
    {6, "Potencia_DVBS2", {"Potencia_DVBS", ""}},
};

// A group whose headend figures are its outlet figures.
constexpr Predefinido_Editor Igual(std::string_view edit, P tipo, std::array<double, 4> toma) {
  // Outlet and headend take the same figures; a two-limit group's braces give two figures and the
  // rest of the array is zero.
  return {edit, tipo, toma, toma};
}
// A level group whose headend upper limits are OK_MAX and KO_MAX.
constexpr Predefinido_Editor Nivel(std::string_view edit, std::array<double, 4> toma, double ok_max, double ko_max) {
  // Only the upper two figures differ at the headend: {47, 57, 75, 80} with 115 and 120 gives a
  // headend of {47, 57, 115, 120}.
  return {edit, P::Nivel, toma, {toma[0], toma[1], ok_max, ko_max}};
}

// The groups both sets of standards have: analogue TV and FM, CTB/CSO/HUM, DVB-S and DVB-S2.
constexpr Predefinido_Editor Predefinidos_Comunes[] = {
    Nivel("Edit_Nivel_Analogico_Terrestre", {47, 57, 75, 80}, 115, 120),
    Igual("Edit_CN_Analogico_Terrestre", P::Plano, {35, 43}),
    Igual("Edit_SN_Analogico_Terrestre", P::Plano, {35, 40}),
    Igual("Edit_VA_Analogico_Terrestre", P::Plano, {5, 8, 20, 25}),
    Igual("Edit_CTB", P::Plano, {50, 52}),
    Igual("Edit_CSO", P::Plano, {50, 52}),
    Igual("Edit_HUM", P::Plano, {5, 2}),
    Nivel("Edit_Nivel_Analogico_Satelite", {40, 47, 73, 77}, 105, 110),
    Igual("Edit_CN_Analogico_Satelite", P::Plano, {6, 11}),
    Nivel("Edit_Nivel_FM", {40, 45, 65, 70}, 115, 120),
    Nivel("Edit_Potencia_DVBS", {40, 47, 73, 77}, 105, 110),
    Igual("Edit_CN_DVBS", P::Plano, {6, 11}),
    Igual("Edit_CBER_DVBS", P::BER, {350, 450}),
    Igual("Edit_VBER_DVBS", P::BER, {420, 590}),
    Igual("Edit_MER_DVBS", P::Plano, {7, 9}),
    Nivel("Edit_Potencia_DVBS2", {40, 47, 73, 77}, 105, 110),
    Igual("Edit_CN_DVBS2", P::Plano, {6, 11}),
    Igual("Edit_LM_DVBS2", P::Plano, {1.5, 3}),
    Igual("Edit_CBER_DVBS2", P::BER, {350, 450}),
    Igual("Edit_CHBER_DVBS2", P::BER, {350, 450}),
    Igual("Edit_MER_DVBS2", P::Plano, {7, 9}),
};

// These fifteen groups and the twenty-one shared ones make thirty-six, one for each European bar,
// a count Tablas_Coherentes requires.
constexpr Predefinido_Editor Predefinidos_DVBT_DVBC_DVBT2[] = {
    Nivel("Edit_Potencia_DVBT", {35, 45, 65, 70}, 115, 120),
    Igual("Edit_CN_DVBT", P::Plano, {20, 25}),
    Igual("Edit_CBER_DVBT", P::BER, {350, 450}),
    Igual("Edit_VBER_DVBT", P::BER, {420, 590}),
    Igual("Edit_MER_DVBT", P::Plano, {20, 23}),
    Nivel("Edit_Potencia_DVBC", {35, 45, 65, 70}, 115, 120),
    Igual("Edit_CN_DVBC", P::Plano, {27, 31}),
    Igual("Edit_CBER_DVBC", P::BER, {450, 550}),
    Igual("Edit_MER_DVBC", P::Plano, {35, 37}),
    Nivel("Edit_Potencia_DVBT2", {35, 45, 65, 70}, 115, 120),
    Igual("Edit_CN_DVBT2", P::Plano, {20, 25}),
    Igual("Edit_LM_DVBT2", P::Plano, {3, 6}),
    // At the headend the DVB-T2 LDPC and BCH limits change places.
    {"Edit_LDPCBER_DVBT2", P::BER, {350, 450}, {420, 590}},
    {"Edit_BCHBER_DVBT2", P::BER, {420, 590}, {350, 450}},
    Igual("Edit_MER_DVBT2", P::Plano, {20, 23}),
};

// Compile-time concatenation: the elements of a, then those of b, into one array; r{} needs T to
// be default-constructible.
template <typename T, size_t N, size_t M>
constexpr std::array<T, N + M> Unir(const T (&a)[N], const T (&b)[M]) {
  std::array<T, N + M> r{};
  for (size_t i = 0; i < N; ++i) r[i] = a[i];
  for (size_t i = 0; i < M; ++i) r[N + i] = b[i];
  return r;
}

// The shared groups first, then the set's own; Buscar_Predefinido and Tablas_Coherentes search the
// whole array, so the order does not change a lookup.
constexpr auto Predefinidos_Europeos = Unir(Predefinidos_Comunes, Predefinidos_DVBT_DVBC_DVBT2);

// pagina_inicial 8 indexes the CTB/CSO/HUM entry of Paginas_Europeas; Tablas_Coherentes checks
// only that it is a valid page.
constexpr Tablas_Editor Europeas{
    .juego = Juego_Limites::Europeo,
    .paginas = Paginas_Europeas,
    .pagina_inicial = 8,
    .barras = Barras_Europeas,
    .repartos = Repartos_Europeos,
    .arrastre = Reparto_Arrastre::Cada_Paso,
    .predefinidos = Predefinidos_Europeos,
};


// ---- The North-American editor ----

// QAM stands where DVB-C stands and uses its controls, ATSC those of DVB-T; 8PSK has its own.
constexpr Pagina_Editor Paginas_Norteamericanas[] = {
    {"Anal\xF3gico terrestre", {"TabSheet1", "TabSheet1_1", "TabSheet1_2", "TabSheet1_3"}},
    {"Anal\xF3gico sat\xE9lite", {"TabSheet2", "TabSheet2_1", "TabSheet2_2", "TabSheet2_3"}},
    {"RadioFM", {"TabSheet3", "TabSheet3_1", "TabSheet3_2", "TabSheet3_3"}},
    {"QAM", {"TabSheet6", "TabSheet6_1", "TabSheet6_2", "TabSheet6_3"}},
    {"ATSC", {"TabSheet5", "TabSheet5_1", "TabSheet5_2", "TabSheet5_3"}},
    {"DVBS/DSS", {"DVBS", "TabSheet7_1", "DVBS_2", "TabSheet7_3"}},
    {"DVB-S2", {"TabSheet8", "TabSheet8_1", "TabSheet8_2", "TabSheet8_3"}},
    {"8PSK", {"PSK8", "TabSheet9_1", "TabSheet7", "TabSheet10"}},
    {"CTB/CSO/HUM", {"TabSheet4", "TabSheet9", "TabSheet11", "TabSheet12"}},
};

// The measures follow the European list, save that QAM takes page 3 and ATSC page 4, so the DVB-C
// and DVB-T measures swap pages; there are no DVB-T2 bars and the 8PSK bars sit on page 7.
constexpr Barra_Editor Barras_Norteamericanas[] = {
    {"CN_Analogico_Terrestre", C::Tres, 10, 520, 0, 2, "C/N"},
    {"SN_Analogico_Terrestre", C::Tres, 10, 520, 0, 3, "C/N Line"},
    {"CTB", C::Tres, 0, 540, 8, 0, "CTB"},
    {"CSO", C::Tres, 0, 540, 8, 1, "CSO"},
    {"HUM", C::Tres_HUM, 100, 1000, 8, 2, "HUM"},
    {"CN_Analogico_Satelite", C::Tres, 10, 300, 1, 1, "C/N"},
    {"CN_DVBT", C::Tres, 10, 520, 4, 1, "C/N"},
    {"SNR_DVBT", C::Tres, 150, 400, 4, 3, "SNR"},
    // The C/N panel of the QAM page and the SNR panel of the 8PSK page also hold their page's
    // note and information box, beside the bar.
    {"CN_DVBC", C::Tres, 10, 520, 3, 1, "C/N", {}, 3},
    {"MER_DVBC", C::Tres, 180, 400, 3, 3, "MER"},
    {"CN_DVBS", C::Tres, 10, 300, 5, 1, "C/N"},
    {"MER_DVBS", C::Tres, 50, 200, 5, 3, "MER"},
    {"CN_DVBS2", C::Tres, 10, 300, 6, 1, "C/N"},
    {"MER_DVBS2", C::Tres, 30, 200, 6, 5, "MER"},
    {"LM_DVBS2", C::Tres, -10, 100, 6, 2, "Link Margin"},
    {"Nivel_Analogico_Terrestre", C::Cinco_Nivel, -200, 1300, 0, 0, "Nivel"},
    {"VA_Analogico_Terrestre", C::Cinco_Relacion, 10, 300, 0, 1, "V/A"},
    {"Nivel_FM", C::Cinco_Nivel, -200, 1300, 2, 0, "Nivel"},
    {"Nivel_Analogico_Satelite", C::Cinco_Nivel, -200, 1300, 1, 0, "Nivel"},
    {"Potencia_DVBT", C::Cinco_Nivel, -200, 1300, 4, 0, "Potencia"},
    {"Potencia_DVBC", C::Cinco_Nivel, -200, 1300, 3, 0, "Potencia"},
    {"Potencia_DVBS", C::Cinco_Nivel, -200, 1300, 5, 0, "Potencia"},
    {"Potencia_DVBS2", C::Cinco_Nivel, -200, 1300, 6, 0, "Potencia"},
    // The ATSC VBER, in the controls named after the DVB-T CBER.
    {"CBER_DVBT", C::Tres_BER, 810, 450, 4, 2, "VBER"},
    {"CBER_DVBC", C::Tres_BER, 810, 299, 3, 2, "CBER"},
    {"CBER_DVBS", C::Tres_BER, 610, 210, 5, 2, "CBER"},
    {"VBER_DVBS", C::Tres_BER, 810, 310, 5, 4, "VBER"},
    {"CBER_DVBS2", C::Tres_BER, 610, 210, 6, 3, "CBER"},
    {"CHBER_DVBS2", C::Tres_BER, 810, 299, 6, 4, "CHBER", "BCHBER"},
    {"Potencia_PSK8", C::Cinco_Nivel, -200, 1300, 7, 0, "Potencia"},
    {"CN_PSK8", C::Tres, 10, 300, 7, 1, "C/N"},
    {"VBER_PSK8", C::Tres_BER, 810, 450, 7, 2, "VBER"},
    {"SNR_PSK8", C::Tres, 50, 220, 7, 3, "SNR", {}, 3},
};

// QAM and ATSC share one set of power limits; DVBS/DSS, DVB-S2 and 8PSK another, and DVBS/DSS and
// 8PSK their C/N limits, copied after the powers.
constexpr Reparto_Editor Repartos_Norteamericanos[] = {
    {3, "Potencia_DVBC", {"Potencia_DVBT", ""}},
    {4, "Potencia_DVBT", {"Potencia_DVBC", ""}},
    {5, "Potencia_DVBS", {"Potencia_DVBS2", "Potencia_PSK8"}},
    {6, "Potencia_DVBS2", {"Potencia_DVBS", "Potencia_PSK8"}},
    {7, "Potencia_PSK8", {"Potencia_DVBS", "Potencia_DVBS2"}},
    {5, "CN_DVBS", {"CN_PSK8", ""}},
    {7, "CN_PSK8", {"CN_DVBS", ""}},
};

// These twelve groups and the twenty-one shared ones make thirty-three, one per North-American
// bar. The CBER_DVBT group holds {420, 590}, the European DVB-T VBER figures, matching the bar
// labelled VBER.
constexpr Predefinido_Editor Predefinidos_ATSC_QAM_8PSK[] = {
    Nivel("Edit_Potencia_DVBT", {35, 45, 65, 70}, 115, 120),
    Igual("Edit_CN_DVBT", P::Plano, {20, 25}),
    Igual("Edit_CBER_DVBT", P::BER, {420, 590}),
    Igual("Edit_SNR_DVBT", P::Plano, {20, 25}),
    Nivel("Edit_Potencia_DVBC", {35, 45, 65, 70}, 115, 120),
    Igual("Edit_CN_DVBC", P::Plano, {24, 28}),
    Igual("Edit_CBER_DVBC", P::BER, {450, 550}),
    Igual("Edit_MER_DVBC", P::Plano, {23, 25}),
    Nivel("Edit_Potencia_PSK8", {40, 47, 73, 77}, 105, 110),
    Igual("Edit_CN_PSK8", P::Plano, {6, 11}),
    Igual("Edit_VBER_PSK8", P::BER, {420, 590}),
    Igual("Edit_SNR_PSK8", P::Plano, {10, 15}),
};

// Same join as the European array, with the ATSC, QAM and 8PSK groups after the shared ones.
constexpr auto Predefinidos_Norteamericanos = Unir(Predefinidos_Comunes, Predefinidos_ATSC_QAM_8PSK);

// pagina_inicial 3 indexes the QAM entry of Paginas_Norteamericanas.
constexpr Tablas_Editor Norteamericanas{
    .juego = Juego_Limites::USA,
    .paginas = Paginas_Norteamericanas,
    .pagina_inicial = 3,
    .barras = Barras_Norteamericanas,
    .repartos = Repartos_Norteamericanos,
    .arrastre = Reparto_Arrastre::Al_Soltar,
    .predefinidos = Predefinidos_Norteamericanos,
};

}  // namespace

// ---- Checks that every editor's tables hold together ----

namespace {

// The two classes whose bars must pair with an edit row of group Cinco_Zonas; every other class,
// Tres_HUM and Tres_BER included, pairs with a row of another group.
constexpr bool Es_Cinco_Zonas(Clase_Barra c) { return c == C::Cinco_Nivel || c == C::Cinco_Relacion; }

// Linear, first match; nullptr when no bar has that measure. Tablas_Coherentes rejects duplicate
// measures, so in tables that pass it the first match is the only one.
constexpr const Barra_Editor* Buscar_Barra(const Tablas_Editor& t, std::string_view medida) {
  for (const Barra_Editor& b : t.barras)
    if (b.medida == medida) return &b;
  return nullptr;
}

}  // namespace

// Returns false at the first broken rule and true only when all hold: page count and start page,
// every bar's page and an ancho of at least 1, unique measures and unique page and place, one edit
// row and one predefined group per bar with matching class and conversion, and shares whose bars
// exist and agree.
bool Tablas_Coherentes(const Tablas_Editor& t) {
  if (t.paginas.size() != Num_Paginas_Editor || t.pagina_inicial < 0 || t.pagina_inicial >= Num_Paginas_Editor)
    return false;
  for (const Barra_Editor& b : t.barras) {
    if (b.pagina < 0 || b.pagina >= Num_Paginas_Editor || b.ancho < 1) return false;
    // Every ordered pair of bars is compared, skipping a bar against itself by address; with
    // thirty-six bars that is 1260 comparisons.
    for (const Barra_Editor& o : t.barras)
      if (&o != &b && (o.medida == b.medida || (o.pagina == b.pagina && o.orden == b.orden))) return false;
  }
  const auto edits = Edits_Limites(t.juego);
  // Both counts must equal the bar count before any row is matched, so a bar or group added
  // without its edit row fails here.
  if (edits.size() != t.barras.size() || t.predefinidos.size() != t.barras.size()) return false;
  for (const Fila_Edits& f : edits) {
    // The five characters of "Edit_" are stripped before the lookup: Edit_CN_DVBT looks for the
    // bar CN_DVBT.
    if (!f.edit.starts_with("Edit_")) return false;
    const Barra_Editor* b = Buscar_Barra(t, f.edit.substr(5));
    if (!b || Es_Cinco_Zonas(b->clase) != (f.grupo == Grupo_Limites::Cinco_Zonas)) return false;
    // A BER bar must go with a BER conversion, and any other bar with some other conversion.
    if ((b->clase == C::Tres_BER) != (f.conversion == Conversion_Limite::BER)) return false;
    bool predefinido = false;
    // Keeps looking after a match; all that counts is whether some group names the edit.
    for (const Predefinido_Editor& p : t.predefinidos) predefinido = predefinido || p.edit == f.edit;
    if (!predefinido) return false;
  }
  for (const Reparto_Editor& r : t.repartos) {
    const Barra_Editor* origen = Buscar_Barra(t, r.origen);
    // A share fails when its source bar is missing or sits on a page other than the one the share
    // names.
    if (!origen || origen->pagina != r.pagina) return false;
    for (std::string_view d : r.destinos) {
      // An empty name pads the second destination slot of a share that has only one destination.
      if (d.empty()) continue;
      const Barra_Editor* destino = Buscar_Barra(t, d);
      // Destinations must have the source's class and range, so the copied limits fit the bars
      // they land on.
      if (!destino || destino->clase != origen->clase || destino->minimo != origen->minimo ||
          destino->maximo != origen->maximo)
        return false;
    }
  }
  return true;
}

// Points into namespace-scope arrays, so the span stays valid for the whole run; four names for a
// five-zone group, two otherwise.
std::span<const std::string_view> Limites_Predefinidos(bool cinco_zonas) {
  if (cinco_zonas) return Limites_Cinco;
  return Limites_Par;
}

// Nivel figures are shifted by the unit offset before formatting, so 47 with an offset of 2
// formats 45; Plano figures are formatted as they are; BER figures are truncated to int32_t and
// passed to ArreglaBER.
std::string Texto_Predefinido(Tipo_Predefinido tipo, double valor, double offset) {
  switch (tipo) {
    case P::Nivel: return Real_A_Texto(valor - offset);
    case P::Plano: return Real_A_Texto(valor);
    case P::BER: return ArreglaBER(int32_t(valor));
  }
  // Reached only by a value outside the three enumerators, which yields an empty text.
  return {};
}

// A reference to a namespace-scope constexpr object, valid for the whole run; the same holds for
// the North-American tables.
const Tablas_Editor& Tablas_Europeas() { return Europeas; }

const Tablas_Editor& Tablas_Norteamericanas() { return Norteamericanas; }
