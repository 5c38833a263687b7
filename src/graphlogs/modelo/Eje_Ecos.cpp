/*
 * Looks up fixed range tables by graph kind, echo layout and range index, and builds from the row
 * found the seven division labels and the range text of an echo axis. Fila_De sends kind and
 * layout to a table and Fila checks the index, so a lookup gives a row or nothing. Rango_Eje_Ecos
 * returns that row in one unit. Calcula_Eje_Ecos then picks the labels: fixed kilometre texts,
 * multiples of a base, eight even divisions, or divisions worked out from Paso_Ecos for layout 2,
 * whose values it also returns.
 */
#include "Eje_Ecos.h"

#include "Campos_Grafica.h"
#include "Numeros.h"

namespace {

// Each row holds both units; the kilometre columns are the microsecond ones times 0.3 (4 us gives
// 1.2 km), apart from the first row of layout 0.
struct Fila_Ecos {
  double Rango_us, Primero_us, Rango_km, Primero_km;
};

// Kind 6.
constexpr Fila_Ecos Tabla_6[] = {{4, -1.5, 1.2, -0.45}, {8, -1.0, 2.4, -0.3}, {16, 0, 4.8, 0},
                                 {32, 0, 9.6, 0},       {64, 0, 19.2, 0},     {128, 0, 38.4, 0},
                                 {256, 0, 76.8, 0}};
// Kind 9, layout 0. In kilometres the first division reads -3.1 on the first row, not -3.15.
constexpr Fila_Ecos Tabla_9_0[] = {{28, -10.5, 8.4, -3.1},
                                   {56, -21, 16.8, -6.3},
                                   {112, -42, 33.6, -12.6},
                                   {224, -84, 67.2, -25.2},
                                   {448, -168, 134.4, -50.4}};
// Indexed by the same range index as Tabla_9_0; Calcula_Eje_Ecos reads it only after a row was
// found, so the index lies within its five rows.
constexpr const char* Textos_Km_9_0[5][7] = {
    {"-3.1", "-2.1", "-1.0", "0", "1.0", "2.1", "3.1"},
    {"-6.3", "-4.2", "-2.1", "0", "2.1", "4.2", "6.3"},
    {"-12.6", "-8.4", "-4.2", "0", "4.2", "8.4", "12.6"},
    {"-25.2", "-16.8", "-8.4", "0", "8.4", "16.8", "25.2"},
    {"-50.4", "-33.6", "-16.8", "0", "16.8", "33.6", "50.4"}};
// Kind 9, layout 1: the axis starts at 0.
constexpr Fila_Ecos Tabla_9_1[] = {{287, 0, 86.1, 0}, {574, 0, 172.2, 0}, {1148, 0, 344.4, 0}};
// Per range index of Tabla_9_1, the base of the kilometre labels in integer arithmetic: label n is
// (n*base+5)/10*3, so base 41 and n=1 give (46/10)*3 = 12.
constexpr int Base_Km_9_1[] = {41, 82, 164};
// Kind 9, layout 2: centred; only the range text comes from here.
constexpr Fila_Ecos Tabla_9_2[] = {
    {38, 0, 11.4, 0}, {74, 0, 22.2, 0}, {150, 0, 45.0, 0}, {298, 0, 89.4, 0}, {598, 0, 179.4, 0}};

template <size_t N>
const Fila_Ecos* Fila(const Fila_Ecos (&tabla)[N], int rango) {
  // A negative or too large index gives null instead of reading past the table.
  return rango >= 0 && rango < int(N) ? &tabla[rango] : nullptr;
}

// The layout is ignored for kind 6; any kind but 6 or 9, and layout 3, give null.
const Fila_Ecos* Fila_De(int clase, int formato, int rango) {
  if (clase == 6) return Fila(Tabla_6, rango);
  if (clase != 9) return nullptr;
  switch (formato) {
    case 0: return Fila(Tabla_9_0, rango);
    case 1: return Fila(Tabla_9_1, rango);
    case 2: return Fila(Tabla_9_2, rango);
    default: return nullptr;
  }
}

std::string Con_Unidad(double rango, bool km) {
  return Formatear_Real_Variable(rango, 0, 1) + (km ? " Km" : " us");
}

// Layout 2: a step of Paso_Ecos hundredths of a microsecond, one to three steps each side of 0,
// each rounded to whole microseconds.
std::array<double, 7> Divisiones_Centradas(int paso, bool km) {
  // Rounds a non-negative value to the nearest hundred, halves up: 149 gives 100, 150 gives 200.
  auto redondeo = [](int x) { return (x + 50) / 100 * 100; };
  // Each multiple is rounded on its own, so a step of 150 gives 200, 300 and 500 rather than 200,
  // 400 and 600.
  const int a = redondeo(paso), b = redondeo(2 * paso), c = redondeo(3 * paso);
  const int pasos[7] = {-c, -b, -a, 0, a, b, c};
  std::array<double, 7> v{};
  // Hundredths become microseconds through 0.01, and kilometres take a further 0.3: 300 gives 3 us
  // or 0.9 km.
  for (int i = 0; i < 7; ++i) v[i] = km ? pasos[i] * 0.01 * 0.3 : pasos[i] * 0.01;
  return v;
}

}  // namespace

int Formato_Eje_Ecos(const Campos_Grafica& c) { return c.Clase == 9 ? c.Formato_Ecos & 3 : 0; }

std::optional<Rango_Ecos> Rango_Eje_Ecos(int clase, int formato, int rango, bool km) {
  const Fila_Ecos* f = Fila_De(clase, formato, rango);
  if (!f) return std::nullopt;
  return km ? Rango_Ecos{f->Rango_km, f->Primero_km} : Rango_Ecos{f->Rango_us, f->Primero_us};
}

Eje_Ecos Calcula_Eje_Ecos(const Campos_Grafica& c, bool km) {
  Eje_Ecos eje;
  const int formato = Formato_Eje_Ecos(c);
  // Layout 2 is handled before the table lookup, so its divisions and values are filled even when
  // the range index has no row.
  if (c.Clase == 9 && formato == 2) {
    const std::array<double, 7> v = Divisiones_Centradas(c.Paso_Ecos, km);
    eje.Valores.emplace();
    for (int i = 0; i < 7; ++i) {
      // The centre is always the bare text "0"; the other divisions take one decimal in kilometres
      // and none in microseconds.
      eje.Etiquetas[i] = i == 3 ? "0" : Formatear_Real(v[i], km ? 1 : 0);
      (*eje.Valores)[i] = float(v[i]);
    }
    if (const auto r = Rango_Eje_Ecos(9, 2, c.Rango, km)) eje.Texto_Rango = Con_Unidad(r->Rango, km);
    return eje;
  }
  const auto r = Rango_Eje_Ecos(c.Clase, formato, c.Rango, km);
  // Without a row, every label and the range text stay empty.
  if (!r) return eje;
  eje.Texto_Rango = Con_Unidad(r->Rango, km);
  // Kind 9 layout 0 in microseconds is not caught here and falls to the even divisions below.
  if (c.Clase == 9 && formato == 0 && km) {
    for (int i = 0; i < 7; ++i) eje.Etiquetas[i] = Textos_Km_9_0[c.Rango][i];
  } else if (c.Clase == 9 && formato == 1) {
    // Microsecond labels are n times 0.142857 of the range, close to a seventh: for 287 us, about
    // 41 per step.
    eje.Etiquetas[0] = "0";
    for (int n = 1; n < 7; ++n)
      eje.Etiquetas[n] = km ? std::to_string((n * Base_Km_9_1[c.Rango] + 5) / 10 * 3)
                            : Formatear_Real(n * (r->Rango * 0.142857), 0);
  } else {
    // Eight divisions across the range, the first value one division in.
    const double paso = r->Rango * 0.125;
    // With Tabla_6's first row (range 4, first -1.5) the step is 0.5, giving -1.5, -1, -0.5, 0,
    // 0.5, 1, 1.5; Tabla_9_0's first row gives -10.5 to 10.5 in steps of 3.5.
    eje.Etiquetas[0] = Real_A_Texto(r->Primero);
    for (int n = 1; n < 7; ++n) eje.Etiquetas[n] = Formatear_Real_Variable(r->Primero + n * paso, 0, 2);
  }
  return eje;
}
