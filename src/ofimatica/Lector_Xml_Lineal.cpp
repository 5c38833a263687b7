#include "Lector_Xml_Lineal.h"

#include <strings.h>

#include <QByteArrayView>
#include <QHashFunctions>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {

// An entry of a hash table of the reader's, as allocated, with its bucket.
constexpr uint64_t Memoria_Entrada_Tabla = 48 + 2 * sizeof(void*);

bool Espacio_Blanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// What each ASCII byte may be in a name: 1 its start (and any place), 2 only after its start. The
// bytes of other characters are looked at as the characters they make.
constexpr auto Bytes_Nombre = [] {
  std::array<unsigned char, 128> t{};
  for (int c = 0; c < 128; ++c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':') t[size_t(c)] = 1;
    else if ((c >= '0' && c <= '9') || c == '-' || c == '.') t[size_t(c)] = 2;
  }
  return t;
}();

// The characters above ASCII that may begin a name, and those that may only follow its start.
bool Inicio_Nombre(uint32_t c) {
  return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
         (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}
bool Sigue_Nombre(uint32_t c) { return c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040); }

// The character whose UTF-8 bytes begin at p (the text was checked as UTF-8), and their count.
uint32_t Caracter_En(std::string_view x, size_t p, size_t& largo) {
  const auto c = static_cast<unsigned char>(x[p]);
  largo = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  uint32_t v = c & (largo == 2 ? 0x1F : largo == 3 ? 0x0F : 0x07);
  for (size_t k = 1; k < largo; ++k) v = (v << 6) | (static_cast<unsigned char>(x[p + k]) & 0x3F);
  return v;
}

// Where the name that begins at p ends: p itself when no name begins there. `dos_puntos` gets
// its first colon, or npos.
size_t Fin_Nombre(std::string_view x, size_t p, size_t* dos_puntos = nullptr) {
  size_t q = p;
  if (dos_puntos) *dos_puntos = x.npos;
  while (q < x.size()) {
    const auto b = static_cast<unsigned char>(x[q]);
    if (b < 0x80) {
      if (q == p ? Bytes_Nombre[b] != 1 : Bytes_Nombre[b] == 0) break;
      if (b == ':' && dos_puntos && *dos_puntos == x.npos) *dos_puntos = q;
      ++q;
    } else {
      size_t largo;
      const uint32_t c = Caracter_En(x, q, largo);
      if (!Inicio_Nombre(c) && (q == p || !Sigue_Nombre(c))) break;
      q += largo;
    }
  }
  return q;
}

std::string_view Local(std::string_view nombre) {
  const size_t dos_puntos = nombre.find(':');
  return dos_puntos == nombre.npos ? nombre : nombre.substr(dos_puntos + 1);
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
    // Printable ASCII, most of a part, eight bytes at a time: none at or above 0x80, none below 0x20.
    constexpr uint64_t altos = 0x8080808080808080ull, espacios = 0x2020202020202020ull;
    for (uint64_t w; i + 8 <= n; i += 8) {
      std::memcpy(&w, b + i, 8);
      if ((w & altos) || ((w - espacios) & ~w & altos)) break;
    }
    if (i >= n) break;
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

// Whether a decoded text holds half of a surrogate pair alone, which is no character: the
// decoders pass it on, and it would become a "?" in UTF-8.
bool Con_Sustituto_Suelto(const QString& texto) {
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const char16_t c = texto[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && QChar::isLowSurrogate(texto[i + 1].unicode()))
      ++i;
    else if (QChar::isSurrogate(c))
      return true;
  }
  return false;
}

// Whether a text begins with the XML declaration: "<?xml" and a blank. An instruction whose
// target only begins with "xml" is none.
bool Con_Declaracion_Xml(std::string_view x) {
  return x.size() > 5 && x.substr(0, 5) == "<?xml" && Espacio_Blanco(x[5]);
}

// The XML declaration at the start of a text, read by its grammar: the version, then perhaps the
// encoding, then perhaps standalone, each after a blank, in that order and nothing else.
struct Declaracion_Xml {
  std::string fallo;  // empty when it is well-formed
  std::string_view codificacion;
  bool independiente = false;
};
Declaracion_Xml Leer_Declaracion(std::string_view x) {
  Declaracion_Xml d;
  const size_t cierre = x.find("?>");
  if (cierre == x.npos) {
    d.fallo = "the XML declaration is not closed";
    return d;
  }
  const std::string_view texto = x.substr(0, cierre);
  size_t p = 5;  // after "<?xml"
  auto blancos = [&] {
    const size_t antes = p;
    while (p < texto.size() && Espacio_Blanco(texto[p])) ++p;
    return p > antes;
  };
  // A pseudo-attribute `nombre` after a blank, into `valor`; false (nothing passed) when another
  // follows, or with `fallo` when it is malformed.
  auto pseudo = [&](std::string_view nombre, std::string_view& valor) {
    const size_t antes = p;
    if (!blancos() || texto.substr(p, nombre.size()) != nombre) {
      p = antes;
      return false;
    }
    p += nombre.size();
    blancos();
    if (p >= texto.size() || texto[p] != '=') {
      d.fallo = "the XML declaration's " + std::string(nombre) + " has no value";
      return false;
    }
    ++p;
    blancos();
    const size_t fin = p < texto.size() && (texto[p] == '"' || texto[p] == '\'') ? texto.find(texto[p], p + 1) : texto.npos;
    if (fin == texto.npos) {
      d.fallo = "the XML declaration's " + std::string(nombre) + " is not quoted";
      return false;
    }
    valor = texto.substr(p + 1, fin - p - 1);
    p = fin + 1;
    return true;
  };
  std::string_view version, codificacion, independiente;
  if (!pseudo("version", version)) {
    if (d.fallo.empty()) d.fallo = "the XML declaration has no version";
    return d;
  }
  // 1.0, or a later 1.x read as 1.0.
  if (version.substr(0, 2) != "1." || version.find_first_not_of("0123456789", 2) != version.npos) {
    d.fallo = "the XML version " + std::string(version) + " is not supported";
    return d;
  }
  if (pseudo("encoding", codificacion)) {
    const bool nombre = !codificacion.empty() && std::isalpha(static_cast<unsigned char>(codificacion[0])) &&
                        std::all_of(codificacion.begin(), codificacion.end(), [](char c) {
                          return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
                        });
    if (!nombre) d.fallo = "the encoding name " + std::string(codificacion) + " is not valid";
  }
  if (d.fallo.empty() && pseudo("standalone", independiente) && independiente != "yes" && independiente != "no")
    d.fallo = "standalone is neither yes nor no";
  if (!d.fallo.empty()) return d;
  blancos();
  if (p != texto.size()) {
    d.fallo = "the XML declaration holds more than version, encoding and standalone";
    return d;
  }
  d.codificacion = codificacion;
  d.independiente = independiente == "yes";
  return d;
}

// Text with its line ends made "\n", as a reader gives every text.
void Anhadir_Normalizado(std::string_view texto, std::string& destino) {
  for (size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\r') {
      destino += '\n';
      if (i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
    } else {
      destino += texto[i];
    }
  }
}

// An instruction's target: what it holds up to the blank space before its data.
size_t Largo_Destino(std::string_view instruccion) {
  size_t n = 0;
  while (n < instruccion.size() && !Espacio_Blanco(instruccion[n])) ++n;
  return n;
}

constexpr std::string_view Espacio_Xml = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view Espacio_Xmlns = "http://www.w3.org/2000/xmlns/";

bool Nombre_Es(std::string_view nombre, const char* otro) {
  return nombre.size() == std::strlen(otro) && strncasecmp(nombre.data(), otro, nombre.size()) == 0;
}
bool Es_Utf8(std::string_view nombre) { return nombre.empty() || Nombre_Es(nombre, "utf-8") || Nombre_Es(nombre, "utf8"); }
bool Es_Utf16(std::string_view nombre) {
  return Nombre_Es(nombre, "utf-16") || Nombre_Es(nombre, "utf-16le") || Nombre_Es(nombre, "utf-16be") ||
         Nombre_Es(nombre, "utf16");
}

}  // namespace

Lector_Xml_Lineal::Lector_Xml_Lineal(std::string_view xml, Limites_Xml limites, uint64_t max_elementos)
    : x_(xml), limites_(limites), max_elementos_(max_elementos) {
  // The encoding as a conforming reader finds it: a UTF-16 mark, or the first characters "<?"
  // written in UTF-16, say UTF-16 whatever the declaration names (but an 8-bit encoding);
  // otherwise the declaration names it, UTF-8 when it names none. A UTF-8 mark is passed over.
  const auto* b = reinterpret_cast<const unsigned char*>(x_.data());
  auto empieza = [&](std::initializer_list<unsigned char> bytes) {
    return x_.size() >= bytes.size() && std::equal(bytes.begin(), bytes.end(), b);
  };
  std::optional<QStringConverter::Encoding> utf16;
  if (empieza({0xFF, 0xFE}) || empieza({0x3C, 0x00, 0x3F, 0x00})) utf16 = QStringConverter::Utf16LE;
  else if (empieza({0xFE, 0xFF}) || empieza({0x00, 0x3C, 0x00, 0x3F})) utf16 = QStringConverter::Utf16BE;
  // The declaration is read once, where the encoding is decided: in UTF-16 once converted, in 8
  // bits as written (its characters are ASCII in any encoding it may name).
  Declaracion_Xml declaracion;
  if (utf16) {
    QStringDecoder decodificador(*utf16, QStringConverter::Flag::Stateless);
    const QString texto = decodificador.decode(QByteArrayView(x_.data(), qsizetype(x_.size())));
    if (decodificador.hasError() || Con_Sustituto_Suelto(texto))
      Fallar("it is not well-formed UTF-16", Causa_Fallo_Xml::Codificacion);
    convertido_ = texto.toStdString();
    x_ = convertido_;
    if (x_.substr(0, 3) == "\xEF\xBB\xBF") x_.remove_prefix(3);
    if (Con_Declaracion_Xml(x_)) declaracion = Leer_Declaracion(x_);
    if (!Es_Utf16(declaracion.codificacion) && !Es_Utf8(declaracion.codificacion))
      Fallar("it is written in UTF-16 but declared " + std::string(declaracion.codificacion), Causa_Fallo_Xml::Codificacion);
  } else {
    if (empieza({0xEF, 0xBB, 0xBF})) x_.remove_prefix(3);
    if (Con_Declaracion_Xml(x_)) declaracion = Leer_Declaracion(x_);
    const std::string_view declarada = declaracion.codificacion;
    if (Es_Utf16(declarada)) Fallar("it is declared UTF-16 but written in 8 bits", Causa_Fallo_Xml::Codificacion);
    if (!Es_Utf8(declarada)) {
      const std::string nombre(declarada);
      QStringDecoder decodificador(nombre.c_str());
      if (!decodificador.isValid()) Fallar("its encoding " + nombre + " is not supported", Causa_Fallo_Xml::Codificacion);
      const QString texto = decodificador.decode(QByteArrayView(x_.data(), qsizetype(x_.size())));
      if (decodificador.hasError() || Con_Sustituto_Suelto(texto))
        Fallar("it is not well-formed " + nombre, Causa_Fallo_Xml::Codificacion);
      convertido_ = texto.toStdString();
      x_ = convertido_;
    }
  }
  const size_t malo = Primer_Caracter_Invalido(x_);
  if (malo != x_.npos) {
    p_ = malo;
    Fallar("it holds a byte that is no character of XML");
  }
  declaracion_ = Con_Declaracion_Xml(x_);
  if (declaracion_) {
    if (!declaracion.fallo.empty()) Fallar(declaracion.fallo);
    independiente_ = declaracion.independiente;
  }
  uris_.emplace_back();
  numeros_uri_.emplace(uris_.back(), 0);
  espacio_xml_ = Numero_Uri(Espacio_Xml);
  prefijo_vacio_ = Numero_Prefijo({});
}

size_t Hash_Texto::operator()(std::string_view texto) const {
  return qHash(QByteArrayView(texto.data(), qsizetype(texto.size())), QHashSeed::globalSeed());
}

void Lector_Xml_Lineal::Fallar(const std::string& que, Causa_Fallo_Xml causa) const {
  const size_t linea = size_t(std::count(x_.begin(), x_.begin() + std::ptrdiff_t(std::min(p_, x_.size())), '\n')) + 1;
  throw Fallo_Xml_Lineal(que + " (line " + std::to_string(linea) + ")", causa, linea);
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
      std::string_view dentro;
      Pasar_Especial(&dentro);
      continue;
    }
    Etiqueta_Inicio();
    return Ficha::Inicio;
  }
}

Lector_Xml_Lineal::Ficha Lector_Xml_Lineal::Leer_Nodo() {
  for (;;) {
    if (fin_pendiente_ || p_ >= x_.size()) return Leer();
    if (x_[p_] != '<') {
      if (abiertos_.empty()) {
        Pasar_Texto(nullptr);  // only blank space may stand there
        continue;
      }
      contenido_.clear();
      Pasar_Texto(&contenido_);
      return Ficha::Texto;
    }
    const char c = p_ + 1 < x_.size() ? x_[p_ + 1] : '\0';
    if (c != '!' && c != '?') return Leer();
    std::string_view dentro;
    contenido_.clear();
    switch (Pasar_Especial(&dentro)) {
      case Especial::Declaracion:
        continue;
      case Especial::Cdata:
        Anhadir_Normalizado(dentro, contenido_);
        return Ficha::Texto;
      case Especial::Comentario:
        Anhadir_Normalizado(dentro, contenido_);
        return Ficha::Comentario;
      case Especial::Instruccion: {
        const size_t fin_destino = Largo_Destino(dentro);
        nombre_ = dentro.substr(0, fin_destino);
        size_t datos = fin_destino;
        while (datos < dentro.size() && Espacio_Blanco(dentro[datos])) ++datos;
        Anhadir_Normalizado(dentro.substr(datos), contenido_);
        return Ficha::Instruccion;
      }
    }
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
      std::string_view dentro;
      if (Pasar_Especial(&dentro) == Especial::Cdata) Anhadir_Normalizado(dentro, texto);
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
  // A character reference may carry any number of leading zeros: its length is not bounded, and
  // the search ends at the first ';' or refuses the text.
  const size_t fin = x_.find(';', p_);
  if (fin == x_.npos) Fallar("an & is not a reference");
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

Lector_Xml_Lineal::Especial Lector_Xml_Lineal::Pasar_Especial(std::string_view* dentro) {
  // p_ is at "<!" or "<?".
  const std::string_view resto = x_.substr(p_);
  auto hasta = [&](std::string_view inicio, std::string_view fin) {
    const size_t f = x_.find(fin, p_ + inicio.size());
    if (f == x_.npos) {
      p_ = x_.size();
      Fallar("the document ends inside " + std::string(inicio));
    }
    *dentro = x_.substr(p_ + inicio.size(), f - p_ - inicio.size());
    p_ = f + fin.size();
  };
  if (resto.substr(0, 4) == "<!--") {
    const size_t inicio = p_;
    hasta("<!--", "-->");
    // "--" only closes a comment: inside one (or as "--->") the comment could not be written back.
    if (dentro->find("--") != dentro->npos || (!dentro->empty() && dentro->back() == '-')) {
      p_ = inicio;
      Fallar("a comment holds --");
    }
    return Especial::Comentario;
  }
  if (resto.substr(0, 9) == "<![CDATA[") {
    if (abiertos_.empty()) Fallar("a CDATA section lies outside the root element");
    hasta("<![CDATA[", "]]>");
    return Especial::Cdata;
  }
  if (resto.substr(0, 2) == "<?") {
    const size_t inicio = p_;
    hasta("<?", "?>");
    const size_t despues = p_;
    const size_t fin_destino = Largo_Destino(*dentro);
    const std::string_view destino = dentro->substr(0, fin_destino);
    // The declaration was read with the encoding; only it may use the target xml, in any case.
    if (inicio == 0 && declaracion_) return Especial::Declaracion;
    p_ = inicio;
    if (fin_destino == 0 || Fin_Nombre(destino, 0) != fin_destino) Fallar("a processing instruction has no target that is a name");
    if (Nombre_Es(destino, "xml"))
      Fallar(destino == "xml" ? "an XML declaration stands after the start" : "the target " + std::string(destino) + " is reserved");
    if (destino.find(':') != destino.npos) Fallar("the target " + std::string(destino) + " holds a colon");
    p_ = despues;
    return Especial::Instruccion;
  }
  if (resto.substr(0, 9) == "<!DOCTYPE") Fallar("the document declares a DTD", Causa_Fallo_Xml::Dtd);
  Fallar("a tag begins with <!");
}

std::string_view Lector_Xml_Lineal::Leer_Nombre(uint32_t& dos_puntos) {
  const size_t inicio = p_;
  size_t primero;
  p_ = Fin_Nombre(x_, inicio, &primero);
  if (p_ == inicio) Fallar("a tag or an attribute has no valid name");
  const std::string_view nombre = x_.substr(inicio, p_ - inicio);
  // A qualified name: no colon, or one with a prefix before it and a local name after it.
  if (primero == inicio ||
      (primero != x_.npos && (primero + 1 == p_ || nombre.find(':', primero - inicio + 1) != nombre.npos)))
    Fallar("the name " + std::string(nombre) + " is not a qualified name");
  // The local name must begin as a name does.
  if (primero != x_.npos && Fin_Nombre(x_, primero + 1) == primero + 1) Fallar("the name " + std::string(nombre) + " is not a qualified name");
  dos_puntos = primero == x_.npos ? Sin_Dos_Puntos : uint32_t(primero - inicio);
  return nombre;
}

uint32_t Lector_Xml_Lineal::Numero_Prefijo(std::string_view prefijo) {
  const auto [i, nuevo] = prefijos_.try_emplace(prefijo, uint32_t(en_vigor_.size()));
  if (nuevo) {
    en_vigor_.push_back(Declaracion_Espacio::Ninguna);
    memoria_tablas_ += Memoria_Entrada_Tabla + 2 * sizeof(size_t);
  }
  return i->second;
}

uint32_t Lector_Xml_Lineal::Numero_Uri(std::string_view uri) {
  const auto i = numeros_uri_.find(uri);
  if (i != numeros_uri_.end()) return i->second;
  uris_.emplace_back(uri);  // a deque: the strings the table's keys view never move
  memoria_tablas_ += Memoria_Entrada_Tabla + sizeof(std::string) + (uri.size() > 15 ? ((uri.size() + 24) & ~size_t(15)) : 0);
  const auto numero = uint32_t(uris_.size() - 1);
  numeros_uri_.emplace(uris_.back(), numero);
  return numero;
}

bool Lector_Xml_Lineal::Espacio_De(std::string_view prefijo, uint32_t& espacio) {
  if (prefijo == "xml") {
    espacio = espacio_xml_;
    return true;
  }
  // Names without a prefix, most of a part, need no look-up of theirs.
  uint32_t numero = prefijo_vacio_;
  if (!prefijo.empty()) {
    const auto i = prefijos_.find(prefijo);
    if (i == prefijos_.end()) return false;
    numero = i->second;
  }
  if (en_vigor_[numero] == Declaracion_Espacio::Ninguna) return false;
  // A declaration's URI is numbered when a name first uses it: declarations that nothing uses
  // cost no hashing of their URIs.
  Declaracion_Espacio& d = declaraciones_[en_vigor_[numero]];
  if (d.uri == Declaracion_Espacio::Sin_Numero) d.uri = Numero_Uri(Decodificar(d.uri_escrita));
  espacio = d.uri;
  return true;
}

void Lector_Xml_Lineal::Declarar(std::string_view prefijo, std::string_view uri_escrita) {
  const uint32_t numero = Numero_Prefijo(prefijo);
  const size_t en_vigor = en_vigor_[numero];
  if (en_vigor != Declaracion_Espacio::Ninguna && declaraciones_[en_vigor].profundidad == abiertos_.size())
    Fallar(prefijo.empty() ? "the attribute xmlns is repeated" : "the attribute xmlns:" + std::string(prefijo) + " is repeated");
  declaraciones_.push_back({numero, Declaracion_Espacio::Sin_Numero, uri_escrita, abiertos_.size(), en_vigor});
  en_vigor_[numero] = declaraciones_.size() - 1;
}

std::string_view Lector_Xml_Lineal::Prefijo_De(std::string_view nombre, uint32_t dos_puntos) {
  return dos_puntos == Sin_Dos_Puntos ? std::string_view() : nombre.substr(0, dos_puntos);
}

std::string_view Lector_Xml_Lineal::Local_De(std::string_view nombre, uint32_t dos_puntos) {
  return dos_puntos == Sin_Dos_Puntos ? nombre : nombre.substr(dos_puntos + 1);
}

std::string_view Lector_Xml_Lineal::Local_Atributo(size_t i) const {
  const Atributo_Leido& a = atributos_[i];
  return a.declaracion ? std::string_view() : Local_De(a.nombre, a.dos_puntos);
}

uint32_t Lector_Xml_Lineal::Resolver_Nombre(std::string_view nombre, uint32_t dos_puntos, bool atributo) {
  uint32_t espacio = 0;
  if (dos_puntos == Sin_Dos_Puntos) {
    // An attribute without a prefix is in no namespace; an element is in the default one.
    if (!atributo) Espacio_De({}, espacio);
    return espacio;
  }
  const std::string_view prefijo = Prefijo_De(nombre, dos_puntos);
  if (!Espacio_De(prefijo, espacio)) Fallar("the namespace prefix " + std::string(prefijo) + " is not declared");
  return espacio;
}

void Lector_Xml_Lineal::Comprobar_Atributos_Unicos() {
  // By namespace and local name, which also finds a name written twice (a declaration written
  // twice was found as it was declared): two prefixes may stand for one namespace. A few
  // attributes are compared pairwise, many through their sorted hashes.
  auto iguales = [&](size_t i, size_t j) {
    const Atributo_Leido &a = atributos_[i], &b = atributos_[j];
    return !a.declaracion && !b.declaracion && a.espacio == b.espacio &&
           Local_De(a.nombre, a.dos_puntos) == Local_De(b.nombre, b.dos_puntos);
  };
  const size_t n = atributos_.size();
  if (n <= 16) {
    for (size_t i = 0; i < n; ++i)
      for (size_t j = 0; j < i; ++j)
        if (iguales(i, j)) Fallar("the attribute " + std::string(atributos_[i].nombre) + " is repeated");
    return;
  }
  const Hash_Texto hash;
  claves_.clear();
  for (size_t i = 0; i < n; ++i) {
    const Atributo_Leido& a = atributos_[i];
    if (!a.declaracion)
      claves_.push_back({hash(Local_De(a.nombre, a.dos_puntos)) ^ (size_t(a.espacio) * 0x9E3779B97F4A7C15ull), i});
  }
  std::sort(claves_.begin(), claves_.end());
  for (size_t k = 0; k < claves_.size(); ++k)
    for (size_t m = k + 1; m < claves_.size() && claves_[m].first == claves_[k].first; ++m)
      if (iguales(claves_[k].second, claves_[m].second))
        Fallar("the attribute " + std::string(atributos_[claves_[m].second].nombre) + " is repeated");
}

void Lector_Xml_Lineal::Etiqueta_Inicio() {
  // p_ is at '<'.
  if (raiz_vista_ && abiertos_.empty()) Fallar("there is an element after the root element");
  if (++elementos_ > max_elementos_)
    Fallar("it holds more than " + std::to_string(max_elementos_) + " elements", Causa_Fallo_Xml::Elementos);
  ++p_;
  uint32_t dos_puntos = 0;
  const std::string_view nombre = Leer_Nombre(dos_puntos);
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
    uint32_t dos_puntos_atributo = 0;
    const std::string_view atributo = Leer_Nombre(dos_puntos_atributo);
    while (p_ < x_.size() && Espacio_Blanco(x_[p_])) ++p_;
    if (p_ >= x_.size() || x_[p_] != '=') Fallar("the attribute " + std::string(atributo) + " has no value");
    ++p_;
    while (p_ < x_.size() && Espacio_Blanco(x_[p_])) ++p_;
    if (p_ >= x_.size() || (x_[p_] != '"' && x_[p_] != '\'')) Fallar("the value of " + std::string(atributo) + " is not quoted");
    const char comilla = x_[p_];
    // The value in one pass: its end, and the references it holds checked.
    const size_t base = p_ + 1;
    size_t q = base;
    for (; q < x_.size() && x_[q] != comilla; ++q) {
      if (x_[q] == '<') {
        p_ = q;
        Fallar("the value of " + std::string(atributo) + " holds a <");
      }
      if (x_[q] == '&') {
        p_ = q;
        Referencia(nullptr);
        q = p_ - 1;
      }
    }
    if (q >= x_.size()) Fallar("the document ends inside an attribute value");
    const std::string_view valor = x_.substr(base, q - base);
    p_ = q + 1;
    if (int(atributos_.size()) >= limites_.atributos)
      Fallar("an element has more than " + std::to_string(limites_.atributos) + " attributes", Causa_Fallo_Xml::Atributos);
    atributos_.push_back({atributo, valor, dos_puntos_atributo, 0,
                          atributo == "xmlns" || Prefijo_De(atributo, dos_puntos_atributo) == "xmlns"});
  }
  if (int(abiertos_.size()) >= limites_.profundidad)
    Fallar("elements nest more than " + std::to_string(limites_.profundidad) + " deep", Causa_Fallo_Xml::Profundidad);
  abiertos_.push_back(nombre);
  raiz_vista_ = true;
  for (const auto& at : atributos_) {
    if (!at.declaracion) continue;
    const bool con_prefijo = at.dos_puntos != Sin_Dos_Puntos;
    const std::string_view prefijo = con_prefijo ? Local_De(at.nombre, at.dos_puntos) : std::string_view();
    if (con_prefijo && at.valor.empty()) Fallar("the namespace prefix " + std::string(prefijo) + " is declared empty");
    // The two reserved namespaces: xml only for its own prefix, which needs no declaration, and
    // xmlns for none.
    if (prefijo == "xmlns") Fallar("the prefix xmlns is declared");
    // References only shorten a value: one shorter than both reserved names is neither.
    const std::string_view uri = at.valor.size() < Espacio_Xmlns.size() ? at.valor : Decodificar(at.valor);
    if (uri == Espacio_Xmlns) Fallar("the namespace of xmlns is declared");
    if ((prefijo == "xml") != (uri == Espacio_Xml))
      Fallar(prefijo == "xml" ? "the prefix xml is bound to another namespace" : "the XML namespace is bound to another prefix");
    if (prefijo != "xml") Declarar(prefijo, at.valor);
  }
  espacio_ = Resolver_Nombre(nombre, dos_puntos, false);
  for (auto& at : atributos_)
    if (!at.declaracion) at.espacio = Resolver_Nombre(at.nombre, at.dos_puntos, true);
  Comprobar_Atributos_Unicos();
  nombre_ = Local_De(nombre, dos_puntos);
  fin_pendiente_ = vacio;
}

void Lector_Xml_Lineal::Etiqueta_Fin() {
  // p_ is at "</".
  p_ += 2;
  uint32_t dos_puntos = 0;
  const std::string_view nombre = Leer_Nombre(dos_puntos);
  while (p_ < x_.size() && Espacio_Blanco(x_[p_])) ++p_;
  if (p_ >= x_.size() || x_[p_] != '>') Fallar("an end tag is not closed");
  ++p_;
  if (abiertos_.empty()) Fallar("the end tag </" + std::string(nombre) + "> matches no start tag");
  if (abiertos_.back() != nombre)
    Fallar("the end tag </" + std::string(nombre) + "> does not close the open <" + std::string(abiertos_.back()) + ">");
  nombre_ = Local_De(nombre, dos_puntos);
  Cerrar_Elemento();
}

void Lector_Xml_Lineal::Cerrar_Elemento() {
  while (!declaraciones_.empty() && declaraciones_.back().profundidad == abiertos_.size()) {
    en_vigor_[declaraciones_.back().prefijo] = declaraciones_.back().oculta;
    declaraciones_.pop_back();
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
  for (const auto& at : atributos_)
    if (at.espacio && Local_De(at.nombre, at.dos_puntos) == nombre && uris_[at.espacio] == espacio)
      return Decodificar(at.valor);
  return {};
}
