/*
 * Writes the XML Spreadsheet text as fixed lines straight to the stream: Cabecera once, then for
 * each worksheet Abrir_Hoja, its rows and Cerrar_Hoja, then Fin. The writer holds nothing but the
 * stream, so that order rests on the callers, and a call out of place leaves unbalanced tags.
 * Every line but the last goes through Linea to GuardaLinea.
 */
#include "Escritor_SpreadsheetML.h"

#include "Escape_XML.h"
#include "GuardaLinea.h"

namespace {

// The Workbook start tag runs over several lines and closes only after its last namespace. The
// list ends with the styles "Default", "s62" and "s64", which the table, the columns and every
// cell refer to.
const char* const kCabecera[] = {
    R"(<?xml version="1.0" encoding="utf-8"?>)",
    R"(<?mso-application progid="Excel.Sheet"?>)",
    R"(<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet")",
    R"(xmlns:o="urn:schemas-microsoft-com:office:office")",
    R"(xmlns:x="urn:schemas-microsoft-com:office:excel")",
    R"(xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet")",
    R"(xmlns:c="urn:schemas-microsoft-com:office:component:spreadsheet")",
    R"(xmlns:html="http://www.w3.org/TR/REC-html40")",
    R"(xmlns:x2="http://schemas.microsoft.com/office/excel/2003/xml")",
    R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)",
    R"(<DocumentProperties xmlns="urn:schemas-microsoft-com:office:office">)",
    R"(<LastAuthor> </LastAuthor>)",
    // A fixed stamp: files written from the same logs are equal byte for byte.
    R"(<Created>2008-11-19T09:10:49Z</Created>)",
    R"(<Version>12.00</Version>)",
    R"(</DocumentProperties>)",
    R"(<OfficeDocumentSettings xmlns="urn:schemas-microsoft-com:office:office">)",
    R"(<Colors>)",
    R"(<Color>)",
    R"(<Index>3</Index>)",
    R"(<RGB>#C0C0C0</RGB>)",
    R"(</Color>)",
    R"(<Color>)",
    R"(<Index>4</Index>)",
    R"(<RGB>#FF0000</RGB>)",
    R"(</Color>)",
    R"(</Colors>)",
    R"(</OfficeDocumentSettings>)",
    R"(<ExcelWorkbook xmlns="urn:schemas-microsoft-com:office:excel">)",
    R"(<WindowHeight>9000</WindowHeight>)",
    R"(<WindowWidth>13860</WindowWidth>)",
    R"(<WindowTopX>240</WindowTopX>)",
    R"(<WindowTopY>75</WindowTopY>)",
    R"(<ProtectStructure>False</ProtectStructure>)",
    R"(<ProtectWindows>False</ProtectWindows>)",
    R"(</ExcelWorkbook>)",
    R"(<Styles>)",
    R"(<Style ss:ID="Default" ss:Name="Normal">)",
    R"(<Alignment ss:Vertical="Bottom"/>)",
    R"(<Borders/>)",
    R"(<Font ss:FontName="Calibri" x:Family="Swiss" ss:Size="11" ss:Color="#000000"/>)",
    R"(<Interior/>)",
    R"(<NumberFormat/>)",
    R"(<Protection/>)",
    R"(</Style>)",
    R"(<Style ss:ID="s62" ss:Name="Default">)",
    R"(</Style>)",
    R"(<Style ss:ID="s64" ss:Parent="s62">)",
    R"(<NumberFormat/>)",
    R"(</Style>)",
    R"(</Styles>)",
};

// Closes the Table that Abrir_Hoja opened, then the sheet; every sheet gets <Selected/>.
const char* const kCierre_Hoja[] = {
    R"(</Table>)",
    R"(<WorksheetOptions xmlns="urn:schemas-microsoft-com:office:excel">)",
    R"(<Selected/>)",
    R"(<ProtectObjects>False</ProtectObjects>)",
    R"(<ProtectScenarios>False</ProtectScenarios>)",
    R"(</WorksheetOptions>)",
    R"(<x:WorksheetOptions/>)",
    R"(</Worksheet>)",
};

}  // namespace

void Escritor_SpreadsheetML::Linea(const std::string& texto) { GuardaLinea(texto, fichero_, 0); }

void Escritor_SpreadsheetML::Cabecera() {
  for (const char* linea : kCabecera) Linea(linea);
}

void Escritor_SpreadsheetML::Abrir_Hoja(const std::string& nombre, int filas_declaradas) {
  Linea("<Worksheet ss:Name=\"" + Atributo_XML(nombre) + "\">");
  // The Table start tag spans this line and the next two and is closed by the '>' of the third.
  Linea("<Table ss:ExpandedColumnCount=\"600\" ss:ExpandedRowCount=\"" +
        std::to_string(filas_declaradas) + "\" x:FullColumns=\"1\"");
  Linea(R"(x:FullRows="1" ss:StyleID="s62" ss:DefaultColumnWidth="60")");
  Linea(R"(ss:DefaultRowHeight="15">)");
  Linea(R"(<Column ss:StyleID="s62" ss:Width="64.5" ss:Span="1"/>)");
}

void Escritor_SpreadsheetML::Empezar_Fila() { Linea(R"(<Row ss:AutoFitHeight="0" ss:Height="12.75">)"); }

void Escritor_SpreadsheetML::Celda(const std::string& texto) {
  // Every cell is a String of style s64, whatever its text looks like, so numbers are written as
  // text.
  Linea(R"(<Cell ss:StyleID="s64"><Data ss:Type="String">)" + CDATA_XML(texto) + "</Data></Cell>");
}

void Escritor_SpreadsheetML::Terminar_Fila() { Linea("</Row>"); }

void Escritor_SpreadsheetML::Fila(const std::vector<std::string>& celdas) {
  Empezar_Fila();
  for (const std::string& celda : celdas) Celda(celda);
  Terminar_Fila();
}

// One cell holding an empty text, unlike Fila({}), which writes a row with no cell.
void Escritor_SpreadsheetML::Fila_Separadora() { Fila({""}); }

void Escritor_SpreadsheetML::Cerrar_Hoja() {
  for (const char* linea : kCierre_Hoja) Linea(linea);
}

// Bypasses Linea so no CR LF follows the closing tag.
void Escritor_SpreadsheetML::Fin() { fichero_ << "</Workbook>"; }
