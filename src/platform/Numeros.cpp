#include "Numeros.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

std::string_view Sin_Blancos(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

namespace {

bool Es_Digito(char c) { return c >= '0' && c <= '9'; }

// The 15 significant digits of |valor| and the decimal exponent of the first one:
// |valor| = 0.d1d2...d15 * 10^(exponente + 1).
struct Digitos {
  std::string cifras;  // exactly 15 digits
  int exponente;
};

Digitos Quince_Cifras(double valor) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(valor));  // d.dddddddddddddde±XX
  Digitos d;
  d.cifras.push_back(buf[0]);
  d.cifras.append(buf + 2, 14);
  d.exponente = std::atoi(buf + 17);
  return d;
}

}  // namespace

std::optional<int> Texto_A_Entero(std::string_view texto) {
  texto = Sin_Blancos(texto);
  bool negativo = false;
  if (!texto.empty() && (texto.front() == '+' || texto.front() == '-')) {
    negativo = texto.front() == '-';
    texto.remove_prefix(1);
  }
  if (texto.empty()) return std::nullopt;
  int64_t v = 0;
  for (char c : texto) {
    if (!Es_Digito(c)) return std::nullopt;
    v = v * 10 + (c - '0');
    if (v > int64_t(std::numeric_limits<int>::max()) + 1) return std::nullopt;
  }
  if (negativo) v = -v;
  if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return std::nullopt;
  return int(v);
}

std::optional<double> Texto_A_Real(std::string_view texto) {
  texto = Sin_Blancos(texto);
  if (!texto.empty() && texto.front() == '+') texto.remove_prefix(1);
  if (texto.empty() || texto.front() == '+') return std::nullopt;
  double v = 0;
  auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), v,
                                      std::chars_format::general);
  if (error != std::errc() || fin != texto.data() + texto.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

namespace {

// A decimal text read exactly at a scale: |value| × 10^decimales = magnitud + the dropped digits.
struct Lectura_Escalada {
  int64_t magnitud = 0;
  bool negativo = false;
  char primera_cortada = '0';  // the first digit beyond the scale
  bool resto = false;          // some digit beyond the scale is not 0
};

std::optional<Lectura_Escalada> Leer_Escalado(std::string_view texto, int decimales) {
  texto = Sin_Blancos(texto);
  Lectura_Escalada r;
  if (!texto.empty() && (texto.front() == '+' || texto.front() == '-')) {
    r.negativo = texto.front() == '-';
    texto.remove_prefix(1);
  }
  const int64_t limite = std::numeric_limits<int64_t>::max() / 10 - 9;
  int64_t& v = r.magnitud;
  int cifras = 0, fraccion = -1;  // fraccion: digits read after the point, -1 before it
  bool cortada_vista = false;
  for (char c : texto) {
    if (c == '.') {
      if (fraccion >= 0) return std::nullopt;
      fraccion = 0;
      continue;
    }
    if (!Es_Digito(c)) return std::nullopt;
    ++cifras;
    if (fraccion >= 0 && fraccion >= decimales) {
      if (!cortada_vista) r.primera_cortada = c;
      cortada_vista = true;
      r.resto = r.resto || c != '0';
      continue;
    }
    if (v > limite) return std::nullopt;
    v = v * 10 + (c - '0');
    if (fraccion >= 0) ++fraccion;
  }
  if (cifras == 0) return std::nullopt;
  for (int i = fraccion < 0 ? 0 : fraccion; i < decimales; ++i) {
    if (v > limite) return std::nullopt;
    v *= 10;
  }
  return r;
}

int64_t Potencia_10(int n) {
  int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

}  // namespace

std::optional<int64_t> Texto_A_Escalado(std::string_view texto, int decimales) {
  auto r = Leer_Escalado(texto, decimales);
  if (!r) return std::nullopt;
  // Only the first digit past the scale decides the rounding (half away from zero).
  int64_t v = r->magnitud + (r->primera_cortada >= '5' ? 1 : 0);
  return r->negativo ? -v : v;
}

std::optional<int64_t> Texto_A_Escalado_Truncado(std::string_view texto, int decimales,
                                                 int64_t sumando, int escala_sumando) {
  // Worked at the finer of the two scales, where the sum of the kept digits is exact; the cut
  // digits only move it by less than one unit there, toward the text's sign.
  int escala = decimales > escala_sumando ? decimales : escala_sumando;
  auto r = Leer_Escalado(texto, escala);
  if (!r) return std::nullopt;
  int64_t n = (r->negativo ? -r->magnitud : r->magnitud) + sumando * Potencia_10(escala - escala_sumando);
  int64_t q = Potencia_10(escala - decimales);
  if (!r->resto) return n / q;
  // The exact value is n + e with 0 < |e| < 1 and e of the text's sign.
  bool positivo = n > 0 || (n == 0 && !r->negativo);
  int64_t m = n < 0 ? -n : n;
  bool se_aleja = n == 0 || (n > 0) != r->negativo;  // |n + e| = m + |e|, else m - |e|
  int64_t cortado = se_aleja ? m / q : (m - 1) / q;
  return positivo ? cortado : -cortado;
}

std::string Formatear_Real(double valor, int decimales) {
  if (std::isnan(valor)) return "NAN";
  if (std::isinf(valor)) return valor < 0 ? "-INF" : "INF";
  if (decimales < 0) decimales = 0;
  // The digit at the place 10^p of |valor|, from its 15 significant digits.
  Digitos d = valor != 0 ? Quince_Cifras(valor) : Digitos{std::string(15, '0'), 0};
  auto cifra = [&](int p) {
    int i = d.exponente - p;
    return i >= 0 && i < 15 ? d.cifras[i] : '0';
  };
  int mayor = d.exponente > 0 ? d.exponente : 0;
  std::string r;  // every digit of the result, from 10^mayor down to 10^-decimales
  for (int p = mayor; p >= -decimales; --p) r.push_back(cifra(p));
  if (cifra(-decimales - 1) >= '5') {
    int i = int(r.size()) - 1;
    while (i >= 0 && r[i] == '9') r[i--] = '0';
    if (i >= 0) ++r[i]; else r.insert(r.begin(), '1');
  }
  std::string enteros = r.substr(0, r.size() - decimales), fraccion = r.substr(r.size() - decimales);
  size_t p = enteros.find_first_not_of('0');
  enteros = p == std::string::npos ? "0" : enteros.substr(p);
  bool cero = r.find_first_not_of('0') == std::string::npos;
  std::string texto = (!cero && valor < 0) ? "-" : "";
  texto += enteros;
  if (decimales > 0) texto += "." + fraccion;
  return texto;
}

std::string Formatear_Real_Variable(double valor, int minimos, int maximos) {
  if (minimos < 0) minimos = 0;
  if (maximos < minimos) maximos = minimos;
  std::string texto = Formatear_Real(valor, maximos);
  const size_t punto = texto.find('.');
  if (punto == std::string::npos) return texto;
  size_t fin = texto.size();
  while (fin > punto + 1 + size_t(minimos) && texto[fin - 1] == '0') --fin;
  if (fin == punto + 1) --fin;  // no decimals left: no point either
  texto.resize(fin);
  return texto;
}

std::string Formatear_Exponencial(double valor, int decimales) {
  if (std::isnan(valor)) return "NAN";
  if (std::isinf(valor)) return valor < 0 ? "-INF" : "INF";
  if (decimales < 0) decimales = 0;
  if (decimales > 14) decimales = 14;
  Digitos d = valor != 0 ? Quince_Cifras(valor) : Digitos{std::string(15, '0'), 0};
  std::string r = d.cifras.substr(0, 1 + decimales);
  if (d.cifras[1 + decimales] >= '5') {
    int i = int(r.size()) - 1;
    while (i >= 0 && r[i] == '9') r[i--] = '0';
    if (i >= 0) {
      ++r[i];
    } else {
      r.insert(r.begin(), '1');  // 9.96 becomes 10.0: one digit more, one power of ten up
      r.pop_back();
      ++d.exponente;
    }
  }
  std::string texto = valor < 0 ? "-" : "";
  texto += r[0];
  if (decimales > 0) texto += "." + r.substr(1);
  texto += d.exponente < 0 ? "E-" : "E+";
  texto += std::to_string(d.exponente < 0 ? -d.exponente : d.exponente);
  return texto;
}

std::string Real_A_Texto(double valor) {
  if (std::isnan(valor)) return "NAN";
  if (std::isinf(valor)) return valor < 0 ? "-INF" : "INF";
  if (valor == 0) return "0";
  Digitos d = Quince_Cifras(valor);
  std::string c = d.cifras;
  c.erase(c.find_last_not_of('0') + 1);
  std::string texto = valor < 0 ? "-" : "";
  int e = d.exponente;
  if (e >= 15 || e < -4) {
    texto += c.substr(0, 1);
    if (c.size() > 1) texto += "." + c.substr(1);
    texto += "E" + std::to_string(e);
  } else if (e < 0) {
    texto += "0." + std::string(-e - 1, '0') + c;
  } else {
    if (int(c.size()) <= e + 1) {
      texto += c + std::string(e + 1 - c.size(), '0');
    } else {
      texto += c.substr(0, e + 1) + "." + c.substr(e + 1);
    }
  }
  return texto;
}
