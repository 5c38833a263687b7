#include "Libro_Escrito.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "Error_Ofimatica.h"
#include "Libro_Ficheros.h"
#include "Paquete_Ooxml.h"
#include "Zip.h"

namespace {

[[noreturn]] void No_Entero(const std::string& parte, const std::string& que) {
  throw Error_Ofimatica(Clase_Error::Fichero, "the workbook was not written whole: " + parte + ": " + que);
}

bool Termina(std::string_view texto, std::string_view fin) {
  return texto.size() >= fin.size() && texto.substr(texto.size() - fin.size()) == fin;
}

// The library escapes every control character but tab and line feed.
bool Control_Escapado(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n'; }

std::string Direccion(uint64_t clave) { return Letras_Columna(Columna_De_Clave(clave)) + std::to_string(Fila_De_Clave(clave)); }

std::string Descripcion(const Celda* c) {
  if (!c) return "no value";
  switch (c->tipo) {
    case Tipo_Valor::Vacio: return "no value";
    case Tipo_Valor::Numero: return "the number " + Texto_Celda(*c);
    case Tipo_Valor::Logico: return "a logical";
    case Tipo_Valor::Texto:
    case Tipo_Valor::Error: return "the text \"" + c->texto.Texto().substr(0, 40) + "\"";
  }
  return "";
}

// Whether the cell read holds what the writer asked for the cell (null: a blank the writer wrote
// in a merged area).
bool Como_Se_Pidio(const Celda* pedida, const Celda& leida) {
  if (!pedida) return leida.tipo == Tipo_Valor::Vacio;
  switch (pedida->tipo) {
    case Tipo_Valor::Vacio: return leida.tipo == Tipo_Valor::Vacio;
    case Tipo_Valor::Numero: return leida.tipo == Tipo_Valor::Numero && leida.numero == Numero_Escrito(pedida->numero);
    case Tipo_Valor::Logico: return leida.tipo == Tipo_Valor::Logico && leida.numero == (pedida->numero != 0 ? 1 : 0);
    case Tipo_Valor::Texto:
    case Tipo_Valor::Error: {
      // An error is written as its text; an empty text is a blank.
      const std::string_view texto(pedida->texto.c_str());
      if (texto.empty()) return leida.tipo == Tipo_Valor::Vacio;
      if (leida.tipo != Tipo_Valor::Texto) return false;
      if (std::none_of(texto.begin(), texto.end(), [](char c) { return Control_Escapado(static_cast<unsigned char>(c)); }))
        return leida.texto.Texto() == texto;
      return leida.texto.Texto() == Texto_Escrito(pedida->texto);
    }
  }
  return false;
}

// Every cell of a worksheet as read against the cells the library was given: each cell of the
// book's sheet, and each cell of its merged areas, which the writer writes one by one (a blank
// where the book has none).
void Comparar_Celdas(const Hoja& pedida, const Hoja& leida) {
  const std::string parte = "the sheet " + pedida.nombre;
  std::vector<uint64_t> rellenas;
  for (const auto& a : pedida.combinadas)
    for (int f = a.fila1; f <= a.fila2; ++f)
      for (int c = a.col1; c <= a.col2; ++c)
        if (!pedida.celdas.count(Clave_Celda(f, c))) rellenas.push_back(Clave_Celda(f, c));
  std::sort(rellenas.begin(), rellenas.end());

  auto p = pedida.celdas.begin();
  auto r = rellenas.begin();
  auto l = leida.celdas.begin();
  while (p != pedida.celdas.end() || r != rellenas.end()) {
    const bool del_libro = r == rellenas.end() || (p != pedida.celdas.end() && p->first < *r);
    const uint64_t clave = del_libro ? p->first : *r;
    const Celda* celda = del_libro ? &p->second : nullptr;
    if (l == leida.celdas.end() || l->first > clave) No_Entero(parte, "cell " + Direccion(clave) + " is missing");
    if (l->first < clave) No_Entero(parte, "cell " + Direccion(l->first) + " was not written by the program");
    if (!Como_Se_Pidio(celda, l->second))
      No_Entero(parte, "cell " + Direccion(clave) + " holds " + Descripcion(&l->second) + ", not " + Descripcion(celda));
    ++l;
    if (del_libro) ++p;
    else ++r;
  }
  if (l != leida.celdas.end()) No_Entero(parte, "cell " + Direccion(l->first) + " was not written by the program");
  if (leida.combinadas != pedida.combinadas)
    No_Entero(parte, std::to_string(leida.combinadas.size()) + " merged areas, not the " +
                         std::to_string(pedida.combinadas.size()) + " written");
}

// Its sheets in order, with their names and kinds, every worksheet's cells and merged areas, and
// shared strings that are all of its texts: each is used by some cell, which holds its own text.
void Comparar_Libro(const Libro& pedido, const Libro& leido, const std::vector<Texto_Celda_Compartido>& cadenas) {
  if (leido.hojas.size() != pedido.hojas.size())
    No_Entero("the workbook part", std::to_string(leido.hojas.size()) + " sheets, not " + std::to_string(pedido.hojas.size()));
  std::unordered_set<const void*> usadas;
  for (size_t i = 0; i < pedido.hojas.size(); ++i) {
    const Hoja& p = *pedido.hojas[i];
    const Hoja& l = *leido.hojas[i];
    if (l.nombre != p.nombre || l.es_grafico != p.es_grafico)
      No_Entero("the workbook part", "sheet " + std::to_string(i + 1) + " is \"" + l.nombre + "\", not \"" + p.nombre + "\"");
    if (p.es_grafico) continue;
    Comparar_Celdas(p, l);
    for (const auto& [clave, c] : l.celdas)
      if (c.tipo == Tipo_Valor::Texto) usadas.insert(c.texto.Identidad());
  }
  if (usadas.size() != cadenas.size())
    No_Entero("the shared strings", std::to_string(cadenas.size()) + " strings, " + std::to_string(usadas.size()) +
                                        " of them in cells");
}

// What the other parts hold of what was asked, counted as each is read whole.
struct Recuento {
  size_t imagenes = 0, series = 0, puntos = 0;
  std::unordered_set<std::string> con_tipo;  // the parts with a content type of their own, "/xl/workbook.xml"
};

constexpr std::string_view Espacio_Grafico = "http://schemas.openxmlformats.org/drawingml/2006/chart";
constexpr std::string_view Espacio_Dibujo = "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
constexpr std::string_view Espacio_Tipos = "http://schemas.openxmlformats.org/package/2006/content-types";

// Reads a part to its end, counting the pictures of worksheet drawings, the series of charts and
// the points they hold, and the parts named in the content types. The library writes the length
// of each list of the styles before its members, so there each must hold as many as it says.
void Contar_Parte(const std::string& nombre, const std::string& bytes, Recuento& r) {
  std::vector<std::pair<int64_t, int64_t>> listas;  // of each open element of the styles: declared, held
  bool estilos = false;
  try {
    Lector_Xml_Lineal xml(bytes, Limites_Parte_Ooxml);
    for (auto f = xml.Leer(); f != Lector_Xml_Lineal::Ficha::Fin_Documento; f = xml.Leer()) {
      const std::string_view n = xml.Nombre();
      if (f == Lector_Xml_Lineal::Ficha::Fin) {
        if (!estilos) continue;
        const auto [declarados, tenidos] = listas[size_t(xml.Profundidad())];
        if (declarados >= 0 && declarados != tenidos)
          No_Entero(nombre, "<" + std::string(n) + "> holds " + std::to_string(tenidos) + " of its " + std::to_string(declarados));
        listas.resize(size_t(xml.Profundidad()));
        continue;
      }
      if (xml.Profundidad() == 1) estilos = n == "styleSheet";
      if (estilos) {
        if (!listas.empty()) ++listas.back().second;
        const std::string_view cuenta = xml.Atributo("count");
        int64_t declarados = -1;
        if (!cuenta.empty() && std::from_chars(cuenta.data(), cuenta.data() + cuenta.size(), declarados).ec != std::errc())
          declarados = -1;
        listas.emplace_back(declarados, 0);
      } else if (n == "pt" || n == "ser") {
        if (xml.Uri(xml.Espacio()) == Espacio_Grafico) ++(n == "pt" ? r.puntos : r.series);
      } else if (n == "pic") {
        if (xml.Uri(xml.Espacio()) == Espacio_Dibujo) ++r.imagenes;
      } else if (n == "Override" && xml.Uri(xml.Espacio()) == Espacio_Tipos) {
        r.con_tipo.emplace(xml.Atributo("PartName"));
      }
    }
  } catch (const Fallo_Xml_Lineal& fallo) {
    No_Entero(nombre, fallo.what());
  }
}

// The cells of a chart's range that the library holds, each of which it writes as a point.
size_t Puntos_Pedidos(const Libro& libro, const Pedido_Xlsx::Rango_Serie& s) {
  auto hoja = libro.Por_Nombre(s.hoja);
  if (!hoja || hoja->es_grafico) return 0;
  size_t n = 0;
  for (int f = s.rango.fila1; f <= s.rango.fila2; ++f)
    for (int c = s.rango.col1; c <= s.rango.col2; ++c)
      if (hoja->celdas.count(Clave_Celda(f, c)) || hoja->Combinada(f, c)) ++n;
  return n;
}

void Comparar_Recuento(const Libro& libro, const Pedido_Xlsx& pedido, const Recuento& r, const std::vector<std::string>& partes) {
  if (r.imagenes != pedido.imagenes)
    No_Entero("the drawings", std::to_string(r.imagenes) + " pictures, not " + std::to_string(pedido.imagenes));
  if (r.series != pedido.series)
    No_Entero("the charts", std::to_string(r.series) + " series, not " + std::to_string(pedido.series));
  size_t puntos = 0;
  for (const auto& s : pedido.rangos) puntos += Puntos_Pedidos(libro, s);
  if (r.puntos != puntos) No_Entero("the charts", std::to_string(r.puntos) + " points, not " + std::to_string(puntos));
  for (const auto& n : partes)
    if (Termina(n, ".xml") && n != "[Content_Types].xml" && !r.con_tipo.count("/" + n))
      No_Entero("[Content_Types].xml", "no content type for " + n);
}

}  // namespace

double Numero_Escrito(double numero) {
  // "%.16G" in the C locale: sixteen significant digits, shortest of fixed and scientific form.
  char texto[32];
  const auto escrito = std::to_chars(texto, texto + sizeof texto, numero, std::chars_format::general, 16);
  double leido = 0;
  std::from_chars(texto, escrito.ptr, leido);
  return leido;
}

std::string Texto_Escrito(const std::string& texto) {
  std::string escrito;
  for (const char* c = texto.c_str(); *c; ++c) {
    if (!Control_Escapado(static_cast<unsigned char>(*c))) {
      escrito += *c;
      continue;
    }
    char escape[8];
    std::snprintf(escape, sizeof escape, "_x%04X_", unsigned(static_cast<unsigned char>(*c)));
    escrito += escape;
  }
  return escrito;
}

void Comprobar_Libro_Escrito(const Libro& libro, const Pedido_Xlsx& pedido, const std::string& bytes) {
  try {
    Lector_Zip zip = Lector_Zip::De_Memoria(bytes, "the written workbook", {~0ull, ~0ull, ~0ull});
    // The workbook part, its sheets and shared strings are read whole by the reader below.
    std::unordered_set<std::string> del_lector;
    for (const auto& r : Leer_Relaciones(zip, ""))
      if (Es_Relacion(r, "officeDocument")) {
        del_lector.insert(r.destino);
        for (const auto& r2 : Leer_Relaciones(zip, r.destino))
          if (Es_Relacion(r2, "worksheet") || Es_Relacion(r2, "sharedStrings")) del_lector.insert(r2.destino);
      }
    Recuento recuento;
    std::string parte;
    for (const auto& nombre : zip.Nombres()) {
      if ((!Termina(nombre, ".xml") && !Termina(nombre, ".rels")) || del_lector.count(nombre)) continue;
      zip.Leer(nombre, parte);
      Contar_Parte(nombre, parte, recuento);
    }
    Comparar_Recuento(libro, pedido, recuento, zip.Nombres());

    // The book's own bounds: no more cells or merged areas than it has, whatever the bounds of a
    // file from outside.
    Limites_Libro limites;
    limites.celdas = 0;
    limites.combinadas = 0;
    for (const auto& h : libro.hojas) {
      limites.celdas += h->celdas.size();
      for (const auto& a : h->combinadas) limites.celdas += uint64_t(a.Celdas());
      limites.combinadas = std::max(limites.combinadas, h->combinadas.size());
    }
    limites.elementos = UINT64_MAX;
    limites.celdas_combinada = INT64_MAX;
    limites.hojas = libro.hojas.size();
    std::vector<Texto_Celda_Compartido> cadenas;
    auto leido = Leer_Paquete_Xlsx(zip, "the written workbook", limites, &cadenas);
    Comparar_Libro(libro, *leido, cadenas);
  } catch (const Error_Ofimatica& e) {
    if (e.Clase() == Clase_Error::Fichero) throw;
    throw Error_Ofimatica(Clase_Error::Fichero, "the workbook was not written whole: " + std::string(e.what()));
  }
}
