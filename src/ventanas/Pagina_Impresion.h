// What the printed reports of the data-log and graph-log windows share: the page geometry worked
// out once per job from the printer's device values, the printer font styles, and the page
// furniture (frame, header and footer lines, logo, company box, footer date, page number and
// footer picture), the installer block, the file block and the grey band with a log's name.
//
// Real positions are 32-bit floats as the page record keeps them and become pixels by
// truncation toward zero; "k mm" is k × Mm_X across and k × Mm_Y down. The physical offsets
// enter as whole millimetre counts used as pixels: a printer with a 100-pixel offset at 600 dpi
// gives Offset_X 5.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "Lienzo_Impresion.h"
#include "Logo_Informes.h"

// Colours of the printed reports (0x00BBGGRR).
constexpr uint32_t Color_Negro_Impresion = 0x000000;
constexpr uint32_t Color_Blanco_Impresion = 0xFFFFFF;
constexpr uint32_t Color_Gris_Impresion = 0x808080;

// Pixels per millimetre for a resolution: dots per inch × this.
constexpr double Milimetros_Por_Ppp = 0.039408867;

struct Tipo_Pagina_Impresion {
  int Alto_Pagina = 0;
  int Ancho_Pagina = 0;
  float Mm_X = 0, Mm_Y = 0;
  float Ancho_Util = 0, Alto_Util = 0;
  float Offset_X = 0, Offset_Y = 0;
  float Borde_Derecho = 0, Borde_Inferior = 0, Borde_Izquierdo = 0, Borde_Superior = 0;
  float Logo_Derecha = 0, Logo_Abajo = 0;
  float Empresa_Izquierda = 0, Empresa_Arriba = 0, Empresa_Derecha = 0, Empresa_Abajo = 0;
  float Linea_Pie = 0;       // the footer line: the lowest y any block may reach
  float Linea_Cabecera = 0;  // the header line
  float Pie_Texto_Y = 0, Pie_Fecha_X = 0;
  int Pie_Pagina_X = 0;
  float Pie_Imagen_Izquierda = 0, Pie_Imagen_Arriba = 0, Pie_Imagen_Derecha = 0, Pie_Imagen_Abajo = 0;
};

// Real to printer pixels: toward zero.
inline int Trunc(double valor) { return static_cast<int>(valor); }

// The page record from the printer's resolution, physical offsets and page size.
Tipo_Pagina_Impresion Calcular_Pagina_Impresion(Lienzo_Impresion& impresora,
                                                double mm_por_ppp = Milimetros_Por_Ppp);

// The height in printer pixels of the canvas font: |MulDiv(points, LOGPIXELSY, 72)|.
int Pixeles_Fuente_Impresora(Lienzo_Impresion& impresora);
// Title style: "Arial" 18 bold in white, pen width 2, solid grey brush.
void Fuente_Titulo_Impresora(Lienzo_Impresion& impresora);
// Table-cell style: "Arial" 9 regular in black, pen width 3, solid brush of that colour.
void Fuente_Celda_Impresora(Lienzo_Impresion& impresora, uint32_t color);

// What differs between the reports' page furniture.
struct Mobiliario_Pagina {
  std::string Etiqueta_Banda = "LOG: ";  // the band's label
  double Mm_Nombre_Banda = 16;           // where the name starts in the band, mm from its left
  bool Pausas = false;                   // a pause of a second after the date and the picture
  // The right-hand side band starts at the truncated sum of the left band's right and the
  // width (graph report) rather than at the left band's right plus the truncated width.
  bool Lados_Suma_Truncada = false;
  std::function<std::string()> Fecha;    // the footer date, 10 characters
  Imagen_Lienzo Pie;                     // the footer picture
  // Texts in the program's language.
  std::string Texto_Datos_Instalador = "Installer info";
  std::string Texto_Nombre_Fichero = "File name";
  std::string Texto_Fecha = "Date";
};

// The furniture of one job's pages. The company and installer lines are read again for every
// header and every installer block; the logo is decided once, for the whole job, at its first
// header (Logo_Informes.h), when the page it is drawn on is known, and whoever runs the job gives
// its notice (Logo()).
class TImpresion_Pagina {
 public:
  TImpresion_Pagina(Lienzo_Impresion& impresora, const Tipo_Pagina_Impresion& pagina,
                    int& numero_pagina, Mobiliario_Pagina mobiliario);

  // The page furniture; gives trunc(Linea_Cabecera + 3 mm), the first y below the header.
  // Leaves a black pen of width 1, a clear brush and "Arial" 8 points.
  int Imprimir_Cabecera();
  // The installer block at y; y itself when the three installer lines are empty.
  int Imprimir_Datos_Instalador(int y);
  // "File name: <fichero>" and "Date: <fecha>"; gives the y below them.
  int Imprimir_DatosFichero(const std::string& fichero, const std::string& fecha, int y);
  // The grey band with the label and the name, on a new page when it would cross the footer line.
  int Imprimir_Macro(int y, const std::string& nombre);
  // Grey bands beside and below a block; the reports draw none of them today.
  void Imprimir_Cuadros_Lados(int arriba, int abajo);
  void Imprimir_Cuadro_Abajo(int y);
  // NewPage, the page number one higher, and the furniture; gives the y below the header.
  int Pagina_Nueva();

  const Tipo_Pagina_Impresion& Pagina() const { return P; }
  Lienzo_Impresion& Lienzo() { return L; }
  const Logo_Informe& Logo() const { return Logo_; }

 private:
  Lienzo_Impresion& L;
  const Tipo_Pagina_Impresion& P;
  int& Numero_Pagina;
  Mobiliario_Pagina M;
  Logo_Informe Logo_;
  bool Logo_Decidido_ = false;
};

// The footer date of today: "dd/mm/yyyy", or "mm/dd/yyyy" in the North-American region.
std::string Fecha_Pie_Impresion();
// A picture file loaded for the page (a bitmap or a JPEG); no picture when it cannot be read or
// is larger than a logo may be (Tam_Maximo_Logo), which is then not read.
Imagen_Lienzo Imagen_Fichero(const std::string& ruta);
