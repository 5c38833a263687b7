// The .xlsx reader of Workbooks.Open (libzip and Lector_Xml_Lineal) and the choice between it and
// the .xls reader (Lector_Xls.cpp), into the in-memory model. Only values are read (the cached
// results of formulas, never the formulas), with merged areas; nothing in a file is run or
// followed out of the package, and sizes and counts are bounded before anything is built from
// them: the workbook's XML parts are read in one linear pass that bounds nesting and attributes,
// a shared string is held once however many cells use it, and merged areas are counted.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "Carpetas.h"
#include "Error_Ofimatica.h"
#include "Lector_Xml_Lineal.h"
#include "Libro_Ficheros.h"
#include "Numeros.h"
#include "Paquete_Ooxml.h"
#include "Zip.h"

namespace {

[[noreturn]] void Fallo(Clase_Error clase, const std::string& texto) { throw Error_Ofimatica(clase, texto); }

// What the parts of one workbook share while they are read one after another: the buffer their
// bytes are unpacked into, and the count of elements, which all parts spend from one bound.
struct Lectura_Libro {
  Lector_Zip& zip;
  const Limites_Libro& limites;
  std::string bytes{};
  uint64_t elementos = 0;
};

// Reads one part of the workbook through the linear reader, `leer(xml)` taking its tags. The
// reader's faults, also those it finds as it opens the part, become the workbook's errors named
// after the part.
template <class Leer>
void Leer_Parte(Lectura_Libro& libro, const std::string& parte, Leer leer) {
  libro.zip.Leer(parte, libro.bytes);
  try {
    Lector_Xml_Lineal xml(libro.bytes, Limites_Parte_Ooxml,
                          libro.limites.elementos - std::min(libro.elementos, libro.limites.elementos));
    leer(xml);
    libro.elementos += xml.Elementos();
  } catch (const Fallo_Xml_Lineal& e) {
    Error_Xml(parte, e);
  }
}

// The text of a shared string or an inline string: its <t>, or the <t> of its runs, without
// the phonetic runs.
std::string Texto_Enriquecido(Lector_Xml_Lineal& xml) {
  std::string texto;
  const int profundidad = xml.Profundidad();
  for (;;) {
    const auto f = xml.Leer();
    if (f == Lector_Xml_Lineal::Ficha::Fin && xml.Profundidad() < profundidad) break;
    if (f != Lector_Xml_Lineal::Ficha::Inicio) continue;
    if (xml.Nombre() == "t") {
      // A plain string is one <t>: its text is taken as it is, not copied again.
      if (texto.empty()) texto = xml.Texto();
      else texto += xml.Texto();
    } else if (xml.Nombre() == "rPh" || xml.Nombre() == "phoneticPr") xml.Saltar();
  }
  return texto;
}

std::vector<Texto_Celda_Compartido> Leer_Cadenas(Lectura_Libro& libro, const std::string& parte) {
  std::vector<Texto_Celda_Compartido> cadenas;
  Leer_Parte(libro, parte, [&](Lector_Xml_Lineal& xml) {
    while (xml.Siguiente_Inicio())
      if (xml.Nombre() == "si") cadenas.push_back(Texto_Enriquecido(xml));
  });
  return cadenas;
}

// The value of one <c>, whose start tag was just read, into `celda`.
void Leer_Celda(Lector_Xml_Lineal& xml, const std::string& parte, std::string_view tipo, int f, int col,
                const std::vector<Texto_Celda_Compartido>& cadenas, Celda& celda) {
  std::string valor;
  bool con_valor = false;
  const int profundidad = xml.Profundidad();
  for (;;) {
    const auto ficha = xml.Leer();
    if (ficha == Lector_Xml_Lineal::Ficha::Fin && xml.Profundidad() < profundidad) break;
    if (ficha != Lector_Xml_Lineal::Ficha::Inicio) continue;
    if (xml.Nombre() == "v") {
      valor = xml.Texto();
      con_valor = true;
    } else if (xml.Nombre() == "is") {
      valor = Texto_Enriquecido(xml);
    } else {
      xml.Saltar();  // formulas and extensions: only the cached value counts
    }
  }
  if (tipo == "inlineStr") {
    celda.tipo = Tipo_Valor::Texto;
    celda.texto = std::move(valor);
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
    celda.texto = std::move(valor);
  } else if (tipo == "b") {
    celda.tipo = Tipo_Valor::Logico;
    celda.numero = valor == "1" || valor == "true" ? 1 : 0;
  } else if (tipo == "e") {
    celda.tipo = Tipo_Valor::Error;
    celda.texto = std::move(valor);
  } else if (tipo.empty() || tipo == "n") {
    auto n = Texto_A_Real(valor);
    if (!n) Fallo(Clase_Error::Formato, parte + ": \"" + valor + "\" in " + Letras_Columna(col) + std::to_string(f) + " is not a number");
    celda.tipo = Tipo_Valor::Numero;
    celda.numero = *n;
  } else {
    Fallo(Clase_Error::Formato, parte + ": unknown cell type \"" + std::string(tipo) + "\"");
  }
}

void Leer_Hoja_Xlsx(Lectura_Libro& libro, const std::string& parte, Hoja& hoja,
                    const std::vector<Texto_Celda_Compartido>& cadenas, size_t& celdas) {
  int fila = 0, col = 0;
  size_t combinadas = 0;
  Leer_Parte(libro, parte, [&](Lector_Xml_Lineal& xml) {
    while (xml.Siguiente_Inicio()) {
      const std::string_view nombre = xml.Nombre();
      if (nombre == "row") {
        const std::string_view r = xml.Atributo("r");
        if (r.empty()) {
          ++fila;
        } else {
          auto n = Texto_A_Entero(r);
          if (!n || *n < 1 || *n > Max_Filas_Hoja) Fallo(Clase_Error::Formato, parte + ": row " + std::string(r) + " is out of range");
          fila = *n;
        }
        if (fila > Max_Filas_Hoja) Fallo(Clase_Error::Formato, parte + ": more rows than a sheet has");
        col = 0;
      } else if (nombre == "c") {
        const std::string_view r = xml.Atributo("r");
        int f = fila == 0 ? 1 : fila;
        if (r.empty()) {
          ++col;
        } else {
          auto d = Leer_Direccion(r);
          if (!d || d->Celdas() != 1) Fallo(Clase_Error::Formato, parte + ": cell reference \"" + std::string(r) + "\" is out of range");
          f = d->fila1;
          col = d->col1;
        }
        if (col > Max_Columnas_Hoja) Fallo(Clase_Error::Formato, parte + ": more columns than a sheet has");
        const std::string tipo(xml.Atributo("t"));
        Celda celda;
        Leer_Celda(xml, parte, tipo, f, col, cadenas, celda);
        if (++celdas > libro.limites.celdas)
          Fallo(Clase_Error::Limite, "the workbook holds more than " + std::to_string(libro.limites.celdas) + " cells");
        // Cells come row by row, so each usually goes at the end.
        hoja.celdas.insert_or_assign(hoja.celdas.end(), Clave_Celda(f, col), std::move(celda));
      } else if (nombre == "mergeCell") {
        const std::string ref(xml.Atributo("ref"));
        auto d = Leer_Direccion(ref);
        if (!d) Fallo(Clase_Error::Formato, parte + ": merged area \"" + ref + "\" is out of range");
        if (++combinadas > libro.limites.combinadas)
          Fallo(Clase_Error::Limite, parte + ": more than " + std::to_string(libro.limites.combinadas) + " merged areas");
        if (d->Celdas() > 1 && d->Celdas() <= libro.limites.celdas_combinada) hoja.Combinar(*d);
      }
    }
  });
}

}  // namespace

std::shared_ptr<Libro> Leer_Libro(const std::string& ruta) {
  // Its first bytes tell the kind; the file is opened as every file is, so a FIFO, a device or a
  // file larger than any workbook read is refused here, at once.
  const int fd = Abrir_Fichero_Lectura(ruta, size_t(Max_Fichero_Libro()));
  if (fd < 0) Fallo_Apertura(ruta, errno);
  char inicio[8] = {};
  const ssize_t leidos = pread(fd, inicio, sizeof inicio, 0);
  close(fd);
  std::string primeros(inicio, size_t(std::max<ssize_t>(leidos, 0)));
  if (Parece_Zip(primeros)) return Leer_Xlsx(ruta);
  if (primeros == std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return Leer_Xls(ruta);
  Fallo(Clase_Error::Formato, ruta + " is not a workbook (neither .xlsx nor .xls)");
}

std::shared_ptr<Libro> Leer_Paquete_Xlsx(Lector_Zip& zip, const std::string& ruta, const Limites_Libro& limites,
                                         std::vector<Texto_Celda_Compartido>* cadenas_leidas) {
  Comprobar_Nombres_Partes(zip, ruta);
  std::string libro_parte;
  for (const auto& r : Leer_Relaciones(zip, ""))
    if (Es_Relacion(r, "officeDocument") && !r.externa) libro_parte = r.destino;
  if (libro_parte.empty() || !zip.Existe(libro_parte)) Fallo(Clase_Error::Formato, ruta + " is not a workbook: it has no workbook part");
  auto relaciones = Leer_Relaciones(zip, libro_parte);
  std::vector<Texto_Celda_Compartido> cadenas;
  Lectura_Libro lectura{zip, limites};
  for (const auto& r : relaciones)
    if (Es_Relacion(r, "sharedStrings") && !r.externa && zip.Existe(r.destino)) cadenas = Leer_Cadenas(lectura, r.destino);

  auto libro = std::make_shared<Libro>();
  int activa = 0;
  struct Entrada {
    std::string nombre, id;
  };
  std::vector<Entrada> entradas;
  Leer_Parte(lectura, libro_parte, [&](Lector_Xml_Lineal& xml) {
    while (xml.Siguiente_Inicio()) {
      if (xml.Nombre() == "workbookView") {
        activa = Texto_A_Entero(xml.Atributo("activeTab")).value_or(0);
      } else if (xml.Nombre() == "sheet") {
        std::string nombre(xml.Atributo("name"));
        entradas.push_back({std::move(nombre), std::string(xml.Atributo("http://schemas.openxmlformats.org/officeDocument/2006/relationships", "id"))});
        if (entradas.size() > limites.hojas)
          Fallo(Clase_Error::Limite, ruta + " has more than " + std::to_string(limites.hojas) + " sheets");
      }
    }
  });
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
      Leer_Hoja_Xlsx(lectura, rel->destino, *hoja, cadenas, celdas);
    } else {
      continue;  // dialog and macro sheets are not worksheets
    }
    libro->hojas.push_back(hoja);
  }
  if (libro->hojas.empty()) Fallo(Clase_Error::Formato, ruta + " is not a workbook: it has no sheets");
  libro->activa = libro->hojas[size_t(activa >= 0 && size_t(activa) < libro->hojas.size() ? activa : 0)];
  if (cadenas_leidas) *cadenas_leidas = std::move(cadenas);
  return libro;
}

uint64_t Max_Fichero_Libro() { return std::max(Tamano_Maximo_Paquete(Limites_Paquete_Libro), Max_Total_Libro); }

std::shared_ptr<Libro> Leer_Xlsx(const std::string& ruta) {
  Lector_Zip zip = Lector_Zip::De_Fichero(ruta, Limites_Paquete_Libro);
  return Leer_Paquete_Xlsx(zip, ruta, Limites_Libro_Ajeno);
}

std::shared_ptr<Libro> Leer_Xlsx_Bytes(std::string bytes) {
  Lector_Zip zip = Lector_Zip::De_Memoria(std::move(bytes), "workbook", Limites_Paquete_Libro);
  return Leer_Paquete_Xlsx(zip, "workbook", Limites_Libro_Ajeno);
}
