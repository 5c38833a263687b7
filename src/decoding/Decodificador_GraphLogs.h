// The decoding of graph logs, without the window: the measurements a graph stored beside its
// samples become display texts with verdicts against the graph-log window's selected profile,
// and the eight measurement texts of a graph (three rows of a caption and a value, and a main
// row) are made for the screen, the workbook and the printed page.
//
// The graph-log window owns one decoder, keeps its context up to date (profile, identity texts,
// the selected graph, the looked-up words, the echo unit) and implements the output interface
// with its labels and its printer. Its drawing, export and print routines then call
//   Textos_Grafica t;
//   decodificador.ColocarTextos(0, t, grafica, 0);   // 0 screen, 1 workbook, 2 paper
// and copy the texts where they go; the mode decides only fonts, colours, visibility and verdict
// pictures, never the texts. The marker texts and the point calculation call InterpretarMedida
// and read Ultima_Medida right after the call.
//
// The graph decoder numbers its kinds on its own: graph kind 13 is not data-log kind 13. The
// level unit is the program-wide Indice_Unidades, read at every call.
#pragma once
#include <QImage>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Imagenes_Veredicto.h"
#include "Reglas_Medida.h"
#include "Salida_Textos_Grafica.h"
#include "Tipo_Limites.h"

struct Tipo_Grafica;

// A display text and its verdict.
using Medida = Resultado_Medida;

// ---- The settings block of a graph --------------------------------------------------------------

// The kind-dependent bytes of a graph between its names and its samples: the settings of its kind
// (bytes 0-11, laid out as the record holds them, 16-bit values least significant byte first),
// the 12 measurement bytes (12-23) and the 22 further bytes (24-45).
constexpr int Tam_Bloque_Grafica = 46;
using Bloque_Grafica = std::array<uint8_t, Tam_Bloque_Grafica>;

// Settings bytes by kind. Spectrum kinds (0, 1, 2, 10): span 0-1, resolution bandwidth 2-3, third
// value 4-5, reference level 6, fourth value 8-9, scale byte 10 (high nibble: marker count).
// Constellation (4): bytes 0, 1 (standard code), 2-3, 4, 5, 6-9. Kind 5: 0-1, 2, 3-9. Echoes (6,
// 9): bytes 0-3, values 4-5, 6-7, 8-9. MER by carrier (7, 8): bytes 0, 1, values 2-3 to 8-9.
// Bytes the record does not hold (7 and 11 of a spectrum, 10 and 11 of the other kinds, 0-11 of
// a kind without settings) are 0.
Bloque_Grafica Bloque_Ajustes_Grafica(const Tipo_Grafica& grafica);

// ---- What the decoding reads of the graph-log window ----------------------------------------

// The colours of the measurement labels, Windows colours 0x00BBGGRR, one per role.
struct Tipo_Colores_Textos_Graficas {
  static constexpr uint32_t Amarillo = 0x0000FFFF;
  static constexpr uint32_t Azul_Cielo = 0x00F0CAA6;
  static constexpr uint32_t Fucsia = 0x00FF00FF;

  uint32_t Fila1 = Amarillo;  // row 1, and the main row when it repeats the first value
  uint32_t AnalogicoT_Fila2 = Azul_Cielo;
  uint32_t AnalogicoT_Fila3 = Fucsia;
  uint32_t Otros_Fila2 = Fucsia;
  uint32_t Otros_Fila3 = Azul_Cielo;  // also the main row of the four-value sets
  uint32_t Marcas_Principal = Amarillo;
  uint32_t Marcas_Fila2 = Azul_Cielo;
  uint32_t Marcas_Fila3 = Fucsia;
  // MER by carrier: the markers' scheme, readable on the dark graph.
  uint32_t MER_Fila1 = Amarillo;
  uint32_t MER_Fila2 = Azul_Cielo;
  uint32_t MER_Fila3 = Fucsia;
  uint32_t MER_Principal = Amarillo;
  uint32_t Ecos_Fila1 = Amarillo;
  uint32_t Ecos_Fila2 = Amarillo;
  uint32_t Ecos_Fila3 = Fucsia;
  uint32_t Ecos_Texto_Principal = Amarillo;
  uint32_t Ecos_Medida_Principal = Amarillo;
};

// Words of the interface language the texts use; English by default.
struct Palabras_GraphLogs {
  std::string Niv = "Lev.";
  std::string Nivel = "Level";
  std::string Posicion = "Position";
  std::string Num_Ecos = "Num. Echoes";
};
// The four words in the current language ("Idioma.ini", Codigo_Idioma).
Palabras_GraphLogs Buscar_Palabras_GraphLogs();

struct Contexto_GraphLogs {
  int Indice_Perfil = 0;      // 0..3; any other value judges against profile 0
  std::string Modelo;         // model text of the graph logs' identity header
  std::string Firmware;       // firmware version text, x.yy.zzzzz
  bool GLOG_Version3 = false; // the graph logs carry the optical power
  // The optical power of the graph last given its texts (Corrige_Medida_Optica).
  int32_t Unidad_Optica = 0;      // 0 dBm, 1 mW or uW, 2 dB relative; any other value is 0
  int32_t Referencia_Optica = 0;  // tenths of dBm, as the graph's 16-bit word
  double Valor_Optico = 0.0;
  std::string Texto_Unidad_Optica;
  Palabras_GraphLogs Palabras;
  int Item_UnidadesEcos = 0;  // the echo distance unit chosen on the screen: 0 microseconds
  // The graph the window shows: its kind and byte 10 of its settings block.
  uint8_t Clase_Grafica_Actual = 0;
  uint8_t Byte10_Grafica_Actual = 0;
  Tipo_Colores_Textos_Graficas Colores_Textos_Graficas;
  // The verdict-picture slots 1-5 on the printed page.
  std::array<Rectangulo_Icono, 5> Rectangulos_Iconos{};

  // Takes kind and byte 10 from the graph the window now shows.
  void Grafica_Seleccionada(const Tipo_Grafica& grafica);
};

// The eight measurement texts of a graph.
struct Textos_Grafica {
  std::string Texto1, Texto2, Texto3, Texto_Principal;  // captions
  std::string Medida1, Medida2, Medida3, Medida_Principal;  // values
  bool operator==(const Textos_Grafica&) const = default;
};

class TDecodificador_GraphLogs {
 public:
  explicit TDecodificador_GraphLogs(Salida_Textos_Grafica& salida,
                                    const Imagenes_Veredicto& imagenes = Imagenes_Veredicto_Programa(),
                                    const Tipo_Limites& limites = Limites_Configuracion);

  Contexto_GraphLogs Contexto;
  // The result of the last InterpretarMedida.
  Medida Ultima_Medida;
  // The picture ImprimeImagen loaded last; drawn again for a verdict without a picture.
  QImage ImageAux;

  // ---- Measurement values -------------------------------------------------------------------

  // Decodes the stored bytes as graph kind `clase` into Ultima_Medida. `enganche` is the lock
  // byte: another byte of the graph that tells whether the receiver had lock (0: none), read by
  // the kinds that need it. An unknown kind gives an empty text and -1.
  void InterpretarMedida(int clase, int bajo, int alto, int enganche);
  // Text of a step-coded bit error rate, code 0..15 ("<1.0E-8" .. ">1.0E-4"; "<1.0E-8" outside).
  static std::string BuscavBER(int codigo);
  // Text of a step-coded BCH bit error rate, code 0..2 ("<1.0E-8" outside).
  static std::string BuscaCHBER(int codigo);

  // ---- Optical power ------------------------------------------------------------------------

  // Whether the meter wrote the optical power word with range marks in bits 15-14: a Q9X with
  // firmware later than 1.87.00000. A Q7X (also a model text naming both), another model, or a
  // firmware text that is no version text (short, or not digits): false.
  static bool VersionNuevaPotOptica(std::string_view modelo, std::string_view firmware);
  // A power in tenths of dBm into Valor_Optico and Texto_Unidad_Optica, by Unidad_Optica; mode 2
  // takes a reference above 32768 as negative and keeps it so.
  void Corrige_Medida_Optica(int potencia);

  // ---- The eight texts ----------------------------------------------------------------------

  // Fills the texts the graph carries (those it does not carry stay as passed) for mode 0
  // (screen), 1 (workbook) or 2 (paper). The low byte of `dibujar` is the picture flag for paper
  // (1 draws). Sets the optical panel and its label, and the main row's fonts, in every mode.
  void ColocarTextos(int modo, Textos_Grafica& textos, const Tipo_Grafica& grafica, int dibujar);
  // The same on a graph given by its kind, its flags byte and its settings block.
  void ColocarTextos(int modo, Textos_Grafica& textos, uint8_t clase, uint8_t indicadores,
                     const Bloque_Grafica& bloque, int dibujar);

  // ---- Colours and pictures -----------------------------------------------------------------

  // Colours and visibility of the measurement rows for a set of `tipo` (0 analogue, 1 digital
  // with two values, 2 digital with four, 10 MER by carrier) in `banda` (0 terrestrial,
  // 1 satellite), the main row repeating value `principal` (0-2, 3 the field strength, -1 none).
  void ConfigurarTextos(int tipo, int banda, int principal);
  // Slot 1-5 on the screen: the picture of verdict 0-2 shown, -1 hidden, other verdicts left.
  void CargaImagen(int estado, int hueco);
  // Slot 1-5 on paper: the picture of verdict 0-2 into ImageAux, then with `dibujar` 1 ImageAux
  // drawn into the slot's rectangle.
  void ImprimeImagen(int estado, int hueco, uint8_t dibujar);

 private:
  class Textos;
  Medida Decodificar(int clase, int bajo, int alto, int enganche) const;

  Salida_Textos_Grafica& Salida;
  const Imagenes_Veredicto& Imagenes;
  const Tipo_Limites& Limites;
};
