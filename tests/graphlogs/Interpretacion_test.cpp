// The texts around a graph for each kind, as one table: centre and plan, span and bandwidth,
// level and zoom scales, the MER scale and carrier axis, the single-cable band, the echo axis,
// and what a forged setting leaves (nothing of the previous graph).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Entorno_Modelo.h"

namespace {

using graficas_prueba::Grafica;

// One row of the table: the graph to interpret, the texts and visibility expected on named
// controls, and the setup around it. Aggregate initialisation is positional, so a row that needs a
// later field, such as ademas, must also spell out every field before it. That is why such rows
// repeat "Q7X", 0, -1, std::nullopt.
struct Caso {
  const char* nombre;
  Tipo_Grafica grafica;
  std::vector<std::pair<std::string, std::string>> textos;
  std::vector<std::pair<std::string, bool>> visibles = {};
  // Copied into e.modelo.Modelo before interpreting. The span texts depend on it: Span(9000) reads
  // "SPAN FULL"-free "SP 900.0 MHz" under "Q7X DVBT2".
  std::string modelo = "Q7X";
  // Written to the global Indice_Unidades for each row. The level-scale rows use 2, where a
  // reference of 80 reads "-28".
  int unidades = 0;
  int unidad_ecos_elegida = -1;  // the user's pick in the echo unit list, -1 none
  // Shown through Mostrar before the tested graph, so the row can check that none of its texts
  // survive.
  std::optional<Tipo_Grafica> antes = std::nullopt;  // a graph shown first
  // Runs last on the interpreted model, for checks on fields that no control text shows.
  std::function<void(const TModelo_GraphLogs&)> ademas = nullptr;
};

// Span counts 100 kHz steps, so Span(200) is 20 MHz and Span(8299) reads "SP 829.9 MHz". The
// centre is given in kHz, 666000 for 666 MHz, and every sample is level 50.
Grafica Espectro(int clase = 0) {
  return Grafica(clase).Frecuencia_kHz(666000).Span(200).RBW(100).Referencia(80).Division(10).Muestras(
      graficas_prueba::Nivel(50));
}
// Measurement 0 holds the MER in tenths of a dB, so 362 is 36.2 dB. The centre and measured
// carriers are both 3000, and Span_Portadoras(0) with Rango(1) gives the whole 8K channel, whose
// axis reads 0, 3408 and 6816.
Grafica MER(int clase, int mer_decimas) {
  return Grafica(clase).Frecuencia_kHz(666000).Span_Portadoras(0).Rango(1).Portadora_Central(3000)
      .Portadora_Medida(3000).Medida(0, 0, mer_decimas).Medida(1, 0, 300);
}
// Label names of the echo axis of kind 6, left to right. Eje pairs each with its expected text.
const std::vector<std::string> Ejes_x = {"Label_x1", "Label_x2", "Label_x3", "Label_x4",
                                         "Label_x5", "Label_x6", "Label_x7"};
// Label names of the kind 9 echo axis, also left to right.
const std::vector<std::string> Ejes_Eco = {"Label_Eco1", "Label_Eco2", "Label_Eco3", "Label_Eco4",
                                           "Label_Eco5", "Label_Eco6", "Label_Eco7"};
// Pairs etiquetas[i] with textos[i] and adds the range text for Label_Centro2. textos must have at
// least as many entries as etiquetas, since it is indexed by the label count.
std::vector<std::pair<std::string, std::string>> Eje(const std::vector<std::string>& etiquetas,
                                                     std::vector<std::string> textos, const std::string& rango) {
  std::vector<std::pair<std::string, std::string>> r;
  for (size_t i = 0; i < etiquetas.size(); ++i) r.emplace_back(etiquetas[i], textos[i]);
  r.emplace_back("Label_Centro2", rango);
  return r;
}
// The lambda captures by value, so it can be stored in a Caso after the call returns. For the
// vision-carrier row the centre is 663.25 with 20 MHz around it: 653.25 to 673.25.
auto Frecuencias(double central, double inicial, double final_) {
  return [=](const TModelo_GraphLogs& m) {
    EXPECT_DOUBLE_EQ(m.Frecuencia_Central, central);
    EXPECT_DOUBLE_EQ(m.Frecuencia_Inicial, inicial);
    EXPECT_DOUBLE_EQ(m.Frecuencia_Final, final_);
  };
}
// The rows put the switch between references at 35.0 dB: 36.2 and 35.0 give 45, while 34.9 and a
// missing measurement (0) give 40.
auto Referencia_MER(int esperada) {
  return [=](const TModelo_GraphLogs& m) { EXPECT_EQ(m.Referencia_MER, esperada); };
}

TEST(Interpretacion, TextosDeCadaClase) {
  const Caso casos[] = {
      // ---- Centre, plan and frequency axis
      {"canal medido en su portadora de video", Espectro().Indicadores(0x48).Canal("C45", "EUROPA"),
       {{"Label_Centro", "C45"}, {"Label_Centro1", "EUROPA"}}, {}, "Q7X", 0, -1, std::nullopt,
       Frecuencias(663.25, 653.25, 673.25)},
      {"canal digital", Espectro().Indicadores(0x58).Canal("C45", "EUROPA"), {{"Label_Centro", "C45"}},
       {}, "Q7X", 0, -1, std::nullopt, Frecuencias(666, 656, 676)},
      {"span de 4.9 MHz", Espectro().Span(49),
       {{"Label_Centro", "666.000"}, {"Label_Centro1", "MHz"}, {"Label_Centro3", "100 HzW"}}},
      {"span de 5 MHz", Espectro().Span(50), {{"Label_Centro", "666.00"}, {"Label_Centro3", "100 KHzW"}}},
      {"zoom con span de 4.9 MHz", Espectro(2).Span(49), {{"Label_Centro", "666.00"}}},
      {"RBW en MHz", Espectro().RBW(0x8003).Unidad_RBW(2), {{"Label_Centro3", "3 MHzW"}}},
      {"RBW de unidad desconocida", Espectro().RBW(0x8003).Unidad_RBW(7), {{"Label_Centro3", "32.8 KHzW"}}},
      // ---- Span texts by model family
      {"830 MHz en un Q7X", Espectro().Span(8300), {{"Label_Centro2", "SPAN FULL"}}},
      {"829.9 MHz en un Q7X", Espectro().Span(8299), {{"Label_Centro2", "SP 829.9 MHz"}}},
      {"1200 MHz en un Q7X", Espectro().Span(12000), {{"Label_Centro2", "SPAN FULL"}}},
      {"500 kHz en un Q7X", Espectro().Span(5), {{"Label_Centro2", "SP 500 KHz"}}},
      {"20 MHz en un DVBT2", Espectro().Span(200), {{"Label_Centro2", "SP 20.0 MHz"}}, {}, "Q7X DVBT2"},
      {"900 MHz en un DVBT2", Espectro().Span(9000), {{"Label_Centro2", "SP 900.0 MHz"}}, {}, "Q7X DVBT2"},
      {"1.2 GHz en un DVBT2", Espectro().Span(12000), {{"Label_Centro2", "SP 1.2 GHz"}}, {}, "Q7X DVBT2"},
      {"2495 MHz en un DVBT2", Espectro().Span(24950), {{"Label_Centro2", "SPAN FULL"}}, {}, "Q7X DVBT2"},
      {"clase 10 de 50 MHz en un WKZ", Espectro(10).Span(500), {{"Label_Centro2", "SPAN FULL"}}, {}, "WKZ 1"},
      {"clase 10 de 20 MHz en un NQJ", Espectro(10).Span(200), {{"Label_Centro2", "SP 20.0 MHz"}}, {}, "NQJ"},
      // ---- Level and zoom scales
      {"escala en dBm", Espectro().Referencia(80).Division(10),
       {{"Label_ref1", "-28"}, {"Label_ref1A", "-38"}, {"Label_ref2", "-48"}, {"Label_ref2A", "-58"},
        {"Label_ref3", "-68"}, {"Label_ref3A", "-78"}},
       {}, "Q7X", 2},
      {"division 0 en dBm", Espectro().Referencia(80).Division(0),
       {{"Label_ref1", "-28"}, {"Label_ref3A", "-78"}}, {}, "Q7X", 2, -1, std::nullopt,
       [](const TModelo_GraphLogs& m) { EXPECT_EQ(Leer_Campos(m.Grafica_Actual).Division, 10); }},
      {"zoom", Espectro(2).Referencia(90).Referencia_2(60),
       {{"Label_zoom_ref1_1", "90"}, {"Label_zoom_ref2_1", "70"}, {"Label_zoom_ref1_2", "60"},
        {"Label_zoom_ref2_2", "40"}}},
      // ---- MER by carrier
      {"MER de 36.2 dB", MER(7, 362), {{"Label_ref1", "45"}, {"Label_ref2", "35"}, {"Label_ref3", "25"}},
       {{"Label_ref1A", false}}, "Q7X", 0, -1, std::nullopt, Referencia_MER(45)},
      {"MER de 35.0 dB", MER(7, 350), {{"Label_ref1", "45"}}, {}, "Q7X", 0, -1, std::nullopt, Referencia_MER(45)},
      {"MER de 34.9 dB", MER(7, 349), {{"Label_ref1", "40"}}, {}, "Q7X", 0, -1, std::nullopt, Referencia_MER(40)},
      {"MER sin medida", MER(7, 0), {{"Label_Medida1", "---"}, {"Label_ref1", "40"}}, {}, "Q7X", 0, -1,
       std::nullopt, Referencia_MER(40)},
      // The whole channel around its middle carrier, whatever centre the graph stores.
      {"portadoras del canal entero en 8K", MER(7, 362),
       {{"Label_MER_X1", "0"}, {"Label_MER_X2", "3408"}, {"Label_MER_X3", "6816"},
        {"Label_Centro3", "SP:FULL"}, {"Label_Centro2", "CENTER:3000"}},
       {{"Label_Centro3", true}}},
      {"800 portadoras", MER(8, 362).Span_Portadoras(2).Portadora_Medida(3500),
       {{"Label_MER_X1", "2600"}, {"Label_MER_X2", "3000"}, {"Label_MER_X3", "3400"},
        {"Label_Centro3", "SP:800"}, {"Label_MedidaPrincipal", "---"}}},
      // Past an end of the mode the axis names no carrier.
      {"800 portadoras desde antes de la primera", MER(8, 362).Span_Portadoras(2).Portadora_Central(100),
       {{"Label_MER_X1", ""}, {"Label_MER_X2", "100"}, {"Label_MER_X3", "500"}, {"Label_Centro2", "CENTER:100"}}},
      {"800 portadoras pasada la última", MER(8, 362).Span_Portadoras(2).Portadora_Central(7000),
       {{"Label_MER_X1", "6600"}, {"Label_MER_X2", ""}, {"Label_MER_X3", ""}, {"Label_MedidaPrincipal", "---"}}},
      // ---- Single-cable band
      {"banda SCR 1", Espectro().Banda_SCR(1), {{"Label_Centro1", "SCR1 - 1680"}}, {{"Label_SCR", true}}},
      {"banda SCR 9", Espectro().Banda_SCR(9), {{"Label_Centro1", "MHz"}}, {{"Label_SCR", false}}},
      // ---- Kinds not drawn
      {"clase 5", Grafica(5).Medida(0, 0, 700), {{"Label_Medida1", ""}, {"Label_TextoMedidaPrincipal", ""}},
       {{"PanelGrafica", false}, {"PanelPrincipal", false}, {"Image_Medida1", false}}, "Q7X", 0, -1,
       Tipo_Grafica(Espectro().Medida(0, 0, 700)),
       [](const TModelo_GraphLogs& m) { EXPECT_TRUE(m.Datos_Corruptos); }},
      // ---- Echo axis
      {"ecos de 4 us", Grafica(6).Unidad_Ecos(0).Rango(0),
       Eje(Ejes_x, {"-1.5", "-1", "-0.5", "0", "0.5", "1", "1.5"}, "4 us"), {{"Panel_UnidadesEcos", true}}},
      {"ecos de 4 us vistos en km", Grafica(6).Unidad_Ecos(0).Rango(0),
       Eje(Ejes_x, {"-0.45", "-0.3", "-0.15", "0", "0.15", "0.3", "0.45"}, "1.2 Km"), {}, "Q7X", 0, 1},
      {"ecos de 16 us", Grafica(6).Unidad_Ecos(0).Rango(2),
       Eje(Ejes_x, {"0", "2", "4", "6", "8", "10", "12"}, "16 us")},
      {"ecos desde 0 en us", Grafica(9).Formato_Ecos(1).Unidad_Ecos(0).Rango(0),
       Eje(Ejes_Eco, {"0", "41", "82", "123", "164", "205", "246"}, "287 us")},
      {"ecos desde 0 en km", Grafica(9).Formato_Ecos(1).Unidad_Ecos(1).Rango(0),
       Eje(Ejes_Eco, {"0", "12", "24", "36", "48", "63", "75"}, "86.1 Km")},
      {"ecos centrados en us", Grafica(9).Formato_Ecos(2).Paso_Ecos(1234).Unidad_Ecos(0).Rango(1),
       Eje(Ejes_Eco, {"-37", "-25", "-12", "0", "12", "25", "37"}, "74 us"), {}, "Q7X", 0, -1, std::nullopt,
       [](const TModelo_GraphLogs& m) {
         // The numeric axis values match the texts. A centred layout with Paso_Ecos 1234 and Rango
         // 1 spans 74 us, so it reads -37 to 37.
         EXPECT_EQ(m.Valores_Eje_Ecos, (std::array<float, 7>{-37, -25, -12, 0, 12, 25, 37}));
       }},
      {"ecos centrados en km", Grafica(9).Formato_Ecos(2).Paso_Ecos(1234).Unidad_Ecos(1).Rango(1),
       Eje(Ejes_Eco, {"-11.1", "-7.5", "-3.6", "0", "3.6", "7.5", "11.1"}, "22.2 Km")},
      {"ecos de 28 us", Grafica(9).Formato_Ecos(0).Unidad_Ecos(0).Rango(0),
       Eje(Ejes_Eco, {"-10.5", "-7", "-3.5", "0", "3.5", "7", "10.5"}, "28 us")},
      {"ecos de 8.4 km", Grafica(9).Formato_Ecos(0).Unidad_Ecos(1).Rango(0),
       Eje(Ejes_Eco, {"-3.1", "-2.1", "-1.0", "0", "1.0", "2.1", "3.1"}, "8.4 Km")},
      // ---- Forged settings after a valid graph: nothing of the previous graph stays
      {"rango de ecos fuera de la tabla", Grafica(6).Unidad_Ecos(0).Rango(7),
       Eje(Ejes_x, {"", "", "", "", "", "", ""}, ""), {}, "Q7X", 0, -1,
       Tipo_Grafica(Grafica(6).Unidad_Ecos(0).Rango(0))},
      {"ecos de formato 3", Grafica(9).Formato_Ecos(3).Unidad_Ecos(0).Rango(0).Medida(0, 0, 100),
       Eje(Ejes_Eco, {"", "", "", "", "", "", ""}, ""), {}, "Q7X", 0, -1,
       Tipo_Grafica(Grafica(9).Formato_Ecos(0).Unidad_Ecos(0).Rango(0))},
      {"ecos de formato 3 sin medidas", Grafica(9).Formato_Ecos(3).Medida(0, 0, 100),
       {{"Label_TextoMedida1", ""}, {"Label_Medida1", ""}, {"Label_MedidaPrincipal", ""}}, {}, "Q7X", 0, -1,
       Tipo_Grafica(MER(7, 362))},
      {"modo FFT desconocido", MER(7, 362).Rango(6),
       {{"Label_MER_X1", ""}, {"Label_MER_X2", ""}, {"Label_MER_X3", ""}, {"Label_Centro3", "SP:FULL"}}, {},
       "Q7X", 0, -1, Tipo_Grafica(MER(7, 362))},
      {"zoom de constelacion desconocido", Grafica(4).Zoom(5).Tipo_Constelacion(2), {{"Label_Zoom", ""}}, {},
       "Q7X", 0, -1, Tipo_Grafica(Grafica(4).Zoom(1).Tipo_Constelacion(2))},
      {"constelacion", Grafica(4).Zoom(1).Tipo_Constelacion(2).Frecuencia_kHz(666000),
       {{"Label_Zoom", "Zoom 1\xBA"}, {"Label_CentroConstelacion", "666.00"}},
       {{"Panel_InfoConstelacion", true}, {"Label_ref1", false}, {"Panel_Unidades", false}}},
  };
  // Each row gets a fresh Entorno_Modelo. The globals Indice_Unidades and Unidad_Ecos_Elegida are
  // written again for every row, so a dBm row or an echo pick does not leak into the next.
  for (const Caso& c : casos) {
    // Names the failing row in every expectation message below.
    SCOPED_TRACE(c.nombre);
    Entorno_Modelo e;
    e.modelo.Modelo = c.modelo;
    Indice_Unidades = c.unidades;
    // Done after the model name and units are set, so the previous graph is interpreted under the
    // same setup as the tested one.
    if (c.antes) e.Mostrar(*c.antes);
    // Assigned directly and interpreted below rather than shown through Mostrar. Mostrar restores
    // the graph's own echo unit, as the next test shows, which would discard the pick set next.
    e.modelo.Grafica_Actual = c.grafica;
    // A pick only counts when the row gives one of 0 or more. For example, 1 turns the 4 us graph
    // into "1.2 Km", while the default -1 leaves the graph's own unit.
    Unidad_Ecos_Elegida = c.unidad_ecos_elegida >= 0;
    if (Unidad_Ecos_Elegida) e.modelo.Item_UnidadesEcos = c.unidad_ecos_elegida;
    e.modelo.InterpretaGrafica();
    // The control name is streamed so a failure tells which label differs.
    for (const auto& [control, texto] : c.textos) EXPECT_EQ(e.Texto(control), texto) << control;
    for (const auto& [control, visible] : c.visibles) EXPECT_EQ(e.Visible(control), visible) << control;
    // Optional, since most rows set ademas to nullptr by default.
    if (c.ademas) c.ademas(e.modelo);
  }
}

// The echo unit: a graph shows its own until the user picks one, which then holds for every
// graph until the next selection in the tree.
TEST(Interpretacion, UnidadDeEcosElegidaHastaLaSiguienteSeleccion) {
  Entorno_Modelo e;
  // An echo graph in us (unit 0) with the 4 us range and one measurement.
  const Tipo_Grafica en_us = Grafica(6).Unidad_Ecos(0).Rango(0).Medida(0, 0, 100);
  e.Mostrar(en_us);
  // Showing a graph sets the unit list to the graph's own unit.
  EXPECT_EQ(e.modelo.Item_UnidadesEcos, 0);
  EXPECT_EQ(e.Texto("Label_Centro2"), "4 us");
  // The user picks "Km": the same graph again, in kilometres.
  e.modelo.Item_UnidadesEcos = 1;
  // Together with the item above, this stands for the user's pick. It is reinterpreted without
  // Mostrar, so the pick holds.
  Unidad_Ecos_Elegida = true;
  e.modelo.InterpretaGrafica();
  EXPECT_EQ(e.Texto("Label_Centro2"), "1.2 Km");
  EXPECT_EQ(e.Texto("Label_x1"), "-0.45");
  // The measurement text follows the picked unit too, not only the axis.
  EXPECT_TRUE(e.Texto("Label_Medida1").value_or("").ends_with(" Km")) << *e.Texto("Label_Medida1");
  // The column readings also switch: column 0 reads the left end of the 1.2 km span, as it reads
  // -2 in us.
  EXPECT_DOUBLE_EQ(e.modelo.Lecturas.Valores_X[0], -0.6);
  // Another selection: the graph's own unit again.
  e.Mostrar(en_us);
  EXPECT_EQ(e.modelo.Item_UnidadesEcos, 0);
  EXPECT_EQ(e.Texto("Label_Centro2"), "4 us");
  // An echo graph with an unknown unit keeps the list as it is.
  e.modelo.Item_UnidadesEcos = 1;
  // Unit 7 is not a known unit, so the item set just before stays at 1 and the axis reads
  // kilometres.
  e.Mostrar(Grafica(6).Unidad_Ecos(7).Rango(0));
  EXPECT_EQ(e.Texto("Label_Centro2"), "1.2 Km");
}

// A Q9X graph turns the spectrum's axis labels yellow for every later graph, until a window is
// built again; red labels win over both.
TEST(Interpretacion, ColorDeLasEtiquetasTrasUnQ9X) {
  Entorno_Modelo e;
  // Returns 0x123456 when no colour is set, so an unset colour cannot pass for any expected value.
  auto color = [&](const char* control) { return e.modelo.Controles[control].Color.value_or(0x123456); };
  e.Mostrar(Espectro());
  // Before any Q9X graph: white, font 24, and Label_ref1A hidden.
  EXPECT_EQ(color("Label_ref1"), 0xFFFFFFu);
  EXPECT_EQ(e.modelo.Controles["Label_ref1"].Tamanho_Fuente, 24);
  EXPECT_EQ(e.Visible("Label_ref1A"), false);
  e.modelo.Modelo = "Q9X";
  e.Mostrar(Espectro());
  // A Q9X graph changes the colour, the font size, the top of Label_ref2 and the visibility of
  // Label_ref1A.
  EXPECT_EQ(color("Label_ref1"), 0x00FFFFu);
  EXPECT_EQ(e.modelo.Controles["Label_ref1"].Tamanho_Fuente, 18);
  EXPECT_EQ(e.modelo.Controles["Label_ref2"].Arriba, 100);
  EXPECT_EQ(e.Visible("Label_ref1A"), true);
  // Back to a Q7X model, the colour stays as the Q9X graph left it. That state is shared across
  // graphs.
  e.modelo.Modelo = "Q7X";
  e.Mostrar(Espectro());
  EXPECT_EQ(color("Label_ref1"), 0x00FFFFu);
  // Etiquetas_Rojas(1) overrides the colour carried over from Q9X.
  e.Mostrar(Espectro().Etiquetas_Rojas(1));
  EXPECT_EQ(color("Label_ref1"), 0x0000FFu);
  // Resets the shared colour state, so the next spectrum reads white again.
  Iniciar_Colores_GraphLogs();
  e.Mostrar(Espectro());
  EXPECT_EQ(color("Label_ref1"), 0xFFFFFFu);
}

}  // namespace
