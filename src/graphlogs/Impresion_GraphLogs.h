// The printed graph report: every graph marked for printing, graph log by graph log, drawn by hand
// on the printer canvas under a page head (furniture, installer block, file block, the grey band
// with the graph log's name). A graph is its name box and its plot: frame, grid, axis labels and
// traces for the spectrum, zoom, echo and MER kinds, the coloured cells and the cross-hair for the
// constellation.
//
// The page record (Calcular_Puntos_Impresion_G) is worked out once per job; each graph rewrites
// the plot fields its kind owns, and the page-break test reads what the last graph left.
//
//   TImpresion_GraphLogs job(lienzo, interfaz, modelo_identidad, textos, pie);
//   lienzo.BeginDoc(); job.Empezar();
//   ... y = job.Mobiliario.Imprimir_Cabecera(); ...
//   int abajo = job.ImprimirGrafica(y, grafica);   // -1: the graph could not be printed
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Datalogs_glogs.h"
#include "Decodificador_GraphLogs.h"
#include "Estructurasdatos.h"
#include "Lienzo_Impresion.h"
#include "Pagina_Impresion.h"

class TDatalogs_interfaz;
struct Campos_Grafica;

// Pixels per millimetre for a resolution, as the graph report takes it.
constexpr double Milimetros_Por_Ppp_G = 0.039408866995073891626;

// The page fields and the plot fields.
struct Tipo_Pagina_Impresion_G : Tipo_Pagina_Impresion {
  float Grafica_Izquierda = 0;     // left edge of every plot
  float Grafica_Derecha = 0;       // + 512 F
  float Grafica_Derecha_Ecos = 0;  // + 448 F
  float Alto_Grafica = 0;
  float Division_X = 0, Division_Y = 0;
  int Factor_Escala = 0;  // F: printer pixels per pixel of the 512-pixel screen plot
  float Alto_Grafica_Textos = 0;  // a plot with its text area
  float Alto_Constelacion = 0, Alto_Constelacion_Textos = 0, Constelacion_Derecha = 0;
  int Factor_Constelacion = 0;  // H: the same for the 384-pixel constellation
};

// The record for the printer and the model text; `alto_unidades` gets the plot height in screen
// pixels (300 on a large-screen model, else 250).
Tipo_Pagina_Impresion_G Calcular_Puntos_Impresion_G(Lienzo_Impresion& impresora, const std::string& modelo,
                                                    int& alto_unidades);

struct Textos_Impresion_GraphLogs {
  std::string Datos_Instalador = "Installer info", Nombre_Fichero = "File name", Fecha = "Date";
};

// The MER value of a MER-by-carrier graph as its measurement texts give it ("35.0 dB"); the
// printing asks it to choose the top of the scale. Nothing when the graph has none.
using Valor_MER_Grafica = std::function<std::string(const Tipo_Grafica&)>;

// An optical reading (tenths) of a kind (0 dBm, 1 mW or uW, 2 dB from the reference) as a value
// and its unit.
struct Lectura_Optica {
  double Valor = 0;
  std::string Unidad;
};

// The span line of a printed spectrum ("SP 900 KHz", "SPAN FULL") for the model text.
std::string Texto_Span_Impreso(uint16_t span, const std::string& modelo);

class TImpresion_GraphLogs {
 public:
  TImpresion_GraphLogs(Lienzo_Impresion& impresora, TDatalogs_interfaz& interfaz, std::string modelo,
                       const Textos_Impresion_GraphLogs& textos, Imagen_Lienzo pie);

  // After BeginDoc: page 1 and the page record.
  void Empezar();
  // One graph at y: the y below it, or -1 when it could not be printed.
  int ImprimirGrafica(int y, Tipo_Grafica grafica);

  Tipo_Pagina_Impresion_G Pagina;
  int Numero_Pagina_G = 1;
  int Alto_Grafica_Unidades = 250;
  TImpresion_Pagina Mobiliario;
  Valor_MER_Grafica Valor_MER;
  // The eight measurement texts of a graph as the window shows them (Textos_Mostrados, its echoes
  // in the unit it was taken in); with `dibujar` 1 their verdict pictures are drawn into
  // Rectangulos_Imagen. Without it the graph prints no measurement texts.
  std::function<Textos_Grafica(const Tipo_Grafica&, int dibujar)> Colocar_Textos;
  std::function<Lectura_Optica(int lectura, int tipo, int referencia)> Medida_Optica;
  // Slots 1 to 5 of the verdict pictures and the marker legends (0 unused).
  std::array<Rect_Lienzo, 6> Rectangulos_Imagen{};
  // The graph logs carry the optical reading.
  bool Version3_GLOG = false;
  // The single-cable band texts.
  Tabla_Textos Textos_SCR = Tablas_SCR[0];

  // The overlays on a plot whose top is y: reference lines (errors reach the caller), and the
  // marker symbols with their legends (-1 when they could not be drawn).
  void Imprimir_Marcadores(int y, const Tipo_Grafica& grafica);
  int Imprimir_Marcas(int y, const Tipo_Grafica& grafica);

  // The seven echo axis labels and the width text ("28 us", "33.6 Km") of an echo graph: the
  // window's axis for its kind and layout, in the unit its byte 112 names (empty for another).
  struct Eje_Ecos_Impreso {
    std::array<std::string, 7> Etiquetas;
    std::string Ancho;
  };
  static Eje_Ecos_Impreso Eje_Ecos(const Campos_Grafica& campos);
  // The crossing lines of a constellation in screen pixels of the 384-pixel picture:
  // vx, vy1, vy2, hx1, hx2, hy; nothing for a zoom and modulation the table lacks.
  static std::optional<std::array<int, 6>> Cruz_Constelacion(uint8_t zoom, uint8_t modulacion);

 private:
  int Dibujar(int y, Tipo_Grafica& grafica);
  void Espectro(int arriba, Tipo_Grafica& grafica);
  void Zoom(int arriba, const Tipo_Grafica& grafica);
  void Ecos_MER(int arriba, const Tipo_Grafica& grafica);
  void Constelacion(int arriba, const Tipo_Grafica& grafica);
  void Linea(int x1, int y1, int x2, int y2);
  // The text area; gives the y below it, or -1.
  int Area_Textos(int arriba, Tipo_Grafica& grafica, const std::string& texto_banda,
                  const std::string& texto_eje);
  // A text centred across the box at y, or within the box (clipped to it) when con_caja.
  void Texto_Centrado(const Rect_Lienzo& caja, int y, const std::string& texto, bool con_caja);
  void Simbolo(uint32_t color, std::vector<Punto_Lienzo> puntos);
  void Rombo(uint32_t color, double x, double y);
  void Triangulo(uint32_t color, double x, double y);
  void Rombo_Leyenda(uint32_t color, const Rect_Lienzo& r);
  void Triangulo_Leyenda(uint32_t color, const Rect_Lienzo& r);
  std::string Texto_Eje;  // the echo width or the MER span text of the graph being printed

  Lienzo_Impresion& L;
  TDatalogs_interfaz& Interfaz;
  std::string Modelo;
};

// The furniture of the graph report: "GLOG: " band, the date in the region's form, two pauses.
Mobiliario_Pagina Mobiliario_GraphLogs(const Textos_Impresion_GraphLogs& textos, Imagen_Lienzo pie);

// The measurement texts' verdict pictures drawn on the printer canvas; nothing else of what the
// decoder does to the window's labels reaches paper.
class Salida_Impresion : public Salida_Textos_Grafica {
 public:
  explicit Salida_Impresion(Lienzo_Impresion& impresora) : L(impresora) {}
  void Fuente(Control_Grafica, int) override {}
  void Color(Control_Grafica, uint32_t) override {}
  void Visible(Control_Grafica, bool) override {}
  void Texto(Control_Grafica, const std::string&) override {}
  void Imagen(Control_Grafica, const QImage&) override {}
  void Dibujar_Imagen(const QImage& dibujo, const Rectangulo_Icono& r) override;

 private:
  Lienzo_Impresion& L;
};

// Gives the job the decoder's measurement texts, MER value and optical readings; the decoder
// draws its verdict pictures into the job's picture slots (through a Salida_Impresion).
void Conectar_Decodificador(TImpresion_GraphLogs& trabajo, TDecodificador_GraphLogs& decodificador);
