/*
 * Edits WordprocessingML tables in place and predicts how much each edit grows the tree. Tables,
 * rows and cells are gathered by Recoger from direct children, looking only through
 * content-control and custom-XML wrappers. New rows, new columns and rewritten cells are built
 * from an existing cell, with Parrafo_Como copying the paragraph and run properties. Cell
 * properties go in through Poner_Propiedad_Celda, which keeps them in schema order. The
 * Crecimiento functions count, with Memoria_Nodo_Nuevo and Memoria_Copia, the nodes and copies
 * that the matching editing functions make, so the two must change together.
 */
#include "Tablas_Docx.h"

#include <numeric>

#include "Parrafos_Docx.h"

namespace {

const QString W14_NS = QStringLiteral("http://schemas.microsoft.com/office/word/2010/wordml");

bool Es_W(const Nodo_Xml* n, const char* local) { return n->Es(W_NS, local); }

// Content controls and custom XML wrap tables, rows and cells without changing what they are.
bool Es_Envoltorio(const Nodo_Xml* n) { return Es_W(n, "sdt") || Es_W(n, "sdtContent") || Es_W(n, "customXml"); }

// Looks only at direct children and goes deeper only through wrappers, so a tbl found is not
// searched further; a table nested in a cell is never collected.
void Recoger(Nodo_Xml* nodo, const char* local, std::vector<Nodo_Xml*>& r) {
  for (const auto& h : nodo->hijos) {
    if (Es_W(h.get(), local))
      r.push_back(h.get());
    else if (Es_Envoltorio(h.get()))
      Recoger(h.get(), local, r);
  }
}

// The order of the cell properties in the schema.
constexpr const char* ORDEN_TCPR[] = {"cnfStyle", "tcW",        "gridSpan",    "hMerge",    "vMerge",   "tcBorders",
                                      "shd",      "noWrap",     "tcMar",       "textDirection", "tcFitText", "vAlign",
                                      "hideMark", "headers",    "cellIns",     "cellDel",   "cellMerge", "tcPrChange"};

// Gives the index in ORDEN_TCPR, and -1 for text nodes, elements outside W_NS and names not in the
// list.
int Orden(const Nodo_Xml* n) {
  if (n->tipo != Nodo_Xml::Tipo::Elemento || n->Uri() != W_NS) return -1;
  for (int i = 0; i < int(std::size(ORDEN_TCPR)); ++i)
    if (n->Local() == QLatin1StringView(ORDEN_TCPR[i])) return i;
  return -1;
}

// Inserts a cell property where the schema puts it, replacing one of the same name.
void Poner_Propiedad_Celda(Nodo_Xml* tcpr, std::unique_ptr<Nodo_Xml> propiedad) {
  int mia = Orden(propiedad.get());
  // Any existing property at the same schema position goes first, so shading set twice leaves one
  // w:shd.
  erase_if(tcpr->hijos, [&](const std::unique_ptr<Nodo_Xml>& h) { return Orden(h.get()) == mia; });
  size_t i = 0;
  while (i < tcpr->hijos.size() && Orden(tcpr->hijos[i].get()) < mia) ++i;
  tcpr->Insertar(i, std::move(propiedad));
}

QString Nombre_W(Documento_Xml& xml, const char* local) {
  QString prefijo = xml.Prefijo(W_NS);
  // When the part binds no prefix to W_NS, the bare local name is used.
  return prefijo.isEmpty() ? QString::fromLatin1(local) : prefijo + u':' + QLatin1StringView(local);
}

void Atributo_W(Documento_Xml& xml, Nodo_Xml* n, const char* local, const QString& valor) {
  n->Poner_Atributo(Nombre_W(xml, local), W_NS, QString::fromLatin1(local), valor);
}

Nodo_Xml* Propiedades_Celda(Documento_Xml& xml, Nodo_Xml* celda) {
  if (Nodo_Xml* tcpr = celda->Hijo(W_NS, "tcPr")) return tcpr;
  // tcPr must be the cell's first child, so a new one goes in at index 0.
  return celda->Insertar(0, xml.Nuevo_Elemento(W_NS, "tcPr", "w"));
}

// Depth first over elements other than tcPr, so the result may lie inside a wrapper or a nested
// table; null when the cell holds no paragraph.
Nodo_Xml* Primer_Parrafo(Nodo_Xml* nodo) {
  for (const auto& h : nodo->hijos) {
    if (Es_W(h.get(), "p")) return h.get();
    if (h->tipo == Nodo_Xml::Tipo::Elemento && !Es_W(h.get(), "tcPr"))
      if (Nodo_Xml* p = Primer_Parrafo(h.get())) return p;
  }
  return nullptr;
}

// A paragraph with the properties of `modelo` (a cell's first paragraph) and one run with its
// first run's properties; the run is left without text.
std::unique_ptr<Nodo_Xml> Parrafo_Como(Documento_Xml& xml, const Nodo_Xml* modelo, Nodo_Xml** run) {
  auto p = xml.Nuevo_Elemento(W_NS, "p", "w");
  auto r = xml.Nuevo_Elemento(W_NS, "r", "w");
  if (modelo) {
    if (const Nodo_Xml* ppr = modelo->Hijo(W_NS, "pPr")) p->Anhadir(ppr->Copia());
    if (auto rpr = Propiedades_Run(modelo)) r->Anhadir(std::move(rpr));
  }
  *run = p->Anhadir(std::move(r));
  return p;
}

// An empty cell with the properties of `modelo`; `sin_tramos` also drops horizontal spans.
std::unique_ptr<Nodo_Xml> Celda_Vacia_Como(Documento_Xml& xml, Nodo_Xml* modelo, bool sin_tramos) {
  auto tc = xml.Nuevo_Elemento(W_NS, "tc", "w");
  if (const Nodo_Xml* tcpr = modelo->Hijo(W_NS, "tcPr")) {
    auto copia = tcpr->Copia();
    // vMerge is always dropped so the new cell does not continue a vertical merge; with sin_tramos
    // it spans a single grid column.
    erase_if(copia->hijos, [&](const std::unique_ptr<Nodo_Xml>& h) {
      return Es_W(h.get(), "vMerge") || (sin_tramos && (Es_W(h.get(), "gridSpan") || Es_W(h.get(), "hMerge")));
    });
    tc->Anhadir(std::move(copia));
  }
  Nodo_Xml* run = nullptr;
  tc->Anhadir(Parrafo_Como(xml, Primer_Parrafo(modelo), &run));
  return tc;
}

int Entero_W(const Nodo_Xml* n, const char* atributo, int defecto) {
  if (!n) return defecto;
  bool hay = false;
  QString v = n->Atributo(W_NS, atributo, &hay);
  bool ok = false;
  int x = v.toInt(&ok);
  // Falls back to defecto when the node is null, the attribute is missing or it is not an integer
  // ("12.5" fails toInt).
  return hay && ok ? x : defecto;
}

}  // namespace

std::vector<Nodo_Xml*> Tablas_Cuerpo(Nodo_Xml* cuerpo) {
  std::vector<Nodo_Xml*> r;
  Recoger(cuerpo, "tbl", r);
  return r;
}

std::vector<Nodo_Xml*> Filas_Tabla(Nodo_Xml* tabla) {
  std::vector<Nodo_Xml*> r;
  Recoger(tabla, "tr", r);
  return r;
}

std::vector<Nodo_Xml*> Celdas_Fila(Nodo_Xml* fila) {
  std::vector<Nodo_Xml*> r;
  Recoger(fila, "tc", r);
  return r;
}

std::vector<int> Anchos_Columnas(const Nodo_Xml* tabla) {
  std::vector<int> r;
  if (const Nodo_Xml* rejilla = tabla->Hijo(W_NS, "tblGrid"))
    for (const Nodo_Xml* c : rejilla->Hijos(W_NS, "gridCol")) r.push_back(Entero_W(c, "w", 0));
  return r;
}

Nodo_Xml* Anhadir_Fila_Tabla(Documento_Xml& xml, Nodo_Xml* ultima) {
  auto fila = xml.Nuevo_Elemento(W_NS, "tr", "w");
  // The row keeps the last row's qualified name and attributes, prefix included.
  fila->nombre = ultima->nombre;
  fila->atributos = ultima->atributos;
  // Paragraph and text ids must stay unique in a document.
  fila->Quitar_Atributo(W14_NS, "paraId");
  fila->Quitar_Atributo(W14_NS, "textId");
  for (const auto& h : ultima->hijos) {
    if (Es_W(h.get(), "tblPrEx") || Es_W(h.get(), "trPr"))
      fila->Anhadir(h->Copia());
    else if (Es_W(h.get(), "tc"))
      fila->Anhadir(Celda_Vacia_Como(xml, h.get(), false));
  }
  // Placed right after ultima in its own parent, which may be a wrapper rather than the table.
  return ultima->padre->Insertar_Tras(ultima, std::move(fila));
}

void Escribir_Celda(Documento_Xml& xml, Nodo_Xml* celda, const QString& texto) {
  Nodo_Xml* run = nullptr;
  // The paragraph is built before the cell is cleared, because Primer_Parrafo reads the paragraph
  // that the erase below removes.
  auto p = Parrafo_Como(xml, Primer_Parrafo(celda), &run);
  Escribir_Texto_Run(xml, run, texto);
  erase_if(celda->hijos, [](const std::unique_ptr<Nodo_Xml>& h) { return !Es_W(h.get(), "tcPr"); });
  celda->Anhadir(std::move(p));
}

void Sombrear_Fila(Documento_Xml& xml, Nodo_Xml* fila, const QString& relleno) {
  for (Nodo_Xml* celda : Celdas_Fila(fila)) {
    auto shd = xml.Nuevo_Elemento(W_NS, "shd", "w");
    Atributo_W(xml, shd.get(), "val", QStringLiteral("clear"));
    Atributo_W(xml, shd.get(), "color", QStringLiteral("auto"));
    Atributo_W(xml, shd.get(), "fill", relleno);
    // Propiedades_Celda creates tcPr if missing; an older shd in it is replaced.
    Poner_Propiedad_Celda(Propiedades_Celda(xml, celda), std::move(shd));
  }
}

QString Relleno_Celda(const Nodo_Xml* celda) {
  const Nodo_Xml* tcpr = celda->Hijo(W_NS, "tcPr");
  const Nodo_Xml* shd = tcpr ? tcpr->Hijo(W_NS, "shd") : nullptr;
  return shd ? shd->Atributo(W_NS, "fill") : QString();
}

void Anhadir_Columna_Tabla(Documento_Xml& xml, Nodo_Xml* tabla) {
  Nodo_Xml* rejilla = tabla->Hijo(W_NS, "tblGrid");
  std::vector<Nodo_Xml*> columnas = rejilla->Hijos(W_NS, "gridCol");
  std::vector<int> anchos = Anchos_Columnas(tabla);
  // Summed as long long so that a * total below cannot overflow int.
  long long total = std::accumulate(anchos.begin(), anchos.end(), 0LL);
  long long nueva = anchos.empty() ? 0 : anchos.back();
  // Every column shrinks by the same ratio; the new one takes what rounding leaves.
  long long repartido = 0;
  for (int& a : anchos) {
    // Widths 3000 and 2000 give total 5000 and nueva 2000; each is scaled by 5000/7000 to 2142 and
    // 1428, repartido is 3570, and the new column gets 1430, keeping 5000. The guard avoids
    // dividing by zero when every width is zero.
    a = total + nueva > 0 ? int(a * total / (total + nueva)) : 0;
    repartido += a;
  }
  anchos.push_back(int(total - repartido));
  auto col = columnas.empty() ? xml.Nuevo_Elemento(W_NS, "gridCol", "w") : columnas.back()->Copia();
  rejilla->Insertar_Tras(columnas.empty() ? nullptr : columnas.back(), std::move(col));
  // Read again so that columnas lines up index by index with anchos, which now holds the new
  // column.
  columnas = rejilla->Hijos(W_NS, "gridCol");
  for (size_t i = 0; i < columnas.size(); ++i) Atributo_W(xml, columnas[i], "w", QString::number(anchos[i]));

  for (Nodo_Xml* fila : Filas_Tabla(tabla)) {
    std::vector<Nodo_Xml*> celdas = Celdas_Fila(fila);
    // A row without cells gets no new cell.
    if (celdas.empty()) continue;
    celdas.back()->padre->Insertar_Tras(celdas.back(), Celda_Vacia_Como(xml, celdas.back(), true));
    // Each cell as wide as the grid columns it spans.
    const Nodo_Xml* trpr = fila->Hijo(W_NS, "trPr");
    // gridBefore shifts the row's first cell to a later grid column; negative values count as 0.
    size_t columna = size_t(std::max(0, Entero_W(trpr ? trpr->Hijo(W_NS, "gridBefore") : nullptr, "val", 0)));
    for (Nodo_Xml* celda : Celdas_Fila(fila)) {
      Nodo_Xml* tcpr = Propiedades_Celda(xml, celda);
      // A missing or non-positive gridSpan counts as one column.
      size_t tramo = size_t(std::max(1, Entero_W(tcpr->Hijo(W_NS, "gridSpan"), "val", 1)));
      long long ancho = 0;
      // Spans running past the grid add only the columns that exist. With widths 2142, 1428, 1430
      // and spans 2 and 1, the cells get 3570 and 1430.
      for (size_t k = columna; k < columna + tramo && k < anchos.size(); ++k) ancho += anchos[k];
      columna += tramo;
      auto tcw = xml.Nuevo_Elemento(W_NS, "tcW", "w");
      Atributo_W(xml, tcw.get(), "w", QString::number(ancho));
      Atributo_W(xml, tcw.get(), "type", QStringLiteral("dxa"));
      Poner_Propiedad_Celda(tcpr, std::move(tcw));
    }
  }
}

namespace {

// What Parrafo_Como(modelo) makes, and Celda_Vacia_Como.
uint64_t Memoria_Parrafo_Como(const Nodo_Xml* modelo) {
  // The new w:p and w:r, plus the copied pPr and run properties.
  uint64_t m = 2 * Memoria_Nodo_Nuevo();
  if (modelo) {
    if (const Nodo_Xml* ppr = modelo->Hijo(W_NS, "pPr")) m += Memoria_Copia(*ppr);
    m += Memoria_Propiedades_Run(modelo);
  }
  return m;
}

uint64_t Memoria_Celda_Vacia(Nodo_Xml* modelo) {
  // The tcPr copy is counted whole, although vMerge and spans are erased from it afterwards.
  uint64_t m = Memoria_Nodo_Nuevo() + Memoria_Parrafo_Como(Primer_Parrafo(modelo));
  if (const Nodo_Xml* tcpr = modelo->Hijo(W_NS, "tcPr")) m += Memoria_Copia(*tcpr);
  return m;
}

}  // namespace

uint64_t Crecimiento_Fila(const Nodo_Xml* ultima) {
  // The new w:tr itself; its copied attributes are not counted.
  uint64_t m = Memoria_Nodo_Nuevo();
  for (const auto& h : ultima->hijos) {
    if (Es_W(h.get(), "tblPrEx") || Es_W(h.get(), "trPr"))
      m += Memoria_Copia(*h);
    else if (Es_W(h.get(), "tc"))
      m += Memoria_Celda_Vacia(h.get());
  }
  return m;
}

uint64_t Crecimiento_Columna(Nodo_Xml* tabla) {
  uint64_t m = 2 * Memoria_Nodo_Nuevo();
  for (Nodo_Xml* fila : Filas_Tabla(tabla)) {
    std::vector<Nodo_Xml*> celdas = Celdas_Fila(fila);
    // The new cell, and each cell's new width.
    if (!celdas.empty()) m += Memoria_Celda_Vacia(celdas.back()) + (celdas.size() + 1) * 2 * Memoria_Nodo_Nuevo();
  }
  return m;
}

uint64_t Crecimiento_Celda(Nodo_Xml* celda, const QString& texto) {
  // The paragraph, three further nodes and two bytes per UTF-16 unit of the text.
  uint64_t m = Memoria_Parrafo_Como(Primer_Parrafo(celda)) + 3 * Memoria_Nodo_Nuevo() + 2 * uint64_t(texto.size());
  // Each CR, LF or tab adds three more new nodes.
  for (QChar c : texto) m += c == u'\r' || c == u'\n' || c == u'\t' ? 3 * Memoria_Nodo_Nuevo() : 0;
  return m;
}
