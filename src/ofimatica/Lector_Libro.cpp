// The readers of Workbooks.Open: .xlsx through libzip and QXmlStreamReader, .xls through
// libfreexl, both into the in-memory model. Only values are read (the cached results of
// formulas, never the formulas), with merged areas; nothing in a file is run or followed out of
// the package, and sizes and counts are bounded before anything is built from them.
#include <QXmlStreamReader>
#include <freexl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <unordered_map>

#include "Error_Ofimatica.h"
#include "Libro_Ficheros.h"
#include "Numeros.h"
#include "Paquete_Ooxml.h"
#include "Zip.h"

namespace {

[[noreturn]] void Fallo(Clase_Error clase, const std::string& texto) { throw Error_Ofimatica(clase, texto); }

constexpr int Max_Hojas = 4096;
constexpr size_t Max_Celdas = 4'000'000;  // cells of one workbook

struct Lectura_Xml {
  std::string parte;
  std::string bytes;
  QXmlStreamReader xml;
  Lectura_Xml(std::string p, std::string b) : parte(std::move(p)), bytes(std::move(b)) {
    xml.addData(QByteArray::fromRawData(bytes.data(), int(bytes.size())));
  }
  // The next start element, or false at the end; a DTD or an XML error fails.
  bool Siguiente() {
    while (!xml.atEnd()) {
      auto t = xml.readNext();
      if (t == QXmlStreamReader::DTD) Fallo(Clase_Error::Formato, "the part " + parte + " declares a DTD");
      if (t == QXmlStreamReader::StartElement) return true;
    }
    if (xml.hasError()) Error_Xml(parte, xml);
    return false;
  }
  std::string Texto() {
    QString t = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    if (xml.hasError()) Error_Xml(parte, xml);
    return t.toStdString();
  }
  std::string Atributo(const char* nombre) const { return xml.attributes().value(nombre).toString().toStdString(); }
};

// The text of a shared string or an inline string: its <t>, or the <t> of its runs, without
// the phonetic runs.
std::string Texto_Enriquecido(Lectura_Xml& l) {
  std::string texto;
  int profundidad = 1;
  while (profundidad > 0 && !l.xml.atEnd()) {
    auto t = l.xml.readNext();
    if (t == QXmlStreamReader::StartElement) {
      if (l.xml.name() == u"t") {
        texto += l.Texto();
      } else if (l.xml.name() == u"rPh" || l.xml.name() == u"phoneticPr") {
        l.xml.skipCurrentElement();
      } else {
        ++profundidad;
      }
    } else if (t == QXmlStreamReader::EndElement) {
      --profundidad;
    } else if (t == QXmlStreamReader::DTD) {
      Fallo(Clase_Error::Formato, "the part " + l.parte + " declares a DTD");
    }
  }
  if (l.xml.hasError()) Error_Xml(l.parte, l.xml);
  return texto;
}

std::vector<std::string> Leer_Cadenas(Lector_Zip& zip, const std::string& parte) {
  std::vector<std::string> cadenas;
  Lectura_Xml l(parte, zip.Leer(parte));
  while (l.Siguiente())
    if (l.xml.name() == u"si") cadenas.push_back(Texto_Enriquecido(l));
  return cadenas;
}

void Leer_Hoja_Xlsx(Lector_Zip& zip, const std::string& parte, Hoja& hoja, const std::vector<std::string>& cadenas,
                    size_t& celdas) {
  Lectura_Xml l(parte, zip.Leer(parte));
  int fila = 0, col = 0;
  auto referencia = [&](const std::string& r, bool solo_fila) {
    if (solo_fila) {
      auto n = Texto_A_Entero(r);
      if (!n || *n < 1 || *n > Max_Filas_Hoja) Fallo(Clase_Error::Formato, parte + ": row " + r + " is out of range");
      return;
    }
    auto d = Leer_Direccion(r);
    if (!d || d->Celdas() != 1) Fallo(Clase_Error::Formato, parte + ": cell reference \"" + r + "\" is out of range");
  };
  while (l.Siguiente()) {
    auto nombre = l.xml.name();
    if (nombre == u"row") {
      std::string r = l.Atributo("r");
      if (r.empty()) {
        ++fila;
      } else {
        referencia(r, true);
        fila = *Texto_A_Entero(r);
      }
      if (fila > Max_Filas_Hoja) Fallo(Clase_Error::Formato, parte + ": more rows than a sheet has");
      col = 0;
    } else if (nombre == u"c") {
      std::string r = l.Atributo("r");
      int f = fila == 0 ? 1 : fila;
      if (r.empty()) {
        ++col;
      } else {
        referencia(r, false);
        auto d = *Leer_Direccion(r);
        f = d.fila1;
        col = d.col1;
      }
      if (col > Max_Columnas_Hoja) Fallo(Clase_Error::Formato, parte + ": more columns than a sheet has");
      std::string tipo = l.Atributo("t");
      Celda celda;
      std::string valor;
      bool con_valor = false, en_linea = false;
      while (!l.xml.atEnd()) {
        auto t = l.xml.readNext();
        if (t == QXmlStreamReader::EndElement && l.xml.name() == u"c") break;
        if (t != QXmlStreamReader::StartElement) continue;
        if (l.xml.name() == u"v") {
          valor = l.Texto();
          con_valor = true;
        } else if (l.xml.name() == u"is") {
          valor = Texto_Enriquecido(l);
          en_linea = true;
        } else {
          l.xml.skipCurrentElement();  // formulas and extensions: only the cached value counts
        }
      }
      if (l.xml.hasError()) Error_Xml(parte, l.xml);
      if (tipo == "inlineStr") {
        celda.tipo = Tipo_Valor::Texto;
        celda.texto = valor;
      } else if (!con_valor) {
        celda.tipo = Tipo_Valor::Vacio;
      } else if (tipo == "s") {
        auto i = Texto_A_Entero(valor);
        if (!i || *i < 0 || size_t(*i) >= cadenas.size())
          Fallo(Clase_Error::Formato, parte + ": shared string " + valor + " is out of range (the table has " +
                                          std::to_string(cadenas.size()) + ")");
        celda.tipo = Tipo_Valor::Texto;
        celda.texto = cadenas[size_t(*i)];
      } else if (tipo == "str" || tipo == "d") {
        celda.tipo = Tipo_Valor::Texto;
        celda.texto = valor;
      } else if (tipo == "b") {
        celda.tipo = Tipo_Valor::Logico;
        celda.numero = valor == "1" || valor == "true" ? 1 : 0;
      } else if (tipo == "e") {
        celda.tipo = Tipo_Valor::Error;
        celda.texto = valor;
      } else if (tipo.empty() || tipo == "n") {
        auto n = Texto_A_Real(valor);
        if (!n) Fallo(Clase_Error::Formato, parte + ": \"" + valor + "\" in " + Letras_Columna(col) + std::to_string(f) + " is not a number");
        celda.tipo = Tipo_Valor::Numero;
        celda.numero = *n;
      } else {
        Fallo(Clase_Error::Formato, parte + ": unknown cell type \"" + tipo + "\"");
      }
      (void)en_linea;
      if (++celdas > Max_Celdas) Fallo(Clase_Error::Limite, "the workbook holds more than " + std::to_string(Max_Celdas) + " cells");
      hoja.celdas[Clave_Celda(f, col)] = std::move(celda);
    } else if (nombre == u"mergeCell") {
      auto d = Leer_Direccion(l.Atributo("ref"));
      if (!d) Fallo(Clase_Error::Formato, parte + ": merged area \"" + l.Atributo("ref") + "\" is out of range");
      if (d->Celdas() > 1 && d->Celdas() <= (1 << 20) && hoja.combinadas.size() < 100000) hoja.Combinar(*d);
    }
  }
}

}  // namespace

std::shared_ptr<Libro> Leer_Libro(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) Fallo(Clase_Error::Fichero, ruta + " cannot be read: " + std::strerror(errno));
  char inicio[8] = {};
  f.read(inicio, 8);
  std::string primeros(inicio, size_t(f.gcount()));
  if (Parece_Zip(primeros)) return Leer_Xlsx(ruta);
  if (primeros == std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return Leer_Xls(ruta);
  Fallo(Clase_Error::Formato, ruta + " is not a workbook (neither .xlsx nor .xls)");
}

std::shared_ptr<Libro> Leer_Xlsx(const std::string& ruta) {
  Lector_Zip zip = Lector_Zip::De_Fichero(ruta, {Max_Parte_Libro, Max_Total_Libro, 20000});
  std::string libro_parte;
  for (const auto& r : Leer_Relaciones(zip, ""))
    if (Es_Relacion(r, "officeDocument") && !r.externa) libro_parte = r.destino;
  if (libro_parte.empty() || !zip.Existe(libro_parte)) Fallo(Clase_Error::Formato, ruta + " is not a workbook: it has no workbook part");
  auto relaciones = Leer_Relaciones(zip, libro_parte);
  std::vector<std::string> cadenas;
  for (const auto& r : relaciones)
    if (Es_Relacion(r, "sharedStrings") && !r.externa && zip.Existe(r.destino)) cadenas = Leer_Cadenas(zip, r.destino);

  auto libro = std::make_shared<Libro>();
  Lectura_Xml l(libro_parte, zip.Leer(libro_parte));
  int activa = 0;
  struct Entrada {
    std::string nombre, id;
  };
  std::vector<Entrada> entradas;
  while (l.Siguiente()) {
    if (l.xml.name() == u"workbookView") {
      activa = Texto_A_Entero(l.Atributo("activeTab")).value_or(0);
    } else if (l.xml.name() == u"sheet") {
      entradas.push_back({l.Atributo("name"),
                          l.xml.attributes().value("http://schemas.openxmlformats.org/officeDocument/2006/relationships", "id").toString().toStdString()});
      if (entradas.size() > size_t(Max_Hojas)) Fallo(Clase_Error::Limite, ruta + " has more than " + std::to_string(Max_Hojas) + " sheets");
    }
  }
  size_t celdas = 0;
  for (const auto& e : entradas) {
    const Relacion_Ooxml* rel = nullptr;
    for (const auto& r : relaciones)
      if (r.id == e.id && !r.externa) rel = &r;
    if (!rel) Fallo(Clase_Error::Formato, ruta + ": the sheet \"" + e.nombre + "\" has no part");
    auto hoja = std::make_shared<Hoja>();
    hoja->nombre = e.nombre;
    if (Es_Relacion(*rel, "chartsheet")) {
      hoja->es_grafico = true;
    } else if (Es_Relacion(*rel, "worksheet")) {
      if (!zip.Existe(rel->destino)) Fallo(Clase_Error::Formato, ruta + ": the sheet \"" + e.nombre + "\" has no part");
      Leer_Hoja_Xlsx(zip, rel->destino, *hoja, cadenas, celdas);
    } else {
      continue;  // dialog and macro sheets are not worksheets
    }
    libro->hojas.push_back(hoja);
  }
  if (libro->hojas.empty()) Fallo(Clase_Error::Formato, ruta + " is not a workbook: it has no sheets");
  libro->activa = libro->hojas[size_t(activa >= 0 && size_t(activa) < libro->hojas.size() ? activa : 0)];
  return libro;
}

std::shared_ptr<Libro> Leer_Xls(const std::string& ruta) {
  struct stat st;
  if (stat(ruta.c_str(), &st) != 0) Fallo(Clase_Error::Fichero, ruta + " cannot be read: " + std::strerror(errno));
  if (uint64_t(st.st_size) > Max_Total_Libro) Fallo(Clase_Error::Limite, ruta + " is larger than the workbooks that can be read");
  const void* xls = nullptr;
  int e = freexl_open(ruta.c_str(), &xls);
  struct Cerrar {
    const void*& h;
    ~Cerrar() {
      if (h) freexl_close(h);
    }
  } cerrar{xls};
  if (e == FREEXL_FILE_NOT_FOUND) Fallo(Clase_Error::Fichero, ruta + " cannot be read");
  if (e == FREEXL_INSUFFICIENT_MEMORY) Fallo(Clase_Error::Limite, ruta + " is too large to read");
  if (e != FREEXL_OK) Fallo(Clase_Error::Formato, ruta + " is a damaged or encrypted .xls workbook (error " + std::to_string(e) + ")");
  unsigned int valor = 0;
  if (freexl_get_info(xls, FREEXL_BIFF_PASSWORD, &valor) == FREEXL_OK && valor == FREEXL_BIFF_OBFUSCATED)
    Fallo(Clase_Error::No_Admitido, ruta + " is an encrypted .xls workbook");
  unsigned int hojas = 0;
  if (freexl_get_info(xls, FREEXL_BIFF_SHEET_COUNT, &hojas) != FREEXL_OK) Fallo(Clase_Error::Formato, ruta + " is a damaged .xls workbook");
  if (hojas == 0) Fallo(Clase_Error::Formato, ruta + " is not a workbook: it has no sheets");
  if (hojas > unsigned(Max_Hojas)) Fallo(Clase_Error::Limite, ruta + " has more than " + std::to_string(Max_Hojas) + " sheets");
  auto libro = std::make_shared<Libro>();
  size_t celdas = 0;
  for (unsigned short i = 0; i < hojas; ++i) {
    const char* nombre = nullptr;
    if (freexl_get_worksheet_name(xls, i, &nombre) != FREEXL_OK || freexl_select_active_worksheet(xls, i) != FREEXL_OK)
      Fallo(Clase_Error::Formato, ruta + " is a damaged .xls workbook");
    auto hoja = std::make_shared<Hoja>();
    hoja->nombre = nombre ? nombre : "";
    unsigned int filas = 0;
    unsigned short columnas = 0;
    if (freexl_worksheet_dimensions(xls, &filas, &columnas) != FREEXL_OK) Fallo(Clase_Error::Formato, ruta + " is a damaged .xls workbook");
    if (filas > 65536 || columnas > 256) Fallo(Clase_Error::Formato, ruta + ": a sheet larger than an .xls sheet can be");
    for (unsigned int f = 0; f < filas; ++f)
      for (unsigned short c = 0; c < columnas; ++c) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(xls, f, c, &v) != FREEXL_OK) Fallo(Clase_Error::Formato, ruta + " is a damaged .xls workbook");
        Celda celda;
        switch (v.type) {
          case FREEXL_CELL_NULL: continue;
          case FREEXL_CELL_INT: celda.tipo = Tipo_Valor::Numero; celda.numero = v.value.int_value; break;
          case FREEXL_CELL_DOUBLE: celda.tipo = Tipo_Valor::Numero; celda.numero = v.value.double_value; break;
          default:
            celda.tipo = Tipo_Valor::Texto;
            celda.texto = v.value.text_value ? v.value.text_value : "";
        }
        if (++celdas > Max_Celdas) Fallo(Clase_Error::Limite, "the workbook holds more than " + std::to_string(Max_Celdas) + " cells");
        hoja->celdas[Clave_Celda(int(f) + 1, int(c) + 1)] = std::move(celda);
      }
    libro->hojas.push_back(hoja);
  }
  libro->activa = libro->hojas.front();
  return libro;
}
