// One graph into a workbook of the spreadsheet layer: its data columns by kind, the chart sheet's
// name, place and data, the text boxes along its bottom, the spectrum header and the date box,
// and what a failure of the spreadsheet program ends. Checked on the layer's model and journal.
#include "Hoja_Grafica.h"

#include <QImage>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "Carpeta_Prueba.h"
#include "Entorno_Modelo.h"
#include "Modelo_Libro.h"
#include "Muestras_MER.h"
#include "Numeros.h"

namespace {

using graficas_prueba::Grafica;
using ::testing::Contains;
using ::testing::HasSubstr;

// Ramps that tell every sample apart: sample k of the first trace is k dB (MER) or k dBuV, of the
// second trace k + 0.5.
Grafica Rampa(Grafica g) {
  // Sample k of the first trace gets 32 * k, which is k dBuV in 1/32 dBuV steps, and the second
  // trace gets 32 * k + 16, which is k + 0.5. At k = 511 this reaches 16368, still within int16_t,
  // so no sample wraps and each row of the sheet can be matched to its own sample.
  for (int k = 0; k < 512; ++k) g.Muestra(k, 32 * k).Muestra_2(k, 32 * k + 16);
  return g;
}
Grafica Espectro(int clase = 0) {
  // Span is in 100 kHz steps: Span(30) is the "SP 3 MHz" of the settings box, and 474 MHz ± 1.5
  // MHz gives the "Start F.: 472.50 MHz" and "Stop F.: 475.50 MHz" of the frequencies box.
  // Indicators 0x08 without 0x40 is the untuned case: the box shows the frequency, not a channel.
  return Rampa(Grafica(clase).Indicadores(0x08).Frecuencia_kHz(474000).Span(30).RBW(100).Referencia(90).Division(10));
}
// Unit 0 and range 2 on kind 6 are the "16 uS" of the settings box.
Grafica Ecos(int clase) { return Rampa(Grafica(clase).Frecuencia_kHz(474000).Unidad_Ecos(0).Rango(2)); }
// A MER by carrier measured at 30.0 dB.
Grafica MER(int clase) {
  // Byte 1 of the slot is set through Rango, since both layouts keep a setting there. The
  // measurement word 300 is read in tenths, so it is the 30.0 dB MER. Centre and measured carrier
  // 3000 appear as "CENTER: 3000".
  return Rampa(Grafica(clase).Frecuencia_kHz(474000).Rango(1).Portadora_Central(3000).Portadora_Medida(3000).Medida(0, 0, 300));
}

Tipo_Grafica Nombrada(Tipo_Grafica g, const std::string& nombre) {
  // The whole name field is cleared first, so a name shorter than the field is followed only by
  // zero bytes and nothing of an earlier name is left behind.
  std::memset(g.Nombre, 0, sizeof g.Nombre);
  std::memcpy(g.Nombre, nombre.data(), std::min(nombre.size(), sizeof g.Nombre));
  return g;
}

// A new workbook with a journal and, when a test asks, a failure to inject; the graph model of
// the graph tests and the chart sheet's texts in English.
struct Libro_Graficas : Entorno_Modelo {
  // Holds the settings file and the logo that each test writes, and is handed to the spreadsheet
  // layer as its workbook folder.
  Carpeta_Prueba carpeta;
  Diario_Llamadas diario;
  // Must be armed before Abrir, because a failure's count of calls starts with the calls that
  // create the workbook.
  Inyector_Fallos inyector;
  // Empty until Abrir runs, so the destructor quits only an application that was actually created.
  std::optional<Excel::Application> excel;
  std::optional<Excel::Workbook> libro;
  Textos_Hoja_Grafica textos;

  Libro_Graficas() {
    textos.Modelo = "Q7X";
    textos.Fichero_Configuracion = carpeta.Fichero("Configuracion.ini");
  }
  ~Libro_Graficas() {
    if (excel) excel->Quit();
  }
  void Abrir() {
    // The journal and the injector are passed in here, so every call the export makes is both
    // recorded and open to a planned failure.
    excel = Excel::Crear_Aplicacion({.carpeta_libros = carpeta.Ruta(), .diario = &diario, .inyector = &inyector});
    excel->Workbooks().Add();
    // The new workbook is the only one open, so item 1 is the one Add just made.
    libro = excel->Workbooks().Item(1);
  }
  // The graph onto worksheet `hoja` (from 1) as graph number `numero` of the run.
  void Exportar(const Tipo_Grafica& g, int numero = 0, int hoja = 1) {
    // Opens lazily, so a test can arm the injector or clear the journal between Abrir and the
    // first export.
    if (!excel) Abrir();
    const Excel::Charts graficos = libro->Charts();
    const Excel::Worksheet destino = libro->Worksheets().Item(hoja);
    // Only the difference in journal size is kept, so the calls made while opening the workbook
    // are not counted for the export.
    const size_t antes = diario.Llamadas().size();
    // The readings the export computes are left in `modelo.Lecturas`, which is where the column
    // checks read their expected values.
    Exporta_Grafica(numero, g, graficos, destino, modelo, textos);
    llamadas_exportacion = diario.Llamadas().size() - antes;
  }
  size_t llamadas_exportacion = 0;  // the calls the last Exportar made itself
  const Libro& Modelo_Libro() const { return libro->Modelo(); }
  // Enesima(false, i) is the i-th worksheet and Enesima(true, i) the i-th chart sheet. Grafico
  // returns null when there is no such chart sheet.
  const Hoja& Hoja_Datos(int i = 1) const { return *Modelo_Libro().Enesima(false, i); }
  const Hoja* Grafico(int i = 1) const { return Modelo_Libro().Enesima(true, i).get(); }
  const Celda* En(int fila, int col, int hoja = 1) const {
    const auto& celdas = Hoja_Datos(hoja).celdas;
    const auto i = celdas.find(Clave_Celda(fila, col));
    // A cell the sheet holds as empty counts as absent, so a column that was never written and one
    // that was cleared look the same.
    return i == celdas.end() || i->second.tipo == Tipo_Valor::Vacio ? nullptr : &i->second;
  }
  double Numero(int fila, int col) const {
    const Celda* c = En(fila, col);
    EXPECT_NE(c, nullptr) << fila << ", " << col;
    // After the failed expectation, -1e9 is returned so the loop goes on and reports the other
    // rows rather than stopping.
    if (!c) return -1e9;
    EXPECT_EQ(c->tipo, Tipo_Valor::Numero) << fila << ", " << col;
    return c->numero;
  }
  std::string Formato(int fila, int col) const {
    const Celda* c = En(fila, col);
    // The format is looked up through the cell's index into the workbook's table of formats. An
    // absent cell gives "", the same as a cell with no format.
    return c ? Modelo_Libro().formatos[c->formato].numero : "";
  }
  // The rounded text box at (left, top) of the first chart sheet.
  const Forma* Cuadro(double izquierda, double arriba) const {
    if (!Grafico()) return nullptr;
    for (const Forma& f : Grafico()->formas)
      if (f.tipo == Tipo_Forma::Rectangulo_Redondeado && f.izquierda == izquierda && f.arriba == arriba) return &f;
    return nullptr;
  }
  std::string Texto_Cuadro(double izquierda, double arriba = 484) const {
    const Forma* f = Cuadro(izquierda, arriba);
    // "(no box)" cannot be the text of a real box, so a box that is missing is told apart from one
    // with empty text.
    return f ? f->texto : "(no box)";
  }
  int Llamadas(const std::string& miembro) const {
    int n = 0;
    // Counts every journal entry for the member, including the calls made by Abrir, and not only
    // the last export's calls.
    for (const Llamada& l : diario.Llamadas()) n += l.miembro == miembro;
    return n;
  }
};

// The x as the export writes it: "0.0", which the sheet reads as a number.
double Con_Un_Decimal(double x) { return *Texto_A_Real(Formatear_Real(x, 1)); }

TEST(Hoja_Grafica, ColumnasYFuenteDelGraficoPorClase) {
  struct Caso {
    int clase;
    Tipo_Grafica grafica;
    int filas;  // 0: nothing at all
    bool columna_c, columna_d;
    const char* fuente;
    bool columna_b = true;  // a MER by carrier without its MER has no values to draw
  } casos[] = {
      {0, Espectro(0), 512, false, true, "A1:B511"},  {10, Espectro(10), 512, false, true, "A1:B511"},
      {1, Espectro(1), 512, true, true, "A1:C511"},   {2, Espectro(2), 512, true, true, "A1:C511"},
      {6, Ecos(6), 448, false, false, "A1:B448"},     {9, Ecos(9), 512, false, false, "A1:B512"},
      {7, MER(7), 448, false, false, "A1:B448"},      {8, MER(8), 448, true, false, "A1:C448"},
      {7, Grafica(MER(7)).Medida(0, 0, 0), 448, false, false, "A1:B448", false},
      {3, Rampa(Grafica(3)), 0, false, false, ""},    {5, Rampa(Grafica(5)), 0, false, false, ""},
      {11, Rampa(Grafica(11)), 0, false, false, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.clase) + (c.columna_b ? "" : " without its MER"));
    Libro_Graficas l;
    l.Exportar(c.grafica);
    // Kinds 3, 5 and 11 are the kinds the model marks as corrupt. They must cause no call at all,
    // write no cell and add no chart sheet.
    if (c.filas == 0) {
      EXPECT_EQ(l.llamadas_exportacion, 0u);
      EXPECT_TRUE(l.Hoja_Datos().celdas.empty());
      EXPECT_EQ(l.Grafico(), nullptr);
      continue;
    }
    const Lecturas_Grafica& p = l.modelo.Lecturas;
    // Kinds 7 and 8 write the carrier numbers in column A; every other kind writes the x readings.
    const bool mer = c.clase == 7 || c.clase == 8;
    for (int r = 1; r <= c.filas; ++r) {
      const int i = r - 1;
      ASSERT_NE(l.En(r, 1), nullptr) << r;
      // Column A is compared after a round trip through one decimal, because that is how the
      // export writes the x values.
      EXPECT_EQ(l.Numero(r, 1), Con_Un_Decimal(mer ? p.Portadoras[i] : p.Valores_X[i])) << r;
      // Column B of a MER is its resampled MER, which LasFilasMERRepitenUnaMuestraCadaVeinte
      // checks.
      if (!mer) { EXPECT_EQ(l.Numero(r, 2), *Texto_A_Real(p.Textos_Nivel[i])) << r; }
      if (c.columna_c && !mer) { EXPECT_EQ(l.Numero(r, 3), *Texto_A_Real(p.Textos_Nivel_Hold[i])) << r; }
      EXPECT_EQ(l.En(r, 3) != nullptr, c.columna_c) << r;
      EXPECT_EQ(l.En(r, 2) != nullptr, c.columna_b) << r;
    }
    // The row after the last one must be empty in columns A to C, so no extra row is written.
    for (int col = 1; col <= 3; ++col) EXPECT_EQ(l.En(c.filas + 1, col), nullptr);
    // Column D: the x of points 0, 256 and 511 in rows 1, 256 and 511, nothing else.
    int en_d = 0;
    // Counts column D over every stored cell, so a stray cell anywhere in that column is caught.
    for (const auto& [clave, celda] : l.Hoja_Datos().celdas) en_d += Columna_De_Clave(clave) == 4;
    EXPECT_EQ(en_d, c.columna_d ? 3 : 0);
    if (c.columna_d) {
      EXPECT_EQ(l.Numero(1, 4), p.Valores_X[0]);
      EXPECT_EQ(l.Numero(256, 4), p.Valores_X[256]);
      EXPECT_EQ(l.Numero(511, 4), p.Valores_X[511]);
    }
    // The number format on A1 and B1 only; each column in one put.
    EXPECT_EQ(l.Formato(1, 1), "0.00");
    if (c.columna_b) { EXPECT_EQ(l.Formato(1, 2), "0.00"); }
    EXPECT_EQ(l.Formato(2, 1), "");
    EXPECT_EQ(l.Formato(1, 3), "");
    // Column A is one put, and so are B and C when present; D is three single cells. For example,
    // kind 1 gives 2 + 1 + 3 = 6, kind 6 gives 1 + 1 = 2, and a MER without its MER gives 1.
    EXPECT_EQ(l.Llamadas("Value"), (c.columna_c ? 2 : 1) + c.columna_b + (c.columna_d ? 3 : 0));
    ASSERT_NE(l.Grafico(), nullptr);
    ASSERT_TRUE(l.Grafico()->grafico.fuente.has_value());
    // A spectrum charts only rows 1 to 511 of its 512 rows, while kind 9 charts all 512 of its
    // rows.
    EXPECT_EQ(Texto_Direccion(*l.Grafico()->grafico.fuente), c.fuente);
    // The chart's source must be the data sheet itself, not a copy of it.
    EXPECT_EQ(l.Grafico()->grafico.hoja_fuente.lock().get(), &l.Hoja_Datos());
    EXPECT_EQ(l.Grafico()->grafico.series_en, 2);
  }
}

TEST(Hoja_Grafica, LasXLlevanPuntoTambienConComaDecimal) {
  // With a decimal comma the sheet takes "464.0" for a text, as the program writes it everywhere.
  const std::string antes = Separador_Decimal_Local;
  // A comma decimal separator is set around the export alone and restored before any ASSERT, so a
  // failing check cannot leave it changed for later tests.
  Separador_Decimal_Local = ",";
  Libro_Graficas l;
  l.Exportar(Espectro());
  Separador_Decimal_Local = antes;
  const Celda* a1 = l.En(1, 1);
  ASSERT_NE(a1, nullptr);
  // Under a comma separator the sheet keeps "x.0" as text, yet column B still has to be stored as
  // a number.
  EXPECT_EQ(a1->tipo, Tipo_Valor::Texto);
  EXPECT_EQ(a1->texto, Formatear_Real(l.modelo.Lecturas.Valores_X[0], 1));
  EXPECT_NE(a1->texto.Texto().find('.'), std::string::npos);
  EXPECT_EQ(l.En(1, 2)->tipo, Tipo_Valor::Numero);
}

TEST(Hoja_Grafica, LaLecturaDeUnMarcadorDelMedidorFueraDeRangoNoDetieneLaExportacion) {
  // Markers the meter stored at 474 MHz put their reading at their column of the points: a bound
  // reads as its value, a reading within range as itself.
  struct Caso {
    int valor;
    double esperado;
  } casos[] = {{5000, 130.0}, {700, 70.0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor);
    const Tipo_Grafica g = Espectro().Span(200).Division(0x1A).Marcador_kHz(0, 474000).Medida(0, 0, c.valor);
    Libro_Graficas l;
    // The graph is shown before it is exported, which mirrors the window's path; ASSERT_NO_THROW
    // then shows that a bound reading does not abort the export.
    l.Mostrar(g);
    ASSERT_NO_THROW(l.Exportar(g));
    const auto& textos = l.modelo.Lecturas.Textos_Nivel;
    // The marker's column is found by its level text, and row = column + 1 then holds its reading
    // in column B.
    const auto columna = std::find_if(textos.begin(), textos.end(), [](const std::string& t) {
      return t == ">130.0" || t == "70.0";
    });
    ASSERT_NE(columna, textos.end());
    EXPECT_EQ(l.Numero(int(columna - textos.begin()) + 1, 2), c.esperado);
    EXPECT_NE(l.Grafico(), nullptr);
  }
}

TEST(Hoja_Grafica, LasFilasMERRepitenUnaMuestraCadaVeinte) {
  // Row (from 0) and the carrier sample it takes.
  const std::pair<int, int> filas[] = {{0, 0},    {18, 18},   {19, 19},   {20, 18},   {21, 19},   {22, 20},
                                       {38, 36},  {39, 37},   {40, 36},   {443, 399}, {444, 399}, {445, 399},
                                       {446, 399}, {447, 399}};
  Libro_Graficas l;
  l.Exportar(MER(8));
  const auto remuestreadas = Remuestrear_MER(Muestras(MER(8).Hecha()));
  for (auto [fila, muestra] : filas) {
    SCOPED_TRACE(fila);
    // The ramp stores 32 * k, so resampled row r must hold 32 times the sample it takes.
    EXPECT_EQ(remuestreadas[fila], 32 * muestra);
    EXPECT_EQ(l.Numero(fila + 1, 2), muestra);
    // Kind 8 has a column C from the second trace, which runs half a dB above the first.
    EXPECT_EQ(l.Numero(fila + 1, 3), muestra + 0.5);
  }
}

TEST(Hoja_Grafica, NombreYLugarDeCadaHojaDeGrafico) {
  // "GRAPH_0-" plus 22 characters makes a name of 30 characters.
  const std::string treinta(22, 'N');  // "GRAPH_0-" and 22 characters: 30
  // Names up to 31 characters are kept whole. From 32 on they are cut to 31, so "XYZ" keeps only
  // its "X".
  const std::pair<std::string, std::string> nombres[] = {
      {"SPECTRUM_CH45", "GRAPH_2-SPECTRUM_CH45"},
      {treinta, "GRAPH_2-" + treinta},
      {treinta + "X", "GRAPH_2-" + treinta + "X"},
      {treinta + "XYZ", "GRAPH_2-" + treinta + "X"},
  };
  for (const auto& [grafica, hoja] : nombres) {
    SCOPED_TRACE(grafica);
    EXPECT_EQ(Nombre_Hoja_Grafico(2, grafica), hoja);
  }

  // The first chart sheet goes where the program puts a new one; the next after the last one.
  Libro_Graficas l;
  l.Abrir();
  // Clearing the journal removes the workbook's own creation, so only the two exports' calls are
  // checked.
  l.diario.Limpiar();
  l.Exportar(Nombrada(Espectro(), "SPECTRUM_CH45"), 0, 1);
  l.Exportar(Nombrada(Ecos(6), "ECHO & CO"), 3, 2);
  const auto lineas = l.diario.Lineas();
  EXPECT_THAT(lineas, Contains("Charts[Book1].Add() -> Chart[Chart1]"));
  EXPECT_THAT(lineas, Contains("Charts[Book1].Item(1) -> Chart[Chart1]"));
  // The second chart sheet is added after the first one, with Missing as the before-argument.
  EXPECT_THAT(lineas, Contains("Charts[Book1].Add(Missing, Chart[GRAPH_0-SPECTRUM_CH45]) -> Chart[Chart2]"));
  EXPECT_THAT(lineas, Contains("Charts[Book1].Item(2) -> Chart[Chart2]"));
  std::vector<std::string> orden;
  for (const auto& h : l.Modelo_Libro().hojas) orden.push_back(h->nombre);
  // Both chart sheets come before the workbook's three worksheets.
  EXPECT_EQ(orden, (std::vector<std::string>{"GRAPH_0-SPECTRUM_CH45", "GRAPH_3-ECHO & CO", "Sheet1", "Sheet2",
                                             "Sheet3"}));
  const Grafico& g = l.Grafico()->grafico;
  EXPECT_EQ(g.tipo, 4);
  // Between the header band (0 to 50) and the bottom band (from 480), room left for the labels.
  EXPECT_EQ(g.area_arriba, 55);
  EXPECT_EQ(g.area_alto, 405);
  EXPECT_EQ(g.area_izquierda, 22);
  EXPECT_EQ(g.area_fondo, 0xFFFFFF);
  for (double m : g.margenes) EXPECT_EQ(m, 0);
}

struct Caso_Cuadros {
  const char* nombre;
  Tipo_Grafica grafica;
  std::string ajustes;       // the settings box (left 330)
  // The defaulted members let most cases leave out the frequencies box and the model.
  std::string frecuencias = {};  // the frequencies box (left 5) of a spectrum; empty: not checked
  std::string modelo = "Q7X";
};

TEST(Hoja_Grafica, CuadrosDeAjustesYFrecuencias) {
  // The expected SCR text is taken from the first SCR table at band 2, not written out by hand.
  const std::string scr2 = Texto_Banda_SCR(Tablas_SCR[0], 2);
  const Caso_Cuadros casos[] = {
      {"sin sintonizar, span de 3 MHz", Espectro(), "Frequency: 474.000\nMHz\nSP 3 MHz\n100 HzW",
       "Terrestrial\nFrequency: 474.00 MHz\nStart F.: 472.50 MHz\nStop F.: 475.50 MHz"},
      {"span de 8 MHz", Espectro().Span(80), "Frequency: 474.00\nMHz\nSP 8 MHz\n100 KHzW",
       "Terrestrial\nFrequency: 474.00 MHz\nStart F.: 470.00 MHz\nStop F.: 478.00 MHz"},
      {"span de 0.1 MHz", Espectro().Span(1), "Frequency: 474.000\nMHz\nSP 100 KHz\n100 HzW"},
      {"span de 900 kHz en un Q7X", Espectro().Span(9), "Frequency: 474.000\nMHz\nSPAN FULL\n100 HzW"},
      {"span de 900 MHz en un Q7X", Espectro().Span(9000), "Frequency: 474.00\nMHz\nSPAN FULL\n100 KHzW"},
      {"span de 900 MHz en un DVBT2", Espectro().Span(9000), "Frequency: 474.00\nMHz\nSP 900 MHz\n100 KHzW", "",
       "Q7X DVBT2"},
      {"RBW en kHz", Espectro().Span(100).RBW(32769).Unidad_RBW(1), "Frequency: 474.00\nMHz\nSP 10 MHz\n1 KHzW"},
      {"satelite en banda SCR 2", Espectro().Indicadores(0).Frecuencia_kHz(1200000).Span(200).Banda_SCR(2),
       "Frequency: 1200.00\n" + scr2 + "\nSP 20 MHz\n100 KHzW",
       "Satellite\nFrequency: 1200.00 MHz\nStart F.: 1190.00 MHz\nStop F.: 1210.00 MHz"},
      {"banda SCR 9, fuera de la tabla", Espectro().Banda_SCR(9), "Frequency: 474.000\nMHz\nSP 3 MHz\n100 HzW"},
      {"sintonizada", Espectro().Indicadores(0x48).Canal("C45", "EUROPA").Span(80),
       "Channel plan: EUROPA\nChannel: C45\nSP 8 MHz\n100 KHzW"},
      {"sintonizada en banda SCR 2", Espectro().Indicadores(0x48).Canal("C45", "EUROPA").Span(80).Banda_SCR(2),
       scr2 + "\nChannel: C45\nSP 8 MHz\n100 KHzW"},
      {"ecos de 16 us", Ecos(6), "Frequency: 474.00\nMHz\n16 uS"},
      {"ecos de 4.8 km", Ecos(6).Unidad_Ecos(1), "Frequency: 474.00\nMHz\n4.8 Km"},
      {"ecos de unidad 2", Ecos(6).Unidad_Ecos(2), "Frequency: 474.00\nMHz\n"},
      {"ecos sintonizados", Ecos(6).Indicadores(0x40).Canal("C45", "EUROPA"), "Channel plan: EUROPA\nChannel: C45\n16 uS"},
      {"ecos de clase 9", Ecos(9).Rango(0), "Frequency: 474.00\nMHz\n28 uS"},
      {"ecos de clase 9 con el bit de modo", Ecos(9).Rango(0).Formato_Ecos(1), "Frequency: 474.00\nMHz\n287 uS"},
      {"ecos de clase 9 en km con el bit de modo", Ecos(9).Rango(2).Unidad_Ecos(1).Formato_Ecos(3),
       "Frequency: 474.00\nMHz\n344.4 Km"},
      {"rango de clase 9 fuera de su tabla", Ecos(9).Rango(3).Formato_Ecos(1), "Frequency: 474.00\nMHz\n"},
      {"rango de clase 6 fuera de su tabla", Ecos(6).Rango(7), "Frequency: 474.00\nMHz\n"},
      {"MER del canal entero", MER(7), "Frequency: 474.00\nMHz\nCENTER: 3000\nSP: FULL"},
      {"MER de 1200 portadoras", MER(8).Span_Portadoras(3), "Frequency: 474.00\nMHz\nCENTER: 3000\nSP:1200"},
  };
  for (const Caso_Cuadros& c : casos) {
    SCOPED_TRACE(c.nombre);
    Libro_Graficas l;
    // The model text is set before the export, because the span text depends on it.
    l.textos.Modelo = c.modelo;
    l.Exportar(c.grafica);
    EXPECT_EQ(l.Texto_Cuadro(330), c.ajustes);
    // Only spectrum cases give a frequencies text, so the other cases skip this check.
    if (!c.frecuencias.empty()) { EXPECT_EQ(l.Texto_Cuadro(5), c.frecuencias); }
    // Every text box: 130 x 60 points, line and fill invisible; the grey band behind them.
    ASSERT_NE(l.Grafico(), nullptr);
    const auto& formas = l.Grafico()->formas;
    ASSERT_FALSE(formas.empty());
    // The first shape is always the grey bottom band, 795 x 70 points from row 480, with opaque
    // fill.
    EXPECT_EQ(formas[0].tipo, Tipo_Forma::Rectangulo);
    EXPECT_EQ(std::tie(formas[0].izquierda, formas[0].arriba, formas[0].ancho, formas[0].alto),
              std::make_tuple(0.0, 480.0, 795.0, 70.0));
    EXPECT_EQ(formas[0].relleno, 0xC0C0C0);
    EXPECT_EQ(formas[0].transparencia_relleno, 0);
    for (size_t i = 1; i < formas.size(); ++i) {
      // Only rounded rectangles are text boxes; the bands and any images are skipped.
      if (formas[i].tipo != Tipo_Forma::Rectangulo_Redondeado) continue;
      EXPECT_EQ(formas[i].ancho, 130);
      EXPECT_EQ(formas[i].alto, 60);
      EXPECT_EQ(formas[i].transparencia_linea, 1);
      EXPECT_EQ(formas[i].transparencia_relleno, 1);
    }
  }
}

TEST(Hoja_Grafica, LasBandasNoTapanLaGraficaYLosCuadrosCabenEnLaBanda) {
  for (const Tipo_Grafica g : {Espectro().Medida(0, 0, 700), Ecos(6), Ecos(9), MER(8).Medida(0, 0, 362)}) {
    SCOPED_TRACE(int(g.Clase));
    Libro_Graficas l;
    // Company data is set for every kind, yet only a spectrum is expected to draw a header band
    // for it.
    l.textos.Datos_Empresa = {"ANTENAS SUR", "", ""};
    l.Exportar(g);
    ASSERT_NE(l.Grafico(), nullptr);
    const Grafico& grafico = l.Grafico()->grafico;
    // The grey bands as the sheet holds them: the bottom one, and the header of a spectrum.
    double banda_arriba = -1, banda_derecha = 0, cabecera_abajo = 0;
    for (const Forma& f : l.Grafico()->formas) {
      // 12632256 is 0xC0C0C0, the grey of both bands. A band with top 0 is the header, and any
      // band lower down is the bottom band.
      if (f.tipo != Tipo_Forma::Rectangulo || f.relleno != 12632256) continue;
      if (f.arriba > 0) {
        banda_arriba = f.arriba;
        banda_derecha = f.izquierda + f.ancho;
      } else {
        cabecera_abajo = f.alto;
      }
    }
    ASSERT_GT(banda_arriba, 0);
    // The plot area, with room for the axis labels, ends above the bottom band and starts below
    // the header band.
    ASSERT_TRUE(grafico.area_arriba && grafico.area_alto);
    EXPECT_GE(*grafico.area_arriba, cabecera_abajo);
    // The 15 points under the plot area are kept free for the axis labels.
    EXPECT_LE(*grafico.area_arriba + *grafico.area_alto + 15, banda_arriba);
    // Every box on the bottom band lies within it.
    int cuadros = 0;
    for (const Forma& f : l.Grafico()->formas)
      if (f.tipo == Tipo_Forma::Rectangulo_Redondeado && f.arriba >= banda_arriba) {
        ++cuadros;
        EXPECT_GE(f.izquierda, 0) << f.texto;
        EXPECT_LE(f.izquierda + f.ancho, banda_derecha) << f.texto;
        EXPECT_LE(f.arriba + f.alto, banda_arriba + 70) << f.texto;
      }
    // A spectrum has four boxes on the bottom band (left 5, 330, 475 and 660); echoes and MER have
    // three (left 5, 330 and 660).
    EXPECT_EQ(cuadros, g.Clase == 0 ? 4 : 3);
  }
}

TEST(Hoja_Grafica, CuadrosDeMedidasComoLasMuestraLaVentana) {
  struct Caso {
    const char* nombre;
    Tipo_Grafica grafica;
    double medidas, principal;  // left of the two boxes
    bool espectro;
  } casos[] = {
      {"espectro con tres medidas", Espectro().Medida(0, 0, 700).Medida(1, 0, 300).Medida(2, 0, 250), 475, 660, true},
      {"espectro con una medida", Espectro().Medida(0, 0, 700), 475, 660, true},
      {"ecos", Ecos(6).Retardo(23).Nivel_Eco(120).Posicion_Eco(40).Medida(0, 0, 100).Medida(1, 0, 250), 5, 660, false},
      {"MER", MER(8).Medida(0, 0, 362).Medida(1, 0, 300), 5, 660, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Libro_Graficas l;
    // Shown first so the window's captions and values can be read and then compared with the
    // sheet's boxes.
    l.Mostrar(c.grafica);
    auto ventana = [&](const char* etiqueta) { return l.Texto(etiqueta).value_or(""); };
    const std::string t1 = ventana("Label_TextoMedida1"), t2 = ventana("Label_TextoMedida2"),
                      t3 = ventana("Label_TextoMedida3"), tp = ventana("Label_TextoMedidaPrincipal");
    const std::string m1 = ventana("Label_Medida1"), m2 = ventana("Label_Medida2"), m3 = ventana("Label_Medida3"),
                      mp = ventana("Label_MedidaPrincipal");
    ASSERT_FALSE(t1.empty());
    l.Exportar(c.grafica);
    const Forma* principal = l.Cuadro(c.principal, 484);
    ASSERT_NE(principal, nullptr);
    // The main measurement box uses size 20 text and the box of the other measurements size 10.
    EXPECT_EQ(principal->tamanho_texto, 20);
    EXPECT_EQ(l.Cuadro(c.medidas, 484)->tamanho_texto, 10);
    if (c.espectro) {
      // A third measurement is written only when its caption has something other than blanks;
      // otherwise the line stays empty.
      const std::string tercera = Sin_Blancos(t3).empty() ? "" : t3 + "=" + m3;
      EXPECT_EQ(l.Texto_Cuadro(c.medidas), t1 + "=" + m1 + "\n" + t2 + "=" + m2 + "\n" + tercera);
      EXPECT_EQ(principal->texto, tp + "=" + mp);
    } else {
      // The echoes' units as the window gives them: "Position --- uS", "Level -12.0 dB".
      if (c.grafica.Clase == 6) { EXPECT_EQ(l.Texto_Cuadro(c.medidas), "Position --- uS\nLevel -12.0 dB\nNum. Echoes ---"); }
      // For echoes and MER, caption and value are joined by a space; for a spectrum they are
      // joined by "=".
      EXPECT_EQ(l.Texto_Cuadro(c.medidas), t1 + " " + m1 + "\n" + t2 + " " + m2 + "\n" + t3 + " " + m3);
      EXPECT_EQ(principal->texto, tp + "\n" + mp);
    }
  }
}

TEST(Hoja_Grafica, CabeceraDelEspectroYCuadroDeFecha) {
  struct Caso {
    const char* nombre;
    bool logo;
    std::string empresa_fichero;            // DatosEmpresa1 in the settings file
    std::array<std::string, 3> empresa;     // the personal-data window's lines
    Tipo_Grafica grafica;
    bool banda;
    std::string fecha;
  } casos[] = {
      {"sin logo ni empresa", false, "", {}, Espectro(), false, "Date 05/03/2009\nTime 07:05"},
      {"empresa en el fichero y en la ventana", false, "ANTENAS SUR", {"ANTENAS SUR", "", "Malaga"}, Espectro(), true,
       "Date 05/03/2009\nTime 07:05"},
      {"empresa solo en el fichero", false, "ANTENAS SUR", {}, Espectro(), true, "Date 05/03/2009\nTime 07:05"},
      {"logo y empresa del 2019", true, "", {"ANTENAS SUR", "", ""}, Espectro(), true,
       "Date 05/03/2019\nTime 07:05"},
      {"posicion", false, "", {}, Espectro(), false,
       "Date 05/03/2009\nTime 07:05\nLatitude N40.416775\nLongitude W3.703790"},
  };
  for (Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Libro_Graficas l;
    Tipo_Grafica g = c.grafica;
    // The five bytes are day, month, year since 2000, hour and minute: {5, 3, 9, 7, 5} is "Date
    // 05/03/2009" and "Time 07:05". The logo case uses year 19 so it is told apart from the
    // others.
    const uint8_t fecha[5] = {5, 3, uint8_t(c.logo ? 19 : 9), 7, 5};
    std::memcpy(g.Reservado, fecha, 5);
    if (std::string(c.nombre) == "posicion") {
      g.GPS = 1;
      // Coordinates are in millionths of a degree. 40416775 shows as "N40.416775", and -3703790 as
      // "W3.703790", since a negative longitude is west.
      g.Latitud = 40416775;
      g.Longitud = -3703790;
    }
    // DatosEmpresa1 in the settings file decides the header band even when the window's lines are
    // empty.
    l.carpeta.Escribir("Configuracion.ini", "[ConfigPersonal]\r\nDatosEmpresa1=" + c.empresa_fichero + "\r\n");
    if (c.logo) {
      QImage logo(146, 42, QImage::Format_RGB32);
      logo.fill(Qt::blue);
      ASSERT_TRUE(logo.save(QString::fromStdString(l.carpeta.Fichero("ArchivoLOGO.BMP")), "BMP"));
      l.textos.Fichero_Logo = l.carpeta.Fichero("ArchivoLOGO.BMP");
    } else {
      // A logo file that is named but missing must draw no logo and no frame.
      l.textos.Fichero_Logo = l.carpeta.Fichero("ArchivoLOGO.JPG");  // named but not there
    }
    l.textos.Datos_Empresa = c.empresa;
    l.Exportar(g);
    const auto& formas = l.Grafico()->formas;
    auto en = [&](double izquierda, double arriba, double ancho, double alto) {
      for (const Forma& f : formas)
        if (f.izquierda == izquierda && f.arriba == arriba && f.ancho == ancho && f.alto == alto) return &f;
      return static_cast<const Forma*>(nullptr);
    };
    // The header band appears with a logo or a company in the file, as in the cases "empresa solo
    // en el fichero" and "logo y empresa".
    const Forma* banda = en(0, 0, 795, 50);
    EXPECT_EQ(banda != nullptr, c.banda);
    if (banda) { EXPECT_EQ(banda->relleno, 0xC0C0C0); }
    // The logo is drawn as a 64 x 47.5 frame, with the image inset by one point inside it.
    EXPECT_EQ(en(0, 0, 64, 47.5) != nullptr, c.logo);
    const Forma* imagen = en(1, 1, 64, 45.5);
    EXPECT_EQ(imagen != nullptr, c.logo);
    if (imagen) { EXPECT_EQ(imagen->tipo, Tipo_Forma::Imagen); }
    const bool empresa = !c.empresa[0].empty() || !c.empresa[1].empty() || !c.empresa[2].empty();
    // The company box needs both the band and a non-empty line in the window. A company given only
    // in the file draws the band but no box.
    EXPECT_EQ(l.Texto_Cuadro(70, 1), empresa && c.banda ? c.empresa[0] + "\n" + c.empresa[1] + "\n" + c.empresa[2]
                                                        : "(no box)");
    if (const Forma* f = l.Cuadro(70, 1)) { EXPECT_EQ(f->tamanho_texto, 8); }
    // The date box is on every spectrum, whether or not there is a band, and it adds the latitude
    // and longitude only when GPS is set.
    EXPECT_EQ(l.Texto_Cuadro(600, 1), c.fecha);
    EXPECT_EQ(l.Cuadro(600, 1)->tamanho_texto, 8);
  }

  // Echo and MER chart sheets carry no header and no date box.
  for (const Tipo_Grafica& g : {Tipo_Grafica(Ecos(9)), Tipo_Grafica(MER(7))}) {
    SCOPED_TRACE(int(g.Clase));
    Libro_Graficas l;
    l.carpeta.Escribir("Configuracion.ini", "[ConfigPersonal]\r\nDatosEmpresa1=ANTENAS SUR\r\n");
    l.textos.Datos_Empresa = {"ANTENAS SUR", "", ""};
    l.Exportar(g);
    // All shapes lie at 480 or below, so nothing sits in the header region.
    for (const Forma& f : l.Grafico()->formas) EXPECT_EQ(f.arriba >= 480, true);
  }
}

TEST(Hoja_Grafica, UnFalloEnUnEspectroLlegaAlLlamadorYEnSusCuadrosOEnUnEcoTerminaLaGrafica) {
  struct Caso {
    const char* nombre;
    Tipo_Grafica grafica;
    const char* miembro;
    int vez;
    bool llega;
    int hojas_grafico, formas;  // what stays of the chart sheet
  } casos[] = {
      {"columna B de un espectro", Espectro(), "Value", 1, true, 0, 0},
      {"nombre del grafico de un espectro", Espectro(), "SetSourceData", 1, true, 1, 0},
      {"segundo cuadro de un espectro", Espectro(), "AddShape", 3, false, 1, 2},
      {"columna A de un eco", Ecos(6), "Value", 2, false, 0, 0},
      {"cuadro de un eco", Ecos(6), "Text", 2, false, 1, 3},
      {"grafico de un MER", MER(8), "Add", 2, false, 0, 0},  // the workbook's is the first
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Libro_Graficas l;
    // Fails the `vez`-th call of `miembro`, counted from the opening of the workbook. This is why
    // "Add" 2 hits the chart's Add: Add 1 is the workbook's.
    l.inyector.Fallar_En_Miembro(c.miembro, c.vez);
    l.Abrir();
    // Failures in a spectrum's column B or in its SetSourceData reach the caller as
    // Error_Ofimatica. A failure in a spectrum's boxes, or anywhere in an echo or a MER, ends the
    // export without an error.
    if (c.llega)
      EXPECT_THROW(l.Exportar(c.grafica), Error_Ofimatica);
    else
      EXPECT_NO_THROW(l.Exportar(c.grafica));
    EXPECT_TRUE(l.inyector.Disparado());
    // What is left records where the export stopped: no chart sheet, or a chart sheet holding only
    // the shapes made before the failure.
    EXPECT_EQ(l.Modelo_Libro().Contar(true), c.hojas_grafico);
    if (c.hojas_grafico) { EXPECT_EQ(l.Grafico()->formas.size(), size_t(c.formas)); }
  }
}

}  // namespace
