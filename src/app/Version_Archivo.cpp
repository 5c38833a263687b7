#include "Version_Archivo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <vector>

#ifndef QUELTO_VERSION
#define QUELTO_VERSION ""
#endif

std::string Formatear_Version(const std::string& version) {
  if (version.empty()) return {};
  std::vector<std::string> partes;
  size_t inicio = 0;
  for (;;) {
    size_t punto = version.find('.', inicio);
    partes.push_back(version.substr(inicio, punto == std::string::npos ? punto : punto - inicio));
    if (punto == std::string::npos) break;
    inicio = punto + 1;
  }
  // Parts 1 to 3 are the texts before the first three dots; part 4 is what follows the last dot.
  // A version with surplus dots keeps its first three parts and its last one.
  std::string p1, p2, p3, p4;
  if (partes.size() > 1) {
    p1 = partes[0];
    if (partes.size() > 2) p2 = partes[1];
    if (partes.size() > 3) p3 = partes[2];
    p4 = partes.back();
  }
  if (p4 == "0") return p1 + "." + p2 + p3;
  if (p4.size() < 5) p4.insert(0, 5 - p4.size(), '0');
  return p1 + "." + p2 + p3 + "." + p4;
}

std::string Fichero_Programa() {
  return QCoreApplication::applicationFilePath().toStdString();
}

std::string LeerVersionArchivo(const std::string& fichero, const std::string& clave) {
  if (clave != "FileVersion" && clave != "ProductVersion") return {};
  const QString propio = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
  if (propio.isEmpty() || QFileInfo(QString::fromStdString(fichero)).canonicalFilePath() != propio)
    return {};
  return Formatear_Version(QUELTO_VERSION);
}
