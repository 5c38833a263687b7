/*
 * Checks and reads XML Spreadsheet 2003 bytes with tools apart from the writer: xmllint over a
 * temporary file, and one QXmlStreamReader pass that gathers worksheet names and Data texts into
 * rows. Texts pass through De_Pantalla with Windows-1252, so they compare against the program's
 * 8-bit strings. The expected header is built from literal lines.
 */
#include "Lectura_SpreadsheetML.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "Textos_Pantalla.h"
#include "Esperas_Prueba.h"

std::string Errores_Xmllint(const std::string& bytes) {
  QTemporaryDir dir;
  const QString fichero = dir.filePath("libro.xml");
  QFile f(fichero);
  // A nonempty text is returned so that a caller testing for "" sees a failure.
  if (!f.open(QIODevice::WriteOnly)) return "no temporary file";
  f.write(bytes.data(), qint64(bytes.size()));
  f.close();
  QProcess p;
  p.start("xmllint", {"--noout", "--nonet", fichero});
  // A timeout, a crash or an xmllint that could not be started is reported by QProcess's error
  // string; a nonzero exit code is reported by xmllint's own stderr.
  if (!p.waitForFinished(Limite_Espera_Ms) || p.exitStatus() != QProcess::NormalExit)
    return "xmllint: " + p.errorString().toStdString();
  if (p.exitCode() != 0) return p.readAllStandardError().toStdString();
  return "";
}

std::vector<Hoja_Leida> Leer_SpreadsheetML(const std::string& bytes, std::string* error) {
  std::vector<Hoja_Leida> hojas;
  QXmlStreamReader x(QByteArray(bytes.data(), qsizetype(bytes.size())));
  // Name is looked up by namespace URI, so the ss:Name attribute matches whatever prefix the file
  // binds.
  const QString ss = "urn:schemas-microsoft-com:office:spreadsheet";
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement()) continue;
    if (x.name() == u"Worksheet") {
      hojas.push_back({De_Pantalla(x.attributes().value(ss, "Name").toString(), Pagina_Codigos::Windows1252), {}});
    } else if (x.name() == u"Row" && !hojas.empty()) {
      hojas.back().filas.emplace_back();
    } else if (x.name() == u"Data" && !hojas.empty() && !hojas.back().filas.empty()) {
      hojas.back().filas.back().push_back(
          De_Pantalla(x.readElementText(), Pagina_Codigos::Windows1252));
    }
  }
  // After a parse error atEnd is true, so the loop has stopped, and the sheets hold what was read
  // up to that point.
  if (error) *error = x.hasError() ? x.errorString().toStdString() : "";
  return hojas;
}

std::string Cabecera_SpreadsheetML_Esperada() {
  static const char* const lineas[] = {
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
      "<?mso-application progid=\"Excel.Sheet\"?>",
      "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"",
      "xmlns:o=\"urn:schemas-microsoft-com:office:office\"",
      "xmlns:x=\"urn:schemas-microsoft-com:office:excel\"",
      "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"",
      "xmlns:c=\"urn:schemas-microsoft-com:office:component:spreadsheet\"",
      "xmlns:html=\"http://www.w3.org/TR/REC-html40\"",
      "xmlns:x2=\"http://schemas.microsoft.com/office/excel/2003/xml\"",
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
      "<DocumentProperties xmlns=\"urn:schemas-microsoft-com:office:office\">",
      "<LastAuthor> </LastAuthor>",
      "<Created>2008-11-19T09:10:49Z</Created>",
      "<Version>12.00</Version>",
      "</DocumentProperties>",
      "<OfficeDocumentSettings xmlns=\"urn:schemas-microsoft-com:office:office\">",
      "<Colors>", "<Color>", "<Index>3</Index>", "<RGB>#C0C0C0</RGB>", "</Color>",
      "<Color>", "<Index>4</Index>", "<RGB>#FF0000</RGB>", "</Color>", "</Colors>",
      "</OfficeDocumentSettings>",
      "<ExcelWorkbook xmlns=\"urn:schemas-microsoft-com:office:excel\">",
      "<WindowHeight>9000</WindowHeight>",
      "<WindowWidth>13860</WindowWidth>",
      "<WindowTopX>240</WindowTopX>",
      "<WindowTopY>75</WindowTopY>",
      "<ProtectStructure>False</ProtectStructure>",
      "<ProtectWindows>False</ProtectWindows>",
      "</ExcelWorkbook>",
      "<Styles>",
      "<Style ss:ID=\"Default\" ss:Name=\"Normal\">",
      "<Alignment ss:Vertical=\"Bottom\"/>",
      "<Borders/>",
      "<Font ss:FontName=\"Calibri\" x:Family=\"Swiss\" ss:Size=\"11\" ss:Color=\"#000000\"/>",
      "<Interior/>", "<NumberFormat/>", "<Protection/>", "</Style>",
      "<Style ss:ID=\"s62\" ss:Name=\"Default\">", "</Style>",
      "<Style ss:ID=\"s64\" ss:Parent=\"s62\">", "<NumberFormat/>", "</Style>",
      "</Styles>",
  };
  // Ties the table to the count of 50 lines the header promises.
  static_assert(sizeof lineas / sizeof lineas[0] == 50);
  std::string bytes;
  // Every line, the last one included, ends in CR LF.
  for (const char* l : lineas) bytes += std::string(l) + "\r\n";
  return bytes;
}
