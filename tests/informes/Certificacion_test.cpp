// The certification mode's rules over data-log files built from the byte layouts: which channels
// it takes, the head-end, IF and best/worst tables and lists step by step for each kind of report,
// the columns of the branches, deleting head-end rows, and the automatic best/worst suggestion.
#include "Certificacion.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Constructor_Logs.h"
#include "Datalogs_interfaz.h"
#include "Globales.h"
#include "apoyo_planes.h"

namespace {

const std::string TV = "Televisi\xF3n Anal\xF3gica";
constexpr std::array<uint8_t, 10> Config_Analogico{0x40, 0x1F, 0x7C, 0x15, 0, 0, 0, 0, 1, 0};  // V/A carrier 5.5 MHz
constexpr std::array<uint8_t, 10> Config_DVBT{0x40, 0x1F, 1, 2, 1, 1, 0, 0, 1, 0};

// A channel of the fixtures and its words at an outlet whose level is `nivel` tenths of dBuV.
struct Canal_Fijo {
  uint8_t tipo;
  uint32_t frecuencia;
  std::array<uint8_t, 10> config;
  std::vector<uint16_t> (*palabras)(uint16_t nivel);
};
std::vector<uint16_t> Analogico(uint16_t n) { return {n, 0x8000 | 500, 120}; }  // V/A 12.0
std::vector<uint16_t> FM(uint16_t n) { return {n}; }
std::vector<uint16_t> DVBT(uint16_t n) { return {n, 300, 0x9514, 260, 0, 0, 0x00AB}; }  // VBER 2.5E-6, MER 26.0
std::vector<uint16_t> DVBT_Optica(uint16_t n) { return {n, 300, 0x9514, 260, 0x1234}; }
std::vector<uint16_t> DVBC(uint16_t n) { return {n, 300, 0x0514, 300}; }  // CBER 2.0E-5, MER 30.0
std::vector<uint16_t> Dos(uint16_t n) { return {n, 120}; }
std::vector<uint16_t> DVBS(uint16_t n) { return {n, 120, 0x0414, 120}; }  // VBER <1.0E-8
std::vector<uint16_t> Optica(uint16_t) { return std::vector<uint16_t>(16, 0); }

const Canal_Fijo Canal_TV{0, 175250, Config_Analogico, Analogico};
const Canal_Fijo Canal_Radio{6, 98000, {}, FM};
const Canal_Fijo Canal_TDT{27, 514000, Config_DVBT, DVBT};
const Canal_Fijo Canal_Sat_Bajo{9, 1200000, {}, Dos};  // 950 MHz or more: satellite

// One log: its channels, and one outlet per level (named T1, T2, ...).
Segmento_Log_Prueba Log_De(const std::string& nombre, const std::vector<Canal_Fijo>& canales,
                           const std::vector<uint16_t>& niveles) {
  Segmento_Log_Prueba s;
  s.nombre1 = nombre;
  s.indicadores = 0x02;
  s.clase = 2;  // the channel table by frequency
  for (const Canal_Fijo& c : canales) {
    Canal_Log_Prueba r;
    r.indicadores = 0x01;
    r.tipo = c.tipo;
    r.frecuencia = c.frecuencia;
    r.config = c.config;
    s.canales.push_back(r);
  }
  for (size_t t = 0; t < niveles.size(); ++t) {
    std::vector<uint16_t> palabras;
    for (const Canal_Fijo& c : canales) {
      const std::vector<uint16_t> p = c.palabras(niveles[t]);
      palabras.insert(palabras.end(), p.begin(), p.end());
    }
    s.tomas.push_back({"T" + std::to_string(t + 1), palabras, {0x0C19, 0x0D12, 0x052D}, 0, 0});
  }
  return s;
}

// A list's rows, each its texts joined by "|".
std::vector<std::string> Filas(const Tabla_Filas& t) {
  std::vector<std::string> filas;
  for (const auto& fila : t) {
    std::string f;
    for (size_t k = 0; k < fila.size(); ++k) f += (k ? "|" : "") + fila[k];
    filas.push_back(f);
  }
  return filas;
}

class Certificacion : public ::testing::Test {
 protected:
  void SetUp() override {
    Reiniciar_Globales();
    Indice_Unidades = 0;
  }
  // The rules over a data-log file holding the logs, for a report of that kind.
  void Abrir(const std::vector<Segmento_Log_Prueba>& logs, int tipo = 1, bool satelite = true,
             int ramales = 1) {
    Fichero_Logs_Prueba cabecera;
    cabecera.fecha = "25/12/2018";
    cabecera.hora = "13:45";
    cabecera.modelo = "Q7X";
    cabecera.firmware = "1.90.00000";
    cabecera.identificador = "0123456789ABCD";
    const std::string ruta = carpeta_.Ruta("logs" + std::to_string(++abiertos_) + ".Q7X");
    Escribir_Bytes_Fichero(ruta, Fichero_Logs_De(cabecera, logs));
    Interfaz = std::make_unique<TDatalogs_interfaz>();
    ASSERT_EQ(Interfaz->Abrir_Logs(ruta), 2);
    Decodificador = std::make_unique<TDecodificador_DataLogs>(*Interfaz);
    Datos = Datos_Certificacion{};
    Datos.Tipo_Informe_ICT = tipo;
    Datos.Hay_Satelite = satelite;
    Datos.Num_Ramales = ramales;
    Reglas = std::make_unique<TCertificacion>(Datos, *Decodificador, *Interfaz);
  }

  std::unique_ptr<TDatalogs_interfaz> Interfaz;
  std::unique_ptr<TDecodificador_DataLogs> Decodificador;
  Datos_Certificacion Datos;
  std::unique_ptr<TCertificacion> Reglas;

 private:
  Carpeta_Temporal carpeta_;
  int abiertos_ = 0;
};

}  // namespace

TEST(Reglas_Certificacion, FrecuenciaIntermediaClasesYNumeros) {
  const std::pair<double, double> fi[] = {{1500, 1500}, {2150, 2150},  {10700, 950},
                                          {11699, 1949}, {11700, 1100}, {12750, 2150}};
  for (auto [f, esperada] : fi) {
    SCOPED_TRACE(f);
    EXPECT_DOUBLE_EQ(Convertir_FI(f), esperada);
  }
  EXPECT_EQ(Texto_FI(10700000), "950.00");
  EXPECT_EQ(Texto_Frecuencia(175250), "175.25");

  struct Clase {
    uint8_t tipo;
    uint32_t khz;
    Clase_Canal clase;
  } clases[] = {{0, 175250, Clase_Canal::Analogica},  {11, 183250, Clase_Canal::Analogica},
                {6, 98000, Clase_Canal::FM},          {1, 474000, Clase_Canal::Digital},
                {2, 306000, Clase_Canal::Digital},    {18, 482000, Clase_Canal::Digital},
                {20, 506000, Clase_Canal::Digital},   {27, 514000, Clase_Canal::Digital},
                {28, 522000, Clase_Canal::Digital},   {3, 1200000, Clase_Canal::Satelite},
                {5, 1300000, Clase_Canal::Satelite},  {10, 1100000, Clase_Canal::Satelite},
                {9, 1200000, Clase_Canal::Satelite},  {9, 950000, Clase_Canal::Satelite},
                {9, 800000, Clase_Canal::Ninguna},    {21, 0, Clase_Canal::Ninguna},
                {15, 621000, Clase_Canal::Ninguna},   {0x80 | 27, 514000, Clase_Canal::Digital},
                {0x80 | 6, 98000, Clase_Canal::FM}};
  for (const Clase& c : clases) {
    SCOPED_TRACE(std::to_string(c.tipo) + " at " + std::to_string(c.khz));
    EXPECT_EQ(Clase_De_Canal(c.tipo, c.khz), c.clase);
  }

  const std::pair<std::string, std::string> numeros[] = {
      {"<20.0", "20.0"}, {">130.0", "130.0"}, {"45.3", "45.3"}, {"<", ""}, {"", ""}, {"Unlock", "Unlock"}};
  for (const auto& [texto, numero] : numeros) {
    SCOPED_TRACE(texto);
    EXPECT_EQ(Numero(texto), numero);
  }
  EXPECT_EQ(Valor_Numerico("<20.0"), 20.0);
  EXPECT_FALSE(Valor_Numerico("Unlock"));
  EXPECT_FALSE(Valor_Numerico("---"));
}

TEST_F(Certificacion, SoloLasTomasConCanalesDeLaCertificacionSonEntradas) {
  Abrir({Log_De("A_OPTICA", {{21, 0, {}, Optica}}, {0}), Log_De("B_TDT", {Canal_TDT}, {600}),
         Log_De("C_ANALOGICA", {Canal_TV}, {700})},
        0);
  EXPECT_FALSE(Reglas->Marcar_CabeceraIN({1, 1}));
  EXPECT_FALSE(Datos.Marcada_Entrada);
  EXPECT_TRUE(Datos.Tomas_Entrada.empty());
  EXPECT_TRUE(Reglas->Marcar_CabeceraIN({2, 1}));
  // A report without analogue rows still takes an outlet of analogue channels.
  EXPECT_TRUE(Reglas->Marcar_CabeceraIN({3, 1}));
  EXPECT_TRUE(Datos.Marcada_Entrada);
  EXPECT_EQ(Datos.Num_Entradas_Marcadas, 2);
  EXPECT_EQ(Datos.Tomas_Entrada, (std::vector<Toma_Marcada>{{2, 1}, {3, 1}}));
  ASSERT_TRUE(Reglas->Paso_Entrada());
  EXPECT_EQ(Filas(Datos.Tabla_Digital), (std::vector<std::string>{"Digital|- |514.00|Potencia|60.0|"}));
  EXPECT_TRUE(Datos.Tabla_Analogica.empty());

  // An undo removes the first equal pair and tells when the list is empty.
  std::vector<Toma_Marcada> lista{{1, 2}, {1, 3}, {1, 2}};
  EXPECT_FALSE(TCertificacion::Deseleccionar(lista, {1, 2}));
  EXPECT_EQ(lista, (std::vector<Toma_Marcada>{{1, 3}, {1, 2}}));
  EXPECT_FALSE(TCertificacion::Deseleccionar(lista, {9, 9}));
  EXPECT_FALSE(TCertificacion::Deseleccionar(lista, {1, 3}));
  EXPECT_TRUE(TCertificacion::Deseleccionar(lista, {1, 2}));
}

TEST_F(Certificacion, CadaTipoEnSuTablaYSusValoresEnSuSitio) {
  // A DVB-T channel with its optical power (bit 7, one more word) before the others: every
  // channel after it is read at its own words.
  const std::vector<Canal_Fijo> canales = {
      {0x80 | 1, 474000, Config_DVBT, DVBT_Optica}, Canal_TV, Canal_Radio, Canal_TDT,
      Canal_Sat_Bajo, {9, 800000, {}, Dos}, {3, 11200000, {}, DVBS}, {2, 306000, {}, DVBC}};
  Abrir({Log_De("CABECERA", canales, {700, 710})}, 1, true, 2);
  Datos.Tomas_Entrada = {{1, 1}};
  Datos.Marcada_Entrada = true;
  Datos.Num_Entradas_Marcadas = 1;
  ASSERT_TRUE(Reglas->Paso_Entrada());
  EXPECT_EQ(Filas(Datos.Tabla_Analogica),
            (std::vector<std::string>{TV + "|- |175.25|Nivel|70.0|", " | |180.75|V/A|12.0|"}));
  EXPECT_EQ(Filas(Datos.Tabla_FM), (std::vector<std::string>{"Radio FM| |98.00|Radio FM|70.0|"}));
  EXPECT_EQ(Filas(Datos.Tabla_Digital),
            (std::vector<std::string>{"Digital|- |306.00|Potencia|70.0|", " |- |474.00|Potencia|70.0|",
                                      " |- |514.00|Potencia|70.0|"}));
  // The 800 MHz type-9 channel is not the mode's; the 1200 MHz one is satellite.
  EXPECT_EQ(Filas(Datos.Tabla_Satelite),
            (std::vector<std::string>{"1200.00|70.0|||||", "1450.00|70.0|||||"}));
  EXPECT_EQ(Filas(Datos.Tabla_BER_Satelite), (std::vector<std::string>{"1200.00||", "1450.00||"}));
  EXPECT_EQ(Datos.Num_Filas_Analogicas, 2);
  EXPECT_EQ(Datos.Num_Filas_FM, 1);
  EXPECT_EQ(Datos.Num_Filas_Digitales, 3);
  EXPECT_EQ(Datos.Num_Filas_Satelite, 2);

  // The worst outlet of branch 2 gives each digital type its own BER: CBER for DVB-C, VBER for
  // the others, the one with its optical power included.
  Reglas->Marcar_PeorToma({1, 2}, 1);
  EXPECT_EQ(Filas(Datos.Tabla_BER),
            (std::vector<std::string>{"306.00||2.0E-5", "474.00||2.5E-6", "514.00||2.5E-6"}));
  // The 1200 MHz channel has no BER of its own: the decoder's padding "0" is not reported.
  EXPECT_EQ(Filas(Datos.Tabla_BER_Satelite), (std::vector<std::string>{"1200.00||---", "1450.00||<1.0E-8"}));
}

// ---- The guide walked for each kind of report ---------------------------------------------------

namespace {
const std::string A = TV + "|- |175.25|Nivel", VA = " | |180.75|V/A", R = "Radio FM| |98.00|Radio FM",
                  D = "Digital|- |514.00|Potencia", TV2 = " |- |183.25|Nivel", VA2 = " | |188.75|V/A";
using Filas_Lista = std::vector<std::string>;

// What the five lists hold after a step.
struct Listas {
  Filas_Lista amplis, nivel_tomas, ber_tomas, nivel_sat, ber_sat;
  bool operator==(const Listas&) const = default;
};
void PrintTo(const Listas& l, std::ostream* os) {
  *os << ::testing::PrintToString(std::vector<Filas_Lista>{l.amplis, l.nivel_tomas, l.ber_tomas,
                                                           l.nivel_sat, l.ber_sat});
}
Listas Tomar(const Datos_Certificacion& d) {
  return {Filas(d.Lista_Amplis), Filas(d.Lista_NivelTomasTerrestre), Filas(d.Lista_BERTomasTerrestre),
          Filas(d.Lista_NivelSatelite), Filas(d.Lista_BERSatelite)};
}
}  // namespace

TEST_F(Certificacion, LaGuiaPasoAPasoParaCadaTipoDeInforme) {
  // Outlets: T1 head-end input (70.0), T2 output (80.0), T3 IF simulator (60.0), T4 best (65.0),
  // T5 worst (55.0); one branch.
  const Segmento_Log_Prueba log =
      Log_De("ICT", {Canal_Radio, Canal_TV, Canal_TDT, Canal_Sat_Bajo}, {700, 800, 600, 650, 550});
  const Filas_Lista amplis_1 = {A + "|70.0", VA + "|12.0", R + "|70.0", D + "|70.0"};
  const Filas_Lista amplis_2 = {A + "|70.0|80.0", VA + "|12.0|12.0", R + "|70.0|80.0", D + "|70.0|80.0"};
  const Filas_Lista tomas_1 = {A + "| ", VA + "| ", D + "| ", R + "| "};
  const Filas_Lista tomas_mejor = {A + "|65.0| ", VA + "|12.0| ", D + "|65.0| ", R + "|65.0| "};
  const Filas_Lista tomas_peor = {A + "|65.0|55.0", VA + "|12.0|12.0", D + "|65.0|55.0", R + "|65.0|55.0"};
  const Filas_Lista sat_1 = {"1200.00|70.0"}, sat_2 = {"1200.00|70.0|80.0"};
  const Filas_Lista sat_mejor = {"1200.00|70.0|80.0|65.0| "}, sat_peor = {"1200.00|70.0|80.0|65.0|55.0"};
  const Filas_Lista fi = {"1200.00|60.0"}, fi_mejor = {"1200.00|60.0|65.0| "},
                    fi_peor = {"1200.00|60.0|65.0|55.0"};
  struct Caso {
    int tipo;
    bool satelite;
    std::vector<Listas> pasos;  // after step 1, step 2, [IF step], best, worst
  } casos[] = {
      {1, true,
       {{amplis_1, tomas_1, {"514.00"}, sat_1, {}},
        {amplis_2, tomas_1, {"514.00"}, sat_2, {}},
        {amplis_2, tomas_mejor, {"514.00"}, sat_mejor, {}},
        {amplis_2, tomas_peor, {"514.00|2.5E-6"}, sat_peor, {"1200.00|---"}}}},
      {1, false,
       {{amplis_1, tomas_1, {"514.00"}, {}, {}},
        {amplis_2, tomas_1, {"514.00"}, {}, {}},
        {amplis_2, tomas_1, {"514.00"}, fi, {}},
        {amplis_2, tomas_mejor, {"514.00"}, fi_mejor, {}},
        {amplis_2, tomas_peor, {"514.00|2.5E-6"}, fi_peor, {}}}},
      // ICT2 leaves analogue and FM channels out and has BER and MER per branch.
      {0, true,
       {{{D + "|70.0"}, {D + "| "}, {"514.00"}, sat_1, {}},
        {{D + "|70.0|80.0"}, {D + "| "}, {"514.00"}, sat_2, {}},
        {{D + "|70.0|80.0"}, {D + "|65.0| "}, {"514.00"}, sat_mejor, {}},
        {{D + "|70.0|80.0"}, {D + "|65.0|55.0"}, {"514.00|2.5E-6|26.0"}, sat_peor, {"1200.00|---"}}}},
      {0, false,
       {{{D + "|70.0"}, {D + "| "}, {"514.00"}, {}, {}},
        {{D + "|70.0|80.0"}, {D + "| "}, {"514.00"}, {}, {}},
        {{D + "|70.0|80.0"}, {D + "| "}, {"514.00"}, fi, {}},
        {{D + "|70.0|80.0"}, {D + "|65.0| "}, {"514.00"}, fi_mejor, {}},
        {{D + "|70.0|80.0"}, {D + "|65.0|55.0"}, {"514.00|2.5E-6|26.0"}, fi_peor, {}}}},
      // TDT follows the satellite path whatever the installation has.
      {2, true,
       {{amplis_1, tomas_1, {"514.00"}, sat_1, {}},
        {amplis_2, tomas_1, {"514.00"}, sat_2, {}},
        {amplis_2, tomas_mejor, {"514.00"}, sat_mejor, {}},
        {amplis_2, tomas_peor, {"514.00|2.5E-6"}, sat_peor, {"1200.00|---"}}}},
      {2, false,
       {{amplis_1, tomas_1, {"514.00"}, sat_1, {}},
        {amplis_2, tomas_1, {"514.00"}, sat_2, {}},
        {amplis_2, tomas_mejor, {"514.00"}, sat_mejor, {}},
        {amplis_2, tomas_peor, {"514.00|2.5E-6"}, sat_peor, {"1200.00|---"}}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE("kind " + std::to_string(c.tipo) + (c.satelite ? " with satellite" : " without"));
    Abrir({log}, c.tipo, c.satelite);
    std::vector<Listas> pasos;
    EXPECT_FALSE(Reglas->Paso_Entrada());  // nothing marked yet
    ASSERT_TRUE(Reglas->Marcar_CabeceraIN({1, 1}));
    ASSERT_TRUE(Reglas->Paso_Entrada());
    pasos.push_back(Tomar(Datos));
    EXPECT_FALSE(Reglas->Paso_Salida());
    Reglas->Marcar_CabeceraOUT({1, 2});
    ASSERT_TRUE(Reglas->Paso_Salida());
    pasos.push_back(Tomar(Datos));
    if (!Datos.Capa_Satelite()) {
      EXPECT_FALSE(Reglas->Paso_FI());
      Reglas->Marcar_SimuladorFI({1, 3});
      ASSERT_TRUE(Reglas->Paso_FI());
      pasos.push_back(Tomar(Datos));
    }
    Reglas->Marcar_MejorToma({1, 4}, 0);
    EXPECT_FALSE(Reglas->Paso_MejorPeor());
    pasos.push_back(Tomar(Datos));
    Reglas->Marcar_PeorToma({1, 5}, 0);
    pasos.push_back(Tomar(Datos));
    EXPECT_TRUE(Reglas->Paso_MejorPeor());
    EXPECT_EQ(pasos, c.pasos);
    EXPECT_TRUE(Datos.Hecho_Entrada && Datos.Hecho_Salida && Datos.Hecho_Mejor && Datos.Hecho_Peor);
    EXPECT_EQ(Datos.Hecho_FI, !Datos.Capa_Satelite());
    EXPECT_FALSE(Datos.Canales_Repetidos);
  }
}

TEST_F(Certificacion, CanalesRepetidosEnDosEntradas) {
  // Two head-end inputs (two antennas) both carrying the DVB-T channel.
  Abrir({Log_De("ANTENAS", {Canal_TDT}, {600, 620}), Log_De("OTRA", {Canal_Radio, Canal_TDT}, {640})}, 1);
  for (Toma_Marcada t : {Toma_Marcada{1, 1}, {1, 2}, {2, 1}}) ASSERT_TRUE(Reglas->Marcar_CabeceraIN(t));
  ASSERT_TRUE(Reglas->Paso_Entrada());
  EXPECT_TRUE(Datos.Canales_Repetidos);
  EXPECT_EQ(Filas(Datos.Lista_Amplis),
            (Filas_Lista{R + "|64.0", D + "|60.0", " |- |514.00|Potencia|62.0", " |- |514.00|Potencia|64.0"}));
  EXPECT_EQ(Filas(Datos.Lista_NivelTomasTerrestre), (Filas_Lista{D + "| ", R + "| "}));
  // One BER row for the channel: the repetitions feed no row of their own.
  EXPECT_EQ(Filas(Datos.Tabla_BER), (Filas_Lista{"514.00|"}));
  EXPECT_EQ(Filas(Datos.Lista_BERTomasTerrestre), (Filas_Lista{"514.00"}));
  // A head-end output carrying the channel writes every row that has its frequency.
  Reglas->Marcar_CabeceraOUT({2, 1});
  ASSERT_TRUE(Reglas->Paso_Salida());
  EXPECT_EQ(Filas(Datos.Lista_Amplis),
            (Filas_Lista{R + "|64.0|64.0", D + "|60.0|64.0", " |- |514.00|Potencia|62.0|64.0",
                         " |- |514.00|Potencia|64.0|64.0"}));
  // The repetitions deleted as the message asks, the first digital row among them: the channel
  // keeps its group's name, its outlet row and its BER row.
  EXPECT_EQ(Reglas->Borrar_Canales({1, 2}), 1);
  EXPECT_EQ(Filas(Datos.Lista_Amplis), (Filas_Lista{R + "|64.0|64.0", D + "|64.0|64.0"}));
  EXPECT_EQ(Filas(Datos.Tabla_Digital), (Filas_Lista{D + "|64.0|64.0"}));
  EXPECT_EQ(Filas(Datos.Lista_NivelTomasTerrestre), (Filas_Lista{D + "| ", R + "| "}));
  EXPECT_EQ(Filas(Datos.Lista_BERTomasTerrestre), (Filas_Lista{"514.00"}));
}

TEST_F(Certificacion, ColumnasDeLosRamales) {
  // Branch 2's worst outlet: level column 4 + N + 1, BER column 1 + 1 (ICT, TDT) or BER 1 + 2 and
  // MER 2 + 2 (ICT2); with one branch best and worst columns sit side by side.
  struct Caso {
    int tipo, ramales;
    int columna_nivel, columna_ber, columna_mer;
  } casos[] = {{1, 3, 8, 2, -1}, {1, 2, 7, 2, -1}, {2, 2, 7, 2, -1}, {0, 2, 7, 3, 4}};
  for (const Caso& c : casos) {
    SCOPED_TRACE("kind " + std::to_string(c.tipo) + ", " + std::to_string(c.ramales) + " branches");
    Abrir({Log_De("L", {Canal_TDT}, {700, 550})}, c.tipo, true, c.ramales);
    ASSERT_TRUE(Reglas->Marcar_CabeceraIN({1, 1}));
    ASSERT_TRUE(Reglas->Paso_Entrada());
    Reglas->Marcar_PeorToma({1, 2}, 1);
    ASSERT_EQ(Datos.Tabla_Tomas.size(), 1u);
    ASSERT_EQ(Datos.Tabla_Tomas[0].size(), size_t(2 * c.ramales + 4));
    for (size_t k = 4; k < Datos.Tabla_Tomas[0].size(); ++k)
      EXPECT_EQ(Datos.Tabla_Tomas[0][k], int(k) == c.columna_nivel ? "55.0" : "") << k;
    const std::vector<std::string>& ber = Datos.Tabla_BER.at(0);
    ASSERT_EQ(ber.size(), size_t(c.tipo == 0 ? 2 * c.ramales + 1 : c.ramales + 1));
    for (size_t k = 1; k < ber.size(); ++k) {
      const std::string esperado = int(k) == c.columna_ber ? "2.5E-6" : int(k) == c.columna_mer ? "26.0" : "";
      EXPECT_EQ(ber[k], esperado) << k;
    }
    // The list shows the value under its own column: "Peor toma - R2".
    EXPECT_EQ(Datos.Lista_NivelTomasTerrestre.at(0).at(size_t(c.columna_nivel)), "55.0");
  }
  // A branch beyond the installation's, or no digit, marks nothing.
  Abrir({Log_De("L", {Canal_TDT}, {700, 550})}, 1, true, 2);
  ASSERT_TRUE(Reglas->Marcar_CabeceraIN({1, 1}));
  ASSERT_TRUE(Reglas->Paso_Entrada());
  Reglas->Marcar_MejorToma({1, 2}, 2);
  EXPECT_FALSE(Datos.Marcada_Mejor);
}

TEST_F(Certificacion, SimuladorFIConElUltimoMarcado) {
  const Canal_Fijo sat_alto{3, 11200000, {}, DVBS};
  Abrir({Log_De("A", {Canal_TDT, Canal_Sat_Bajo, sat_alto}, {700, 600}), Log_De("B", {sat_alto}, {610})},
        1, false, 2);
  ASSERT_TRUE(Reglas->Marcar_CabeceraIN({1, 1}));
  ASSERT_TRUE(Reglas->Paso_Entrada());
  EXPECT_TRUE(Datos.Tabla_Satelite.empty());
  Reglas->Marcar_SimuladorFI({1, 2});
  Reglas->Marcar_SimuladorFI({2, 1});
  ASSERT_TRUE(Reglas->Paso_FI());
  EXPECT_EQ(Filas(Datos.Tabla_Satelite), (Filas_Lista{"1450.00|61.0||||"}));
  EXPECT_EQ(Datos.Num_Filas_Satelite, 1);
  // Branch 2 of the IF layout: best in column 2 + 1, worst in column 2 + 2 + 1.
  Reglas->Marcar_MejorToma({1, 2}, 1);
  Reglas->Marcar_PeorToma({1, 2}, 1);
  EXPECT_EQ(Filas(Datos.Tabla_Satelite), (Filas_Lista{"1450.00|61.0||60.0||60.0"}));
  EXPECT_TRUE(Datos.Tabla_BER_Satelite.empty());
}

TEST_F(Certificacion, BorrarFilasDeLosAmplificadores) {
  Abrir({Log_De("L", {Canal_TV, {0, 183250, Config_Analogico, Analogico}, Canal_Radio,
                      {27, 474000, Config_DVBT, DVBT}, {27, 482000, Config_DVBT, DVBT}, Canal_TDT},
                {700})});
  ASSERT_TRUE(Reglas->Marcar_CabeceraIN({1, 1}));
  ASSERT_TRUE(Reglas->Paso_Entrada());
  ASSERT_EQ(Datos.Lista_Amplis.size(), 8u);  // 4 analogue, 1 FM, 3 digital rows
  const Tabla_Filas tomas = Datos.Tabla_Tomas;

  // Row 6 is the second digital row; its group's first row is selected afterwards. The channel
  // goes from every table it fed: its outlet row and its BER row, with their list rows.
  EXPECT_EQ(Reglas->Borrar_Canales({6}), 5);
  EXPECT_EQ(Filas(Datos.Tabla_Digital),
            (Filas_Lista{"Digital|- |474.00|Potencia|70.0|", " |- |514.00|Potencia|70.0|"}));
  EXPECT_EQ(Datos.Num_Filas_Digitales, 2);
  Tabla_Filas sin_482 = tomas;
  sin_482.erase(sin_482.begin() + 5);
  EXPECT_EQ(Datos.Tabla_Tomas, sin_482);
  EXPECT_EQ(Filas(Datos.Tabla_BER), (Filas_Lista{"474.00|", "514.00|"}));
  EXPECT_EQ(Filas(Datos.Lista_BERTomasTerrestre), (Filas_Lista{"474.00", "514.00"}));
  EXPECT_EQ(Datos.Lista_NivelTomasTerrestre.size(), Datos.Tabla_Tomas.size());

  // The first digital row: the next one takes the group's name in the list and in its tables,
  // so the steps that refill the list from the tables keep it a digital channel.
  EXPECT_EQ(Reglas->Borrar_Canales({5}), 5);
  EXPECT_EQ(Filas(Datos.Lista_Amplis).back(), "Digital|- |514.00|Potencia|70.0");
  EXPECT_EQ(Filas(Datos.Tabla_Digital), (Filas_Lista{"Digital|- |514.00|Potencia|70.0|"}));
  EXPECT_EQ(Filas(Datos.Lista_NivelTomasTerrestre),
            (Filas_Lista{A + "| ", VA + "| ", TV2 + "| ", VA2 + "| ", D + "| ", R + "| "}));
  EXPECT_EQ(Filas(Datos.Lista_BERTomasTerrestre), (Filas_Lista{"514.00"}));

  // An analogue channel's two rows together.
  EXPECT_EQ(Reglas->Borrar_Canales({2, 3}), 0);
  EXPECT_EQ(Datos.Num_Filas_Analogicas, 2);
  EXPECT_EQ(Filas(Datos.Tabla_Analogica), (Filas_Lista{TV + "|- |175.25|Nivel|70.0|", " | |180.75|V/A|12.0|"}));
  EXPECT_EQ(Filas(Datos.Lista_Amplis),
            (Filas_Lista{A + "|70.0", VA + "|12.0", R + "|70.0", "Digital|- |514.00|Potencia|70.0"}));
  EXPECT_EQ(Filas(Datos.Lista_NivelTomasTerrestre), (Filas_Lista{A + "| ", VA + "| ", D + "| ", R + "| "}));
  // The first analogue channel: the next one's level row takes the name.
  EXPECT_EQ(Reglas->Borrar_Canales({0, 1}), 0);
  EXPECT_EQ(Filas(Datos.Lista_Amplis), (Filas_Lista{R + "|70.0", "Digital|- |514.00|Potencia|70.0"}));
  EXPECT_TRUE(Datos.Tabla_Analogica.empty());
  EXPECT_EQ(Filas(Datos.Lista_NivelTomasTerrestre), (Filas_Lista{D + "| ", R + "| "}));

  // The FM row, then the last digital row: the row above it is another group's and keeps its
  // caption. The digital group refuses its last row.
  EXPECT_EQ(Reglas->Borrar_Canales({0}), 0);
  EXPECT_EQ(Datos.Num_Filas_FM, 0);
  EXPECT_EQ(Filas(Datos.Lista_NivelTomasTerrestre), (Filas_Lista{D + "| "}));
  EXPECT_FALSE(Reglas->Borrar_Canales({0}));
  EXPECT_EQ(Datos.Lista_Amplis.size(), 1u);
  EXPECT_FALSE(Reglas->Borrar_Canales({}));
}

TEST_F(Certificacion, DeteccionAutomaticaDeLaMejorYLaPeorToma) {
  // Outlets A, B (and C) at three channels.
  auto log = [](std::vector<std::array<uint16_t, 3>> niveles) {
    Segmento_Log_Prueba s = Log_De("L", {Canal_Radio, Canal_TDT, {27, 522000, Config_DVBT, DVBT}}, {});
    for (size_t t = 0; t < niveles.size(); ++t) {
      std::vector<uint16_t> palabras = FM(niveles[t][0]);
      for (uint16_t n : {niveles[t][1], niveles[t][2]}) {
        const auto p = DVBT(n);
        palabras.insert(palabras.end(), p.begin(), p.end());
      }
      s.tomas.push_back({"T" + std::to_string(t + 1), palabras, {0x0C19, 0x0D12, 0x052D}, 0, 0});
    }
    return s;
  };
  // The head-end tables give the candidate rows: 98.00, 514.00, 522.00.
  auto cabecera = [&](std::vector<std::array<uint16_t, 3>> niveles) {
    niveles.insert(niveles.begin(), {800, 800, 800});
    Abrir({log(niveles)});
    ASSERT_TRUE(Reglas->Marcar_CabeceraIN({1, 1}));
    ASSERT_TRUE(Reglas->Paso_Entrada());
  };
  auto arbol = [](int tomas) {
    std::vector<Toma_Arbol> t{{1, 1, Marca_Entrada, 2}};
    for (int k = 2; k <= tomas; ++k) t.push_back({1, k, Marca_Libre, k + 1});
    return t;
  };

  cabecera({{600, 500, 700}, {550, 580, 700}});
  int eventos = 0;
  ASSERT_TRUE(Reglas->MejorPeorToma(arbol(3), [&] { ++eventos; }));
  EXPECT_TRUE(Datos.Sugerencia_Activa);
  EXPECT_EQ(Datos.Toma_Mejor_Sugerida, 4);  // B
  EXPECT_EQ(Datos.Toma_Peor_Sugerida, 3);   // A
  EXPECT_EQ(eventos, 6);  // before each channel of each free outlet

  cabecera({{600, 500, 400}, {500, 600, 400}, {400, 400, 600}});
  ASSERT_TRUE(Reglas->MejorPeorToma(arbol(4)));
  EXPECT_EQ(Datos.Toma_Mejor_Sugerida, 3);
  EXPECT_EQ(Datos.Toma_Peor_Sugerida, 3);

  // One free outlet: no detection, nothing changes.
  cabecera({{600, 500, 400}});
  EXPECT_FALSE(Reglas->MejorPeorToma(arbol(2)));
  std::vector<Toma_Arbol> marcadas = arbol(3);
  marcadas[2].Marca = Marca_Peor;
  EXPECT_FALSE(Reglas->MejorPeorToma(marcadas));
  EXPECT_FALSE(Datos.Sugerencia_Activa);
}

TEST(Reglas_Certificacion, RecuentoDeVictorias) {
  struct Caso {
    const char* nombre;
    Tabla_Filas valores;
    std::pair<int, int> mejor_peor;
  } casos[] = {
      {"a row's largest value wins, the previous winner keeps a tie",
       {{"60.0", "55.0"}, {"50.0", "58.0"}, {"70.0", "70.0"}}, {1, 0}},
      {"three outlets winning one row each", {{"6", "5", "4"}, {"5", "6", "4"}, {"4", "4", "6"}}, {0, 0}},
      {"a tie goes to the first column holding the value", {{"1", "9", "9"}, {"1", "9", "9"}}, {1, 0}},
      {"a text marked off the range counts as its number", {{"<20.0", "19.9"}, {"<20.0", "19.9"}}, {0, 1}},
      {"a text without a number loses to any number",
       {{"Unlock", "-10.0"}, {"---", "-5.0"}, {"Unlock", "Unlock"}}, {1, 0}},
      {"no candidate rows", {}, {0, 0}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(TCertificacion::Elegir_Mejor_Peor(c.valores), c.mejor_peor);
  }
}

// ---- The fibre step -------------------------------------------------------------------------------

namespace {
// An optical attenuation channel's 16 words: the readings at 1310, 1490 and 1550 nm (0x7FFF: not
// taken) and then their references, in tenths of a dB; the other wavelengths not taken.
std::vector<uint16_t> Optica(std::array<uint16_t, 3> lecturas, std::array<uint16_t, 3> referencias) {
  std::vector<uint16_t> p(16, 0x7FFF);
  for (size_t k = 0; k < 3; ++k) {
    p[k] = lecturas[k];
    p[8 + k] = referencias[k];
  }
  return p;
}
const Canal_Fijo Canal_Optico{21, 0, {}, [](uint16_t) { return std::vector<uint16_t>(16, 0x7FFF); }};
}  // namespace

TEST_F(Certificacion, CasoDeFibraEnLasFilasDeSuVertical) {
  // Log 1: T1 and T2 measure DVB-T, FM and the fibre; its continuation record's T3 only the fibre.
  // The fibre channel comes first in the log's channel table (lowest frequency) but last in T1's
  // and T2's words, and is the first channel of T3's: each is read at its own words.
  Segmento_Log_Prueba con_todo = Log_De("FIBRA", {Canal_TDT, Canal_Radio, Canal_Optico}, {600, 610});
  const std::vector<uint16_t> tdt_y_fm = {600, 300, 0x9514, 260, 0, 0, 0x00AB, 600};
  con_todo.tomas[0].palabras = tdt_y_fm;
  const std::vector<uint16_t> t1 = Optica({100, 110, 0x7FFF}, {135, 150, 170});
  con_todo.tomas[0].palabras.insert(con_todo.tomas[0].palabras.end(), t1.begin(), t1.end());
  con_todo.tomas[1].palabras = tdt_y_fm;
  const std::vector<uint16_t> t2 = Optica({200, 200, 200}, {212, 214, 216});
  con_todo.tomas[1].palabras.insert(con_todo.tomas[1].palabras.end(), t2.begin(), t2.end());
  Segmento_Log_Prueba solo_fibra = Log_De("FIBRA", {Canal_Optico}, {0});
  solo_fibra.tomas[0].nombre = "T3";
  solo_fibra.tomas[0].palabras = Optica({300, 300, 300}, {360, 365, 370});
  Abrir({con_todo, solo_fibra, Log_De("SIN", {Canal_Radio}, {500})}, 0, false, 1);
  Datos.Num_Verticales = 2;
  Datos.Lista_AtenuacionFO = Datos_Certificacion::Filas_Fibra(2);

  Reglas->Marcar_Caso_Fibra({1, 1}, 2, false);
  EXPECT_EQ(Filas(Datos.Lista_AtenuacionFO),
            (std::vector<std::string>{"1|1310|---|---", "1|1490|---|---", "1|1550|---|---", "2|1310|---|3.5",
                                      "2|1490|---|4.0", "2|1550|---|---"}));
  // A second outlet for the same case fills only the cell still without a reading.
  Reglas->Marcar_Caso_Fibra({1, 3}, 2, false);
  EXPECT_EQ(Filas(Datos.Lista_AtenuacionFO),
            (std::vector<std::string>{"1|1310|---|---", "1|1490|---|---", "1|1550|---|---", "2|1310|---|3.5",
                                      "2|1490|---|4.0", "2|1550|---|7.0"}));
  Reglas->Marcar_Caso_Fibra({1, 2}, 1, true);
  EXPECT_EQ(Filas(Datos.Lista_AtenuacionFO),
            (std::vector<std::string>{"1|1310|1.2|---", "1|1490|1.4|---", "1|1550|1.6|---", "2|1310|---|3.5",
                                      "2|1490|---|4.0", "2|1550|---|7.0"}));
  // An outlet without a fibre channel, and a vertical without rows, change nothing.
  const Tabla_Filas antes = Datos.Lista_AtenuacionFO;
  Reglas->Marcar_Caso_Fibra({2, 1}, 1, false);
  Reglas->Marcar_Caso_Fibra({1, 3}, 3, true);
  EXPECT_EQ(Datos.Lista_AtenuacionFO, antes);
}
