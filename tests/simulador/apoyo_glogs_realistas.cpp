// Graph logs as a meter takes them on a terrestrial installation: every trace is worked out from
// what the meter measures (levels in dBuV, echoes in dB below the main path, MER in dB,
// constellation cells), then stored as the record layout holds it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "apoyo_glogs.h"

namespace glogs_prueba {

namespace {

// A repeatable noise in [-1, 1] for sample `i` of trace `semilla`.
double Ruido(int semilla, int i) {
  uint32_t x = uint32_t(semilla) * 2654435761u ^ uint32_t(i) * 2246822519u;
  x ^= x >> 15;
  x *= 2246822519u;
  x ^= x >> 13;
  x *= 3266489917u;
  x ^= x >> 16;
  return (x % 20001) / 10000.0 - 1.0;
}

void Poner_U16(uint8_t* p, int v) {
  p[0] = uint8_t(v & 0xFF);
  p[1] = uint8_t((v >> 8) & 0xFF);
}
void Poner_U32(uint8_t* p, uint32_t v) {
  for (int k = 0; k < 4; ++k) p[k] = uint8_t(v >> (8 * k));
}
// A measurement entry: its type byte and its word.
void Entrada(Grafica& g, int i, uint8_t tipo, int palabra) {
  g.medida[size_t(3 * i)] = tipo;
  Poner_U16(&g.medida[size_t(3 * i + 1)], palabra);
}
// A bit error rate as the graph stores it: the exponent in the low byte, the mantissa x 10 in the
// high byte (2.3E-5: 5 and 23).
int Palabra_BER(int mantisa_x10, int exponente) { return mantisa_x10 << 8 | exponente; }

// ---- Terrestrial band ---------------------------------------------------------------------------

struct Canal_Digital {
  double centro, nivel;  // MHz, dBuV in the resolution bandwidth
};
const Canal_Digital Canales_Digitales[] = {{578, 55}, {586, 58}, {610, 60}, {626, 53}};
constexpr double Portadora_Video = 631.25, Portadora_Sonido = 636.75, Subportadora_Color = 635.68;
constexpr double Suelo_Ruido = 34;

// Power sum of two levels in dB.
double Suma(double a, double b) { return 10 * std::log10(std::pow(10, a / 10) + std::pow(10, b / 10)); }

// The level the meter reads at `f` MHz with a 100 kHz filter, one sweep (`semilla`).
double Nivel_Banda(double f, int semilla, int i, double extra_ruido = 0) {
  double nivel = Suelo_Ruido + 1.2 * Ruido(semilla, i) + extra_ruido;
  for (const Canal_Digital& c : Canales_Digitales) {
    const double d = std::abs(f - c.centro);
    if (d < 3.8) nivel = Suma(nivel, c.nivel + 1.5 * Ruido(semilla + 7, i));
    else if (d < 4.3) nivel = Suma(nivel, c.nivel - (d - 3.8) * 60);
  }
  // An analogue channel: the vision carrier, its sidebands, the colour and sound carriers.
  auto pico = [&](double centro, double alto, double ancho) {
    const double d = (f - centro) / ancho;
    return alto - 12 * d * d;
  };
  nivel = Suma(nivel, pico(Portadora_Video, 74, 0.12));
  if (f > Portadora_Video - 0.75 && f < Portadora_Video + 4.8)
    nivel = Suma(nivel, 52 - 3 * (f - Portadora_Video) + 2 * Ruido(semilla + 3, i));
  nivel = Suma(nivel, pico(Subportadora_Color, 54, 0.1));
  nivel = Suma(nivel, pico(Portadora_Sonido, 62, 0.1));
  return nivel;
}

// The 512 samples of a sweep from `inicial` over `span` MHz, stored as the record holds them
// (1/32 dB, less the 320 that reading adds).
std::vector<uint8_t> Traza_Espectro(double inicial, double span, int semilla, double extra_ruido = 0) {
  std::vector<int> m(512);
  for (int i = 0; i < 512; ++i) {
    const double f = inicial + (i - 2) * span / 512;
    m[size_t(i)] = std::clamp(int(std::lround(Nivel_Banda(f, semilla, i, extra_ruido) * 32)) - 320, 0, 4095);
  }
  return Empaquetar(m);
}

// The maximum of `barridos` sweeps.
std::vector<uint8_t> Traza_Maximo(double inicial, double span, int barridos) {
  std::vector<int> m(512, 0);
  for (int b = 0; b < barridos; ++b)
    for (int i = 0; i < 512; ++i) {
      const double f = inicial + (i - 2) * span / 512;
      m[size_t(i)] = std::max(m[size_t(i)], int(std::lround(Nivel_Banda(f, 100 + b, i) * 32)) - 320);
    }
  return Empaquetar(m);
}

// Settings of a spectrum: span in tenths of MHz, RBW in kHz, reference level, scale byte.
void Ajustes_Espectro(Grafica& g, int span, int rbw, int referencia, uint8_t escala) {
  g.ajustes = {};
  Poner_U16(&g.ajustes[0], span);
  Poner_U16(&g.ajustes[2], rbw);
  Poner_U16(&g.ajustes[4], 8000);  // channel width, kHz
  g.ajustes[8] = uint8_t(referencia);
  g.ajustes[9] = escala;
}

// DVB-T measurements of channel 38: CBER 2.3E-5, MER 31.2 dB, power 79.0 dBuV, C/N 28.5 dB.
void Medidas_DVBT(Grafica& g) {
  Entrada(g, 0, 4, Palabra_BER(23, 5));
  Entrada(g, 1, 0x0D, 312);
  Entrada(g, 2, 3, 790);
  Entrada(g, 3, 1, 285);
}

Grafica Base(const std::string& nombre, uint8_t clave, uint8_t clase, uint32_t frecuencia_khz) {
  Grafica g;
  g.nombre = nombre;
  g.clave = clave;
  g.clase = clase;
  g.indicadores = 0x18;  // terrestrial, digital
  g.reservado = {12, 3, 24, 10, 15};  // 12/03/2024 10:15
  g.frecuencia = frecuencia_khz;
  return g;
}

// Kind 3: a trace the graph before it uses (hold, second zoom trace, MER hold).
Grafica Companera(const std::string& nombre, uint8_t clave, std::vector<uint8_t> traza) {
  Grafica g = Base(nombre, clave, 3, 0);
  g.indicadores = 0;
  g.ajustes.fill(0xFF);
  g.traza = std::move(traza);
  return g;
}

// ---- Echoes -------------------------------------------------------------------------------------

struct Trayecto {
  double columna, db;  // column of the trace, dB below the main path
};
// An echo trace: 0 dB at `cero`, 32 steps a dB, the paths over a floor about 23 dB down.
std::vector<uint8_t> Traza_Ecos(int cero, std::initializer_list<Trayecto> trayectos, int semilla) {
  std::vector<int> m(512);
  for (int i = 0; i < 512; ++i) {
    double db = -23 + 0.9 * Ruido(semilla, i);
    for (const Trayecto& t : trayectos) {
      const double d = std::abs(i - t.columna);
      // A path spreads over a few columns, with small side lobes.
      const double lobulo = d < 0.5 ? 0 : d < 1.5 ? -4 : d < 2.5 ? -11 : d < 4.5 ? -19 : -60;
      db = std::max(db, -t.db + lobulo);
    }
    m[size_t(i)] = std::clamp(int(std::lround(cero + db * 32)), 0, 4095);
  }
  return Empaquetar(m);
}

// ---- MER by carrier -----------------------------------------------------------------------------

// 400 used samples of MER in 1/32 dB over the carriers of a channel: about 30 dB, dips where a
// carrier is disturbed; the samples after 400 unused.
std::vector<uint8_t> Traza_MER(int semilla, double rebaja = 0) {
  struct Caida {
    int muestra;
    double db;
  };
  const Caida caidas[] = {{91, 21.8}, {180, 26.5}, {250, 24.9}, {331, 27.2}};
  std::vector<int> m(512, 0);
  for (int i = 0; i < 400; ++i) {
    double mer = 30.3 + 1.1 * Ruido(semilla, i) - rebaja;
    if (i == 294) mer = 34.9 - rebaja;
    for (const Caida& c : caidas) {
      const int d = std::abs(i - c.muestra);
      if (d <= 2) mer = std::min(mer, c.db - rebaja + 2.0 * d);
    }
    m[size_t(i)] = int(std::lround(mer * 32));
  }
  return Empaquetar(m);
}

// ---- Constellation ------------------------------------------------------------------------------

// 192 x 192 cells of a 64-QAM constellation: 8 x 8 clusters around the centre (94, 94), each
// a red core, a yellow ring and blue scattered cells. Four cells a byte, the first in the low bits;
// 36864 cells over twelve traces.
std::vector<std::vector<uint8_t>> Trazas_Constelacion() {
  std::vector<uint8_t> celdas(192 * 192, 0);
  for (int a = 0; a < 8; ++a)
    for (int b = 0; b < 8; ++b) {
      const double cx = 94 + 22 * (a - 3.5), cy = 94 + 22 * (b - 3.5);
      for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx) {
          const int x = int(cx) + dx, y = int(cy) + dy;
          if (x < 0 || y < 0 || x >= 192 || y >= 192) continue;
          const double r = std::sqrt(dx * dx + dy * dy) + 0.8 * Ruido(a * 8 + b, (dy + 6) * 13 + dx + 6);
          uint8_t v = r < 1.6 ? 3 : r < 3.2 ? 2 : r < 5.2 && Ruido(a * 8 + b + 64, (dy + 6) * 13 + dx) > -0.2 ? 1 : 0;
          celdas[size_t(y * 192 + x)] = std::max(celdas[size_t(y * 192 + x)], v);
        }
    }
  std::vector<std::vector<uint8_t>> trazas(12, std::vector<uint8_t>(768, 0));
  for (size_t k = 0; k < celdas.size(); ++k) {
    const size_t byte = k / 4;
    trazas[byte / 768][byte % 768] |= uint8_t(celdas[k] << (2 * (k % 4)));
  }
  return trazas;
}

}  // namespace

std::vector<Grafica> Graficas_Realistas() {
  std::vector<Grafica> v;
  uint8_t clave = 10;

  // The band with two stored markers: 586 and 610 MHz, their levels read from the trace.
  Grafica espectro = Base("ESPECTRO", clave++, 0, 610000);
  Ajustes_Espectro(espectro, 800, 100, 80, 0x2A);
  espectro.traza = Traza_Espectro(570, 80, 1);
  Poner_U32(&espectro.extra[0], 586000);
  Poner_U32(&espectro.extra[4], 610000);
  // The sample a frequency of this sweep falls on (column + 2).
  auto nivel_en = [](double f) { return int(std::lround(Nivel_Banda(f, 1, int(std::lround((f - 570) * 512 / 80 + 2))) * 10)); };
  Entrada(espectro, 0, 0, nivel_en(586));
  Entrada(espectro, 1, 0, nivel_en(610));
  v.push_back(espectro);

  Grafica hold = Base("MAXHOLD", clave++, 1, 610000);
  Ajustes_Espectro(hold, 800, 100, 80, 0x0A);
  hold.traza = Traza_Espectro(570, 80, 2, -1);
  Medidas_DVBT(hold);
  v.push_back(hold);
  v.push_back(Companera("HOLD", clave++, Traza_Maximo(570, 80, 12)));

  Grafica zoom = Base("ZOOM", clave++, 2, 610000);
  Ajustes_Espectro(zoom, 200, 100, 70, 0x0A);
  zoom.extra[12] = 70;  // the lower trace's reference level
  zoom.traza = Traza_Espectro(600, 20, 4);
  Medidas_DVBT(zoom);
  v.push_back(zoom);
  v.push_back(Companera("ZOOM_B", clave++, Traza_Espectro(600, 20, 5, -2)));

  // The analogue channel 41 by its field strength, 65.2 dBuV/m.
  Grafica campo = Base("ESPEC_E", clave++, 10, 634000);
  campo.indicadores = 0x08;
  Ajustes_Espectro(campo, 200, 100, 80, 0x0A);
  campo.traza = Traza_Espectro(624, 20, 6);
  Entrada(campo, 0, 13, 652);
  Entrada(campo, 1, 2, 168);
  Entrada(campo, 2, 1, 472);
  Entrada(campo, 3, 0xFF, 0);
  v.push_back(campo);

  // Echoes in us, range 16 us from -2 us: 28 columns a microsecond, the main path on column 56
  // (column c draws sample c - 1).
  Grafica ecos = Base("ECOS", clave++, 0x80 | 6, 610000);
  ecos.ajustes = {0, 2, 2, 0};
  Poner_U16(&ecos.ajustes[4], 52);   // first echo at 5.2 us
  Poner_U16(&ecos.ajustes[6], 123);  // 12.3 dB below the main path
  Poner_U16(&ecos.ajustes[8], 136);  // its column / 1.48
  Entrada(ecos, 0, 0, Palabra_BER(34, 4));  // CBER 3.4E-4
  Entrada(ecos, 1, 0, 276);                 // MER 27.6 dB
  Poner_U32(&ecos.extra[8], uint32_t(40416800));
  Poner_U32(&ecos.extra[12], uint32_t(-3703800));
  ecos.traza = Traza_Ecos(800, {{55, 0}, {55 + 5.2 * 28, 12.3}, {55 + 9.6 * 28, 18.5}}, 8);
  v.push_back(ecos);

  // The wide layout, range 28 us from -10.5 us: 64 columns for 3.5 us, the main path on 256.
  Grafica ecos9 = Base("ECOS_T2", clave++, 9, 610000);
  ecos9.ajustes = {0, 0, 2, 0};
  Poner_U16(&ecos9.ajustes[4], 31);
  Poner_U16(&ecos9.ajustes[6], 98);
  Poner_U16(&ecos9.ajustes[8], 185);
  Entrada(ecos9, 0, 0, Palabra_BER(41, 5));  // CBER 4.1E-5
  Entrada(ecos9, 1, 0, Palabra_BER(15, 7));  // VBER 1.5E-7
  ecos9.extra[2] = 0;                        // CBER and VBER
  const double columnas_us = 64 / 3.5;
  ecos9.traza = Traza_Ecos(960, {{255, 0}, {255 + 3.1 * columnas_us, 9.8}, {255 - 1.6 * columnas_us, 17.0}}, 9);
  v.push_back(ecos9);

  // MER by carrier over the whole channel (8K mode): RMS 30.4, carrier 2113 at 31.0, lowest
  // 21.8 at carrier 1544, highest 34.9 at carrier 5012.
  auto mer = [&](const std::string& nombre, uint8_t clase, double rebaja) {
    Grafica g = Base(nombre, clave++, clase, 610000);
    g.ajustes = {0, 1};
    Poner_U16(&g.ajustes[2], 3408);
    Poner_U16(&g.ajustes[4], 2113);
    Poner_U16(&g.ajustes[6], 5012);
    Poner_U16(&g.ajustes[8], 1544);
    const int r = int(std::lround(rebaja * 10));
    Entrada(g, 0, 0, 304 - r);
    Entrada(g, 1, 0, 310 - r);
    Entrada(g, 2, 0, 218 - r);
    Entrada(g, 3, 0, 349 - r);
    g.traza = Traza_MER(20 + clase, rebaja);
    return g;
  };
  v.push_back(mer("MER", 7, 0));
  v.push_back(mer("MER_HOLD", 8, 0.6));
  v.push_back(Companera("MER_B", clave++, Traza_MER(30, 1.4)));
  // A DVB-T2 multiplex in 32K mode over the whole channel: RMS 29.6, carrier 20000 at 30.1,
  // lowest 21.0 at carrier 6174, highest 34.1 at carrier 22364.
  Grafica t2 = mer("MER_T2", 7, 0.8);
  t2.ajustes = {0, 5};
  Poner_U16(&t2.ajustes[2], 13632);
  Poner_U16(&t2.ajustes[4], 20000);
  Poner_U16(&t2.ajustes[6], 22364);
  Poner_U16(&t2.ajustes[8], 6174);
  Entrada(t2, 1, 0, 301);
  t2.traza = Traza_MER(40, 0.8);
  v.push_back(t2);

  // Kinds the program does not draw.
  Grafica tipo5 = Base("TIPO5", clave++, 5, 610000);
  tipo5.ajustes = {0x10, 0x00, 3, 1, 2, 3, 4, 5, 6, 7};
  tipo5.traza = Traza_Espectro(570, 80, 11);
  v.push_back(tipo5);
  Grafica tipo12 = Base("TIPO12", clave++, 12, 610000);
  tipo12.traza = Traza_Espectro(570, 80, 12);
  v.push_back(tipo12);

  // The constellation last: its cells run on through the eleven places after it.
  const std::vector<std::vector<uint8_t>> celdas = Trazas_Constelacion();
  Grafica constelacion = Base("CONSTEL", clave++, 4, 610000);
  constelacion.ajustes = {0, 1};  // zoom off, DVB-T
  Entrada(constelacion, 0, 0, Palabra_BER(21, 7));  // VBER 2.1E-7
  Entrada(constelacion, 1, 0, 298);                 // MER 29.8 dB
  constelacion.traza = celdas[0];
  v.push_back(constelacion);
  for (size_t k = 1; k < celdas.size(); ++k) {
    Grafica g = Base("CONST_" + std::to_string(k + 1), clave++, 4, 610000);
    g.ajustes = {0, 1};
    g.traza = celdas[k];
    v.push_back(g);
  }
  return v;
}

std::vector<GLog> GLogs_Realistas() {
  GLog antena{"ANTENA", 0, {}, {}};
  GLog edificio{"EDIFICIO", 0, {}, {}};
  for (const Grafica& g : Graficas_Realistas()) {
    const std::string& n = g.nombre;
    if (n == "ESPECTRO" || n == "MAXHOLD" || n == "HOLD" || n == "ZOOM" || n == "ESPEC_E")
      antena.claves.push_back(g.clave);
    else if (n == "ECOS" || n == "ECOS_T2" || n == "MER" || n == "MER_HOLD" || n == "MER_T2" || n == "TIPO5" ||
             n == "TIPO12" || n == "CONSTEL")
      edificio.claves.push_back(g.clave);
  }
  return {antena, edificio};
}

Grafica Grafica_Realista(const std::string& nombre) {
  for (const Grafica& g : Graficas_Realistas())
    if (g.nombre == nombre) return g;
  throw std::invalid_argument("no realistic graph " + nombre);
}

}  // namespace glogs_prueba
