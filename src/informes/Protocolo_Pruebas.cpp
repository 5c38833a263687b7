#include "Protocolo_Pruebas.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "Escape_XML.h"
#include "GuardaLinea.h"

namespace {

const char* const Grupo_Analogico = "Televisi\xF3n Anal\xF3gica";
const char* const Grupo_Digital = "Digital";
const char* const Cierre = "/>";
const char* const Cierre_Blanco = " />";

constexpr size_t Max_Analogicos = 5;   // analogue channels of a form (two rows each)
constexpr size_t Max_Digitales = 11;   // digital rows of a form
constexpr int Ramales_Formulario = 5;  // branches the forms are laid out for

enum class Forma { Plano, Envuelto };

// One slot line: its name, and its value when it has one.
struct Ranura {
  std::string nombre;
  bool con_valor = false;
  std::string valor{};
  Forma forma = Forma::Plano;
};

// A family of slots: every slot written once, in order, the empty ones in the family's form.
struct Familia {
  const char* vacia = Cierre;
  std::vector<Ranura> ranuras;
};

std::vector<int> Serie(int desde, int hasta) {
  std::vector<int> s;
  for (int i = desde; i <= hasta; ++i) s.push_back(i);
  return s;
}
std::vector<int> Unir(std::initializer_list<std::vector<int>> partes) {
  std::vector<int> s;
  for (const std::vector<int>& p : partes) s.insert(s.end(), p.begin(), p.end());
  return s;
}
std::vector<size_t> Primeras(size_t cuenta, size_t paso = 1, size_t desde = 0) {
  std::vector<size_t> filas;
  for (size_t k = 0; k < cuenta; ++k) filas.push_back(desde + k * paso);
  return filas;
}

std::string Etiqueta_Ramal(int b) { return b == 5 ? "N" : std::to_string(b); }
int Ramales_Hasta(const Datos_Certificacion& d) { return std::max(d.Num_Ramales, Ramales_Formulario); }

// The slots of a family, the k-th showing cell (filas[k], columna) of the table while there are
// rows, every other one empty. Names are prefijo + slot number + sufijo.
void Columna(Familia& f, const std::string& prefijo, const std::vector<int>& ranuras,
             const Tabla_Filas& tabla, const std::vector<size_t>& filas, size_t columna, Forma forma,
             const std::string& sufijo = "") {
  for (size_t k = 0; k < ranuras.size(); ++k) {
    Ranura r{prefijo + std::to_string(ranuras[k]) + sufijo};
    if (k < filas.size()) {
      r.con_valor = true;
      r.valor = Celda(tabla, filas[k], columna);
      r.forma = forma;
    }
    f.ranuras.push_back(std::move(r));
  }
}

void Vacias(Familia& f, const std::string& prefijo, const std::vector<int>& ranuras,
            const std::string& sufijo = "") {
  Columna(f, prefijo, ranuras, {}, {}, 0, Forma::Plano, sufijo);
}

// Where a BER family puts a branch's row: the slot number, the branch (from 1) and the row.
struct Lugar_BER {
  int ranura, ramal;
  size_t fila;
};

// The two families of a BER table's column b for branch b: the bases (plain) and the exponents
// (wrapped), one slot per place, in the places' order. A place holds a value when its branch is
// at most R and its row below `filas`.
void Familias_BER(std::vector<Familia>& f, const std::string& base, const std::string& exponente,
                  const char* vacia_base, const std::vector<Lugar_BER>& lugares, const Tabla_Filas& tabla,
                  size_t filas, int R, bool cero_en_blanco) {
  for (const bool es_base : {true, false}) {
    Familia familia;
    familia.vacia = es_base ? vacia_base : Cierre;
    for (const Lugar_BER& l : lugares) {
      Ranura r{(es_base ? base : exponente) + std::to_string(l.ranura)};
      if (l.ramal <= R && l.fila < filas) {
        const Partes_BER p = Separar_BER(Celda(tabla, l.fila, size_t(l.ramal)), cero_en_blanco);
        r.con_valor = true;
        r.valor = es_base ? p.Base : p.Exponente;
        r.forma = es_base ? Forma::Plano : Forma::Envuelto;
      }
      familia.ranuras.push_back(std::move(r));
    }
    f.push_back(std::move(familia));
  }
}

void Escribir(const std::string& raiz, const std::vector<Familia>& familias, std::ostream& fichero,
              int tabuladores_cierre = 0) {
  GuardaLinea("<" + raiz + ">", fichero, 0);
  for (const Familia& f : familias)
    for (const Ranura& r : f.ranuras) {
      std::string linea;
      if (!r.con_valor)
        linea = "<" + r.nombre + f.vacia;
      else if (r.forma == Forma::Plano)
        linea = "<" + r.nombre + ">" + Texto_XML(r.valor) + "</" + r.nombre + ">";
      else
        linea = "<" + r.nombre + ">" + CDATA_XML(r.valor) + "</" + r.nombre + ">";
      GuardaLinea(linea, fichero, 1);
    }
  GuardaLinea("</" + raiz + ">", fichero, tabuladores_cierre);
}

// ---- The rows the forms take ------------------------------------------------------------------

// Rows of a table that holds two rows per analogue channel: the channels' first rows and all
// their rows, at most five channels; an odd row left over does not count.
struct Filas_Analogicas {
  std::vector<size_t> canales, filas;
};
Filas_Analogicas Analogicas(size_t filas, size_t desde = 0) {
  const size_t canales = std::min(filas / 2, Max_Analogicos);
  return {Primeras(canales, 2, desde), Primeras(2 * canales, 1, desde)};
}

// The analogue and digital groups of Tabla_Tomas, told by the label in column 0: a group is its
// labelled row and the rows right after it labelled " ". The analogue group counts only when it
// is the first row.
struct Grupos_Tomas {
  Filas_Analogicas analogicas;
  std::vector<size_t> digitales;
};
size_t Filas_Grupo(const Tabla_Filas& t, size_t inicio) {
  size_t fin = inicio + 1;
  while (fin < t.size() && Celda(t, fin, 0) == " ") ++fin;
  return fin - inicio;
}
Grupos_Tomas Grupos(const Tabla_Filas& t) {
  Grupos_Tomas g;
  if (!t.empty() && Celda(t, 0, 0) == Grupo_Analogico) g.analogicas = Analogicas(Filas_Grupo(t, 0));
  const int digital = Primera_Fila(t, 0, Grupo_Digital);
  if (digital >= 0)
    g.digitales = Primeras(std::min(Filas_Grupo(t, size_t(digital)), Max_Digitales), 1, size_t(digital));
  return g;
}

// The head-end tables' rows: analogue channels of Tabla_Analogica, digital rows of Tabla_Digital.
Filas_Analogicas Analogicas_Cabecera(const Datos_Certificacion& d) { return Analogicas(d.Filas_Analogicas()); }
std::vector<size_t> Digitales_Cabecera(const Datos_Certificacion& d) {
  return Primeras(std::min(d.Filas_Digitales(), Max_Digitales));
}

// A family over the head-end tables: its analogue slots from Tabla_Analogica's rows (wrapped or
// plain as given), its digital slots from Tabla_Digital's (plain), one column of both.
Familia De_Cabecera(const Datos_Certificacion& d, const std::string& nombre, size_t columna,
                    const std::vector<int>& ranuras_analogicas, const std::vector<size_t>& filas_analogicas,
                    Forma forma_analogicas, const std::vector<int>& ranuras_digitales, const char* vacia,
                    const std::string& sufijo = "") {
  Familia f;
  f.vacia = vacia;
  Columna(f, nombre, ranuras_analogicas, d.Tabla_Analogica, filas_analogicas, columna, forma_analogicas, sufijo);
  Columna(f, nombre, ranuras_digitales, d.Tabla_Digital, Digitales_Cabecera(d), columna, Forma::Plano, sufijo);
  return f;
}

// ---- The slot layouts of the 16-row forms (PP4, PP5) ------------------------------------------

const std::vector<int> Canales_Analogicos_16 = {1, 2, 3, 14, 15};
const std::vector<int> Canales_Digitales_16 = Unir({Serie(4, 13), {16}});
const std::vector<int> Filas_Analogicas_16 = Unir({Serie(1, 6), Serie(17, 20)});
const std::vector<int> Filas_Digitales_16 = Unir({Serie(7, 16), {21}});

// ---- The branch families -----------------------------------------------------------------------

// The best and worst levels of branches 1 to 5 from the groups of Tabla_Tomas (columns 3 + b and
// 3 + R + b): per branch the analogue rows in the first slots, the digital rows in the others.
void Niveles_Tomas(std::vector<Familia>& f, const Datos_Certificacion& d, const Grupos_Tomas& g,
                   const char* mejor, const char* peor, const std::vector<int>& ranuras_analogicas,
                   const std::vector<int>& ranuras_digitales) {
  const int R = d.Num_Ramales;
  for (const bool es_mejor : {true, false}) {
    Familia nivel;
    for (int b = 1; b <= Ramales_Formulario; ++b) {
      const std::string prefijo = (es_mejor ? mejor : peor) + Etiqueta_Ramal(b) + "Ramal";
      const size_t columna = size_t(es_mejor ? 3 + b : 3 + R + b);
      const bool hay = b <= R;
      Columna(nivel, prefijo, ranuras_analogicas, d.Tabla_Tomas, hay ? g.analogicas.filas : std::vector<size_t>{},
              columna, Forma::Envuelto);
      Columna(nivel, prefijo, ranuras_digitales, d.Tabla_Tomas, hay ? g.digitales : std::vector<size_t>{}, columna,
              Forma::Envuelto);
    }
    f.push_back(std::move(nivel));
  }
}

// The best and worst levels of every branch up to the larger of R and 5 from the IF rows of
// Tabla_Satelite (columns primera + b and primera + R + b), slots 1 to the rows a form has.
void Niveles_FI(Familia& mejor, Familia& peor, const std::string& palabra_mejor, const std::string& palabra_peor,
                const Datos_Certificacion& d, const std::vector<size_t>& filas, int ranuras, int primera) {
  const int R = d.Num_Ramales;
  for (int b = 1; b <= Ramales_Hasta(d); ++b) {
    const std::vector<size_t> con_valor = b <= R ? filas : std::vector<size_t>{};
    Columna(mejor, palabra_mejor + Etiqueta_Ramal(b) + "Ramal", Serie(1, ranuras), d.Tabla_Satelite, con_valor,
            size_t(primera + b), Forma::Envuelto);
    Columna(peor, palabra_peor + Etiqueta_Ramal(b) + "Ramal", Serie(1, ranuras), d.Tabla_Satelite, con_valor,
            size_t(primera + R + b), Forma::Envuelto);
  }
}

}  // namespace

Partes_BER Separar_BER(const std::string& ber, bool cero_en_blanco) {
  if (ber.empty() || ber == "Unlock" || ber == Sin_BER || (cero_en_blanco && ber == "0")) return {" ", " "};
  const size_t e = ber.find('E');
  std::string base = ber.substr(0, e);
  if (!base.empty() && (base[0] == '<' || base[0] == '>')) base.erase(0, 1);
  if (e == std::string::npos || e + 2 >= ber.size()) return {base, " "};
  return {base, std::string(1, ber[e + 2])};
}

void Escribe_PP4(const Datos_Certificacion& d, std::ostream& fichero) {
  const Filas_Analogicas a = Analogicas_Cabecera(d);
  std::vector<Familia> f(1);
  Vacias(f[0], "Canal", Serie(1, 16));
  f.push_back(
      De_Cabecera(d, "TablaBanda", 1, Canales_Analogicos_16, a.canales, Forma::Plano, Canales_Digitales_16, Cierre));
  f.push_back(De_Cabecera(d, "TablaFrecuenciasl", 2, Canales_Analogicos_16, a.canales, Forma::Plano,
                          Canales_Digitales_16, Cierre));
  Familia nombres;
  nombres.vacia = Cierre_Blanco;
  Vacias(nombres, "TablaNombres", Unir({Canales_Analogicos_16, Canales_Digitales_16}));
  f.push_back(std::move(nombres));
  f.push_back(De_Cabecera(d, "TablaEntrada", 4, Filas_Analogicas_16, a.filas, Forma::Envuelto, Filas_Digitales_16,
                          Cierre_Blanco));
  f.push_back(De_Cabecera(d, "TablaSalida", 5, Filas_Analogicas_16, a.filas, Forma::Envuelto, Filas_Digitales_16,
                          Cierre_Blanco));
  Escribir("PP4", f, fichero);
}

void Escribe_PP5(const Datos_Certificacion& d, std::ostream& fichero) {
  const Tabla_Filas& t = d.Tabla_Tomas;
  const Grupos_Tomas g = Grupos(t);
  const int R = d.Num_Ramales;
  std::vector<Familia> f;
  Familia canal, frecuencia;
  Columna(canal, "TablaCanal", Canales_Analogicos_16, t, g.analogicas.canales, 1, Forma::Plano);
  Columna(canal, "TablaCanal", Canales_Digitales_16, t, g.digitales, 1, Forma::Plano);
  Columna(frecuencia, "TablaFrecuencia", Filas_Analogicas_16, t, g.analogicas.filas, 2, Forma::Plano);
  Columna(frecuencia, "TablaFrecuencia", Filas_Digitales_16, t, g.digitales, 2, Forma::Plano);
  f.push_back(std::move(canal));
  f.push_back(std::move(frecuencia));
  Niveles_Tomas(f, d, g, "TablaMejor", "TablaPeor", Filas_Analogicas_16, Filas_Digitales_16);
  const size_t filas_ber = std::min(d.Filas_Digitales(), Max_Digitales);
  Familia frecuencias;
  Columna(frecuencias, "FrecuenciaA", Serie(1, 12), d.Tabla_BER, Primeras(filas_ber), 0, Forma::Plano);
  f.push_back(std::move(frecuencias));
  // Rows 0-5 of every branch in slots 1-30, six a branch; rows 6-10 in slots 31-55, five a branch.
  std::vector<Lugar_BER> lugares;
  for (int s = 1; s <= 55; ++s)
    lugares.push_back({s, s <= 30 ? (s - 1) / 6 + 1 : (s - 31) / 5 + 1,
                       size_t(s <= 30 ? (s - 1) % 6 : 6 + (s - 31) % 5)});
  Familias_BER(f, "BER1Num", "TextBER1Num", Cierre_Blanco, lugares, d.Tabla_BER, filas_ber, R, false);
  Escribir("PP5", f, fichero);
}

void Escribe_PP6_TVA(const Datos_Certificacion& d, std::ostream& fichero) {
  const Filas_Analogicas a = Analogicas_Cabecera(d);
  const Tabla_Filas& t = d.Tabla_Tomas;
  const Grupos_Tomas g = Grupos(t);
  const std::string x0 = "x0";
  const std::vector<int> canales = Serie(1, 5), filas = Serie(1, 10), digitales = Serie(12, 22);

  // From the head-end tables, page 0.
  std::vector<Familia> f;
  f.push_back(De_Cabecera(d, "NivelesABanda", 1, canales, a.canales, Forma::Plano, digitales, Cierre_Blanco, x0));
  f.push_back(
      De_Cabecera(d, "NivelesAFrecuencias", 2, canales, a.canales, Forma::Plano, digitales, Cierre_Blanco, x0));
  Familia nombres;
  nombres.vacia = Cierre_Blanco;
  Vacias(nombres, "NivelesANombres", Unir({canales, Serie(12, 23)}), x0);
  f.push_back(std::move(nombres));
  f.push_back(De_Cabecera(d, "NivelesAEntrada", 4, filas, a.filas, Forma::Envuelto, digitales, Cierre_Blanco, x0));
  f.push_back(De_Cabecera(d, "NivelesASalida", 5, filas, a.filas, Forma::Envuelto, digitales, Cierre_Blanco, x0));

  // From the groups of Tabla_Tomas.
  Familia banda, frecuencias;
  Columna(banda, "NivelesABanda", Serie(23, 27), t, g.analogicas.canales, 1, Forma::Plano);
  Columna(banda, "NivelesABanda", Serie(33, 43), t, g.digitales, 1, Forma::Plano);
  Columna(frecuencias, "NivelesAFrecuencias", Serie(23, 32), t, g.analogicas.filas, 2, Forma::Plano);
  Columna(frecuencias, "NivelesAFrecuencias", Serie(33, 43), t, g.digitales, 2, Forma::Plano);
  f.push_back(std::move(banda));
  f.push_back(std::move(frecuencias));
  Niveles_Tomas(f, d, g, "NivelMejor", "NivelPeor", Serie(1, 10), Serie(11, 21));
  Escribir("PP6", f, fichero, 1);
}

void Escribe_PP7(const Datos_Certificacion& d, std::ostream& fichero) {
  const Tabla_Filas& fi = d.Tabla_Satelite;
  const int R = d.Num_Ramales;
  const std::vector<size_t> filas_fi = Primeras(d.Hay_Satelite ? 0 : std::min<size_t>(d.Filas_Satelite(), 8));
  std::vector<Familia> f(4);
  Columna(f[0], "FI", Serie(1, 8), fi, filas_fi, 0, Forma::Plano);
  Columna(f[1], "BandaCabecera", Serie(1, 8), fi, filas_fi, 1, Forma::Envuelto);
  Niveles_FI(f[2], f[3], "NivelMejor", "NivelPeor", d, filas_fi, 8, 1);
  const size_t digitales = std::min<size_t>(d.Filas_Digitales(), 12);
  Familia frecuencias;
  Columna(frecuencias, "FrecuenciaA", Serie(1, 12), d.Tabla_BER, Primeras(digitales), 0, Forma::Plano);
  f.push_back(std::move(frecuencias));
  // Rows 0-10 of branch b in slots 11(b - 1) + 1 onwards; the twelfth row of branch b in 55 + b.
  std::vector<Lugar_BER> lugares;
  for (int s = 1; s <= 60; ++s)
    lugares.push_back({s, s <= 55 ? (s - 1) / 11 + 1 : s - 55, size_t(s <= 55 ? (s - 1) % 11 : 11)});
  Familias_BER(f, "BerBase", "BerExponente", Cierre, lugares, d.Tabla_BER, digitales, R, false);
  Escribir("PP7", f, fichero);
}

void Escribe_PP7_TDT(const Datos_Certificacion& d, std::ostream& fichero) {
  const Tabla_Filas& fi = d.Tabla_Satelite;
  const int R = d.Num_Ramales;
  const size_t n = std::min<size_t>(d.Filas_Satelite(), 3);
  const std::vector<size_t> filas_fi = Primeras(n);
  std::vector<Familia> f(5);
  Columna(f[0], "CabeceraEntrada", Serie(1, 3), fi, filas_fi, 1, Forma::Envuelto);
  Columna(f[1], "CabeceraSalida", Serie(1, 3), fi, filas_fi, 2, Forma::Envuelto);
  Niveles_FI(f[2], f[3], "TablaMejor", "TablaPeor", d, filas_fi, 3, 2);
  Columna(f[4], "CampoFrecuencia", Serie(1, 3), fi, filas_fi, 0, Forma::Plano);
  // Three rows a branch, in slots 6b - 5 to 6b - 3.
  std::vector<Lugar_BER> lugares;
  for (int b = 1; b <= Ramales_Hasta(d); ++b)
    for (size_t r = 0; r < 3; ++r) lugares.push_back({6 * b + int(r) - 5, b, r});
  Familias_BER(f, "BER2Num", "TextBER22Num", Cierre, lugares, d.Tabla_BER_Satelite, n, R, true);
  Escribir("PP7", f, fichero);
}

void Escribe_PP9(const Datos_Certificacion& d, std::ostream& fichero) {
  const Tabla_Filas& fi = d.Tabla_Satelite;
  const int R = d.Num_Ramales;
  const size_t n = d.Hay_Satelite ? std::min<size_t>(d.Filas_Satelite(), 3) : 0;
  const std::vector<size_t> filas_fi = Primeras(n);
  std::vector<Familia> f(5);
  Columna(f[0], "Frecuencia", Serie(1, 3), fi, filas_fi, 0, Forma::Plano);
  Columna(f[1], "FrecuenciaEntrada", Serie(1, 3), fi, filas_fi, 1, Forma::Envuelto);
  Columna(f[2], "FrecuenciaSalida", Serie(1, 3), fi, filas_fi, 2, Forma::Envuelto);
  Niveles_FI(f[3], f[4], "FrecuMejor", "FrecuPeor", d, filas_fi, 3, 2);
  // Fifteen slots a branch, for the installation's branches only; its rows first.
  std::vector<Lugar_BER> lugares;
  for (int b = 1; b <= R; ++b)
    for (size_t r = 0; r < 15; ++r) lugares.push_back({15 * (b - 1) + int(r) + 1, b, r});
  Familias_BER(f, "Ber1Base", "Ber1Exponente", Cierre, lugares, d.Tabla_BER_Satelite, n, R, true);
  Escribir("PP9", f, fichero);
}
