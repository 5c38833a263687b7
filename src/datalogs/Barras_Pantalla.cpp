// The bar graphs of the meter-screen picture: the analogue level bar, the digital screen's
// ten-segment error-rate or link-margin bar and the optical screen's nine-segment bars. Each works
// from the value text the decoder wrote, so a bar always agrees with the text beside it.
#include <algorithm>

#include "Decodificador_DataLogs.h"
#include "Modelo_Pantalla.h"
#include "Numeros.h"

using namespace Colores_Pantalla;

namespace {

// The verdict's colour: lime, red, yellow; nothing for any other verdict.
std::optional<uint32_t> Color_Veredicto(int estado) {
  switch (estado) {
    case 0: return Lima;
    case 1: return Rojo;
    case 2: return Amarillo;
    default: return std::nullopt;
  }
}

bool Tiene(const std::string& texto, char c) { return texto.find(c) != std::string::npos; }

// A value text in tenths, cut toward zero; 0 for a text that is no number.
int Decimas(const std::string& texto) {
  return static_cast<int>(Texto_A_Escalado_Truncado(texto, 1).value_or(0));
}

// Shows the first `mostrados` of the segments named prefix 1..n and gives them all the colour.
void Segmentos(Panel_Pantalla& p, const std::string& prefijo, int n, int mostrados,
               std::optional<uint32_t> color) {
  for (int k = 1; k <= n; ++k) {
    Elemento& s = p[prefijo + std::to_string(k)];
    s.Visible = k <= mostrados;
    if (color) s.Relleno = *color;
  }
}

// The error-rate score of a text d.dE-x: about nine points per decade, more for a lower rate.
int Puntos_BER(const std::string& s) {
  if (s == "Unlock") return 0;
  if (Tiene(s, '>')) return 1;
  if (Tiene(s, '<')) return 100;
  const size_t guion = s.find('-');
  const int e = guion != std::string::npos && guion + 1 < s.size() && s[guion + 1] >= '0' &&
                        s[guion + 1] <= '9'
                    ? s[guion + 1] - '0'
                    : 0;
  const int m = Decimas(s.substr(0, 3));  // the mantissa in tenths
  if (m == 0 && e == 0) return 0;
  return m >= 100 ? 9 * e - 10 : 9 * e - m / 10 + 1;
}

}  // namespace

void Modelo_Pantalla::Barra_Analogica(int estado, int nivel) {
  Elemento& barra = Panel_Imagen_Analogico["BarraMedida_A"];
  if (const auto color = Color_Veredicto(estado)) barra.Relleno = *color;
  // 130.0 dBuV fills the frame; a level below 0 dBuV leaves a width below zero: no bar.
  barra.Width = nivel * 281 / 1300;
}

void Modelo_Pantalla::Barra_Digital(int estado, int tipo) {
  Panel_Pantalla& d = Panel_Imagen_Digital;
  const std::string& s = D.Textos_Medida[1];
  int q = 0;
  std::string segmentos;
  switch (tipo) {
    case 1: case 2: case 3: case 14: case 15: case 20: case 27: {
      d["Panel_BarraLKM"].Visible = false;
      segmentos = "B";
      q = Puntos_BER(s);
      if (tipo == 2) {  // cable: its own range of rates
        if (q != 0) q = q <= 26 ? 1 : q - 16;
        q = q * 100 / 46;
      } else {
        if (q != 0) q = q <= 10 ? 1 : q - 10;
        q = q * 25 / 11;
      }
      break;
    }
    case 7: case 12: case 13: case 18: case 19: case 28: {
      d["Panel_BarraLKM"].Visible = true;
      segmentos = "L";
      // The link margin's range in tenths of dB.
      const int bajo = tipo == 13 ? 150 : tipo == 12 ? 50 : tipo == 7 ? -10 : -50;
      const int alto = tipo == 13 ? 400 : tipo == 12 ? 220 : tipo == 7 ? 100 : 300;
      if (s == "Unlock") {
        q = 0;
      } else if (Tiene(s, '<')) {
        q = 1;
      } else if (Tiene(s, '>')) {
        q = 100;
      } else {
        const int l = Decimas(s);
        q = l == 0 ? 0 : l <= bajo ? 1 : l > alto ? 100 : (l - bajo) * 100 / (alto - bajo);
      }
      break;
    }
    default: return;
  }
  Segmentos(d, segmentos, 10, q == 0 ? 0 : std::min(10, q / 10 + 1), Color_Veredicto(estado));
}

void Modelo_Pantalla::Barra_AttOptica(int estado, int, int onda) {
  if (onda < 0 || onda > 2) return;
  const std::string& s = D.Textos_Medida[1];
  int p = 0;
  std::optional<uint32_t> color;
  if (s == "---" || Tiene(s, '>')) {
    p = 90, color = Rojo;
  } else if (Tiene(s, '<')) {
    p = 0, color = Lima;
  } else if (Decimas(s) >= 60) {
    p = 90, color = Rojo;
  } else {
    p = Decimas(s) * 90 / 60;
    color = Color_Veredicto(estado);
  }
  const int b = 91 - p;
  Segmentos(Panel_Imagen_AttOptica, "A" + std::to_string(onda) + "_", 9,
            b <= 0 ? 0 : std::min(9, b / 10 + 1), color);
}
