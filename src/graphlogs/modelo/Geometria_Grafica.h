// The geometry of the graph drawings as plain lists, worked out from a graph's settings and
// samples: the grid lines of each layout, the trace points with their clamps, the MER stretch,
// the constellation cells and axes. Lienzo_Grafica.h paints them; tests check them against the
// formulas. Pixel rows are worked out in floating point and truncated toward zero.
#pragma once
#include <QPoint>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The three images of the graph panel.
constexpr int Ancho_Image1 = 512, Alto_Image1 = 300;  // spectrum, hold, zoom, echoes of kind 9
constexpr int Ancho_Image2 = 448, Alto_Image2 = 250;  // echoes of kind 6, MER by carrier
constexpr int Ancho_Image4 = 384, Alto_Image4 = 384;  // constellation
// Where the first two lie on the graph panel; the marks are placed in panel coordinates.
constexpr int Izquierda_Image1 = 15, Arriba_Image1 = 16;
constexpr int Izquierda_Image2 = 47, Arriba_Image2 = 16;

// A straight line from (X1, Y1) towards (X2, Y2); the end point itself is not drawn.
struct Segmento {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  bool Punteado = false;
  bool operator==(const Segmento&) const = default;
};

// ---- Grids ----------------------------------------------------------------------------------

// Kinds 0, 1, 2, 9, 10 on the 512 x 300 image, inside the frame: solid rows every 50 pixels, the
// dotted rows between them on a Q9X spectrum (kinds 0, 1, 10), and nine columns (every 64 pixels
// for kind 9, every 51 for the others) from row 0 down to `alto_grafica`.
std::vector<Segmento> Rejilla_Image1(int clase, bool q9x, int alto_grafica);
// Kinds 6, 7, 8 on the 448 x 250 image: rows 50 to 200 and seven columns every 56 pixels.
std::vector<Segmento> Rejilla_Image2(int alto_grafica);
// The zoom graph's two panels: rows 0 to 140 and 158 to 300, eleven columns every 51 pixels.
std::vector<Segmento> Rejilla_Zoom();

// ---- Traces ---------------------------------------------------------------------------------

// A spectrum trace (kinds 0, 1, 10 and the hold trace of kind 1): 50 pixels per division of
// `db_division` dB, the reference level on row 0 and six divisions down to row 300. From
// (0, alto) up to column 0 at sample 3, then column c at sample c + 2 for c = 1 to 508; rows
// below `alto` are drawn on it, rows above the image are kept.
std::vector<QPoint> Traza_Espectro(const int16_t* muestras, int nivel_referencia, int db_division,
                                   int alto);
// An echo trace: kind 6 on the 448 x 250 image (800 is 0 dB, column c from sample c - 1), kind 9
// on the 512 x 300 image (960 is 0 dB); 10 pixels per dB, 32 sample steps per dB.
std::vector<QPoint> Traza_Ecos(const int16_t* muestras, int clase);
// The MER stretch: the sample each of the 448 columns shows of a trace with 400 used samples.
// Every twentieth column repeats the sample before; column 0 shows what column 1 shows.
const std::array<int, Ancho_Image2>& Estiramiento_MER();
// A MER trace with its scale top at `referencia` dB: 10 pixels per dB, down to row 250.
std::vector<QPoint> Traza_MER(const int16_t* muestras, int referencia);
// The zoom graph's traces, 40 dB at 3.5 pixels per dB below each reference level: the upper one
// kept above row 140, the lower one within rows 158 to 299. Column i - 2 shows sample i.
std::vector<QPoint> Traza_Zoom_Superior(const int16_t* muestras, int referencia);
std::vector<QPoint> Traza_Zoom_Inferior(const int16_t* muestras_2, int referencia);

// ---- Constellation --------------------------------------------------------------------------

constexpr int Celdas_Lado = 192;
struct Celda {
  int X = 0, Y = 0;  // top-left pixel of its 2 x 2 square
  int Valor = 0;     // 1, 2 or 3
  bool operator==(const Celda&) const = default;
};
// The lit cells of 192 rows of 192 values (row by row from the top); cells of value 0, and
// values above 3, stay dark. `tam` values at most are read.
std::vector<Celda> Celdas_Constelacion(const uint8_t* valores, size_t tam);
// The cross of axes for a zoom step (0-4) and a constellation code: a vertical and a horizontal
// line, or none for a code its step does not list or a step above 4.
std::vector<Segmento> Ejes_Constelacion(int zoom, int tipo_constelacion);
// "Zoom OFF", "Zoom 1º" .. "Zoom 4º" (Windows-1252); empty above 4.
std::string Texto_Zoom_Constelacion(int zoom);
