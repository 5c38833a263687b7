// What the memory editor writes into a memory's record, without a window: the tuning (plan,
// channel, frequency and its limits, the tuning kind, the low-band bit), the measurement type
// with its default parameters, the parameter panels' lists and what their choices write, the
// level unit and the powering. The memories window's editor shows these choices and calls these
// writers; Lectura_Memoria.h reads back what they wrote.
//
// Parameter bytes are named Pn (byte n of Parametros); two-byte values are low byte first.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Datalogs_memos.h"

class TDatalogs_planes;

// ---- Tuning ----

// The frequencies a memory of the band may take, in kHz, both ends included.
struct Limites_Frecuencia {
  uint32_t Minimo, Maximo;
};
Limites_Frecuencia Limites_Banda(int banda);

// A typed frequency checked against the band's limits: its value in kHz (the MHz text read
// exactly, digits past the kHz cut) when accepted. A text that is empty or no number is
// Sin_Valor; the limit passed is the one the entry shows afterwards.
enum class Estado_Frecuencia { Aceptada, Sin_Valor, Mayor, Menor };
struct Frecuencia_Escrita {
  Estado_Frecuencia Estado;
  uint32_t kHz;  // the value when accepted, the limit passed when above or below
};
Frecuencia_Escrita Comprueba_Frecuencia(const std::string& texto, int banda);

// The low-band bit (Sintonia's bit 2) of a satellite memory by its powering code: set for 13V,
// 18V and 5V, for Auto below 11700000 kHz, clear for the rest.
bool Bit_Banda_Baja(int codigo_alimentacion, uint32_t frecuencia);
// Clears the bit, then sets it when the rule gives it for the memory's code and frequency.
void Poner_Banda_Baja(Tipo_Memoria& m);

// Plan `indice` of the plan chooser's list (the plans of the memory's band): a satellite plan
// counts after the store's terrestrial plans. The channel becomes the plan's first; the
// frequency stays.
void Escribe_Plan(Tipo_Memoria& m, const TDatalogs_planes* planes, int indice);
// Channel `canal` of the memory's plan: its frequency at 10 kHz, as the chooser shows it.
void Escribe_Canal(Tipo_Memoria& m, const TDatalogs_planes* planes, int canal);
// The channel of the memory's plan nearest to `mhz`, counting only channels less than 100 MHz
// away (whole MHz, cut); the first of equals; 0 when none is that near.
int Buscar_Canal(const Tipo_Memoria& m, const TDatalogs_planes* planes, int64_t mhz);
// The tuning switch. By frequency: the memory takes its plan channel's frequency (it keeps its
// own when the plan has no such channel). By channel: `mostrada`, the frequency shown so far in
// MHz, is cut to whole MHz; the memory takes that and the channel nearest to it.
void Sintoniza_Por_Frecuencia(Tipo_Memoria& m, const TDatalogs_planes* planes);
void Sintoniza_Por_Canal(Tipo_Memoria& m, const TDatalogs_planes* planes, const std::string& mostrada);

// ---- Measurement type ----

// The measurement chooser's items for the band: the analogue caption given, then "DVB-T" and
// "DVB-C" (terrestrial) or "DVB-S" and "DVB-S2" (satellite); none for FM radio.
std::vector<std::string> Medidas_Banda(int banda, const std::string& analogico);
// Item `item` of that list for the memory's band, with the type's default parameters (-1: none
// chosen, which only sets the screen). A satellite memory also has its measurement flags and
// reserved byte cleared.
void Escribe_Medida(Tipo_Memoria& m, int item);

// ---- Parameter panels ----

enum class Clase_Lista {
  Ancho_Banda,  // "5.0 MHz"...: P1 = MHz x 2, "Auto" 0
  Simbolos,     // kBd, two bytes; "Auto" 0
  Audio,        // kHz, two bytes; NICAM A 256, NICAM B 512
  Indice,       // the item's position
};

struct Lista_Parametro {
  const char* Nombre;  // the list control's name
  Clase_Lista Clase;
  int Byte;  // Pn of its value (the low byte of a two-byte value)
  std::vector<std::string> Items;
  int Otro = -1;  // position of the item that takes a value outside the list ("Other")
};

// A measurement type's panel and its lists, in the order of the type's parameter rows.
struct Panel_Parametros {
  int Tipo;
  const char* Nombre;
  std::vector<Lista_Parametro> Listas;
};
const std::vector<Panel_Parametros>& Paneles_Parametros();
// The panel of a type; null for a type without one (the analyser, FM radio, the meter's own).
const Panel_Parametros* Panel_Tipo(int tipo);

// The item to preselect for a parameter row's value text, among the list's current item texts:
// the first equal item (for a bandwidth list, the first of equal number, "Auto" with "Auto").
// With none equal, a list with an "Other" item gets `otro` + "(" + value + ")" there, put in
// `texto_otro`, and that position; any other list its first item.
int Busca_IndiceCombo(const Lista_Parametro& lista, const std::vector<std::string>& items,
                      const std::string& valor, const std::string& otro, std::string* texto_otro);

// What a list stands on: its position (-1 none) and that item's text.
struct Eleccion_Lista {
  int Posicion = -1;
  std::string Texto;
};
// Writes the panel's lists into the memory. A list without a choice, or whose item holds no
// number where one is read, leaves its bytes as they were.
void Escribe_Parametros(Tipo_Memoria& m, const Panel_Parametros& panel, const std::vector<Eleccion_Lista>& listas);

// The value inside the parentheses of an "Other(...)" item; empty when there are none.
std::string Valor_Otro(const std::string& item);
// The symbol rates a type's entry accepts, in kBd (DVB-C, DVB-S, DVB-S2), and the audio carriers
// in kHz; a type without an entry has none.
std::optional<Limites_Frecuencia> Limites_Simbolos(int tipo);
constexpr Limites_Frecuencia Limites_Audio{4000, 9000};
bool Revisa_SymbolRate(int tipo, int64_t kbd);
bool Revisa_Audio(int64_t khz);
// A typed symbol rate: digits only, blanks around dropped; no value for anything else.
std::optional<int64_t> Lee_Simbolos(const std::string& texto);
// A typed MHz value in kHz, read exactly and cut; blanks around dropped; no value when it is no
// number.
std::optional<int64_t> Lee_MHz(const std::string& texto);

// ---- Level unit and powering ----

// The unit list's position for the memory (-1 for the code the list does not hold), and its
// writer: Parametros_Medida's bits 0-1, the other bits kept.
int Posicion_Unidades(const Tipo_Memoria& m);
void Escribe_Unidades(Tipo_Memoria& m, int posicion);

// What the powering lists stand on, as positions (-1: no item shows the memory's value). The
// LNB list is the band's: the satellite list's position is the powering code; the terrestrial
// list (terrestrial and FM memories) holds codes 0 to 3 and, at position 4, code 7 ("5V").
struct Alimentacion_Elegida {
  int LNB = -1, Preamplificador = -1, Burst = -1, DiSEqC = -1;
  bool operator==(const Alimentacion_Elegida&) const = default;
};
Alimentacion_Elegida Alimentacion_Mostrada(const Tipo_Memoria& m);
int Codigo_Alimentacion(int banda, int posicion);
// Writes the choices: powering code (bits 3-5), burst (bit 6) and, for a satellite memory, the
// low-band bit by its rule and the DiSEqC byte at its place; the preamplifier in
// Parametros_Medida's bit 5. A list at -1 leaves its value as it was.
void Escribe_Alimentacion(Tipo_Memoria& m, const Alimentacion_Elegida& e);
