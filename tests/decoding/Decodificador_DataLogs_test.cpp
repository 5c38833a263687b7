// The channel decoder over a real store: data-log files and downloads built from the byte layouts,
// decoded the way the window and the reports walk them (word walk, values, report rows,
// parameters), the channel table of a log, and hostile contents.
#include "Decodificador_DataLogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Constructor_Logs.h"
#include "Datalogs_interfaz.h"
#include "Entorno_Logs.h"
#include "Globales.h"
#include "Limites_Prueba.h"
#include "apoyo_planes.h"

namespace {

// Short names for the verdict states; NO is for rows that carry no verdict, such as LCN and cell
// ID.
constexpr int OK = Estado_OK, KO = Estado_KO, WR = Estado_WARNING, NO = Estado_Sin_Veredicto;

// One report row as the tests compare it; estado is -99 when the decoder wrote no state at all.
struct Fila {
  std::string nombre, valor, unidad;
  int estado;
};
using Parametro = std::pair<std::string, std::string>;

// One channel of a fixture: its record, its words in each outlet and what it must show.
struct Canal_Esperado {
  Canal_Log_Prueba registro;
  // The words the channel takes in each outlet, in order. If their count differs from what the
  // store expects for the record, every later channel in the outlet is read at the wrong offset.
  std::vector<uint16_t> palabras;
  std::vector<Fila> valores;
  std::vector<Parametro> parametros;
};

Canal_Log_Prueba Registro(uint8_t tipo, uint32_t frecuencia, std::array<uint8_t, 10> config) {
  Canal_Log_Prueba c;
  c.indicadores = 0x01;  // given by frequency
  c.tipo = tipo;
  c.frecuencia = frecuencia;
  c.config = config;
  return c;
}

// ---- Files from the layout --------------------------------------------------------------------

// A version-2 data-log file holding the segments; channels given by frequency carry no names,
// the others the names `nombres` gives them (channel, plan).
std::vector<uint8_t> Fichero_De(const std::vector<Segmento_Log_Prueba>& segmentos,
                                const std::string& modelo = "Q7X", const std::string& firmware = "1.90.00000",
                                const std::vector<std::pair<std::string, std::string>>& nombres = {}) {
  // Date, time, model, firmware and identifier match the Cabecera that Decodificador gives the
  // decoder, so the file's header and the decoder agree.
  Fichero_Logs_Prueba cabecera;
  cabecera.fecha = "25/12/2018";
  cabecera.hora = "13:45";
  cabecera.modelo = modelo;
  cabecera.firmware = firmware;
  cabecera.identificador = "0123456789ABCD";
  return Fichero_Logs_De(cabecera, segmentos, nombres);
}

// A segment of one log whose outlets hold the channels' words.
Segmento_Log_Prueba Segmento(const std::string& nombre, uint8_t clase,
                             const std::vector<Canal_Esperado>& canales, int tomas = 1) {
  Segmento_Log_Prueba s;
  s.nombre1 = nombre;
  s.clase = clase;
  s.indicadores = 0x02;
  // The channels' words are joined in channel order; every outlet gets the same body, is named T1
  // to Tn and ends with the same three words.
  std::vector<uint16_t> palabras;
  for (const Canal_Esperado& c : canales) {
    s.canales.push_back(c.registro);
    palabras.insert(palabras.end(), c.palabras.begin(), c.palabras.end());
  }
  for (int k = 1; k <= tomas; ++k)
    s.tomas.push_back({"T" + std::to_string(k), palabras, {0x0C19, 0x0D12, 0x052D}, 0, 0});
  return s;
}

// A facade that read the segments from a file.
struct Datos_De_Fichero {
  // Declared before the facade, so the folder exists when the file is opened and outlives the
  // facade on destruction.
  Carpeta_Temporal carpeta;
  TDatalogs_interfaz facade;
  int version = 0;
  explicit Datos_De_Fichero(const std::vector<uint8_t>& bytes) {
    const std::string ruta = carpeta.Ruta("prueba.Q7X");
    Escribir_Bytes_Fichero(ruta, bytes);
    // 2 for a version-2 file; 0 when the reader refuses the file, as FicheroConCuentasEnormes
    // expects.
    version = facade.Abrir_Logs(ruta);
  }
};

// ---- Decoding a channel as the window and the reports do -------------------------------------

struct Decodificacion_Canal {
  std::vector<Fila> filas;  // Textos_Informe's rows for the channel's values
  std::vector<Parametro> parametros;
};

// Walks one channel in the same order as the window. Datos_Canal fills the decoder's configuration
// bytes and gives the type; Bits_Canal sets the optical mode; Interpreta_Parametros sets
// Numero_Parametros for the type; the values are then read from where Inicio_Medidas says they
// start, and each parameter is asked for in turn.
Decodificacion_Canal Decodificar(TDecodificador_DataLogs& d, TDatalogs_interfaz& f, int log, int toma,
                                 int canal) {
  std::string plan, nombre;
  int frecuencia = 0;
  uint8_t tipo = 0, banda = 0;
  f.Datos_Canal(log, toma, canal, plan, nombre, frecuencia, tipo, banda, d.Configuracion_Canal.data());
  f.Bits_Canal(log, toma, canal, d.Medida_Optica.Modo);
  d.Interpreta_Parametros(tipo);
  const int inicio = d.Inicio_Medidas(log, toma, canal);
  d.Obtiene_Medidas_Canal(log, toma, canal, tipo, inicio - 15);
  Decodificacion_Canal r;
  for (const Fila_Informe& fila : d.Textos_Informe.Filas)
    r.filas.push_back({fila.Nombre, fila.Valor, fila.Unidad,
                       fila.Estado.empty() ? -99 : std::stoi(fila.Estado)});  // -99: never written
  // Numero_Parametros is the count Interpreta_Parametros set for this channel's type, so every
  // channel gets exactly its own parameters.
  for (int k = 0; k < d.Numero_Parametros; ++k) {
    d.Interpreta_Configuracion(k, tipo, {log, toma, canal});
    r.parametros.push_back({d.Textos_Informe.Nombre_Parametro, d.Textos_Informe.Valor_Parametro});
  }
  return r;
}

// Only the first valores.size() rows are compared; the decoder may hold more. With relleno, the
// rows after them up to the sixth are checked as padding: a one-value FM channel has rows 1 to 5
// checked.
void Comprobar_Canal(const Decodificacion_Canal& r, const std::vector<Fila>& valores,
                     const std::vector<Parametro>& parametros, bool relleno) {
  ASSERT_GE(r.filas.size(), valores.size());
  for (size_t i = 0; i < valores.size(); ++i) {
    SCOPED_TRACE("value " + std::to_string(i));
    EXPECT_EQ(r.filas[i].nombre, valores[i].nombre);
    EXPECT_EQ(r.filas[i].valor, valores[i].valor);
    EXPECT_EQ(r.filas[i].unidad, valores[i].unidad);
    EXPECT_EQ(r.filas[i].estado, valores[i].estado);
  }
  // The rows up to the sixth of a channel of at most five values read "0" and -1.
  if (relleno)
    for (size_t i = valores.size(); i <= 5; ++i) {
      SCOPED_TRACE("padded row " + std::to_string(i));
      EXPECT_EQ(r.filas[i].valor, "0");
      EXPECT_EQ(r.filas[i].estado, -1);
    }
  // Parameters are compared whole: same count, same order, same texts.
  EXPECT_EQ(r.parametros, parametros);
}

class Decodificador_DataLogs : public Prueba_Medidor_Logs {
 protected:
  // Each test starts with a freshly built vocabulary, so words loaded in another language do not
  // carry over into the next test.
  void SetUp() override {
    Prueba_Medidor_Logs::SetUp();
    Vocabulario_DataLogs = Tipo_Vocabulario_DataLogs();
  }
  Tipo_Limites limites = Limites_Prueba();

  // Model and firmware default to the file's header; tests pass Q9X and other firmwares to change
  // how offsets and range flags are read.
  std::unique_ptr<TDecodificador_DataLogs> Decodificador(TDatalogs_interfaz& f,
                                                         const std::string& modelo = "Q7X",
                                                         const std::string& firmware = "1.90.00000") {
    auto d = std::make_unique<TDecodificador_DataLogs>(f, limites);
    d->Indice_Perfil = Perfil_Prueba;
    d->Cabecera = {"25/12/2018", "13:45", modelo, firmware, "0123456789ABCD"};
    return d;
  }
  // The segments downloaded from the simulated meter into a new facade.
  bool Descargar(TDatalogs_interfaz& facade, const std::vector<Segmento_Log_Prueba>& segmentos) {
    Servir_Planes(Conjunto_Dos_Bancos());
    Servir_Logs(segmentos);
    if (!Conectar_Medidor()) return false;
    facade.Modelo = "Q7X";
    facade.Firmware = "1.90.00000";
    return facade.Descargar_Logs();
  }
};

// ---- Every type, with and without its optical power and its LCN ---------------------------

constexpr std::array<uint8_t, 10> Config_Analogico{0x40, 0x1F, 0x7C, 0x15, 0, 0, 0, 0, 1, 0};
// The store moves a type-16 channel's bytes 4-7 up by two, and the parameters move them again:
// its wavelength byte P8 is the channel's byte 4.
constexpr std::array<uint8_t, 10> Config_Analogico_16{0x40, 0x1F, 0x7C, 0x15, 1, 0, 0, 0, 0, 0};
constexpr std::array<uint8_t, 10> Config_DVBT{0x40, 0x1F, 1, 2, 1, 1, 0, 0, 1, 0};
constexpr std::array<uint8_t, 10> Config_DVBT2{0x40, 0x1F, 5, 6, 0, 6, 0, 0, 1, 0};
// Expected by every analog terrestrial entry; the optical variants add a Lambda parameter after
// these.
const std::vector<Parametro> Parametros_Analogico{{"BW (MHz)", "8.0"}, {"Audio carr", "5.50"}};
const std::vector<Parametro> Parametros_DVBT{{"BW (MHz)", "8.00"}, {"Carrier num", "8K"},
                                             {"Guard Intrv", "1/8"}, {"Spect. Invr", "Off"},
                                             {"Offset", "1/6"}};
const std::vector<Parametro> Parametros_DVBT2{{"BW (MHz)", "8.00"}, {"Carrier num", "32K"},
                                              {"Guard Intrv", "19/256"}, {"Spect. Invr", "On"},
                                              {"Offset", "-3/6"}};

// nombre_tipo is checked against Interpretar_Tipo_Medida for all four variants of the entry.
struct Tipo_Prueba {
  const char* nombre_tipo;
  bool lcn;  // whether the meter stores an LCN word for the type
  Canal_Esperado canal;
};

// One channel per type, its wavelength byte set to 1 (1490 nm in the European set).
std::vector<Tipo_Prueba> Tipos_Prueba() {
  // Rows shared by several entries: dvbt by types 1, 20 and 27, dvbt2 by types 18 and 28; the four
  // DVB-T words give its five rows.
  const std::vector<Fila> dvbt{{"Power", "60.0", "dBuV", OK}, {"C/N", "30.0", "dB", OK},
                               {"CBER", "2.0E-5", " ", OK},   {"MER", "26.0", "dB", OK},
                               {"VBER", "2.5E-6", " ", OK}};
  const std::vector<Fila> dvbt2{{"Power", "60.0", "dBuV", OK},  {"C/N", "25.0", "dB", OK},
                                {"LM", "4.0", "dB", OK},        {"MER", "26.0", "dB", OK},
                                {"LDPCBER", "1.0E-4", " ", OK}, {"BCHBER", "<1.0E-8", " ", OK}};
  // Copies a row list and appends one row, for the types that add a cell ID.
  auto mas = [](std::vector<Fila> v, Fila f) {
    v.push_back(f);
    return v;
  };
  const std::vector<uint16_t> palabras_dvbt{600, 300, 0x9514, 260};
  const std::vector<uint16_t> palabras_dvbt2{600, 250, 40, 260, 0x040A, 0x0809};
  return {
      {"Analog Terrestrial", false,
       {Registro(0, 175250, Config_Analogico), {700, 0x8000 | 500, 120},
        {{"Level", "70.0", "dBuV", OK}, {"C/N", "50.0", "dB", OK}, {"V/A", "12.0", "dB", OK}},
        Parametros_Analogico}},
      {"DVBT", true, {Registro(1, 474000, Config_DVBT), palabras_dvbt, dvbt, Parametros_DVBT}},
      {"DVBC", true,
       {Registro(2, 306000, {0x40, 0x1F, 0xF4, 0x1A, 0, 3, 0, 0, 1, 0}), {500, 300, 0x0514, 300},
        {{"Power", "50.0", "dBuV", OK}, {"C/N", "30.0", "dB", WR}, {"CBER", "2.0E-5", " ", WR},
         {"MER", "30.0", "dB", WR}},
        {{"BW (MHz)", "8.00"}, {"Symbol Rate", "6900"}, {"Spect. Invr", "On"}, {"Modulation", "64 QAM"}}}},
      {"DVBS", true,
       {Registro(3, 1200000, {0xA0, 0x8C, 0x6C, 0x6B, 2, 1, 0, 0, 0, 0}), {600, 120, 0x0414, 120},
        {{"Power", "60.0", "dBuV", OK}, {"C/N", "12.0", "dB", OK}, {"CBER", "2.0E-4", " ", OK},
         {"MER", "12.0", "dB", OK}, {"VBER", "<1.0E-8", " ", OK}},
        {{"BW (MHz)", "36.00"}, {"Symbol Rate", "27500"}, {"Code Rate", "2/3"}}}},
      {"Analog Satellite", false,
       {Registro(5, 1300000, {0x78, 0x69, 0, 0, 0, 0, 0, 0, 1, 0}), {700, 0x8000 | 200},
        {{"Level", "70.0", "dBuV", OK}, {"C/N", "20.0", "dB", OK}},
        {{"BW (MHz)", "27.00"}}}},
      {"Radio FM", false, {Registro(6, 98000, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}), {650},
                           {{"Level", "65.0", "dBuV", OK}}, {}}},
      {"DVB-S2", true,
       {Registro(7, 1400000, {0xA0, 0x8C, 0, 0, 0, 0, 1, 0, 0, 0}), {600, 100, 168, 80},
        {{"Power", "60.0", "dBuV", OK}, {"C/N", "10.0", "dB", OK}, {"LM", "4.0", "dB", OK},
         {"MER", "8.0", "dB", WR}, {"BCHBER", "<1.0E-8", " ", OK}},
        {{"BW (MHz)", "36.00"}, {"Symbol Rate", "Auto"}}}},
      {"Digital", true,
       {Registro(9, 498000, {0x40, 0x1F, 0, 0, 1, 0, 0, 0, 0, 0}), {500, 260},
        {{"Power", "50.0", "dBuV", OK}, {"C/N", "26.0", "dB", OK}}, {{"BW (MHz)", "8.00"}}}},
      {"Digital", true,
       {Registro(10, 1100000, {0x40, 0x1F, 0, 0, 1, 0, 0, 0, 0, 0}), {600, 120},
        {{"Power", "60.0", "dBuV", OK}, {"C/N", "12.0", "dB", OK}}, {{"BW (MHz)", "8.00"}}}},
      {"Analog Terrestrial", false,
       {Registro(11, 183250, Config_Analogico), {700, 450, 100, 0},
        {{"Level", "70.0", "dBuV", OK}, {"C/N", "45.0", "dB", OK}, {"V/A", "10.0", "dB", OK},
         {"C/N L", "---", "dB", KO}},
        Parametros_Analogico}},
      {"8-PSK", true,
       {Registro(12, 1500000, {0xA0, 0x8C, 0x20, 0x4E, 5, 1, 0, 0, 1, 0}), {600, 130, 150, 0x050A},
        {{"Power", "60.0", "dBuV", OK}, {"C/N", "13.0", "dB", OK}, {"SNR", "15.0", "dB", OK},
         {"BER", "1.0E-5", " ", OK}},
        {{"BW (MHz)", "36.00"}, {"Symbol Rate", "20000"}, {"Modulation", "QPSK 1/2"}, {"Sincro", "OFF"}}}},
      {"ATSC", true,
       {Registro(13, 533000, {0x40, 0x1F, 0xEE, 0, 0, 1, 0, 0, 0, 0}), {600, 270, 250, 0x0619},
        {{"Power", "60.0", "dBuV", OK}, {"C/N", "27.0", "dB", OK}, {"SNR", "25.0", "dB", OK},
         {"BER", "2.5E-6", " ", OK}},
        {{"BW (MHz)", "8.00"}}}},
      {"DSS", true,
       {Registro(14, 1250000, {0xA0, 0x8C, 0x6C, 0x6B, 2, 1, 0, 0, 0, 0}), {600, 120, 0xA414, 120},
        {{"Power", "60.0", "dBuV", OK}, {"C/N", "12.0", "dB", OK}, {"CBER", "2.0E-4", " ", OK},
         {"MER", "12.0", "dB", OK}, {"VBER", "5.0E-6", " ", KO}},
        {{"BW (MHz)", "36.00"}, {"Symbol Rate", "27500"}, {"Code Rate", "2/3"}}}},
      // QAM with J.83-B (P6 17): PreBER and PostBER.
      {"QAM", true,
       {Registro(15, 621000, {0x70, 0x17, 0xF1, 0x14, 1, 3, 17, 0, 1, 0}), {500, 300, 0x030A, 300},
        {{"Power", "50.0", "dBuV", OK}, {"C/N", "30.0", "dB", WR}, {"PreBER", "1.0E-3", " ", KO},
         {"MER", "30.0", "dB", OK}, {"PostBER", "<1.0E-8", " ", OK}},
        {{"BW (MHz)", "6.00"}, {"Symbol Rate", "5361"}, {"Spect. Invr", "Off"},
         {"Modulation", "64 QAM"}, {"Standard", "J.83-B"}}}},
      // Any other standard: four values, the third named CBER.
      {"QAM", true,
       {Registro(15, 627000, {0x70, 0x17, 0xF1, 0x14, 1, 3, 15, 0, 1, 0}), {500, 300, 0x020B, 300},
        {{"Power", "50.0", "dBuV", OK}, {"C/N", "30.0", "dB", WR}, {"CBER", ">1.0E-2", " ", KO},
         {"MER", "30.0", "dB", OK}},
        {{"BW (MHz)", "6.00"}, {"Symbol Rate", "5361"}, {"Spect. Invr", "Off"},
         {"Modulation", "64 QAM"}, {"Standard", "J.83-A/C"}}}},
      {"Analog Terrestrial", false,
       {Registro(16, 191250, Config_Analogico_16), {700, 0x8000 | 460, 100, 450, 750},
        {{"Level", "70.0", "dBuV", OK}, {"C/N", "46.0", "dB", OK}, {"V/A", "10.0", "dB", OK},
         {"C/N L", "45.0", "dB", OK}, {"E", "75.0", "dBuV/m", OK}},
        Parametros_Analogico}},
      {"DVBT2", true, {Registro(18, 482000, Config_DVBT2), palabras_dvbt2, dvbt2, Parametros_DVBT2}},
      // A DVB-T2 channel without lock: what its partner word judges says Unlock.
      {"DVBT2", true,
       {Registro(19, 490000, Config_DVBT2), {600, 250, 0, 260, 0x040A, 0x0809},
        {{"Power", "60.0", "dBuV", OK}, {"C/N", "25.0", "dB", OK}, {"LM", "Unlock", "dB", KO},
         {"MER", "Unlock", "dB", KO}, {"LDPCBER", "Unlock", " ", KO}, {"BCHBER", "Unlock", " ", KO}},
        Parametros_DVBT2}},
      // Six words for five values: the optical power comes after the sixth.
      {"DVBT", true,
       {Registro(20, 506000, Config_DVBT), {600, 300, 0x9514, 260, 0xDEAD, 0xBEEF}, dvbt,
        Parametros_DVBT}},
      {"Analog Terrestrial", false,
       {Registro(24, 199250, Config_Analogico), {700, 521, 32767},
        {{"Level", "70.0", "dBuV", OK}, {"CSO", "52.1", "dB", WR}, {"CTB", "---", "dBc", KO}},
        Parametros_Analogico}},
      {"Analog Terrestrial", false,
       {Registro(25, 207250, Config_Analogico), {700, 110, 100},
        {{"Level", "70.0", "dBuV", OK}, {"HUM", "1.1", "%", WR}, {"VA", "10.0", "dB", OK}},
        Parametros_Analogico}},
      {"DVBT", true,
       {Registro(27, 514000, Config_DVBT), {600, 300, 0x9514, 260, 0, 0, 0x00AB},
        mas(dvbt, {"cell ID", "00AB", " ", NO}), Parametros_DVBT}},
      {"DVBT2", true,
       {Registro(28, 522000, Config_DVBT2), {600, 250, 40, 260, 0x040A, 0x0809, 255},
        mas(dvbt2, {"Cell ID", "---", " ", NO}), Parametros_DVBT2}},
  };
}

// The channel with its optical power (word 20: 2.0 dBm) and with its LCN (word 42).
Canal_Esperado Variante(const Tipo_Prueba& t, bool optica, bool lcn) {
  // The optical word comes before the LCN word: a DVB-T channel with both stores {600, 300,
  // 0x9514, 260, 20, 42} and shows its five rows, then Optical Power, then LCN, seven in all, so
  // it gets no padding check.
  Canal_Esperado c = t.canal;
  if (optica) {
    c.registro.tipo |= 0x80;
    c.palabras.push_back(20);
    c.valores.push_back({"Optical Power", "2.0", "dBm", OK});
    c.parametros.push_back({"Lambda", "1490 nm"});
  }
  if (lcn) {
    c.registro.indicadores |= 0x40;
    // The LCN flag is set for every type, but only types that store the number get its word, so
    // the channel's size still matches the store.
    if (t.lcn) c.palabras.push_back(42);
    // A type that never stores the number shows none.
    c.valores.push_back({"LCN", t.lcn ? "42" : "---", " ", NO});
  }
  return c;
}

// Every variant of every type, one after another in one outlet, so that each channel's words
// are found only if every earlier channel's size is right.
std::vector<Canal_Esperado> Todos_Los_Canales() {
  std::vector<Canal_Esperado> v;
  for (const Tipo_Prueba& t : Tipos_Prueba())
    for (int variante = 0; variante < 4; ++variante) v.push_back(Variante(t, variante & 1, variante & 2));
  return v;
}

void Comprobar_Todos_Los_Canales(TDecodificador_DataLogs& d, TDatalogs_interfaz& f) {
  const std::vector<Canal_Esperado> canales = Todos_Los_Canales();
  const std::vector<Tipo_Prueba> tipos = Tipos_Prueba();
  // Outlet 2 is checked, so its words are found only if the whole of outlet 1 was walked with
  // every channel's size right.
  ASSERT_EQ(f.Numero_Canales_Toma(1, 2), int(canales.size()));
  for (size_t c = 0; c < canales.size(); ++c) {
    const Canal_Esperado& e = canales[c];
    SCOPED_TRACE(testing::Message() << "channel " << c + 1 << " type byte " << int(e.registro.tipo)
                                    << " flags " << int(e.registro.indicadores));
    const Decodificacion_Canal r = Decodificar(d, f, 1, 2, int(c + 1));
    // A QAM channel whose standard byte is not 17 counts as one row more toward the five-value
    // limit for padding: J.83-A/C has four values, so rows 4 and 5 are checked as padding; with
    // its optical power too it reaches six and none are.
    const bool qam_sin_postber = (e.registro.tipo & 0x7F) == 15 && e.registro.config[6] != 17;
    Comprobar_Canal(r, e.valores, e.parametros, e.valores.size() + qam_sin_postber <= 5);
    std::string nombre;
    int cuenta = 0;
    // The type byte keeps bit 7 for the optical variants, and the name must still be the base
    // type's.
    d.Interpretar_Tipo_Medida(e.registro.tipo, nombre, cuenta);
    EXPECT_EQ(nombre, tipos[c / 4].nombre_tipo);
  }
}

// The same expectations hold for a file here and for a download in the next test, so the two
// stores must agree channel by channel.
TEST_F(Decodificador_DataLogs, CadaTipoDesdeUnFichero) {
  Datos_De_Fichero datos(Fichero_De({Segmento("TIPOS", 1, Todos_Los_Canales(), 2)}));
  ASSERT_EQ(datos.version, 2);
  auto d = Decodificador(datos.facade);
  Comprobar_Todos_Los_Canales(*d, datos.facade);
}

TEST_F(Decodificador_DataLogs, CadaTipoDesdeUnaDescarga) {
  TDatalogs_interfaz facade;
  ASSERT_TRUE(Descargar(facade, {Segmento("TIPOS", 1, Todos_Los_Canales(), 2)}));
  auto d = Decodificador(facade);
  Comprobar_Todos_Los_Canales(*d, facade);
}

// The level unit and the profile are read at every call.
TEST_F(Decodificador_DataLogs, UnidadYPerfilEnCadaLlamada) {
  const std::vector<Tipo_Prueba> tipos = Tipos_Prueba();
  Datos_De_Fichero datos(Fichero_De({Segmento("UNIDAD", 1, {tipos[1].canal})}));
  auto d = Decodificador(datos.facade);
  const int inicio = d->Inicio_Medidas(1, 1, 1);
  // The first call uses the default level unit and profile; the calls after it must see the
  // changed globals without building a new decoder.
  EXPECT_EQ(d->Interpreta_Medidas(0, inicio, 1, 1, 1), OK);
  Indice_Unidades = 2;
  EXPECT_EQ(d->Interpreta_Medidas(0, inicio, 1, 1, 1), OK);
  // The same 60.0 dBuV power reads -48.8 in dBm once the unit index changes.
  EXPECT_EQ(d->Textos_Medida[1], "-48.8");
  EXPECT_EQ(d->Textos_Medida[2], "dBm");
  d->Indice_Perfil = 1;  // profile 1's power window starts at 55.0 dBuV
  EXPECT_EQ(d->Interpreta_Medidas(0, inicio, 1, 1, 1), OK);
  // Under profile 1 the power still passes, but position 1, the 30.0 dB C/N, is judged a warning.
  EXPECT_EQ(d->Interpreta_Medidas(1, inicio, 1, 1, 1), WR);
  EXPECT_EQ(d->Numero_Parametros, 5);
}

// ---- Optical attenuation in both regions ----------------------------------------------------

// Two optical attenuation channels and a DVB-T channel after them. The second carries its
// optical power, which a download stores without a word of its own.
std::vector<Canal_Esperado> Canales_Atenuacion_Optica(bool descarga) {
  // Joins eight measured words and eight reference words: sixteen words per attenuation channel.
  auto palabras = [](std::vector<uint16_t> medidas, std::vector<uint16_t> referencias) {
    medidas.insert(medidas.end(), referencias.begin(), referencias.end());
    return medidas;
  };
  Canal_Esperado a{Registro(21, 0, {0x0E, 0x01, 1, 0, 0, 0, 0, 0, 0, 0}),
                   palabras({65526, 18, 0x7FFF, 25, 0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF},
                            {30, 30, 30, 40, 0, 0, 0, 0}),
                   {},
                   {}};
  // 0x95 is type 21 with bit 7 set; its wavelength byte 0xFF is shown as Lambda Auto.
  Canal_Esperado b{Registro(0x95, 0, {0xD0, 0x07, 0xFF, 0, 0, 0, 0, 0, 0, 0}),
                   palabras({0x7FFF, 0x7FFF, 0x7FFF, 25, 0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF},
                            {0, 0, 0, 40, 0, 0, 0, 0}),
                   {},
                   {}};
  // A file holds one more word for bit 7 after the sixteen; a download holds none, so in each case
  // channel c is reached only if b's size matches the store, which the 60.0 check on channel 3
  // proves.
  if (!descarga) b.palabras.push_back(0x5555);  // the file's word for bit 7
  Canal_Esperado c{Registro(1, 474000, Config_DVBT), {600, 300, 0x9514, 260}, {}, {}};
  return {a, b, c};
}

TEST_F(Decodificador_DataLogs, AtenuacionOpticaEnAmbasRegiones) {
  struct Region {
    bool usa;
    std::vector<Fila> a, b;
    std::vector<Parametro> pa;
  } regiones[] = {
      {false,
       {{"1310 nm", "4.0", "dB", KO}, {"1490 nm", "1.2", "dB", OK}, {"1550 nm", "---", " ", NO}},
       // The European set shows three wavelengths, the optical power's place then goes to
       // the fourth wavelength's slot.
       {{"1310 nm", "---", " ", KO}, {"1490 nm", "---", " ", KO}, {"1550 nm", "---", " ", KO},
        {"1530 nm", "1.5", "dB", OK}},
       {{"Modulacion", "270 Hz"}, {"Lambda", "1490 nm"}}},
      {true,
       {{"1310 nm", "4.0", "dB", KO}, {"1470 nm", "1.2", "dB", OK}, {"1490 nm", "---", " ", NO},
        {"1510 nm", "1.5", "dB", OK}},
       {{"1310 nm", "---", " ", KO}, {"1470 nm", "---", " ", KO}, {"1490 nm", "---", " ", KO},
        {"1510 nm", "1.5", "dB", OK}, {"Optical Power", "2.5", "dBm", OK}},
       {{"Modulacion", "270 Hz"}, {"Lambda", "1470 nm"}}},
  };
  // Each source is decoded under both regions; Zona_USA is set before the decoder for that region
  // is built.
  for (bool descarga : {false, true}) {
    TDatalogs_interfaz descargada;
    std::unique_ptr<Datos_De_Fichero> fichero;
    const std::vector<Segmento_Log_Prueba> segmentos{Segmento("OPTICA", 1, Canales_Atenuacion_Optica(descarga))};
    if (descarga) {
      ASSERT_TRUE(Descargar(descargada, segmentos));
    } else {
      fichero = std::make_unique<Datos_De_Fichero>(Fichero_De(segmentos));
    }
    TDatalogs_interfaz& f = descarga ? descargada : fichero->facade;
    for (const Region& region : regiones) {
      SCOPED_TRACE(testing::Message() << (descarga ? "download" : "file") << (region.usa ? " USA" : " Europe"));
      Zona_USA = region.usa;
      auto d = Decodificador(f);
      Comprobar_Canal(Decodificar(*d, f, 1, 1, 1), region.a, region.pa, true);
      // The reference level of the value last decoded, for the meter-screen picture.
      EXPECT_EQ(d->Textos_Medida[3], region.usa ? "4.0" : "---");
      const Decodificacion_Canal b = Decodificar(*d, f, 1, 1, 2);
      // The optical variant has three parameters, two of them Lambda.
      EXPECT_EQ(d->Numero_Parametros, 3);
      Comprobar_Canal(b, region.b, {{"Modulacion", "2.0 KHz"}, {"Lambda", "Auto"}, {"Lambda", "Auto"}}, true);
      EXPECT_EQ(Decodificar(*d, f, 1, 1, 3).filas[0].valor, "60.0");
    }
  }
}

// Optical words with range flags, from the Q9X firmware that writes them.
TEST_F(Decodificador_DataLogs, AtenuacionOpticaConPalabrasMarcadas) {
  Canal_Esperado a{Registro(21, 0, {0x0E, 0x01, 1, 0, 0, 0, 0, 0, 0, 0}),
                   {0x8000 | (0x4000 - 100), 0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF,
                    0x4000 | 30, 0, 0, 0, 0, 0, 0, 0},
                   {},
                   {}};
  // The same file is decoded by two decoders that differ only in the last firmware digit: the
  // newer reads the range flags of the words, the older reads the word as a plain number.
  Datos_De_Fichero datos(Fichero_De({Segmento("MARCAS", 1, {a})}));
  auto nueva = Decodificador(datos.facade, "Q9X", "1.87.00001");
  Decodificar(*nueva, datos.facade, 1, 1, 1);
  EXPECT_EQ(nueva->Textos_Informe.Filas[0].Valor, "13.0");  // 3.0 dBm less -10.0 dBm
  EXPECT_EQ(nueva->Textos_Informe.Filas[0].Estado, "1");
  auto antigua = Decodificador(datos.facade, "Q9X", "1.87.00000");
  Decodificar(*antigua, datos.facade, 1, 1, 1);
  EXPECT_EQ(antigua->Textos_Informe.Filas[0].Valor, ">1652.0");
}

// ---- Attenuation and tilt -------------------------------------------------------------------

TEST_F(Decodificador_DataLogs, AtenuacionConReferenciaAutomatica) {
  // Ten frequency and attenuation pairs, zero-padded to twenty words. As signed words, 65436 is
  // -100, so the third point reads -10.0 dB; the zero pairs give the seven 0.0 MHz rows.
  std::vector<uint16_t> puntos{470, 234, 600, 100, 800, 65436};
  puntos.resize(20, 0);
  // Configuration byte 0 gives N. Freq 3; byte 1 is 0x80 for an automatic reference, or 10 for a
  // fixed 10.0 dB one.
  Canal_Esperado auto_ref{Registro(23, 0, {3, 0x80, 0, 0, 0, 0, 0, 0, 0, 0}), puntos, {}, {}};
  Canal_Esperado fija{Registro(23, 0, {3, 10, 0, 0, 0, 0, 0, 0, 0, 0}), puntos, {}, {}};
  // With its optical power: eleven values, more than the ten rows of old.
  Canal_Esperado optica{Registro(0x97, 0, {3, 10, 0, 0, 0, 0, 0, 0, 0, 0}), puntos, {}, {}};
  // The file's word for bit 7, after the twenty point words.
  optica.palabras.push_back(0x5555);
  // The FM channel after them reads 65.0 only if all three attenuation channels had their sizes
  // right.
  Canal_Esperado fm{Registro(6, 98000, {}), {650}, {}, {}};
  Datos_De_Fichero datos(Fichero_De({Segmento("ATENUA", 1, {auto_ref, fija, optica, fm})}));
  Zona_USA = true;
  auto d = Decodificador(datos.facade);
  // Seeded with 7 so the change shows: the automatic-reference channel rewrites it, the fixed one
  // leaves it.
  d->Referencia_Auto = 7;
  std::vector<Fila> valores{{"470.0 MHz", "23.4", "dB", KO}, {"600.0 MHz", "10.0", "dB", WR},
                            {"800.0 MHz", "-10.0", "dB", WR}};
  for (int p = 3; p < 10; ++p) valores.push_back({"0.0 MHz", "0.0", "dB", OK});
  Comprobar_Canal(Decodificar(*d, datos.facade, 1, 1, 1), valores,
                  {{"N. Freq", "3"}, {"Nivel Ref.", "Auto"}, {" ", " "}, {" ", " "}}, false);
  // Highest 23.4 dB: 20 and 30 are both within ten, the later wins.
  EXPECT_EQ(d->Referencia_Auto, 30);

  d->Referencia_Auto = 7;
  Comprobar_Canal(Decodificar(*d, datos.facade, 1, 1, 2), valores,
                  {{"N. Freq", "3"}, {"Nivel Ref.", "10.0 dB"}, {" ", " "}, {" ", " "}}, false);
  EXPECT_EQ(d->Referencia_Auto, 7);

  // The optical power is the word before its place: the fifth point's attenuation.
  valores.push_back({"Optical Power", "0.0", "dBm", KO});
  // Ten point rows plus the optical power make eleven.
  const Decodificacion_Canal r = Decodificar(*d, datos.facade, 1, 1, 3);
  ASSERT_EQ(r.filas.size(), 11u);
  Comprobar_Canal(r, valores, {{"N. Freq", "3"}, {"Nivel Ref.", "10.0 dB"}, {" ", " "}, {" ", " "},
                               {" ", " "}},
                  false);
  EXPECT_EQ(Decodificar(*d, datos.facade, 1, 1, 4).filas[0].valor, "65.0");
}

// The ten pilots of a tilt channel: flag and name in seven words, frequency, level.
std::vector<uint16_t> Pilotos(const std::vector<uint16_t>& niveles) {
  // Ten words per pilot in the file: the flag in the high byte with the first name character, six
  // words of two characters each, the frequency's low and high halves, then the level; 100 words
  // in all. Pilot 4 is named C1, flag 0, at 482000, level 710.
  std::vector<uint16_t> v;
  for (int k = 0; k < 10; ++k) {
    const std::string nombre = "C" + std::to_string(k % 3);
    const uint32_t frecuencia = 474000 + 8000 * (k % 3);
    char n[13] = {};
    nombre.copy(n, 13);
    v.push_back(uint16_t((k % 2) << 8 | uint8_t(n[0])));
    for (int i = 1; i <= 6; ++i) v.push_back(uint16_t(uint8_t(n[2 * i - 1]) << 8 | uint8_t(n[2 * i])));
    v.push_back(uint16_t(frecuencia));
    v.push_back(uint16_t(frecuencia >> 16));
    v.push_back(niveles[k]);
  }
  return v;
}

// What the meter stores: flag and channel number in the plan, then the level, per pilot.
std::vector<uint16_t> Pilotos_Medidor(const std::vector<uint16_t>& niveles) {
  // Two words per pilot from the meter: the plan channel number in the high byte with the flag in
  // the low byte, then the level; 20 words in all.
  std::vector<uint16_t> v;
  for (int k = 0; k < 10; ++k) {
    v.push_back(uint16_t((k % 3) << 8 | (k % 2)));
    v.push_back(niveles[k]);
  }
  return v;
}

TEST_F(Decodificador_DataLogs, TiltSeguidoDeOtroCanal) {
  const std::vector<uint16_t> niveles{650, 700, 680, 690, 710, 735, 600, 610, 620, 630};
  for (bool descarga : {false, true}) {
    SCOPED_TRACE(descarga ? "download" : "file");
    // Configuration: 10 pilots, automatic reference, and pilots 1 and 5 as the two marks; pilot 1
    // is named C1 and pilot 5 is named C2, hence CH C1 and CH C2.
    Canal_Log_Prueba tilt = Registro(26, 0, {10, 0x80, 0, 1, 5, 0, 0, 0, 0, 0});
    tilt.indicadores = 0;  // named from plan 0
    Canal_Esperado t{tilt, descarga ? Pilotos_Medidor(niveles) : Pilotos(niveles), {}, {}};
    Canal_Esperado dvbt{Registro(1, 474000, Config_DVBT), {600, 300, 0x9514, 260}, {}, {}};
    const std::vector<Segmento_Log_Prueba> segmentos{Segmento("TILT", 1, {t, dvbt})};
    TDatalogs_interfaz descargada;
    std::unique_ptr<Datos_De_Fichero> fichero;
    if (descarga) {
      ASSERT_TRUE(Descargar(descargada, segmentos));
    } else {
      // One name pair, for the tilt channel alone; the DVB-T channel is given by frequency and
      // takes no name.
      fichero = std::make_unique<Datos_De_Fichero>(Fichero_De(segmentos, "Q7X", "1.90.00000", {{"", ""}}));
    }
    TDatalogs_interfaz& f = descarga ? descargada : fichero->facade;
    // 100 words in a file, 120 after a download: the store knows, the type table's 180 does not.
    EXPECT_EQ(f.Palabras_Canal(1, 1, 1), descarga ? 120u : 100u);
    auto d = Decodificador(f);
    Comprobar_Canal(Decodificar(*d, f, 1, 1, 1), {{"Tilt", "3.5", "dB", NO}},
                    {{"N. Freq", "10"}, {"Nivel Ref.", "Auto"}, {"MARCA A", "CH C1"}, {"MARCA B", "CH C2"}},
                    true);
    EXPECT_EQ(d->Piloto_1, 1);
    EXPECT_EQ(d->Piloto_2, 5);
    EXPECT_EQ(d->Nombre_Puntos[4], "C1");
    EXPECT_EQ(d->Frecuencia_Puntos[4], 482000);
    EXPECT_EQ(d->Nivel_Puntos[5], 735);
    EXPECT_EQ(d->Tipo_Puntos[3], 1);
    EXPECT_EQ(d->Tipo_Puntos[4], 0);
    // The DVB-T channel after the tilt reads right only if the tilt's word count was right in both
    // layouts.
    Comprobar_Canal(Decodificar(*d, f, 1, 1, 2),
                    {{"Power", "60.0", "dBuV", OK}, {"C/N", "30.0", "dB", OK}}, Parametros_DVBT, false);
  }
}

// ---- Hostile contents -------------------------------------------------------------------------

TEST_F(Decodificador_DataLogs, CodigosYCuentasFuera_DeSusTablas) {
  // Twenty words for an attenuation channel whose point count byte is 255.
  std::vector<uint16_t> pocos(20, 7);
  const std::vector<Canal_Esperado> canales{
      {Registro(0xFF, 0, {}), {7}, {}, {}},                                      // code 127, bit 7
      {Registro(0x84, 0, {}), {20}, {}, {}},                                     // names nothing
      {Registro(1, 474000, {0x40, 0x1F, 200, 99, 3, 250, 0, 0, 0, 0}), {600, 300, 0x9514, 260}, {}, {}},
      {Registro(2, 306000, {0, 0, 0, 0, 9, 77, 0, 0, 0, 0}), {500, 300, 0x0514, 300}, {}, {}},
      {Registro(0x83, 1200000, {0, 0, 0, 0, 9, 255, 0, 0, 0, 0}), {600, 120, 0x0414, 120, 20}, {}, {}},
      {Registro(12, 1500000, {0, 0, 0, 0, 55, 9, 0, 0, 0, 0}), {600, 130, 150, 0x050A}, {}, {}},
      {Registro(21, 0, {0, 0, 40, 0, 0, 0, 0, 0, 0, 0}), std::vector<uint16_t>(16, 5), {}, {}},
      {Registro(23, 0, {255, 0x80, 0, 0, 0, 0, 0, 0, 0, 0}), pocos, {}, {}},
      {Registro(26, 0, {10, 0, 0, 200, 12, 0, 0, 0, 0, 0}), std::vector<uint16_t>(100, 0x4141), {}, {}},
      {Registro(0x8F, 621000, {0, 0, 0, 0, 0, 0, 3, 200, 255, 0}), {500, 300, 0x0514, 300, 20}, {}, {}},
      {Registro(6 | 0, 98000, {}), {650}, {}, {}},
  };
  // The LCN flag goes on the last channel only, an FM channel whose type never stores the number.
  std::vector<Canal_Esperado> con_lcn = canales;
  con_lcn.back().registro.indicadores |= 0x40;  // FM never stores an LCN
  Datos_De_Fichero datos(Fichero_De({Segmento("HOSTIL", 1, con_lcn)}));
  ASSERT_EQ(datos.version, 2);
  for (bool usa : {false, true}) {
    Zona_USA = usa;
    auto d = Decodificador(datos.facade);
    std::vector<Decodificacion_Canal> r;
    // Every value position up to 16 and parameter up to 12 is asked for, past each channel's own
    // counts, before the normal walk; the expectations below must then still hold.
    for (int c = 1; c <= int(con_lcn.size()); ++c) {
      // Every position the lists could ask for, also past the values.
      std::string plan, nombre;
      int frecuencia;
      uint8_t tipo = 0, banda;
      datos.facade.Datos_Canal(1, 1, c, plan, nombre, frecuencia, tipo, banda, d->Configuracion_Canal.data());
      d->Interpreta_Parametros(tipo);
      const int inicio = d->Inicio_Medidas(1, 1, c);
      for (int p = 0; p < 16; ++p) d->Interpreta_Medidas(p, inicio, 1, 1, tipo);
      for (int k = 0; k < 12; ++k) d->Interpreta_Configuracion(k, tipo, {1, 1, c});
      r.push_back(Decodificar(*d, datos.facade, 1, 1, c));
    }
    SCOPED_TRACE(usa ? "USA" : "Europe");
    std::string nombre;
    int cuenta = -1;
    // The code 0xFF is unnamed and counts no values.
    d->Interpretar_Tipo_Medida(0xFF, nombre, cuenta);
    EXPECT_EQ(nombre, " ");
    EXPECT_EQ(cuenta, 0);
    EXPECT_TRUE(r[0].parametros.empty());
    d->Interpretar_Tipo_Medida(0x84, nombre, cuenta);
    EXPECT_EQ(cuenta, 1);
    EXPECT_EQ(r[1].filas[0].nombre, "Optical Power");
    EXPECT_EQ(r[2].parametros[1].second, "-");  // FFT 200
    EXPECT_EQ(r[2].parametros[2].second, "-");
    EXPECT_EQ(r[2].parametros[3].second, "-");
    EXPECT_EQ(r[2].parametros[4].second, "-");
    EXPECT_EQ(r[3].parametros[2].second, "-");
    EXPECT_EQ(r[3].parametros[3].second, "-");
    EXPECT_EQ(r[4].parametros[2].second, "-");  // code rate 9
    EXPECT_EQ(r[4].parametros[3].second, usa ? "-" : "1530 nm");
    EXPECT_EQ(r[5].parametros[2].second, "-");
    EXPECT_EQ(r[5].parametros[3].second, "-");
    EXPECT_EQ(r[6].parametros[1].second, "-");  // wavelength 40
    EXPECT_EQ(r[8].filas[0].valor, "---");      // a pilot past the ten
    EXPECT_EQ(r[8].parametros[2].second, "CH -");
    EXPECT_EQ(r[8].parametros[3].second, "CH -");
    EXPECT_EQ(r[9].parametros[5].second, usa ? "-" : "1530 nm");
    EXPECT_EQ(r[10].filas[1].nombre, "LCN");
    EXPECT_EQ(r[10].filas[1].valor, "---");
  }
}

// Counts beyond what the file holds: refused by the reader; the decoder then finds nothing.
TEST_F(Decodificador_DataLogs, FicheroConCuentasEnormes) {
  // The log header claims 60000 channels and 65535 outlets, but only three channel records follow.
  Fichero_Logs_Prueba cabecera;
  std::vector<uint8_t> bytes = cabecera.Cabecera();
  Anhadir_Cabecera_Log(bytes, "ENORME", "", 0x03, 60000, 65535);
  for (int c = 0; c < 3; ++c) Anhadir_Canal_Fichero(bytes, 0x41, 0xFF, 474000, "", "", {});
  Datos_De_Fichero datos(bytes);
  EXPECT_EQ(datos.version, 0);
  auto d = Decodificador(datos.facade);
  // On the refused store every lookup gives no verdict, "---" or zero instead of values.
  EXPECT_EQ(d->Interpreta_Medidas(0, 15, 1, 1, 1), NO);
  EXPECT_EQ(d->Textos_Medida[1], "---");
  d->Borrar_ArrayCanales();
  EXPECT_EQ(d->CrearArrayCanalesLog(1), 0);
  d->Obtiene_Medidas_Canal(1, 1, 1, 1, 0);
  EXPECT_EQ(d->Textos_Informe.Filas[0].Valor, "---");
  EXPECT_EQ(d->Obtiene_Numero_Medidas_Canal(0, 1), 0);
}

// ---- The channel table ------------------------------------------------------------------------

TEST_F(Decodificador_DataLogs, TablaDeCanalesPorClaseDeLog) {
  // Channels of type 1 without flag 0x01, so each takes its name from the names list.
  auto canal = [](uint32_t frecuencia, const std::string& nombre, uint8_t config0) {
    Canal_Log_Prueba c;
    c.tipo = 1;
    c.frecuencia = frecuencia;
    c.config = {config0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return std::make_pair(c, nombre);
  };
  // a and c share a frequency but differ in name and configuration byte, so the table must keep
  // them apart.
  const auto a = canal(474000, "CH21", 1), b = canal(186500, "CH5", 2), c = canal(474000, "CH21B", 3);
  // Outlet lists: A B / B C / A A.
  const std::vector<std::vector<std::pair<Canal_Log_Prueba, std::string>>> tomas{{a, b}, {b, c}, {a, a}};
  std::vector<Segmento_Log_Prueba> segmentos;
  std::vector<std::pair<std::string, std::string>> nombres;
  // Four kinds of log with three outlets each, one segment per outlet: twelve segments, the names
  // pushed in the same order as the records.
  for (uint8_t clase = 0; clase < 4; ++clase)
    for (size_t t = 0; t < tomas.size(); ++t) {
      // One segment per outlet: a log's outlets can lie in several segments.
      Segmento_Log_Prueba s;
      s.nombre1 = "CLASE" + std::to_string(clase);
      s.clase = clase;
      for (const auto& [registro, nombre] : tomas[t]) {
        s.canales.push_back(registro);
        nombres.push_back({nombre, "PLAN"});
      }
      s.tomas.push_back({"T" + std::to_string(t + 1), std::vector<uint16_t>(8, 600), {}, 0, 0});
      segmentos.push_back(s);
    }
  Datos_De_Fichero datos(Fichero_De(segmentos, "Q7X", "1.90.00000", nombres));
  ASSERT_EQ(datos.facade.Numero_Logs(), 4);
  auto d = Decodificador(datos.facade);
  struct Entrada {
    const char* canal;
    uint32_t frecuencia;
    std::vector<int32_t> indices;
    uint8_t config0;
  };
  // Indices are each channel's 1-based place in outlets 1 to 3, or -1 when absent. CH5 is second
  // in A B, first in B C and absent from A A, so {2, 1, -1}; A's second copy in outlet 3 is an
  // entry of its own.
  const std::vector<Entrada> por_frecuencia{{"CH5", 186500, {2, 1, -1}, 2},
                                            {"CH21", 474000, {1, -1, 1}, 1},
                                            {"CH21B", 474000, {-1, 2, -1}, 3},
                                            {"CH21", 474000, {-1, -1, 2}, 1}};
  const std::vector<Entrada> por_llegada{{"CH21", 474000, {1, -1, 1}, 1},
                                         {"CH5", 186500, {2, 1, -1}, 2},
                                         {"CH21B", 474000, {-1, 2, -1}, 3},
                                         {"CH21", 474000, {-1, -1, 2}, 1}};
  for (int log = 1; log <= 4; ++log) {
    const int clase = datos.facade.Clase_Log(log);
    SCOPED_TRACE(testing::Message() << "log kind " << clase);
    d->Borrar_ArrayCanales();
    const int n = d->CrearArrayCanalesLog(log);
    // Kind 0 keeps the order of arrival, kinds 1 and 2 sort by frequency, and kind 3 builds no
    // table.
    const std::vector<Entrada> esperadas = clase == 0 ? por_llegada : clase == 3 ? std::vector<Entrada>{} : por_frecuencia;
    ASSERT_EQ(n, int(esperadas.size()));
    ASSERT_EQ(d->ArrayCanales.size(), esperadas.size());
    for (size_t i = 0; i < esperadas.size(); ++i) {
      SCOPED_TRACE(i);
      const Tipo_DatosCanal& e = d->ArrayCanales[i];
      EXPECT_EQ(e.Canal, esperadas[i].canal);
      EXPECT_EQ(e.Plan, "PLAN");
      EXPECT_EQ(e.Frecuencia, esperadas[i].frecuencia);
      EXPECT_EQ(e.Tipo, 1);
      EXPECT_EQ(e.Configuracion[0], esperadas[i].config0);
      for (int t = 1; t <= 3; ++t) EXPECT_EQ(e.Indice_Toma(t), esperadas[i].indices[t - 1]) << "outlet " << t;
      EXPECT_EQ(e.Indice_Toma(4), -1);
    }
    if (n) {
      EXPECT_EQ(d->Configuracion_Canal[0], 1);  // the last channel read
    }
  }
}

// More channels and outlets than the window's tables once held: nothing is dropped.
TEST_F(Decodificador_DataLogs, TablaDeCanalesSinLimites) {
  Segmento_Log_Prueba muchos_canales;
  muchos_canales.nombre1 = "CANALES";
  muchos_canales.clase = 1;
  // 300 channels, lowest frequency last: channel 299 at 120000 - 29900 = 90100 sorts first and is
  // 300th in its outlet.
  for (uint32_t c = 0; c < 300; ++c) {
    Canal_Log_Prueba r = Registro(6, 120000 - 100 * c, {});
    muchos_canales.canales.push_back(r);
  }
  muchos_canales.tomas.push_back({"T1", std::vector<uint16_t>(300, 650), {}, 0, 0});
  Segmento_Log_Prueba muchas_tomas;
  muchas_tomas.nombre1 = "TOMAS";
  muchas_tomas.clase = 2;
  muchas_tomas.canales = {Registro(6, 98000, {})};
  // 1600 outlets of one FM channel; outlet 1601 lies past the end and gives -1.
  for (int t = 0; t < 1600; ++t) muchas_tomas.tomas.push_back({"T", {650}, {}, 0, 0});
  Datos_De_Fichero datos(Fichero_De({muchos_canales, muchas_tomas}));
  auto d = Decodificador(datos.facade);
  d->Borrar_ArrayCanales();
  ASSERT_EQ(d->CrearArrayCanalesLog(1), 300);
  EXPECT_EQ(d->ArrayCanales.front().Frecuencia, 120000u - 29900);
  EXPECT_EQ(d->ArrayCanales.front().Indice_Toma(1), 300);
  d->Borrar_ArrayCanales();
  ASSERT_EQ(d->CrearArrayCanalesLog(2), 1);
  EXPECT_EQ(d->ArrayCanales[0].Indice_Toma(1600), 1);
  EXPECT_EQ(d->ArrayCanales[0].Indice_Toma(1601), -1);
}

// ---- The rest of the interface ----------------------------------------------------------------

TEST_F(Decodificador_DataLogs, TiposYCuentas) {
  Tipo_Vocabulario_DataLogs v;
  TDatalogs_interfaz f;
  // A decoder over an empty facade with its own vocabulary; type names and counts need no file.
  TDecodificador_DataLogs d(f, limites, v);
  struct {
    int tipo;
    const char* nombre;
    int cuenta;
  } casos[] = {{0x95, "Optical attenuation", 5}, {21, "Optical attenuation", 4}, {23, "Attenuation", 10},
               {26, "Tilt", 1},  {4, " ", 0},    {0x84, " ", 1},  {29, " ", 0},
               {0x9D, " ", 0},   {28, "DVBT2", 7}, {0x8F, "QAM", 6}, {5, "Analog Satellite", 2}};
  // Bit 7 adds one value to types 4 and 21 (0x84 gives 1, 0x95 gives 5), but 0x9D gives 0 like 29.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    std::string nombre;
    int cuenta = -1;
    d.Interpretar_Tipo_Medida(c.tipo, nombre, cuenta);
    EXPECT_EQ(nombre, c.nombre);
    EXPECT_EQ(cuenta, c.cuenta);
  }
}

TEST_F(Decodificador_DataLogs, NumeroDeMedidasDeUnRegistro) {
  Canal_Esperado qam{Registro(15, 621000, {}), {500, 300, 0x0514, 300}, {}, {}};
  Canal_Esperado optica{Registro(21, 0, {}), std::vector<uint16_t>(16, 0), {}, {}};
  Datos_De_Fichero datos(Fichero_De({Segmento("CUENTAS", 1, {qam, optica})}));
  auto d = Decodificador(datos.facade);
  // The count for a QAM channel follows Parametros_Canal[6] as set here: 17 gives five values, 15
  // gives four.
  d->Parametros_Canal[6] = 17;
  EXPECT_EQ(d->Obtiene_Numero_Medidas_Canal(0, 1), 5);
  d->Parametros_Canal[6] = 15;
  EXPECT_EQ(d->Obtiene_Numero_Medidas_Canal(0, 1), 4);
  // The optical attenuation channel counts three in Europe and four in the USA; a channel past the
  // two, or a first argument of 1, counts none.
  EXPECT_EQ(d->Obtiene_Numero_Medidas_Canal(0, 2), 3);
  Zona_USA = true;
  EXPECT_EQ(d->Obtiene_Numero_Medidas_Canal(0, 2), 4);
  EXPECT_EQ(d->Obtiene_Numero_Medidas_Canal(0, 3), 0);
  EXPECT_EQ(d->Obtiene_Numero_Medidas_Canal(1, 1), 0);
}

// The DVB-T offset is coded in eighths from the Q9X's firmware 1.85.00000.
TEST_F(Decodificador_DataLogs, OffsetSegunElFirmware) {
  // Eighths only for a Q9X from 1.85.00000; an earlier firmware, another model, an unreadable
  // firmware or an empty one all give sixths.
  const std::vector<Tipo_Prueba> tipos = Tipos_Prueba();
  Datos_De_Fichero datos(Fichero_De({Segmento("OFFSET", 1, {tipos[1].canal})}));
  struct {
    const char* modelo;
    const char* firmware;
    const char* offset;
  } casos[] = {{"Q9X", "1.85.00000", "1/8"}, {"Q9X", "1.84.99999", "1/6"}, {"Q7X", "1.85.00000", "1/6"},
               {"Q9X", "1.8x.00000", "1/6"}, {"Q9X", "", "1/6"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.modelo << " " << c.firmware);
    auto d = Decodificador(datos.facade, c.modelo, c.firmware);
    EXPECT_EQ(Decodificar(*d, datos.facade, 1, 1, 1).parametros[4].second, c.offset);
  }
}

TEST_F(Decodificador_DataLogs, FechasYPosicionesSegunLaRegion) {
  TDatalogs_interfaz f;
  auto d = Decodificador(f);
  std::string r;
  d->Corrige_Fecha("25/12/2018", r);
  EXPECT_EQ(r, "25/12/2018");
  d->Corrige_Hora("13:45", r);
  EXPECT_EQ(r, "13:45");
  // The USA region swaps day and month and uses a 12-hour clock; positions are in millionths of a
  // degree, the sign choosing the hemisphere letter.
  Zona_USA = true;
  d->Corrige_Fecha("25/12/2018", r);
  EXPECT_EQ(r, "12/25/2018");
  d->Corrige_Hora("13:45", r);
  EXPECT_EQ(r, "1:45 p.m.");
  d->Corrige_Latitud(42123456, r);
  EXPECT_EQ(r, "N42.123455");
  d->Corrige_Longitud(-122419416, r);
  EXPECT_EQ(r, "W122.419418");
}

// The words of the interface language, looked up once per window into the program's vocabulary.
TEST_F(Decodificador_DataLogs, VocabularioDelIdioma) {
  // The language file lives in a folder removed at the end of the test, which is why
  // Fichero_Idioma is cleared before returning.
  Carpeta_Temporal carpeta;
  Fichero_Idioma = carpeta.Ruta("Idioma.ini");
  Escribir_Fichero(Fichero_Idioma,
                   Texto_Bytes("[Nivel]\r\nes=Nivel\r\n[Anal\xF3gico terrestre]\r\nes=Anal\xF3gico terrestre\r\n"
                               "[N\xBA de portadoras]\r\nes=N\xBA de portadoras\r\n"
                               "[Potencia \xF3ptica]\r\nes=Potencia \xF3ptica\r\n"));
  Codigo_Idioma = "es";
  Rellenar_Vocabulario_DataLogs();
  const Tipo_Vocabulario_DataLogs& v = Vocabulario_DataLogs;
  EXPECT_EQ(v.Nombre_Valor(0, 0), "Nivel");
  EXPECT_EQ(v.Nombre_Valor(25, 0), "Nivel");
  EXPECT_EQ(v.Nombre_Valor(1, 0), "Power");  // no entry: the English word
  EXPECT_EQ(v.Nombre_Tipo(24), "Anal\xF3gico terrestre");
  EXPECT_EQ(v.Nombre_Tipo(5), "Analog Satellite");
  EXPECT_EQ(v.Nombre_Parametro(18, 1), "N\xBA de portadoras");
  EXPECT_EQ(v.Texto_Potencia_Optica, "Potencia \xF3ptica");
  // Switching back to English and refilling restores the English words in the same vocabulary
  // object.
  Codigo_Idioma = "en";
  Rellenar_Vocabulario_DataLogs();
  EXPECT_EQ(v.Nombre_Valor(0, 0), "Level");
  Fichero_Idioma.clear();
}

TEST(Tablas_DataLogs, ImagenesDeVeredicto) {
  // Each verdict picture path must be joined without a doubled separator.
  for (const std::string& ruta : {Fichero_Medida_OK(), Fichero_Medida_KO(), Fichero_Medida_WARNING()}) {
    SCOPED_TRACE(ruta);
    EXPECT_EQ(ruta.find("//"), std::string::npos);
  }
  EXPECT_TRUE(Fichero_Medida_WARNING().ends_with("/Medida_WARNING.BMP"));
}

}  // namespace
