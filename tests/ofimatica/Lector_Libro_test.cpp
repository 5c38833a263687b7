#include <gtest/gtest.h>

#include "Carpeta_Prueba.h"
#include "Constructores_Libro.h"
#include "Error_Lanzado.h"
#include "Excel.h"
#include "Libro_Ficheros.h"
#include "Zip.h"

namespace {

// Opens the bytes as a file through Workbooks.Open and gives the cells asked for, as text.
struct Abierto {
  Carpeta_Prueba carpeta;
  Excel::Application excel = Excel::Crear_Aplicacion({.carpeta_libros = carpeta.Ruta()});
  std::optional<Excel::Workbook> libro;
  explicit Abierto(const std::string& bytes, const char* nombre = "libro.xlsx") {
    carpeta.Escribir(nombre, bytes);
    libro = excel.Workbooks().Open(carpeta.Fichero(nombre));
  }
  ~Abierto() { excel.Quit(); }
  std::string Celda(int hoja, int fila, int col) { return libro->Worksheets().Item(hoja).Cells().Item(fila, col).Value(); }
};

TEST(Lector_Libro, UnXlsxHechoAManoSeLeeComoTextos) {
  std::string bytes = Construir_Xlsx(
      {{"CANALES",
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
        "<c r=\"D1\" t=\"inlineStr\"><is><t>en l\xc3\xadnea</t></is></c></row>"
        "<row r=\"3\"><c r=\"A3\"><v>474.25</v></c><c r=\"B3\" t=\"n\"><v>1.5E-7</v></c>"
        "<c r=\"C3\" t=\"b\"><v>1</v></c><c r=\"D3\" t=\"b\"><v>0</v></c><c r=\"E3\" t=\"e\"><v>#N/A</v></c></row>"
        "<row><c t=\"str\"><f>A3*2</f><v>948.5</v></c><c/><c t=\"inlineStr\"><is><r><t>ri</t></r><r><rPr><b/></rPr><t>co</t></r></is></c></row>"
        "<row r=\"7\"><c r=\"A7\" t=\"s\"><v>2</v></c></row>"},
       {"Graph", "", true},
       {"VACIA", ""}},
      {"Channel", "474,25", "<r><t>tex</t></r><r><t>to</t></r><rPh><t>fonetico</t></rPh>"});
  Abierto a(bytes);
  EXPECT_EQ(a.libro->Worksheets().Count(), 2);
  EXPECT_EQ(a.libro->Charts().Count(), 1);
  struct {
    int fila, col;
    const char* texto;
  } casos[] = {
      {1, 1, "Channel"}, {1, 2, "474,25"}, {1, 3, ""}, {1, 4, "en l\xednea"},   // Windows-1252 for the program
      {2, 1, ""},        {3, 1, "474.25"}, {3, 2, "1.5E-7"},
      {3, 3, "True"},    {3, 4, "False"},  {3, 5, "#N/A"},
      {4, 1, "948.5"},   {4, 2, ""},       {4, 3, "rico"},
      {7, 1, "texto"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.fila) + "," + std::to_string(c.col));
    EXPECT_EQ(a.Celda(1, c.fila, c.col), c.texto);
  }
  EXPECT_EQ(a.libro->Worksheets().Item(1).Name(), "CANALES");
  EXPECT_EQ(a.libro->Worksheets().Item(1).Cells().SpecialCells(11).Row(), 7);
  EXPECT_EQ(a.libro->Worksheets().Item(2).Cells().SpecialCells(11).Row(), 1);
}

TEST(Lector_Libro, UnXlsHechoAManoSeLeeIgual) {
  std::string bytes = Construir_Xls({{"TDT",
                                      {{Celda_Xls::Texto, 0, 0, "Channel"},
                                       {Celda_Xls::Texto, 0, 1, "Frequency"},
                                       {Celda_Xls::Texto, 2, 0, "C21"},
                                       {Celda_Xls::Numero, 2, 1, "", 474.25},
                                       {Celda_Xls::Texto, 2, 2, "13V + 22KHz"},
                                       {Celda_Xls::Rk, 2, 3, "", 8},
                                       {Celda_Xls::Texto, 4, 0, "\xd0\x9a\xd0\x90\xd0\x9d"}}},  // Cyrillic
                                     {"SAT\xc3\x89LITE", {{Celda_Xls::Texto, 0, 0, "Channel"}}}});
  Abierto a(bytes, "libro.xls");
  ASSERT_EQ(a.libro->Worksheets().Count(), 2);
  EXPECT_EQ(a.libro->Worksheets().Item(1).Name(), "TDT");
  EXPECT_EQ(a.libro->Worksheets().Item(2).Name(), "SAT\xc9LITE");
  EXPECT_EQ(a.Celda(1, 1, 1), "Channel");
  EXPECT_EQ(a.Celda(1, 3, 2), "474.25");
  EXPECT_EQ(a.Celda(1, 3, 3), "13V + 22KHz");
  EXPECT_EQ(a.Celda(1, 3, 4), "8");
  EXPECT_EQ(a.Celda(1, 2, 1), "");
  EXPECT_EQ(a.libro->Worksheets().Item(1).Cells().SpecialCells(11).Row(), 5);
  const Libro& modelo = a.libro->Modelo();
  EXPECT_EQ(modelo.hojas[0]->celdas.at(Clave_Celda(5, 1)).texto, "\xd0\x9a\xd0\x90\xd0\x9d");
}

// A long shared string is converted once, whichever cell reads it and however often: every read
// gives the same held text, and the journal notes its start and length rather than the whole.
TEST(Lector_Libro, UnTextoLargoCompartidoSeConvierteUnaVez) {
  std::string acentos;
  for (int i = 0; i < 100000; ++i) acentos += "\xC3\xB1";  // "ñ"
  Carpeta_Prueba carpeta;
  carpeta.Escribir("libro.xlsx", Xlsx_Texto_Compartido(3, 1, acentos));
  Diario_Llamadas diario;
  Excel::Application excel = Excel::Crear_Aplicacion({.carpeta_libros = carpeta.Ruta(), .diario = &diario});
  const Excel::Range celdas = excel.Workbooks().Open(carpeta.Fichero("libro.xlsx")).Worksheets().Item(1).Cells();
  const Texto_Celda_Compartido a1 = celdas.Item(1, 1).Value();
  EXPECT_EQ(a1.Texto(), std::string(100000, '\xF1'));
  for (int fila : {1, 2, 3}) EXPECT_EQ(celdas.Item(fila, 1).Value().Identidad(), a1.Identidad()) << fila;
  EXPECT_EQ(celdas.Item(2, 2).Value(), "474");
  EXPECT_EQ(diario.Lineas().back(), "Range[Hoja!B2].Value -> \"474\"");
  (void)celdas.Item(3, 1).Value();
  EXPECT_EQ(diario.Lineas().back(),
            "Range[Hoja!A3].Value -> \"" + std::string(4096, '\xF1') + "...\" (100000 characters)");
  excel.Quit();
}

TEST(Lector_Libro, FicherosHostilesOEstropeadosSeRechazanConSuCausa) {
  std::string bueno = Construir_Xlsx({{"A", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"}});
  std::string bomba = Construir_Xlsx({{"A", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"}}, {},
                                     {{"xl/relleno.bin", std::string(51 << 20, '\0')}});
  std::string xml_malo = Construir_Xlsx({{"A", "<row r=\"1\"><c r=\"A1\"><v>1</v></row>"}});
  std::string dtd = Construir_Xlsx({{"A", ""}}, {},
                                   {{"xl/worksheets/sheet1.xml",
                                     "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY e \"x\">]><worksheet><sheetData/></worksheet>"}});
  // Refused as the reader opens the part, before any tag: the error still names the part.
  std::string caracter = Construir_Xlsx({{"A", "<row r=\"1\"><c r=\"A1\"><v>1\x01</v></c></row>"}});
  std::string compartida = Construir_Xlsx({{"A", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row>"}}, {"uno"});
  std::string fuera = Construir_Xlsx({{"A", "<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"}});
  std::string fila = Construir_Xlsx({{"A", "<row r=\"1048577\"><c><v>1</v></c></row>"}});
  std::string numero = Construir_Xlsx({{"A", "<row r=\"1\"><c r=\"A1\"><v>uno</v></c></row>"}});
  std::string sin_libro = Empaquetar_Zip({{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", "<w/>"}});
  std::string xls = Construir_Xls({{"A", {{Celda_Xls::Texto, 0, 0, "x"}}}});
  std::string xls_cifrado = Construir_Xls({{"A", {{Celda_Xls::Texto, 0, 0, "x"}}}}, true);
  std::string xls_cortado = xls.substr(0, 700);
  // A second sheet part of the name of the first but for its capitals: one name to a reader that
  // finds parts as the package format says.
  std::string gemela = Construir_Xlsx({{"A", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"}}, {},
                                      {{"xl/worksheets/Sheet1.xml", "<worksheet/>"}});

  struct {
    const char* caso;
    std::string bytes;
    Clase_Error clase;
  } casos[] = {
      {"una parte de mas de 50 MB", bomba, Clase_Error::Limite},
      {"un zip cortado", bueno.substr(0, bueno.size() - 30), Clase_Error::Formato},
      {"un texto que no es libro", "Channel;Frequency\nC21;474.25\n", Clase_Error::Formato},
      {"un zip sin libro", sin_libro, Clase_Error::Formato},
      {"XML mal formado", xml_malo, Clase_Error::Formato},
      {"una DTD", dtd, Clase_Error::Formato},
      {"un byte que no es caracter de XML", caracter, Clase_Error::Formato},
      {"una cadena compartida que no existe", compartida, Clase_Error::Formato},
      {"una columna fuera de la hoja", fuera, Clase_Error::Formato},
      {"una fila fuera de la hoja", fila, Clase_Error::Formato},
      {"un numero que no lo es", numero, Clase_Error::Formato},
      {"un xls cifrado", xls_cifrado, Clase_Error::No_Admitido},
      {"un xls cortado", xls_cortado, Clase_Error::Formato},
      {"dos partes de un nombre salvo mayusculas", gemela, Clase_Error::Formato},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Carpeta_Prueba carpeta;
    carpeta.Escribir("libro", c.bytes);
    auto excel = Excel::Crear_Aplicacion({.carpeta_libros = carpeta.Ruta()});
    auto libros = excel.Workbooks();
    EXPECT_EQ(Error_De([&] { libros.Open(carpeta.Fichero("libro")); }), c.clase);
    EXPECT_EQ(libros.Count(), 0);
    excel.Quit();
  }
  // The cause names the part the fault lies in, however early the reading stopped.
  for (const std::string* libro : {&xml_malo, &caracter}) {
    try {
      Leer_Xlsx_Bytes(*libro);
      ADD_FAILURE() << "read";
    } catch (const Error_Ofimatica& e) {
      EXPECT_NE(std::string(e.what()).find("the part xl/worksheets/sheet1.xml "), std::string::npos) << e.what();
    }
  }
  try {
    Leer_Xlsx_Bytes(gemela);
    ADD_FAILURE() << "read";
  } catch (const Error_Ofimatica& e) {
    EXPECT_EQ(e.Rechazo().causa, Causa_Rechazo::Nombre_Repetido) << e.what();
    EXPECT_EQ(e.Rechazo().parte, "xl/worksheets/Sheet1.xml") << e.what();
  }
  Carpeta_Prueba carpeta;
  auto excel = Excel::Crear_Aplicacion({.carpeta_libros = carpeta.Ruta()});
  EXPECT_EQ(Error_De([&] { excel.Workbooks().Open(carpeta.Fichero("no_existe.xlsx")); }), Clase_Error::Fichero);
  excel.Quit();
}

}  // namespace
