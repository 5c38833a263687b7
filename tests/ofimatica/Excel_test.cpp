/*
 * Checks the in-process model of the Excel automation interface: that workbooks, worksheet and
 * chart collections, ranges, formats, borders, values, pictures and chart shapes behave as the
 * exports call them and refuse bad input with the right Clase_Error. Each test starts an
 * application on a temporary workbook folder, acts through the object interface, and then inspects
 * libro.Modelo(): its sheets in order, cells keyed by Clave_Celda, and formats indexed by each
 * cell's formato. Error_De turns a thrown office error into its class. The last test also checks
 * the call journal and an injected failure at each call of a short sequence.
 */
#include "Excel.h"

#include <QImage>
#include <gmock/gmock.h>
#include <filesystem>
#include <gtest/gtest.h>

#include "Carpeta_Prueba.h"
#include "Error_Lanzado.h"
#include "Globales.h"

namespace {

using ::testing::ElementsAre;

// A new application with one new workbook, as every export starts.
struct Libro_Nuevo {
  // Members are initialised in declaration order and each one uses the one before: the folder
  // path, then the application, its first workbook, the collections and Sheet1.
  Carpeta_Prueba carpeta;
  Excel::Application excel = Excel::Crear_Aplicacion({.carpeta_libros = carpeta.Ruta()});
  // The comma operator runs Add first and keeps the result of Item(1).
  Excel::Workbook libro = (excel.Workbooks().Add(), excel.Workbooks().Item(1));
  Excel::Worksheets hojas = libro.Worksheets();
  Excel::Charts graficos = libro.Charts();
  Excel::Worksheet hoja = hojas.Item(1);
  // The destructor body runs before any member is destroyed, so Quit happens while the folder
  // still exists.
  ~Libro_Nuevo() { excel.Quit(); }

  std::vector<std::string> Orden() const {
    std::vector<std::string> nombres;
    for (const auto& h : libro.Modelo().hojas) nombres.push_back(h->nombre);
    return nombres;
  }
  // Looks only in the first sheet of the model, which is not Sheet1 once a sheet has been added
  // before it. It returns null for a cell never written, and the address must parse.
  const Celda* En(const char* direccion) const {
    auto r = Leer_Direccion(direccion);
    auto& celdas = libro.Modelo().hojas.front()->celdas;
    auto i = celdas.find(Clave_Celda(r->fila1, r->col1));
    return i == celdas.end() ? nullptr : &i->second;
  }
  Formato_Celda Formato(const char* direccion) const {
    const Celda* c = En(direccion);
    // A cell never written reports the default format.
    return c ? libro.Modelo().formatos[c->formato] : Formato_Celda{};
  }
};

TEST(Excel, NombresDeHojaComoLosAceptaElServidor) {
  struct {
    std::string nombre;
    bool valido;
  } casos[] = {
      {"PORTAL_A-SPECTRUM_CH45", true},
      {std::string(31, 'x'), true},
      {std::string(32, 'x'), false},
      {"", false},
      {"A:B", false},  {"A\\B", false}, {"A/B", false}, {"A?B", false},
      {"A*B", false},  {"A[B", false},  {"A]B", false},
      {"'quote", false}, {"quote'", false}, {"it's", true},
      {"sheet2", false},   // "Sheet2" exists, without regard to case
      {"Chart1", false},   // the chart sheet's name
      {"Sheet1", true},    // its own name again
      {"TDT-2 (NEW)", true},
      {"Caf\xe9", true},   // a program text in the interface's code page
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Libro_Nuevo l;
    // The chart sheet makes "Chart1" a taken name.
    l.graficos.Add();
    auto error = Error_De([&] { l.hoja.Name(c.nombre); });
    if (c.valido) {
      EXPECT_FALSE(error);
      EXPECT_EQ(l.hoja.Name(), c.nombre);
    } else {
      EXPECT_EQ(error, Clase_Error::Argumento);
      // A refused name leaves the old name in place.
      EXPECT_EQ(l.hoja.Name(), "Sheet1");
    }
  }
  Libro_Nuevo l;
  // A byte of the interface's code page is stored in the model as UTF-8: 0xE9 becomes 0xC3 0xA9.
  l.hoja.Name("Caf\xe9");
  EXPECT_EQ(l.libro.Modelo().hojas.front()->nombre, "Caf\xc3\xa9");  // kept as Unicode
}

TEST(Excel, ColeccionesDeHojasYSuOrden) {
  Libro_Nuevo l;
  EXPECT_EQ(l.Orden(), (std::vector<std::string>{"Sheet1", "Sheet2", "Sheet3"}));
  EXPECT_EQ(l.hojas.Count(), 3);
  EXPECT_EQ(l.graficos.Count(), 0);
  // Item is 1-based: 0 and anything above Count give Fuera_De_Rango, as does any Item on an empty
  // collection.
  EXPECT_EQ(Error_De([&] { l.hojas.Item(4); }), Clase_Error::Fuera_De_Rango);
  EXPECT_EQ(Error_De([&] { l.hojas.Item(0); }), Clase_Error::Fuera_De_Rango);
  EXPECT_EQ(Error_De([&] { l.graficos.Item(1); }), Clase_Error::Fuera_De_Rango);
  EXPECT_EQ(Error_De([&] { l.excel.Workbooks().Item(2); }), Clase_Error::Fuera_De_Rango);

  // Add() goes before the active sheet and becomes active; Add(After) goes after its sheet.
  auto s4 = l.hojas.Add();
  EXPECT_EQ(s4.Name(), "Sheet4");
  EXPECT_EQ(l.excel.ActiveSheet().Name(), "Sheet4");
  auto s5 = l.hojas.Add();
  EXPECT_EQ(l.Orden(), (std::vector<std::string>{"Sheet5", "Sheet4", "Sheet1", "Sheet2", "Sheet3"}));
  // The first argument (before) is left out, so the sheet goes after Item(4), which is Sheet2 in
  // the order Sheet5, Sheet4, Sheet1, Sheet2, and the new sheet becomes active.
  auto s6 = l.hojas.Add(Excel::Ausente, l.hojas.Item(4));
  EXPECT_EQ(l.Orden(), (std::vector<std::string>{"Sheet5", "Sheet4", "Sheet1", "Sheet2", "Sheet6", "Sheet3"}));
  EXPECT_EQ(l.excel.ActiveSheet().Name(), "Sheet6");
  // Item(6) is now Sheet3, the last worksheet, so Sheet7 lands at the end.
  auto s7 = l.hojas.Add(Excel::Ausente, l.hojas.Item(6));
  EXPECT_EQ(l.Orden().back(), "Sheet7");

  // Chart sheets share the order; Worksheets and Charts count their own kind.
  auto c1 = l.graficos.Add();  // before the active Sheet7
  // c1 went before the active Sheet7 and became active; c2 goes right after c1.
  auto c2 = l.graficos.Add(Excel::Ausente, c1);
  // With two charts, Item(Count) is Chart2, so Chart3 follows it, still before Sheet7.
  auto c3 = l.graficos.Add(Excel::Ausente, l.graficos.Item(l.graficos.Count()));
  EXPECT_EQ(l.Orden(), (std::vector<std::string>{"Sheet5", "Sheet4", "Sheet1", "Sheet2", "Sheet6", "Sheet3", "Chart1",
                                                 "Chart2", "Chart3", "Sheet7"}));
  EXPECT_EQ(l.graficos.Count(), 3);
  // Worksheets counts 7 of the 10 sheets, and Charts counts the other 3.
  EXPECT_EQ(l.hojas.Count(), 7);
  EXPECT_EQ(l.graficos.Item(2).Name(), "Chart2");
  EXPECT_EQ(l.hojas.Item(7).Name(), "Sheet7");
  // The active sheet is a chart sheet now.
  EXPECT_EQ(Error_De([&] { l.excel.ActiveSheet(); }), Clase_Error::Argumento);
  // A default name already taken by a renamed sheet is passed over.
  l.hoja.Name("Sheet8");
  // Default numbering would give Sheet8, which is taken by the rename, so the name advances to
  // Sheet9.
  EXPECT_EQ(l.hojas.Add().Name(), "Sheet9");
}

// An address is column letters then a row number, in any case and with optional $ signs. Reversed
// corners are put in order. Limits are XFD (column 16384) and row 1048576. Anything else,
// including empty text, a third part or a space, gives Argumento.
TEST(Excel, DireccionesHastaXFD1048576) {
  Libro_Nuevo l;
  struct {
    const char* direccion;
    std::optional<Rango_Celdas> rango;
  } casos[] = {
      {"A1", Rango_Celdas{1, 1, 1, 1}},
      {"c6", Rango_Celdas{6, 3, 6, 3}},
      {"$A$1:C6", Rango_Celdas{1, 1, 6, 3}},
      {"C6:A1", Rango_Celdas{1, 1, 6, 3}},
      {"XFD1048576", Rango_Celdas{1048576, 16384, 1048576, 16384}},
      {"XFE1", std::nullopt},
      {"A1048577", std::nullopt},
      {"A0", std::nullopt},
      {"1A", std::nullopt},
      {"", std::nullopt},
      {"A1:", std::nullopt},
      {"A1:B2:C3", std::nullopt},
      {"A 1", std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.direccion);
    if (c.rango) {
      EXPECT_EQ(l.hoja.Range(c.direccion).Celdas(), *c.rango);
    } else {
      EXPECT_EQ(Error_De([&] { l.hoja.Range(c.direccion); }), Clase_Error::Argumento);
    }
  }
  // A range that grows past the last column is Fuera_De_Rango rather than Argumento.
  EXPECT_EQ(Error_De([&] { l.hoja.Range("XFD1").Resize(1, 2); }), Clase_Error::Fuera_De_Rango);
  EXPECT_EQ(l.hoja.Cells().Item(17, 3).Celdas(), (Rango_Celdas{17, 3, 17, 3}));
  EXPECT_EQ(Error_De([&] { l.hoja.Cells().Item(0, 1); }), Clase_Error::Fuera_De_Rango);
}

// Default columns are 48 points wide and rows 15 tall, so C17 starts at 2 × 48 = 96 and 16 × 15 =
// 240. A1:C6 spans 3 × 48 = 144 by 6 × 15 = 90.
TEST(Excel, GeometriaEnPuntos) {
  Libro_Nuevo l;
  struct {
    const char* direccion;
    double izquierda, arriba, ancho, alto;
  } casos[] = {{"A1:C6", 0, 0, 144, 90}, {"C17", 96, 240, 48, 15}, {"B2:B2", 48, 15, 48, 15}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.direccion);
    auto r = l.hoja.Range(c.direccion);
    EXPECT_EQ(r.Left(), c.izquierda);
    EXPECT_EQ(r.Top(), c.arriba);
    EXPECT_EQ(r.Width(), c.ancho);
    EXPECT_EQ(r.Height(), c.alto);
  }
}

// Without an index, LineStyle sets all four edges of every cell. With index 7, 8, 9 or 10, it sets
// only the left, top, bottom or right edge of the cells along that side of the range. Style 1 is
// thin, -4119 is double, and -4142 clears.
TEST(Excel, BordesDeCadaFormaDeLaColeccion) {
  using L = Linea_Borde;
  const L N = L::Ninguna, F = L::Fina, D = L::Doble;
  struct Esperado {
    const char* celda;
    L izquierdo, superior, inferior, derecho;
  };
  struct {
    const char* caso;
    std::function<void(Excel::Worksheet&)> hacer;
    std::vector<Esperado> celdas;
  } casos[] = {
      {"todas las aristas de cada celda", [](auto& h) { h.Range("A1:B2").Borders().LineStyle(1); },
       {{"A1", F, F, F, F}, {"B1", F, F, F, F}, {"A2", F, F, F, F}, {"B2", F, F, F, F}, {"C3", N, N, N, N}}},
      {"7 izquierda", [](auto& h) { h.Range("A1:C2").Borders(7).LineStyle(1); },
       {{"A1", F, N, N, N}, {"A2", F, N, N, N}, {"B1", N, N, N, N}}},
      {"8 arriba", [](auto& h) { h.Range("A1:C2").Borders(8).LineStyle(1); },
       {{"A1", N, F, N, N}, {"C1", N, F, N, N}, {"A2", N, N, N, N}}},
      {"9 abajo, doble", [](auto& h) { h.Range("A1:C2").Borders(9).LineStyle(-4119); },
       {{"A2", N, N, D, N}, {"C2", N, N, D, N}, {"A1", N, N, N, N}}},
      {"10 derecha", [](auto& h) { h.Range("A1:C2").Borders(10).LineStyle(1); },
       {{"C1", N, N, N, F}, {"C2", N, N, N, F}, {"B1", N, N, N, N}}},
      {"por Item de la coleccion", [](auto& h) { h.Range("B2").Borders().Item(10).LineStyle(1); },
       {{"B2", N, N, N, F}}},
      {"ninguna borra", [](auto& h) { h.Range("A1").Borders().LineStyle(1); h.Range("A1").Borders(8).LineStyle(-4142); },
       {{"A1", F, N, F, F}}},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Libro_Nuevo l;
    c.hacer(l.hoja);
    for (const auto& e : c.celdas) {
      SCOPED_TRACE(e.celda);
      auto f = l.Formato(e.celda);
      EXPECT_EQ(f.borde[Borde_Izquierdo], e.izquierdo);
      EXPECT_EQ(f.borde[Borde_Superior], e.superior);
      EXPECT_EQ(f.borde[Borde_Inferior], e.inferior);
      EXPECT_EQ(f.borde[Borde_Derecho], e.derecho);
    }
  }
  Libro_Nuevo l;
  // Indices other than 7 to 10 and unknown line styles are refused.
  EXPECT_EQ(Error_De([&] { l.hoja.Range("A1").Borders(5); }), Clase_Error::Argumento);
  EXPECT_EQ(Error_De([&] { l.hoja.Range("A1").Borders(7).LineStyle(3); }), Clase_Error::Argumento);
}

TEST(Excel, ValoresEscalaresYMatricesYCeldasCombinadas) {
  Libro_Nuevo l;
  // A single value written to a range fills every cell of it.
  l.hoja.Range("A1:B2").Value("x");
  for (const char* d : {"A1", "B1", "A2", "B2"}) EXPECT_EQ(l.hoja.Range(d).Value(), "x") << d;
  l.hoja.Range("D1:F2").Merge();
  // In a merged area, a single value goes to the first cell only and the others stay empty.
  l.hoja.Range("D1:F2").Value("combinada");
  EXPECT_EQ(l.hoja.Range("D1").Value(), "combinada");
  EXPECT_EQ(l.hoja.Range("E1").Value(), "");
  EXPECT_EQ(l.hoja.Range("F2").Value(), "");
  l.hoja.Range("A5").Resize(1, 3).Value(std::vector<std::string>{"uno", "2.5", "tres"});
  l.hoja.Range("A7").Resize(2, 2).Value(std::vector<std::vector<std::string>>{{"a", "b"}, {"c", "d"}});
  // Numbers read back in their shortest form: -2 as "-2" and 1e-5 as "1E-5".
  l.hoja.Range("A10").Resize(3, 1).Value(std::vector<std::vector<double>>{{1.5}, {-2}, {1e-5}});
  l.hoja.Cells().Item(1, 8).Value(474.25);
  EXPECT_EQ(l.hoja.Range("C5").Value(), "tres");
  EXPECT_EQ(l.En("B5")->tipo, Tipo_Valor::Numero);
  EXPECT_EQ(l.hoja.Range("B8").Value(), "d");
  EXPECT_EQ(l.hoja.Range("A12").Value(), "1E-5");
  EXPECT_EQ(l.hoja.Range("A11").Value(), "-2");
  EXPECT_EQ(l.hoja.Range("H1").Value(), "474.25");
  EXPECT_EQ(l.hoja.Range("Z99").Value(), "");
  // Merging keeps the first cell's value only.
  l.hoja.Range("A7:B8").Merge();
  EXPECT_EQ(l.hoja.Range("A7").Value(), "a");
  EXPECT_EQ(l.hoja.Range("B8").Value(), "");
  // A merge that touches another takes it in.
  l.hoja.Range("F2:G3").Merge();
  ASSERT_EQ(l.libro.Modelo().hojas.front()->combinadas.size(), 2u);
  EXPECT_EQ(l.libro.Modelo().hojas.front()->combinadas.back(), (Rango_Celdas{1, 4, 3, 7}));
  // SpecialCells(11) gives the last used cell; the lowest written row is 12, from A12.
  EXPECT_EQ(l.hoja.Cells().SpecialCells(11).Row(), 12);
  // A cell holds at most 32767 characters, as in the file.
  l.hoja.Range("A21").Value(std::string(32767, 'x'));
  EXPECT_EQ(l.hoja.Range("A21").Value().size(), 32767u);
  // A longer text is refused and the cell stays unwritten.
  EXPECT_EQ(Error_De([&] { l.hoja.Range("A20").Value(std::string(32768, 'x')); }), Clase_Error::Argumento);
  EXPECT_EQ(l.En("A20"), nullptr);
}

// A text becomes a number only if it is fully a number written with Separador_Decimal_Local, and
// the cell is not formatted "@". A sign, a missing integer or fraction part and an exponent are
// accepted. A space, a letter, a lone point, a bare E or a leading "=" keep it as text, and an
// empty text leaves an empty cell.
TEST(Excel, UnTextoQueSeLeeComoNumeroEsNumeroSalvoConFormatoTexto) {
  struct {
    const char* texto;
    const char* separador;
    bool formato_texto;
    Tipo_Valor tipo;
    double numero;
  } casos[] = {
      {"474.25", ".", false, Tipo_Valor::Numero, 474.25},
      {"474,25", ",", false, Tipo_Valor::Numero, 474.25},
      {"474,25", ".", false, Tipo_Valor::Texto, 0},
      {"474.25", ",", false, Tipo_Valor::Texto, 0},
      {"-3", ".", false, Tipo_Valor::Numero, -3},
      {"+.5", ".", false, Tipo_Valor::Numero, 0.5},
      {"7.", ".", false, Tipo_Valor::Numero, 7},
      {"1.2E-7", ".", false, Tipo_Valor::Numero, 1.2e-7},
      {"1.2E-7", ".", true, Tipo_Valor::Texto, 0},
      {"610.25", ".", true, Tipo_Valor::Texto, 0},
      {"=1+1", ".", false, Tipo_Valor::Texto, 0},
      {"12a", ".", false, Tipo_Valor::Texto, 0},
      {" 12", ".", false, Tipo_Valor::Texto, 0},
      {".", ".", false, Tipo_Valor::Texto, 0},
      {"1E", ".", false, Tipo_Valor::Texto, 0},
      {"", ".", false, Tipo_Valor::Vacio, 0},
  };
  // The separator is a global, so it is saved here and put back after the loop.
  std::string antes = Separador_Decimal_Local;
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.texto) + " with " + c.separador);
    Separador_Decimal_Local = c.separador;
    Libro_Nuevo l;
    if (c.formato_texto) l.hoja.Range("A1").NumberFormat("@");
    l.hoja.Range("A1").Value(c.texto);
    const Celda* celda = l.En("A1");
    ASSERT_TRUE(celda);
    EXPECT_EQ(celda->tipo, c.tipo);
    if (c.tipo == Tipo_Valor::Numero) {
      EXPECT_DOUBLE_EQ(celda->numero, c.numero);
    }
    if (c.tipo == Tipo_Valor::Texto) {
      EXPECT_EQ(celda->texto, c.texto);
    }
  }
  Separador_Decimal_Local = antes;
}

// NumberFormat codes written with a comma are stored with a point. Alignment -4131 is left and
// -4152 is right. Style().VerticalAlignment sets the workbook's single vertical alignment rather
// than a cell's, and 2 is centre. Colour 12639424 is 0xC0DCC0.
TEST(Excel, FormatosDeCeldaYEstiloDelLibro) {
  Libro_Nuevo l;
  l.hoja.Range("D1").NumberFormat("0,00");
  l.hoja.Range("C1").NumberFormat("0,0");
  l.hoja.Range("B1").NumberFormat("@");
  l.hoja.Range("B1").HorizontalAlignment(-4131);
  l.hoja.Range("C1").HorizontalAlignment(-4152);
  l.hoja.Range("A1:B1").Font().Bold(true);
  l.hoja.Range("A2").Interior().Color(12639424);
  l.hoja.Range("A3").Style().VerticalAlignment(2);
  EXPECT_EQ(l.Formato("D1").numero, "0.00");
  EXPECT_EQ(l.Formato("C1").numero, "0.0");
  EXPECT_EQ(l.Formato("B1").numero, "@");
  EXPECT_EQ(l.Formato("B1").horizontal, Alineacion_H::Izquierda);
  EXPECT_EQ(l.Formato("C1").horizontal, Alineacion_H::Derecha);
  EXPECT_TRUE(l.Formato("A1").negrita);
  EXPECT_TRUE(l.Formato("B1").negrita);
  EXPECT_EQ(l.Formato("A2").fondo, 0xC0DCC0);
  EXPECT_EQ(l.libro.Modelo().vertical, Alineacion_V::Centro);
  EXPECT_EQ(Error_De([&] { l.hoja.Range("A1").HorizontalAlignment(7); }), Clase_Error::Argumento);
  EXPECT_EQ(Error_De([&] { l.hoja.Range("A1").Style().VerticalAlignment(9); }), Clase_Error::Argumento);
  // A colour needing more than 24 bits is refused.
  EXPECT_EQ(Error_De([&] { l.hoja.Range("A1").Interior().Color(0x1000000); }), Clase_Error::Argumento);
}

// AddPicture reads the file at once and keeps it as PNG with its pixel size. An unreadable or
// missing file gives Fichero. Worksheets take no drawn shapes, and chart sheets take types 5
// (rounded rectangle) and 1 (rectangle).
TEST(Excel, ImagenesYFormasDelGrafico) {
  Libro_Nuevo l;
  QImage imagen(4, 2, QImage::Format_RGB32);
  imagen.fill(Qt::red);
  std::string bmp = l.carpeta.Fichero("Medida_OK.BMP");
  ASSERT_TRUE(imagen.save(QString::fromStdString(bmp), "BMP"));
  l.carpeta.Escribir("roto.bmp", "BM no es una imagen");
  auto shapes = l.hoja.Shapes();
  shapes.AddPicture(bmp, true, true, 106, 247, 10, 10);
  EXPECT_EQ(Error_De([&] { shapes.AddPicture(l.carpeta.Fichero("roto.bmp"), true, true, 0, 0, 10, 10); }),
            Clase_Error::Fichero);
  EXPECT_EQ(Error_De([&] { shapes.AddPicture(l.carpeta.Fichero("falta.bmp"), true, true, 0, 0, 10, 10); }),
            Clase_Error::Fichero);
  // A picture too large for any workbook (a logo put by hand into the data folder) is refused
  // before it is read: 3 GiB of nothing, on disk as a hole.
  const std::string enorme = l.carpeta.Fichero("enorme.jpg");
  l.carpeta.Escribir("enorme.jpg", "\xFF\xD8\xFF");
  // Growing the file leaves a 3 GiB sparse file, so the size check must refuse it from the size
  // alone, with Limite.
  std::filesystem::resize_file(enorme, std::uintmax_t{3} << 30);
  EXPECT_EQ(Error_De([&] { shapes.AddPicture(enorme, true, true, 0, 0, 10, 10); }), Clase_Error::Limite);
  EXPECT_EQ(Error_De([&] { shapes.AddShape(1, 0, 0, 10, 10); }), Clase_Error::No_Admitido);
  const auto& formas = l.libro.Modelo().hojas.front()->formas;
  ASSERT_EQ(formas.size(), 1u);
  EXPECT_EQ(formas[0].ancho_px, 4);
  EXPECT_EQ(formas[0].png.substr(1, 3), "PNG");

  auto grafico = l.graficos.Add();
  auto caja = grafico.Shapes().AddShape(5, 475, 484, 130, 60);
  caja.TextFrame().Characters().Text("Nivel=60.2\nC/N=30");
  caja.TextFrame().Characters().Font().Size(10);
  caja.Line().Transparency(1);
  caja.Fill().Transparency(1);
  auto banda = grafico.Shapes().AddShape(1, 0, 480, 795, 70);
  banda.Fill().ForeColor().RGB(12632256);
  EXPECT_EQ(Error_De([&] { grafico.Shapes().AddShape(3, 0, 0, 1, 1); }), Clase_Error::No_Admitido);
  // Transparency above 1 is refused.
  EXPECT_EQ(Error_De([&] { banda.Fill().Transparency(2); }), Clase_Error::Argumento);
  // The chart sheet was added before the active Sheet1, so the model's first sheet is now the
  // chart.
  const auto& f = l.libro.Modelo().hojas.front()->formas;  // the chart sheet is first now
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].tipo, Tipo_Forma::Rectangulo_Redondeado);
  EXPECT_EQ(f[0].texto, "Nivel=60.2\nC/N=30");
  EXPECT_EQ(f[0].tamanho_texto, 10);
  EXPECT_EQ(f[0].transparencia_linea, 1);
  EXPECT_EQ(f[1].relleno, 0xC0C0C0);
  EXPECT_EQ(Error_De([&] { grafico.ChartType(51); }), Clase_Error::No_Admitido);
  // The second argument of SetSourceData accepts 2, as the exports use it, and 3 is refused.
  EXPECT_EQ(Error_De([&] { grafico.SetSourceData(l.hoja.Range("A1:B5"), 3); }), Clase_Error::Argumento);
}

// A short sequence of an export: its journal, then a failure injected at each of its calls.
void Secuencia(Excel::Application& excel) {
  // Each step below is one or more journal lines; a failure may be injected at any of them.
  auto libros = excel.Workbooks();
  libros.Add();
  auto hoja = libros.Item(1).Worksheets().Item(1);
  hoja.Name("PORTAL_A");
  auto rango = hoja.Range("A1:C6");
  rango.Merge();
  rango.Borders(7).LineStyle(1);
  hoja.Range("B2").Font().Bold(true);
  hoja.Range("A8").Resize(1, 2).Value(std::vector<std::string>{"Plan", "474.25"});
  (void)rango.Left();
}

// A run without failures gives the full journal. Then each call k of the sequence is made to fail
// in turn, and the journal must end at that call, marked failed and naming the same member as in
// the full run.
TEST(Excel, DiarioDeUnaSecuenciaYFalloEnCadaLlamada) {
  Carpeta_Prueba carpeta;
  Diario_Llamadas diario;
  {
    auto excel = Excel::Crear_Aplicacion({.carpeta_libros = carpeta.Ruta(), .diario = &diario});
    Secuencia(excel);
    excel.Quit();
  }
  EXPECT_THAT(diario.Lineas(),
              ElementsAre("CreateOleObject(\"Excel.Application\") -> Application",
                          "Application.Workbooks -> Workbooks",
                          "Workbooks.Add() -> Workbook[Book1]",
                          "Workbooks.Item(1) -> Workbook[Book1]",
                          "Workbook[Book1].Worksheets -> Worksheets[Book1]",
                          "Worksheets[Book1].Item(1) -> Worksheet[Sheet1]",
                          "Worksheet[Sheet1].Name = \"PORTAL_A\"",
                          "Worksheet[PORTAL_A].Range(\"A1:C6\") -> Range[PORTAL_A!A1:C6]",
                          "Range[PORTAL_A!A1:C6].Merge()",
                          "Range[PORTAL_A!A1:C6].Borders(7) -> Border[PORTAL_A!A1:C6 #7]",
                          "Border[PORTAL_A!A1:C6 #7].LineStyle = 1",
                          "Worksheet[PORTAL_A].Range(\"B2\") -> Range[PORTAL_A!B2]",
                          "Range[PORTAL_A!B2].Font -> Font[PORTAL_A!B2]",
                          "Font[PORTAL_A!B2].Bold = True",
                          "Worksheet[PORTAL_A].Range(\"A8\") -> Range[PORTAL_A!A8]",
                          "Range[PORTAL_A!A8].Resize(1, 2) -> Range[PORTAL_A!A8:B8]",
                          "Range[PORTAL_A!A8:B8].Value = {\"Plan\", \"474.25\"}",
                          "Range[PORTAL_A!A1:C6].Left -> 0",
                          "Application.Quit()"));
  // Quit is left out because the failing runs stop inside Secuencia.
  const int llamadas = int(diario.Llamadas().size()) - 1;  // without Quit
  for (int k = 1; k <= llamadas; ++k) {
    SCOPED_TRACE("failure at call " + std::to_string(k));
    Diario_Llamadas d;
    Inyector_Fallos inyector;
    inyector.Fallar_En_Llamada(k);
    Excel::Parametros_Excel p{.carpeta_libros = carpeta.Ruta(), .diario = &d, .inyector = &inyector};
    std::optional<Clase_Error> error;
    // Creating the application is itself call 1, so it may throw and leave this empty.
    std::optional<Excel::Application> excel;
    error = Error_De([&] {
      excel = Excel::Crear_Aplicacion(p);
      Secuencia(*excel);
    });
    EXPECT_EQ(error, Clase_Error::Inyectado);
    // Exactly k calls are noted: nothing runs after the failed one.
    ASSERT_EQ(int(d.Llamadas().size()), k);
    EXPECT_TRUE(d.Llamadas().back().fallida);
    EXPECT_EQ(d.Llamadas().back().miembro, diario.Llamadas()[size_t(k - 1)].miembro);
    // The failed call changed nothing: a failed Name leaves the default name, a failed Merge no area.
    if (excel) {
      auto libros = excel->Workbooks();
      // The workbook may not exist when the failure hit Add or an earlier call.
      if (libros.Count() > 0) {
        const Libro& modelo = libros.Item(1).Modelo();
        if (d.Llamadas().back().miembro == "Name") {
          EXPECT_EQ(modelo.hojas.front()->nombre, "Sheet1");
        }
        if (d.Llamadas().back().miembro == "Merge") {
          EXPECT_TRUE(modelo.hojas.front()->combinadas.empty());
        }
      }
      excel->Quit();
    }
  }
}

}  // namespace
