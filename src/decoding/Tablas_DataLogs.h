// The tables that describe a data-log channel's measurement type and the fixed texts its
// decoders print. The numbers and fixed texts are constants; the words that depend on the
// interface language form one vocabulary, filled by the language lookup and refreshed by each
// new data-log window.
//
// A type code is bits 0-6 of the type byte; bit 7 adds the optical power. Codes 4, 8, 17 and 22
// name nothing, and a code above 28 has no row: both give no values, no words, no parameters
// and the name " ".
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr int Num_Tipos_Medida = 29;

// Values a channel of the type shows before the optical and LCN extras.
inline constexpr std::array<int, Num_Tipos_Medida> Medidas_Por_Tipo{
    3, 5, 4, 5, 0, 2, 1, 5, 0, 2, 2, 4, 4, 4, 5, 5, 5, 0, 6, 6, 5, 4, 0, 10, 3, 3, 1, 6, 7};
// Words the type takes in an outlet block before the extras. The tilt entry (180) is what the
// type table says; the store knows the true size of each channel, which is what the word walk
// uses.
inline constexpr std::array<int, Num_Tipos_Medida> Palabras_Por_Tipo{
    3, 4, 4, 4, 0, 2, 1, 4, 0, 2, 2, 4, 4, 4, 4, 4, 5, 0, 6, 6, 6, 16, 0, 20, 3, 3, 180, 7, 7};
// Configuration rows the parameter list shows; one more (the wavelength) with bit 7.
inline constexpr std::array<int, Num_Tipos_Medida> Parametros_Por_Tipo{
    2, 5, 4, 3, 0, 1, 0, 2, 0, 1, 1, 2, 4, 1, 3, 5, 2, 0, 5, 5, 5, 2, 0, 4, 2, 2, 4, 5, 5};

// The three tables above by code; 0 for a code without a row.
int Medidas_Tipo(int codigo);
int Palabras_Tipo(int codigo);
int Parametros_Tipo(int codigo);

// Optical wavelengths in nanometres, European and North-American sets.
inline constexpr std::array<std::string_view, 4> Longitudes_Onda{"1310", "1490", "1550", "1530"};
inline constexpr std::array<std::string_view, 9> Longitudes_Onda_USA{
    "1310", "1470", "1490", "1510", "1530", "1550", "1570", "1590", "1610"};
// The set in force for the region flag.
std::span<const std::string_view> Longitudes_Onda_Actual(bool zona_usa);

// DVB-S2 / 8-PSK modulation and code rate.
inline constexpr std::array<std::string_view, 11> Textos_Modulacion_S2{
    "8-PSK 2/3",  "8-PSK 5/6", "8-PSK 8/9", "8-PSK 3/4-I", "8-PSK 3/4-II", "QPSK 1/2",
    "QPSK 3/4",   "QPSK 2/3",  "QPSK 5/6",  "QPSK 7/8",    "Auto"};
// A two-state setting, "ON" first (the reverse of the shared Textos_OFF_ON).
inline constexpr std::array<std::string_view, 2> Textos_ON_OFF{"ON", "OFF"};

// The text of a stored code, or "-" for a code its table does not hold.
std::string Texto_Codigo(std::span<const std::string_view> tabla, int codigo);

// The verdict pictures that the per-outlet exports and the printed report load for the verdicts
// 0, 1 and 2, in the program's folder.
std::string Fichero_Medida_OK();
std::string Fichero_Medida_KO();
std::string Fichero_Medida_WARNING();

// ---- The measured values of each type ----------------------------------------------------------

// Which word of the channel is the partner word of a value.
constexpr int Pareja_Cero = -1;       // the partner word is 0
constexpr int Pareja_BCH_DVBS2 = -2;  // -1 when words 2 and 3 are both 0, else 0
// Unit of a value: the selected level unit's name, or a fixed text.
constexpr std::string_view Unidad_Nivel = "";

struct Valor_Tipo {
  int Clase;    // decoder kind
  int Palabra;  // word of the channel that is decoded
  int Pareja;   // word index of the partner word, or Pareja_Cero / Pareja_BCH_DVBS2
  std::string_view Unidad;
};

// The measured values of a type, by position (Clases_Valores_Tipo with each value's word,
// partner and unit). Types 21, 23 and 26 follow rules of their own and have no rows here.
std::span<const Valor_Tipo> Valores_Tipo(int codigo);

// ---- The words of the interface language ------------------------------------------------------

// Words looked up in the language file, with the tables built from them. A default-made
// vocabulary holds the English words, which is what the lookup gives without a language file.
struct Tipo_Vocabulario_DataLogs {
  std::string Texto_Nivel = "Level";
  std::string Texto_Potencia = "Power";
  std::string Texto_Portadora_Sonido = "Audio carr";
  std::string Texto_Num_Portadoras = "Carrier num";
  std::string Texto_Intervalo_Guarda = "Guard Intrv";
  std::string Texto_Inversion_Espectro = "Spect. Invr";
  std::string Texto_Velocidad_Simbolo = "Symbol Rate";
  std::string Texto_Modulacion = "Modulation";
  std::string Texto_Estandar = "Standard";
  std::string Texto_Analogico_Terrestre = "Analog Terrestrial";
  std::string Texto_Analogico_Satelite = "Analog Satellite";
  std::string Texto_Potencia_Optica = "Optical Power";
  std::string Texto_Atenuacion_Optica = "Optical attenuation";
  std::string Texto_Atenuacion = "Attenuation";

  // Filled from the words above.
  std::array<std::string, Num_Tipos_Medida> Nombres_Tipos_Medida;
  std::array<std::vector<std::string>, Num_Tipos_Medida> Nombres_Valores_Tipo;
  std::array<std::vector<std::string>, Num_Tipos_Medida> Nombres_Parametros;

  Tipo_Vocabulario_DataLogs() { Rellenar_Tablas(); }
  // Builds the three tables from the words.
  void Rellenar_Tablas();

  // The type's name; " " for a code without a row.
  const std::string& Nombre_Tipo(int codigo) const;
  // Name of measured value `posicion` of the type; empty when it has none.
  std::string Nombre_Valor(int codigo, int posicion) const;
  // Name of configuration row `indice` of the type; empty when it has none.
  std::string Nombre_Parametro(int codigo, int indice) const;
};

// The program's vocabulary: English until a data-log window looks its words up.
extern Tipo_Vocabulario_DataLogs Vocabulario_DataLogs;

// Looks every word up in the current language ("Idioma.ini", Codigo_Idioma) and rebuilds the
// tables of Vocabulario_DataLogs. Each new data-log window calls it.
void Rellenar_Vocabulario_DataLogs();
