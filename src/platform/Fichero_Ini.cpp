#include "Fichero_Ini.h"

#include <cerrno>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "Carpetas.h"
#include "Numeros.h"
#include "Textos_Pantalla.h"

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

bool Tiene_Salto_O_Nulo(std::string_view t) { return t.find_first_of(std::string_view("\r\n\0", 3)) != t.npos; }

// One line of the file, as byte offsets into the text it was cut from.
struct Linea {
  size_t inicio, fin;  // the line without its CR/LF
  size_t siguiente;    // start of the next line (after the LF), or the text's size
  enum Tipo { Vacia, Comentario, Seccion, Clave } tipo = Vacia;
  std::string_view nombre;   // the section's or the key's name, trimmed
  bool con_igual = false;    // a key line holding "="
  size_t valor_inicio = 0, valor_fin = 0;  // the value, trimmed
};

// The line that starts at p.
Linea Cortar_Linea(std::string_view texto, size_t p) {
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
  return l;
}

// The name as the comparisons see it: every letter in upper case.
std::string Clave_Indice(std::string_view nombre) {
  std::string k(Recortar(nombre));
  for (char& c : k) c = char(Mayuscula((unsigned char)c));
  return k;
}

// What editors on other systems put before a text they save as UTF-8.
constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";

// What keeps a file's bytes, read whole, from being read as an ini file; `texto` becomes the
// Windows-1252 text the reads and writes work on (a file marked as UTF-8 converted, its mark
// left out).
Motivo_Ini_Ilegible Texto_De_Bytes(std::string& texto, bool& utf8) {
  utf8 = false;
  if (texto.size() > Fichero_Ini::kTamanoMaximo) return Motivo_Ini_Ilegible::Demasiado_Grande;
  if (texto.substr(0, 2) == "\xFF\xFE" || texto.substr(0, 2) == "\xFE\xFF" ||
      texto.find('\0') != texto.npos)
    return Motivo_Ini_Ilegible::Utf16;
  if (std::string_view(texto).substr(0, kMarcaUtf8.size()) == kMarcaUtf8) {
    std::optional<std::string> convertido =
        Utf8_A_Pagina(std::string_view(texto).substr(kMarcaUtf8.size()), Pagina_Codigos::Windows1252);
    if (!convertido) return Motivo_Ini_Ilegible::Utf8_Ilegible;
    texto = std::move(*convertido);
    utf8 = true;
  }
  for (size_t cr = texto.find('\r'); cr != texto.npos; cr = texto.find('\r', cr + 1))
    if (cr + 1 == texto.size() || texto[cr + 1] != '\n') return Motivo_Ini_Ilegible::Saltos_CR;
  return Motivo_Ini_Ilegible::Ninguno;
}

// The whole file into `texto` as Texto_De_Bytes gives it; empty when it does not exist. Anything
// but Ninguno leaves it unread. `utf8` tells that a write must give the file back in UTF-8 with
// its mark.
Motivo_Ini_Ilegible Leer_Fichero(const std::string& ruta, std::string& texto, bool& utf8) {
  texto.clear();
  utf8 = false;
  if (ruta.empty()) return Motivo_Ini_Ilegible::Ninguno;
  if (!Leer_Fichero_Entero(ruta, texto, Fichero_Ini::kTamanoMaximo)) {
    texto.clear();
    if (errno == ENOENT || errno == ENOTDIR) return Motivo_Ini_Ilegible::Ninguno;
    if (errno == EFBIG) return Motivo_Ini_Ilegible::Demasiado_Grande;
    return Motivo_Ini_Ilegible::Inaccesible;
  }
  const Motivo_Ini_Ilegible motivo = Texto_De_Bytes(texto, utf8);
  if (motivo != Motivo_Ini_Ilegible::Ninguno) texto.clear();
  return motivo;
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

bool Escritura_Admitida(const std::string& seccion, const std::string& clave, const std::string& valor) {
  std::string_view nombre_clave = Recortar(clave);
  // A section name holding ']' would be read back as another section.
  return !(Tiene_Salto_O_Nulo(valor) || Tiene_Salto_O_Nulo(seccion) || Tiene_Salto_O_Nulo(clave) ||
           seccion.find(']') != std::string::npos || nombre_clave.empty() ||
           nombre_clave.find('=') != nombre_clave.npos || nombre_clave[0] == '[' || nombre_clave[0] == ';');
}

// A value written into one key line (without its line end), as the line is parsed.
void Escribir_En_Linea(std::string& linea, const std::string& valor) {
  const Linea l = Cortar_Linea(linea, 0);
  if (l.con_igual) {
    if (!valor.empty() && (Es_Blanco(valor.front()) || Es_Blanco(valor.back()))) {
      // A value with blanks of its own takes the whole rest of the line, so that writing it
      // again leaves the line as it is.
      size_t desde = l.valor_inicio;
      while (linea[desde - 1] != '=') --desde;
      linea.replace(desde, l.fin - desde, valor);
    } else {
      linea.replace(l.valor_inicio, l.valor_fin - l.valor_inicio, valor);
    }
  } else {
    linea.insert(l.valor_fin, "=" + valor);
  }
}

}  // namespace

// Where the sections and keys of a text stand, from one pass over its lines. Only the first
// section of a name counts, and in it the first line of a key's name.
struct Lectura_Ini::Indice {
  struct Seccion {
    size_t tras_ultima = 0;           // just past its last non-empty line: where new keys go
    bool ultima_sin_salto = false;    // that line is the file's last and has no line end
    std::unordered_map<std::string, size_t> claves;  // key -> offset of its line
    std::vector<size_t> con_igual;    // offsets of its key lines holding "=", in order
  };
  std::unordered_map<std::string, Seccion> secciones;
  std::vector<std::string> nombres;   // every section line's name, in order

  explicit Indice(std::string_view texto) {
    Seccion* actual = nullptr;
    for (size_t p = 0; p < texto.size();) {
      const Linea l = Cortar_Linea(texto, p);
      p = l.siguiente;
      if (l.tipo == Linea::Seccion) {
        nombres.emplace_back(l.nombre);
        auto [i, nueva] = secciones.try_emplace(Clave_Indice(l.nombre));
        actual = nueva ? &i->second : nullptr;
        if (actual) Marcar_Ultima(*actual, l, texto);
        continue;
      }
      if (!actual || l.tipo == Linea::Vacia) continue;
      Marcar_Ultima(*actual, l, texto);
      if (l.tipo != Linea::Clave) continue;
      if (!l.nombre.empty()) actual->claves.try_emplace(Clave_Indice(l.nombre), l.inicio);
      if (l.con_igual) actual->con_igual.push_back(l.inicio);
    }
  }
  static void Marcar_Ultima(Seccion& s, const Linea& l, std::string_view texto) {
    s.tras_ultima = l.siguiente;
    s.ultima_sin_salto = texto[l.siguiente - 1] != '\n';  // the text's last line, without its end
  }
  const Seccion* Buscar(std::string_view seccion) const {
    auto i = secciones.find(Clave_Indice(seccion));
    return i == secciones.end() ? nullptr : &i->second;
  }
  // The line of the key, or nothing.
  std::optional<size_t> Clave(std::string_view seccion, std::string_view clave) const {
    const Seccion* s = Buscar(seccion);
    if (!s || Recortar(clave).empty()) return std::nullopt;
    auto i = s->claves.find(Clave_Indice(clave));
    if (i == s->claves.end()) return std::nullopt;
    return i->second;
  }
};

namespace {

// A batch of writes over the text as read: the lines they change, the keys they add at the end
// of a section and the sections they add at the end of the file, put together once at the end.
class Edicion {
 public:
  explicit Edicion(std::string_view texto) : texto_(texto), indice_(texto), salto_(Salto_De(texto)) {}

  bool Escribir(const std::string& seccion, const std::string& clave, const std::string& valor) {
    if (!Escritura_Admitida(seccion, clave, valor)) return false;
    cambiado_ = true;
    const std::string k_seccion = Clave_Indice(seccion), k_clave = Clave_Indice(clave);
    const std::string par = std::string(Recortar(clave)) + "=" + valor;
    // Sections of the file, then those added by this batch.
    auto s = indice_.secciones.find(k_seccion);
    if (s != indice_.secciones.end()) {
      auto c = s->second.claves.find(k_clave);
      if (c != s->second.claves.end()) {
        Escribir_En_Linea(Linea_Editable(c->second), valor);
        return true;
      }
      Anhadidas& a = anhadidas_[s->second.tras_ultima];
      if (s->second.ultima_sin_salto) a.salto_antes = true;
      a.Poner(k_clave, par, valor);
      return true;
    }
    for (Nueva& n : nuevas_) {
      if (n.clave != k_seccion) continue;
      n.Poner(k_clave, par, valor);
      return true;
    }
    Nueva n;
    n.clave = k_seccion;
    n.nombre = Recortar(seccion);
    n.con_blanco_antes = !texto_.empty() || !nuevas_.empty() || !anhadidas_.empty() || !editadas_.empty();
    n.Poner(k_clave, par, valor);
    nuevas_.push_back(std::move(n));
    return true;
  }

  bool Cambiado() const { return cambiado_; }

  std::string Texto() const {
    std::string t;
    t.reserve(texto_.size() + 64);
    auto poner_anhadidas = [&](size_t p) {
      auto a = anhadidas_.find(p);
      if (a == anhadidas_.end()) return;
      if (a->second.salto_antes) t += salto_;
      for (const auto& l : a->second.lineas) t.append(l).append(salto_);
    };
    for (size_t p = 0; p < texto_.size();) {
      const Linea l = Cortar_Linea(texto_, p);
      auto e = editadas_.find(l.inicio);
      if (e != editadas_.end()) {
        t += e->second;
        t.append(texto_.substr(l.fin, l.siguiente - l.fin));
      } else {
        t.append(texto_.substr(l.inicio, l.siguiente - l.inicio));
      }
      p = l.siguiente;
      poner_anhadidas(p);
    }
    if (texto_.empty()) poner_anhadidas(0);
    for (const Nueva& n : nuevas_) {
      if (!t.empty() && t.back() != '\n') t += salto_;
      if (n.con_blanco_antes) t += salto_;
      t += "[" + n.nombre + "]";
      t += salto_;
      for (const auto& l : n.lineas) t.append(l).append(salto_);
    }
    return t;
  }

 private:
  std::string& Linea_Editable(size_t inicio) {
    auto [i, nueva] = editadas_.try_emplace(inicio);
    if (nueva) {
      const Linea l = Cortar_Linea(texto_, inicio);
      i->second = std::string(texto_.substr(l.inicio, l.fin - l.inicio));
    }
    return i->second;
  }

  // Keys this batch adds to one place, in the order added; a key added again changes its line.
  struct Lineas_Nuevas {
    std::vector<std::string> lineas;
    std::unordered_map<std::string, size_t> claves;
    void Poner(const std::string& k_clave, const std::string& par, const std::string& valor) {
      auto c = claves.find(k_clave);
      if (c != claves.end()) {
        Escribir_En_Linea(lineas[c->second], valor);
      } else {
        claves.emplace(k_clave, lineas.size());
        lineas.push_back(par);
      }
    }
  };
  struct Anhadidas : Lineas_Nuevas {  // keys added after a section's last line
    bool salto_antes = false;
  };
  struct Nueva : Lineas_Nuevas {  // a section added at the end
    std::string clave, nombre;
    bool con_blanco_antes = false;
  };

  std::string_view texto_;
  Lectura_Ini::Indice indice_;
  std::string salto_;
  bool cambiado_ = false;
  std::unordered_map<size_t, std::string> editadas_;  // line offset -> the line as changed
  std::unordered_map<size_t, Anhadidas> anhadidas_;  // by where they go
  std::vector<Nueva> nuevas_;
};

}  // namespace


Lectura_Ini::Lectura_Ini(const std::string& ruta) {
  bool utf8 = false;
  motivo_ = Leer_Fichero(ruta, texto_, utf8);
  indice_ = std::make_unique<Indice>(texto_);
}

Lectura_Ini::~Lectura_Ini() = default;
Lectura_Ini::Lectura_Ini(Lectura_Ini&&) noexcept = default;
Lectura_Ini& Lectura_Ini::operator=(Lectura_Ini&&) noexcept = default;

std::string Lectura_Ini::Leer_Texto(const std::string& seccion, const std::string& clave,
                                    const std::string& defecto) const {
  std::string por_defecto = defecto.substr(0, Fichero_Ini::kLongitudMaxima);
  auto linea = indice_->Clave(seccion, clave);
  if (!linea) return por_defecto;
  const Linea l = Cortar_Linea(texto_, *linea);
  if (!l.con_igual) return por_defecto;
  return Valor_Leido(std::string_view(texto_).substr(l.valor_inicio, l.valor_fin - l.valor_inicio));
}

int Lectura_Ini::Leer_Entero(const std::string& seccion, const std::string& clave, int defecto) const {
  return Texto_A_Entero(Leer_Texto(seccion, clave, "")).value_or(defecto);
}

bool Lectura_Ini::Existe_Seccion(const std::string& seccion) const { return indice_->Buscar(seccion) != nullptr; }

bool Lectura_Ini::Existe_Clave(const std::string& seccion, const std::string& clave) const {
  auto linea = indice_->Clave(seccion, clave);
  return linea && Cortar_Linea(texto_, *linea).con_igual;
}

std::vector<std::string> Lectura_Ini::Leer_Claves(const std::string& seccion) const {
  std::vector<std::string> claves;
  if (const Indice::Seccion* s = indice_->Buscar(seccion))
    for (size_t inicio : s->con_igual) claves.emplace_back(Cortar_Linea(texto_, inicio).nombre);
  return claves;
}

std::vector<std::string> Lectura_Ini::Leer_Secciones() const { return indice_->nombres; }

std::string Fichero_Ini::Leer_Texto(const std::string& seccion, const std::string& clave,
                                    const std::string& defecto) const {
  return Lectura_Ini(ruta_).Leer_Texto(seccion, clave, defecto);
}

int Fichero_Ini::Leer_Entero(const std::string& seccion, const std::string& clave, int defecto) const {
  return Lectura_Ini(ruta_).Leer_Entero(seccion, clave, defecto);
}

bool Fichero_Ini::Escribir_Texto(const std::string& seccion, const std::string& clave,
                                 const std::string& valor) const {
  return Escribir_Lote({{seccion, clave, valor}});
}

bool Fichero_Ini::Escribir_Lote(const std::vector<Escritura>& escrituras) const {
  std::string leido;
  bool utf8 = false;
  if (Leer_Fichero(ruta_, leido, utf8) != Motivo_Ini_Ilegible::Ninguno) return false;
  Edicion edicion(leido);
  for (const Escritura& e : escrituras)
    if (!edicion.Escribir(e.seccion, e.clave, e.valor)) return false;
  if (!edicion.Cambiado()) return true;
  std::string texto = edicion.Texto();
  if (texto == leido) return true;
  // A file its editor saved as UTF-8 stays so, mark and all: every byte the write did not change
  // is the file's own again.
  if (utf8) texto = std::string(kMarcaUtf8) + Pagina_A_Utf8(texto, Pagina_Codigos::Windows1252);
  // What the program writes it must be able to read again.
  if (texto.size() > kTamanoMaximo) return false;
  // Settings and profiles hold the user's own data (company, port): a new file is private.
  return Reemplazar_Fichero(ruta_, texto, Modo_Fichero::Ajustes);
}

bool Fichero_Ini::Escribir_Entero(const std::string& seccion, const std::string& clave, int valor) const {
  return Escribir_Texto(seccion, clave, std::to_string(valor));
}

bool Fichero_Ini::Existe_Seccion(const std::string& seccion) const { return Lectura_Ini(ruta_).Existe_Seccion(seccion); }

bool Fichero_Ini::Existe_Clave(const std::string& seccion, const std::string& clave) const {
  return Lectura_Ini(ruta_).Existe_Clave(seccion, clave);
}

std::vector<std::string> Fichero_Ini::Leer_Claves(const std::string& seccion) const {
  return Lectura_Ini(ruta_).Leer_Claves(seccion);
}

std::vector<std::string> Fichero_Ini::Leer_Secciones() const { return Lectura_Ini(ruta_).Leer_Secciones(); }
