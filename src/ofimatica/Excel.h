// The spreadsheet program, as the exports and the plan import drive it: the members of its object
// model that they call, spelt as they spell them, over an in-memory workbook with the server's
// rules. Nothing here needs a spreadsheet program; a workbook is written as .xlsx (Escritor_Xlsx.h)
// when it is left to the user, and .xlsx and .xls files are read into the same model.
//
//   Excel::Application excel = Excel::Crear_Aplicacion();       // "Cannot find Excel" if it throws
//   Excel::Workbooks libros = excel.Workbooks();
//   libros.Add();
//   Excel::Worksheet hoja = libros.Item(1).Worksheets().Item(1);
//   hoja.Name("PORTAL_A");
//   hoja.Range("A1").Resize(1, 3).Value(std::vector<std::string>{"Plan", "Canal", "Frecuencia"});
//   hoja.Range("A1:C6").Borders(7).LineStyle(1);
//   excel.Visible(true);                                          // left to the user on release
//
// Objects are light handles, copied freely; they share their application. Every member call is one
// call of the server: it is noted in the journal and may be failed by the fault injection of the
// application's parameters. Every failure throws Error_Ofimatica with a clear text.
//
// Texts are the program's 8-bit texts (the interface language's code page), converted to the
// workbook's Unicode and back; file paths are the file system's bytes.
//
// Leaving the workbook to the user. The application lives while any handle to it or to one of its
// objects lives. When the last one goes: after Quit, nothing remains; after Visible(true) without
// Quit, every open workbook is saved as .xlsx in the workbooks folder (named from its first
// sheet and the time, never over an existing file) and opened with the desktop's program through
// Dialogos::Abrir_URL; a failed save is told in a warning box with the path and the reason.
// Visible(true) fails (class Presentacion) when that folder cannot be made or written: the
// program cannot show the workbook, which an export tells as it tells a spreadsheet program that
// cannot be found. Creating the application and reading a workbook never touch the folder.
#pragma once
#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Diario_Llamadas.h"
#include "Error_Ofimatica.h"
#include "Inyeccion_Fallos.h"
#include "Modelo_Libro.h"

namespace Excel {

// The constants the exports pass.
constexpr int xlLeft = -4131, xlRight = -4152, xlCenter = -4108, xlGeneral = 1;
constexpr int xlEdgeLeft = 7, xlEdgeTop = 8, xlEdgeBottom = 9, xlEdgeRight = 10;
constexpr int xlContinuous = 1, xlDouble = -4119, xlLineStyleNone = -4142;
constexpr int xlCellTypeLastCell = 11;
constexpr int xlLine = 4;
constexpr int xlColumns = 2, xlRows = 1;
constexpr int msoShapeRectangle = 1, msoShapeRoundedRectangle = 5;

// The missing-parameter value, for Add(Before missing, After := sheet).
struct Parametro_Ausente {};
inline constexpr Parametro_Ausente Ausente{};

struct Parametros_Excel {
  // The folder where workbooks left to the user are saved; empty for "Quelto" in the user's
  // documents folder.
  std::string carpeta_libros{};
  Diario_Llamadas* diario = nullptr;    // the journal of every call, if a test wants one
  Inyector_Fallos* inyector = nullptr;  // failures to inject, if any
  std::function<QDateTime()> ahora{};   // the clock of the saved names; empty for the system's
};

// "Quelto" in the user's documents folder.
std::string Carpeta_Libros_Usuario();

// A sheet name the server takes, made from `deseado` (a program text): without the characters a
// sheet name cannot hold (: \ / ? * [ ]) and the apostrophes at its ends, at most `maximo`
// characters (8 to 31; "_" when nothing is left), and unlike each of `usados` regardless of
// case: a name taken already ends in "_2", "_3"... in place of its last characters when there
// is no room.
std::string Nombre_Hoja_Libre(const std::string& deseado, const std::vector<std::string>& usados,
                              int maximo = 31);
// Two sheet names the server takes for one (they differ only in case).
bool Mismo_Nombre_Hoja(const std::string& a, const std::string& b);

// The parameters every Crear_Aplicacion() uses; tests install their own for a scope.
const Parametros_Excel& Parametros_Programa();
class Parametros_Instalados {
 public:
  explicit Parametros_Instalados(Parametros_Excel parametros);
  ~Parametros_Instalados();
  Parametros_Instalados(const Parametros_Instalados&) = delete;
  Parametros_Instalados& operator=(const Parametros_Instalados&) = delete;

 private:
  Parametros_Excel anteriores_;
};

struct Sesion;
class Workbooks;
class Workbook;
class Worksheets;
class Charts;
class Worksheet;
class Chart;
class Range;
class Font;
class Interior;
class Borders;
class Border;
class Style;
class Shapes;
class Shape;
class FillFormat;
class ColorFormat;
class LineFormat;
class TextFrame;
class Characters;
class PageSetup;
class PlotArea;

// What every handle holds: the application's shared state.
class Objeto {
 public:
  explicit Objeto(std::shared_ptr<Sesion> sesion) : s_(std::move(sesion)) {}

 protected:
  std::shared_ptr<Sesion> s_;
};

class Application : public Objeto {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  using Objeto::Objeto;
  Excel::Workbooks Workbooks() const;
  void Visible(bool visible) const;
  bool Visible() const;
  void Quit() const;
  // The active sheet of the active workbook; a chart sheet there is an error.
  Worksheet ActiveSheet() const;
};

// Creating "Excel.Application" (the first call of the journal; may be failed by injection).
Application Crear_Aplicacion();
Application Crear_Aplicacion(const Parametros_Excel& parametros);

class Workbooks : public Objeto {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  using Objeto::Objeto;
  // A new workbook with the worksheets "Sheet1" to "Sheet3", the first active.
  Workbook Add() const;
  Workbook Item(int indice) const;
  int Count() const;
  // Reads an .xlsx or .xls file (chosen by its first bytes) into a new workbook.
  Workbook Open(const std::string& ruta) const;
};

class Workbook : public Objeto {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  Workbook(std::shared_ptr<Sesion> s, std::shared_ptr<Libro> libro) : Objeto(std::move(s)), l_(std::move(libro)) {}
  Excel::Worksheets Worksheets() const;
  Excel::Charts Charts() const;
  // The model, for the writer and for tests (no call of the server).
  const Libro& Modelo() const { return *l_; }

 private:
  std::shared_ptr<Libro> l_;
};

class Worksheets : public Objeto {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  Worksheets(std::shared_ptr<Sesion> s, std::shared_ptr<Libro> libro) : Objeto(std::move(s)), l_(std::move(libro)) {}
  // A new worksheet before the active sheet, made active.
  Worksheet Add() const;
  // A new worksheet after `despues`, made active.
  Worksheet Add(Parametro_Ausente antes, const Worksheet& despues) const;
  Worksheet Item(int indice) const;
  int Count() const;

 private:
  std::shared_ptr<Libro> l_;
};

class Charts : public Objeto {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  Charts(std::shared_ptr<Sesion> s, std::shared_ptr<Libro> libro) : Objeto(std::move(s)), l_(std::move(libro)) {}
  Chart Add() const;
  Chart Add(Parametro_Ausente antes, const Chart& despues) const;
  Chart Item(int indice) const;
  int Count() const;

 private:
  std::shared_ptr<Libro> l_;
};

// What worksheets and chart sheets share.
class Hoja_Base : public Objeto {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  Hoja_Base(std::shared_ptr<Sesion> s, std::shared_ptr<Libro> l, std::shared_ptr<Hoja> h)
      : Objeto(std::move(s)), l_(std::move(l)), h_(std::move(h)) {}
  std::string Name() const;
  // 1 to 31 characters, none of : \ / ? * [ ], no apostrophe first or last, unique in the
  // workbook without regard to case.
  void Name(const std::string& nombre) const;
  Excel::Shapes Shapes() const;
  // Takes the sheet out of its workbook; the last worksheet cannot go.
  void Delete() const;

 protected:
  std::shared_ptr<Libro> l_;
  std::shared_ptr<Hoja> h_;
  friend class Worksheets;
  friend class Charts;
};

class Worksheet : public Hoja_Base {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  using Hoja_Base::Hoja_Base;
  Excel::Range Range(const std::string& direccion) const;
  // Every cell of the sheet, for Item(row, column) and SpecialCells.
  Excel::Range Cells() const;
};

class Chart : public Hoja_Base {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  using Hoja_Base::Hoja_Base;
  Excel::PageSetup PageSetup() const;
  Excel::PlotArea PlotArea() const;
  void ChartType(int tipo) const;
  // The data: `fuente` on a worksheet of the same workbook; series in columns (2) or rows (1).
  void SetSourceData(const Excel::Range& fuente, int series_en) const;
};

class Range : public Objeto {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  Range(std::shared_ptr<Sesion> s, std::shared_ptr<Libro> l, std::shared_ptr<Hoja> h, Rango_Celdas r)
      : Objeto(std::move(s)), l_(std::move(l)), h_(std::move(h)), r_(r) {}
  void Merge() const;
  Range Resize(int filas, int columnas) const;
  // One cell, from 1 relative to the range's first cell.
  Range Item(int fila, int columna) const;
  Range SpecialCells(int tipo) const;
  int Row() const;
  // A scalar fills every cell (a merged area keeps it in its first cell); arrays fill from the
  // range's first cell: a 1-D array along the row, a 2-D array row by row. A text that reads
  // wholly as a decimal number becomes a number unless the cell's format is "@".
  void Value(const std::string& texto) const;
  void Value(const char* texto) const { Value(std::string(texto)); }
  void Value(double numero) const;
  void Value(const std::vector<std::string>& fila) const;
  void Value(const std::vector<std::vector<std::string>>& bloque) const;
  void Value(const std::vector<std::vector<double>>& bloque) const;
  // The first cell as text: numbers in their shortest form, logicals True/False, empty "".
  // A long text is converted once per workbook text and shared, not copied, by every cell and
  // every call that reads it.
  Texto_Celda_Compartido Value() const;
  void NumberFormat(const std::string& codigo) const;
  void HorizontalAlignment(int alineacion) const;
  Excel::Style Style() const;
  Excel::Font Font() const;
  Excel::Interior Interior() const;
  Excel::Borders Borders() const;
  Excel::Border Borders(int borde) const;
  double Left() const;
  double Top() const;
  double Width() const;
  double Height() const;
  // What the range covers, for tests and the chart source (no call of the server).
  const Rango_Celdas& Celdas() const { return r_; }
  const std::shared_ptr<Hoja>& Hoja_Modelo() const { return h_; }

 private:
  template <class Describir, class Cambio>
  void Formatear(Describir receptor, const char* miembro, std::string valor, Cambio cambio) const;
  void Poner(int fila, int col, const std::string& texto) const;
  std::shared_ptr<Libro> l_;
  std::shared_ptr<Hoja> h_;
  Rango_Celdas r_;
  friend class Excel::Font;
  friend class Excel::Interior;
  friend class Excel::Borders;
  friend class Excel::Border;
};

// The font of a range or of a shape's text.
class Font : public Objeto {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  Font(std::shared_ptr<Sesion> s, std::optional<Range> rango, std::shared_ptr<Hoja> hoja, int forma)
      : Objeto(std::move(s)), rango_(std::move(rango)), hoja_(std::move(hoja)), forma_(forma) {}
  void Bold(bool negrita) const;
  // Shapes' texts only.
  void Size(double puntos) const;

 private:
  std::optional<Range> rango_;  // a range's font, or
  std::shared_ptr<Hoja> hoja_;  // the text of shape `forma_` of this sheet
  int forma_;
};

// The fill of a range or of a chart's plot area.
class Interior : public Objeto {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  Interior(std::shared_ptr<Sesion> s, std::optional<Range> rango, std::shared_ptr<Hoja> grafico)
      : Objeto(std::move(s)), rango_(std::move(rango)), grafico_(std::move(grafico)) {}
  // A colour 0x00BBGGRR.
  void Color(int64_t bgr) const;

 private:
  std::optional<Range> rango_;
  std::shared_ptr<Hoja> grafico_;
};

class Borders : public Objeto {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  Borders(std::shared_ptr<Sesion> s, Range rango) : Objeto(std::move(s)), rango_(std::move(rango)) {}
  // Every edge of every cell of the range.
  void LineStyle(int estilo) const;
  Border Item(int borde) const;

 private:
  Range rango_;
};

// One outer edge of a range: 7 left, 8 top, 9 bottom, 10 right.
class Border : public Objeto {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  Border(std::shared_ptr<Sesion> s, Range rango, int borde)
      : Objeto(std::move(s)), rango_(std::move(rango)), borde_(borde) {}
  // 1 continuous, -4119 double, -4142 none.
  void LineStyle(int estilo) const;

 private:
  Range rango_;
  int borde_;
};

// The workbook's normal style: what is set on it applies to every cell.
class Style : public Objeto {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  Style(std::shared_ptr<Sesion> s, std::shared_ptr<Libro> l) : Objeto(std::move(s)), l_(std::move(l)) {}
  // 2 or -4108 centre, -4160 top, -4107 bottom.
  void VerticalAlignment(int alineacion) const;

 private:
  std::shared_ptr<Libro> l_;
};

class Shapes : public Objeto {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  Shapes(std::shared_ptr<Sesion> s, std::shared_ptr<Hoja> h) : Objeto(std::move(s)), h_(std::move(h)) {}
  // A picture from a file (JPEG, BMP, PNG or GIF), embedded whatever `vincular` says, at its
  // rectangle in points, and read no larger than that rectangle needs (Imagen_Acotada.h). A file
  // that cannot be read as a picture fails; one over MAXIMO_IMAGEN bytes, or with more pixels
  // than are ever decoded, is refused (Limite), the former before it is read.
  static constexpr size_t MAXIMO_IMAGEN = size_t{10} << 20;
  Shape AddPicture(const std::string& fichero, bool vincular, bool guardar, double izquierda, double arriba,
                   double ancho, double alto) const;
  // A drawn shape: 1 rectangle, 5 rounded rectangle; chart sheets only.
  Shape AddShape(int tipo, double izquierda, double arriba, double ancho, double alto) const;
  int Count() const;

 private:
  std::shared_ptr<Hoja> h_;
};

class Shape : public Objeto {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  Shape(std::shared_ptr<Sesion> s, std::shared_ptr<Hoja> h, int indice)
      : Objeto(std::move(s)), h_(std::move(h)), i_(indice) {}
  FillFormat Fill() const;
  LineFormat Line() const;
  Excel::TextFrame TextFrame() const;

 private:
  std::shared_ptr<Hoja> h_;
  int i_;  // from 0 in the sheet's shapes
};

class FillFormat : public Objeto {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  FillFormat(std::shared_ptr<Sesion> s, std::shared_ptr<Hoja> h, int i) : Objeto(std::move(s)), h_(std::move(h)), i_(i) {}
  ColorFormat ForeColor() const;
  // 0 opaque to 1 invisible.
  void Transparency(double t) const;

 private:
  std::shared_ptr<Hoja> h_;
  int i_;
};

class ColorFormat : public Objeto {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  ColorFormat(std::shared_ptr<Sesion> s, std::shared_ptr<Hoja> h, int i) : Objeto(std::move(s)), h_(std::move(h)), i_(i) {}
  // A colour 0x00BBGGRR.
  void RGB(int64_t bgr) const;

 private:
  std::shared_ptr<Hoja> h_;
  int i_;
};

class LineFormat : public Objeto {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  LineFormat(std::shared_ptr<Sesion> s, std::shared_ptr<Hoja> h, int i) : Objeto(std::move(s)), h_(std::move(h)), i_(i) {}
  void Transparency(double t) const;

 private:
  std::shared_ptr<Hoja> h_;
  int i_;
};

class TextFrame : public Objeto {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  TextFrame(std::shared_ptr<Sesion> s, std::shared_ptr<Hoja> h, int i) : Objeto(std::move(s)), h_(std::move(h)), i_(i) {}
  Excel::Characters Characters() const;

 private:
  std::shared_ptr<Hoja> h_;
  int i_;
};

class Characters : public Objeto {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  Characters(std::shared_ptr<Sesion> s, std::shared_ptr<Hoja> h, int i) : Objeto(std::move(s)), h_(std::move(h)), i_(i) {}
  // Lines separated by line feeds.
  void Text(const std::string& texto) const;
  Excel::Font Font() const;

 private:
  std::shared_ptr<Hoja> h_;
  int i_;
};

class PageSetup : public Objeto {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  PageSetup(std::shared_ptr<Sesion> s, std::shared_ptr<Hoja> h) : Objeto(std::move(s)), h_(std::move(h)) {}
  void LeftMargin(double puntos) const;
  void TopMargin(double puntos) const;
  void RightMargin(double puntos) const;
  void BottomMargin(double puntos) const;

 private:
  void Margen(const char* miembro, int lado, double puntos) const;
  std::shared_ptr<Hoja> h_;
};

class PlotArea : public Objeto {
 public:
  // How the journal names the object.
  std::string Descripcion() const;
  PlotArea(std::shared_ptr<Sesion> s, std::shared_ptr<Hoja> h) : Objeto(std::move(s)), h_(std::move(h)) {}
  void Top(double puntos) const;
  void Height(double puntos) const;
  void Left(double puntos) const;
  void Width(double puntos) const;
  Excel::Interior Interior() const;

 private:
  void Medida(const char* miembro, std::optional<double> Grafico::*campo, double puntos) const;
  std::shared_ptr<Hoja> h_;
};

}  // namespace Excel
