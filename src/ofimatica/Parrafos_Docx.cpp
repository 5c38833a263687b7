#include "Parrafos_Docx.h"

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

struct Trozo {
  Nodo_Xml* t;  // the w:t, or null for a separator
  qsizetype inicio;
  qsizetype largo;
};

void Recoger_Trozos(Nodo_Xml* nodo, QString& texto, std::vector<Trozo>& trozos) {
  for (const auto& h : nodo->hijos) {
    Nodo_Xml* n = h.get();
    if (Es_W(n, u"r")) {
      for (const auto& rh : n->hijos) {
        Nodo_Xml* x = rh.get();
        if (x->tipo != Nodo_Xml::Tipo::Elemento || Es_Uno_De(x, {u"rPr", u"lastRenderedPageBreak"})) continue;
        if (Es_W(x, u"t")) {
          QString t = Texto_T(x);
          trozos.push_back({x, texto.size(), t.size()});
          texto += t;
        } else {
          trozos.push_back({nullptr, texto.size(), 1});
          texto += QChar(SEPARADOR);
        }
      }
    } else if (Es_Contenedor(n)) {
      Recoger_Trozos(n, texto, trozos);
    } else if (!Es_Ignorado(n)) {
      trozos.push_back({nullptr, texto.size(), 1});
      texto += QChar(SEPARADOR);
    }
  }
}

// Every paragraph of a story in document order; text boxes are stories of their own.
void Recoger_Parrafos(Nodo_Xml* nodo, std::vector<Nodo_Xml*>& parrafos) {
  for (const auto& h : nodo->hijos) {
    Nodo_Xml* n = h.get();
    if (n->tipo != Nodo_Xml::Tipo::Elemento) continue;
    if (Es_W(n, u"p"))
      parrafos.push_back(n);
    else if (!Es_Uno_De(n, {u"txbxContent", u"sectPr", u"tblPr", u"trPr", u"tcPr", u"tblGrid", u"del", u"moveFrom"}))
      Recoger_Parrafos(n, parrafos);
  }
}

void Poner_Texto_T(Nodo_Xml* t, const QString& texto) {
  t->hijos.clear();
  if (!texto.isEmpty()) t->Anhadir(Nuevo_Texto(texto));
  t->Poner_Atributo(QStringLiteral("xml:space"), XML_NS, QStringLiteral("space"), QStringLiteral("preserve"));
}

std::unique_ptr<Nodo_Xml> Nuevo_T(Documento_Xml& xml, const QString& texto) {
  auto t = xml.Nuevo_Elemento(W_NS, "t", "w");
  Poner_Texto_T(t.get(), texto);
  return t;
}

// `antes` + texto + `despues` as run content: w:t pieces, w:br for each line end of `texto`, w:tab
// for its tabs. `antes` and `despues` are kept as they are (they come from the document).
std::vector<std::unique_ptr<Nodo_Xml>> Nodos_Texto(Documento_Xml& xml, const QString& antes, const QString& texto,
                                                   const QString& despues) {
  std::vector<std::unique_ptr<Nodo_Xml>> nodos;
  QString pieza = antes;
  auto cerrar_pieza = [&] {
    if (!pieza.isEmpty()) nodos.push_back(Nuevo_T(xml, pieza));
    pieza.clear();
  };
  for (qsizetype i = 0; i < texto.size(); ++i) {
    QChar c = texto[i];
    if (c == u'\r' || c == u'\n' || c == u'\t') {
      cerrar_pieza();
      nodos.push_back(xml.Nuevo_Elemento(W_NS, c == u'\t' ? "tab" : "br", "w"));
      if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n') ++i;
    } else {
      pieza += c;
    }
  }
  pieza += despues;
  cerrar_pieza();
  return nodos;
}

bool Tiene_Control(const QString& texto) {
  for (QChar c : texto)
    if (c == u'\r' || c == u'\n' || c == u'\t') return true;
  return false;
}

// Replaces the stretch [a, b) of the paragraph's text, which lies wholly in w:t pieces.
void Reemplazar_Tramo(Documento_Xml& xml, const std::vector<Trozo>& trozos, qsizetype a, qsizetype b,
                      const QString& reemplazo) {
  size_t i0 = 0;
  while (i0 < trozos.size() && !(trozos[i0].t && a >= trozos[i0].inicio && a < trozos[i0].inicio + trozos[i0].largo))
    ++i0;
  if (i0 == trozos.size()) return;
  // The pieces after the first lose what the match took of them.
  for (size_t k = i0 + 1; k < trozos.size() && trozos[k].inicio < b; ++k) {
    if (!trozos[k].t) continue;
    qsizetype fin = trozos[k].inicio + trozos[k].largo;
    QString t = Texto_T(trozos[k].t);
    Poner_Texto_T(trozos[k].t, b < fin ? t.mid(b - trozos[k].inicio) : QString());
  }
  const Trozo& primero = trozos[i0];
  QString t = Texto_T(primero.t);
  QString izquierda = t.left(a - primero.inicio);
  QString derecha = b < primero.inicio + primero.largo ? t.mid(b - primero.inicio) : QString();
  if (!Tiene_Control(reemplazo)) {
    Poner_Texto_T(primero.t, izquierda + reemplazo + derecha);
    return;
  }
  Nodo_Xml* run = primero.t->padre;
  size_t posicion = run->Posicion(primero.t);
  run->Quitar(primero.t);
  for (auto& n : Nodos_Texto(xml, izquierda, reemplazo, derecha)) run->Insertar(posicion++, std::move(n));
}

// The paragraph's text and its pieces; kept from one paragraph to the next so a story is walked
// without allocating for each.
struct Lectura_Parrafo {
  QString texto;
  std::vector<Trozo> trozos;
  void Leer(Nodo_Xml* parrafo) {
    texto.clear();
    trozos.clear();
    Recoger_Trozos(parrafo, texto, trozos);
  }
};

int Reemplazar_En_Parrafo(Documento_Xml& xml, Nodo_Xml* parrafo, const QString& buscado, const QString& reemplazo,
                          Lectura_Parrafo& l) {
  l.Leer(parrafo);
  std::vector<qsizetype> posiciones;
  for (qsizetype p = l.texto.indexOf(buscado, 0, Qt::CaseInsensitive); p >= 0;
       p = l.texto.indexOf(buscado, p + buscado.size(), Qt::CaseInsensitive))
    posiciones.push_back(p);
  // From the last to the first: the text before a replaced stretch stays where it was.
  for (size_t i = posiciones.size(); i-- > 0;) {
    if (i + 1 < posiciones.size()) l.Leer(parrafo);
    Reemplazar_Tramo(xml, l.trozos, posiciones[i], posiciones[i] + buscado.size(), reemplazo);
  }
  return int(posiciones.size());
}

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

int Reemplazar_En_Historia(Documento_Xml& xml, Nodo_Xml* historia, const QString& buscado, const QString& reemplazo) {
  QString limpio = Texto_Xml_Valido(reemplazo);
  std::vector<Nodo_Xml*> parrafos;
  Recoger_Parrafos(historia, parrafos);
  int n = 0;
  Lectura_Parrafo lectura;
  for (Nodo_Xml* p : parrafos) n += Reemplazar_En_Parrafo(xml, p, buscado, limpio, lectura);
  return n;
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
  for (auto& n : Nodos_Texto(xml, {}, Texto_Xml_Valido(texto), {})) run->Anhadir(std::move(n));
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
  std::erase_if(rpr->hijos, [](const std::unique_ptr<Nodo_Xml>& h) {
    return Es_Uno_De(h.get(), {u"ins", u"del", u"moveFrom", u"moveTo", u"rPrChange"});
  });
  return rpr;
}
