#include "Pares_Idioma.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>

namespace {

bool Es_Letra(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

int Valor_Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A token of the source: a text literal (its decoded bytes), an identifier, or one character of
// punctuation. Comments, blanks, character literals and preprocessor lines are dropped.
struct Pieza {
  enum Tipo { Literal, Nombre, Signo } tipo;
  std::string texto;
};

std::vector<Pieza> Piezas(std::string_view s) {
  std::vector<Pieza> piezas;
  size_t i = 0;
  bool inicio_linea = true;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\n') {
      inicio_linea = true;
      ++i;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (inicio_linea && c == '#') {  // a preprocessor line, with its continuations
      while (i < s.size() && s[i] != '\n') i += (s[i] == '\\' && i + 1 < s.size()) ? 2 : 1;
      continue;
    }
    inicio_linea = false;
    if (s.compare(i, 2, "//") == 0) {
      while (i < s.size() && s[i] != '\n') ++i;
      continue;
    }
    if (s.compare(i, 2, "/*") == 0) {
      const size_t fin = s.find("*/", i + 2);
      i = fin == s.npos ? s.size() : fin + 2;
      continue;
    }
    if (c == '"' || c == '\'') {
      size_t j = i + 1;
      while (j < s.size() && s[j] != c && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
      if (c == '"') piezas.push_back({Pieza::Literal, Decodificar_Literal(s.substr(i + 1, j - i - 1))});
      i = j + 1;
      continue;
    }
    if (Es_Letra(c)) {
      size_t j = i;
      while (j < s.size() && Es_Letra(s[j])) ++j;
      // A raw or prefixed literal is not a text the program looks up: skip it whole.
      if (j < s.size() && s[j] == '"' && (s.substr(i, j - i) == "R" || s.substr(i, j - i) == "u8R")) {
        const size_t fin_delim = s.find('(', j);
        const std::string cierre = ")" + std::string(s.substr(j + 1, fin_delim - j - 1)) + "\"";
        const size_t fin = s.find(cierre, fin_delim);
        i = fin == s.npos ? s.size() : fin + cierre.size();
        continue;
      }
      piezas.push_back({Pieza::Nombre, std::string(s.substr(i, j - i))});
      i = j;
      continue;
    }
    piezas.push_back({Pieza::Signo, std::string(1, c)});
    ++i;
  }
  return piezas;
}

// Joins adjacent literals into one; their place in the list is kept by their first piece.
std::vector<Pieza> Unir_Literales(std::vector<Pieza> piezas) {
  std::vector<Pieza> unidas;
  for (Pieza& p : piezas) {
    if (p.tipo == Pieza::Literal && !unidas.empty() && unidas.back().tipo == Pieza::Literal)
      unidas.back().texto += p.texto;
    else
      unidas.push_back(std::move(p));
  }
  return unidas;
}

bool Es_Signo(const std::vector<Pieza>& p, size_t i, std::string_view signos) {
  return i < p.size() && p[i].tipo == Pieza::Signo && signos.find(p[i].texto[0]) != signos.npos;
}

// A control's or a key's name ("Edit_Nivel", "KO_MIN") beside a text: no text of its own.
bool Es_Nombre_De_Control(const std::string& t) {
  if (t.find('_') == std::string::npos) return false;
  for (char c : t)
    if (!Es_Letra(c)) return false;
  return true;
}


}  // namespace

std::string Decodificar_Literal(std::string_view cuerpo) {
  std::string r;
  for (size_t i = 0; i < cuerpo.size(); ++i) {
    if (cuerpo[i] != '\\' || i + 1 >= cuerpo.size()) {
      r += cuerpo[i];
      continue;
    }
    const char e = cuerpo[++i];
    switch (e) {
      case 'n': r += '\n'; break;
      case 't': r += '\t'; break;
      case 'r': r += '\r'; break;
      case 'a': r += '\a'; break;
      case 'b': r += '\b'; break;
      case 'f': r += '\f'; break;
      case 'v': r += '\v'; break;
      case 'x': {
        int v = 0;
        while (i + 1 < cuerpo.size() && Valor_Hex(cuerpo[i + 1]) >= 0) v = v * 16 + Valor_Hex(cuerpo[++i]);
        r += static_cast<char>(v);
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          int v = e - '0';
          for (int k = 0; k < 2 && i + 1 < cuerpo.size() && cuerpo[i + 1] >= '0' && cuerpo[i + 1] <= '7'; ++k)
            v = v * 8 + (cuerpo[++i] - '0');
          r += static_cast<char>(v);
        } else {
          r += e;  // \\ \" \' \?
        }
    }
  }
  return r;
}

namespace {

// The top-level arguments of the call whose "(" is at `abre`: for each, its first and one past its
// last piece. Gives the index of the closing ")" in `cierre`.
std::vector<std::pair<size_t, size_t>> Argumentos(const std::vector<Pieza>& p, size_t abre, size_t& cierre) {
  std::vector<std::pair<size_t, size_t>> args;
  int nivel = 0;
  size_t inicio = abre + 1;
  for (size_t i = abre + 1; i < p.size(); ++i) {
    if (p[i].tipo != Pieza::Signo) continue;
    const char c = p[i].texto[0];
    if (c == '(' || c == '[' || c == '{') ++nivel;
    else if ((c == ')' || c == ']' || c == '}') && nivel > 0) --nivel;
    else if (c == ')' && nivel == 0) {
      if (i > inicio) args.emplace_back(inicio, i);
      cierre = i;
      return args;
    } else if (c == ',' && nivel == 0) {
      args.emplace_back(inicio, i);
      inicio = i + 1;
    }
  }
  cierre = p.size();
  return {};
}

// Wrappers declared in the pieces: a function or a lambda with a parameter named `espanol`.
std::map<std::string, size_t> Envoltorios_De(const std::vector<Pieza>& p, bool con_lambdas) {
  std::map<std::string, size_t> e;
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    size_t abre = 0;
    std::string nombre;
    if (p[i].tipo == Pieza::Nombre && Es_Signo(p, i + 1, "(")) {
      abre = i + 1;
      nombre = p[i].texto;
    } else if (con_lambdas && p[i].tipo == Pieza::Nombre && Es_Signo(p, i + 1, "=") && Es_Signo(p, i + 2, "[")) {
      size_t j = i + 3;
      while (j < p.size() && !Es_Signo(p, j, "]")) ++j;
      if (!Es_Signo(p, j + 1, "(")) continue;
      abre = j + 1;
      nombre = p[i].texto;
    } else {
      continue;
    }
    size_t cierre = 0;
    const auto args = Argumentos(p, abre, cierre);
    for (size_t k = 0; k < args.size(); ++k) {
      // A declaration's parameter ends with its name; a call's argument is the name alone.
      const auto [desde, hasta] = args[k];
      if (hasta - desde >= 2 && p[hasta - 1].tipo == Pieza::Nombre && p[hasta - 1].texto == "espanol")
        e.emplace(nombre, k);
    }
  }
  return e;
}

}  // namespace

std::map<std::string, size_t> Envoltorios_De_Fuente(std::string_view fuente) {
  return Envoltorios_De(Unir_Literales(Piezas(fuente)), false);
}

bool Tiene_Busquedas(std::string_view fuente, const std::map<std::string, size_t>& envoltorios) {
  static const std::regex nombre(R"(\b(Texto_Idioma|Texto_Idioma_Sin_Traducir|espanol)\b)");
  if (std::regex_search(fuente.begin(), fuente.end(), nombre)) return true;
  for (const auto& [n, posicion] : envoltorios) {
    const std::regex llamada("\\b" + n + "\\s*\\(");
    if (std::regex_search(fuente.begin(), fuente.end(), llamada)) return true;
  }
  return false;
}

std::vector<Par_Idioma> Pares_De_Fuente(std::string_view fuente, const std::map<std::string, size_t>& envoltorios) {
  const std::vector<Pieza> p = Unir_Literales(Piezas(fuente));
  std::map<std::string, size_t> todos = Envoltorios_De(p, true);
  todos.insert(envoltorios.begin(), envoltorios.end());
  todos.emplace("Texto_Idioma", 0);
  todos.emplace("Texto_Idioma_Sin_Traducir", 0);
  // A literal standing alone as an element of a list: after "(", "{" or ",", before ",", ")" or
  // "}".
  auto elemento = [&](size_t i) {
    return i >= 1 && i < p.size() && p[i].tipo == Pieza::Literal && Es_Signo(p, i - 1, "({,") &&
           Es_Signo(p, i + 1, ",)}");
  };
  std::vector<Par_Idioma> pares;
  for (size_t i = 1; i < p.size(); ++i) {
    if (!elemento(i)) continue;
    // The run of literal elements that starts here; in a longer run ({"Label9", "Marcador",
    // "Marker"}: a control's name before its pair) the pair is its last two.
    size_t fin = i;
    while (Es_Signo(p, fin + 1, ",") && elemento(fin + 2)) fin += 2;
    if (fin > i && !Es_Nombre_De_Control(p[fin - 2].texto)) pares.push_back({p[fin - 2].texto, p[fin].texto, true});
    i = fin;
  }
  // A wrapper's Spanish argument whose English default is not beside it as a literal
  // (buscar(t.Copiar, "Copiar"), Texto_Idioma("Nivel", p.Nivel)).
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    if (p[i].tipo != Pieza::Nombre || !Es_Signo(p, i + 1, "(")) continue;
    const auto w = todos.find(p[i].texto);
    if (w == todos.end()) continue;
    size_t cierre = 0;
    const auto args = Argumentos(p, i + 1, cierre);
    if (w->second >= args.size()) continue;
    const auto [desde, hasta] = args[w->second];
    if (hasta - desde != 1 || p[desde].tipo != Pieza::Literal) continue;
    const bool con_ingles = w->second + 1 < args.size() && args[w->second + 1].second - args[w->second + 1].first == 1 &&
                            p[args[w->second + 1].first].tipo == Pieza::Literal;
    if (!con_ingles) pares.push_back({p[desde].texto, "", false});
  }
  return pares;
}

std::vector<Par_Idioma> Pares_De_Fuentes(const std::vector<std::string>& textos) {
  std::map<std::string, size_t> envoltorios;
  for (const std::string& t : textos) envoltorios.merge(Envoltorios_De_Fuente(t));
  std::vector<Par_Idioma> pares;
  for (const std::string& t : textos) {
    if (!Tiene_Busquedas(t, envoltorios)) continue;
    for (Par_Idioma& p : Pares_De_Fuente(t, envoltorios)) pares.push_back(std::move(p));
  }
  return pares;
}

namespace {

bool Blanco(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string Valor(const std::string& t) {
  const bool blancos = !t.empty() && (Blanco(t.front()) || Blanco(t.back()));
  const bool comillas = t.size() >= 2 && (t.front() == '"' || t.front() == '\'') && t.back() == t.front();
  return blancos || comillas ? "\"" + t + "\"" : t;
}

// What the ini form cannot carry: line breaks anywhere, and in a section name a "]" (which ends
// it), blanks at its ends (which the reader trims on both sides, so they still match), or an
// empty name.
bool Cabe_En_Ini(const std::string& espanol, const std::string& ingles) {
  auto salto = [](const std::string& t) { return t.find_first_of(std::string("\r\n\0", 3)) != t.npos; };
  return !espanol.empty() && !salto(espanol) && !salto(ingles) && espanol.find(']') == espanol.npos;
}

// How the reader matches a section name: blanks at the ends dropped, letters compared without
// regard to case (Windows-1252).
std::string Clave_Seccion(const std::string& t) {
  size_t a = 0, b = t.size();
  while (a < b && (Blanco(t[a]) || t[a] == '\r')) ++a;
  while (b > a && (Blanco(t[b - 1]) || t[b - 1] == '\r')) --b;
  std::string k = t.substr(a, b - a);
  for (char& c : k) {
    unsigned char u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) u -= 32;
    else if (u == 0x9A || u == 0x9C || u == 0x9E) u -= 0x10;
    else if (u == 0xFF) u = 0x9F;
    c = static_cast<char>(u);
  }
  return k;
}

}  // namespace

std::string Escribir_Idioma(const std::vector<Par_Idioma>& pares, std::vector<std::string>* omitidos,
                            const std::set<std::string>& reservadas) {
  std::set<std::string> claves_reservadas;
  for (const std::string& r : reservadas) claves_reservadas.insert(Clave_Seccion(r));
  struct Entrada {
    std::string espanol;  // the first Spanish text met under this section
    std::set<std::string> ingleses;
  };
  std::map<std::string, Entrada> secciones;
  for (const Par_Idioma& par : pares) {
    if (!Cabe_En_Ini(par.espanol, par.ingles)) {
      if (omitidos) omitidos->push_back(par.espanol);
      continue;
    }
    if (claves_reservadas.count(Clave_Seccion(par.espanol))) continue;
    Entrada& e = secciones[Clave_Seccion(par.espanol)];
    if (e.espanol.empty()) {
      e.espanol = par.espanol;
    } else if (e.espanol != par.espanol) {
      // Two texts the reader cannot tell apart ("Nombre" and "NOMBRE"): only the first has its
      // own section.
      if (omitidos) omitidos->push_back(par.espanol);
      continue;
    }
    if (par.con_ingles) e.ingleses.insert(par.ingles);
  }
  std::vector<const Entrada*> orden;
  for (const auto& [clave, e] : secciones) orden.push_back(&e);
  std::sort(orden.begin(), orden.end(), [](const Entrada* a, const Entrada* b) { return a->espanol < b->espanol; });
  std::string texto =
      "; Texts of Quelto's windows and messages. Each section is a text as the program writes it in\r\n"
      "; Spanish; its keys are language codes (es, en, fr, de, pt, it, ru) and their values the text\r\n"
      "; shown in that language. A language without its key shows the English text. Russian values\r\n"
      "; are written as numeric character entities (&#1040;...).\r\n"
      "; Made by the build from the program's own texts.\r\n";
  for (const Entrada* e : orden) {
    texto += "\r\n[" + e->espanol + "]\r\nes=" + Valor(e->espanol) + "\r\n";
    if (e->ingleses.size() == 1) texto += "en=" + Valor(*e->ingleses.begin()) + "\r\n";
  }
  return texto;
}
