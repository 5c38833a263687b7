#include "Parrafos_Docx.h"

#include <algorithm>
#include <vector>

const QString W_NS = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString R_NS = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

namespace {

const QString XML_NS = QStringLiteral("http://www.w3.org/XML/1998/namespace");
// Stands in the paragraph's text for what separates texts (a tab, a break, a picture): no text
// holds it, so nothing sought matches across it.
constexpr char16_t SEPARADOR = 0xFFFF;

bool Es_W(const Nodo_Xml* n, QStringView local) { return n->Es(W_NS, local); }

// These run for every node of a story on every replacement: names are compared as UTF-16
// literals of known length, the namespace only once a name matched.
bool Es_Uno_De(const Nodo_Xml* n, std::initializer_list<QStringView> nombres) {
  if (n->tipo != Nodo_Xml::Tipo::Elemento) return false;
  for (QStringView nombre : nombres)
    if (n->Local() == nombre) return n->Uri() == W_NS;
  return false;
}

// Inside a paragraph: what holds runs and is walked through.
bool Es_Contenedor(const Nodo_Xml* n) {
  return Es_Uno_De(n, {u"hyperlink", u"ins", u"moveTo", u"smartTag", u"sdt", u"sdtContent", u"customXml",
                       u"fldSimple", u"dir", u"bdo"});
}
// Inside a paragraph: what holds no visible text (properties, deleted text, marks).
bool Es_Ignorado(const Nodo_Xml* n) {
  if (n->tipo != Nodo_Xml::Tipo::Elemento) return true;
  if (n->Uri() != W_NS) return false;  // math, alternate content: shown, but not text we search
  return !Es_Contenedor(n) && !Es_W(n, u"r");
}

// A w:t's text; almost always its one text node, shared rather than copied.
QString Texto_T(const Nodo_Xml* t) {
  if (t->hijos.size() == 1 && t->hijos[0]->tipo == Nodo_Xml::Tipo::Texto) return t->hijos[0]->texto;
  return Texto_Interior(*t);
}

// A w:t of a paragraph, and whether something that holds no text (a tab, a break, a picture)
// stands between it and the w:t before: what an index keeps of a paragraph.
struct Pieza {
  Nodo_Xml* t;
  bool tras_separador;
};

void Recoger_Piezas(Nodo_Xml* nodo, std::vector<Pieza>& piezas, bool& separador, qsizetype& nodos) {
  for (const auto& h : nodo->hijos) {
    Nodo_Xml* n = h.get();
    ++nodos;
    if (Es_W(n, u"r")) {
      nodos += qsizetype(n->hijos.size());
      for (const auto& rh : n->hijos) {
        Nodo_Xml* x = rh.get();
        if (x->tipo != Nodo_Xml::Tipo::Elemento || Es_Uno_De(x, {u"rPr", u"lastRenderedPageBreak"})) continue;
        if (Es_W(x, u"t")) {
          piezas.push_back({x, separador});
          separador = false;
        } else {
          separador = true;
        }
      }
    } else if (Es_Contenedor(n)) {
      Recoger_Piezas(n, piezas, separador, nodos);
    } else if (!Es_Ignorado(n)) {
      separador = true;
    }
  }
}

// A piece as a search reads it: its w:t, where its text begins in the paragraph's and how long it
// is (a separator stands before it when it follows one).
struct Trozo {
  Nodo_Xml* t;
  qsizetype inicio;
  qsizetype largo;
};

// Every paragraph of a story in document order, each with the outermost table it is in (or null
// outside tables); text boxes are stories of their own.
void Recoger_Parrafos(Nodo_Xml* nodo, const Nodo_Xml* tabla, std::vector<std::pair<Nodo_Xml*, const Nodo_Xml*>>& parrafos,
                      qsizetype& nodos) {
  for (const auto& h : nodo->hijos) {
    Nodo_Xml* n = h.get();
    ++nodos;
    if (n->tipo != Nodo_Xml::Tipo::Elemento) continue;
    if (Es_W(n, u"p"))
      parrafos.push_back({n, tabla});
    else if (!Es_Uno_De(n, {u"txbxContent", u"sectPr", u"tblPr", u"trPr", u"tcPr", u"tblGrid", u"del", u"moveFrom"}))
      Recoger_Parrafos(n, tabla ? tabla : Es_W(n, u"tbl") ? n : nullptr, parrafos, nodos);
  }
}

void Recoger_Parrafos(Nodo_Xml* nodo, std::vector<Nodo_Xml*>& parrafos) {
  std::vector<std::pair<Nodo_Xml*, const Nodo_Xml*>> con_tabla;
  qsizetype nodos = 0;
  Recoger_Parrafos(nodo, nullptr, con_tabla, nodos);
  for (const auto& [p, t] : con_tabla) parrafos.push_back(p);
}

// Which characters a text holds, each as one of 64 bits of its case-folded code point (the folding
// a search without regard to case compares by): a text whose bits lack one of a sought text's
// cannot hold it.
uint64_t Caracteres(QStringView texto) {
  uint64_t bits = 0;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    char32_t c = texto[i].unicode();
    if (c < 0x80) {
      if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    } else {
      if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && QChar::isLowSurrogate(texto[i + 1].unicode()))
        c = QChar::surrogateToUcs4(char16_t(c), texto[++i].unicode());
      c = QChar::toCaseFolded(c);
    }
    bits |= uint64_t(1) << (c & 63);
  }
  return bits;
}

// xml:space, one name for every w:t the layer writes.
const Nombre_Compartido& Espacio_Xml() {
  static const Nombre_Compartido nombre = Nuevo_Nombre(QStringLiteral("xml:space"), XML_NS, QStringLiteral("space"));
  return nombre;
}

void Poner_Texto_T(Nodo_Xml* t, const QString& texto) {
  t->hijos.clear();
  if (!texto.isEmpty()) t->Anhadir(Nuevo_Texto(texto));
  t->Poner_Atributo(Espacio_Xml(), QStringLiteral("preserve"));
}

// New WordprocessingML elements for a part, named as the part names its namespace. The elements of
// one kind share their name, as the reader's do: a replacement may make hundreds of thousands.
class Elementos_W {
 public:
  explicit Elementos_W(Documento_Xml& xml) : xml_(xml) {}
  std::unique_ptr<Nodo_Xml> T(const QString& texto) {
    auto t = Nuevo(t_, "t");
    Poner_Texto_T(t.get(), texto);
    return t;
  }
  std::unique_ptr<Nodo_Xml> Salto() { return Nuevo(br_, "br"); }
  std::unique_ptr<Nodo_Xml> Tabulador() { return Nuevo(tab_, "tab"); }

 private:
  std::unique_ptr<Nodo_Xml> Nuevo(Nombre_Compartido& nombre, const char* local) {
    if (!nombre) {
      auto e = xml_.Nuevo_Elemento(W_NS, local, "w");
      nombre = e->nombre;
      return e;
    }
    auto e = std::make_unique<Nodo_Xml>();
    e->nombre = nombre;
    return e;
  }
  Documento_Xml& xml_;
  Nombre_Compartido t_, br_, tab_;
};

// The content of a run made of texts: the document's own text is kept as it is; in written text a
// line end ("\n", "\r\n", "\r") becomes a w:br and a tab a w:tab. The text between them is one w:t
// that keeps its spaces, left out when empty.
class Contenido_Run {
 public:
  explicit Contenido_Run(Elementos_W& w) : w_(w) {}
  void Del_Documento(QStringView texto) { pieza_ += texto; }
  void Escrito(QStringView texto) {
    for (qsizetype i = 0; i < texto.size(); ++i) {
      const QChar c = texto[i];
      if (c == u'\r' || c == u'\n' || c == u'\t') {
        Cerrar();
        nodos_.push_back(c == u'\t' ? w_.Tabulador() : w_.Salto());
        if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n') ++i;
      } else {
        pieza_ += c;
      }
    }
  }
  // The first w:t is made even when it ends up empty.
  void Conservar_Primera() { conservar_ = true; }
  std::vector<std::unique_ptr<Nodo_Xml>> Nodos() {
    Cerrar();
    return std::move(nodos_);
  }
  qsizetype Caracteres() const { return caracteres_; }

 private:
  void Cerrar() {
    if (!pieza_.isEmpty() || conservar_) nodos_.push_back(w_.T(pieza_));
    caracteres_ += pieza_.size();
    pieza_.clear();
    conservar_ = false;
  }
  Elementos_W& w_;
  QString pieza_;
  bool conservar_ = false;
  qsizetype caracteres_ = 0;
  std::vector<std::unique_ptr<Nodo_Xml>> nodos_;
};

bool Tiene_Control(const QString& texto) {
  for (QChar c : texto)
    if (c == u'\r' || c == u'\n' || c == u'\t') return true;
  return false;
}

// A paragraph's text as a search reads it, made from its pieces' texts with a separator where
// something that holds no text stands between two; kept from one paragraph to the next so a story
// is searched without allocating for each.
struct Lectura_Parrafo {
  QString texto;
  std::vector<Trozo> trozos;
  void Leer(const std::vector<Pieza>& piezas) {
    texto.clear();
    trozos.clear();
    for (const Pieza& p : piezas) {
      if (p.tras_separador && !texto.isEmpty()) texto += QChar(SEPARADOR);
      const QString t = Texto_T(p.t);
      trozos.push_back({p.t, texto.size(), t.size()});
      texto += t;
    }
  }
};

// One sought text and its replacement over the paragraphs of a story. A paragraph is read once and
// its occurrences found once (left to right, none inside another); its pieces are then walked with
// them: a w:t that an occurrence begins in gets the replacement, with the formatting of its run,
// and the w:t pieces after it lose what the occurrence took of them. Each w:t gets its new text
// once, and a run whose w:t becomes several nodes (a replacement with line ends or tabs) is
// rebuilt once: the cost follows the paragraph's text, however many occurrences it holds.
class Reemplazo {
 public:
  Reemplazo(Documento_Xml& xml, const QString& buscado, const QString& texto, Trabajo_Reemplazo* trabajo)
      : w_(xml), buscado_(buscado), texto_(texto), partido_(Tiene_Control(texto)), trabajo_(trabajo) {}

  // What the tree may grow by: at each occurrence, the text it adds and, for each line end or tab
  // of the replacement, a break or tab and a new w:t with its text and xml:space; at each piece of
  // a paragraph it changes, the xml:space that w:t may gain.
  uint64_t Crecimiento(uint64_t ocurrencias, uint64_t piezas) const {
    uint64_t nodos = 0;
    if (partido_)
      for (QChar c : texto_) nodos += c == u'\r' || c == u'\n' || c == u'\t' ? 4 : 0;
    const uint64_t texto = 2 * uint64_t(std::max<qsizetype>(0, texto_.size() - buscado_.size()));
    return ocurrencias * (nodos * Memoria_Nodo_Nuevo() + texto) + piezas * Memoria_Nodo_Nuevo();
  }
  qsizetype Piezas_Leidas() const { return qsizetype(l_.trozos.size()); }

  // The occurrences in the paragraph of these pieces, kept for Aplicar.
  int Buscar(const std::vector<Pieza>& piezas) {
    l_.Leer(piezas);
    Contar_Leidos(l_.texto.size());
    posiciones_.clear();
    for (qsizetype p = l_.texto.indexOf(buscado_, 0, Qt::CaseInsensitive); p >= 0;
         p = l_.texto.indexOf(buscado_, p + buscado_.size(), Qt::CaseInsensitive))
      posiciones_.push_back(p);
    return int(posiciones_.size());
  }

  // Replaces the occurrences Buscar found, and gives the paragraph's pieces as they are then.
  void Aplicar(std::vector<Pieza>& piezas) {
    std::vector<Pieza> nuevas;
    nuevas.reserve(piezas.size());
    size_t o = 0;
    qsizetype fin = 0;      // where the last occurrence begun in a w:t ends
    bool pendiente = false;  // a break or tab a replacement put ends the last piece's run of text
    for (size_t k = 0; k < l_.trozos.size(); ++k) {
      const Trozo& p = l_.trozos[k];
      const bool separador = piezas[k].tras_separador || pendiente;
      pendiente = false;
      // An occurrence that begins on a separator is left as it is: only a sought text holding
      // U+FFFF, which XML cannot hold, finds one.
      while (o < posiciones_.size() && posiciones_[o] < p.inicio) ++o;
      const size_t primera = o;
      while (o < posiciones_.size() && posiciones_[o] < p.inicio + p.largo) ++o;
      const bool tomado = p.inicio < fin;
      const qsizetype desde = tomado ? std::min(fin - p.inicio, p.largo) : 0;
      if (primera < o) {
        fin = posiciones_[o - 1] + buscado_.size();
        if (Cambiar_Trozo(p, tomado, desde, primera, o)) {
          // The w:t became several nodes: its w:t pieces stand apart where a break or tab does.
          bool tras = separador;
          for (const auto& n : cambios_.back().nodos) {
            if (Es_W(n.get(), u"t")) {
              nuevas.push_back({n.get(), tras});
              tras = false;
            } else {
              tras = true;
            }
          }
          pendiente = tras;
          continue;
        }
      } else if (tomado) {
        Poner_Texto(p.t, Texto_T(p.t).mid(desde));
      }
      nuevas.push_back({p.t, separador});
    }
    Reconstruir_Runs();
    piezas = std::move(nuevas);
  }

 private:
  // The w:t of `p`, which the occurrences [primera, ultima) begin in and whose first `desde`
  // characters the occurrence before took. True when it became several nodes (cambios_.back()).
  bool Cambiar_Trozo(const Trozo& p, bool tomado, qsizetype desde, size_t primera, size_t ultima) {
    const QString texto = Texto_T(p.t);
    const QStringView v(texto);
    if (!partido_) {
      QString nuevo;
      nuevo.reserve(texto.size() + qsizetype(ultima - primera) * texto_.size());
      for (size_t k = primera; k < ultima; ++k) {
        const qsizetype a = posiciones_[k] - p.inicio;
        nuevo += v.sliced(desde, a - desde);
        nuevo += texto_;
        desde = std::min(a + buscado_.size(), texto.size());
      }
      nuevo += v.sliced(desde);
      Poner_Texto(p.t, nuevo);
      return false;
    }
    Contenido_Run contenido(w_);
    // The text the occurrence before took leaves an empty w:t in its place.
    if (tomado) contenido.Conservar_Primera();
    for (size_t k = primera; k < ultima; ++k) {
      const qsizetype a = posiciones_[k] - p.inicio;
      contenido.Del_Documento(v.sliced(desde, a - desde));
      contenido.Escrito(texto_);
      desde = std::min(a + buscado_.size(), texto.size());
    }
    contenido.Del_Documento(v.sliced(desde));
    cambios_.push_back({p.t, contenido.Nodos()});
    Contar_Escritos(contenido.Caracteres());
    return true;
  }

  void Poner_Texto(Nodo_Xml* t, const QString& texto) {
    Poner_Texto_T(t, texto);
    Contar_Escritos(texto.size());
  }

  // Each run whose w:t pieces became nodes, its children placed again in one pass. The pieces of a
  // run come one after another, in the order of its children.
  void Reconstruir_Runs() {
    for (size_t i = 0; i < cambios_.size();) {
      Nodo_Xml* run = cambios_[i].t->padre;
      size_t j = i;
      size_t nuevos = 0;
      for (; j < cambios_.size() && cambios_[j].t->padre == run; ++j) nuevos += cambios_[j].nodos.size();
      Lista_Xml<std::unique_ptr<Nodo_Xml>> hijos;
      hijos.reserve(run->hijos.size() + nuevos);
      size_t c = i;
      for (auto& h : run->hijos) {
        if (c < j && h.get() == cambios_[c].t) {
          for (auto& n : cambios_[c].nodos) {
            n->padre = run;
            hijos.push_back(std::move(n));
          }
          ++c;
        } else {
          hijos.push_back(std::move(h));
        }
      }
      run->hijos = std::move(hijos);
      Contar_Escritos(qsizetype(run->hijos.size()));
      i = j;
    }
    cambios_.clear();
  }

  void Contar_Leidos(qsizetype n) {
    if (trabajo_) trabajo_->leidos += n;
  }
  void Contar_Escritos(qsizetype n) {
    if (trabajo_) trabajo_->escritos += n;
  }

  // A w:t and the nodes that take its place in its run.
  struct Cambio_T {
    Nodo_Xml* t;
    std::vector<std::unique_ptr<Nodo_Xml>> nodos;
  };

  Elementos_W w_;
  const QString& buscado_;
  const QString& texto_;
  const bool partido_;  // the replacement holds line ends or tabs: a w:t it goes into becomes several nodes
  Trabajo_Reemplazo* trabajo_;
  Lectura_Parrafo l_;
  std::vector<qsizetype> posiciones_;
  std::vector<Cambio_T> cambios_;
};

QString Texto_Parrafo(const Nodo_Xml* nodo) {
  QString r;
  for (const auto& h : nodo->hijos) {
    const Nodo_Xml* n = h.get();
    if (Es_W(n, u"r")) {
      for (const auto& rh : n->hijos) {
        if (Es_W(rh.get(), u"t")) r += Texto_Interior(*rh);
        else if (Es_W(rh.get(), u"tab")) r += u'\t';
        else if (Es_Uno_De(rh.get(), {u"br", u"cr"})) r += u'\n';
      }
    } else if (Es_Contenedor(n)) {
      r += Texto_Parrafo(n);
    }
  }
  return r;
}

const Nodo_Xml* Primer_Run(const Nodo_Xml* nodo) {
  for (const auto& h : nodo->hijos) {
    if (Es_W(h.get(), u"r")) return h.get();
    if (Es_Contenedor(h.get()))
      if (const Nodo_Xml* r = Primer_Run(h.get())) return r;
  }
  return nullptr;
}

}  // namespace

struct Indice_Parrafos::Entrada {
  Nodo_Xml* parrafo;
  const Nodo_Xml* tabla;  // the outermost table around it, or null
  uint64_t caracteres;    // Caracteres() of its text
  std::vector<Pieza> piezas;
};

Indice_Parrafos::Indice_Parrafos(Nodo_Xml* historia, Trabajo_Reemplazo* trabajo) : historia_(historia), trabajo_(trabajo) {
  Anhadir_Parrafos(historia, nullptr);
}

Indice_Parrafos::~Indice_Parrafos() = default;

void Indice_Parrafos::Anhadir_Parrafos(Nodo_Xml* nodo, const Nodo_Xml* tabla) {
  std::vector<std::pair<Nodo_Xml*, const Nodo_Xml*>> parrafos;
  qsizetype nodos = 0;
  Recoger_Parrafos(nodo, tabla, parrafos, nodos);
  for (const auto& [p, t] : parrafos) {
    Entrada e{p, t, 0, {}};
    bool separador = false;
    Recoger_Piezas(p, e.piezas, separador, nodos);
    for (const Pieza& pieza : e.piezas) e.caracteres |= Caracteres(Texto_T(pieza.t));
    // A paragraph without text holds nothing a replacement seeks, and nothing puts text into it
    // but a change of its table.
    if (e.caracteres) {
      e.piezas.shrink_to_fit();
      entradas_.push_back(std::move(e));
    }
  }
  if (trabajo_) trabajo_->nodos += nodos;
}

void Indice_Parrafos::Tabla_Cambiada(const Nodo_Xml* tabla) {
  if (std::find(cambiadas_.begin(), cambiadas_.end(), tabla) == cambiadas_.end()) cambiadas_.push_back(tabla);
}

void Indice_Parrafos::Leer_Cambiadas() {
  if (cambiadas_.empty()) return;
  std::erase_if(entradas_, [&](const Entrada& e) {
    return e.tabla && std::find(cambiadas_.begin(), cambiadas_.end(), e.tabla) != cambiadas_.end();
  });
  for (const Nodo_Xml* tabla : cambiadas_) Anhadir_Parrafos(const_cast<Nodo_Xml*>(tabla), tabla);
  cambiadas_.clear();
}

int Indice_Parrafos::Reemplazar(Documento_Xml& xml, const QString& buscado, const QString& reemplazo,
                                const std::function<void(uint64_t)>& crecer) {
  // An empty text would be found at every place, without end.
  if (buscado.isEmpty()) return 0;
  Leer_Cambiadas();
  const QString limpio = Texto_Xml_Valido(reemplazo);
  const uint64_t buscados = Caracteres(buscado);
  Reemplazo r(xml, buscado, limpio, trabajo_);
  auto puede = [&](const Entrada& e) { return (e.caracteres & buscados) == buscados; };
  // What the tree may grow by is known before anything changes: the occurrences are counted first.
  if (crecer) {
    uint64_t ocurrencias = 0, piezas = 0;
    for (const Entrada& e : entradas_)
      if (puede(e))
        if (const int aqui = r.Buscar(e.piezas)) {
          ocurrencias += uint64_t(aqui);
          piezas += uint64_t(r.Piezas_Leidas());
        }
    if (ocurrencias == 0) return 0;
    crecer(r.Crecimiento(ocurrencias, piezas));
  }
  int n = 0;
  for (Entrada& e : entradas_) {
    if (!puede(e)) continue;
    const int aqui = r.Buscar(e.piezas);
    if (!aqui) continue;
    n += aqui;
    r.Aplicar(e.piezas);
    e.caracteres = 0;
    for (const Pieza& pieza : e.piezas) e.caracteres |= Caracteres(Texto_T(pieza.t));
  }
  return n;
}

int Reemplazar_En_Historia(Documento_Xml& xml, Nodo_Xml* historia, const QString& buscado, const QString& reemplazo,
                           Trabajo_Reemplazo* trabajo) {
  return Indice_Parrafos(historia, trabajo).Reemplazar(xml, buscado, reemplazo);
}

QString Texto_Historia(const Nodo_Xml* nodo) {
  if (Es_W(nodo, u"p")) return Texto_Parrafo(nodo);
  std::vector<Nodo_Xml*> parrafos;
  Recoger_Parrafos(const_cast<Nodo_Xml*>(nodo), parrafos);
  QString r;
  for (size_t i = 0; i < parrafos.size(); ++i) r += (i ? "\n" : "") + Texto_Parrafo(parrafos[i]);
  return r;
}

void Escribir_Texto_Run(Documento_Xml& xml, Nodo_Xml* run, const QString& texto) {
  Elementos_W w(xml);
  Contenido_Run contenido(w);
  contenido.Escrito(Texto_Xml_Valido(texto));
  for (auto& n : contenido.Nodos()) run->Anhadir(std::move(n));
}

std::unique_ptr<Nodo_Xml> Propiedades_Run(const Nodo_Xml* parrafo) {
  if (const Nodo_Xml* run = Primer_Run(parrafo)) {
    const Nodo_Xml* rpr = run->Hijo(W_NS, "rPr");
    return rpr ? rpr->Copia() : nullptr;
  }
  const Nodo_Xml* ppr = parrafo->Hijo(W_NS, "pPr");
  const Nodo_Xml* marca = ppr ? ppr->Hijo(W_NS, "rPr") : nullptr;
  if (!marca) return nullptr;
  auto rpr = marca->Copia();
  erase_if(rpr->hijos, [](const std::unique_ptr<Nodo_Xml>& h) {
    return Es_Uno_De(h.get(), {u"ins", u"del", u"moveFrom", u"moveTo", u"rPrChange"});
  });
  return rpr;
}

uint64_t Memoria_Propiedades_Run(const Nodo_Xml* parrafo) {
  const Nodo_Xml* rpr = nullptr;
  if (const Nodo_Xml* run = Primer_Run(parrafo)) {
    rpr = run->Hijo(W_NS, "rPr");
  } else if (const Nodo_Xml* ppr = parrafo->Hijo(W_NS, "pPr")) {
    rpr = ppr->Hijo(W_NS, "rPr");
  }
  return rpr ? Memoria_Copia(*rpr) : 0;
}
