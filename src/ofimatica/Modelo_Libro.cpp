/*
 * Implements the workbook model's helpers: format equality and interning, the merged-area
 * bookkeeping of a sheet, sheet lookup, and a cell's text. A sheet's public combinadas list and
 * its private areas_, viva_, indice_combinadas_ and grandes_ change together only in Combinar, and
 * Combinada reads only the private index. Libro::Formato interns formats through a byte key, so
 * equal formats share one index into formatos.
 */
#include "Modelo_Libro.h"

#include <algorithm>
#include <cstring>

#include "Numeros.h"

bool Formato_Celda::operator==(const Formato_Celda& o) const {
  return numero == o.numero && horizontal == o.horizontal && negrita == o.negrita && fondo == o.fondo &&
         std::equal(std::begin(borde), std::end(borde), std::begin(o.borde));
}

namespace {

// Packs every field that operator== compares into one string key; the '\0' ends the
// variable-length number code before the fixed-width fields.
std::string Clave_Formato(const Formato_Celda& f) {
  std::string k = f.numero;
  k += '\0';
  k += char(f.horizontal);
  k += char(f.negrita);
  k.append(reinterpret_cast<const char*>(&f.fondo), sizeof f.fondo);
  for (auto b : f.borde) k += char(b);
  return k;
}

}  // namespace

const std::string& Texto_Celda_Compartido::Vacio() {
  static const std::string vacio;
  return vacio;
}

// A small area is found by one hash lookup of the cell; otherwise each living large area is tested
// in turn. The pointer points into areas_, which Combinar grows.
const Rango_Celdas* Hoja::Combinada(int fila, int col) const {
  auto i = indice_combinadas_.find(Clave_Celda(fila, col));
  if (i != indice_combinadas_.end()) return &areas_[i->second];
  for (uint32_t n : grandes_)
    if (areas_[n].Contiene(fila, col)) return &areas_[n];
  return nullptr;
}

bool Hoja::Oculta_Por_Combinacion(int fila, int col) const {
  const Rango_Celdas* c = Combinada(fila, col);
  // For area B2:C3, cell (2,2) is its first cell and is not hidden; (3,2) is hidden.
  return c && (c->fila1 != fila || c->col1 != col);
}

void Hoja::Combinar(Rango_Celdas rango) {
  // A new area swallows every area it touches, as often as that makes it grow.
  for (bool crecio = true; crecio;) {
    crecio = false;
    for (const auto& c : combinadas) {
      if (!c.Corta(rango)) continue;
      // Example: A1:B1 meets B1:B2 and grows to A1:B2, which then meets A2:A3 and grows to A1:B3;
      // the loop repeats until no area grows it.
      Rango_Celdas u{std::min(rango.fila1, c.fila1), std::min(rango.col1, c.col1),
                     std::max(rango.fila2, c.fila2), std::max(rango.col2, c.col2)};
      if (!(u == rango)) {
        rango = u;
        crecio = true;
      }
    }
  }
  // After the loop every area that meets rango lies inside it, so these are exactly the swallowed
  // ones.
  combinadas.erase(std::remove_if(combinadas.begin(), combinadas.end(),
                                  [&](const Rango_Celdas& c) { return c.Corta(rango); }),
                   combinadas.end());
  // The swallowed areas leave the index.
  for (uint32_t n = 0; n < areas_.size(); ++n) {
    // Dead areas stay in areas_ so the numbers held by the index keep pointing at the right
    // entries.
    if (!viva_[n] || !areas_[n].Corta(rango)) continue;
    viva_[n] = false;
    const Rango_Celdas& a = areas_[n];
    if (a.Celdas() <= Celdas_Area_Indexada) {
      for (int f = a.fila1; f <= a.fila2; ++f)
        for (int c = a.col1; c <= a.col2; ++c) indice_combinadas_.erase(Clave_Celda(f, c));
    } else {
      grandes_.erase(std::find(grandes_.begin(), grandes_.end(), n));
    }
  }
  // A one-cell range that met no area is not recorded.
  if (rango.Celdas() <= 1) return;
  combinadas.push_back(rango);
  const uint32_t n = uint32_t(areas_.size());
  areas_.push_back(rango);
  viva_.push_back(true);
  if (rango.Celdas() <= Celdas_Area_Indexada) {
    for (int f = rango.fila1; f <= rango.fila2; ++f)
      for (int c = rango.col1; c <= rango.col2; ++c) indice_combinadas_[Clave_Celda(f, c)] = n;
  } else {
    grandes_.push_back(n);
  }
}

std::pair<int, int> Hoja::Ultima_Celda() const {
  if (celdas.empty()) return {1, 1};
  int columna = 1;
  for (const auto& [clave, celda] : celdas) columna = std::max(columna, Columna_De_Clave(clave));
  // Keys order row by row, so the last key gives the row, but the widest column may lie in any
  // row.
  return {Fila_De_Clave(celdas.rbegin()->first), columna};
}

uint32_t Libro::Formato(const Formato_Celda& f) {
  // The default format returns 0 without building a key and never enters indice_formatos_.
  if (f == formatos[0]) return 0;
  std::string k = Clave_Formato(f);
  auto i = indice_formatos_.find(k);
  if (i != indice_formatos_.end()) return i->second;
  formatos.push_back(f);
  uint32_t n = uint32_t(formatos.size() - 1);
  indice_formatos_.emplace(std::move(k), n);
  return n;
}

int Libro::Contar(bool graficos) const {
  return int(std::count_if(hojas.begin(), hojas.end(), [&](const auto& h) { return h->es_grafico == graficos; }));
}

std::shared_ptr<Hoja> Libro::Enesima(bool graficos, int i) const {
  // i counts down on each matching sheet; an i of 0 or less never reaches zero and yields null.
  for (const auto& h : hojas)
    if (h->es_grafico == graficos && --i == 0) return h;
  return nullptr;
}

std::shared_ptr<Hoja> Libro::Por_Nombre(const std::string& nombre) const {
  for (const auto& h : hojas)
    if (h->nombre == nombre) return h;
  return nullptr;
}

std::string Texto_Celda(const Celda& celda) {
  switch (celda.tipo) {
    case Tipo_Valor::Vacio: return "";
    case Tipo_Valor::Texto:
    case Tipo_Valor::Error: return celda.texto;
    case Tipo_Valor::Numero: return Real_A_Texto(celda.numero);
    case Tipo_Valor::Logico: return celda.numero != 0 ? "True" : "False";
  }
  // Reached only for a tipo outside the listed values.
  return "";
}
