#include "Tipo_Barras.h"

#include <cmath>

#include "Codigo_BER.h"
#include "Numeros.h"

namespace {

using Real = long double;

// The double nearest 0.005, a hair above it: every bar's Escala comes out a hair too large, so a
// value whose exact row is whole lands one row higher on the extended three-zone scale.
constexpr double Cinco_Milesimas = 0.005;
constexpr int Filas = 200;
constexpr int Fila_Tope_Rojo = 2;  // where the red-on-top bars put a KO beyond the top
constexpr int Ancho_Zona = 33, Left_Zona = 2, Top_Zona_Superior = 2;
constexpr int Ancho_Marca = 40, Alto_Marca = 3;

// Toward zero, as the editors cut every real to an integer; a result beyond 32 bits (an absurd
// value, an empty scale) saturates instead of overflowing.
int32_t Truncar(Real x) {
  if (std::isnan(x)) return 0;
  if (x >= Real(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (x <= Real(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

Real Escala_Lineal(int32_t minimo, int32_t maximo) {
  return (Real(maximo) - Real(minimo)) * Real(Cinco_Milesimas);
}

Real Log_BER(int32_t codigo) { return std::log10(Real(A_Decimales(codigo))); }

// A stored value cut to a BER code (a record keeps its codes as doubles).
int32_t Codigo(double valor) { return Truncar(Real(valor)); }

// The BER of a code, for weighing two codes.
double BER(double valor) { return A_Decimales(Codigo(valor)); }

// The row of a BER on a BER bar from its decimal logarithm.
int32_t Fila_Log(const Tipo_Barra_Tres& r, Real log_ber) {
  return Truncar((Log_BER(r.Maximo) - log_ber) / r.Escala);
}

std::string Decimas(Real valor) { return Formatear_Real(double(valor * Real(0.1)), 1); }
std::string Centesimas(Real valor) { return Formatear_Real(double(valor * Real(0.01)), 1); }

// The value of row n on a linear bar.
Real Valor_Fila(int32_t maximo, Real escala, int32_t n) { return Real(maximo) - Real(n) * escala; }

// Markers 1..4 as an index 0..3 (any other number as marker 1).
int Indice_Marca(int k) { return k >= 1 && k <= 4 ? k - 1 : 0; }

double Offset_De(Clase_Barra clase, double offset) { return clase == Clase_Barra::Cinco_Relacion ? 0.0 : offset; }

// A level in tenths of a dBµV shown in the unit of `offset`, with one decimal. In dBm every whole
// tenth falls halfway between two texts (the offset 108.75 ends in 5 hundredths): the text is
// then the upper one for a value above 0 and the lower one otherwise, the one that reads back to
// the same tenths when it is saved, as the filling of the edits shows it. Anything else rounds as
// the format "0.0" does.
std::string Texto_Nivel(double decimas, double offset) {
  const Real centesimas = Real(decimas) * 10 - Real(std::llround(offset * 100));
  const Real entero = std::nearbyint(centesimas);
  if (centesimas == entero && std::fabs(std::fmod(entero, Real(10))) == 5) {
    const Real arriba = decimas > 0 ? entero + 5 : entero - 5;
    return Formatear_Real(double(arriba / 100), 1);
  }
  return Formatear_Real(double(Real(decimas) * Real(0.1) - Real(offset)), 1);
}

}  // namespace

int32_t& Top_Marca(Tipo_Barra_Tres& r, int k) { return k == 1 ? r.Top_Marca1 : r.Top_Marca2; }
int32_t& Top_Marca(Tipo_Barra_Cinco& r, int k) {
  int32_t* tops[] = {&r.Top_Marca1, &r.Top_Marca2, &r.Top_Marca3, &r.Top_Marca4};
  return *tops[Indice_Marca(k)];
}
double& Valor_Marca(Tipo_Barra_Tres& r, int k) { return k == 1 ? r.Valor_Marca1 : r.Valor_Marca2; }
double& Valor_Marca(Tipo_Barra_Cinco& r, int k) {
  double* valores[] = {&r.Valor_Marca1, &r.Valor_Marca2, &r.Valor_Marca3, &r.Valor_Marca4};
  return *valores[Indice_Marca(k)];
}
int32_t Top_Marca(const Tipo_Barra_Tres& r, int k) { return Top_Marca(const_cast<Tipo_Barra_Tres&>(r), k); }
int32_t Top_Marca(const Tipo_Barra_Cinco& r, int k) { return Top_Marca(const_cast<Tipo_Barra_Cinco&>(r), k); }
double Valor_Marca(const Tipo_Barra_Tres& r, int k) { return Valor_Marca(const_cast<Tipo_Barra_Tres&>(r), k); }
double Valor_Marca(const Tipo_Barra_Cinco& r, int k) { return Valor_Marca(const_cast<Tipo_Barra_Cinco&>(r), k); }

double A_Decimales(int32_t codigo) {
  auto partes = Leer_Codigo_BER(codigo);
  if (!partes) return 0;
  double mantisa = partes->Mantisa * 0.1;
  // 10^-e read from its decimal text, the nearest double to it.
  std::string potencia = "0." + std::string(partes->Exponente > 1 ? partes->Exponente - 1 : 0, '0') + "1";
  return mantisa * Texto_A_Real(potencia).value_or(0);
}

// ---- Rows ----

int32_t Fila_Lineal(const Tipo_Barra_Tres& r, long double valor) {
  return Truncar((Real(r.Maximo) - valor) / r.Escala);
}

int32_t Fila_Lineal(const Tipo_Barra_Cinco& r, long double valor) {
  return Truncar((Real(r.Maximo) - valor) / Real(r.Escala));
}

int32_t Fila_BER(const Tipo_Barra_Tres& r, int32_t codigo) {
  // A BER of 0 has no logarithm: it is as good as a BER gets, the bar's best end.
  if (A_Decimales(codigo) <= 0) return A_Decimales(r.Minimo) <= A_Decimales(r.Maximo) ? Filas : 0;
  return Fila_Log(r, Log_BER(codigo));
}

// ---- Loaders ----

void Cargar_Barra_Tres(Tipo_Barra_Tres& r, int32_t ok, int32_t ko, int32_t minimo, int32_t maximo) {
  r.Minimo = minimo;
  r.Maximo = maximo;
  r.Escala = Escala_Lineal(minimo, maximo);
  r.Top_Marca1 = Fila_Lineal(r, ok);
  r.Top_Marca2 = Fila_Lineal(r, ko);
  r.Valor_Marca1 = ok;
  r.Valor_Marca2 = ko;
}

void Cargar_Barra_Tres_BER(Tipo_Barra_Tres& r, int32_t ok, int32_t ko, int32_t minimo, int32_t maximo, bool hum) {
  r.Minimo = minimo;
  r.Maximo = maximo;
  if (hum) {
    r.Escala = Escala_Lineal(minimo, maximo);
    r.Top_Marca1 = Fila_Lineal(r, ok);
    r.Top_Marca2 = Fila_Lineal(r, ko);
  } else {
    r.Escala = (Log_BER(maximo) - Log_BER(minimo)) * Real(Cinco_Milesimas);
    r.Top_Marca1 = Fila_BER(r, ok);
    r.Top_Marca2 = Fila_BER(r, ko);
  }
  r.Valor_Marca1 = ok;
  r.Valor_Marca2 = ko;
}

void Cargar_Barra(Tipo_Barra_Tres& r, Clase_Barra clase, int32_t ok, int32_t ko, int32_t minimo, int32_t maximo) {
  if (clase == Clase_Barra::Tres) Cargar_Barra_Tres(r, ok, ko, minimo, maximo);
  else Cargar_Barra_Tres_BER(r, ok, ko, minimo, maximo, clase == Clase_Barra::Tres_HUM);
}

void Cargar_Barra_Cinco(Tipo_Barra_Cinco& r, int32_t ko_max, int32_t ok_max, int32_t ok_min, int32_t ko_min,
                        int32_t minimo, int32_t maximo) {
  r.Minimo = minimo;
  r.Maximo = maximo;
  r.Escala = double(Escala_Lineal(minimo, maximo));
  const int32_t valores[] = {ko_max, ok_max, ok_min, ko_min};
  for (int k = 1; k <= 4; ++k) {
    Top_Marca(r, k) = Fila_Lineal(r, valores[k - 1]);
    Valor_Marca(r, k) = valores[k - 1];
  }
}

// ---- Geometry ----

namespace {

Rectangulo Zona(int top, int alto) { return {Left_Zona, top, Ancho_Zona, alto}; }

}  // namespace

std::array<Zona_Barra, 3> Zonas_Barra(const Tipo_Barra_Tres& r, Clase_Barra clase) {
  if (clase == Clase_Barra::Tres_BER || clase == Clase_Barra::Tres_HUM) {
    const int t2 = r.Top_Marca2, t1 = r.Top_Marca1;  // KO above, OK below
    return {{{"Rojo", Color_Zona::Rojo, Zona(Top_Zona_Superior, t2)},
             {"Amarillo", Color_Zona::Amarillo, Zona(t2, t1 - t2)},
             {"Verde", Color_Zona::Verde, Zona(t1, Filas - t1)}}};
  }
  const int t1 = r.Top_Marca1, t2 = r.Top_Marca2;
  return {{{"Verde", Color_Zona::Verde, Zona(Top_Zona_Superior, t1)},
           {"Amarillo", Color_Zona::Amarillo, Zona(t1, t2 - t1)},
           {"Rojo", Color_Zona::Rojo, Zona(t2, Filas - t2)}}};
}

std::array<Zona_Barra, 5> Zonas_Barra(const Tipo_Barra_Cinco& r) {
  const int t1 = r.Top_Marca1, t2 = r.Top_Marca2, t3 = r.Top_Marca3, t4 = r.Top_Marca4;
  return {{{"Rojo1", Color_Zona::Rojo, Zona(Top_Zona_Superior, t1)},
           {"Amarillo1", Color_Zona::Amarillo, Zona(t1, t2 - t1)},
           {"Verde", Color_Zona::Verde, Zona(t2, t3 - t2)},
           {"Amarillo2", Color_Zona::Amarillo, Zona(t3, t4 - t3)},
           {"Rojo2", Color_Zona::Rojo, Zona(t4, Filas - t4)}}};
}

Rectangulo Area_Marca(const Tipo_Barra_Tres& r, int k) { return {0, Top_Marca(r, k), Ancho_Marca, Alto_Marca}; }
Rectangulo Area_Marca(const Tipo_Barra_Cinco& r, int k) {
  return {k >= 3 ? -3 : 0, Top_Marca(r, k), Ancho_Marca, Alto_Marca};
}

std::string_view Nombre_Marca(int k) {
  static constexpr std::string_view nombres[] = {"marca1", "marca2", "marca3", "marca4"};
  return nombres[Indice_Marca(k)];
}

std::string_view Cola_Marca(Clase_Barra clase, int k) {
  static constexpr std::string_view colas[] = {"_KO_MAX", "_OK_MAX", "_OK_MIN", "_KO_MIN"};
  return Es_Cinco(clase) ? colas[Indice_Marca(k)] : std::string_view();
}

std::string_view Limite_Marca(Clase_Barra clase, int k) {
  static constexpr std::string_view cinco[] = {"KO_MAX", "OK_MAX", "OK_MIN", "KO_MIN"};
  if (Es_Cinco(clase)) return cinco[Indice_Marca(k)];
  return k == 1 ? "OK" : "KO";
}

// ---- Texts ----

std::string Texto_Valor(const Tipo_Barra_Tres& r, Clase_Barra clase, int k) {
  const double v = Valor_Marca(r, k);
  switch (clase) {
    case Clase_Barra::Tres_BER: return ArreglaBER(Codigo(v));
    case Clase_Barra::Tres_HUM: return Centesimas(v);
    default: return Decimas(v);
  }
}

std::string Texto_Valor(const Tipo_Barra_Cinco& r, Clase_Barra clase, int k, double offset) {
  return Texto_Nivel(Valor_Marca(r, k), Offset_De(clase, offset));
}

// ---- Drags ----

namespace {

// Marker k of a three-zone bar moved to its Top + y, stopped at the other marker and at the ends;
// `arriba` is the number of the upper marker (1 on a linear bar, 2 with red on top).
void Mover_Par(Tipo_Barra_Tres& r, int arriba, int k, int y) {
  int32_t& superior = Top_Marca(r, arriba);
  int32_t& inferior = Top_Marca(r, 3 - arriba);
  if (k == arriba) {
    const int32_t n = superior + y;
    superior = n > inferior ? inferior : n <= 0 ? 0 : n;
  } else {
    const int32_t n = inferior + y;
    inferior = n < superior ? superior : n >= Filas ? Filas : n;
  }
}

}  // namespace

Cambio_Marca Actualizar_Barra_Tres(Tipo_Barra_Tres& r, int k, int y) {
  Mover_Par(r, 1, k, y);
  // A marker stopped at its neighbour takes the value of its own row, not the neighbour's.
  const Real v = Valor_Fila(r.Maximo, r.Escala, Top_Marca(r, k));
  Valor_Marca(r, k) = double(v);
  return {.Movida = true, .Al_Frente = true, .Texto = Decimas(v)};
}

Cambio_Marca Actualizar_Barra_Tres_BER(Tipo_Barra_Tres& r, int k, int y, bool hum) {
  Mover_Par(r, 2, k, y);  // KO above, OK below
  const int32_t fila = Top_Marca(r, k);
  if (hum) {
    const Real v = Valor_Fila(r.Maximo, r.Escala, fila);
    Valor_Marca(r, k) = double(v);
    return {.Movida = true, .Al_Frente = false, .Texto = Centesimas(v)};
  }
  // The BER of the row; the record keeps the code of the text shown, so that a typed limit or a
  // save weighs what the user sees.
  const Real log_ber = Log_BER(r.Maximo) - Real(fila) * r.Escala;
  std::string texto = Formatear_Exponencial(double(std::pow(Real(10), log_ber)), 1);
  if (auto codigo = DesarreglaBER(texto)) Valor_Marca(r, k) = *codigo;
  return {.Movida = true, .Al_Frente = false, .Texto = std::move(texto)};
}

Cambio_Marca Actualizar_Barra_Cinco(Tipo_Barra_Cinco& r, int k, int y, Clase_Barra clase, double offset) {
  const int32_t t[] = {0, r.Top_Marca1, r.Top_Marca2, r.Top_Marca3, r.Top_Marca4};
  const int32_t n = t[k] + y;
  int32_t& tk = Top_Marca(r, k);
  double& vk = Valor_Marca(r, k);
  auto a_la_fila = [&](int32_t fila) {
    tk = fila;
    vk = double(Valor_Fila(r.Maximo, Real(r.Escala), fila));
  };
  // The neighbour first, then the bar's end; a marker stopped takes the other's value exactly.
  switch (k) {
    case 1:
      if (n > t[2]) tk = t[2], vk = r.Valor_Marca2;
      else if (n < 2) tk = 0, vk = r.Maximo;
      else a_la_fila(n);
      break;
    case 2:
      if (n < t[1]) tk = t[1], vk = r.Valor_Marca1;
      else if (n > t[3]) tk = t[3], vk = r.Valor_Marca3;
      else a_la_fila(n);
      break;
    case 3:
      if (n < t[2]) tk = t[2], vk = r.Valor_Marca2;
      else if (n > t[4]) tk = t[4], vk = r.Valor_Marca4;
      else a_la_fila(n);
      break;
    default:
      if (n < t[3]) tk = t[3], vk = r.Valor_Marca3;
      else if (n > Filas) tk = Filas, vk = r.Minimo;
      else a_la_fila(n);
      break;
  }
  return {.Movida = true, .Al_Frente = true, .Texto = Texto_Valor(r, clase, k, offset)};
}

// ---- Typed limits ----

Cambio_Marca Actualizar_Barra_Cinco_Numero(Tipo_Barra_Cinco& r, int k, double v, Clase_Barra clase,
                                           double offset) {
  const double v1 = r.Valor_Marca1, v2 = r.Valor_Marca2, v3 = r.Valor_Marca3, v4 = r.Valor_Marca4;
  double& vk = Valor_Marca(r, k);
  switch (k) {
    case 1: vk = v < v2 ? v2 : v > r.Maximo ? r.Maximo : v; break;
    case 2: vk = v > v1 ? v1 : v < v3 ? v3 : v; break;
    case 3: vk = v > v2 ? v2 : v < v4 ? v4 : v; break;
    default: vk = v > v3 ? v3 : v < r.Minimo ? r.Minimo : v; break;
  }
  Top_Marca(r, k) = Fila_Lineal(r, vk);
  return {.Movida = true, .Al_Frente = true, .Texto = Texto_Valor(r, clase, k, offset)};
}

Cambio_Marca Actualizar_Barra_Tres_Numero(Tipo_Barra_Tres& r, int32_t v, int k) {
  if (k == 1) {
    r.Valor_Marca1 = v < r.Valor_Marca2 ? r.Valor_Marca2 : v > r.Maximo ? r.Maximo : v;
  } else {
    r.Valor_Marca2 = v > r.Valor_Marca1 ? r.Valor_Marca1 : v < r.Minimo ? r.Minimo : v;
  }
  Top_Marca(r, k) = Fila_Lineal(r, Valor_Marca(r, k));
  return {.Movida = true, .Al_Frente = false, .Texto = Texto_Valor(r, Clase_Barra::Tres, k)};
}

Cambio_Marca Actualizar_Barra_Tres_BER_Numero(Tipo_Barra_Tres& r, int32_t v, int k, bool hum) {
  const Clase_Barra clase = hum ? Clase_Barra::Tres_HUM : Clase_Barra::Tres_BER;
  // HUM weighs the values, the BER bars the BERs they stand for.
  auto peso = [hum](double x) { return hum ? x : BER(x); };
  auto fila = [&](int32_t x) { return hum ? Fila_Lineal(r, x) : Fila_BER(r, x); };
  Cambio_Marca c{.Movida = true, .Al_Frente = false, .Texto = std::nullopt};
  if (k == 2) {
    if (peso(v) < peso(r.Valor_Marca1)) {
      r.Valor_Marca2 = r.Valor_Marca1;
      r.Top_Marca2 = r.Top_Marca1;
      c.Texto = Texto_Valor(r, clase, 2);
    } else if (peso(v) > peso(r.Maximo)) {
      r.Valor_Marca2 = r.Maximo;
      r.Top_Marca2 = Fila_Tope_Rojo;
      c.Texto = Texto_Valor(r, clase, 2);
    } else {
      r.Valor_Marca2 = v;
      r.Top_Marca2 = fila(v);
    }
  } else {
    if (peso(v) > peso(r.Valor_Marca2)) {
      r.Valor_Marca1 = r.Valor_Marca2;
      r.Top_Marca1 = r.Top_Marca2;
      c.Texto = Texto_Valor(r, clase, 1);
    } else if (peso(v) < peso(r.Minimo)) {
      r.Valor_Marca1 = r.Minimo;
      r.Top_Marca1 = Filas;
      c.Texto = Texto_Valor(r, clase, 1);
    } else {
      r.Valor_Marca1 = v;
      r.Top_Marca1 = fila(v);
    }
  }
  return c;
}

// ---- Shared limits ----

void Copiar_Marcas(Tipo_Barra_Cinco& hacia, const Tipo_Barra_Cinco& desde) {
  for (int k = 1; k <= 4; ++k) {
    Top_Marca(hacia, k) = Top_Marca(desde, k);
    Valor_Marca(hacia, k) = Valor_Marca(desde, k);
  }
}

void Copiar_Marcas(Tipo_Barra_Tres& hacia, const Tipo_Barra_Tres& desde) {
  for (int k = 1; k <= 2; ++k) {
    Top_Marca(hacia, k) = Top_Marca(desde, k);
    Valor_Marca(hacia, k) = Valor_Marca(desde, k);
  }
}
