#include "Ajustes_Actualizaciones.h"

#include "Globales.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace {
std::string Recortar(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  const auto b = s.find_last_not_of(" \t\r\n");
  std::string r = s.substr(a, b - a + 1);
  if (r.size() >= 2 && r.front() == '"' && r.back() == '"') r = r.substr(1, r.size() - 2);
  return r;
}

bool Iguales(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

// Read on every call: the settings file may change while the program runs.
std::string Leer_Ajuste_Actualizaciones(const std::string& clave) {
  std::ifstream fichero(Fichero_Configuracion, std::ios::binary);
  std::string linea;
  bool en_seccion = false;
  while (std::getline(fichero, linea)) {
    const std::string t = Recortar(linea);
    if (!t.empty() && t.front() == '[') {
      const auto fin = t.find(']');
      en_seccion = fin != std::string::npos && Iguales(Recortar(t.substr(1, fin - 1)), "Actualizaciones");
      continue;
    }
    if (!en_seccion) continue;
    const auto igual = t.find('=');
    if (igual == std::string::npos) continue;
    if (Iguales(Recortar(t.substr(0, igual)), clave)) return Recortar(t.substr(igual + 1));
  }
  return "";
}
