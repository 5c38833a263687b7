// The in-memory workbook behind the spreadsheet object model (Excel.h), and what the .xlsx writer
// writes and the readers fill. Plain data with a few helpers; the rules of the object model
// (names, addresses, conversions) live in Excel.cpp. Texts are UTF-8; colours 0xRRGGBB; sizes and
// positions in points.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Direccion_A1.h"

// Column width and row height of every cell (the spreadsheet's defaults), in points.
constexpr double Ancho_Columna_Puntos = 48;
constexpr double Alto_Fila_Puntos = 15;

enum class Tipo_Valor : uint8_t { Vacio, Texto, Numero, Logico, Error };
enum class Alineacion_H : uint8_t { General, Izquierda, Centro, Derecha };
enum class Alineacion_V : uint8_t { Inferior, Centro, Superior };
enum class Linea_Borde : uint8_t { Ninguna, Fina, Doble };
enum Lado_Borde { Borde_Izquierdo, Borde_Superior, Borde_Inferior, Borde_Derecho };

struct Formato_Celda {
  std::string numero{};  // the file's number code; empty for General
  Alineacion_H horizontal = Alineacion_H::General;
  bool negrita = false;
  int64_t fondo = -1;  // fill colour, -1 for none
  Linea_Borde borde[4] = {Linea_Borde::Ninguna, Linea_Borde::Ninguna, Linea_Borde::Ninguna,
                          Linea_Borde::Ninguna};
  bool operator==(const Formato_Celda& o) const;
};

// A cell's text. Copies share one string, so that a workbook's shared string used by many cells
// is held once; assigning a new text never changes the other holders.
class Texto_Celda_Compartido {
 public:
  Texto_Celda_Compartido() = default;
  Texto_Celda_Compartido(std::string texto)  // NOLINT: a text is a cell text
      : t_(texto.empty() ? nullptr : std::make_shared<const std::string>(std::move(texto))) {}
  Texto_Celda_Compartido(const char* texto) : Texto_Celda_Compartido(std::string(texto)) {}  // NOLINT
  operator const std::string&() const { return Texto(); }  // NOLINT
  const std::string& Texto() const { return t_ ? *t_ : Vacio(); }
  const char* c_str() const { return Texto().c_str(); }
  bool empty() const { return !t_ || t_->empty(); }
  size_t size() const { return t_ ? t_->size() : 0; }
  void clear() { t_.reset(); }
  bool operator==(const Texto_Celda_Compartido& o) const { return Texto() == o.Texto(); }
  bool operator==(const std::string& o) const { return Texto() == o; }
  bool operator==(const char* o) const { return Texto() == o; }
  // The held string itself, not its value: two texts with the same identity are one string (a
  // shared string and the cells that use it). Null for the empty text.
  const void* Identidad() const { return t_.get(); }

 private:
  static const std::string& Vacio();
  std::shared_ptr<const std::string> t_;
};

struct Celda {
  Tipo_Valor tipo = Tipo_Valor::Vacio;
  uint32_t formato = 0;  // index into Libro::formatos; 0 is the default
  double numero = 0;     // Numero, and Logico as 0 or 1
  Texto_Celda_Compartido texto{};  // Texto, and the code of an Error ("#N/A")
};

enum class Tipo_Forma : uint8_t { Rectangulo, Rectangulo_Redondeado, Imagen };

struct Forma {
  Tipo_Forma tipo = Tipo_Forma::Rectangulo;
  double izquierda = 0, arriba = 0, ancho = 0, alto = 0;
  // Drawn shapes
  int64_t relleno = -1;  // fill colour, -1 for the program's default look
  double transparencia_relleno = 0;
  double transparencia_linea = 0;
  std::string texto{};   // lines separated by "\n"
  double tamanho_texto = 0;  // 0 for the default size
  bool negrita = false;
  // Pictures: the picture as PNG and its size in pixels
  std::string png{};
  int ancho_px = 0, alto_px = 0;
};

struct Hoja;

struct Grafico {
  int tipo = 4;  // the chart type constant; 4 is a line chart
  std::weak_ptr<Hoja> hoja_fuente{};
  std::optional<Rango_Celdas> fuente{};
  int series_en = 2;  // 2 series in columns, 1 in rows
  std::optional<double> area_izquierda{}, area_arriba{}, area_ancho{}, area_alto{};
  int64_t area_fondo = -1;
  double margenes[4] = {-1, -1, -1, -1};  // left, top, right, bottom in points; -1 unset
};

struct Hoja {
  bool es_grafico = false;
  std::string nombre{};
  std::map<uint64_t, Celda> celdas{};  // by Clave_Celda: row by row
  std::vector<Rango_Celdas> combinadas{};
  std::vector<Forma> formas{};  // in the order they were added
  Grafico grafico{};

  // The merged area that holds the cell, if any (valid until the next Combinar).
  const Rango_Celdas* Combinada(int fila, int col) const;
  // Whether a put into the cell is dropped: it lies in a merged area but is not its first cell.
  bool Oculta_Por_Combinacion(int fila, int col) const;
  void Combinar(Rango_Celdas rango);
  // The row and column of the last cell in use ({1, 1} for an empty sheet).
  std::pair<int, int> Ultima_Celda() const;

 private:
  // Every area ever merged, by a number that stays; the swallowed ones are left dead. Small areas
  // are found cell by cell, large ones by a walk over the few there are, so that merging costs
  // what the area and the areas it meets cost, not the whole sheet again.
  static constexpr int64_t Celdas_Area_Indexada = 256;
  std::vector<Rango_Celdas> areas_{};
  std::vector<bool> viva_{};
  std::unordered_map<uint64_t, uint32_t> indice_combinadas_{};  // cell of a small area -> its number
  std::vector<uint32_t> grandes_{};                             // numbers of the living large areas
};

struct Libro {
  std::string nombre{};  // "Book1"
  std::vector<std::shared_ptr<Hoja>> hojas{};  // in tab order, worksheets and chart sheets
  std::shared_ptr<Hoja> activa{};
  Alineacion_V vertical = Alineacion_V::Inferior;  // of the normal style, so of every cell
  std::vector<Formato_Celda> formatos{Formato_Celda{}};
  int siguiente_hoja = 1, siguiente_grafico = 1;  // numbers for default names

  // The index of an equal format, added when new.
  uint32_t Formato(const Formato_Celda& f);
  int Contar(bool graficos) const;
  // The i-th (from 1) worksheet or chart sheet, or null.
  std::shared_ptr<Hoja> Enesima(bool graficos, int i) const;
  std::shared_ptr<Hoja> Por_Nombre(const std::string& nombre) const;  // exact

 private:
  std::unordered_map<std::string, uint32_t> indice_formatos_{};
};

// The text a cell shows when read as text: numbers in their shortest form, logicals True/False.
std::string Texto_Celda(const Celda& celda);
