/*
 * Builds what the chart-sheet finishing pass splices into a chart: a bare <c:layout> fragment for
 * the plot area, and a whole userShapes part with one relative-size anchor per shape, in the
 * sheet's order. Both measure against Tamanho_De, so points become fractions of the page less its
 * margins, clamped to 0..1. Shape ids count every shape from 2. Pictures are counted apart as
 * rIdImagen1, rIdImagen2, ... in shape order, and the package pass must number them the same way.
 */
#include "Dibujo_Grafico.h"

#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

namespace {

const char* const Ns_C = "http://schemas.openxmlformats.org/drawingml/2006/chart";
const char* const Ns_Cdr = "http://schemas.openxmlformats.org/drawingml/2006/chartDrawing";
const char* const Ns_A = "http://schemas.openxmlformats.org/drawingml/2006/main";
const char* const Ns_R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Clamped to 0..1 and written with six decimals: 0.25 gives "0.250000" and 1.3 gives "1.000000",
// so a shape reaching past the page is pinned to its edge.
QString Fraccion(double v) { return QString::number(std::clamp(v, 0.0, 1.0), 'f', 6); }

// Hexadecimal, upper case, padded with zeros to six digits: 255 gives "0000FF".
QString Color(int64_t rgb) { return QString("%1").arg(rgb, 6, 16, QChar('0')).toUpper(); }

// XML 1.0 keeps no control characters but tab, line feed and carriage return.
QString Limpio(const QString& t) {
  QString r;
  r.reserve(t.size());
  // Iterates UTF-16 units, so surrogate pairs pass whole; line feed and carriage return are
  // dropped as well, which suits callers that have already split the text into lines.
  for (QChar c : t)
    if (c.unicode() >= 0x20 || c == '\t') r += c;
  return r;
}

}  // namespace

Tamanho_Grafico Tamanho_De(const Grafico& g) {
  double m[4];
  // A negative margin means unset and takes the default; with all defaults the size is 842 - 50.4
  // - 50.4 = 741.2 by 595 - 54 - 54 = 487 points.
  for (int i = 0; i < 4; ++i) m[i] = g.margenes[i] >= 0 ? g.margenes[i] : Margenes_Grafico_Defecto[i];
  return {std::max(1.0, Ancho_Pagina_Grafico - m[0] - m[2]), std::max(1.0, Alto_Pagina_Grafico - m[1] - m[3])};
}

std::string Xml_Disposicion_Area(const Grafico& g) {
  // One measure set is enough to write all four; the others take their defaults below.
  if (!g.area_izquierda && !g.area_arriba && !g.area_ancho && !g.area_alto) return "";
  Tamanho_Grafico t = Tamanho_De(g);
  // Measures not set keep the chart's usual place for the plot area; what was set is kept
  // inside the chart, as the spreadsheet program does.
  double ancho = std::min(g.area_ancho.value_or(t.ancho * 0.78), t.ancho);
  double alto = std::min(g.area_alto.value_or(t.alto * 0.8), t.alto);
  // Left and top are pulled back so the area ends inside the chart. On the default 741.2-point
  // width, a left of 300 with the default width of 578.136 becomes 741.2 - 578.136 = 163.064,
  // written as 0.220000.
  double izquierda = std::min(g.area_izquierda.value_or(t.ancho * 0.05), t.ancho - ancho);
  double arriba = std::min(g.area_arriba.value_or(t.alto * 0.1), t.alto - alto);
  QString xml;
  QXmlStreamWriter w(&xml);
  w.writeStartElement("c:layout");
  w.writeStartElement("c:manualLayout");
  auto valor = [&](const char* nombre, const QString& v) {
    w.writeStartElement(nombre);
    w.writeAttribute("val", v);
    w.writeEndElement();
  };
  valor("c:layoutTarget", "inner");
  valor("c:xMode", "edge");
  valor("c:yMode", "edge");
  valor("c:x", Fraccion(izquierda / t.ancho));
  valor("c:y", Fraccion(arriba / t.alto));
  valor("c:w", Fraccion(ancho / t.ancho));
  valor("c:h", Fraccion(alto / t.alto));
  w.writeEndElement();
  w.writeEndElement();
  return xml.toStdString();
}

std::string Xml_Formas_Grafico(const Hoja& hoja) {
  Tamanho_Grafico t = Tamanho_De(hoja.grafico);
  QByteArray bytes;
  QXmlStreamWriter w(&bytes);
  w.writeStartDocument("1.0", true);
  w.writeStartElement("c:userShapes");
  w.writeAttribute("xmlns:c", Ns_C);
  w.writeAttribute("xmlns:cdr", Ns_Cdr);
  w.writeAttribute("xmlns:a", Ns_A);
  w.writeAttribute("xmlns:r", Ns_R);
  auto elemento = [&](const char* nombre, std::initializer_list<std::pair<const char*, QString>> atributos) {
    w.writeStartElement(nombre);
    for (const auto& [n, v] : atributos) w.writeAttribute(n, v);
    w.writeEndElement();
  };
  auto texto = [&](const char* nombre, const QString& v) { w.writeTextElement(nombre, v); };
  // Names use id - 1, so the n-th shape is "Picture n" or "Shape n" whatever the kinds before it;
  // imagen counts pictures only.
  int id = 2, imagen = 0;
  for (size_t i = 0; i < hoja.formas.size(); ++i) {
    const Forma& f = hoja.formas[i];
    w.writeStartElement("cdr:relSizeAnchor");
    w.writeStartElement("cdr:from");
    texto("cdr:x", Fraccion(f.izquierda / t.ancho));
    texto("cdr:y", Fraccion(f.arriba / t.alto));
    w.writeEndElement();
    w.writeStartElement("cdr:to");
    // The far corner is the near one plus the size: left 100 and width 200 on the default width
    // give x from 0.134916 to 0.404749.
    texto("cdr:x", Fraccion((f.izquierda + f.ancho) / t.ancho));
    texto("cdr:y", Fraccion((f.arriba + f.alto) / t.alto));
    w.writeEndElement();
    if (f.tipo == Tipo_Forma::Imagen) {
      ++imagen;
      w.writeStartElement("cdr:pic");
      w.writeStartElement("cdr:nvPicPr");
      elemento("cdr:cNvPr", {{"id", QString::number(id)}, {"name", QString("Picture %1").arg(id - 1)}});
      w.writeStartElement("cdr:cNvPicPr");
      elemento("a:picLocks", {{"noChangeAspect", "1"}});
      w.writeEndElement();
      w.writeEndElement();
      w.writeStartElement("cdr:blipFill");
      // The picture's relationship id is its rank among pictures, which is how Acabar_Graficos
      // names the relationships it writes for the drawing.
      elemento("a:blip", {{"r:embed", QString("rIdImagen%1").arg(imagen)}});
      w.writeStartElement("a:stretch");
      elemento("a:fillRect", {});
      w.writeEndElement();
      w.writeEndElement();
      w.writeStartElement("cdr:spPr");
      w.writeStartElement("a:prstGeom");
      w.writeAttribute("prst", "rect");
      elemento("a:avLst", {});
      w.writeEndElement();
      w.writeEndElement();
      w.writeEndElement();  // pic
    } else {
      w.writeStartElement("cdr:sp");
      w.writeAttribute("macro", "");
      w.writeAttribute("textlink", "");
      w.writeStartElement("cdr:nvSpPr");
      elemento("cdr:cNvPr", {{"id", QString::number(id)}, {"name", QString("Shape %1").arg(id - 1)}});
      elemento("cdr:cNvSpPr", {});
      w.writeEndElement();
      w.writeStartElement("cdr:spPr");
      w.writeStartElement("a:prstGeom");
      w.writeAttribute("prst", f.tipo == Tipo_Forma::Rectangulo ? "rect" : "roundRect");
      elemento("a:avLst", {});
      w.writeEndElement();
      // A transparency of 1 or more gives no fill. Between 0 and 1 it becomes an alpha of (1 - t)
      // * 100000, so 0.25 gives 75000. At 0 or less no alpha is written and the fill is opaque.
      if (f.transparencia_relleno >= 1) {
        elemento("a:noFill", {});
      } else {
        w.writeStartElement("a:solidFill");
        w.writeStartElement("a:srgbClr");
        w.writeAttribute("val", Color(f.relleno >= 0 ? f.relleno : 0x4472C4));
        if (f.transparencia_relleno > 0)
          elemento("a:alpha", {{"val", QString::number(std::lround((1 - f.transparencia_relleno) * 100000))}});
        w.writeEndElement();
        w.writeEndElement();
      }
      w.writeStartElement("a:ln");
      if (f.transparencia_linea >= 1) {
        elemento("a:noFill", {});
      } else {
        w.writeStartElement("a:solidFill");
        w.writeStartElement("a:srgbClr");
        w.writeAttribute("val", "2F528F");
        if (f.transparencia_linea > 0)
          elemento("a:alpha", {{"val", QString::number(std::lround((1 - f.transparencia_linea) * 100000))}});
        w.writeEndElement();
        w.writeEndElement();
      }
      w.writeEndElement();  // ln
      w.writeEndElement();  // spPr
      if (!f.texto.empty()) {
        w.writeStartElement("cdr:txBody");
        elemento("a:bodyPr", {{"wrap", "square"}, {"lIns", "45720"}, {"tIns", "45720"}, {"rIns", "45720"}, {"bIns", "45720"}});
        elemento("a:lstStyle", {});
        // One paragraph per line feed, with a trailing carriage return taken off, so "A\r\n\r\nB"
        // gives three paragraphs, the middle one empty.
        QStringList lineas = QString::fromUtf8(f.texto.c_str()).split('\n');
        for (QString linea : lineas) {
          if (linea.endsWith('\r')) linea.chop(1);
          linea = Limpio(linea);
          auto propiedades = [&](const char* nombre) {
            w.writeStartElement(nombre);
            w.writeAttribute("lang", "es-ES");
            // Points in hundredths, rounded: 10.5 gives 1050; a size of 0 or less writes no size
            // attribute.
            if (f.tamanho_texto > 0) w.writeAttribute("sz", QString::number(std::lround(f.tamanho_texto * 100)));
            if (f.negrita) w.writeAttribute("b", "1");
            w.writeStartElement("a:solidFill");
            elemento("a:srgbClr", {{"val", "000000"}});
            w.writeEndElement();
            w.writeEndElement();
          };
          w.writeStartElement("a:p");
          // A line empty after cleaning keeps its paragraph through an end-of-paragraph property,
          // so blank lines stay as paragraphs with the same properties.
          if (!linea.isEmpty()) {
            w.writeStartElement("a:r");
            propiedades("a:rPr");
            w.writeTextElement("a:t", linea);
            w.writeEndElement();
          } else {
            propiedades("a:endParaRPr");
          }
          w.writeEndElement();
        }
        w.writeEndElement();  // txBody
      }
      w.writeEndElement();  // sp
    }
    w.writeEndElement();  // relSizeAnchor
    ++id;
  }
  w.writeEndElement();
  w.writeEndDocument();
  return bytes.toStdString();
}
