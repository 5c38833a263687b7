#include "Arbol_Xml.h"

#include <functional>
#include <unordered_map>

#include "Error_Ofimatica.h"
#include "Paquete_Ooxml.h"

namespace {

// The memory the trees of one package may take together, as the allocator gives it (below).
// Building a tree costs mostly the memory it fills, so this bound keeps any package within about a
// second, and the program (some 160 MB with its own template) under 300 MB when a template is
// refused at the bound, while a part of the largest size a package may hold (10 MiB) that a word
// processor wrote is read: paragraphs of short runs, each with its own (even empty) run
// properties, take up to some 104 MB. Parts made of far more elements a byte than any word
// processor writes (1,500,000 empty paragraphs in 9 MB) are refused.
constexpr uint64_t MEMORIA_MAXIMA = 112ull << 20;

// What the tree's pieces really take, as the allocator gives them: a block holds the bytes asked
// for and its size word, in steps of 16 bytes, 32 at least.
constexpr uint64_t Bloque(uint64_t bytes) { return std::max<uint64_t>(32, (bytes + 8 + 15) & ~uint64_t(15)); }
// A node, with its place in its parent's list (which grows by doubling: up to two places).
constexpr uint64_t MEMORIA_NODO = Bloque(sizeof(Nodo_Xml)) + 2 * sizeof(void*);
// A list of attributes, made to its size, with its size and room; a list of children's block with
// them (its places are counted with the children).
uint64_t Memoria_Atributos(size_t n) { return n ? Bloque(8 + n * sizeof(Atributo_Xml)) : 0; }
constexpr uint64_t MEMORIA_LISTA = Bloque(8);
// A string of the toolkit read from `bytes` of UTF-8: it is made as long as the bytes (each could be
// a character), with its header and a terminating character.
uint64_t Memoria_Texto(uint64_t bytes) { return bytes ? Bloque(16 + 2 * (bytes + 1)) : 0; }
uint64_t Memoria_Texto(std::string_view utf8) { return Memoria_Texto(uint64_t(utf8.size())); }
// A shared name, with its two strings (the namespace's is shared too) and its entry in the
// reading's table.
uint64_t Memoria_Nombre(std::string_view escrito, std::string_view local) {
  return Bloque(sizeof(Nombre_Xml)) + Memoria_Texto(escrito) + Memoria_Texto(local) + Bloque(48) + sizeof(void*);
}

[[noreturn]] void Fallo(Clase_Error clase, const std::string& texto, Rechazo_Fichero rechazo = {}) {
  throw Error_Ofimatica(clase, texto, std::move(rechazo));
}

// A text of the part as it is. The toolkit's conversion takes a leading U+FEFF for a byte-order mark
// and drops it: a text, value or name that begins with that character keeps it here.
QString Utf16(std::string_view texto) {
  constexpr std::string_view marca = "\xEF\xBB\xBF";
  qsizetype marcas = 0;
  while (texto.substr(0, marca.size()) == marca) {
    texto.remove_prefix(marca.size());
    ++marcas;
  }
  const QString resto = QString::fromUtf8(texto.data(), qsizetype(texto.size()));
  return marcas ? QString(marcas, QChar(0xFEFF)) + resto : resto;
}

// Names repeat by the thousand in a part: one shared record of each name as written in each
// namespace (a prefix may stand for another namespace further in), which `nuevo` is told of. The
// keys are views of the part's text, which outlives the table.
class Nombres {
 public:
  // `nuevo` is told of each new name, and of the strings it needs made for it.
  Nombres(std::function<void(std::string_view, std::string_view)> nuevo, std::function<const QString&(uint32_t)> uri)
      : nuevo_(std::move(nuevo)), uri_(std::move(uri)) {}
  const Nombre_Compartido& operator()(std::string_view escrito, std::string_view local, uint32_t espacio) {
    const auto [i, nuevo] = tabla_.try_emplace({escrito, espacio});
    if (nuevo) {
      // A name written alike in another namespace (each element rebinding the default one) shares
      // the strings of the last such name.
      if (ultimo_ && escrito == ultimo_escrito_) {
        nuevo_({}, {});
        i->second = Nuevo_Nombre(ultimo_->escrito, uri_(espacio), ultimo_->local);
      } else {
        nuevo_(escrito, local);
        i->second = Nuevo_Nombre(Utf16(escrito), uri_(espacio), Utf16(local));
      }
      ultimo_ = i->second;
      ultimo_escrito_ = escrito;
    }
    return i->second;
  }
  // An instruction's target, held as an element's name is, apart from them.
  const Nombre_Compartido& Destino(std::string_view destino) {
    const auto [i, nuevo] = tabla_.try_emplace({destino, Sin_Espacio});
    if (nuevo) {
      nuevo_(destino, {});
      i->second = Nuevo_Nombre(Utf16(destino), {}, {});
    }
    return i->second;
  }

 private:
  static constexpr uint32_t Sin_Espacio = UINT32_MAX;
  using Clave = std::pair<std::string_view, uint32_t>;
  struct Hash_Clave {  // not noexcept, as Hash_Texto
    size_t operator()(const Clave& c) const {
      return Hash_Texto{}(c.first) ^ (size_t(c.second) * 0x9E3779B97F4A7C15ull);
    }
  };
  std::function<void(std::string_view, std::string_view)> nuevo_;
  std::function<const QString&(uint32_t)> uri_;
  std::unordered_map<Clave, Nombre_Compartido, Hash_Clave> tabla_;
  Nombre_Compartido ultimo_;
  std::string_view ultimo_escrito_;
};

// The part written back, character for character, as UTF-8: a reader of what is written reads
// what was read, and what is written is about as large as what was read, whatever it holds.
class Escritor {
 public:
  std::string salida;

  void Nodo(const Nodo_Xml& n) {
    switch (n.tipo) {
      case Nodo_Xml::Tipo::Texto:
        Texto(n.texto);
        return;
      case Nodo_Xml::Tipo::Comentario:
        salida += "<!--";
        Caracteres(n.texto);
        salida += "-->";
        return;
      case Nodo_Xml::Tipo::Instruccion:
        salida += "<?";
        Caracteres(n.Nombre());
        if (!n.texto.isEmpty()) {
          salida += ' ';
          Caracteres(n.texto);
        }
        salida += "?>";
        return;
      case Nodo_Xml::Tipo::Elemento:
        break;
    }
    salida += '<';
    Caracteres(n.Nombre());
    for (const auto& a : n.atributos) {
      salida += ' ';
      Caracteres(a.Nombre());
      salida += '=';
      Valor(a.valor);
    }
    if (n.hijos.empty()) {
      salida += "/>";
      return;
    }
    salida += '>';
    for (const auto& h : n.hijos) Nodo(*h);
    salida += "</";
    Caracteres(n.Nombre());
    salida += '>';
  }

 private:
  // A character as UTF-8; one that XML cannot hold (nothing read holds one) is left out.
  void Caracter(QStringView t, qsizetype& i) {
    char32_t c = t[i].unicode();
    if (c < 0x80) {
      if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') salida += char(c);
      return;
    }
    if (QChar::isHighSurrogate(c) && i + 1 < t.size() && QChar::isLowSurrogate(t[i + 1].unicode()))
      c = QChar::surrogateToUcs4(char16_t(c), t[++i].unicode());
    else if (QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF)
      return;
    if (c < 0x800) {
      salida += char(0xC0 | (c >> 6));
    } else {
      if (c < 0x10000) {
        salida += char(0xE0 | (c >> 12));
      } else {
        salida += char(0xF0 | (c >> 18));
        salida += char(0x80 | ((c >> 12) & 0x3F));
      }
      salida += char(0x80 | ((c >> 6) & 0x3F));
    }
    salida += char(0x80 | (c & 0x3F));
  }
  void Caracteres(QStringView t) {
    for (qsizetype i = 0; i < t.size(); ++i) Caracter(t, i);
  }

  // A text with references for what would change it (<, &, a carriage return, which a reader
  // reads as a line feed, and > as the toolkit's writer wrote it), or, where that is shorter, in
  // CDATA sections (broken around carriage returns and "]]>"): a text of many < or & read from a
  // CDATA section is written back about its size.
  void Texto(QStringView t) {
    qsizetype referencias = 0, secciones = 0, cierres = 0;
    bool en_seccion = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
      const char16_t c = t[i].unicode();
      if (c == u'<' || c == u'>') referencias += 3;
      else if (c == u'&' || c == u'\r') referencias += 4;
      if (c == u'\r') {
        en_seccion = false;
        continue;
      }
      if (!en_seccion) ++secciones;
      en_seccion = true;
      if (c == u'>' && i >= 2 && t[i - 1] == u']' && t[i - 2] == u']') ++cierres;
    }
    const qsizetype cdata = 12 * (secciones + cierres) + 4 * (t.count(u'\r'));
    if (cdata >= referencias) {
      for (qsizetype i = 0; i < t.size(); ++i) {
        switch (t[i].unicode()) {
          case u'<': salida += "&lt;"; break;
          case u'>': salida += "&gt;"; break;
          case u'&': salida += "&amp;"; break;
          case u'\r': salida += "&#13;"; break;
          default: Caracter(t, i);
        }
      }
      return;
    }
    en_seccion = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
      const char16_t c = t[i].unicode();
      if (c == u'\r') {
        if (en_seccion) salida += "]]>";
        en_seccion = false;
        salida += "&#13;";
        continue;
      }
      if (!en_seccion) salida += "<![CDATA[";
      en_seccion = true;
      if (c == u'>' && i >= 2 && t[i - 1] == u']' && t[i - 2] == u']')
        salida += "]]><![CDATA[>";
      else
        Caracter(t, i);
    }
    if (en_seccion) salida += "]]>";
  }

  // A value between the quotes it holds fewer of (double ones when even), with references for that
  // quote, < and &, and for the blanks a reader would make spaces (> needs none).
  void Valor(QStringView v) {
    const qsizetype dobles = v.count(u'"'), simples = v.count(u'\'');
    const char16_t comilla = simples < dobles ? u'\'' : u'"';
    salida += char(comilla);
    for (qsizetype i = 0; i < v.size(); ++i) {
      const char16_t c = v[i].unicode();
      if (c == comilla) salida += comilla == u'"' ? "&quot;" : "&apos;";
      else if (c == u'<') salida += "&lt;";
      else if (c == u'&') salida += "&amp;";
      else if (c == u'\t') salida += "&#9;";
      else if (c == u'\n') salida += "&#10;";
      else if (c == u'\r') salida += "&#13;";
      else Caracter(v, i);
    }
    salida += char(comilla);
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Nodes

Nombre_Compartido Nuevo_Nombre(const QString& escrito, const QString& uri, const QString& local) {
  auto n = new Nombre_Xml;
  n->escrito = escrito;
  n->uri = uri;
  n->local = local;
  return Nombre_Compartido(n);
}

const QString& Nodo_Xml::Vacio() {
  static const QString vacio;
  return vacio;
}

Nodo_Xml* Nodo_Xml::Hijo(const QString& espacio, const char* nombre_local) const {
  for (const auto& h : hijos)
    if (h->Es(espacio, nombre_local)) return h.get();
  return nullptr;
}

std::vector<Nodo_Xml*> Nodo_Xml::Hijos(const QString& espacio, const char* nombre_local) const {
  std::vector<Nodo_Xml*> r;
  for (const auto& h : hijos)
    if (h->Es(espacio, nombre_local)) r.push_back(h.get());
  return r;
}

QString Nodo_Xml::Atributo(const QString& espacio, const char* nombre_local, bool* hay) const {
  for (const auto& a : atributos)
    if (a.Local() == QLatin1StringView(nombre_local) && a.Uri() == espacio) {
      if (hay) *hay = true;
      return a.valor;
    }
  if (hay) *hay = false;
  return {};
}

void Nodo_Xml::Poner_Atributo(const QString& nombre_escrito, const QString& espacio, const QString& nombre_local,
                              const QString& valor) {
  for (auto& a : atributos)
    if (a.Nombre() == nombre_escrito) {
      a.valor = valor;
      return;
    }
  atributos.push_back({nombre_escrito, espacio, nombre_local, valor});
}

void Nodo_Xml::Poner_Atributo(const Nombre_Compartido& nombre, const QString& valor) {
  for (auto& a : atributos)
    if (a.Nombre() == nombre->escrito) {
      a.valor = valor;
      return;
    }
  atributos.push_back({nombre, valor});
}

void Nodo_Xml::Quitar_Atributo(const QString& espacio, const char* nombre_local) {
  erase_if(atributos, [&](const Atributo_Xml& a) {
    return a.Local() == QLatin1StringView(nombre_local) && a.Uri() == espacio;
  });
}

Nodo_Xml* Nodo_Xml::Anhadir(std::unique_ptr<Nodo_Xml> hijo) { return Insertar(hijos.size(), std::move(hijo)); }

Nodo_Xml* Nodo_Xml::Insertar(size_t posicion, std::unique_ptr<Nodo_Xml> hijo) {
  hijo->padre = this;
  Nodo_Xml* p = hijo.get();
  hijos.insert(hijos.begin() + std::ptrdiff_t(std::min(posicion, hijos.size())), std::move(hijo));
  return p;
}

Nodo_Xml* Nodo_Xml::Insertar_Tras(const Nodo_Xml* hermano, std::unique_ptr<Nodo_Xml> hijo) {
  return Insertar(Posicion(hermano) + 1, std::move(hijo));
}

size_t Nodo_Xml::Posicion(const Nodo_Xml* hijo) const {
  for (size_t i = 0; i < hijos.size(); ++i)
    if (hijos[i].get() == hijo) return i;
  return hijos.size();
}

std::unique_ptr<Nodo_Xml> Nodo_Xml::Quitar(const Nodo_Xml* hijo) {
  size_t i = Posicion(hijo);
  if (i == hijos.size()) return nullptr;
  std::unique_ptr<Nodo_Xml> quitado = std::move(hijos[i]);
  hijos.erase(hijos.begin() + std::ptrdiff_t(i));
  quitado->padre = nullptr;
  return quitado;
}

std::unique_ptr<Nodo_Xml> Nodo_Xml::Copia() const {
  auto c = std::make_unique<Nodo_Xml>();
  c->tipo = tipo;
  c->nombre = nombre;
  c->texto = texto;
  c->atributos = atributos;
  c->hijos.reserve(hijos.size());
  for (const auto& h : hijos) c->Anhadir(h->Copia());
  return c;
}

std::unique_ptr<Nodo_Xml> Nuevo_Texto(const QString& texto) {
  auto n = std::make_unique<Nodo_Xml>();
  n->tipo = Nodo_Xml::Tipo::Texto;
  n->texto = texto;
  return n;
}

QString Texto_Xml_Valido(const QString& texto) {
  QString r;
  r.reserve(texto.size());
  for (qsizetype i = 0; i < texto.size(); ++i) {
    char16_t c = texto[i].unicode();
    if (QChar::isHighSurrogate(c)) {
      if (i + 1 < texto.size() && QChar::isLowSurrogate(texto[i + 1].unicode())) {
        r += texto[i];
        r += texto[++i];
      }
      continue;
    }
    if (QChar::isLowSurrogate(c)) continue;
    if (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) continue;
    if (c == 0xFFFE || c == 0xFFFF) continue;
    r += texto[i];
  }
  return r;
}

QString Texto_Interior(const Nodo_Xml& nodo) {
  if (nodo.tipo == Nodo_Xml::Tipo::Texto) return nodo.texto;
  QString r;
  for (const auto& h : nodo.hijos) r += Texto_Interior(*h);
  return r;
}

uint64_t Memoria_Nodo_Nuevo() { return MEMORIA_NODO + MEMORIA_LISTA; }

uint64_t Memoria_Copia(const Nodo_Xml& nodo) {
  // Texts and values are shared with the copy until one of them changes.
  uint64_t m = MEMORIA_NODO + Memoria_Atributos(nodo.atributos.size()) + (nodo.hijos.empty() ? 0 : MEMORIA_LISTA);
  for (const auto& h : nodo.hijos) m += Memoria_Copia(*h);
  return m;
}

void Contar_Memoria_Arboles(uint64_t& memoria, uint64_t bytes, const std::string& parte) {
  if (bytes > MEMORIA_MAXIMA || memoria > MEMORIA_MAXIMA - bytes)
    Fallo(Clase_Error::Limite, "the part " + parte + " is refused: the trees of its package would take more than " +
                                   std::to_string(MEMORIA_MAXIMA >> 20) + " MB",
          {Causa_Rechazo::Demasiado_Grande, {}, parte});
  memoria += bytes;
}

// ---------------------------------------------------------------------------------------------
// Documents

Documento_Xml Documento_Xml::Leer(const std::string& bytes, const std::string& parte, uint64_t* memoria_paquete) {
  Documento_Xml d;
  d.documento_ = std::make_unique<Nodo_Xml>();
  d.bytes_leidos_ = bytes.size();
  uint64_t memoria = memoria_paquete ? *memoria_paquete : 0;
  // Each piece is counted before it is made: a tree past the bound is refused before it takes the
  // memory.
  auto contar = [&](uint64_t bytes_arbol) { Contar_Memoria_Arboles(memoria, bytes_arbol, parte); };
  try {
    Lector_Xml_Lineal xml(bytes, Limites_Parte_Ooxml);
    d.declaracion_ = xml.Con_Declaracion();
    d.independiente_ = xml.Independiente();
    uint64_t memoria_lector = 0;  // what the reader's own tables of prefixes and namespaces hold
    // Names and namespaces are held once each, however many nodes use them.
    std::vector<QString> uris;  // by the reader's number of each namespace
    auto uri = [&](uint32_t espacio) -> const QString& {
      while (uris.size() <= espacio) {
        const std::string_view u = xml.Uri(uint32_t(uris.size()));
        contar(Memoria_Texto(u) + 2 * sizeof(QString));
        uris.push_back(Utf16(u));
      }
      return uris[espacio];
    };
    Nombres nombres([&](std::string_view escrito, std::string_view local) { contar(Memoria_Nombre(escrito, local)); }, uri);
    Nodo_Xml* actual = d.documento_.get();
    auto anhadir = [&](std::unique_ptr<Nodo_Xml> hijo) {
      Nodo_Xml* h = actual->Anhadir(std::move(hijo));
      // The tables of the reader grow with the prefixes and namespaces it meets.
      contar(xml.Memoria_Tablas() - memoria_lector);
      memoria_lector = xml.Memoria_Tablas();
      return h;
    };
    auto nodo = [&](uint64_t propio) { contar(MEMORIA_NODO + (actual->hijos.empty() ? MEMORIA_LISTA : 0) + propio); };
    for (auto f = xml.Leer_Nodo(); f != Lector_Xml_Lineal::Ficha::Fin_Documento; f = xml.Leer_Nodo()) {
      switch (f) {
        case Lector_Xml_Lineal::Ficha::Inicio: {
          const size_t n = xml.Atributos();
          nodo(Memoria_Atributos(n));
          auto e = std::make_unique<Nodo_Xml>();
          e->nombre = nombres(xml.Nombre_Escrito(), xml.Nombre(), xml.Espacio());
          // Namespace declarations first, as a namespace-aware reader hands them apart.
          e->atributos.reserve(n);
          auto valor = [&](size_t i) {
            const std::string_view v = xml.Valor_Atributo(i);
            // A declaration of the element's own namespace shares its string.
            if (xml.Es_Declaracion(i) && xml.Espacio() && v == xml.Uri(xml.Espacio())) return uri(xml.Espacio());
            contar(Memoria_Texto(v));
            return Utf16(v);
          };
          for (bool declaraciones : {true, false})
            for (size_t i = 0; i < n; ++i)
              if (xml.Es_Declaracion(i) == declaraciones)
                e->atributos.emplace_back(
                    nombres(xml.Nombre_Atributo(i), xml.Local_Atributo(i), xml.Espacio_Atributo(i)), valor(i));
          actual = anhadir(std::move(e));
          if (!d.raiz_) d.raiz_ = actual;
          break;
        }
        case Lector_Xml_Lineal::Ficha::Fin:
          actual = actual->padre;
          break;
        case Lector_Xml_Lineal::Ficha::Texto:
          if (xml.Contenido().empty()) break;  // an empty CDATA section
          nodo(Memoria_Texto(xml.Contenido()));
          anhadir(Nuevo_Texto(Utf16(xml.Contenido())));
          break;
        case Lector_Xml_Lineal::Ficha::Comentario: {
          nodo(Memoria_Texto(xml.Contenido()));
          auto c = std::make_unique<Nodo_Xml>();
          c->tipo = Nodo_Xml::Tipo::Comentario;
          c->texto = Utf16(xml.Contenido());
          anhadir(std::move(c));
          break;
        }
        case Lector_Xml_Lineal::Ficha::Instruccion: {
          nodo(Memoria_Texto(xml.Contenido()));
          auto pi = std::make_unique<Nodo_Xml>();
          pi->tipo = Nodo_Xml::Tipo::Instruccion;
          pi->nombre = nombres.Destino(xml.Nombre());
          pi->texto = Utf16(xml.Contenido());
          anhadir(std::move(pi));
          break;
        }
        case Lector_Xml_Lineal::Ficha::Fin_Documento:
          break;
      }
    }
  } catch (const Fallo_Xml_Lineal& e) {
    Error_Xml(parte, e);
  }
  if (memoria_paquete) *memoria_paquete = memoria;
  return d;
}

std::string Documento_Xml::Escribir() const {
  Escritor w;
  w.salida.reserve(bytes_leidos_ + bytes_leidos_ / 16);
  if (declaracion_) {
    w.salida = independiente_ ? "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                              : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  }
  for (const auto& h : documento_->hijos) w.Nodo(*h);
  return std::move(w.salida);
}

QString Documento_Xml::Prefijo(const QString& espacio, bool* hay) const {
  if (raiz_->Uri() == espacio) {
    if (hay) *hay = true;
    qsizetype dos = raiz_->Nombre().indexOf(u':');
    return dos < 0 ? QString() : raiz_->Nombre().left(dos);
  }
  for (const auto& a : raiz_->atributos)
    if (a.Uri().isEmpty() && a.valor == espacio) {
      if (a.Nombre() == u"xmlns") {
        if (hay) *hay = true;
        return {};
      }
      if (a.Nombre().startsWith(u"xmlns:")) {
        if (hay) *hay = true;
        return a.Nombre().mid(6);
      }
    }
  if (hay) *hay = false;
  return {};
}

std::unique_ptr<Nodo_Xml> Documento_Xml::Nuevo_Elemento(const QString& espacio, const char* nombre_local,
                                                        const char* prefijo_nuevo) {
  bool hay = false;
  QString prefijo = Prefijo(espacio, &hay);
  if (!hay) {
    prefijo = QString::fromLatin1(prefijo_nuevo);
    raiz_->Poner_Atributo("xmlns:" + prefijo, {}, {}, espacio);
  }
  auto e = std::make_unique<Nodo_Xml>();
  const QString local = QString::fromLatin1(nombre_local);
  e->nombre = Nuevo_Nombre(prefijo.isEmpty() ? local : prefijo + u':' + local, espacio, local);
  return e;
}
