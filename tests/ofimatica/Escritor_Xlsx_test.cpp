#include <QImage>
#include <QXmlStreamReader>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "Carpeta_Prueba.h"
#include "Carpetas.h"
#include "Error_Ofimatica.h"
#include "Fallos_Escritura.h"
#include "Excel.h"
#include "Inspeccion_Xlsx.h"
#include "Libro_Ficheros.h"
#include "Locale_Con_Coma.h"
#include "Numeros.h"
#include "Paquete_Ooxml.h"
#include "Zip.h"

namespace {

using ::testing::HasSubstr;

// A workbook with every feature the exports use, built through the object model.
struct Libro_Completo {
  Carpeta_Prueba carpeta;
  Excel::Application excel = Excel::Crear_Aplicacion({.carpeta_libros = carpeta.Ruta()});
  Excel::Workbook libro = (excel.Workbooks().Add(), excel.Workbooks().Item(1));

  Libro_Completo() {
    QImage imagen(20, 10, QImage::Format_RGB32);
    imagen.fill(QColor(0, 128, 255));
    imagen.save(QString::fromStdString(carpeta.Fichero("logo.bmp")), "BMP");

    auto hoja = libro.Worksheets().Item(1);
    hoja.Name("Datos");
    hoja.Range("A1").Resize(1, 3).Value(std::vector<std::string>{"Plan", "474.25", "=SUM(A1)"});
    hoja.Range("C2").NumberFormat("@");
    hoja.Range("C2").Value("610.25");
    hoja.Range("D1").NumberFormat("0,00");
    hoja.Range("D1").Value(8.0);
    hoja.Range("A3:A6").Merge();
    hoja.Range("A3:A6").NumberFormat("@");
    hoja.Range("A3:A6").HorizontalAlignment(-4131);
    hoja.Range("A3:A6").Style().VerticalAlignment(2);
    hoja.Range("A3:A6").Value("Datos canal");
    for (int b : {7, 8, 10, 9}) hoja.Range("A3:A6").Borders(b).LineStyle(1);
    hoja.Range("E1").Interior().Color(12639424);
    hoja.Range("F1").Font().Bold(true);
    hoja.Range("A8:P9").Borders(9).LineStyle(-4119);
    hoja.Range("C17").Value("OK");
    auto c17 = hoja.Range("C17");
    hoja.Shapes().AddPicture(carpeta.Fichero("logo.bmp"), true, true, int(c17.Left() + 0.8 * c17.Width()),
                             int(c17.Top() + c17.Height() / 2 - 5), 10, 10);

    auto datos = libro.Worksheets().Item(2);
    datos.Name("Grafica");
    datos.Range("A1").Resize(10, 1).Value(std::vector<std::vector<std::string>>{
        {"470.0"}, {"471.0"}, {"472.0"}, {"473.0"}, {"474.0"}, {"475.0"}, {"476.0"}, {"477.0"}, {"478.0"}, {"479.0"}});
    std::vector<std::vector<double>> b, c;
    for (int i = 0; i < 10; ++i) b.push_back({40.0 + i}), c.push_back({50.0 + i});
    datos.Range("B1").Resize(10, 1).Value(b);
    datos.Range("C1").Resize(10, 1).Value(c);

    auto graficos = libro.Charts();
    auto g = (graficos.Add(), graficos.Item(1));
    auto pagina = g.PageSetup();
    pagina.LeftMargin(0), pagina.TopMargin(0), pagina.RightMargin(0), pagina.BottomMargin(0);
    auto area = g.PlotArea();
    area.Top(300), area.Height(450), area.Left(22);
    area.Interior().Color(16777215);
    g.ChartType(4);
    g.Name("GRAPH_0-ESPECTRO");
    g.SetSourceData(datos.Range("A1:C10"), 2);
    auto formas = g.Shapes();
    auto banda = formas.AddShape(1, 0, 480, 795, 70);
    banda.Fill().ForeColor().RGB(12632256);
    banda.Fill().Transparency(0);
    auto caja = formas.AddShape(5, 730, 484, 130, 60);
    caja.TextFrame().Characters().Text("MER=32.5\n\nC/N & <x>");
    caja.TextFrame().Characters().Font().Size(20);
    caja.Line().Transparency(1);
    caja.Fill().Transparency(1);
    formas.AddPicture(carpeta.Fichero("logo.bmp"), true, true, 1, 1, 64, 45.5);
  }
  ~Libro_Completo() { excel.Quit(); }

  std::string Escribir() {
    std::string ruta = carpeta.Fichero("libro.xlsx");
    carpeta.Escribir("libro.xlsx", Escribir_Xlsx(libro.Modelo()));
    return ruta;
  }
};

// The number an element's val attribute holds, read as the program reads numbers (with a point
// whatever the locale); -1 when the element or the number is not there.
double Valor(const std::string& xml, const char* elemento) {
  const std::string buscado = std::string("<") + elemento + " val=\"";
  const size_t i = xml.find(buscado);
  if (i == std::string::npos) return -1;
  const size_t desde = i + buscado.size(), hasta = xml.find('"', desde);
  if (hasta == std::string::npos) return -1;
  return Texto_A_Real(std::string_view(xml).substr(desde, hasta - desde)).value_or(-1);
}

TEST(Escritor_Xlsx, CadaPiezaSeEscribeBienFormadaYSeLeeComoSePuso) {
  Libro_Completo l;
  Inspeccion_Xlsx x(l.Escribir());
  EXPECT_THAT(x.Partes_Mal_Formadas(), ::testing::IsEmpty());

  // Cells: texts stay texts, number texts became numbers unless formatted "@", no formula.
  auto leido = Leer_Xlsx(l.carpeta.Fichero("libro.xlsx"));
  ASSERT_EQ(leido->hojas.size(), 4u);
  EXPECT_EQ(leido->hojas[0]->nombre, "GRAPH_0-ESPECTRO");  // added before the active sheet
  const Hoja& datos = *leido->hojas[1];
  auto celda = [&](const Hoja& h, const char* d) {
    auto r = *Leer_Direccion(d);
    return h.celdas.at(Clave_Celda(r.fila1, r.col1));
  };
  EXPECT_EQ(celda(datos, "A1").texto, "Plan");
  EXPECT_EQ(celda(datos, "B1").tipo, Tipo_Valor::Numero);
  EXPECT_EQ(celda(datos, "B1").numero, 474.25);
  EXPECT_EQ(celda(datos, "C1").texto, "=SUM(A1)");
  EXPECT_EQ(celda(datos, "C2").tipo, Tipo_Valor::Texto);
  EXPECT_EQ(celda(datos, "C2").texto, "610.25");
  EXPECT_EQ(celda(datos, "A3").texto, "Datos canal");
  EXPECT_EQ(x.Parte(x.Parte_Hoja("Datos")).find("<f>"), std::string::npos);
  ASSERT_EQ(datos.combinadas.size(), 1u);
  EXPECT_EQ(datos.combinadas[0], (Rango_Celdas{3, 1, 6, 1}));

  // Formats: number codes, fill, bold, borders kept cell by cell inside the merged area.
  struct {
    const char* celda;
    const char* numero;
    bool negrita;
    const char* fondo;
    const char* bordes[4];
  } casos[] = {
      {"D1", "0.00", false, "", {"", "", "", ""}},
      {"C2", "@", false, "", {"", "", "", ""}},
      {"E1", "General", false, "C0DCC0", {"", "", "", ""}},
      {"F1", "General", true, "", {"", "", "", ""}},
      {"A3", "@", false, "", {"thin", "thin", "", "thin"}},
      {"A4", "@", false, "", {"thin", "", "", "thin"}},
      {"A6", "@", false, "", {"thin", "", "thin", "thin"}},
      {"P9", "General", false, "", {"", "", "double", ""}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.celda);
    Estilo_Leido e = x.Estilo("Datos", c.celda);
    EXPECT_EQ(e.numero, c.numero);
    EXPECT_EQ(e.negrita, c.negrita);
    EXPECT_EQ(e.fondo, c.fondo);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(e.borde[i], c.bordes[i]) << i;
    EXPECT_EQ(e.vertical, "center");  // the normal style's alignment reaches every written cell
  }
  EXPECT_EQ(x.Estilo("Datos", "A3").horizontal, "left");

  // The picture, embedded as PNG, in C17 at 0.8 of its width and half its height less 5 points.
  auto imagenes = x.Imagenes("Datos");
  ASSERT_EQ(imagenes.size(), 1u);
  EXPECT_EQ(imagenes[0].col, 2);
  EXPECT_EQ(imagenes[0].fila, 16);
  EXPECT_NEAR(imagenes[0].col_emu, 38 * 12700, 9525);  // 134 - 96 points into the cell
  EXPECT_NEAR(imagenes[0].fila_emu, 2 * 12700, 9525);
  EXPECT_NEAR(imagenes[0].ancho_emu, 10 * 12700, 9525);
  EXPECT_NEAR(imagenes[0].alto_emu, 10 * 12700, 9525);
  EXPECT_EQ(x.Parte(imagenes[0].imagen).substr(1, 3), "PNG");
  EXPECT_EQ(x.Parte(Parte_Relaciones(x.Parte_Hoja("Datos"))).find("External"), std::string::npos);

  // The chart: a line chart with categories from column A and a series per further column.
  std::string grafico = x.Parte(x.Grafico("GRAPH_0-ESPECTRO"));
  ASSERT_FALSE(grafico.empty());
  EXPECT_THAT(grafico, HasSubstr("<c:lineChart>"));
  EXPECT_THAT(grafico, HasSubstr("<c:cat><c:numRef><c:f>Grafica!$A$1:$A$10</c:f>"));
  EXPECT_THAT(grafico, HasSubstr("<c:val><c:numRef><c:f>Grafica!$B$1:$B$10</c:f>"));
  EXPECT_THAT(grafico, HasSubstr("<c:val><c:numRef><c:f>Grafica!$C$1:$C$10</c:f>"));
  // The plot area as placed (in points of an A4 landscape page without margins), kept on the page.
  EXPECT_NEAR(Valor(grafico, "c:x"), 22.0 / 842, 1e-5);
  EXPECT_NEAR(Valor(grafico, "c:y"), (595.0 - 450) / 595, 1e-5);
  EXPECT_NEAR(Valor(grafico, "c:h"), 450.0 / 595, 1e-5);
  EXPECT_THAT(grafico, HasSubstr("<c:userShapes r:id=\"rIdFormas\"/></c:chartSpace>"));
  EXPECT_THAT(grafico, HasSubstr("FFFFFF"));

  // Its shapes, in order, with their fills, lines, texts, sizes and the picture.
  std::string formas = x.Parte("xl/drawings/drawing3.xml");
  ASSERT_FALSE(formas.empty()) << "parts: " << x.Partes().size();
  QXmlStreamReader r(QByteArray::fromStdString(formas));
  std::vector<std::string> vistos;
  while (!r.atEnd()) {
    if (r.readNext() != QXmlStreamReader::StartElement) continue;
    auto n = r.name();
    if (n == u"prstGeom") vistos.push_back("geom " + r.attributes().value("prst").toString().toStdString());
    if (n == u"srgbClr") vistos.push_back("color " + r.attributes().value("val").toString().toStdString());
    if (n == u"noFill") vistos.push_back("noFill");
    if (n == u"rPr") vistos.push_back("size " + r.attributes().value("sz").toString().toStdString());
    if (n == u"t") vistos.push_back("text " + r.readElementText().toStdString());
    if (n == u"endParaRPr") vistos.push_back("empty line");
    if (n == u"blip") vistos.push_back("picture");
    if (n == u"from") {
      r.readNextStartElement();
      vistos.push_back("x " + r.readElementText().toStdString());
    }
  }
  EXPECT_EQ(vistos, (std::vector<std::string>{
                        "x 0.000000", "geom rect", "color C0C0C0", "color 2F528F",
                        "x 0.866983", "geom roundRect", "noFill", "noFill", "size 2000", "color 000000",
                        "text MER=32.5", "empty line", "color 000000", "size 2000", "color 000000", "text C/N & <x>",
                        "x 0.001188", "picture", "geom rect"}));
  EXPECT_THAT(x.Parte("[Content_Types].xml"), HasSubstr("drawingml.chartshapes+xml"));
}

TEST(Escritor_Xlsx, LoEscritoSeAbreDeNuevoPorElModelo) {
  Libro_Completo l;
  std::string ruta = l.Escribir();
  auto otra = Excel::Crear_Aplicacion({.carpeta_libros = l.carpeta.Ruta()});
  auto libro = otra.Workbooks().Open(ruta);
  EXPECT_EQ(libro.Worksheets().Count(), 3);
  EXPECT_EQ(libro.Charts().Count(), 1);
  auto hoja = libro.Worksheets().Item(1);
  EXPECT_EQ(hoja.Name(), "Datos");
  EXPECT_EQ(hoja.Cells().Item(1, 2).Value(), "474.25");
  EXPECT_EQ(hoja.Cells().Item(2, 3).Value(), "610.25");
  EXPECT_EQ(hoja.Cells().Item(1, 4).Value(), "8");
  EXPECT_EQ(hoja.Cells().SpecialCells(11).Row(), 17);
  EXPECT_EQ(libro.Worksheets().Item(2).Cells().Item(10, 3).Value(), "59");
  EXPECT_EQ(libro.Worksheets().Item(3).Cells().SpecialCells(11).Row(), 1);
  otra.Quit();
}

TEST(Escritor_Xlsx, UnGraficoSinDatosNiFormasTambienSeEscribe) {
  Carpeta_Prueba carpeta;
  auto excel = Excel::Crear_Aplicacion({.carpeta_libros = carpeta.Ruta()});
  auto libro = (excel.Workbooks().Add(), excel.Workbooks().Item(1));
  libro.Charts().Add();
  carpeta.Escribir("vacio.xlsx", Escribir_Xlsx(libro.Modelo()));
  Inspeccion_Xlsx x(carpeta.Fichero("vacio.xlsx"));
  EXPECT_THAT(x.Partes_Mal_Formadas(), ::testing::IsEmpty());
  EXPECT_EQ(x.Parte(x.Grafico("Chart1")).find("<c:ser>"), std::string::npos);
  EXPECT_EQ(Leer_Xlsx(carpeta.Fichero("vacio.xlsx"))->hojas.size(), 4u);
  excel.Quit();
}

// The library writes each part into a temporary file of its own and drops its write errors: a
// disk that fills while a large sheet is written must fail the workbook, never give one with the
// sheet cut short, and leave no temporary in the data folder.
TEST(Escritor_Xlsx, UnDiscoQueSeLlenaNoDaUnLibroCortado) {
  Carpeta_Prueba carpeta;
  auto excel = Excel::Crear_Aplicacion({.carpeta_libros = carpeta.Ruta()});
  auto libro = (excel.Workbooks().Add(), excel.Workbooks().Item(1));
  // Some 1.5 MB of sheet, which packs into a few tens of kilobytes.
  std::vector<std::vector<double>> valores(5000, std::vector<double>(10));
  for (size_t f = 0; f < valores.size(); ++f)
    for (size_t c = 0; c < 10; ++c) valores[f][c] = double(f * 10 + c);
  libro.Worksheets().Item(1).Range("A1").Resize(5000, 10).Value(valores);
  const auto temporales = [] {
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(Carpeta_Datos()))
      if (e.path().filename().string().rfind(".libro-", 0) == 0) ++n;
    return n;
  };
  const size_t antes = temporales();
  {
    SCOPED_TRACE("room for the package, not for the sheet's part");
    Disco_Lleno lleno(256 << 10);
    try {
      Escribir_Xlsx(libro.Modelo());
      ADD_FAILURE() << "a workbook was given";
    } catch (const Error_Ofimatica& e) {
      EXPECT_EQ(e.Clase(), Clase_Error::Fichero) << e.what();
      EXPECT_THAT(e.what(), HasSubstr("xl/worksheets/sheet1.xml"));
    }
  }
  EXPECT_EQ(temporales(), antes);
  {
    SCOPED_TRACE("room enough");
    carpeta.Escribir("entero.xlsx", Escribir_Xlsx(libro.Modelo()));
    auto leido = Leer_Xlsx(carpeta.Fichero("entero.xlsx"));
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->hojas.front()->celdas.size(), 50000u);
  }
  excel.Quit();
}

// A sheet like a data log's: 3000 rows of 8 numbers that need all their digits, and a column of
// texts that repeat, so that the shared strings hold some hundreds.
Libro Libro_De_Medidas() {
  Libro libro;
  auto hoja = std::make_shared<Hoja>();
  hoja->nombre = "Medidas";
  for (int f = 1; f <= 3000; ++f) {
    for (int c = 1; c <= 8; ++c) hoja->celdas[Clave_Celda(f, c)] = Celda{Tipo_Valor::Numero, 0, f * 0.1 + c / 3.0, {}};
    hoja->celdas[Clave_Celda(f, 9)] = Celda{Tipo_Valor::Texto, 0, 0, "Toma " + std::to_string(f % 250)};
  }
  libro.hojas.push_back(hoja);
  libro.activa = hoja;
  return libro;
}

// What a workbook given lacks of the book asked for, read by the reader and compared with the
// numbers as printf writes them: empty when it holds every cell with its value.
std::string Falta_En(const std::string& bytes, const Libro& pedido) {
  std::shared_ptr<Libro> leido;
  try {
    leido = Leer_Xlsx_Bytes(bytes);
  } catch (const Error_Ofimatica& e) {
    return std::string("unreadable: ") + e.what();
  }
  const auto& celdas = pedido.hojas.front()->celdas;
  const auto& leidas = leido->hojas.front()->celdas;
  if (leidas.size() != celdas.size()) return std::to_string(leidas.size()) + " cells of " + std::to_string(celdas.size());
  for (const auto& [clave, c] : celdas) {
    auto l = leidas.find(clave);
    char impreso[32];
    std::snprintf(impreso, sizeof impreso, "%.16G", c.numero);
    const bool igual = l != leidas.end() && l->second.tipo == c.tipo &&
                       (c.tipo == Tipo_Valor::Numero ? l->second.numero == std::strtod(impreso, nullptr) : l->second.texto == c.texto);
    if (!igual) return "cell " + Letras_Columna(Columna_De_Clave(clave)) + std::to_string(Fila_De_Clave(clave)) + " differs";
  }
  return "";
}

// A disk full for a moment, met by each write of a workbook's writing in turn (the library's
// part files and the package): every run refuses the workbook as a file error or gives one that
// holds every cell with its value.
TEST(Escritor_Xlsx, CadaEscrituraQueFallaDaElLibroEnteroONinguno) {
  const Libro libro = Libro_De_Medidas();
  const auto escribir = [&] {
    try {
      return "L" + Escribir_Xlsx(libro);
    } catch (const Error_Ofimatica& e) {
      return std::string(e.Clase() == Clase_Error::Fichero ? "F" : "E") + e.what();
    }
  };
  const auto entera = Escribir_Con_Fallo(0, escribir);
  if (!entera) GTEST_SKIP() << "the kernel cannot hand a child's writes to its parent";
  ASSERT_EQ(entera->salida.substr(0, 1), "L") << entera->salida.substr(0, 300);
  EXPECT_EQ(Falta_En(entera->salida.substr(1), libro), "");
  // The table covers the writes of the part files and those of the package.
  const size_t escrituras = entera->ficheros.size();
  size_t del_paquete = 0;
  for (const auto& f : entera->ficheros) del_paquete += f.rfind(Carpeta_Datos() + ".libro-", 0) == 0;
  EXPECT_GT(del_paquete, 0u);
  EXPECT_GT(escrituras - del_paquete, 100u);

  // Some runs at a time: each waits on its child's writes far more than it works.
  std::vector<size_t> fallidas(escrituras);
  for (size_t n = 1; n <= escrituras; ++n) fallidas[n - 1] = n;
  const std::vector<std::optional<Escrituras_Hijo>> corridas = Escribir_Con_Fallos(fallidas, escribir, 4);
  size_t rechazados = 0, enteros = 0;
  for (size_t n = 1; n <= escrituras; ++n) {
    SCOPED_TRACE("write " + std::to_string(n) + " of " + std::to_string(escrituras) + " fails");
    const auto& r = corridas[n - 1];
    ASSERT_TRUE(r);
    ASSERT_TRUE(WIFEXITED(r->estado) && WEXITSTATUS(r->estado) == 0) << r->estado;
    ASSERT_GE(r->ficheros.size(), n) << "the failed write was not made";
    if (r->salida[0] == 'L') {
      EXPECT_EQ(Falta_En(r->salida.substr(1), libro), "");
      ++enteros;
    } else {
      EXPECT_EQ(r->salida[0], 'F') << r->salida;
      ++rechazados;
    }
  }
  std::printf("%zu writes: %zu refused, %zu whole\n", escrituras, rechazados, enteros);
  EXPECT_GT(rechazados, 0u);
}

// The toolkit takes the locale from the environment; a decimal comma there must not reach the
// workbook's numbers.
TEST(Escritor_Xlsx, LosNumerosLlevanPuntoEnUnLocaleConComa) {
  std::optional<Locale_Con_Coma> con_coma(std::in_place);
  ASSERT_TRUE(con_coma->Nombre()) << con_coma->Motivo();
  Libro libro;
  auto hoja = std::make_shared<Hoja>();
  hoja->nombre = "Datos";
  hoja->celdas[Clave_Celda(1, 1)] = Celda{Tipo_Valor::Numero, 0, 474.25, {}};
  libro.hojas.push_back(hoja);
  libro.activa = hoja;
  std::string bytes;
  EXPECT_NO_THROW(bytes = Escribir_Xlsx(libro));
  con_coma.reset();
  ASSERT_FALSE(bytes.empty());
  const std::shared_ptr<Libro> leido = Leer_Xlsx_Bytes(bytes);
  const Celda& celda = leido->hojas.front()->celdas.at(Clave_Celda(1, 1));
  EXPECT_EQ(celda.tipo, Tipo_Valor::Numero);
  EXPECT_EQ(celda.numero, 474.25);
}

}  // namespace
