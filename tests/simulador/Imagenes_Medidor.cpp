/*
 * Runs an image tool, scans its standard output for "--memoria BANK:OFFSET=FILE" pairs, and writes
 * each named file whole into the simulated meter at that bank and offset. Loading stops at the
 * first unusable pair, leaving earlier images already written.
 */
#include "Imagenes_Medidor.h"

#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "Esperas_Prueba.h"

bool Cargar_Imagen_Memoria(Medidor_Simulado& medidor, const std::string& opcion) {
  unsigned banco = 0, offset = 0;
  const size_t igual = opcion.find('=');
  // Both numbers are read as hex, each stopping at the first non-hex character, so "42:0200=a.bin"
  // gives bank 0x42, offset 0x200.
  if (igual == std::string::npos || std::sscanf(opcion.c_str(), "%x:%x", &banco, &offset) != 2 ||
      banco > 0xFF || offset > 0xFFFF)
    return false;
  std::ifstream f(opcion.substr(igual + 1), std::ios::binary);
  if (!f) return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  medidor.Poner_Memoria(uint8_t(banco), uint16_t(offset), bytes);
  return true;
}

bool Cargar_Imagenes_Medidor(Medidor_Simulado& medidor, const std::string& programa,
                             const std::string& carpeta) {
  QProcess p;
  p.start(QString::fromStdString(programa), {QString::fromStdString(carpeta)});
  if (!p.waitForFinished(Limite_Espera_Ms) || p.exitCode() != 0) return false;
  std::istringstream opciones(p.readAllStandardOutput().toStdString());
  std::string palabra;
  int cargadas = 0;
  while (opciones >> palabra) {
    // Words other than "--memoria" are skipped, as is a trailing "--memoria" with nothing after
    // it.
    if (palabra != "--memoria" || !(opciones >> palabra)) continue;
    if (!Cargar_Imagen_Memoria(medidor, palabra)) return false;
    ++cargadas;
  }
  return cargadas > 0;
}
