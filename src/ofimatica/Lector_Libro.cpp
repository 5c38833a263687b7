// The .xlsx reader of Workbooks.Open (libzip and QXmlStreamReader) and the choice between it and
// the .xls reader (Lector_Xls.cpp), into the in-memory model. Only values are read (the cached
// results of formulas, never the formulas), with merged areas; nothing in a file is run or
// followed out of the package, and sizes and counts are bounded before anything is built from
// them: every XML part is looked over for nesting and attributes before Qt's reader parses it,
// a shared string is held once however many cells use it, and merged areas are counted.
#include <QXmlStreamReader>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <unordered_map>

#include "Error_Ofimatica.h"
#include "Libro_Ficheros.h"
#include "Numeros.h"
#include "Paquete_Ooxml.h"
#include "Revision_Xml.h"
#include "Zip.h"

namespace {

[[noreturn]] void Fallo(Clase_Error clase, const std::string& texto) { throw Error_Ofimatica(clase, texto); }

constexpr size_t Max_Combinadas = 2000;  // merged areas of one sheet: each merge looks at those before it
// What Qt's reader is handed: the templates' nesting limit, and far more attributes than an
// element of a workbook carries.
constexpr Limites_Xml Limites_Partes{256, 512};

struct Lectura_Xml {
  std::string parte;
  std::string bytes;
  QXmlStreamReader xml;
  Lectura_Xml(std::string p, std::string b) : parte(std::move(p)), bytes(std::move(b)) {
    std::string fallo = Revisar_Xml(bytes, Limites_Partes);
    if (!fallo.empty()) Fallo(Clase_Error::Limite, "the part " + parte + " is refused: " + fallo);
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

std::vector<Texto_Celda_Compartido> Leer_Cadenas(Lector_Zip& zip, const std::string& parte) {
  std::vector<Texto_Celda_Compartido> cadenas;
  Lectura_Xml l(parte, zip.Leer(parte));
  while (l.Siguiente())
    if (l.xml.name() == u"si") cadenas.push_back(Texto_Enriquecido(l));
  return cadenas;
}

void Leer_Hoja_Xlsx(Lector_Zip& zip, const std::string& parte, Hoja& hoja,
                    const std::vector<Texto_Celda_Compartido>& cadenas, size_t& celdas) {
  Lectura_Xml l(parte, zip.Leer(parte));
  int fila = 0, col = 0;
  size_t combinadas = 0;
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
      } else if (!con_valor || (valor.empty() && tipo != "str")) {
        // A formula saved without its result (<v></v>) has no value yet: an empty cell.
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
      if (++combinadas > Max_Combinadas)
        Fallo(Clase_Error::Limite, parte + ": more than " + std::to_string(Max_Combinadas) + " merged areas");
      if (d->Celdas() > 1 && d->Celdas() <= (1 << 20)) hoja.Combinar(*d);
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

static std::shared_ptr<Libro> Leer_Paquete(Lector_Zip& zip, const std::string& ruta) {
  std::string libro_parte;
  for (const auto& r : Leer_Relaciones(zip, ""))
    if (Es_Relacion(r, "officeDocument") && !r.externa) libro_parte = r.destino;
  if (libro_parte.empty() || !zip.Existe(libro_parte)) Fallo(Clase_Error::Formato, ruta + " is not a workbook: it has no workbook part");
  auto relaciones = Leer_Relaciones(zip, libro_parte);
  std::vector<Texto_Celda_Compartido> cadenas;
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

std::shared_ptr<Libro> Leer_Xlsx(const std::string& ruta) {
  Lector_Zip zip = Lector_Zip::De_Fichero(ruta, Limites_Paquete_Libro);
  return Leer_Paquete(zip, ruta);
}

std::shared_ptr<Libro> Leer_Xlsx_Bytes(std::string bytes) {
  Lector_Zip zip = Lector_Zip::De_Memoria(std::move(bytes), "workbook", Limites_Paquete_Libro);
  return Leer_Paquete(zip, "workbook");
}
