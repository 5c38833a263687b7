/*
 * Checks the writer of SpreadsheetML workbooks byte by byte against the expected text, and checks
 * that xmllint finds no errors in the output. A further check reads the output back through
 * Leer_SpreadsheetML. A workbook is written as Cabecera, then Abrir_Hoja, rows and Cerrar_Hoja for
 * each sheet, then Fin. Every line ends in "\r\n" except the closing tag.
 */
#include "Escritor_SpreadsheetML.h"

#include <gtest/gtest.h>

#include <sstream>

#include "Lectura_SpreadsheetML.h"

namespace {

// Joins the expected lines, each followed by "\r\n" as the writer ends them.
std::string Lineas(std::initializer_list<const char*> lineas) {
  std::string s;
  for (const char* l : lineas) s += std::string(l) + "\r\n";
  return s;
}

// With no sheets, the output is the header followed by "</Workbook>" with no line break after it.
TEST(Escritor_SpreadsheetML, LibroSinHojasEsLaCabeceraYElFinSinSaltoDeLinea) {
  std::ostringstream f;
  Escritor_SpreadsheetML hoja(f);
  hoja.Cabecera();
  hoja.Fin();
  EXPECT_EQ(f.str(), Cabecera_SpreadsheetML_Esperada() + "</Workbook>");
  EXPECT_EQ(Errores_Xmllint(f.str()), "");
}

// The row count given to Abrir_Hoja becomes the table's ExpandedRowCount: 100000 for
// kFilas_Datalogs and 600 for kFilas_Graficas. The column count stays 600 in both.
TEST(Escritor_SpreadsheetML, HojaConFilasSeparadorYCierre) {
  struct Caso {
    int filas;
    const char* tabla;
  } casos[] = {
      {Escritor_SpreadsheetML::kFilas_Datalogs,
       "<Table ss:ExpandedColumnCount=\"600\" ss:ExpandedRowCount=\"100000\" x:FullColumns=\"1\""},
      {Escritor_SpreadsheetML::kFilas_Graficas,
       "<Table ss:ExpandedColumnCount=\"600\" ss:ExpandedRowCount=\"600\" x:FullColumns=\"1\""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.filas);
    std::ostringstream f;
    Escritor_SpreadsheetML hoja(f);
    hoja.Abrir_Hoja("LOG1 casa", c.filas);
    // Fila writes each text as a String cell in CDATA with style s64, and an empty list gives an
    // empty Row. Fila_Separadora gives a row with one empty cell. Empezar_Fila, Celda and
    // Terminar_Fila build the same kind of row one cell at a time, and "<" stays raw inside CDATA.
    hoja.Fila({"Plan=CCIR", "Frecuencia=474.00"});
    hoja.Fila({});
    hoja.Fila_Separadora();
    hoja.Empezar_Fila();
    hoja.Celda("<1.0E-8");
    hoja.Terminar_Fila();
    hoja.Cerrar_Hoja();
    const std::string esperado =
        Lineas({"<Worksheet ss:Name=\"LOG1 casa\">", c.tabla,
                "x:FullRows=\"1\" ss:StyleID=\"s62\" ss:DefaultColumnWidth=\"60\"",
                "ss:DefaultRowHeight=\"15\">",
                "<Column ss:StyleID=\"s62\" ss:Width=\"64.5\" ss:Span=\"1\"/>",
                "<Row ss:AutoFitHeight=\"0\" ss:Height=\"12.75\">",
                "<Cell ss:StyleID=\"s64\"><Data ss:Type=\"String\"><![CDATA[Plan=CCIR]]></Data></Cell>",
                "<Cell ss:StyleID=\"s64\"><Data ss:Type=\"String\"><![CDATA[Frecuencia=474.00]]></Data></Cell>",
                "</Row>",
                "<Row ss:AutoFitHeight=\"0\" ss:Height=\"12.75\">", "</Row>",
                "<Row ss:AutoFitHeight=\"0\" ss:Height=\"12.75\">",
                "<Cell ss:StyleID=\"s64\"><Data ss:Type=\"String\"><![CDATA[]]></Data></Cell>",
                "</Row>",
                "<Row ss:AutoFitHeight=\"0\" ss:Height=\"12.75\">",
                "<Cell ss:StyleID=\"s64\"><Data ss:Type=\"String\"><![CDATA[<1.0E-8]]></Data></Cell>",
                "</Row>",
                "</Table>", "<WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\">",
                "<Selected/>", "<ProtectObjects>False</ProtectObjects>",
                "<ProtectScenarios>False</ProtectScenarios>", "</WorksheetOptions>",
                "<x:WorksheetOptions/>", "</Worksheet>"});
    EXPECT_EQ(f.str(), esperado);
  }
}

// Texts that XML reserves or cannot carry still give a file that parses and reads back as the
// texts (less the bytes XML has no way to hold); a Western accented letter becomes UTF-8.
TEST(Escritor_SpreadsheetML, CualquierTextoDaUnFicheroBienFormadoQueSeLeeIgual) {
  const std::string nombre = "Casa & \"Hijos\" <2>";
  const std::vector<std::string> celdas = {
      "a]]>b", "]]>]]>", "]]]>", "Posici\xF3n", "x\x01y\x1Fz", "tab\tfin", "&amp; <b>"};
  std::ostringstream f;
  Escritor_SpreadsheetML hoja(f);
  hoja.Cabecera();
  hoja.Abrir_Hoja(nombre, Escritor_SpreadsheetML::kFilas_Datalogs);
  hoja.Fila(celdas);
  hoja.Cerrar_Hoja();
  // A 40-character name is not cut, so it reads back whole.
  hoja.Abrir_Hoja(std::string(40, 'L'), Escritor_SpreadsheetML::kFilas_Datalogs);
  hoja.Cerrar_Hoja();
  hoja.Fin();

  EXPECT_EQ(Errores_Xmllint(f.str()), "");
  std::string error;
  const auto hojas = Leer_SpreadsheetML(f.str(), &error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(hojas.size(), 2u);
  EXPECT_EQ(hojas[0].nombre, nombre);
  // A name longer than a sheet name may be is written as it is.
  EXPECT_EQ(hojas[1].nombre, std::string(40, 'L'));
  ASSERT_EQ(hojas[0].filas.size(), 1u);
  std::vector<std::string> esperadas = celdas;
  // The expected cell loses its two control bytes and keeps the rest.
  esperadas[4] = "xyz";
  EXPECT_EQ(hojas[0].filas[0], esperadas);
  EXPECT_NE(f.str().find("<Worksheet ss:Name=\"Casa &amp; &quot;Hijos&quot; &lt;2&gt;\">\r\n"),
            std::string::npos);
  EXPECT_NE(f.str().find("Posici\xC3\xB3n"), std::string::npos);
}

}  // namespace
