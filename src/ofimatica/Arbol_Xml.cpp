#include "Arbol_Xml.h"

#include <QXmlStreamWriter>
#include <functional>
#include <unordered_map>

#include "Error_Ofimatica.h"
#include "Paquete_Ooxml.h"

namespace {

// The memory the trees of one package may take together. Building a tree costs mostly the memory
// it fills (on a laptop of slow page faults, some 7 ms a megabyte), so this bound keeps any
// package within about a second, while a part of the largest size a package may hold (10 MiB)
// that a word processor wrote is read: paragraphs of short runs, each with its own (even empty)
// run properties, take up to some 110 MB. Parts made of far more elements a byte than any word
// processor writes (a million empty elements in 9 MB take over 150 MB) are refused.
constexpr uint64_t MEMORIA_MAXIMA = 128ull << 20;

// What a node, an attribute and a text of the tree take: the object as allocated, its place in
// its parent's list, and a string's UTF-16 characters with their header.
constexpr uint64_t MEMORIA_NODO = sizeof(Nodo_Xml) + 16 + sizeof(void*);
constexpr uint64_t MEMORIA_ATRIBUTO = sizeof(Atributo_Xml);
constexpr uint64_t MEMORIA_NOMBRE = sizeof(Nombre_Xml) + 64;  // with its entry in the reading's table
uint64_t Memoria_Texto(std::string_view utf8) { return utf8.empty() ? 0 : 32 + 2 * uint64_t(utf8.size()); }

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
  Nombres(std::function<void(std::string_view)> nuevo, std::function<const QString&(uint32_t)> uri)
      : nuevo_(std::move(nuevo)), uri_(std::move(uri)) {}
  const Nombre_Compartido& operator()(std::string_view escrito, std::string_view local, uint32_t espacio) {
    const auto [i, nuevo] = tabla_.try_emplace({escrito, espacio});
    if (nuevo) {
      nuevo_(escrito);
      i->second = Nuevo_Nombre(Utf16(escrito), uri_(espacio), Utf16(local));
    }
    return i->second;
  }

 private:
  using Clave = std::pair<std::string_view, uint32_t>;
  struct Hash_Clave {
    size_t operator()(const Clave& c) const noexcept {
      return Hash_Texto{}(c.first) ^ (size_t(c.second) * 0x9E3779B97F4A7C15ull);
    }
  };
  std::function<void(std::string_view)> nuevo_;
  std::function<const QString&(uint32_t)> uri_;
  std::unordered_map<Clave, Nombre_Compartido, Hash_Clave> tabla_;
};

// A text as its characters: every reader reads a carriage return written as it is as a line
// feed, so it goes as a reference. (The writer already writes tabs and line ends of attribute
// values as references.)
void Escribir_Texto(QXmlStreamWriter& w, const QString& texto) {
  qsizetype desde = 0;
  for (qsizetype cr = texto.indexOf(u'\r'); cr >= 0; cr = texto.indexOf(u'\r', desde)) {
    if (cr > desde) w.writeCharacters(texto.mid(desde, cr - desde));
    w.writeEntityReference(QStringLiteral("#13"));
    desde = cr + 1;
  }
  if (desde == 0) w.writeCharacters(texto);
  else if (desde < texto.size()) w.writeCharacters(texto.mid(desde));
}

void Escribir_Nodo(QXmlStreamWriter& w, const Nodo_Xml& n) {
  switch (n.tipo) {
    case Nodo_Xml::Tipo::Texto:
      Escribir_Texto(w, n.texto);
      return;
    case Nodo_Xml::Tipo::Comentario:
      w.writeComment(n.texto);
      return;
    case Nodo_Xml::Tipo::Instruccion:
      w.writeProcessingInstruction(n.Nombre(), n.texto);
      return;
    case Nodo_Xml::Tipo::Elemento:
      break;
  }
  if (n.hijos.empty())
    w.writeEmptyElement(n.Nombre());
  else
    w.writeStartElement(n.Nombre());
  for (const auto& a : n.atributos) w.writeAttribute(a.Nombre(), a.valor);
  if (n.hijos.empty()) return;
  for (const auto& h : n.hijos) Escribir_Nodo(w, *h);
  w.writeEndElement();
}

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

void Nodo_Xml::Quitar_Atributo(const QString& espacio, const char* nombre_local) {
  std::erase_if(atributos, [&](const Atributo_Xml& a) {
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

// ---------------------------------------------------------------------------------------------
// Documents

Documento_Xml Documento_Xml::Leer(const std::string& bytes, const std::string& parte, uint64_t* memoria_paquete) {
  Documento_Xml d;
  d.documento_ = std::make_unique<Nodo_Xml>();
  uint64_t memoria = memoria_paquete ? *memoria_paquete : 0;
  auto contar = [&](uint64_t bytes_arbol) {
    memoria += bytes_arbol;
    if (memoria > MEMORIA_MAXIMA)
      Fallo(Clase_Error::Limite, "the part " + parte + " is refused: the trees of its package would take more than " +
                                     std::to_string(MEMORIA_MAXIMA >> 20) + " MB",
            {Causa_Rechazo::Demasiado_Grande, {}, parte});
  };
  try {
    Lector_Xml_Lineal xml(bytes, Limites_Parte_Ooxml);
    d.declaracion_ = xml.Con_Declaracion();
    d.independiente_ = xml.Independiente();
    // Names and namespaces are held once each, however many nodes use them.
    std::vector<QString> uris;  // by the reader's number of each namespace
    auto uri = [&](uint32_t espacio) -> const QString& {
      while (uris.size() <= espacio) {
        const std::string_view u = xml.Uri(uint32_t(uris.size()));
        contar(Memoria_Texto(u));
        uris.push_back(Utf16(u));
      }
      return uris[espacio];
    };
    Nombres nombres([&](std::string_view nombre) { contar(MEMORIA_NOMBRE + 2 * Memoria_Texto(nombre)); }, uri);
    Nodo_Xml* actual = d.documento_.get();
    for (auto f = xml.Leer_Nodo(); f != Lector_Xml_Lineal::Ficha::Fin_Documento; f = xml.Leer_Nodo()) {
      switch (f) {
        case Lector_Xml_Lineal::Ficha::Inicio: {
          const size_t n = xml.Atributos();
          contar(MEMORIA_NODO + n * MEMORIA_ATRIBUTO);
          auto e = std::make_unique<Nodo_Xml>();
          e->nombre = nombres(xml.Nombre_Escrito(), xml.Nombre(), xml.Espacio());
          // Namespace declarations first, as a namespace-aware reader hands them apart.
          e->atributos.reserve(n);
          auto valor = [&](size_t i) {
            const std::string_view v = xml.Valor_Atributo(i);
            contar(Memoria_Texto(v));
            return Utf16(v);
          };
          for (bool declaraciones : {true, false})
            for (size_t i = 0; i < n; ++i)
              if (xml.Es_Declaracion(i) == declaraciones)
                e->atributos.emplace_back(
                    nombres(xml.Nombre_Atributo(i), xml.Local_Atributo(i), xml.Espacio_Atributo(i)), valor(i));
          actual = actual->Anhadir(std::move(e));
          if (!d.raiz_) d.raiz_ = actual;
          break;
        }
        case Lector_Xml_Lineal::Ficha::Fin:
          actual = actual->padre;
          break;
        case Lector_Xml_Lineal::Ficha::Texto:
          if (xml.Contenido().empty()) break;  // an empty CDATA section
          contar(MEMORIA_NODO + Memoria_Texto(xml.Contenido()));
          actual->Anhadir(Nuevo_Texto(Utf16(xml.Contenido())));
          break;
        case Lector_Xml_Lineal::Ficha::Comentario: {
          contar(MEMORIA_NODO + Memoria_Texto(xml.Contenido()));
          auto c = std::make_unique<Nodo_Xml>();
          c->tipo = Nodo_Xml::Tipo::Comentario;
          c->texto = Utf16(xml.Contenido());
          actual->Anhadir(std::move(c));
          break;
        }
        case Lector_Xml_Lineal::Ficha::Instruccion: {
          contar(MEMORIA_NODO + Memoria_Texto(xml.Nombre()) + Memoria_Texto(xml.Contenido()));
          auto pi = std::make_unique<Nodo_Xml>();
          pi->tipo = Nodo_Xml::Tipo::Instruccion;
          pi->nombre = Nuevo_Nombre(Utf16(xml.Nombre()), {}, {});
          pi->texto = Utf16(xml.Contenido());
          actual->Anhadir(std::move(pi));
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
  QByteArray salida;
  {
    QXmlStreamWriter w(&salida);
    if (declaracion_) {
      if (independiente_)
        w.writeStartDocument(QStringLiteral("1.0"), true);
      else
        w.writeStartDocument(QStringLiteral("1.0"));
      salida.append("\r\n");  // as office programs write it; the writer adds no line end
    }
    for (const auto& h : documento_->hijos) Escribir_Nodo(w, *h);
    // The writer ends an empty element only when something follows it: a root without children
    // would be left open.
    w.writeCharacters(QString());
  }
  return salida.toStdString();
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
