#include "Nombres_Hojas_Planes.h"

#include <algorithm>
#include <set>

#include "Textos_Pantalla.h"

namespace {

bool Se_Lee_Igual(const std::string& nombre) {
  return nombre.size() <= Largo_Nombre_Plan && Caracteres_Plan_Admitidos(nombre) && !Nombre_Comparado_Plan(nombre).empty();
}

// The plan's name as near as the import takes it: capitals, accents left off their letters,
// what it would still refuse left out.
std::string Limpio(const std::string& nombre) {
  const QString descompuesto = A_Pantalla(nombre).toUpper().normalized(QString::NormalizationForm_D);
  std::string limpio;
  for (QChar c : descompuesto)
    if (c.unicode() < 0x80 && Caracter_Plan_Admitido(char(c.unicode()))) limpio += char(c.unicode());
  limpio = Sin_Espacios_Extremos(limpio);
  if (limpio.size() > Largo_Nombre_Plan) limpio = Sin_Espacios_Extremos(limpio.substr(0, Largo_Nombre_Plan));
  return limpio;
}

}  // namespace

std::string Sin_Espacios_Extremos(const std::string& texto) {
  const size_t desde = texto.find_first_not_of(' ');
  if (desde == std::string::npos) return {};
  return texto.substr(desde, texto.find_last_not_of(' ') - desde + 1);
}

std::string Nombre_Plan_De_Hoja(const std::string& hoja) { return hoja.substr(0, std::min(hoja.size(), Largo_Nombre_Plan)); }

std::string Nombre_Comparado_Plan(const std::string& nombre) { return Sin_Espacios_Extremos(Nombre_Plan_De_Hoja(nombre)); }

bool Caracter_Plan_Admitido(char c) {
  return c == ' ' || c == '-' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

bool Caracteres_Plan_Admitidos(const std::string& texto) {
  return std::all_of(texto.begin(), texto.end(), Caracter_Plan_Admitido);
}

std::vector<std::string> Nombres_Hojas_Planes(const std::vector<std::string>& banda,
                                              const std::vector<std::string>& otros) {
  std::vector<std::string> hojas(banda.size());
  std::set<std::string> tomadas;
  // Plans that come back as they are keep their names, wherever they stand in the band.
  for (size_t i = 0; i < banda.size(); ++i)
    if (Se_Lee_Igual(banda[i]) && tomadas.insert(Nombre_Comparado_Plan(banda[i])).second) hojas[i] = banda[i];
  // The other band's plans of such names: a sheet named like one would replace it or be skipped
  // when the workbook comes back into this window.
  for (const std::string& p : otros)
    if (Se_Lee_Igual(p)) tomadas.insert(Nombre_Comparado_Plan(p));
  for (size_t i = 0; i < banda.size(); ++i) {
    if (!hojas[i].empty()) continue;
    std::string base = Limpio(banda[i]);
    if (base.empty()) base = "PLAN_" + std::to_string(i + 1);
    std::string nombre = base;
    for (int k = 2; tomadas.count(Nombre_Comparado_Plan(nombre)); ++k) {
      const std::string sufijo = "_" + std::to_string(k);
      nombre = Sin_Espacios_Extremos(base.substr(0, Largo_Nombre_Plan - std::min(sufijo.size(), Largo_Nombre_Plan))) + sufijo;
    }
    tomadas.insert(Nombre_Comparado_Plan(nombre));
    hojas[i] = nombre;
  }
  return hojas;
}
