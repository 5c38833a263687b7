#include "Fichero_Ini.h"

#include <cerrno>
#include <optional>
#include <string_view>

#include "Carpetas.h"
#include "Numeros.h"

namespace {

bool Es_Blanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Recortar(std::string_view t) {
  while (!t.empty() && Es_Blanco(t.front())) t.remove_prefix(1);
  while (!t.empty() && Es_Blanco(t.back())) t.remove_suffix(1);
  return t;
}

// Upper case of a Windows-1252 letter; other bytes unchanged.
unsigned char Mayuscula(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;  // à..þ except ÷
  switch (c) {
    case 0x9A: return 0x8A;  // š
    case 0x9C: return 0x8C;  // œ
    case 0x9E: return 0x8E;  // ž
    case 0xFF: return 0x9F;  // ÿ
  }
  return c;
}

bool Iguales(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Mayuscula(a[i]) != Mayuscula(b[i])) return false;
  return true;
}

bool Tiene_Salto_O_Nulo(std::string_view t) { return t.find_first_of(std::string_view("\r\n\0", 3)) != t.npos; }

// One line of the file, as byte offsets into the whole text.
struct Linea {
  size_t inicio, fin;  // the line without its CR/LF
  size_t siguiente;    // start of the next line (after the LF), or the text's size
  enum Tipo { Vacia, Comentario, Seccion, Clave } tipo = Vacia;
  std::string_view nombre;   // the section's or the key's name, trimmed
  bool con_igual = false;    // a key line holding "="
  size_t valor_inicio = 0, valor_fin = 0;  // the value, trimmed
};

std::vector<Linea> Analizar(std::string_view texto) {
  std::vector<Linea> lineas;
  size_t p = 0;
  while (p < texto.size()) {
    Linea l;
    l.inicio = p;
    size_t nl = texto.find('\n', p);
    l.siguiente = nl == texto.npos ? texto.size() : nl + 1;
    l.fin = nl == texto.npos ? texto.size() : nl;
    if (l.fin > l.inicio && texto[l.fin - 1] == '\r') --l.fin;
    std::string_view contenido = texto.substr(l.inicio, l.fin - l.inicio);
    size_t desde = 0;
    while (desde < contenido.size() && Es_Blanco(contenido[desde])) ++desde;
    size_t hasta = contenido.size();
    while (hasta > desde && Es_Blanco(contenido[hasta - 1])) --hasta;
    std::string_view util = contenido.substr(desde, hasta - desde);
    size_t cierre = util.find(']');  // a section's name ends at its first ']'

    if (util.empty()) {
      l.tipo = Linea::Vacia;
    } else if (util[0] == ';') {
      l.tipo = Linea::Comentario;
    } else if (util[0] == '[' && cierre != util.npos && cierre > 0) {
      l.tipo = Linea::Seccion;
      l.nombre = Recortar(util.substr(1, cierre - 1));
    } else {
      l.tipo = Linea::Clave;
      size_t igual = util.find('=');
      l.nombre = Recortar(util.substr(0, igual));
      l.con_igual = igual != util.npos;
      size_t v = l.con_igual ? igual + 1 : util.size();
      while (v < util.size() && Es_Blanco(util[v])) ++v;
      l.valor_inicio = l.inicio + desde + v;
      l.valor_fin = l.inicio + desde + util.size();
    }
    lineas.push_back(l);
    p = l.siguiente;
  }
  return lineas;
}

// Where a section and a key stand in the file: indexes into the lines, or -1.
struct Posicion {
  int seccion = -1;
  int ultima_de_seccion = -1;  // the section's last non-empty line (its header if it has none)
  int clave = -1;
};

Posicion Buscar(const std::vector<Linea>& lineas, std::string_view seccion, std::string_view clave) {
  Posicion pos;
  seccion = Recortar(seccion);
  clave = Recortar(clave);
  for (int i = 0; i < int(lineas.size()); ++i) {
    const Linea& l = lineas[i];
    if (pos.seccion < 0) {
      if (l.tipo == Linea::Seccion && Iguales(l.nombre, seccion)) pos.seccion = pos.ultima_de_seccion = i;
      continue;
    }
    if (l.tipo == Linea::Seccion) break;  // only the first matching section counts
    if (l.tipo != Linea::Vacia) pos.ultima_de_seccion = i;
    if (pos.clave < 0 && l.tipo == Linea::Clave && !clave.empty() && Iguales(l.nombre, clave)) pos.clave = i;
  }
  return pos;
}

// The whole file; empty when it does not exist. No value when it exists but cannot be read.
std::optional<std::string> Leer_Fichero(const std::string& ruta) {
  std::string texto;
  if (ruta.empty()) return texto;
  if (Leer_Fichero_Entero(ruta, texto)) return texto;
  if (errno == ENOENT || errno == ENOTDIR) return std::string();
  return std::nullopt;
}

std::string Valor_Leido(std::string_view valor) {
  if (valor.size() >= 2 && (valor.front() == '"' || valor.front() == '\'') && valor.back() == valor.front())
    valor = valor.substr(1, valor.size() - 2);
  return std::string(valor.substr(0, Fichero_Ini::kLongitudMaxima));
}

// The line end the file already uses; CRLF for a new file, as Windows writes them.
std::string_view Salto_De(std::string_view texto) {
  size_t nl = texto.find('\n');
  if (nl == texto.npos) return "\r\n";
  return nl > 0 && texto[nl - 1] == '\r' ? "\r\n" : "\n";
}

// One write into the file's text in memory; false when the value or a name is refused.
bool Aplicar_Escritura(std::string& texto, const std::string& seccion, const std::string& clave,
                       const std::string& valor) {
  std::string_view nombre_clave = Recortar(clave);
  // A section name holding ']' would be read back as another section.
  if (Tiene_Salto_O_Nulo(valor) || Tiene_Salto_O_Nulo(seccion) || Tiene_Salto_O_Nulo(clave) ||
      seccion.find(']') != std::string::npos || nombre_clave.empty() ||
      nombre_clave.find('=') != nombre_clave.npos || nombre_clave[0] == '[' || nombre_clave[0] == ';')
    return false;
  auto lineas = Analizar(texto);
  Posicion pos = Buscar(lineas, seccion, clave);
  std::string salto(Salto_De(texto));
  std::string par = std::string(nombre_clave) + "=" + valor;

  if (pos.clave >= 0 && lineas[pos.clave].con_igual) {
    const Linea& l = lineas[pos.clave];
    if (!valor.empty() && (Es_Blanco(valor.front()) || Es_Blanco(valor.back()))) {
      // A value with blanks of its own takes the whole rest of the line, so that writing it
      // again leaves the line as it is.
      size_t desde = l.valor_inicio;
      while (texto[desde - 1] != '=') --desde;
      texto.replace(desde, l.fin - desde, valor);
    } else {
      texto.replace(l.valor_inicio, l.valor_fin - l.valor_inicio, valor);
    }
  } else if (pos.clave >= 0) {
    texto.insert(lineas[pos.clave].valor_fin, "=" + valor);
  } else if (pos.seccion >= 0) {
    const Linea& ultima = lineas[pos.ultima_de_seccion];
    bool sin_salto = texto[ultima.siguiente - 1] != '\n';  // the file's last line, without its end
    texto.insert(ultima.siguiente, (sin_salto ? salto : "") + par + salto);
  } else {
    if (!texto.empty() && texto.back() != '\n') texto += salto;
    if (!texto.empty()) texto += salto;
    texto += "[" + std::string(Recortar(seccion)) + "]" + salto + par + salto;
  }
  return true;
}

}  // namespace

std::string Fichero_Ini::Leer_Texto(const std::string& seccion, const std::string& clave,
                                    const std::string& defecto) const {
  auto texto = Leer_Fichero(ruta_);
  std::string por_defecto = defecto.substr(0, kLongitudMaxima);
  if (!texto) return por_defecto;
  auto lineas = Analizar(*texto);
  Posicion pos = Buscar(lineas, seccion, clave);
  if (pos.clave < 0 || !lineas[pos.clave].con_igual) return por_defecto;
  const Linea& l = lineas[pos.clave];
  return Valor_Leido(std::string_view(*texto).substr(l.valor_inicio, l.valor_fin - l.valor_inicio));
}

int Fichero_Ini::Leer_Entero(const std::string& seccion, const std::string& clave, int defecto) const {
  return Texto_A_Entero(Leer_Texto(seccion, clave, "")).value_or(defecto);
}

bool Fichero_Ini::Escribir_Texto(const std::string& seccion, const std::string& clave,
                                 const std::string& valor) const {
  return Escribir_Lote({{seccion, clave, valor}});
}

bool Fichero_Ini::Escribir_Lote(const std::vector<Escritura>& escrituras) const {
  auto leido = Leer_Fichero(ruta_);
  if (!leido) return false;
  std::string texto = *leido;
  for (const Escritura& e : escrituras)
    if (!Aplicar_Escritura(texto, e.seccion, e.clave, e.valor)) return false;
  if (texto == *leido) return true;
  // Settings and profiles hold the user's own data (company, port): a new file is private.
  return Reemplazar_Fichero(ruta_, texto, Modo_Fichero::Ajustes);
}

bool Fichero_Ini::Escribir_Entero(const std::string& seccion, const std::string& clave, int valor) const {
  return Escribir_Texto(seccion, clave, std::to_string(valor));
}

bool Fichero_Ini::Existe_Seccion(const std::string& seccion) const {
  auto texto = Leer_Fichero(ruta_);
  return texto && Buscar(Analizar(*texto), seccion, "").seccion >= 0;
}

bool Fichero_Ini::Existe_Clave(const std::string& seccion, const std::string& clave) const {
  auto texto = Leer_Fichero(ruta_);
  if (!texto) return false;
  auto lineas = Analizar(*texto);
  Posicion pos = Buscar(lineas, seccion, clave);
  return pos.clave >= 0 && lineas[pos.clave].con_igual;
}

std::vector<std::string> Fichero_Ini::Leer_Claves(const std::string& seccion) const {
  std::vector<std::string> claves;
  auto texto = Leer_Fichero(ruta_);
  if (!texto) return claves;
  auto lineas = Analizar(*texto);
  Posicion pos = Buscar(lineas, seccion, "");
  if (pos.seccion < 0) return claves;
  for (int i = pos.seccion + 1; i <= pos.ultima_de_seccion; ++i)
    if (lineas[i].tipo == Linea::Clave && lineas[i].con_igual) claves.emplace_back(lineas[i].nombre);
  return claves;
}

std::vector<std::string> Fichero_Ini::Leer_Secciones() const {
  std::vector<std::string> secciones;
  auto texto = Leer_Fichero(ruta_);
  if (!texto) return secciones;
  for (const Linea& l : Analizar(*texto))
    if (l.tipo == Linea::Seccion) secciones.emplace_back(l.nombre);
  return secciones;
}
