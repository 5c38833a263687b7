#include "Lector_Xml_Lineal.h"

#include <strings.h>

#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace {

bool Espacio_Blanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool Inicio_Nombre(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

bool Resto_Nombre(unsigned char c) { return Inicio_Nombre(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

std::string_view Local(std::string_view nombre) {
  const size_t dos_puntos = nombre.find(':');
  return dos_puntos == nombre.npos ? nombre : nombre.substr(dos_puntos + 1);
}

std::string_view Prefijo(std::string_view nombre) {
  const size_t dos_puntos = nombre.find(':');
  return dos_puntos == nombre.npos ? std::string_view() : nombre.substr(0, dos_puntos);
}

bool Caracter_Xml(uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

void Poner_Utf8(uint32_t c, std::string& s) {
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xF0 | (c >> 18));
    s += char(0x80 | ((c >> 12) & 0x3F));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
}

// The position of the first byte that is not well-formed UTF-8 or not an XML character, or npos.
size_t Primer_Caracter_Invalido(std::string_view s) {
  const auto* b = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = b[i];
    if (c >= 0x20 && c < 0x80) {
      ++i;
      continue;
    }
    if (c < 0x20) {
      if (c != '\t' && c != '\n' && c != '\r') return i;
      ++i;
      continue;
    }
    int largo;
    uint32_t v;
    if (c >= 0xC2 && c <= 0xDF) largo = 2, v = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) largo = 3, v = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) largo = 4, v = c & 0x07;
    else return i;
    if (i + size_t(largo) > n) return i;
    for (int k = 1; k < largo; ++k) {
      if ((b[i + size_t(k)] & 0xC0) != 0x80) return i;
      v = (v << 6) | (b[i + size_t(k)] & 0x3F);
    }
    const uint32_t minimo = largo == 2 ? 0x80 : largo == 3 ? 0x800 : 0x10000;
    if (v < minimo || !Caracter_Xml(v)) return i;
    i += size_t(largo);
  }
  return s.npos;
}

// The encoding the XML declaration names, if any.
std::string Codificacion_Declarada(std::string_view x) {
  if (x.substr(0, 5) != "<?xml") return {};
  const size_t fin = x.find("?>");
  const std::string_view decl = x.substr(0, fin);
  const size_t e = decl.find("encoding");
  if (e == decl.npos) return {};
  size_t p = e + 8;
  while (p < decl.size() && Espacio_Blanco(decl[p])) ++p;
  if (p >= decl.size() || decl[p] != '=') return {};
  ++p;
  while (p < decl.size() && Espacio_Blanco(decl[p])) ++p;
  if (p >= decl.size() || (decl[p] != '"' && decl[p] != '\'')) return {};
  const size_t cierre = decl.find(decl[p], p + 1);
  if (cierre == decl.npos) return {};
  return std::string(decl.substr(p + 1, cierre - p - 1));
}

bool Es_Utf8(const std::string& nombre) {
  return nombre.empty() || strcasecmp(nombre.c_str(), "utf-8") == 0 || strcasecmp(nombre.c_str(), "utf8") == 0;
}

}  // namespace

Lector_Xml_Lineal::Lector_Xml_Lineal(std::string_view xml, Limites_Xml limites, uint64_t max_elementos)
    : x_(xml), limites_(limites), max_elementos_(max_elementos) {
  const auto* b = reinterpret_cast<const unsigned char*>(x_.data());
  std::string otra;
  if (x_.size() >= 2 && ((b[0] == 0xFE && b[1] == 0xFF) || (b[0] == 0xFF && b[1] == 0xFE))) {
    otra = "UTF-16";
  } else {
    if (x_.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) x_.remove_prefix(3);
    const std::string declarada = Codificacion_Declarada(x_);
    if (!Es_Utf8(declarada)) otra = declarada;
  }
  if (!otra.empty()) {
    QStringDecoder decodificador(otra.c_str());
    if (!decodificador.isValid()) Fallar("its encoding " + otra + " is not supported");
    const QString texto = decodificador.decode(QByteArrayView(xml.data(), qsizetype(xml.size())));
    if (decodificador.hasError()) Fallar("it is not well-formed " + otra);
    convertido_ = texto.toStdString();
    x_ = convertido_;
    if (x_.size() >= 3 && x_.substr(0, 3) == "\xEF\xBB\xBF") x_.remove_prefix(3);
  }
  const size_t malo = Primer_Caracter_Invalido(x_);
  if (malo != x_.npos) {
    p_ = malo;
    Fallar("it holds a byte that is no character of XML");
  }
}

void Lector_Xml_Lineal::Fallar(const std::string& que, bool limite) const {
  const size_t linea = size_t(std::count(x_.begin(), x_.begin() + std::ptrdiff_t(std::min(p_, x_.size())), '\n')) + 1;
  throw Fallo_Xml_Lineal(que + " (line " + std::to_string(linea) + ")", limite);
}

Lector_Xml_Lineal::Ficha Lector_Xml_Lineal::Leer() {
  if (fin_pendiente_) {
    fin_pendiente_ = false;
    nombre_ = Local(abiertos_.back());
    Cerrar_Elemento();
    return Ficha::Fin;
  }
  for (;;) {
    Pasar_Texto(nullptr);
    if (p_ >= x_.size()) {
      if (!abiertos_.empty()) Fallar("the document ends inside <" + std::string(abiertos_.back()) + ">");
      if (!raiz_vista_) Fallar("the document has no element");
      return Ficha::Fin_Documento;
    }
    const char c = p_ + 1 < x_.size() ? x_[p_ + 1] : '\0';
    if (c == '/') {
      Etiqueta_Fin();
      return Ficha::Fin;
    }
    if (c == '!' || c == '?') {
      Pasar_Especial(nullptr);
      continue;
    }
    Etiqueta_Inicio();
    return Ficha::Inicio;
  }
}

bool Lector_Xml_Lineal::Siguiente_Inicio() {
  for (;;) {
    const Ficha f = Leer();
    if (f == Ficha::Inicio) return true;
    if (f == Ficha::Fin_Documento) return false;
  }
}

std::string Lector_Xml_Lineal::Texto() {
  std::string texto;
  if (fin_pendiente_) {
    Leer();
    return texto;
  }
  const size_t profundidad = abiertos_.size();
  while (abiertos_.size() >= profundidad) {
    Pasar_Texto(&texto);
    if (p_ >= x_.size()) Fallar("the document ends inside <" + std::string(abiertos_.back()) + ">");
    const char c = p_ + 1 < x_.size() ? x_[p_ + 1] : '\0';
    if (c == '/') {
      Etiqueta_Fin();
    } else if (c == '!' || c == '?') {
      Pasar_Especial(&texto);
    } else {
      Etiqueta_Inicio();
      if (fin_pendiente_) Leer();
    }
  }
  return texto;
}

void Lector_Xml_Lineal::Saltar() {
  if (fin_pendiente_) {
    Leer();
    return;
  }
  const size_t profundidad = abiertos_.size();
  while (abiertos_.size() >= profundidad)
    if (Leer() == Ficha::Fin_Documento) Fallar("the document ends inside an element");
}

void Lector_Xml_Lineal::Pasar_Texto(std::string* destino) {
  const size_t n = x_.size();
  const void* menor = std::memchr(x_.data() + p_, '<', n - p_);
  const size_t fin = menor ? size_t(static_cast<const char*>(menor) - x_.data()) : n;
  const bool fuera = abiertos_.empty();
  if (!destino && !fuera) {
    // Text that is not kept only needs its references and "]]>" looked at.
    const size_t base = p_;
    const std::string_view texto = x_.substr(base, fin - base);
    const size_t cierre = texto.find("]]>");
    if (cierre != texto.npos) {
      p_ = base + cierre;
      Fallar("the text holds ]]>");
    }
    for (size_t amp = texto.find('&'); amp != texto.npos; amp = texto.find('&', p_ - base)) {
      p_ = base + amp;
      Referencia(nullptr);
    }
    p_ = fin;
    return;
  }
  // A long text grows in one allocation, not by doubling; texts broken by many tags still grow
  // by doubling.
  if (destino && destino->size() + (fin - p_) > destino->capacity())
    destino->reserve(std::max(destino->size() + (fin - p_), 2 * destino->capacity()));
  while (p_ < fin) {
    const char c = x_[p_];
    if (fuera && !Espacio_Blanco(c)) Fallar(raiz_vista_ ? "there is text after the root element" : "there is text before the root element");
    if (c == '&') {
      Referencia(destino);
      continue;
    }
    if (c == '>' && p_ >= 2 && x_[p_ - 1] == ']' && x_[p_ - 2] == ']') Fallar("the text holds ]]>");
    if (c == '\r') {
      if (destino) *destino += '\n';
      ++p_;
      if (p_ < fin && x_[p_] == '\n') ++p_;
      continue;
    }
    if (destino) {
      // The run up to the next byte that needs a look of its own, in one append.
      size_t q = p_ + 1;
      while (q < fin && x_[q] != '&' && x_[q] != '\r' && x_[q] != '>') ++q;
      destino->append(x_.data() + p_, q - p_);
      p_ = q;
    } else {
      ++p_;
    }
  }
}

void Lector_Xml_Lineal::Referencia(std::string* destino) {
  // p_ is at '&'.
  const size_t fin = x_.find(';', p_);
  if (fin == x_.npos || fin - p_ > 12) Fallar("an & is not a reference");
  const std::string_view r = x_.substr(p_ + 1, fin - p_ - 1);
  char simple = 0;
  if (r == "lt") simple = '<';
  else if (r == "gt") simple = '>';
  else if (r == "amp") simple = '&';
  else if (r == "apos") simple = '\'';
  else if (r == "quot") simple = '"';
  if (simple) {
    if (destino) *destino += simple;
  } else if (r.size() >= 2 && r[0] == '#') {
    const bool hex = r[1] == 'x';
    const std::string_view cifras = r.substr(hex ? 2 : 1);
    if (cifras.empty()) Fallar("a character reference has no digits");
    uint32_t v = 0;
    for (char d : cifras) {
      int k;
      if (d >= '0' && d <= '9') k = d - '0';
      else if (hex && d >= 'a' && d <= 'f') k = d - 'a' + 10;
      else if (hex && d >= 'A' && d <= 'F') k = d - 'A' + 10;
      else Fallar("a character reference is not a number");
      v = v * (hex ? 16 : 10) + uint32_t(k);
      if (v > 0x10FFFF) break;
    }
    if (!Caracter_Xml(v)) Fallar("a character reference is no character of XML");
    if (destino) Poner_Utf8(v, *destino);
  } else {
    Fallar("the entity &" + std::string(r) + "; is not declared");
  }
  p_ = fin + 1;
}

void Lector_Xml_Lineal::Pasar_Especial(std::string* destino) {
  // p_ is at "<!" or "<?".
  const std::string_view resto = x_.substr(p_);
  auto hasta = [&](std::string_view inicio, std::string_view fin) {
    const size_t f = x_.find(fin, p_ + inicio.size());
    if (f == x_.npos) {
      p_ = x_.size();
      Fallar("the document ends inside " + std::string(inicio));
    }
    const std::string_view dentro = x_.substr(p_ + inicio.size(), f - p_ - inicio.size());
    p_ = f + fin.size();
    return dentro;
  };
  if (resto.substr(0, 4) == "<!--") {
    hasta("<!--", "-->");
  } else if (resto.substr(0, 9) == "<![CDATA[") {
    if (abiertos_.empty()) Fallar("a CDATA section lies outside the root element");
    const std::string_view dentro = hasta("<![CDATA[", "]]>");
    if (destino) {
      for (size_t i = 0; i < dentro.size(); ++i) {
        if (dentro[i] == '\r') {
          *destino += '\n';
          if (i + 1 < dentro.size() && dentro[i + 1] == '\n') ++i;
        } else {
          *destino += dentro[i];
        }
      }
    }
  } else if (resto.substr(0, 2) == "<?") {
    const size_t inicio = p_;
    const std::string_view dentro = hasta("<?", "?>");
    const bool declaracion = dentro.size() >= 3 && strncasecmp(dentro.data(), "xml", 3) == 0 &&
                             (dentro.size() == 3 || Espacio_Blanco(dentro[3]));
    if (declaracion && inicio != 0) {
      p_ = inicio;
      Fallar("an XML declaration stands after the start");
    }
  } else if (resto.substr(0, 9) == "<!DOCTYPE") {
    Fallar("the document declares a DTD");
  } else {
    Fallar("a tag begins with <!");
  }
}

size_t Lector_Xml_Lineal::Leer_Nombre() {
  const size_t inicio = p_;
  if (p_ >= x_.size() || !Inicio_Nombre(static_cast<unsigned char>(x_[p_]))) Fallar("a tag or an attribute has no valid name");
  ++p_;
  while (p_ < x_.size() && Resto_Nombre(static_cast<unsigned char>(x_[p_]))) ++p_;
  return inicio;
}

const std::string_view* Lector_Xml_Lineal::Uri(std::string_view prefijo) const {
  const auto i = en_vigor_.find(prefijo);
  return i == en_vigor_.end() ? nullptr : &espacios_[i->second].uri;
}

void Lector_Xml_Lineal::Declarar(std::string_view prefijo, std::string_view uri) {
  const auto [i, nuevo] = en_vigor_.try_emplace(prefijo, espacios_.size());
  espacios_.push_back({prefijo, uri, abiertos_.size(), nuevo ? Espacio::Ninguna : i->second});
  if (!nuevo) i->second = espacios_.size() - 1;
}

size_t Lector_Xml_Lineal::Atributos_Con_Prefijo() const {
  size_t n = 0;
  for (const auto& at : atributos_) {
    const std::string_view prefijo = Prefijo(at.nombre);
    n += !prefijo.empty() && prefijo != "xmlns";
  }
  return n;
}

void Lector_Xml_Lineal::Comprobar_Prefijo(std::string_view nombre, bool atributo) const {
  const std::string_view prefijo = Prefijo(nombre);
  if (nombre.find(':') != nombre.npos && (prefijo.empty() || Local(nombre).empty() || Local(nombre).find(':') != nombre.npos))
    Fallar("the name " + std::string(nombre) + " is not a qualified name");
  if (prefijo.empty() || prefijo == "xml" || (atributo && prefijo == "xmlns")) return;
  if (!Uri(prefijo)) Fallar("the namespace prefix " + std::string(prefijo) + " is not declared");
}

void Lector_Xml_Lineal::Etiqueta_Inicio() {
  // p_ is at '<'.
  if (raiz_vista_ && abiertos_.empty()) Fallar("there is an element after the root element");
  if (++elementos_ > max_elementos_) Fallar("it holds more than " + std::to_string(max_elementos_) + " elements", true);
  ++p_;
  const size_t inicio = Leer_Nombre();
  const std::string_view nombre = x_.substr(inicio, p_ - inicio);
  atributos_.clear();
  bool vacio = false;
  for (;;) {
    const size_t antes = p_;
    while (p_ < x_.size() && Espacio_Blanco(x_[p_])) ++p_;
    if (p_ >= x_.size()) Fallar("the document ends inside a start tag");
    if (x_[p_] == '>') {
      ++p_;
      break;
    }
    if (x_[p_] == '/') {
      if (p_ + 1 >= x_.size() || x_[p_ + 1] != '>') Fallar("a / inside a start tag");
      p_ += 2;
      vacio = true;
      break;
    }
    if (p_ == antes) Fallar("attributes are not apart");
    const size_t a = Leer_Nombre();
    const std::string_view atributo = x_.substr(a, p_ - a);
    while (p_ < x_.size() && Espacio_Blanco(x_[p_])) ++p_;
    if (p_ >= x_.size() || x_[p_] != '=') Fallar("the attribute " + std::string(atributo) + " has no value");
    ++p_;
    while (p_ < x_.size() && Espacio_Blanco(x_[p_])) ++p_;
    if (p_ >= x_.size() || (x_[p_] != '"' && x_[p_] != '\'')) Fallar("the value of " + std::string(atributo) + " is not quoted");
    const char comilla = x_[p_];
    const size_t cierre = x_.find(comilla, p_ + 1);
    if (cierre == x_.npos) Fallar("the document ends inside an attribute value");
    const std::string_view valor = x_.substr(p_ + 1, cierre - p_ - 1);
    if (valor.find('<') != valor.npos) Fallar("the value of " + std::string(atributo) + " holds a <");
    const size_t base = size_t(valor.data() - x_.data());
    for (size_t amp = valor.find('&'); amp != valor.npos; amp = valor.find('&', p_ - base)) {
      p_ = base + amp;
      Referencia(nullptr);
    }
    p_ = cierre + 1;
    if (int(atributos_.size()) >= limites_.atributos)
      Fallar("an element has more than " + std::to_string(limites_.atributos) + " attributes", true);
    atributos_.push_back({atributo, valor});
  }
  // Each attribute once: a few are compared pairwise, many through a sorted copy.
  if (atributos_.size() <= 16) {
    for (size_t i = 0; i < atributos_.size(); ++i)
      for (size_t j = 0; j < i; ++j)
        if (atributos_[i].nombre == atributos_[j].nombre) Fallar("the attribute " + std::string(atributos_[i].nombre) + " is repeated");
  } else {
    std::vector<std::string_view> nombres;
    for (const auto& at : atributos_) nombres.push_back(at.nombre);
    std::sort(nombres.begin(), nombres.end());
    if (std::adjacent_find(nombres.begin(), nombres.end()) != nombres.end()) Fallar("an attribute is repeated");
  }
  if (int(abiertos_.size()) >= limites_.profundidad)
    Fallar("elements nest more than " + std::to_string(limites_.profundidad) + " deep", true);
  abiertos_.push_back(nombre);
  raiz_vista_ = true;
  for (const auto& at : atributos_) {
    if (at.nombre == "xmlns") {
      Declarar({}, at.valor);
    } else if (Prefijo(at.nombre) == "xmlns") {
      if (at.valor.empty()) Fallar("the namespace prefix " + std::string(Local(at.nombre)) + " is declared empty");
      Declarar(Local(at.nombre), at.valor);
    }
  }
  Comprobar_Prefijo(nombre, false);
  for (const auto& at : atributos_) Comprobar_Prefijo(at.nombre, true);
  nombre_ = Local(nombre);
  fin_pendiente_ = vacio;
}

void Lector_Xml_Lineal::Etiqueta_Fin() {
  // p_ is at "</".
  p_ += 2;
  const size_t inicio = Leer_Nombre();
  const std::string_view nombre = x_.substr(inicio, p_ - inicio);
  while (p_ < x_.size() && Espacio_Blanco(x_[p_])) ++p_;
  if (p_ >= x_.size() || x_[p_] != '>') Fallar("an end tag is not closed");
  ++p_;
  if (abiertos_.empty() || abiertos_.back() != nombre) Fallar("the end tag </" + std::string(nombre) + "> matches no start tag");
  nombre_ = Local(nombre);
  Cerrar_Elemento();
}

void Lector_Xml_Lineal::Cerrar_Elemento() {
  while (!espacios_.empty() && espacios_.back().profundidad == abiertos_.size()) {
    const Espacio& e = espacios_.back();
    if (e.oculta == Espacio::Ninguna) en_vigor_.erase(e.prefijo);
    else en_vigor_[e.prefijo] = e.oculta;
    espacios_.pop_back();
  }
  abiertos_.pop_back();
}

std::string_view Lector_Xml_Lineal::Decodificar(std::string_view valor) {
  if (valor.find_first_of("&\t\n\r") == valor.npos) return valor;
  decodificado_.clear();
  const size_t guardado = p_;
  for (size_t i = 0; i < valor.size();) {
    const char c = valor[i];
    if (c == '&') {
      p_ = size_t(valor.data() - x_.data()) + i;
      Referencia(&decodificado_);
      i = p_ - size_t(valor.data() - x_.data());
    } else if (c == '\r') {
      decodificado_ += ' ';
      i += i + 1 < valor.size() && valor[i + 1] == '\n' ? 2 : 1;
    } else {
      decodificado_ += c == '\t' || c == '\n' ? ' ' : c;
      ++i;
    }
  }
  p_ = guardado;
  return decodificado_;
}

std::string_view Lector_Xml_Lineal::Atributo(std::string_view nombre) {
  for (const auto& at : atributos_)
    if (at.nombre == nombre) return Decodificar(at.valor);
  return {};
}

std::string_view Lector_Xml_Lineal::Atributo(std::string_view espacio, std::string_view nombre) {
  for (const auto& at : atributos_) {
    const std::string_view prefijo = Prefijo(at.nombre);
    if (prefijo.empty() || prefijo == "xmlns" || Local(at.nombre) != nombre) continue;
    const std::string_view* uri = Uri(prefijo);
    if (uri && Decodificar(*uri) == espacio) return Decodificar(at.valor);
  }
  return {};
}
