// The sheet header of the spreadsheet exports (logo, company block), the property setter and the
// column writer, checked through the layer's call journal and the workbook model they leave.
#include "Funcionescomunes.h"

#include <QImage>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Carpeta_Prueba.h"
#include "Columna_Excel.h"
#include "Error_Lanzado.h"
#include "Globales.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A new workbook with a journal, the settings file in a temporary folder, and the personal data
// of the program set as a test needs them.
struct Hoja_Con_Diario {
  Carpeta_Prueba carpeta;
  Diario_Llamadas diario;
  Excel::Application excel = Excel::Crear_Aplicacion({.carpeta_libros = carpeta.Ruta(), .diario = &diario});
  // The comma operator runs Add() first so that Item(1) then finds the new workbook.
  Excel::Workbook libro = (excel.Workbooks().Add(), excel.Workbooks().Item(1));
  Excel::Worksheet hoja = libro.Worksheets().Item(1);

  Hoja_Con_Diario() {
    Fichero_Configuracion = carpeta.Fichero("Configuracion.ini");
    Codigo_Idioma = "en";
    // Creating the application and workbook already writes to the journal, so it is cleared here;
    // from then on it holds only the calls made by the code under test.
    diario.Limpiar();
  }
  // Quits the application and resets the globals this fixture or a test sets, so the next test
  // starts with a logo and no settings file or language.
  ~Hoja_Con_Diario() {
    excel.Quit();
    Sin_Logo = 0;
    Fichero_Logo.clear();
    Fichero_Configuracion.clear();
    Codigo_Idioma.clear();
  }
  // Writes the three company lines into the [ConfigPersonal] section of the settings file that the
  // constructor pointed Fichero_Configuracion at.
  void Empresa(const std::string& uno, const std::string& dos, const std::string& tres) {
    carpeta.Escribir("Configuracion.ini", "[ConfigPersonal]\r\nDatosEmpresa1=" + uno + "\r\nDatosEmpresa2=" + dos +
                                              "\r\nDatosEmpresa3=" + tres + "\r\n");
  }
  // Reads the first sheet of the workbook model, so the model must hold at least one sheet.
  const Hoja& Modelo() const { return *libro.Modelo().hojas.front(); }
  // Looks up only the top-left cell of the address and gives nullptr for a cell that was never
  // written, so callers can tell an absent cell from an empty text.
  const Celda* En(const char* direccion) const {
    auto r = Leer_Direccion(direccion);
    auto i = Modelo().celdas.find(Clave_Celda(r->fila1, r->col1));
    return i == Modelo().celdas.end() ? nullptr : &i->second;
  }
  Formato_Celda Formato(const char* direccion) const {
    const Celda* c = En(direccion);
    // A cell with no entry gives a default-built format, whose fields the tests then compare
    // against.
    return c ? libro.Modelo().formatos[c->formato] : Formato_Celda{};
  }
  std::string Texto(const char* direccion) const {
    const Celda* c = En(direccion);
    return c ? Texto_Celda(*c) : "";
  }
};

// With no logo the block sits in columns A to C; only the third company line is set, and the
// function is expected to report 8.
TEST(Cabecera_Hoja, BloqueDeEmpresaLlamaEnElOrdenDeLaCabecera) {
  Hoja_Con_Diario h;
  Sin_Logo = 1;
  h.Empresa("", "", "Antenas Sur");
  EXPECT_EQ(Exportar_Datos_Empresa(h.hoja), 8);

  std::vector<std::string> esperadas;
  // Each of rows 1 to 6 first gets six journal lines: two Range lookups, the text number format,
  // the alignment, the Interior fetch and the colour 12639424 (0xC0DCC0 in the model).
  for (int f = 1; f <= 6; ++f) {
    const std::string a = "A" + std::to_string(f), r = "Range[Sheet1!" + a + "]";
    esperadas.insert(esperadas.end(), {"Worksheet[Sheet1].Range(\"" + a + "\") -> " + r, r + ".NumberFormat = \"@\"",
                                       r + ".HorizontalAlignment = -4131",
                                       "Worksheet[Sheet1].Range(\"" + a + "\") -> " + r,
                                       r + ".Interior -> Interior[Sheet1!" + a + "]",
                                       "Interior[Sheet1!" + a + "].Color = 12639424"});
  }
  auto fila = [](int f) { return "A" + std::to_string(f) + ":C" + std::to_string(f); };
  auto rango = [&](int f) { return "Worksheet[Sheet1].Range(\"" + fila(f) + "\") -> Range[Sheet1!" + fila(f) + "]"; };
  // After the formatting pass, each row's A:C range is merged, in row order.
  for (int f = 1; f <= 6; ++f) esperadas.insert(esperadas.end(), {rango(f), "Range[Sheet1!" + fila(f) + "].Merge()"});
  esperadas.insert(esperadas.end(), {rango(1), "Range[Sheet1!A1:C1].Font -> Font[Sheet1!A1:C1]",
                                     "Font[Sheet1!A1:C1].Bold = True", rango(1), "Range[Sheet1!A1:C1].Value = \"\""});
  // Rows 2 to 4 take the three company lines in order, so the third line "Antenas Sur" lands in
  // row 4. Rows 5 and 6 get no Value call.
  for (int f = 2; f <= 4; ++f)
    esperadas.insert(esperadas.end(),
                     {rango(f), "Range[Sheet1!" + fila(f) + "].Value = \"" + (f == 4 ? "Antenas Sur" : "") + "\""});
  esperadas.insert(esperadas.end(), {rango(1), "Range[Sheet1!A1:C1].Borders -> Borders[Sheet1!A1:C1]",
                                     "Borders[Sheet1!A1:C1].LineStyle = 1"});
  // Rows 2 to 6 each get one single-edge border through Borders(10), and row 6 also gets
  // Borders(9); only row 1 sets the whole Borders collection.
  for (int f = 2; f <= 6; ++f)
    esperadas.insert(esperadas.end(), {rango(f),
                                       "Range[Sheet1!" + fila(f) + "].Borders(10) -> Border[Sheet1!" + fila(f) + " #10]",
                                       "Border[Sheet1!" + fila(f) + " #10].LineStyle = 1"});
  esperadas.insert(esperadas.end(), {rango(6), "Range[Sheet1!A6:C6].Borders(9) -> Border[Sheet1!A6:C6 #9]",
                                     "Border[Sheet1!A6:C6 #9].LineStyle = 1"});
  EXPECT_THAT(h.diario.Lineas(), ElementsAreArray(esperadas));

  // What the block looks like: only row 4 holds a text, row 1 is bold, all six rows are filled
  // light green and framed on the right, row 6 at the bottom too.
  for (const char* c : {"A1", "A2", "A3", "A5", "A6"}) EXPECT_EQ(h.Texto(c), "") << c;
  EXPECT_EQ(h.Texto("A4"), "Antenas Sur");
  EXPECT_TRUE(h.Formato("A1").negrita);
  for (const char* c : {"A1", "A2", "A3", "A4", "A5", "A6"}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(h.Formato(c).fondo, 0xC0DCC0);
    EXPECT_EQ(h.Formato(c).numero, "@");
    EXPECT_EQ(h.Formato(c).horizontal, Alineacion_H::Izquierda);
  }
  // B3 is checked to show that the edge lands only on column C of a merged row, not on every cell.
  EXPECT_EQ(h.Formato("C3").borde[Borde_Derecho], Linea_Borde::Fina);
  EXPECT_EQ(h.Formato("B3").borde[Borde_Derecho], Linea_Borde::Ninguna);
  EXPECT_EQ(h.Formato("B6").borde[Borde_Inferior], Linea_Borde::Fina);
  EXPECT_EQ(h.Formato("B1").borde[Borde_Superior], Linea_Borde::Fina);
  EXPECT_EQ(h.Modelo().combinadas.size(), 6u);
}

// Each case runs in a fresh fixture. The block moves to columns D to F when a logo is present, and
// the function reports 0 with no journal lines or cells when all three lines are empty.
TEST(Cabecera_Hoja, ColumnasYFilasDelBloqueSegunLogoYDatos) {
  struct {
    const char* caso;
    uint8_t sin_logo;
    std::string lineas[3];
    std::string idioma;
    int filas;
    const char* celdas[3];  // where the three lines land
  } casos[] = {
      {"with a logo: D to F", 0, {"Quelto SL", "C/ Mayor 1", "Madrid"}, "en", 8, {"D2", "D3", "D4"}},
      {"without a logo: A to C", 1, {"Quelto SL", "", ""}, "en", 8, {"A2", "A3", "A4"}},
      {"no company data", 1, {"", "", ""}, "en", 0, {nullptr, nullptr, nullptr}},
      {"no company data, with a logo", 0, {"", "", ""}, "en", 0, {nullptr, nullptr, nullptr}},
      // Russian lines are kept as entity text and shown as letters.
      {"Russian", 1, {"&#1040;&#1041;", "", ""}, "ru", 8, {"A2", "A3", "A4"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Hoja_Con_Diario h;
    Sin_Logo = c.sin_logo;
    Codigo_Idioma = c.idioma;
    h.Empresa(c.lineas[0], c.lineas[1], c.lineas[2]);
    EXPECT_EQ(Exportar_Datos_Empresa(h.hoja), c.filas);
    if (c.filas == 0) {
      EXPECT_TRUE(h.diario.Lineas().empty());
      EXPECT_TRUE(h.Modelo().celdas.empty());
      continue;
    }
    // For the Russian case, the expected text is the UTF-8 bytes of the letters, not the entity
    // text stored in the settings file.
    const std::string esperado[3] = {c.idioma == "ru" ? "\xD0\x90\xD0\x91" : c.lineas[0], c.lineas[1], c.lineas[2]};
    for (int i = 0; i < 3; ++i) {
      const Celda* celda = h.En(c.celdas[i]);
      EXPECT_EQ(celda ? celda->texto : "", esperado[i]) << c.celdas[i];
    }
    const std::string primera = c.sin_logo ? "A1" : "D1";
    EXPECT_TRUE(h.Formato(primera.c_str()).negrita);
    // The first merged range is row 1 of the block, so its columns show where the block starts and
    // ends: 1 to 3 without a logo, 4 to 6 with one.
    EXPECT_EQ(h.Modelo().combinadas.front().col1, c.sin_logo ? 1 : 4);
    EXPECT_EQ(h.Modelo().combinadas.front().col2, c.sin_logo ? 3 : 6);
  }
}

// A 40x20 red picture is saved as the logo; the export reads the frame's position and size, then
// places the picture with exactly those numbers.
TEST(Cabecera_Hoja, LogoEstiradoSobreElAreaEnmarcada) {
  Hoja_Con_Diario h;
  QImage imagen(40, 20, QImage::Format_RGB32);
  imagen.fill(Qt::red);
  Fichero_Logo = h.carpeta.Fichero("ArchivoLOGO.BMP");
  ASSERT_TRUE(imagen.save(QString::fromStdString(Fichero_Logo), "BMP"));
  Exportar_Logo(h.hoja);
  // Left, Top, Width and Height are read after the merge and border calls and before AddPicture,
  // which gets 0, 0, 144, 90 from them.
  EXPECT_THAT(h.diario.Lineas(),
              ElementsAre("Worksheet[Sheet1].Shapes -> Shapes[Sheet1]",
                          "Worksheet[Sheet1].Range(\"A1:C6\") -> Range[Sheet1!A1:C6]", "Range[Sheet1!A1:C6].Merge()",
                          "Range[Sheet1!A1:C6].Borders -> Borders[Sheet1!A1:C6]", "Borders[Sheet1!A1:C6].LineStyle = 1",
                          "Range[Sheet1!A1:C6].Left -> 0", "Range[Sheet1!A1:C6].Top -> 0",
                          "Range[Sheet1!A1:C6].Width -> 144", "Range[Sheet1!A1:C6].Height -> 90",
                          "Shapes[Sheet1].AddPicture(\"" + Fichero_Logo + "\", True, True, 0, 0, 144, 90) -> Shape[Sheet1 #1]"));
  ASSERT_EQ(h.Modelo().formas.size(), 1u);
  const Forma& logo = h.Modelo().formas.front();
  EXPECT_EQ(logo.tipo, Tipo_Forma::Imagen);
  EXPECT_EQ(logo.ancho, 144);
  EXPECT_EQ(logo.alto, 90);
  // The shape keeps the source width in pixels (40) while its placed width is the 144 points of
  // the frame.
  EXPECT_EQ(logo.ancho_px, 40);
  ASSERT_EQ(h.Modelo().combinadas.size(), 1u);
  EXPECT_EQ(Texto_Direccion(h.Modelo().combinadas.front()), "A1:C6");
  for (const char* c : {"A1", "C1", "A6", "C6"}) {
    SCOPED_TRACE(c);
    const Formato_Celda f = h.Formato(c);
    // The corner name tells which outer edges to expect: column A the left edge, C the right, row
    // 1 the top, row 6 the bottom.
    const bool izquierda = c[0] == 'A', arriba = c[1] == '1';
    if (izquierda) { EXPECT_EQ(f.borde[Borde_Izquierdo], Linea_Borde::Fina); }
    if (!izquierda) { EXPECT_EQ(f.borde[Borde_Derecho], Linea_Borde::Fina); }
    if (arriba) { EXPECT_EQ(f.borde[Borde_Superior], Linea_Borde::Fina); }
    if (!arriba) { EXPECT_EQ(f.borde[Borde_Inferior], Linea_Borde::Fina); }
  }

  // A logo that is no picture fails the call; the export tells it.
  h.carpeta.Escribir("roto.BMP", "no picture");
  Fichero_Logo = h.carpeta.Fichero("roto.BMP");
  // The same call with a file that holds no picture must fail with the file error class rather
  // than add a shape.
  EXPECT_EQ(Error_De([&] { Exportar_Logo(h.hoja); }), Clase_Error::Fichero);
}

// Configurar_Celda picks the object by name (an empty name means the range itself) and then sets
// the named property to the given value.
TEST(Cabecera_Hoja, ConfigurarCeldaPorNombreDeObjetoYPropiedad) {
  Hoja_Con_Diario h;
  Configurar_Celda("B2", "Interior", "Color", Color_Empresa, h.hoja);
  Configurar_Celda("B2:C2", "Font", "Bold", true, h.hoja);
  Configurar_Celda("B3", "", "NumberFormat", std::string("@"), h.hoja);
  Configurar_Celda("B3", "", "Value", std::string("007"), h.hoja);
  Configurar_Celda("B4", "", "Value", 2.5, h.hoja);
  Configurar_Celda("B4", "", "HorizontalAlignment", int64_t(Excel::xlLeft), h.hoja);
  // The Style object's vertical alignment lands on the workbook model, not on the cell format, as
  // the check below shows.
  Configurar_Celda("B4", "Style", "VerticalAlignment", int64_t(2), h.hoja);
  EXPECT_EQ(h.Formato("B2").fondo, 0xC0DCC0);
  EXPECT_TRUE(h.Formato("C2").negrita);
  // Because B3 was given the "@" format first, the value "007" stays text; the order of these two
  // calls matters.
  EXPECT_EQ(h.Texto("B3"), "007");  // kept as text by its format
  EXPECT_EQ(h.En("B4")->tipo, Tipo_Valor::Numero);
  EXPECT_EQ(h.Formato("B4").horizontal, Alineacion_H::Izquierda);
  EXPECT_EQ(h.libro.Modelo().vertical, Alineacion_V::Centro);
  const std::vector<std::string> lineas = h.diario.Lineas();
  // Only the first three journal lines are compared: the lookup of B2, the Interior fetch and the
  // colour set.
  EXPECT_THAT(std::vector<std::string>(lineas.begin(), lineas.begin() + 3),
              ElementsAre("Worksheet[Sheet1].Range(\"B2\") -> Range[Sheet1!B2]",
                          "Range[Sheet1!B2].Interior -> Interior[Sheet1!B2]", "Interior[Sheet1!B2].Color = 12639424"));

  struct {
    const char* objeto;
    const char* propiedad;
    Valor_Celda valor;
    Clase_Error error;
  } fallos[] = {
      {"Font", "Italic", true, Clase_Error::No_Admitido},
      {"Borders", "LineStyle", int64_t(1), Clase_Error::No_Admitido},
      {"", "Formula", std::string("=1+1"), Clase_Error::No_Admitido},
      {"Font", "Bold", std::string("True"), Clase_Error::Argumento},
      {"Interior", "Color", true, Clase_Error::Argumento},
  };
  for (const auto& f : fallos) {
    SCOPED_TRACE(std::string(f.objeto) + "." + f.propiedad);
    EXPECT_EQ(Error_De([&] { Configurar_Celda("D9", f.objeto, f.propiedad, f.valor, h.hoja); }), f.error);
  }
}

// In each case the list holds n values plus a trailing "not written", and the target range runs
// from the start cell to row 40 of its column. Only n values from the first cell may be written,
// in one Value call.
TEST(Columna_Excel, UnaAsignacionPorColumnaDesdeLaPrimeraCelda) {
  struct {
    int n;
    const char* desde;
  } casos[] = {{1, "B13"}, {4, "A3"}, {192, "C1"}, {448, "D11"}, {512, "E2"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.n);
    Hoja_Con_Diario h;
    std::vector<std::string> valores;
    for (int i = 0; i < c.n; ++i) valores.push_back(i == 0 ? "BW" : std::to_string(i) + ".00");
    valores.push_back("not written");
    // Only the range's first cell counts.
    const std::string rango = std::string(c.desde) + ":" + c.desde[0] + "40";
    Escribir_Columna_Excel(valores, c.n, h.hoja.Range(rango));
    int asignaciones = 0;
    // Counting Value members shows the whole column goes in one assignment, not one per cell.
    for (const Llamada& l : h.diario.Llamadas()) asignaciones += l.miembro == "Value";
    EXPECT_EQ(asignaciones, 1);
    const auto primera = *Leer_Direccion(c.desde);
    // Worked example: n=4 from A3 gives the last cell A6, and Resize must yield
    // Range[Sheet1!A3:A6]; with n=1 it yields only the start cell.
    const std::string ultima = std::string(1, c.desde[0]) + std::to_string(primera.fila1 + c.n - 1);
    EXPECT_EQ(h.diario.Llamadas()[1].miembro, "Resize");
    EXPECT_EQ(h.diario.Llamadas()[1].valor,
              "Range[Sheet1!" + std::string(c.desde) + (c.n == 1 ? "" : ":" + ultima) + "]");
    EXPECT_EQ(h.Texto(c.desde), "BW");
    // The last value is i.00 with i = n-1, stored as a number, so for n=4 the text of A6 reads
    // "3", not "3.00".
    EXPECT_EQ(h.Texto(ultima.c_str()), c.n == 1 ? "BW" : std::to_string(c.n - 1));  // a number by default
    const std::string despues = std::string(1, c.desde[0]) + std::to_string(primera.fila1 + c.n);
    // The cell after the last must stay absent, which shows the extra "not written" value was
    // never written.
    EXPECT_EQ(h.En(despues.c_str()), nullptr);
  }

  Hoja_Con_Diario h;
  // With the text format the numbers stay the texts given; a formula is only a text.
  h.hoja.Range("A1:A3").NumberFormat("@");
  Escribir_Columna_Excel({"Frequency", "474.00", "=SUM(A1)"}, 3, h.hoja.Range("A1"));
  EXPECT_EQ(h.Texto("A2"), "474.00");
  EXPECT_EQ(h.En("A3")->tipo, Tipo_Valor::Texto);
  EXPECT_EQ(h.Texto("A3"), "=SUM(A1)");
  // A count larger than the list, or zero, fails as an argument error.
  EXPECT_EQ(Error_De([&] { Escribir_Columna_Excel({"a"}, 2, h.hoja.Range("A1")); }), Clase_Error::Argumento);
  EXPECT_EQ(Error_De([&] { Escribir_Columna_Excel({"a"}, 0, h.hoja.Range("A1")); }), Clase_Error::Argumento);
}

TEST(Columna_Excel, LosRealesVanComoNumerosAunConFormatoDeTexto) {
  Hoja_Con_Diario h;
  h.hoja.Range("B2:B4").NumberFormat("@");
  const Excel::Range desde = h.hoja.Range("B2:D9");
  // Cleared after the NumberFormat call so that the journal holds only the writer's two calls.
  h.diario.Limpiar();
  // Of the four values only the first three are written. The resize from B2:D9 keeps the start
  // cell and one column, giving B2:B4.
  Escribir_Columna_Reales({-75.03125, 0, 23.09375, 99}, 3, desde);
  EXPECT_THAT(h.diario.Lineas(), ElementsAre("Range[Sheet1!B2:D9].Resize(3, 1) -> Range[Sheet1!B2:B4]",
                                             "Range[Sheet1!B2:B4].Value = {{-75.03125}, {0}, {23.09375}}"));
  for (const char* celda : {"B2", "B3", "B4"}) {
    SCOPED_TRACE(celda);
    ASSERT_NE(h.En(celda), nullptr);
    EXPECT_EQ(h.En(celda)->tipo, Tipo_Valor::Numero);
  }
  EXPECT_EQ(h.En("B4")->numero, 23.09375);
  EXPECT_EQ(h.En("B5"), nullptr);
  // Asking for two values when only one is given fails as an argument error, as for the text
  // writer.
  EXPECT_EQ(Error_De([&] { Escribir_Columna_Reales({1.5}, 2, h.hoja.Range("A1")); }), Clase_Error::Argumento);
}

}  // namespace
