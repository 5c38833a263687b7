// The meter-screen picture of the data-log window as a model: four panels of named elements
// (labels, shapes and small pictures) at the places of the meter's screen, and the operations
// that fill them from the window's decoder. Nothing here paints: Dibujo_Pantalla.h draws a panel
// as the model leaves it, and Pantalla_DataLogs.h puts the panels in the window.
//
// The elements carry the names of the screen's controls, so a panel is read as the screen is
// described: Panel_Imagen_Digital["DMedida_3"].Caption, Panel_Imagen_AtenuacionRF["Flecha4"].
// The road of one channel, as the window's channel list drives it:
//   for every value j:  decoder.Interpreta_Medidas(...);  modelo.RellenaMedidas_Imagen(t, j, v, n, ...);
//   then once:          modelo.RellenaParametros_Imagen(tipo, plan, frecuencia, canal, tono, onda);
// Texts are the program's 8-bit texts; colours are Windows values, 0x00BBGGRR.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TDecodificador_DataLogs;

// The colour of the values on the picture, which every data-log window sets (Ventana_DataLogs.h).
extern uint32_t Color_Medida;

enum class Clase_Elemento { Rotulo, Forma, Dibujo };
enum class Alineacion_Rotulo { Izquierda, Centro, Derecha };
// The small pictures of the screen, drawn by Dibujo_Pantalla.
enum class Figura {
  Veredicto,         // Imagen = the verdict: 0 green tick, 1 red cross, 2 yellow exclamation mark
  Canal_TV,          // the channel block's picture of an analogue channel
  Portadora_Sonido,  // the sound carrier
  Fuente_Simple,     // one optical source
  Fuente_Doble,      // the twin source
  Flecha_Escala,     // Imagen 0 an arrow pointing down (below the scale), 1 up (above it)
  Flecha_Amarilla    // the marker over the selected column
};

// Colours the picture uses.
namespace Colores_Pantalla {
constexpr uint32_t Negro = 0x000000, Blanco = 0xFFFFFF, Azul = 0xFF0000;
constexpr uint32_t Lima = 0x00FF00, Rojo = 0x0000FF, Amarillo = 0x00FFFF, Verde = 0x008000;
constexpr uint32_t Crema = 0xECF8FD;
}  // namespace Colores_Pantalla

struct Elemento {
  std::string Nombre;
  Clase_Elemento Clase = Clase_Elemento::Forma;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
  std::string Padre;  // the element it lies on, hidden with it; empty for the panel itself

  // Shapes: a filled rectangle with an outline.
  uint32_t Relleno = Colores_Pantalla::Azul;
  bool Con_Relleno = true;
  uint32_t Borde = Colores_Pantalla::Blanco;
  bool Con_Borde = true;

  // Labels: a text in its box, on a band of its own colour when Con_Fondo.
  std::string Caption;
  uint32_t Color_Fuente = Colores_Pantalla::Blanco;
  int Tam_Fuente = 12;  // pixels
  bool Negrita = false;
  Alineacion_Rotulo Alineacion = Alineacion_Rotulo::Izquierda;
  bool Con_Fondo = false;
  uint32_t Fondo = Colores_Pantalla::Negro;
  std::string Familia;

  // Pictures: which figure, and its index in its list (-1: none).
  Figura Dibujo = Figura::Veredicto;
  int Imagen = -1;
};

// One panel of the picture: its elements from bottom to top, found by name.
class Panel_Pantalla {
 public:
  Panel_Pantalla(std::string nombre, int ancho, int alto, uint32_t color);

  std::string Nombre;
  int Width, Height;
  uint32_t Color;
  int Tag = 0;  // 1 when it is the screen of the current channel

  // An unknown name throws std::out_of_range: a misspelt control never passes unnoticed.
  Elemento& operator[](std::string_view nombre);
  const Elemento& operator[](std::string_view nombre) const;
  bool Existe(std::string_view nombre) const;
  Elemento& Anadir(Elemento e);  // on top of the others
  void Quitar(std::string_view nombre);
  // Whether the element shows: it and every element it lies on are visible.
  bool Se_Ve(const Elemento& e) const;
  const std::vector<Elemento>& Elementos() const { return elementos_; }

 private:
  std::vector<Elemento> elementos_;
  std::map<std::string, size_t, std::less<>> indice_;
};

enum class Pantalla { Ninguna = -1, Analogica = 0, Digital = 1, AttOptica = 2, AtenuacionRF = 3 };
// The screen of a type code (bit 7 removed): none for 4, 8, 17, 22 and codes above 28.
Pantalla Pantalla_Del_Tipo(int codigo);

// Chart geometry: the bottom line of the absolute layout, a division, the top of the scale.
namespace Escala_Grafica {
constexpr int Base = 346, Division = 40, Techo = 106;
constexpr int Alto_Arriba = 241, Alto_Abajo = 10;
constexpr int Primera_Columna = 45;
}  // namespace Escala_Grafica
// Left of column k+1 less left of column k for K points; counts outside 5..10 take the nearest.
int Separacion_Columnas(int puntos);
// dB per division of a division code; a code above 2 is 2 dB.
int Division_Escala(int codigo);

class Modelo_Pantalla {
 public:
  // The decoder whose texts, parameters and tilt points the picture reads (and whose automatic
  // reference the tilt chart writes).
  explicit Modelo_Pantalla(TDecodificador_DataLogs& decodificador);

  Panel_Pantalla Panel_Imagen_Analogico, Panel_Imagen_Digital, Panel_Imagen_AttOptica,
      Panel_Imagen_AtenuacionRF;
  // The value text of each attenuation point, for the clicks.
  std::array<std::string, 10> Valor_Puntos;

  Panel_Pantalla& Panel(Pantalla p);

  // ---- Channel texts and values --------------------------------------------------------------

  // Chooses the panel of the channel's screen (its Tag 1, the others 0) and writes the channel
  // texts. `tono` and `onda` are the values of the first two rows of the parameter list, which
  // the optical screen shows. Gives the chosen panel.
  Pantalla RellenaParametros_Imagen(int tipo, const std::string& plan, uint32_t frecuencia,
                                    const std::string& canal, const std::string& tono,
                                    const std::string& onda);
  // Places value `posicion` of a channel of type code `tipo` (bit 7 removed), judged `estado`,
  // of `cuenta` values, from the decoder's Textos_Medida.
  void RellenaMedidas_Imagen(int tipo, int posicion, int estado, int cuenta);

  // ---- Bars --------------------------------------------------------------------------------

  void Barra_Analogica(int estado, int nivel);  // level in tenths of dBuV
  void Barra_Digital(int estado, int tipo);
  void Barra_AttOptica(int estado, int tipo, int onda);  // 0 1310, 1 1490, 2 1550 nm

  // ---- Charts ------------------------------------------------------------------------------

  // Each fill takes away the pilot line a tilt chart drew, shown or not, and the tilt chart
  // draws its own: the chart never depends on the panel that showed before.
  void Grafica_Atenuacion(int punto);
  void Grafica_Tilt();
  void C0MouseDown(int punto);
  void Flecha0MouseDown(int punto);
  // What a new channel does first: the arrows go.
  void Ocultar_Flechas();

  // The column or arrow under a point of the chart panel, topmost first.
  struct Pulsacion {
    bool Flecha;
    int Punto;
  };
  std::optional<Pulsacion> Pulsar(int x, int y) const;

 private:
  void Crear_Analogico();
  void Crear_Digital();
  void Crear_AttOptica();
  void Crear_Grafica();
  void Valor_Analogico(int posicion, int estado, int cuenta);
  void Valor_Digital(int tipo, int posicion, int estado, int cuenta);
  void Valor_Optico(int posicion, int estado);
  void Colocar_Columnas(int puntos);
  void Quitar_Linea();
  void Linea_Cero(int division, bool ocultar_sin_cero);
  void Textos_Seleccion(int punto);
  void Marcador_Sobre(const Elemento& e);

  TDecodificador_DataLogs& D;
  // The pilots of the tilt as its chart drew them, for the clicks: the decoder's points are those
  // of the tilt it decoded last, and every export or print decodes each tilt again.
  struct Pilotos_Grafica {
    std::array<int32_t, 10> Frecuencia{};  // kHz
    std::array<int32_t, 10> Nivel{};       // level words as stored
    std::array<int32_t, 10> Tipo{};
    std::array<std::string, 10> Nombre;
  };
  Pilotos_Grafica Pilotos;
};
