/*
 * Loads every entry of a zip package into a map from part name to bytes when constructed, then
 * answers each question by parsing the relevant parts again with QXmlStreamReader on every call. A
 * sheet is found by going from its name in workbook.xml to its r:id, and from there through the
 * workbook's relationships to a part path; drawings and charts then follow each part's own .rels
 * by relationship type. Estilo joins a cell's s index with the cellXfs list and the fonts, fills
 * and borders lists of styles.xml, all by position. Well-formedness is judged by xmllint, run over
 * a temporary copy of each XML part.
 */
#include "Inspeccion_Xlsx.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <array>

#include "Direccion_A1.h"
#include "Paquete_Ooxml.h"
#include "Zip.h"
#include "Esperas_Prueba.h"

namespace {

QXmlStreamReader Lector(const std::string& bytes) { return QXmlStreamReader(QByteArray::fromStdString(bytes)); }

// Reads an attribute without a namespace; an absent attribute gives "".
std::string Atributo(const QXmlStreamReader& x, const char* n) { return x.attributes().value(n).toString().toStdString(); }

const char* const Ns_R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Only these four built-in ids are named; any other undeclared id comes back as "builtin N", e.g.
// 14 gives "builtin 14".
std::string Codigo_Interno(int id) {
  switch (id) {
    case 0: return "General";
    case 1: return "0";
    case 2: return "0.00";
    case 49: return "@";
  }
  return "builtin " + std::to_string(id);
}

}  // namespace

Inspeccion_Xlsx::Inspeccion_Xlsx(const std::string& ruta) {
  Lector_Zip zip = Lector_Zip::De_Fichero(ruta);
  for (const auto& n : zip.Nombres()) partes_[n] = zip.Leer(n);
}

const std::string& Inspeccion_Xlsx::Parte(const std::string& nombre) const {
  // A missing part yields a reference to this static empty string, which stays valid and parses as
  // a document with no elements.
  static const std::string vacia;
  auto i = partes_.find(nombre);
  return i == partes_.end() ? vacia : i->second;
}

std::vector<std::string> Inspeccion_Xlsx::Partes_Mal_Formadas() const {
  std::vector<std::string> malas;
  // The files are named by a counter ("0.xml", "1.xml", ...) because part names hold slashes; the
  // directory and every file in it are removed when the function returns.
  QTemporaryDir dir;
  int n = 0;
  for (const auto& [nombre, bytes] : partes_) {
    if (!(nombre.ends_with(".xml") || nombre.ends_with(".rels"))) continue;
    QString fichero = dir.filePath(QString::number(n++) + ".xml");
    QFile f(fichero);
    f.open(QIODevice::WriteOnly);
    f.write(bytes.data(), qint64(bytes.size()));
    f.close();
    QProcess p;
    p.start("xmllint", {"--noout", "--nonet", fichero});
    // A timeout, an abnormal exit and a nonzero exit code all count as failures; QProcess's error
    // string is appended so that an xmllint that could not start still leaves a message.
    if (!p.waitForFinished(Limite_Espera_Ms) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
      malas.push_back(nombre + ": " + p.readAllStandardError().toStdString() + p.errorString().toStdString());
  }
  return malas;
}

std::string Inspeccion_Xlsx::Relacionada(const std::string& parte, const char* tipo) const {
  std::string rels = Parte(Parte_Relaciones(parte));
  auto x = Lector(rels);
  while (x.readNextStartElement()) {
    if (x.name() == u"Relationship") {
      std::string t = Atributo(x, "Type");
      if (t.ends_with(std::string("/") + tipo)) return Resolver_Destino(parte, Atributo(x, "Target"));
    }
    if (x.name() != u"Relationships") x.skipCurrentElement();
  }
  return "";
}

std::string Inspeccion_Xlsx::Parte_Hoja(const std::string& nombre) const {
  std::string id;
  auto x = Lector(Parte("xl/workbook.xml"));
  // The loop runs to the end, so when several sheets share the name, the last one's r:id is kept.
  while (!x.atEnd())
    if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet" && Atributo(x, "name") == nombre)
      id = x.attributes().value(Ns_R, "id").toString().toStdString();
  auto r = Lector(Parte("xl/_rels/workbook.xml.rels"));
  while (!r.atEnd())
    if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"Relationship" && Atributo(r, "Id") == id)
      return Resolver_Destino("xl/workbook.xml", Atributo(r, "Target"));
  return "";
}

Estilo_Leido Inspeccion_Xlsx::Estilo(const std::string& hoja, const std::string& celda) const {
  // A cell that is absent or has no s attribute keeps index 0, the default format; the reference
  // is compared literally, e.g. "B3".
  int xf = 0;
  auto x = Lector(Parte(Parte_Hoja(hoja)));
  while (!x.atEnd())
    if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"c" && Atributo(x, "r") == celda)
      xf = std::atoi(Atributo(x, "s").c_str());
  std::map<int, std::string> codigos;
  std::vector<bool> fuentes;
  std::vector<std::string> fondos;
  std::vector<std::array<std::string, 4>> bordes;
  struct Xf {
    int numero = 0, fuente = 0, fondo = 0, borde = 0;
    std::string horizontal, vertical;
  };
  std::vector<Xf> xfs;
  auto s = Lector(Parte("xl/styles.xml"));
  std::string seccion;
  // This is a single pass in which seccion remembers the last list entered, because font, fill,
  // border and xf elements are told apart only by the list holding them. cellStyleXfs is tracked
  // so that its xf elements are not taken as cell formats.
  while (!s.atEnd()) {
    if (s.readNext() != QXmlStreamReader::StartElement) continue;
    auto n = s.name();
    if (n == u"fonts" || n == u"fills" || n == u"borders" || n == u"cellXfs" || n == u"cellStyleXfs")
      seccion = n.toString().toStdString();
    if (n == u"numFmt") codigos[std::atoi(Atributo(s, "numFmtId").c_str())] = Atributo(s, "formatCode");
    if (n == u"font" && seccion == "fonts") fuentes.push_back(false);
    // A b element marks the font pushed last, since it appears inside that font.
    if (n == u"b" && seccion == "fonts") fuentes.back() = true;
    if (n == u"fill") fondos.push_back("");
    // Drops the alpha byte of an ARGB value, e.g. "FFFF0000" gives "FF0000".
    if (n == u"fgColor" && seccion == "fills") fondos.back() = Atributo(s, "rgb").substr(2);
    if (n == u"border") bordes.push_back({});
    // The order left, top, bottom, right matches Estilo_Leido::borde; a side without a style
    // attribute stays "".
    for (int i = 0; i < 4; ++i) {
      const char16_t* lados[] = {u"left", u"top", u"bottom", u"right"};
      if (n == lados[i] && seccion == "borders") bordes.back()[size_t(i)] = Atributo(s, "style");
    }
    // The fields follow Xf's declaration order; a later alignment child fills in the xf pushed
    // last.
    if (n == u"xf" && seccion == "cellXfs")
      xfs.push_back({std::atoi(Atributo(s, "numFmtId").c_str()), std::atoi(Atributo(s, "fontId").c_str()),
                     std::atoi(Atributo(s, "fillId").c_str()), std::atoi(Atributo(s, "borderId").c_str()), "", ""});
    if (n == u"alignment" && seccion == "cellXfs") {
      xfs.back().horizontal = Atributo(s, "horizontal");
      xfs.back().vertical = Atributo(s, "vertical");
    }
  }
  Estilo_Leido e;
  // An index outside cellXfs gives a default Estilo_Leido with an empty format code.
  if (xf < 0 || size_t(xf) >= xfs.size()) return e;
  const Xf& v = xfs[size_t(xf)];
  // A declared code takes precedence, e.g. numFmtId 164 declared as "0.000" gives "0.000", while
  // an undeclared 2 gives "0.00".
  e.numero = codigos.count(v.numero) ? codigos[v.numero] : Codigo_Interno(v.numero);
  // A font, fill or border index past its list leaves not bold, no fill and empty sides.
  e.negrita = size_t(v.fuente) < fuentes.size() && fuentes[size_t(v.fuente)];
  if (size_t(v.fondo) < fondos.size()) e.fondo = fondos[size_t(v.fondo)];
  if (size_t(v.borde) < bordes.size())
    for (int i = 0; i < 4; ++i) e.borde[i] = bordes[size_t(v.borde)][size_t(i)];
  e.horizontal = v.horizontal;
  e.vertical = v.vertical;
  return e;
}

std::vector<Ancla_Leida> Inspeccion_Xlsx::Imagenes(const std::string& hoja) const {
  std::vector<Ancla_Leida> anclas;
  // The path runs from the sheet part to its drawing relationship; a sheet without a drawing gives
  // no anchors.
  std::string dibujo = Relacionada(Parte_Hoja(hoja), "drawing");
  if (dibujo.empty()) return anclas;
  std::map<std::string, std::string> imagenes;
  auto r = Lector(Parte(Parte_Relaciones(dibujo)));
  while (!r.atEnd())
    if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"Relationship")
      imagenes[Atributo(r, "Id")] = Resolver_Destino(dibujo, Atributo(r, "Target"));
  auto x = Lector(Parte(dibujo));
  // Column, row and offsets are taken only inside from, so the same elements under an anchor's to
  // do not overwrite them; the flag is cleared at from's end tag.
  bool en_from = false;
  while (!x.atEnd()) {
    auto t = x.readNext();
    if (t == QXmlStreamReader::EndElement && x.name() == u"from") en_from = false;
    if (t != QXmlStreamReader::StartElement) continue;
    auto n = x.name();
    if (n == u"twoCellAnchor" || n == u"oneCellAnchor" || n == u"absoluteAnchor") anclas.emplace_back();
    if (n == u"from") en_from = true;
    if (en_from && n == u"col") anclas.back().col = x.readElementText().toInt();
    if (en_from && n == u"row") anclas.back().fila = x.readElementText().toInt();
    if (en_from && n == u"colOff") anclas.back().col_emu = x.readElementText().toLongLong();
    if (en_from && n == u"rowOff") anclas.back().fila_emu = x.readElementText().toLongLong();
    // Only the first ext with a nonzero width sets an anchor's size, so later ext elements within
    // the same anchor are ignored.
    if (n == u"ext" && !anclas.empty() && anclas.back().ancho_emu == 0) {
      anclas.back().ancho_emu = x.attributes().value("cx").toLongLong();
      anclas.back().alto_emu = x.attributes().value("cy").toLongLong();
    }
    // r:embed is looked up in the drawing's relationships; an unknown id gives "" (and adds that
    // key to the map).
    if (n == u"blip") anclas.back().imagen = imagenes[x.attributes().value(Ns_R, "embed").toString().toStdString()];
  }
  return anclas;
}

std::string Inspeccion_Xlsx::Grafico(const std::string& hoja) const {
  std::string dibujo = Relacionada(Parte_Hoja(hoja), "drawing");
  // The chart is reached by way of the sheet's drawing, so a sheet without a drawing gives "".
  return dibujo.empty() ? "" : Relacionada(dibujo, "chart");
}
