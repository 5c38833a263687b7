/*
 * Resolves a data-log channel's type code to its value counts, value rows and display words. The
 * count tables and value rows are constants looked up by code, where a code outside 0-28 gives 0,
 * an empty span or " ". The words live in one global vocabulary whose three name arrays
 * Rellenar_Tablas rebuilds from its language-dependent texts. Rellenar_Vocabulario_DataLogs first
 * overwrites those texts through the language lookup and only then rebuilds, so the arrays follow
 * the words last set. Several codes share one row set or name list, so editing a shared one
 * changes every code that uses it.
 */
#include "Tablas_DataLogs.h"

#include "Carpetas.h"
#include "Idioma.h"

namespace {

// Checks the range before indexing: code 28 reads the last entry, while code 29 or -1 gives 0,
// which callers take as a type with no values, words or parameters.
int De_Tabla(const std::array<int, Num_Tipos_Medida>& tabla, int codigo) {
  return codigo >= 0 && codigo < Num_Tipos_Medida ? tabla[codigo] : 0;
}

// Sin_Unidad is a single space so that it stays distinct from Unidad_Nivel, which stands for the
// selected level unit.
constexpr std::string_view dB = "dB", Sin_Unidad = " ";
constexpr int Z = Pareja_Cero;

// Each row is {decoder kind, word, partner, unit}, and its place in the array is the value's
// position, the same position Nombres_Valores_Tipo names. For example, row 1 here decodes word 1
// as kind 1 in dB, which is the "C/N" of type 0.
constexpr Valor_Tipo Valores_0[] = {{0, 0, Z, Unidad_Nivel}, {1, 1, Z, dB}, {2, 2, Z, dB}};
// Codes 1 and 20 share these rows. CBER (kind 12) and VBER (kind 14) both decode word 2, so five
// values come from four words, matching Medidas_Por_Tipo 5 and Palabras_Por_Tipo 4.
constexpr Valor_Tipo Valores_1[] = {{10, 0, 2, Unidad_Nivel}, {11, 1, 2, dB}, {12, 2, 2, Sin_Unidad},
                                    {13, 3, 2, dB}, {14, 2, 2, Sin_Unidad}};
constexpr Valor_Tipo Valores_2[] = {{15, 0, 2, Unidad_Nivel}, {16, 1, 2, dB}, {17, 2, 2, Sin_Unidad},
                                    {18, 3, 2, dB}};
constexpr Valor_Tipo Valores_3[] = {{5, 0, 2, Unidad_Nivel}, {6, 1, 2, dB}, {7, 2, 2, Sin_Unidad},
                                    {8, 3, 2, dB}, {9, 2, 2, Sin_Unidad}};
constexpr Valor_Tipo Valores_5[] = {{19, 0, Z, Unidad_Nivel}, {20, 1, Z, dB}};
constexpr Valor_Tipo Valores_6[] = {{21, 0, Z, Unidad_Nivel}};
// The fifth value, BCHBER, reads word 2 again with the partner rule Pareja_BCH_DVBS2. LM and MER
// each take the other of words 2 and 3 as their partner.
constexpr Valor_Tipo Valores_7[] = {{22, 0, Z, Unidad_Nivel}, {23, 1, Z, dB}, {24, 2, 3, dB},
                                    {26, 3, 2, dB}, {25, 2, Pareja_BCH_DVBS2, Sin_Unidad}};
constexpr Valor_Tipo Valores_9[] = {{3, 0, Z, Unidad_Nivel}, {4, 1, Z, dB}};
constexpr Valor_Tipo Valores_10[] = {{5, 0, Z, Unidad_Nivel}, {6, 1, Z, dB}};
// The same rows as Valores_0 plus "C/N L" from word 3.
constexpr Valor_Tipo Valores_11[] = {{0, 0, Z, Unidad_Nivel}, {1, 1, Z, dB}, {2, 2, Z, dB},
                                     {27, 3, Z, dB}};
constexpr Valor_Tipo Valores_12[] = {{32, 0, 2, Unidad_Nivel}, {33, 1, 2, dB}, {34, 2, 2, dB},
                                     {35, 3, 2, Sin_Unidad}};
constexpr Valor_Tipo Valores_13[] = {{28, 0, Z, Unidad_Nivel}, {29, 1, Z, dB}, {30, 2, 3, dB},
                                     {31, 3, 2, Sin_Unidad}};
constexpr Valor_Tipo Valores_15[] = {{215, 0, 2, Unidad_Nivel}, {216, 1, 2, dB},
                                     {217, 2, 2, Sin_Unidad}, {218, 3, 2, dB},
                                     {219, 2, 2, Sin_Unidad}};
// The field-strength value at word 4 carries its own fixed unit instead of the level unit, which
// is why this type takes 5 words.
constexpr Valor_Tipo Valores_16[] = {{0, 0, Z, Unidad_Nivel}, {1, 1, Z, dB}, {2, 2, Z, dB},
                                     {27, 3, Z, dB}, {41, 4, Z, "dBuV/m"}};
constexpr Valor_Tipo Valores_18[] = {{43, 0, 2, Unidad_Nivel}, {44, 1, 2, dB}, {45, 2, 2, dB},
                                     {46, 3, 2, dB}, {47, 4, 2, Sin_Unidad}, {48, 5, 2, Sin_Unidad}};
// The CSO value (kind 51) is at word 1 and the CTB value (kind 50) at word 2, in the order of the
// names {N, "CSO", "CTB"}.
constexpr Valor_Tipo Valores_24[] = {{0, 0, Z, Unidad_Nivel}, {51, 1, Z, dB}, {50, 2, Z, "dBc"}};
constexpr Valor_Tipo Valores_25[] = {{0, 0, Z, Unidad_Nivel}, {52, 1, Z, "%"}, {2, 2, Z, dB}};
// Valores_27 repeats Valores_1 and Valores_28 repeats Valores_18, each with a cell ID value (kind
// 315) added from word 6. This matches the extra name in dvbt_celda and dvbt2_celda.
constexpr Valor_Tipo Valores_27[] = {{10, 0, 2, Unidad_Nivel}, {11, 1, 2, dB}, {12, 2, 2, Sin_Unidad},
                                     {13, 3, 2, dB}, {14, 2, 2, Sin_Unidad}, {315, 6, 2, Sin_Unidad}};
constexpr Valor_Tipo Valores_28[] = {{43, 0, 2, Unidad_Nivel}, {44, 1, 2, dB}, {45, 2, 2, dB},
                                     {46, 3, 2, dB}, {47, 4, 2, Sin_Unidad}, {48, 5, 2, Sin_Unidad},
                                     {315, 6, 2, Sin_Unidad}};

}  // namespace

// All three lookups share De_Tabla's range check.
int Medidas_Tipo(int codigo) { return De_Tabla(Medidas_Por_Tipo, codigo); }
int Palabras_Tipo(int codigo) { return De_Tabla(Palabras_Por_Tipo, codigo); }
int Parametros_Tipo(int codigo) { return De_Tabla(Parametros_Por_Tipo, codigo); }

// The span points at a constexpr array with static storage, so a caller may keep it.
std::span<const std::string_view> Longitudes_Onda_Actual(bool zona_usa) {
  if (zona_usa) return Longitudes_Onda_USA;
  return Longitudes_Onda;
}

// Gives "-" for a negative code or one past the end. For example, code 2 of Textos_ON_OFF gives
// "-".
std::string Texto_Codigo(std::span<const std::string_view> tabla, int codigo) {
  if (codigo < 0 || static_cast<size_t>(codigo) >= tabla.size()) return "-";
  return std::string(tabla[codigo]);
}

// Each call builds the path again through Fichero_Program; nothing is cached here.
std::string Fichero_Medida_OK() { return Fichero_Programa("Medida_OK.BMP"); }
std::string Fichero_Medida_KO() { return Fichero_Programa("Medida_KO.BMP"); }
std::string Fichero_Medida_WARNING() { return Fichero_Programa("Medida_WARNING.BMP"); }

// Codes 1 and 20, 3 and 14, and 18 and 19 share row sets. Codes 4, 8, 17 and 22, the specially
// handled 21, 23 and 26, and any code above 28 fall to the empty span.
std::span<const Valor_Tipo> Valores_Tipo(int codigo) {
  switch (codigo) {
    case 0: return Valores_0;
    case 1: case 20: return Valores_1;
    case 2: return Valores_2;
    case 3: case 14: return Valores_3;
    case 5: return Valores_5;
    case 6: return Valores_6;
    case 7: return Valores_7;
    case 9: return Valores_9;
    case 10: return Valores_10;
    case 11: return Valores_11;
    case 12: return Valores_12;
    case 13: return Valores_13;
    case 15: return Valores_15;
    case 16: return Valores_16;
    case 18: case 19: return Valores_18;
    case 24: return Valores_24;
    case 25: return Valores_25;
    case 27: return Valores_27;
    case 28: return Valores_28;
    default: return {};
  }
}

// ---- Vocabulary ---------------------------------------------------------------------------------

Tipo_Vocabulario_DataLogs Vocabulario_DataLogs;

// The words are read when this runs and copied into the arrays, so a word changed later shows only
// after another call. Each list below has 29 entries, one per type code in order, and reordering
// one shifts every later code.
void Tipo_Vocabulario_DataLogs::Rellenar_Tablas() {
  const std::string& N = Texto_Nivel;
  const std::string& P = Texto_Potencia;
  const std::string& AT = Texto_Analogico_Terrestre;
  // The " " entries (codes 4, 8, 17, 22) equal the text Nombre_Tipo gives for a code without a
  // row.
  Nombres_Tipos_Medida = {AT,
                          "DVBT",
                          "DVBC",
                          "DVBS",
                          " ",
                          Texto_Analogico_Satelite,
                          "Radio FM",
                          "DVB-S2",
                          " ",
                          "Digital",
                          "Digital",
                          AT,
                          "8-PSK",
                          "ATSC",
                          "DSS",
                          "QAM",
                          AT,
                          " ",
                          "DVBT2",
                          "DVBT2",
                          "DVBT",
                          Texto_Atenuacion_Optica,
                          " ",
                          Texto_Atenuacion,
                          AT,
                          AT,
                          "Tilt",
                          "DVBT",
                          "DVBT2"};

  // The celda copies append the cell ID name as position 5 (DVB-T) and position 6 (DVB-T2), the
  // positions of kind 315 in Valores_27 and Valores_28.
  const std::vector<std::string> dvbt{P, "C/N", "CBER", "MER", "VBER"};
  const std::vector<std::string> dvbs{P, "C/N", "CBER", "MER", "VBER"};
  const std::vector<std::string> dvbt2{P, "C/N", "LM", "MER", "LDPCBER", "BCHBER"};
  std::vector<std::string> dvbt_celda = dvbt, dvbt2_celda = dvbt2;
  dvbt_celda.push_back("cell ID");
  dvbt2_celda.push_back("Cell ID");
  // Each list has as many names as Medidas_Por_Tipo gives for its code, for example 4 for code 2
  // and 1 for code 26. The exceptions are codes 21 and 23, whose names come per wavelength or per
  // frequency point instead.
  Nombres_Valores_Tipo = {std::vector<std::string>{N, "C/N", "V/A"},
                          dvbt,
                          {P, "C/N", "CBER", "MER"},
                          dvbs,
                          {},
                          {N, "C/N"},
                          {N},
                          {P, "C/N", "LM", "MER", "BCHBER"},
                          {},
                          {P, "C/N"},
                          {P, "C/N"},
                          {N, "C/N", "V/A", "C/N L"},
                          {P, "C/N", "SNR", "BER"},
                          {P, "C/N", "SNR", "BER"},
                          dvbs,
                          {P, "C/N", "PreBER", "MER", "PostBER"},
                          {N, "C/N", "V/A", "C/N L", "E"},
                          {},
                          dvbt2,
                          dvbt2,
                          dvbt,
                          {},  // optical attenuation: one value per wavelength
                          {},
                          {},  // attenuation: one value per frequency point
                          {N, "CSO", "CTB"},
                          {N, "HUM", "VA"},
                          {"Tilt"},
                          dvbt_celda,
                          dvbt2_celda};

  // Each list's length matches Parametros_Por_Tipo: terrestre has 5 rows, used by codes 1, 18, 19,
  // 20, 27 and 28. The quoted texts such as "N. Freq" are fixed and do not change with the
  // language.
  const std::string bw = "BW (MHz)";
  const std::vector<std::string> analogico{bw, Texto_Portadora_Sonido};
  const std::vector<std::string> terrestre{bw, Texto_Num_Portadoras, Texto_Intervalo_Guarda,
                                           Texto_Inversion_Espectro, "Offset"};
  const std::vector<std::string> satelite{bw, Texto_Velocidad_Simbolo, "Code Rate"};
  const std::vector<std::string> solo_bw{bw};
  Nombres_Parametros = {analogico,
                        terrestre,
                        {bw, Texto_Velocidad_Simbolo, Texto_Inversion_Espectro, Texto_Modulacion},
                        satelite,
                        {},
                        analogico,
                        {},
                        {bw, Texto_Velocidad_Simbolo},
                        {},
                        solo_bw,
                        solo_bw,
                        analogico,
                        {bw, Texto_Velocidad_Simbolo, Texto_Modulacion, "Sincro"},
                        solo_bw,
                        satelite,
                        {bw, Texto_Velocidad_Simbolo, Texto_Inversion_Espectro, Texto_Modulacion,
                         Texto_Estandar},
                        analogico,
                        {},
                        terrestre,
                        terrestre,
                        terrestre,
                        {"Modulacion", "Lambda"},
                        {},
                        {"N. Freq", "Nivel Ref.", "Modo", "dB/div"},
                        analogico,
                        analogico,
                        {"N. Freq", "Nivel Ref."},
                        terrestre,
                        terrestre};
}

// The static sin_tipo lets a bad code still return a reference that outlives the call.
const std::string& Tipo_Vocabulario_DataLogs::Nombre_Tipo(int codigo) const {
  static const std::string sin_tipo = " ";
  return codigo >= 0 && codigo < Num_Tipos_Medida ? Nombres_Tipos_Medida[codigo] : sin_tipo;
}

namespace {
// Returns a copy. The result is empty for a code outside the table, an index past the row, or a
// type whose row is empty.
std::string Entrada(const std::array<std::vector<std::string>, Num_Tipos_Medida>& tabla, int codigo,
                    int i) {
  if (codigo < 0 || codigo >= Num_Tipos_Medida) return {};
  const std::vector<std::string>& fila = tabla[codigo];
  return i >= 0 && static_cast<size_t>(i) < fila.size() ? fila[i] : std::string();
}
}  // namespace

std::string Tipo_Vocabulario_DataLogs::Nombre_Valor(int codigo, int posicion) const {
  return Entrada(Nombres_Valores_Tipo, codigo, posicion);
}

std::string Tipo_Vocabulario_DataLogs::Nombre_Parametro(int codigo, int indice) const {
  return Entrada(Nombres_Parametros, codigo, indice);
}

// The words must be set before Rellenar_Tablas; without that last call the name arrays would keep
// the previous language. Each word passes its Spanish and English forms to Texto_Idioma.
void Rellenar_Vocabulario_DataLogs() {
  Tipo_Vocabulario_DataLogs& v = Vocabulario_DataLogs;
  v.Texto_Nivel = Texto_Idioma("Nivel", "Level");
  v.Texto_Potencia = Texto_Idioma("Potencia", "Power");
  v.Texto_Portadora_Sonido = Texto_Idioma("Port. Sonido", "Audio carr");
  v.Texto_Num_Portadoras = Texto_Idioma("N\xBA de portadoras", "Carrier num");
  v.Texto_Intervalo_Guarda = Texto_Idioma("Int. guarda", "Guard Intrv");
  v.Texto_Inversion_Espectro = Texto_Idioma("Inv. espectro", "Spect. Invr");
  v.Texto_Velocidad_Simbolo = Texto_Idioma("Vel. s\xEDmbolo", "Symbol Rate");
  v.Texto_Modulacion = Texto_Idioma("Modulacion", "Modulation");
  v.Texto_Estandar = Texto_Idioma("Est\xE1ndar", "Standard");
  v.Texto_Analogico_Terrestre = Texto_Idioma("Anal\xF3gico terrestre", "Analog Terrestrial");
  v.Texto_Analogico_Satelite = Texto_Idioma("Anal\xF3gico sat\xE9lite", "Analog Satellite");
  v.Texto_Potencia_Optica = Texto_Idioma("Potencia \xF3ptica", "Optical Power");
  v.Texto_Atenuacion_Optica = Texto_Idioma("Atenuaci\xF3n \xF3ptica", "Optical attenuation");
  v.Texto_Atenuacion = Texto_Idioma("Atenuaci\xF3n", "Attenuation");
  v.Rellenar_Tablas();
}
