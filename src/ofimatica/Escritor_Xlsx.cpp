// The .xlsx writer: libxlsxwriter writes cells, formats, merges, worksheet pictures and the chart
// sheets with their line charts; a finishing pass over the package adds what the library does
// not draw on charts (Dibujo_Grafico.h).
#include <locale.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <QXmlStreamReader>

#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "Carpetas.h"
#include "Dibujo_Grafico.h"
#include "Error_Ofimatica.h"
#include "Libro_Escrito.h"
#include "Libro_Ficheros.h"
#include "Paquete_Ooxml.h"
#include "Zip.h"

namespace {

[[noreturn]] void Fallo(Clase_Error clase, const std::string& texto) { throw Error_Ofimatica(clase, texto); }

void Comprobar(lxw_error e, const std::string& que) {
  if (e != LXW_NO_ERROR) Fallo(Clase_Error::Fichero, "the workbook cannot be written: " + que + ": " + lxw_strerror(e));
}

// Pixels as the library counts them: 96 per inch, so 4/3 of a point.
constexpr double Pixeles_Por_Punto = 96.0 / 72.0;
// The library scales a picture by 96 over the resolution it reads from the PNG (3780 dots a metre).
constexpr double Dpi_Png = 3780 * 0.0254;

class Formatos {
 public:
  Formatos(lxw_workbook* wb, const Libro& l) : wb_(wb), l_(l), hechos_(l.formatos.size(), nullptr) {}
  lxw_format* operator[](uint32_t i) {
    if (i >= hechos_.size()) i = 0;
    if (hechos_[i]) return hechos_[i];
    const Formato_Celda& f = l_.formatos[i];
    lxw_format* x = workbook_add_format(wb_);
    if (!f.numero.empty()) format_set_num_format(x, f.numero.c_str());
    switch (f.horizontal) {
      case Alineacion_H::Izquierda: format_set_align(x, LXW_ALIGN_LEFT); break;
      case Alineacion_H::Centro: format_set_align(x, LXW_ALIGN_CENTER); break;
      case Alineacion_H::Derecha: format_set_align(x, LXW_ALIGN_RIGHT); break;
      case Alineacion_H::General: break;
    }
    switch (l_.vertical) {
      case Alineacion_V::Centro: format_set_align(x, LXW_ALIGN_VERTICAL_CENTER); break;
      case Alineacion_V::Superior: format_set_align(x, LXW_ALIGN_VERTICAL_TOP); break;
      case Alineacion_V::Inferior: break;
    }
    if (f.negrita) format_set_bold(x);
    if (f.fondo >= 0) {
      format_set_pattern(x, LXW_PATTERN_SOLID);
      format_set_fg_color(x, lxw_color_t(f.fondo));
    }
    auto linea = [](Linea_Borde b) -> uint8_t {
      return b == Linea_Borde::Fina ? LXW_BORDER_THIN : b == Linea_Borde::Doble ? LXW_BORDER_DOUBLE : LXW_BORDER_NONE;
    };
    format_set_left(x, linea(f.borde[Borde_Izquierdo]));
    format_set_top(x, linea(f.borde[Borde_Superior]));
    format_set_bottom(x, linea(f.borde[Borde_Inferior]));
    format_set_right(x, linea(f.borde[Borde_Derecho]));
    return hechos_[i] = x;
  }

 private:
  lxw_workbook* wb_;
  const Libro& l_;
  std::vector<lxw_format*> hechos_;
};

void Escribir_Celda(lxw_worksheet* ws, int fila, int col, const Celda* c, lxw_format* f) {
  lxw_row_t r = lxw_row_t(fila - 1);
  lxw_col_t k = lxw_col_t(col - 1);
  lxw_error e = LXW_NO_ERROR;
  if (!c || c->tipo == Tipo_Valor::Vacio) e = worksheet_write_blank(ws, r, k, f);
  else if (c->tipo == Tipo_Valor::Numero) e = worksheet_write_number(ws, r, k, c->numero, f);
  else if (c->tipo == Tipo_Valor::Logico) e = worksheet_write_boolean(ws, r, k, c->numero != 0, f);
  else e = worksheet_write_string(ws, r, k, c->texto.c_str(), f);
  Comprobar(e, "cell " + Letras_Columna(col) + std::to_string(fila));
}

// The pictures of a workbook as files for the library, one file per distinct picture: inserted
// from memory, the library makes a temporary file for every placement, and a report places the
// same few verdict pictures thousands of times.
class Ficheros_Imagen {
 public:
  ~Ficheros_Imagen() {
    for (const auto& [png, ruta] : rutas_) unlink(ruta.c_str());
  }
  const std::string& Ruta(const std::string& png) {
    auto i = rutas_.find(png);
    if (i != rutas_.end()) return i->second;
    std::string ruta;
    const int fd = Crear_Temporal_Unico(Carpeta_Datos() + ".imagen-", ruta);
    if (fd < 0) Fallo(Clase_Error::Fichero, "no temporary file for a picture: " + std::string(std::strerror(errno)));
    const std::string& guardada = rutas_.emplace(png, ruta).first->second;
    // The library reads the file back as it is, so a short one must not pass.
    const bool escrita = Escribir_Todo(fd, png);
    if (close(fd) != 0 || !escrita) Fallo(Clase_Error::Fichero, "a picture cannot be written to " + ruta);
    return guardada;
  }

 private:
  std::map<std::string, std::string> rutas_;  // PNG bytes -> file
};

void Escribir_Hoja(lxw_worksheet* ws, const Hoja& h, Formatos& formatos, Ficheros_Imagen& imagenes, Pedido_Xlsx& pedido) {
  for (const auto& [clave, c] : h.celdas) {
    if (h.Combinada(Fila_De_Clave(clave), Columna_De_Clave(clave))) continue;
    Escribir_Celda(ws, Fila_De_Clave(clave), Columna_De_Clave(clave), &c, formatos[c.formato]);
  }
  // A merged area is written as one, then every cell of it again with its own format, so that
  // each keeps its own borders.
  for (const auto& a : h.combinadas) {
    auto primera = h.celdas.find(Clave_Celda(a.fila1, a.col1));
    uint32_t f = primera == h.celdas.end() ? 0 : primera->second.formato;
    Comprobar(worksheet_merge_range(ws, lxw_row_t(a.fila1 - 1), lxw_col_t(a.col1 - 1), lxw_row_t(a.fila2 - 1),
                                    lxw_col_t(a.col2 - 1), "", formatos[f]),
              "merged area " + Texto_Direccion(a));
    for (int fila = a.fila1; fila <= a.fila2; ++fila)
      for (int col = a.col1; col <= a.col2; ++col) {
        auto i = h.celdas.find(Clave_Celda(fila, col));
        const Celda* c = i == h.celdas.end() ? nullptr : &i->second;
        Escribir_Celda(ws, fila, col, c, formatos[c ? c->formato : 0]);
      }
  }
  for (const auto& f : h.formas) {
    if (f.tipo != Tipo_Forma::Imagen) continue;
    int col = int(std::floor(f.izquierda / Ancho_Columna_Puntos));
    int fila = int(std::floor(f.arriba / Alto_Fila_Puntos));
    lxw_image_options o = {};
    o.x_offset = int32_t(std::lround((f.izquierda - col * Ancho_Columna_Puntos) * Pixeles_Por_Punto));
    o.y_offset = int32_t(std::lround((f.arriba - fila * Alto_Fila_Puntos) * Pixeles_Por_Punto));
    o.x_scale = f.ancho * Pixeles_Por_Punto / f.ancho_px * Dpi_Png / 96.0;
    o.y_scale = f.alto * Pixeles_Por_Punto / f.alto_px * Dpi_Png / 96.0;
    o.object_position = LXW_OBJECT_MOVE_AND_SIZE;
    o.description = const_cast<char*>("");
    Comprobar(worksheet_insert_image_opt(ws, lxw_row_t(fila), lxw_col_t(col), imagenes.Ruta(f.png).c_str(), &o),
              "picture");
    ++pedido.imagenes;
  }
}

bool Sin_Datos(const Hoja& h) { return h.es_grafico && (!h.grafico.fuente || !h.grafico.hoja_fuente.lock()); }

// A series' range given to the library, as the read-back looks for it.
void Rango_Serie(lxw_chart_series* s, bool categorias, const std::string& hoja, const Rango_Celdas& r, Pedido_Xlsx& pedido) {
  const lxw_row_t f1 = lxw_row_t(r.fila1 - 1), f2 = lxw_row_t(r.fila2 - 1);
  const lxw_col_t c1 = lxw_col_t(r.col1 - 1), c2 = lxw_col_t(r.col2 - 1);
  if (categorias) chart_series_set_categories(s, hoja.c_str(), f1, c1, f2, c2);
  else chart_series_set_values(s, hoja.c_str(), f1, c1, f2, c2);
  pedido.rangos.push_back({hoja, r});
}

lxw_chart_series* Serie(lxw_chart* chart, Pedido_Xlsx& pedido) {
  ++pedido.series;
  return chart_add_series(chart, nullptr, nullptr);
}

void Escribir_Grafico(lxw_workbook* wb, lxw_chartsheet* cs, const Hoja& h, const Libro& libro, Pedido_Xlsx& pedido) {
  const Grafico& g = h.grafico;
  lxw_chart* chart = workbook_add_chart(wb, LXW_CHART_LINE);
  auto fuente = g.hoja_fuente.lock();
  if (Sin_Datos(h)) {
    // The library writes no chart without a series: it gets a stand-in, which the finishing
    // pass takes out again.
    for (const auto& otra : libro.hojas)
      if (!otra->es_grafico) {
        Rango_Serie(Serie(chart, pedido), false, otra->nombre, Rango_Celdas{}, pedido);
        break;
      }
  } else {
    const Rango_Celdas& r = *g.fuente;
    const std::string& nombre = fuente->nombre;
    bool columnas = g.series_en == 2;
    int series = columnas ? r.Columnas() : r.Filas();
    for (int i = series > 1 ? 1 : 0; i < series; ++i) {
      lxw_chart_series* s = Serie(chart, pedido);
      if (columnas) {
        if (series > 1) Rango_Serie(s, true, nombre, {r.fila1, r.col1, r.fila2, r.col1}, pedido);
        Rango_Serie(s, false, nombre, {r.fila1, r.col1 + i, r.fila2, r.col1 + i}, pedido);
      } else {
        if (series > 1) Rango_Serie(s, true, nombre, {r.fila1, r.col1, r.fila1, r.col2}, pedido);
        Rango_Serie(s, false, nombre, {r.fila1 + i, r.col1, r.fila1 + i, r.col2}, pedido);
      }
    }
  }
  if (g.area_fondo >= 0) {
    lxw_chart_fill relleno = {};
    relleno.color = lxw_color_t(g.area_fondo);
    chart_plotarea_set_fill(chart, &relleno);
  }
  Comprobar(chartsheet_set_chart(cs, chart), "chart " + h.nombre);
  chartsheet_set_paper(cs, 9);  // A4
  chartsheet_set_landscape(cs);
  double m[4];
  for (int i = 0; i < 4; ++i) m[i] = (g.margenes[i] >= 0 ? g.margenes[i] : Margenes_Grafico_Defecto[i]) / 72.0;
  chartsheet_set_margins(cs, m[0], m[2], m[1], m[3]);
}

bool Necesita_Acabado(const Hoja& h) {
  return h.es_grafico && (!h.formas.empty() || !Xml_Disposicion_Area(h.grafico).empty() || Sin_Datos(h));
}

std::string Reemplazar_Una(std::string texto, const std::string& que, const std::string& por, const std::string& parte) {
  size_t i = texto.find(que);
  if (i == std::string::npos) Fallo(Clase_Error::Formato, "the part " + parte + " lacks " + que);
  return texto.replace(i, que.size(), por);
}

// The first free name "<raiz><n><extension>" of the package.
std::string Nombre_Libre(const std::map<std::string, std::string>& partes, const std::string& raiz, const char* extension) {
  for (int n = 1;; ++n) {
    std::string nombre = raiz + std::to_string(n) + extension;
    if (!partes.count(nombre)) return nombre;
  }
}

// The target of a relationship from a part in a folder of xl/ (charts, drawings) to a part in
// another folder of xl/: one level up, then down.
std::string Relativa(const std::string& parte) { return "../" + parte.substr(parte.find('/') + 1); }

// Adds to the charts of the chart sheets their plot area layout and their shapes.
std::string Acabar_Graficos(const Libro& libro, std::string bytes) {
  Lector_Zip zip = Lector_Zip::De_Memoria(std::move(bytes), "the written workbook", {~0ull, ~0ull, ~0ull});
  std::vector<std::string> orden = zip.Nombres();
  std::map<std::string, std::string> partes;
  for (const auto& n : orden) partes[n] = zip.Leer(n);

  // Sheet name -> its chart part, through the package's relationships.
  std::string libro_parte;
  for (const auto& r : Leer_Relaciones(zip, ""))
    if (Es_Relacion(r, "officeDocument")) libro_parte = r.destino;
  std::map<std::string, std::string> hoja_de_nombre;
  {
    auto rel = Leer_Relaciones(zip, libro_parte);
    QXmlStreamReader xml(QByteArray::fromStdString(partes[libro_parte]));
    while (!xml.atEnd()) {
      if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"sheet") {
        std::string id = xml.attributes().value("http://schemas.openxmlformats.org/officeDocument/2006/relationships", "id").toString().toStdString();
        for (const auto& r : rel)
          if (r.id == id) hoja_de_nombre[xml.attributes().value("name").toString().toStdString()] = r.destino;
      }
    }
  }
  std::string tipos = partes["[Content_Types].xml"];
  bool con_png = tipos.find("Extension=\"png\"") != std::string::npos;
  for (const auto& h : libro.hojas) {
    if (!Necesita_Acabado(*h)) continue;
    std::string grafico_parte;
    for (const auto& r : Leer_Relaciones(zip, hoja_de_nombre[h->nombre]))
      if (Es_Relacion(r, "drawing"))
        for (const auto& r2 : Leer_Relaciones(zip, r.destino))
          if (Es_Relacion(r2, "chart")) grafico_parte = r2.destino;
    if (!partes.count(grafico_parte)) Fallo(Clase_Error::Formato, "the chart of " + h->nombre + " was not written");
    std::string& grafico = partes[grafico_parte];
    if (Sin_Datos(*h)) {
      size_t desde = grafico.find("<c:ser>"), hasta = grafico.find("</c:ser>");
      if (desde == std::string::npos || hasta == std::string::npos) Fallo(Clase_Error::Formato, "the chart of " + h->nombre + " has no series");
      grafico.erase(desde, hasta + 8 - desde);
    }
    std::string disposicion = Xml_Disposicion_Area(h->grafico);
    if (!disposicion.empty()) grafico = Reemplazar_Una(grafico, "<c:plotArea><c:layout/>", "<c:plotArea>" + disposicion, grafico_parte);
    if (h->formas.empty()) continue;

    std::string dibujo = Nombre_Libre(partes, "xl/drawings/drawing", ".xml");
    partes[dibujo] = Xml_Formas_Grafico(*h);
    orden.push_back(dibujo);
    tipos = Reemplazar_Una(tipos, "</Types>",
                           "<Override PartName=\"/" + dibujo +
                               "\" ContentType=\"application/vnd.openxmlformats-officedocument.drawingml.chartshapes+xml\"/></Types>",
                           "[Content_Types].xml");
    std::string relaciones_dibujo;
    int imagen = 0;
    for (const auto& f : h->formas) {
      if (f.tipo != Tipo_Forma::Imagen) continue;
      std::string media = Nombre_Libre(partes, "xl/media/image", ".png");
      partes[media] = f.png;
      orden.push_back(media);
      relaciones_dibujo += "<Relationship Id=\"rIdImagen" + std::to_string(++imagen) +
                           "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" Target=\"" +
                           Relativa(media) + "\"/>";
    }
    if (imagen > 0) {
      std::string rels = Parte_Relaciones(dibujo);
      partes[rels] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                     relaciones_dibujo + "</Relationships>";
      orden.push_back(rels);
      if (!con_png) {
        tipos = Reemplazar_Una(tipos, "<Default ", "<Default Extension=\"png\" ContentType=\"image/png\"/><Default ", "[Content_Types].xml");
        con_png = true;
      }
    }
    std::string relacion = "<Relationship Id=\"rIdFormas\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartUserShapes\" Target=\"" +
                           Relativa(dibujo) + "\"/>";
    std::string rels_grafico = Parte_Relaciones(grafico_parte);
    if (partes.count(rels_grafico)) {
      partes[rels_grafico] = Reemplazar_Una(partes[rels_grafico], "</Relationships>", relacion + "</Relationships>", rels_grafico);
    } else {
      partes[rels_grafico] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                             relacion + "</Relationships>";
      orden.push_back(rels_grafico);
    }
    grafico = Reemplazar_Una(grafico, "</c:chartSpace>", "<c:userShapes r:id=\"rIdFormas\"/></c:chartSpace>", grafico_parte);
  }
  partes["[Content_Types].xml"] = tipos;
  std::vector<Parte_Zip> salida;
  for (const auto& n : orden) salida.push_back({n, std::move(partes[n])});
  return Empaquetar_Zip(salida);
}

// The library prints numbers with printf, which writes the decimal mark of the locale the toolkit
// takes from the environment ("474,25" under es_ES), where a workbook has a point: while it lives,
// this thread prints numbers as in the C locale.
class Numeros_C {
 public:
  Numeros_C() {
    const locale_t base = duplocale(uselocale(locale_t(0)));
    if (!base) return;
    c_ = newlocale(LC_NUMERIC_MASK, "C", base);
    if (!c_) {
      freelocale(base);
      return;
    }
    antes_ = uselocale(c_);
  }
  ~Numeros_C() {
    if (!c_) return;
    uselocale(antes_);
    freelocale(c_);
  }
  Numeros_C(const Numeros_C&) = delete;
  Numeros_C& operator=(const Numeros_C&) = delete;

 private:
  locale_t c_ = locale_t(0), antes_ = locale_t(0);
};

}  // namespace

std::string Escribir_Xlsx(const Libro& libro) {
  const Numeros_C numeros;
  std::string ruta;
  int fd = Crear_Temporal_Unico(Carpeta_Datos() + ".libro-", ruta);
  if (fd < 0) Fallo(Clase_Error::Fichero, "no temporary file for the workbook: " + std::string(std::strerror(errno)));
  close(fd);
  struct Borrar {
    std::string r;
    ~Borrar() { unlink(r.c_str()); }
  } borrar{ruta};

  // Removed after the library, which reads the pictures when it closes the workbook.
  Ficheros_Imagen imagenes;
  Pedido_Xlsx pedido;
  lxw_workbook_options opciones = {};
  lxw_workbook* wb = workbook_new_opt(ruta.c_str(), &opciones);
  if (!wb) Fallo(Clase_Error::Fichero, "the workbook cannot be written to " + ruta);
  try {
    Formatos formatos(wb, libro);
    for (const auto& h : libro.hojas) {
      if (h->es_grafico) {
        lxw_chartsheet* cs = workbook_add_chartsheet(wb, h->nombre.c_str());
        if (!cs) Fallo(Clase_Error::Argumento, "the chart sheet \"" + h->nombre + "\" cannot be written");
        Escribir_Grafico(wb, cs, *h, libro, pedido);
        if (h == libro.activa) chartsheet_activate(cs);
      } else {
        lxw_worksheet* ws = workbook_add_worksheet(wb, h->nombre.c_str());
        if (!ws) Fallo(Clase_Error::Argumento, "the worksheet \"" + h->nombre + "\" cannot be written");
        Escribir_Hoja(ws, *h, formatos, imagenes, pedido);
        if (h == libro.activa) worksheet_activate(ws);
      }
    }
  } catch (...) {
    // The library writes the file on closing; what is there is dropped with the temporary.
    workbook_close(wb);
    throw;
  }
  Comprobar(workbook_close(wb), ruta);
  std::string bytes;
  if (!Leer_Fichero_Entero(ruta, bytes)) Fallo(Clase_Error::Fichero, "the written workbook cannot be read back from " + ruta);
  // The library drops the write errors of its part files: what it wrote is judged by what it holds.
  Comprobar_Libro_Escrito(libro, pedido, bytes);
  for (const auto& h : libro.hojas)
    if (Necesita_Acabado(*h)) return Acabar_Graficos(libro, std::move(bytes));
  return bytes;
}
