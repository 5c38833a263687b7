// What the XML tests of the certification files check on written bytes: the lines (each ended by
// CR LF) and whether an independent parser (xmllint) accepts the text as a document.
#pragma once
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <vector>

#include "Esperas_Prueba.h"

namespace prueba_xml {

// The lines of a text, each of which must end with CR LF; a line feed without its carriage
// return, or a last line without its end, gives the marker line "<sin CR LF>".
inline std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> lineas;
  size_t inicio = 0;
  while (inicio < texto.size()) {
    const size_t fin = texto.find('\n', inicio);
    if (fin == std::string::npos || fin == inicio || texto[fin - 1] != '\r') {
      lineas.push_back("<sin CR LF>");
      break;
    }
    lineas.push_back(texto.substr(inicio, fin - 1 - inicio));
    inicio = fin + 1;
  }
  return lineas;
}

// xmllint's complaint about the document, or empty when it is well-formed.
inline std::string Errores_Xmllint(const std::string& documento) {
  QTemporaryDir carpeta;
  const std::string ruta = carpeta.filePath("documento.xml").toStdString();
  std::ofstream(ruta, std::ios::binary) << documento;
  QProcess xmllint;
  xmllint.start("xmllint", {"--noout", "--nonet", QString::fromStdString(ruta)});
  if (!xmllint.waitForFinished(Limite_Espera_Ms) || xmllint.exitStatus() != QProcess::NormalExit)
    return "xmllint did not run: " + xmllint.errorString().toStdString();
  if (xmllint.exitCode() != 0) return xmllint.readAllStandardError().toStdString();
  return {};
}

}  // namespace prueba_xml
