/*
 * Turns the selected graph (Grafica_Actual) into the window's state without a window: control
 * states in Controles and three images. InterpretaGrafica clears everything through
 * Empezar_Limpio, then dispatches on the graph's kind to one builder: spectrum, zoom,
 * constellation, echoes, MER or not drawn. Each builder sets the axis and measurement texts,
 * paints the axes and traces through Dibujar, places the marks and verdict pictures, and fills
 * Lecturas through CalcularPuntos. The decoder writes its texts back into Controles through the
 * Salida_Controles adapter. Redibujar repaints from the last interpretation, and the marker
 * painter is an optional callback run inside Dibujar.
 */
#include "Modelo_GraphLogs.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Eje_Ecos.h"
#include "Geometria_Grafica.h"
#include "Globales.h"
#include "Globales_GraphLogs.h"
#include "Lienzo_Grafica.h"
#include "Numeros.h"
#include "Textos.h"

namespace {

constexpr QRgb Negro = qRgb(0, 0, 0);
// These two are kept in the byte order of the Colores_Grafica entries, with red in the low byte,
// since they are stored beside them as label colours.
constexpr uint32_t Amarillo = 0x00FFFF, Rojo = 0x0000FF;
// The spectrum trace on a single-cable user band.
constexpr uint32_t Azul_Cielo = 0xF0CAA6;
constexpr QRgb Blanco = qRgb(255, 255, 255);
// Indexed by each constellation cell's Valor, so a cell's Valor is 0-3.
constexpr QRgb Colores_Celdas[4] = {qRgb(0, 0, 0), qRgb(0, 0, 255), qRgb(255, 255, 0), qRgb(255, 0, 0)};

const char* const Etiquetas_Nivel[3] = {"Label_ref1", "Label_ref2", "Label_ref3"};
const char* const Etiquetas_Nivel_A[3] = {"Label_ref1A", "Label_ref2A", "Label_ref3A"};
const char* const Etiquetas_Zoom[4] = {"Label_zoom_ref1_1", "Label_zoom_ref2_1", "Label_zoom_ref1_2",
                                       "Label_zoom_ref2_2"};
const char* const Etiquetas_Eco[7] = {"Label_Eco1", "Label_Eco2", "Label_Eco3", "Label_Eco4",
                                      "Label_Eco5", "Label_Eco6", "Label_Eco7"};
const char* const Etiquetas_X[7] = {"Label_x1", "Label_x2", "Label_x3", "Label_x4",
                                    "Label_x5", "Label_x6", "Label_x7"};
const char* const Imagenes_Medida[4] = {"Image_Medida1", "Image_Medida2", "Image_Medida3",
                                        "Image_MedidaPrincipal"};
const char* const Imagenes_Marca[4] = {"Image_Marca1", "Image_Marca2", "Image_Marca3",
                                       "Image_MarcaPrincipal"};
// The first four are captions and the last four are values, in the order Poner_Textos_Medidas
// pairs them with Textos_Grafica's fields.
const char* const Etiquetas_Medidas[8] = {
    "Label_TextoMedida1", "Label_TextoMedida2", "Label_TextoMedida3", "Label_TextoMedidaPrincipal",
    "Label_Medida1",      "Label_Medida2",      "Label_Medida3",      "Label_MedidaPrincipal"};
// The marks' sizes.
constexpr int Ancho_Marca = 12, Alto_Marca1 = 18, Alto_Marca23 = 9;

bool Contiene(const std::string& texto, const std::string& palabra) {
  // An empty word matches nothing rather than every text.
  return !palabra.empty() && texto.find(palabra) != std::string::npos;
}

int Offset_Entero() {
  // An Indice_Unidades outside the table's range gives no offset.
  return Indice_Unidades >= 0 && Indice_Unidades < int(Offset_Unidades_Enteros.size())
             ? Offset_Unidades_Enteros[Indice_Unidades]
             : 0;
}

}  // namespace

std::string Nombre_Mostrado(const std::string& texto_medidor) {
  // Translated from the meter's wording first, then into Codigo_Idioma.
  return Traduce(Codigo_Idioma, Traduce_del_medidor(texto_medidor));
}

// ---- Model text rules and span texts --------------------------------------------------------

int Alto_Ejes(const std::string& m) {
  // A model matching any of the three names gets a 300-row frame; any other model gets 250.
  return Contiene(m, Nombre_Edicion_Superior) || Contiene(m, Nombre_DVBT2) || Contiene(m, "NQJ") ? 300 : 250;
}
// Q9X models draw traces 300 rows deep even when their frame is 250.
int Alto_Trazas(const std::string& m) { return Contiene(m, "Q9X") ? 300 : Alto_Ejes(m); }
int Alto_Marcas(const std::string& m) {
  return Contiene(m, Nombre_Edicion_Superior) || Contiene(m, "NQJ") || Contiene(m, "Q9X") ? 300 : 250;
}
bool Familia_Amplia(const std::string& m) {
  return Contiene(m, Nombre_Edicion_Superior) || Contiene(m, Nombre_DVBT2) || Contiene(m, "NQJ") ||
         Contiene(m, "WKZ");
}

std::string Texto_Span(int clase, uint16_t span, const std::string& modelo) {
  // S is the span in MHz. E.g. span 5 gives 0.5 MHz, which falls in the KHz band with t = 500.
  const double S = span * 0.1;
  // The unit, the value tested against the limits, and the value shown.
  std::string unidad;
  double t;
  if (S * 1000000 < 1000) {
    unidad = "Hz";
    t = S * 1000000;
  } else if (S * 1000000 < 1000000) {
    unidad = "KHz";
    t = S * 1000;
  } else {
    unidad = "MHz";
    t = S;
  }
  double mostrado = t;
  // From 1000 MHz on, the unit shown turns to GHz, but t keeps the MHz value for the limits: span
  // 10000 shows 1.0 GHz and is tested as 1000 against 2495.
  if (S >= 1000) {
    unidad = "GHz";
    mostrado = S * 0.001;
  }
  if (Familia_Amplia(modelo)) {
    // The wide family's limit is 2495, or 50 for kind 10. The others use 830 and show zero or one
    // decimal.
    if ((clase != 10 && t >= 2495) || (clase == 10 && t >= 50)) return "SPAN FULL";
    return "SP " + Formatear_Real(mostrado, 1) + " " + unidad;
  }
  if (t >= 830) return "SPAN FULL";
  return "SP " + Formatear_Real_Variable(mostrado, 0, 1) + " " + unidad;
}

std::string Texto_RBW(uint16_t rbw, uint8_t unidad_rbw, uint16_t span) {
  double B = rbw;
  // Without bit 0x8000 the value is in Hz, or in kHz once the span reaches 5 MHz. With the bit,
  // the low 15 bits count in the unit unidad_rbw names (0 Hz, 1 kHz, 2 MHz); any other unit keeps
  // B as the raw value, bit included.
  if (!(rbw & 0x8000)) {
    if (span * 0.1 >= 5) B = rbw * 1000.0;
  } else {
    const int v = rbw - 0x8000;
    if (unidad_rbw == 0) B = v;
    if (unidad_rbw == 1) B = v * 1000.0;
    if (unidad_rbw == 2) B = v * 1000000.0;
  }
  // E.g. 0x8000 + 300 with unit 1 is 300000 Hz and reads 300 KHzW.
  if (B < 1000) return Formatear_Real_Variable(B, 0, 1) + " HzW";
  if (B < 1000000) return Formatear_Real_Variable(B * 0.001, 0, 1) + " KHzW";
  return Formatear_Real_Variable(B * 0.000001, 0, 1) + " MHzW";
}

int Tope_Escala_MER(const std::string& valor_mer) {
  const size_t p = valor_mer.find("dB");
  // Without "dB", or with "dB" at the very start, the scale tops at 40.
  if (p == std::string::npos || p < 1) return 40;
  // The character just before "dB" is dropped too, so "36.2 dB" parses as 36.2 and gives 45; a
  // text that is no number gives 40.
  const std::optional<double> mer = Texto_A_Real(valor_mer.substr(0, p - 1));
  return mer && std::isfinite(*mer) && *mer >= 35.0 ? 45 : 40;
}

bool Con_Traza_MER(int clase, const std::string& valor_mer) {
  // Kind 8 always has a trace; kind 7 only when its MER text is not Texto_Sin_Medida.
  return clase == 8 || valor_mer != Texto_Sin_Medida;
}

Textos_Grafica Textos_Mostrados(const Tipo_Grafica& g, TDecodificador_GraphLogs& decodificador, int modo,
                                int dibujar, int unidad_ecos) {
  const Campos_Grafica c = Leer_Campos(g);
  const bool ecos = c.Clase == 6 || c.Clase == 9;
  // Kind 9 in echo-axis format 3 has no measurement texts, so every field comes back empty.
  if (c.Clase == 9 && Formato_Eje_Ecos(c) == 3) return {};
  // The decoder reads the echo unit from its context, so the unit is set before ColocarTextos.
  if (ecos) decodificador.Contexto.Item_UnidadesEcos = unidad_ecos;
  Textos_Grafica t;
  decodificador.ColocarTextos(modo, t, g, dibujar);
  if (ecos) {
    // Unit 0 appends " uS", unit 1 " Km", and anything else a bare space.
    t.Medida1 += unidad_ecos == 0 ? " uS" : unidad_ecos == 1 ? " Km" : " ";
    t.Medida2 += " dB";
  } else if (c.Clase == 7 || c.Clase == 8) {
    const std::optional<Eje_Portadoras> e = Calcula_Eje_Portadoras(c);
    // A measured carrier that lies outside the axis gets Texto_Sin_Medida as its main value;
    // without an axis the decoder's text stays.
    if (e && !e->En_Eje(c.Portadora_Medida)) t.Medida_Principal = Texto_Sin_Medida;
  }
  return t;
}

// ---- The decoder's output into the control states --------------------------------------------

class TModelo_GraphLogs::Salida_Controles : public Salida_Textos_Grafica {
 public:
  // Routes each decoder call into the state, in the model's Controles, of the control that
  // Nombre_Control names.
  explicit Salida_Controles(Controles_Grafica& c) : c_(c) {}
  void Fuente(Control_Grafica e, int puntos) override { De(e).Tamanho_Fuente = puntos; }
  void Color(Control_Grafica e, uint32_t color) override { De(e).Color = color; }
  void Visible(Control_Grafica e, bool visible) override { De(e).Visible = visible; }
  void Texto(Control_Grafica e, const std::string& texto) override { De(e).Texto = texto; }
  void Imagen(Control_Grafica e, const QImage& dibujo) override { De(e).Imagen = dibujo; }
  // Only paper draws pictures.
  void Dibujar_Imagen(const QImage&, const Rectangulo_Icono&) override {}

 private:
  Estado_Control& De(Control_Grafica e) { return c_[std::string(Nombre_Control(e))]; }
  Controles_Grafica& c_;
};

// The decoder gets the adapter that writes into Controles, and the three images start black at
// their fixed sizes.
TModelo_GraphLogs::TModelo_GraphLogs(const Imagenes_Veredicto& imagenes, const Tipo_Limites& limites)
    : salida_(std::make_unique<Salida_Controles>(Controles)),
      Decodificador(*salida_, imagenes, limites),
      Image1(Imagen_Negra(Ancho_Image1, Alto_Image1)),
      Image2(Imagen_Negra(Ancho_Image2, Alto_Image2)),
      Image4(Imagen_Negra(Ancho_Image4, Alto_Image4)) {}

TModelo_GraphLogs::~TModelo_GraphLogs() = default;

// ---- Interpretation --------------------------------------------------------------------------

void TModelo_GraphLogs::InterpretaGrafica() {
  // Clearing comes first, so nothing of the previous graph survives into this one's controls and
  // images.
  Empezar_Limpio();
  Decodificador.Contexto.Modelo = Modelo;
  // The decoder's context learns the model and graph before any builder calls the decoder.
  Decodificador.Contexto.Grafica_Seleccionada(Grafica_Actual);
  // The single-cable band is shown for every kind; only the spectrum kinds write its text.
  Visible("Label_SCR", Leer_Campos(Grafica_Actual).Con_Banda_SCR());
  // Any kind not listed, such as 3 or 5, counts as not drawn.
  switch (Grafica_Actual.Clase) {
    case 0: case 1: case 10: Espectro(); break;
    case 2: Zoom(); break;
    case 4: Constelacion(); break;
    case 6: case 9: Ecos(); break;
    case 7: case 8: MER(); break;
    default: No_Dibujada(); break;
  }
}

// Nothing of the graph shown before reaches this one: the controls start as the window laid them
// out, the images black, the trace area as the layout rule gives it.
void TModelo_GraphLogs::Empezar_Limpio() {
  Controles.clear();
  Datos_Corruptos = false;
  // The trace area starts at the model's frame height; the builders change it as they paint.
  Alto_Grafica = Alto_Ejes(Modelo);
  Frecuencia_Central = Frecuencia_Inicial = Frecuencia_Final = 0;
  Referencia_MER = 40;
  Valores_Eje_Ecos = {};
  Marcadores = {};
  Lecturas = {};
  marca_fuera_ = {};
  // MER kinds start without a trace; MER() decides from the measured text.
  con_traza_ = Es_Espectro(Grafica_Actual.Clase) || Grafica_Actual.Clase == 4 || Grafica_Actual.Clase == 6 ||
               Grafica_Actual.Clase == 9;
  Image1 = Imagen_Negra(Ancho_Image1, Alto_Image1);
  Image2 = Imagen_Negra(Ancho_Image2, Alto_Image2);
  Image4 = Imagen_Negra(Ancho_Image4, Alto_Image4);
}

void TModelo_GraphLogs::Marcadores_Pintados() {
  // With no painter set, neither guide lines nor markers are drawn.
  if (PintarMarcadores) PintarMarcadores();
}

// Single-cable band, centre and unit texts, and the frequency axis.
void TModelo_GraphLogs::Centro_Y_Escala(bool con_banda, const std::string& banda) {
  const Campos_Grafica c = Leer_Campos(Grafica_Actual);
  const bool espectro = Es_Espectro(c.Clase);
  const std::string centro = c.Clase == 4 ? "Label_CentroConstelacion" : "Label_Centro";
  Frecuencia_Central = c.Frecuencia * 0.001;
  if (c.Indicadores & Indicador_Plan_Canal) {
    // With bit 0x08 set and 0x10 clear, a spectrum's centre is shown 2.75 MHz lower, so 474
    // becomes 471.25.
    if (espectro && (c.Indicadores & 0x08) && !(c.Indicadores & 0x10))
      Frecuencia_Central = Frecuencia_Central - 4 + 1.25;
    Texto(centro, Nombre_Mostrado(c.Nombre_Canal));
    if (c.Clase != 4) Texto("Label_Centro1", espectro && con_banda ? banda : Nombre_Mostrado(c.Nombre_Plan));
  } else {
    // Three decimals only for spectra narrower than 5 MHz (Span below 50 tenths).
    const bool tres = (c.Clase == 0 || c.Clase == 1 || c.Clase == 10) && c.Span < 50;
    Texto(centro, Formatear_Real(Frecuencia_Central, tres ? 3 : 2));
    if (c.Clase != 4) Texto("Label_Centro1", espectro && con_banda ? banda : "MHz");
  }
  if (espectro) {
    // Only spectrum kinds get an axis here: span 1000 around 474 runs from 424 to 524 MHz.
    // ColocarMarcas may later move it down to intermediate frequencies.
    Frecuencia_Inicial = Frecuencia_Central - c.Span * 0.1 * 0.5;
    Frecuencia_Final = Frecuencia_Central + c.Span * 0.1 * 0.5;
  }
}

Textos_Grafica TModelo_GraphLogs::Textos_Medidas() {
  // The window's echo unit reaches the decoder before the texts are built.
  Decodificador.Contexto.Item_UnidadesEcos = Item_UnidadesEcos;
  return Textos_Mostrados(Grafica_Actual, Decodificador, 0, 0, Item_UnidadesEcos);
}

void TModelo_GraphLogs::Poner_Textos_Medidas(const Textos_Grafica& t) {
  const std::string* textos[8] = {&t.Texto1, &t.Texto2, &t.Texto3, &t.Texto_Principal,
                                  &t.Medida1, &t.Medida2, &t.Medida3, &t.Medida_Principal};
  // All eight labels are set, so an empty Textos_Grafica blanks them all.
  for (int i = 0; i < 8; ++i) Texto(Etiquetas_Medidas[i], *textos[i]);
}

void TModelo_GraphLogs::Textos_Span() {
  const Campos_Grafica c = Leer_Campos(Grafica_Actual);
  Texto("Label_Centro2", Texto_Span(c.Clase, c.Span, Modelo));
  Texto("Label_Centro3", Texto_RBW(c.RBW, c.Unidad_RBW, c.Span));
  // The readings are computed here, after ColocarMarcas has stored the meter's markers that
  // Contexto_Lecturas passes on.
  CalcularPuntos(0, Grafica_Actual);
}

// Kinds 0, 1 and 10.
void TModelo_GraphLogs::Espectro() {
  const Campos_Grafica c = Leer_Campos(Grafica_Actual);
  Adaptar_ComboUnidades();
  Visible("Label_Centro3", true);
  Centro_Y_Escala(c.Con_Banda_SCR(), Texto_Banda_SCR(Textos_SCR, c.Banda_SCR));
  // The level labels go down one division each and show in the chosen unit less its offset.
  // Reference 80 with 10 per division gives 80, 60 and 40, and 70, 50 and 30 between them.
  const int r = c.Nivel_Referencia, d = c.dB_Division(), o = Offset_Entero();
  for (int k = 0; k < 3; ++k) {
    Texto(Etiquetas_Nivel[k], std::to_string(r - 2 * k * d - o));
    Texto(Etiquetas_Nivel_A[k], std::to_string(r - (2 * k + 1) * d - o));
  }
  // A missing division is set to 10 before drawing, except for kind 1.
  if (c.Clase != 1 && c.Division == 0) Poner_Division(Grafica_Actual, 10);
  Dibujar(false);
  Poner_Textos_Medidas(Textos_Medidas());
  // Marks go before the pictures because ColocarImagenes reads which stored marks fell off the
  // trace.
  ColocarMarcas();
  ColocarImagenes();
  if (c.Clase == 10)
    for (const char* imagen : Imagenes_Medida) Visible(imagen, false);
  Textos_Span();
}

void TModelo_GraphLogs::Zoom() {
  const Campos_Grafica c = Leer_Campos(Grafica_Actual);
  Adaptar_ComboUnidades();
  Visible("Label_Centro3", true);
  Centro_Y_Escala(c.Con_Banda_SCR(), Texto_Banda_SCR(Textos_SCR, c.Banda_SCR));
  const int r1 = c.Nivel_Referencia, r2 = c.Nivel_Referencia_2, o = Offset_Entero();
  // Each panel shows its reference and 20 below it: references 90 and 60 give 90, 70, 60 and 40.
  const int valores[4] = {r1 - o, r1 - 20 - o, r2 - o, r2 - 20 - o};
  for (int k = 0; k < 4; ++k) Texto(Etiquetas_Zoom[k], std::to_string(valores[k]));
  Dibujar(false);
  Poner_Textos_Medidas(Textos_Medidas());
  ColocarMarcas();
  ColocarImagenes();
  Textos_Span();
}

void TModelo_GraphLogs::Constelacion() {
  Adaptar_ComboUnidades();
  // Constellations hide the unit chooser that Adaptar_ComboUnidades has just shown.
  Visible("Panel_Unidades", false);
  Dibujar(false);
  Centro_Y_Escala(false, "");
  const Textos_Grafica t = Textos_Medidas();
  Texto("Label_Texto_MedidaConstelacion1", t.Texto1);
  Texto("Label_Texto_MedidaConstelacion2", t.Texto2);
  Texto("Label_MedidaConstelacion1", t.Medida1);
  Texto("Label_MedidaConstelacion2", t.Medida2);
}

// The echo unit and the delay axis texts.
void TModelo_GraphLogs::Eje_Ecos_Ventana() {
  const Campos_Grafica c = Leer_Campos(Grafica_Actual);
  // The graph's stored unit applies while the user has not chosen one, and only for values 0 and
  // 1.
  if (!Unidad_Ecos_Elegida && c.Unidad_Ecos <= 1) Item_UnidadesEcos = c.Unidad_Ecos;
  // Any other unit leaves the axis labels as they were.
  if (Item_UnidadesEcos != 0 && Item_UnidadesEcos != 1) return;
  const Eje_Ecos eje = Calcula_Eje_Ecos(c, Item_UnidadesEcos == 1);
  const char* const* etiquetas = c.Clase == 6 ? Etiquetas_X : Etiquetas_Eco;
  for (int n = 0; n < 7; ++n) Texto(etiquetas[n], eje.Etiquetas[n]);
  Texto("Label_Centro2", eje.Texto_Rango);
  // The numeric axis values are replaced only when the axis provides them.
  if (eje.Valores) Valores_Eje_Ecos = *eje.Valores;
}

void TModelo_GraphLogs::Ecos() {
  Adaptar_ComboUnidades();
  Centro_Y_Escala(false, "");
  Dibujar(false);
  // The echo level axis is fixed at 0, -10 and -20, with no labels between them.
  Texto("Label_ref1", "0");
  Texto("Label_ref2", "-10");
  Texto("Label_ref3", "-20");
  for (const char* a : Etiquetas_Nivel_A) Visible(a, false);
  // Runs before Textos_Medidas, which reads the Item_UnidadesEcos this may have just taken from
  // the graph.
  Eje_Ecos_Ventana();
  // The wide layout 3 has no measurements: nothing of the previous graph stays.
  Poner_Textos_Medidas(Textos_Medidas());
  ColocarMarcas();
  ColocarImagenes();
  Visible("Label_Centro3", false);
  // The readings come last, since the echo kinds have no Textos_Span call.
  CalcularPuntos(0, Grafica_Actual);
}

void TModelo_GraphLogs::MER() {
  const Campos_Grafica c = Leer_Campos(Grafica_Actual);
  Adaptar_ComboUnidades();
  Visible("Panel_Unidades", false);
  Centro_Y_Escala(false, "");
  const Textos_Grafica t = Textos_Medidas();
  Poner_Textos_Medidas(t);
  Texto("Label_Centro2", "CENTER:" + std::to_string(c.Portadora_Central));

  // The scale's top: 45 dB once the measured MER reaches 35 dB. A MER by carrier that was not
  // measured has no trace.
  con_traza_ = Con_Traza_MER(c.Clase, t.Medida1);
  Referencia_MER = Tope_Escala_MER(t.Medida1);
  // The guide lines read the measured carrier's column.
  CalcularPuntos(0, Grafica_Actual);
  Dibujar(false);
  for (int k = 0; k < 3; ++k) {
    // With the top at 45 the labels read 45, 35 and 25; the labels between them are hidden.
    Texto(Etiquetas_Nivel[k], std::to_string(Referencia_MER - 10 * k));
    Visible(Etiquetas_Nivel_A[k], false);
  }

  // The carrier axis: the carriers its ends and middle read; a place without a carrier of the
  // mode, and every place of an unknown FFT mode, has no label.
  const std::optional<Eje_Portadoras> eje = Calcula_Eje_Portadoras(c);
  constexpr std::array<const char*, 3> etiquetas = {"Label_MER_X1", "Label_MER_X2", "Label_MER_X3"};
  for (size_t k = 0; k < etiquetas.size(); ++k)
    Texto(etiquetas[k], eje ? eje->Etiqueta(Columnas_Etiquetadas[k]) : "");
  Texto("Label_Centro3", Texto_Span_Portadoras(c));
  Visible("Label_Centro3", true);
  ColocarMarcas();
  ColocarImagenes();
}

void TModelo_GraphLogs::No_Dibujada() {
  // Both panels are hidden, Image1 is blacked out, and every measurement text is blanked.
  Visible("PanelGrafica", false);
  Visible("PanelPrincipal", false);
  Pintar_Rectangulo(Image1, 0, 0, Ancho_Image1, Alto_Image1, Negro, Negro);
  Poner_Textos_Medidas({});
  for (const char* imagen : Imagenes_Medida) Visible(imagen, false);
  // Marks the graph so that Redibujar refuses to repaint it.
  Datos_Corruptos = true;
}

void TModelo_GraphLogs::Dibujar(bool marcadores_debajo) {
  const Campos_Grafica c = Leer_Campos(Grafica_Actual);
  // Paints in layers: axes, trace, hold trace, then the marker painter on top. Kinds 7 and 8
  // instead paint the markers under their traces when marcadores_debajo is set, which Redibujar
  // passes from its arrastre argument.
  switch (c.Clase) {
    case 0: case 1: case 10:
      PintarEjes();
      PintarGrafica(c.Nivel_Referencia);
      if (c.Clase == 1) PintarGrafica_Hold(c.Nivel_Referencia);
      Marcadores_Pintados();
      break;
    case 2:
      PintarEjes_Dobles();
      PintarGrafica_Zoom(c.Nivel_Referencia, c.Nivel_Referencia_2);
      Marcadores_Pintados();
      break;
    case 4:
      // Constellations paint their cells through PintarGrafica and get no markers.
      PintarEjes();
      PintarGrafica(0);
      PintarEjes_Constelacion();
      break;
    case 6: case 9:
      PintarEjes();
      PintarGrafica(0);
      Marcadores_Pintados();
      break;
    case 7: case 8:
      PintarEjes();
      if (marcadores_debajo) Marcadores_Pintados();
      if (con_traza_) PintarGrafica(Referencia_MER);
      if (c.Clase == 8) PintarGrafica_Hold(Referencia_MER);
      if (!marcadores_debajo) Marcadores_Pintados();
      break;
    default: break;
  }
}

void TModelo_GraphLogs::Redibujar(bool arrastre) {
  // A graph taken as not drawable is never repainted.
  if (Datos_Corruptos) return;
  // The frame follows the trace area as the run found it, whatever the run left.
  const int alto = Alto_Grafica;
  // E.g. a model whose frame is 250 while its traces left 300: the frame is painted at 250, and
  // Alto_Grafica goes back to 300 afterwards.
  Alto_Grafica = Alto_Ejes(Modelo);
  Dibujar(arrastre);
  Alto_Grafica = alto;
}

void TModelo_GraphLogs::Cambia_Modo_Grafica(int clase) {
  // Any other kind only hides the constellation panel. A constellation also hides the marks, the
  // level, zoom and echo labels, and the first three verdict pictures.
  if (clase != 4) {
    Visible("Panel_InfoConstelacion", false);
    return;
  }
  for (const char* n : {"Marca1", "Marca2", "Marca3", "Image_Marca1", "Image_Marca2", "Image_Marca3"})
    Visible(n, false);
  for (int k = 0; k < 3; ++k) {
    Visible(Etiquetas_Nivel[k], false);
    Visible(Etiquetas_Nivel_A[k], false);
  }
  for (const char* n : Etiquetas_Zoom) Visible(n, false);
  for (int k = 0; k < 3; ++k) Visible(Imagenes_Medida[k], false);
  for (const char* n : Etiquetas_Medidas) Visible(n, false);
  for (const char* n : Etiquetas_Eco) Visible(n, false);
  Visible("Panel_InfoConstelacion", true);
}

void TModelo_GraphLogs::Adaptar_ComboUnidades() {
  // The echo kinds show the echo unit chooser; every other kind shows the level unit chooser.
  const bool ecos = Grafica_Actual.Clase == 6 || Grafica_Actual.Clase == 9;
  Visible("Panel_UnidadesEcos", ecos);
  Visible("Panel_Unidades", !ecos);
}

// ---- Axes and traces -------------------------------------------------------------------------

void TModelo_GraphLogs::PintarEjes() {
  const Campos_Grafica c = Leer_Campos(Grafica_Actual);
  // Cambia_Modo_Grafica runs first, so the panel visibility set below overrides it.
  Cambia_Modo_Grafica(c.Clase);
  const Pluma rejilla{Rgb_Windows(Colores_Grafica[0])};
  switch (c.Clase) {
    case 0: case 1: case 2: case 9: case 10: {
      Visible("Panel_InfoConstelacion", false);
      Visible("Image1", true);
      Visible("Image2", false);
      Visible("Image4", false);
      // The whole image is blacked out, and then the frame is drawn over it.
      Pintar_Rectangulo(Image1, 0, 0, Ancho_Image1, Alto_Image1, Negro, Negro);
      // The frame follows the trace area as it stood before this graph.
      Pintar_Rectangulo(Image1, 0, 0, Ancho_Image1, Alto_Grafica, rejilla.Color, Negro);
      Alto_Grafica = Alto_Ejes(Modelo);
      const bool q9x = Contiene(Modelo, "Q9X");
      // Q9X models use smaller level labels, placed at rows 100 and 200 instead of 96 and 192.
      for (const char* n : Etiquetas_Nivel) Control(n).Tamanho_Fuente = q9x ? 18 : 24;
      if (q9x) Colores_Grafica[1] = Amarillo;
      Control("Label_ref2").Arriba = q9x ? 100 : 96;
      Control("Label_ref3").Arriba = q9x ? 200 : 192;
      Pintar_Lineas(Image1, Rejilla_Image1(c.Clase, q9x, Alto_Grafica), rejilla);
      if (c.Clase == 9) {
        for (const char* n : {"Panel_MER_EjeX", "Panel_InfoConstelacion", "Panel_Ecos_EjeX"}) Visible(n, false);
        for (const char* n : Etiquetas_Eco) Visible(n, true);
        for (const char* n : Etiquetas_Nivel) {
          Control(n).Color = Amarillo;
          Visible(n, true);
        }
        for (const char* n : Etiquetas_Nivel_A) Visible(n, false);
        for (const char* n : Etiquetas_Zoom) Visible(n, false);
      } else {
        for (const char* n : Etiquetas_Eco) Visible(n, false);
        // Bit 0 of Etiquetas_Rojas turns the level labels red.
        const uint32_t color = c.Etiquetas_Rojas & 1 ? Rojo : Colores_Grafica[1];
        for (int k = 0; k < 3; ++k) {
          Control(Etiquetas_Nivel[k]).Color = color;
          Control(Etiquetas_Nivel_A[k]).Color = color;
          Visible(Etiquetas_Nivel[k], true);
          // The labels between the levels show only on Q9X models.
          Visible(Etiquetas_Nivel_A[k], q9x);
        }
        for (const char* n : Etiquetas_Zoom) Visible(n, false);
        Visible("Panel_Ecos_EjeX", false);
        Visible("Panel_MER_EjeX", false);
      }
      break;
    }
    case 6: case 7: case 8:
      Visible("Panel_InfoConstelacion", false);
      Pintar_Rectangulo(Image2, 0, 0, Ancho_Image2, Alto_Image2, Negro, Negro);
      Visible("Image1", false);
      Visible("Image4", false);
      Visible("Image2", true);
      for (const char* n : Etiquetas_Eco) Visible(n, false);
      for (int k = 0; k < 3; ++k) {
        Visible(Etiquetas_Nivel[k], true);
        Control(Etiquetas_Nivel[k]).Color = Amarillo;
        Control(Etiquetas_Nivel_A[k]).Color = Amarillo;
      }
      Visible("Panel_Ecos_EjeX", c.Clase == 6);
      Visible("Panel_MER_EjeX", c.Clase != 6);
      for (const char* n : Etiquetas_Zoom) Visible(n, false);
      // Image2 is blacked out without a frame, and its grid is sized by the current Alto_Grafica.
      Pintar_Lineas(Image2, Rejilla_Image2(Alto_Grafica), rejilla);
      break;
    case 4:
      // Constellations only get a black Image4 here; their axes come from PintarEjes_Constelacion
      // after the cells are drawn.
      Pintar_Rectangulo(Image4, 0, 0, Ancho_Image4, Alto_Image4, Negro, Negro);
      break;
    default:
      break;
  }
}

void TModelo_GraphLogs::PintarEjes_Dobles() {
  const Campos_Grafica c = Leer_Campos(Grafica_Actual);
  Cambia_Modo_Grafica(c.Clase);
  Visible("Image1", true);
  for (const char* n : {"Image2", "Image4", "Panel_Ecos_EjeX", "Panel_MER_EjeX"}) Visible(n, false);
  // The zoom's two panels get their own grid and four labels, and the single-scale labels are
  // hidden.
  Pintar_Rectangulo(Image1, 0, 0, Ancho_Image1, Alto_Image1, Negro, Negro);
  Pintar_Lineas(Image1, Rejilla_Zoom(), Pluma{Rgb_Windows(Colores_Grafica[0])});
  const uint32_t color = c.Etiquetas_Rojas & 1 ? Rojo : Colores_Grafica[1];
  for (const char* n : Etiquetas_Zoom) {
    Control(n).Color = color;
    Visible(n, true);
  }
  for (int k = 0; k < 3; ++k) {
    Visible(Etiquetas_Nivel[k], false);
    Visible(Etiquetas_Nivel_A[k], false);
  }
  for (const char* n : Etiquetas_Eco) Visible(n, false);
}

void TModelo_GraphLogs::PintarEjes_Constelacion() {
  const Campos_Grafica c = Leer_Campos(Grafica_Actual);
  // A step the meter does not have: no zoom text rather than the previous graph's.
  Texto("Label_Zoom", Texto_Zoom_Constelacion(c.Zoom_Constelacion));
  // White axes are drawn over the cells that PintarGrafica has just painted.
  Pintar_Lineas(Image4, Ejes_Constelacion(c.Zoom_Constelacion, c.Tipo_Constelacion), Pluma{Blanco});
}

void TModelo_GraphLogs::PintarGrafica(int Referencia) {
  const Campos_Grafica c = Leer_Campos(Grafica_Actual);
  // Referencia is read only by the MER traces; spectra take the graph's own reference.
  const int16_t* m = Muestras(Grafica_Actual);
  auto mostrar = [&](const char* imagen) {
    for (const char* n : {"Image1", "Image2", "Image4"}) Visible(n, std::string(n) == imagen);
  };
  switch (c.Clase) {
    case 6:
    case 9:
      mostrar(c.Clase == 6 ? "Image2" : "Image1");
      // Each kind sets the trace area before drawing, so the markers painted next use it.
      Alto_Grafica = c.Clase == 6 ? Alto_Image2 : Alto_Image1;
      Pintar_Polilinea(c.Clase == 6 ? Image2 : Image1, Traza_Ecos(m, c.Clase),
                       Pluma{Rgb_Windows(Colores_Grafica[11]), 2});
      break;
    case 7:
    case 8:
      mostrar("Image2");
      Alto_Grafica = Alto_Image2;
      Pintar_Polilinea(Image2, Traza_MER(m, Referencia), Pluma{Rgb_Windows(Colores_Grafica[8]), 2});
      break;
    case 4: {
      mostrar("Image4");
      Pintar_Rectangulo(Image4, 0, 0, Ancho_Image4, Alto_Image4, Negro, Negro);
      Control("Image4").Al_Frente = true;
      for (const char* n : {"Panel_Ecos_EjeX", "Panel_MER_EjeX", "PanelOptico"}) Visible(n, false);
      // Each cell fills a 2 by 2 square: right and bottom at X+2 and Y+2 cover X..X+1 and Y..Y+1.
      for (const Celda& k : Celdas_Constelacion(Muestras_Constelacion.data(), Muestras_Constelacion.size()))
        Pintar_Rectangulo(Image4, k.X, k.Y, k.X + 2, k.Y + 2, Colores_Celdas[k.Valor], Colores_Celdas[k.Valor]);
      break;
    }
    default: {
      mostrar("Image1");
      // A division of 0 is set to 10 before dB_Division is read for the trace.
      if (c.Division == 0) Poner_Division(Grafica_Actual, 10);
      Alto_Grafica = Alto_Trazas(Modelo);
      // Spectra on a single-cable user band use Azul_Cielo instead of the palette's trace colour.
      const uint32_t color = c.Con_Banda_SCR() ? Azul_Cielo : Colores_Grafica[8];
      Pintar_Polilinea(Image1, Traza_Espectro(m, c.Nivel_Referencia, c.dB_Division(), Alto_Grafica),
                       Pluma{Rgb_Windows(color), 2});
      break;
    }
  }
}

void TModelo_GraphLogs::PintarGrafica_Hold(int Referencia) {
  const Campos_Grafica c = Leer_Campos(Grafica_Actual);
  const int16_t* m2 = Muestras_2(Grafica_Actual);
  // Only kinds 1 and 8 have a hold trace, taken from the second sample set; any other kind paints
  // nothing here.
  if (c.Clase == 1) {
    Alto_Grafica = Alto_Trazas(Modelo);
    Pintar_Polilinea(Image1, Traza_Espectro(m2, c.Nivel_Referencia, c.dB_Division(), Alto_Grafica),
                     Pluma{Rgb_Windows(Colores_Grafica[9]), 2});
  } else if (c.Clase == 8) {
    Alto_Grafica = Alto_Image2;
    Pintar_Polilinea(Image2, Traza_MER(m2, Referencia), Pluma{Rgb_Windows(Colores_Medidas[11]), 2});
  }
}

void TModelo_GraphLogs::PintarGrafica_Zoom(int Referencia1, int Referencia2) {
  const Campos_Grafica c = Leer_Campos(Grafica_Actual);
  // Both panels share one pen: palette entry 10 on a single-cable band, and 8 otherwise.
  const Pluma pluma{Rgb_Windows(Colores_Grafica[c.Con_Banda_SCR() ? 10 : 8]), 2};
  Pintar_Polilinea(Image1, Traza_Zoom_Superior(Muestras(Grafica_Actual), Referencia1), pluma);
  Pintar_Polilinea(Image1, Traza_Zoom_Inferior(Muestras_2(Grafica_Actual), Referencia2), pluma);
}

void TModelo_GraphLogs::ColocarImagenes() {
  const Campos_Grafica c = Leer_Campos(Grafica_Actual);
  if (c.Clase == 6 || c.Clase == 9) {
    // Echo kinds show only the echo picture and the main verdict picture.
    for (const char* n : Imagenes_Marca) Visible(n, false);
    Visible("Image_ECOS", true);
    Visible("Image_MedidaPrincipal", true);
    return;
  }
  if (c.Clase == 7 || c.Clase == 8) {
    Visible("Image_ECOS", true);
    for (const char* n : Imagenes_Marca) Visible(n, false);
    for (const char* n : {"Image_MedidaPrincipal", "Marca1", "Marca2", "Marca3"}) Visible(n, false);
    return;
  }
  Visible("Image_ECOS", false);
  // Without stored markers, the verdict pictures show in place of the marker pictures.
  if (c.Modo_Marcadores() == 0) {
    for (const char* n : Imagenes_Marca) Visible(n, false);
    for (const char* n : Imagenes_Medida) Visible(n, true);
    Visible("Marca3", false);
    // The third verdict picture only for the channel types whose third value is judged.
    const bool b08 = c.Indicadores & 0x08, b10 = c.Indicadores & 0x10;
    const int t = c.Tipo_Medida(0);
    auto entre = [t](std::initializer_list<int> tipos) { return std::find(tipos.begin(), tipos.end(), t) != tipos.end(); };
    // Marca2 is hidden unless bit 0x08 is set and 0x10 is clear.
    if (b10 || !b08) Visible("Marca2", false);
    // The third verdict picture depends on the first measurement's type, with one list per flag
    // combination. With only 0x08 set, it keeps the visibility set above.
    if (b08 && b10) Visible("Image_Medida3", entre({4, 5, 10, 11, 14}));
    if (b10 && !b08) Visible("Image_Medida3", entre({6, 7, 8, 12}));
    if (!b08 && !b10) Visible("Image_Medida3", false);
  } else {
    for (const char* n : Imagenes_Medida) Visible(n, false);
    // A stored marker off the trace has its picture beside the texts but no mark on the graph.
    for (const char* n : {"Image_Marca1", "Image_MarcaPrincipal"}) Visible(n, true);
    // A mark is hidden when ColocarMarcas found it off the trace, but its picture beside the texts
    // stays.
    Visible("Marca1", !marca_fuera_[0]);
    // A division below 32 keeps one stored marker; from 48 to 111 a third one shows, except on
    // kind 10.
    if (c.Division < 32) {
      for (const char* n : {"Image_Marca2", "Marca2", "Image_Marca3", "Marca3"}) Visible(n, false);
    } else {
      Visible("Image_Marca2", true);
      Visible("Marca2", !marca_fuera_[1]);
      const bool tercera = c.Division >= 48 && c.Division <= 111 && c.Clase != 10;
      Visible("Image_Marca3", tercera);
      Visible("Marca3", tercera && !marca_fuera_[2]);
    }
  }
  // The zoom never shows marks 1 and 2 on the graph.
  if (c.Clase == 2) {
    Visible("Marca1", false);
    Visible("Marca2", false);
  }
}

// ---- Marks -----------------------------------------------------------------------------------

void TModelo_GraphLogs::ColocarMarcas() {
  const Campos_Grafica c = Leer_Campos(Grafica_Actual);
  const int16_t* m = Muestras(Grafica_Actual);
  const int16_t* m2 = Muestras_2(Grafica_Actual);
  auto poner = [&](const std::string& marca, int izquierda, int arriba) {
    Control(marca).Izquierda = izquierda;
    Control(marca).Arriba = arriba;
  };

  if (Es_Espectro(c.Clase)) {
    // Marks use their own height rule for the trace area.
    Alto_Grafica = Alto_Marcas(Modelo);
    Visible("Marca1", c.Clase != 2);
    Visible("Marca2", c.Clase != 2);
    // The previous stored markers are dropped before any new ones are placed.
    Marcadores = {};
    const int r = c.Nivel_Referencia, d = c.dB_Division();
    // A mark standing on sample `columna + desplazamiento` of `traza` at `columna`; none when
    // either falls outside the trace.
    marca_fuera_ = {};
    auto en_columna = [&](int i, int alto, int columna, const int16_t* traza, int desplazamiento) {
      const std::string marca = "Marca" + std::to_string(i + 1);
      const int muestra = columna + desplazamiento;
      if (columna < 0 || columna >= Num_Muestras || muestra < 0 || muestra >= Num_Muestras) {
        marca_fuera_[i] = true;
        Visible(marca, false);
        return;
      }
      // The left edge is the column less half of the 12-pixel mark, so the mark is centred on the
      // column.
      poner(marca, Izquierda_Image1 + columna - Ancho_Marca / 2,
            Arriba_Marca_Espectro(traza[muestra], r, d, alto, Alto_Grafica));
    };
    if (c.Modo_Marcadores() != 0) {
      // For a graph read at intermediate frequencies the model's axis itself moves, so the
      // readings and labels computed afterwards use it: a centre of 11900 becomes 1300.
      if (Marcadores_En_FI(c)) {
        const Eje_Frecuencias e = Eje_FI(Frecuencia_Central, c.Span);
        Frecuencia_Central = e.Central;
        Frecuencia_Inicial = e.Inicial;
        Frecuencia_Final = e.Final;
      }
      Marcadores = Calcula_Marcadores_Medidor(c, Frecuencia_Inicial, Decodificador);
      // Kind 1 stands its marks on the hold trace.
      en_columna(0, Alto_Marca1, Marcadores.Columnas[0], c.Clase == 1 ? m2 : m, 0);
      if (c.Division < 32) {
        Visible("Marca2", false);
        Visible("Marca3", false);
      } else {
        // Kind 10's second mark reads the sample one column to the right.
        en_columna(1, Alto_Marca23, Marcadores.Columnas[1], c.Clase == 1 ? m2 : m, c.Clase == 10 ? 1 : 0);
        // Only divisions 48 to 63 place a third mark here.
        if (c.Division <= 63 && c.Division >= 48)
          en_columna(2, Alto_Marca23, Marcadores.Columnas[2], c.Clase == 1 ? m2 : m, 0);
      }
    } else {
      // Without stored markers, the first mark stands on column 256.
      en_columna(0, Alto_Marca1, 256, m, 0);
      if (c.Clase == 10) {
        Visible("Marca1", false);
        Visible("Marca2", false);
      } else if ((c.Indicadores & 0x08) && !(c.Indicadores & 0x10) && c.Span != 0) {
        // A channel measured on its vision carrier: the second carrier at its offset.
        const double o = (c.Frecuencias_Marcadores[0] & 0xFFFF) * 0.001;
        const double columnas = o * 512 / (c.Span * 0.1);
        const int l = static_cast<int>(columnas + 254);
        if (l + 3 < 0 || l + 3 >= Num_Muestras) {
          Visible("Marca2", false);
        } else {
          poner("Marca2", static_cast<int>(columnas + Izquierda_Image1 + 255 - Ancho_Marca / 2),
                Arriba_Marca_Espectro(m[l + 3], r, d, Alto_Marca23, Alto_Grafica));
          Visible("Marca2", true);
        }
      } else {
        Visible("Marca2", false);
      }
    }
    if (c.Clase == 2) {
      Visible("Marca1", false);
      Visible("Marca2", false);
    }
  } else if (c.Clase == 6 || c.Clase == 9) {
    Visible("Marca2", false);
    Visible("Marca3", false);
    // No echo mark when Marca_Eco is 0 or 255, or when the delay reads all ones.
    if (c.Marca_Eco == 0 || c.Marca_Eco == 255 || uint16_t(c.Retardo_Eco) == 0xFFFF) {
      Visible("Marca1", false);
      return;
    }
    int izquierda, arriba;
    if (c.Clase == 6) {
      // Kind 6 places the mark at 1.48 columns per position unit and stands it on that sample: a
      // sample of 480 gives (480 - 800) / 32 * -10 = 100 rows, less the mark's height.
      const double x = c.Posicion_Eco * 1.48;
      const int columna = static_cast<int>(x);
      if (columna >= Num_Muestras) {
        Visible("Marca1", false);
        return;
      }
      izquierda = static_cast<int>(Izquierda_Image2 + x - Ancho_Marca / 2);
      arriba = static_cast<int>((m[columna] - 800) / 32.0 * -10 - Alto_Marca1 + Arriba_Image2);
    } else {
      // Kind 9 uses 1.6842 columns per position unit, plus one: position 100 gives column 169.
      const int columna = static_cast<int>(c.Posicion_Eco * 1.6842 + 1);
      izquierda = Izquierda_Image1 + columna - Ancho_Marca / 2;
      arriba = c.Nivel_Eco;  // tenths of dB taken as pixels
    }
    // A mark that would fall below the trace area is lifted to stand on its bottom edge.
    if (arriba >= Alto_Grafica) arriba = Alto_Grafica + Arriba_Image2 - Alto_Marca1;
    poner("Marca1", izquierda, arriba);
    Visible("Marca1", true);
    // Brought to the front so the trace does not cover it.
    Control("Marca1").Al_Frente = true;
  } else if (c.Clase == 7 || c.Clase == 8) {
    // MER kinds have no marks of either sort.
    for (const char* n : {"Marca1", "Marca2", "Marca3"}) Visible(n, false);
    for (const char* n : Imagenes_Marca) Visible(n, false);
  }
}

// ---- Readings --------------------------------------------------------------------------------

void TModelo_GraphLogs::CalcularPuntos(int Modo, const Tipo_Grafica& grafica) {
  ::CalcularPuntos(Modo, grafica, Contexto_Lecturas{Item_UnidadesEcos, Marcadores}, Lecturas);
}
