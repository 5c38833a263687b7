// The attenuation and tilt charts of the meter-screen picture, and the clicks that select a point.
// The attenuation chart is drawn point by point as the values are placed; the tilt chart whole at
// once, with a deviation colour for every pilot and the line through the two compared pilots.
// Counts and indices read from a channel are held to the ten columns the chart has.
#include <algorithm>
#include <cmath>

#include "Decodificador_DataLogs.h"
#include "Estructurasdatos.h"
#include "Globales.h"
#include "Modelo_Pantalla.h"
#include "Numeros.h"
#include "Tablas_DataLogs.h"
#include "Textos_DataLogs.h"

using namespace Colores_Pantalla;
namespace E = Escala_Grafica;

namespace {

// The chart's elements are named by one digit, C0 to C9, F0 to F9, Flecha0 to Flecha9 and Audio0
// to Audio9; Pulsar reads that digit back.
constexpr int Columnas = 10;
constexpr int Max_Puntos_Linea = 420;  // dot names "punto0" .. "punto419"

std::string N(const char* prefijo, int k) { return prefijo + std::to_string(k); }

// Indice_Unidades outside 0 to 2 gives offset 0 and the name of unit 0.
double Offset_Unidad() {
  return Indice_Unidades >= 0 && Indice_Unidades < 3 ? Offset_Unidades[Indice_Unidades] : 0.0;
}
std::string Nombre_Unidad() {
  return std::string(Nombres_Unidades[Indice_Unidades >= 0 && Indice_Unidades < 3 ? Indice_Unidades : 0]);
}

// A scale label: the integer, with "+" above 0.
std::string Etiqueta(int valor) { return (valor > 0 ? "+" : "") + std::to_string(valor); }

// The integer written in a scale label.
int Valor_Etiqueta(const std::string& texto) { return Texto_A_Entero(texto).value_or(0); }

// The point count is byte 0 of the parameters, at most ten.
int Puntos(const std::array<uint8_t, 12>& P) { return std::min<int>(P[0], Columnas); }

}  // namespace

void Modelo_Pantalla::Ocultar_Flechas() {
  for (int k = 0; k < Columnas; ++k) Panel_Imagen_AtenuacionRF[N("Flecha", k)].Visible = false;
}

void Modelo_Pantalla::Quitar_Linea() {
  // Removes every possible dot name, whether or not a line was drawn.
  for (int x = 0; x < Max_Puntos_Linea; ++x) Panel_Imagen_AtenuacionRF.Quitar(N("punto", x));
}

// C0 keeps its place; each next column sits one step to the right of the one before, and each
// frequency label 10 pixels left of its column. With C0 at 30 and a step of 40, C1 is at 70 and F1
// at 60.
void Modelo_Pantalla::Colocar_Columnas(int puntos) {
  Panel_Pantalla& g = Panel_Imagen_AtenuacionRF;
  const int paso = Separacion_Columnas(puntos);
  for (int k = 1; k < Columnas; ++k) g[N("C", k)].Left = g[N("C", k - 1)].Left + paso;
  for (int k = 0; k < Columnas; ++k) g[N("F", k)].Left = g[N("C", k)].Left - 10;
}

// Puts the zero axis on the row of the label that reads exactly "0"; with none, it is hidden or
// placed by the division count below.
void Modelo_Pantalla::Linea_Cero(int d, bool ocultar_sin_cero) {
  Panel_Pantalla& g = Panel_Imagen_AtenuacionRF;
  Elemento& eje = g["EjeX"];
  for (int k = 0; k <= 6; ++k) {
    if (g[N("A", k)].Caption == "0") {
      eje.Top = g[N("V", k)].Top;
      eje.Visible = true;
      return;
    }
  }
  if (ocultar_sin_cero) {
    eje.Visible = false;
    return;
  }
  // Where 0 would lie below the scale's bottom label, in whole divisions.
  eje.Top = g["V0"].Top + Valor_Etiqueta(g["A0"].Caption) / d * E::Division;
  eje.Visible = true;
}

// The yellow marker is aligned with the element's left side, 10 pixels above its top.
void Modelo_Pantalla::Marcador_Sobre(const Elemento& e) {
  Elemento& marcador = Panel_Imagen_AtenuacionRF["FlechaAmarilla"];
  marcador.Left = e.Left;
  marcador.Top = e.Top - marcador.Height - 10;
}

// ---- Attenuation --------------------------------------------------------------------------------

void Modelo_Pantalla::Grafica_Atenuacion(int i) {
  // Called for each point i. It rebuilds the scale, fills column i, then reselects point 0. Only i
  // == 0 hides the arrows left by an earlier chart, so arrows set for other points stay.
  Panel_Pantalla& g = Panel_Imagen_AtenuacionRF;
  const std::array<uint8_t, 12>& P = D.Parametros_Canal;
  g["Label_EjeY"].Caption = "At.(dB)";
  g["Label_Titulo"].Caption = Vocabulario_DataLogs.Nombre_Tipo(23);
  g["Label_Valor"].Visible = false;
  g["Label_MaxMin"].Visible = false;
  g["Label_Titulo"].Color_Fuente = g["Label_Valor"].Color_Fuente = Blanco;
  const int d = Division_Escala(P[3]);
  // Dots a tilt chart left.
  Quitar_Linea();
  for (int k = 0; k < Columnas; ++k) {
    Elemento& s = g[N("Audio", k)];
    s.Visible = false;
    s.Borde = Negro;
    g[N("C", k)].Width = 20;
    g[N("C", k)].Borde = Negro;
  }
  if (i == 0) Ocultar_Flechas();
  const int K = P[0];

  // Bit 0x80 of byte 1 marks an automatic reference, taken from D.Referencia_Auto; otherwise byte
  // 1 is the reference. A6 reads T and each lower label d less: T 10 and d 5 give A0 "-20" up to
  // A6 "+10", with A4 "0" carrying the axis.
  const bool automatica = (P[1] & 0x80) != 0;
  const int T = automatica ? D.Referencia_Auto : P[1];
  g["Label_Auto"].Visible = automatica;
  for (int k = 0; k <= 6; ++k) g[N("A", k)].Caption = Etiqueta(T - (6 - k) * d);
  Linea_Cero(d, false);
  const int Z = g["EjeX"].Top;
  Colocar_Columnas(K);
  if (i < 0 || i >= Columnas) return;  // the chart has ten columns

  // Column i. Attenuations in tenths of dB, so the heights are cut as the texts read.
  const std::string& texto = D.Textos_Medida[1];
  Valor_Puntos[i] = texto;
  const std::string& nombre = D.Textos_Medida[0];
  const size_t punto = nombre.find('.');
  // The frequency label is the part of the name before the first point; a name without a point
  // leaves it empty.
  g[N("F", i)].Caption = punto == std::string::npos ? std::string() : nombre.substr(0, punto);
  const int a = static_cast<int>(Texto_A_Escalado_Truncado(texto, 1).value_or(0));
  Elemento& c = g[N("C", i)];
  // Column 1 counts the bounds themselves as beyond them.
  const bool uno = i == 1;
  auto mas = [uno](int v, int limite) { return uno ? v >= limite : v > limite; };
  // Thresholds are in tenths of dB: above 150 red, above 50 yellow, above -50 green, above -150
  // yellow, otherwise red. In column 1 the comparisons include the bound, so a = 50 is yellow
  // there and green elsewhere.
  c.Relleno = mas(a, 150) ? Rojo : mas(a, 50) ? Amarillo : mas(a, -50) ? Verde : mas(a, -150) ? Amarillo : Rojo;
  const bool relativa = P[2] != 0;
  if (relativa) {
    // A relative chart measures from the zero axis: a negative h hangs below the axis and a
    // positive one stands on it.
    const int h = a * E::Division / (10 * d);
    c.Height = std::abs(h);
    c.Top = h < 0 ? Z : Z - h;
  } else {
    // An absolute chart measures from the scale's bottom label, T - 6d, in tenths, 240 pixels to
    // six divisions. With T 100, d 10 and a 700: (700 - 400) * 240 / 600 = 120 pixels, half the
    // scale.
    const int h = (a - (T - 6 * d) * 10) * 240 / (60 * d);
    c.Height = h;
    c.Top = E::Base - h;
  }
  // The first five columns always show: a tilt of fewer pilots may have hidden them.
  for (int k = 0; k < Columnas; ++k) g[N("C", k)].Visible = g[N("F", k)].Visible = k < 5 || K > k;
  // Beyond the scale a column gets a fixed height and an arrow: image 0 below the bottom, image 1
  // above the top label.
  if (!relativa && (c.Height < 0 || c.Top < g["V6"].Top)) {
    Elemento& flecha = g[N("Flecha", i)];
    if (c.Height < 0) {
      c.Height = E::Alto_Abajo;
      flecha.Imagen = 0;
    } else {
      c.Height = E::Alto_Arriba;
      flecha.Imagen = 1;
    }
    c.Top = E::Base - c.Height;
    flecha.Left = c.Left;
    flecha.Top = c.Top;
    flecha.Visible = true;
  }

  // Point 0 is selected.
  Marcador_Sobre(g["C0"]);
  g["C0"].Borde = Blanco;
  // The selected point's frequency shows as the label followed by ".000 MHz".
  g["Label_frec"].Caption = g["F0"].Caption + ".000 MHz";
  g["att"].Caption = Valor_Puntos[0] + " dB";
  g["Nombre_att"].Caption = Vocabulario_DataLogs.Nombre_Tipo(23);
}

// ---- Tilt ---------------------------------------------------------------------------------------

void Modelo_Pantalla::Grafica_Tilt() {
  // Levels are stored in tenths of dBuV; the unit offset changes only the labels and readouts, not
  // the heights.
  Panel_Pantalla& g = Panel_Imagen_AtenuacionRF;
  const std::array<uint8_t, 12>& P = D.Parametros_Canal;
  const int K = Puntos(P);
  const int d = Division_Escala(P[2]);
  const double o = Offset_Unidad();
  const std::string unidad = Nombre_Unidad();
  Pilotos = {D.Frecuencia_Puntos, D.Nivel_Puntos, D.Tipo_Puntos, D.Nombre_Puntos};
  // Levels as stored, in tenths of dBuV.
  auto nivel = [&](int k) { return Pilotos.Nivel[k]; };

  g["Label_MaxMin"].Visible = true;
  g["Label_Auto"].Visible = false;
  g["Label_Titulo"].Color_Fuente = g["Label_Valor"].Color_Fuente = Color_Medida;
  g["Label_EjeY"].Caption = Textos_DataLogs.Texto_Nivel + "(" + unidad + ")";
  g["Label_Titulo"].Caption = Vocabulario_DataLogs.Nombre_Tipo(26);
  g["Label_Valor"].Caption = D.Textos_Medida[1] + " dB";
  g["Label_Valor"].Visible = true;

  int T = P[1];
  // The nearest step is found by truncating division: a highest pilot of 812 gives |-12 / 10| = 1
  // at 80 and 8 at 90, so 80. At 850 both 80 and 90 give 5, and the strict comparison keeps 80.
  if (P[1] & 0x80) {
    // The step of ten from 60 to 110 nearest the highest pilot (a tie keeps the lower one).
    int mayor = -1000;  // tenths; a word above 32768 is a negative level here
    for (int k = 0; k < K; ++k) mayor = std::max(mayor, nivel(k) > 32768 ? nivel(k) - 65536 : nivel(k));
    int mejor = 100;
    for (int r = 60; r <= 110; r += 10) {
      const int distancia = std::abs((r * 10 - mayor) / 10);
      if (distancia < mejor) {
        mejor = distancia;
        D.Referencia_Auto = r;
      }
    }
    T = D.Referencia_Auto;
    g["Label_Auto"].Visible = true;
  }
  for (int k = 0; k <= 6; ++k)
    g[N("A", k)].Caption = Etiqueta(static_cast<int>(T - (6 - k) * d - o));
  // Unlike the attenuation chart, the axis is hidden when no label reads 0.
  Linea_Cero(d, true);
  Colocar_Columnas(K);
  for (int k = 0; k < Columnas; ++k) {
    Elemento& s = g[N("Audio", k)];
    s.Visible = false;
    s.Borde = Negro;
    g[N("Flecha", k)].Visible = false;
    g[N("C", k)].Width = 20;
    g[N("C", k)].Borde = Negro;
  }

  const int B = T - 6 * d;
  for (int k = 0; k < K; ++k) {
    Elemento& c = g[N("C", k)];
    Elemento& f = g[N("F", k)];
    f.Caption = Pilotos.Nombre[k];
    // Same height rule as the absolute attenuation chart, from the bottom label B in tenths.
    const int h = (nivel(k) - B * 10) * 240 / (60 * d);
    c.Height = h;
    c.Top = E::Base - h;
    if (h < 0 || c.Top < g["V6"].Top) {
      Elemento& flecha = g[N("Flecha", k)];
      c.Height = h < 0 ? E::Alto_Abajo : E::Alto_Arriba;
      flecha.Imagen = h < 0 ? 0 : 1;
      c.Top = E::Base - c.Height;
      flecha.Left = c.Left;
      flecha.Top = c.Top;
      flecha.Visible = true;
    }
    c.Visible = f.Visible = true;
    const int clase = Pilotos.Tipo[k];
    // Type 2 pilots keep the full width. Types 0 and 1 get a narrow column and a sound-carrier
    // column 2 pixels to its right at 70% of its height. Other types keep the width set above.
    if (clase == 2) {
      c.Width = 20;
    } else if (clase == 0 || clase == 1) {
      // An analogue pilot: a narrow column with its sound carrier beside it.
      c.Width = 10;
      Elemento& s = g[N("Audio", k)];
      s.Width = 8;
      s.Left = c.Left + c.Width + 2;
      s.Height = c.Height * 7 / 10;
      s.Top = E::Base - s.Height;
      s.Visible = true;
    }
  }

  // Pilot 0 is selected.
  Marcador_Sobre(g["C0"]);
  g["C0"].Borde = Blanco;
  g["Label_frec"].Caption = Formatear_Real(Pilotos.Frecuencia[0] * 0.001, 3) + " MHz";
  g["att"].Caption = Formatear_Real(nivel(0) * 0.1 - o, 1) + " " + unidad;
  if (Pilotos.Tipo[0] == 0 || Pilotos.Tipo[0] == 1)
    g["Nombre_att"].Caption = Textos_DataLogs.Texto_Nivel;
  else if (Pilotos.Tipo[0] == 2)
    g["Nombre_att"].Caption = Textos_DataLogs.Texto_Potencia;

  // Deviation from the straight line through the first and last pilots, in single precision.
  // Pilots of one frequency give no line: every column is then green.
  const bool con_pendiente = K > 0 && Pilotos.Frecuencia[K - 1] != Pilotos.Frecuencia[0];
  if (K > 0) {
    const float f0 = static_cast<float>(Pilotos.Frecuencia[0]);
    const float l0 = static_cast<float>(nivel(0) * 0.1);
    const float fL = static_cast<float>(Pilotos.Frecuencia[K - 1]);
    const float lL = static_cast<float>(nivel(K - 1) * 0.1);
    const float s = con_pendiente ? (lL - l0) / (fL - f0) : 0.0f;
    for (int k = 0; k < K; ++k) {
      uint32_t color = Verde;
      if (con_pendiente) {
        const float esperado = (static_cast<float>(Pilotos.Frecuencia[k]) - f0) * s + l0;
        // The deviation is truncated to whole dB: 3 or less is green, 4 to 6 yellow, above 6 red,
        // so 3.9 dB still shows green.
        const int desvio = std::abs(static_cast<int>(esperado - static_cast<float>(nivel(k) * 0.1)));
        color = desvio <= 3 ? Verde : desvio <= 6 ? Amarillo : Rojo;
      }
      g[N("C", k)].Relleno = color;
      if (g[N("Audio", k)].Visible) g[N("Audio", k)].Relleno = color;
    }
  }
  // Columns past the pilot count are hidden.
  for (int k = K; k < Columnas; ++k) g[N("C", k)].Visible = g[N("F", k)].Visible = false;

  // The line between the two compared pilots, a dot every two pixels.
  Quitar_Linea();
  // Drawn only when both compared pilots are below the count. The y values are flipped to run
  // upward from the panel's bottom for the slope, then flipped back; a dot falls every 2 pixels
  // from x1 up to x2, and none when x2 is not right of x1.
  if (con_pendiente && D.Piloto_1 < K && D.Piloto_2 < K) {
    const Elemento& p = g[N("C", D.Piloto_1)];
    const Elemento& q = g[N("C", D.Piloto_2)];
    const int x1 = p.Left + 10, x2 = q.Left + 10;
    const int y1 = g.Height - p.Top, y2 = g.Height - q.Top;
    const float m = x2 != x1 ? static_cast<float>(y2 - y1) / static_cast<float>(x2 - x1) : 0.0f;
    // x stays under Max_Puntos_Linea so every dot name is one Quitar_Linea removes.
    for (int x = x1; x < x2 && x < Max_Puntos_Linea; x += 2) {
      Elemento dot;
      dot.Nombre = N("punto", x);
      dot.Clase = Clase_Elemento::Forma;
      dot.Left = x;
      dot.Top = static_cast<int>(g.Height - (static_cast<float>(x - x1) * m + static_cast<float>(y1)));
      dot.Width = dot.Height = 2;
      dot.Relleno = dot.Borde = Color_Medida;
      g.Anadir(dot);
    }
  }

  if (K > 0) {
    // Highest and lowest come from the stored levels as they are, each less the unit offset in the
    // caption.
    int alto = nivel(0), bajo = nivel(0);
    for (int k = 1; k < K; ++k) {
      alto = std::max(alto, nivel(k));
      bajo = std::min(bajo, nivel(k));
    }
    g["Label_MaxMin"].Caption = "Max   " + Formatear_Real(alto * 0.1 - o, 1) + " " + unidad +
                                "       Min   " + Formatear_Real(bajo * 0.1 - o, 1) + " " + unidad;
  }
}

// ---- Clicks -------------------------------------------------------------------------------------

void Modelo_Pantalla::Textos_Seleccion(int p) {
  // A tilt chart is recognised by Label_Valor being visible, which Grafica_Tilt sets and
  // Grafica_Atenuacion clears.
  Panel_Pantalla& g = Panel_Imagen_AtenuacionRF;
  const std::string& etiqueta = g[N("F", p)].Caption;
  if (g["Label_Valor"].Visible) {  // a tilt chart
    if (Pilotos.Tipo[p] == 0 || Pilotos.Tipo[p] == 1)
      g["Nombre_att"].Caption = Textos_DataLogs.Texto_Nivel;
    else if (Pilotos.Tipo[p] == 2)
      g["Nombre_att"].Caption = Textos_DataLogs.Texto_Potencia;
    g["Label_frec"].Caption = Formatear_Real(Pilotos.Frecuencia[p] * 0.001, 3) + " MHz";
    g["Nombre_frec"].Caption = Textos_DataLogs.Texto_Frec + "(CH" + etiqueta + ")";
    g["att"].Caption = Formatear_Real(Pilotos.Nivel[p] * 0.1 - Offset_Unidad(), 1) + " " + Nombre_Unidad();
  } else {
    g["Nombre_frec"].Caption = Textos_DataLogs.Texto_Frec;
    g["Label_frec"].Caption = etiqueta + ".000 MHz";
    g["att"].Caption = Valor_Puntos[p] + " dB";
  }
}

// Out-of-range points are ignored. Every column and sound carrier gets a black border, then the
// chosen one white.
void Modelo_Pantalla::C0MouseDown(int p) {
  if (p < 0 || p >= Columnas) return;
  Panel_Pantalla& g = Panel_Imagen_AtenuacionRF;
  for (int k = 0; k < Columnas; ++k) g[N("C", k)].Borde = g[N("Audio", k)].Borde = Negro;
  g[N("C", p)].Borde = g[N("Audio", p)].Borde = Blanco;
  Marcador_Sobre(g[N("C", p)]);
  Textos_Seleccion(p);
}

// An arrow click puts the marker over the arrow and leaves every column border black, with none
// white.
void Modelo_Pantalla::Flecha0MouseDown(int p) {
  if (p < 0 || p >= Columnas) return;
  Panel_Pantalla& g = Panel_Imagen_AtenuacionRF;
  for (int k = 0; k < Columnas; ++k) g[N("C", k)].Borde = Negro;
  Marcador_Sobre(g[N("Flecha", p)]);
  Textos_Seleccion(p);
}

// Searches from the last element added back, so of overlapping elements the later one is taken;
// edges use half-open ranges. Hits on elements not named C or Flecha plus one digit are passed
// over, and none found gives nullopt.
std::optional<Modelo_Pantalla::Pulsacion> Modelo_Pantalla::Pulsar(int x, int y) const {
  const Panel_Pantalla& g = Panel_Imagen_AtenuacionRF;
  const std::vector<Elemento>& todos = g.Elementos();
  for (auto e = todos.rbegin(); e != todos.rend(); ++e) {
    if (!g.Se_Ve(*e) || x < e->Left || x >= e->Left + e->Width || y < e->Top ||
        y >= e->Top + e->Height)
      continue;
    const std::string& n = e->Nombre;
    if (n.size() == 2 && n[0] == 'C' && n[1] >= '0' && n[1] <= '9') return Pulsacion{false, n[1] - '0'};
    if (n.size() == 7 && n.rfind("Flecha", 0) == 0 && n[6] >= '0' && n[6] <= '9')
      return Pulsacion{true, n[6] - '0'};
  }
  return std::nullopt;
}
