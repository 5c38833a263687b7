#include "Paquete_Docx.h"

#include <QBuffer>
#include <QImage>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

#include "Carpetas.h"
#include "Imagen_Acotada.h"
#include "Paquete_Ooxml.h"
#include "Parrafos_Docx.h"

namespace {

const QString W_ESTRICTO = QStringLiteral("http://purl.oclc.org/ooxml/wordprocessingml/main");
const QString RELACIONES_NS = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString TIPOS_NS = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
const char* const TIPO_IMAGEN = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

constexpr long long EMU_POR_PUNTO = 12700;
const char* const PARTE_TIPOS = "[Content_Types].xml";

[[noreturn]] void Fallo(Clase_Error clase, const std::string& texto, Rechazo_Fichero rechazo = {}) {
  throw Error_Ofimatica(clase, texto, std::move(rechazo));
}

// The linear reader's fault in a part of the package at `ruta`, its refusal naming the file.
[[noreturn]] void Fallo_Xml(const std::string& ruta, const std::string& parte, const Fallo_Xml_Lineal& fallo) {
  try {
    Error_Xml(parte, fallo);
  } catch (const Error_Ofimatica& e) {
    throw e.Del_Fichero(ruta);
  }
}

// Reads a part through, keeping nothing: what a conforming reader refuses throws.
void Leer_De_Paso(const std::string& bytes) {
  Lector_Xml_Lineal xml(bytes, Limites_Parte_Ooxml);
  while (xml.Leer() != Lector_Xml_Lineal::Ficha::Fin_Documento) {
  }
}

// Part names and extensions compare without regard to case, as a package's names do.
std::string Minusculas(std::string_view texto) {
  std::string r(texto);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return r;
}

bool Termina_En(std::string_view texto, std::string_view fin) {
  return texto.size() >= fin.size() && texto.substr(texto.size() - fin.size()) == fin;
}

// The extension of a part's name, lower-case; empty when its last segment has none.
std::string Extension(std::string_view nombre) {
  const size_t punto = nombre.rfind('.');
  if (punto == nombre.npos || nombre.find('/', punto) != nombre.npos) return {};
  return Minusculas(nombre.substr(punto + 1));
}

// Whether a content type says XML ("application/xml", "text/xml" or any "+xml"), its parameters
// left aside.
bool Tipo_Xml(std::string_view tipo) {
  tipo = tipo.substr(0, tipo.find(';'));
  while (!tipo.empty() && tipo.back() == ' ') tipo.remove_suffix(1);
  const std::string t = Minusculas(tipo);
  return t == "application/xml" || t == "text/xml" || Termina_En(t, "+xml");
}

// The relationships whose targets a word processor reads as XML, whatever their content type or
// name says: the main document and the parts that go with it, the package's properties, custom
// XML, and the drawings' XML (charts, diagrams).
constexpr const char* Relaciones_Xml[] = {
    "officeDocument", "glossaryDocument", "header", "footer", "styles", "stylesWithEffects", "settings",
    "webSettings", "numbering", "fontTable", "theme", "themeOverride", "footnotes", "endnotes", "comments",
    "commentsExtended", "commentsIds", "commentsExtensible", "people", "core-properties", "extended-properties",
    "custom-properties", "customXml", "customXmlProps", "chart", "chartUserShapes", "diagramData",
    "diagramLayout", "diagramQuickStyle", "diagramColors", "diagramDrawing"};

bool Relacion_Xml(const Relacion_Ooxml& r) {
  for (const char* tipo : Relaciones_Xml)
    if (Es_Relacion_Sin_Mayusculas(r, tipo)) return true;
  return false;
}

// The relationship ids of every header and footer the document's sections name, of every kind,
// wherever a section's properties stand.
void Ids_Encabezados_Pies(const Nodo_Xml* n, std::set<std::string>& ids) {
  if (n->tipo != Nodo_Xml::Tipo::Elemento) return;
  if (n->Es(W_NS, "headerReference") || n->Es(W_NS, "footerReference")) {
    ids.insert(n->Atributo(R_NS, "id").toStdString());
    return;
  }
  for (const auto& h : n->hijos) Ids_Encabezados_Pies(h.get(), ids);
}

// The part whose relationships a part holds: "word/_rels/document.xml.rels" -> "word/document.xml",
// "_rels/.rels" -> "" (the package's); nothing when the name is not of a relationships part.
std::optional<std::string> Origen_Relaciones(const std::string& nombre) {
  const size_t barra = nombre.rfind('/');
  if (barra == std::string::npos || !Termina_En(nombre, ".rels")) return std::nullopt;
  const std::string_view carpeta = std::string_view(nombre).substr(0, barra + 1);
  if (carpeta != "_rels/" && !Termina_En(carpeta, "/_rels/")) return std::nullopt;
  return nombre.substr(0, carpeta.size() - 6) + nombre.substr(barra + 1, nombre.size() - barra - 6);
}

std::string Carpeta_De(const std::string& parte) {
  size_t barra = parte.rfind('/');
  return barra == std::string::npos ? "" : parte.substr(0, barra + 1);
}

// A picture ready for the package: its bytes, extension and content type.
struct Imagen_Lista {
  std::string bytes;
  const char* extension;
  const char* tipo;
};

// The picture read no larger than its place of `ancho` x `alto` points needs: a JPEG or PNG that
// needs no reduction goes in as the file holds it, anything else as the PNG of what was read.
Imagen_Lista Preparar_Imagen(const std::string& fichero, int ancho, int alto) {
  // A picture larger than a part may be is refused before it is read.
  Imagen_Acotada leida = Leer_Imagen_Acotada(fichero, Caja_Puntos(ancho, alto), Paquete_Docx::MAXIMO_PARTE);
  switch (leida.fallo) {
    case Imagen_Acotada::Fallo::Ninguno: break;
    case Imagen_Acotada::Fallo::Fichero:
      if (leida.error == EFBIG) Fallo(Clase_Error::Limite, "the picture " + fichero + " is larger than 10 MB");
      Fallo(Clase_Error::Fichero, "the picture " + fichero + " cannot be read: " +
                                      (leida.error ? std::strerror(leida.error) : "unknown error"));
    case Imagen_Acotada::Fallo::No_Imagen:
      Fallo(Clase_Error::Formato, "the file " + fichero + " is not a picture that can be read");
    case Imagen_Acotada::Fallo::Demasiados_Pixeles:
      Fallo(Clase_Error::Limite, "the picture " + fichero + " has more pixels than are ever read (" +
                                     std::to_string(leida.tamano.width()) + " x " +
                                     std::to_string(leida.tamano.height()) + ")");
    case Imagen_Acotada::Fallo::Demasiadas_Pasadas:
      Fallo(Clase_Error::Limite, "the picture " + fichero + " has more scans than are ever read (" +
                                     std::to_string(leida.pasadas) + ")");
    case Imagen_Acotada::Fallo::Demasiado_Trabajo:
      Fallo(Clase_Error::Limite, "the picture " + fichero + " would take longer to decode than any picture needs");
  }
  if (!leida.Reducida() && leida.formato == "jpeg") return {std::move(leida.bytes), "jpeg", "image/jpeg"};
  if (!leida.Reducida() && leida.formato == "png") return {std::move(leida.bytes), "png", "image/png"};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!leida.imagen.save(&buffer, "PNG"))
    Fallo(Clase_Error::Formato, "the picture " + fichero + " cannot be converted to PNG");
  return {png.toStdString(), "png", "image/png"};
}

// The floating picture: in front of the text, placed from the column's left and the paragraph's
// top, at a fixed size. Every value put in is a number or a name the layer made.
QString Xml_Anclaje(int id, const QString& relacion, const QString& nombre, int izquierda, int arriba, int ancho,
                    int alto) {
  const long long x = izquierda * EMU_POR_PUNTO, y = arriba * EMU_POR_PUNTO;
  const long long cx = ancho * EMU_POR_PUNTO, cy = alto * EMU_POR_PUNTO;
  return QStringLiteral(
             "<wp:anchor xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
             " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
             " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\""
             " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
             " distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" relativeHeight=\"251659264\""
             " behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
             "<wp:simplePos x=\"0\" y=\"0\"/>"
             "<wp:positionH relativeFrom=\"column\"><wp:posOffset>%1</wp:posOffset></wp:positionH>"
             "<wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>%2</wp:posOffset></wp:positionV>"
             "<wp:extent cx=\"%3\" cy=\"%4\"/>"
             "<wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/>"
             "<wp:wrapNone/>"
             "<wp:docPr id=\"%5\" name=\"Logotipo %5\"/>"
             "<wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect=\"1\"/></wp:cNvGraphicFramePr>"
             "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
             "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"0\" name=\"%6\"/><pic:cNvPicPr/></pic:nvPicPr>"
             "<pic:blipFill><a:blip r:embed=\"%7\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
             "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"%3\" cy=\"%4\"/></a:xfrm>"
             "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
             "</a:graphicData></a:graphic></wp:anchor>")
      .arg(x)
      .arg(y)
      .arg(cx)
      .arg(cy)
      .arg(id)
      .arg(nombre, relacion);
}

void Maximo_Id_Dibujo(const Nodo_Xml* n, int& maximo) {
  if (n->tipo != Nodo_Xml::Tipo::Elemento) return;
  if (n->Local() == u"docPr") maximo = std::max(maximo, n->Atributo({}, "id").toInt());
  for (const auto& h : n->hijos) Maximo_Id_Dibujo(h.get(), maximo);
}

}  // namespace

Paquete_Docx Paquete_Docx::Abrir(const std::string& ruta) {
  Paquete_Docx p;
  p.ruta_ = ruta;
  p.zip_ = std::make_unique<Lector_Zip>(
      Lector_Zip::De_Fichero(ruta, {.por_parte = MAXIMO_PARTE, .total = MAXIMO_TOTAL, .partes = 10000}));
  // Parts are found by their names whatever their case, as a word processor finds them.
  Comprobar_Nombres_Partes(*p.zip_, ruta);
  std::set<std::string> vistas;
  for (const auto& nombre : p.zip_->Nombres()) {
    if (nombre.empty() || nombre.back() == '/' || !vistas.insert(nombre).second) continue;
    p.partes_.push_back({nombre});
  }
  for (const auto& r : p.Relaciones_De(""))
    if (Es_Relacion(r, "officeDocument") && !r.externa) p.principal_ = r.destino;
  if (p.principal_.empty())
    Fallo(Clase_Error::Formato, ruta + " has no main document part", {Causa_Rechazo::Sin_Documento, ruta});
  if (!p.Buscar_Si_Hay(p.principal_))
    Fallo(Clase_Error::Formato, ruta + " has no main document part", {Causa_Rechazo::Falta_Parte, ruta, p.principal_});
  Nodo_Xml* raiz = p.Principal().Raiz();
  if (raiz->Local() == u"document" && raiz->Uri() == W_ESTRICTO)
    Fallo(Clase_Error::No_Admitido, ruta + " is a strict Office Open XML document, which is not supported",
          {Causa_Rechazo::No_Admitido, ruta, p.principal_});
  if (!raiz->Es(W_NS, "document") || !raiz->Hijo(W_NS, "body"))
    Fallo(Clase_Error::Formato, ruta + " is not a word-processor document",
          {Causa_Rechazo::Otro_Documento, ruta, p.principal_});
  p.Comprobar_Partes();
  return p;
}

std::string Paquete_Docx::Bytes(const Parte& parte) {
  if (parte.nueva) return *parte.nueva;
  return zip_->Leer(parte.nombre);
}

std::vector<bool> Paquete_Docx::Nombradas_Xml(const std::unordered_map<std::string, size_t>& por_nombre) {
  std::vector<bool> xml(partes_.size(), false);
  for (const Parte& p : partes_) {
    const std::optional<std::string> origen = Origen_Relaciones(p.nombre);
    if (!origen) continue;
    std::vector<Relacion_Ooxml> relaciones;
    try {
      relaciones = Leer_Relaciones(Bytes(p), *origen);
    } catch (const Error_Ofimatica& e) {
      throw e.Del_Fichero(ruta_);
    }
    for (const auto& r : relaciones) {
      if (r.externa || !Relacion_Xml(r)) continue;
      auto n = por_nombre.find(Minusculas(r.destino));
      if (n != por_nombre.end()) xml[n->second] = true;
    }
  }
  // A word processor reads the headers and footers through the ids the sections name, whatever
  // type their relationships state.
  std::set<std::string> ids;
  Ids_Encabezados_Pies(Principal().Raiz(), ids);
  for (const auto& r : Relaciones_De(principal_)) {
    if (r.externa || !ids.count(r.id)) continue;
    auto n = por_nombre.find(Minusculas(r.destino));
    if (n != por_nombre.end()) xml[n->second] = true;
  }
  return xml;
}

void Paquete_Docx::Comprobar_Partes() {
  // Which parts the content types call XML: an override by the part's name, else the default of
  // its extension. Only names and extensions the package has are kept.
  std::unordered_map<std::string, size_t> por_nombre;
  std::unordered_map<std::string, bool> por_extension;
  for (size_t i = 0; i < partes_.size(); ++i) {
    por_nombre.emplace(Minusculas(partes_[i].nombre), i);
    por_extension.emplace(Extension(partes_[i].nombre), false);
  }
  std::vector<signed char> sobrescrita(partes_.size(), -1);  // the override's verdict, -1 without one
  const Parte* tipos = Buscar_Si_Hay(PARTE_TIPOS);
  if (!tipos)
    Fallo(Clase_Error::Formato, ruta_ + " has no part " + PARTE_TIPOS, {Causa_Rechazo::Falta_Parte, ruta_, PARTE_TIPOS});
  std::string bytes = Bytes(*tipos);
  try {
    Lector_Xml_Lineal xml(bytes, Limites_Parte_Ooxml);
    while (xml.Siguiente_Inicio()) {
      if (xml.Profundidad() != 2) continue;
      if (xml.Nombre() == "Default") {
        auto e = por_extension.find(Minusculas(xml.Atributo("Extension")));
        if (e != por_extension.end()) e->second = Tipo_Xml(xml.Atributo("ContentType"));
      } else if (xml.Nombre() == "Override") {
        std::string_view parte = xml.Atributo("PartName");
        if (!parte.empty() && parte[0] == '/') parte.remove_prefix(1);
        auto n = por_nombre.find(Minusculas(parte));
        if (n != por_nombre.end()) sobrescrita[n->second] = Tipo_Xml(xml.Atributo("ContentType"));
      }
    }
  } catch (const Fallo_Xml_Lineal& e) {
    Fallo_Xml(ruta_, PARTE_TIPOS, e);
  }
  // A word processor reads a part a relationship names as its header, footer, styles... as XML,
  // whatever its type or name.
  const std::vector<bool> nombrada = Nombradas_Xml(por_nombre);
  // Each part is read through once: one the archive cannot give whole is damaged, whatever it is.
  for (size_t i = 0; i < partes_.size(); ++i) {
    const Parte& p = partes_[i];
    if (p.arbol || p.nombre == PARTE_TIPOS) continue;
    zip_->Leer(p.nombre, bytes);
    const std::string extension = Extension(p.nombre);
    const bool xml = nombrada[i] || (sobrescrita[i] >= 0 ? sobrescrita[i] > 0 : por_extension[extension]) ||
                     extension == "xml" || extension == "rels";
    if (!xml) continue;
    try {
      Leer_De_Paso(bytes);
    } catch (const Fallo_Xml_Lineal& e) {
      Fallo_Xml(ruta_, p.nombre, e);
    }
  }
}

Paquete_Docx::Parte* Paquete_Docx::Buscar_Si_Hay(const std::string& nombre) {
  for (auto& p : partes_)
    if (p.nombre == nombre) return &p;
  return nullptr;
}

Paquete_Docx::Parte& Paquete_Docx::Buscar(const std::string& nombre) {
  if (Parte* p = Buscar_Si_Hay(nombre)) return *p;
  Fallo(Clase_Error::Formato, ruta_ + " has no part " + nombre, {Causa_Rechazo::Falta_Parte, ruta_, nombre});
}

Documento_Xml& Paquete_Docx::Arbol(const std::string& nombre) {
  Parte& p = Buscar(nombre);
  if (!p.arbol) {
    try {
      p.arbol = std::make_unique<Documento_Xml>(Documento_Xml::Leer(Bytes(p), nombre, &memoria_arboles_));
    } catch (const Error_Ofimatica& e) {
      throw e.Del_Fichero(ruta_);
    }
  }
  return *p.arbol;
}

std::vector<Relacion_Ooxml> Paquete_Docx::Relaciones_De(const std::string& parte) {
  const Parte* rels = Buscar_Si_Hay(Parte_Relaciones(parte));
  if (!rels) return {};
  try {
    return Leer_Relaciones(Bytes(*rels), parte);
  } catch (const Error_Ofimatica& e) {
    throw e.Del_Fichero(ruta_);
  }
}

Documento_Xml& Paquete_Docx::Principal() { return Arbol(principal_); }

Nodo_Xml* Paquete_Docx::Cuerpo() { return Principal().Raiz()->Hijo(W_NS, "body"); }

std::string Paquete_Docx::Parte_Seccion(const char* referencia, const char* que, Causa_Rechazo sin_ella) {
  // The first section's properties: in the first paragraph that ends a section, else the body's.
  Nodo_Xml* seccion = nullptr;
  for (const auto& h : Cuerpo()->hijos) {
    if (h->Es(W_NS, "p")) {
      Nodo_Xml* ppr = h->Hijo(W_NS, "pPr");
      seccion = ppr ? ppr->Hijo(W_NS, "sectPr") : nullptr;
    } else if (h->Es(W_NS, "sectPr")) {
      seccion = h.get();
    }
    if (seccion) break;
  }
  QString id;
  if (seccion)
    for (Nodo_Xml* ref : seccion->Hijos(W_NS, referencia)) {
      bool hay = false;
      QString tipo = ref->Atributo(W_NS, "type", &hay);
      if (!hay || tipo == u"default") {
        id = ref->Atributo(R_NS, "id");
        break;
      }
    }
  if (!id.isEmpty())
    for (const auto& r : Relaciones_De(principal_))
      if (!r.externa && r.id == id.toStdString() && Buscar_Si_Hay(r.destino)) return r.destino;
  Fallo(Clase_Error::Formato, ruta_ + " has no primary " + que, {sin_ella, ruta_});
}

Documento_Xml& Paquete_Docx::Encabezado() {
  return Arbol(Parte_Seccion("headerReference", "page header", Causa_Rechazo::Sin_Encabezado));
}

Documento_Xml& Paquete_Docx::Pie() {
  return Arbol(Parte_Seccion("footerReference", "page footer", Causa_Rechazo::Sin_Pie));
}

void Paquete_Docx::Cambiado(const Documento_Xml& xml) {
  for (auto& p : partes_)
    if (p.arbol.get() == &xml) p.cambiada = true;
}

void Paquete_Docx::Crecer(const Documento_Xml& xml, uint64_t bytes) {
  for (const auto& p : partes_)
    if (p.arbol.get() == &xml) try {
        Contar_Memoria_Arboles(memoria_arboles_, bytes, p.nombre);
        return;
      } catch (const Error_Ofimatica& e) {
        throw e.Del_Fichero(ruta_);
      }
}

Documento_Xml& Paquete_Docx::Relaciones(const std::string& parte) {
  std::string nombre = Parte_Relaciones(parte);
  if (!Buscar_Si_Hay(nombre))
    partes_.push_back({nombre, nullptr, true,
                       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>"});
  Documento_Xml& xml = Arbol(nombre);
  Cambiado(xml);
  return xml;
}

std::string Paquete_Docx::Nuevo_Nombre(const std::string& base, const std::string& extension) const {
  // The number alone tells the new part apart, whatever the extensions of the others.
  for (int n = 1;; ++n) {
    std::string nombre = base + std::to_string(n) + ".";
    bool usado = false;
    for (const auto& p : partes_) usado = usado || p.nombre.rfind(nombre, 0) == 0;
    if (!usado) return nombre + extension;
  }
}

int Paquete_Docx::Siguiente_Id_Dibujo() {
  // Drawing ids are unique across the document and the headers and footers it names, whatever
  // those parts are called (a footer may be word/footer1.ftr).
  std::set<std::string> con_dibujos = {principal_};
  for (const auto& r : Relaciones_De(principal_))
    if (!r.externa && (Es_Relacion(r, "header") || Es_Relacion(r, "footer"))) con_dibujos.insert(r.destino);
  int maximo = 0;
  for (const auto& n : con_dibujos) {
    if (!Buscar_Si_Hay(n)) continue;
    try {
      Maximo_Id_Dibujo(Arbol(n).Raiz(), maximo);
    } catch (const Error_Ofimatica&) {
      // A part that cannot be read holds no picture the ids could clash with here.
    }
  }
  return maximo + 1;
}

void Paquete_Docx::Anhadir_Imagen_Pie(const std::string& fichero, int izquierda, int arriba, int ancho, int alto) {
  // Everything that can fail is done before the package changes.
  Imagen_Lista imagen = Preparar_Imagen(fichero, ancho, alto);
  std::string nombre_pie = Parte_Seccion("footerReference", "page footer", Causa_Rechazo::Sin_Pie);
  Documento_Xml& pie = Arbol(nombre_pie);
  int id_dibujo = Siguiente_Id_Dibujo();
  std::string media = Nuevo_Nombre("word/media/logotipo", imagen.extension);
  std::string carpeta = Carpeta_De(nombre_pie);
  std::string destino = media.rfind(carpeta, 0) == 0 ? media.substr(carpeta.size()) : "/" + media;
  Documento_Xml& tipos = Arbol("[Content_Types].xml");

  Documento_Xml& rels = Relaciones(nombre_pie);
  std::set<QString> ids;
  for (const auto& r : rels.Raiz()->hijos)
    if (r->tipo == Nodo_Xml::Tipo::Elemento) ids.insert(r->Atributo({}, "Id"));
  QString id;
  for (int n = 1; id.isEmpty() || ids.count(id); ++n) id = "rId" + QString::number(n);
  auto relacion = rels.Nuevo_Elemento(RELACIONES_NS, "Relationship", "rel");
  relacion->atributos = {{"Id", {}, "Id", id},
                         {"Type", {}, "Type", QString::fromLatin1(TIPO_IMAGEN)},
                         {"Target", {}, "Target", QString::fromStdString(destino)}};
  rels.Raiz()->Anhadir(std::move(relacion));

  auto tipo = tipos.Nuevo_Elemento(TIPOS_NS, "Override", "ct");
  tipo->atributos = {{"PartName", {}, "PartName", QString::fromStdString("/" + media)},
                     {"ContentType", {}, "ContentType", QString::fromLatin1(imagen.tipo)}};
  tipos.Raiz()->Anhadir(std::move(tipo));
  Cambiado(tipos);

  QString nombre_imagen = QString::fromStdString(media.substr(media.rfind('/') + 1));
  Documento_Xml anclaje = Documento_Xml::Leer(
      Xml_Anclaje(id_dibujo, id, nombre_imagen, izquierda, arriba, ancho, alto).toStdString(), "picture anchor");
  auto run = pie.Nuevo_Elemento(W_NS, "r", "w");
  Nodo_Xml* dibujo = run->Anhadir(pie.Nuevo_Elemento(W_NS, "drawing", "w"));
  dibujo->Anhadir(anclaje.Raiz()->Copia());
  Nodo_Xml* parrafo = pie.Raiz()->Hijo(W_NS, "p");
  if (!parrafo) parrafo = pie.Raiz()->Anhadir(pie.Nuevo_Elemento(W_NS, "p", "w"));
  parrafo->Anhadir(std::move(run));
  Cambiado(pie);
  partes_.push_back({media, nullptr, false, std::move(imagen.bytes)});
}

void Paquete_Docx::Guardar(const std::string& ruta) {
  std::error_code e;
  if (std::filesystem::equivalent(ruta, ruta_, e))
    Fallo(Clase_Error::Fichero, ruta + " is the template, which is opened read-only and never written");
  // The parts written anew are read back before anything reaches the target, so that a report is
  // saved only whole. Every other part was read through on opening, and goes into the report as
  // the template stores it.
  std::vector<std::string> escritas(partes_.size());
  for (size_t i = 0; i < partes_.size(); ++i) {
    const Parte& p = partes_[i];
    if (!p.cambiada || !p.arbol) continue;
    escritas[i] = p.arbol->Escribir();
    try {
      Leer_De_Paso(escritas[i]);
    } catch (const Fallo_Xml_Lineal& f) {
      Fallo(Clase_Error::Interno, "the part " + p.nombre + " as written does not read back: " + f.what());
    }
  }
  Escritor_Zip salida(ruta);
  for (size_t i = 0; i < partes_.size(); ++i) {
    const Parte& p = partes_[i];
    if (p.cambiada && p.arbol)
      salida.Anhadir(p.nombre, std::move(escritas[i]));
    else if (p.nueva)
      salida.Anhadir_Sin_Copia(p.nombre, *p.nueva);
    else
      salida.Copiar(*zip_, p.nombre);
  }
  salida.Cerrar();
}
