#include "Arbol_Xml.h"

#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "Error_Ofimatica.h"
#include "Paquete_Ooxml.h"

namespace {

constexpr size_t NODOS_MAXIMOS = 1'000'000;

// What Qt's reader and the tree cost, counted as the linear pass goes (in about nanoseconds of
// a laptop's time): each element and each attribute (its nodes and texts), each pair of an
// element's attributes (Qt compares each with every one before it), and each namespace
// declaration in scope that a name's prefix is looked up through (an element's own, empty or
// not, and every prefixed attribute's, innermost first). A part whose reading would take more
// than about half a second, with the parts of its package read before it, is refused before
// Qt's reader sees it, whatever its elements, attributes and declarations multiply to: that is
// some 100,000 elements, or 10,000 paragraphs of text, where the program's own templates hold a
// thousand elements.
constexpr uint64_t TRABAJO_MAXIMO = 250'000'000;
constexpr uint64_t TRABAJO_ELEMENTO = 2500, TRABAJO_ATRIBUTO = 1000, TRABAJO_PAR_ATRIBUTOS = 3;

uint64_t Trabajo_Lectura(const Lector_Xml_Lineal& xml) {
  const uint64_t a = xml.Atributos();
  const uint64_t pares = a > 1 ? a * (a - 1) / 2 : 0;
  // Qt's own declaration of the prefix xml lies beneath the part's.
  const uint64_t declaraciones = xml.Espacios_En_Ambito() + 1;
  return TRABAJO_ELEMENTO + TRABAJO_ATRIBUTO * a + TRABAJO_PAR_ATRIBUTOS * pares +
         (1 + xml.Atributos_Con_Prefijo()) * declaraciones;
}

[[noreturn]] void Fallo(Clase_Error clase, const std::string& texto) { throw Error_Ofimatica(clase, texto); }

// Names repeat by the thousand in a part: one shared copy of each.
class Nombres {
 public:
  const QString& operator()(QStringView vista) {
    QString clave = QString::fromRawData(vista.data(), vista.size());
    auto i = tabla_.constFind(clave);
    if (i != tabla_.constEnd()) return i.value();
    QString propio = vista.toString();
    return tabla_.insert(propio, propio).value();
  }

 private:
  QHash<QString, QString> tabla_;
};

void Escribir_Nodo(QXmlStreamWriter& w, const Nodo_Xml& n) {
  switch (n.tipo) {
    case Nodo_Xml::Tipo::Texto:
      w.writeCharacters(n.texto);
      return;
    case Nodo_Xml::Tipo::Comentario:
      w.writeComment(n.texto);
      return;
    case Nodo_Xml::Tipo::Instruccion:
      w.writeProcessingInstruction(n.nombre, n.texto);
      return;
    case Nodo_Xml::Tipo::Elemento:
      break;
  }
  if (n.hijos.empty())
    w.writeEmptyElement(n.nombre);
  else
    w.writeStartElement(n.nombre);
  for (const auto& a : n.atributos) w.writeAttribute(a.nombre, a.valor);
  if (n.hijos.empty()) return;
  for (const auto& h : n.hijos) Escribir_Nodo(w, *h);
  w.writeEndElement();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Nodes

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
    if (a.local == QLatin1StringView(nombre_local) && a.uri == espacio) {
      if (hay) *hay = true;
      return a.valor;
    }
  if (hay) *hay = false;
  return {};
}

void Nodo_Xml::Poner_Atributo(const QString& nombre_escrito, const QString& espacio, const QString& nombre_local,
                              const QString& valor) {
  for (auto& a : atributos)
    if (a.nombre == nombre_escrito) {
      a.valor = valor;
      return;
    }
  atributos.push_back({nombre_escrito, espacio, nombre_local, valor});
}

void Nodo_Xml::Quitar_Atributo(const QString& espacio, const char* nombre_local) {
  std::erase_if(atributos, [&](const Atributo_Xml& a) {
    return a.local == QLatin1StringView(nombre_local) && a.uri == espacio;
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
  c->uri = uri;
  c->local = local;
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

Documento_Xml Documento_Xml::Leer(const std::string& bytes, const std::string& parte, uint64_t* trabajo_paquete) {
  // Qt's reader sees a part only once the linear reader has read it within the bounds of a
  // workbook's parts, and found that Qt's reader would not work on it for long.
  try {
    Lector_Xml_Lineal lineal(bytes, Limites_Parte_Ooxml, NODOS_MAXIMOS);
    uint64_t trabajo = trabajo_paquete ? *trabajo_paquete : 0;
    for (Lector_Xml_Lineal::Ficha f; (f = lineal.Leer()) != Lector_Xml_Lineal::Ficha::Fin_Documento;) {
      if (f != Lector_Xml_Lineal::Ficha::Inicio) continue;
      trabajo += Trabajo_Lectura(lineal);
      if (trabajo > TRABAJO_MAXIMO)
        Fallo(Clase_Error::Limite, "the part " + parte +
                                       " is refused: it holds more elements, attributes and namespace declarations "
                                       "than can be read in time");
    }
    if (trabajo_paquete) *trabajo_paquete = trabajo;
  } catch (const Fallo_Xml_Lineal& e) {
    Error_Xml(parte, e);
  }
  Documento_Xml d;
  d.documento_ = std::make_unique<Nodo_Xml>();
  QXmlStreamReader xml(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
  Nombres nombres;
  Nodo_Xml* actual = d.documento_.get();
  size_t nodos = 0;
  auto contar = [&] {
    if (++nodos > NODOS_MAXIMOS)
      Fallo(Clase_Error::Limite, "the part " + parte + " holds more than " + std::to_string(NODOS_MAXIMOS) + " nodes");
  };
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
      case QXmlStreamReader::StartDocument:
        d.declaracion_ = !xml.documentVersion().isEmpty();
        d.independiente_ = xml.isStandaloneDocument();
        break;
      case QXmlStreamReader::DTD:
        Fallo(Clase_Error::Formato, "the part " + parte + " declares a DTD");
      case QXmlStreamReader::StartElement: {
        contar();
        auto e = std::make_unique<Nodo_Xml>();
        e->nombre = nombres(xml.qualifiedName());
        e->uri = nombres(xml.namespaceUri());
        e->local = nombres(xml.name());
        const auto declaraciones = xml.namespaceDeclarations();
        const auto atributos = xml.attributes();
        e->atributos.reserve(size_t(declaraciones.size() + atributos.size()));
        for (const auto& ns : declaraciones) {
          QString nombre = ns.prefix().isEmpty() ? QStringLiteral("xmlns") : "xmlns:" + ns.prefix().toString();
          e->atributos.push_back({nombre, {}, {}, ns.namespaceUri().toString()});
        }
        for (const auto& a : atributos)
          e->atributos.push_back({nombres(a.qualifiedName()), nombres(a.namespaceUri()), nombres(a.name()),
                                  a.value().toString()});
        actual = actual->Anhadir(std::move(e));
        if (!d.raiz_) d.raiz_ = actual;
        break;
      }
      case QXmlStreamReader::EndElement:
        actual = actual->padre;
        break;
      case QXmlStreamReader::Characters:
        // Text outside the root (only whitespace can stand there) is not kept.
        if (actual != d.documento_.get()) {
          contar();
          actual->Anhadir(Nuevo_Texto(xml.text().toString()));
        }
        break;
      case QXmlStreamReader::Comment: {
        contar();
        auto c = std::make_unique<Nodo_Xml>();
        c->tipo = Nodo_Xml::Tipo::Comentario;
        c->texto = xml.text().toString();
        actual->Anhadir(std::move(c));
        break;
      }
      case QXmlStreamReader::ProcessingInstruction: {
        contar();
        auto pi = std::make_unique<Nodo_Xml>();
        pi->tipo = Nodo_Xml::Tipo::Instruccion;
        pi->nombre = xml.processingInstructionTarget().toString();
        pi->texto = xml.processingInstructionData().toString();
        actual->Anhadir(std::move(pi));
        break;
      }
      default:
        break;
    }
  }
  if (xml.hasError()) Error_Xml(parte, xml);
  if (!d.raiz_) Fallo(Clase_Error::Formato, "the part " + parte + " holds no XML element");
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
  }
  return salida.toStdString();
}

QString Documento_Xml::Prefijo(const QString& espacio, bool* hay) const {
  if (raiz_->uri == espacio) {
    if (hay) *hay = true;
    qsizetype dos = raiz_->nombre.indexOf(u':');
    return dos < 0 ? QString() : raiz_->nombre.left(dos);
  }
  for (const auto& a : raiz_->atributos)
    if (a.uri.isEmpty() && a.valor == espacio) {
      if (a.nombre == u"xmlns") {
        if (hay) *hay = true;
        return {};
      }
      if (a.nombre.startsWith(u"xmlns:")) {
        if (hay) *hay = true;
        return a.nombre.mid(6);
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
  e->local = QString::fromLatin1(nombre_local);
  e->nombre = prefijo.isEmpty() ? e->local : prefijo + u':' + e->local;
  e->uri = espacio;
  return e;
}
