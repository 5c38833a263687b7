// What the graph-log window shows of its selected graph, worked out without a window: the texts
// and visibility of the controls around the graph, the three graph images, the marks and the
// column readings. The window owns one model, keeps its inputs up to date and, after every run,
// copies the model's control states onto its controls (found by objectName) and its images onto
// Image1, Image2 and Image4:
//
//   modelo.Grafica_Actual = grafica;           // from Obtener_Grafica, with
//   modelo.Muestras_Constelacion = ...;         //   the constellation's cells
//   modelo.Modelo = Identidad[2];               // the model text of the file or download
//   modelo.Textos_SCR = Textos_SCR_Idioma(Codigo_Idioma);
//   modelo.PintarMarcadores = [&] { ... };      // the user's markers, drawn on the images
//   modelo.InterpretaGrafica();
//   Aplicar(modelo.Controles);  if (modelo.Datos_Corruptos) notice Texto_Datos_Corruptos
//   modelo.Redibujar(arrastrando);              // the user's markers switched on or moved
//
// Every run starts clean: Controles holds only what this graph sets, over the window's own layout
// of its controls (which the window restores before it applies them), and nothing an earlier
// graph left (trace area, axis ends, readings, images) reaches it. The program-wide values (Indice_Unidades, Codigo_Idioma,
// Unidad_Ecos_Elegida, the palettes, the marker limits) are read and written where they live.
#pragma once
#include <QImage>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Campos_Grafica.h"
#include "Datalogs_glogs.h"
#include "Decodificador_GraphLogs.h"
#include "Eje_Portadoras.h"
#include "Estructurasdatos.h"
#include "Lecturas_Grafica.h"
#include "Marcas_Grafica.h"

// What a run left in one control; what is not set is the control's own (its design or what the
// window gave it).
struct Estado_Control {
  std::optional<std::string> Texto;  // caption, in the interface language's code page
  std::optional<bool> Visible;
  std::optional<uint32_t> Color;     // font colour, Windows value 0x00BBGGRR
  std::optional<int> Tamanho_Fuente;  // points
  std::optional<int> Izquierda, Arriba;  // position in its parent
  std::optional<QImage> Imagen;      // picture shown (the verdict pictures)
  bool Al_Frente = false;            // brought in front of its siblings
};
// By objectName ("Label_Centro", "Marca1", "Panel_UnidadesEcos").
using Controles_Grafica = std::map<std::string, Estado_Control>;

// Model text rules. The window's layout is tall (300 pixels of trace area) for the top edition,
// the DVB-T2 models and the NQJ family; the spectrum traces count Q9X as tall too, the marks count
// the top edition, NQJ and Q9X. The wide family (top edition, DVB-T2, NQJ, WKZ) shows wider spans.
int Alto_Ejes(const std::string& modelo);
int Alto_Trazas(const std::string& modelo);
int Alto_Marcas(const std::string& modelo);
bool Familia_Amplia(const std::string& modelo);

// A channel or plan name from the meter, as the interface shows it (the meter's character set into
// the program's, then the language's own form).
std::string Nombre_Mostrado(const std::string& texto_medidor);

// Label_Centro2 of a spectrum graph ("SP 20.0 MHz", "SP 500 KHz", "SPAN FULL") and Label_Centro3
// ("100 KHzW").
std::string Texto_Span(int clase, uint16_t span, const std::string& modelo);
std::string Texto_RBW(uint16_t rbw, uint8_t unidad_rbw, uint16_t span);

// The top of a MER-by-carrier graph's scale from its MER text ("35.0 dB"): 45 dB from 35 dB up,
// else 40, also when the text holds no reading ("---", ">45.0 dB").
int Tope_Escala_MER(const std::string& valor_mer);
// Whether a MER-by-carrier graph of kind `clase` (7 or 8) with that MER text shows its trace: a
// MER by carrier (7) that reads "---" was not measured and has none; the hold kind (8) keeps its
// traces.
bool Con_Traza_MER(int clase, const std::string& valor_mer);

// The eight measurement texts of a graph as the window, the printed report and the workbook show
// them, from the decoder's of mode `modo` (0 screen, 1 workbook, 2 paper; `dibujar` as
// ColocarTextos takes it): an echo graph's position in the echo unit `unidad_ecos` (0 "uS",
// 1 "Km", else none) and its level in " dB"; none for the wide echo layout 3; "---" as the main
// value of a MER by carrier whose measured carrier lies off its axis.
Textos_Grafica Textos_Mostrados(const Tipo_Grafica& grafica, TDecodificador_GraphLogs& decodificador, int modo,
                                int dibujar, int unidad_ecos);

class TModelo_GraphLogs {
  // What the decoder does to the measurement labels lands in Controles; made before the decoder.
  class Salida_Controles;
  std::unique_ptr<Salida_Controles> salida_;

 public:
  explicit TModelo_GraphLogs(const Imagenes_Veredicto& imagenes = Imagenes_Veredicto_Programa(),
                             const Tipo_Limites& limites = Limites_Configuracion);
  ~TModelo_GraphLogs();
  TModelo_GraphLogs(const TModelo_GraphLogs&) = delete;
  TModelo_GraphLogs& operator=(const TModelo_GraphLogs&) = delete;

  // ---- What the window gives --------------------------------------------------------------
  Tipo_Grafica Grafica_Actual;  // a spectrum scale byte of 0 becomes 10 here when drawn
  std::vector<uint8_t> Muestras_Constelacion = std::vector<uint8_t>(Tam_Muestras_Constelacion);
  std::string Modelo;  // the model text of the window's identity
  Tabla_Textos Textos_SCR = Tablas_SCR[0];
  // ComboBox_UnidadesEcos: 0 "uS", 1 "Km", -1 nothing selected. The echo graphs select their
  // own unit here unless the user picked one (Unidad_Ecos_Elegida).
  int Item_UnidadesEcos = 0;
  // The user's markers and guide lines (drawn on the images), at the points of each kind's
  // drawing where they go; nothing when empty.
  std::function<void()> PintarMarcadores;
  // The window's decoder of the measurement texts; the window sets its profile, firmware,
  // optical flag and words. Its model text and selected graph are set by every run.
  TDecodificador_GraphLogs Decodificador;

  // ---- What a run leaves (each run starts from none of it) --------------------------------
  int Alto_Grafica = 250;
  double Frecuencia_Central = 0, Frecuencia_Inicial = 0, Frecuencia_Final = 0;
  int Referencia_MER = 40;
  std::array<float, 7> Valores_Eje_Ecos{};
  Marcadores_Medidor Marcadores;  // Columnas/Frecuencias/Textos_Marcadores_Medidor
  Lecturas_Grafica Lecturas;      // Valores_X, Portadoras, Textos_Nivel(_Hold), shown ends
  QImage Image1, Image2, Image4;
  Controles_Grafica Controles;
  // The graph's kind is not drawn: the window shows Texto_Datos_Corruptos.
  bool Datos_Corruptos = false;

  // ---- The routines -----------------------------------------------------------------------
  // Shows Grafica_Actual: texts, drawing, marks, readings.
  void InterpretaGrafica();
  // The images of the last run drawn again, with the user's markers where they stand now (switched
  // on, moved): the same frame, traces and guide lines as the run gave, and no trace for a MER
  // that was not measured. While a marker is dragged on a MER graph, its lines go under the
  // traces. Nothing else of the run changes.
  void Redibujar(bool arrastre = false);
  // The graph has a trace to draw: every drawn kind but a MER by carrier whose MER reads "---".
  bool Con_Traza() const { return con_traza_; }
  // The constellation's layout (kind 4) or every other kind's.
  void Cambia_Modo_Grafica(int clase);
  // The echo unit list for the echo kinds, the level unit list otherwise.
  void Adaptar_ComboUnidades();
  void PintarEjes();
  void PintarEjes_Dobles();
  void PintarEjes_Constelacion();
  void PintarGrafica(int Referencia);
  void PintarGrafica_Hold(int Referencia);
  void PintarGrafica_Zoom(int Referencia1, int Referencia2);
  void ColocarImagenes();
  void ColocarMarcas();
  // The readings of `grafica` into Lecturas, with the window's echo unit and stored markers.
  void CalcularPuntos(int Modo, const Tipo_Grafica& grafica);

 private:
  Estado_Control& Control(const std::string& nombre) { return Controles[nombre]; }
  void Visible(const std::string& nombre, bool visible) { Control(nombre).Visible = visible; }
  void Texto(const std::string& nombre, const std::string& texto) { Control(nombre).Texto = texto; }
  void Empezar_Limpio();
  void Marcadores_Pintados();
  void Centro_Y_Escala(bool con_banda, const std::string& banda);
  Textos_Grafica Textos_Medidas();
  void Poner_Textos_Medidas(const Textos_Grafica& t);
  void Textos_Span();
  void Eje_Ecos_Ventana();
  void Espectro();
  void Zoom();
  void Constelacion();
  void Ecos();
  void MER();
  void No_Dibujada();

  // The stored markers whose column or sample falls off the trace: their marks stay hidden.
  std::array<bool, 3> marca_fuera_{};
  bool con_traza_ = false;
  // Draws the images of the graph's kind from the run's start: axes, traces, guide lines and
  // markers (before the MER traces when `marcadores_debajo`).
  void Dibujar(bool marcadores_debajo);
};
