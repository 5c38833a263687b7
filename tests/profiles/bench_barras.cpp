// Loading the threshold bars of the European editor: the 36 bars of each of the four profiles
// read from their edits' texts (levels in dBm, the unit that costs most) into their records, with
// the zones worked out, as a change of level unit or a profile download does. Target: well under
// 10 ms for the four profiles; exits 1 when it is missed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Entrada_Barras.h"
#include "Estructurasdatos.h"

namespace {

struct Barra {
  Clase_Barra clase;
  int32_t minimo, maximo;
};

// The European editor's bars with their ranges.
const std::vector<Barra>& Barras() {
  using C = Clase_Barra;
  static const std::vector<Barra> b = [] {
    std::vector<Barra> v;
    for (auto [min, max] : {std::pair{10, 520}, {10, 520}, {0, 540}, {0, 540}}) v.push_back({C::Tres, min, max});
    v.push_back({C::Tres_HUM, 100, 1000});
    for (auto [min, max] : {std::pair{10, 300}, {10, 520}, {160, 350}, {10, 520}, {180, 400}, {10, 300},
                            {50, 200}, {10, 300}, {30, 200}, {-10, 100}, {10, 520}, {160, 350}, {-50, 300}})
      v.push_back({C::Tres, min, max});
    v.push_back({C::Cinco_Nivel, -200, 1300});
    v.push_back({C::Cinco_Relacion, 10, 300});
    for (int i = 0; i < 7; ++i) v.push_back({C::Cinco_Nivel, -200, 1300});
    for (auto [min, max] : {std::pair{610, 299}, {810, 310}, {810, 299}, {610, 210}, {810, 310}, {610, 210},
                            {810, 299}, {610, 299}, {810, 299}})
      v.push_back({C::Tres_BER, min, max});
    return v;
  }();
  return b;
}

// The texts of one bar's edits, in marker order.
std::vector<std::string> Textos(Clase_Barra clase) {
  switch (clase) {
    case Clase_Barra::Cinco_Nivel: return {"-28.8", "-33.8", "-51.8", "-61.8"};
    case Clase_Barra::Cinco_Relacion: return {"20.0", "18.0", "12.0", "10.0"};
    case Clase_Barra::Tres_HUM: return {"2.0", "5.0"};
    case Clase_Barra::Tres_BER: return {"5.0E-4", "5.0E-3"};
    default: return {"43.0", "35.0"};
  }
}

}  // namespace

int main() {
  const double offset = Offset_Unidades[2];
  std::vector<std::vector<std::string>> textos;
  for (const Barra& b : Barras()) textos.push_back(Textos(b.clase));
  std::vector<Tipo_Barra_Tres> tres(Barras().size() * 4);
  std::vector<Tipo_Barra_Cinco> cinco(Barras().size() * 4);
  int dibujadas = 0;

  auto cargar = [&] {
    for (int p = 0; p < 4; ++p)
      for (size_t i = 0; i < Barras().size(); ++i) {
        const Barra& b = Barras()[i];
        std::vector<int32_t> v;
        for (const std::string& t : textos[i]) v.push_back(Valor_Carga(b.clase, t, offset).value_or(0));
        const size_t n = p * Barras().size() + i;
        if (Es_Cinco(b.clase)) {
          Cargar_Barra_Cinco(cinco[n], v[0], v[1], v[2], v[3], b.minimo, b.maximo);
          for (const Zona_Barra& z : Zonas_Barra(cinco[n])) dibujadas += Se_Dibuja(z.Area);
        } else {
          Cargar_Barra(tres[n], b.clase, v[0], v[1], b.minimo, b.maximo);
          for (const Zona_Barra& z : Zonas_Barra(tres[n], b.clase)) dibujadas += Se_Dibuja(z.Area);
        }
      }
  };

  constexpr int Vueltas = 201;
  std::vector<double> ms;
  for (int i = 0; i < Vueltas; ++i) {
    auto inicio = std::chrono::steady_clock::now();
    cargar();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
  }
  std::sort(ms.begin(), ms.end());
  const double mediana = ms[ms.size() / 2], peor = ms.back();
  std::printf("%zu bars x 4 profiles loaded from their texts: %.3f ms median, %.3f ms worst (target well under 10 ms)\n",
              Barras().size(), mediana, peor);
  std::printf("(%d zones drawn)\n", dibujadas / Vueltas);
  return mediana < 10 ? 0 : 1;
}
