// The threshold bars of the limit editors, without a window.
//
// Beside the edits of every measurement of a profile the editors draw a vertical bar 200 pixel
// rows high whose coloured zones show which values pass, warn or fail, with a black marker at
// each limit. Row 0 is the top and holds `Maximo`, row 200 the bottom and holds `Minimo`. Values
// are in the unit of the limit tables: tenths of a dB (ratios) or of a dBµV (levels and powers,
// whatever unit the edits show), hundredths for HUM, and a BER code (Codigo_BER.h) on the BER
// bars, where `Maximo` is the worst BER and `Minimo` the best.
//
// Each editor keeps one record per bar and profile (its arrays Barra_<Meas>[4]); the operations
// here change a record and say what the bar's widget must show:
//
//   Tipo_Barra_Tres r{};
//   Cargar_Barra_Tres(r, 430, 350, 10, 520);     // OK 43.0 dB, KO 35.0 dB on the C/N bar
//   Zonas_Barra(r, Clase_Barra::Tres);           // Verde, Amarillo, Rojo from the two Tops
//   Cambio_Marca c = Actualizar_Barra_Tres(r, 1, y);   // marker 1 dragged by y rows
//   // c.Texto: the OK edit's new text; the edit then stands at r.Top_Marca1 + 2
//
// The arithmetic is that of the editors' 80-bit extended reals: `Escala` is (Maximo − Minimo)
// times the double nearest 0.005 (a hair above it) worked out in `long double`, and a row is
// truncated toward zero, never rounded, so that on the bar 10..520 the value 265 lands on row 99
// and `Minimo` on row 199. The three-zone record keeps `Escala` extended, the five-zone record
// rounds it to a double (there −200..1300 gives exactly 7.5 and `Minimo` lands on row 200).
// Typed texts are read exactly (Entrada_Barras.h).
#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the bar rows assume the 80-bit extended long double of x86-64");

// The kinds of bar, and how an edit beside each shows its values.
enum class Clase_Barra {
  Tres,            // three zones, green on top, linear: C/N, S/N, MER, link margin, CTB, CSO
  Tres_BER,        // three zones, red on top, logarithmic: the BER bars (values are BER codes)
  Tres_HUM,        // three zones, red on top, linear: HUM (hundredths, shown as percent)
  Cinco_Nivel,     // five zones: levels and powers, shown in the selected level unit
  Cinco_Relacion,  // five zones: V/A, shown in dB whatever the level unit
};
inline bool Es_Cinco(Clase_Barra c) { return c == Clase_Barra::Cinco_Nivel || c == Clase_Barra::Cinco_Relacion; }
// The kind a saver gives Modificar_Texto for an edit of this bar: 0 five-zone, 1 three-zone.
inline int Tipo_Modificar(Clase_Barra c) { return Es_Cinco(c) ? 0 : 1; }

// One three-zone bar of one profile. Marker 1 holds the OK limit, marker 2 the KO limit: on a
// linear bar marker 1 is the upper one, on a BER or HUM bar the lower one.
struct Tipo_Barra_Tres {
  int32_t Minimo;
  int32_t Maximo;
  long double Escala;   // value per row; on BER bars decades of BER per row
  int32_t Top_Marca1;
  int32_t Top_Marca2;
  double Valor_Marca1;  // OK
  double Valor_Marca2;  // KO
};

// One five-zone bar of one profile; markers 1 to 4 from the top: KO_MAX, OK_MAX, OK_MIN, KO_MIN.
struct Tipo_Barra_Cinco {
  int32_t Minimo;
  int32_t Maximo;
  double Escala;
  int32_t Top_Marca1;
  int32_t Top_Marca2;
  int32_t Top_Marca3;
  int32_t Top_Marca4;
  double Valor_Marca1;  // KO_MAX
  double Valor_Marca2;  // OK_MAX
  double Valor_Marca3;  // OK_MIN
  double Valor_Marca4;  // KO_MIN
};

// The Top and value fields of marker k (1..2 or 1..4).
int32_t& Top_Marca(Tipo_Barra_Tres& r, int k);
int32_t& Top_Marca(Tipo_Barra_Cinco& r, int k);
double& Valor_Marca(Tipo_Barra_Tres& r, int k);
double& Valor_Marca(Tipo_Barra_Cinco& r, int k);
int32_t Top_Marca(const Tipo_Barra_Tres& r, int k);
int32_t Top_Marca(const Tipo_Barra_Cinco& r, int k);
double Valor_Marca(const Tipo_Barra_Tres& r, int k);
double Valor_Marca(const Tipo_Barra_Cinco& r, int k);

// The BER that a code stands for: 350 is 0.005, 590 9E-5, the two-digit 35 5E-4. A code whose
// mantissa is 0 (30) stands for 0.
double A_Decimales(int32_t codigo);

// ---- Loading a record from limit values ----
// Each loader overwrites the whole record. Nothing is clamped: a value outside Minimo..Maximo
// puts its marker off the bar's rows. After a load each edit stands at its marker's Top.

void Cargar_Barra_Tres(Tipo_Barra_Tres& r, int32_t ok, int32_t ko, int32_t minimo, int32_t maximo);
// The red-on-top bars: logarithmic on the BER (a code of mantissa 0 lands on the best end, row
// 200), linear for HUM.
void Cargar_Barra_Tres_BER(Tipo_Barra_Tres& r, int32_t ok, int32_t ko, int32_t minimo, int32_t maximo, bool hum);
// The loader of a three-zone bar's class (Tres, Tres_BER or Tres_HUM).
void Cargar_Barra(Tipo_Barra_Tres& r, Clase_Barra clase, int32_t ok, int32_t ko, int32_t minimo, int32_t maximo);
void Cargar_Barra_Cinco(Tipo_Barra_Cinco& r, int32_t ko_max, int32_t ok_max, int32_t ok_min, int32_t ko_min,
                        int32_t minimo, int32_t maximo);

// The row of a value on a loaded bar, as the loaders and the typed limits place it.
int32_t Fila_Lineal(const Tipo_Barra_Tres& r, long double valor);
int32_t Fila_Lineal(const Tipo_Barra_Cinco& r, long double valor);
int32_t Fila_BER(const Tipo_Barra_Tres& r, int32_t codigo);

// ---- What the bar's widget shows ----

// A rectangle in the bar's pixels (the bar is 37 wide and 202 high with a one-pixel bevel).
struct Rectangulo {
  int Left, Top, Width, Height;
};
// A zone or a marker whose Height is 0 or less is not drawn.
inline bool Se_Dibuja(const Rectangulo& r) { return r.Width > 0 && r.Height > 0; }

enum class Color_Zona { Verde, Amarillo, Rojo };  // lime, yellow, red
struct Zona_Barra {
  std::string_view Nombre;  // "Verde", "Amarillo1"...: with "_<Meas>" and the profile suffix, the zone's name
  Color_Zona Color;
  Rectangulo Area;
};

// The zones from the markers' Tops, from the top down: Verde, Amarillo, Rojo on a linear three-zone
// bar, Rojo, Amarillo, Verde on a BER or HUM bar; Rojo1, Amarillo1, Verde, Amarillo2, Rojo2 on a
// five-zone bar. The top zone keeps its Top at row 2. Zones overlap or vanish when markers are out
// of order; nothing is clamped.
std::array<Zona_Barra, 3> Zonas_Barra(const Tipo_Barra_Tres& r, Clase_Barra clase);
std::array<Zona_Barra, 5> Zonas_Barra(const Tipo_Barra_Cinco& r);

// Marker k: black, 40 wide and 3 high at its Top, at Left 0 (markers 3 and 4 of a five-zone bar at
// Left −3); the bar clips it to its own width.
Rectangulo Area_Marca(const Tipo_Barra_Tres& r, int k);
Rectangulo Area_Marca(const Tipo_Barra_Cinco& r, int k);
// The names of marker k: "marca1", "marca2" on three-zone bars, "marca1".."marca4" with the tail
// "_KO_MAX", "_OK_MAX", "_OK_MIN", "_KO_MIN" on five-zone bars; the limit of its edit ("OK", "KO",
// "KO_MAX"...). Marker k's full name is Nombre_Marca + "_<Meas>" + Cola_Marca + suffix, its
// edit's "Edit_<Meas>_" + Limite_Marca + suffix.
std::string_view Nombre_Marca(int k);
std::string_view Cola_Marca(Clase_Barra clase, int k);
std::string_view Limite_Marca(Clase_Barra clase, int k);
inline int Numero_Marcas(Clase_Barra clase) { return Es_Cinco(clase) ? 4 : 2; }

// ---- Moving a marker ----

// What an update did to marker k. After a drag or a typed limit the marker's edit stands at the
// marker's Top + 2.
struct Cambio_Marca {
  bool Movida = true;                // false: record, marker and zones are as they were
  bool Al_Frente = false;            // the marker is raised above the bar's other markers
  std::optional<std::string> Texto;  // the edit's new text; none: the edit keeps its text
};

// A drag step: marker k's pointer at row y of the marker's own top edge (negative above it). The
// marker takes row Top + y, stopping at its neighbour and at the bar's ends, and its edit shows
// the value of that row.
//  - Three-zone: a marker stopped at its neighbour keeps the value of its own row (35.2 beside a
//    KO showing 35.0); rows 0 and 200 are the ends.
//  - BER and HUM: the same stops with red on top; the edit shows the BER of the row ("5.3E-3",
//    whose code the record keeps) or the HUM percentage.
//  - Five-zone: a marker stopped at its neighbour takes the neighbour's value; KO_MAX moved to row
//    1 goes to row 0 with `Maximo`; the text is in the level unit (`offset` is Offset_Unidades of
//    the unit shown; ignored for Cinco_Relacion).
Cambio_Marca Actualizar_Barra_Tres(Tipo_Barra_Tres& r, int k, int y);
Cambio_Marca Actualizar_Barra_Tres_BER(Tipo_Barra_Tres& r, int k, int y, bool hum);
Cambio_Marca Actualizar_Barra_Cinco(Tipo_Barra_Cinco& r, int k, int y, Clase_Barra clase, double offset);

// A typed limit, as a value in the bar's unit: kept in order with its neighbour (taking the
// neighbour's value) and inside the bar (taking the end's value), the marker and the zones follow.
//  - Five-zone: any value (a level in dBm keeps its half tenths: −61.3 dBm is 474.5); the edit
//    shows the result with one decimal in the unit.
//  - Three-zone linear: the edit shows the result with one decimal.
//  - BER and HUM: the values are weighed as BERs (HUM as numbers); a value beyond the top goes to
//    row 2, beyond the bottom to row 200; the edit shows the value it was given only when it was
//    replaced, and keeps its text otherwise.
Cambio_Marca Actualizar_Barra_Cinco_Numero(Tipo_Barra_Cinco& r, int k, double valor, Clase_Barra clase,
                                           double offset);
Cambio_Marca Actualizar_Barra_Tres_Numero(Tipo_Barra_Tres& r, int32_t valor, int k);
Cambio_Marca Actualizar_Barra_Tres_BER_Numero(Tipo_Barra_Tres& r, int32_t valor, int k, bool hum);

// ---- Limits that bars of different pages share ----

// Bar `hacia` takes the markers' rows and values of `desde`, a bar of the same range, as they
// stand: nothing is checked or clamped, and its own range and scale stay.
void Copiar_Marcas(Tipo_Barra_Cinco& hacia, const Tipo_Barra_Cinco& desde);
void Copiar_Marcas(Tipo_Barra_Tres& hacia, const Tipo_Barra_Tres& desde);

// The text an edit shows for marker k's value: one decimal (levels in the unit of `offset`, HUM
// in percent), BER codes as "5.0E-3". A level halfway between two texts (a whole tenth of a dBµV
// in dBm) shows the upper one when above 0 and the lower one otherwise, so that saving the text
// gives the same tenths again: 75.0 dBµV is "-33.7" dBm, 0 is "-108.8".
std::string Texto_Valor(const Tipo_Barra_Tres& r, Clase_Barra clase, int k);
std::string Texto_Valor(const Tipo_Barra_Cinco& r, Clase_Barra clase, int k, double offset);
